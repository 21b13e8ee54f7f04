// The show's magnifier button and its round close-up lens, and the album of the player's own
// pictures: the home screen's picture-frame button, the album's card, the cells that hold the
// thumbnails, the empty album, the arrows and the grown-ups' remove button.
#include <cmath>

#include "modules.h"

namespace art {

using namespace geometry;
namespace pal = palette;

namespace {

// A magnifying glass: a ring with a light glass and a handle to the lower right (y-down).
void magnifier(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx + r * 0.7, cy + r * 0.7);
    cairo_line_to(cr, cx + r * 1.55, cy + r * 1.55);
    color(cr, pal::OUTLINE);
    lineWidthPx(cr, r * 0.62);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    color(cr, pal::CHOC_MILK);
    lineWidthPx(cr, r * 0.42);
    cairo_stroke(cr);
    ellipse(cr, cx, cy, r, r);
    fillRadial(cr, cx - r * 0.3, cy - r * 0.3, r * 1.3, pal::WHITE, 1, pal::SKY, 1);
    color(cr, pal::OUTLINE);
    lineWidthPx(cr, r * 0.42);
    cairo_stroke_preserve(cr);
    color(cr, pal::GOLD);
    lineWidthPx(cr, r * 0.24);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r * 0.6, M_PI * 1.1, M_PI * 1.45);
    color(cr, pal::WHITE);
    lineWidthPx(cr, r * 0.14);
    cairo_stroke(cr);
}

// A little picture in a frame: sky, a hill, a sun and a heart (y-down, box x, y, w, h).
void framedPicture(cairo_t* cr, double x, double y, double w, double h) {
    roundRect(cr, x, y, w, h, 6);
    fillShaded(cr, pal::GOLD, x, y, w, h);
    strokeOutline(cr, 3.5);
    const double b = w * 0.14;
    cairo_save(cr);
    roundRect(cr, x + b, y + b, w - 2 * b, h - 2 * b, 3);
    cairo_clip_preserve(cr);
    fillGradient(cr, 0, y + b, pal::SKY, 0, y + h - b, pal::hex(0xE8F7FF));
    cairo_new_path(cr);
    ellipse(cr, x + w * 0.3, y + h * 0.98, w * 0.5, h * 0.4);
    color(cr, pal::MINT);
    cairo_fill(cr);
    ellipse(cr, x + w * 0.8, y + h * 1.0, w * 0.45, h * 0.32);
    color(cr, pal::LEAF);
    cairo_fill(cr);
    ellipse(cr, x + w * 0.72, y + h * 0.34, w * 0.1, w * 0.1);
    color(cr, pal::GOLD);
    cairo_fill(cr);
    cairo_restore(cr);
    roundRect(cr, x + b, y + b, w - 2 * b, h - 2 * b, 3);
    strokeOutline(cr, 2.5);
    heart(cr, x + w * 0.38, y + h * 0.46, w * 0.13);
    fillOutline(cr, pal::STRAWBERRY, 2.5);
}

// The album's card: a lilac cover with a cream page, and the title on a pink ribbon. The
// album covers the screen with its own pale pink, so the card is opaque, its corners in that
// pink, and its page one flat cream the cells stand on: the grid scrolls over pictures drawn
// without blending.
void albumCard(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    color(cr, pal::STRAWBERRY_PALE);
    cairo_fill(cr);
    roundRect(cr, 6, 6, w - 12, h - 12, 44);
    fillShaded(cr, pal::LILAC, 6, 6, w - 12, h - 12);
    strokeOutline(cr, 5);
    roundRect(cr, 26, 110, w - 52, h - 136, 30);
    fillOutline(cr, pal::CREAM, 3.5);
    // Corner hearts on the cover.
    for (Point p : {Point{34, 34}, Point{w - 34, 34}, Point{34, h - 34}, Point{w - 34, h - 34}}) {
        heart(cr, p.x, p.y + 2, 11);
        fillOutline(cr, pal::STRAWBERRY_LIGHT, 2);
    }
    const double rw = w * 0.74, rx = (w - rw) / 2, ry = 24, rh = 74;
    for (double side : {-1.0, 1.0}) {
        const double ex = side < 0 ? rx : rx + rw;
        cairo_move_to(cr, ex, ry + 14);
        cairo_line_to(cr, ex + side * 44, ry + 14);
        cairo_line_to(cr, ex + side * 28, ry + rh / 2 + 14);
        cairo_line_to(cr, ex + side * 44, ry + rh + 14);
        cairo_line_to(cr, ex, ry + rh + 14);
        cairo_close_path(cr);
        fillOutline(cr, pal::shadow(pal::STRAWBERRY), 3.5);
    }
    roundRect(cr, rx, ry, rw, rh, 16);
    fillShaded(cr, pal::STRAWBERRY, rx, ry, rw, rh);
    strokeOutline(cr, 4);
    const std::string title = "My pictures";
    text(cr, title, w / 2, ry + rh / 2 + 2, fitText(cr, title, rw * 0.8, rh * 0.62), pal::WHITE, 4,
         pal::CHOC_DARK);
}

// A thumbnail's cell: a white photo with a wider lower edge and a soft shadow, its opening
// cream until the thumbnail comes; opaque, on the album page's cream.
void cell(cairo_t* cr, Point size, Rect p) {
    const double w = size.x, h = size.y;
    cairo_rectangle(cr, 0, 0, w, h);
    color(cr, pal::CREAM);
    cairo_fill(cr);
    roundRect(cr, 6, 8, w - 8, h - 10, 12);
    color(cr, pal::OUTLINE, 0.18);
    cairo_fill(cr);
    roundRect(cr, 2, 2, w - 8, h - 8, 12);
    fillShaded(cr, pal::WHITE, 2, 2, w - 8, h - 8);
    strokeOutline(cr, 3);
    const double top = h - (p.y + p.h);  // y-down
    roundRect(cr, p.x, top, p.w, p.h, 6);
    fillGradient(cr, 0, top, pal::CREAM, 0, top + p.h, pal::STRAWBERRY_PALE);
    color(cr, pal::OUTLINE, 0.5);
    lineWidthPx(cr, 2);
    cairo_stroke(cr);
    heart(cr, w / 2 - 4, h - p.y / 2 - 4, 9 * p.y / 44);
    fillOutline(cr, pal::STRAWBERRY_LIGHT, 2);
}

// The album with nothing in it: an empty frame with a dashed edge, a camera and two lines.
void emptyAlbum(cairo_t* cr, double w, double h) {
    roundRect(cr, 40, 10, w - 80, h * 0.58, 18);
    fillShaded(cr, pal::WHITE, 40, 10, w - 80, h * 0.58);
    strokeOutline(cr, 3.5);
    roundRect(cr, 62, 32, w - 124, h * 0.58 - 44, 10);
    color(cr, pal::LILAC, 0.9);
    lineWidthPx(cr, 4);
    const double dash[] = {14, 10};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    const double cx = w / 2, cy = 10 + h * 0.29;
    roundRect(cr, cx - 62, cy - 34, 124, 82, 14);
    fillShaded(cr, pal::LILAC, cx - 62, cy - 34, 124, 82);
    strokeOutline(cr, 3.5);
    roundRect(cr, cx - 24, cy - 50, 48, 20, 6);
    fillOutline(cr, pal::LILAC, 3);
    ellipse(cr, cx, cy + 8, 28, 28);
    fillOutline(cr, pal::WHITE, 3.5);
    ellipse(cr, cx, cy + 8, 16, 16);
    fillOutline(cr, pal::SKY, 3);
    ellipse(cr, cx + 40, cy - 18, 7, 7);
    fillOutline(cr, pal::GOLD, 2.5);
    text(cr, "No pictures yet", w / 2, h * 0.73, fitText(cr, "No pictures yet", w * 0.8, 44),
         pal::CHOC_DARK);
    const std::string hint = "Take one on the show!";
    text(cr, hint, w / 2, h * 0.89, fitText(cr, hint, w * 0.8, 32, false), pal::CHOC_MILK, 0,
         pal::OUTLINE, false);
}

// A round arrow button pointing right, or left when flipped.
void arrowButton(cairo_t* cr, double s, bool left) {
    roundButton(cr, s, pal::SKY);
    cairo_save(cr);
    if (left) {
        cairo_translate(cr, s, 0);
        cairo_scale(cr, -1, 1);
    }
    cairo_move_to(cr, s * 0.38, s * 0.26);
    cairo_line_to(cr, s * 0.66, s * 0.5);
    cairo_line_to(cr, s * 0.38, s * 0.74);
    color(cr, pal::OUTLINE);
    lineWidthPx(cr, s * 0.17);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    color(cr, pal::WHITE);
    lineWidthPx(cr, s * 0.1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The gate's small padlock on a button of size s, its body's top middle at (lx, ly): what a
// grown-up's button wears.
void padlock(cairo_t* cr, double s, double lx, double ly) {
    cairo_arc(cr, lx, ly - s * 0.04, s * 0.07, M_PI, 2 * M_PI);
    color(cr, pal::OUTLINE);
    lineWidthPx(cr, 6);
    cairo_stroke_preserve(cr);
    color(cr, pal::WHITE);
    lineWidthPx(cr, 3);
    cairo_stroke(cr);
    roundRect(cr, lx - s * 0.11, ly - s * 0.04, s * 0.22, s * 0.16, 4);
    fillShaded(cr, pal::GOLD, lx - s * 0.11, ly - s * 0.04, s * 0.22, s * 0.16);
    strokeOutline(cr, 2.5);
}

// The grown-ups' remove button: a bin with a small padlock on its corner.
void removeButton(cairo_t* cr, double s) {
    roundButton(cr, s, pal::hex(0x9AA5B1));
    const double cx = s * 0.46;
    roundRect(cr, cx - s * 0.2, s * 0.34, s * 0.4, s * 0.42, 6);
    fillOutline(cr, pal::WHITE, 3);
    roundRect(cr, cx - s * 0.25, s * 0.26, s * 0.5, s * 0.08, 3);
    fillOutline(cr, pal::WHITE, 3);
    roundRect(cr, cx - s * 0.07, s * 0.2, s * 0.14, s * 0.07, 2);
    fillOutline(cr, pal::WHITE, 2.5);
    for (double k : {-0.09, 0.0, 0.09}) {
        cairo_move_to(cr, cx + s * k, s * 0.42);
        cairo_line_to(cr, cx + s * k, s * 0.68);
    }
    color(cr, pal::hex(0x9AA5B1));
    lineWidthPx(cr, 3);
    cairo_stroke(cr);
    padlock(cr, s, s * 0.72, s * 0.7);
}

// The big view's note that a picture could not be removed: a cream slip with a red round
// cross at its left end; the words are the game's own, written beside the cross.
void notRemovedNote(cairo_t* cr, double w, double h) {
    roundRect(cr, 4, 4, w - 8, h - 8, 22);
    fillShaded(cr, pal::CREAM, 4, 4, w - 8, h - 8);
    strokeOutline(cr, 3.5);
    const double r = (h - 8) * 0.34, cx = ALBUM_NOTE_CROSS_CENTER, cy = h / 2;
    const Rgb red = pal::hex(0xE0394F);
    ellipse(cr, cx, cy, r, r);
    fillShaded(cr, red, cx - r, cy - r, 2 * r, 2 * r);
    strokeOutline(cr, 3);
    const double k = r * 0.42;
    cairo_move_to(cr, cx - k, cy - k);
    cairo_line_to(cr, cx + k, cy + k);
    cairo_move_to(cr, cx + k, cy - k);
    cairo_line_to(cr, cx - k, cy + k);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    color(cr, pal::OUTLINE);
    lineWidthPx(cr, r * 0.42);
    cairo_stroke_preserve(cr);
    color(cr, pal::WHITE);
    lineWidthPx(cr, r * 0.26);
    cairo_stroke(cr);
}

// A grown-up's copy of the picture: an arrow down into a tray, with the gate's padlock.
void downloadButton(cairo_t* cr, double s) {
    roundButton(cr, s, pal::MINT);
    const double cx = s * 0.46;
    cairo_move_to(cr, cx - s * 0.08, s * 0.2);
    cairo_line_to(cr, cx + s * 0.08, s * 0.2);
    cairo_line_to(cr, cx + s * 0.08, s * 0.42);
    cairo_line_to(cr, cx + s * 0.18, s * 0.42);
    cairo_line_to(cr, cx, s * 0.6);
    cairo_line_to(cr, cx - s * 0.18, s * 0.42);
    cairo_line_to(cr, cx - s * 0.08, s * 0.42);
    cairo_close_path(cr);
    fillOutline(cr, pal::WHITE, 3);
    roundRect(cr, cx - s * 0.24, s * 0.64, s * 0.48, s * 0.1, 3);
    fillOutline(cr, pal::WHITE, 3);
    padlock(cr, s, s * 0.74, s * 0.7);
}

}  // namespace

void addAlbumJobs(Jobs& jobs) {
    addPicture(jobs, "menu/magnifier.png", 96, 96, false, [](cairo_t* cr) {
        roundButton(cr, 96, pal::MINT);
        magnifier(cr, 42, 42, 19);
    });
    // The home screen's button: a framed picture on a tile, like the buttons beside it.
    addPicture(jobs, "menu/album.png", 96, 96, false, [](cairo_t* cr) {
        roundRect(cr, 6, 6, 84, 84, 20);
        fillShaded(cr, pal::STRAWBERRY_LIGHT, 6, 6, 84, 84);
        strokeOutline(cr, 4);
        framedPicture(cr, 20, 22, 56, 52);
    });
    const double ring = CLOSEUP_RING_SIZE, glass = CLOSEUP_GLASS_RADIUS;
    addPicture(jobs, "menu/closeup-ring.png", static_cast<int>(ring), static_cast<int>(ring), false,
               [ring, glass](cairo_t* cr) {
                   const double c = ring / 2, outer = ring / 2 - 4;
                   cairo_arc(cr, c, c, outer, 0, 2 * M_PI);
                   cairo_new_sub_path(cr);
                   cairo_arc_negative(cr, c, c, glass - 2, 2 * M_PI, 0);
                   fillShaded(cr, pal::GOLD, c - outer, c - outer, 2 * outer, 2 * outer);
                   cairo_new_path(cr);
                   for (double r : {outer, glass - 2}) {
                       cairo_arc(cr, c, c, r, 0, 2 * M_PI);
                       strokeOutline(cr, 4);
                   }
                   cairo_arc(cr, c, c, (outer + glass) / 2, 0, 2 * M_PI);
                   color(cr, pal::WHITE, 0.35);
                   lineWidthPx(cr, 3);
                   cairo_stroke(cr);
                   // Hearts and stars set round the rim.
                   for (int i = 0; i < 12; ++i) {
                       const double a = i * M_PI / 6 + M_PI / 12;
                       const double x = c + std::cos(a) * (outer + glass) / 2,
                                    y = c + std::sin(a) * (outer + glass) / 2;
                       if (i % 2) {
                           heart(cr, x, y + 1, 8);
                           fillOutline(cr, pal::STRAWBERRY, 2);
                       } else {
                           star(cr, x, y, 9, 4, 5);
                           fillOutline(cr, pal::WHITE, 2);
                       }
                   }
               });
    addPicture(jobs, "menu/closeup-bg.png", static_cast<int>(2 * glass),
               static_cast<int>(2 * glass), true, [glass](cairo_t* cr) {
                   cairo_rectangle(cr, 0, 0, 2 * glass, 2 * glass);
                   fillRadial(cr, glass * 0.8, glass * 0.7, glass * 1.5, pal::CREAM, 1,
                              pal::LILAC_LIGHT, 1);
                   cairo_new_path(cr);
                   Rand r(21);
                   for (int i = 0; i < 28; ++i) {
                       star(cr, r.range(0, 2 * glass), r.range(0, 2 * glass), r.range(5, 10), 2, 4);
                       color(cr, pal::WHITE, 0.8);
                       cairo_fill(cr);
                   }
               });
    addPicture(jobs, "album/card-phone.png", 600, 900, true,
               [](cairo_t* cr) { albumCard(cr, 600, 900); });
    addPicture(jobs, "album/card-ipad.png", 700, 960, true,
               [](cairo_t* cr) { albumCard(cr, 700, 960); });
    addPicture(jobs, "album/cell.png", static_cast<int>(ALBUM_CELL_SIZE.x),
               static_cast<int>(ALBUM_CELL_SIZE.y), true,
               [](cairo_t* cr) { cell(cr, ALBUM_CELL_SIZE, ALBUM_CELL_PHOTO); });
    addPicture(jobs, "album/cell-large.png", static_cast<int>(ALBUM_LARGE_CELL_SIZE.x),
               static_cast<int>(ALBUM_LARGE_CELL_SIZE.y), true,
               [](cairo_t* cr) { cell(cr, ALBUM_LARGE_CELL_SIZE, ALBUM_LARGE_CELL_PHOTO); });
    addPicture(jobs, "album/empty.png", 440, 380, false,
               [](cairo_t* cr) { emptyAlbum(cr, 440, 380); });
    addPicture(jobs, "album/prev.png", 110, 110, false,
               [](cairo_t* cr) { arrowButton(cr, 110, true); });
    addPicture(jobs, "album/next.png", 110, 110, false,
               [](cairo_t* cr) { arrowButton(cr, 110, false); });
    addPicture(jobs, "album/remove.png", 96, 96, false, [](cairo_t* cr) { removeButton(cr, 96); });
    addPicture(jobs, "album/not-removed.png", static_cast<int>(ALBUM_NOTE_SIZE.x),
               static_cast<int>(ALBUM_NOTE_SIZE.y), false,
               [](cairo_t* cr) { notRemovedNote(cr, ALBUM_NOTE_SIZE.x, ALBUM_NOTE_SIZE.y); });
    addPicture(jobs, "album/download.png", 96, 96, false,
               [](cairo_t* cr) { downloadButton(cr, 96); });
}

}  // namespace art
