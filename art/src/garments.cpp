// Tops, bottoms, dresses and coats on the figure (figure coordinates, y up). Every item number
// is its own design: a cut, a colour and a pattern or trim.
#include <cmath>

#include "figure.h"

namespace art {

using namespace geometry;
namespace pal = palette;

namespace {

// The cloth functions pick base colours from here by item number through cloth(), so reordering
// the entries recolours the garments, and a change in their count also needs the 24s in cloth()
// changed.
const Rgb kCloth[24] = {
    pal::STRAWBERRY,    pal::MINT,          pal::LILAC,           pal::SKY,
    pal::hex(0xFFD36E), pal::hex(0xFF9E80), pal::STRAWBERRY_PALE, pal::hex(0x6FA8DC),
    pal::CHOC_LIGHT,    pal::hex(0xE06C9F), pal::MINT_LIGHT,      pal::hex(0xF4F1EA),
    pal::hex(0x9575CD), pal::hex(0x4DB6AC), pal::hex(0xFFB74D),   pal::hex(0xEF5350),
    pal::hex(0x81C784), pal::hex(0xF48FB1), pal::hex(0x64B5F6),   pal::CHOC_MILK,
    pal::hex(0xFFF176), pal::hex(0xBA68C8), pal::hex(0x4FC3F7),   pal::hex(0xFF8A65)};

// Wraps any index into the table. The second modulo is there because C++ keeps the sign in a
// remainder: i = -1 gives -1, then 23. The callers step through the table by 5, 7, 11 or 13 per
// item, which share no factor with 24, so neighbouring numbers get different colours; top 5 asks
// for 26 and gets entry 2, the lilac.
Rgb cloth(int i) {
    return kCloth[((i % 24) + 24) % 24];
}

// Pattern over the current clip.
void pattern(cairo_t* cr, int kind, Rgb base, double x0, double y0, double x1, double y1) {
    // Marks must stand out from the cloth, so a base whose three channels add up to more than 2.2
    // gets strawberry marks and a darker one gets white. Stars and flowers ignore this and use
    // fixed colours.
    const Rgb a = (base.r + base.g + base.b > 2.2) ? pal::STRAWBERRY : pal::WHITE;
    // Kinds outside 1 to 6 draw nothing, and the callers rely on this by passing 0 for plain
    // cloth. Rows are counted up from y0 and columns from x0, so the bounding box also sets where
    // the pattern falls: two pieces line up only when they are given the same box.
    switch (kind) {
        case 1:  // polka dots
            // The row index (y - y0) / 18 is 0, 1, 2 and so on; odd rows start 9 to the right,
            // half the spacing, which staggers the dots. Hearts, stars and flowers do the same
            // with their own spacing.
            for (double y = y0; y < y1; y += 18)
                for (double x = x0 + (static_cast<int>((y - y0) / 18) % 2) * 9; x < x1; x += 18) {
                    ellipse(cr, x, y, 3.6, 3.6);
                    color(cr, a, 0.9);
                    cairo_fill(cr);
                }
            break;
        case 2:  // stripes
            for (double y = y0; y < y1; y += 16) {
                cairo_rectangle(cr, x0, y, x1 - x0, 7);
                color(cr, a, 0.55);
                cairo_fill(cr);
            }
            break;
        case 3:  // hearts
            for (double y = y0 + 10; y < y1; y += 26)
                for (double x = x0 + (static_cast<int>((y - y0) / 26) % 2) * 13; x < x1; x += 26) {
                    cairo_save(cr);
                    cairo_translate(cr, x, y);
                    // Mirrors the heart vertically about its own centre, since y runs up on the
                    // figure. The save and restore around it keep the flip and the shift from
                    // piling up over the grid.
                    cairo_scale(cr, 1, -1);
                    heart(cr, 0, 0, 5.5);
                    color(cr, a, 0.9);
                    cairo_fill(cr);
                    cairo_restore(cr);
                }
            break;
        case 4:  // stars
            for (double y = y0 + 10; y < y1; y += 26)
                for (double x = x0 + (static_cast<int>((y - y0) / 26) % 2) * 13; x < x1; x += 26) {
                    star(cr, x, y, 6, 2.6, 5);
                    color(cr, pal::GOLD, 0.95);
                    cairo_fill(cr);
                }
            break;
        case 5:  // flowers
            for (double y = y0 + 12; y < y1; y += 28)
                for (double x = x0 + (static_cast<int>((y - y0) / 28) % 2) * 14; x < x1; x += 28) {
                    flower(cr, x, y, 7, 5, 0.4);
                    color(cr, pal::WHITE, 0.9);
                    cairo_fill(cr);
                    ellipse(cr, x, y, 2.2, 2.2);
                    color(cr, pal::GOLD);
                    cairo_fill(cr);
                }
            break;
        case 6:  // checks
            // Both sets of bands are translucent, so the squares where they cross come out
            // stronger and give the woven look.
            for (double y = y0; y < y1; y += 20) {
                cairo_rectangle(cr, x0, y, x1 - x0, 6);
                color(cr, a, 0.35);
                cairo_fill(cr);
            }
            for (double x = x0; x < x1; x += 20) {
                cairo_rectangle(cr, x, y0, 6, y1 - y0);
                color(cr, a, 0.35);
                cairo_fill(cr);
            }
            break;
        default:
            break;
    }
}

// Fills the current path as cloth: shaded base, pattern inside, outline.
void clothFill(cairo_t* cr, Rgb c, int pat, double x0, double y0, double x1, double y1) {
    // The outline has to go on last, over the pattern, but cairo_clip consumes the path, so a copy
    // is kept for it. The caller must have built a path and gets an empty one back. The box x0..y1
    // should enclose the piece: it spans the gradient, from highlight at the top left to shadow at
    // the bottom right, and limits where the pattern reaches.
    cairo_path_t* path = cairo_copy_path(cr);
    fillGradient(cr, x0, y1, pal::highlight(c), x1, y0, pal::shadow(c));
    // A clip can only be narrowed, not widened, so the save and restore are what lift it again;
    // without them, later pieces would be cut to this one's shape. Cairo does not save the path
    // along with that state, hence the cairo_new_path before the copy is put back.
    cairo_save(cr);
    cairo_clip(cr);
    pattern(cr, pat, c, x0, y0, x1, y1);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
    strokeOutline(cr, 2.5);
}

// Only builds the path of one sleeve, from the shoulder down the outer edge, across the cuff and
// back up to the armpit; the caller fills it. Coordinates are written for the arm at low x and
// mirrored about x = 170 for the other. puff pushes the outer edge outwards, by its full amount
// near the shoulder and by half from the elbow or cuff on.
void sleeve(cairo_t* cr, bool right, double yEnd, double puff) {
    auto X = [right](double x) { return right ? 340 - x : x; };
    cairo_new_sub_path(cr);
    cairo_move_to(cr, X(124), 474);
    const double elbow = FIGURE_ELBOW_LEFT.y;
    if (yEnd < elbow - 10) {  // a long sleeve bends with the arm at the elbow
        cairo_curve_to(cr, X(104 - puff), 472, X(94 - puff), 450,
                       X(armOuterX(elbow) - 4 - puff * 0.5), elbow);
        // The control points sit 20 below the elbow and 20 above the cuff, both on the arm's own
        // edge, so the sleeve keeps to the forearm. The height passed to armOuterX for the end
        // point is held at 340 or more, so a cuff at 336 or 338 looks up the edge at 340.
        cairo_curve_to(cr, X(armOuterX(elbow - 20) - 4 - puff * 0.5), elbow - 20,
                       X(armOuterX(yEnd + 20) - 4 - puff * 0.5), yEnd + 20,
                       X(armOuterX(std::max(yEnd, 340.0)) - 4 - puff * 0.5), yEnd + 6);
    } else {
        cairo_curve_to(cr, X(104 - puff), 472, X(92 - puff), 456,
                       X(armOuterX(std::max(yEnd, 340.0)) - 4 - puff * 0.5), yEnd + 6);
    }
    cairo_line_to(cr, X(armOuterX(yEnd) - 4), yEnd);
    // The cuff stands 4 outside the arm on both sides. The cap at 114 keeps its inner corner at x
    // = 118 or less, so that a short sleeve does not run into the bodice.
    cairo_line_to(cr, X(std::min(armInnerX(yEnd), 114.0) + 4), yEnd);
    if (yEnd < elbow - 10) {
        cairo_curve_to(cr, X(armInnerX(yEnd + 30) + 4), yEnd + 30, X(armInnerX(elbow - 10) + 4),
                       elbow - 10, X(armInnerX(elbow) + 5), elbow);
        cairo_curve_to(cr, X(118), elbow + 16, X(124), 430, X(128), 440);
    } else {
        cairo_curve_to(cr, X(118), yEnd + 20, X(124), 430, X(128), 440);
    }
    cairo_close_path(cr);
}

// Builds the torso path clockwise from one shoulder, for clothFill to paint. cairo_new_sub_path
// does not clear what is already there, so the previous piece must have used up its path. With
// straps the neckline is fixed and neckDepth has no effect.
void bodice(cairo_t* cr, double hem, double neckDepth, bool straps) {
    cairo_new_sub_path(cr);
    if (straps) {
        cairo_move_to(cr, 134, 474);
        cairo_line_to(cr, 142, 474);
        cairo_curve_to(cr, 150, 448, 190, 448, 198, 474);
        cairo_line_to(cr, 206, 474);
        cairo_curve_to(cr, 210, 456, 214, 446, 216, 436);
    } else {
        cairo_move_to(cr, 112, 468);
        cairo_line_to(cr, 150, 482);
        // The curve's lowest point is a quarter of 482 plus three quarters of the control height:
        // a neckDepth of 10 brings the neckline down to 465.5, and 0 leaves it at 473.
        cairo_curve_to(cr, 158, 470 - neckDepth, 182, 470 - neckDepth, 190, 482);
        cairo_line_to(cr, 228, 468);
        cairo_curve_to(cr, 222, 456, 218, 446, 216, 436);
    }
    if (hem >= 366) {  // cropped or ending at the waist: straight down to the hem
        cairo_curve_to(cr, 210, 410, 205, 392, 205, hem);
        cairo_line_to(cr, 135, hem);
        cairo_curve_to(cr, 135, 392, 130, 410, 124, 436);
    } else {
        // A longer hem first narrows to the waist at y = 376 and then widens over the hips, from
        // 204 to 219. That waist lies above the hem only for hems below 376, which is why higher
        // ones take the straight branch.
        cairo_curve_to(cr, 210, 410, 204, 392, 204, 376);
        cairo_curve_to(cr, 206, 362, 218, 350, 219, hem);
        cairo_line_to(cr, 121, hem);
        cairo_curve_to(cr, 122, 350, 134, 362, 136, 376);
        cairo_curve_to(cr, 136, 392, 130, 410, 124, 436);
    }
    if (straps)
        cairo_curve_to(cr, 126, 446, 130, 456, 134, 474);
    else
        cairo_curve_to(cr, 122, 446, 118, 456, 112, 468);
    cairo_close_path(cr);
}

// The waist is always 136 to 204, and the hem reaches 52 + flare to each side of x = 170; a flare
// of 26 gives 92 to 248. The control points at heights 350 and 320 are fixed, so only the lower
// part of the sides follows hem. The hem edge sags 6 below hem in the middle.
void skirtPath(cairo_t* cr, double hem, double flare, double top) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 136, top);
    cairo_line_to(cr, 204, top);
    cairo_curve_to(cr, 214, 350, 220 + flare * 0.4, 320, 222 + flare, hem);
    cairo_curve_to(cr, 200, hem - 8, 140, hem - 8, 118 - flare, hem);
    cairo_curve_to(cr, 120 - flare * 0.4, 320, 126, 350, 136, top);
    cairo_close_path(cr);
}

// Both legs are one path, joined at the crotch at (170, 306), so gradient and pattern run across
// them without a seam. Each leg is 24 wide at the hem. The inner seam's control points stay at 220
// and 280, which suits a hem well below them.
void trousers(cairo_t* cr, double hem) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 136, 382);
    cairo_line_to(cr, 204, 382);
    cairo_curve_to(cr, 214, 350, 222, 330, 220, 300);
    cairo_curve_to(cr, 216, 240, 206, hem + 60, 200, hem);
    cairo_line_to(cr, 176, hem);
    cairo_curve_to(cr, 176, 220, 174, 280, 170, 306);
    cairo_curve_to(cr, 166, 280, 164, 220, 164, hem);
    cairo_line_to(cr, 140, hem);
    cairo_curve_to(cr, 134, hem + 60, 124, 240, 120, 300);
    cairo_curve_to(cr, 118, 330, 126, 350, 136, 382);
    cairo_close_path(cr);
}

void shorts(cairo_t* cr, double hem) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 136, 382);
    cairo_line_to(cr, 204, 382);
    cairo_curve_to(cr, 214, 356, 222, 336, 221, 316);
    cairo_line_to(cr, 226, hem);
    cairo_curve_to(cr, 208, hem - 6, 186, hem - 6, 173, hem);
    // The notch 22 above the hem parts the two legs; a hem of 262 puts its top at 284.
    cairo_line_to(cr, 170, hem + 22);
    cairo_line_to(cr, 167, hem);
    cairo_curve_to(cr, 154, hem - 6, 132, hem - 6, 114, hem);
    cairo_line_to(cr, 119, 316);
    cairo_curve_to(cr, 118, 336, 126, 356, 136, 382);
    cairo_close_path(cr);
}

// Each loop is a single curve that leaves the centre and returns to it, mirrored by d. It reaches
// about 1.05 * s sideways, so s = 9 makes a bow roughly 19 wide. The knot is painted last to cover
// the point where the loops meet.
void bow(cairo_t* cr, double x, double y, double s, Rgb c) {
    for (double d : {-1.0, 1.0}) {
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + d * s * 1.4, y + s, x + d * s * 1.4, y - s, x, y);
        fillOutline(cr, c, 2);
    }
    ellipse(cr, x, y, s * 0.3, s * 0.35);
    fillOutline(cr, c, 2);
}

void buttons(cairo_t* cr, double x, double y0, double y1, int n) {
    for (int i = 0; i < n; ++i) {
        // Spreads the buttons evenly with one on each end: 360 to 456 with n = 5 gives steps of
        // 24. The max keeps n = 1 from dividing by zero and puts that button at y0.
        ellipse(cr, x, y0 + (y1 - y0) * i / std::max(1, n - 1), 3, 3);
        fillOutline(cr, pal::CREAM, 1.5);
    }
}

void collar(cairo_t* cr, Rgb c) {
    // Two mirrored triangles that share the point (170, 470) at the middle of the neck.
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, 170, 470);
        cairo_line_to(cr, 170 + s * 22, 486);
        cairo_line_to(cr, 170 + s * 24, 462);
        cairo_close_path(cr);
        fillOutline(cr, c, 2);
    }
}

}  // namespace

// Numbers count from 1: the remainder picks one of eight cuts and the quotient the variant. Top 12
// is cut 3 in variant 1, so it gets stripes; top 20 is the same cut in variant 2 and gets hearts.
// Pieces are painted back to front: hood, sleeves, bodice, then trim.
void drawTop(cairo_t* cr, int n) {
    const int type = (n - 1) % 8, variant = (n - 1) / 8;
    const Rgb c = cloth(n * 5 + 1);
    const int pat = variant == 0 ? 0 : variant == 1 ? (type % 2 ? 2 : 1) : 3 + type % 3;
    const double hem = type == 4 ? 392 : 340;
    // An end of 0 means no sleeves at all. It goes to cuts 1 and 5, the same two that get a bodice
    // with straps, so the two conditions have to change together.
    const double sleeveEnd = (type == 3 || type == 6 || type == 7) ? 338
                             : (type == 1 || type == 5)            ? 0
                                                                   : 420;
    if (type == 7) {  // the hood behind the neck
        ellipse(cr, 170, 482, 34, 16);
        fillOutline(cr, pal::shadow(c), 2.5);
    }
    if (sleeveEnd > 0)
        for (bool r : {false, true}) {
            sleeve(cr, r, sleeveEnd, type == 2 ? 8 : 0);
            // Both sleeves use one box spanning both arms, so the light falls across the whole
            // garment instead of starting afresh on each sleeve. The bodice comes afterwards and
            // covers their inner edges at the shoulder.
            clothFill(cr, c, pat, 80, 330, 260, 480);
        }
    bodice(cr, hem, type == 6 ? 0 : 10, type == 1 || type == 5);
    clothFill(cr, c, pat, 110, hem, 230, 486);
    switch (type) {
        case 0:
            bow(cr, 170, 456, 9, pal::CREAM);
            break;
        case 2:
            collar(cr, pal::WHITE);
            break;
        case 3:
            for (double y : {344.0, 346.0}) {
                cairo_move_to(cr, 122, y);
                cairo_line_to(cr, 218, y);
            }
            color(cr, pal::shadow(c));
            lineWidthPx(cr, 4);
            cairo_stroke(cr);
            break;
        case 4:
            star(cr, 170, 424, 12, 5, 5);
            fillOutline(cr, pal::GOLD, 2);
            break;
        case 5:
            cairo_move_to(cr, 126, 452);
            // Eight scallops, each 11 wide, run from x = 126 to 214; every curve starts where the
            // last one ended, so they form one stroke.
            for (int i = 0; i < 8; ++i)
                cairo_curve_to(cr, 130 + i * 11, 440, 134 + i * 11, 440, 137 + i * 11, 452);
            color(cr, pal::WHITE);
            lineWidthPx(cr, 5);
            cairo_stroke(cr);
            break;
        case 6:
            collar(cr, pal::WHITE);
            buttons(cr, 170, 360, 456, 5);
            break;
        case 7:
            roundRect(cr, 146, 350, 48, 26, 8);
            fillOutline(cr, pal::shadow(c), 2);
            cairo_move_to(cr, 164, 474);
            cairo_line_to(cr, 162, 446);
            cairo_move_to(cr, 176, 474);
            cairo_line_to(cr, 178, 446);
            strokeOutline(cr, 2);
            break;
        default:
            break;
    }
}

// Six cuts per variant. Bottom 16 is cut 3 in variant 2, which makes it a checked long skirt. Cut
// 5 in variant 0 ignores the colour table and takes a fixed blue, together with the stitched curve
// drawn for it below.
void drawBottom(cairo_t* cr, int n) {
    const int type = (n - 1) % 6, variant = (n - 1) / 6;
    const Rgb c = type == 5 && variant == 0 ? pal::hex(0x5C7FC4) : cloth(n * 7 + 3);
    const int pat = variant == 0   ? 0
                    : variant == 1 ? 1
                    : variant == 2 ? (type % 2 ? 6 : 2)
                                   : 4 + type % 2;
    switch (type) {
        case 0:
            skirtPath(cr, 284, 26, 382);
            clothFill(cr, c, pat, 90, 280, 250, 384);
            break;
        case 1:
            skirtPath(cr, 206, 34, 382);
            clothFill(cr, c, pat, 80, 200, 260, 384);
            color(cr, pal::shadow(c));
            lineWidthPx(cr, 2);
            for (int i = 1; i < 7; ++i) {
                // The pleats fan out: they are 10 apart at the waist and 22 apart near the hem, in
                // step with the skirt's flare.
                cairo_move_to(cr, 136 + i * 10, 378);
                cairo_line_to(cr, 92 + i * 22, 208);
            }
            cairo_stroke(cr);
            break;
        case 2:
            // The tiers are painted from the longest to the shortest, each starting at the waist,
            // so every later one covers all but the bottom strip of the one before. Hems are at
            // 280, 304 and 328, and the widths shrink from 132 to 120 and 108. Only the lowest
            // tier carries the pattern.
            for (int layer = 0; layer < 3; ++layer) {
                const double hem = 280 + layer * 24;
                cairo_new_path(cr);
                cairo_move_to(cr, 136, 382);
                cairo_line_to(cr, 204, 382);
                cairo_line_to(cr, 236 - layer * 6, hem);
                for (int i = 0; i < 8; ++i) {
                    // The hem runs from right to left in eight equal scallops; on the first tier
                    // each is 132 / 8 = 16.5 wide and they end at x = 104.
                    const double x0 = 236 - layer * 6 - i * (132 - layer * 12) / 8.0;
                    cairo_curve_to(cr, x0 - 4, hem - 12, x0 - 12, hem - 12,
                                   x0 - (132 - layer * 12) / 8.0, hem);
                }
                cairo_close_path(cr);
                clothFill(cr, layer == 1 ? lighten(c, 0.3) : c, layer == 0 ? pat : 0, 100, hem - 12,
                          240, 384);
            }
            break;
        case 3:
            skirtPath(cr, 30, 40, 382);
            clothFill(cr, c, pat, 70, 20, 270, 384);
            break;
        case 4:
            shorts(cr, 262);
            clothFill(cr, c, pat, 110, 250, 230, 384);
            break;
        default:
            trousers(cr, 48);
            clothFill(cr, c, pat, 110, 40, 230, 384);
            if (variant == 0) {
                cairo_move_to(cr, 150, 382);
                cairo_curve_to(cr, 150, 360, 138, 352, 128, 350);
                color(cr, pal::hex(0xF2C14E));
                lineWidthPx(cr, 1.5);
                cairo_stroke(cr);
            }
            break;
    }
    // Waistband.
    roundRect(cr, 134, 374, 72, 10, 3);
    fillOutline(cr, pal::shadow(c), 2);
    if (type == 0 || type == 3) bow(cr, 196, 378, 8, pal::CREAM);
}

// n must be 1 or more, as the cut indexes the two tables below. Dress 12 is cut 3 in variant 1, so
// its hem is at 24 and its pattern is hearts. The order is sleeves, skirt, bodice, waistband,
// trim, each piece overlapping the last.
void drawDress(cairo_t* cr, int n) {
    const int type = (n - 1) % 8, variant = (n - 1) / 8;
    const Rgb c = cloth(n * 11 + 2);
    // In variant 1 even cuts get 5, flowers, and odd ones 3, hearts; later variants alternate
    // between dots and stripes.
    const int pat = variant == 0 ? 0 : variant == 1 ? 5 - type % 2 * 2 : 1 + type % 2;
    const double hems[8] = {190, 22, 270, 24, 180, 210, 22, 230};
    // Entry 3 is not used, because the mermaid cut draws its own outline instead of calling
    // skirtPath.
    const double flares[8] = {34, 70, 40, 10, 44, 30, 80, 22};
    const double hem = hems[type];
    if (type == 1 || type == 6)
        for (bool r : {false, true}) {
            sleeve(cr, r, 430, 10);
            clothFill(cr, lighten(c, 0.2), 0, 80, 420, 260, 480);
        }
    if (type == 7)
        for (bool r : {false, true}) {
            sleeve(cr, r, 420, 0);
            clothFill(cr, c, pat, 80, 420, 260, 480);
        }
    if (type == 3) {  // mermaid: tight to the knees, then a fan
        cairo_new_path(cr);
        cairo_move_to(cr, 136, 380);
        cairo_line_to(cr, 204, 380);
        cairo_curve_to(cr, 216, 330, 206, 230, 198, 150);
        cairo_curve_to(cr, 220, 100, 240, 60, 244, hem);
        cairo_curve_to(cr, 200, hem - 8, 140, hem - 8, 96, hem);
        cairo_curve_to(cr, 100, 60, 120, 100, 142, 150);
        cairo_curve_to(cr, 134, 230, 124, 330, 136, 380);
        cairo_close_path(cr);
    } else {
        skirtPath(cr, hem, flares[type], 378);
    }
    clothFill(cr, c, pat, 60, hem, 280, 384);
    if (type == 4)
        for (double y : {300.0, 240.0}) {
            cairo_move_to(cr, 116, y);
            cairo_curve_to(cr, 150, y - 10, 190, y - 10, 224, y);
            color(cr, pal::WHITE);
            lineWidthPx(cr, 5);
            cairo_stroke(cr);
        }
    // The bodice ends at 370, below the skirt's top at 378 or 380, so no gap can show between
    // them; the band from 368 to 378 then covers the seam.
    bodice(cr, 370, type == 7 ? 0 : 12, type == 0 || type == 5);
    clothFill(cr, c, pat, 110, 368, 230, 486);
    roundRect(cr, 134, 368, 72, 10, 4);
    fillOutline(cr, type == 6 ? pal::GOLD : pal::shadow(c), 2);
    switch (type) {
        case 0:
        case 5:  // a ribbon at the waist and a lace edge at the hem
            bow(cr, 190, 373, 9, pal::CREAM);
            // The ten scallops are scaled with the flare so that the lace stays centred on x =
            // 170. A flare of 34 starts it at 89.6 and, in steps of 16.08, ends it at 250.4.
            cairo_move_to(cr, 170 - 60 - flares[type] * 0.6, hem + 12);
            for (int i = 0; i < 10; ++i)
                cairo_rel_curve_to(cr, 3, 8, 9, 8, 12 + flares[type] * 0.12, 0);
            color(cr, pal::WHITE, 0.9);
            lineWidthPx(cr, 3);
            cairo_stroke(cr);
            break;
        case 2:
            bow(cr, 170, 374, 12, pal::STRAWBERRY_PALE);
            break;
        case 6: {
            // Seeded with the dress number, so the scatter of stars belongs to the design and is
            // not tied to when it is drawn.
            Rand r(n);
            for (int i = 0; i < 24; ++i) {
                star(cr, r.range(90, 250), r.range(40, 340), 4, 1.8, 4);
                color(cr, pal::WHITE, 0.9);
                cairo_fill(cr);
            }
            break;
        }
        case 7:
            collar(cr, pal::WHITE);
            buttons(cr, 170, 250, 456, 6);
            break;
        default:
            break;
    }
    if (type == 5) {  // a flower on the sundress's strap
        flower(cr, 150, 452, 8, 5, 0.4);
        fillOutline(cr, pal::CREAM, 1.5);
    }
}

// Six cuts per variant, with n from 1 because the cut indexes hems. The coat is worn open: sleeves
// first, then two mirrored front halves with a gap between them, then belt, buttons or lapels on
// top. Cut 5 is a cape, so it has no sleeves.
void drawCoat(cairo_t* cr, int n) {
    const int type = (n - 1) % 6, variant = (n - 1) / 6;
    const Rgb c = variant == 0 ? (type == 0   ? pal::hex(0x6F95D1)
                                  : type == 1 ? pal::CHOC_LIGHT
                                              : cloth(n * 3 + 4))
                               : cloth(n * 13 + 1);
    const double hems[6] = {330, 180, 326, 318, 330, 270};
    const double hem = hems[type];
    if (type != 5)
        for (bool r : {false, true}) {
            sleeve(cr, r, 336, type == 2 ? 8 : 2);
            clothFill(cr, c, variant == 1 && type == 3 ? 2 : 0, 70, 330, 270, 486);
            if (type == 2) {
                color(cr, pal::shadow(c));
                lineWidthPx(cr, 2);
                for (double y : {420.0, 380.0}) {
                    cairo_move_to(cr, r ? 340 - 112 : 112, y);
                    cairo_line_to(cr, r ? 340 - 86 : 86, y + 4);
                }
                cairo_stroke(cr);
            }
        }
    for (bool r : {false, true}) {
        auto X = [r](double x) { return r ? 340 - x : x; };
        // Kept as a function because filling, clipping and stroking each use up the path, and the
        // quilted cut needs the same outline three times. It starts with cairo_new_path, so
        // nothing left over can join the shape.
        auto half = [&] {
            cairo_new_path(cr);
            if (type == 5) {
                cairo_move_to(cr, X(166), 488);
                cairo_curve_to(cr, X(120), 484, X(90), 470, X(80), 440);
                cairo_line_to(cr, X(64), hem);
                cairo_line_to(cr, X(164), hem - 6);
            } else {
                cairo_move_to(cr, X(160), 488);
                cairo_curve_to(cr, X(130), 484, X(116), 476, X(110), 466);
                cairo_curve_to(cr, X(118), 440, X(124), 420, X(128), 400);
                // A hem below 300 swings out 16 further, to x = 94 instead of 110, so that a long
                // coat widens over the skirt.
                cairo_curve_to(cr, X(124), 370, X(114), 340, X(110 - (hem < 300 ? 16 : 0)), hem);
                // The front edge stops 5 short of the middle at x = 170, which leaves an opening
                // 10 wide for the clothes beneath.
                cairo_line_to(cr, X(165), hem);
                cairo_line_to(cr, X(165), 420);
            }
            cairo_close_path(cr);
        };
        half();
        // The box covers both halves, so gradient and stripes carry on across the opening as if
        // the coat were one cloth.
        clothFill(cr, c, variant == 1 && type == 3 ? 2 : 0, 50, hem, 290, 490);
        if (type == 2) {  // the puffer's quilting, on each front half only: the front stays open
            cairo_save(cr);
            half();
            cairo_clip(cr);
            color(cr, pal::shadow(c));
            lineWidthPx(cr, 2);
            // With the hem at 326 the seams lie at 350, 376, 402, 428 and 454. They are drawn
            // right across the coat and the clip trims them to this half.
            for (double y = hem + 24; y < 470; y += 26) {
                cairo_move_to(cr, 100, y);
                cairo_line_to(cr, 240, y);
            }
            cairo_stroke(cr);
            // The clip has to go before the outline is stroked again, or it would cut off the
            // outer half of the line.
            cairo_restore(cr);
            // The half's outline again over the quilting's ends.
            half();
            strokeOutline(cr, 2.5);
        }
    }
    switch (type) {
        case 0:
            for (double x : {140.0, 200.0}) {
                roundRect(cr, x - 10, 420, 20, 16, 3);
                fillOutline(cr, pal::shadow(c), 1.8);
            }
            break;
        case 1:
            // The belt is a single piece from 108 to 232, so it closes the open front at the
            // waist.
            roundRect(cr, 108, 366, 124, 14, 4);
            fillOutline(cr, pal::shadow(c), 2);
            buttons(cr, 154, 300, 440, 4);
            break;
        case 3:
            buttons(cr, 160, 340, 440, 4);
            break;
        case 4:
            for (double s : {-1.0, 1.0}) {
                cairo_move_to(cr, 170 + s * 6, 486);
                cairo_line_to(cr, 170 + s * 22, 470);
                cairo_line_to(cr, 170 + s * 6, 410);
                cairo_close_path(cr);
                fillOutline(cr, pal::shadow(c), 2);
            }
            break;
        default:
            bow(cr, 170, 478, 10, pal::STRAWBERRY);
            break;
    }
    if (variant == 1 && (type == 1 || type == 2)) {  // fluffy trim
        // Nine puffs, from x = 118 to 214. They are 16 wide but only 12 apart, so they overlap
        // into an unbroken edge, which also crosses the front opening.
        for (double x = 118; x < 224; x += 12) {
            ellipse(cr, x, hem + 2, 8, 7);
            fillOutline(cr, pal::CREAM, 1.5);
        }
    }
}

}  // namespace art
