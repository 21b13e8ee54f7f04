// The ladies' face, drawn in face-picture coordinates (y up, origin at the lower-left corner of
// the 480 x 640 face picture). The spa and makeup pictures draw it at full size; the lady
// figure draws the same paths scaled 0.23 and turned 2 degrees, so the two always agree.
#pragma once

#include <cairo.h>

#include "draw.h"

namespace art {

struct Lady {
    int id;  // 1 to 4
    Rgb skin, hair, lips;
    Rgb brow;      // her stray brow hairs
    int nose;      // nose style 0 to 3
    bool mole;     // a beauty mark by the mouth
    bool freckly;  // a few light freckles of her own
};
Lady lady(int id);

// Path of one eye opening (almond shape) around its centre.
void eyePath(cairo_t* cr, Point c, double rx, double ry);
// Path of the head without the ears.
void headPath(cairo_t* cr);
// Paths of both eye openings, grown by a factor, and of the lips.
void bothEyes(cairo_t* cr, double grow);
void lipsPath(cairo_t* cr, Point c, double hw);

// Path of the face picture's neck and shoulders down to the bust's hem.
void neckAndShouldersPath(cairo_t* cr);

// The bottom of the face picture's bust: a gentle curve from the sides down to its middle,
// shared by the shoulders and the chest towel over them.
inline constexpr double BUST_HEM_SIDE_Y = 14;
inline constexpr double BUST_HEM_MID_Y = 2;

// The face: head, ears and features. With eyeHoles the eye openings are cut out (the spa and
// makeup pictures show the eye white and pupils through them); otherwise the eyes are painted
// white, as on the figure. withBody adds the neck and shoulders of the face picture. evened is
// the face under BB cream: the same skin tone and shading, without her freckles and with softer
// cheeks, so that a stroke of cream shows no edge.
void drawFace(cairo_t* cr, const Lady& l, bool eyeHoles, bool withBody, bool evened = false);
// Fills the current path as skin of the given tone, lit from (x0, y0) and turned away at (x1, y1);
// clears the path.
void fillSkin(cairo_t* cr, Rgb skin, double x0, double y0, double x1, double y1);

// Face features that are pictures of their own, in face coordinates.
void drawEyeWhite(cairo_t* cr);
void drawPupils(cairo_t* cr, int n);  // makeup/pupil/n, 1 to 12
void drawEyeLine(cairo_t* cr);
void drawEyelashes(cairo_t* cr);
Rgb eyebrowColor(int n);  // makeup/eyebrow/n, 1 to 16
// Brows are lighter and a little see-through at the head by the nose and deeper at the tail.
// Fills the current path (kept) with brow colour n's shades from its head at x = x0 to its tail at
// x = x1, the head opaque when asked.
void fillBrowShades(cairo_t* cr, int n, double x0, double x1, bool opaque);
void drawBrows(cairo_t* cr, int n, int style);  // brow colour n, style 0 to 3

// Hair, earrings and headwear, shared with the figure's full-body pictures. longer extends long
// styles below the face picture (down the figure's back).
void drawHair(cairo_t* cr, int n, bool longer);
Rgb hairColor(int n);
void drawEarrings(cairo_t* cr, int n);
void drawHeadwear(cairo_t* cr, int n);

}  // namespace art
