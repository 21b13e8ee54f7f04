// Drawing helpers over cairo shared by every picture of the generator: canvases that save
// deterministic PNG files, outlines of constant pixel width, gradients, shapes and text.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "../geometry.h"
#include "../palette.h"

namespace art {

using geometry::Point;
using geometry::Rect;
using palette::Rgb;

// One picture being drawn. Opaque canvases are saved without an alpha channel.
class Canvas {
  public:
    Canvas(int w, int h, bool opaque = false);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return w_; }
    int height() const { return h_; }
    // Writes the PNG, making the folders on the way; false (with a log line) when it fails.
    bool save(const std::string& file) const;

  private:
    int w_, h_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Work list of the generator: each job writes one file under the output folder.
struct Job {
    std::string path;  // relative to the asset folder
    std::function<bool(const std::string& file)> run;
};
using Jobs = std::vector<Job>;

// Adds a job that draws a w x h picture with `draw` and saves it.
void addPicture(Jobs& jobs, const std::string& path, int w, int h, bool opaque,
                std::function<void(cairo_t*)> draw);

std::string numbered(const std::string& pattern, int n);  // "%d" replaced by n
// A background's plain picture for the frame's sides, w x h: the background (drawn by draw)
// continued from its own edges, row by row, without any of what stands inside it. Its edges
// have the colours of the background's, so that a copy turned left for right beside the
// background, on either side, meets it without a seam.
void edgeContinued(cairo_t* cr, int w, int h, const std::function<void(cairo_t*)>& draw);
bool makeParentDirs(const std::string& file);

// Colours and lines.
void color(cairo_t* cr, Rgb c, double alpha = 1);
void lineWidthPx(cairo_t* cr, double px);  // width in output pixels whatever the transform
// Fills the current path with `fill` and strokes it with the outline colour at `px` pixels.
void fillOutline(cairo_t* cr, Rgb fill, double px = 3.5, double alpha = 1);
void strokeOutline(cairo_t* cr, double px = 3.5);
// Fills the current path (kept) with a linear gradient from (x0, y0) in c0 to (x1, y1) in c1.
void fillGradient(cairo_t* cr, double x0, double y0, Rgb c0, double x1, double y1, Rgb c1,
                  double alpha = 1);
// Soft shaded fill: highlight at the top-left, base, shadow at the bottom-right of the box.
void fillShaded(cairo_t* cr, Rgb base, double x, double y, double w, double h, double alpha = 1);
void fillRadial(cairo_t* cr, double cx, double cy, double r, Rgb inner, double a0, Rgb outer,
                double a1);

// Paths (in the current user space).
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double rotation = 0);
void heart(cairo_t* cr, double cx, double cy, double size);  // in y-down space, point at the bottom
void flower(cairo_t* cr, double cx, double cy, double r, int petals, double depth);
void blob(cairo_t* cr, double cx, double cy, double r, int bumps, double depth, double phase);

// The game's round button of diameter s in colour c, with its shine; its icon goes on top.
void roundButton(cairo_t* cr, double s, Rgb c);

// A white shine on the upper left of a shape of the given box.
void shine(cairo_t* cr, double x, double y, double w, double h, double alpha = 0.55);

// Text in the game's rounded font, centred on (cx, cy), with a dark outline when outlinePx > 0.
void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb fill,
          double outlinePx = 0, Rgb outline = palette::OUTLINE, bool bold = true);
// Largest size not above maxSize at which s fits in width.
double fitText(cairo_t* cr, const std::string& s, double width, double maxSize, bool bold = true);

// Switches the user space to "y up from the lower-left corner of `view`" for a picture that
// shows `view` of a larger drawing (overlays cut out of the face, garments out of the figure).
void viewYUp(cairo_t* cr, const Rect& view, double pictureHeight);

// Draws `drawYUp` (a y-up drawing) fitted into the box (x, y, w, h) of a y-down picture: the
// drawing is measured first, then drawn again at the fitting scale (at most maxScale), so its
// outlines keep their pixel widths.
void fitted(cairo_t* cr, double x, double y, double w, double h, double maxScale,
            const std::function<void(cairo_t*)>& drawYUp);

// Small deterministic random numbers for scattered details.
class Rand {
  public:
    explicit Rand(unsigned seed) : s_(seed * 2654435761u + 12345u) {}
    double next();  // in [0, 1)
    double range(double a, double b) { return a + (b - a) * next(); }

  private:
    unsigned s_;
};

// Colour helpers on top of the palette.
Rgb hsv(double h, double s, double v);  // h in degrees
Rgb lighten(Rgb c, double t);
Rgb darken(Rgb c, double t);

}  // namespace art
