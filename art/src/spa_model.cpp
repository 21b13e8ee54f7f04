// The spa's face pictures (spa/model/): the model, her BB-cream skin, closed eyes, and every
// treatment overlay, each cut to its rectangle of the geometry table.
#include <cmath>

#include "face.h"

namespace art {

using namespace geometry;
namespace pal = palette;

namespace {

// Queues a picture the size of r and draws into it through viewYUp, so each drawing function keeps
// using the face's shared coordinates, with y growing upwards, instead of positions inside its own
// cutting. Whatever falls outside r is lost at the picture's edge. The lambda holds its own copies
// of r and fn, so it does not depend on the caller's variables.
void overlay(Jobs& jobs, const std::string& path, const Rect& r, std::function<void(cairo_t*)> fn) {
    // The casts drop any fraction, so a rectangle 310.5 wide would give a picture of 310 pixels.
    addPicture(jobs, path, static_cast<int>(r.w), static_cast<int>(r.h), false,
               [r, fn](cairo_t* cr) {
                   viewYUp(cr, r, r.h);
                   fn(cr);
               });
}

// Limits all later drawing to the head's outline. There is no save here, so the clip lasts until
// the caller restores the context or finishes the picture; dirt, acne and foam rely on that for
// everything they scatter.
void clipToFace(cairo_t* cr) {
    headPath(cr);
    cairo_clip(cr);
}

// Rubs the eyes and mouth out to full transparency, so the face beneath shows through a treatment.
// Call it last: paint added afterwards would cover the holes again. The save and restore keep the
// CLEAR operator from reaching later drawing.
void cutEyesAndMouth(cairo_t* cr) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    bothEyes(cr, 1.12);
    lipsPath(cr, FACE_MOUTH, FACE_MOUTH_HALF_WIDTH + 3);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The lids alone, exactly over the eye openings of the face picture: everything round them is
// transparent, so the face under them (dirty, creamed or clean) shows as it is.
void closedLid(cairo_t* cr, Rgb skin, bool half) {
    for (Point c : {FACE_EYE_LEFT, FACE_EYE_RIGHT}) {
        cairo_save(cr);
        eyePath(cr, c, FACE_EYE_RX * 1.03, FACE_EYE_RY * 1.04);
        cairo_clip(cr);
        // The lid is a rectangle rising 80 from this edge, trimmed by the eye-shaped clip. Half
        // shut it begins just above the eye's centre and leaves the lower part open; shut, it
        // begins below the whole opening.
        const double edge = half ? c.y + 2 : c.y - FACE_EYE_RY * 1.3;
        cairo_rectangle(cr, c.x - 60, edge, 120, 80);
        // The shade colour lies at the top of the opening and the lit one at the bottom, so the
        // lid seems to bulge towards its lower edge.
        fillGradient(cr, 0, c.y + FACE_EYE_RY, pal::skinShade(skin), 0, c.y - FACE_EYE_RY,
                     pal::skinLit(skin));
        // The gradient fill leaves its path in place, so the rectangle must be dropped here or the
        // crease's stroke would outline it too.
        cairo_new_path(cr);
        // The lid's crease, a soft line following the top of the opening.
        cairo_move_to(cr, c.x - FACE_EYE_RX * 0.7, c.y + FACE_EYE_RY * 0.75);
        cairo_curve_to(cr, c.x - FACE_EYE_RX * 0.3, c.y + FACE_EYE_RY * 1.0,
                       c.x + FACE_EYE_RX * 0.3, c.y + FACE_EYE_RY * 1.0, c.x + FACE_EYE_RX * 0.75,
                       c.y + FACE_EYE_RY * 0.6);
        color(cr, pal::shadow(skin), 0.8);
        lineWidthPx(cr, 2.5);
        cairo_stroke(cr);
        // Lifts the eye-shaped clip before the lash line, which runs one unit past the opening at
        // both corners and would otherwise be cut off there.
        cairo_restore(cr);
        // The closed lash line: down-curved when shut, the lid edge when half shut.
        const double rx = FACE_EYE_RX;
        if (half) {
            cairo_move_to(cr, c.x - rx - 1, c.y + 1);
            cairo_curve_to(cr, c.x - rx * 0.5, c.y + 6, c.x + rx * 0.5, c.y + 6, c.x + rx + 1,
                           c.y + 3);
        } else {
            cairo_move_to(cr, c.x - rx - 1, c.y + 2);
            cairo_curve_to(cr, c.x - rx * 0.5, c.y - FACE_EYE_RY * 0.7, c.x + rx * 0.5,
                           c.y - FACE_EYE_RY * 0.7, c.x + rx + 1, c.y + 4);
        }
        color(cr, pal::OUTLINE);
        lineWidthPx(cr, 5);
        cairo_stroke(cr);
        if (!half) {
            // Lashes lean away from the middle of the face, x 240: to the left on the left eye, to
            // the right on the other.
            const double out = c.x < 240 ? -1 : 1;
            for (int i = 0; i < 4; ++i) {
                const double t = 0.15 + i * 0.25;
                // Sets the lash roots along a parabola close to the curve stroked above. That
                // curve's middle hangs about 0.525 of FACE_EYE_RY below the centre, hence the
                // 0.52; at t = 0.9 the drop has shrunk to about 0.1. Change the two together or
                // the lashes will float off the line.
                const double x = c.x + out * rx * t,
                             y = c.y - FACE_EYE_RY * 0.52 * (1 - t * t) + 2 - 2;
                cairo_move_to(cr, x, y);
                // Lashes grow towards the outer corner: the first reaches 3 across and 9 down, the
                // fourth 9 across and 12 down.
                cairo_line_to(cr, x + out * (3 + i * 2), y - 9 - i);
                lineWidthPx(cr, 2.5);
                cairo_stroke(cr);
            }
        }
    }
}

// Fills a crescent under one eye, between two curves that share their end points. At the middle it
// runs from roughly 0.75 to 1.43 of FACE_EYE_RY below the eye's centre, and the violet thins out
// from there towards the corners.
void darkCircle(cairo_t* cr, Point c) {
    cairo_save(cr);
    cairo_move_to(cr, c.x - FACE_EYE_RX, c.y - 4);
    cairo_curve_to(cr, c.x - 20, c.y - FACE_EYE_RY * 1.0, c.x + 20, c.y - FACE_EYE_RY * 1.0,
                   c.x + FACE_EYE_RX, c.y - 2);
    cairo_curve_to(cr, c.x + 24, c.y - FACE_EYE_RY * 1.9, c.x - 24, c.y - FACE_EYE_RY * 1.9,
                   c.x - FACE_EYE_RX, c.y - 4);
    cairo_close_path(cr);
    fillRadial(cr, c.x, c.y - FACE_EYE_RY * 0.9, 46, pal::hex(0x6B4E8A), 0.55, pal::hex(0x6B4E8A),
               0.12);
    cairo_new_path(cr);
    cairo_restore(cr);
}

// Scatters short bent hairs for one lady. The seed comes from her id (1 gives 36, 2 gives 67), so
// each lady has a different arrangement.
void strayBrows(cairo_t* cr, Rgb c, int seed) {
    Rand r(seed * 31 + 5);
    // Hairs round each brow and a few between them, within y 398..448.
    for (int i = 0; i < 46; ++i) {
        double x, y;
        const int zone = i % 4;
        if (zone == 3) {
            x = r.range(214, 266);
            y = r.range(404, 440);
        } else {
            const Point b = (i % 2) ? FACE_BROW_LEFT : FACE_BROW_RIGHT;
            x = b.x + r.range(-58, 58);
            y = (zone == 0) ? r.range(400, 412) : r.range(440, 446);
        }
        // Zone 0 hairs start low and point down, the others point up, each tilted by up to 0.9
        // radians either way.
        const double a = r.range(-0.9, 0.9) + (zone == 0 ? -1.57 : 1.57);
        const double len = r.range(7, 12);
        // A hair is two short segments, the second leaning further sideways, which gives it a
        // bend. Both ends are held within 398 and 448: a root at 446 with a straight upward hair
        // of length 12 would reach 452 and stops at 448.
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + std::cos(a) * len * 0.3,
                      std::min(448.0, std::max(398.0, y + std::sin(a) * len * 0.5)));
        cairo_line_to(cr, x + std::cos(a) * len * 0.55,
                      std::min(448.0, std::max(398.0, y + std::sin(a) * len * 0.7)));
        color(cr, darken(c, 0.2));
        lineWidthPx(cr, 2.6);
        cairo_stroke(cr);
    }
}

// The spa's marks are one picture over every skin, so their colours lie off the line from the
// lightest skin to the darkest: a slate grey for the dirt, a raspberry pink for the acne and a
// greyed taupe for the freckles stand out from every lady's skin by about the same.
const Rgb kDirt = pal::hex(0x7C8494);
const Rgb kDirtSpeck = pal::hex(0x6A7282);
const Rgb kRedness = pal::hex(0xFC84A8);
const Rgb kPimple = pal::hex(0xF64E78);
const Rgb kFreckle = pal::hex(0x8A7E80);

// Builds the dirt in layers: a thin even tint, then large soft smudges, then small specks. All
// random values come from one generator in sequence, so changing the number of smudges also moves
// every speck drawn after them.
void dirt(cairo_t* cr) {
    clipToFace(cr);
    Rand r(11);
    ellipse(cr, 240, 400, 160, 200);
    color(cr, kDirt, 0.2);
    cairo_fill(cr);
    for (int i = 0; i < 26; ++i) {
        const double x = r.range(110, 370), y = r.range(220, 570);
        blob(cr, x, y, r.range(12, 30), 7, 0.08, r.range(0, 6));
        // The fade is measured over 30 units whatever the blob's size, so small smudges stay
        // strong up to their edge and only the largest thin out fully.
        fillRadial(cr, x, y, 30, kDirt, r.range(0.55, 0.75), kDirt, 0.2);
        cairo_new_path(cr);
    }
    for (int i = 0; i < 70; ++i) {
        ellipse(cr, r.range(100, 380), r.range(220, 570), r.range(1.5, 4), r.range(1.5, 4));
        color(cr, kDirtSpeck, 0.8);
        cairo_fill(cr);
    }
    cutEyesAndMouth(cr);
}

void acne(cairo_t* cr) {
    clipToFace(cr);
    Rand r(23);
    // Cheeks, forehead and chin, in that order. The spots take the zones in turn, so 22 spots put
    // six on each cheek and five on the forehead and chin.
    const Point zones[4] = {{150, 300}, {330, 300}, {240, 520}, {240, 232}};
    for (Point z : zones) {
        ellipse(cr, z.x, z.y, 70, 52);
        // Alpha stays above 0.12 so that the tint counts as not yet cleaned.
        fillRadial(cr, z.x, z.y, 70, kRedness, 0.24, kRedness, 0.15);
        cairo_new_path(cr);
    }
    for (int i = 0; i < 22; ++i) {
        const Point z = zones[i % 4];
        // These offsets keep each spot's centre on the tint: even at the corner, (48/70)² +
        // (30/52)² is about 0.8, inside the 70 by 52 ellipse.
        const double x = z.x + r.range(-48, 48), y = z.y + r.range(-30, 30);
        const double s = r.range(4.5, 8);
        ellipse(cr, x, y, s * 1.8, s * 1.8);
        // The halo reaches zero alpha exactly at its own edge, so it melts into the tint without a
        // visible ring.
        fillRadial(cr, x, y, s * 1.8, kPimple, 0.9, kPimple, 0.0);
        cairo_new_path(cr);
        ellipse(cr, x, y, s, s);
        fillOutline(cr, kPimple, 1.5);
        ellipse(cr, x - s * 0.2, y + s * 0.2, s * 0.45, s * 0.45);
        color(cr, pal::hex(0xFFF6D8));
        cairo_fill(cr);
    }
    cutEyesAndMouth(cr);
}

// Tints both cheeks and sprinkles freckles over them and across the nose. It neither clips to the
// head nor cuts out the eyes, so the ranges below alone decide where the marks land.
void freckles(cairo_t* cr) {
    Rand r(37);
    for (int side = 0; side < 2; ++side) {
        const double cx = side ? 300 : 180;
        ellipse(cr, cx, 314, 55, 26);
        fillRadial(cr, cx, 314, 55, kFreckle, 0.24, kFreckle, 0.15);
        cairo_new_path(cr);
    }
    for (int i = 0; i < 60; ++i) {
        const double x = r.range(136, 344), y = r.range(286, 342);
        // Keeps the upper nose bare, so fewer than 60 freckles may be drawn: one at (240, 320) is
        // skipped, one at (240, 295) stays.
        if (std::fabs(x - 240) < 14 && y > 300) continue;
        ellipse(cr, x, y, r.range(2.2, 3.8), r.range(2.2, 3.6));
        color(cr, kFreckle, 0.85);
        cairo_fill(cr);
    }
}

// Shared by the cleanser, the scrub-like frosting and the ice mask. With bubbles it draws 120
// ringed bubbles, without them 220 fine grains; base and alpha set the layer beneath, and alpha 1
// hides the skin completely.
void foam(cairo_t* cr, Rgb base, double alpha, bool bubbles, int seed) {
    clipToFace(cr);
    ellipse(cr, 240, 395, 155, 195);
    color(cr, base, alpha);
    cairo_fill(cr);
    Rand r(seed);
    for (int i = 0; i < (bubbles ? 120 : 220); ++i) {
        const double x = r.range(95, 385), y = r.range(210, 585);
        const double s = bubbles ? r.range(4, 15) : r.range(1.5, 3.5);
        ellipse(cr, x, y, s, s);
        if (bubbles) {
            color(cr, pal::WHITE, 0.9);
            // The path is kept so that the ring below follows the same circle as the fill.
            cairo_fill_preserve(cr);
            color(cr, pal::SKY, 0.7);
            lineWidthPx(cr, 1.5);
            cairo_stroke(cr);
            ellipse(cr, x - s * 0.35, y + s * 0.35, s * 0.25, s * 0.25);
            color(cr, pal::WHITE);
            cairo_fill(cr);
        } else {
            // Two grains in three are darker than the base and the third lighter, which gives the
            // paste a rough look.
            color(cr, (i % 3) ? darken(base, 0.25) : lighten(base, 0.5), 0.9);
            cairo_fill(cr);
        }
    }
    cutEyesAndMouth(cr);
}

// Draws 18 streaks, each running down from y with a drop hanging at its lower end.
void water(cairo_t* cr) {
    Rand r(41);
    for (int i = 0; i < 18; ++i) {
        const double x = r.range(100, 380), y = r.range(240, 580), len = r.range(30, 80);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y - len);
        color(cr, pal::SKY, 0.45);
        lineWidthPx(cr, r.range(4, 8));
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, x, y - len);
        // Flips the y axis so the drop's shape is written top down: its point at -12 sits up on
        // the streak and its round end at 8 hangs below.
        cairo_scale(cr, 1, -1);
        cairo_move_to(cr, 0, -12);
        cairo_curve_to(cr, 8, 0, 8, 8, 0, 8);
        cairo_curve_to(cr, -8, 8, -8, 0, 0, -12);
        fillGradient(cr, -6, -10, pal::WHITE, 6, 8, pal::SKY, 0.85);
        color(cr, pal::hex(0x4A90C8), 0.8);
        lineWidthPx(cr, 1.6);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

// The towel wrapped round the hair; it stays inside FACE_TOWEL (top at the face picture's top
// edge) with its outline.
void towel(cairo_t* cr) {
    const Rgb t = pal::STRAWBERRY_PALE;
    cairo_move_to(cr, 70, 470);
    cairo_curve_to(cr, 44, 556, 118, 628, 240, 626);
    cairo_curve_to(cr, 362, 628, 436, 556, 410, 470);
    // The lower edge comes back across the forehead as an arch, 518 at the middle against 470 at
    // the sides, leaving the face free.
    cairo_curve_to(cr, 370, 500, 310, 515, 240, 518);
    cairo_curve_to(cr, 170, 515, 110, 500, 70, 470);
    cairo_close_path(cr);
    fillShaded(cr, t, 60, 460, 360, 170);
    strokeOutline(cr, 4);
    // The folds of the wrap and its tucked end.
    color(cr, pal::shadow(t));
    lineWidthPx(cr, 3);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 90 + i * 30, 500 + i * 20);
        cairo_curve_to(cr, 180, 556 + i * 16, 300, 592 + i * 8, 380 - i * 10, 520 + i * 22);
        cairo_stroke(cr);
    }
    // Drawn after the folds so that it covers the lines passing behind it.
    ellipse(cr, 330, 592, 46, 28);
    fillShaded(cr, t, 284, 564, 92, 56);
    strokeOutline(cr, 3.5);
    shine(cr, 110, 560, 200, 80, 0.45);
}

// The towel over the chest wraps the whole bust, shoulders too, and ends in the bust's hem.
void chestTowel(cairo_t* cr) {
    const Rgb t = pal::STRAWBERRY_PALE;
    cairo_move_to(cr, 22, BUST_HEM_SIDE_Y);
    cairo_line_to(cr, 30, 62);
    // The control points lie at 88 but the curve itself peaks at about 81.5 in the middle, above
    // its ends at 62.
    cairo_curve_to(cr, 150, 88, 330, 88, 450, 62);
    cairo_line_to(cr, 458, BUST_HEM_SIDE_Y);
    cairo_curve_to(cr, 362, BUST_HEM_MID_Y - 1, 118, BUST_HEM_MID_Y - 1, 22, BUST_HEM_SIDE_Y);
    cairo_close_path(cr);
    fillShaded(cr, t, 22, 0, 436, 88);
    strokeOutline(cr, 4);
    color(cr, pal::shadow(t));
    lineWidthPx(cr, 2.5);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, 70 + i * 10, 50 - i * 12);
        cairo_curve_to(cr, 180, 64 - i * 12, 300, 64 - i * 12, 410 - i * 10, 50 - i * 12);
        cairo_stroke(cr);
    }
    // A little bow keeps the wrap closed.
    for (double s : {-1.0, 1.0}) {
        // One curve that starts and ends at the knot makes a whole loop, and s mirrors it to the
        // other side. The knot is drawn afterwards to hide where the loops meet.
        cairo_move_to(cr, 330, 44);
        cairo_curve_to(cr, 330 + s * 30, 70, 330 + s * 36, 20, 330, 44);
        fillOutline(cr, pal::STRAWBERRY, 3);
    }
    ellipse(cr, 330, 44, 7, 7);
    fillOutline(cr, pal::STRAWBERRY, 3);
}

void cucumber(cairo_t* cr) {
    // Everything is placed from the rectangle's centre, so the slice follows the geometry table.
    // The rectangle must be more than 104 units each way to hold the rind and its outline.
    const Point c = FACE_EYEMASK_LEFT.center();
    ellipse(cr, c.x, c.y, 52, 52);
    fillOutline(cr, pal::hex(0x3C8D3F), 3.5);
    ellipse(cr, c.x, c.y, 45, 45);
    fillRadial(cr, c.x, c.y, 45, pal::hex(0xE8F7C8), 1, pal::hex(0xA8DB7A), 1);
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        const double a = i * 2 * M_PI / 10;
        // Ten seeds, 36 degrees apart on a ring of radius 22. They stay upright rather than
        // turning with the ring.
        ellipse(cr, c.x + std::cos(a) * 22, c.y + std::sin(a) * 22, 4, 6.5);
        color(cr, pal::hex(0xF4FBE6));
        cairo_fill_preserve(cr);
        color(cr, pal::hex(0x8CC46A));
        lineWidthPx(cr, 1.2);
        cairo_stroke(cr);
    }
    shine(cr, c.x - 45, c.y - 45, 90, 90, 0.5);
}

}  // namespace

// Queues six pictures for each of the four ladies, then the overlays that all of them share. The
// lambdas copy the lady because l ends with each pass of the loop.
void addFaceJobs(Jobs& jobs) {
    for (int id = 1; id <= 4; ++id) {
        const Lady l = lady(id);
        addPicture(jobs, numbered("spa/model/model-%d.png", id), 480, 640, false, [l](cairo_t* cr) {
            viewYUp(cr, FACE_PICTURE, 640);
            drawFace(cr, l, true, true);
        });
        addPicture(jobs, numbered("spa/model/spa-skin-color-%d.png", id), 480, 640, false,
                   [l](cairo_t* cr) {
                       viewYUp(cr, FACE_PICTURE, 640);
                       drawFace(cr, l, true, true, true);
                   });
        overlay(jobs, numbered("spa/model/closeeyes-%d.png", id), FACE_EYES,
                [l](cairo_t* cr) { closedLid(cr, l.skin, false); });
        overlay(jobs, numbered("spa/model/closeeyes-half-%d.png", id), FACE_EYES,
                [l](cairo_t* cr) { closedLid(cr, l.skin, true); });
        overlay(jobs, numbered("spa/model/bbc-closeeyes-%d.png", id), FACE_EYES,
                [l](cairo_t* cr) { closedLid(cr, l.skin, false); });
        overlay(jobs, numbered("spa/model/eyebrow%d.png", id), FACE_STRAY_EYEBROW,
                [l](cairo_t* cr) { strayBrows(cr, l.brow, l.id); });
    }
    overlay(jobs, "spa/model/eyewhite.png", FACE_EYES, [](cairo_t* cr) { drawEyeWhite(cr); });
    overlay(jobs, "spa/model/eyeline.png", FACE_EYELINE, [](cairo_t* cr) { drawEyeLine(cr); });
    // The dress room gets the same eye line under its own path, so a change to drawEyeLine alters
    // both pictures.
    overlay(jobs, "dress/model/eyeline.png", FACE_EYELINE, [](cairo_t* cr) { drawEyeLine(cr); });
    overlay(jobs, "spa/model/eyelash.png", FACE_EYELASH, [](cairo_t* cr) { drawEyelashes(cr); });
    overlay(jobs, "spa/model/blackeye_left.png", FACE_DARK_CIRCLE_LEFT,
            [](cairo_t* cr) { darkCircle(cr, FACE_EYE_LEFT); });
    overlay(jobs, "spa/model/blackeye_right.png", FACE_DARK_CIRCLE_RIGHT,
            [](cairo_t* cr) { darkCircle(cr, FACE_EYE_RIGHT); });
    overlay(jobs, "spa/model/spa-dirty.png", FACE_SKIN_AREA, dirt);
    overlay(jobs, "spa/model/spa-acne.png", FACE_ACNE, acne);
    overlay(jobs, "spa/model/freckle.png", FACE_FRECKLES, freckles);
    overlay(jobs, "spa/model/spa-cleanser.png", FACE_SKIN_AREA,
            [](cairo_t* cr) { foam(cr, pal::WHITE, 0.8, true, 3); });
    overlay(jobs, "spa/model/spa-frosting.png", FACE_SKIN_AREA,
            [](cairo_t* cr) { foam(cr, pal::hex(0x5CCB9E), 1.0, false, 5); });
    overlay(jobs, "spa/model/spa-ice-mask.png", FACE_SKIN_AREA,
            [](cairo_t* cr) { foam(cr, pal::STRAWBERRY_LIGHT, 0.88, false, 9); });
    overlay(jobs, "spa/model/water.png", FACE_WATER, water);
    overlay(jobs, "spa/model/spa-towel.png", FACE_TOWEL, towel);
    overlay(jobs, "spa/model/spa-bra.png", FACE_BRA, chestTowel);
    overlay(jobs, "spa/model/spa-eyemask-left.png", FACE_EYEMASK_LEFT, cucumber);
}

}  // namespace art
