// The chocolate box as the kitchen and the show lay it out from the geometry table: pieces, their
// decorations, the box under them and the area buttons over them.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "../geometry.h"
#include "../palette.h"
#include "pictures.h"

namespace {

using namespace art_tests;
using namespace geometry;

class Kitchen : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
    static void TearDownTestSuite() { IMG_Quit(); }
};

// The outline's dark cocoa.
bool outlineColoured(SDL_Color c) {
    const palette::Rgb o = palette::OUTLINE;
    return std::abs(c.r - o.r * 255) < 28 && std::abs(c.g - o.g * 255) < 28 &&
           std::abs(c.b - o.b * 255) < 28;
}

// Every decoration (dots, sprinkles, nuts, flakes, lines, swirl, heart) lies on its piece's face:
// nothing over the piece's outline or beyond it.
TEST_F(Kitchen, DecorationsStayInsideTheirPiece) {
    for (int s = 1; s <= 8; ++s) {
        Surface shape = loadRgba(numbered("chocolate/foodshape/%d.png", s));
        ASSERT_TRUE(shape);
        for (int k = 1; k <= 8; ++k) {
            const std::string path =
                "chocolate/foodshading/" + std::to_string(s) + "/" + std::to_string(k) + ".png";
            Surface deco = loadRgba(path);
            ASSERT_TRUE(deco) << path;
            int outside = 0, onOutline = 0;
            for (int y = 0; y < deco->h; ++y)
                for (int x = 0; x < deco->w; ++x) {
                    if (pixel(deco.get(), x, y).a < 40) continue;
                    const SDL_Color under = pixel(shape.get(), x, y);
                    if (under.a < 250)
                        ++outside;
                    else if (outlineColoured(under))
                        ++onOutline;
                }
            EXPECT_EQ(outside, 0) << path << " paints beyond its piece";
            EXPECT_EQ(onOutline, 0) << path << " paints over its piece's outline";
        }
    }
}

// Where a heart or a square leaves the box bare round it, the box shows its own plain tray:
// no round well under the piece.
TEST_F(Kitchen, NoRoundWellBehindAnyPiece) {
    struct Box {
        const char* background;  // %d: device class 1 to 3
        const PerDevice<Point>& origin;
        double scale;
    };
    const Box boxes[] = {{"backgrounds/chocolate-%d.png", CHOCOLATE_TRAY_ORIGIN, 1},
                         {"backgrounds/s1-%d.png", SHOW_TRAY_ORIGIN, SHOW_CHOCOLATE_SCALE}};
    for (const Box& b : boxes)
        for (int d = 0; d < 3; ++d) {
            const std::string path = numbered(b.background, d + 1);
            Surface bg = loadRgba(path);
            ASSERT_TRUE(bg) << path;
            const Point o = b.origin[static_cast<size_t>(d)];
            for (size_t i = 0; i < CHOCOLATE_PIECES.size(); ++i) {
                const Point p = {o.x + b.scale * CHOCOLATE_PIECES[i].x,
                                 o.y + b.scale * CHOCOLATE_PIECES[i].y};
                // The plain tray at the piece's height, half way to its neighbour in the row.
                const bool last = i + 1 == CHOCOLATE_PIECES.size() ||
                                  CHOCOLATE_PIECES[i + 1].y != CHOCOLATE_PIECES[i].y;
                const double gap = last ? CHOCOLATE_PIECES[i - 1].x - CHOCOLATE_PIECES[i].x
                                        : CHOCOLATE_PIECES[i + 1].x - CHOCOLATE_PIECES[i].x;
                const double r = b.scale * CHOCOLATE_PIECE_SIZE * 0.44;
                for (int a = 0; a < 8; ++a) {
                    const double t = a * M_PI / 4;
                    const double y = p.y + r * std::sin(t);
                    const SDL_Color seen = pixel(bg.get(), p.x + r * std::cos(t), y),
                                    tray = pixel(bg.get(), p.x + b.scale * gap / 2, y);
                    const int diff = std::max({std::abs(seen.r - tray.r), std::abs(seen.g - tray.g),
                                               std::abs(seen.b - tray.b)});
                    EXPECT_LE(diff, 12) << path << ": piece " << i + 1 << " has a well round it";
                }
            }
        }
}

// Each area's number badge is clear of the pieces of its row, paper cups included.
TEST_F(Kitchen, AreaNumbersAreClearOfTheirRowsPieces) {
    // How far a piece with its paper cup reaches from its point.
    double reach = 0;
    for (int n = 1; n <= 12; ++n) {
        Surface cup = loadRgba(numbered("chocolate/foodpaper/%d.png", n));
        ASSERT_TRUE(cup);
        for (int y = 0; y < cup->h; ++y)
            for (int x = 0; x < cup->w; ++x)
                if (pixel(cup.get(), x, y).a > 40)
                    reach =
                        std::max(reach, std::hypot(x + 0.5 - cup->w / 2.0, y + 0.5 - cup->h / 2.0));
    }
    const char* names[4] = {"1-3", "4-6", "7-10", "11-15"};
    for (int a = 0; a < 4; ++a) {
        const std::string path = std::string("chocolate/button/") + names[a] + ".png";
        Surface button = loadRgba(path);
        ASSERT_TRUE(button) << path;
        const Point c = CHOCOLATE_AREA_CENTER[static_cast<size_t>(a)];
        const double left = c.x - button->w / 2.0, bottom = c.y - button->h / 2.0;
        double nearest = 1e9;
        int badge = 0;
        for (int y = 0; y < button->h; ++y)
            for (int x = 0; x < button->w; ++x) {
                if (pixel(button.get(), x, y).a < 250) continue;  // the badge alone is opaque
                ++badge;
                for (Point p : CHOCOLATE_PIECES)
                    if (p.y == c.y)
                        nearest = std::min(
                            nearest, std::hypot(left + x + 0.5 - p.x, bottom + y + 0.5 - p.y));
            }
        EXPECT_GT(badge, 100) << path << " shows no number badge";
        EXPECT_GE(nearest, reach) << path << ": its number overlaps a piece of its row";
    }
}

}  // namespace
