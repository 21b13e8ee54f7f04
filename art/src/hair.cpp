// The 36 hairstyles in face coordinates: the makeup pictures draw them at face size, the
// figure's full-body pictures through the figure's face transform.
#include <cmath>
#include <vector>

#include "face.h"
#include "figure.h"

namespace art {

using namespace geometry;
namespace pal = palette;

namespace {

const Rgb kHairColors[12] = {pal::hex(0xF6D36B), pal::hex(0x2E1B10), pal::hex(0xF3E9D2),
                             pal::hex(0xC68E4E), pal::hex(0x6B3E26), pal::hex(0xFF9EB5),
                             pal::hex(0xB39DDB), pal::hex(0xB5522B), pal::hex(0x7FD8BE),
                             pal::hex(0x8FD3FF), pal::hex(0x3A2A30), pal::hex(0xD9652B)};

void hairFill(cairo_t* cr, Rgb c) {
    fillGradient(cr, 240, 620, pal::highlight(c), 240, 150, pal::shadow(c));
    strokeOutline(cr, 3.5);
}

// Side curtains of long hair, bottom at y0, outer edge at xo, inner edge at xi (left side;
// mirrored for the right).
void curtains(cairo_t* cr, double y0, double xo, double xi, double wave) {
    for (int s = 0; s < 2; ++s) {
        const double m = s ? -1 : 1;
        auto X = [&](double x) { return s ? 480 - x : x; };
        cairo_new_sub_path(cr);
        cairo_move_to(cr, X(150), 560);
        cairo_curve_to(cr, X(70), 520, X(xo), 430, X(xo), 330);
        const int waves = 4;
        double y = 330;
        const double step = (330 - y0) / waves;
        for (int i = 0; i < waves; ++i) {
            const double yn = y - step;
            cairo_curve_to(cr, X(xo - m * 0 - wave), y - step * 0.3, X(xo + wave), yn + step * 0.3,
                           X(xo), yn);
            y = yn;
        }
        cairo_curve_to(cr, X(xo + 20), y0 - 16, X(xi - 10), y0 - 16, X(xi), y0 + 4);
        cairo_curve_to(cr, X(xi + 6), 260, X(xi + 10), 330, X(175), 420);
        cairo_close_path(cr);
    }
}

void capPath(cairo_t* cr, int fringe) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 80, 410);
    cairo_curve_to(cr, 66, 560, 160, 618, 240, 618);
    cairo_curve_to(cr, 320, 618, 414, 560, 400, 410);
    switch (fringe) {
        case 0:
            cairo_curve_to(cr, 396, 440, 384, 462, 372, 472);
            for (int i = 0; i < 5; ++i) {
                const double x0 = 372 - i * 52.8, x1 = x0 - 52.8;
                cairo_curve_to(cr, x0 - 14, 458, x1 + 14, 458, x1, 470);
            }
            cairo_curve_to(cr, 96, 462, 84, 440, 80, 410);
            break;
        case 1:
            cairo_curve_to(cr, 396, 436, 390, 452, 380, 458);
            cairo_curve_to(cr, 330, 470, 260, 480, 200, 510);
            cairo_curve_to(cr, 160, 530, 130, 540, 112, 520);
            cairo_curve_to(cr, 96, 500, 84, 450, 80, 410);
            break;
        default:
            cairo_curve_to(cr, 394, 450, 380, 500, 340, 530);
            cairo_curve_to(cr, 300, 556, 262, 560, 240, 545);
            cairo_curve_to(cr, 218, 560, 180, 556, 140, 530);
            cairo_curve_to(cr, 100, 500, 86, 450, 80, 410);
            break;
    }
    cairo_close_path(cr);
}

void capDetails(cairo_t* cr, Rgb c, int fringe) {
    color(cr, pal::shadow(c));
    lineWidthPx(cr, 2.5);
    const double px = fringe == 2 ? 240 : fringe == 1 ? 330 : 240;
    for (int i = -3; i <= 3; ++i) {
        if (i == 0) continue;
        cairo_move_to(cr, px + i * 8, 605);
        cairo_curve_to(cr, px + i * 40, 590, 240 + i * 50, 540, 240 + i * 56,
                       fringe == 0 ? 480 : 500);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, 150, 580);
    cairo_curve_to(cr, 190, 602, 290, 602, 330, 580);
    color(cr, pal::WHITE, 0.4);
    lineWidthPx(cr, 9);
    cairo_stroke(cr);
}

void bunch(cairo_t* cr, Rgb c, double x0, double y0, double x1, double y1, double w) {
    const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    const double nx = -dy / len * w, ny = dx / len * w;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x0 + nx * 0.4, y0 + ny * 0.4);
    cairo_curve_to(cr, x0 + nx * 1.6 + dx * 0.3, y0 + ny * 1.6 + dy * 0.3, x1 + nx * 0.8 - dx * 0.2,
                   y1 + ny * 0.8 - dy * 0.2, x1, y1);
    cairo_curve_to(cr, x1 - nx * 0.8 - dx * 0.2, y1 - ny * 0.8 - dy * 0.2, x0 - nx * 1.6 + dx * 0.3,
                   y0 - ny * 1.6 + dy * 0.3, x0 - nx * 0.4, y0 - ny * 0.4);
    cairo_close_path(cr);
    hairFill(cr, c);
    color(cr, pal::shadow(c));
    lineWidthPx(cr, 2);
    for (double t : {-0.35, 0.0, 0.35}) {
        cairo_move_to(cr, x0 + nx * t + dx * 0.1, y0 + ny * t + dy * 0.1);
        cairo_curve_to(cr, x0 + nx * t * 2 + dx * 0.4, y0 + ny * t * 2 + dy * 0.4,
                       x1 + nx * t - dx * 0.3, y1 + ny * t - dy * 0.3, x1 - dx * 0.08,
                       y1 - dy * 0.08);
        cairo_stroke(cr);
    }
}

void tie(cairo_t* cr, double x, double y, Rgb c) {
    ellipse(cr, x, y, 13, 9);
    fillOutline(cr, c, 2.5);
    ellipse(cr, x - 3, y + 2, 4, 2.5);
    color(cr, pal::WHITE, 0.6);
    cairo_fill(cr);
}

// Curls: outlined circles, then the same circles filled again a little smaller, so that only the
// outer edge of the whole mass keeps its outline.
void curls(cairo_t* cr, Rgb c, const std::vector<Point>& pts, double r) {
    for (Point p : pts) {
        ellipse(cr, p.x, p.y, r + 3.5, r + 3.5);
        color(cr, pal::OUTLINE);
        cairo_fill(cr);
    }
    for (Point p : pts) {
        ellipse(cr, p.x, p.y, r, r);
        fillGradient(cr, p.x - r * 0.6, p.y + r * 0.9, pal::highlight(c), p.x + r * 0.6,
                     p.y - r * 0.9, c);
        cairo_new_path(cr);
        cairo_arc(cr, p.x - r * 0.12, p.y + r * 0.12, r * 0.46, 0.3, 2.2);
        color(cr, pal::shadow(c));
        lineWidthPx(cr, 2.5);
        cairo_stroke(cr);
    }
}

// A cloud of curls round the face, down to the shoulders in the face picture. On the figure it
// goes on to the bust and widens over the shoulders, as wide against them as the makeup room
// shows it against the bust.
void curlyMass(cairo_t* cr, Rgb c, bool longer) {
    std::vector<Point> pts;
    if (!longer) {
        const double y0 = 40;
        const int rows = static_cast<int>((560 - y0) / 34);
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < rows; ++i) {
                const double t = i / double(rows - 1);
                const double y = 560 - t * (560 - y0);
                const double x = 80 - 22 * std::sin(t * M_PI) + (i % 2) * 12;
                pts.push_back({s ? 480 - x : x, y});
                pts.push_back({s ? 480 - (x + 44) : x + 44, y - 16});
                if (y < 330) pts.push_back({s ? 480 - (x + 84) : x + 84, y - 6});
            }
    } else {
        const double bottom = -110;
        // The outer edge of the left half at height y.
        auto outer = [](double y) {
            if (y >= 300) return 80 - 36 * (560 - y) / 260;
            return std::max(-8.0, 44 - 70 * (300 - y) / 240);
        };
        for (int i = 0;; ++i) {
            const double y = 560 - i * 32;
            if (y < bottom) break;
            // The last rows round off the cloud's bottom.
            const double tuck = std::max(0.0, 60 - (y - bottom)) * 0.6;
            int k = 0;
            for (double x = outer(y) + tuck + (i % 2) * 16; x < 214; x += 42, ++k)
                for (int s = 0; s < 2; ++s) pts.push_back({s ? 480 - x : x, y - (k % 2) * 12});
        }
    }
    for (int i = 0; i < 8; ++i) pts.push_back({82 + i * 45.0, 602 - std::fabs(i - 3.5) * 14});
    curls(cr, c, pts, 34.5);
}

// The top of curly hair: the cap's edge, fringe too, made of small curls, so that it reads as
// curls and never as a smooth helmet.
void curlyCap(cairo_t* cr, Rgb c, int fringe) {
    capPath(cr, fringe);
    cairo_path_t* flat = cairo_copy_path_flat(cr);
    cairo_new_path(cr);
    std::vector<Point> edge;
    Point last = {0, 0};
    bool have = false;
    for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
        const cairo_path_data_t& h = flat->data[i];
        if (h.header.type != CAIRO_PATH_MOVE_TO && h.header.type != CAIRO_PATH_LINE_TO) continue;
        const Point p = {flat->data[i + 1].point.x, flat->data[i + 1].point.y};
        if (!have || std::hypot(p.x - last.x, p.y - last.y) >= 26) {
            // Pulled a little towards the crown, so that the fringe's curls stay off the brows.
            edge.push_back({p.x + (240 - p.x) * 0.04, p.y + (p.y < 500 ? 7 : -2)});
            last = p;
            have = true;
        }
    }
    cairo_path_destroy(flat);
    // Inside the edge, the crown is curls too.
    for (double y = 600; y > 440; y -= 28)
        for (double x = 100 + (static_cast<int>(y) / 28 % 2) * 16; x < 390; x += 32) {
            capPath(cr, fringe);
            if (cairo_in_fill(cr, x, y)) edge.push_back({x, y});
            cairo_new_path(cr);
        }
    capPath(cr, fringe);
    fillGradient(cr, 240, 620, pal::highlight(c), 240, 440, c);
    cairo_new_path(cr);
    curls(cr, c, edge, 17);
}

// The figure's neck, in figure coordinates, with its outline: long hair on the figure falls
// behind it.
constexpr Rect kFigureNeck = {155.5, 474, 29, 60};

// On the figure, hair that falls past the shoulders passes behind the neck: the space between it
// and the neck, above the shoulders, is hair too (the neck is cleared out of it afterwards), so
// no background and no stray edge shows between them.
void behindTheNeck(cairo_t* cr, Rgb c) {
    cairo_save(cr);
    figureFromFace(cr);
    cairo_move_to(cr, 144, 479);
    cairo_curve_to(cr, 150, 481, 154, 482, kFigureNeck.x, 482);
    cairo_line_to(cr, kFigureNeck.x + kFigureNeck.w, 482);
    cairo_curve_to(cr, 186, 482, 190, 481, 196, 479);
    cairo_line_to(cr, 196, 522);
    cairo_line_to(cr, 144, 522);
    cairo_close_path(cr);
    cairo_restore(cr);  // the path stays; the shading is the hair's own, in face units
    fillGradient(cr, 240, 620, pal::highlight(c), 240, 150, pal::shadow(c));
    cairo_new_path(cr);
}

// Where hair is cleared round the face picture's skin, this much of the skin's outline (3.5 px)
// is cleared with it: the hair then overlaps the rest of the outline, leaving no seam between.
constexpr double kOutlineKept = 2.5;

// The face picture's neck, from under the jaw down past the picture's bottom edge.
void faceNeckPath(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 200, 262);
    cairo_line_to(cr, 198, 150);
    cairo_line_to(cr, 198, -400);
    cairo_line_to(cr, 282, -400);
    cairo_line_to(cr, 282, 150);
    cairo_line_to(cr, 280, 262);
    cairo_close_path(cr);
}

// On the face pictures, side hair that falls past the jaw passes behind the neck as on the
// figure: the space between its inner edges and the neck, from the hair's bottom up to the jaw,
// is hair too, laid under the side hair, with the head and the neck and shoulders (their outlines
// included) left out of it, so that nothing behind the lady shows between her hair and her neck.
void behindTheFaceNeck(cairo_t* cr, Rgb c, double bottom, double inner) {
    const double x0 = inner - 14, x1 = 480 - x0;
    cairo_push_group(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x0, 330);
    // As low as the side hair's own bottom, which dips below its inner corner.
    cairo_line_to(cr, x0, bottom - 12);
    cairo_curve_to(cr, x0 + 40, bottom - 14, 200, bottom - 14, 240, bottom - 14);
    cairo_curve_to(cr, 280, bottom - 14, x1 - 40, bottom - 14, x1, bottom - 12);
    cairo_line_to(cr, x1, 330);
    cairo_close_path(cr);
    hairFill(cr, c);
    cairo_new_path(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    lineWidthPx(cr, kOutlineKept);
    headPath(cr);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    neckAndShouldersPath(cr);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    cairo_pop_group_to_source(cr);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OVER);
    cairo_paint(cr);
    cairo_restore(cr);
}

void clearFaceWindow(cairo_t* cr, bool onFigure) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    headPath(cr);
    if (!onFigure) {
        cairo_fill(cr);
        faceNeckPath(cr);
        cairo_fill_preserve(cr);
        lineWidthPx(cr, kOutlineKept);
        cairo_stroke(cr);
    } else {
        cairo_rectangle(cr, 196, -400, 88, 660);
        cairo_fill(cr);
        figureFromFace(cr);
        cairo_rectangle(cr, kFigureNeck.x, kFigureNeck.y, kFigureNeck.w, kFigureNeck.h);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

}  // namespace

Rgb hairColor(int n) {
    const int fringe = (n - 1) / 12;
    return kHairColors[(n - 1 + 5 * fringe) % 12];
}

void drawHair(cairo_t* cr, int n, bool longer) {
    const int style = (n - 1) % 12, fringe = ((n - 1) / 12) % 3;
    const Rgb c = hairColor(n);
    const Rgb band = fringe == 0 ? pal::STRAWBERRY : fringe == 1 ? pal::MINT : pal::LILAC;
    const double deep = longer ? -260 : -40;
    // The hair is drawn in a group of its own: clearing the face out of it must not clear what
    // lies under the hair.
    cairo_push_group(cr);
    // Behind the face: the long parts, then the face and neck are cleared out of them.
    switch (style) {
        case 0:
            curtains(cr, deep, 58, 168, 0);
            hairFill(cr, c);
            if (longer)
                behindTheNeck(cr, c);
            else
                behindTheFaceNeck(cr, c, deep, 168);
            break;
        case 1:
            curtains(cr, 236, 64, 150, 6);
            hairFill(cr, c);
            if (!longer) behindTheFaceNeck(cr, c, 236, 150);
            break;
        case 4:
            curlyMass(cr, c, longer);
            break;
        case 6:
            curtains(cr, longer ? -80 : 120, 60, 160, 18);
            hairFill(cr, c);
            if (longer)
                behindTheNeck(cr, c);
            else
                behindTheFaceNeck(cr, c, 120, 160);
            break;
        case 7:
            curtains(cr, 380, 80, 120, 0);
            hairFill(cr, c);
            break;
        case 10:
            for (double x : {96.0, 384.0}) {
                blob(cr, x, 560, 66, 9, 0.06, x);
                hairFill(cr, c);
            }
            break;
        case 11:
            for (double x : {146.0, 334.0}) {
                ellipse(cr, x, 598, 40, 38);
                hairFill(cr, c);
                cairo_arc(cr, x, 598, 24, 0.5, 2.6);
                color(cr, pal::shadow(c));
                lineWidthPx(cr, 2.5);
                cairo_stroke(cr);
            }
            break;
        case 5:
            ellipse(cr, 240, 596, 50, 42);
            hairFill(cr, c);
            cairo_arc(cr, 240, 596, 28, 0.4, 2.7);
            color(cr, pal::shadow(c));
            lineWidthPx(cr, 2.5);
            cairo_stroke(cr);
            break;
        case 2:
            bunch(cr, c, 360, 560, 440, longer ? 40 : 170, 34);
            break;
        default:
            curtains(cr, 330, 78, 130, 0);
            hairFill(cr, c);
            break;
    }
    clearFaceWindow(cr, longer);
    if (style == 4) {
        curlyCap(cr, c, fringe);
    } else {
        capPath(cr, fringe);
        hairFill(cr, c);
        cairo_save(cr);
        capPath(cr, fringe);
        cairo_clip(cr);
        capDetails(cr, c, fringe);
        cairo_restore(cr);
        capPath(cr, fringe);
        strokeOutline(cr, 3.5);
    }
    // In front: bunches, braids and bands.
    switch (style) {
        case 2:
            tie(cr, 372, 548, band);
            break;
        case 3:
            bunch(cr, c, 96, 440, 50, longer ? 120 : 200, 30);
            bunch(cr, c, 384, 440, 430, longer ? 120 : 200, 30);
            tie(cr, 92, 430, band);
            tie(cr, 388, 430, band);
            break;
        case 5:
            cairo_move_to(cr, 198, 572);
            cairo_curve_to(cr, 220, 560, 260, 560, 282, 572);
            color(cr, band);
            lineWidthPx(cr, 8);
            cairo_stroke(cr);
            break;
        case 8:
            for (int s = 0; s < 2; ++s) {
                const double x = s ? 372 : 108;
                const double bottom = longer ? -200 : 20;
                for (double y = 420; y > bottom; y -= 34) {
                    ellipse(cr, x + ((static_cast<int>(y) / 34) % 2 ? 5 : -5), y, 24, 21);
                    hairFill(cr, c);
                }
                tie(cr, x, bottom + 10, band);
            }
            break;
        case 9:
            bunch(cr, c, 112, 450, 100, longer ? 60 : 150, 38);
            tie(cr, 112, 440, band);
            break;
        case 10:
            tie(cr, 132, 520, band);
            tie(cr, 348, 520, band);
            break;
        default:
            break;
    }
    if (style == 1 || style == 7) {  // a little clip on the short styles
        star(cr, 360, 500, 16, 7, 5);
        fillOutline(cr, pal::GOLD, 2.5);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

}  // namespace art
