// How large each kind of picture of the rooms is, by its asset path, from the tables of
// geometry.h (the figure's garments: dress_kinds.h): what a picture that cannot be loaded would
// have measured, so that the game can stand something of that size where it would have stood. A
// pattern's '*' stands for any characters within one folder or file name; the first pattern that
// matches wins.
#pragma once

#include "geometry.h"

namespace geometry {

// Every sidebar, bench and category icon.
inline constexpr double ICON_SIDE = 120;

struct PictureKind {
    const char* pattern;
    double w, h;
};

constexpr PictureKind kindOf(const char* pattern, Rect r) {
    return {pattern, r.w, r.h};
}

inline constexpr PictureKind PICTURE_KINDS[] = {
    // Backgrounds and stages, by device class: named -i4, -i5, -ipad or -1, -2, -3.
    {"backgrounds/*-i4.png", DESIGN_SIZE_PORTRAIT[0].x, DESIGN_SIZE_PORTRAIT[0].y},
    {"backgrounds/*-i5.png", DESIGN_SIZE_PORTRAIT[1].x, DESIGN_SIZE_PORTRAIT[1].y},
    {"backgrounds/*-ipad.png", DESIGN_SIZE_PORTRAIT[2].x, DESIGN_SIZE_PORTRAIT[2].y},
    {"backgrounds/*-1.png", DESIGN_SIZE_PORTRAIT[0].x, DESIGN_SIZE_PORTRAIT[0].y},
    {"backgrounds/*-2.png", DESIGN_SIZE_PORTRAIT[1].x, DESIGN_SIZE_PORTRAIT[1].y},
    {"backgrounds/*-3.png", DESIGN_SIZE_PORTRAIT[2].x, DESIGN_SIZE_PORTRAIT[2].y},
    // Icons.
    {"*/icons/*/*.png", ICON_SIDE, ICON_SIDE},
    {"*/icons/*/*/*.png", ICON_SIDE, ICON_SIDE},
    {"*/*/icon/*.png", ICON_SIDE, ICON_SIDE},
    {"*/*/*/icon/*.png", ICON_SIDE, ICON_SIDE},
    // The lady figure (its garments' canvases are dress_kinds.h's).
    kindOf("dress/model/model-*.png", FIGURE_PICTURE),
    // The face and what is drawn on it.
    kindOf("spa/model/model-*.png", FACE_PICTURE),
    kindOf("spa/model/spa-skin-color-*.png", FACE_PICTURE),
    kindOf("makeup/hair/*.png", FACE_HAIR),
    kindOf("makeup/earrings/*.png", FACE_EARRINGS),
    kindOf("makeup/headwear/*.png", FACE_HEADWEAR),
    kindOf("makeup/eyebrow/*.png", FACE_EYEBROW),
    kindOf("makeup/pupil/*.png", FACE_EYES),
    kindOf("makeup/eyeshadow/*.png", FACE_EYESHADOW),
    kindOf("makeup/eyelash/*.png", FACE_EYELASH),
    kindOf("makeup/eyeline/*.png", FACE_EYELINE),
    kindOf("makeup/blusher/*/*.png", FACE_BLUSHER),
    kindOf("makeup/lipstick/*/*/*.png", FACE_LIPS),
    // The kitchen.
    {"chocolate/food*/*.png", CHOCOLATE_PIECE_SIZE, CHOCOLATE_PIECE_SIZE},
    {"chocolate/food*/*/*.png", CHOCOLATE_PIECE_SIZE, CHOCOLATE_PIECE_SIZE},
    {"chocolate/button/*.png", CHOCOLATE_AREA_BUTTON_SIZE.x, CHOCOLATE_AREA_BUTTON_SIZE.y},
};

}  // namespace geometry
