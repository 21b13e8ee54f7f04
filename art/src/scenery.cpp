#include "scenery.h"

#include <cmath>

namespace art {

namespace pal = palette;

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

}  // namespace art
