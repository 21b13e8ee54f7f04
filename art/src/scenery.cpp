#include "scenery.h"

#include <cmath>
#include <vector>

namespace art {

namespace pal = palette;
using namespace geometry;

void sky(cairo_t* cr, double w, double h, Rgb top, Rgb bottom) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillGradient(cr, 0, 0, top, 0, h, bottom);
    cairo_new_path(cr);
}

void cloud(cairo_t* cr, double x, double y, double s) {
    for (int i = 0; i < 4; ++i) {
        ellipse(cr, x + (i - 1.5) * 26 * s, y - (i % 2) * 12 * s, 30 * s, 24 * s);
    }
    color(cr, pal::WHITE, 0.92);
    cairo_fill(cr);
}

void sparkles(cairo_t* cr, double w, double h, int count, unsigned seed, double alpha) {
    Rand r(seed);
    for (int i = 0; i < count; ++i) {
        star(cr, r.range(0, w), r.range(0, h), r.range(4, 9), 2, 4);
        color(cr, pal::WHITE, alpha);
        cairo_fill(cr);
    }
}

void shopFront(cairo_t* cr, double x, double y, double w, double h, Rgb wall, Rgb awning,
               const std::string& sign) {
    roundRect(cr, x, y, w, h, 10);
    fillShaded(cr, wall, x, y, w, h);
    strokeOutline(cr, 3.5);
    const int stripes = 6;
    for (int i = 0; i < stripes; ++i) {
        const double sx = x + i * w / stripes;
        cairo_move_to(cr, sx, y + h * 0.22);
        cairo_line_to(cr, sx + w / stripes, y + h * 0.22);
        cairo_curve_to(cr, sx + w / stripes, y + h * 0.32, sx, y + h * 0.32, sx, y + h * 0.22);
        cairo_line_to(cr, sx, y + h * 0.1);
        cairo_line_to(cr, sx + w / stripes, y + h * 0.1);
        cairo_close_path(cr);
        fillOutline(cr, i % 2 ? pal::WHITE : awning, 2.5);
    }
    roundRect(cr, x + w * 0.12, y + h * 0.42, w * 0.34, h * 0.4, 8);
    fillOutline(cr, pal::hex(0xCFEFFF), 3);
    roundRect(cr, x + w * 0.58, y + h * 0.44, w * 0.28, h * 0.56, 8);
    fillOutline(cr, pal::CHOC, 3);
    if (!sign.empty()) {
        roundRect(cr, x + w * 0.15, y - h * 0.08, w * 0.7, h * 0.16, 10);
        fillOutline(cr, pal::CREAM, 3);
        text(cr, sign, x + w / 2, y, fitText(cr, sign, w * 0.62, h * 0.12), pal::CHOC_DARK);
    }
}

// Where the lady stands on the show (y-down scene pixels): her feet and her centre line.
Spot ladySpot(double h, int d) {
    const Point c = SHOW_FIGURE_CENTER[static_cast<size_t>(d)];
    const double half = FIGURE_PICTURE.h / 2 * FIGURE_SCALE[static_cast<size_t>(d)];
    return {c.x, h - (c.y - half)};
}

// A floor from the line y0 down to y1 whose joints run to a vanishing point above it: rows
// grow towards the viewer, columns fan out. Tiles alternate two colours when `checker`.
void perspectiveFloor(cairo_t* cr, double w, double y0, double y1, double vx, double vy, Rgb a,
                      Rgb b, bool checker, int columns) {
    cairo_rectangle(cr, 0, y0, w, y1 - y0);
    fillGradient(cr, 0, y0, pal::shadow(a), 0, y1, a);
    cairo_new_path(cr);
    // Row lines: equal steps in depth are unequal on screen.
    std::vector<double> rows;
    const int n = 7;
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        rows.push_back(y0 + (y1 - y0) * t * t);
    }
    auto xAt = [&](double col, double y) {
        // Column `col` (0..columns) spread over a width three times the screen at the front.
        const double front = -w + col * (3 * w / columns);
        const double k = (y - vy) / (y1 - vy);
        return vx + (front - vx) * k;
    };
    if (checker) {
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < columns; ++c) {
                if ((r + c) % 2) continue;
                cairo_move_to(cr, xAt(c, rows[r]), rows[r]);
                cairo_line_to(cr, xAt(c + 1, rows[r]), rows[r]);
                cairo_line_to(cr, xAt(c + 1, rows[r + 1]), rows[r + 1]);
                cairo_line_to(cr, xAt(c, rows[r + 1]), rows[r + 1]);
                cairo_close_path(cr);
            }
        color(cr, b, 0.9);
        cairo_fill(cr);
    }
    for (int c = 0; c <= columns; ++c) {
        cairo_move_to(cr, xAt(c, y0), y0);
        cairo_line_to(cr, xAt(c, y1), y1);
    }
    for (double y : rows) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    color(cr, pal::OUTLINE, checker ? 0.12 : 0.25);
    lineWidthPx(cr, 1.5);
    cairo_stroke(cr);
    // A soft shadow where the floor meets the wall.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y0 + 24);
    cairo_pattern_add_color_stop_rgba(p, 0, pal::OUTLINE.r, pal::OUTLINE.g, pal::OUTLINE.b, 0.25);
    cairo_pattern_add_color_stop_rgba(p, 1, pal::OUTLINE.r, pal::OUTLINE.g, pal::OUTLINE.b, 0);
    cairo_rectangle(cr, 0, y0, w, 24);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A pool of light on the floor where she stands.
void lightPool(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, ry / rx);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, rx, 0, 2 * M_PI);
    fillRadial(cr, 0, 0, rx, c, alpha, c, 0);
    cairo_new_path(cr);
    cairo_restore(cr);
}

}  // namespace art
