// The lady figure's body and the full-body pictures of dress/ and home/.
#include "figure.h"

#include <cmath>

#include "../dress_kinds.h"
#include "../ladies.h"
#include "face.h"
#include "modules.h"

namespace art {

using namespace geometry;
namespace pal = palette;

namespace {

cairo_matrix_t faceToFigureMatrix() {
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, FIGURE_FACE_CENTER.x, FIGURE_FACE_CENTER.y);
    cairo_matrix_rotate(&m, -FIGURE_FACE_ROTATION * M_PI / 180);  // clockwise in a y-up space
    cairo_matrix_scale(&m, FIGURE_FACE_SCALE, FIGURE_FACE_SCALE);
    cairo_matrix_translate(&m, -FACE_PICTURE.w / 2, -FACE_PICTURE.h / 2);
    return m;
}

}  // namespace

void faceOnFigure(cairo_t* cr) {
    const cairo_matrix_t m = faceToFigureMatrix();
    cairo_transform(cr, &m);
}

void figureFromFace(cairo_t* cr) {
    cairo_matrix_t m = faceToFigureMatrix();
    cairo_matrix_invert(&m);
    cairo_transform(cr, &m);
}

Outfit defaultOutfit(int l) {
    switch (l) {
        case 2:
            return {1, 5, 1, 5, 2, 4, false};
        case 3:
            return {7, 1, 1, 11, 15, 2, true};
        case 4:
            return {1, 11, 5, 7, 5, 3, false};
        default:
            return {1, 1, 1, 1, 1, 1, true};
    }
}

namespace {

void leg(cairo_t* cr, bool right) {
    auto X = [right](double x) { return right ? 340 - x : x; };
    cairo_new_sub_path(cr);
    cairo_move_to(cr, X(123), 336);
    cairo_curve_to(cr, X(120), 290, X(133), 240, X(133), 178);
    cairo_curve_to(cr, X(130), 130, X(139), 80, X(143), 44);
    cairo_curve_to(cr, X(139), 30, X(135), 16, X(141), 8);
    cairo_line_to(cr, X(167), 8);
    cairo_curve_to(cr, X(169), 22, X(163), 34, X(162), 44);
    cairo_curve_to(cr, X(166), 90, X(168), 130, X(163), 178);
    cairo_curve_to(cr, X(165), 230, X(171), 270, X(171), 314);
    cairo_close_path(cr);
}

// The arm's edges pass through these points: the shoulder (where the arm leaves the shoulder's
// round), the elbow and the wrist, outer and inner.
struct ArmEdge {
    Point shoulder, elbow, wrist;
};
constexpr ArmEdge kOuter = {{96, 430}, {FIGURE_ELBOW_LEFT.x - 9, FIGURE_ELBOW_LEFT.y}, {82, 336}};
constexpr ArmEdge kInner = {
    {114, 420}, {FIGURE_ELBOW_LEFT.x + 9, FIGURE_ELBOW_LEFT.y - 4}, {99, 333}};

double along(const ArmEdge& e, double y) {
    if (y >= e.shoulder.y) return e.shoulder.x;
    if (y >= e.elbow.y)
        return e.elbow.x +
               (e.shoulder.x - e.elbow.x) * (y - e.elbow.y) / (e.shoulder.y - e.elbow.y);
    if (y >= e.wrist.y)
        return e.wrist.x + (e.elbow.x - e.wrist.x) * (y - e.wrist.y) / (e.elbow.y - e.wrist.y);
    return e.wrist.x;
}

// The arm's outline from the wrist's inner side up to the pit, over the shoulder and down to the
// wrist's outer side; closed, the whole arm.
void arm(cairo_t* cr, bool right, bool closed) {
    auto X = [right](double x) { return right ? 340 - x : x; };
    const ArmEdge& o = kOuter;
    const ArmEdge& in = kInner;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, X(in.wrist.x), in.wrist.y);
    // The inner side: up the forearm to the crease of the elbow, then the upper arm to the pit.
    cairo_curve_to(cr, X(in.wrist.x + 1), in.wrist.y + 30, X(in.elbow.x - 1), in.elbow.y - 20,
                   X(in.elbow.x), in.elbow.y);
    cairo_curve_to(cr, X(in.elbow.x + 3), in.elbow.y + 10, X(in.shoulder.x - 2), in.shoulder.y - 8,
                   X(in.shoulder.x), in.shoulder.y);
    cairo_curve_to(cr, X(120), 430, X(124), 436, X(126), 440);
    cairo_line_to(cr, X(118), 471);
    cairo_curve_to(cr, X(102), 467, X(o.shoulder.x), 450, X(o.shoulder.x), o.shoulder.y);
    // The upper arm out to the elbow's round point, then the forearm nearly straight down.
    cairo_curve_to(cr, X(o.shoulder.x - 1), o.shoulder.y - 14, X(o.elbow.x + 1), o.elbow.y + 10,
                   X(o.elbow.x), o.elbow.y);
    cairo_curve_to(cr, X(o.elbow.x - 1), o.elbow.y - 14, X(o.wrist.x + 1), o.wrist.y + 30,
                   X(o.wrist.x), o.wrist.y);
    if (closed) cairo_close_path(cr);
}

void torso(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 157, 512);
    cairo_line_to(cr, 157, 482);
    cairo_curve_to(cr, 140, 478, 120, 476, 114, 466);
    cairo_curve_to(cr, 118, 450, 124, 436, 126, 424);
    cairo_curve_to(cr, 132, 404, 138, 390, 137, 376);
    cairo_curve_to(cr, 134, 360, 122, 350, 122, 334);
    cairo_curve_to(cr, 122, 322, 126, 314, 132, 310);
    cairo_line_to(cr, 208, 310);
    cairo_curve_to(cr, 214, 314, 218, 322, 218, 334);
    cairo_curve_to(cr, 218, 350, 206, 360, 203, 376);
    cairo_curve_to(cr, 202, 390, 208, 404, 214, 424);
    cairo_curve_to(cr, 216, 436, 222, 450, 226, 466);
    cairo_curve_to(cr, 220, 476, 200, 478, 183, 482);
    cairo_line_to(cr, 183, 512);
    cairo_close_path(cr);
}

// Fills the current path as skin and outlines it.
void skinAndOutline(cairo_t* cr, Rgb skin, double x0, double y0, double x1, double y1, double px) {
    cairo_path_t* p = cairo_copy_path(cr);
    fillSkin(cr, skin, x0, y0, x1, y1);
    cairo_append_path(cr, p);
    cairo_path_destroy(p);
    strokeOutline(cr, px);
}

// The hand's outline from the wrist's outer side round the fingers to its inner side, in hand
// units (FIGURE_HAND_LEFT at the origin, the body's side towards +x); the wrist itself is open,
// where the hand goes on from the arm.
void handPath(cairo_t* cr) {
    struct Finger {
        double left, right, tip;
    };
    // Four fingers pointing down with a little spread, the middle one longest.
    const Finger fingers[4] = {
        {-7.6, -3.6, -10}, {-3.4, 0.8, -14}, {1, 5.2, -16}, {5.4, 9.4, -13.5}};
    constexpr double notch = -4.5;  // where the fingers part
    const double wristOuter = kOuter.wrist.x - FIGURE_HAND_LEFT.x,
                 wristInner = kInner.wrist.x - FIGURE_HAND_LEFT.x;
    cairo_move_to(cr, wristOuter, 25);
    cairo_curve_to(cr, wristOuter - 1.5, 16, fingers[0].left, 9, fingers[0].left, 1);
    for (size_t i = 0; i < 4; ++i) {
        const Finger& f = fingers[i];
        cairo_line_to(cr, f.left, f.tip + 2);
        cairo_curve_to(cr, f.left, f.tip - 1, f.right, f.tip - 1, f.right, f.tip + 2);
        if (i < 3) cairo_line_to(cr, f.right, notch);
    }
    cairo_curve_to(cr, fingers[3].right + 1, -4, wristInner, 8, wristInner, 25);
}

void hand(cairo_t* cr, Point h, Rgb skin, bool right) {
    // A relaxed hanging hand: the palm towards the leg, the thumb in front of the fingers on the
    // body's side.
    cairo_save(cr);
    cairo_translate(cr, h.x, h.y);
    if (right) cairo_scale(cr, -1, 1);
    cairo_save(cr);
    cairo_translate(cr, 11, 0);
    cairo_rotate(cr, 0.45);
    ellipse(cr, 0, -1, 3.8, 9.5);
    cairo_restore(cr);
    skinAndOutline(cr, skin, 0, 20, 0, -20, 2);
    handPath(cr);
    cairo_close_path(cr);
    fillSkin(cr, skin, 0, 160, 0, 20);  // the forearm's shading goes on over the hand
    handPath(cr);
    strokeOutline(cr, 2);
    // The knuckles' soft crease.
    cairo_move_to(cr, -5, 0);
    cairo_curve_to(cr, -1, -2, 4, -2, 8, 0);
    color(cr, pal::shadow(skin), 0.8);
    lineWidthPx(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

double armOuterX(double y) {
    return along(kOuter, y);
}
double armInnerX(double y) {
    return along(kInner, y);
}

void drawBody(cairo_t* cr, int l) {
    const Lady ld = lady(l);
    const Rgb skin = ld.skin;
    for (bool r : {false, true}) {
        leg(cr, r);
        skinAndOutline(cr, skin, 140, 330, 150, 10, 2.5);
    }
    torso(cr);
    skinAndOutline(cr, skin, 150, 500, 190, 310, 2.5);
    // A plain cream leotard: the lady is never shown without clothes.
    cairo_new_path(cr);
    cairo_move_to(cr, 128, 446);
    cairo_curve_to(cr, 150, 456, 190, 456, 212, 446);
    cairo_curve_to(cr, 206, 420, 202, 396, 203, 376);
    cairo_curve_to(cr, 206, 360, 218, 350, 218, 334);
    cairo_curve_to(cr, 200, 318, 186, 304, 170, 300);
    cairo_curve_to(cr, 154, 304, 140, 318, 122, 334);
    cairo_curve_to(cr, 122, 350, 134, 360, 137, 376);
    cairo_curve_to(cr, 138, 396, 134, 420, 128, 446);
    cairo_close_path(cr);
    fillShaded(cr, pal::CREAM, 122, 300, 96, 156);
    strokeOutline(cr, 2);
    for (bool r : {false, true}) {
        arm(cr, r, true);
        fillSkin(cr, skin, 100, 470, 90, 330);
        arm(cr, r, false);  // outlined but at the wrist, where the hand goes on
        strokeOutline(cr, 2.5);
    }
    hand(cr, FIGURE_HAND_LEFT, skin, false);
    hand(cr, FIGURE_HAND_RIGHT, skin, true);
    // The head is the face picture on the figure's face transform.
    cairo_save(cr);
    faceOnFigure(cr);
    drawFace(cr, ld, false, false);
    cairo_restore(cr);
}

void drawFingers(cairo_t* cr, int l) {
    const Rgb skin = lady(l).skin;
    hand(cr, FIGURE_HAND_LEFT, skin, false);
    hand(cr, FIGURE_HAND_RIGHT, skin, true);
}

void drawLadyDefault(cairo_t* cr, int l) {
    const Outfit o = defaultOutfit(l);
    drawBody(cr, l);
    cairo_save(cr);
    faceOnFigure(cr);
    drawBrows(cr, ladies::ownEyebrow(l), 0);
    drawPupils(cr, o.pupil);
    drawEyeLine(cr);
    drawEyelashes(cr);
    cairo_restore(cr);
    drawShoes(cr, o.shoe);
    if (o.wearsDress) {
        drawDress(cr, o.dress);
    } else {
        drawBottom(cr, o.bottom);
        drawTop(cr, o.top);
    }
    drawFingers(cr, l);
    cairo_save(cr);
    faceOnFigure(cr);
    drawHair(cr, o.hair, true);
    cairo_restore(cr);
}

namespace {

void slot(Jobs& jobs, const std::string& path, const Rect& r, std::function<void(cairo_t*)> fn) {
    addPicture(jobs, path, static_cast<int>(r.w), static_cast<int>(r.h), false,
               [r, fn](cairo_t* cr) {
                   viewYUp(cr, r, r.h);
                   fn(cr);
               });
}

// The garment of a slot fitted into a 120 x 120 sidebar tile.
void slotIcon(Jobs& jobs, const std::string& path, std::function<void(cairo_t*)> fn) {
    addPicture(jobs, path, 120, 120, false, [fn](cairo_t* cr) {
        roundRect(cr, 6, 6, 108, 108, 22);
        fillShaded(cr, pal::CREAM, 6, 6, 108, 108);
        strokeOutline(cr, 3.5);
        fitted(cr, 14, 14, 92, 92, 10, fn);
    });
}

struct Kind {
    const dress_kinds::Kind& kind;
    void (*draw)(cairo_t*, int);
    void (*icon)(cairo_t*, int);  // what the sidebar icon shows
};

void faceCap(cairo_t* cr, int n) {
    faceOnFigure(cr);
    drawCap(cr, n);
}
void faceHeadwear(cairo_t* cr, int n) {
    faceOnFigure(cr);
    drawHeadwear(cr, n);
}
void faceEarrings(cairo_t* cr, int n) {
    faceOnFigure(cr);
    drawEarrings(cr, n);
}
// The sidebar shows one earring of the pair.
void oneEarring(cairo_t* cr, int n) {
    faceOnFigure(cr);
    cairo_rectangle(cr, 0, 0, 240, 640);
    cairo_clip(cr);
    drawEarrings(cr, n);
}

}  // namespace

void addFigureJobs(Jobs& jobs) {
    for (int l = 1; l <= 4; ++l) {
        addPicture(jobs, numbered("dress/model/model-%d.png", l),
                   static_cast<int>(FIGURE_PICTURE.w), static_cast<int>(FIGURE_PICTURE.h), false,
                   [l](cairo_t* cr) {
                       viewYUp(cr, FIGURE_PICTURE, FIGURE_PICTURE.h);
                       drawBody(cr, l);
                   });
        slot(jobs, numbered("dress/model/finger-%d.png", l), FIGURE_FINGERS,
             [l](cairo_t* cr) { drawFingers(cr, l); });
        slot(jobs, numbered("dress/model/%d.png", l), FIGURE_DEFAULT_EYEBROW, [l](cairo_t* cr) {
            faceOnFigure(cr);
            drawBrows(cr, ladies::ownEyebrow(l), 0);
        });
        // Home: the lady in her default outfit, HOME_LADY_SCALE times the figure, cut to her.
        const double s = HOME_LADY_SCALE;
        const Rect v = HOME_LADY_VIEW;
        addPicture(jobs, "home/" + std::to_string(l) + "-" + std::to_string(l) + ".png",
                   static_cast<int>(v.w * s), static_cast<int>(v.h * s), false,
                   [l, s, v](cairo_t* cr) {
                       viewYUp(cr, v, v.h * s);
                       drawLadyDefault(cr, l);
                   });
    }
    for (int n = 1; n <= dress_kinds::HAIRS.count; ++n)
        slot(jobs, numbered("dress/hairs/%d.png", n), dress_kinds::HAIRS.canvas, [n](cairo_t* cr) {
            faceOnFigure(cr);
            drawHair(cr, n, true);
        });
    const Kind kinds[] = {
        {dress_kinds::TOP, drawTop, drawTop},
        {dress_kinds::BOTTOM, drawBottom, drawBottom},
        {dress_kinds::DRESS, drawDress, drawDress},
        {dress_kinds::COAT, drawCoat, drawCoat},
        {dress_kinds::SHOES, drawShoes, drawShoes},
        {dress_kinds::NECKLACE, drawNecklace, drawNecklace},
        {dress_kinds::BRACELET, drawBracelet, drawBracelet},
        {dress_kinds::BAG, drawBag, drawBag},
        {dress_kinds::CAP, faceCap, faceCap},
        {dress_kinds::HEADWEAR, faceHeadwear, faceHeadwear},
        {dress_kinds::EARRING, faceEarrings, oneEarring},
    };
    for (const Kind& k : kinds) {
        for (int n = 1; n <= k.kind.count; ++n) {
            slot(jobs, numbered(std::string("dress/") + k.kind.folder + "/%d.png", n),
                 k.kind.canvas, [d = k.draw, n](cairo_t* cr) { d(cr, n); });
            slotIcon(jobs, numbered(std::string("dress/icons/") + k.kind.folder + "/%d.png", n),
                     [d = k.icon, n](cairo_t* cr) { d(cr, n); });
        }
    }
}

}  // namespace art
