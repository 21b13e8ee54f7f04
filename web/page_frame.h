// The frame a browser page plays, from the page's size in CSS pixels.
#pragma once
#include "engine/math.h"

namespace web {

// A page of exactly a described frame size plays that frame (640 x 1136 plays what the
// desktop player plays); any other page the tablet's frame where its shorter side is at least
// 700 CSS pixels, else the 4-inch phone's, turned as the page is.
eng::Size frameForPage(int cssWidth, int cssHeight);

}  // namespace web
