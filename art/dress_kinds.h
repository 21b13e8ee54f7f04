// The kinds of garment and accessory the lady figure wears, as their pictures are made: the
// folder of their pictures (item n is "dress/FOLDER/n.png", its sidebar icon
// "dress/icons/FOLDER/n.png"), how many items the kind has, and the canvas of its slot on the
// figure (art/geometry.h). The generator draws every item of every kind; the game's look
// (scenes/dress/look.h) takes its counts and canvases from here, so an item more is a count
// here and its drawing.
#pragma once

#include <array>

#include "geometry.h"

namespace dress_kinds {

struct Kind {
    const char* folder;
    int count;
    geometry::Rect canvas;
};

using namespace geometry;
inline constexpr Kind TOP = {"top", 24, FIGURE_TOP};
inline constexpr Kind BOTTOM = {"bottom", 24, FIGURE_BOTTOM};
inline constexpr Kind DRESS = {"dress", 24, FIGURE_DRESS};
inline constexpr Kind COAT = {"coat", 12, FIGURE_COAT};
inline constexpr Kind SHOES = {"shoes", 12, FIGURE_SHOES};
inline constexpr Kind EARRING = {"earring", 16, FIGURE_EARRING};
inline constexpr Kind HEADWEAR = {"headwear", 14, FIGURE_HEADWEAR};
inline constexpr Kind CAP = {"cap", 16, FIGURE_CAP};
inline constexpr Kind NECKLACE = {"necklace", 12, FIGURE_NECKLACE};
inline constexpr Kind BRACELET = {"bracelet", 12, FIGURE_BRACELET};
inline constexpr Kind BAG = {"bag", 12, FIGURE_BAG};
// The dress-up bench's kinds, in its order (its icons are "menu/dress/1.png" onwards).
inline constexpr std::array<Kind, 11> BENCH = {TOP,      BOTTOM, DRESS,    COAT,     SHOES, EARRING,
                                               HEADWEAR, CAP,    NECKLACE, BRACELET, BAG};
// The whole-body hair: one picture for each hair of the makeup room; no sidebar icons.
inline constexpr Kind HAIRS = {"hairs", 36, FIGURE_HAIR};

}  // namespace dress_kinds
