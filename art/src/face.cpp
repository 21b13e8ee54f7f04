// The ladies' face and its features, drawn around the face landmarks.
#include "face.h"

#include <cmath>

#include "../ladies.h"

namespace art {

using namespace geometry;
namespace pal = palette;

// Her stray brow hairs (the spa's forceps pluck them) are a shade of her own brows that shows on
// her skin as plainly as on any other's: lady 1's a light chestnut, lady 4's an espresso darker
// than her brows.
Lady lady(int id) {
    switch (id) {
        case 2:
            return {2,
                    pal::SKIN[1],
                    pal::HAIR[1],
                    pal::hex(0xF07860),
                    eyebrowColor(ladies::ownEyebrow(2)),
                    1,
                    true,
                    false};
        case 3:
            return {3,
                    pal::SKIN[2],
                    pal::HAIR[2],
                    pal::hex(0xC2405A),
                    eyebrowColor(ladies::ownEyebrow(3)),
                    2,
                    false,
                    true};
        case 4:
            return {4, pal::SKIN[3], pal::HAIR[3], pal::hex(0xA8465A), pal::hex(0x170A04),
                    3, false,        false};
        default:
            return {1,
                    pal::SKIN[0],
                    pal::HAIR[0],
                    pal::hex(0xF28BA0),
                    lighten(pal::hex(0x8C5442), 0.08),
                    0,
                    false,
                    false};
    }
}

// An almond from the left corner over the top to the right corner and back underneath. The curves
// do not reach their control points: at mid-curve the top is (0 + 3.9 + 3.9 + 0.15) / 8 = 0.99 ry
// above the centre and the bottom 0.77 ry below it. The right corner sits 0.15 ry higher than the
// left one on either eye, as the shape is not mirrored.
void eyePath(cairo_t* cr, Point c, double rx, double ry) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, c.x - rx, c.y);
    cairo_curve_to(cr, c.x - rx * 0.6, c.y + ry * 1.3, c.x + rx * 0.6, c.y + ry * 1.3, c.x + rx,
                   c.y + ry * 0.15);
    cairo_curve_to(cr, c.x + rx * 0.55, c.y - ry * 1.05, c.x - rx * 0.55, c.y - ry * 1.05, c.x - rx,
                   c.y);
    cairo_close_path(cr);
}

// Both openings go into one path, so a single fill paints or clears the two together. Each grows
// about its own centre, so the distance between the eyes stays the same.
void bothEyes(cairo_t* cr, double grow) {
    eyePath(cr, FACE_EYE_LEFT, FACE_EYE_RX * grow, FACE_EYE_RY * grow);
    eyePath(cr, FACE_EYE_RIGHT, FACE_EYE_RX * grow, FACE_EYE_RY * grow);
}

// Runs from the crown at y = 580 down the left side to the chin at y = 212 and back up the right.
// Every right-hand point is a left-hand one mirrored at x = 240 (92 and 388, 118 and 362), so a
// change on one side needs its partner.
void headPath(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 240, 580);
    cairo_curve_to(cr, 160, 580, 100, 530, 92, 440);
    cairo_curve_to(cr, 86, 380, 92, 320, 118, 282);
    cairo_curve_to(cr, 150, 238, 200, 212, 240, 212);
    cairo_curve_to(cr, 280, 212, 330, 238, 362, 282);
    cairo_curve_to(cr, 388, 320, 394, 380, 388, 440);
    cairo_curve_to(cr, 380, 530, 320, 580, 240, 580);
    cairo_close_path(cr);
}

// Only the width follows hw; the heights are fixed. The upper edge peaks at about c.y + 12 on
// either side of a dip at c.y + 7, and the lower lip reaches 0.75 * 20 = 15 below c.y.
void lipsPath(cairo_t* cr, Point c, double hw) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, c.x - hw, c.y);
    cairo_curve_to(cr, c.x - hw * 0.7, c.y + 9, c.x - hw * 0.45, c.y + 15, c.x - hw * 0.2,
                   c.y + 12);
    cairo_curve_to(cr, c.x - hw * 0.08, c.y + 11, c.x - hw * 0.04, c.y + 8, c.x, c.y + 7);
    cairo_curve_to(cr, c.x + hw * 0.04, c.y + 8, c.x + hw * 0.08, c.y + 11, c.x + hw * 0.2,
                   c.y + 12);
    cairo_curve_to(cr, c.x + hw * 0.45, c.y + 15, c.x + hw * 0.7, c.y + 9, c.x + hw, c.y);
    cairo_curve_to(cr, c.x + hw * 0.7, c.y - 20, c.x - hw * 0.7, c.y - 20, c.x - hw, c.y);
    cairo_close_path(cr);
}

void fillSkin(cairo_t* cr, Rgb skin, double x0, double y0, double x1, double y1) {
    fillGradient(cr, x0, y0, pal::skinLit(skin), x1, y1, pal::skinShade(skin));
    // fillGradient keeps the path, so it is dropped here. A caller that also wants an outline has
    // to copy the path beforehand or build it again.
    cairo_new_path(cr);
}

void neckAndShouldersPath(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 200, 260);
    cairo_line_to(cr, 198, 150);
    cairo_curve_to(cr, 170, 118, 90, 116, 58, 92);
    cairo_curve_to(cr, 36, 74, 28, 40, 26, BUST_HEM_SIDE_Y);
    // The bust ends in a drawn hem above the picture's bottom edge, never in a cut.
    cairo_curve_to(cr, 120, BUST_HEM_MID_Y, 360, BUST_HEM_MID_Y, 454, BUST_HEM_SIDE_Y);
    cairo_curve_to(cr, 452, 40, 444, 74, 422, 92);
    cairo_curve_to(cr, 390, 116, 310, 118, 282, 150);
    cairo_line_to(cr, 280, 260);
    cairo_close_path(cr);
}

static void neckAndShoulders(cairo_t* cr, Rgb skin) {
    cairo_new_path(cr);
    neckAndShouldersPath(cr);
    cairo_path_t* body = cairo_copy_path(cr);
    fillSkin(cr, skin, 200, 200, 280, 0);
    cairo_append_path(cr, body);
    cairo_path_destroy(body);
    strokeOutline(cr, 3.5);
    // The chin's shadow on the neck and the collarbones.
    cairo_move_to(cr, 200, 238);
    cairo_curve_to(cr, 220, 200, 260, 200, 280, 238);
    cairo_line_to(cr, 280, 250);
    cairo_line_to(cr, 200, 250);
    cairo_close_path(cr);
    color(cr, pal::shadow(skin), 0.6);
    cairo_fill(cr);
    color(cr, pal::shadow(skin), 0.8);
    lineWidthPx(cr, 2.5);
    cairo_move_to(cr, 150, 96);
    cairo_curve_to(cr, 175, 88, 200, 92, 222, 104);
    cairo_move_to(cr, 330, 96);
    cairo_curve_to(cr, 305, 88, 280, 92, 258, 104);
    cairo_stroke(cr);
}

// Each ear is a whole ellipse centred close to the side of the head. drawFace paints the head
// afterwards, which hides the inner half and leaves the outer half standing out.
static void ears(cairo_t* cr, Rgb skin) {
    for (double x : {92.0, 388.0}) {
        ellipse(cr, x, 366, 21, 35);
        cairo_path_t* ear = cairo_copy_path(cr);
        fillSkin(cr, skin, x, 420, x, 300);
        cairo_append_path(cr, ear);
        cairo_path_destroy(ear);
        strokeOutline(cr, 3.5);
        // The hollow of the ear is moved 3 units towards the face, to x = 95 on the left and x =
        // 385 on the right.
        ellipse(cr, x + (x < 240 ? 3 : -3), 368, 10, 20);
        color(cr, pal::shadow(skin), 0.7);
        cairo_fill(cr);
    }
}

static void nose(cairo_t* cr, const Lady& l, Rgb skin) {
    const Point n = FACE_NOSE;
    const Rgb sh = pal::shadow(skin);
    // This pen is what styles 0 and 2 stroke with; the other styles set a colour of their own for
    // their ellipses. The small highlight after the switch is common to all styles.
    lineWidthPx(cr, 3);
    color(cr, darken(skin, 0.45));
    switch (l.nose) {
        case 0:
            cairo_move_to(cr, n.x - 4, n.y + 30);
            cairo_curve_to(cr, n.x - 10, n.y + 12, n.x - 12, n.y, n.x - 2, n.y - 4);
            cairo_curve_to(cr, n.x + 4, n.y - 6, n.x + 10, n.y - 3, n.x + 12, n.y);
            cairo_stroke(cr);
            break;
        case 1:
            ellipse(cr, n.x, n.y + 2, 13, 10);
            color(cr, sh, 0.5);
            cairo_fill(cr);
            ellipse(cr, n.x - 6, n.y - 2, 3, 2);
            ellipse(cr, n.x + 6, n.y - 2, 3, 2);
            color(cr, darken(skin, 0.5));
            cairo_fill(cr);
            break;
        case 2:
            cairo_move_to(cr, n.x + 2, n.y + 40);
            cairo_curve_to(cr, n.x + 6, n.y + 20, n.x + 10, n.y + 8, n.x + 8, n.y);
            cairo_stroke(cr);
            cairo_move_to(cr, n.x - 12, n.y);
            cairo_curve_to(cr, n.x - 6, n.y - 7, n.x + 6, n.y - 7, n.x + 12, n.y);
            cairo_stroke(cr);
            break;
        default:
            ellipse(cr, n.x, n.y + 3, 16, 12);
            color(cr, sh, 0.45);
            cairo_fill(cr);
            cairo_move_to(cr, n.x - 14, n.y + 2);
            cairo_curve_to(cr, n.x - 10, n.y - 8, n.x + 10, n.y - 8, n.x + 14, n.y + 2);
            cairo_stroke(cr);
            break;
    }
    ellipse(cr, n.x - 3, n.y + 8, 4, 3);
    color(cr, pal::WHITE, 0.5);
    cairo_fill(cr);
}

static void mouth(cairo_t* cr, const Lady& l) {
    const double hw = FACE_MOUTH_HALF_WIDTH * (l.id == 3 ? 1.08 : 1.0);
    lipsPath(cr, FACE_MOUTH, hw);
    // The gradient fill leaves the lips' path in place, and the stroke below outlines that same
    // path and clears it.
    fillGradient(cr, 240, FACE_MOUTH.y + 14, pal::highlight(l.lips), 240, FACE_MOUTH.y - 18,
                 l.lips);
    color(cr, darken(l.lips, 0.5));
    lineWidthPx(cr, 2.5);
    cairo_stroke(cr);
    // The line between the lips, a small smile.
    cairo_move_to(cr, FACE_MOUTH.x - hw + 2, FACE_MOUTH.y + 1);
    // With the ends at +1 and both control points at -5, the middle falls to (1 - 15 - 15 + 1) / 8
    // = -3.5, so the corners of the mouth stand 4.5 units above it.
    cairo_curve_to(cr, FACE_MOUTH.x - hw * 0.4, FACE_MOUTH.y - 5, FACE_MOUTH.x + hw * 0.4,
                   FACE_MOUTH.y - 5, FACE_MOUTH.x + hw - 2, FACE_MOUTH.y + 1);
    color(cr, darken(l.lips, 0.6));
    lineWidthPx(cr, 3);
    cairo_stroke(cr);
    ellipse(cr, FACE_MOUTH.x - 8, FACE_MOUTH.y - 9, 9, 3.5);
    color(cr, pal::WHITE, 0.45);
    cairo_fill(cr);
}

// Paints from back to front: body, ears, head, then the features on the skin. The eye openings
// come after the skin and lower lids, since clearing them earlier would let later paint fill them
// again.
void drawFace(cairo_t* cr, const Lady& l, bool eyeHoles, bool withBody, bool evened) {
    const Rgb skin = l.skin;
    if (withBody) neckAndShoulders(cr, skin);
    ears(cr, skin);
    headPath(cr);
    fillSkin(cr, skin, 180, 560, 300, 220);
    // A soft shade at the rim of the head gives it its roundness; the middle of the face keeps
    // the plain skin.
    headPath(cr);
    // The clip keeps the shading inside the head, and only the matching restore lifts it. The path
    // is not part of the saved state, so the ellipse is dropped by hand; headPath merely adds to
    // the current path, and the ellipse would otherwise be outlined along with the head.
    cairo_save(cr);
    cairo_clip(cr);
    ellipse(cr, 240, 420, 170, 215);
    fillRadial(cr, 240, 420, 215, pal::skinShade(skin), 0, pal::skinShade(skin), 0.5);
    cairo_new_path(cr);
    cairo_restore(cr);
    headPath(cr);
    strokeOutline(cr, 4);

    for (Point c : {FACE_CHEEK_LEFT, FACE_CHEEK_RIGHT}) {
        ellipse(cr, c.x, c.y, 34, 22);
        fillRadial(cr, c.x, c.y, 34, pal::STRAWBERRY, evened ? 0.12 : 0.35, pal::STRAWBERRY, 0);
        cairo_new_path(cr);
    }
    if (l.freckly && !evened) {
        // The fixed seed puts the freckles in the same places on every run. Odd i lands on one
        // cheek (x from 265 to 315), even i on the other (125 to 175). Each pass draws x and then
        // y, so one more random draw in the loop would move all the later freckles.
        Rand r(7);
        for (int i = 0; i < 14; ++i) {
            const double x = (i % 2 ? 290 : 150) + r.range(-25, 25), y = 320 + r.range(-14, 14);
            ellipse(cr, x, y, 2.2, 2.2);
            color(cr, darken(skin, 0.35), 0.6);
            cairo_fill(cr);
        }
    }
    // Lower lids, a soft line under each opening.
    for (Point c : {FACE_EYE_LEFT, FACE_EYE_RIGHT}) {
        // At its middle the line runs about 0.91 ry below the eye's centre, while the opening ends
        // at 0.77 ry, so it stays clear of the cut-out.
        cairo_move_to(cr, c.x - FACE_EYE_RX * 0.8, c.y - FACE_EYE_RY * 0.55);
        cairo_curve_to(cr, c.x - 14, c.y - FACE_EYE_RY * 1.05, c.x + 14, c.y - FACE_EYE_RY * 1.05,
                       c.x + FACE_EYE_RX * 0.85, c.y - FACE_EYE_RY * 0.45);
        color(cr, pal::shadow(skin), 0.9);
        lineWidthPx(cr, 3);
        cairo_stroke(cr);
    }
    if (eyeHoles) {
        cairo_save(cr);
        // CLEAR erases whatever lies under the path, not just the skin, and ignores the source
        // colour. The restore brings the normal operator back for the nose and mouth.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        bothEyes(cr, 1.0);
        cairo_fill(cr);
        cairo_restore(cr);
    } else {
        drawEyeWhite(cr);
    }
    nose(cr, l, skin);
    mouth(cr, l);
    if (l.mole) {
        ellipse(cr, 290, 250, 3.5, 3.5);
        color(cr, darken(skin, 0.6));
        cairo_fill(cr);
    }
}

void drawEyeWhite(cairo_t* cr) {
    // Grown past the 1.0 openings of drawFace, so the white reaches under the skin and leaves no
    // gap at the rim. The pupils' clip at 1.04 lies between the two.
    bothEyes(cr, 1.06);
    // One vertical gradient serves both eyes, taking its heights from the left one, so the two
    // must stay level.
    fillGradient(cr, 0, FACE_EYE_LEFT.y + FACE_EYE_RY, pal::hex(0xDCE6F2), 0, FACE_EYE_LEFT.y,
                 pal::WHITE);
    cairo_new_path(cr);
}

void drawPupils(cairo_t* cr, int n) {
    static const Rgb iris[12] = {pal::hex(0x4FA3E0), pal::hex(0x8B5A2B), pal::hex(0x4CAF50),
                                 pal::hex(0xC08A3E), pal::hex(0x9B6BD6), pal::hex(0x8A9BA8),
                                 pal::hex(0xF06292), pal::hex(0x26A69A), pal::hex(0xFFB300),
                                 pal::hex(0x4DD0E1), pal::hex(0xE91E63), pal::hex(0xB39DDB)};
    // n counts from 1: 12 gives index 11 and 13 starts again at 0. It must not be below 1, because
    // (0 - 1) % 12 is -1 in C++. The shape tests below compare n itself, so 19 would take colour 7
    // without its ring.
    const Rgb c = iris[(n - 1) % 12];
    for (Point e : {FACE_EYE_LEFT, FACE_EYE_RIGHT}) {
        // Clips only ever shrink, so each eye needs its own save and restore; with the left eye's
        // clip still in force, nothing of the right eye would show.
        cairo_save(cr);
        eyePath(cr, e, FACE_EYE_RX * 1.04, FACE_EYE_RY * 1.04);
        cairo_clip(cr);
        const Point p = {e.x, e.y + 2};
        ellipse(cr, p.x, p.y, 22, 22);
        // The gradient's centre is 4 units below the iris's, which brings the light to its lower
        // part. The path survives the fill and is stroked as the iris's rim.
        fillRadial(cr, p.x, p.y - 4, 24, pal::highlight(c), 1, pal::shadow(c), 1);
        color(cr, darken(c, 0.55));
        lineWidthPx(cr, 2.5);
        cairo_stroke(cr);
        if (n == 7 || n == 8) {  // a bright ring inside the iris
            ellipse(cr, p.x, p.y, 15, 15);
            color(cr, pal::highlight(c));
            lineWidthPx(cr, 3);
            cairo_stroke(cr);
        }
        if (n == 11) {
            cairo_save(cr);
            cairo_translate(cr, p.x, p.y);
            // heart draws for y-down space, so the axis is flipped to bring its point to the
            // bottom in this y-up picture.
            cairo_scale(cr, 1, -1);
            heart(cr, 0, 0, 10);
            color(cr, darken(c, 0.55));
            cairo_fill(cr);
            cairo_restore(cr);
        } else if (n == 12) {
            flower(cr, p.x, p.y, 11, 5, 0.4);
            color(cr, darken(c, 0.6));
            cairo_fill(cr);
        } else {
            ellipse(cr, p.x, p.y, 9.5, 9.5);
            color(cr, pal::mix(pal::OUTLINE, c, 0.15));
            cairo_fill(cr);
        }
        // Highlights: round, or stars for 9 and 10.
        if (n == 9 || n == 10) {
            star(cr, p.x - 7, p.y + 8, 8, 3.5, 4);
            color(cr, pal::WHITE, 0.95);
            cairo_fill(cr);
            star(cr, p.x + 8, p.y - 7, 4, 1.8, 4);
            // A fill leaves the source colour set, so the second highlight is the same white.
            cairo_fill(cr);
        } else {
            ellipse(cr, p.x - 7, p.y + 7, 6, 5);
            color(cr, pal::WHITE, 0.95);
            cairo_fill(cr);
            ellipse(cr, p.x + 7, p.y - 6, 2.6, 2.6);
            cairo_fill(cr);
        }
        // The upper lid's shadow on the eyeball.
        eyePath(cr, e, FACE_EYE_RX * 1.04, FACE_EYE_RY * 1.04);
        fillGradient(cr, 0, e.y + FACE_EYE_RY * 1.1, pal::OUTLINE, 0, e.y + FACE_EYE_RY * 0.5,
                     pal::OUTLINE, 0.0);
        cairo_new_path(cr);
        cairo_restore(cr);
    }
}

// Follows the top curve of eyePath but runs 2 units past each corner. lift raises the two control
// points, so the middle of the lid rises by three quarters of it. The path is left for the caller
// to stroke.
static void upperLid(cairo_t* cr, Point c, double lift) {
    const double rx = FACE_EYE_RX, ry = FACE_EYE_RY;
    cairo_move_to(cr, c.x - rx - 2, c.y - 1);
    cairo_curve_to(cr, c.x - rx * 0.6, c.y + ry * 1.3 + lift, c.x + rx * 0.6, c.y + ry * 1.3 + lift,
                   c.x + rx + 2, c.y + ry * 0.15);
}

void drawEyeLine(cairo_t* cr) {
    for (Point c : {FACE_EYE_LEFT, FACE_EYE_RIGHT}) {
        const double out = c.x < 240 ? -1 : 1;
        upperLid(cr, c, 0);
        color(cr, pal::OUTLINE);
        lineWidthPx(cr, 6);
        cairo_stroke(cr);
        // A small flick at the outer corner.
        const double x0 = c.x + out * (FACE_EYE_RX + 1);
        // The outer corner is level with the centre on the left eye but 0.15 ry higher on the
        // right, as eyePath draws it, so the flick starts at a different height on each side.
        cairo_move_to(cr, x0, c.y + (out > 0 ? FACE_EYE_RY * 0.15 : 0));
        cairo_line_to(cr, x0 + out * 12, c.y + 10);
        lineWidthPx(cr, 5);
        cairo_stroke(cr);
    }
}

void drawEyelashes(cairo_t* cr) {
    for (Point c : {FACE_EYE_LEFT, FACE_EYE_RIGHT}) {
        const double out = c.x < 240 ? -1 : 1;
        for (int i = 0; i < 5; ++i) {
            const double t = 0.2 + i * 0.2;  // from the middle of the lid to the outer corner
            const double x = c.x + out * FACE_EYE_RX * t * 1.02;
            // The roots follow the lid down: 0.97 ry above the centre at t = 0.2 and 0.15 ry at t
            // = 1. Towards the corner the lashes grow from 12 to 22 units while thinning from 3.2
            // to 2.4 pixels, which is why each has its own stroke.
            const double y = c.y + FACE_EYE_RY * (1.0 - t * t * 0.85);
            const double len = 12 + i * 2.5;
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + out * 2, y + len * 0.6, x + out * len * 0.5, y + len * 0.9,
                           x + out * len * 0.8, y + len);
            color(cr, pal::OUTLINE);
            lineWidthPx(cr, 3.2 - i * 0.2);
            cairo_stroke(cr);
        }
    }
}

static const Rgb kBrowColors[16] = {
    pal::hex(0x3A1F10), pal::hex(0x702C16), pal::hex(0x7A4E34), pal::hex(0xC9A25A),
    pal::hex(0xA47551), pal::hex(0x170A04), pal::hex(0x8D8D99), pal::hex(0xE86C9A),
    pal::hex(0x8E5CC2), pal::hex(0x4A7BD0), pal::hex(0x3E9E6A), pal::hex(0xC6392F),
    pal::hex(0xE0812E), pal::hex(0x2A9D9A), pal::hex(0xE9D9A8), pal::hex(0xD4A017)};

static int browIndex(int n) {
    // Adding 16 before the remainder keeps the index in range for 0 and small negative numbers
    // too: 1 gives 0, 17 gives 0 and 0 gives 15. The lowest n this covers is -15.
    return (n - 1 + 16) % 16;
}

Rgb eyebrowColor(int n) {
    return kBrowColors[browIndex(n)];
}

namespace {

// How a brow colour is laid on: from its head by the nose (at headAlpha) through its body to its
// opaque tail.
struct BrowShades {
    Rgb head, body, tail;
    double headAlpha;
};

BrowShades browShades(int n) {
    const Rgb c = eyebrowColor(n);
    return {lighten(c, 0.15), c, darken(c, 0.2), 0.75};
}

}  // namespace

void fillBrowShades(cairo_t* cr, int n, double x0, double x1, bool opaque) {
    const BrowShades s = browShades(n);
    const double head = opaque ? 1 : s.headAlpha;
    // The gradient depends on x alone, and x1 may be smaller than x0, as on the left brow, whose
    // head by the nose has the larger x.
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, s.head.r, s.head.g, s.head.b, head);
    // The middle is halfway between the head's alpha and full: (0.75 + 1) / 2 = 0.875, or 1 when
    // opaque is set.
    cairo_pattern_add_color_stop_rgba(p, 0.5, s.body.r, s.body.g, s.body.b, (head + 1) / 2);
    cairo_pattern_add_color_stop_rgb(p, 1, s.tail.r, s.tail.g, s.tail.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // cairo_set_source holds its own reference to the pattern, so ours can be released here.
    cairo_pattern_destroy(p);
}

void drawBrows(cairo_t* cr, int n, int style) {
    const Rgb edge = darken(eyebrowColor(n), 0.45);
    for (Point b : {FACE_BROW_LEFT, FACE_BROW_RIGHT}) {
        const double out = b.x < 240 ? -1 : 1;
        const double hw = FACE_BROW_HALF_WIDTH;
        // Style 0 is 12 thick with an arch of 8; style 1 is thicker, style 2 thinner, and style 3
        // keeps the thickness of 12 but arches to 14.
        const double thick = style == 1 ? 15 : style == 2 ? 9 : 12;
        const double arch = style == 3 ? 14 : 8;
        const double xi = b.x - out * hw, xo = b.x + out * hw;
        // The brow's middle sits on its landmark whatever its arch and thickness.
        cairo_save(cr);
        // Style 0 moves down by 0.75 * 8 + 0.35 * 12 = 10.2 and style 3 by 14.7. The restore at
        // the end of the loop undoes this, or the second brow would be shifted twice.
        cairo_translate(cr, 0, -(0.75 * arch + 0.35 * thick));
        cairo_new_sub_path(cr);
        cairo_move_to(cr, xi, b.y - thick * 0.45);
        cairo_curve_to(cr, b.x - out * hw * 0.3, b.y + arch - thick * 0.2, b.x + out * hw * 0.4,
                       b.y + arch, xo, b.y - 6);
        cairo_curve_to(cr, b.x + out * hw * 0.4, b.y + arch + thick * 0.75, b.x - out * hw * 0.3,
                       b.y + arch + thick * 0.8, xi, b.y + thick * 0.55);
        // Closes the head with a cap that bulges slightly towards the nose, on the side facing
        // away from the tail.
        cairo_curve_to(cr, xi - out * 3, b.y + 2, xi - out * 3, b.y - 2, xi, b.y - thick * 0.45);
        cairo_close_path(cr);
        fillBrowShades(cr, n, xi, xo, false);
        // The see-through head has no edge: the outline comes in towards the tail.
        cairo_pattern_t* p = cairo_pattern_create_linear(xi, 0, xo, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, edge.r, edge.g, edge.b, 0);
        cairo_pattern_add_color_stop_rgba(p, 1, edge.r, edge.g, edge.b, 0.9);
        cairo_set_source(cr, p);
        lineWidthPx(cr, 1.6);
        cairo_stroke(cr);
        cairo_pattern_destroy(p);
        cairo_restore(cr);
    }
}

}  // namespace art
