// Drawing pieces shared by the bench tools of the spa and the makeup room. Each tool is drawn in
// its own picture's coordinates (y up) with its working tip on the tool point of the geometry
// table.
#pragma once

#include <functional>
#include <string>

#include "draw.h"

namespace art {

// Adds a w x h tool picture drawn by fn in a y-up space.
void tool(Jobs& jobs, const std::string& path, int w, int h, std::function<void(cairo_t*)> fn);
// A straight handle from (x0, y0) to (x1, y1), w pixels wide.
void stick(cairo_t* cr, double x0, double y0, double x1, double y1, double w, Rgb c);
void dish(cairo_t* cr, double w, double h, Rgb c);
void jar(cairo_t* cr, double w, double h, Rgb body, Rgb lid, const std::string& label);
// A brush whose bristles end at tip; the handle runs to the picture's lower right.
void brushTool(cairo_t* cr, Point tip, double w, Rgb handle, Rgb bristle, bool flat, bool loaded,
               Rgb load);
void pencil(cairo_t* cr, Point tip, double w, Rgb c, double thick);
// An upright tube with its tip on top: 0 liner pen, 1 mascara, 2 lipstick, 3 two-colour
// lipstick, 4 star lipstick.
void wand(cairo_t* cr, Point tip, double w, Rgb body, Rgb head, int kind);
void palettePans(cairo_t* cr, double w, double h, const std::string& kind, int pans, Rgb box);

}  // namespace art
