/*
 * Draws the bench tools with cairo: handles, dishes, jars, brushes, pencils, upright tubes and
 * colour palettes. tool() adds a picture whose drawing function runs in a y-up view, and the shape
 * functions paint into the context they are handed. They share no state but that context, whose
 * path, line cap and transform carry over from one call to the next. Parts are painted from back
 * to front, often as a fill that leaves its path for the outline stroke after it. Brush and pencil
 * first turn the axes towards the tip, so their parts can be laid out straight.
 */
#include "toolkit.h"

#include <cmath>

#include "modules.h"

namespace art {

namespace pal = palette;

void tool(Jobs& jobs, const std::string& path, int w, int h, std::function<void(cairo_t*)> fn) {
    // The size and fn are copied into the job, so it does not depend on the caller's variables
    // when it draws.
    addPicture(jobs, path, w, h, false, [w, h, fn](cairo_t* cr) {
        viewYUp(cr, {0, 0, double(w), double(h)}, h);
        fn(cr);
    });
}

// A straight handle from (x0, y0) to (x1, y1), width w.
void stick(cairo_t* cr, double x0, double y0, double x1, double y1, double w, Rgb c) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    // One path is stroked three times, each time narrower: for w = 10 the widths are 15, 10 and 3,
    // which leaves a dark rim of 2.5 on each side. The first two strokes must preserve the path,
    // as a plain cairo_stroke clears it. The round cap stays set on cr afterwards.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    color(cr, pal::OUTLINE);
    lineWidthPx(cr, w + 5);
    cairo_stroke_preserve(cr);
    color(cr, c);
    lineWidthPx(cr, w);
    cairo_stroke_preserve(cr);
    color(cr, pal::highlight(c), 0.8);
    lineWidthPx(cr, w * 0.3);
    cairo_stroke(cr);
}

void dish(cairo_t* cr, double w, double h, Rgb c) {
    cairo_move_to(cr, 6, h * 0.55);
    cairo_curve_to(cr, 10, 4, w - 10, 4, w - 6, h * 0.55);
    cairo_close_path(cr);
    fillShaded(cr, c, 6, 4, w - 12, h * 0.55);
    strokeOutline(cr, 3.5);
    // The ellipse comes last to cover the straight edge left by closing the path. Its radius makes
    // it end at x = 6 and w - 6, just where the bowl does.
    ellipse(cr, w / 2, h * 0.55, w / 2 - 6, h * 0.16);
    fillOutline(cr, lighten(c, 0.4), 3.5);
}

void jar(cairo_t* cr, double w, double h, Rgb body, Rgb lid, const std::string& label) {
    roundRect(cr, 10, 6, w - 20, h * 0.7, 14);
    fillShaded(cr, body, 10, 6, w - 20, h * 0.7);
    strokeOutline(cr, 3.5);
    // The lid laps over the body and so has to follow it: with h = 100 the body reaches y = 76 and
    // the lid spans 66 to 92.
    roundRect(cr, 6, h * 0.66, w - 12, h * 0.26, 8);
    fillShaded(cr, lid, 6, h * 0.66, w - 12, h * 0.26);
    strokeOutline(cr, 3.5);
    roundRect(cr, 18, h * 0.2, w - 36, h * 0.3, 8);
    fillOutline(cr, pal::CREAM, 2.5);
    if (!label.empty()) {
        cairo_save(cr);
        // Text would stand on its head in the y-up view, so y is flipped and the position negated:
        // -h * 0.35 lands at h * 0.35, the middle of the cream panel.
        cairo_scale(cr, 1, -1);
        text(cr, label, w / 2, -h * 0.35, std::min(22.0, fitText(cr, label, w - 44, 22)),
             pal::CHOC);
        cairo_restore(cr);
    }
    shine(cr, 10, 6, w - 20, h * 0.7);
}

void brushTool(cairo_t* cr, Point tip, double w, Rgb handle, Rgb bristle, bool flat, bool loaded,
               Rgb load) {
    // Handle from the lower right up to a ferrule under the bristles at the tip.
    const Point base = {w - 12, 10};
    // This point lies 28% of the way from the tip back to the base: with base (100, 10) and tip
    // (20, 110) it is (42.4, 82), and len below comes to about 35.9.
    const Point fer = {tip.x + (base.x - tip.x) * 0.28, tip.y - (tip.y - base.y) * 0.28};
    stick(cr, base.x, base.y, fer.x, fer.y, 10, handle);
    const double a = std::atan2(tip.y - fer.y, tip.x - fer.x);
    cairo_save(cr);
    cairo_translate(cr, fer.x, fer.y);
    // From here the ferrule is the origin and local +y runs to the tip at (0, len). Both bristle
    // shapes peak at len + 1.
    cairo_rotate(cr, a - M_PI / 2);
    const double len = std::hypot(tip.x - fer.x, tip.y - fer.y);
    roundRect(cr, -8, -10, 16, 16, 3);
    fillShaded(cr, pal::hex(0xC9D1DC), -8, -10, 16, 16);
    strokeOutline(cr, 2.5);
    cairo_move_to(cr, -8, 4);
    if (flat) {
        cairo_line_to(cr, -9, len - 2);
        cairo_curve_to(cr, -6, len + 2, 6, len + 2, 9, len - 2);
    } else {
        cairo_curve_to(cr, -16, len * 0.5, -8, len, 0, len + 1);
        cairo_curve_to(cr, 8, len, 16, len * 0.5, 8, 4);
    }
    cairo_line_to(cr, 8, 4);
    cairo_close_path(cr);
    fillShaded(cr, bristle, -12, 4, 24, len);
    strokeOutline(cr, 2.5);
    if (loaded) {
        ellipse(cr, 0, len * 0.8, 9, len * 0.2);
        color(cr, load, 0.95);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void pencil(cairo_t* cr, Point tip, double w, Rgb c, double thick) {
    const Point base = {w - thick, thick};
    const double a = std::atan2(tip.y - base.y, tip.x - base.x);
    const double len = std::hypot(tip.x - base.x, tip.y - base.y);
    cairo_save(cr);
    cairo_translate(cr, base.x, base.y);
    cairo_rotate(cr, a - M_PI / 2);
    const double hw = thick / 2;
    // The barrel ends at len - 28, where the cone takes over, so the tip must lie well over 28
    // units from the base.
    roundRect(cr, -hw, -2, thick, len - 26, 4);
    fillGradient(cr, -hw, 0, pal::highlight(c), hw, 0, pal::shadow(c));
    strokeOutline(cr, 2.5);
    cairo_move_to(cr, -hw, len - 28);
    cairo_line_to(cr, 0, len);
    cairo_line_to(cr, hw, len - 28);
    cairo_close_path(cr);
    fillOutline(cr, pal::CREAM_DARK, 2.5);
    cairo_move_to(cr, -hw * 0.45, len - 12);
    cairo_line_to(cr, 0, len);
    cairo_line_to(cr, hw * 0.45, len - 12);
    cairo_close_path(cr);
    color(cr, c);
    cairo_fill(cr);
    roundRect(cr, -hw, 8, thick, 10, 2);
    fillOutline(cr, pal::GOLD, 2);
    cairo_restore(cr);
}

// A cap-less tube standing upright with its tip at the top (liner pen, mascara, lipstick).
void wand(cairo_t* cr, Point tip, double w, Rgb body, Rgb head, int kind) {
    const double cx = tip.x, top = tip.y;
    // The widest body that can be centred on the tip and stay 2 units inside the nearer side: w =
    // 60 and tip.x = 24 give min(52, 44) = 44, from x = 2 to 46.
    const double bw = std::min(w - 8, 2 * std::min(cx, w - cx) - 4);
    switch (kind) {
        case 0: {  // liner pen
            roundRect(cr, cx - bw / 2, 4, bw, top - 50, 8);
            fillGradient(cr, cx - bw / 2, 0, pal::highlight(body), cx + bw / 2, 0,
                         pal::shadow(body));
            strokeOutline(cr, 3);
            roundRect(cr, cx - bw / 2 - 1, top - 60, bw + 2, 12, 3);
            fillOutline(cr, pal::GOLD, 2.5);
            cairo_move_to(cr, cx - bw / 2 + 3, top - 48);
            cairo_line_to(cr, cx - 2, top);
            cairo_line_to(cr, cx + 2, top);
            cairo_line_to(cr, cx + bw / 2 - 3, top - 48);
            cairo_close_path(cr);
            fillOutline(cr, head, 2.5);
            break;
        }
        case 1: {  // mascara wand
            roundRect(cr, cx - bw / 2, 4, bw, 90, 8);
            fillGradient(cr, cx - bw / 2, 0, pal::highlight(body), cx + bw / 2, 0,
                         pal::shadow(body));
            strokeOutline(cr, 3);
            stick(cr, cx, 94, cx, top - 40, 4, pal::hex(0xC9D1DC));
            roundRect(cr, cx - 8, top - 42, 16, 42, 7);
            fillOutline(cr, head, 2.5);
            color(cr, pal::OUTLINE);
            lineWidthPx(cr, 1.5);
            for (double y = top - 38; y < top - 3; y += 5) {
                cairo_move_to(cr, cx - 9, y);
                cairo_line_to(cr, cx + 9, y);
            }
            cairo_stroke(cr);
            break;
        }
        default: {  // lipstick (kind 2 single colour, 3 two colours, 4 stars)
            roundRect(cr, cx - bw / 2, 4, bw, top * 0.5, 6);
            fillShaded(cr, kind == 4 ? pal::LILAC : pal::STRAWBERRY_LIGHT, cx - bw / 2, 4, bw,
                       top * 0.5);
            strokeOutline(cr, 3);
            roundRect(cr, cx - bw / 2 + 2, top * 0.5, bw - 4, top * 0.14, 3);
            fillShaded(cr, pal::GOLD, cx - bw / 2 + 2, top * 0.5, bw - 4, top * 0.14);
            strokeOutline(cr, 3);
            // The lipstick itself starts where the gold collar ends, at 0.64 of the height. Its
            // peak is shifted right by a fifth of bx, which gives the slanted cut.
            const double b0 = top * 0.64, bx = bw / 2 - 5;
            cairo_move_to(cr, cx - bx, b0);
            cairo_line_to(cr, cx - bx, top - 26);
            cairo_line_to(cr, cx + bx * 0.2, top);
            cairo_line_to(cr, cx + bx, top - 14);
            cairo_line_to(cr, cx + bx, b0);
            cairo_close_path(cr);
            if (kind == 3)
                fillGradient(cr, cx - bx, 0, body, cx + bx, 0, head);
            else
                fillShaded(cr, body, cx - bx, b0, 2 * bx, top - b0);
            strokeOutline(cr, 3);
            if (kind == 4) {
                star(cr, cx, top - 22, 10, 4, 5);
                fillOutline(cr, pal::GOLD, 2);
            }
            shine(cr, cx - bx, b0, 2 * bx, top - b0, 0.6);
            break;
        }
    }
}

void palettePans(cairo_t* cr, double w, double h, const std::string& kind, int pans, Rgb box) {
    roundRect(cr, 4, 4, w - 8, h - 8, 14);
    fillShaded(cr, box, 4, 4, w - 8, h - 8);
    strokeOutline(cr, 3.5);
    // Rows are rounded up: 5 pans give 3 columns and (5 + 2) / 3 = 2 rows, the last one partly
    // empty.
    const int cols = pans > 4 ? 3 : 2, rows = (pans + cols - 1) / cols;
    const double cw = (w - 24) / cols, ch = (h - 24) / rows;
    for (int i = 0; i < pans; ++i) {
        const double x = 12 + (i % cols) * cw + cw / 2, y = 12 + (i / cols) * ch + ch / 2;
        ellipse(cr, x, y, std::min(cw, ch) * 0.4, std::min(cw, ch) * 0.4);
        fillShaded(cr, makeupColor(kind, i * 3 + 1), x - cw / 2, y - ch / 2, cw, ch);
        strokeOutline(cr, 2.5);
    }
}

}  // namespace art
