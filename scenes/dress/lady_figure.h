// The lady figure: the chosen lady's whole body with one slot per kind of garment or accessory,
// her own face features, and the made-up face carried over from the makeup room. The dress-up
// room dresses it and the show presents it; both build it with the same four operations, in
// the order createLadyFigure, showDefaultOutfit, attachMakeupLayer, applyDressInfo. What its
// slots show is the look (scenes/dress/look.h), which the figure keeps and draws.
#pragma once
#include <memory>
#include <string>

#include "scenes/dress/look.h"
#include "ui/sprite_layer.h"

namespace lady_figure {

// Children of the figure besides its slots.
constexpr int _tagModel = 14, _tagDefaultEyeBrow = 26, _tagDefaultEyeline = 27, _tagEyeBall = 29,
              TAG_FINGERS = 30, TAG_MAKEUP_LAYER = 113;
// Its slots, as the look names them.
using look::_tagBag, look::_tagBottom, look::_tagBracelet, look::_tagCap, look::_tagCoat,
    look::_tagDress, look::_tagEarring, look::_tagHair, look::_tagHeadWear, look::_tagNecklace,
    look::_tagShoe, look::_tagTop;

class LadyFigure : public SpriteLayer {
  public:
    const char* className() const override { return "LadyFigure"; }
    // What the slots show; wear() draws it.
    look::Look worn;
    // Shows every slot as `worn` says: a shown slot gets its item's picture where it has
    // another, a hidden one keeps its picture.
    void wear();
};
using LadyFigurePtr = std::shared_ptr<LadyFigure>;

LadyFigurePtr createLadyFigure(bool withFingers);
// Ladies 1 and 3 in their dress, 2 and 4 in top and bottom; no picture or record changes.
void showDefaultOutfit(LadyFigure& figure, int characterId);
// Puts the kept made-up face over the body's face (when there is one).
void attachMakeupLayer(LadyFigure& figure);
// Redraws the figure from G::dressIndexInfo, clearing the fields a dress or a top overrules.
void applyDressInfo(LadyFigure& figure);

// The slot as a sprite layer, or none.
std::shared_ptr<SpriteLayer> slot(const SpriteLayer& figure, int tag);
bool slotShown(const SpriteLayer& figure, int tag);

}  // namespace lady_figure
