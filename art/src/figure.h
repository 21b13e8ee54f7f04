// The lady figure in figure coordinates (y up, origin at the lower-left corner of the
// 340 x 660 body picture): the body, its garments and accessories.
#pragma once

#include <cairo.h>

#include "draw.h"

namespace art {

// Switches the user space from figure coordinates to face-picture coordinates, so that the
// face drawings land on the figure's head.
void faceOnFigure(cairo_t* cr);
// The way back: from face-picture coordinates on the figure to figure coordinates.
void figureFromFace(cairo_t* cr);

// The left arm's outer and inner edges at height y, from the shoulder down to the wrist (the right
// arm mirrored): the upper arm slants out to the elbow, where the arm bends, and the forearm
// hangs nearly straight down to FIGURE_WRIST_LEFT. Sleeves follow these edges.
double armOuterX(double y);
double armInnerX(double y);

void drawBody(cairo_t* cr, int lady);
void drawFingers(cairo_t* cr, int lady);
void drawTop(cairo_t* cr, int n);
void drawBottom(cairo_t* cr, int n);
void drawDress(cairo_t* cr, int n);
void drawCoat(cairo_t* cr, int n);
void drawShoes(cairo_t* cr, int n);
void drawNecklace(cairo_t* cr, int n);
void drawBracelet(cairo_t* cr, int n);
void drawBag(cairo_t* cr, int n);
void drawCap(cairo_t* cr, int n);  // in face coordinates, like the hair

// A whole lady in her default outfit, as on the home screen.
void drawLadyDefault(cairo_t* cr, int lady);

// Default garment numbers of each lady (1 to 4).
struct Outfit {
    int dress, top, bottom, shoe, hair, pupil;
    bool wearsDress;
};
Outfit defaultOutfit(int lady);

}  // namespace art
