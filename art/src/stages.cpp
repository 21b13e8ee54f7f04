// The show's three stages, drawn y-down at the size of a background: the chocolate shop with
// its sign, its window of chocolates and its door; the street's runway between the shops; the
// competition's stage with curtains, lights and a wooden floor. Each has depth: a floor that
// runs back to a vanishing point, things far off drawn smaller and paler.
#include <cmath>
#include <vector>

#include "modules.h"
#include "scenery.h"

namespace art {

using namespace geometry;
namespace pal = palette;

namespace {

// ---- Stage 1: the chocolate shop -------------------------------------------------------

void scallopAwning(cairo_t* cr, double x, double y, double w, double h, int stripes, Rgb c) {
    // Each stripe is one flap with a rounded hem. Its sides stop at 0.7h and the handles at 1.05h
    // pull the middle down to about 0.96h, so the awning stays within h. Even stripes take c and
    // odd ones white; with 8 the two ends therefore differ.
    for (int i = 0; i < stripes; ++i) {
        const double sx = x + i * w / stripes, sw = w / stripes;
        cairo_move_to(cr, sx, y);
        cairo_line_to(cr, sx + sw, y);
        cairo_line_to(cr, sx + sw, y + h * 0.7);
        cairo_curve_to(cr, sx + sw, y + h * 1.05, sx, y + h * 1.05, sx, y + h * 0.7);
        cairo_close_path(cr);
        fillOutline(cr, i % 2 ? pal::WHITE : c, 2.5);
    }
    // The rail is painted after the flaps to cover their top edges, and sticks out 8 units on
    // either side.
    roundRect(cr, x - 8, y - 10, w + 16, 16, 6);
    fillOutline(cr, pal::shadow(c), 3);
}

// Draws the sign centred on cx with its upper edge at top. The chains begin 14 units above that
// and run 6 units behind the board, so they must be drawn before it.
void shopSign(cairo_t* cr, double cx, double top, double w, double h) {
    // Two chains, a chocolate board with a gold rim and cream letters, a heart at each end.
    for (double x : {cx - w * 0.36, cx + w * 0.36}) {
        cairo_move_to(cr, x, top - 14);
        cairo_line_to(cr, x, top + 6);
        color(cr, pal::OUTLINE);
        lineWidthPx(cr, 3);
        cairo_stroke(cr);
    }
    roundRect(cr, cx - w / 2, top, w, h, h * 0.4);
    fillShaded(cr, pal::CHOC, cx - w / 2, top, w, h);
    strokeOutline(cr, 4);
    roundRect(cr, cx - w / 2 + 7, top + 7, w - 14, h - 14, h * 0.3);
    color(cr, pal::GOLD);
    lineWidthPx(cr, 3);
    cairo_stroke(cr);
    const std::string name = "Chocolate Shop";
    // The letters are fitted to 0.66 of the board's width, a third of it on either side of the
    // centre, which leaves the ends for the hearts.
    text(cr, name, cx, top + h / 2 + 2, fitText(cr, name, w * 0.66, h * 0.5), pal::CREAM, 3,
         pal::CHOC_DARK);
    for (double x : {cx - w / 2 + h * 0.45, cx + w / 2 - h * 0.45}) {
        heart(cr, x, top + h / 2 + 2, h * 0.2);
        fillOutline(cr, pal::STRAWBERRY, 2.5);
    }
}

// The rectangle given is the glass alone. The frame reaches 10 units beyond it, and the sill and
// flower box go on to 50 units below it and 16 to either side, so the caller must leave that
// space.
void shopWindow(cairo_t* cr, double x, double y, double w, double h, const ChocolateDrawer& piece) {
    roundRect(cr, x - 10, y - 10, w + 20, h + 20, 12);
    fillShaded(cr, pal::CHOC_MILK, x - 10, y - 10, w + 20, h + 20);
    strokeOutline(cr, 4);
    roundRect(cr, x, y, w, h, 6);
    fillGradient(cr, x, y, pal::hex(0xE4F6FF), x, y + h, pal::hex(0xBFE3F5));
    strokeOutline(cr, 3);
    // Two shelves, each a row of chocolates on paper doilies.
    const int shapes[2][5] = {{3, 1, 4, 1, 3}, {5, 2, 6, 2, 7}};
    // Read in step with the shapes table, by shelf and then by place: the middle piece on the
    // lower shelf takes shape 6 and coat 0. Both tables must keep five entries a row to match the
    // loop below.
    const int coats[2][5] = {{2, 0, 1, 0, 2}, {3, 1, 0, 5, 4}};
    for (int s = 0; s < 2; ++s) {
        const double shelfY = y + h * (s == 0 ? 0.45 : 0.86);
        roundRect(cr, x + 6, shelfY, w - 12, 10, 3);
        fillOutline(cr, pal::CREAM_DARK, 2.5);
        // The radius is limited both ways. At w / 14 a piece is 0.14w wide, less than the 0.18w
        // between centres, so neighbours keep a gap; the 0.12h limit keeps the lower row clear of
        // the shelf above in a wide, low window.
        const double r = std::min(w / 14, h * 0.12);
        for (int i = 0; i < 5; ++i) {
            const double cx = x + w * (0.14 + i * 0.18);
            ellipse(cr, cx, shelfY - 2, r * 1.05, r * 0.32);
            color(cr, pal::WHITE, 0.9);
            cairo_fill(cr);
            // The drawer gets a centre, so it is lifted by 0.95 of the radius to rest the piece on
            // its doily, sunk a little into it. It comes after the doily, which would otherwise
            // cover its foot.
            piece(cr, shapes[s][i], coats[s][i], cx, shelfY - r * 0.95, r);
        }
    }
    // A heart-shaped box on top, and the glass's shine.
    heart(cr, x + w * 0.8, y + h * 0.18, h * 0.1);
    fillOutline(cr, pal::STRAWBERRY, 3);
    cairo_move_to(cr, x + w * 0.72, y + h * 0.12);
    cairo_line_to(cr, x + w * 0.88, y + h * 0.24);
    color(cr, pal::GOLD);
    lineWidthPx(cr, 3);
    cairo_stroke(cr);
    for (double k : {0.12, 0.26}) {
        cairo_move_to(cr, x + w * k, y + 6);
        cairo_line_to(cr, x + w * (k + 0.22), y + 6);
        cairo_line_to(cr, x + w * (k + 0.02), y + h - 6);
        // The streaks slant to the left, and the first would leave the glass: 0.12 - 0.2 is below
        // 0, so its corner is held at the left edge. The second, from 0.26, ends at 0.06.
        cairo_line_to(cr, x + w * (k - 0.2 < 0 ? 0 : k - 0.2), y + h - 6);
        cairo_close_path(cr);
    }
    color(cr, pal::WHITE, 0.22);
    // Both streaks go into one path and one fill. They overlap at the top between 0.26 and 0.34 of
    // the width, and separate fills would make that patch whiter.
    cairo_fill(cr);
    // A flower box under the sill.
    roundRect(cr, x - 16, y + h + 10, w + 32, 14, 5);
    fillOutline(cr, pal::CREAM, 3);
    roundRect(cr, x, y + h + 24, w, 26, 6);
    fillShaded(cr, pal::MINT, x, y + h + 24, w, 26);
    strokeOutline(cr, 3);
    // The fixed seed keeps the flowers the same from one drawing to the next. Each flower takes a
    // height and then a colour from the sequence, so another draw inside the loop would change the
    // flowers after it.
    Rand r(11);
    for (double fx = x + 14; fx < x + w - 8; fx += 26) {
        flower(cr, fx, y + h + 20 + r.range(-4, 2), 11, 5, 0.35);
        fillOutline(cr, r.next() < 0.5 ? pal::STRAWBERRY_LIGHT : pal::WHITE, 2);
        ellipse(cr, fx, y + h + 20, 3.5, 3.5);
        color(cr, pal::GOLD);
        cairo_fill(cr);
    }
}

// The rectangle is the door leaf. The frame adds 10 units at the left, right and top but ends
// level with the door's foot, where the step is laid over both.
void shopDoor(cairo_t* cr, double x, double y, double w, double h) {
    roundRect(cr, x - 10, y - 10, w + 20, h + 10, 14);
    fillShaded(cr, pal::CHOC_MILK, x - 10, y - 10, w + 20, h + 10);
    strokeOutline(cr, 4);
    roundRect(cr, x, y, w, h, 10);
    fillShaded(cr, pal::CHOC, x, y, w, h);
    strokeOutline(cr, 3.5);
    // An arched pane at the top, two panels below it.
    cairo_new_path(cr);
    cairo_move_to(cr, x + w * 0.16, y + h * 0.34);
    cairo_line_to(cr, x + w * 0.16, y + h * 0.16);
    // With y running down, the arc from pi to 2 pi passes over the top from left to right. Its
    // radius of 0.34w is what makes it meet the sides at 0.16w and 0.84w, so the inset and the
    // radius must change together. The arch stays inside the door while 0.34w is no more than
    // 0.16h.
    cairo_arc(cr, x + w / 2, y + h * 0.16, w * 0.34, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + w * 0.84, y + h * 0.34);
    cairo_close_path(cr);
    fillGradient(cr, 0, y, pal::hex(0xE4F6FF), 0, y + h * 0.34, pal::hex(0xBFE3F5));
    strokeOutline(cr, 3);
    for (double py : {0.42, 0.68}) {
        roundRect(cr, x + w * 0.16, y + h * py, w * 0.68, h * 0.2, 6);
        fillShaded(cr, pal::CHOC_MILK, x + w * 0.16, y + h * py, w * 0.68, h * 0.2);
        strokeOutline(cr, 2.5);
    }
    // The handle: a gold knob with its plate.
    roundRect(cr, x + w * 0.78, y + h * 0.5, w * 0.1, h * 0.14, 5);
    fillOutline(cr, pal::GOLD, 2.5);
    ellipse(cr, x + w * 0.83, y + h * 0.56, w * 0.075, w * 0.075);
    fillShaded(cr, pal::GOLD, x + w * 0.75, y + h * 0.5, w * 0.15, w * 0.15);
    strokeOutline(cr, 3);
    ellipse(cr, x + w * 0.81, y + h * 0.545, w * 0.022, w * 0.022);
    color(cr, pal::WHITE, 0.8);
    cairo_fill(cr);
    // An "OPEN" tag hanging in the pane.
    const double tx = x + w / 2, ty = y + h * 0.22;
    cairo_move_to(cr, tx - w * 0.16, ty);
    // The cord rises to 0.14h and the tag spans 0.22h to 0.31h, so the tag hangs inside the pane,
    // which ends at 0.34h.
    cairo_line_to(cr, tx, ty - h * 0.08);
    cairo_line_to(cr, tx + w * 0.16, ty);
    color(cr, pal::OUTLINE);
    lineWidthPx(cr, 2);
    cairo_stroke(cr);
    roundRect(cr, tx - w * 0.26, ty, w * 0.52, h * 0.09, 5);
    fillOutline(cr, pal::STRAWBERRY, 2.5);
    text(cr, "OPEN", tx, ty + h * 0.047, fitText(cr, "OPEN", w * 0.42, h * 0.06), pal::WHITE);
    // A step in front.
    roundRect(cr, x - 18, y + h - 2, w + 36, 16, 4);
    fillOutline(cr, pal::CREAM_DARK, 3);
}

// Paints the scene from back to front: wallpaper, shop front, awning and sign, window and door,
// then the pavement and the light on it. Heights are fractions of h, and the wall meets the
// pavement at floorY. The lady's spot decides how wide the window may be and where the light
// falls.
void chocolateShop(cairo_t* cr, double w, double h, int d, const ChocolateDrawer& piece) {
    const double floorY = h * 0.7;
    cairo_rectangle(cr, 0, 0, w, h);
    fillGradient(cr, 0, 0, pal::STRAWBERRY_PALE, 0, h, pal::CREAM);
    cairo_new_path(cr);
    for (double x = 0; x < w; x += 60) {
        cairo_rectangle(cr, x, 0, 30, floorY);
        color(cr, pal::WHITE, 0.35);
        cairo_fill(cr);
    }
    // The shop's front fills the wall from under the sign down to the pavement.
    const double fx = w * 0.04, fw = w * 0.92, top = h * 0.15;
    cairo_rectangle(cr, fx, top, fw, floorY - top);
    fillShaded(cr, pal::CREAM, fx, top, fw, floorY - top);
    strokeOutline(cr, 4);
    for (double bx = fx + 12; bx < fx + fw - 12; bx += 44) {
        cairo_move_to(cr, bx, floorY - 34);
        cairo_line_to(cr, bx, floorY);
    }
    cairo_move_to(cr, fx, floorY - 34);
    cairo_line_to(cr, fx + fw, floorY - 34);
    color(cr, pal::CHOC_LIGHT, 0.6);
    lineWidthPx(cr, 2);
    // The boards and the rail above them are stroked as one path; at 0.6 opacity, separate strokes
    // would show darker where they cross.
    cairo_stroke(cr);
    scallopAwning(cr, fx - 4, top + 6, fw + 8, h * 0.075, 8, pal::CHOC_MILK);
    shopSign(cr, w / 2, h * 0.055, w * 0.62, h * 0.07);
    // The window on the left, clear of where the lady stands; the door on the right.
    const Spot s = ladySpot(h, d);
    // The window takes 0.4w unless that would bring it within 150 units of the lady. With w 1000
    // and s.x 500 it starts at 90 and is min(400, 260) = 260 wide, ending at 350. The spot must
    // lie more than 150 + winX from the left, or the width is not positive.
    const double winX = w * 0.09, winW = std::min(w * 0.4, s.x - 150 - winX);
    shopWindow(cr, winX, h * 0.3, winW, h * 0.22, piece);
    // Placed from the right: the door ends 6 units short of 0.92w, so its frame ends 4 beyond that
    // line, still inside the shop front, which goes on to 0.96w.
    const double doorW = w * 0.25, doorX = w * 0.92 - doorW - 6;
    // The door stops 12 units above floorY to make room for its step, which runs from floorY - 14
    // to floorY + 2. The pavement, painted later, starts at floorY.
    shopDoor(cr, doorX, h * 0.36, doorW, floorY - h * 0.36 - 12);
    // A lamp over the door.
    cairo_move_to(cr, doorX + doorW / 2, h * 0.27);
    cairo_line_to(cr, doorX + doorW / 2, h * 0.3);
    color(cr, pal::OUTLINE);
    lineWidthPx(cr, 3);
    cairo_stroke(cr);
    ellipse(cr, doorX + doorW / 2, h * 0.31, 26, 26);
    // The glow fades to nothing at radius 26, the same as the ellipse, so no rim shows. The lamp
    // is drawn over it afterwards.
    fillRadial(cr, doorX + doorW / 2, h * 0.31, 26, pal::GOLD, 0.45, pal::GOLD, 0);
    cairo_new_path(cr);
    roundRect(cr, doorX + doorW / 2 - 12, h * 0.295, 24, 22, 8);
    fillOutline(cr, pal::hex(0xFFE9A8), 3);
    // The pavement: cream and pink tiles running back to the shop.
    perspectiveFloor(cr, w, floorY, h, w / 2, h * 0.48, pal::CREAM_DARK, pal::STRAWBERRY_PALE, true,
                     12);
    // This has to follow the pavement, which would otherwise be painted over the light.
    lightPool(cr, s.x, s.feet - 8, 200, 44, pal::WHITE, 0.55);
}

// ---- Stage 2: the street show ----------------------------------------------------------

void bunting(cairo_t* cr, double x0, double y0, double x1, double y1, double sag, unsigned seed) {
    cairo_move_to(cr, x0, y0);
    // Handles at one third and two thirds of the way make the rope hang evenly. A cubic's middle
    // drops by three quarters of its handles' sag, so a sag of 60 hangs 45 deep.
    cairo_curve_to(cr, x0 + (x1 - x0) / 3, y0 + sag, x0 + 2 * (x1 - x0) / 3, y1 + sag, x1, y1);
    color(cr, pal::OUTLINE);
    lineWidthPx(cr, 2);
    cairo_stroke(cr);
    const Rgb flags[] = {pal::STRAWBERRY, pal::MINT, pal::GOLD, pal::LILAC, pal::SKY};
    Rand r(seed);
    const int n = 11;
    // Ten flags, starting at 1/11 to 10/11 of the rope and each covering 0.6/11 of it. The last
    // ends at 10.6/11, so no flag runs past the end.
    for (int i = 1; i < n; ++i) {
        const double t = static_cast<double>(i) / n;
        // Points on the rope (a cubic from the ends and the two sagging handles).
        auto at = [&](double u) {
            // The four weights of a cubic, which add up to 1; at u = 0.5 they are 0.125, 0.375,
            // 0.375 and 0.125. The points they weigh must stay the same as in the curve stroked
            // above, or the flags would float off the rope.
            const double a = (1 - u) * (1 - u) * (1 - u), b = 3 * u * (1 - u) * (1 - u),
                         c = 3 * u * u * (1 - u), e = u * u * u;
            return Point{a * x0 + b * (x0 + (x1 - x0) / 3) + c * (x0 + 2 * (x1 - x0) / 3) + e * x1,
                         a * y0 + b * (y0 + sag) + c * (y1 + sag) + e * y1};
        };
        const Point p = at(t), q = at(t + 0.6 / n);
        cairo_move_to(cr, p.x, p.y);
        cairo_line_to(cr, q.x, q.y);
        // The flag's point hangs 30 units below the middle of its upper edge, so flags on a
        // sloping rope tilt with it at the top but still hang down.
        cairo_line_to(cr, (p.x + q.x) / 2, (p.y + q.y) / 2 + 30);
        cairo_close_path(cr);
        // The remainder keeps the index within the five colours even if the generator were to
        // return exactly 5.
        fillOutline(cr, flags[static_cast<int>(r.range(0, 5)) % 5], 2);
    }
}

void stringLights(cairo_t* cr, double x0, double x1, double y, double sag) {
    cairo_move_to(cr, x0, y);
    cairo_curve_to(cr, x0 + (x1 - x0) / 3, y + sag, x0 + 2 * (x1 - x0) / 3, y + sag, x1, y);
    color(cr, pal::OUTLINE);
    lineWidthPx(cr, 2);
    cairo_stroke(cr);
    for (int i = 1; i < 14; ++i) {
        const double t = i / 14.0;
        const double bx = x0 + (x1 - x0) * t;
        // The height of the cord's curve at t: equal sagging handles give 3 * sag * t * (1 - t),
        // written here as 4 * 0.75. The extra 8 hangs the bulb below the cord. With a sag of 70
        // the middle bulb is 52.5 + 8 = 60.5 below the ends. Since the handles sit at thirds, x
        // simply grows evenly with t.
        const double by = y + sag * 4 * t * (1 - t) * 0.75 + 8;
        ellipse(cr, bx, by, 14, 14);
        fillRadial(cr, bx, by, 14, pal::hex(0xFFF3B0), 0.7, pal::GOLD, 0);
        cairo_new_path(cr);
        ellipse(cr, bx, by, 5, 7);
        fillOutline(cr, pal::hex(0xFFF3B0), 1.5);
    }
}

// Builds the street from the sky forward: shops, ground, arch, carpet, posts and lamps. Each layer
// hides the lower edge of what stands behind it, so the order of the blocks matters.
void streetShow(cairo_t* cr, double w, double h, int d) {
    const double horizon = h * 0.62;
    sky(cr, w, h, pal::SKY, pal::hex(0xE8F7FF));
    for (int i = 0; i < 4; ++i) cloud(cr, 80 + i * w / 3.5, 80 + (i % 2) * 60, 1);
    // The two shops at the sides.
    shopFront(cr, -30, h * 0.3, w * 0.4, h * 0.36, pal::MINT_LIGHT, pal::MINT, "");
    // The shops run off the picture on both sides, the left one from -30 and this one to 1.07w.
    // Both end at 0.66h, below the horizon at 0.62h, and the street painted next covers their
    // feet.
    shopFront(cr, w * 0.62, h * 0.28, w * 0.45, h * 0.38, pal::LILAC_LIGHT, pal::LILAC, "");
    // The street, and the runway laid on it, running back to an arch with little curtains.
    cairo_rectangle(cr, 0, horizon, w, h - horizon);
    fillGradient(cr, 0, horizon, pal::hex(0xD8D2CC), 0, h, pal::hex(0xB8AFA6));
    strokeOutline(cr, 3);
    const double ax = w * 0.5, aw = w * 0.3, atop = horizon - h * 0.17;
    // The arch's frame is 12 units wider than the opening on each side. The opening is painted
    // over it, leaving a border, and its upper edge is 10 below atop to leave a deeper band there.
    roundRect(cr, ax - aw / 2 - 12, atop - 12, aw + 24, horizon - atop + 12, 18);
    fillShaded(cr, pal::STRAWBERRY, ax - aw / 2 - 12, atop - 12, aw + 24, horizon - atop + 12);
    strokeOutline(cr, 3.5);
    cairo_rectangle(cr, ax - aw / 2, atop + 10, aw, horizon - atop - 10);
    fillGradient(cr, 0, atop, pal::hex(0x5E3A74), 0, horizon, pal::hex(0x3E2450));
    cairo_new_path(cr);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, ax + side * aw / 2, atop + 10);
        // Multiplying by side mirrors one curtain about ax. Its edge swings from the top corner in
        // to about 0.32 of aw from the centre, then back out to 0.42 at the floor, leaving the
        // middle open.
        cairo_curve_to(cr, ax + side * aw * 0.2, atop + 30, ax + side * aw * 0.34, horizon - 40,
                       ax + side * aw * 0.42, horizon);
        cairo_line_to(cr, ax + side * aw / 2, horizon);
        cairo_close_path(cr);
        fillShaded(cr, pal::hex(0xD23A5A), ax - aw / 2, atop, aw, horizon - atop);
        strokeOutline(cr, 2.5);
    }
    roundRect(cr, ax - aw * 0.45, atop - 40, aw * 0.9, 34, 10);
    fillOutline(cr, pal::CREAM, 3);
    text(cr, "Street Show", ax, atop - 22, fitText(cr, "Street Show", aw * 0.78, 24),
         pal::CHOC_DARK);
    for (int i = 0; i < 9; ++i) {
        // Nine bulbs make eight gaps, hence the division by 8: the first and last sit 6 units
        // outside the opening, in the middle of the frame's sides.
        ellipse(cr, ax - aw / 2 - 6 + i * (aw + 12) / 8, atop - 6, 4.5, 4.5);
        fillOutline(cr, pal::hex(0xFFF3B0), 1.5);
    }
    // The runway: pink carpet with golden edges, wide at the front, narrow at the arch.
    const double nearL = w * 0.1, nearR = w * 0.9, farL = ax - aw * 0.36, farR = ax + aw * 0.36;
    // The carpet is 0.8w wide at the front and 0.72 of the arch's width, or 0.216w, at the
    // horizon. Later steps mix these same four x values by depth, so the golden edges and the
    // posts follow if the carpet is changed.
    cairo_move_to(cr, farL, horizon);
    cairo_line_to(cr, farR, horizon);
    cairo_line_to(cr, nearR, h);
    cairo_line_to(cr, nearL, h);
    cairo_close_path(cr);
    fillGradient(cr, 0, horizon, pal::hex(0xD94F77), 0, h, pal::STRAWBERRY_LIGHT);
    strokeOutline(cr, 3);
    for (double k : {0.06, 0.94}) {
        // Each golden line keeps the same share of the carpet's width at both ends, 6% in from a
        // side, and so narrows towards the arch as the carpet does.
        cairo_move_to(cr, farL + (farR - farL) * k, horizon);
        cairo_line_to(cr, nearL + (nearR - nearL) * k, h);
    }
    color(cr, pal::GOLD);
    lineWidthPx(cr, 5);
    cairo_stroke(cr);
    // Posts with velvet ropes along the runway, smaller further back.
    for (double side : {0.0, 1.0}) {
        // Holds where the rope was tied to the post before. It starts anew for each side, and the
        // test for i > 0 keeps the first post from getting a rope back to (0, 0).
        Point prev{0, 0};
        for (int i = 0; i < 4; ++i) {
            const double t = 0.25 + i * 0.25;  // depth, 0 at the arch
            // Depth t goes from 0.25 to 1, so the posts are drawn from far to near and closer ones
            // cover those behind. The post's height, thickness, rope and distance from the carpet
            // all grow with t: it is 37.5 tall at 0.25 and 90 at 1, where it stands on the bottom
            // edge.
            const double y = horizon + (h - horizon) * t;
            const double x =
                side ? farR + (nearR - farR) * t + 18 * t : farL + (nearL - farL) * t - 18 * t;
            const double ph = 70 * t + 20;
            if (i > 0) {
                cairo_move_to(cr, prev.x, prev.y);
                // The rope is drawn before the post it leads to, so that post covers its end. Both
                // ends are tied 6 units below the centre of the knob.
                cairo_curve_to(cr, prev.x, prev.y + 20 * t, x, y - ph + 20 * t, x, y - ph + 6);
                color(cr, pal::hex(0xB3263F));
                lineWidthPx(cr, 3 + 4 * t);
                cairo_stroke(cr);
            }
            roundRect(cr, x - 4 * t - 2, y - ph, 8 * t + 4, ph, 3);
            fillOutline(cr, pal::GOLD, 2);
            ellipse(cr, x, y - ph, 6 * t + 3, 6 * t + 3);
            fillOutline(cr, pal::GOLD, 2);
            prev = {x, y - ph + 6};
        }
    }
    // Lamp posts with their lamps lit, the bunting and a string of lights between them.
    for (double x : {w * 0.08, w * 0.92}) {
        // The post ends at 0.68h, a little below the horizon, so it stands on the street and not
        // on its far edge.
        cairo_rectangle(cr, x - 6, h * 0.36, 12, h * 0.32);
        fillOutline(cr, pal::OUTLINE, 1);
        ellipse(cr, x, h * 0.35, 48, 48);
        fillRadial(cr, x, h * 0.35, 48, pal::hex(0xFFF3B0), 0.6, pal::GOLD, 0);
        cairo_new_path(cr);
        ellipse(cr, x, h * 0.35, 22, 22);
        fillOutline(cr, pal::GOLD, 3);
    }
    // Tied at the same two x values as the lamp posts and drawn after them. The flags' seed is
    // fixed at 3.
    bunting(cr, w * 0.08, h * 0.34, w * 0.92, h * 0.34, 60, 3);
    stringLights(cr, w * 0.08, w * 0.92, h * 0.25, 70);
    const Spot s = ladySpot(h, d);
    lightPool(cr, s.x, s.feet - 8, 190, 40, pal::WHITE, 0.5);
}

// ---- Stage 3: the competition ----------------------------------------------------------

// A curtain of vertical pleats between x0 and x1, from top to bottom, in colour c.
void pleats(cairo_t* cr, double x0, double x1, double top, double bottom, Rgb c, int folds) {
    // A folds of 0 draws nothing, since the loop does not run.
    const double fw = (x1 - x0) / folds;
    for (int i = 0; i < folds; ++i) {
        const double x = x0 + i * fw;
        // Each pleat is half a unit too wide, so it slips under the next and no thin seam shows
        // between them. The last one goes past x1 by the same amount, which matters where nothing
        // clips it.
        cairo_rectangle(cr, x, top, fw + 0.5, bottom - top);
        // The shading runs across this one pleat, from shadow through a highlight a little left of
        // the middle and back to the same shadow, so neighbouring pleats meet in one colour.
        cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + fw, 0);
        const Rgb hi = pal::highlight(c), sh = pal::shadow(c);
        cairo_pattern_add_color_stop_rgb(p, 0, sh.r, sh.g, sh.b);
        cairo_pattern_add_color_stop_rgb(p, 0.45, hi.r, hi.g, hi.b);
        cairo_pattern_add_color_stop_rgb(p, 1, sh.r, sh.g, sh.b);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        // The context took its own reference in cairo_set_source, so this gives back the one the
        // loop owns. Without it, each pleat would leak a pattern.
        cairo_pattern_destroy(p);
    }
}

// A side curtain gathered by a golden tie-back, its edge curving out below.
void sideCurtain(cairo_t* cr, double w, double h, bool right, double width, double tie) {
    // The curtain is described once, hanging from the wall at x 0. For the right side x becomes w
    // - x, so an edge at 0.2w lands on 0.8w. The outer save and restore keep the mirroring from
    // reaching later drawing.
    cairo_save(cr);
    if (right) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, width, 0);
    // The free edge is drawn in to 0.42 of the width at the height of the tie, and the next curve
    // lets it out to the full width again at 0.84h.
    cairo_curve_to(cr, width * 0.95, tie * 0.6, width * 0.35, tie * 0.9, width * 0.42, tie);
    cairo_curve_to(cr, width * 0.55, tie + (h - tie) * 0.4, width * 0.9, h * 0.8, width, h * 0.84);
    cairo_line_to(cr, 0, h * 0.84);
    cairo_close_path(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    pleats(cr, 0, width, 0, h, pal::hex(0xC62828), 4);
    // Lifts the clip that held the pleats inside the curtain. The rope and tassel reach past the
    // gathered edge, to 0.48 of the width against 0.42, and would be cut off by it.
    cairo_restore(cr);
    strokeOutline(cr, 3.5);
    // The tie-back: a golden rope from the wall round the gathered curtain, and its tassel.
    cairo_move_to(cr, 0, tie - 24);
    cairo_curve_to(cr, width * 0.2, tie + 14, width * 0.4, tie + 10, width * 0.48, tie - 4);
    color(cr, pal::OUTLINE);
    lineWidthPx(cr, 11);
    cairo_stroke_preserve(cr);
    color(cr, pal::GOLD);
    lineWidthPx(cr, 6);
    cairo_stroke(cr);
    const double tx = width * 0.46, ty = tie + 2;
    cairo_move_to(cr, tx, ty);
    cairo_curve_to(cr, tx + 12, ty + 18, tx + 10, ty + 40, tx, ty + 44);
    cairo_curve_to(cr, tx - 10, ty + 40, tx - 12, ty + 18, tx, ty);
    fillOutline(cr, pal::GOLD, 2.5);
    ellipse(cr, tx, ty + 2, 7, 7);
    fillOutline(cr, pal::GOLD, 2.5);
    cairo_restore(cr);
}

// Works forwards from the back curtain through the beams, floor and side curtains to the valance
// and lamps. The beams start high and are painted early, and the lamps that seem to cast them come
// last and cover their upper ends.
void competition(cairo_t* cr, double w, double h, int d) {
    const double floorTop = h * 0.7, apron = h * 0.95;
    // The back curtain, deep purple, in soft pleats.
    pleats(cr, 0, w, 0, floorTop, pal::hex(0x5A3474), 12);
    cairo_rectangle(cr, 0, 0, w, floorTop);
    cairo_pattern_t* dark = cairo_pattern_create_linear(0, 0, 0, floorTop);
    // A dark veil over the pleats, 0.55 opaque at the top and 0.05 at the floor, so the back
    // curtain seems to come out of the gloom towards the light.
    cairo_pattern_add_color_stop_rgba(dark, 0, 0.1, 0.04, 0.15, 0.55);
    cairo_pattern_add_color_stop_rgba(dark, 1, 0.1, 0.04, 0.15, 0.05);
    cairo_set_source(cr, dark);
    cairo_fill(cr);
    cairo_pattern_destroy(dark);
    // Beams from the lamps on the bar, crossing down to the floor.
    const Spot s = ladySpot(h, d);
    // Shares of the width, used both for the beams here and for the lamps at the end, which keeps
    // each beam under its lamp.
    const double lamps[4] = {0.2, 0.4, 0.6, 0.8};
    for (int i = 0; i < 4; ++i) {
        // The two left lamps aim 40 units right of the lady and the two right ones 40 units left,
        // so the beams cross. With s.x 500 they cover 430 to 650 and 350 to 570, and all four
        // overlap from 430 to 570, where their light adds up.
        const double lx = w * lamps[i], aim = i < 2 ? s.x + 40 : s.x - 40;
        cairo_move_to(cr, lx - 14, 96);
        cairo_line_to(cr, lx + 14, 96);
        cairo_line_to(cr, aim + 110, s.feet);
        cairo_line_to(cr, aim - 110, s.feet);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 96, 0, s.feet);
        // The beam is strongest at the lamp, 0.16, and thins to 0.04 at the lady's feet.
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.97, 0.85, 0.16);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.97, 0.85, 0.04);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    // The floor: wooden boards running back, the front edge with footlights, the apron below.
    perspectiveFloor(cr, w, floorTop, apron, w / 2, h * 0.45, pal::CHOC_LIGHT, pal::CHOC_MILK,
                     false, 14);
    // Laid after the boards, which would otherwise hide it.
    lightPool(cr, s.x, s.feet - 6, 210, 52, pal::hex(0xFFF6D8), 0.7);
    cairo_rectangle(cr, 0, apron, w, h - apron);
    fillGradient(cr, 0, apron, pal::CHOC, 0, h, pal::CHOC_DARK);
    strokeOutline(cr, 3.5);
    for (double x = 30; x < w; x += 64) {
        ellipse(cr, x, apron + 2, 22, 14);
        // Each footlight's glow goes down first and fades out at its radius; the lamp is then
        // drawn over the front edge, from 4 units above it to 8 below.
        fillRadial(cr, x, apron + 2, 22, pal::hex(0xFFF3B0), 0.75, pal::GOLD, 0);
        cairo_new_path(cr);
        roundRect(cr, x - 11, apron - 4, 22, 12, 5);
        fillOutline(cr, pal::hex(0xFFF3B0), 2);
    }
    // Side curtains with their tie-backs, then the valance with stars and a golden fringe.
    sideCurtain(cr, w, h, false, w * 0.2, h * 0.5);
    sideCurtain(cr, w, h, true, w * 0.2, h * 0.5);
    const double valance = 84;
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, w, valance);
    // The hem is drawn from right to left, because the path has just come down the right side to
    // (w, valance). Each scallop starts where the last ended, and the final one reaches x 0.
    // Handles 26 lower make a scallop 19.5 deep.
    for (int i = 8; i >= 0; --i) {
        const double x0 = w * i / 9.0, x1 = w * (i + 1) / 9.0;
        cairo_curve_to(cr, x1, valance + 26, x0, valance + 26, x0, valance);
    }
    cairo_close_path(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // The pleats go down to 114, past the lowest point of the hem at 103.5, and the clip cuts them
    // to the scallops. Eighteen folds give two to each of the nine scallops.
    pleats(cr, 0, w, 0, valance + 30, pal::hex(0xC62828), 18);
    cairo_restore(cr);
    strokeOutline(cr, 3.5);
    for (int i = 0; i < 9; ++i) {
        const double cx = w * (i + 0.5) / 9;
        for (int k = -3; k <= 3; ++k) {
            // Seven threads to a scallop, 7 units apart. Each step from the middle raises a thread
            // by 2, so the fringe follows the rounded hem: the middle one runs from 102 to 114,
            // the outer ones from 96 to 108.
            cairo_move_to(cr, cx + k * 7, valance + 18 - std::abs(k) * 2);
            cairo_line_to(cr, cx + k * 7, valance + 30 - std::abs(k) * 2);
        }
        color(cr, pal::GOLD);
        lineWidthPx(cr, 3);
        cairo_stroke(cr);
        star(cr, cx, 34, 12, 5, 5);
        fillOutline(cr, pal::GOLD, 2.5);
    }
    // The lamps on their bar.
    roundRect(cr, w * 0.12, valance - 4, w * 0.76, 10, 4);
    fillOutline(cr, pal::hex(0x8A8F98), 2.5);
    for (double k : lamps) {
        const double lx = w * k;
        // The lamp's body spans y 84 to 110 and hides the start of its beam at 96. It is also
        // wider, 32 against the beam's 28.
        roundRect(cr, lx - 16, valance, 32, 26, 8);
        fillShaded(cr, pal::hex(0x4B4F57), lx - 16, valance, 32, 26);
        strokeOutline(cr, 2.5);
        ellipse(cr, lx, valance + 26, 13, 6);
        fillOutline(cr, pal::hex(0xFFF3B0), 2);
    }
    sparkles(cr, w, floorTop * 0.9, 30, 33, 0.55);
}

}  // namespace

// Stages 1 and 2 are chosen by number, and any other value gives the competition. The chocolate
// drawer is used by the shop alone; d goes to each stage to find the lady's spot.
void drawStage(cairo_t* cr, double w, double h, int stage, int d, const ChocolateDrawer& piece) {
    if (stage == 1)
        chocolateShop(cr, w, h, d, piece);
    else if (stage == 2)
        streetShow(cr, w, h, d);
    else
        competition(cr, w, h, d);
}

}  // namespace art
