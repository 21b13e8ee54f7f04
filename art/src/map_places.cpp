// The map's places: each house says what is done inside it (a mirror and a towel at the spa, a
// lipstick at the makeup room, a dress in the boutique's window, a box of chocolates at the
// kitchen, a stage at each of the show's three places), and the small pictures of the town's
// idle life (a puff, a flag, a star). Drawn y-down on MAP_PLACE_PICTURE; the ornaments' points
// (geometry.h, y up) are flipped on the way.
#include <cmath>

#include "modules.h"
#include "scenery.h"

namespace art {

using namespace geometry;
namespace pal = palette;

namespace {

constexpr double W = MAP_PLACE_PICTURE.x, H = MAP_PLACE_PICTURE.y;
constexpr double GROUND = H - MAP_PLACE_GROUND;  // y-down line the house stands on

Point ornamentAt(int place, MapOrnamentKind kind) {
    for (const MapOrnament& o : MAP_ORNAMENTS)
        if (o.place == place && o.kind == kind) return {o.at.x, H - o.at.y};
    return {W / 2, H / 2};
}

// Walls from x0 to x1 between y0 and the ground, shaded, with a step along their foot.
void walls(cairo_t* cr, double x0, double x1, double y0, Rgb c) {
    roundRect(cr, x0, y0, x1 - x0, GROUND + 8 - y0, 10);
    fillShaded(cr, c, x0, y0, x1 - x0, GROUND + 8 - y0);
    strokeOutline(cr, 3.5);
}

void pitchedRoof(cairo_t* cr, double x0, double x1, double top, double eaves, Rgb c) {
    cairo_move_to(cr, x0, eaves);
    cairo_line_to(cr, (x0 + x1) / 2, top);
    cairo_line_to(cr, x1, eaves);
    cairo_close_path(cr);
    fillShaded(cr, c, x0, top, x1 - x0, eaves - top);
    strokeOutline(cr, 3.5);
    // Tiles: a few scalloped rows.
    cairo_save(cr);
    cairo_move_to(cr, x0, eaves);
    cairo_line_to(cr, (x0 + x1) / 2, top);
    cairo_line_to(cr, x1, eaves);
    cairo_close_path(cr);
    cairo_clip(cr);
    color(cr, pal::shadow(c), 0.55);
    lineWidthPx(cr, 2);
    for (double y = top + 22; y < eaves; y += 16)
        for (double x = x0 - 8 + (static_cast<int>(y) / 16 % 2) * 10; x < x1; x += 20) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + 10, y, 10, 0, M_PI);
        }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void pole(cairo_t* cr, Point top, double bottom) {
    cairo_rectangle(cr, top.x - 3, top.y - 4, 6, bottom - top.y + 4);
    fillOutline(cr, pal::CREAM_DARK, 2);
    ellipse(cr, top.x, top.y - 5, 6, 6);
    fillOutline(cr, pal::GOLD, 2);
}

void mirror(cairo_t* cr, double cx, double cy, double rx, double ry) {
    ellipse(cr, cx, cy, rx + 8, ry + 8);
    fillShaded(cr, pal::CREAM_DARK, cx - rx - 8, cy - ry - 8, 2 * rx + 16, 2 * ry + 16);
    strokeOutline(cr, 3);
    ellipse(cr, cx, cy, rx, ry);
    fillGradient(cr, cx, cy - ry, pal::hex(0xE3F4FF), cx, cy + ry, pal::hex(0xA9D8F2));
    strokeOutline(cr, 2.5);
    cairo_save(cr);
    ellipse(cr, cx, cy, rx, ry);
    cairo_clip(cr);
    for (double d : {0.0, 22.0}) {
        cairo_move_to(cr, cx - rx + d, cy + ry);
        cairo_line_to(cr, cx - rx + d + 12, cy + ry);
        cairo_line_to(cr, cx + d + 12, cy - ry);
        cairo_line_to(cr, cx + d, cy - ry);
        cairo_close_path(cr);
        color(cr, pal::WHITE, 0.45);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    for (int i = 0; i < 3; ++i) {
        star(cr, cx + rx + 4 - i * 10, cy - ry - 2 + i * 6, 6 - i, 2.5 - i * 0.5, 4);
        fillOutline(cr, pal::WHITE, 1.2);
    }
}

// A striped towel hanging over a rail.
void towel(cairo_t* cr, double x, double y, double w, double h) {
    roundRect(cr, x - 6, y - 4, w + 12, 8, 4);
    fillOutline(cr, pal::GOLD, 2);
    roundRect(cr, x, y, w, h, 6);
    fillShaded(cr, pal::STRAWBERRY_LIGHT, x, y, w, h);
    strokeOutline(cr, 2.5);
    for (double sy : {y + h * 0.62, y + h * 0.78}) {
        cairo_rectangle(cr, x + 1.5, sy, w - 3, 5);
        color(cr, pal::WHITE, 0.9);
        cairo_fill(cr);
    }
    cairo_move_to(cr, x + w * 0.5, y + 2);
    cairo_line_to(cr, x + w * 0.5, y + h * 0.5);
    color(cr, pal::shadow(pal::STRAWBERRY_LIGHT));
    lineWidthPx(cr, 1.5);
    cairo_stroke(cr);
}

void lipstick(cairo_t* cr, double cx, double bottom, double s) {
    // Case, gold ring, the red bullet cut on a slant.
    roundRect(cr, cx - 17 * s, bottom - 50 * s, 34 * s, 50 * s, 5 * s);
    fillShaded(cr, pal::STRAWBERRY, cx - 17 * s, bottom - 50 * s, 34 * s, 50 * s);
    strokeOutline(cr, 3);
    cairo_rectangle(cr, cx - 14 * s, bottom - 64 * s, 28 * s, 14 * s);
    fillShaded(cr, pal::GOLD, cx - 14 * s, bottom - 64 * s, 28 * s, 14 * s);
    strokeOutline(cr, 2.5);
    cairo_move_to(cr, cx - 11 * s, bottom - 64 * s);
    cairo_line_to(cr, cx - 11 * s, bottom - 92 * s);
    cairo_curve_to(cr, cx - 8 * s, bottom - 104 * s, cx + 4 * s, bottom - 112 * s, cx + 11 * s,
                   bottom - 114 * s);
    cairo_line_to(cr, cx + 11 * s, bottom - 64 * s);
    cairo_close_path(cr);
    fillShaded(cr, pal::hex(0xD7263D), cx - 11 * s, bottom - 114 * s, 22 * s, 50 * s);
    strokeOutline(cr, 2.5);
    cairo_move_to(cr, cx - 6 * s, bottom - 70 * s);
    cairo_line_to(cr, cx - 6 * s, bottom - 96 * s);
    color(cr, pal::WHITE, 0.55);
    lineWidthPx(cr, 3);
    cairo_stroke(cr);
}

// A dress on a stand: bodice, a bow at the waist, a full skirt with a frill.
void dress(cairo_t* cr, double cx, double top, double s, Rgb c) {
    cairo_move_to(cr, cx, top - 10 * s);
    cairo_line_to(cr, cx, top);
    strokeOutline(cr, 2);
    cairo_move_to(cr, cx - 12 * s, top);
    cairo_line_to(cr, cx + 12 * s, top);
    cairo_line_to(cr, cx + 9 * s, top + 24 * s);
    cairo_line_to(cr, cx + 30 * s, top + 62 * s);
    cairo_curve_to(cr, cx + 12 * s, top + 70 * s, cx - 12 * s, top + 70 * s, cx - 30 * s,
                   top + 62 * s);
    cairo_line_to(cr, cx - 9 * s, top + 24 * s);
    cairo_close_path(cr);
    fillShaded(cr, c, cx - 30 * s, top, 60 * s, 70 * s);
    strokeOutline(cr, 2.5);
    for (int i = 0; i < 6; ++i) {
        ellipse(cr, cx - 25 * s + i * 10 * s, top + 64 * s, 6 * s, 4 * s);
        fillOutline(cr, pal::WHITE, 1.5);
    }
    for (double d : {-1.0, 1.0}) {
        cairo_move_to(cr, cx, top + 24 * s);
        cairo_line_to(cr, cx + d * 10 * s, top + 18 * s);
        cairo_line_to(cr, cx + d * 10 * s, top + 30 * s);
        cairo_close_path(cr);
        fillOutline(cr, pal::STRAWBERRY, 1.5);
    }
    cairo_move_to(cr, cx, top + 70 * s);
    cairo_line_to(cr, cx, top + 84 * s);
    strokeOutline(cr, 2.5);
    roundRect(cr, cx - 12 * s, top + 82 * s, 24 * s, 5 * s, 2);
    fillOutline(cr, pal::CHOC_LIGHT, 1.5);
}

void bonbon(cairo_t* cr, double cx, double cy, double r, int kind) {
    const Rgb coat[4] = {pal::CHOC, pal::CHOC_MILK, pal::CHOC_DARK, pal::hex(0xF3E3C9)};
    if (kind % 2) {
        heart(cr, cx, cy, r * 1.1);
    } else {
        ellipse(cr, cx, cy, r, r * 0.9);
    }
    fillShaded(cr, coat[kind % 4], cx - r, cy - r, 2 * r, 2 * r);
    strokeOutline(cr, 2);
    cairo_move_to(cr, cx - r * 0.5, cy - r * 0.1);
    cairo_curve_to(cr, cx - r * 0.2, cy - r * 0.5, cx + r * 0.2, cy + r * 0.2, cx + r * 0.5,
                   cy - r * 0.2);
    color(cr, kind % 4 == 3 ? pal::CHOC : pal::CREAM, 0.9);
    lineWidthPx(cr, 2.5);
    cairo_stroke(cr);
}

// An open heart-shaped box of chocolates, its lid leaning behind it.
void chocolateBox(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx + 6 * s, cy - 26 * s);
    cairo_rotate(cr, 0.18);
    heart(cr, 0, 0, 44 * s);
    fillShaded(cr, pal::STRAWBERRY_LIGHT, -44 * s, -44 * s, 88 * s, 88 * s);
    strokeOutline(cr, 3);
    cairo_restore(cr);
    heart(cr, cx, cy, 46 * s);
    fillShaded(cr, pal::STRAWBERRY, cx - 46 * s, cy - 46 * s, 92 * s, 92 * s);
    strokeOutline(cr, 3);
    heart(cr, cx, cy + 2 * s, 38 * s);
    fillOutline(cr, pal::CREAM, 2);
    const Point at[5] = {{-14, -14}, {14, -14}, {-20, 4}, {20, 4}, {0, 18}};
    for (int i = 0; i < 5; ++i) bonbon(cr, cx + at[i].x * s, cy + at[i].y * s, 9 * s, i);
    ellipse(cr, cx, cy - 6 * s, 9 * s, 8 * s);
    fillShaded(cr, pal::CHOC_MILK, cx - 9 * s, cy - 14 * s, 18 * s, 16 * s);
    strokeOutline(cr, 2);
}

// A little stage: boards, a backdrop between red curtains drawn aside and a pool of light.
void stage(cairo_t* cr, double x0, double x1, double top, double floor, Rgb backdrop) {
    cairo_rectangle(cr, x0, top, x1 - x0, floor - top);
    fillGradient(cr, 0, top, backdrop, 0, floor, pal::shadow(backdrop));
    strokeOutline(cr, 3);
    const double w = x1 - x0;
    for (int s = 0; s < 2; ++s) {
        const double edge = s ? x1 : x0, m = s ? -1 : 1;
        cairo_move_to(cr, edge, top);
        cairo_line_to(cr, edge + m * w * 0.3, top);
        cairo_curve_to(cr, edge + m * w * 0.18, top + (floor - top) * 0.4, edge + m * w * 0.12,
                       top + (floor - top) * 0.7, edge + m * w * 0.16, floor);
        cairo_line_to(cr, edge, floor);
        cairo_close_path(cr);
        fillShaded(cr, pal::hex(0xD63447), std::min(edge, edge + m * w * 0.3), top, w * 0.3,
                   floor - top);
        strokeOutline(cr, 2.5);
    }
    // The valance, scalloped.
    cairo_move_to(cr, x0, top - 4);
    cairo_line_to(cr, x1, top - 4);
    cairo_line_to(cr, x1, top + 10);
    const int n = 6;
    for (int i = 0; i < n; ++i) {
        const double a = x1 - i * w / n, b = a - w / n;
        cairo_curve_to(cr, a - 4, top + 22, b + 4, top + 22, b, top + 10);
    }
    cairo_close_path(cr);
    fillShaded(cr, pal::hex(0xB71C3A), x0, top - 4, w, 26);
    strokeOutline(cr, 2.5);
    lightPool(cr, (x0 + x1) / 2, floor - 6, w * 0.24, 7, pal::hex(0xFFF3B0), 0.8);
}

// Seven scallops of an awning side by side, in two colours by turns: each hangs from `top` to
// `edge` and curves down to `low` at its middle.
struct Scallops {
    double x0, width, top, edge, low;
};
void scallopedAwning(cairo_t* cr, Scallops a, Rgb first, Rgb second, double outline) {
    for (int i = 0; i < 7; ++i) {
        const double x = a.x0 + i * a.width;
        cairo_move_to(cr, x, a.top);
        cairo_line_to(cr, x + a.width, a.top);
        cairo_line_to(cr, x + a.width, a.edge);
        cairo_curve_to(cr, x + a.width, a.low, x, a.low, x, a.edge);
        cairo_close_path(cr);
        fillOutline(cr, i % 2 ? second : first, outline);
    }
}

void window(cairo_t* cr, double x, double y, double w, double h) {
    roundRect(cr, x, y, w, h, 8);
    fillGradient(cr, 0, y, pal::hex(0xE3F4FF), 0, y + h, pal::hex(0xBFE3F5));
    strokeOutline(cr, 3);
}

void spa(cairo_t* cr) {
    cairo_arc(cr, W / 2, 112, 100, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    fillShaded(cr, pal::MINT, 50, 12, 200, 100);
    strokeOutline(cr, 3.5);
    for (double a : {-0.5, 0.0, 0.5}) {
        cairo_move_to(cr, W / 2 + std::sin(a) * 20, 16);
        cairo_curve_to(cr, W / 2 + std::sin(a) * 70, 40, W / 2 + std::sin(a) * 110, 80,
                       W / 2 + std::sin(a) * 120, 112);
    }
    color(cr, pal::WHITE, 0.4);
    lineWidthPx(cr, 3);
    cairo_stroke(cr);
    pole(cr, {W / 2, 6}, 14);
    // The steam vent on the dome.
    const Point vent = ornamentAt(0, MapOrnamentKind::Puff);
    roundRect(cr, vent.x - 9, vent.y, 18, 26, 3);
    fillOutline(cr, pal::CREAM_DARK, 2.5);
    roundRect(cr, vent.x - 12, vent.y - 3, 24, 8, 3);
    fillOutline(cr, pal::GOLD, 2);
    walls(cr, 40, 260, 104, pal::MINT_LIGHT);
    mirror(cr, W / 2 - 18, 150, 44, 36);
    towel(cr, 212, 126, 30, 58);
    // Bubbles beside the mirror.
    for (int i = 0; i < 4; ++i) {
        ellipse(cr, 62 + (i % 2) * 10, 176 - i * 16, 6 + i, 6 + i);
        fillOutline(cr, pal::WHITE, 1.5, 0.9);
    }
}

void makeup(cairo_t* cr) {
    pitchedRoof(cr, 24, 276, 18, 102, pal::STRAWBERRY);
    walls(cr, 40, 260, 98, pal::STRAWBERRY_PALE);
    // A round powder compact with its mirror in the left window.
    window(cr, 56, 116, 74, 62);
    ellipse(cr, 93, 156, 26, 14);
    fillShaded(cr, pal::GOLD, 67, 142, 52, 28);
    strokeOutline(cr, 2.5);
    ellipse(cr, 93, 152, 20, 9);
    fillOutline(cr, pal::hex(0xF7B6C6), 2);
    ellipse(cr, 93, 130, 22, 12);
    fillOutline(cr, pal::hex(0xDDF1FF), 2.5);
    // The house's sign: a lipstick taller than the door, its tip against the roof.
    lipstick(cr, 196, GROUND + 4, 1.0);
    for (int i = 0; i < 3; ++i) {
        heart(cr, 238, 130 + i * 22, 7);
        fillOutline(cr, pal::STRAWBERRY, 1.5);
    }
}

void dressUp(cairo_t* cr) {
    const Point flag = ornamentAt(2, MapOrnamentKind::Flag);
    pole(cr, flag, 70);
    pitchedRoof(cr, 24, 276, 20, 100, pal::LILAC);
    walls(cr, 40, 260, 96, pal::LILAC_LIGHT);
    // A scalloped awning over the big window with a dress on its stand.
    window(cr, 62, 118, 176, 82);
    scallopedAwning(cr, {56, 27, 104, 116, 128}, pal::LILAC, pal::WHITE, 2);
    dress(cr, W / 2, 132, 1.0, pal::STRAWBERRY_LIGHT);
    dress(cr, 92, 148, 0.6, pal::MINT);
    dress(cr, 208, 148, 0.6, pal::hex(0x8FD3FF));
}

void kitchen(cairo_t* cr) {
    const Point top = ornamentAt(3, MapOrnamentKind::Puff);
    roundRect(cr, top.x - 14, top.y, 28, 60, 3);
    fillOutline(cr, pal::CHOC_MILK, 3);
    roundRect(cr, top.x - 17, top.y - 4, 34, 10, 3);
    fillOutline(cr, pal::CHOC, 2.5);
    pitchedRoof(cr, 24, 276, 22, 100, pal::CHOC);
    walls(cr, 40, 260, 96, pal::CREAM);
    window(cr, 50, 118, 50, 46);
    window(cr, 200, 118, 50, 46);
    bonbon(cr, 75, 141, 13, 1);
    bonbon(cr, 225, 141, 13, 2);
    chocolateBox(cr, W / 2, 150, 0.95);
}

void chocolateShop(cairo_t* cr) {
    walls(cr, 34, 266, 60, pal::CREAM_DARK);
    // A heart sign above the awning.
    heart(cr, W / 2, 38, 24);
    fillShaded(cr, pal::CHOC, W / 2 - 24, 14, 48, 48);
    strokeOutline(cr, 3);
    scallopedAwning(cr, {24, 36, 64, 96, 110}, pal::CHOC_MILK, pal::CREAM, 3);
    // Through the shop's window: the stage the show puts up inside.
    stage(cr, 56, 244, 120, GROUND + 4, pal::hex(0xFFE9C4));
    for (int i = 0; i < 3; ++i) bonbon(cr, 128 + i * 22, GROUND - 14, 9, i);
}

void street(cairo_t* cr) {
    // An open-air stage between two lamps, under bunting.
    roundRect(cr, 36, 150, 228, GROUND + 8 - 150, 8);
    fillShaded(cr, pal::hex(0xD8C3A5), 36, 150, 228, GROUND + 8 - 150);
    strokeOutline(cr, 3.5);
    for (double x = 58; x < 264; x += 30) {
        cairo_move_to(cr, x, 152);
        cairo_line_to(cr, x, GROUND + 6);
    }
    color(cr, pal::shadow(pal::hex(0xD8C3A5)));
    lineWidthPx(cr, 2);
    cairo_stroke(cr);
    stage(cr, 70, 230, 70, 150, pal::hex(0xDDEBFF));
    for (double x : {34.0, 266.0}) {
        cairo_rectangle(cr, x - 4, 30, 8, GROUND - 30);
        fillOutline(cr, pal::OUTLINE, 1);
        ellipse(cr, x, 26, 15, 15);
        fillOutline(cr, pal::GOLD, 3);
    }
    cairo_move_to(cr, 34, 40);
    cairo_curve_to(cr, 100, 72, 200, 72, 266, 40);
    strokeOutline(cr, 2.5);
    for (int i = 0; i < 8; ++i) {
        const double t = (i + 0.5) / 8, x = 34 + t * 232, y = 40 + 4 * t * (1 - t) * 24;
        cairo_move_to(cr, x - 10, y);
        cairo_line_to(cr, x + 10, y);
        cairo_line_to(cr, x, y + 20);
        cairo_close_path(cr);
        fillOutline(cr, i % 3 == 0 ? pal::STRAWBERRY : i % 3 == 1 ? pal::MINT : pal::GOLD, 2);
    }
}

void competition(cairo_t* cr) {
    const Point flag = ornamentAt(6, MapOrnamentKind::Flag);
    pole(cr, flag, 52);
    roundRect(cr, 16, 46, 268, GROUND + 8 - 46, 12);
    fillShaded(cr, pal::hex(0xC62828), 16, 46, 268, GROUND + 8 - 46);
    strokeOutline(cr, 3.5);
    stage(cr, 40, 260, 78, GROUND + 4, pal::hex(0xFFE9A8));
    const Point c = ornamentAt(6, MapOrnamentKind::Star);
    for (double d : {-1.0, 1.0}) {
        cairo_arc(cr, c.x + d * 30, c.y - 8, 12, 0, 2 * M_PI);
        color(cr, pal::OUTLINE);
        lineWidthPx(cr, 7);
        cairo_stroke_preserve(cr);
        color(cr, pal::GOLD);
        lineWidthPx(cr, 3);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, c.x - 30, c.y - 26);
    cairo_line_to(cr, c.x + 30, c.y - 26);
    cairo_curve_to(cr, c.x + 30, c.y + 12, c.x + 16, c.y + 22, c.x, c.y + 22);
    cairo_curve_to(cr, c.x - 16, c.y + 22, c.x - 30, c.y + 12, c.x - 30, c.y - 26);
    fillShaded(cr, pal::GOLD, c.x - 30, c.y - 26, 60, 48);
    strokeOutline(cr, 3);
    cairo_rectangle(cr, c.x - 7, c.y + 22, 14, 14);
    fillOutline(cr, pal::GOLD, 2.5);
    roundRect(cr, c.x - 24, c.y + 36, 48, 14, 4);
    fillOutline(cr, pal::CHOC_MILK, 2.5);
    for (int i = 0; i < 5; ++i) {
        if (i == 2) continue;  // the flag's pole stands in the middle
        star(cr, 46 + i * 52, 30, 13, 5.5, 5);
        fillOutline(cr, pal::GOLD, 2.5);
    }
}

void puff(cairo_t* cr) {
    const Point bumps[5] = {{18, 30}, {32, 20}, {46, 28}, {26, 34}, {40, 34}};
    const double r[5] = {12, 15, 12, 10, 10};
    for (int i = 0; i < 5; ++i) ellipse(cr, bumps[i].x, bumps[i].y, r[i], r[i]);
    color(cr, pal::hex(0xCFC6D8));
    lineWidthPx(cr, 5);
    cairo_stroke_preserve(cr);
    color(cr, pal::WHITE);
    cairo_fill(cr);
    ellipse(cr, 28, 16, 6, 4);
    color(cr, pal::WHITE);
    cairo_fill(cr);
}

void flag(cairo_t* cr) {
    cairo_move_to(cr, 2, 3);
    cairo_curve_to(cr, 20, -2, 36, 8, 56, 4);
    cairo_line_to(cr, 44, 18);
    cairo_line_to(cr, 56, 32);
    cairo_curve_to(cr, 36, 36, 20, 26, 2, 31);
    cairo_close_path(cr);
    fillShaded(cr, pal::STRAWBERRY, 2, 2, 54, 30);
    strokeOutline(cr, 2.5);
    heart(cr, 22, 18, 8);
    fillOutline(cr, pal::WHITE, 1.5);
}

void twinkle(cairo_t* cr) {
    star(cr, 20, 20, 18, 5, 4);
    fillOutline(cr, pal::WHITE, 1.5);
    star(cr, 20, 20, 9, 3, 4, M_PI / 4);
    color(cr, pal::hex(0xFFF3B0));
    cairo_fill(cr);
}

}  // namespace

void addMapPlaceJobs(Jobs& jobs) {
    struct Place {
        const char* file;
        void (*draw)(cairo_t*);
    };
    const Place places[7] = {{"spa", spa},
                             {"makeup", makeup},
                             {"dressup", dressUp},
                             {"chocolateroom", kitchen},
                             {"chocolateshop", chocolateShop},
                             {"street", street},
                             {"competition", competition}};
    for (const Place& p : places)
        addPicture(jobs, std::string("map/") + p.file + ".png", static_cast<int>(W),
                   static_cast<int>(H), false, p.draw);
    addPicture(jobs, "map/idle/puff.png", 64, 48, false, puff);
    addPicture(jobs, "map/idle/flag.png", 60, 36, false, flag);
    addPicture(jobs, "map/idle/star.png", 40, 40, false, twinkle);
}

}  // namespace art
