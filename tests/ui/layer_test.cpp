// Touch dispatch of the touch layer, told as touch stories, plus layout lists and the
// guarded action.
#include "ui/layer.h"

#include <gtest/gtest.h>

#include "native/dialog.h"
#include "support/harness.h"
#include "ui/sprite_layer.h"

using eng::TouchPhase;
using testing_support::Harness;

namespace {

// A root with two overlapping 100 x 100 elements A (priority a) and B (priority b) at
// (100, 100); each records what it hears.
struct Board {
    LayerPtr root, a, b;
    // Handlers append here in the order they run, so comparing the whole vector checks both who
    // heard a touch and in what sequence. They capture this, so a Board must stay at its address
    // while touches are dispatched.
    std::vector<std::string> heard;

    // Needs root to exist already, since the element is added to it both as a child and as a touch
    // responder. Centred on (150, 150), the element covers 100 to 200 on both axes.
    LayerPtr element(const std::string& name, int priority) {
        auto e = SpriteLayer::create(100, 100);
        e->setPosition(150, 150);
        e->touchBeganHandler = [this, name](Layer*, eng::Vec2) {
            heard.push_back(name + " began");
            // True claims the touch: its later phases then come to this element, and the one
            // underneath hears nothing.
            return true;
        };
        e->touchMovedHandler = [this, name](Layer*, eng::Vec2) {
            heard.push_back(name + " moved");
        };
        e->touchEndedHandler = [this, name](Layer*, eng::Vec2) {
            heard.push_back(name + " ended");
        };
        e->tapHandler = [this, name](Layer*) { heard.push_back(name + " tap"); };
        root->addChild(e);
        e->setTouchPriority(priority);
        root->addToTouchResponders(e);
        return e;
    }

    // Meant to run inside the harness's boot call-back. Root is made before the elements that
    // attach to it, and A is added before B, which is what lets the equal-priority story expect B.
    GameScenePtr build(int pa, int pb) {
        auto s = GameScene::create("scene_board");
        root = Layer::create();
        root->tapHandler = [this](Layer*) { heard.push_back("root tap"); };
        a = element("A", pa);
        b = element("B", pb);
        s->addChild(root);
        // Only the root dispatches; A and B are reached through its responder list, not by
        // listening themselves.
        root->enableTouchDispatching(true);
        return s;
    }
};

struct Step {
    TouchPhase phase;
    float x, y;
    // Tells fingers apart: a touch with another id is a second finger even when it lands at the
    // same place.
    int id;
};
struct Story {
    const char* name;
    int pa, pb;
    std::vector<Step> steps;
    // The complete expected log; an empty list means that nobody may hear anything.
    std::vector<std::string> heard;
    // Left empty by stories that need no change in mid-touch, so it is tested before it is called.
    std::function<void(Board&)> between;  // run after the first step
};

class TouchStories : public ::testing::TestWithParam<Story> {};

}  // namespace

// Each story gets a fresh harness and board, replays its steps and compares the log once at the
// end, so an extra event fails it just as a missing one does.
TEST_P(TouchStories, ReachTheRightElement) {
    const Story& st = GetParam();
    Harness h;
    Board board;
    // Fatal on failure, because build() fills the board's pointers and the checks below
    // dereference them.
    ASSERT_TRUE(h.boot([&] { return board.build(st.pa, st.pb); }));
    for (size_t i = 0; i < st.steps.size(); ++i) {
        h.touch(st.steps[i].phase, st.steps[i].x, st.steps[i].y, st.steps[i].id);
        // Step 0 is the began, so the change happens when the touch already has its owner but has
        // not ended.
        if (i == 0 && st.between) st.between(board);
    }
    EXPECT_EQ(board.heard, st.heard) << st.name;
    // Holds for refused and unmatched touches too: whatever the steps were, no touch may stay open
    // on the root.
    EXPECT_FALSE(board.root->touchHasBegan) << st.name;
    // A must not be left at the maximum priority once its touch is over, or it would keep
    // outranking its neighbours.
    EXPECT_NE(board.a->getTouchPriority(), MAX_TOUCH_PRIORITY) << "priority given back";
}

// A has priority 2 and B 1 except in the equal-priority story. Points (150, 150) and (160, 160)
// lie in both elements, (400, 600) and (500, 900) in neither. The owner is settled at began: a
// touch that starts outside and ends over A still gives only the root's tap, and one that starts
// on A ends on A wherever the finger goes.
INSTANTIATE_TEST_SUITE_P(
    Layer, TouchStories,
    ::testing::Values(
        Story{"higher priority first",
              2,
              1,
              {{TouchPhase::Began, 150, 150, 0}, {TouchPhase::Ended, 150, 150, 0}},
              {"A began", "A ended", "A tap"}},
        Story{"equal priority: the one added last",
              1,
              1,
              {{TouchPhase::Began, 150, 150, 0}, {TouchPhase::Ended, 150, 150, 0}},
              {"B began", "B ended", "B tap"}},
        Story{"a touch leaving the element still ends on it",
              2,
              1,
              {{TouchPhase::Began, 150, 150, 0},
               {TouchPhase::Moved, 500, 900, 0},
               {TouchPhase::Ended, 500, 900, 0}},
              {"A began", "A moved", "A ended", "A tap"}},
        Story{"cancelled runs the ended handlers",
              2,
              1,
              {{TouchPhase::Began, 150, 150, 0}, {TouchPhase::Cancelled, 150, 150, 0}},
              {"A began", "A ended", "A tap"}},
        Story{"second finger refused",
              2,
              1,
              {{TouchPhase::Began, 150, 150, 0},
               {TouchPhase::Began, 160, 160, 1},
               {TouchPhase::Moved, 160, 160, 1},
               {TouchPhase::Ended, 160, 160, 1},
               {TouchPhase::Ended, 150, 150, 0}},
              {"A began", "A ended", "A tap"}},
        Story{"ended without began changes nothing", 2, 1, {{TouchPhase::Ended, 150, 150, 0}}, {}},
        Story{"outside every element the root takes it",
              2,
              1,
              {{TouchPhase::Began, 400, 600, 0}, {TouchPhase::Ended, 150, 150, 0}},
              {"root tap"}},
        Story{"owner keeps its phases while hidden",
              2,
              1,
              {{TouchPhase::Began, 150, 150, 0},
               {TouchPhase::Moved, 150, 150, 0},
               {TouchPhase::Ended, 150, 150, 0}},
              {"A began", "A moved", "A ended", "A tap"},
              [](Board& b) { b.a->setVisible(false); }}),
    [](const auto& info) {
        // Test names may not hold spaces or punctuation, so those become underscores: "equal
        // priority: the one" turns into "equal_priority__the_one". Names must also stay distinct
        // after this replacement.
        std::string s = info.param.name;
        // The cast inside the loop matters because isalnum is undefined for negative char values.
        for (char& c : s)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return s;
    });

// Takes both elements out of the hit test in different ways and uses the root's tap as proof that
// the touch fell through them.
TEST(LayerHitTest, HiddenDisabledAndThroughTransparentElementsAreNotHit) {
    Harness h;
    Board board;
    ASSERT_TRUE(h.boot([&] { return board.build(2, 1); }));
    board.a->setVisible(false);
    board.b->isTouchEnabled = false;
    h.tap(150, 150);
    EXPECT_EQ(board.heard, std::vector<std::string>{"root tap"});
    // Without clearing, the second comparison would still see the first tap.
    board.heard.clear();
    // B stays disabled, so A is the one element that could take this second tap.
    board.a->setVisible(true);
    board.a->touchThroughTransparent = true;  // no responders of its own: never hit
    h.tap(150, 150);
    EXPECT_EQ(board.heard, std::vector<std::string>{"root tap"});
}

// Calls touchHit directly, so priorities and dispatch play no part in the results.
TEST(LayerHitTest, HitBoxScalesAndShiftsAroundTheContent) {
    Harness h;
    Board board;
    ASSERT_TRUE(h.boot([&] { return board.build(2, 1); }));
    board.b->isTouchEnabled = false;
    board.a->touchHitScaleX = 0.3f;  // 30 wide, centred: x 135 .. 165
    struct Case {
        float x;
        // Both edges count as inside: 150 - 15 = 135 and 150 + 15 = 165 hit, while 134, one unit
        // further out, misses.
        bool hit;
    } cases[] = {{150, true}, {135, true}, {165, true}, {134, false}, {120, false}};
    for (auto& c : cases) {
        EXPECT_EQ(board.a->touchHit({c.x, 150}), c.hit) << c.x;
    }
    // The scale of 0.3 still applies, so the 30-wide box moves from centre 150 to centre 190. The
    // picture's own centre then misses, while 200 hits.
    board.a->touchHitOffset = {40, 0};  // x 175 .. 205, beyond the picture's own box
    EXPECT_FALSE(board.a->touchHit({150, 150}));
    EXPECT_TRUE(board.a->touchHit({200, 150}));
}

TEST(LayerHitTest, StrictTransparencyAsksThePixels) {
    Harness h;
    LayerPtr root;
    std::shared_ptr<SpriteLayer> half;
    ASSERT_TRUE(h.boot([&] {
        auto s = GameScene::create("scene_pixels");
        root = Layer::create();
        auto tex = eng::Texture::create(100, 100, 0);
        // Only columns 0 to 49 are written, in opaque green; the right half keeps the texture's
        // initial pixels, which the test expects to be transparent.
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 50; ++x) tex->pixels()[y * 100 + x] = 0xFF00FF00u;
        // The pixels were written straight into the buffer, so the texture has to be told about it
        // before it is used.
        tex->pixelsChanged();
        half = SpriteLayer::create(eng::Sprite::createWithTexture(tex));
        half->setPosition(150, 150);
        half->touchThroughTransparentStrict = true;
        root->addChild(half);
        root->addToTouchResponders(half);
        s->addChild(root);
        return s;
    }));
    // The picture spans x 100 to 200, so world x 120 is texture column 20, in the green half, and
    // 180 is column 80, in the empty one.
    EXPECT_TRUE(half->touchHit({120, 150})) << "opaque left half";
    EXPECT_FALSE(half->touchHit({180, 150})) << "transparent right half";
}

// An open touch blocks new ones until it ends. The global flag gives a way out: the next began
// closes the old touch, running its ended and tap handlers, but is itself refused. Only the began
// after that starts normally.
TEST(LayerDispatch, AStaleTouchIsClosedByTheNextBeganOnceTheFlagIsSet) {
    Harness h;
    Board board;
    ASSERT_TRUE(h.boot([&] { return board.build(2, 1); }));
    h.touch(TouchPhase::Began, 150, 150, 0);  // its end never comes
    EXPECT_FALSE(h.touch(TouchPhase::Began, 150, 150, 1)) << "refused while the stale touch lasts";
    Layer::setGlobalTouchIntercepted(true);
    // This point is outside A and B, where the root would normally take the touch, so the false
    // result comes from closing the stale one.
    EXPECT_FALSE(h.touch(TouchPhase::Began, 400, 600, 2));
    EXPECT_EQ(board.heard, (std::vector<std::string>{"A began", "A ended", "A tap"}));
    // The flag is shared by all layers, so one left set would affect the touches of later tests as
    // well.
    EXPECT_FALSE(Layer::isGlobalTouchIntercepted()) << "dispatch clears the flag";
    board.heard.clear();
    EXPECT_TRUE(h.touch(TouchPhase::Began, 150, 150, 3));
    h.touch(TouchPhase::Ended, 150, 150, 3);
    EXPECT_EQ(board.heard, (std::vector<std::string>{"A began", "A ended", "A tap"}));
}

TEST(LayerDispatch, ResponderOrderFollowsPriorityChanges) {
    Harness h;
    Board board;
    ASSERT_TRUE(h.boot([&] { return board.build(2, 1); }));
    // B goes from 1 to 5 and passes A's 2; the list must reorder without B being added again.
    board.b->setTouchPriority(5);
    EXPECT_EQ(board.root->responders().front(), board.b);
    board.root->removeFromTouchResponders(board.b);
    // Removing a responder also switches off its touch flag, so adding it back is not the only
    // state to restore.
    EXPECT_FALSE(board.b->isTouchEnabled);
    EXPECT_EQ(board.root->responders().size(), 1u);
    // An element that no longer exists drops out of the list.
    board.a->removeFromParent();
    // With the parent's reference gone, this drops the board's own one. The list then being empty
    // shows that being a responder does not keep an element alive.
    board.a.reset();
    EXPECT_TRUE(board.root->responders().empty());
}

TEST(LayerKeys, AndroidBackKeyAsksBeforeQuitting) {
    // Each answer needs its own harness, because "yes" leaves the director with an end request.
    for (bool yes : {false, true}) {
        Harness h("android");
        ASSERT_TRUE(h.boot([&] {
            auto s = testing_support::blankScene();
            // Relies on the blank scene's first child being a Layer; with another type the cast
            // would give null.
            std::dynamic_pointer_cast<Layer>(s->getChildren().front())->enableKeypadHandling(true);
            return s;
        }));
        eng::Director::get().dispatchKey("menuClicked");
        EXPECT_FALSE(native::DialogHost::get().isOpen()) << "the menu key does nothing";
        eng::Director::get().dispatchKey("backClicked");
        auto* d = native::DialogHost::get().top();
        ASSERT_TRUE(d);
        EXPECT_EQ(d->message,
                  "Are you sure you want to quit the game? Your current progress will be lost.");
        EXPECT_EQ(d->buttons, (std::vector<std::string>{"Yes", "Cancel"}));
        // Answers are given in lower case, although the button captions are "Yes" and "Cancel".
        native::DialogHost::get().answer(yes ? "yes" : "cancel");
        EXPECT_EQ(eng::Director::get().isEndRequested(), yes);
    }
    Harness ios("iphone5");
    ASSERT_TRUE(ios.boot([&] {
        auto s = testing_support::blankScene();
        std::dynamic_pointer_cast<Layer>(s->getChildren().front())->enableKeypadHandling(true);
        return s;
    }));
    eng::Director::get().dispatchKey("backClicked");
    EXPECT_FALSE(native::DialogHost::get().isOpen()) << "only Android has the back key";
}

TEST(LayerLayout, BuildsEntriesInTheirOrderWithAttributesLast) {
    Harness h;
    LayerPtr root;
    std::vector<std::string> order;
    ASSERT_TRUE(h.boot([&] {
        auto s = GameScene::create("scene_layout");
        root = Layer::create();
        s->addChild(root);
        // One entry with one nested entry covers placement, z order, tag, priority and nesting. A
        // touch value of 0 or more would be expected to register a responder, as 3 does here; -1
        // does not.
        root->layout(
            {{.cls = [] { return SpriteLayer::create(); },
              .width = 40.0f,
              .height = 20.0f,
              .x = 10,
              .y = 30,
              .visible = false,
              .scale = 2.0f,
              .z = 4,
              .tag = 7,
              .touch = 3,
              .attributes =
                  [&](Layer& l) {
                      // The flag being true here shows that the entry was registered as a
                      // responder before its attributes ran.
                      order.push_back(l.isTouchEnabled ? "attributes after responder"
                                                       : "too early");
                      // Since attributes run last, nothing in the layout switches this back on.
                      l.isTouchEnabled = false;
                  },
              .layout = {{.cls = Layer::create, .x = 0, .y = 0, .z = 1, .tag = 8, .touch = -1}}}});
        return s;
    }));
    auto el = std::dynamic_pointer_cast<Layer>(root->getChildByTag(7));
    ASSERT_TRUE(el);
    // x is 10 + 40 / 2 = 30 and y is 30 + 20 / 2 = 40; the scale of 2 does not enter into the
    // placement.
    EXPECT_EQ(el->getPosition(), eng::Vec2(30, 40)) << "x + width / 2, y + height / 2";
    EXPECT_EQ(el->getLocalZOrder(), 4);
    EXPECT_FALSE(el->isVisible());
    EXPECT_FLOAT_EQ(el->getScale(), 2.0f);
    EXPECT_EQ(el->getTouchPriority(), 3);
    EXPECT_EQ(order, std::vector<std::string>{"attributes after responder"});
    EXPECT_FALSE(el->isTouchEnabled) << "an attribute may switch touches off again";
    // Looked up in the outer element, not in the root: nested entries become children of the entry
    // that holds them.
    auto nested = std::dynamic_pointer_cast<Layer>(el->getChildByTag(8));
    ASSERT_TRUE(nested);
    EXPECT_TRUE(el->responders().empty()) << "touch -1 keeps it out of dispatch";
}

// Starts a second guarded action 0.3 s into a 0.5 s one. The flag is already off at that moment,
// so saving it afresh would store false and leave the element deaf for good.
TEST(LayerGuardedAction, IgnoresTouchesUntilItEndsAndRestartsCleanly) {
    Harness h;
    Board board;
    ASSERT_TRUE(h.boot([&] { return board.build(2, 1); }));
    board.a->runActionSafe(eng::MoveBy(0.5, {10, 0}));
    EXPECT_FALSE(board.a->isTouchEnabled);
    h.advance(0.3);
    board.a->runActionSafe(eng::MoveBy(0.5, {10, 0}));
    EXPECT_FALSE(board.a->isTouchEnabled);
    EXPECT_EQ(board.a->getNumberOfRunningActions(), 1u) << "the first guarded action was stopped";
    // Counts from the restart: the second action runs its full 0.5 s and ends 0.8 s after the
    // first began.
    h.advance(0.5);
    EXPECT_TRUE(board.a->isTouchEnabled) << "the saved flag comes back, not the disabled one";
}
