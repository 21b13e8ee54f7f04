// The game's icon for the desktop: a heart of milk chocolate with cream drizzle and a cherry,
// on a strawberry tile under the chocolate shop's striped awning. Drawn in a 256-unit square
// and scaled to each size of the icon theme, outlines growing with it.
#include <cmath>
#include <filesystem>

#include "modules.h"

namespace art {

namespace pal = palette;

namespace {

// Outlines in units of the 256 square, never thinner than one pixel.
void outline(cairo_t* cr, double units, double scale, Rgb c = pal::OUTLINE) {
    color(cr, c);
    cairo_set_line_width(cr, std::max(units, 1.0 / scale));
    cairo_stroke(cr);
}

void drawIcon(cairo_t* cr, int size) {
    const double k = size / 256.0;
    cairo_scale(cr, k, k);
    const double line = size >= 48 ? 7 : 12;  // small icons need bolder lines to read

    // The tile.
    roundRect(cr, 8, 8, 240, 240, 56);
    fillGradient(cr, 0, 8, pal::STRAWBERRY_LIGHT, 0, 248, pal::STRAWBERRY);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // The awning: cream and strawberry stripes with a scalloped edge.
    cairo_new_path(cr);
    const int stripes = 5;
    const double sw = 240.0 / stripes;
    for (int i = 0; i < stripes; ++i) {
        const double x = 8 + i * sw;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + sw, 0);
        cairo_line_to(cr, x + sw, 62);
        cairo_arc(cr, x + sw / 2, 62, sw / 2, 0, M_PI);
        cairo_close_path(cr);
        color(cr, i % 2 ? pal::STRAWBERRY_PALE : pal::CREAM);
        if (size >= 24) {
            cairo_fill_preserve(cr);
            outline(cr, line * 0.6, k);
        } else {
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    roundRect(cr, 8, 8, 240, 240, 56);
    outline(cr, line, k);

    // The chocolate heart and its shadow on the tile.
    heart(cr, 128, 158, 92);
    color(cr, pal::shadow(pal::STRAWBERRY), 0.8);
    cairo_fill(cr);
    heart(cr, 128, 150, 92);
    fillShaded(cr, pal::CHOC_MILK, 20, 90, 216, 150);
    outline(cr, line, k);
    // A drizzle of cream across it.
    if (size >= 32) {
        cairo_save(cr);
        heart(cr, 128, 150, 88);
        cairo_clip(cr);
        cairo_move_to(cr, 20, 176);
        for (int j = 0; j < 6; ++j) cairo_rel_curve_to(cr, 9, -20, 27, -20, 36, 0);
        color(cr, pal::CREAM);
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    shine(cr, 52, 100, 60, 60, 0.5);

    // A cherry in the dip of the heart.
    cairo_move_to(cr, 130, 100);
    cairo_curve_to(cr, 134, 84, 146, 74, 160, 70);
    outline(cr, line * 0.8, k, pal::LEAF);
    ellipse(cr, 128, 112, 20, 19);
    fillShaded(cr, pal::hex(0xE8384F), 108, 93, 40, 38);
    outline(cr, line * 0.8, k);
    ellipse(cr, 121, 105, 5, 4);
    color(cr, pal::WHITE, 0.8);
    cairo_fill(cr);

    // Two sparkles.
    if (size >= 24) {
        star(cr, 210, 210, 20, 7, 4);
        color(cr, pal::GOLD);
        cairo_fill_preserve(cr);
        outline(cr, line * 0.5, k);
        star(cr, 46, 214, 13, 5, 4);
        color(cr, pal::WHITE);
        cairo_fill(cr);
    }
}

}  // namespace

int writeAppIcons(const std::string& outDir) {
    static const int sizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
    int written = 0;
    for (int s : sizes) {
        Canvas c(s, s);
        drawIcon(c.cr(), s);
        std::string px = std::to_string(s);
        if (c.save(outDir + "/hicolor/" + px + "x" + px + "/apps/sugarwhirl.png")) ++written;
    }
    return written == static_cast<int>(std::size(sizes)) ? written : 0;
}

}  // namespace art
