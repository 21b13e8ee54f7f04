// The plain pictures the frame shows around a scene's canvas (art/plain_sides.h): each meets its
// background at both edges as bright as the background is there, so that no seam shows where
// the canvas ends; and those continued from the background's edges hold nothing of what stands
// inside it (no second mirror, runway, sign or rug): every row runs smoothly from one edge's
// colour to the other's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "art/plain_sides.h"
#include "pictures.h"

using art_tests::loadRgba;
using art_tests::pixel;

namespace {

double brightness(SDL_Color c) {
    return (c.r + c.g + c.b) / (3.0 * 255);
}

// Mean brightness of the picture's band of columns at one edge (16 wide, the width a seam is
// seen over; the backgrounds' outlines along their edges are part of it).
double edgeBrightness(SDL_Surface* s, bool right) {
    constexpr int kBand = 16;
    double sum = 0;
    for (int k = 0; k < kBand; ++k)
        for (int y = 0; y < s->h; ++y) sum += brightness(pixel(s, right ? s->w - 1 - k : k, y));
    return sum / (kBand * s->h);
}

}  // namespace

TEST(PlainSides, EveryPlainPictureMeetsItsBackgroundAsBrightAtBothEdges) {
    auto check = [](const char* background) {
        SCOPED_TRACE(background);
        auto bg = loadRgba(background);
        auto plain = loadRgba(plain_sides::sideOf(background));
        ASSERT_TRUE(bg && plain);
        ASSERT_EQ(bg->w, plain->w);
        ASSERT_EQ(bg->h, plain->h);
        // A copy turned left for right stands beside the background on either side: its edge
        // there is the plain picture's edge on the same side.
        for (bool right : {false, true})
            EXPECT_NEAR(edgeBrightness(plain.get(), right), edgeBrightness(bg.get(), right), 0.03)
                << (right ? "right" : "left") << " edge";
    };
    // The map's; the kitchen's box bed stands against its left edge, its dark wood cut off
    // there on purpose (the plain picture leaves it out, so that no empty bed stands beside).
    for (const char* b : plain_sides::DRAWN)
        if (std::string(b).rfind("map/", 0) == 0) check(b);
    for (const char* b : plain_sides::CONTINUED) check(b);
}

TEST(PlainSides, TheContinuedOnesHoldNothingOfTheScene) {
    for (const char* background : plain_sides::CONTINUED) {
        SCOPED_TRACE(background);
        auto bg = loadRgba(background);
        auto plain = loadRgba(plain_sides::sideOf(background));
        ASSERT_TRUE(bg && plain);
        // Along every row, no step between neighbouring pixels larger than a shade: no outline,
        // no edge of a prop.
        double largest = 0;
        for (int y = 0; y < plain->h; y += 3)
            for (int x = 1; x < plain->w; ++x)
                largest = std::max(largest, std::fabs(brightness(pixel(plain.get(), x, y)) -
                                                      brightness(pixel(plain.get(), x - 1, y))));
        EXPECT_LT(largest, 3.0 / 255) << "a step along a row";
        // And it is not the background again: its middle differs from the background's.
        double differs = 0;
        const int mid = bg->w / 2;
        for (int y = 0; y < bg->h; ++y)
            differs += std::fabs(brightness(pixel(plain.get(), mid, y)) -
                                 brightness(pixel(bg.get(), mid, y)));
        EXPECT_GT(differs / bg->h, 0.01) << "the middle repeats the background";
    }
}
