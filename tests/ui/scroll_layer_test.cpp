// The tool bench and the free strips as the player's finger meets them: page turns and
// their sounds, the dead zone before a drag scrolls, taps on tools, tools lifted out
// across the strip, and free lists settling back into range.
#include "ui/scroll_layer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "shell/game_scene.h"
#include "support/harness.h"
#include "support/test_assets.h"
#include "ui/tool_layer.h"

using eng::TouchPhase;
using testing_support::Harness;

namespace {
using testing_support::writePicture;

// A booted game whose root layer holds a three-page bench 640 x 320 with its lower-left
// corner at the origin, and two 80 x 80 tools on page 1 at (40, 40) and (300, 40).
struct BenchStage {
    // Builds the stage in dependency order: boot hands the blank scene its root through the
    // lambda, so root is usable only from the following lines on. A constructor cannot use the
    // ASSERT macros, which return early, hence EXPECT for the boot. The device name goes to the
    // harness because the tap limit differs between devices.
    explicit BenchStage(const char* device = "desktop") : h(device) {
        dir = testing_support::makeTempDir("bench");
        EXPECT_TRUE(h.boot([this] { return testing_support::blankSceneWithRoot(root); }));
        toolImage = writePicture(dir, "tool.png", 80, 80, 0xFF8040A0);
        bench = BenchLayer::create(640, 320, 3);
        // The position is the bench's centre: half of 640 x 320 puts the lower-left corner at (0,
        // 0), so on page 1 at rest, bench coordinates and touch coordinates are the same.
        bench->setPosition(320, 160);
        root->addChild(bench);
        root->addToTouchResponders(bench);
        // The coordinates are the tool's lower-left corner. An 80 x 80 tool at (40, 40) has its
        // centre at (80, 80), which is where the tests press it.
        first = addTool(11, 1, 40, 40);
        second = addTool(12, 1, 300, 40);
        // Records the new page first and the old one second, in the order the callback delivers
        // them.
        bench->onPagingDone = [this](ScrollLayer*, int now, int before) {
            pagings.push_back({now, before});
        };
    }
    ~BenchStage() { std::filesystem::remove_all(dir); }

    ToolLayerPtr addTool(int tag, int page, float x, float y, const ToolLayer::Options& o = {}) {
        auto t = ToolLayer::create(toolImage, o);
        bench->addTool(t, tag, page, x, y, 1);
        return t;
    }
    void began(float x, float y) { h.touch(TouchPhase::Began, x, y); }
    // Steps one frame before the touch arrives, so successive moves of a drag fall in different
    // frames, as a real finger's would.
    void moved(float x, float y) {
        h.frame();
        h.touch(TouchPhase::Moved, x, y);
    }
    void ended(float x, float y) { h.touch(TouchPhase::Ended, x, y); }
    eng::Vec2 offset() const { return bench->getContentOffset(); }

    Harness h;
    std::string dir, toolImage;
    LayerPtr root;
    BenchLayerPtr bench;
    ToolLayerPtr first, second;
    std::vector<std::pair<int, int>> pagings;
};

// Converts the middle of the layer's own content box, so the result includes the strip's scroll
// offset and any lift or glide in progress.
eng::Vec2 worldCentre(const LayerPtr& l) {
    eng::Size s = l->getContentSize();
    return l->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
}

// Inheriting the stage gives each test a freshly booted game and bench. Tests that must choose the
// device build a BenchStage themselves instead.
class BenchStory : public ::testing::Test, public BenchStage {};

// ---- page turns ----

struct TurnCase {
    const char* name;
    int startPage;
    float dx;
    int page;
    const char* sound;
    bool paged;
};
// GoogleTest finds this overload by argument type and prints the case name in failures instead of
// the struct's raw bytes.
void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}
class PageTurn : public BenchStory, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(PageTurn, SettlesOnThePageTheDragEarned) {
    const TurnCase& c = GetParam();
    bench->currentPage = c.startPage;
    // currentPage and the offset are set by hand and have to agree: page n rests at -640 x (n -
    // 1), so page 3 starts at -1280.
    bench->setContentOffset({-640.0f * (c.startPage - 1), 0});
    // Empties the record so that the counts below belong to this drag alone.
    h.audio().clear();
    // On empty strip space above the tools, straight along the strip.
    h.drag(400, 250, 400 + c.dx, 250, 0.2);
    // Gives the strip time to glide to its resting place before the offset is compared exactly.
    h.advance(0.25);
    EXPECT_EQ(bench->currentPage, c.page);
    EXPECT_FLOAT_EQ(offset().x, -640.0f * (c.page - 1));
    EXPECT_FLOAT_EQ(offset().y, 0);
    if (c.sound) {
        EXPECT_EQ(h.audio().countEffect(c.sound), 1);
    } else {
        EXPECT_EQ(h.audio().countEffect("sfx/common/swipe left.mp3"), 0);
        EXPECT_EQ(h.audio().countEffect("sfx/common/swipe right.mp3"), 0);
    }
    if (c.paged) {
        ASSERT_EQ(pagings.size(), 1u);
        EXPECT_EQ(pagings[0], std::make_pair(c.page, c.startPage));
    } else {
        EXPECT_TRUE(pagings.empty());
    }
}

// A page turns at an eighth of the view, 640 / 8 = 80 units, with the limit itself included: -80
// turns and -79 springs back. At either end the swipe still sounds, but there is no page to go to,
// so no paging is reported.
INSTANTIATE_TEST_SUITE_P(
    Bench, PageTurn,
    ::testing::Values(
        TurnCase{"eighthOfAPageTurns", 1, -80, 2, "sfx/common/swipe left.mp3", true},
        TurnCase{"oneUnitLessStays", 1, -79, 1, nullptr, false},
        TurnCase{"backwardsTurnsBack", 2, 80, 1, "sfx/common/swipe right.mp3", true},
        TurnCase{"pastTheLastPageOnlySounds", 3, -200, 3, "sfx/common/swipe left.mp3", false},
        TurnCase{"beforeTheFirstPageOnlySounds", 1, 200, 1, "sfx/common/swipe right.mp3", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BenchStory, TheStripWaitsOutTheDeadZoneThenFollowsEveryMove) {
    began(400, 250);
    moved(395, 250);
    EXPECT_FLOAT_EQ(offset().x, 0) << "5 units is still a press";
    moved(394, 250);
    // Once the travel passes 5 units the strip catches up with the whole distance from the press,
    // 394 - 400 = -6, not just the unit beyond the dead zone.
    EXPECT_FLOAT_EQ(offset().x, -6);
    moved(398, 250);
    EXPECT_FLOAT_EQ(offset().x, -2) << "once scrolling, back inside the dead zone still follows";
    moved(410, 250);
    EXPECT_FLOAT_EQ(offset().x, 10);
    // The release is 10 units from the press, well short of the 80 that turn a page, so the strip
    // returns to 0.
    ended(410, 250);
    h.advance(0.25);
    EXPECT_FLOAT_EQ(offset().x, 0);
}

// The limit is 0.75 x 640 = 480 units past an end page. A move that would go further is ignored as
// a whole: the content keeps its last offset and is not clamped to the limit.
TEST_F(BenchStory, TheContentStopsThreeQuartersOfAViewPastEitherEnd) {
    bench->currentPage = 3;
    bench->setContentOffset({-1280, 0});
    began(600, 250);
    moved(200, 250);
    // From -1280 the finger's 400 units to the left give -1680, still inside the limit of -1280 -
    // 480 = -1760.
    EXPECT_FLOAT_EQ(offset().x, -1680);
    moved(100, 250);
    EXPECT_FLOAT_EQ(offset().x, -1680) << "-1780 is beyond 0.75 x 640 past the last page";
    ended(100, 250);
    h.advance(0.25);
    EXPECT_FLOAT_EQ(offset().x, -1280);

    // Puts the same bench back on the first page, again setting page and offset together, to try
    // the opposite end, where the limit is +480.
    bench->currentPage = 1;
    bench->setContentOffset({0, 0});
    began(10, 250);
    moved(400, 250);
    EXPECT_FLOAT_EQ(offset().x, 390);
    moved(500, 250);
    EXPECT_FLOAT_EQ(offset().x, 390) << "490 is beyond 0.75 x 640 past the first page";
    ended(500, 250);
    h.advance(0.25);
    EXPECT_FLOAT_EQ(offset().x, 0);
}

// ---- taps ----

struct TapCase {
    const char* device;
    float travel;
    bool tapped;
};
void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.device << " travel " << c.travel;
}
class TapOnTool : public ::testing::TestWithParam<TapCase> {};

// Nothing is reported while the finger is down, since the touch may still become a scroll. On
// release both actions run back to back with the same point.
TEST_P(TapOnTool, DeliversBeganAndEndedAtTheReleasePoint) {
    BenchStage s(GetParam().device);
    std::vector<std::pair<char, eng::Vec2>> heard;
    s.first->addTouchBeganAction([&](ToolLayer*, eng::Vec2 p) { heard.push_back({'b', p}); });
    s.first->addTouchEndedAction([&](ToolLayer*, eng::Vec2 p) { heard.push_back({'e', p}); });
    float t = GetParam().travel;
    s.began(80, 80);
    // Travels in two halves, so the tool is seen to stay dimmed through movement and not only at
    // the press.
    s.moved(80 - t / 2, 80);
    s.moved(80 - t, 80);
    EXPECT_TRUE(s.first->isDimmed()) << "the item under the finger is dimmed while pressed";
    s.ended(80 - t, 80);
    EXPECT_FALSE(s.first->isDimmed());
    if (GetParam().tapped) {
        ASSERT_EQ(heard.size(), 2u);
        EXPECT_EQ(heard[0].first, 'b');
        EXPECT_EQ(heard[1].first, 'e');
        // The began action also gets the release point: with a travel of 20 it hears (60, 80),
        // although the finger went down at (80, 80).
        EXPECT_EQ(heard[0].second, eng::Vec2(80 - t, 80));
        EXPECT_EQ(heard[1].second, eng::Vec2(80 - t, 80));
    } else {
        EXPECT_TRUE(heard.empty());
    }
}

// The longest travel that is still a tap is 20 units on the desktop and 30 on the tablet, both
// inclusive.
INSTANTIATE_TEST_SUITE_P(Bench, TapOnTool,
                         ::testing::Values(TapCase{"desktop", 20, true},
                                           TapCase{"desktop", 21, false}, TapCase{"ipad", 30, true},
                                           TapCase{"ipad", 31, false}),
                         [](const auto& info) {
                             // Parameter names may hold only letters, digits and underscores, so
                             // the travel is cut to an integer, giving names such as desktop_20.
                             return std::string(info.param.device) + "_" +
                                    std::to_string(static_cast<int>(info.param.travel));
                         });

// ---- lifting tools out ----

struct LiftCase {
    const char* name;
    float across;
    bool lifted;
};
void PrintTo(const LiftCase& c, std::ostream* os) {
    *os << c.name;
}
class LiftAcross : public BenchStory, public ::testing::WithParamInterface<LiftCase> {};

// The finger goes half the distance, then the rest with 2 units of sideways drift: for 30 it
// passes (80, 95) and ends at (82, 110). Holding MAX_TOUCH_PRIORITY is the sign that the tool has
// left the strip and owns the touch.
TEST_P(LiftAcross, AToolLeavesTheBenchOnlyPastThirtyUnitsAcross) {
    float c = GetParam().across;
    began(80, 80);
    moved(80, 80 + c / 2);
    moved(82, 80 + c);
    EXPECT_EQ(first->getTouchPriority() == MAX_TOUCH_PRIORITY, GetParam().lifted);
    // The case that stays on the bench still releases the finger, so the touch does not hang over
    // into teardown.
    if (!GetParam().lifted) {
        ended(82, 80 + c);
        return;
    }
    EXPECT_EQ(first->getLocalZOrder(), TOOL_MAX_ZORDER);
    EXPECT_FALSE(first->isDimmed());
    moved(150, 400);
    moved(200, 500);
    // The press was on the tool's exact centre, so the grip has no offset and centre and finger
    // coincide.
    EXPECT_EQ(worldCentre(first), eng::Vec2(200, 500)) << "the tool follows the finger";
    EXPECT_FLOAT_EQ(offset().x, 0);
    ended(200, 500);
    h.advance(0.25);
    EXPECT_EQ(worldCentre(first), eng::Vec2(80, 80)) << "and glides home on release";
    EXPECT_EQ(first->getLocalZOrder(), 1);
    EXPECT_EQ(bench->currentPage, 1);
    // The finger moved 120 units to the right, more than the 80 that would turn a page. Silence
    // here shows that a drag belonging to a lifted tool is not also judged as a swipe.
    EXPECT_EQ(h.audio().countEffect("sfx/common/swipe left.mp3") +
                  h.audio().countEffect("sfx/common/swipe right.mp3"),
              0);
    EXPECT_TRUE(pagings.empty());
}

INSTANTIATE_TEST_SUITE_P(Bench, LiftAcross,
                         ::testing::Values(LiftCase{"thirty", 30, true},
                                           LiftCase{"twentyNine", 29, false},
                                           LiftCase{"downwards", -30, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A fast move is sampled at points between its ends, so a tool can be caught although neither
// touch position lies on it. From y 10 to 200 the thirds are 73.3 and 136.7, and the tool covers
// 40 to 120.
TEST_F(BenchStory, AFlickFromEmptySpaceCatchesTheToolItCrosses) {
    // From below the tool to far above it in one move: only the 1/3 sample lands on it.
    began(80, 10);
    EXPECT_FALSE(first->isDimmed());
    moved(80, 200);
    ASSERT_EQ(first->getTouchPriority(), MAX_TOUCH_PRIORITY);
    // Taken at (80, 73.3), so the tool keeps that grip under the finger.
    eng::Vec2 c = worldCentre(first);
    EXPECT_FLOAT_EQ(c.x, 80);
    // The grip is 80 - 73.3 = 6.7 units below the centre, so with the finger at 200 the centre
    // stands at about 206.7.
    EXPECT_NEAR(c.y, 200 + (80 - (10 + 190.0f / 3)), 1e-3);
    moved(120, 300);
    EXPECT_NEAR(worldCentre(first).y, 300 + (80 - (10 + 190.0f / 3)), 1e-3);
    ended(120, 300);
    h.advance(0.25);
    EXPECT_EQ(worldCentre(first), eng::Vec2(80, 80));
    EXPECT_NE(first->getTouchPriority(), MAX_TOUCH_PRIORITY);
}

// Takes the finger 120 units across the strip, four times the lifting distance, to show that
// canPickUp alone decides. The tool's centre is (540, 240), and the path down and left meets no
// other tool.
TEST_F(BenchStory, AnItemThatCannotBeDraggedIsNeverLifted) {
    auto still = addTool(13, 1, 500, 200, [](ToolLayer& t) { t.canPickUp = false; });
    int beganCount = 0;
    still->addTouchBeganAction([&](ToolLayer*, eng::Vec2) { ++beganCount; });
    eng::Vec2 home = worldCentre(still);
    began(home.x, home.y);
    moved(home.x, home.y - 60);
    moved(home.x, home.y - 120);
    EXPECT_EQ(beganCount, 0);
    EXPECT_NE(still->getTouchPriority(), MAX_TOUCH_PRIORITY);
    moved(home.x - 60, home.y - 120);
    // Only the movement along the strip counts for scrolling, so the 120 units spent going down
    // neither add to the offset nor block it.
    EXPECT_FLOAT_EQ(offset().x, -60) << "the drag scrolls instead";
    ended(home.x - 60, home.y - 120);
    EXPECT_EQ(beganCount, 0) << "and the travel is too long for a tap";
    h.advance(0.25);
    EXPECT_EQ(worldCentre(still), home);
}

// The shadow is a child of the container in its own right, found by SHADOW_TAG_BASE plus the
// tool's tag, so it has to be hidden and shown separately when its tool is held.
TEST_F(BenchStory, ShadowsLieUnderTheToolsAndHideWhileTheyAreHeld) {
    std::string shadow = writePicture(dir, "shadow.png", 90, 20, 0x80000000);
    auto shaded = ToolLayer::create(toolImage);
    bench->addTool(shaded, 21, 2, 40, 100, 5, shadow, 35.0f);
    auto s = bench->container->getChildByTag(BenchLayer::SHADOW_TAG_BASE + 21);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getLocalZOrder(), -1);
    // 640 is the start of page 2, 35 the shadow's own x, and 45 and 10 are half of its 90 x 20
    // picture. Its lower edge shares the tool's y of 100.
    EXPECT_EQ(s->getPosition(), eng::Vec2(640 + 35 + 45, 100 + 10));
    EXPECT_EQ(bench->container->getChildren().front(), s) << "drawn under every tool";
    EXPECT_EQ(shaded->getPosition(), eng::Vec2(640 + 40 + 40, 100 + 40));

    // Brings page 2 into view, so the tool's centre at 720 in the container lies under the finger
    // at 80.
    bench->currentPage = 2;
    bench->setContentOffset({-640, 0});
    began(80, 140);
    moved(80, 170);
    moved(80, 200);
    ASSERT_EQ(shaded->getTouchPriority(), MAX_TOUCH_PRIORITY);
    EXPECT_FALSE(s->isVisible());
    ended(80, 200);
    // No time has passed since the release, so the shadow comes back at once and does not wait for
    // the glide home.
    EXPECT_TRUE(s->isVisible());

    size_t children = bench->container->getChildrenCount();
    // Tool 11 has no shadow and tag 999 has no tool. Both calls must leave everything as it was,
    // including the number of children.
    bench->toggleToolShadow(11, false);
    bench->toggleToolShadow(999, false);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(bench->container->getChildrenCount(), children);
}

// Pages and slots count from 1, and the slot follows the order in which tools were added to that
// page. A page, slot or tag that does not exist gives null.
TEST_F(BenchStory, ToolsAreFoundByTagOrByPageAndSlot) {
    auto twin = addTool(11, 2, 0, 0);
    auto third = addTool(30, 2, 100, 0);
    EXPECT_EQ(bench->getTool(1, 1), first);
    EXPECT_EQ(bench->getTool(1, 2), second);
    EXPECT_EQ(bench->getTool(2, 1), twin)
        << "two tools share tag 11; page and slot tell them apart";
    EXPECT_EQ(bench->getTool(2, 2), third);
    EXPECT_EQ(bench->getTool(30), third);
    EXPECT_FALSE(bench->getTool(2, 3));
    EXPECT_FALSE(bench->getTool(4, 1));
    EXPECT_FALSE(bench->getTool(0, 1));
    EXPECT_FALSE(bench->getTool(77));
    // The tool refers to its bench through a weak pointer, which must be locked before use, so the
    // two do not keep each other alive.
    EXPECT_EQ(first->benchParent.lock(), bench);
    EXPECT_EQ(first->getTouchPriority(), 1);
    EXPECT_EQ(twin->getPosition(), eng::Vec2(640 + 40, 40));
}

// ---- free strips ----

struct SettleCase {
    const char* name;
    float dy;
};
void PrintTo(const SettleCase& c, std::ostream* os) {
    *os << c.name;
}
class ShortFreeList : public BenchStory, public ::testing::WithParamInterface<SettleCase> {};

// The container is 100 units shorter than the 400-unit view, so it has a single resting offset,
// 400 - 300 = 100, where both top edges meet. Whatever the drag does, the list must come back
// there.
TEST_P(ShortFreeList, StaysTopAligned) {
    auto list = ScrollLayer::create();
    list->setContentSize({200, 400});
    list->paginated = false;
    list->direction = SCROLL_DIRECTION_VERTICAL;
    list->setupScroll();
    list->container->setContentSize({200, 300});
    list->setContentOffset({0, 100});
    list->setPosition(400, 700);  // spans 300..500 by 500..900
    root->addChild(list);
    root->addToTouchResponders(list);
    h.drag(400, 700, 400, 700 + GetParam().dy, 0.2);
    h.advance(0.25);
    EXPECT_FLOAT_EQ(list->getContentOffset().y, 100);
    EXPECT_FLOAT_EQ(list->getContentOffset().x, 0);
}

// The nudge of 3 stays inside the dead zone and never scrolls, while farDown ends at y 310, well
// below the list's lower edge at 500.
INSTANTIATE_TEST_SUITE_P(Strip, ShortFreeList,
                         ::testing::Values(SettleCase{"up", 150}, SettleCase{"down", -150},
                                           SettleCase{"nudge", 3}, SettleCase{"farDown", -390}),
                         [](const auto& info) { return std::string(info.param.name); });

// The offset may rest anywhere from 400 - 1000 = -600 to 0. The four drags build on one another,
// each starting from the offset the last one left.
TEST_F(BenchStory, ALongFreeRowStaysWhereItIsReleasedInsideItsRange) {
    auto row = ScrollLayer::create();
    row->setContentSize({400, 100});
    row->paginated = false;
    row->setupScroll();
    row->container->setContentSize({1000, 100});
    row->setPosition(320, 800);  // spans 120..520 by 750..850
    root->addChild(row);
    root->addToTouchResponders(row);
    h.drag(400, 800, 250, 800, 0.2);
    h.advance(0.25);
    EXPECT_FLOAT_EQ(row->getContentOffset().x, -150) << "no inertia, no snapping";
    // From -150, 200 units to the right reach +50, which is past the start, so the row settles at
    // 0.
    h.drag(300, 800, 500, 800, 0.2);
    h.advance(0.25);
    EXPECT_FLOAT_EQ(row->getContentOffset().x, 0) << "past the start it settles at the start";
    h.drag(500, 800, 130, 800, 0.3);
    h.advance(0.25);
    EXPECT_FLOAT_EQ(row->getContentOffset().x, -370);
    // From -370, 300 units to the left reach -670, which is 70 past the end, so it settles at
    // -600.
    h.drag(500, 800, 200, 800, 0.3);
    h.advance(0.25);
    EXPECT_FLOAT_EQ(row->getContentOffset().x, -600) << "past the end it settles at the end";
}

}  // namespace
