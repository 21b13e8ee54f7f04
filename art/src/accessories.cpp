// Shoes, necklaces, bracelets and bags on the figure (figure coordinates), and caps and hats
// on the head (face coordinates).
#include <cmath>

#include "figure.h"

namespace art {

using namespace geometry;
namespace pal = palette;

namespace {

// Colours shared by shoes, necklaces, bracelets, bags and hats, picked through acc(). The order
// matters: moving an entry recolours each item whose number lands on it, and the length must stay
// equal to the 12 that acc() wraps by.
const Rgb kAcc[12] = {
    pal::STRAWBERRY,       pal::MINT,          pal::LILAC, pal::SKY,           pal::GOLD,
    pal::CHOC_MILK,        pal::hex(0xE53950), pal::CREAM, pal::hex(0x9575CD), pal::hex(0x4DB6AC),
    pal::STRAWBERRY_LIGHT, pal::hex(0xFF8A65)};
// Wraps any index onto the palette. The inner remainder can be negative in C++, so 12 is added
// before the second one: acc(37) reads entry 1, and acc(-1) gives -1, then 11, then entry 11.
Rgb acc(int i) {
    return kAcc[((i % 12) + 12) % 12];
}

// A small charm that tells the second design of a kind from the first: a bow, a heart, a
// star or a flower, by `kind`, centred on (x, y) in a y-up space.
void charm(cairo_t* cr, int kind, double x, double y, double s) {
    // Kinds wrap by four, so callers can pass a type number plus an offset without checking it:
    // kind 5 gives 1, the heart.
    switch (kind % 4) {
        case 0:
            // Each wing is a loop that leaves the centre and returns to it; d mirrors it to the
            // left and then to the right.
            for (double d : {-1.0, 1.0}) {
                cairo_move_to(cr, x, y);
                cairo_curve_to(cr, x + d * s * 1.4, y + s, x + d * s * 1.4, y - s, x, y);
                fillOutline(cr, pal::STRAWBERRY, 1.5);
            }
            break;
        case 1:
            // heart() draws for a y-down space, so the y axis is flipped around the charm's own
            // centre. Without the flip the heart would stand on its head; the restore keeps it
            // from reaching later drawing.
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, 1, -1);
            heart(cr, 0, 0, s);
            fillOutline(cr, pal::hex(0xE53950), 1.5);
            cairo_restore(cr);
            break;
        case 2:
            star(cr, x, y, s * 1.2, s * 0.5, 5);
            fillOutline(cr, pal::GOLD, 1.5);
            break;
        default:
            flower(cr, x, y, s * 1.1, 5, 0.4);
            fillOutline(cr, pal::WHITE, 1.5);
            // The centre goes on after the petals, which would otherwise cover it.
            ellipse(cr, x, y, s * 0.35, s * 0.35);
            color(cr, pal::GOLD);
            cairo_fill(cr);
            break;
    }
}

// Draws one shoe around the ankle's x, with the sole near y 4 and y growing upwards. Later shapes
// overlap earlier ones, so soles, cuffs and bows must follow the body they sit on. An unlisted
// type falls to the last design.
void shoe(cairo_t* cr, double x, int type, Rgb c, bool right) {
    // The sign shifts parts sideways by foot. The sneaker's body, for example, spans x - 13 to x +
    // 19 on the right foot and x - 17 to x + 15 on the left.
    const double s = right ? 1 : -1;  // toes point outwards a little
    switch (type) {
        case 0:  // sneaker
            roundRect(cr, x - 15 + s * 2, 6, 32, 22, 10);
            fillOutline(cr, c, 2.5);
            roundRect(cr, x - 16 + s * 2, 4, 34, 7, 3);
            fillOutline(cr, pal::WHITE, 2);
            // The two laces are separate lines in one path that cross over the body, so a single
            // stroke paints both.
            cairo_move_to(cr, x - 6, 24);
            cairo_line_to(cr, x + 8, 18);
            cairo_move_to(cr, x - 6, 18);
            cairo_line_to(cr, x + 8, 24);
            color(cr, pal::WHITE);
            lineWidthPx(cr, 2);
            cairo_stroke(cr);
            break;
        case 1:  // ballet flat with bow
            cairo_move_to(cr, x - 14, 20);
            cairo_curve_to(cr, x - 16, 4, x + 18, 2, x + 16 + s * 2, 14);
            cairo_curve_to(cr, x + 10, 22, x - 6, 22, x - 14, 20);
            fillOutline(cr, c, 2.5);
            ellipse(cr, x + s * 8, 16, 5, 3.5);
            fillOutline(cr, pal::WHITE, 1.5);
            break;
        case 2:  // heel
            cairo_move_to(cr, x - 12, 28);
            cairo_line_to(cr, x - 14, 6);
            cairo_line_to(cr, x - 10, 6);
            cairo_curve_to(cr, x - 4, 16, x + 10, 4, x + 18 * s + (right ? 0 : 36), 4);
            cairo_curve_to(cr, x + 14, 16, x + 6, 24, x - 12, 28);
            fillOutline(cr, c, 2.5);
            break;
        case 3:  // ankle boot
            roundRect(cr, x - 13, 4, 28, 58, 8);
            fillOutline(cr, c, 2.5);
            // The foot overlaps the bottom of the shaft, and its offset of 4 to either side gives
            // the boot its direction.
            roundRect(cr, x - 14 + s * 4, 4, 30, 14, 6);
            fillOutline(cr, c, 2.5);
            roundRect(cr, x - 14, 52, 30, 10, 4);
            fillOutline(cr, pal::CREAM, 2);
            break;
        case 4:  // sandal
            roundRect(cr, x - 14, 4, 30, 6, 3);
            fillOutline(cr, pal::CHOC_LIGHT, 2);
            for (double y : {14.0, 26.0}) {
                cairo_move_to(cr, x - 12, y);
                cairo_line_to(cr, x + 12, y + 2);
                color(cr, pal::OUTLINE);
                lineWidthPx(cr, 6);
                // Each strap is stroked twice along one path: the wide dark line first, kept by
                // the preserve, then the coloured one on top. Widths 6 and 3.5 leave an edge of
                // 1.25 on either side.
                cairo_stroke_preserve(cr);
                color(cr, c);
                lineWidthPx(cr, 3.5);
                cairo_stroke(cr);
            }
            flower(cr, x, 26, 5, 5, 0.4);
            fillOutline(cr, pal::WHITE, 1.2);
            break;
        default:  // mary jane with strap
            cairo_move_to(cr, x - 14, 22);
            cairo_curve_to(cr, x - 16, 2, x + 18, 2, x + 16 + s * 2, 16);
            cairo_curve_to(cr, x + 10, 24, x - 6, 24, x - 14, 22);
            fillOutline(cr, c, 2.5);
            cairo_move_to(cr, x - 12, 28);
            cairo_line_to(cr, x + 12, 28);
            color(cr, pal::OUTLINE);
            lineWidthPx(cr, 4);
            cairo_stroke(cr);
            ellipse(cr, x + 10, 28, 2.5, 2.5);
            fillOutline(cr, pal::GOLD, 1);
            break;
    }
}

}  // namespace

// Draws both shoes of pair n, counted from 1. The cut repeats after six while the colour moves on,
// so n = 1 and n = 7 are both sneakers, but with palette entries 7 and 1.
void drawShoes(cairo_t* cr, int n) {
    const int type = (n - 1) % 6;
    // A step of 5 shares no factor with 12, so twelve pairs in a row get twelve different palette
    // entries.
    const Rgb c = acc(n * 5 + 2);
    shoe(cr, FIGURE_ANKLE_LEFT.x + 2, type, c, false);
    shoe(cr, FIGURE_ANKLE_RIGHT.x - 2, type, c, true);
    // Drawn after both shoes so that the charm lies on top. The cut also chooses the charm: n = 7
    // is type 0 and gets a bow, n = 8 is type 1 and gets a heart.
    if (n > 6) {  // the second pair of each cut wears a charm on the toe
        charm(cr, type, FIGURE_ANKLE_LEFT.x - 2, 18, 5);
        charm(cr, type, FIGURE_ANKLE_RIGHT.x + 2, 18, 5);
    }
}

// Draws necklace n, counted from 1, with a design of its own for each of twelve numbers. Bead
// strings finish early; the other designs stroke a chain and then hang a pendant or set a stud.
void drawNecklace(cairo_t* cr, int n) {
    const int type = (n - 1) % 12;
    const Rgb c = acc(n * 7);
    // The chain around the neck.
    cairo_move_to(cr, 150, 484);
    // The lowest point of this curve is at x 170, y 458.5: the ends weigh 2/8 and the control
    // points 6/8, so (2 * 484 + 6 * 450) / 8. Pendants are placed from x 170, so moving the chain
    // means moving them too.
    cairo_curve_to(cr, 150, 450, 190, 450, 190, 484);
    if (type == 1 || type == 10) {
        // Thirteen beads stand in for the chain. They follow a sine that dips 26 below y 484, to
        // 458 at the middle bead, which closely matches the chain's curve.
        for (int i = 0; i <= 12; ++i) {
            const double t = i / 12.0;
            const double x = 150 + 40 * t, y = 484 - 26 * std::sin(t * M_PI);
            ellipse(cr, x, y, 4, 4);
            fillOutline(cr, type == 1 ? pal::CREAM : hsv(i * 30.0, 0.5, 1), 1.2);
        }
        // Leaves no path behind on this early exit, since a leftover path would join whatever is
        // drawn next on the same context.
        cairo_new_path(cr);
        return;
    }
    color(cr, pal::OUTLINE);
    // Type 5 is a thick band in the item's colour; the other chains are thin and gold. The path is
    // kept between the strokes so that the dark one shows as an edge.
    lineWidthPx(cr, type == 5 ? 7 : 3.5);
    cairo_stroke_preserve(cr);
    color(cr, type == 5 ? c : pal::GOLD);
    lineWidthPx(cr, type == 5 ? 4.5 : 1.8);
    cairo_stroke(cr);
    // The pendants' anchor, 6.5 below the chain's lowest point.
    const double px = 170, py = 452;
    switch (type) {
        case 0:
            // The same flip as in charm(), since heart() expects y to grow downwards.
            cairo_save(cr);
            cairo_translate(cr, px, py - 4);
            cairo_scale(cr, 1, -1);
            heart(cr, 0, 0, 9);
            fillOutline(cr, c, 2);
            cairo_restore(cr);
            break;
        case 2:
            star(cr, px, py - 6, 10, 4.5, 5);
            fillOutline(cr, pal::GOLD, 2);
            break;
        case 3:
            ellipse(cr, px, py - 8, 8, 10);
            fillOutline(cr, pal::GOLD, 2);
            ellipse(cr, px, py - 8, 4, 5);
            fillOutline(cr, c, 1.2);
            break;
        case 4:
            for (int i = -2; i <= 2; ++i) {
                ellipse(cr, px + i * 7, py + 2 - std::abs(i) * 3, 3.5, 3.5);
                // The stones take palette entries 3 to 7 from left to right, whatever the
                // necklace's own colour is.
                fillOutline(cr, acc(i + 5), 1.2);
            }
            break;
        case 5:
            ellipse(cr, px, py + 22, 4, 4);
            fillOutline(cr, pal::GOLD, 1.5);
            break;
        case 6: {
            cairo_move_to(cr, px, py);
            for (double d : {-1.0, 1.0}) {
                cairo_move_to(cr, px, py);
                cairo_curve_to(cr, px + d * 12, py + 8, px + d * 12, py - 8, px, py);
                fillOutline(cr, c, 1.8);
            }
            break;
        }
        case 7:
            flower(cr, px, py - 4, 9, 5, 0.4);
            fillOutline(cr, c, 2);
            ellipse(cr, px, py - 4, 3, 3);
            fillOutline(cr, pal::GOLD, 1);
            break;
        case 8:
            cairo_move_to(cr, px, py + 2);
            cairo_line_to(cr, px + 8, py - 8);
            cairo_line_to(cr, px, py - 20);
            cairo_line_to(cr, px - 8, py - 8);
            cairo_close_path(cr);
            fillOutline(cr, pal::SKY, 2);
            break;
        case 9:
            // A crescent open to the right: the outer arc runs round the left side, and the inner
            // one comes back in the opposite direction around a centre 4 further right. At its
            // widest it spans px - 9 to px - 3, so it is 6 thick. Cairo joins the arcs' ends with
            // short lines, which form the tips.
            cairo_arc(cr, px, py - 6, 9, M_PI * 0.35, M_PI * 1.65);
            cairo_arc_negative(cr, px + 4, py - 6, 7, M_PI * 1.45, M_PI * 0.55);
            cairo_close_path(cr);
            fillOutline(cr, pal::GOLD, 1.8);
            break;
        // Types 1 and 10 have already returned, so for n of 1 or more this is type 11, a drop with
        // its point at the chain.
        default:
            cairo_move_to(cr, px, py);
            cairo_curve_to(cr, px + 9, py - 12, px + 5, py - 22, px, py - 22);
            cairo_curve_to(cr, px - 5, py - 22, px - 9, py - 12, px, py);
            fillOutline(cr, c, 2);
            break;
    }
}

void drawBracelet(cairo_t* cr, int n) {
    const int type = (n - 1) % 6;
    // A step of 3 visits just four palette entries: 4, 7, 10 and 1 for n = 1 to 4, then again. The
    // second design of a type is six numbers on, which moves its colour by half the palette.
    const Rgb c = acc(n * 3 + 1);
    const Point w = FIGURE_WRIST_LEFT;
    // Drawn before the band, so the band covers its upper part, and before the early return, so
    // bead bracelets get it too. The offset of 1 keeps it from repeating the band's own ornament:
    // n = 9 has a heart and gets a flower.
    if (n > 6) charm(cr, type + 1, w.x - 9, w.y - 12, 4);  // a dangling charm on the second designs
    if (type == 1 || type == 4) {
        for (int i = 0; i < 7; ++i) {
            // Beads of radius 3.4 stand 4 apart and so overlap into a closed row from w.x - 12 to
            // w.x + 12; the sine lifts and lowers them slightly.
            const double x = w.x - 12 + i * 4, y = w.y - 3 + std::sin(i * 0.9) * 1.5;
            ellipse(cr, x, y, 3.4, 3.4);
            fillOutline(cr, type == 1 ? pal::CREAM : hsv(i * 50.0, 0.55, 1), 1.1);
        }
        return;
    }
    // The ring is stroked and not filled, so the wrist stays visible inside it.
    ellipse(cr, w.x - 1, w.y - 3, 13, 5);
    color(cr, pal::OUTLINE);
    lineWidthPx(cr, 6);
    cairo_stroke_preserve(cr);
    color(cr, type == 0 ? pal::GOLD : c);
    lineWidthPx(cr, 3.5);
    cairo_stroke(cr);
    if (type == 2) {
        cairo_save(cr);
        cairo_translate(cr, w.x, w.y - 12);
        cairo_scale(cr, 1, -1);
        heart(cr, 0, 0, 5);
        fillOutline(cr, pal::STRAWBERRY, 1.5);
        cairo_restore(cr);
    } else if (type == 3) {
        star(cr, w.x + 4, w.y - 12, 6, 2.6, 5);
        fillOutline(cr, pal::GOLD, 1.5);
    } else if (type == 5) {
        flower(cr, w.x - 2, w.y - 8, 6, 5, 0.4);
        fillOutline(cr, pal::WHITE, 1.2);
    }
}

// Draws bag n, counted from 1, hanging from the right hand. The handle comes first so that the
// bag's body covers its lower ends, and the charm comes last.
void drawBag(cairo_t* cr, int n) {
    const int type = (n - 1) % 6;
    const Rgb c = acc(n * 7 + 3);
    const Point h = FIGURE_HAND_RIGHT;
    // Handle from the hand.
    const double top = h.y - 30;
    cairo_move_to(cr, h.x - 18, top);
    // The handle rises to h.y + 7.5 in the middle, just above the hand's point, and both ends meet
    // the bag at top. Bodies are measured down from top, so changing it moves the bag and handle
    // together.
    cairo_curve_to(cr, h.x - 18, h.y + 20, h.x + 18, h.y + 20, h.x + 18, top);
    color(cr, pal::OUTLINE);
    lineWidthPx(cr, 6);
    cairo_stroke_preserve(cr);
    color(cr, pal::shadow(c));
    lineWidthPx(cr, 3.5);
    cairo_stroke(cr);
    switch (type) {
        case 0:  // handbag
            roundRect(cr, h.x - 32, top - 70, 64, 72, 12);
            fillShaded(cr, c, h.x - 32, top - 70, 64, 72);
            strokeOutline(cr, 2.5);
            cairo_move_to(cr, h.x - 32, top - 20);
            cairo_curve_to(cr, h.x - 10, top - 40, h.x + 10, top - 40, h.x + 32, top - 20);
            strokeOutline(cr, 2);
            ellipse(cr, h.x, top - 32, 5, 5);
            fillOutline(cr, pal::GOLD, 1.5);
            break;
        case 1:  // heart bag
            cairo_save(cr);
            cairo_translate(cr, h.x, top - 32);
            cairo_scale(cr, 1, -1);
            heart(cr, 0, 0, 36);
            // The shading box is given in the moved and flipped space, around the heart's own
            // centre, so it must stay inside this save and restore.
            fillShaded(cr, c, -40, -40, 80, 80);
            strokeOutline(cr, 2.5);
            cairo_restore(cr);
            break;
        case 2: {  // tote with stripes
            cairo_move_to(cr, h.x - 28, top);
            cairo_line_to(cr, h.x + 28, top);
            cairo_line_to(cr, h.x + 36, top - 84);
            cairo_line_to(cr, h.x - 36, top - 84);
            cairo_close_path(cr);
            // A copy of the outline is needed because cairo_clip() consumes the current path and
            // cairo_restore() does not bring it back. The copy belongs to this code and must be
            // destroyed after it is appended again.
            cairo_path_t* p = cairo_copy_path(cr);
            fillShaded(cr, c, h.x - 36, top - 84, 72, 84);
            cairo_save(cr);
            cairo_clip(cr);
            // Five stripes, at 0, 18, 36, 54 and 72 above the base. Each is 80 wide, more than the
            // bag's widest 72, and the clip trims it to the slanted sides.
            for (double y = top - 84; y < top; y += 18) {
                cairo_rectangle(cr, h.x - 40, y, 80, 8);
                color(cr, pal::WHITE, 0.6);
                cairo_fill(cr);
            }
            cairo_restore(cr);
            cairo_new_path(cr);
            cairo_append_path(cr, p);
            cairo_path_destroy(p);
            strokeOutline(cr, 2.5);
            break;
        }
        case 3:  // round basket bag
            ellipse(cr, h.x, top - 40, 38, 38);
            // The basket keeps its straw colour for each n; the item's colour shows on the flower
            // alone.
            fillShaded(cr, pal::CHOC_LIGHT, h.x - 38, top - 78, 76, 76);
            strokeOutline(cr, 2.5);
            ellipse(cr, h.x, top - 40, 26, 26);
            color(cr, pal::shadow(pal::CHOC_LIGHT));
            lineWidthPx(cr, 2);
            cairo_stroke(cr);
            flower(cr, h.x + 16, top - 18, 10, 5, 0.4);
            fillOutline(cr, c, 1.8);
            break;
        case 4:  // clutch with a star
            roundRect(cr, h.x - 36, top - 50, 72, 46, 8);
            fillShaded(cr, c, h.x - 36, top - 50, 72, 46);
            strokeOutline(cr, 2.5);
            star(cr, h.x, top - 27, 12, 5, 5);
            fillOutline(cr, pal::GOLD, 2);
            break;
        default:  // bucket bag with bow
            cairo_move_to(cr, h.x - 26, top);
            cairo_line_to(cr, h.x + 26, top);
            cairo_curve_to(cr, h.x + 34, top - 60, h.x + 28, top - 90, h.x, top - 92);
            cairo_curve_to(cr, h.x - 28, top - 90, h.x - 34, top - 60, h.x - 26, top);
            fillShaded(cr, c, h.x - 34, top - 92, 68, 92);
            strokeOutline(cr, 2.5);
            for (double d : {-1.0, 1.0}) {
                cairo_move_to(cr, h.x, top - 16);
                cairo_curve_to(cr, h.x + d * 16, top - 4, h.x + d * 16, top - 28, h.x, top - 16);
                fillOutline(cr, pal::CREAM, 1.8);
            }
            break;
    }
    // The offset of 2 gives another order of charms than on shoes: n = 7 gets a star, n = 8 a
    // flower and n = 9 a bow.
    if (n > 6)
        charm(cr, type + 2, h.x + 16, top - 6,
              6);  // the second designs carry a charm on the handle
}

// Caps and hats sit on the head in face coordinates; the crown of the head is near y 600.
void drawCap(cairo_t* cr, int n) {
    // Eight shapes, then the same eight again as a second variant: n = 3 and n = 11 are both
    // berets, with variant 0 and 1. The variant also shifts the colour and turns the trim white.
    const int type = (n - 1) % 8, variant = (n - 1) / 8;
    const Rgb c = acc(n * 7 + 5 + variant);
    const Rgb trim = variant ? pal::WHITE : pal::shadow(c);
    switch (type) {
        case 0: {  // baseball cap
            cairo_move_to(cr, 80, 520);
            // The dome peaks at 647.5, from (2 * 520 + 6 * 690) / 8, which is why the shading box
            // is 130 high and the button sits at y 652.
            cairo_curve_to(cr, 80, 690, 400, 690, 400, 520);
            cairo_close_path(cr);
            fillShaded(cr, c, 80, 520, 320, 130);
            strokeOutline(cr, 4);
            cairo_move_to(cr, 240, 520);
            cairo_curve_to(cr, 320, 470, 420, 480, 450, 510);
            cairo_curve_to(cr, 420, 530, 320, 540, 240, 520);
            fillOutline(cr, trim, 4);
            ellipse(cr, 240, 652, 12, 8);
            fillOutline(cr, trim, 3);
            // This cap brings its own star, as the shared badge at the end leaves out types 0 and
            // 1.
            if (variant) {
                star(cr, 200, 590, 26, 11, 5);
                fillOutline(cr, pal::GOLD, 3);
            }
            break;
        }
        case 1:  // straw sun hat with ribbon
            // The brim comes first, then the crown over its back half, then the ribbon over the
            // crown's lower part. The straw colour is fixed, so the item's colour appears on the
            // ribbon.
            ellipse(cr, 240, 540, 250, 55);
            fillShaded(cr, pal::hex(0xF5D68A), -10, 485, 500, 110);
            strokeOutline(cr, 4);
            cairo_move_to(cr, 120, 545);
            cairo_curve_to(cr, 120, 690, 360, 690, 360, 545);
            cairo_close_path(cr);
            fillShaded(cr, pal::hex(0xF5D68A), 120, 545, 240, 130);
            strokeOutline(cr, 4);
            cairo_rectangle(cr, 122, 548, 236, 30);
            fillOutline(cr, c, 3);
            flower(cr, 330, 566, 26, 5, 0.35);
            fillOutline(cr, trim, 3);
            break;
        case 2:  // beret
            ellipse(cr, 220, 600, 190, 70);
            fillShaded(cr, c, 30, 530, 380, 140);
            strokeOutline(cr, 4);
            ellipse(cr, 200, 672, 10, 14);
            fillOutline(cr, c, 3);
            break;
        case 3:  // beanie with pompom
            cairo_move_to(cr, 84, 530);
            cairo_curve_to(cr, 84, 720, 396, 720, 396, 530);
            cairo_close_path(cr);
            fillShaded(cr, c, 84, 530, 312, 150);
            strokeOutline(cr, 4);
            // The cuff spans y 500 to 550 and hides the dome's straight lower edge at 530; the
            // pompom then covers the peak at 672.5.
            roundRect(cr, 76, 500, 328, 50, 18);
            fillOutline(cr, trim, 4);
            ellipse(cr, 240, 690, 36, 34);
            fillOutline(cr, pal::WHITE, 4);
            break;
        case 4:  // little top hat, tilted
            cairo_save(cr);
            // The origin moves to the brim's centre before the turn, so the hat tilts around that
            // point. With y upwards, -0.25 radians leans it about 14 degrees to the right.
            cairo_translate(cr, 290, 600);
            cairo_rotate(cr, -0.25);
            ellipse(cr, 0, 0, 110, 26);
            fillOutline(cr, c, 4);
            roundRect(cr, -66, 0, 132, 130, 10);
            fillShaded(cr, c, -66, 0, 132, 130);
            strokeOutline(cr, 4);
            cairo_rectangle(cr, -66, 10, 132, 24);
            fillOutline(cr, trim, 3);
            cairo_restore(cr);
            break;
        case 5:  // cowgirl hat
            cairo_move_to(cr, 0, 560);
            cairo_curve_to(cr, 100, 500, 380, 500, 480, 560);
            cairo_curve_to(cr, 400, 540, 80, 540, 0, 560);
            fillOutline(cr, c, 4);
            cairo_move_to(cr, 120, 545);
            // The two curves meet at (240, 660) after rising higher on either side, which makes
            // the crease in the crown.
            cairo_curve_to(cr, 110, 700, 200, 690, 240, 660);
            cairo_curve_to(cr, 280, 690, 370, 700, 360, 545);
            cairo_close_path(cr);
            fillShaded(cr, c, 110, 545, 260, 150);
            strokeOutline(cr, 4);
            cairo_rectangle(cr, 122, 548, 236, 22);
            fillOutline(cr, trim, 3);
            break;
        case 6:  // bucket hat
            cairo_move_to(cr, 40, 500);
            cairo_line_to(cr, 110, 560);
            cairo_curve_to(cr, 120, 700, 360, 700, 370, 560);
            cairo_line_to(cr, 440, 500);
            cairo_curve_to(cr, 330, 480, 150, 480, 40, 500);
            fillShaded(cr, c, 40, 480, 400, 220);
            strokeOutline(cr, 4);
            // An open line between the outline's two corners, separating crown from brim; it is
            // stroked without a fill.
            cairo_move_to(cr, 110, 560);
            cairo_curve_to(cr, 200, 575, 280, 575, 370, 560);
            strokeOutline(cr, 3);
            for (int i = 0; i < 5; ++i) {
                flower(cr, 150 + i * 45, 620 + (i % 2) * 20, 12, 5, 0.4);
                fillOutline(cr, trim, 2);
            }
            break;
        default:  // party crown cone
            cairo_move_to(cr, 170, 560);
            cairo_line_to(cr, 250, 760);
            cairo_line_to(cr, 330, 560);
            cairo_close_path(cr);
            fillShaded(cr, c, 170, 560, 160, 200);
            strokeOutline(cr, 4);
            for (int i = 0; i < 4; ++i) {
                ellipse(cr, 215 + i * 20, 590 + i * 35, 8, 8);
                fillOutline(cr, trim, 2);
            }
            ellipse(cr, 250, 760, 16, 16);
            fillOutline(cr, pal::GOLD, 3);
            break;
    }
    // Drawn after the top hat's restore, so the badge is never tilted. The type picks the charm: n
    // = 11 is type 2 and wears a star, n = 13 is type 4 and wears a bow.
    if (variant && type >= 2) charm(cr, type, 300, 600, 24);  // the second designs wear a badge
}

}  // namespace art
