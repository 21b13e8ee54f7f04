// The lady figure of the dress-up room, put together from its pictures as the room shows it:
// what each garment and hairstyle covers, and the figure's own arms and hands.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../geometry.h"
#include "pictures.h"

namespace {

using namespace art_tests;
using namespace geometry;

class Figure : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
    static void TearDownTestSuite() { IMG_Quit(); }
};

// A slot picture's pixel at a figure point.
SDL_Color at(SDL_Surface* s, const Rect& slot, double x, double y) {
    if (x < slot.x || y < slot.y || x >= slot.x + slot.w || y >= slot.y + slot.h)
        return {0, 0, 0, 0};
    return pixel(s, x - slot.x, y - slot.y);
}

// Skin of her own tone, not its outline or a shadow line.
bool skin(SDL_Color c, const SDL_Color& own) {
    return c.a > 250 && std::abs(c.r - own.r) < 40 && std::abs(c.g - own.g) < 40 &&
           std::abs(c.b - own.b) < 40;
}

// The runs of her skin along a row of the body picture between x0 and x1: {first, last} each.
std::vector<std::pair<int, int>> skinRuns(SDL_Surface* body, double y, int x0, int x1) {
    const SDL_Color own = pixel(body, FIGURE_NECK.x, FIGURE_NECK.y + 20);  // the neck's tone
    std::vector<std::pair<int, int>> runs;
    for (int x = x0; x <= x1; ++x) {
        if (!skin(pixel(body, x, y), own)) continue;
        if (!runs.empty() && runs.back().second == x - 1)
            runs.back().second = x;
        else
            runs.push_back({x, x});
    }
    return runs;
}

// The puffer coat is open at the front: the top under it shows between its halves, with no
// quilting line running across.
TEST_F(Figure, AnOpenCoatShowsWhatIsUnderItsFrontWithNothingAcross) {
    for (int n = 1; n <= 12; ++n) {
        const std::string path = numbered("dress/coat/%d.png", n);
        Surface coat = loadRgba(path);
        ASSERT_TRUE(coat) << path;
        const bool belted = (n - 1) % 6 == 1;
        for (double y = 340; y <= 440; ++y) {
            if (belted && y >= 362 && y <= 384) continue;
            for (double x : {168.0, 170.0, 172.0})
                EXPECT_LT(at(coat.get(), FIGURE_COAT, x, y).a, 30)
                    << path << " paints across its open front at (" << x << ", " << y << ")";
        }
    }
}

// Long straight hair falls behind the neck: beside the neck, between the shoulders and the
// jaw, there is hair, never a strip of the room behind her or a stray edge.
TEST_F(Figure, LongHairMeetsTheNeckWithNoGap) {
    Surface body = loadRgba("dress/model/model-1.png");
    ASSERT_TRUE(body);
    for (int n : {1, 13, 25, 7, 19, 31}) {  // the long straight and the long wavy styles
        const std::string path = numbered("dress/hairs/%d.png", n);
        Surface hair = loadRgba(path);
        ASSERT_TRUE(hair) << path;
        for (double y = 486; y <= 500; y += 2) {
            const auto runs = skinRuns(body.get(), y, 140, 200);
            ASSERT_EQ(runs.size(), 1u) << "the neck at height " << y;
            const int left = runs[0].first, right = runs[0].second;
            // The neck shows whole, the hair meets its outline on both sides.
            for (int x = left + 1; x < right; ++x)
                EXPECT_LT(at(hair.get(), FIGURE_HAIR, x, y).a, 30)
                    << path << " covers the neck at (" << x << ", " << y << ")";
            for (int d = 5; d <= 8; ++d) {  // past the neck's outline
                EXPECT_GT(at(hair.get(), FIGURE_HAIR, left - d, y).a, 245)
                    << path << ": a gap left of the neck at (" << left - d << ", " << y << ")";
                EXPECT_GT(at(hair.get(), FIGURE_HAIR, right + d, y).a, 245)
                    << path << ": a gap right of the neck at (" << right + d << ", " << y << ")";
            }
        }
    }
}

// Lady 4's curls (and every curly style) are as wide, against her shoulders, on the dress-up
// figure as in the makeup room.
TEST_F(Figure, CurlsAreAsWideOnTheFigureAsInTheMakeupRoom) {
    auto paintedWidth = [](SDL_Surface* s, double y) {
        int first = -1, last = -1;
        for (int x = 0; x < s->w; ++x)
            if (pixel(s, x, y).a > 128) {
                if (first < 0) first = x;
                last = x;
            }
        return first < 0 ? 0 : last - first;
    };
    Surface bust = loadRgba("spa/model/model-4.png");
    ASSERT_TRUE(bust);
    const double shoulders = 70;  // the face picture's shoulders, above the bust's hem
    const double bustWidth = paintedWidth(bust.get(), shoulders);
    const double figureShoulders = FIGURE_SHOULDER_RIGHT.x - FIGURE_SHOULDER_LEFT.x;
    for (int n : {5, 17, 29}) {
        Surface room = loadRgba(numbered("makeup/hair/%d.png", n)),
                figure = loadRgba(numbered("dress/hairs/%d.png", n));
        ASSERT_TRUE(room && figure) << n;
        const double inRoom = paintedWidth(room.get(), shoulders) / bustWidth;
        const double onFigure =
            paintedWidth(figure.get(), FIGURE_SHOULDER_LEFT.y - FIGURE_HAIR.y) / figureShoulders;
        EXPECT_GE(onFigure, inRoom - 0.05)
            << "curly hair " << n << " is " << onFigure << " of the figure's shoulders wide, "
            << inRoom << " of the bust's in the makeup room";
    }
}

// The arms hang with a little bend at the elbow, not as straight sticks.
TEST_F(Figure, ArmsBendAtTheElbow) {
    for (int l = 1; l <= 4; ++l) {
        Surface body = loadRgba(numbered("dress/model/model-%d.png", l));
        ASSERT_TRUE(body);
        // The middle of the left arm at a height: its skin run left of the body.
        auto middle = [&](double y) {
            const auto runs = skinRuns(body.get(), y, 60, 120);
            EXPECT_FALSE(runs.empty()) << "lady " << l << ": no arm at height " << y;
            return runs.empty() ? 0.0 : (runs[0].first + runs[0].second) / 2.0;
        };
        const double top = 425, bottom = 342, elbow = FIGURE_ELBOW_LEFT.y;
        const double straight =
            middle(bottom) + (middle(top) - middle(bottom)) * (elbow - bottom) / (top - bottom);
        EXPECT_GE(straight - middle(elbow), 3)
            << "lady " << l << ": the elbow lies on the straight line from shoulder to wrist";
    }
}

// Each hand has fingers: a row across them, just above their tips, crosses four fingers apart.
TEST_F(Figure, HandsHaveFingers) {
    for (int l = 1; l <= 4; ++l)
        for (const char* picture : {"dress/model/model-%d.png", "dress/model/finger-%d.png"}) {
            const std::string path = numbered(picture, l);
            Surface s = loadRgba(path);
            Surface body = loadRgba(numbered("dress/model/model-%d.png", l));
            ASSERT_TRUE(s && body) << path;
            const SDL_Color own = pixel(body.get(), FIGURE_NECK.x, FIGURE_NECK.y + 20);
            const Rect where = std::string(picture) == "dress/model/finger-%d.png"
                                   ? FIGURE_FINGERS
                                   : Rect{0, 0, FIGURE_PICTURE.w, FIGURE_PICTURE.h};
            for (Point h : {FIGURE_HAND_LEFT, FIGURE_HAND_RIGHT}) {
                const double y = h.y - 9;
                int fingers = 0;
                bool inSkin = false;
                for (double x = h.x - 16; x <= h.x + 16; ++x) {
                    const bool now = skin(at(s.get(), where, x, y), own);
                    if (now && !inSkin) ++fingers;
                    inSkin = now;
                }
                EXPECT_GE(fingers, 4) << path << ": the hand at (" << h.x << ", " << h.y
                                      << ") shows " << fingers << " fingers";
            }
        }
}

// A long sleeve covers the whole arm, bent elbow too: no skin peeks out beside it.
TEST_F(Figure, LongSleevesCoverTheBentArm) {
    Surface body = loadRgba("dress/model/model-1.png");
    ASSERT_TRUE(body);
    struct Kind {
        const char* pattern;
        int count;
        Rect slot;
    };
    for (const Kind& k :
         {Kind{"dress/top/%d.png", 24, FIGURE_TOP}, Kind{"dress/dress/%d.png", 24, FIGURE_DRESS},
          Kind{"dress/coat/%d.png", 12, FIGURE_COAT}})
        for (int n = 1; n <= k.count; ++n) {
            const std::string path = numbered(k.pattern, n);
            Surface g = loadRgba(path);
            ASSERT_TRUE(g) << path;
            for (double y : {FIGURE_ELBOW_LEFT.y, 360.0}) {
                const auto runs = skinRuns(body.get(), y, 60, 120);
                ASSERT_FALSE(runs.empty());
                int covered = 0;
                const int width = runs[0].second - runs[0].first + 1;
                for (int x = runs[0].first; x <= runs[0].second; ++x)
                    if (at(g.get(), k.slot, x, y).a > 200) ++covered;
                EXPECT_TRUE(covered == 0 || covered == width)
                    << path << " covers " << covered << " of the arm's " << width
                    << " pixels at height " << y;
            }
        }
}

}  // namespace
