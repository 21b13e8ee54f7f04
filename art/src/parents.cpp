// The grown-ups' corner: the small button of the home screen, the card of the gate, the
// parents' panel and its About page, the number buttons, the switches and the close button.
// Large targets for an adult's finger on a phone and on a tablet.
#include <cmath>

#include "modules.h"

namespace art {

namespace pal = palette;

namespace {

// A candy card: strawberry frame, cream inside, a dashed seam and a row of sprinkles.
void card(cairo_t* cr, double w, double h) {
    // Each layer is inset further than the last, at 6, 26 and 38 units, so painting order matters:
    // the cream covers the middle of the frame and the seam lies on the cream.
    roundRect(cr, 6, 6, w - 12, h - 12, 48);
    fillShaded(cr, pal::STRAWBERRY_LIGHT, 6, 6, w - 12, h - 12);
    strokeOutline(cr, 5);
    roundRect(cr, 26, 26, w - 52, h - 52, 34);
    fillGradient(cr, 0, 26, pal::CREAM, 0, h - 26, pal::CREAM_DARK);
    strokeOutline(cr, 3.5);
    roundRect(cr, 38, 38, w - 76, h - 76, 26);
    color(cr, pal::STRAWBERRY_LIGHT, 0.8);
    lineWidthPx(cr, 3);
    const double dash[] = {12, 9};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    // The dash pattern stays in the cairo context after the stroke, so it is cleared here or later
    // strokes would come out dashed.
    cairo_set_dash(cr, nullptr, 0, 0);
    // The seed is a constant, so the scatter does not depend on when the card is drawn.
    Rand r(7);
    const Rgb sprinkles[] = {pal::MINT, pal::LILAC, pal::SKY, pal::GOLD, pal::WHITE};
    // At width 600, x runs from 60 to 536, which gives 15 columns and 30 sprinkles. The rows sit
    // at 16, halfway across the frame band between 6 and 26.
    for (double x = 60; x < w - 50; x += 34) {
        for (double y : {16.0, h - 16}) {
            // Save and restore keep one sprinkle's shift and rotation from adding to the next.
            cairo_save(cr);
            cairo_translate(cr, x + r.range(-6, 6), y + r.range(-3, 3));
            cairo_rotate(cr, r.range(0, M_PI));
            roundRect(cr, -7, -2.5, 14, 5, 2.5);
            // The remainder keeps the index inside the five colours even if the draw lands on 5
            // itself.
            color(cr, sprinkles[static_cast<int>(r.range(0, 5)) % 5]);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }
}

void candyButton(cairo_t* cr, double w, double h, Rgb c, double radius) {
    roundRect(cr, 5, 5, w - 10, h - 10, radius);
    fillShaded(cr, c, 5, 5, w - 10, h - 10);
    strokeOutline(cr, 4.5);
    // The gloss radius is capped at half the strip's height: for a height of 100 the strip is 27
    // high and the cap is 13.5.
    roundRect(cr, 16, 11, w - 32, (h - 10) * 0.3, std::min(radius, (h - 10) * 0.15));
    color(cr, pal::WHITE, 0.4);
    cairo_fill(cr);
}

// A switch: a pill with its knob at the right (on, mint, a tick) or the left (off, grey).
void toggle(cairo_t* cr, double w, double h, bool on) {
    const Rgb track = on ? pal::MINT : pal::hex(0xC9BFC4);
    roundRect(cr, 5, 5, w - 10, h - 10, (h - 10) / 2);
    fillShaded(cr, track, 5, 5, w - 10, h - 10);
    strokeOutline(cr, 4.5);
    // The knob keeps a gap of 7 inside the pill. At 180 by 96, r is 36 and cx is 132 when on, 48
    // when off.
    const double r = (h - 10) / 2 - 7, cx = on ? w - 5 - 7 - r : 5 + 7 + r, cy = h / 2;
    ellipse(cr, cx, cy, r, r);
    fillShaded(cr, pal::WHITE, cx - r, cy - r, 2 * r, 2 * r);
    strokeOutline(cr, 4);
    if (on) {
        cairo_move_to(cr, cx - r * 0.45, cy);
        cairo_line_to(cr, cx - r * 0.1, cy + r * 0.38);
        cairo_line_to(cr, cx + r * 0.5, cy - r * 0.4);
        color(cr, pal::shadow(pal::MINT));
        lineWidthPx(cr, 7);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    } else {
        // Both diagonals go into one path and are stroked together after the loop.
        for (double a : {M_PI / 4, -M_PI / 4}) {
            cairo_move_to(cr, cx - std::cos(a) * r * 0.4, cy - std::sin(a) * r * 0.4);
            cairo_line_to(cr, cx + std::cos(a) * r * 0.4, cy + std::sin(a) * r * 0.4);
        }
        color(cr, pal::hex(0x9A8F94));
        lineWidthPx(cr, 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // The label is centred in the space the knob leaves free, then nudged 4 units toward the knob:
    // x is 51 for ON and 129 for OFF at width 180.
    text(cr, on ? "ON" : "OFF",
         on ? 5 + (w - 10 - 2 * r - 14) / 2 + 4 : w - 5 - (w - 10 - 2 * r - 14) / 2 - 4, h / 2,
         h * 0.3, pal::WHITE, 3, pal::CHOC_DARK);
}

// The corner button: a cream tile with a little padlock, for grown-ups.
void corner(cairo_t* cr, double s) {
    roundRect(cr, 5, 5, s - 10, s - 10, 20);
    fillShaded(cr, pal::LILAC_LIGHT, 5, 5, s - 10, s - 10);
    strokeOutline(cr, 4);
    const double cx = s / 2;
    // With y growing downwards, the angles from pi to two pi trace the upper half of the circle.
    cairo_arc(cr, cx, s * 0.42, s * 0.15, M_PI, 2 * M_PI);
    color(cr, pal::OUTLINE);
    lineWidthPx(cr, 11);
    // The path is kept so that the thinner white stroke can run over the dark one, leaving 2.5
    // units of dark on each side.
    cairo_stroke_preserve(cr);
    color(cr, pal::WHITE);
    lineWidthPx(cr, 6);
    cairo_stroke(cr);
    // Drawn after the shackle so that the body covers its lower ends.
    roundRect(cr, cx - s * 0.24, s * 0.42, s * 0.48, s * 0.36, 7);
    fillShaded(cr, pal::GOLD, cx - s * 0.24, s * 0.42, s * 0.48, s * 0.36);
    strokeOutline(cr, 3.5);
    ellipse(cr, cx, s * 0.57, s * 0.05, s * 0.05);
    color(cr, pal::CHOC_DARK);
    cairo_fill(cr);
    roundRect(cr, cx - s * 0.02, s * 0.58, s * 0.04, s * 0.1, 2);
    cairo_fill(cr);
}

void closeCross(cairo_t* cr, double s) {
    ellipse(cr, s / 2, s / 2, s / 2 - 5, s / 2 - 5);
    fillShaded(cr, pal::hex(0xE57373), 5, 5, s - 10, s - 10);
    strokeOutline(cr, 4.5);
    for (double a : {M_PI / 4, -M_PI / 4}) {
        cairo_save(cr);
        cairo_translate(cr, s / 2, s / 2);
        // The origin is already at the centre, so each bar turns about the middle of the button.
        cairo_rotate(cr, a);
        roundRect(cr, -s * 0.24, -s * 0.06, s * 0.48, s * 0.12, s * 0.05);
        fillOutline(cr, pal::WHITE, 3.5);
        cairo_restore(cr);
    }
}

}  // namespace

void addParentsJobs(Jobs& jobs) {
    // The phone card fits the 3.5-inch phone's 960-unit height; the tablet's its 1024.
    addPicture(jobs, "parents/card-phone.png", 600, 900, false,
               [](cairo_t* cr) { card(cr, 600, 900); });
    addPicture(jobs, "parents/card-ipad.png", 700, 960, false,
               [](cairo_t* cr) { card(cr, 700, 960); });
    addPicture(jobs, "parents/number.png", 160, 160, false, [](cairo_t* cr) {
        ellipse(cr, 80, 80, 74, 74);
        fillShaded(cr, pal::STRAWBERRY, 6, 6, 148, 148);
        strokeOutline(cr, 5);
        // Only a gloss is added, no digit, so the same picture suits any number placed over it.
        ellipse(cr, 80, 48, 46, 18);
        color(cr, pal::WHITE, 0.35);
        cairo_fill(cr);
    });
    addPicture(jobs, "parents/close.png", 110, 110, false,
               [](cairo_t* cr) { closeCross(cr, 110); });
    addPicture(jobs, "parents/switch-on.png", 180, 96, false,
               [](cairo_t* cr) { toggle(cr, 180, 96, true); });
    addPicture(jobs, "parents/switch-off.png", 180, 96, false,
               [](cairo_t* cr) { toggle(cr, 180, 96, false); });
    addPicture(jobs, "parents/about.png", 300, 100, false, [](cairo_t* cr) {
        candyButton(cr, 300, 100, pal::LILAC, 45);
        text(cr, "About", 150, 52, 44, pal::WHITE, 3.5, pal::CHOC_DARK);
    });
    addPicture(jobs, "parents/corner.png", 84, 84, false, [](cairo_t* cr) { corner(cr, 84); });
}

}  // namespace art
