// Full-screen backgrounds and the pictures laid on them: home, map, spa, dress-up room and the
// loading splash. Drawn y-down in scene pixels; geometry points (y up) are flipped on the way.
#include <cmath>

#include "../plain_sides.h"
#include "face.h"
#include "figure.h"
#include "modules.h"
#include "scenery.h"

namespace art {

using namespace geometry;
namespace pal = palette;

namespace {

void background(Jobs& jobs, const std::string& path, Point size,
                std::function<void(cairo_t*, double, double)> fn) {
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    addPicture(jobs, path, w, h, true, [size, fn](cairo_t* cr) { fn(cr, size.x, size.y); });
    // Its plain picture for the frame around the canvas, continued from its edges.
    if (plain_sides::isContinued(path))
        addPicture(jobs, plain_sides::sideOf(path), w, h, true, [w, h, size, fn](cairo_t* cr) {
            edgeContinued(cr, w, h, [size, fn](cairo_t* c) { fn(c, size.x, size.y); });
        });
}

// Paints from back to front, so each step may cover the one before: sky, clouds and sparkles, then
// the shops, then the street. `device` picks the sign's position and must be an index that
// HOME_SIGN_CENTER has.
void homeBg(cairo_t* cr, double w, double h, int device) {
    sky(cr, w, h, pal::hex(0xFFC7DA), pal::hex(0xFFF1E6));
    // The step of w / 5.5 puts the sixth cloud near the right edge: with w = 640 the centres run
    // from 60 to about 642. Odd clouds hang 70 lower, at y 160 instead of 90.
    for (int i = 0; i < 6; ++i) cloud(cr, 60 + i * w / 5.5, 90 + (i % 2) * 70, 1.1);
    sparkles(cr, w, h * 0.5, 30, 3, 0.8);
    // A row of candy-coloured shops along the street.
    const double base = h * 0.62;
    // This front ends at base + 10, and the street painted from `base` downwards covers the extra
    // strip. The other two fronts end exactly at `base`.
    shopFront(cr, -20, base - 230, 240, 240, pal::STRAWBERRY_PALE, pal::STRAWBERRY, "");
    // The chocolate shop stands tallest, its sign above the ladies' hair and under the title.
    const double signY = h - HOME_SIGN_CENTER[device].y, signW = w * 0.5, signH = 44;
    // `signY` is flipped from a y-up point and serves twice, as the top of this front and as the
    // middle of the sign. The height is base - signY, so the sign has to lie above the street
    // line.
    shopFront(cr, w / 2 - 125, signY, 250, base - signY, pal::CREAM, pal::CHOC_MILK, "");
    // Drawn after the front so that it lies across its top edge, 22 above and 22 below.
    roundRect(cr, w / 2 - signW / 2, signY - signH / 2, signW, signH, 12);
    fillOutline(cr, pal::CREAM, 3.5);
    const std::string sign = "Chocolate Shop";
    // The text gets 15 free on either side of the board and 62% of its height: with w = 640 the
    // sign is 320 wide and the text must fit 290 by about 27.
    text(cr, sign, w / 2, signY, fitText(cr, sign, signW - 30, signH * 0.62), pal::CHOC_DARK);
    shopFront(cr, w - 200, base - 220, 240, 220, pal::MINT_LIGHT, pal::MINT, "");
    cairo_rectangle(cr, 0, base, w, h - base);
    fillGradient(cr, 0, base, pal::hex(0xF7D6B5), 0, h, pal::CHOC_LIGHT);
    strokeOutline(cr, 3);
    // Whole rows are 60 apart, so the row number y / 60 grows by one each time and its parity
    // shifts every second row by 40, half the 80 step. With h = 960 the rows start at y 635 (10,
    // even, no shift), then 695 (11, odd, shifted).
    for (double y = base + 40; y < h; y += 60)
        for (double x = (static_cast<int>(y) / 60 % 2) * 40; x < w; x += 80) {
            roundRect(cr, x, y, 70, 28, 8);
            color(cr, pal::WHITE, 0.18);
            cairo_fill(cr);
        }
}

// Works in a fixed space of 600 by 240. It is a picture of its own and is also drawn, scaled, by
// splash(), which centres it with half of these numbers, so a change of size here must be made
// there too.
void homeTitle(cairo_t* cr) {
    const double w = 600, h = 240;
    cairo_save(cr);
    // Drips of chocolate hang under the badge.
    for (int i = 0; i < 6; ++i) {
        // The drips start at y 170 and the badge, painted next, covers them down to 200. Their
        // lengths of 46, 58 and 70 therefore show 16, 28 and 40, and the longest just reaches the
        // bottom edge at 240.
        const double x = 110 + i * 76;
        roundRect(cr, x, h - 70, 22, 46 + (i % 3) * 12, 11);
        fillOutline(cr, pal::CHOC, 3);
    }
    roundRect(cr, 30, 40, w - 60, h - 80, 70);
    fillShaded(cr, pal::STRAWBERRY_LIGHT, 30, 40, w - 60, h - 80);
    strokeOutline(cr, 5);
    roundRect(cr, 44, 54, w - 88, h - 108, 60);
    color(cr, pal::WHITE, 0.35);
    lineWidthPx(cr, 4);
    cairo_stroke(cr);
    text(cr, "Sugarwhirl", w / 2, h / 2 - 6, 96, pal::CREAM, 7, pal::CHOC_DARK);
    // Stars sit at x 60, 180, 300, 420 and 540, in turn on the lower edge (even) and the upper
    // edge (odd) of the badge.
    for (int i = 0; i < 5; ++i) {
        star(cr, 60 + i * 120, i % 2 ? 36 : 214, 16, 7, 5);
        fillOutline(cr, pal::GOLD, 3);
    }
    cairo_restore(cr);
}

// Draws a ribbon 320 wide. The two tails come first because they reach in to x 40 and w - 40, and
// the band from 34 to w - 34 must cover their inner ends.
void caption(cairo_t* cr, const std::string& name, Rgb c) {
    const double w = 320;
    cairo_move_to(cr, 10, 40);
    cairo_line_to(cr, 40, 30);
    cairo_line_to(cr, 40, 90);
    cairo_line_to(cr, 10, 98);
    cairo_line_to(cr, 26, 66);
    cairo_close_path(cr);
    fillOutline(cr, pal::shadow(c), 3.5);
    // The right tail mirrors the left one: each x becomes w - x and the heights stay the same.
    cairo_move_to(cr, w - 10, 40);
    cairo_line_to(cr, w - 40, 30);
    cairo_line_to(cr, w - 40, 90);
    cairo_line_to(cr, w - 10, 98);
    cairo_line_to(cr, w - 26, 66);
    cairo_close_path(cr);
    fillOutline(cr, pal::shadow(c), 3.5);
    roundRect(cr, 34, 20, w - 68, 76, 26);
    fillShaded(cr, c, 34, 20, w - 68, 76);
    strokeOutline(cr, 4);
    // The size is fitted to 220 by 50, which keeps a name clear of the band's rounded ends.
    text(cr, name, w / 2, 58, fitText(cr, name, w - 100, 50), pal::WHITE, 4, pal::CHOC_DARK);
    cairo_save(cr);
    cairo_translate(cr, w / 2, 12);
    heart(cr, 0, 0, 12);
    fillOutline(cr, pal::STRAWBERRY, 3);
    cairo_restore(cr);
}

// The town map: grass, a river, roads between the places, trees and flowers; without roads for
// the sides of a landscape frame.
void mapBg(cairo_t* cr, double w, double h, int device, bool roads = true) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillGradient(cr, 0, 0, pal::hex(0xBFEFC0), 0, h, pal::hex(0x9EDB9A));
    // The gradient fill leaves its path in place, which is what lets strokeOutline follow it
    // elsewhere. Here it must be dropped, or the river's strokes would also run round the whole
    // picture.
    cairo_new_path(cr);
    cairo_move_to(cr, -20, h * 0.44);
    // The river starts and ends 20 outside the picture, so its cut ends are not seen.
    cairo_curve_to(cr, w * 0.3, h * 0.36, w * 0.6, h * 0.54, w + 20, h * 0.46);
    color(cr, pal::OUTLINE);
    lineWidthPx(cr, 60);
    // The path is kept for a second, narrower stroke: 52 of blue over 60 of dark leaves a bank
    // line of 4 on each side.
    cairo_stroke_preserve(cr);
    color(cr, pal::SKY);
    lineWidthPx(cr, 52);
    cairo_stroke(cr);
    // Gives the centre of place i (0 to 6) on this device, turned from y-up to y-down. Both the
    // roads and the tree-free zones use it.
    auto P = [&](int i) {
        const Point p = MAP_PLACE_CENTER[i][device];
        return Point{p.x, h - p.y};
    };
    // Each pair joins two place numbers as P takes them. Every place has two or three roads, so
    // none is cut off.
    const int road[][2] = {{0, 1}, {0, 2}, {1, 3}, {2, 3}, {2, 4}, {3, 5}, {4, 5}, {4, 6}, {5, 6}};
    for (auto& r : road) {
        // With no roads the path stays empty and the three strokes below paint nothing. The trees
        // and flowers still draw the same random numbers, so they land in the same spots in both
        // kinds of map.
        if (!roads) break;
        const Point a = P(r[0]), b = P(r[1]);
        cairo_move_to(cr, a.x, a.y);
        // Both control points share the middle x, so a road leaves and arrives level and bends in
        // between. From (100, 200) to (300, 400) they are (200, 200) and (200, 400); places
        // straight above each other get a straight road.
        cairo_curve_to(cr, (a.x + b.x) / 2, a.y, (a.x + b.x) / 2, b.y, b.x, b.y);
    }
    color(cr, pal::OUTLINE);
    lineWidthPx(cr, 44);
    // All roads form one path and are stroked together, first dark, then light. Stroked one by
    // one, the dark edge of a later road would cut across an earlier one where they meet.
    cairo_stroke_preserve(cr);
    color(cr, pal::hex(0xF7E2C0));
    lineWidthPx(cr, 36);
    cairo_stroke_preserve(cr);
    color(cr, pal::WHITE, 0.7);
    lineWidthPx(cr, 3);
    const double dash[] = {14, 16};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    // The dash pattern stays set on the context after the stroke, so it is cleared here; otherwise
    // the outlines of the trees would be dashed.
    cairo_set_dash(cr, nullptr, 0, 0);
    // The fixed seed gives the same layout in every run. Adding or removing a draw from `r` moves
    // all that follows, flowers included.
    Rand r(17);
    for (int i = 0; i < 26; ++i) {
        const double x = r.range(0, w), y = r.range(0, h);
        bool nearPlace = false;
        // A tree is refused inside a box of 280 by 300 round any place. Its two numbers are
        // already drawn by then, so a refusal does not shift the next trees, but fewer than 26 may
        // be left.
        for (int p = 0; p < 7; ++p) {
            const Point c = P(p);
            if (std::fabs(c.x - x) < 140 && std::fabs(c.y - y) < 150) nearPlace = true;
        }
        if (nearPlace) continue;
        // The trunk goes down to y + 22 and comes first; the crown reaches y + 14 and hides all
        // but the last 8.
        cairo_rectangle(cr, x - 5, y, 10, 22);
        fillOutline(cr, pal::CHOC_MILK, 2.5);
        ellipse(cr, x, y - 10, 26, 24);
        // The shading box is the crown's bounds: radii 26 and 24 round (x, y - 10) give x - 26, y
        // - 34, 52 and 48. Move one and the other must follow.
        fillShaded(cr, i % 3 ? pal::LEAF : pal::STRAWBERRY_LIGHT, x - 26, y - 34, 52, 48);
        strokeOutline(cr, 3);
    }
    // Flowers come last and skip the test for places, so they may lie on roads, river and trees.
    for (int i = 0; i < 60; ++i) {
        flower(cr, r.range(0, w), r.range(0, h), 6, 5, 0.4);
        color(cr, i % 2 ? pal::WHITE : pal::STRAWBERRY_PALE, 0.9);
        cairo_fill(cr);
    }
}

void mapButton(cairo_t* cr, const std::string& label, Rgb c) {
    const double w = 220, h = 70;
    roundRect(cr, 6, 8, w - 12, h - 14, 24);
    fillShaded(cr, c, 6, 8, w - 12, h - 14);
    strokeOutline(cr, 4);
    roundRect(cr, 14, 14, w - 28, 14, 7);
    color(cr, pal::WHITE, 0.35);
    cairo_fill(cr);
    // The label sits at y 36, the middle of the body from 8 to 64, not of the picture. It comes
    // after the pale strip, which would otherwise wash over it.
    text(cr, label, w / 2, h / 2 + 1, fitText(cr, label, w - 36, 34), pal::WHITE, 3.5,
         pal::CHOC_DARK);
}

void spaBg(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillGradient(cr, 0, 0, pal::MINT_LIGHT, 0, h, pal::hex(0xE6FAF4));
    cairo_new_path(cr);
    // Tiles of 58 on a step of 64 leave joints of 6, and odd rows are shifted by half a step. They
    // run down the full height; the lower panel then covers those below h * 0.7.
    for (double y = 0; y < h; y += 64)
        for (double x = (static_cast<int>(y / 64) % 2) * 32; x < w; x += 64) {
            roundRect(cr, x + 3, y + 3, 58, 58, 8);
            color(cr, pal::WHITE, 0.35);
            cairo_fill(cr);
        }
    // A lower wall panel with a pink stripe.
    cairo_rectangle(cr, 0, h * 0.7, w, h * 0.3);
    fillGradient(cr, 0, h * 0.7, pal::MINT, 0, h, pal::shadow(pal::MINT));
    strokeOutline(cr, 3);
    cairo_rectangle(cr, 0, h * 0.7, w, 14);
    fillOutline(cr, pal::STRAWBERRY_LIGHT, 3);
    for (double x = 40; x < w; x += 80) {
        roundRect(cr, x - 26, h * 0.74, 52, h * 0.22, 10);
        color(cr, pal::WHITE, 0.18);
        cairo_fill(cr);
    }
    // A round mirror with a shine.
    ellipse(cr, w / 2, h * 0.36, w * 0.42, h * 0.3);
    // The frame is what remains of this larger ellipse once the glass is laid on it: 0.04 of the
    // width at the sides and 0.03 of the height at top and bottom.
    fillOutline(cr, pal::CREAM_DARK, 6);
    ellipse(cr, w / 2, h * 0.36, w * 0.38, h * 0.27);
    fillGradient(cr, 0, h * 0.1, pal::hex(0xE3F4FF), 0, h * 0.6, pal::hex(0xBFE3F5));
    strokeOutline(cr, 3);
    cairo_save(cr);
    ellipse(cr, w / 2, h * 0.36, w * 0.38, h * 0.27);
    // The streaks run well past the mirror, from h * 0.7 up to 0, so the glass is used as a clip.
    // The restore below lifts it; without that the shelves and bubbles would be cut to the mirror
    // as well.
    cairo_clip(cr);
    for (double d : {0.0, 70.0}) {
        cairo_move_to(cr, w * 0.2 + d, h * 0.7);
        cairo_line_to(cr, w * 0.2 + d + 40, h * 0.7);
        cairo_line_to(cr, w * 0.8 + d + 40, 0);
        cairo_line_to(cr, w * 0.8 + d, 0);
        cairo_close_path(cr);
        color(cr, pal::WHITE, 0.25);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Shelves with a candle, rolled towels and a leafy plant on each side.
    for (double sx : {0.0, w - 110}) {
        // `sx` is the left edge of a shelf's 110 wide strip, and everything on it is placed from
        // there. The shelf's top is at h * 0.52, where candle, towels and pot all stand.
        roundRect(cr, sx + 6, h * 0.52, 100, 16, 6);
        fillOutline(cr, pal::CHOC_LIGHT, 3);
        roundRect(cr, sx + 14, h * 0.52 - 44, 22, 44, 6);
        fillOutline(cr, pal::CREAM, 3);
        ellipse(cr, sx + 25, h * 0.52 - 54, 6, 10);
        fillOutline(cr, pal::GOLD, 2);
        // The towels are 20 high and their centres 20 apart, so the second rests on the first.
        for (int t = 0; t < 2; ++t) {
            ellipse(cr, sx + 56, h * 0.52 - 10 - t * 20, 16, 10);
            fillShaded(cr, t ? pal::STRAWBERRY_PALE : pal::LILAC_LIGHT, sx + 40,
                       h * 0.52 - 20 - t * 20, 32, 20);
            strokeOutline(cr, 2.5);
        }
        roundRect(cr, sx + 76, h * 0.52 - 26, 24, 26, 5);
        fillOutline(cr, pal::STRAWBERRY_LIGHT, 2.5);
        for (int l = -1; l <= 1; ++l) {
            cairo_save(cr);
            // The origin moves to the middle of the pot's rim and each leaf is drawn from there
            // upwards, so turning it by -0.6, 0 or 0.6 radians fans the leaves out from one point.
            // The save and restore round each leaf keep the turns from adding up.
            cairo_translate(cr, sx + 88, h * 0.52 - 26);
            cairo_rotate(cr, l * 0.6);
            ellipse(cr, 0, -20, 8, 20);
            fillShaded(cr, pal::LEAF, -8, -40, 16, 40);
            strokeOutline(cr, 2.5);
            cairo_restore(cr);
        }
    }
    // Bubbles drifting up the wall.
    Rand r(12);
    for (int i = 0; i < 18; ++i) {
        // The heights keep the bubbles on the lower panel, which starts at h * 0.7, and the
        // centres stay 10 away from the sides.
        const double x = r.range(10, w - 10), y = r.range(h * 0.72, h * 0.98), s = r.range(6, 16);
        ellipse(cr, x, y, s, s);
        color(cr, pal::WHITE, 0.35);
        // The fill keeps the path so that the same circle can be stroked as a brighter rim.
        cairo_fill_preserve(cr);
        color(cr, pal::WHITE, 0.8);
        lineWidthPx(cr, 2);
        cairo_stroke(cr);
    }
    sparkles(cr, w, h * 0.6, 20, 5, 0.7);
}

void dressBg(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillGradient(cr, 0, 0, pal::LILAC_LIGHT, 0, h, pal::hex(0xF6EEFF));
    cairo_new_path(cr);
    for (double x = 0; x < w; x += 48) {
        cairo_rectangle(cr, x, 0, 20, h * 0.7);
        color(cr, pal::WHITE, 0.25);
        cairo_fill(cr);
    }
    // Curtains, a rail with hangers and a round rug where the lady stands.
    for (double s : {0.0, 1.0}) {
        // `s` only tells the sides apart: 0 is the curtain at the left edge, 1 the one that ends
        // at the right edge.
        const double x = s ? w - 90 : 0;
        cairo_rectangle(cr, x, 0, 90, h * 0.72);
        fillShaded(cr, pal::STRAWBERRY_LIGHT, x, 0, 90, h * 0.72);
        strokeOutline(cr, 3.5);
        // Three folds at 22, 44 and 66 divide the 90 wide curtain. They are gathered in one path
        // and stroked once after the loop.
        for (int i = 1; i < 4; ++i) {
            cairo_move_to(cr, x + i * 22, 0);
            cairo_line_to(cr, x + i * 22, h * 0.72);
        }
        color(cr, pal::shadow(pal::STRAWBERRY_LIGHT));
        lineWidthPx(cr, 2);
        cairo_stroke(cr);
    }
    // The floor starts where the curtains end and is painted after them, so its outline runs over
    // their lower edge.
    cairo_rectangle(cr, 0, h * 0.72, w, h * 0.28);
    fillGradient(cr, 0, h * 0.72, pal::hex(0xE8C9A8), 0, h, pal::CHOC_LIGHT);
    strokeOutline(cr, 3);
    // The rug is centred at 0.4 of the width, left of the middle: with w = 640 it spans about 38
    // to 474. The smaller ellipse inside it is only a ring.
    ellipse(cr, w * 0.4, h * 0.8, w * 0.34, 40);
    fillOutline(cr, pal::STRAWBERRY_PALE, 3.5);
    ellipse(cr, w * 0.4, h * 0.8, w * 0.26, 28);
    color(cr, pal::WHITE, 0.5);
    lineWidthPx(cr, 3);
    cairo_stroke(cr);
    sparkles(cr, w, h * 0.7, 24, 9, 0.8);
}

// Serves upright and wide pictures alike, so positions are shares of w and h, while the title,
// bonbons and text are sized by one factor `s`.
void splash(cairo_t* cr, double w, double h) {
    sky(cr, w, h, pal::hex(0xFF9EB5), pal::hex(0xFFE3EC));
    for (int i = 0; i < 8; ++i) {
        // Radii grow from 90 by 110 up to 860. The rings are 30 wide, which leaves 80 between
        // them, and the outer ones run off the picture.
        ellipse(cr, w / 2, h * 0.45, 90 + i * 110, 90 + i * 110);
        color(cr, pal::WHITE, 0.08);
        lineWidthPx(cr, 30);
        cairo_stroke(cr);
    }
    sparkles(cr, w, h, 50, 21, 0.9);
    cairo_save(cr);
    // The smaller ratio wins, so the title fits both ways. At 640 by 960 it is min(1, 1.07) = 1;
    // at 960 by 640 it is min(1.5, 0.71) = 0.71 and the title becomes about 427 wide.
    const double s = std::min(w / 640, h / 900);
    // Half the title's size, scaled, is taken off so that its centre falls on (w / 2, h * 0.3).
    // The move must come before the scaling, or the offset would be scaled too.
    cairo_translate(cr, w / 2 - 300 * s, h * 0.3 - 120 * s);
    cairo_scale(cr, s, s);
    homeTitle(cr);
    cairo_restore(cr);
    // A tray of bonbons under the title.
    for (int i = 0; i < 5; ++i) {
        // The restore above has ended the scaling, so from here on `s` is multiplied in by hand.
        // The bonbons are 64 wide on a step of 80, two on each side of the middle one.
        const double x = w / 2 + (i - 2) * 80 * s, y = h * 0.56;
        ellipse(cr, x, y, 32 * s, 28 * s);
        fillShaded(cr, i % 2 ? pal::CHOC : pal::CHOC_MILK, x - 32 * s, y - 28 * s, 64 * s, 56 * s);
        strokeOutline(cr, 3.5);
        cairo_move_to(cr, x - 18 * s, y - 6 * s);
        cairo_curve_to(cr, x - 6 * s, y - 16 * s, x + 6 * s, y + 4 * s, x + 18 * s, y - 6 * s);
        color(cr, i % 2 ? pal::STRAWBERRY_LIGHT : pal::CREAM);
        lineWidthPx(cr, 4);
        cairo_stroke(cr);
    }
    text(cr, "Loading...", w / 2, h * 0.72, 40 * s, pal::WHITE, 3.5, pal::CHOC_DARK);
}

}  // namespace

void addSceneJobs(Jobs& jobs) {
    const char* dev[3] = {"i4", "i5", "ipad"};
    for (int d = 0; d < 3; ++d) {
        const Point size = DESIGN_SIZE_PORTRAIT[d];
        background(jobs, std::string("home/") + dev[d] + ".png", size,
                   [d](cairo_t* cr, double w, double h) { homeBg(cr, w, h, d); });
        background(jobs, std::string("map/") + dev[d] + ".png", size,
                   [d](cairo_t* cr, double w, double h) { mapBg(cr, w, h, d); });
        background(jobs, plain_sides::sideOf(std::string("map/") + dev[d] + ".png"), size,
                   [d](cairo_t* cr, double w, double h) { mapBg(cr, w, h, d, false); });
        background(jobs, std::string("backgrounds/spa-") + dev[d] + ".png", size, spaBg);
        background(jobs, std::string("backgrounds/dresslady-") + dev[d] + ".png", size, dressBg);
        background(jobs, std::string("menu/loadingbg/") + dev[d] + ".png", size, splash);
    }
    const char* sizes[3] = {"640x960", "640x1136", "768x1024"};
    for (int d = 0; d < 3; ++d) {
        background(jobs, std::string("loadings/ZOR/portrait/") + sizes[d] + ".png",
                   DESIGN_SIZE_PORTRAIT[d], splash);
        background(jobs, std::string("loadings/ZOR/landscape/") + sizes[d] + ".png",
                   DESIGN_SIZE_LANDSCAPE[d], splash);
    }
    for (const char* o : {"portrait", "landscape"}) {
        const bool land = std::string(o) == "landscape";
        const double fw = land ? 520 : 440;
        addPicture(jobs, std::string("loadings/ZOR/") + o + "/2.png", static_cast<int>(fw), 56,
                   false, [fw](cairo_t* cr) {
                       roundRect(cr, 3, 3, fw - 6, 50, 25);
                       fillShaded(cr, pal::CREAM, 3, 3, fw - 6, 50);
                       strokeOutline(cr, 4);
                       roundRect(cr, 10, 10, fw - 20, 36, 18);
                       color(cr, pal::CHOC_DARK, 0.85);
                       cairo_fill(cr);
                   });
        addPicture(jobs, std::string("loadings/ZOR/") + o + "/1.png", static_cast<int>(fw - 20), 36,
                   false, [fw](cairo_t* cr) {
                       roundRect(cr, 0, 0, fw - 20, 36, 18);
                       fillGradient(cr, 0, 0, pal::STRAWBERRY_LIGHT, 0, 36, pal::STRAWBERRY);
                       cairo_new_path(cr);
                       for (double x = -20; x < fw; x += 28) {
                           cairo_move_to(cr, x, 36);
                           cairo_line_to(cr, x + 14, 36);
                           cairo_line_to(cr, x + 30, 0);
                           cairo_line_to(cr, x + 16, 0);
                           cairo_close_path(cr);
                       }
                       cairo_save(cr);
                       roundRect(cr, 0, 0, fw - 20, 36, 18);
                       cairo_clip(cr);
                       color(cr, pal::WHITE, 0.25);
                       cairo_fill(cr);
                       cairo_restore(cr);
                       roundRect(cr, 8, 4, fw - 36, 8, 4);
                       color(cr, pal::WHITE, 0.45);
                       cairo_fill(cr);
                   });
    }
    addPicture(jobs, "home/title.png", 600, 240, false, homeTitle);
    const char* names[4] = {"Duvezez", "Deziv", "Zivezud", "Doduvu"};
    const Rgb capCol[4] = {pal::STRAWBERRY, pal::LILAC, pal::MINT, pal::CHOC_MILK};
    for (int i = 0; i < 4; ++i)
        addPicture(jobs, numbered("home/%d.png", i + 1), 320, 120, false,
                   [n = std::string(names[i]), c = capCol[i]](cairo_t* cr) { caption(cr, n, c); });

    struct Btn {
        const char* file;
        const char* label;
        Rgb c;
    };
    const Btn buttons[7] = {{"spa", "Spa", pal::MINT},
                            {"makeup", "Makeup", pal::STRAWBERRY},
                            {"dressup", "Dress Up", pal::LILAC},
                            {"competition", "Chocolate Room", pal::CHOC_MILK},
                            {"chocolateroom", "Chocolate Shop", pal::CHOC},
                            {"chocolateshop", "Street", pal::SKY},
                            {"shop", "Competition", pal::hex(0xE0508A)}};
    for (const Btn& b : buttons)
        addPicture(jobs, std::string("map/button/") + b.file + ".png", 220, 70, false,
                   [l = std::string(b.label), c = b.c](cairo_t* cr) { mapButton(cr, l, c); });
}

}  // namespace art
