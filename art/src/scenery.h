// Pieces of scenery shared by the full-screen backgrounds (drawn y-down in scene pixels).
#pragma once

#include <string>

#include "draw.h"

namespace art {

void sky(cairo_t* cr, double w, double h, Rgb top, Rgb bottom);
void cloud(cairo_t* cr, double x, double y, double s);
void sparkles(cairo_t* cr, double w, double h, int count, unsigned seed, double alpha);
void shopFront(cairo_t* cr, double x, double y, double w, double h, Rgb wall, Rgb awning,
               const std::string& sign);

}  // namespace art
