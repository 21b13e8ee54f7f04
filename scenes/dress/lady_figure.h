// The lady figure: the chosen lady's whole body with one slot per kind of garment or accessory,
// her own face features, and the made-up face carried over from the makeup room. The dress-up
// room dresses it and the show presents it; both build it with the same four operations, in
// the order createLadyFigure, showDefaultOutfit, attachMakeupLayer, applyDressInfo.
#pragma once
#include <memory>
#include <string>

#include "shell/common.h"
#include "ui/sprite_layer.h"

namespace lady_figure {

// Children of the figure.
constexpr int _tagModel = 14, _tagDefaultEyeBrow = 26, _tagDefaultEyeline = 27, _tagEyeBall = 29,
              _tagHair = 21, _tagBracelet = 17, _tagEarring = 19, _tagHeadWear = 22, _tagShoe = 24,
              _tagNecklace = 23, _tagDress = 18, _tagBottom = 15, _tagTop = 25, _tagCoat = 20,
              _tagBag = 16, _tagCap = 28, TAG_FINGERS = 30, TAG_MAKEUP_LAYER = 113;

// The lady's own pictures, by the record's words ("dress", "top", "bottom", "shoe", "hair",
// "eyebrow", "pupil"); lady 1's for any other lady.
std::string dressDefault(const std::string& key, int characterId);
// The number in a default garment's file name (dress, top, bottom, shoe).
int defaultNumber(const std::string& key, int characterId);
// A slot's item picture for a record field and item number ("dress/top/3.png").
std::string itemImage(const std::string& field, int n);
// The slot that shows a record field, or -1.
int slotTag(const std::string& field);

std::shared_ptr<SpriteLayer> createLadyFigure(bool withFingers);
// Ladies 1 and 3 in their dress, 2 and 4 in top and bottom; no picture or record changes.
void showDefaultOutfit(SpriteLayer& figure, int characterId);
// Puts the kept made-up face over the body's face (when there is one).
void attachMakeupLayer(SpriteLayer& figure);
// Redraws the figure from G::dressIndexInfo, clearing the fields a dress or a top overrules.
void applyDressInfo(SpriteLayer& figure);

// The slot as a sprite layer, or none.
std::shared_ptr<SpriteLayer> slot(const SpriteLayer& figure, int tag);
// Shows the slot with the picture.
void showSlot(const SpriteLayer& figure, int tag, const std::string& image);
void hideSlot(const SpriteLayer& figure, int tag);
bool slotShown(const SpriteLayer& figure, int tag);

}  // namespace lady_figure
