// The box of chocolates: shapes, coatings, decorations and paper cups, the kitchen and the show
// stages that hold the box. Piece pictures are CHOCOLATE_PIECE_SIZE square, y-down.
#include <cmath>
#include <vector>

#include "../plain_sides.h"
#include "modules.h"
#include "scenery.h"

namespace art {

using namespace geometry;
namespace pal = palette;

namespace {

// Side of the square piece pictures as a double, so that the halves and fractions taken from it
// are not cut to whole pixels.
const double S = CHOCOLATE_PIECE_SIZE;

// Only lays down the path; the caller fills, strokes, clips or hit-tests it. Shapes count from 1
// and repeat after 8, so 9 is the circle again. r is a nominal size: the oval reaches 1.05 r
// sideways and the star is given 1.08 r.
void shapePath(cairo_t* cr, int s, double cx, double cy, double r) {
    switch ((s - 1) % 8) {
        case 0:
            ellipse(cr, cx, cy, r, r);
            break;
        case 1:
            roundRect(cr, cx - r * 0.9, cy - r * 0.9, r * 1.8, r * 1.8, r * 0.35);
            break;
        case 2:
            heart(cr, cx, cy + r * 0.1, r * 1.05);
            break;
        case 3:
            star(cr, cx, cy + r * 0.08, r * 1.08, r * 0.55, 5);
            break;
        case 4:
            flower(cr, cx, cy, r * 1.02, 6, 0.22);
            break;
        case 5:
            ellipse(cr, cx, cy, r * 1.05, r * 0.72);
            break;
        // A drop with a rounded top: both side curves meet the top point along a horizontal
        // tangent. The left side mirrors the right, so its factors have to be changed in pairs.
        case 6:
            cairo_new_sub_path(cr);
            cairo_move_to(cr, cx, cy - r);
            cairo_curve_to(cr, cx + r * 0.3, cy - r, cx + r * 1.05, cy + r * 0.45, cx + r * 0.95,
                           cy + r * 0.7);
            cairo_curve_to(cr, cx + r * 0.8, cy + r * 0.95, cx - r * 0.8, cy + r * 0.95,
                           cx - r * 0.95, cy + r * 0.7);
            cairo_curve_to(cr, cx - r * 1.05, cy + r * 0.45, cx - r * 0.3, cy - r, cx, cy - r);
            cairo_close_path(cr);
            break;
        default:
            cairo_new_sub_path(cr);
            cairo_move_to(cr, cx, cy - r);
            cairo_line_to(cr, cx + r * 0.85, cy);
            cairo_line_to(cr, cx, cy + r);
            cairo_line_to(cr, cx - r * 0.85, cy);
            cairo_close_path(cr);
            break;
    }
}

// The order fixes which numbered picture gets which colour: picture k uses entry k - 1, so
// foodcolor 4 is mint.
const Rgb kCoat[6] = {pal::CHOC_DARK, pal::CREAM,         pal::STRAWBERRY_LIGHT,
                      pal::MINT,      pal::hex(0xE0A04A), pal::LILAC};

// The piece's outline is drawn this wide (pixels); a decoration keeps clear of it.
constexpr double kPieceOutline = 3;

// Paints from back to front. The shadow is the same shape 3 lower and must come first, since the
// body then covers all of it but the lower edge. The pale ring at 0.72 r and the shine go over the
// finished body.
void chocolatePiece(cairo_t* cr, int s, Rgb c, double cx, double cy, double r) {
    shapePath(cr, s, cx, cy + 3, r);
    color(cr, pal::shadow(c));
    cairo_fill(cr);
    shapePath(cr, s, cx, cy, r);
    fillShaded(cr, c, cx - r, cy - r, 2 * r, 2 * r);
    strokeOutline(cr, kPieceOutline);
    shapePath(cr, s, cx, cy - 2, r * 0.72);
    color(cr, pal::highlight(c), 0.35);
    lineWidthPx(cr, 3);
    cairo_stroke(cr);
    shine(cr, cx - r, cy - r, 2 * r, 2 * r, 0.5);
}

// Whether a round bit of decoration of radius `size` at (x, y) lies wholly on the piece, clear of
// its outline.
bool onPiece(cairo_t* cr, int s, double cx, double cy, double r, double x, double y, double size) {
    // cairo_save does not keep the current path, so the path is emptied before and after the test.
    // Any path the caller had begun is lost, so call this between shapes.
    cairo_save(cr);
    cairo_new_path(cr);
    shapePath(cr, s, cx, cy, r);
    // A stroke reaches half its width to each side of the line, so a point outside this stroke is
    // at least size + kPieceOutline from the edge. For size 6.5 the width is 19 and the centre
    // must keep 9.5 away.
    cairo_set_line_width(cr, 2 * (size + kPieceOutline));
    const bool inside = cairo_in_fill(cr, x, y) && !cairo_in_stroke(cr, x, y);
    cairo_new_path(cr);
    cairo_restore(cr);
    return inside;
}

// Up to n random points on the piece where a bit of that size fits whole.
std::vector<Point> spotsOnPiece(cairo_t* cr, int s, double cx, double cy, double r, double size,
                                int n, Rand& rnd) {
    std::vector<Point> spots;
    for (int tries = 0; tries < 40 * n && static_cast<int>(spots.size()) < n; ++tries) {
        // A braced list is evaluated left to right, so x takes the first random number and y the
        // second with any compiler.
        const Point p = {cx + rnd.range(-r, r), cy + rnd.range(-r, r)};
        if (onPiece(cr, s, cx, cy, r, p.x, p.y, size)) spots.push_back(p);
    }
    return spots;
}

// A decoration lies on the piece's face: whatever it draws is kept inside the shape and off the
// outline, so that no dot, sprinkle or line hangs over the piece's edge.
void decoration(cairo_t* cr, int s, int k, double cx, double cy, double r) {
    // Draws into a separate group because the clearing at the end erases whatever lies beneath it.
    // Done straight on cr, it would also cut the outline out of a piece already painted there.
    cairo_push_group(cr);
    cairo_save(cr);
    shapePath(cr, s, cx, cy, r);
    cairo_clip(cr);
    // Gives each pair of shape and decoration its own seed for k up to 8: shape 1 ends at 25 and
    // shape 2 starts at 35. The icon and the large picture share a seed, but accepted spots can
    // differ because the bits keep their size while r changes.
    Rand rnd(s * 17 + k);
    switch ((k - 1) % 8) {
        case 0:  // white drizzle
            for (int i = 0; i < 4; ++i) {
                cairo_move_to(cr, cx - r, cy - r * 0.6 + i * r * 0.4);
                // Four waves of 0.5 r each span the full 2 r from the left edge to the right; the
                // clip trims them to the shape.
                for (int j = 0; j < 4; ++j)
                    cairo_rel_curve_to(cr, r * 0.12, -r * 0.25, r * 0.38, -r * 0.25, r * 0.5, 0);
                color(cr, pal::CREAM);
                lineWidthPx(cr, 4);
                cairo_stroke(cr);
            }
            break;
        case 1: {  // rainbow sprinkles
            int i = 0;
            // The sprinkle is 12 by 4, so its corners lie at most 6.33 from the centre and 6.5
            // covers every rotation. All spots are drawn from rnd before the first angle, so
            // changing the count changes the angles too.
            for (Point p : spotsOnPiece(cr, s, cx, cy, r, 6.5, 16, rnd)) {
                cairo_save(cr);
                cairo_translate(cr, p.x, p.y);
                cairo_rotate(cr, rnd.range(0, 3.1));
                roundRect(cr, -6, -2, 12, 4, 2);
                color(cr, hsv(i++ * 47.0, 0.55, 1.0));
                cairo_fill(cr);
                cairo_restore(cr);
            }
            break;
        }
        case 2:  // pink dots, on a grid that fits the shape
            for (int row = -3; row <= 3; ++row)
                for (int col = -3; col <= 3; ++col) {
                    // Odd rows shift by half a column, 0.21 r. In C++ -3 % 2 is -1, which still
                    // counts as true, so the rows above the centre shift as well.
                    const double x = cx + (col + (row % 2 ? 0.5 : 0)) * r * 0.42,
                                 y = cy + row * r * 0.34;
                    // Tests a radius of 5 for a dot of 4, which leaves room for the dot's own
                    // outline.
                    if (!onPiece(cr, s, cx, cy, r, x, y, 5)) continue;
                    ellipse(cr, x, y, 4, 4);
                    fillOutline(cr, pal::STRAWBERRY, 1.5);
                }
            break;
        case 3:  // chopped nuts
            for (Point p : spotsOnPiece(cr, s, cx, cy, r, 6.5, 10, rnd)) {
                blob(cr, p.x, p.y, 5, 3, 0.3, p.x);
                fillOutline(cr, pal::CHOC_LIGHT, 1.5);
            }
            break;
        case 4: {  // a cream swirl on top
            // Each layer is smaller and drawn over the one below: the widths go 0.55 r, 0.41 r,
            // 0.27 r. The lift of 7 does not scale with r, so the swirl stands relatively taller
            // on a small icon.
            for (int i = 0; i < 3; ++i) {
                ellipse(cr, cx, cy - i * 7, r * (0.55 - i * 0.14), r * (0.3 - i * 0.06));
                fillOutline(cr, pal::CREAM, 2.5);
            }
            break;
        }
        case 5:  // gold flakes
            for (Point p : spotsOnPiece(cr, s, cx, cy, r, 6.5, 8, rnd)) {
                star(cr, p.x, p.y, 6, 2.5, 4);
                fillOutline(cr, pal::GOLD, 1);
            }
            break;
        case 6: {  // a heart in the middle
            heart(cr, cx, cy, r * 0.42);
            fillOutline(cr, pal::STRAWBERRY, 2.5);
            shine(cr, cx - r * 0.4, cy - r * 0.4, r * 0.8, r * 0.8);
            break;
        }
        default:  // zigzag icing
            cairo_move_to(cr, cx - r, cy);
            // Eight steps of r / 4 lead from the left edge to the right one. Even steps go down
            // and odd ones up, since y grows downwards.
            for (int i = 0; i < 8; ++i)
                cairo_line_to(cr, cx - r + (i + 1) * r / 4, cy + ((i % 2) ? -r * 0.3 : r * 0.3));
            color(cr, pal::MINT_LIGHT);
            lineWidthPx(cr, 5);
            cairo_stroke(cr);
            break;
    }
    // Ends the clip and balances the save made inside the group; the two must match before the
    // group is popped.
    cairo_restore(cr);
    // Off the outline: the band along it is cleared.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    // With this operator only the opacity of the stroke counts, not its colour. The band is 5
    // wide, so it clears 2.5 inwards from the edge, while the piece's outline takes 1.5; a gap of
    // 1 stays between outline and decoration.
    shapePath(cr, s, cx, cy, r);
    lineWidthPx(cr, kPieceOutline + 2);
    color(cr, pal::WHITE);
    cairo_stroke(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // Lays the group over what cr already holds: the piece on an icon, nothing in a decoration
    // picture, which stays a separate layer.
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

// The hue moves 30 degrees per cup, so twelve cups go once round the colour circle, while the
// saturation cycles through 0.45, 0.55 and 0.35. The pattern repeats every four: cups 1, 5 and 9
// are plain, 2, 6 and 10 dotted.
void paperCup(cairo_t* cr, int n, double cx, double cy, double r) {
    const Rgb c = hsv(n * 30.0 + 330, 0.35 + (n % 3) * 0.1, 1.0);
    flower(cr, cx, cy, r, 16, 0.08);
    fillShaded(cr, c, cx - r, cy - r, 2 * r, 2 * r);
    strokeOutline(cr, 3);
    cairo_save(cr);
    flower(cr, cx, cy, r, 16, 0.08);
    cairo_clip(cr);
    switch ((n - 1) % 4) {
        case 1:
            for (int i = 0; i < 16; ++i) {
                const double a = i * M_PI / 8;
                ellipse(cr, cx + std::cos(a) * r * 0.85, cy + std::sin(a) * r * 0.85, 3, 3);
                color(cr, pal::WHITE, 0.9);
                cairo_fill(cr);
            }
            break;
        case 2:
            // All rays are gathered into one path and stroked once. Stroked one by one, the
            // translucent white would build up where they meet in the centre.
            for (int i = 0; i < 16; ++i) {
                const double a = i * M_PI / 8;
                cairo_move_to(cr, cx, cy);
                cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
            }
            color(cr, pal::WHITE, 0.6);
            lineWidthPx(cr, 3);
            cairo_stroke(cr);
            break;
        case 3:
            for (int i = 0; i < 8; ++i) {
                const double a = i * M_PI / 4;
                star(cr, cx + std::cos(a) * r * 0.82, cy + std::sin(a) * r * 0.82, 5, 2, 5);
                color(cr, pal::GOLD);
                cairo_fill(cr);
            }
            break;
        default:
            break;
    }
    cairo_restore(cr);
    // The floor of the cup comes last and dims the pattern inside 0.7 r, so the pattern shows
    // fully only on the pleated rim.
    ellipse(cr, cx, cy, r * 0.7, r * 0.7);
    color(cr, pal::shadow(c), 0.6);
    cairo_fill(cr);
}

// Fills a 120-pixel icon with a margin of 6 on each side; callers draw it first and put their
// subject on top.
void tile(cairo_t* cr) {
    roundRect(cr, 6, 6, 108, 108, 22);
    fillShaded(cr, pal::CREAM, 6, 6, 108, 108);
    strokeOutline(cr, 3.5);
}

// The box: a chocolate-brown tray whose rows of pieces lie between thin dividers; no well under a
// piece, so that a heart or a square shows no round well behind it. (x, y) is the box's
// lower-left corner in scene pixels (y down: its bottom edge), k its scale.
void box(cairo_t* cr, double x, double yBottom, double k) {
    cairo_save(cr);
    // Moves the origin to the tray's lower-left corner, so everything in the box has negative y.
    // The rim lies outside that corner and reaches CHOCOLATE_BOX_RIM further left and down.
    cairo_translate(cr, x, yBottom);
    cairo_scale(cr, k, k);
    const Rect b = CHOCOLATE_BOX;
    const double rim = CHOCOLATE_BOX_RIM;
    roundRect(cr, -rim, -b.h - rim, b.w + 2 * rim, b.h + 2 * rim, 30);
    fillShaded(cr, pal::STRAWBERRY, -rim, -b.h - rim, b.w + 2 * rim, b.h + 2 * rim);
    strokeOutline(cr, 5);
    roundRect(cr, 0, -b.h, b.w, b.h, 18);
    fillGradient(cr, 0, -b.h, pal::CHOC, 0, 0, pal::CHOC_DARK);
    strokeOutline(cr, 4);
    for (size_t row = 1; row < CHOCOLATE_AREA_CENTER.size(); ++row) {
        // Row centres are measured upwards from the tray's bottom, hence the minus sign. The
        // divider lies midway: centres at 100 and 200 would put it at -150.
        const double y = -(CHOCOLATE_AREA_CENTER[row - 1].y + CHOCOLATE_AREA_CENTER[row].y) / 2;
        cairo_move_to(cr, 10, y);
        cairo_line_to(cr, b.w - 10, y);
        color(cr, pal::CHOC_DARK);
        lineWidthPx(cr, 3);
        cairo_stroke(cr);
        // A lighter line just below the dark one makes the divider look like a raised edge.
        cairo_move_to(cr, 10, y + 2.5);
        cairo_line_to(cr, b.w - 10, y + 2.5);
        color(cr, pal::CHOC_MILK, 0.7);
        lineWidthPx(cr, 1.5);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// The kitchen, and without the box's bed for the sides of a landscape frame.
void kitchenBg(cairo_t* cr, double w, double h, int d, bool withBox = true) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillGradient(cr, 0, 0, pal::CREAM, 0, h, pal::CREAM_DARK);
    cairo_new_path(cr);
    for (double y = 0; y < h * 0.55; y += 40)
        for (double x = (static_cast<int>(y / 40) % 2) * 20; x < w; x += 40) {
            roundRect(cr, x + 2, y + 2, 36, 36, 6);
            // Alternates the colours in shifted rows too: at y = 40, x = 20 gives 1.5, cut to 1,
            // and x = 60 gives 2.5, cut to 2.
            color(cr, (static_cast<int>(x / 40 + y / 40) % 2) ? pal::STRAWBERRY_PALE : pal::WHITE,
                  0.7);
            cairo_fill(cr);
        }
    // A shelf of jars and the counter on which the box lies.
    roundRect(cr, 0, h * 0.12, w, 16, 4);
    fillOutline(cr, pal::CHOC_LIGHT, 3);
    for (int i = 0; i < 5; ++i) {
        // Spreads five jars evenly with the outer centres 40 from the edges; a width of 440 puts
        // them 90 apart.
        const double x = 40 + i * (w - 80) / 4;
        roundRect(cr, x - 24, h * 0.12 - 56, 48, 56, 10);
        fillShaded(cr, i % 2 ? pal::MINT_LIGHT : pal::STRAWBERRY_PALE, x - 24, h * 0.12 - 56, 48,
                   56);
        strokeOutline(cr, 3);
        roundRect(cr, x - 28, h * 0.12 - 64, 56, 12, 4);
        fillOutline(cr, pal::CHOC_MILK, 3);
    }
    cairo_rectangle(cr, 0, h * 0.5, w, h * 0.5);
    fillGradient(cr, 0, h * 0.5, pal::CHOC_LIGHT, 0, h, pal::CHOC_MILK);
    strokeOutline(cr, 3);
    const Point o = CHOCOLATE_TRAY_ORIGIN[d];
    // The tray origin is measured from the bottom of the scene, while cairo counts from the top.
    if (withBox) box(cr, o.x, h - o.y, 1);
}

// A show stage; stage 1 without its box's bed for the sides of a landscape frame.
void showBg(cairo_t* cr, double w, double h, int stage, int d, bool withBox = true) {
    // The shop's window shows the kitchen's own chocolates; the box lies on stage 1's floor.
    drawStage(cr, w, h, stage, d,
              [](cairo_t* c, int shape, int coat, double x, double y, double r) {
                  // The coat wraps around the six colours, so 7 takes entry 1; the shape number is
                  // wrapped by shapePath.
                  chocolatePiece(c, shape, kCoat[coat % 6], x, y, r);
              });
    if (stage == 1 && withBox) {
        const Point o = SHOW_TRAY_ORIGIN[d];
        box(cr, o.x, h - o.y, SHOW_CHOCOLATE_SCALE);
    }
}

}  // namespace

void addChocolateJobs(Jobs& jobs) {
    const int iS = static_cast<int>(S);
    const double c = S / 2, r = S * 0.4;
    for (int s = 1; s <= 8; ++s) {
        addPicture(jobs, numbered("chocolate/foodshape/%d.png", s), iS, iS, false,
                   [s, c, r](cairo_t* cr) { chocolatePiece(cr, s, pal::CHOC_MILK, c, c, r); });
        addPicture(jobs, numbered("chocolate/icons/foodshape/%d.png", s), 120, 120, false,
                   [s](cairo_t* cr) {
                       tile(cr);
                       chocolatePiece(cr, s, pal::CHOC_MILK, 60, 60, 40);
                   });
        for (int k = 1; k <= 6; ++k) {
            const std::string folder = std::to_string(s) + "/";
            addPicture(jobs, numbered("chocolate/foodcolor/" + folder + "%d.png", k), iS, iS, false,
                       [s, k, c, r](cairo_t* cr) { chocolatePiece(cr, s, kCoat[k - 1], c, c, r); });
            addPicture(jobs, numbered("chocolate/icons/foodcolor/" + folder + "%d.png", k), 120,
                       120, false, [s, k](cairo_t* cr) {
                           tile(cr);
                           chocolatePiece(cr, s, kCoat[k - 1], 60, 60, 40);
                       });
        }
        for (int k = 1; k <= 8; ++k) {
            const std::string folder = std::to_string(s) + "/";
            addPicture(jobs, numbered("chocolate/foodshading/" + folder + "%d.png", k), iS, iS,
                       false, [s, k, c, r](cairo_t* cr) { decoration(cr, s, k, c, c, r); });
            addPicture(jobs, numbered("chocolate/icons/foodshading/" + folder + "%d.png", k), 120,
                       120, false, [s, k](cairo_t* cr) {
                           tile(cr);
                           chocolatePiece(cr, s, pal::CHOC_MILK, 60, 60, 40);
                           decoration(cr, s, k, 60, 60, 40);
                       });
        }
    }
    for (int n = 1; n <= 12; ++n) {
        addPicture(jobs, numbered("chocolate/foodpaper/%d.png", n), iS, iS, false,
                   [n, c](cairo_t* cr) { paperCup(cr, n, c, c, S * 0.48); });
        addPicture(jobs, numbered("chocolate/icons/foodpaper/%d.png", n), 120, 120, false,
                   [n](cairo_t* cr) {
                       tile(cr);
                       paperCup(cr, n, 60, 60, 46);
                   });
    }
    // Hint hand, area highlight and area buttons.
    addPicture(jobs, "chocolate/1.png", 100, 110, false, [](cairo_t* cr) {
        cairo_move_to(cr, 40, 8);
        cairo_curve_to(cr, 52, 8, 54, 16, 54, 26);
        cairo_line_to(cr, 54, 52);
        cairo_curve_to(cr, 70, 48, 88, 54, 88, 72);
        cairo_curve_to(cr, 88, 94, 70, 104, 50, 104);
        cairo_curve_to(cr, 30, 104, 22, 90, 26, 70);
        cairo_line_to(cr, 26, 26);
        cairo_curve_to(cr, 26, 16, 30, 8, 40, 8);
        fillShaded(cr, pal::WHITE, 22, 8, 66, 96);
        strokeOutline(cr, 4);
        star(cr, 78, 18, 10, 4, 4);
        fillOutline(cr, pal::GOLD, 2);
    });
    const Point hl = CHOCOLATE_HIGHLIGHT_SIZE;
    addPicture(jobs, "chocolate/2.png", static_cast<int>(hl.x), static_cast<int>(hl.y), false,
               [hl](cairo_t* cr) {
                   roundRect(cr, 4, 4, hl.x - 8, hl.y - 8, (hl.y - 8) / 2);
                   fillRadial(cr, hl.x / 2, hl.y / 2, hl.x / 2, pal::GOLD, 0.55, pal::GOLD, 0.15);
                   color(cr, pal::GOLD);
                   lineWidthPx(cr, 5);
                   cairo_stroke(cr);
               });
    const char* areas[4] = {"1-3", "4-6", "7-10", "11-15"};
    // The button is centred on its row; its dashed frame lies inside the box and its number sits
    // on a tab over the box's left rim, clear of the row's first piece.
    const Point bs = CHOCOLATE_AREA_BUTTON_SIZE;
    const double left = CHOCOLATE_AREA_CENTER[0].x - bs.x / 2;  // tray x of the picture's edge
    for (int a = 0; a < 4; ++a)
        addPicture(
            jobs, std::string("chocolate/button/") + areas[a] + ".png", static_cast<int>(bs.x),
            static_cast<int>(bs.y), false, [a, bs, left](cairo_t* cr) {
                const double x0 = 12 - left, x1 = CHOCOLATE_BOX.w - 12 - left;
                roundRect(cr, x0, 4, x1 - x0, bs.y - 8, (bs.y - 8) / 2);
                color(cr, pal::WHITE, 0.12);
                cairo_fill_preserve(cr);
                color(cr, pal::CREAM, 0.8);
                lineWidthPx(cr, 3);
                const double dash[] = {12, 10};
                cairo_set_dash(cr, dash, 2, 0);
                cairo_stroke(cr);
                cairo_set_dash(cr, nullptr, 0, 0);
                const Point tab = CHOCOLATE_AREA_BADGE;
                const double tx = tab.x - left, ty = bs.y / 2 - tab.y;
                ellipse(cr, tx, ty, CHOCOLATE_AREA_BADGE_RADIUS, CHOCOLATE_AREA_BADGE_RADIUS);
                fillOutline(cr, pal::STRAWBERRY, 3);
                text(cr, std::to_string(a + 1), tx, ty + 1, 19, pal::WHITE);
            });
    // Kitchen category icons: shape, colour, decoration, paper cup.
    for (int k = 1; k <= 4; ++k)
        addPicture(jobs, numbered("menu/chocolateMake/%d.png", k), 120, 120, false,
                   [k](cairo_t* cr) {
                       roundRect(cr, 6, 6, 108, 108, 26);
                       fillShaded(cr,
                                  k == 1   ? pal::STRAWBERRY_PALE
                                  : k == 2 ? pal::MINT_LIGHT
                                  : k == 3 ? pal::LILAC_LIGHT
                                           : pal::CREAM_DARK,
                                  6, 6, 108, 108);
                       strokeOutline(cr, 4);
                       switch (k) {
                           case 1:
                               chocolatePiece(cr, 3, pal::CHOC_MILK, 44, 48, 24);
                               chocolatePiece(cr, 4, pal::CHOC_MILK, 76, 76, 24);
                               break;
                           case 2:
                               for (int i = 0; i < 3; ++i) {
                                   cairo_save(cr);
                                   cairo_translate(cr, 36 + i * 24, 60 + (i % 2) * 8);
                                   cairo_move_to(cr, 0, -22);
                                   cairo_curve_to(cr, 14, 0, 14, 16, 0, 16);
                                   cairo_curve_to(cr, -14, 16, -14, 0, 0, -22);
                                   fillOutline(cr, kCoat[i * 2 + 1 < 6 ? i * 2 + 1 : 0], 3);
                                   cairo_restore(cr);
                               }
                               break;
                           case 3:
                               chocolatePiece(cr, 1, pal::CHOC_MILK, 60, 60, 38);
                               decoration(cr, 1, 2, 60, 60, 38);
                               break;
                           default:
                               paperCup(cr, 2, 60, 60, 44);
                               break;
                       }
                   });
    const char* dev[3] = {"1", "2", "3"};
    for (int d = 0; d < 3; ++d) {
        const Point size = DESIGN_SIZE_PORTRAIT[d];
        const std::string kitchen = std::string("backgrounds/chocolate-") + dev[d] + ".png";
        addPicture(jobs, kitchen, static_cast<int>(size.x), static_cast<int>(size.y), true,
                   [size, d](cairo_t* cr) { kitchenBg(cr, size.x, size.y, d); });
        addPicture(jobs, plain_sides::sideOf(kitchen), static_cast<int>(size.x),
                   static_cast<int>(size.y), true,
                   [size, d](cairo_t* cr) { kitchenBg(cr, size.x, size.y, d, false); });
        for (int stage = 1; stage <= 3; ++stage) {
            // Stage 1 is "s1", stage 2 uses the "s3" pictures and stage 3 the "s2" ones.
            const int file = stage == 1 ? 1 : stage == 2 ? 3 : 2;
            const std::string path = "backgrounds/s" + std::to_string(file) + "-" + dev[d] + ".png";
            addPicture(jobs, path, static_cast<int>(size.x), static_cast<int>(size.y), true,
                       [size, stage, d](cairo_t* cr) { showBg(cr, size.x, size.y, stage, d); });
            // Its plain picture for the frame around the canvas: the stage continued from its
            // edges, without its sign, runway or box.
            const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
            addPicture(jobs, plain_sides::sideOf(path), w, h, true,
                       [w, h, size, stage, d](cairo_t* cr) {
                           edgeContinued(cr, w, h, [size, stage, d](cairo_t* c) {
                               showBg(c, size.x, size.y, stage, d, false);
                           });
                       });
        }
    }
}

}  // namespace art
