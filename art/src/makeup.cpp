// The makeup pictures at face size (makeup/): colours painted on the face, items swapped on
// it, and the sidebar icons of both.
#include <cmath>

#include "face.h"
#include "modules.h"

namespace art {

using namespace geometry;
namespace pal = palette;

namespace {

// Paints makeup layers and replaceable items in the coordinates of one shared face, plus a
// matching icon for each numbered one. addMakeupJobs queues the pictures: overlay wraps a face
// drawing so that it runs with y up inside a given face rectangle, while icon hands its drawing a
// plain 120 x 120 surface with y down. A number n, counted from 1, picks both a colour from the
// tables and, by thresholds, a style. Those thresholds are written out separately in the face
// drawings and in the icons, so a change to one needs the same change in the other. The fill
// helpers leave the current path in place, which is why paths are outlined, clipped or cleared
// after a fill.
const Rgb kShadow[16] = {
    pal::hex(0xFF8FB1), pal::hex(0xB39DDB), pal::hex(0x8FD3FF), pal::hex(0x7FD8BE),
    pal::hex(0xFFB38A), pal::hex(0xE8C15A), pal::hex(0xB07A4E), pal::hex(0x9C4F8E),
    pal::hex(0x3FB8B0), pal::hex(0xFF7A6B), pal::hex(0xC9D1DC), pal::hex(0xE8A08A),
    pal::hex(0x5468C8), pal::hex(0x2FA36B), pal::hex(0xF7A8D8), pal::hex(0xA77BE0)};
// Second colours for the two-tone eyeshadows, n = 13 to 16, indexed by n - 13. Number 13 blends
// kShadow[12] into kShadow2[0], and 16 blends kShadow[15] into kShadow2[3].
const Rgb kShadow2[4] = {pal::hex(0xFFE08A), pal::hex(0x8FD3FF), pal::hex(0xFF9EB5),
                         pal::hex(0xB8F2E6)};
const Rgb kLiner[16] = {
    pal::hex(0x3B2A2A), pal::hex(0x6B3E26), pal::hex(0x25306B), pal::hex(0x6A3FA0),
    pal::hex(0x167C80), pal::hex(0x2E8B57), pal::hex(0xE0508A), pal::hex(0xC9A227),
    pal::hex(0x9AA5B1), pal::hex(0x2F7FE0), pal::hex(0xC62828), pal::hex(0x8E24AA),
    pal::hex(0x1FB5C4), pal::hex(0x9C6B30), pal::hex(0xF0F0F5), pal::hex(0xFF7043)};
const Rgb kLash[16] = {
    pal::hex(0x2A1E1E), pal::hex(0x5A3420), pal::hex(0x1E2A6B), pal::hex(0x6A3FA0),
    pal::hex(0xE0508A), pal::hex(0x2F7FE0), pal::hex(0x2E8B57), pal::hex(0x167C80),
    pal::hex(0xC9A227), pal::hex(0xC62828), pal::hex(0x8E24AA), pal::hex(0x3B2A2A),
    pal::hex(0x1FB5C4), pal::hex(0xFF7043), pal::hex(0xB39DDB), pal::hex(0xFF6F91)};
const Rgb kBlush[16] = {
    pal::hex(0xFF8FA3), pal::hex(0xFF9E80), pal::hex(0xF48FB1), pal::hex(0xFFAB91),
    pal::hex(0xE57373), pal::hex(0xCE93D8), pal::hex(0xFFCC80), pal::hex(0xF06292),
    pal::hex(0xFF7A8A), pal::hex(0xE8A08A), pal::hex(0xBA68C8), pal::hex(0xFFB74D),
    pal::hex(0xFF6F91), pal::hex(0xF8BBD0), pal::hex(0xEF9A9A), pal::hex(0xD7A8E8)};
const Rgb kLip[12] = {pal::hex(0xD7263D), pal::hex(0xFF6F91), pal::hex(0xFF7F50),
                      pal::hex(0x9C2752), pal::hex(0xD8987C), pal::hex(0xFFA07A),
                      pal::hex(0x7B2D5B), pal::hex(0xE91E8C), pal::hex(0xFF8C1A),
                      pal::hex(0xB7798F), pal::hex(0xB3001B), pal::hex(0xB39DDB)};
// Paired with kLipBottom by index: multiple lipstick n takes entry n - 1 from both, so reordering
// one table alone changes the combinations on the lips, the icons and the tools.
const Rgb kLipTop[12] = {pal::hex(0xFF6F91), pal::hex(0xD7263D), pal::hex(0xB39DDB),
                         pal::hex(0xFF8C1A), pal::hex(0x9C2752), pal::hex(0xE91E8C),
                         pal::hex(0xFFB38A), pal::hex(0x8FD3FF), pal::hex(0xFF4D6D),
                         pal::hex(0x7B2D5B), pal::hex(0xF7A8D8), pal::hex(0xFF7F50)};
const Rgb kLipBottom[12] = {pal::hex(0xFFD1DC), pal::hex(0xFF9EB5), pal::hex(0xFF6F91),
                            pal::hex(0xFFE08A), pal::hex(0xE57373), pal::hex(0xB39DDB),
                            pal::hex(0xD7263D), pal::hex(0xE91E8C), pal::hex(0xFFD1A0),
                            pal::hex(0xF48FB1), pal::hex(0x9C2752), pal::hex(0x7FD8BE)};

// Leaves the closed mouth outline as a path for the caller to fill or clip, and adds to any path
// already there. Sideways distances are fractions of the half width, while grow is added directly
// to the heights. With y up, the upper edge has two peaks at +12 and a dip to +7 in the middle,
// and the last curve is the lower lip.
void lips(cairo_t* cr, double grow) {
    const Point c = FACE_MOUTH;
    const double hw = FACE_MOUTH_HALF_WIDTH + grow;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, c.x - hw, c.y);
    cairo_curve_to(cr, c.x - hw * 0.7, c.y + 9 + grow, c.x - hw * 0.45, c.y + 15 + grow,
                   c.x - hw * 0.2, c.y + 12 + grow);
    cairo_curve_to(cr, c.x - hw * 0.08, c.y + 11 + grow, c.x - hw * 0.04, c.y + 8 + grow, c.x,
                   c.y + 7 + grow);
    cairo_curve_to(cr, c.x + hw * 0.04, c.y + 8 + grow, c.x + hw * 0.08, c.y + 11 + grow,
                   c.x + hw * 0.2, c.y + 12 + grow);
    cairo_curve_to(cr, c.x + hw * 0.45, c.y + 15 + grow, c.x + hw * 0.7, c.y + 9 + grow, c.x + hw,
                   c.y);
    cairo_curve_to(cr, c.x + hw * 0.7, c.y - 20 - grow, c.x - hw * 0.7, c.y - 20 - grow, c.x - hw,
                   c.y);
    cairo_close_path(cr);
}

void lipShine(cairo_t* cr, double strength) {
    ellipse(cr, FACE_MOUTH.x - 10, FACE_MOUTH.y - 9, 11, 4);
    color(cr, pal::WHITE, 0.55 * strength);
    cairo_fill(cr);
    ellipse(cr, FACE_MOUTH.x + 14, FACE_MOUTH.y + 8, 5, 2.5);
    color(cr, pal::WHITE, 0.5 * strength);
    cairo_fill(cr);
}

void lipstickSingle(cairo_t* cr, int n) {
    const Rgb c = kLip[(n - 1) % 12];
    lips(cr, 1.5);
    // Both ends share x = 240, so the blend runs straight down, from the highlight at the upper
    // lip to the plain colour at the lower one.
    fillGradient(cr, 240, FACE_MOUTH.y + 16, pal::highlight(c), 240, FACE_MOUTH.y - 20, c, 0.92);
    // The lip outline is still the current path after the fill. Without this the stroke below
    // would trace the whole mouth as well as the line between the lips.
    cairo_new_path(cr);
    cairo_move_to(cr, FACE_MOUTH.x - FACE_MOUTH_HALF_WIDTH + 2, FACE_MOUTH.y + 1);
    // The ends sit at +1 and the control points at -5, so the line sags to -3.5 in the middle (a
    // quarter of 1 plus three quarters of -5).
    cairo_curve_to(cr, FACE_MOUTH.x - 14, FACE_MOUTH.y - 5, FACE_MOUTH.x + 14, FACE_MOUTH.y - 5,
                   FACE_MOUTH.x + FACE_MOUTH_HALF_WIDTH - 2, FACE_MOUTH.y + 1);
    color(cr, pal::shadow(c));
    lineWidthPx(cr, 2.5);
    cairo_stroke(cr);
    // Numbers 7 to 12 are the glossy ones, and lipstickIcon is given the same n > 6 test.
    lipShine(cr, n > 6 ? 1.6 : 0.8);
}

// Blends two colours over the lips in one of three ways, taken in turn by n: 1 runs from top to
// bottom, 2 from the centre outwards, 3 from left to right, and 4 starts again from top to bottom.
void lipstickMultiple(cairo_t* cr, int n) {
    const Rgb a = kLipTop[(n - 1) % 12], b = kLipBottom[(n - 1) % 12];
    lips(cr, 1.5);
    cairo_save(cr);
    // Preserving matters here: a plain clip would use up the path and leave the fills below
    // nothing to paint.
    cairo_clip_preserve(cr);
    const int pattern = (n - 1) % 3;
    if (pattern == 0) {
        fillGradient(cr, 240, FACE_MOUTH.y + 16, a, 240, FACE_MOUTH.y - 20, b, 0.92);
    } else if (pattern == 1) {
        // The colours trade places compared with the other patterns: the kLipBottom colour is in
        // the centre and the kLipTop colour at the rim.
        fillRadial(cr, FACE_MOUTH.x, FACE_MOUTH.y, 40, b, 0.95, a, 0.95);
    } else {
        fillGradient(cr, FACE_MOUTH.x - 36, 0, a, FACE_MOUTH.x + 36, 0, b, 0.92);
    }
    // Cairo does not save the path with the rest of its state, so restoring would bring the lip
    // outline along into lipShine's first fill.
    cairo_new_path(cr);
    cairo_restore(cr);
    lipShine(cr, 1.2);
}

// Paints a band above each eye, then cuts the eye shape out of it. Numbers 1 to 8 are plain, 9 to
// 12 carry glitter and 13 to 16 blend two colours. The cutting erases whatever the surface holds
// there, so this needs a picture of its own and cannot be drawn over a finished face.
void eyeshadow(cairo_t* cr, int n) {
    const Rgb c = kShadow[(n - 1) % 16];
    for (Point e : {FACE_EYE_LEFT, FACE_EYE_RIGHT}) {
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, e.x - FACE_EYE_RX - 6, e.y + 2);
        cairo_curve_to(cr, e.x - 30, e.y + 58, e.x + 30, e.y + 58, e.x + FACE_EYE_RX + 10,
                       e.y + 10);
        cairo_curve_to(cr, e.x + 20, e.y + 26, e.x - 20, e.y + 26, e.x - FACE_EYE_RX - 6, e.y + 2);
        cairo_close_path(cr);
        if (n >= 13) {
            fillGradient(cr, e.x - 40, 0, c, e.x + 40, 0, kShadow2[(n - 13) % 4], 0.85);
        } else {
            fillGradient(cr, 0, e.y + 24, c, 0, e.y + 52, c, 0.25);
            fillGradient(cr, 0, e.y + 14, c, 0, e.y + 50, c, 0.0);
            color(cr, c, 0.55);
            // Keeps the path, because the clip after the branches needs the band's outline
            // whichever branch ran.
            cairo_fill_preserve(cr);
        }
        cairo_clip(cr);
        if (n >= 9 && n <= 12) {
            // The seed comes from n and the side alone, so a number keeps its seed from run to run
            // while its two eyes differ: n = 9 uses 118 on the left and 119 on the right.
            Rand r(n * 13 + (e.x < 240 ? 1 : 2));
            for (int i = 0; i < 26; ++i) {
                // The dots are scattered over a plain box from 14 to 44 above the eye's centre,
                // which is larger than the band in places. The clip trims those that fall outside.
                ellipse(cr, e.x + r.range(-44, 44), e.y + r.range(14, 44), 1.6, 1.6);
                color(cr, pal::WHITE, 0.95);
                cairo_fill(cr);
            }
        }
        cairo_restore(cr);
        // Nothing over the eye itself.
        cairo_save(cr);
        // This operator makes pixels transparent instead of painting them. It sits in its own save
        // and restore so that the next eye is painted normally again. The 1.03 takes a thin margin
        // around the eye as well.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        eyePath(cr, e, FACE_EYE_RX * 1.03, FACE_EYE_RY * 1.03);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// Scatters count stars over r, alternating colours and starting with b: 9 stars give five in b and
// four in a. The same seed repeats the draws, as long as the order of the range calls stays the
// same. Centres keep 8 from the sides and 6 from top and bottom, so r must be larger than 16 x 12.
// A star's radius can reach 9, so tips may stick out slightly, and callers that need a hard edge
// must clip.
void starPattern(cairo_t* cr, const Rect& r, int count, int seed, Rgb a, Rgb b) {
    Rand rnd(seed);
    for (int i = 0; i < count; ++i) {
        const double x = r.x + rnd.range(8, r.w - 8), y = r.y + rnd.range(6, r.h - 6),
                     s = rnd.range(4, 9);
        star(cr, x, y, s, s * 0.45, 5, rnd.range(0, 1));
        color(cr, i % 2 ? a : b, 0.95);
        cairo_fill(cr);
    }
}

void eyeliner(cairo_t* cr, int n) {
    const Rgb c = kLiner[(n - 1) % 16];
    // Integer division makes the groups: n = 1 to 6 gives 0, 7 to 12 gives 1, and 13 to 16 gives
    // 2.
    const int style = (n - 1) / 6;  // 0 classic, 1 winged, 2 double wing with dots
    for (Point e : {FACE_EYE_LEFT, FACE_EYE_RIGHT}) {
        // Points away from the middle of the face, x = 240, so that one set of offsets mirrors the
        // wing and dots on both eyes.
        const double out = e.x < 240 ? -1 : 1;
        cairo_move_to(cr, e.x - FACE_EYE_RX - 2, e.y);
        cairo_curve_to(cr, e.x - FACE_EYE_RX * 0.6, e.y + FACE_EYE_RY * 1.34,
                       e.x + FACE_EYE_RX * 0.6, e.y + FACE_EYE_RY * 1.34, e.x + FACE_EYE_RX + 2,
                       e.y + FACE_EYE_RY * 0.2);
        color(cr, c);
        lineWidthPx(cr, style == 0 ? 7 : 9);
        cairo_stroke(cr);
        if (style >= 1) {
            // The wing starts 4 inside the eye's outer edge so that it overlaps the lid line
            // without a gap. Its tip ends 26 beyond that edge and 28 above the eye's centre.
            const double x0 = e.x + out * (FACE_EYE_RX - 4);
            cairo_move_to(cr, x0, e.y + 14);
            cairo_line_to(cr, x0 + out * 30, e.y + 28);
            cairo_line_to(cr, x0 + out * 6, e.y + 2);
            cairo_close_path(cr);
            color(cr, c);
            cairo_fill(cr);
        }
        if (style == 2) {
            for (int i = 0; i < 3; ++i) {
                // The dots step outwards by 6 and down by 8, at heights +6, -2 and -10 from the
                // eye's centre.
                ellipse(cr, e.x + out * (FACE_EYE_RX + 22 + i * 6), e.y + 6 - i * 8, 2.6, 2.6);
                color(cr, c);
                cairo_fill(cr);
            }
        }
    }
}

// Fans lashes along the upper lid, longer and leaning towards the outer corner, then draws the lid
// line over their roots. Numbers above 8 get eight thick lashes in place of six thinner ones.
void eyelashPaint(cairo_t* cr, int n) {
    const Rgb c = kLash[(n - 1) % 16];
    const bool dramatic = n > 8;
    for (Point e : {FACE_EYE_LEFT, FACE_EYE_RIGHT}) {
        const double out = e.x < 240 ? -1 : 1;
        const int count = dramatic ? 8 : 6;
        for (int i = 0; i < count; ++i) {
            // t is the place along the lid: 0 is the eye's centre and 1 its outer edge. It starts
            // at -0.4, which leaves the inner part of the lid bare. Eight lashes step by 0.2 and
            // six by 0.28. The multiplication by 1.4 comes first, so the division is not done in
            // integers.
            const double t = -0.4 + 1.4 * i / (count - 1);
            const double x = e.x + out * FACE_EYE_RX * t;
            // Follows the curve of the lid: the root is 1.05 eye radii up at the centre and falls
            // to 0.25 at the outer edge.
            const double y = e.y + FACE_EYE_RY * (1.05 - t * t * 0.8);
            // Growth begins only past the centre. Plain lashes go from 14 to 24 and the dramatic
            // ones from 20 to 30, while those with negative t keep the base length.
            const double len = (dramatic ? 20 : 14) + std::max(0.0, t) * 10;
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + out * 2, y + len * 0.6, x + out * len * 0.4, y + len * 0.95,
                           x + out * len * 0.75, y + len);
            color(cr, c);
            lineWidthPx(cr, dramatic ? 4.5 : 3.5);
            cairo_stroke(cr);
        }
        cairo_move_to(cr, e.x - FACE_EYE_RX, e.y + 2);
        cairo_curve_to(cr, e.x - FACE_EYE_RX * 0.6, e.y + FACE_EYE_RY * 1.3,
                       e.x + FACE_EYE_RX * 0.6, e.y + FACE_EYE_RY * 1.3, e.x + FACE_EYE_RX,
                       e.y + FACE_EYE_RY * 0.2);
        color(cr, c);
        lineWidthPx(cr, 4);
        cairo_stroke(cr);
    }
}

// Chooses a shape by number: a soft oval for 1 to 8, a slanted oval for 9 to 12 and a heart for 13
// to 16. The ovals fade to nothing at the gradient's radius, but the heart keeps 0.25 at its rim
// so that its outline can still be recognised.
void blusher(cairo_t* cr, int n) {
    const Rgb c = kBlush[(n - 1) % 16];
    for (Point p : {FACE_CHEEK_LEFT, FACE_CHEEK_RIGHT}) {
        if (n <= 8) {
            ellipse(cr, p.x, p.y, 40, 30);
            fillRadial(cr, p.x, p.y, 40, c, 0.75, c, 0.0);
        } else if (n <= 12) {
            const double out = p.x < 240 ? -1 : 1;
            cairo_save(cr);
            cairo_translate(cr, p.x + out * 6, p.y + 4);
            // The angle changes sign with the side. With y up, this raises the outer end of the
            // oval on both cheeks, by about 20 degrees.
            cairo_rotate(cr, out * 0.35);
            ellipse(cr, 0, 0, 46, 20);
            fillRadial(cr, 0, 0, 46, c, 0.7, c, 0.0);
            cairo_new_path(cr);
            cairo_restore(cr);
        } else {
            cairo_save(cr);
            cairo_translate(cr, p.x, p.y);
            // The heart shape is built for y pointing down, as swatchIcon uses it directly. On the
            // face it would hang upside down without this flip.
            cairo_scale(cr, 1, -1);
            heart(cr, 0, 0, 28);
            fillRadial(cr, 0, 0, 34, c, 0.8, c, 0.25);
            cairo_new_path(cr);
            cairo_restore(cr);
        }
        // Drops the oval left over from the first branch, which would otherwise be filled again
        // along with the second cheek.
        cairo_new_path(cr);
    }
}

// Icons: 120 x 120, drawn y-down.
void swatchIcon(cairo_t* cr, Rgb c, int kind, int n) {
    roundRect(cr, 10, 10, 100, 100, 22);
    fillShaded(cr, pal::CREAM, 10, 10, 100, 100);
    strokeOutline(cr, 3.5);
    switch (kind) {
        case 0:  // eyebrow, its head on the left
            cairo_move_to(cr, 22, 72);
            cairo_curve_to(cr, 40, 40, 78, 36, 100, 60);
            cairo_curve_to(cr, 78, 50, 44, 56, 22, 82);
            cairo_close_path(cr);
            fillBrowShades(cr, n, 22, 100, true);
            strokeOutline(cr, 2.5);
            break;
        case 1:  // eyeshadow pan
            ellipse(cr, 60, 60, 38, 38);
            fillOutline(cr, pal::hex(0xD8DDE6), 3);
            ellipse(cr, 60, 60, 31, 31);
            if (n >= 13)
                fillGradient(cr, 30, 0, c, 90, 0, kShadow2[(n - 13) % 4]);
            else
                fillShaded(cr, c, 29, 29, 62, 62);
            // The pan is still the current path here, and the first glitter dot would fill it
            // white.
            cairo_new_path(cr);
            if (n >= 9 && n <= 12)
                for (int i = 0; i < 9; ++i) {
                    // Nine dots in a 3 x 3 grid: the remainder gives the column and the quotient
                    // the row, both at 44, 60 and 76, centred on the pan.
                    ellipse(cr, 44 + (i % 3) * 16, 44 + (i / 3) * 16, 2, 2);
                    color(cr, pal::WHITE);
                    cairo_fill(cr);
                }
            shine(cr, 29, 29, 62, 62);
            break;
        case 2:  // eyeliner stroke
            cairo_move_to(cr, 20, 78);
            cairo_curve_to(cr, 40, 40, 80, 40, 96, 60);
            cairo_line_to(cr, 106, 40);
            color(cr, c);
            lineWidthPx(cr, 10);
            cairo_stroke(cr);
            break;
        case 3:  // eyelash curl
            for (int i = 0; i < 6; ++i) {
                const double x = 28 + i * 13;
                cairo_move_to(cr, x, 80);
                // With y down, subtracting 8 makes the lashes taller: the tips of numbers above 8
                // end at 28 instead of 36.
                cairo_curve_to(cr, x + 2, 60, x + 8, 44, x + 16, 36 - (n > 8 ? 8 : 0));
                color(cr, c);
                lineWidthPx(cr, n > 8 ? 6 : 4.5);
                cairo_stroke(cr);
            }
            cairo_move_to(cr, 22, 82);
            cairo_curve_to(cr, 50, 76, 80, 76, 104, 82);
            color(cr, c);
            lineWidthPx(cr, 6);
            cairo_stroke(cr);
            break;
        default:  // blusher compact
            ellipse(cr, 60, 60, 40, 40);
            fillOutline(cr, pal::STRAWBERRY_PALE, 3);
            ellipse(cr, 60, 60, 32, 32);
            fillRadial(cr, 60, 60, 32, lighten(c, 0.2), 1, c, 1);
            cairo_new_path(cr);
            if (n > 12) {
                heart(cr, 60, 60, 14);
                color(cr, pal::WHITE, 0.7);
                cairo_fill(cr);
            }
            shine(cr, 28, 28, 64, 64);
            break;
    }
}

// Builds the lipstick from the top down, each part covering the lower edge of the one before: the
// coloured stick ends at 60 under a collar that starts at 58, and the collar ends at 72 under a
// case that starts at 70.
void lipstickIcon(cairo_t* cr, Rgb top, Rgb bottom, bool gloss) {
    roundRect(cr, 10, 10, 100, 100, 22);
    fillShaded(cr, pal::CREAM, 10, 10, 100, 100);
    strokeOutline(cr, 3.5);
    cairo_move_to(cr, 44, 60);
    cairo_line_to(cr, 44, 34);
    cairo_line_to(cr, 72, 20);
    cairo_line_to(cr, 76, 60);
    cairo_close_path(cr);
    fillGradient(cr, 44, 20, top, 76, 60, bottom);
    strokeOutline(cr, 3);
    if (gloss) shine(cr, 44, 22, 30, 36, 0.8);
    roundRect(cr, 38, 58, 44, 14, 3);
    fillShaded(cr, pal::GOLD, 38, 58, 44, 14);
    strokeOutline(cr, 3);
    roundRect(cr, 34, 70, 52, 34, 6);
    fillShaded(cr, pal::STRAWBERRY_LIGHT, 34, 70, 52, 34);
    strokeOutline(cr, 3);
}

void tileIcon(cairo_t* cr, Rgb c) {
    roundRect(cr, 6, 6, 108, 108, 22);
    fillShaded(cr, c, 6, 6, 108, 108);
    strokeOutline(cr, 3.5);
}

// An item at face size fitted into an icon: the face region `view` scaled into the tile.
void faceItemIcon(cairo_t* cr, const Rect& view, bool head, std::function<void(cairo_t*)> fn) {
    roundRect(cr, 6, 6, 108, 108, 22);
    fillShaded(cr, pal::STRAWBERRY_PALE, 6, 6, 108, 108);
    strokeOutline(cr, 3.5);
    cairo_save(cr);
    roundRect(cr, 8, 8, 104, 104, 20);
    cairo_clip(cr);
    // The longer side of the view is fitted to 100 and the view is centred on 60, 60. The hair
    // view of 460 x 520 gives a scale of about 0.192, so it is about 88 wide and spans 10 to 110
    // in height. The negative y scale turns face coordinates the right way up in the icon.
    const double s = 100 / std::max(view.w, view.h);
    cairo_translate(cr, 60 - view.w * s / 2, 60 + view.h * s / 2);
    cairo_scale(cr, s, -s);
    cairo_translate(cr, -view.x, -view.y);
    if (head) {
        headPath(cr);
        color(cr, pal::CREAM_DARK);
        cairo_fill(cr);
    }
    fn(cr);
    cairo_restore(cr);
}

// One face unit becomes one pixel, and a fractional size is cut down to whole pixels. The job
// keeps its own copies of r and fn, so it does not depend on the caller's variables still existing
// when it is drawn.
void overlay(Jobs& jobs, const std::string& path, const Rect& r, std::function<void(cairo_t*)> fn) {
    addPicture(jobs, path, static_cast<int>(r.w), static_cast<int>(r.h), false,
               [r, fn](cairo_t* cr) {
                   viewYUp(cr, r, r.h);
                   fn(cr);
               });
}

void icon(Jobs& jobs, const std::string& path, std::function<void(cairo_t*)> fn) {
    addPicture(jobs, path, 120, 120, false, fn);
}

}  // namespace

// Gives other drawings the same colours as the makeup itself. Numbers start at 1 and wrap around,
// so eyeshadow 17 equals 1, but 0 would index before the table. A kind that matches none of the
// names, even a misspelt one, gets an eyebrow colour without any error.
Rgb makeupColor(const std::string& kind, int n) {
    if (kind == "eyeshadow") return kShadow[(n - 1) % 16];
    if (kind == "eyeline") return kLiner[(n - 1) % 16];
    if (kind == "eyelash") return kLash[(n - 1) % 16];
    if (kind == "blusher") return kBlush[(n - 1) % 16];
    if (kind == "single") return kLip[(n - 1) % 12];
    if (kind == "multiple") return kLipTop[(n - 1) % 12];
    if (kind == "multiple2") return kLipBottom[(n - 1) % 12];
    return eyebrowColor(n);
}

void addMakeupJobs(Jobs& jobs) {
    // The icons below index the tables with n - 1 and do not wrap, so this limit must not exceed
    // the 16 entries. The lipstick loop is bound to its 12 in the same way.
    for (int n = 1; n <= 16; ++n) {
        overlay(jobs, numbered("makeup/eyebrow/%d.png", n), FACE_EYEBROW,
                [n](cairo_t* cr) { drawBrows(cr, n, (n - 1) % 4); });
        overlay(jobs, numbered("makeup/eyeshadow/%d.png", n), FACE_EYESHADOW,
                [n](cairo_t* cr) { eyeshadow(cr, n); });
        overlay(jobs, numbered("makeup/eyeline/%d.png", n), FACE_EYELINE,
                [n](cairo_t* cr) { eyeliner(cr, n); });
        overlay(jobs, numbered("makeup/eyelash/%d.png", n), FACE_EYELASH,
                [n](cairo_t* cr) { eyelashPaint(cr, n); });
        overlay(jobs, numbered("makeup/blusher/normal/%d.png", n), FACE_BLUSHER,
                [n](cairo_t* cr) { blusher(cr, n); });
        icon(jobs, numbered("makeup/eyebrow/icon/%d.png", n),
             [n](cairo_t* cr) { swatchIcon(cr, eyebrowColor(n), 0, n); });
        icon(jobs, numbered("makeup/eyeshadow/icon/%d.png", n),
             [n](cairo_t* cr) { swatchIcon(cr, kShadow[n - 1], 1, n); });
        icon(jobs, numbered("makeup/eyeline/icon/%d.png", n),
             [n](cairo_t* cr) { swatchIcon(cr, kLiner[n - 1], 2, n); });
        icon(jobs, numbered("makeup/eyelash/icon/%d.png", n),
             [n](cairo_t* cr) { swatchIcon(cr, kLash[n - 1], 3, n); });
        icon(jobs, numbered("makeup/blusher/normal/icon/%d.png", n),
             [n](cairo_t* cr) { swatchIcon(cr, kBlush[n - 1], 4, n); });
    }
    for (int n = 1; n <= 12; ++n) {
        overlay(jobs, numbered("makeup/lipstick/normal/single/%d.png", n), FACE_LIPS,
                [n](cairo_t* cr) { lipstickSingle(cr, n); });
        overlay(jobs, numbered("makeup/lipstick/normal/multiple/%d.png", n), FACE_LIPS,
                [n](cairo_t* cr) { lipstickMultiple(cr, n); });
        icon(jobs, numbered("makeup/lipstick/normal/color/single/%d.png", n), [n](cairo_t* cr) {
            lipstickIcon(cr, pal::highlight(kLip[n - 1]), kLip[n - 1], n > 6);
        });
        icon(jobs, numbered("makeup/lipstick/normal/color/multiple/%d.png", n),
             [n](cairo_t* cr) { lipstickIcon(cr, kLipTop[n - 1], kLipBottom[n - 1], true); });
    }
    overlay(jobs, "makeup/eyeshadow/star.png", FACE_EYESHADOW, [](cairo_t* cr) {
        Rect l = {FACE_EYE_LEFT.x - 46, FACE_EYE_LEFT.y + 18, 92, 34},
             r = {FACE_EYE_RIGHT.x - 46, FACE_EYE_RIGHT.y + 18, 92, 34};
        // Different seeds keep the two eyes from showing the same arrangement of stars.
        starPattern(cr, l, 9, 3, pal::GOLD, pal::WHITE);
        starPattern(cr, r, 9, 4, pal::GOLD, pal::WHITE);
    });
    overlay(jobs, "makeup/blusher/starry/star.png", FACE_BLUSHER, [](cairo_t* cr) {
        for (Point p : {FACE_CHEEK_LEFT, FACE_CHEEK_RIGHT}) {
            Rect r = {p.x - 40, p.y - 28, 80, 56};
            // The cheek's own x serves as the seed, which gives each side its own scatter. The
            // heart follows afterwards so that it covers any star in the middle.
            starPattern(cr, r, 7, static_cast<int>(p.x), pal::STRAWBERRY, pal::GOLD);
            cairo_save(cr);
            cairo_translate(cr, p.x, p.y);
            cairo_scale(cr, 1, -1);
            heart(cr, 0, 0, 12);
            color(cr, pal::STRAWBERRY, 0.9);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    });
    overlay(jobs, "makeup/lipstick/starry/star.png", FACE_LIPS, [](cairo_t* cr) {
        cairo_save(cr);
        lips(cr, 1);
        // The stars are spread over nearly the whole lip rectangle, so this clip is what keeps
        // them on the mouth.
        cairo_clip(cr);
        Rect r = {FACE_LIPS.x + 4, FACE_LIPS.y + 4, FACE_LIPS.w - 8, FACE_LIPS.h - 8};
        starPattern(cr, r, 16, 8, pal::GOLD, pal::WHITE);
        cairo_restore(cr);
    });

    // Items swapped on the face, with their icons.
    for (int n = 1; n <= 36; ++n) {
        overlay(jobs, numbered("makeup/hair/%d.png", n), FACE_HAIR,
                [n](cairo_t* cr) { drawHair(cr, n, false); });
        icon(jobs, numbered("makeup/hair/icon/%d.png", n), [n](cairo_t* cr) {
            faceItemIcon(cr, {10, 120, 460, 520}, true, [n](cairo_t* c) { drawHair(c, n, false); });
        });
    }
    for (int n = 1; n <= 12; ++n) {
        overlay(jobs, numbered("makeup/pupil/%d.png", n), FACE_EYES,
                [n](cairo_t* cr) { drawPupils(cr, n); });
        icon(jobs, numbered("makeup/pupil/icon/%d.png", n), [n](cairo_t* cr) {
            // The view is a 100 x 100 square around the left eye, so the scale is exactly 1.
            // White, pupil and eye line are drawn in that order, as each must lie over the one
            // before.
            faceItemIcon(cr, {FACE_EYE_LEFT.x - 50, FACE_EYE_LEFT.y - 50, 100, 100}, false,
                         [n](cairo_t* c) {
                             drawEyeWhite(c);
                             drawPupils(c, n);
                             drawEyeLine(c);
                         });
        });
    }
    for (int n = 1; n <= 16; ++n) {
        overlay(jobs, numbered("makeup/earrings/%d.png", n), FACE_EARRINGS,
                [n](cairo_t* cr) { drawEarrings(cr, n); });
        icon(jobs, numbered("makeup/earrings/icon/%d.png", n), [n](cairo_t* cr) {
            tileIcon(cr, pal::STRAWBERRY_PALE);
            fitted(cr, 18, 18, 84, 84, 1.6, [n](cairo_t* c) {
                // The cut is in face coordinates, where 240 is the middle that the eye and cheek
                // drawings also use to tell left from right.
                cairo_rectangle(c, 0, 0, 240, 640);  // one earring of the pair
                cairo_clip(c);
                drawEarrings(c, n);
            });
        });
    }
    for (int n = 1; n <= 14; ++n) {
        overlay(jobs, numbered("makeup/headwear/%d.png", n), FACE_HEADWEAR,
                [n](cairo_t* cr) { drawHeadwear(cr, n); });
        icon(jobs, numbered("makeup/headwear/icon/%d.png", n), [n](cairo_t* cr) {
            tileIcon(cr, pal::STRAWBERRY_PALE);
            fitted(cr, 14, 14, 92, 92, 1.6, [n](cairo_t* c) { drawHeadwear(c, n); });
        });
    }
}

}  // namespace art
