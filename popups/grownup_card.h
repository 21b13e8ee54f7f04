// The card the grown-ups' gate and the parents' panel (and its About page) stand on: the
// device's card picture on the dimmed backdrop, with a close button in its top corner.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ui/sprite_layer.h"

namespace grownup_card {

// In the popup, the card; in the card, its close button.
constexpr int TAG_CARD = 1, TAG_CLOSE = 2;

// The card centred on the popup and one of its responders; on a landscape canvas lower than
// the card it is shrunk to fit. Its pictures are FOLDER/card-phone.png and card-ipad.png.
std::shared_ptr<SpriteLayer> addCard(const LayerPtr& popup, const std::string& folder = "parents");
// The close button in the card's top corner, with its sound; a tap runs onClick.
ButtonLayerPtr addCloseButton(SpriteLayer& card, std::function<void()> onClick);

}  // namespace grownup_card
