// Earrings and headwear in face coordinates, worn by the face pictures and, through the
// figure's face transform, by the full-body pictures.
#include <cmath>

#include "face.h"

namespace art {

using namespace geometry;
namespace pal = palette;

// Draws earring n once at each ear lobe. n counts from 1 and wraps after 16, so 17 gives the same
// pair as 1; it must be at least 1, because a negative remainder would index before the colour
// table. Each shape is placed relative to its lobe, and y grows upwards here, so subtracting from
// y hangs a part lower. Parts are painted back to front, so the order of the fills decides what
// covers what.
void drawEarrings(cairo_t* cr, int n) {
    static const Rgb cols[16] = {
        pal::CREAM,         pal::GOLD,          pal::STRAWBERRY,    pal::GOLD,
        pal::SKY,           pal::hex(0xE53950), pal::LILAC,         pal::STRAWBERRY_LIGHT,
        pal::hex(0xD8DDE6), pal::GOLD,          pal::hex(0xFF4D6D), pal::MINT,
        pal::LILAC,         pal::STRAWBERRY,    pal::MINT,          pal::SKY};
    const Rgb c = cols[(n - 1) % 16];
    for (Point lobe : {FACE_EAR_LOBE_LEFT, FACE_EAR_LOBE_RIGHT}) {
        const double x = lobe.x, y = lobe.y;
        // Colours and line widths set for one lobe are undone by the restore at the end of the
        // loop, so neither the second earring nor the caller inherits them.
        cairo_save(cr);
        // The gold wire from the lobe down to a pendant, len long. It goes first, so that the
        // pendant is painted over it. Its stroke also uses up the path, which lets the pendant
        // begin on an empty one.
        auto hook = [&](double len) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y - len);
            color(cr, pal::GOLD);
            lineWidthPx(cr, 3);
            cairo_stroke(cr);
        };
        switch ((n - 1) % 16) {
            // A stud. The shine gets the ball's own bounds: centre y - 4 and radius 11 reach from
            // y - 15 to y + 7, which is 22 high.
            case 0:
                ellipse(cr, x, y - 4, 11, 11);
                fillOutline(cr, c, 2.5);
                shine(cr, x - 11, y - 15, 22, 22);
                break;
            // A hoop hanging from the lobe: its centre lies one vertical radius (34) down, so its
            // top is at y. The path is kept after the dark stroke of 9 and stroked again at 5,
            // which leaves a rim of 2 on either side of the coloured ring.
            case 1:
                ellipse(cr, x, y - 34, 30, 34);
                color(cr, pal::OUTLINE);
                lineWidthPx(cr, 9);
                cairo_stroke_preserve(cr);
                color(cr, c);
                lineWidthPx(cr, 5);
                cairo_stroke(cr);
                break;
            case 2:
                hook(22);
                cairo_save(cr);
                cairo_translate(cr, x, y - 44);
                // Turns the heart over, since y grows upwards here. Translating first makes the
                // flip act about the heart's own origin and not about the face's.
                cairo_scale(cr, 1, -1);
                heart(cr, 0, 0, 18);
                fillOutline(cr, c, 2.5);
                cairo_restore(cr);
                break;
            case 3:
                hook(20);
                star(cr, x, y - 44, 22, 10, 5);
                fillOutline(cr, c, 2.5);
                break;
            // A drop whose point starts exactly where the wire ends, at y - 16. Its curves bulge
            // to about 14 on each side, hence the shine box 28 wide and 66 high, from y - 82 to y
            // - 16.
            case 4:
                hook(16);
                cairo_move_to(cr, x, y - 16);
                cairo_curve_to(cr, x + 22, y - 50, x + 16, y - 82, x, y - 82);
                cairo_curve_to(cr, x - 16, y - 82, x - 22, y - 50, x, y - 16);
                fillOutline(cr, c, 2.5);
                shine(cr, x - 14, y - 82, 28, 66);
                break;
            // Two cherries on stalks that part at the end of the wire. The stalks run to y - 52,
            // but the fruit reaches up to y - 48 (centre y - 60, radius 12), so it must be painted
            // afterwards to hide their ends.
            case 5:
                hook(10);
                cairo_move_to(cr, x, y - 10);
                cairo_curve_to(cr, x - 6, y - 30, x - 16, y - 40, x - 14, y - 52);
                cairo_move_to(cr, x, y - 10);
                cairo_curve_to(cr, x + 6, y - 30, x + 16, y - 40, x + 14, y - 52);
                color(cr, pal::LEAF);
                lineWidthPx(cr, 3);
                cairo_stroke(cr);
                ellipse(cr, x - 14, y - 60, 12, 12);
                fillOutline(cr, c, 2.5);
                ellipse(cr, x + 14, y - 60, 12, 12);
                fillOutline(cr, c, 2.5);
                break;
            case 6:
                flower(cr, x, y - 6, 16, 5, 0.35);
                fillOutline(cr, c, 2.5);
                ellipse(cr, x, y - 6, 5, 5);
                fillOutline(cr, pal::GOLD, 1.5);
                break;
            // A tassel widening from 10 at the top to 32 at the bottom. The bead comes last
            // because it covers the join: it spans y - 23 to y - 9, over both the wire's end at y
            // - 14 and the tassel's top at y - 18.
            case 7:
                hook(14);
                cairo_move_to(cr, x - 5, y - 18);
                cairo_line_to(cr, x - 16, y - 92);
                cairo_line_to(cr, x + 16, y - 92);
                cairo_line_to(cr, x + 5, y - 18);
                cairo_close_path(cr);
                fillOutline(cr, c, 2.5);
                ellipse(cr, x, y - 16, 7, 7);
                fillOutline(cr, pal::GOLD, 2);
                break;
            case 8:
                // Both rings are centred their own r below the lobe, so they touch at the top and
                // part downwards: the bottoms are at y - 36 and y - 60.
                for (double r : {18.0, 30.0}) {
                    ellipse(cr, x, y - r, r * 0.8, r);
                    color(cr, pal::OUTLINE);
                    lineWidthPx(cr, 7);
                    cairo_stroke_preserve(cr);
                    color(cr, c);
                    lineWidthPx(cr, 3.5);
                    cairo_stroke(cr);
                }
                break;
            case 9:
                hook(16);
                // A crescent: the outer arc runs round the left side, then a smaller arc, moved 9
                // to the right, runs back the other way. Cairo joins the arcs with a short line at
                // one tip and close_path does so at the other. At its thickest the moon is 14
                // wide, from x - 22 to x - 8. The first arc needs an empty path, or cairo would
                // draw a line to it from the last point.
                cairo_arc(cr, x, y - 44, 22, M_PI * 0.35, M_PI * 1.65);
                cairo_arc_negative(cr, x + 9, y - 44, 17, M_PI * 1.45, M_PI * 0.55);
                cairo_close_path(cr);
                fillOutline(cr, c, 2.5);
                break;
            case 10:
                hook(14);
                cairo_move_to(cr, x, y - 74);
                cairo_curve_to(cr, x - 26, y - 50, x - 22, y - 18, x, y - 20);
                cairo_curve_to(cr, x + 22, y - 18, x + 26, y - 50, x, y - 74);
                fillOutline(cr, c, 2.5);
                // Five seeds, three to a row: i = 0 to 2 fall at y - 34, and i = 3 and 4 at y -
                // 48, beginning again from the left.
                for (int i = 0; i < 5; ++i) {
                    ellipse(cr, x - 8 + (i % 3) * 8, y - 34 - (i / 3) * 14, 1.8, 2.6);
                    color(cr, pal::CREAM);
                    cairo_fill(cr);
                }
                // The leaves sit on the berry's top edge at y - 20, so they are painted after its
                // fill.
                star(cr, x, y - 20, 10, 4, 5);
                fillOutline(cr, pal::LEAF, 2);
                break;
            case 11:
                hook(12);
                cairo_move_to(cr, x - 24, y - 20);
                cairo_curve_to(cr, x - 10, y - 30, x + 10, y - 30, x + 24, y - 20);
                color(cr, pal::GOLD);
                lineWidthPx(cr, 4);
                cairo_stroke(cr);
                // The middle drop hangs 14 lower than its neighbours, at y - 60 against y - 46.
                for (int i = -1; i <= 1; ++i) {
                    ellipse(cr, x + i * 20, y - 46 - (i == 0 ? 14 : 0), 8, 13);
                    fillOutline(cr, c, 2);
                }
                break;
            case 12:
                hook(12);
                // s mirrors the wings about x. The upper pair touches the middle line (14 - 14 =
                // 0), and the body is stroked last so that it covers the seam.
                for (double s : {-1.0, 1.0}) {
                    ellipse(cr, x + s * 14, y - 30, 14, 18);
                    fillOutline(cr, c, 2.5);
                    ellipse(cr, x + s * 11, y - 54, 10, 12);
                    fillOutline(cr, lighten(c, 0.3), 2.5);
                }
                cairo_move_to(cr, x, y - 16);
                cairo_line_to(cr, x, y - 64);
                strokeOutline(cr, 3);
                break;
            case 13:
                hook(14);
                // Each loop leaves the knot's centre and returns to it, so the knot has to be
                // painted after both loops to hide the point where they meet.
                for (double s : {-1.0, 1.0}) {
                    cairo_move_to(cr, x, y - 30);
                    cairo_curve_to(cr, x + s * 30, y - 6, x + s * 34, y - 54, x, y - 30);
                    fillOutline(cr, c, 2.5);
                }
                ellipse(cr, x, y - 30, 6, 6);
                fillOutline(cr, c, 2);
                break;
            case 14:
                hook(10);
                cairo_move_to(cr, x, y - 12);
                cairo_line_to(cr, x + 26, y - 64);
                cairo_line_to(cr, x - 26, y - 64);
                cairo_close_path(cr);
                fillOutline(cr, c, 2.5);
                cairo_move_to(cr, x, y - 28);
                cairo_line_to(cr, x + 12, y - 54);
                cairo_line_to(cr, x - 12, y - 54);
                cairo_close_path(cr);
                color(cr, pal::CREAM);
                cairo_fill(cr);
                break;
            // A string of five balls, 17 apart and 16 across, with the top one touching the lobe.
            // Each takes its own hue, 60 degrees on from the last: 0, 60, 120, 180, 240.
            default:
                for (int i = 0; i < 5; ++i) {
                    ellipse(cr, x, y - 8 - i * 17, 8, 8);
                    fillOutline(cr, hsv(i * 60.0, 0.5, 1.0), 2);
                }
                break;
        }
        cairo_restore(cr);
    }
}

namespace {

// A point on the arc over the top of the head, from the left ear (t = 0) to the right (t = 1).
Point overHead(double t, double lift) {
    // The angle falls from 0.94 pi to 0.06 pi, so both ends stop a little above the horizontal. t
    // = 0.5 is the crown, and t and 1 - t mirror each other about x = 240.
    const double a = M_PI * (0.94 - 0.88 * t);
    // lift lengthens both radii: positive values stand off the arc and negative ones move inwards,
    // onto the hair. At the crown, lift 0 gives (240, 616) and lift -24 gives (240, 592).
    return {240 + (170 + lift) * std::cos(a), 420 + (196 + lift) * std::sin(a)};
}

// Strokes the whole overHead arc as 40 short lines, first dark at w + 5 and then in c at w, so a
// rim of 2.5 stays visible along each side. The last stroke clears the path, and callers put their
// decorations on top afterwards.
void headband(cairo_t* cr, Rgb c, double w) {
    for (int i = 0; i <= 40; ++i) {
        const Point p = overHead(i / 40.0, 0);
        if (i == 0)
            cairo_move_to(cr, p.x, p.y);
        else
            cairo_line_to(cr, p.x, p.y);
    }
    color(cr, pal::OUTLINE);
    lineWidthPx(cr, w + 5);
    cairo_stroke_preserve(cr);
    color(cr, c);
    lineWidthPx(cr, w);
    cairo_stroke(cr);
}

}  // namespace

// Draws headwear n, counted from 1 and wrapping after 14, so 15 is the tiara again. n must be at
// least 1: a negative remainder matches no case and would fall to the default. Most pieces find
// their place through overHead; the tiara, the crown and the ears use fixed coordinates near the
// crown of the head.
void drawHeadwear(cairo_t* cr, int n) {
    switch ((n - 1) % 14) {
        case 0: {  // tiara
            cairo_move_to(cr, 150, 580);
            for (int i = 0; i <= 6; ++i) {
                const double x = 150 + i * 30, peak = (i == 3) ? 56 : (i % 2 ? 22 : 34);
                cairo_line_to(cr, x + 15, 580 + (i % 2 ? 10 : 4));
                if (i < 6) cairo_line_to(cr, x + 30, 580 + peak * (i % 2 ? 0.5 : 1));
            }
            cairo_line_to(cr, 330, 580);
            // The lower edge bows upwards to about 589 in the middle, following the curve of the
            // head, and ends at the starting point, which closes the shape.
            cairo_curve_to(cr, 280, 592, 200, 592, 150, 580);
            fillShaded(cr, pal::GOLD, 150, 580, 180, 60);
            strokeOutline(cr, 3);
            for (int i = 0; i < 3; ++i) {
                ellipse(cr, 210 + i * 30, 598 + (i == 1 ? 14 : 0), 7, 9);
                fillOutline(cr, i == 1 ? pal::STRAWBERRY : pal::SKY, 2);
            }
            break;
        }
        case 1:  // flower crown
            for (int i = 0; i <= 8; ++i) {
                // Nine flowers from t = 0.06 to 0.94, evenly spread about the crown of the head.
                const Point p = overHead(0.06 + i * 0.11, 4);
                flower(cr, p.x, p.y, 20, 5, 0.35);
                fillOutline(cr,
                            i % 3 == 0   ? pal::STRAWBERRY_LIGHT
                            : i % 3 == 1 ? pal::CREAM
                                         : pal::LILAC,
                            2.5);
                ellipse(cr, p.x, p.y, 6, 6);
                fillOutline(cr, pal::GOLD, 1.5);
            }
            break;
        case 2: {  // big bow on the side
            // On the right, at about (359, 560). Both loops are shaded over the same box, so the
            // light runs across the bow as one piece; the knot goes on last, over their meeting
            // point.
            const Point p = overHead(0.78, 0);
            for (double s : {-1.0, 1.0}) {
                cairo_move_to(cr, p.x, p.y);
                cairo_curve_to(cr, p.x + s * 60, p.y + 48, p.x + s * 70, p.y - 30, p.x, p.y);
                fillShaded(cr, pal::STRAWBERRY, p.x - 70, p.y - 40, 140, 90);
                strokeOutline(cr, 3);
            }
            ellipse(cr, p.x, p.y, 13, 15);
            fillOutline(cr, pal::STRAWBERRY_LIGHT, 3);
            break;
        }
        case 3:  // polka-dot headband
            headband(cr, pal::SKY, 18);
            // The dots run from t = 0.1 to 0.9, leaving the ends of the band plain. At 8 across
            // they keep 5 of the band's 18 on either side.
            for (int i = 1; i < 10; ++i) {
                const Point p = overHead(i / 10.0, 0);
                ellipse(cr, p.x, p.y, 4, 4);
                color(cr, pal::WHITE);
                cairo_fill(cr);
            }
            break;
        case 4: {  // little queen's crown
            cairo_move_to(cr, 190, 586);
            cairo_line_to(cr, 180, 632);
            cairo_line_to(cr, 210, 608);
            cairo_line_to(cr, 240, 638);
            cairo_line_to(cr, 270, 608);
            cairo_line_to(cr, 300, 632);
            cairo_line_to(cr, 290, 586);
            cairo_close_path(cr);
            // The box matches the crown's extent: 180 to 300 across, and 586 up to the middle
            // point at 638.
            fillShaded(cr, pal::GOLD, 180, 586, 120, 52);
            strokeOutline(cr, 3);
            ellipse(cr, 240, 600, 8, 8);
            fillOutline(cr, pal::STRAWBERRY, 2);
            break;
        }
        case 5:  // bunny ears
            headband(cr, pal::WHITE, 12);
            // The ears go over the band, which would otherwise cut across them. The offset of 10
            // moves each one outwards, to x = 186 and 294.
            for (double x : {196.0, 284.0}) {
                ellipse(cr, x + (x < 240 ? -10 : 10), 606, 20, 28);
                fillOutline(cr, pal::WHITE, 3);
                ellipse(cr, x + (x < 240 ? -10 : 10), 606, 9, 18);
                color(cr, pal::STRAWBERRY_PALE);
                cairo_fill(cr);
            }
            break;
        case 6:  // cat ears
            headband(cr, pal::LILAC, 12);
            for (double s : {-1.0, 1.0}) {
                const double x = 240 + s * 80;
                cairo_move_to(cr, x - 30, 594);
                // s leans the tip outwards, away from the middle of the head; the inner ear's tip
                // below leans the same way.
                cairo_line_to(cr, x + s * 12, 638);
                cairo_line_to(cr, x + 30, 600);
                cairo_close_path(cr);
                fillOutline(cr, pal::LILAC, 3);
                cairo_move_to(cr, x - 14, 600);
                cairo_line_to(cr, x + s * 8, 624);
                cairo_line_to(cr, x + 16, 603);
                cairo_close_path(cr);
                color(cr, pal::STRAWBERRY_PALE);
                cairo_fill(cr);
            }
            break;
        case 7:  // two star clips
            // Both clips sit on the left, inside the arc, with centres about 60 apart.
            for (double t : {0.2, 0.34}) {
                const Point p = overHead(t, -24);
                star(cr, p.x, p.y, 20, 9, 5);
                fillOutline(cr, pal::GOLD, 2.5);
            }
            break;
        case 8: {  // daisy clip
            const Point p = overHead(0.8, -20);
            flower(cr, p.x, p.y, 30, 8, 0.3);
            fillOutline(cr, pal::WHITE, 2.5);
            ellipse(cr, p.x, p.y, 10, 10);
            fillOutline(cr, pal::GOLD, 2);
            break;
        }
        case 9: {  // mint ribbon band with a side bow
            headband(cr, pal::MINT, 16);
            const Point p = overHead(0.2, 4);
            for (double s : {-1.0, 1.0}) {
                cairo_move_to(cr, p.x, p.y);
                cairo_curve_to(cr, p.x + s * 36, p.y + 30, p.x + s * 40, p.y - 20, p.x, p.y);
                fillOutline(cr, pal::MINT, 2.5);
            }
            break;
        }
        case 10:  // pearl band
            // Seventeen pearls with no band beneath them. Their centres are about 30 apart and
            // each is 16 across, so the hair shows between them.
            for (int i = 0; i <= 16; ++i) {
                const Point p = overHead(i / 16.0, 0);
                ellipse(cr, p.x, p.y, 8, 8);
                fillOutline(cr, pal::CREAM, 1.8);
            }
            break;
        case 11:  // heart band
            headband(cr, pal::STRAWBERRY_LIGHT, 10);
            for (double t : {0.35, 0.5, 0.65}) {
                const Point p = overHead(t, 10);
                // The move and the flip are undone for each heart; otherwise the next heart would
                // be placed from the last one's position.
                cairo_save(cr);
                cairo_translate(cr, p.x, p.y);
                cairo_scale(cr, 1, -1);
                heart(cr, 0, 0, t == 0.5 ? 20 : 14);
                fillOutline(cr, pal::STRAWBERRY, 2.5);
                cairo_restore(cr);
            }
            break;
        case 12: {  // butterfly clip
            const Point p = overHead(0.22, -18);
            for (double s : {-1.0, 1.0}) {
                ellipse(cr, p.x + s * 18, p.y + 10, 18, 16);
                fillOutline(cr, pal::SKY, 2.5);
                ellipse(cr, p.x + s * 14, p.y - 12, 12, 10);
                fillOutline(cr, pal::LILAC, 2.5);
            }
            // The body is painted last: 5 wide to each side, it covers the inner edges of the
            // wings, which end at 0 and 2 from the middle.
            ellipse(cr, p.x, p.y, 5, 18);
            fillOutline(cr, pal::OUTLINE, 1);
            break;
        }
        default: {  // cherry clips
            const Point p = overHead(0.75, -16);
            // Both stalks leave one point and are stroked together. They end at p.y - 4, inside
            // the cherries, whose tops reach p.y + 1, so the fruit is painted over them.
            cairo_move_to(cr, p.x, p.y + 24);
            cairo_line_to(cr, p.x - 14, p.y - 4);
            cairo_move_to(cr, p.x, p.y + 24);
            cairo_line_to(cr, p.x + 14, p.y - 4);
            color(cr, pal::LEAF);
            lineWidthPx(cr, 3);
            cairo_stroke(cr);
            for (double s : {-1.0, 1.0}) {
                ellipse(cr, p.x + s * 14, p.y - 12, 13, 13);
                fillOutline(cr, pal::hex(0xE53950), 2.5);
                shine(cr, p.x + s * 14 - 13, p.y - 25, 26, 26);
            }
            break;
        }
    }
}

}  // namespace art
