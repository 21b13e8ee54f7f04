// The makeup room's bench tools (category tools, colour choosers, appliers) and the three
// brushes both rooms paint with.
#include <cmath>

#include "face.h"
#include "modules.h"
#include "toolkit.h"

namespace art {

using namespace geometry;
namespace pal = palette;

// Queues the pictures of the makeup tools, category objects and brush dots, each as a small
// drawing of its own. Tools are drawn with y up, so a drawing that borrows an item through fitted
// first flips the surface by its own height. Pens, wands and lipsticks get their colours by number
// from eyebrowColor and makeupColor, which ties tool n to the colour of makeup n. Within a
// drawing, later shapes cover earlier ones, so the order of the calls is the stacking order.
void addMakeupToolJobs(Jobs& jobs) {
    tool(jobs, "makeup/hair/0.png", 130, 130, [](cairo_t* cr) {
        // A hairbrush lying on a lock of hair: the hairstyle category.
        cairo_move_to(cr, 18, 20);
        cairo_curve_to(cr, 40, 70, 20, 100, 50, 122);
        cairo_curve_to(cr, 70, 110, 56, 70, 76, 30);
        cairo_curve_to(cr, 60, 14, 34, 10, 18, 20);
        fillShaded(cr, pal::HAIR[0], 18, 10, 60, 112);
        strokeOutline(cr, 3);
        color(cr, pal::shadow(pal::HAIR[0]));
        lineWidthPx(cr, 2);
        cairo_move_to(cr, 36, 24);
        cairo_curve_to(cr, 46, 60, 38, 90, 50, 110);
        cairo_stroke(cr);
        // The handle's upper end, at 88, 62, lies inside the oval of the brush head, which is
        // drawn next and hides the join.
        stick(cr, 120, 16, 88, 62, 14, pal::STRAWBERRY);
        ellipse(cr, 74, 88, 30, 36);
        fillShaded(cr, pal::STRAWBERRY_LIGHT, 44, 52, 60, 72);
        strokeOutline(cr, 3.5);
        ellipse(cr, 74, 88, 21, 26);
        fillOutline(cr, pal::CREAM, 2);
        for (int i = 0; i < 12; ++i) {
            // Twelve bristles in three columns and four rows: i = 5 is column 2 of row 1, at 84,
            // 83.
            ellipse(cr, 64 + (i % 3) * 10, 74 + (i / 3) * 9, 2.6, 2.6);
            color(cr, pal::OUTLINE);
            cairo_fill(cr);
        }
    });
    tool(jobs, "makeup/pupil/0.png", 140, 90, [](cairo_t* cr) {
        roundRect(cr, 8, 8, 124, 74, 30);
        fillShaded(cr, pal::SKY, 8, 8, 124, 74);
        strokeOutline(cr, 3.5);
        for (double x : {40.0, 100.0}) {
            ellipse(cr, x, 45, 24, 24);
            fillOutline(cr, pal::WHITE, 3);
            ellipse(cr, x, 45, 14, 14);
            // The test against the middle of the case gives the two lenses different colours: the
            // one at 40 takes the first and the one at 100 the second.
            fillShaded(cr, x < 70 ? pal::hex(0x4FA3E0) : pal::hex(0x4CAF50), x - 14, 31, 28, 28);
            strokeOutline(cr, 2);
            ellipse(cr, x, 45, 6, 6);
            color(cr, pal::OUTLINE);
            cairo_fill(cr);
            ellipse(cr, x - 5, 50, 3, 3);
            color(cr, pal::WHITE);
            cairo_fill(cr);
        }
    });
    tool(jobs, "makeup/earrings/0.png", 140, 110, [](cairo_t* cr) {
        roundRect(cr, 8, 6, 124, 62, 10);
        fillShaded(cr, pal::LILAC, 8, 6, 124, 62);
        strokeOutline(cr, 3.5);
        roundRect(cr, 16, 40, 108, 22, 6);
        fillOutline(cr, pal::STRAWBERRY_PALE, 2.5);
        // An earring stands out of the open box (fitted works in a y-down space).
        cairo_save(cr);
        // Moving by the picture height of 110 and then flipping puts the origin at the top left.
        // The box given to fitted, 4 to 70 from the top, is then 40 to 106 from the bottom, so the
        // earring rises above the case, whose top is at 68. If the picture height changes, this
        // number must change too.
        cairo_translate(cr, 0, 110);
        cairo_scale(cr, 1, -1);
        fitted(cr, 40, 4, 60, 66, 1.2, [](cairo_t* c) {
            cairo_rectangle(c, 0, 0, 240, 640);
            cairo_clip(c);
            drawEarrings(c, 3);
        });
        cairo_restore(cr);
    });
    tool(jobs, "makeup/headwear/0.png", 150, 110, [](cairo_t* cr) {
        ellipse(cr, 75, 34, 66, 26);
        fillShaded(cr, pal::STRAWBERRY_LIGHT, 9, 8, 132, 52);
        strokeOutline(cr, 3.5);
        cairo_save(cr);
        // The same flip as for the earrings. The item covers 36 to 106 from the bottom and so
        // overlaps the cushion, which reaches up to 60.
        cairo_translate(cr, 0, 110);
        cairo_scale(cr, 1, -1);
        fitted(cr, 20, 4, 110, 70, 1, [](cairo_t* c) { drawHeadwear(c, 1); });
        cairo_restore(cr);
    });
    for (int n = 1; n <= 16; ++n) {
        tool(jobs, numbered("makeup/eyebrow/tool/1/%d.png", n), 40, 136, [n](cairo_t* cr) {
            // The point given is near the top left of the 40 x 136 picture, while the wands below
            // are given one centred near the top.
            pencil(cr, {3, 130}, 40, eyebrowColor(n), 12);
        });
        tool(jobs, numbered("makeup/eyeline/tool/1/%d.png", n), 34, 184, [n](cairo_t* cr) {
            wand(cr, {17, 178}, 34, makeupColor("eyeline", n), makeupColor("eyeline", n), 0);
        });
        tool(jobs, numbered("makeup/eyelash/tool/1/%d.png", n), 30, 180, [n](cairo_t* cr) {
            wand(cr, {15, 175}, 30, makeupColor("eyelash", n), makeupColor("eyelash", n), 1);
        });
    }
    // Stops at 12 to match the lip tables. Beyond that, makeupColor would wrap around and repeat
    // colours.
    for (int n = 1; n <= 12; ++n) {
        tool(jobs, numbered("makeup/lipstick/normal/tools/single/%d.png", n), 46, 180,
             [n](cairo_t* cr) {
                 wand(cr, {23, 174}, 46, makeupColor("single", n), makeupColor("single", n), 2);
             });
        tool(
            jobs, numbered("makeup/lipstick/normal/tools/multiple/%d.png", n), 46, 180,
            [n](cairo_t* cr) {
                // Passes the upper and the lower lip colour of the same number, so the tool shows
                // the pair that the lips get. The single lipstick passes one colour twice.
                wand(cr, {23, 173}, 46, makeupColor("multiple", n), makeupColor("multiple2", n), 3);
            });
    }
    tool(jobs, "makeup/lipstick/starry/13a.png", 50, 166, [](cairo_t* cr) {
        wand(cr, {25, 160}, 50, pal::GOLD, pal::GOLD, 4);
    });
    tool(jobs, "makeup/eyeshadow/tool/4a.png", 160, 110,
         [](cairo_t* cr) { palettePans(cr, 160, 110, "eyeshadow", 6, pal::LILAC); });
    tool(jobs, "makeup/blusher/normal/tool/8a.png", 160, 110,
         [](cairo_t* cr) { palettePans(cr, 160, 110, "blusher", 4, pal::STRAWBERRY_LIGHT); });
    tool(jobs, "makeup/eyeshadow/tool/1.png", 34, 116, [](cairo_t* cr) {
        stick(cr, 28, 6, 14, 84, 5, pal::STRAWBERRY);
        ellipse(cr, 12, 98, 9, 14);
        // The box handed to the shading is the bounding box of the shape: centre 12, 98 with radii
        // 9 and 14 gives 3, 84, 18, 28. Move both together, or the shading no longer fits its
        // shape.
        fillShaded(cr, pal::CREAM_DARK, 3, 84, 18, 28);
        strokeOutline(cr, 2.5);
    });
    tool(jobs, "makeup/eyeshadow/tool/4.png", 46, 134, [](cairo_t* cr) {
        stick(cr, 38, 6, 16, 100, 5, pal::LILAC);
        star(cr, 15, 112, 16, 7, 5);
        fillOutline(cr, pal::GOLD, 2.5);
    });
    tool(jobs, "makeup/blusher/normal/tool/1.png", 70, 132, [](cairo_t* cr) {
        brushTool(cr, {33, 123}, 70, pal::STRAWBERRY, pal::hex(0xF7D9C4), false, true,
                  pal::STRAWBERRY_LIGHT);
    });
    tool(jobs, "makeup/blusher/starry/5.png", 58, 132, [](cairo_t* cr) {
        stick(cr, 48, 6, 30, 92, 7, pal::GOLD);
        star(cr, 28, 107, 20, 9, 5);
        fillOutline(cr, pal::STRAWBERRY_LIGHT, 2.5);
        star(cr, 28, 107, 8, 3.5, 5);
        color(cr, pal::WHITE);
        cairo_fill(cr);
    });
    tool(jobs, "makeup/cleanser.png", 120, 150, [](cairo_t* cr) {
        roundRect(cr, 30, 20, 60, 100, 14);
        fillShaded(cr, pal::MINT_LIGHT, 30, 20, 60, 100);
        strokeOutline(cr, 3.5);
        // The cap starts at 118, two below the top of the bottle at 120, so no gap shows between
        // them.
        roundRect(cr, 44, 118, 32, 24, 5);
        fillOutline(cr, pal::MINT, 3);
        dish(cr, 120, 40, pal::STRAWBERRY_PALE);
        shine(cr, 30, 20, 60, 100);
    });
    tool(jobs, "makeup/cotton-1.png", 76, 64, [](cairo_t* cr) {
        blob(cr, 38, 32, 28, 10, 0.05, 0.5);
        fillShaded(cr, pal::WHITE, 10, 4, 56, 56);
        strokeOutline(cr, 3);
        ellipse(cr, 38, 32, 16, 14);
        color(cr, pal::CREAM_DARK, 0.7);
        cairo_fill(cr);
    });
    tool(jobs, "makeup/eyeline/tool/1/5a.png", 120, 120, [](cairo_t* cr) {
        jar(cr, 120, 120, pal::LILAC_LIGHT, pal::LILAC, "");
        for (int i = 0; i < 4; ++i) {
            roundRect(cr, 24 + i * 20, 70, 12, 46, 4);
            // Picks every fourth liner colour, numbers 1, 5, 9 and 13, for a varied sample. The
            // pens are drawn after the jar and therefore stand in front of it.
            fillOutline(cr, makeupColor("eyeline", i * 4 + 1), 2.5);
        }
    });
    // The same jar and size as 5a but without the pens, so the two pictures line up when one
    // replaces the other.
    tool(jobs, "makeup/eyeline/tool/1/5b.png", 120, 120,
         [](cairo_t* cr) { jar(cr, 120, 120, pal::LILAC_LIGHT, pal::LILAC, ""); });
    tool(jobs, "makeup/eyelash/tool/1/1a.png", 120, 120, [](cairo_t* cr) {
        jar(cr, 120, 120, pal::STRAWBERRY_PALE, pal::STRAWBERRY, "");
        for (int i = 0; i < 4; ++i) {
            // A corner radius of half the width gives these fully rounded ends, unlike the squarer
            // liner pens.
            roundRect(cr, 24 + i * 20, 70, 12, 46, 6);
            fillOutline(cr, makeupColor("eyelash", i * 4 + 1), 2.5);
        }
    });
    // Soft shadows of the pens and wands, for laying them on the bench.
    for (const char* p : {"makeup/eyeline/tool/1/5s.png", "makeup/eyeline/tool/1/shadow.png",
                          "makeup/eyelash/tool/1/1s.png", "makeup/eyelash/tool/1/shadow.png"})
        tool(jobs, p, 40, 184, [](cairo_t* cr) {
            roundRect(cr, 8, 4, 24, 174, 12);
            color(cr, pal::OUTLINE, 0.28);
            cairo_fill(cr);
        });
    // Brushes: soft round dots of three sizes.
    struct Dot {
        const char* path;
        int size;
    };
    for (Dot d : {Dot{"dot-large.png", 64}, Dot{"dot-medium.png", 40}, Dot{"dot-small.png", 24}})
        addPicture(jobs, d.path, d.size, d.size, false, [s = d.size](cairo_t* cr) {
            cairo_pattern_t* p =
                cairo_pattern_create_radial(s / 2.0, s / 2.0, 0, s / 2.0, s / 2.0, s / 2.0);
            cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
            // White stays solid for 60 percent of the radius and then fades to nothing at the
            // edge. For the 64 pixel dot that means solid up to 19.2 and clear at 32. The corners
            // lie beyond the last stop and take its transparency, so painting the whole surface
            // still leaves a round dot.
            cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 1, 1, 1);
            cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
            cairo_set_source(cr, p);
            cairo_paint(cr);
            // The context holds its own reference to the pattern, so this releases only the one
            // taken at creation. Leaving it out would leak a pattern for each dot.
            cairo_pattern_destroy(p);
        });
}

}  // namespace art
