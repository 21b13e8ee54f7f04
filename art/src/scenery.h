// Pieces of scenery shared by the full-screen backgrounds (drawn y-down in scene pixels).
#pragma once

#include <functional>
#include <string>

#include "draw.h"

namespace art {

void sky(cairo_t* cr, double w, double h, Rgb top, Rgb bottom);
void cloud(cairo_t* cr, double x, double y, double s);
void sparkles(cairo_t* cr, double w, double h, int count, unsigned seed, double alpha);
void shopFront(cairo_t* cr, double x, double y, double w, double h, Rgb wall, Rgb awning,
               const std::string& sign);

// Draws one chocolate (shape 1 to 8, coating 0 to 5) of radius r centred on (cx, cy).
using ChocolateDrawer =
    std::function<void(cairo_t*, int shape, int coat, double cx, double cy, double r)>;
// The show's stage 1, 2 or 3 at the size of device class d's background.
void drawStage(cairo_t* cr, double w, double h, int stage, int d, const ChocolateDrawer& piece);
// The show's spotlight, "show/spotlight.png".
void addSpotlightJob(Jobs& jobs);

}  // namespace art
