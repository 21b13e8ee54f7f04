// Tools in the player's hand: picked up from the bench or tapped on it, turned and grown,
// tracking their tip, and the behaviours scenes attach to them (bouncing companions,
// painting and wiping, particles, sounds on pick-up, release and inside an area).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "engine/particles.h"
#include "shell/game_scene.h"
#include "support/harness.h"
#include "support/test_assets.h"
#include "ui/config_tools.h"
#include "ui/scribble.h"
#include "ui/scroll_layer.h"

using eng::TouchPhase;
using testing_support::Harness;

namespace {
using testing_support::writePicture;

// Alpha is the top byte of a pixel. The comparison is strict, so passing 0 counts the pixels that
// hold any paint at all.
int countAlphaAbove(const ScratchLayerPtr& s, int a) {
    int n = 0;
    for (uint32_t p : s->renderTexture->getTexture()->pixels()) n += static_cast<int>(p >> 24) > a;
    return n;
}

// The strongest alpha on the surface, or 0 if it is blank. Used to see how far coats of paint have
// built up.
int maxAlpha(const ScratchLayerPtr& s) {
    unsigned m = 0;
    for (uint32_t p : s->renderTexture->getTexture()->pixels()) m = std::max(m, p >> 24);
    return static_cast<int>(m);
}

// Rows of the surface (top-down) that hold paint.
std::pair<int, int> paintedRows(const ScratchLayerPtr& s) {
    // Starts with an inverted range, so a blank surface returns its height and -1. That makes last
    // - first + 1 negative, so callers should first make sure there is paint.
    auto& t = *s->renderTexture->getTexture();
    int lo = t.height(), hi = -1;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            if (t.alphaAt(x, y) > 0) {
                lo = std::min(lo, y);
                hi = std::max(hi, y);
            }
    return {lo, hi};
}

// A booted game with a root layer; tools are made 80 x 80 and either put on a bench
// (lower-left at the origin, 640 x 320, two pages) or made responders of the root.
class ToolStory : public ::testing::Test {
  protected:
    // Runs before each test, so each has its own folder, game and bench. ASSERT works here, unlike
    // in a constructor, and a failed boot keeps the test body from running with a null root.
    void SetUp() override {
        dir = testing_support::makeTempDir("tools");
        ASSERT_TRUE(h.boot([this] { return testing_support::blankSceneWithRoot(root); }));
        toolImage = writePicture(dir, "tool.png", 80, 80, 0xFF3060C0);
        smallDot = writePicture(dir, "dot8.png", 8, 8, 0xFFFFFFFF, 0, true);
        bigDot = writePicture(dir, "dot40.png", 40, 40, 0xFFFFFFFF, 0, true);
        surfaceImage = writePicture(dir, "face.png", 200, 200, 0xFFE0A080);
        bench = BenchLayer::create(640, 320, 2);
        bench->setPosition(320, 160);
        root->addChild(bench);
        root->addToTouchResponders(bench);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // x is the tool's left edge and its lower edge is at 40, so the centre is (x + 40, 80). A tool
    // made at 200 is therefore lifted with lift(240).
    ToolLayerPtr benchTool(int tag, float x, const ToolLayer::Options& o = {}) {
        auto t = ToolLayer::create(toolImage, o);
        bench->addTool(t, tag, 1, x, 40, 1);
        return t;
    }
    // A free tool centred at (x, y), answering the root directly.
    ToolLayerPtr handTool(float x, float y, const ToolLayer::Options& o = {}) {
        auto t = ToolLayer::create(toolImage, o);
        t->setPosition(x, y);
        // Drawn at order 5, above the surfaces that surface() adds at 1, so the tool stays in
        // front of what it paints on.
        root->addChild(t, 5);
        root->addToTouchResponders(t);
        return t;
    }
    // A paint-mode (or erase-mode) surface centred at (x, y).
    ScratchLayerPtr surface(float x, float y, bool eraseMode = false,
                            const std::string& image = {}) {
        // The mode and the picture are chosen before setupScratch, and reset comes last, once the
        // surface is placed in the scene. A surface in paint mode then starts without any paint,
        // which the alpha counts rely on.
        auto s = ScratchLayer::create();
        s->scratchOut = eraseMode;
        s->scratchSprite = eng::Sprite::create(image.empty() ? surfaceImage : image);
        s->setupScratch();
        s->setPosition(x, y);
        root->addChild(s, 1);
        s->reset();
        return s;
    }
    void began(float x, float y) { h.touch(TouchPhase::Began, x, y); }
    void moved(float x, float y) {
        h.frame();
        h.touch(TouchPhase::Moved, x, y);
    }
    void ended(float x, float y) { h.touch(TouchPhase::Ended, x, y); }
    // Lifts a bench tool centred at (x, 80) by dragging it 40 units up.
    void lift(float x) {
        // Goes up in two moves of 20 units. The total of 40 clears the 30 across the strip that
        // takes a tool off the bench.
        began(x, 80);
        moved(x, 100);
        moved(x, 120);
    }
    // A horizontal stroke with a hand tool from (x0, y) to (x1, y) in n moves.
    void stroke(float x0, float x1, float y, int n) {
        // Spreads the moves evenly and lands exactly on x1, where the finger is also released.
        // From 250 to 390 in 7 moves the finger advances 20 units a time.
        began(x0, y);
        for (int i = 1; i <= n; ++i) moved(x0 + (x1 - x0) * i / n, y);
        ended(x1, y);
    }

    Harness h;
    std::string dir, toolImage, smallDot, bigDot, surfaceImage;
    LayerPtr root;
    BenchLayerPtr bench;
};

// ---- the tool itself ----

TEST_F(ToolStory, AStaticToolTappedOnTheBenchRunsBeganAndEndedAroundTheButton) {
    // The default sound is shared by the whole class, so it is set only around the creation of
    // this tool and reset at once. The click still sounds later, so the tool took the default when
    // it was made.
    ButtonLayer::classDefaultTouchSound = "sfx/common/bottom icon click.mp3";
    auto still = benchTool(7, 200, [](ToolLayer& t) { t.canPickUp = false; });
    ButtonLayer::classDefaultTouchSound.reset();
    std::vector<std::string> story;
    still->clickHandler = [&](ButtonLayer*) { story.push_back("click"); };
    still->addTouchBeganAction([&](ToolLayer* t, eng::Vec2 p) {
        // The z order goes into the record because it tells the moment of the call: began runs
        // while the tool is raised to the front, ended after it has gone back to 1.
        story.push_back("began z" + std::to_string(t->getLocalZOrder()) + " at " +
                        std::to_string(int(p.x)));
    });
    still->addTouchEndedAction([&](ToolLayer* t, eng::Vec2 p) {
        story.push_back("ended z" + std::to_string(t->getLocalZOrder()) + " at " +
                        std::to_string(int(p.x)));
    });
    still->tapHandler = [&](Layer*) { story.push_back("tap"); };
    eng::Vec2 home = still->getPosition();
    // The travel is 12 units, inside the desktop tap limit of 20, so the release counts as a tap.
    // Both actions report 252, the release point.
    began(240, 80);
    moved(250, 80);
    ended(252, 80);
    // The button's own click comes first, then the two tool actions, and the tap handler last.
    // Scenes that attach several of these depend on that order.
    EXPECT_EQ(story, (std::vector<std::string>{"click", "began z100860 at 252", "ended z1 at 252",
                                               "tap"}));
    EXPECT_EQ(h.audio().countEffect("sfx/common/bottom icon click.mp3"), 1);
    h.advance(0.3);
    EXPECT_EQ(still->getPosition(), home);
    EXPECT_FALSE(still->isDimmed()) << "tools do not dim when pressed";
    EXPECT_FLOAT_EQ(still->getScale(), 1) << "nor bounce";
}

TEST_F(ToolStory, AGrownToolShrinksBackOverTheAnimationWithoutTurning) {
    auto t = benchTool(7, 200, [](ToolLayer& o) { o.scaleOnPickUp = 1.1f; });
    lift(240);
    // Growing takes no time, while shrinking is animated. The tool must already have its full size
    // with no frame stepped after the lift.
    EXPECT_FLOAT_EQ(t->getScale(), 1.1f) << "at once on pick-up";
    moved(300, 400);
    ended(300, 400);
    // At 0.1 seconds the scale must lie strictly between the two sizes, and by 0.2 the animation
    // has to be over.
    h.advance(0.1);
    EXPECT_GT(t->getScale(), 1.0f);
    EXPECT_LT(t->getScale(), 1.1f);
    h.advance(0.1);
    EXPECT_FLOAT_EQ(t->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(t->getRotation(), 0);
}

// The press is 10 units off the centre in both directions, and the tool turns by 30 degrees and
// grows by half. The tool point must follow all three, or paint and sparks would appear beside the
// tip.
TEST_F(ToolStory, TheToolPointIsTheTipWhereverTheTurnedAndGrownToolIsHeld) {
    auto t = handTool(320, 500, [](ToolLayer& o) {
        o.rotateOnPickUp = 30;
        o.scaleOnPickUp = 1.5f;
        o.toolPointLocal = eng::Vec2(10, 70);
    });
    std::vector<std::pair<eng::Vec2, eng::Vec2>> seen;  // tool point, tip before the move
    // The tip is converted inside the action, while the tool still stands where toolPoint was
    // worked out. Converting it after the move returned would give the next position and never
    // match.
    t->addTouchMovedAction([&](ToolLayer* tool, eng::Vec2) {
        seen.push_back({tool->toolPoint, tool->convertToWorldSpace({10, 70})});
    });
    began(330, 510);
    // Lets the turn finish first, so the moves are compared at the full 30 degrees.
    h.advance(0.25);
    EXPECT_FLOAT_EQ(t->getRotation(), 30);
    moved(360, 540);
    moved(200, 700);
    ASSERT_EQ(seen.size(), 2u);
    for (auto& [point, tip] : seen) {
        EXPECT_NEAR(point.x, tip.x, 1e-3);
        EXPECT_NEAR(point.y, tip.y, 1e-3);
    }
    ended(200, 700);
    h.advance(0.25);
    EXPECT_FLOAT_EQ(t->getRotation(), 0);
    EXPECT_FLOAT_EQ(t->getScale(), 1);
}

TEST_F(ToolStory, APickupStateShowsWhileHeld) {
    auto t = benchTool(7, 200);
    // Two things are needed: a picture for the state, and spriteStateOnPickUp to say which state a
    // lift selects. Before the lift the new picture must stay hidden.
    t->setStateSprite(writePicture(dir, "held.png", 60, 100, 0xFF00FF00), ButtonState::pickup);
    t->spriteStateOnPickUp = ButtonState::pickup;
    EXPECT_FALSE(t->stateSprite(ButtonState::pickup)->isVisible());
    lift(240);
    EXPECT_EQ(t->currentState(), ButtonState::pickup);
    EXPECT_TRUE(t->stateSprite(ButtonState::pickup)->isVisible());
    EXPECT_FALSE(t->stateSprite(ButtonState::normal)->isVisible());
    ended(240, 120);
    // The state goes back on release itself, before the glide home has had any time to run.
    EXPECT_EQ(t->currentState(), ButtonState::normal);
    EXPECT_FALSE(t->stateSprite(ButtonState::pickup)->isVisible());
    EXPECT_TRUE(t->stateSprite(ButtonState::normal)->isVisible());
}

// Code that holds a tool as a plain button (a bench, a menu) once saw the tool's own
// states hidden behind the button's: it read "normal" while the pickup picture showed, and
// could not show it.
TEST_F(ToolStory, AToolHeldAsAButtonSharesItsPickupState) {
    auto t = benchTool(7, 200);
    t->setStateSprite(writePicture(dir, "held.png", 60, 100, 0xFF00FF00), ButtonState::pickup);
    t->spriteStateOnPickUp = ButtonState::pickup;
    // From here the same object is read and changed through its base type. Both views must share
    // one state and one set of pictures.
    ButtonLayer& button = *t;
    lift(240);
    EXPECT_EQ(button.currentState(), ButtonState::pickup);
    EXPECT_EQ(button.stateSprite(ButtonState::pickup), t->pickupSprite);
    ended(240, 120);
    EXPECT_EQ(button.currentState(), ButtonState::normal);
    // Sets the state with no touch in progress, to show that it does not depend on a lift.
    button.setState(ButtonState::pickup);
    EXPECT_EQ(t->currentState(), ButtonState::pickup);
    EXPECT_TRUE(t->pickupSprite->isVisible());
    EXPECT_FALSE(t->normalSprite->isVisible());
    // The content size follows the picture on show: 60 x 100 for the held one instead of the
    // tool's 80 x 80.
    EXPECT_FLOAT_EQ(t->getContentSize().width, 60);
    EXPECT_FLOAT_EQ(t->getContentSize().height, 100);
}

// ---- bouncing companions ----

TEST_F(ToolStory, TheBouncedToolJumpsOnceAndStaysInFrontOfAHeldTool) {
    auto source = benchTool(7, 40);
    auto target = ToolLayer::create(toolImage);
    bench->addTool(target, 8, 1, 300, 40, 1, writePicture(dir, "shadow.png", 80, 10, 0x80000000));
    auto shadow = bench->container->getChildByTag(BenchLayer::SHADOW_TAG_BASE + 8);
    // Attached to the source, so lifting the source makes the target jump. The target itself is
    // never touched here.
    config_tools::bounceAnotherTool(source, target);
    eng::Vec2 home = target->getPosition();
    lift(80);
    // A held tool is at TOOL_MAX_ZORDER, so one more puts the jumping tool in front of it.
    EXPECT_EQ(target->getLocalZOrder(), TOOL_MAX_ZORDER + 1);
    // At 0.25 seconds the target is well off the ground. Until it lands it takes no touches and
    // its shadow is hidden, so it cannot be grabbed in mid-air.
    h.advance(0.25);
    EXPECT_GT(target->getPosition().y, home.y + 20) << "mid-jump";
    EXPECT_FALSE(target->isTouchEnabled);
    EXPECT_FALSE(shadow->isVisible());
    // At 0.55 seconds the jump is over although the source is still held, so holding on does not
    // start another.
    h.advance(0.3);
    EXPECT_EQ(target->getPosition(), home);
    EXPECT_TRUE(target->isTouchEnabled);
    EXPECT_TRUE(shadow->isVisible());
    ended(80, 120);
    h.advance(0.3);
    EXPECT_EQ(source->getLocalZOrder(), 1);
    // Only the source gets its old order back; the target stays one above the order used for held
    // tools.
    EXPECT_EQ(target->getLocalZOrder(), 100861) << "keeps its place in front afterwards";
}

TEST_F(ToolStory, ATargetThatTakesNoTouchesDoesNotBounce) {
    auto source = benchTool(7, 40);
    auto target = benchTool(8, 300);
    config_tools::bounceAnotherTool(source, target);
    // Switched off after the behaviour was attached, so the flag has to be read at the moment of
    // the lift and not when the two tools are linked.
    target->isTouchEnabled = false;
    eng::Vec2 home = target->getPosition();
    lift(80);
    h.advance(0.25);
    EXPECT_EQ(target->getLocalZOrder(), 1);
    EXPECT_EQ(target->getPosition(), home);
    ended(80, 120);
}

// ---- painting and wiping ----

struct EraseFirstCase {
    bool eraseFirst;
    int stepsPerMove;
};
void PrintTo(const EraseFirstCase& c, std::ostream* os) {
    *os << "eraseFirst " << c.eraseFirst;
}
class EraseFirst : public ToolStory, public ::testing::WithParamInterface<EraseFirstCase> {};

// Counts the painter's steps first, then compares the finished picture with one painted the plain
// way, so an additional step must not change the result.
TEST_P(EraseFirst, EachMovePaintsTheRightNumberOfSteps) {
    auto face = surface(320, 600);
    auto t = handTool(250, 600);
    config_tools::performScratch(t, face, false, smallDot, {}, 1.0f, GetParam().eraseFirst);
    std::vector<int> steps;
    // Added after performScratch, so it reads the counter when the paint for this move has been
    // laid. The first reading equals one move's worth, so the press itself adds no step.
    t->addTouchMovedAction(
        [&](ToolLayer* tool, eng::Vec2) { steps.push_back(tool->scribblePainter->steps()); });
    stroke(250, 390, 600, 7);
    ASSERT_EQ(steps.size(), 7u);
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(steps[i], GetParam().stepsPerMove * int(i + 1));
    EXPECT_FALSE(t->scribblePainter) << "the painter lives for one stroke";
    // The weightless eraser step leaves the stroke as the plain one paints it.
    auto plain = surface(320, 600);
    auto p = handTool(250, 600);
    // Both tools sit at (250, 600). The first must stop answering the root, or it could take the
    // second stroke.
    root->removeFromTouchResponders(t);
    config_tools::performScratch(p, plain, false, smallDot);
    stroke(250, 390, 600, 7);
    // Two blank surfaces would also be equal, so paint has to be present before the comparison
    // means anything.
    EXPECT_GT(countAlphaAbove(face, 0), 0);
    EXPECT_EQ(face->renderTexture->getTexture()->pixels(),
              plain->renderTexture->getTexture()->pixels());
}

INSTANTIATE_TEST_SUITE_P(Tools, EraseFirst,
                         ::testing::Values(EraseFirstCase{true, 2}, EraseFirstCase{false, 1}),
                         [](const auto& info) {
                             return info.param.eraseFirst ? "eraseFirst" : "plain";
                         });

struct CanvasCase {
    const char* name;
    bool erase;
    float opacity;
    bool saved;
};
void PrintTo(const CanvasCase& c, std::ostream* os) {
    *os << c.name;
}
class CanvasSaving : public ToolStory, public ::testing::WithParamInterface<CanvasCase> {};

// A canvas is saved when the tool is a brush and its opacity is below 1. A full brush has nothing
// to hold back, and an eraser at 0.5 is not saved either.
TEST_P(CanvasSaving, OnlyAFaintBrushKeepsTheCanvasAtTheStrokeStart) {
    auto face = surface(320, 600, GetParam().erase);
    auto t = handTool(250, 600);
    config_tools::performScratch(t, face, GetParam().erase, bigDot, {}, GetParam().opacity);
    // Starts empty so that an action that never ran is told apart from one that found no saved
    // canvas.
    std::optional<bool> saved;
    // The painter exists only during a stroke, so it has to be asked from within the touch.
    t->addTouchBeganAction([&](ToolLayer* tool, eng::Vec2) {
        saved = tool->scribblePainter->hasSavedCanvas(face->renderTexture.get());
    });
    began(250, 600);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, GetParam().saved);
    ended(250, 600);
}

INSTANTIATE_TEST_SUITE_P(Tools, CanvasSaving,
                         ::testing::Values(CanvasCase{"brush06", false, 0.6f, true},
                                           CanvasCase{"brush1", false, 1.0f, false},
                                           CanvasCase{"eraser05", true, 0.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each step of a stroke paints from the canvas as it was when the stroke began, so passing twice
// over a spot gives the brush's opacity once. A new stroke starts from the canvas with the earlier
// paint on it.
TEST_F(ToolStory, AFaintBrushDoesNotBuildUpWithinOneStrokeButDoesAcrossStrokes) {
    auto face = surface(320, 600);
    auto t = handTool(250, 600);
    config_tools::performScratch(t, face, false, bigDot, {}, 0.6f);
    // Back and forth over the same line in one stroke.
    began(250, 600);
    for (float x : {270.f, 290.f, 310.f, 290.f, 270.f, 290.f, 310.f, 330.f}) moved(x, 600);
    ended(330, 600);
    // 0.6 x 255 = 153, the most that one coat can reach.
    EXPECT_EQ(maxAlpha(face), 153) << "0.6 of full, however often the stroke passes";
    // Gives the tool time to get back to (250, 600). Left at 330 it would cover x 290 to 370, and
    // the next press at 250 would miss it.
    h.advance(0.3);
    stroke(250, 330, 600, 4);
    // A second coat covers 0.6 of what is left: 153 + 0.6 x (255 - 153) is about 214.
    EXPECT_GT(maxAlpha(face), 200) << "a second stroke lays a second coat";
}

// One tool serves two surfaces with the same centre. The second call's brush is ignored in favour
// of the first, but its callback is kept and gets the figure for its own surface.
TEST_F(ToolStory, TwoScratchBehavioursShareTheFirstBrushAndReportTheirOwnSurfaces) {
    auto small = surface(320, 600, false, surfaceImage);
    auto large = surface(320, 600, false, writePicture(dir, "large.png", 300, 300, 0xFF806040));
    auto t = handTool(250, 600);
    std::vector<float> smallDone, largeDone;
    config_tools::performScratch(t, small, false, smallDot,
                                 [&](float f) { smallDone.push_back(f); });
    // This brush is given as a function that returns the path, the other form performScratch
    // accepts, and it points to the larger dot so the two can be told apart.
    config_tools::performScratch(t, large, false, config_tools::BrushImage([&] { return bigDot; }),
                                 [&](float f) { largeDone.push_back(f); });
    stroke(250, 390, 600, 6);
    int paintedSmall = countAlphaAbove(small, 0), paintedLarge = countAlphaAbove(large, 0);
    EXPECT_GT(paintedSmall, 0);
    EXPECT_EQ(paintedLarge, paintedSmall);
    auto rows = paintedRows(large);
    // An 8-unit dot can straddle pixel edges and touch a ninth row, while the 40-unit one would
    // paint far more.
    EXPECT_LE(rows.second - rows.first + 1, 9) << "the 8-unit dot, not the 40-unit one";
    ASSERT_EQ(smallDone.size(), 1u);
    ASSERT_EQ(largeDone.size(), 1u);
    EXPECT_FLOAT_EQ(smallDone[0], small->getPercentageTransparent());
    EXPECT_FLOAT_EQ(largeDone[0], large->getPercentageTransparent());
    // Equal paint is a smaller share of a larger surface. With 1000 painted pixels, 39000 of 40000
    // stay transparent on the small one and 89000 of 90000 on the large one.
    EXPECT_LT(smallDone[0], largeDone[0]);
}

TEST_F(ToolStory, AMissingBrushPictureIsLoggedAndPaintsNothing) {
    auto face = surface(320, 600);
    auto t = handTool(250, 600);
    config_tools::performScratch(t, face, false, dir + "/no-such-dot.png");
    // A whole stroke is run, not just the set-up, because the tool must go on answering moves with
    // no brush to paint with.
    stroke(250, 390, 600, 4);
    EXPECT_TRUE(h.log().contains("brush image"));
    EXPECT_EQ(countAlphaAbove(face, 0), 0);
}

// ---- particles ----

TEST_F(ToolStory, ParticlesInAHostFollowTheToolPointAndRunOnlyWhileHeld) {
    std::string plist = dir + "/sparks.plist";
    // A short particle description with just two keys, written here so the test needs no outside
    // asset.
    std::ofstream(plist) << "<plist><dict><key>maxParticles</key><real>20</real>"
                            "<key>particleLifespan</key><real>1</real></dict></plist>";
    auto host = Layer::create();
    // Moved away from the origin on purpose: with the host at (0, 0), forgetting to convert from
    // world to host space would go unnoticed.
    host->setPosition(100, 50);
    root->addChild(host, 3);
    auto t = handTool(250, 600);
    config_tools::withParticleAnimation(t, plist, eng::Vec2(0, 80), 7, host);
    // The second tool names no host, so its particle system becomes a child of the tool and moves
    // along with it.
    auto own = handTool(500, 600);
    config_tools::withParticleAnimation(own, plist);
    ASSERT_EQ(host->getChildrenCount(), 1u);
    auto ps = std::dynamic_pointer_cast<eng::ParticleSystem>(host->getChildren().front());
    ASSERT_TRUE(ps);
    EXPECT_EQ(ps->getLocalZOrder(), 7);
    EXPECT_FALSE(ps->isActive()) << "starts stopped";
    began(250, 600);
    EXPECT_TRUE(ps->isActive());
    moved(310, 650);
    moved(350, 700);
    // The tool's top-left corner, in the host's space, where the tool was before this move.
    eng::Vec2 expect = host->convertToNodeSpace(t->convertToWorldSpace({0, 80}));
    // The particles are placed before the tool takes the move, so they trail by the last step: 350
    // - 310 = 40 across and 700 - 650 = 50 up.
    EXPECT_NEAR(ps->getPosition().x, expect.x - 40, 1e-3);
    EXPECT_NEAR(ps->getPosition().y, expect.y - 50, 1e-3);
    ended(350, 700);
    EXPECT_FALSE(ps->isActive());

    auto mine = std::find_if(
        own->getChildren().begin(), own->getChildren().end(),
        [](const eng::NodePtr& n) { return std::dynamic_pointer_cast<eng::ParticleSystem>(n); });
    // The search must have found something before the iterator is read.
    ASSERT_NE(mine, own->getChildren().end());
    EXPECT_EQ((*mine)->getPosition(), own->toolPointLocal)
        << "without a host it rides at the tool point";
    EXPECT_EQ((*mine)->getLocalZOrder(), -1);
}

// ---- areas and sounds ----

TEST_F(ToolStory, ALoopSoundsOnlyWhileTheToolPointIsInsideTheArea) {
    auto t = handTool(100, 600);
    config_tools::playLoopSoundInsideArea(t, eng::Rect(300, 500, 200, 200), std::nullopt,
                                          "loop.mp3");
    int inside = 0, outside = 0;
    // A second behaviour on the same tool, with the same area, counts the moves on either side. It
    // must not disturb the loop.
    config_tools::actionInsideArea(
        t, eng::Rect(300, 500, 200, 200), std::nullopt, [&](ToolLayer*, eng::Vec2) { ++inside; },
        [&](ToolLayer*, eng::Vec2) { ++outside; });
    // Counts the stop events recorded so far. It reads the live record, so it can be called again
    // after later touches.
    auto stops = [&] {
        int n = 0;
        for (auto& e : h.audio().events) n += e.kind == "stop";
        return n;
    };
    began(100, 600);
    moved(200, 600);  // the tool point is still where the tool was: outside
    moved(350, 600);
    moved(400, 600);
    moved(450, 600);
    // Three moves in a row find the point inside, yet the loop starts just once, on entering.
    EXPECT_EQ(h.audio().countEffect("loop.mp3"), 1) << "started once inside";
    EXPECT_TRUE(h.audio().isLooping("loop.mp3"));
    moved(700, 600);
    moved(800, 600);
    EXPECT_EQ(stops(), 1) << "stopped on leaving";
    moved(400, 600);
    moved(420, 600);
    EXPECT_EQ(h.audio().countEffect("loop.mp3"), 2);
    ended(420, 600);
    // The finger lifts while the point is still inside, so leaving the area cannot be what ends
    // the loop; the release has to.
    EXPECT_EQ(stops(), 2) << "and on release";
    // Each of the eight moves calls exactly one of the two actions: four inside, at 350, 400, 450
    // and 400 again, and four outside.
    EXPECT_EQ(inside + outside, 8);
    EXPECT_EQ(inside, 4);
}

// How often the begin and the end sound are expected over one still press and two strokes.
struct OnceCase {
    bool once;
    int begins, ends;
};
void PrintTo(const OnceCase& c, std::ostream* os) {
    *os << "once " << c.once;
}
class BeginAndEnd : public ToolStory, public ::testing::WithParamInterface<OnceCase> {};

// The end sound needs a touch that moved. With once set, the still press uses up the single turn,
// so the later strokes stay silent; without it, three presses say hello and the two strokes say
// bye.
TEST_P(BeginAndEnd, AFirstTouchWithoutMovementSpendsTheOnceOnlyEndSound) {
    auto t = handTool(300, 600);
    config_tools::playSoundOnBeginAndEnd(t, std::string("hello.mp3"), std::string("bye.mp3"),
                                         GetParam().once);
    began(300, 600);
    ended(300, 600);
    // Waits for the tool to return before the next press at 300. After a stroke that ends at 400
    // it would cover only x 360 to 440.
    h.advance(0.3);
    stroke(300, 400, 600, 3);
    h.advance(0.3);
    stroke(300, 400, 600, 3);
    EXPECT_EQ(h.audio().countEffect("hello.mp3"), GetParam().begins);
    EXPECT_EQ(h.audio().countEffect("bye.mp3"), GetParam().ends);
}

INSTANTIATE_TEST_SUITE_P(Tools, BeginAndEnd,
                         ::testing::Values(OnceCase{true, 1, 0}, OnceCase{false, 3, 2}),
                         [](const auto& info) { return info.param.once ? "once" : "everyTime"; });

TEST_F(ToolStory, PickupSoundsAndSoundLists) {
    auto t = handTool(300, 600);
    config_tools::playSoundOnPickup(t, "shower.mp3", true);
    // Without a begin sound the call attaches nothing at all, so even the end sound that was given
    // never plays.
    config_tools::playSoundOnBeginAndEnd(t, std::nullopt, std::string("never.mp3"));
    stroke(300, 400, 600, 3);
    ASSERT_EQ(h.audio().countEffect("shower.mp3"), 1);
    EXPECT_FALSE(h.audio().isLooping("shower.mp3")) << "stopped on release";
    EXPECT_EQ(h.audio().countEffect("never.mp3"), 0) << "no begin sound, nothing attached";

    h.audio().clear();
    // An empty list is allowed and plays nothing.
    config_tools::playSoundInArray({});
    EXPECT_TRUE(h.audio().effectsPlayed().empty());
    std::vector<std::string> voices{"a.mp3", "b.mp3", "c.mp3"};
    // Sixty plays make a missing voice practically impossible: if the three are equally likely,
    // the chance that a given one never comes up is (2/3)^60, less than one in ten thousand
    // million.
    for (int i = 0; i < 60; ++i) config_tools::playSoundInArray(voices);
    auto played = h.audio().effectsPlayed();
    ASSERT_EQ(played.size(), 60u);
    for (auto& v : voices) EXPECT_GT(std::count(played.begin(), played.end(), v), 0) << v;
}

}  // namespace
