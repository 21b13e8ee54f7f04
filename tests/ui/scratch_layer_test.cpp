// Painted surfaces and the stroke painter: what a reset shows, what the transparent
// fraction reports, swapping the surface image, and strokes that reveal or wipe.
#include "ui/scratch_layer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "shell/game_scene.h"
#include "support/harness.h"
#include "support/test_assets.h"
#include "ui/scribble.h"

using testing_support::Harness;

namespace {
using testing_support::writePicture;

// Boots a blank scene with a root layer and gives each test a folder for its pictures and a 16 x
// 16 dot to use as a brush.
class ScratchStory : public ::testing::Test {
  protected:
    // The folder comes first because the dot is written into it, and boot fills root, which
    // surface() needs.
    void SetUp() override {
        dir = testing_support::makeTempDir("scratch");
        ASSERT_TRUE(h.boot([this] { return testing_support::blankSceneWithRoot(root); }));
        dot = writePicture(dir, "dot.png", 16, 16, 0xFFFFFFFF, 0, true);
    }
    // Runs after a failed test too, so the pictures do not pile up.
    void TearDown() override { std::filesystem::remove_all(dir); }

    // A surface of the picture, centred at (x, y) in the root.
    ScratchLayerPtr surface(const std::string& image, bool eraseMode, float x = 320, float y = 560,
                            int tag = 5) {
        auto s = ScratchLayer::create();
        // Mode and image are set before setupScratch(), which builds the surface from them.
        // reset() comes last and gives the starting content: the whole image in erase mode,
        // nothing in paint mode.
        s->scratchOut = eraseMode;
        s->scratchSprite = eng::Sprite::create(image);
        s->setupScratch();
        s->setPosition(x, y);
        root->addChild(s, 1, tag);
        s->reset();
        return s;
    }
    // Rows count from the top, while world y grows upwards. In a surface 100 wide, (30, 50) is
    // index 50 * 100 + 30 = 5030. Pixels hold alpha in the top byte, hence the shifts by 24 in the
    // tests.
    static uint32_t at(const ScratchLayerPtr& s, int x, int yTop) {
        auto& t = *s->renderTexture->getTexture();
        return t.pixels()[static_cast<size_t>(yTop) * t.width() + x];
    }

    Harness h;
    std::string dir, dot;
    LayerPtr root;
};

TEST_F(ScratchStory, ResetShowsTheWholeImageOrNothing) {
    auto paint = surface(writePicture(dir, "cream.png", 100, 80, 0xFFFCE8C8), false);
    EXPECT_FLOAT_EQ(paint->getPercentageTransparent(), 1) << "a paint surface starts empty";
    EXPECT_EQ(paint->getContentSize(), eng::Size(100, 80));
    EXPECT_TRUE(paint->renderTexture->getTexture()->antiAlias());

    // 100 x 100 with a 10-pixel empty border: 80 x 80 of it is picture.
    auto dirt = surface(writePicture(dir, "dirt.png", 100, 100, 0xFF5B3A29, 10), true);
    // The empty border counts as transparent, so an untouched picture already reads 0.36 here.
    // Progress of a wipe therefore does not start from 0 for a picture with margins.
    EXPECT_NEAR(dirt->getPercentageTransparent(), 1 - 6400 / 10000.0, 1e-6)
        << "an erase surface measures the picture's own margins";
    EXPECT_EQ(at(dirt, 50, 50), 0xFF5B3A29u);
    // Column 5 lies within the 10-pixel border.
    EXPECT_EQ(at(dirt, 5, 50) >> 24, 0u);
}

TEST_F(ScratchStory, TheTuningValueIsTheAlphaBelowWhichAPixelCountsAsGone) {
    auto s = surface(writePicture(dir, "blank.png", 10, 10, 0xFF000000), false);
    auto& px = s->renderTexture->getTexture()->pixels();
    // Half of the 100 pixels lie just below the limit 0.1 x 255 = 25.5 and half just above it, so
    // the fraction shows exactly where the cut falls.
    for (size_t i = 0; i < px.size(); ++i)
        px[i] = i < 50 ? 0x19FFFFFFu : 0x1AFFFFFFu;  // alpha 25 and 26
    EXPECT_FLOAT_EQ(s->getPercentageTransparent(), 0.5f) << "0.1 x 255 lets alpha 25 pass, not 26";
    EXPECT_FLOAT_EQ(s->getPercentageTransparent(0.1f), 0.5f);
    // The limit is now 51, above both alphas, so every pixel counts as gone; at 0.05 it is 12.75
    // and none does.
    EXPECT_FLOAT_EQ(s->getPercentageTransparent(0.2f), 1.0f);
    EXPECT_FLOAT_EQ(s->getPercentageTransparent(0.05f), 0.0f);
}

TEST_F(ScratchStory, ANewSurfaceImageKeepsTheRenderTextureAndWhatItShows) {
    auto s = surface(writePicture(dir, "first.png", 120, 90, 0xFFFF6F91), true);
    auto rt = s->renderTexture;
    // A copy, not a reference, so the later comparison is with the pixels as they were before the
    // swap.
    auto before = rt->getTexture()->pixels();
    eng::Vec2 place = rt->getPosition();
    s->scratchSprite = eng::Sprite::create(writePicture(dir, "second.png", 60, 200, 0xFF7FD8BE));
    s->scratchOut = false;
    // No reset() follows, so what the player has painted so far must survive. The content size
    // follows the new 60 x 200 image, while the render texture stays at 120 x 90.
    s->setupScratch();
    EXPECT_EQ(s->getContentSize(), eng::Size(60, 200));
    EXPECT_EQ(s->renderTexture, rt);
    EXPECT_EQ(rt->pixelWidth(), 120);
    EXPECT_EQ(rt->pixelHeight(), 90);
    EXPECT_EQ(rt->getPosition(), place);
    EXPECT_EQ(rt->getTexture()->pixels(), before);
}

TEST_F(ScratchStory, EnteringAndLeavingNameTheLayerTag) {
    auto s = surface(writePicture(dir, "p.png", 20, 20, 0xFFFFFFFF), true, 320, 560, 42);
    // The tag has to be known when the layer enters the scene, which is why it is passed to
    // addChild rather than set afterwards.
    EXPECT_TRUE(h.log().contains("register scratch tick callback for layer tag 42"));
    s->removeFromParent();
    EXPECT_TRUE(h.log().contains("unregister scratch tick callback for layer tag 42"));
}

TEST_F(ScratchStory, ASurfaceWithoutAnImageIsLoggedAndHarmless) {
    auto s = ScratchLayer::create();
    s->setupScratch();
    s->reset();
    EXPECT_TRUE(h.log().contains("setupScratch without a surface image"));
    EXPECT_FALSE(s->renderTexture);
    // Without a render texture the surface reads as fully transparent.
    EXPECT_FLOAT_EQ(s->getPercentageTransparent(), 1);
    Scribble painter(dot);
    // Having neither image nor target is accepted and does nothing.
    painter.paint(nullptr, nullptr, {0, 0});
    auto paint = surface(writePicture(dir, "q.png", 40, 40, 0xFFFFFFFF), false);
    // The default brush reveals an image, so with a target but no image it logs the problem and
    // leaves the surface empty.
    painter.paint(nullptr, paint->renderTexture, {320, 560});
    EXPECT_FLOAT_EQ(paint->getPercentageTransparent(), 1);
    EXPECT_TRUE(h.log().contains("no image to reveal"));
}

// ---- the stroke painter ----

TEST_F(ScratchStory, TheBrushRevealsTheImageUnderItWeightedByItsOpacity) {
    auto s = surface(writePicture(dir, "mint.png", 100, 100, 0xFF7FD8BE), false);
    Scribble painter(dot);
    painter.setBrushType(eScribbleBrushTypeBrush);
    painter.getBrush()->setOpacity(255);
    // The surface is centred on (320, 560) and starts at x 270, so world x 300 is column 30. The
    // dot reaches 8 pixels from there, well short of column 50.
    painter.paint(s->scratchSprite, s->renderTexture, {300, 560});  // surface pixel (30, 50)
    EXPECT_EQ(at(s, 30, 50), 0xFF7FD8BEu);
    EXPECT_EQ(at(s, 50, 50) >> 24, 0u) << "nothing beyond the brush";
    // A new painter starts a new stroke; reusing the first would join this point to the previous
    // one.
    Scribble faint(dot);
    faint.getBrush()->setOpacity(128);
    faint.paint(s->scratchSprite, s->renderTexture, {340, 560});  // (70, 50)
    // Opacity 128 is 0x80 and becomes the pixel's alpha; the colour itself is not darkened.
    EXPECT_EQ(at(s, 70, 50), 0x807FD8BEu);
}

// Two points 160 pixels apart with a 16-pixel brush: every column between them must be filled, so
// the painter has to draw along the line and not only at its ends.
TEST_F(ScratchStory, AFastDragLeavesNoGaps) {
    auto s = surface(writePicture(dir, "lilac.png", 200, 60, 0xFFB39DDB), false);
    Scribble painter(dot);
    painter.paint(s->scratchSprite, s->renderTexture, {240, 560});  // x 20
    painter.paint(s->scratchSprite, s->renderTexture, {400, 560});  // x 180, one step
    for (int x = 20; x <= 180; ++x) EXPECT_EQ(at(s, x, 30) >> 24, 255u) << "x " << x;
    // Columns 5 and 195 lie 15 pixels outside the stroke's ends, beyond the brush's reach of 8, so
    // the line may not run past its points.
    EXPECT_EQ(at(s, 5, 30) >> 24, 0u);
    EXPECT_EQ(at(s, 195, 30) >> 24, 0u);
}

TEST_F(ScratchStory, PointsArriveInWorldCoordinatesThroughTurnedAndScaledParents) {
    auto holder = Layer::create();
    holder->setContentSize({200, 200});
    holder->setPosition(220, 460);
    // With a turn and a scale on the parent, subtracting the surface's position is no longer
    // enough; the painter has to undo the whole chain of transforms.
    holder->setRotation(90);
    holder->setScale(2);
    root->addChild(holder);
    auto s = ScratchLayer::create();
    s->scratchOut = false;
    s->scratchSprite = eng::Sprite::create(writePicture(dir, "sky.png", 100, 50, 0xFF8FD3FF));
    s->setupScratch();
    s->setPosition(100, 100);
    holder->addChild(s);
    s->reset();
    Scribble painter(dot);
    // Local y runs up from the bottom of the 50-high surface, so 40 is row 50 - 40 = 10.
    eng::Vec2 local(20, 40);  // surface pixel (20, 10) from the top
    painter.paint(s->scratchSprite, s->renderTexture, s->renderTexture->convertToWorldSpace(local));
    EXPECT_EQ(at(s, 20, 10), 0xFF8FD3FFu);
    // This is the point diagonally opposite, where paint would land if both axes were flipped.
    EXPECT_EQ(at(s, 80, 40) >> 24, 0u);
}

TEST_F(ScratchStory, TheEraserRemovesContentWeightedByItsOpacity) {
    auto s = surface(writePicture(dir, "choc.png", 100, 100, 0xFF7B4B2A), true);
    Scribble painter(dot);
    painter.setBrushType(eScribbleBrushTypeEaser);
    painter.getBrush()->setOpacity(255);
    // An eraser reveals nothing, so it needs no image.
    painter.paint(nullptr, s->renderTexture, {300, 560});
    EXPECT_EQ(at(s, 30, 50) >> 24, 0u);
    Scribble gentle(dot);
    gentle.setBrushType(eScribbleBrushTypeEaser);
    gentle.getBrush()->setOpacity(51);
    gentle.paint(nullptr, s->renderTexture, {340, 560});
    // 51 of 255 is a fifth, so alpha falls from 255 to 204, which is 0xCC, and the colour stays.
    EXPECT_EQ(at(s, 70, 50), 0xCC7B4B2Au) << "a fifth of it goes";
}

TEST_F(ScratchStory, AFullWipeOfAnEraseSurfaceReadsClean) {
    auto s = surface(writePicture(dir, "mask.png", 120, 90, 0xFFFFF4E0), true);
    EXPECT_LT(s->getPercentageTransparent(), 0.01f);
    std::string soft = dir + "/soft.png";
    {
        SDL_Surface* b = SDL_CreateRGBSurfaceWithFormat(0, 24, 24, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* px = static_cast<uint32_t*>(b->pixels);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                // Distance of the pixel's centre from the brush's centre, as a fraction of the
                // 12-pixel radius.
                float d = std::hypot(x + 0.5f - 12, y + 0.5f - 12) / 12;
                // Full strength out to half the radius, then a straight fall to zero at the rim:
                // at d = 0.75 alpha is (1 - 0.75) * 2 = 0.5.
                float a = d >= 1 ? 0 : d < 0.5f ? 1 : (1 - d) * 2;
                // The pitch is in bytes and may include padding, so it is divided by 4 to get the
                // row length in pixels.
                px[y * (b->pitch / 4) + x] = (static_cast<uint32_t>(a * 255) << 24) | 0xFFFFFF;
            }
        IMG_SavePNG(b, soft.c_str());
        SDL_FreeSurface(b);
    }
    Scribble painter(soft);
    painter.setBrushType(eScribbleBrushTypeEaser);
    painter.getBrush()->setOpacity(static_cast<uint8_t>(std::lround(255 * 0.9)));
    // Zig-zag rows over the whole surface, as a child rubs it clean.
    bool right = true;
    // The surface spans x 260 to 380 and y 515 to 605, and each row overshoots the sides by 5.
    // Rows 8 apart overlap within the brush's full-strength core, which is 12 across, so no
    // stripes remain between them.
    for (float y = 515; y <= 605; y += 8) {
        painter.paint(nullptr, s->renderTexture, {right ? 255.f : 385.f, y});
        painter.paint(nullptr, s->renderTexture, {right ? 385.f : 255.f, y});
        // Turning round at each row's end keeps the link to the next row short and at the edge,
        // instead of a diagonal across the surface.
        right = !right;
    }
    EXPECT_GT(s->getPercentageTransparent(), 0.99f);
}

TEST_F(ScratchStory, AKeptCanvasLetsAFaintBrushCoverEachPixelOncePerStroke) {
    auto s = surface(writePicture(dir, "pink.png", 100, 100, 0xFFFF6F91), false);
    Scribble painter(dot);
    // The canvas is saved before the stroke, so that the brush can work from the content as it was
    // then.
    painter.saveCanvasTexture(s->renderTexture);
    painter.setBrushType(eScribbleBrushTypeBrush, true);
    painter.getBrush()->setOpacity(153);
    // Goes back and forth over the same 4 pixels; column 31 lies under the dot at both ends.
    for (float x : {300.f, 304.f, 300.f, 304.f, 300.f})
        painter.paint(s->scratchSprite, s->renderTexture, {x, 560});
    // Exactly the brush's own opacity, as after a single pass.
    EXPECT_EQ(at(s, 31, 50) >> 24, 153u);

    Scribble plain(dot);
    plain.setBrushType(eScribbleBrushTypeBrush);
    plain.getBrush()->setOpacity(153);
    for (float x : {340.f, 344.f, 340.f, 344.f, 340.f})
        plain.paint(s->scratchSprite, s->renderTexture, {x, 560});
    // At opacity 0.6 each pass leaves 0.4 of what was missing: two passes give an alpha of about
    // 214, four about 248. Passing 240 therefore takes real build-up.
    EXPECT_GT(at(s, 71, 50) >> 24, 240u) << "without the kept canvas the passes pile up";
}

}  // namespace
