#include "draw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace art {

// The context is created from the surface, so surface_ has to be set up before cr_.
Canvas::Canvas(int w, int h, bool opaque)
    : w_(w),
      h_(h),
      surface_(cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, w, h)),
      cr_(cairo_create(surface_)) {
    // A new image surface is all zeros, which is black without an alpha channel. Opaque pictures
    // are therefore painted white first, and the others start out transparent.
    if (opaque) {
        cairo_set_source_rgb(cr_, 1, 1, 1);
        cairo_paint(cr_);
    }
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

// The context holds a reference to the surface too, so the pixels are freed only once both have
// been let go.
Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// True when the folder is there afterwards. A folder that already exists is no error, and a bare
// file name has no parent and succeeds at once.
bool makeParentDirs(const std::string& file) {
    std::error_code ec;
    const auto parent = std::filesystem::path(file).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    return !ec;
}

bool Canvas::save(const std::string& file) const {
    // Brings any pending drawing into the pixels before they're written out.
    cairo_surface_flush(surface_);
    if (!makeParentDirs(file)) {
        std::fprintf(stderr, "art: cannot make the folder for %s\n", file.c_str());
        return false;
    }
    const cairo_status_t st = cairo_surface_write_to_png(surface_, file.c_str());
    if (st != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "art: cannot write %s: %s\n", file.c_str(),
                     cairo_status_to_string(st));
        return false;
    }
    return true;
}

void addPicture(Jobs& jobs, const std::string& path, int w, int h, bool opaque,
                std::function<void(cairo_t*)> draw) {
    // Nothing is drawn yet. The job owns copies of its settings and the moved-in function, but
    // whatever draw itself holds by reference must live until the job has run.
    jobs.push_back({path, [w, h, opaque, draw = std::move(draw)](const std::string& file) {
                        Canvas c(w, h, opaque);
                        cairo_save(c.cr());
                        draw(c.cr());
                        cairo_restore(c.cr());
                        // A cairo context keeps its first error and ignores later calls, so one
                        // test at the end catches a failure anywhere in the drawing and keeps a
                        // broken picture from being saved.
                        if (cairo_status(c.cr()) != CAIRO_STATUS_SUCCESS) {
                            std::fprintf(stderr, "art: drawing %s failed: %s\n", file.c_str(),
                                         cairo_status_to_string(cairo_status(c.cr())));
                            return false;
                        }
                        return c.save(file);
                    }});
}

void edgeContinued(cairo_t* cr, int w, int h, const std::function<void(cairo_t*)>& draw) {
    if (w <= 1 || h <= 1) return;
    Canvas whole(w, h, true);
    cairo_save(whole.cr());
    draw(whole.cr());
    cairo_restore(whole.cr());
    cairo_surface_flush(whole.surface());
    const unsigned char* px = cairo_image_surface_get_data(whole.surface());
    const int stride = cairo_image_surface_get_stride(whole.surface());
    // Each edge's colour row by row: the mean of its outer columns, softened up and down, so
    // that a prop that touches the edge leaves no hard streak.
    constexpr int kColumns = 12, kSoften = 6;
    std::vector<double> edge[2];
    for (int side = 0; side < 2; ++side) {
        std::vector<double> raw(static_cast<size_t>(h) * 3, 0);
        for (int y = 0; y < h; ++y)
            for (int k = 0; k < kColumns && k < w; ++k) {
                const int x = side == 0 ? k : w - 1 - k;
                const unsigned char* p = px + y * stride + x * 4;
                for (int c = 0; c < 3; ++c) raw[y * 3 + c] += p[c] / double(kColumns);
            }
        edge[side].assign(raw.size(), 0);
        for (int y = 0; y < h; ++y) {
            int n = 0;
            for (int dy = -kSoften; dy <= kSoften; ++dy) {
                const int yy = y + dy;
                if (yy < 0 || yy >= h) continue;
                ++n;
                for (int c = 0; c < 3; ++c) edge[side][y * 3 + c] += raw[yy * 3 + c];
            }
            for (int c = 0; c < 3; ++c) edge[side][y * 3 + c] /= n;
        }
    }
    // Across the picture from the background's left edge to its right edge, row by row: a
    // copy turned left for right meets the background on either side.
    Canvas plain(w, h, true);
    cairo_surface_flush(plain.surface());
    unsigned char* out = cairo_image_surface_get_data(plain.surface());
    const int os = cairo_image_surface_get_stride(plain.surface());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double t = double(x) / (w - 1);
            t = t * t * (3 - 2 * t);
            unsigned char* p = out + y * os + x * 4;
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<unsigned char>(
                    std::lround(edge[0][y * 3 + c] * (1 - t) + edge[1][y * 3 + c] * t));
            p[3] = 255;
        }
    cairo_surface_mark_dirty(plain.surface());
    cairo_set_source_surface(cr, plain.surface(), 0, 0);
    cairo_paint(cr);
}

// Plain text replacement of the first "%d" only, with no padding: "cap/%d.png" and 7 give
// "cap/7.png". A pattern without it comes back as it is.
std::string numbered(const std::string& pattern, int n) {
    const auto at = pattern.find("%d");
    if (at == std::string::npos) return pattern;
    return pattern.substr(0, at) + std::to_string(n) + pattern.substr(at + 2);
}

void color(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void lineWidthPx(cairo_t* cr, double px) {
    // A drawing shrunk on its way to the picture (a face on the figure, an item in an icon)
    // keeps lines that are thinner than at full size, but never below 45 % of the width.
    double sx = 1, sy = 0;
    // Measures how long one user unit is on the picture; the length of the vector stays right
    // under a turn as well.
    cairo_user_to_device_distance(cr, &sx, &sy);
    const double scale = std::hypot(sx, sy);
    // A width of 4 becomes 3.2 at scale 0.8, is held at 1.8 at scale 0.23 and stays 4 at scale 2.
    const double device = scale < 1 ? px * std::max(scale, 0.45) : px;
    double ux = device, uy = 0;
    // Cairo scales the pen with the transform, so the width is turned back into user units. The
    // stroke must follow under the same transform.
    cairo_device_to_user_distance(cr, &ux, &uy);
    cairo_set_line_width(cr, std::hypot(ux, uy));
}

void strokeOutline(cairo_t* cr, double px) {
    color(cr, palette::OUTLINE);
    lineWidthPx(cr, px);
    cairo_stroke(cr);
}

// The path is gone afterwards in both cases: stroked away, or dropped when px is 0 or less, so it
// can't leak into the next shape. alpha applies to the fill alone.
void fillOutline(cairo_t* cr, Rgb fill, double px, double alpha) {
    color(cr, fill, alpha);
    cairo_fill_preserve(cr);
    if (px > 0)
        strokeOutline(cr, px);
    else
        cairo_new_path(cr);
}

// Beyond the two points the end colours carry on. The source keeps its own reference to the
// pattern, so it can be released here while the path stays for an outline.
void fillGradient(cairo_t* cr, double x0, double y0, Rgb c0, double x1, double y1, Rgb c1,
                  double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, c0.r, c0.g, c0.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, c1.r, c1.g, c1.b, alpha);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

// The box only places the gradient; what gets filled is the current path. The light end is at (x,
// y) and the axis leans sideways by 0.35 of the width.
void fillShaded(cairo_t* cr, Rgb base, double x, double y, double w, double h, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x + w * 0.35, y + h);
    const Rgb hi = palette::highlight(base), sh = palette::shadow(base);
    cairo_pattern_add_color_stop_rgba(p, 0, hi.r, hi.g, hi.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.45, base.r, base.g, base.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, sh.r, sh.g, sh.b, alpha);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

// Past r the outer colour carries on with a1, so an a1 of 0 makes the glow fade out completely.
void fillRadial(cairo_t* cr, double cx, double cy, double r, Rgb inner, double a0, Rgb outer,
                double a1) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, a0);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, a1);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Keeps the corners from overlapping: a box of 40 by 20 with r = 15 gets r = 10 and rounded
    // ends.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A scale of zero would put the context into a lasting error state, so an empty ellipse adds
    // nothing.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The transform is undone before any stroke, so the path keeps its oval form but the pen isn't
    // stretched.
    cairo_restore(cr);
    cairo_close_path(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double rotation) {
    // Point up on the picture whether the user space runs y down or y up.
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.yy < 0) rotation += M_PI;
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between outer and inner radius: five points make ten corners, 36
        // degrees apart. The quarter turn taken off starts at the top when y runs down; the half
        // turn above does the same for y up.
        const double a = rotation - M_PI / 2 + i * M_PI / points;
        const double r = (i % 2 == 0) ? outer : inner;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void heart(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    // The tip is at the larger y and the notch at cy - 0.35 s, so the heart stands upright where y
    // runs down.
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.25, cy + s * 0.05, cx - s * 0.9, cy - s * 0.95, cx,
                   cy - s * 0.35);
    cairo_curve_to(cr, cx + s * 0.9, cy - s * 0.95, cx + s * 1.25, cy + s * 0.05, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

void flower(cairo_t* cr, double cx, double cy, double r, int petals, double depth) {
    cairo_new_sub_path(cr);
    const int steps = petals * 24;
    for (int i = 0; i <= steps; ++i) {
        const double a = 2 * M_PI * i / steps;
        // The cosine peaks once per petal, so the radius swings between r * (1 - depth) and r:
        // with r = 10 and depth = 0.3, from 7 to 10.
        const double rr = r * (1 - depth + depth * std::fabs(std::cos(a * petals / 2)));
        const double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void blob(cairo_t* cr, double cx, double cy, double r, int bumps, double depth, double phase) {
    cairo_new_sub_path(cr);
    const int steps = 96;
    for (int i = 0; i <= steps; ++i) {
        const double a = 2 * M_PI * i / steps;
        // The radius varies by depth to both sides of r, and phase turns the bumps. A whole number
        // of bumps makes the outline meet itself at the end.
        const double rr = r * (1 + depth * std::sin(a * bumps + phase));
        const double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void shine(cairo_t* cr, double x, double y, double w, double h, double alpha) {
    cairo_save(cr);
    // Drops any path the caller still had open, which cairo_save doesn't protect.
    cairo_new_path(cr);
    // In a y-up user space the top of the box is at y + h.
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const bool yUp = m.yy < 0;
    // t is a share of the height from the top: in a box at y = 0 and 100 high, 0.28 gives 28 with
    // y down and 72 with y up.
    auto Y = [&](double t) { return yUp ? y + h * (1 - t) : y + h * t; };
    ellipse(cr, x + w * 0.32, Y(0.28), w * 0.18, h * 0.1);
    color(cr, palette::WHITE, alpha);
    cairo_fill(cr);
    ellipse(cr, x + w * 0.18, Y(0.42), w * 0.05, h * 0.04);
    color(cr, palette::WHITE, alpha * 0.8);
    cairo_fill(cr);
    cairo_restore(cr);
}

static void selectFont(cairo_t* cr, double size, bool bold) {
    cairo_select_font_face(cr, "Comic Neue", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

double fitText(cairo_t* cr, const std::string& s, double width, double maxSize, bool bold) {
    cairo_save(cr);
    selectFont(cr, maxSize, bold);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_restore(cr);
    // The second test covers empty text, whose width of 0 would otherwise be divided by. Text 300
    // wide at size 40 and meant for 150 gets size 20.
    if (e.x_advance <= width || e.x_advance <= 0) return maxSize;
    return maxSize * width / e.x_advance;
}

void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb fill,
          double outlinePx, Rgb outline, bool bold) {
    cairo_save(cr);
    selectFont(cr, size, bold);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    const double x = cx - e.x_advance / 2;
    // Centres the font's line height and not the single letters, so labels of one size share a
    // baseline. Ascent 30, descent 10 and size 40 put it at cy + 8, with y running down.
    const double y = cy + (fe.ascent - fe.descent) / 2 - size * 0.05;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, s.c_str());
    if (outlinePx > 0) {
        color(cr, outline);
        // A stroke lies half inside the letters and the fill covers that half, so the width is
        // doubled to leave outlinePx visible outside.
        cairo_set_line_width(cr, outlinePx * 2);
        cairo_stroke_preserve(cr);
    }
    color(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

void viewYUp(cairo_t* cr, const Rect& view, double pictureHeight) {
    // A pixel row r of the picture shows y = view.y + pictureHeight - r of the drawing; the
    // picture may be drawn at another scale than the view (pictureHeight / view.h).
    const double s = pictureHeight / view.h;
    cairo_translate(cr, 0, pictureHeight);
    cairo_scale(cr, s, -s);
    cairo_translate(cr, -view.x, -view.y);
}

// Calls drawYUp twice, once to measure and once to draw, so it must draw the same thing both
// times.
void fitted(cairo_t* cr, double x, double y, double w, double h, double maxScale,
            const std::function<void(cairo_t*)>& drawYUp) {
    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* r = cairo_create(rec);
    // Flipped like the final drawing, so the measured extents already have y running down as in
    // the target box.
    cairo_scale(r, 1, -1);
    drawYUp(r);
    cairo_destroy(r);
    double ex = 0, ey = 0, ew = 0, eh = 0;
    cairo_recording_surface_ink_extents(rec, &ex, &ey, &ew, &eh);
    cairo_surface_destroy(rec);
    // A drawing that leaves no ink has no size to fit, and the divisions below need one.
    if (ew <= 0 || eh <= 0) return;
    // Ink of 200 by 50 in a box of 100 by 100 gives the smaller of 0.5 and 2, so 0.5; maxScale
    // keeps small drawings from being blown up.
    const double k = std::min(maxScale, std::min(w / ew, h / eh));
    cairo_save(cr);
    cairo_translate(cr, x + w / 2 - (ex + ew / 2) * k, y + h / 2 - (ey + eh / 2) * k);
    cairo_scale(cr, k, -k);
    drawYUp(cr);
    cairo_restore(cr);
}

// Each call moves the state on, so the same start gives the same series. The low eight bits are
// dropped, and for a 32-bit state the result lies from 0 up to but not including 1.
double Rand::next() {
    s_ = s_ * 1664525u + 1013904223u;
    return (s_ >> 8) / 16777216.0;
}

Rgb hsv(double h, double s, double v) {
    h = std::fmod(h, 360.0);
    // fmod keeps the sign, so -30 is brought to 330 here.
    if (h < 0) h += 360;
    // Hue 210 with s = 0.5 and v = 0.8 gives c = 0.4, x = 0.2 and m = 0.4, which ends as (0.4,
    // 0.6, 0.8).
    const double c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60.0, 2) - 1)), m = v - c;
    double r = 0, g = 0, b = 0;
    if (h < 60)
        r = c, g = x;
    else if (h < 120)
        r = x, g = c;
    else if (h < 180)
        g = c, b = x;
    else if (h < 240)
        g = x, b = c;
    else if (h < 300)
        r = x, b = c;
    else
        r = c, b = x;
    return {r + m, g + m, b + m};
}

Rgb lighten(Rgb c, double t) {
    return palette::mix(c, palette::WHITE, t);
}
// Mixes towards the outline colour and not towards black.
Rgb darken(Rgb c, double t) {
    return palette::mix(c, palette::OUTLINE, t);
}

void roundButton(cairo_t* cr, double s, Rgb c) {
    // The inset of 4 leaves room for the outline, of which 2 lie outside the disc: with s = 100
    // the radius is 46 and the ink ends at 48.
    ellipse(cr, s / 2, s / 2, s / 2 - 4, s / 2 - 4);
    fillShaded(cr, c, 4, 4, s - 8, s - 8);
    strokeOutline(cr, 4);
    ellipse(cr, s / 2, s * 0.3, s * 0.3, s * 0.12);
    color(cr, palette::WHITE, 0.35);
    cairo_fill(cr);
}

}  // namespace art
