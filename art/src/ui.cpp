// Buttons, panels and popups: the in-game menu, sidebars and benches, the save-picture and
// rate-the-game popups and the more-games catalogue.
#include <array>
#include <cmath>

#include "../dress_kinds.h"
#include "face.h"
#include "figure.h"
#include "modules.h"
#include "scenery.h"

namespace art {

using namespace geometry;
namespace pal = palette;

namespace {

// Points right along the line y = cy, from a tail at cx - 0.5 s to a tip at cx + 0.55 s. The head
// is 0.9 s high and the shaft 0.36 s.
void arrow(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    cairo_move_to(cr, cx - s * 0.5, cy - s * 0.18);
    cairo_line_to(cr, cx + s * 0.05, cy - s * 0.18);
    cairo_line_to(cr, cx + s * 0.05, cy - s * 0.45);
    cairo_line_to(cr, cx + s * 0.55, cy);
    cairo_line_to(cr, cx + s * 0.05, cy + s * 0.45);
    cairo_line_to(cr, cx + s * 0.05, cy + s * 0.18);
    cairo_line_to(cr, cx - s * 0.5, cy + s * 0.18);
    cairo_close_path(cr);
    fillOutline(cr, c, 3.5);
}

void cross(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    for (double a : {M_PI / 4, -M_PI / 4}) {
        // Each bar turns inside its own save and restore. Without them the second turn would undo
        // the first and the translation would be added twice. The second bar is filled over the
        // first, so its outline crosses the middle.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, a);
        roundRect(cr, -s / 2, -s * 0.12, s, s * 0.24, s * 0.1);
        fillOutline(cr, c, 3.5);
        cairo_restore(cr);
    }
}

// One bent path is stroked twice, the colour 7 units narrower than the outline, which leaves a rim
// of 3.5. The inner width stays positive only while s is above about 23.4; s = 36 gives widths of
// 10.8 and 3.8.
void tick(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    cairo_move_to(cr, cx - s * 0.4, cy + s * 0.02);
    cairo_line_to(cr, cx - s * 0.12, cy + s * 0.3);
    cairo_line_to(cr, cx + s * 0.42, cy - s * 0.3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    color(cr, pal::OUTLINE);
    lineWidthPx(cr, s * 0.3);
    cairo_stroke_preserve(cr);
    color(cr, c);
    lineWidthPx(cr, s * 0.3 - 7);
    cairo_stroke(cr);
    // Cap and join belong to the context and outlive the stroke, so cairo's defaults are put back
    // for whatever is drawn next.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
}

// The body fills the left and middle of a square of side s; the space to its right takes either a
// small cross or two sound waves, depending on muted.
void speaker(cairo_t* cr, double s, bool muted) {
    const double cx = s / 2, cy = s / 2;
    cairo_move_to(cr, cx - s * 0.26, cy - s * 0.1);
    cairo_line_to(cr, cx - s * 0.12, cy - s * 0.1);
    cairo_line_to(cr, cx + s * 0.06, cy - s * 0.26);
    cairo_line_to(cr, cx + s * 0.06, cy + s * 0.26);
    cairo_line_to(cr, cx - s * 0.12, cy + s * 0.1);
    cairo_line_to(cr, cx - s * 0.26, cy + s * 0.1);
    cairo_close_path(cr);
    fillOutline(cr, pal::WHITE, 3);
    if (muted) {
        cross(cr, cx + s * 0.2, cy, s * 0.22, pal::hex(0xE53950));
    } else {
        for (int i = 1; i <= 2; ++i) {
            // The radii are 0.13 s and 0.24 s, about 12.5 and 23 at s = 96, and each arc opens 0.8
            // radians to either side of the rightward axis. The arcs are stroked one by one,
            // because cairo_arc adds a straight line from an existing current point to its start.
            cairo_arc(cr, cx + s * 0.04, cy, s * 0.11 * i + s * 0.02, -0.8, 0.8);
            color(cr, pal::WHITE);
            lineWidthPx(cr, 4.5);
            cairo_stroke(cr);
        }
    }
}

// The order matters: the walls start at 0.48 s, a little above the roof's base at 0.5 s, and so
// hide that edge. The door goes on top of them and ends at 0.76 s, level with their foot.
void house(cairo_t* cr, double s) {
    cairo_move_to(cr, s * 0.22, s * 0.5);
    cairo_line_to(cr, s * 0.5, s * 0.24);
    cairo_line_to(cr, s * 0.78, s * 0.5);
    cairo_close_path(cr);
    fillOutline(cr, pal::WHITE, 3);
    roundRect(cr, s * 0.3, s * 0.48, s * 0.4, s * 0.28, 3);
    fillOutline(cr, pal::WHITE, 3);
    roundRect(cr, s * 0.45, s * 0.58, s * 0.1, s * 0.18, 2);
    fillOutline(cr, pal::CHOC_LIGHT, 2);
}

void menuIcon(Jobs& jobs, const std::string& path, Rgb c,
              std::function<void(cairo_t*, double)> icon) {
    // Colour and icon are captured by value, so callers can pass temporary lambdas. The icon is
    // drawn over the finished button and is told the side of 96, which lets its shapes be given as
    // fractions of it.
    addPicture(jobs, path, 96, 96, false, [c, icon](cairo_t* cr) {
        const double s = 96;
        roundButton(cr, s, c);
        icon(cr, s);
    });
}

// A round button with a white cross: every close (and folded-menu) button of the game.
void closeIcon(Jobs& jobs, const std::string& path, Rgb c) {
    menuIcon(jobs, path, c,
             [](cairo_t* cr, double s) { cross(cr, s / 2, s / 2, s * 0.46, pal::WHITE); });
}

// The sample catalogue's games: an app icon each, with its own subject and colour on a
// rounded tile whose corners are transparent, so they sit inside the rounded frame
// "moregames/6.png" and none looks like one of the game's own buildings.
void sampleTile(cairo_t* cr, Rgb c) {
    roundRect(cr, 6, 6, 108, 108, 26);
    fillGradient(cr, 0, 6, pal::highlight(c), 0, 114, c);
    // fillGradient leaves its path in place, which other callers use to stroke an outline next.
    // Here the path is dropped and built afresh for the clip. The clip is not undone: it holds for
    // the rest of the picture and cuts off whatever runs past the tile.
    cairo_new_path(cr);
    roundRect(cr, 6, 6, 108, 108, 26);
    cairo_clip(cr);
}

// Each picture calls sampleTile before anything else, so that its subject lies on top of the tile
// and inside the clip set there.
void addSampleGameIcons(Jobs& jobs) {
    // Candy Castle Bakery: a cupcake with a cherry on pink.
    addPicture(jobs, "moregames/sample/candy-castle.png", 120, 120, false, [](cairo_t* cr) {
        sampleTile(cr, pal::STRAWBERRY);
        cairo_move_to(cr, 34, 66);
        cairo_line_to(cr, 86, 66);
        cairo_line_to(cr, 78, 100);
        cairo_line_to(cr, 42, 100);
        cairo_close_path(cr);
        fillOutline(cr, pal::GOLD, 3);
        // The pleats are collected in one path and stroked together after the loop; each leans one
        // unit to the left on its way down.
        for (double x : {50.0, 60.0, 70.0}) {
            cairo_move_to(cr, x, 68);
            cairo_line_to(cr, x - 1, 98);
        }
        color(cr, pal::shadow(pal::GOLD));
        lineWidthPx(cr, 2.5);
        cairo_stroke(cr);
        blob(cr, 60, 56, 28, 6, 0.12, 0.3);
        fillOutline(cr, pal::CREAM, 3);
        ellipse(cr, 60, 30, 10, 10);
        fillOutline(cr, pal::hex(0xE0303F), 3);
        cairo_move_to(cr, 60, 21);
        cairo_curve_to(cr, 62, 14, 66, 12, 70, 11);
        color(cr, pal::OUTLINE);
        lineWidthPx(cr, 2.5);
        cairo_stroke(cr);
        // The sprinkles move right in steps of 6.5, from x = 44 to 76.5, and alternate between y =
        // 52 and 60. Their hues are 60 degrees apart, from 0 to 300.
        for (int i = 0; i < 6; ++i) {
            ellipse(cr, 44 + i * 6.5, 52 + (i % 2) * 8, 2.2, 4);
            color(cr, hsv(i * 60.0, 0.6, 1.0));
            cairo_fill(cr);
        }
    });
    // Mermaid Tea Party: a teacup on the waves, on sea blue.
    addPicture(jobs, "moregames/sample/mermaid-tea.png", 120, 120, false, [](cairo_t* cr) {
        sampleTile(cr, pal::hex(0x3FA7D6));
        // Six waves of 22 units run from x = 0 to 132, past both sides of the tile, and rely on
        // the clip to trim them. The control points at y = 88 lift each crest to y = 90, since a
        // curve from 96 to 96 reaches three quarters of the way to them.
        cairo_move_to(cr, 0, 96);
        for (int i = 0; i < 6; ++i)
            cairo_curve_to(cr, i * 22 + 6, 88, i * 22 + 16, 88, i * 22 + 22, 96);
        cairo_line_to(cr, 120, 120);
        cairo_line_to(cr, 0, 120);
        cairo_close_path(cr);
        fillOutline(cr, pal::MINT, 3);
        cairo_move_to(cr, 30, 44);
        cairo_line_to(cr, 82, 44);
        cairo_curve_to(cr, 82, 70, 72, 84, 56, 84);
        cairo_curve_to(cr, 40, 84, 30, 70, 30, 44);
        cairo_close_path(cr);
        fillOutline(cr, pal::WHITE, 3);
        // The handle is stroked without a fill, so the background shows through the part of the
        // loop that stands clear of the cup.
        ellipse(cr, 88, 58, 9, 11);
        color(cr, pal::OUTLINE);
        lineWidthPx(cr, 4);
        cairo_stroke(cr);
        // The tea is as wide as the cup, x = 30 to 82, and covers its flat rim. The saucer after
        // it has to be painted over the cup, as it hides the foot at y = 84.
        ellipse(cr, 56, 44, 26, 6);
        fillOutline(cr, pal::hex(0xC9824A), 2.5);
        ellipse(cr, 56, 88, 36, 6);
        fillOutline(cr, pal::STRAWBERRY_PALE, 3);
        for (int i = 0; i < 3; ++i) {
            ellipse(cr, 46 + i * 10, 28 - i * 5, 4, 4);
            fillOutline(cr, pal::WHITE, 2);
        }
    });
    // Fashion Parade Street: a party dress on lilac.
    addPicture(jobs, "moregames/sample/parade.png", 120, 120, false, [](cairo_t* cr) {
        sampleTile(cr, pal::LILAC);
        cairo_move_to(cr, 48, 22);
        cairo_line_to(cr, 72, 22);
        cairo_line_to(cr, 68, 52);
        cairo_curve_to(cr, 84, 70, 94, 86, 98, 100);
        cairo_curve_to(cr, 74, 106, 46, 106, 22, 100);
        cairo_curve_to(cr, 26, 86, 36, 70, 52, 52);
        cairo_close_path(cr);
        fillOutline(cr, pal::MINT, 3);
        for (int i = 0; i < 5; ++i) {
            star(cr, 40 + i * 10, 80 + (i % 2) * 10, 4, 1.8, 5);
            color(cr, pal::WHITE, 0.95);
            cairo_fill(cr);
        }
        // The belt hides the seam between bodice and skirt at y = 52. It is one unit wider than
        // the waist on each side, 51 to 69 against 52 to 68.
        cairo_rectangle(cr, 51, 48, 18, 6);
        fillOutline(cr, pal::GOLD, 2);
        cairo_move_to(cr, 48, 22);
        cairo_line_to(cr, 44, 12);
        cairo_move_to(cr, 72, 22);
        cairo_line_to(cr, 76, 12);
        color(cr, pal::OUTLINE);
        lineWidthPx(cr, 3);
        cairo_stroke(cr);
    });
    // Little Star Salon: a smiling star with a comb, on gold.
    addPicture(jobs, "moregames/sample/star-salon.png", 120, 120, false, [](cairo_t* cr) {
        sampleTile(cr, pal::hex(0xF29E4C));
        star(cr, 60, 58, 40, 18, 5, -M_PI / 2);
        fillOutline(cr, pal::hex(0xFFE066), 3.5);
        for (double x : {51.0, 69.0}) {
            ellipse(cr, x, 54, 3, 4);
            color(cr, pal::OUTLINE);
            cairo_fill(cr);
        }
        // The mouth sets no colour of its own: the source is still the outline colour from the
        // eyes. A fill in another colour put in between would change it.
        cairo_move_to(cr, 52, 66);
        cairo_curve_to(cr, 56, 71, 64, 71, 68, 66);
        lineWidthPx(cr, 3);
        cairo_stroke(cr);
        roundRect(cr, 30, 92, 60, 12, 5);
        fillOutline(cr, pal::STRAWBERRY, 3);
        // The teeth start on the comb's lower edge at y = 104 and stand 7 apart, from x = 36 to
        // 85, within the bar's 30 to 90.
        for (int i = 0; i < 8; ++i) {
            cairo_move_to(cr, 36 + i * 7, 104);
            cairo_line_to(cr, 36 + i * 7, 112);
        }
        color(cr, pal::OUTLINE);
        lineWidthPx(cr, 2.5);
        cairo_stroke(cr);
    });
}

void panel(cairo_t* cr, double w, double h, Rgb c, double r) {
    roundRect(cr, 4, 4, w - 8, h - 8, r);
    fillShaded(cr, c, 4, 4, w - 8, h - 8);
    strokeOutline(cr, 4);
    // The stitched line lies 10 units further in than the edge, so its corner radius is 10 less,
    // which keeps the two curves parallel. The floor of 4 keeps the radius positive for small r.
    roundRect(cr, 14, 14, w - 28, h - 28, std::max(4.0, r - 10));
    color(cr, pal::WHITE, 0.5);
    lineWidthPx(cr, 3);
    const double dash[] = {10, 8};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    // The dash pattern is part of the context's state. Without this reset the outlines that
    // callers draw on the panel afterwards would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void pill(cairo_t* cr, double w, double h, Rgb c, const std::string& label) {
    // A radius of half the height turns the ends into half circles: h = 84 gives a body 76 high
    // with r = 38. The gloss below uses the same rule, 22.8 high with a radius of 11.4.
    roundRect(cr, 4, 4, w - 8, h - 8, (h - 8) / 2);
    fillShaded(cr, c, 4, 4, w - 8, h - 8);
    strokeOutline(cr, 4);
    roundRect(cr, 14, 9, w - 28, (h - 8) * 0.3, (h - 8) * 0.15);
    color(cr, pal::WHITE, 0.35);
    cairo_fill(cr);
    text(cr, label, w / 2, h / 2, fitText(cr, label, w - 36, h * 0.5), pal::WHITE, 3.5,
         pal::CHOC_DARK);
}

// The garment of a slot fitted into a bench icon.
void figureIcon(cairo_t* cr, double s, void (*draw)(cairo_t*, int), int n) {
    // The box leaves a margin of 0.16 s on every side: at s = 120 the item is fitted into 19.2 to
    // 100.8. draw is a plain function pointer, so lambdas passed for it must not capture anything.
    fitted(cr, s * 0.16, s * 0.16, s * 0.68, s * 0.68, 10, [draw, n](cairo_t* c) { draw(c, n); });
}

// Draws just the cap. The face coordinates have to be in place already, so the caller runs
// faceOnFigure first.
void capOnFace(cairo_t* cr, int n) {
    drawCap(cr, n);
}

}  // namespace

// Adds the pictures group by group. Where several pictures share a design, a small local table
// gives the sizes and colours, and each job captures its row by value, because the row is gone
// once the loop has moved on.
void addUiJobs(Jobs& jobs) {
    menuIcon(jobs, "menu/11.png", pal::STRAWBERRY, [](cairo_t* cr, double s) {
        for (int i = 0; i < 3; ++i) {
            // The bars start at 0.32 s, 0.46 s and 0.6 s and are 0.08 s high, so the stack runs
            // from 0.32 s to 0.68 s and is centred on the button.
            roundRect(cr, s * 0.28, s * (0.32 + i * 0.14), s * 0.44, s * 0.08, 4);
            fillOutline(cr, pal::WHITE, 2.5);
        }
    });
    closeIcon(jobs, "menu/10.png", pal::shadow(pal::STRAWBERRY));
    menuIcon(jobs, "menu/4.png", pal::LEAF,
             [](cairo_t* cr, double s) { arrow(cr, s / 2, s / 2, s * 0.5, pal::WHITE); });
    menuIcon(jobs, "menu/14.png", pal::SKY, [](cairo_t* cr, double s) { speaker(cr, s, false); });
    menuIcon(jobs, "menu/15.png", pal::hex(0x9AA5B1),
             [](cairo_t* cr, double s) { speaker(cr, s, true); });
    menuIcon(jobs, "menu/9.png", pal::hex(0xFFB74D), [](cairo_t* cr, double s) {
        // The ring stays open for 0.9 radians on the right. The arc ends at an angle of -0.3, near
        // (0.69 s, 0.44 s), and the triangle drawn after it covers that end as the arrow's head.
        cairo_arc(cr, s / 2, s / 2, s * 0.2, 0.6, 2 * M_PI - 0.3);
        color(cr, pal::OUTLINE);
        lineWidthPx(cr, 12);
        cairo_stroke_preserve(cr);
        color(cr, pal::WHITE);
        lineWidthPx(cr, 7);
        cairo_stroke(cr);
        cairo_move_to(cr, s * 0.72, s * 0.3);
        cairo_line_to(cr, s * 0.74, s * 0.5);
        cairo_line_to(cr, s * 0.56, s * 0.44);
        cairo_close_path(cr);
        fillOutline(cr, pal::WHITE, 2.5);
    });
    menuIcon(jobs, "menu/7.png", pal::LILAC, [](cairo_t* cr, double s) {
        roundRect(cr, s * 0.24, s * 0.36, s * 0.52, s * 0.34, 8);
        fillOutline(cr, pal::WHITE, 3);
        // This small box laps 0.03 s over the top of the larger one, which joins the two into one
        // body.
        roundRect(cr, s * 0.38, s * 0.29, s * 0.18, s * 0.1, 3);
        fillOutline(cr, pal::WHITE, 3);
        ellipse(cr, s / 2, s * 0.53, s * 0.11, s * 0.11);
        fillOutline(cr, pal::SKY, 3);
    });
    menuIcon(jobs, "menu/12.png", pal::hex(0xFFD36E), [](cairo_t* cr, double s) {
        star(cr, s / 2, s * 0.52, s * 0.3, s * 0.13, 5);
        fillOutline(cr, pal::WHITE, 3);
    });
    menuIcon(jobs, "menu/8.png", pal::MINT, [](cairo_t* cr, double s) { house(cr, s); });
    menuIcon(jobs, "menu/16.png", pal::hex(0xE0508A), [](cairo_t* cr, double s) {
        arrow(cr, s * 0.42, s / 2, s * 0.34, pal::WHITE);
        // The second arrow starts at 0.45 s, before the first one's tip at about 0.61 s, and is
        // painted over it, so the two read as a double arrow.
        arrow(cr, s * 0.62, s / 2, s * 0.34, pal::WHITE);
    });
    menuIcon(jobs, "menu/17.png", pal::CHOC_LIGHT, [](cairo_t* cr, double s) {
        // The heart's path serves both the shaded fill and the outline. The wavy line is a
        // separate open path, added once the outline has been stroked.
        heart(cr, s / 2, s / 2, s * 0.26);
        fillShaded(cr, pal::CHOC, s * 0.2, s * 0.2, s * 0.6, s * 0.6);
        strokeOutline(cr, 3);
        cairo_move_to(cr, s * 0.36, s * 0.44);
        cairo_curve_to(cr, s * 0.44, s * 0.38, s * 0.56, s * 0.5, s * 0.64, s * 0.44);
        color(cr, pal::STRAWBERRY_LIGHT);
        lineWidthPx(cr, 4);
        cairo_stroke(cr);
    });
    addPicture(jobs, "menu/18.png", 120, 120, false, [](cairo_t* cr) {
        roundRect(cr, 6, 6, 108, 108, 22);
        fillShaded(cr, pal::CREAM, 6, 6, 108, 108);
        strokeOutline(cr, 3.5);
        ellipse(cr, 60, 60, 34, 34);
        color(cr, pal::OUTLINE);
        lineWidthPx(cr, 16);
        cairo_stroke_preserve(cr);
        color(cr, pal::hex(0xE53950));
        lineWidthPx(cr, 10);
        cairo_stroke(cr);
        // The bar ends about 33.9 from the centre (24 along each axis), practically on the ring's
        // radius of 34. It is painted after the ring, so its dark edge cuts across the red.
        cairo_move_to(cr, 36, 84);
        cairo_line_to(cr, 84, 36);
        color(cr, pal::OUTLINE);
        lineWidthPx(cr, 16);
        cairo_stroke_preserve(cr);
        color(cr, pal::hex(0xE53950));
        lineWidthPx(cr, 10);
        cairo_stroke(cr);
    });
    for (const char* p : {"menu/19.png", "menu/chocolateMake/29a.png"})
        closeIcon(jobs, p, pal::hex(0xE57373));
    // The questions' answers without words: a green tick for yes (and ok), a red cross for no.
    addPicture(jobs, "dialog/tick.png", 64, 64, false, [](cairo_t* cr) {
        roundButton(cr, 64, pal::LEAF);
        tick(cr, 32, 33, 36, pal::WHITE);
    });
    addPicture(jobs, "dialog/cross.png", 64, 64, false, [](cairo_t* cr) {
        roundButton(cr, 64, pal::hex(0xE53950));
        cross(cr, 32, 32, 34, pal::WHITE);
    });
    addPicture(jobs, "menu/29a.png", 150, 110, false, [](cairo_t* cr) {
        cairo_move_to(cr, 8, 34);
        cairo_line_to(cr, 84, 34);
        cairo_line_to(cr, 84, 8);
        cairo_line_to(cr, 144, 55);
        cairo_line_to(cr, 84, 102);
        cairo_line_to(cr, 84, 76);
        cairo_line_to(cr, 8, 76);
        cairo_close_path(cr);
        fillShaded(cr, pal::LEAF, 8, 8, 136, 94);
        strokeOutline(cr, 4.5);
        // The label is centred at x = 64, left of the picture's middle at 75, to keep it on the
        // shaft and away from the narrowing head.
        text(cr, "Next", 64, 56, 30, pal::WHITE, 3.5, pal::CHOC_DARK);
    });
    addPicture(jobs, "menu/facebook.png", 96, 96, false, [](cairo_t* cr) {
        roundRect(cr, 6, 6, 84, 84, 20);
        fillShaded(cr, pal::hex(0x4A6FC0), 6, 6, 84, 84);
        strokeOutline(cr, 4);
        text(cr, "f", 54, 54, 66, pal::WHITE, 0);
    });
    addPicture(jobs, "menu/side-lady.png", 224, 640, false, [](cairo_t* cr) {
        // The shape is 260 wide from x = 4 and so runs past the picture's 224. Its right edge and
        // right corners are cut off, which leaves rounded corners on the left and a straight, open
        // side on the right.
        roundRect(cr, 4, 4, 260, 632, 40);
        fillGradient(cr, 0, 0, pal::STRAWBERRY_PALE, 224, 0, pal::CREAM);
        strokeOutline(cr, 4);
        // Ten hearts down the left edge, from y = 40 to 580.
        for (double y = 40; y < 620; y += 60) {
            heart(cr, 28, y, 8);
            color(cr, pal::STRAWBERRY_LIGHT, 0.6);
            cairo_fill(cr);
        }
    });
    struct Shelf {
        const char* path;
        double w, h;
        Rgb c;
    };
    for (Shelf s : {Shelf{"menu/iphone-spa.png", 640, 330, pal::MINT},
                    Shelf{"menu/ipad-spa.png", 768, 330, pal::MINT},
                    Shelf{"menu/dress/iphone-dressup-lady.png", 640, 250, pal::LILAC},
                    Shelf{"menu/dress/ipad-dressup-lady.png", 768, 245, pal::LILAC}})
        addPicture(jobs, s.path, static_cast<int>(s.w), static_cast<int>(s.h), true,
                   [s](cairo_t* cr) {
                       cairo_rectangle(cr, 0, 0, s.w, s.h);
                       fillGradient(cr, 0, 0, lighten(s.c, 0.5), 0, s.h, s.c);
                       // Clears the background rectangle that fillGradient leaves behind.
                       // Otherwise the fill and outline of the top band would take in the whole
                       // picture as well.
                       cairo_new_path(cr);
                       cairo_rectangle(cr, 0, 0, s.w, 22);
                       fillShaded(cr, pal::CHOC_LIGHT, 0, 0, s.w, 22);
                       strokeOutline(cr, 4);
                       // Dots every 48 units: 13 of them at a width of 640 and 16 at 768. They
                       // reach up to s.h - 24, 2 units below the pale inset, which ends at s.h -
                       // 26.
                       for (double x = 24; x < s.w; x += 48) {
                           ellipse(cr, x, s.h - 18, 6, 6);
                           color(cr, pal::WHITE, 0.5);
                           cairo_fill(cr);
                       }
                       roundRect(cr, 12, 34, s.w - 24, s.h - 60, 24);
                       color(cr, pal::WHITE, 0.3);
                       cairo_fill(cr);
                   });

    // Category icons of the dress-up bench, each showing its kind of item.
    struct Cat {
        // A plain function pointer, so that the figure's drawing functions and the captureless
        // lambdas below fit the same table.
        void (*draw)(cairo_t*, int);
        int n;  // the item the icon shows
        Rgb c;
    };
    // The position of a row decides its file: row 0 becomes menu/dress/1.png. A row moved or put
    // in between renumbers the icons after it. The array takes its size from BENCH, so the table
    // must change together with that list, and surplus rows do not compile.
    const std::array<Cat, dress_kinds::BENCH.size()> cats = {{{drawTop, 9, pal::STRAWBERRY_PALE},
                                                              {drawBottom, 2, pal::MINT_LIGHT},
                                                              {drawDress, 3, pal::LILAC_LIGHT},
                                                              {drawCoat, 2, pal::CREAM_DARK},
                                                              {drawShoes, 3, pal::hex(0xDDEBFF)},
                                                              {[](cairo_t* cr, int n) {
                                                                   // The rows for earrings, headwear and caps call
                                                                   // faceOnFigure before they draw. The clip here comes
                                                                   // after that call, so its rectangle is measured in
                                                                   // the coordinates the call leaves in force.
                                                                   faceOnFigure(cr);
                                                                   cairo_rectangle(cr, 0, 0, 240,
                                                                                   640);
                                                                   cairo_clip(cr);
                                                                   drawEarrings(cr, n);
                                                               },
                                                               3, pal::STRAWBERRY_PALE},
                                                              {[](cairo_t* cr, int n) {
                                                                   faceOnFigure(cr);
                                                                   drawHeadwear(cr, n);
                                                               },
                                                               1, pal::MINT_LIGHT},
                                                              {[](cairo_t* cr, int n) {
                                                                   faceOnFigure(cr);
                                                                   capOnFace(cr, n);
                                                               },
                                                               1, pal::LILAC_LIGHT},
                                                              {drawNecklace, 1, pal::CREAM_DARK},
                                                              {drawBracelet, 3, pal::hex(0xDDEBFF)},
                                                              {drawBag, 1, pal::STRAWBERRY_PALE}}};
    for (size_t k = 0; k < cats.size(); ++k)
        addPicture(jobs, numbered("menu/dress/%d.png", static_cast<int>(k + 1)), 120, 120, false,
                   [c = cats[k]](cairo_t* cr) {
                       // The tile spans 6 to 114 and the item is fitted inside it at 19.2 to
                       // 100.8, so the item keeps clear of the outline.
                       roundRect(cr, 6, 6, 108, 108, 26);
                       fillShaded(cr, c.c, 6, 6, 108, 108);
                       strokeOutline(cr, 4);
                       figureIcon(cr, 120, c.draw, c.n);
                   });
    // Chocolate kitchen extras: ten sprinkle badges, an eraser and a selection ring.
    for (int n = 4; n <= 13; ++n)
        addPicture(jobs, numbered("menu/secondMod/%d.png", n), 100, 100, false, [n](cairo_t* cr) {
            // Steps of 36 degrees over ten badges make one full turn. They run from 144 at n = 4
            // to 468 at n = 13, so hsv has to accept hues beyond 360.
            const Rgb c = hsv(n * 36.0, 0.45, 1.0);
            // The shape argument 4 + n % 5 cycles through 4 to 8: n = 4 gives 8, n = 5 gives 4 and
            // n = 13 gives 7.
            flower(cr, 50, 50, 44, 4 + n % 5, 0.18);
            fillShaded(cr, c, 6, 6, 88, 88);
            strokeOutline(cr, 3.5);
            // The generator is made inside the job and seeded with n, so a badge's scatter depends
            // on its own number and not on which jobs ran before it.
            Rand r(n);
            for (int i = 0; i < 9; ++i) {
                // Each sprinkle gets its own save and restore, so the next one is placed from the
                // picture's corner again and not from the last sprinkle. Centres stay within 28 to
                // 72, which keeps the 14-unit bars well inside the badge.
                cairo_save(cr);
                cairo_translate(cr, r.range(28, 72), r.range(28, 72));
                cairo_rotate(cr, r.range(0, 3));
                roundRect(cr, -7, -2.5, 14, 5, 2.5);
                color(cr, hsv(r.range(0, 360), 0.6, 1.0));
                cairo_fill(cr);
                cairo_restore(cr);
            }
        });
    addPicture(jobs, "menu/secondMod/clear.png", 100, 100, false, [](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, 50, 50);
        // The eraser is laid out level around the origin, with the picture's middle as the turning
        // point. The blue part ends at x = 36 like the pink one and is painted over its right end.
        cairo_rotate(cr, -0.6);
        roundRect(cr, -36, -18, 72, 36, 8);
        fillShaded(cr, pal::STRAWBERRY_LIGHT, -36, -18, 72, 36);
        strokeOutline(cr, 3.5);
        roundRect(cr, 4, -18, 32, 36, 8);
        fillOutline(cr, pal::SKY, 3.5);
        cairo_restore(cr);
    });
    addPicture(jobs, "menu/secondMod/select.png", 110, 110, false, [](cairo_t* cr) {
        // A radius of 48 and an outer width of 12 take the ring to 54 from the centre, one unit
        // short of the picture's edge at 55.
        ellipse(cr, 55, 55, 48, 48);
        color(cr, pal::OUTLINE);
        lineWidthPx(cr, 12);
        cairo_stroke_preserve(cr);
        color(cr, pal::GOLD);
        lineWidthPx(cr, 7);
        cairo_stroke(cr);
        for (int i = 0; i < 4; ++i) {
            // 0.78 is about a quarter of pi, so the stars sit on the diagonals. There the square
            // has room for them: a star reaches 58 from the centre, which would be cut off
            // straight above or beside it.
            star(cr, 55 + 48 * std::cos(i * M_PI / 2 + 0.78),
                 55 + 48 * std::sin(i * M_PI / 2 + 0.78), 10, 4, 4);
            fillOutline(cr, pal::WHITE, 2);
        }
    });

    // Save-the-picture popup: a frame round the picture for each device class.
    const char* dev[3] = {"i4", "i5", "ipad"};
    // Fraction of the screen size taken by the picture window. The entries go by index together
    // with dev and DESIGN_SIZE_PORTRAIT, so the three must keep the same order of devices.
    const double holder[3] = {0.84375, 0.7453125, 0.84375};
    for (int d = 0; d < 3; ++d) {
        const Point size = DESIGN_SIZE_PORTRAIT[d];
        addPicture(jobs, std::string("menu/share/") + dev[d] + ".png", static_cast<int>(size.x),
                   static_cast<int>(size.y), false, [size, k = holder[d]](cairo_t* cr) {
                       const double pw = size.x * k, ph = size.y * k;
                       // The window is centred and then moved up by 20.5. For a size of 640 x 960
                       // and k = 0.84375 it measures 540 x 810 and starts at (50, 54.5).
                       const double x = (size.x - pw) / 2, y = (size.y - ph) / 2 - 20.5;
                       roundRect(cr, x - 26, y - 26, pw + 52, ph + 52, 30);
                       fillShaded(cr, pal::STRAWBERRY_LIGHT, x - 26, y - 26, pw + 52, ph + 52);
                       strokeOutline(cr, 5);
                       // The beads run along the middle of the 26-unit border, 13 outside the
                       // window, above and below it. They are gathered in one path and filled
                       // together after the loop.
                       for (double t = 0; t < 1; t += 0.05) {
                           ellipse(cr, x - 13 + (pw + 26) * t, y - 13, 4, 4);
                           ellipse(cr, x - 13 + (pw + 26) * t, y + ph + 13, 4, 4);
                       }
                       color(cr, pal::WHITE, 0.8);
                       cairo_fill(cr);
                       cairo_save(cr);
                       // Cuts a transparent window through the frame, so that the picture behind
                       // it shows. The restore matters: with the clear operator still set, the
                       // outline that follows would erase instead of paint.
                       cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
                       cairo_rectangle(cr, x, y, pw, ph);
                       cairo_fill(cr);
                       cairo_restore(cr);
                       // The fill has used up the path, so the rectangle is built again. The
                       // outline has to come after the clearing, which would otherwise wipe out
                       // its inner half.
                       cairo_rectangle(cr, x, y, pw, ph);
                       strokeOutline(cr, 4);
                   });
    }
    closeIcon(jobs, "menu/share/1.png", pal::hex(0xE57373));
    addPicture(jobs, "menu/share/2.png", 220, 84, false,
               [](cairo_t* cr) { pill(cr, 220, 84, pal::LEAF, "Save"); });
    addPicture(jobs, "menu/share/3.png", 200, 70, false, [](cairo_t* cr) {
        roundRect(cr, 4, 6, 192, 58, 29);
        fillShaded(cr, pal::STRAWBERRY_LIGHT, 4, 6, 192, 58);
        strokeOutline(cr, 3.5);
        text(cr, "Sugarwhirl", 100, 35, 34, pal::CREAM, 3, pal::CHOC_DARK);
    });

    // Rate the game.
    auto rateCard = [](cairo_t* cr, double w, double h) {
        // Both cards share this drawing and differ in w and h alone. Heights are fractions of h,
        // so the star row lies at 220.8 on the 460 high card and at 192 on the 400 high one.
        panel(cr, w, h, pal::CREAM, 40);
        text(cr, "Do you love Sugarwhirl?", w / 2, h * 0.24,
             fitText(cr, "Do you love Sugarwhirl?", w - 80, 40), pal::CHOC_DARK);
        for (int i = 0; i < 5; ++i) {
            // The offsets (i - 2) * 70 run from -140 to 140, so the row is centred and needs 340
            // units with the stars' radius of 30. That fits both widths, 540 and 680.
            star(cr, w / 2 + (i - 2) * 70, h * 0.48, 30, 13, 5);
            fillOutline(cr, pal::GOLD, 3.5);
        }
        text(cr, "Give us five stars!", w / 2, h * 0.66,
             fitText(cr, "Give us five stars!", w - 80, 32), pal::STRAWBERRY);
    };
    addPicture(jobs, "menu/rateus/ZOR/bg.png", 540, 460, false,
               [rateCard](cairo_t* cr) { rateCard(cr, 540, 460); });
    addPicture(jobs, "menu/rateus/ZOR/Lbg.png", 680, 400, false,
               [rateCard](cairo_t* cr) { rateCard(cr, 680, 400); });
    closeIcon(jobs, "menu/rateus/ZOR/close.png", pal::hex(0xE57373));
    addPicture(jobs, "menu/rateus/ZOR/rate.png", 280, 90, false,
               [](cairo_t* cr) { pill(cr, 280, 90, pal::STRAWBERRY, "Rate Now!"); });

    // More games.
    addPicture(jobs, "moregames/mg.png", 120, 120, false, [](cairo_t* cr) {
        roundRect(cr, 6, 6, 108, 108, 26);
        fillShaded(cr, pal::GOLD, 6, 6, 108, 108);
        strokeOutline(cr, 4);
        for (int i = 0; i < 4; ++i) {
            // i % 2 picks the column and i / 2 the row, so the boxes start at x = 22 or 62 and y =
            // 18 or 54. They end at y = 84, which leaves the strip below for the word.
            roundRect(cr, 22 + (i % 2) * 40, 18 + (i / 2) * 36, 34, 30, 8);
            fillOutline(cr, hsv(i * 80.0 + 300, 0.45, 1.0), 3);
        }
        text(cr, "More", 60, 100, 22, pal::WHITE, 3, pal::CHOC_DARK);
    });
    addPicture(jobs, "moregames/6.png", 130, 130, false, [](cairo_t* cr) {
        // Nothing is filled, so the middle stays transparent. The dark stroke reaches 6 units
        // inwards, to 11 and 119, which leaves an opening of 108, the same as the side of a sample
        // tile.
        roundRect(cr, 5, 5, 120, 120, 26);
        color(cr, pal::OUTLINE);
        lineWidthPx(cr, 12);
        cairo_stroke_preserve(cr);
        color(cr, pal::WHITE);
        lineWidthPx(cr, 7);
        cairo_stroke(cr);
    });
    closeIcon(jobs, "moregames/close.png", pal::hex(0xE57373));
    addSampleGameIcons(jobs);
    // lx .. lh: the list's window on the panel (from its top-left corner), where the popup's
    // scrolling list shows its entries. The window is drawn as an inset with a frame on its
    // edge, so an entry scrolled half out ends at the frame, not in mid-air.
    struct Mg {
        const char* dir;
        // Size of the panel (bw, bh) and of one entry (ew, eh). In each row ew equals lw, so an
        // entry fills the window's width, and lx is (bw - lw) / 2, which centres the window: (600
        // - 520) / 2 = 40.
        double bw, bh, ew, eh;
        double lx, ly, lw, lh;
    };
    // Each row adds three pictures: bg.png, entry.png and free.png. The directory is joined
    // straight to the file name and so must end in a slash.
    for (Mg m : {Mg{"moregames/ZOR/iphone/", 600, 840, 520, 160, 40, 60, 520, 700},
                 Mg{"moregames/ZOR/ipad/", 680, 960, 588, 180, 46, 55, 588, 830},
                 Mg{"moregames/ZOR/landscape/iphone/", 740, 560, 639, 160, 50.5, 65, 639, 430},
                 Mg{"moregames/ZOR/landscape/ipad/", 820, 640, 717, 180, 51.5, 70, 717, 500}}) {
        addPicture(jobs, std::string(m.dir) + "bg.png", static_cast<int>(m.bw),
                   static_cast<int>(m.bh), false, [m](cairo_t* cr) {
                       panel(cr, m.bw, m.bh, pal::LILAC, 46);
                       // The title sits in the strip above the list, slightly below its middle: ly
                       // = 60 puts it at y = 34. A smaller ly would push it into the window.
                       text(cr, "More Games", m.bw / 2, m.ly / 2 + 4, 36, pal::WHITE, 4,
                            pal::CHOC_DARK);
                       cairo_rectangle(cr, m.lx, m.ly, m.lw, m.lh);
                       fillGradient(cr, 0, m.ly, pal::shadow(pal::LILAC), 0, m.ly + m.lh,
                                    pal::mix(pal::LILAC, pal::LILAC_LIGHT, 0.3));
                       cairo_rectangle(cr, m.lx, m.ly, m.lw, m.lh);
                       color(cr, pal::OUTLINE);
                       lineWidthPx(cr, 7);
                       cairo_stroke(cr);
                       // The white line lies 5 units outside the window's edge and is 3 wide, so
                       // it covers 3.5 to 6.5 and begins just where the dark frame, 3.5 to either
                       // side of the edge, stops.
                       cairo_rectangle(cr, m.lx - 5, m.ly - 5, m.lw + 10, m.lh + 10);
                       color(cr, pal::WHITE, 0.6);
                       lineWidthPx(cr, 3);
                       cairo_stroke(cr);
                   });
        addPicture(jobs, std::string(m.dir) + "entry.png", static_cast<int>(m.ew),
                   static_cast<int>(m.eh), false, [m](cairo_t* cr) {
                       roundRect(cr, 4, 4, m.ew - 8, m.eh - 8, 24);
                       fillShaded(cr, pal::CREAM, 4, 4, m.ew - 8, m.eh - 8);
                       strokeOutline(cr, 3.5);
                   });
        // The badge has the same size and look for every layout; it is written once per directory
        // so that each set is complete.
        addPicture(jobs, std::string(m.dir) + "free.png", 150, 60, false,
                   [](cairo_t* cr) { pill(cr, 150, 60, pal::LEAF, "FREE"); });
    }
}

}  // namespace art
