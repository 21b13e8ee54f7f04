// The spa's bench tools (spa/tools/).
#include <cmath>

#include "modules.h"
#include "toolkit.h"

namespace art {

using namespace geometry;
namespace pal = palette;

namespace {

// Tool pictures are drawn y-up, so the head sits near y 1264 and the hose ends near 0. Painting
// runs from back to front: the hose starts at y 1160, inside the handle that begins at 1150, and
// the handle then covers the join.
void shower(cairo_t* cr, bool held) {
    const Point head = {58, 1264};
    // The hose winds down from the handle to the bottom of the picture.
    cairo_move_to(cr, 60, 1160);
    for (int i = 0; i < 12; ++i) {
        const double y = 1160 - i * 96;
        // One bend of the hose, 96 units tall. Both handles lie on the same side, at x 100 for
        // even i and 20 for odd, and each bend leaves in the direction in which the last one
        // arrived, which keeps the joins free of kinks. Twelve bends end at 1160 - 12 * 96 = 8.
        cairo_curve_to(cr, i % 2 ? 20 : 100, y - 30, i % 2 ? 20 : 100, y - 66, 60, y - 96);
    }
    color(cr, pal::OUTLINE);
    lineWidthPx(cr, 15);
    // The path is kept for two narrower strokes on top. The widest must come first: 15 under 10
    // leaves 2.5 of outline showing on either side, and the 3-wide white is the gleam.
    cairo_stroke_preserve(cr);
    color(cr, pal::hex(0xC9D1DC));
    lineWidthPx(cr, 10);
    cairo_stroke_preserve(cr);
    color(cr, pal::WHITE, 0.7);
    lineWidthPx(cr, 3);
    cairo_stroke(cr);
    // Handle and head.
    roundRect(cr, 48, 1150, 24, 90, 10);
    fillShaded(cr, pal::SKY, 48, 1150, 24, 90);
    strokeOutline(cr, 3.5);
    ellipse(cr, head.x, head.y + 8, 46, 40);
    fillShaded(cr, pal::SKY, 12, 1232, 92, 80);
    strokeOutline(cr, 4);
    ellipse(cr, head.x, head.y + 8, 34, 28);
    fillOutline(cr, pal::hex(0xE3F4FF), 3);
    for (int i = 0; i < 9; ++i) {
        // A 3 by 3 grid of holes: i % 3 picks the column and i / 3 the row. Hole 4 lands at (58,
        // 1272), the centre of the face.
        ellipse(cr, head.x - 18 + (i % 3) * 18, head.y - 6 + (i / 3) * 14, 3, 3);
        color(cr, pal::hex(0x4A90C8));
        cairo_fill(cr);
    }
    shine(cr, 12, 1232, 92, 80);
    if (held)
        for (int i = 0; i < 6; ++i) {
            // The drops hang just under the head, whose lower edge is at 1272 - 40 = 1232. Even
            // ones are centred at 1226 and reach that edge, odd ones sit 10 lower.
            ellipse(cr, 30 + i * 12, 1226 - (i % 2) * 10, 4, 6);
            fillOutline(cr, pal::SKY, 1.5);
        }
}

// Draws an 80 by 56 sponge centred on (cx, cy), with darker pores and, if asked, a row of suds
// along its upper edge. The suds rise above the body, so the caller's picture needs room there:
// with cy 34 the body ends at y 62 and the highest bubble at 75.
void sponge(cairo_t* cr, double cx, double cy, Rgb c, bool foam) {
    roundRect(cr, cx - 40, cy - 28, 80, 56, 18);
    fillShaded(cr, c, cx - 40, cy - 28, 80, 56);
    strokeOutline(cr, 3.5);
    // The pores are seeded from the position, so (48, 34) gives seed 82. The sum must not be
    // negative, because converting a negative double to unsigned is undefined.
    Rand r(static_cast<unsigned>(cx + cy));
    for (int i = 0; i < 14; ++i) {
        ellipse(cr, cx + r.range(-30, 30), cy + r.range(-18, 18), r.range(2, 4), r.range(2, 4));
        color(cr, pal::shadow(c));
        cairo_fill(cr);
    }
    if (foam)
        for (int i = 0; i < 6; ++i) {
            ellipse(cr, cx - 30 + i * 12, cy + 26 + (i % 2) * 6, 9, 9);
            fillOutline(cr, pal::WHITE, 2);
        }
}

// Forceps big enough for a small finger to hold: two broad arms joined at the base, their tips
// at tip.
void tweezers(cairo_t* cr, Point tip, bool closed, bool hair) {
    const Point base = {60, 8};
    // Spread moves the arms apart near the tip. Closed makes it 0 and both arms end exactly on
    // tip; open, with 18, the right arm ends 18 * 0.6 = 10.8 to the side while the left one still
    // ends on tip.
    const double spread = closed ? 0 : 18;
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, base.x + s * 12, base.y);
        cairo_curve_to(cr, base.x + s * 18, 70, tip.x + 14 + s * spread, tip.y - 70,
                       tip.x + (s > 0 ? spread * 0.6 : 0), tip.y);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        color(cr, pal::OUTLINE);
        lineWidthPx(cr, 17);
        // Each arm gets its outline and its colour before the next arm starts, so the right arm,
        // drawn second, lies over the left one with its dark edge intact.
        cairo_stroke_preserve(cr);
        color(cr, s < 0 ? pal::hex(0xE6B8C8) : pal::STRAWBERRY_LIGHT);
        lineWidthPx(cr, 11);
        cairo_stroke(cr);
    }
    // A grip on each arm.
    for (double s : {-1.0, 1.0}) {
        // The grips have a loop of their own, after both arms, or the second arm could paint over
        // the first grip.
        ellipse(cr, base.x + s * 16 - (s > 0 ? 0 : 0), 60, 6, 16);
        fillOutline(cr, pal::STRAWBERRY, 2.5);
    }
    if (hair) {
        // The hair starts at the tip and runs 8 left and 16 down, to (18, 144) for a tip at (26,
        // 160). It is drawn last to lie on top of the arms.
        cairo_move_to(cr, tip.x, tip.y);
        cairo_line_to(cr, tip.x - 8, tip.y - 16);
        color(cr, pal::CHOC_DARK);
        lineWidthPx(cr, 3);
        cairo_stroke(cr);
    }
}

// Draws a tube standing on its cap: the body tapers from w - 20 wide at the top to w - 36 at the
// bottom. The crimped end and the cap are painted after the body and overlap it by 4 units each,
// which hides the body's straight edges.
void tube(cairo_t* cr, double w, double h, Rgb c, const std::string& label) {
    cairo_move_to(cr, 10, h - 30);
    cairo_line_to(cr, w - 10, h - 30);
    cairo_line_to(cr, w - 18, 26);
    cairo_line_to(cr, 18, 26);
    cairo_close_path(cr);
    fillShaded(cr, c, 10, 26, w - 20, h - 56);
    strokeOutline(cr, 3.5);
    roundRect(cr, 4, h - 34, w - 8, 28, 6);
    fillOutline(cr, pal::CREAM, 3);
    roundRect(cr, w / 2 - 16, 6, 32, 24, 6);
    fillOutline(cr, pal::STRAWBERRY, 3);
    cairo_save(cr);
    // The picture is y-up, so letters would come out upside down; flipping y turns them upright.
    // In the flipped space y changes sign, which is why the label goes to -h * 0.5 to land at half
    // height. The width given to fitText, w - 36, is that of the body's narrow end.
    cairo_scale(cr, 1, -1);
    text(cr, label, w / 2, -h * 0.5, fitText(cr, label, w - 36, 30), pal::CHOC_DARK);
    cairo_restore(cr);
    shine(cr, 10, 26, w - 20, h - 56);
}

// The puff reaches about 36 units from its centre, with a small button in the middle. The powder
// specks, when dusty, step 6 units to the right each time and cycle through three heights near the
// upper edge.
void powderPuff(cairo_t* cr, double cx, double cy, bool dusty) {
    blob(cr, cx, cy, 36, 9, 0.05, 0);
    fillShaded(cr, pal::STRAWBERRY_PALE, cx - 36, cy - 36, 72, 72);
    strokeOutline(cr, 3.5);
    ellipse(cr, cx, cy, 16, 8);
    fillOutline(cr, pal::STRAWBERRY, 2.5);
    if (dusty)
        for (int i = 0; i < 10; ++i) {
            ellipse(cr, cx - 26 + i * 6, cy + 30 + (i % 3) * 4, 3, 3);
            color(cr, pal::CREAM, 0.95);
            cairo_fill(cr);
        }
}

// The BB-cream hint: a hand with its index finger pointing up, the other fingers curled into
// the palm under the thumb, and a sleeve cuff.
void hand(cairo_t* cr) {
    // The parts overlap and are painted in order: the finger's root, from y 60, goes under the
    // fist, which reaches 74; the thumb lies over the fist; the cuff, up to y 26, covers the
    // fist's lower edge at 22.
    const Rgb skin = pal::SKIN[0];
    // Index finger, its tip at (44, 132).
    roundRect(cr, 32, 60, 24, 78, 12);
    fillGradient(cr, 32, 0, pal::skinLit(skin), 56, 0, pal::skinShade(skin));
    // A cairo path keeps growing until it is cleared. Starting afresh means the outline is stroked
    // round one copy of the shape, whatever the fill left behind.
    cairo_new_path(cr);
    roundRect(cr, 32, 60, 24, 78, 12);
    strokeOutline(cr, 3.5);
    roundRect(cr, 37, 112, 14, 18, 6);
    fillOutline(cr, pal::STRAWBERRY_PALE, 2);
    cairo_move_to(cr, 36, 96);
    cairo_line_to(cr, 46, 96);
    color(cr, pal::shadow(skin));
    lineWidthPx(cr, 2.5);
    cairo_stroke(cr);
    // The fist: palm and three curled fingers.
    roundRect(cr, 26, 22, 66, 52, 20);
    fillGradient(cr, 26, 74, pal::skinLit(skin), 92, 22, pal::skinShade(skin));
    cairo_new_path(cr);
    roundRect(cr, 26, 22, 66, 52, 20);
    strokeOutline(cr, 3.5);
    for (int i = 0; i < 3; ++i) {
        // The three finger lines start at y 66, 52 and 38 on the fist's right side. Each is a
        // separate piece of one path, stroked together after the loop.
        const double y = 66 - i * 14;
        cairo_move_to(cr, 92, y);
        cairo_curve_to(cr, 80, y + 2, 66, y + 1, 60, y - 2);
    }
    color(cr, pal::OUTLINE);
    lineWidthPx(cr, 2.5);
    cairo_stroke(cr);
    // The thumb across the front of the fist.
    cairo_move_to(cr, 28, 52);
    cairo_curve_to(cr, 40, 40, 62, 38, 74, 44);
    cairo_curve_to(cr, 80, 48, 76, 58, 68, 58);
    cairo_curve_to(cr, 56, 56, 44, 60, 30, 66);
    cairo_close_path(cr);
    fillGradient(cr, 28, 60, pal::skinLit(skin), 76, 44, pal::skinShade(skin));
    cairo_new_path(cr);
    // The thumb is traced again but left open this time, so the stretch from (30, 66) back to (28,
    // 52), where it grows out of the hand, is not part of the outline.
    cairo_move_to(cr, 28, 52);
    cairo_curve_to(cr, 40, 40, 62, 38, 74, 44);
    cairo_curve_to(cr, 80, 48, 76, 58, 68, 58);
    cairo_curve_to(cr, 56, 56, 44, 60, 30, 66);
    strokeOutline(cr, 3);
    // The sleeve's cuff.
    roundRect(cr, 30, 4, 58, 22, 8);
    fillShaded(cr, pal::STRAWBERRY, 30, 4, 58, 22);
    strokeOutline(cr, 3.5);
}

}  // namespace

// Adds the jobs, each with a file name, a size and the function that draws it. Pictures showing
// two states of one tool, such as 1 and 1b or 16a and 16b, share their size and coordinates, so
// swapping one for the other does not make the tool jump.
void addToolJobs(Jobs& jobs) {
    tool(jobs, "spa/tools/1.png", 120, 1312, [](cairo_t* cr) { shower(cr, false); });
    tool(jobs, "spa/tools/1b.png", 120, 1312, [](cairo_t* cr) { shower(cr, true); });
    tool(jobs, "spa/tools/2.png", 160, 90, [](cairo_t* cr) { dish(cr, 160, 90, pal::SKY); });
    tool(jobs, "spa/tools/2a.png", 96, 80,
         [](cairo_t* cr) { sponge(cr, 48, 34, pal::hex(0xFFE08A), true); });
    tool(jobs, "spa/tools/3.png", 120, 120,
         [](cairo_t* cr) { jar(cr, 120, 120, pal::STRAWBERRY_LIGHT, pal::MINT, "Scrub"); });
    tool(jobs, "spa/tools/3a.png", 64, 176, [](cairo_t* cr) {
        brushTool(cr, {17, 154}, 64, pal::MINT, pal::CREAM, true, false, pal::WHITE);
    });
    // Matches 3a except for the last two arguments to brushTool; the size, position and handle
    // colours must stay the same in both.
    tool(jobs, "spa/tools/3b.png", 64, 176, [](cairo_t* cr) {
        brushTool(cr, {17, 154}, 64, pal::MINT, pal::CREAM, true, true, pal::STRAWBERRY_LIGHT);
    });
    tool(jobs, "spa/tools/4.png", 170, 230, [](cairo_t* cr) {
        roundRect(cr, 20, 6, 110, 60, 14);
        fillShaded(cr, pal::MINT, 20, 6, 110, 60);
        strokeOutline(cr, 3.5);
        ellipse(cr, 75, 36, 12, 12);
        fillOutline(cr, pal::STRAWBERRY, 2.5);
        // The stem starts at y 64, inside the base that ends at 66, and stops at 150, where the
        // nozzle begins.
        stick(cr, 75, 64, 75, 150, 14, pal::hex(0xC9D1DC));
        // The nozzle's mouth is at (110, 200).
        cairo_move_to(cr, 70, 150);
        cairo_curve_to(cr, 70, 190, 90, 204, 112, 206);
        cairo_line_to(cr, 114, 190);
        cairo_curve_to(cr, 96, 190, 88, 176, 88, 150);
        cairo_close_path(cr);
        fillShaded(cr, pal::MINT, 70, 150, 44, 56);
        strokeOutline(cr, 3.5);
        for (int i = 0; i < 3; ++i) {
            // The puffs of steam grow as they drift right and up. The last, centred at (152, 218)
            // with radii 12 and 8, ends at x 164 and y 226, just inside the 170 by 230 picture.
            ellipse(cr, 132 + i * 10, 206 + i * 6, 8 + i * 2, 6 + i);
            color(cr, pal::WHITE, 0.8);
            cairo_fill(cr);
        }
    });
    // The pimple tool: a thick handle with a soft grip, a small loop at its tip (20, 158).
    tool(jobs, "spa/tools/4b.png", 96, 176, [](cairo_t* cr) {
        stick(cr, 70, 14, 24, 146, 14, pal::hex(0xC9D1DC));
        ellipse(cr, 20, 158, 6, 7);
        color(cr, pal::OUTLINE);
        lineWidthPx(cr, 8);
        cairo_stroke_preserve(cr);
        color(cr, pal::hex(0xE0E6EE));
        lineWidthPx(cr, 4);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, 62, 38);
        cairo_rotate(cr, -0.335);
        roundRect(cr, -16, -34, 32, 68, 14);
        // The path already holds transformed points and is not part of what save and restore keep,
        // so the grip stays where it was built while the fill and outline run in plain
        // coordinates.
        cairo_restore(cr);
        fillOutline(cr, pal::STRAWBERRY, 3);
        for (int i = 0; i < 3; ++i) {
            ellipse(cr, 58 + i * 4.5, 24 + i * 13, 8, 2.5);
            color(cr, pal::STRAWBERRY_LIGHT);
            cairo_fill(cr);
        }
    });
    tool(jobs, "spa/tools/5.png", 140, 96, [](cairo_t* cr) {
        dish(cr, 140, 96, pal::LILAC_LIGHT);
        ellipse(cr, 70, 52, 50, 12);
        color(cr, pal::MINT);
        cairo_fill(cr);
    });
    tool(jobs, "spa/tools/5b.png", 44, 184, [](cairo_t* cr) {
        brushTool(cr, {16, 171}, 44, pal::LILAC, pal::CREAM, true, true, pal::MINT);
    });
    tool(jobs, "spa/tools/6s.png", 220, 90, [](cairo_t* cr) {
        ellipse(cr, 110, 46, 104, 38);
        // The box given for shading is the ellipse's own bounds: 110 - 104 = 6, 46 - 38 = 8, and
        // twice the radii for its size. Change them together.
        fillShaded(cr, pal::CREAM, 6, 8, 208, 76);
        strokeOutline(cr, 3.5);
        ellipse(cr, 110, 50, 84, 26);
        fillOutline(cr, pal::MINT_LIGHT, 2.5);
    });
    tool(jobs, "spa/tools/6.png", 220, 60, [](cairo_t* cr) {
        cairo_move_to(cr, 6, 50);
        cairo_curve_to(cr, 20, 0, 200, 0, 214, 50);
        // Two curves share their end points and make a band with pointed ends. Halfway along, the
        // first is at y 12.5 (a quarter of 50) and this one at 35 (12.5 plus three quarters of
        // 30), so the band is 22.5 deep there.
        cairo_curve_to(cr, 170, 30, 50, 30, 6, 50);
        fillShaded(cr, pal::CREAM, 6, 6, 208, 44);
        strokeOutline(cr, 3.5);
        ellipse(cr, 180, 30, 22, 14);
        fillOutline(cr, pal::hex(0x3C8D3F), 3);
    });
    for (const char* p : {"spa/tools/6b.png", "spa/tools/6c.png"})
        tool(jobs, p, 96, 96, [p](cairo_t* cr) {
            const double cx = 48, cy = 48;
            ellipse(cr, cx, cy, 44, 44);
            fillOutline(cr, pal::hex(0x3C8D3F), 3.5);
            ellipse(cr, cx, cy, 37, 37);
            fillRadial(cr, cx, cy, 37, pal::hex(0xE8F7C8), 1, pal::hex(0xA8DB7A), 1);
            cairo_new_path(cr);
            // The file name picks the number of seeds: 7 for 6c, 9 for 6b. The lambda holds a copy
            // of the pointer p, which stays valid after the loop because string literals live as
            // long as the program.
            const int seeds = std::string(p).find("6c") != std::string::npos ? 7 : 9;
            for (int i = 0; i < seeds; ++i) {
                // Seeds are spread evenly round a ring of radius 18; nine of them are 40 degrees
                // apart. Their ellipses are moved but not turned.
                const double a = i * 2 * M_PI / seeds;
                ellipse(cr, cx + std::cos(a) * 18, cy + std::sin(a) * 18, 3.5, 5.5);
                color(cr, pal::hex(0xF4FBE6));
                cairo_fill(cr);
            }
            shine(cr, cx - 37, cy - 37, 74, 74);
        });
    tool(jobs, "spa/tools/8a.png", 96, 176, [](cairo_t* cr) {
        // 8a, 8b and 8c use the same tip, (26, 160), so whatever places the tool by its tip can
        // use one point for all three.
        tweezers(cr, {26, 160}, false, false);
    });
    tool(jobs, "spa/tools/8b.png", 96, 176, [](cairo_t* cr) {
        tweezers(cr, {26, 160}, true, false);
    });
    tool(jobs, "spa/tools/8c.png", 96, 176, [](cairo_t* cr) {
        tweezers(cr, {26, 160}, true, true);
    });
    tool(jobs, "spa/tools/14a.png", 90, 160,
         [](cairo_t* cr) { tube(cr, 90, 160, pal::STRAWBERRY_PALE, "BB"); });
    tool(jobs, "spa/tools/14b.png", 90, 160, [](cairo_t* cr) {
        tube(cr, 90, 160, pal::STRAWBERRY_PALE, "BB");
        ellipse(cr, 45, 6, 14, 8);
        fillOutline(cr, pal::BB_CREAM, 2.5);
    });
    tool(jobs, "spa/tools/14c.png", 60, 40, [](cairo_t* cr) {
        roundRect(cr, 8, 6, 44, 30, 8);
        fillShaded(cr, pal::STRAWBERRY, 8, 6, 44, 30);
        strokeOutline(cr, 3);
    });
    tool(jobs, "spa/tools/14d.png", 150, 100, [](cairo_t* cr) {
        ellipse(cr, 75, 46, 68, 38);
        fillShaded(cr, pal::CREAM, 7, 8, 136, 76);
        strokeOutline(cr, 3.5);
        blob(cr, 75, 50, 30, 6, 0.12, 1);
        fillShaded(cr, pal::BB_CREAM, 45, 20, 60, 60);
        strokeOutline(cr, 2.5);
        shine(cr, 45, 20, 60, 60);
    });
    tool(jobs, "spa/tools/14e.png", 110, 140, [](cairo_t* cr) { hand(cr); });
    tool(jobs, "spa/tools/15.png", 140, 110, [](cairo_t* cr) {
        ellipse(cr, 70, 40, 64, 34);
        fillShaded(cr, pal::STRAWBERRY_LIGHT, 6, 6, 128, 68);
        strokeOutline(cr, 3.5);
        ellipse(cr, 70, 46, 52, 24);
        fillRadial(cr, 70, 46, 52, pal::CREAM, 1, pal::BB_CREAM_LIGHT, 1);
        strokeOutline(cr, 2.5);
        cairo_move_to(cr, 10, 48);
        // The curve is left open. Cairo joins the ends with a straight line when filling but not
        // when stroking.
        cairo_curve_to(cr, 10, 110, 130, 110, 130, 48);
        fillOutline(cr, pal::STRAWBERRY, 3.5, 0.9);
        ellipse(cr, 70, 78, 36, 18);
        fillOutline(cr, pal::hex(0xBFE3FF), 2.5);
    });
    tool(jobs, "spa/tools/16a.png", 80, 80, [](cairo_t* cr) { powderPuff(cr, 40, 40, false); });
    tool(jobs, "spa/tools/16b.png", 80, 80, [](cairo_t* cr) { powderPuff(cr, 40, 40, true); });
}

}  // namespace art
