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

// Where the lady stands on the show (y-down scene pixels of device class d's background of
// height h): her feet and her centre line.
struct Spot {
    double x, feet;
};
Spot ladySpot(double h, int d);
// A floor from the line y0 down to y1 whose joints run to a vanishing point (vx, vy) above it:
// rows grow towards the viewer, columns fan out; the tiles alternate a and b when `checker`.
void perspectiveFloor(cairo_t* cr, double w, double y0, double y1, double vx, double vy, Rgb a,
                      Rgb b, bool checker, int columns);
// A soft pool of light on the floor, an ellipse centred on (cx, cy).
void lightPool(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c, double alpha);

// Draws one chocolate (shape 1 to 8, coating 0 to 5) of radius r centred on (cx, cy).
using ChocolateDrawer =
    std::function<void(cairo_t*, int shape, int coat, double cx, double cy, double r)>;
// The show's stage 1, 2 or 3 at the size of device class d's background.
void drawStage(cairo_t* cr, double w, double h, int stage, int d, const ChocolateDrawer& piece);

}  // namespace art
