// The item sidebar as a child uses it: filled highest number first with a remove entry on
// top, items tapped into view and highlighted, drags that scroll instead of selecting,
// the quiet and keep-scale variants, emptying and the sweep that shows what it holds.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "shell/game_scene.h"
#include "support/harness.h"
#include "support/test_assets.h"
#include "ui/config_sidebar.h"
#include "ui/sprite_layer.h"

using eng::TouchPhase;
using testing_support::Harness;

namespace {
using testing_support::writePicture;

// Compared by exact path in the recorded effects; the silent variant must leave its count at zero.
constexpr const char* kClick = "sfx/common/right side icon click.mp3";

// A 204 x 480 sidebar centred at (540, 500), so its view spans y 260..740, filled with
// ten 100 x 50 items numbered 10 down to 1 and a remove entry (tag 0) last, spacing 20.
struct SidebarStage {
    // The two flags go straight to createSidebar, so a test can pick a variant while the geometry
    // and the items stay identical.
    explicit SidebarStage(bool keepScale = false, bool silent = false) {
        dir = testing_support::makeTempDir("sidebar");
        EXPECT_TRUE(h.boot([this] { return testing_support::blankSceneWithRoot(root); }));
        item = writePicture(dir, "item.png", 100, 50, 0xFFFF9EB5);
        bar = config_sidebar::createSidebar(204, 480, 10, 20, keepScale, silent);
        bar->setPosition(540, 500);
        root->addChild(bar);
        root->addToTouchResponders(bar);
        fill();
    }
    ~SidebarStage() { std::filesystem::remove_all(dir); }

    // Later items go above earlier ones, so adding 10 first and 0 last reads 0, 1, 2 and so on
    // from the top. It is separate from the constructor because the clear test fills the same bar
    // twice.
    void fill() {
        auto onSelect = [this](Layer* it, eng::Vec2 p) { picks.push_back({it->getTag(), p}); };
        for (int i = 10; i >= 1; --i) bar->addItem(item, i, onSelect);
        bar->addItem(item, 0, onSelect);
    }
    // The container's lookup returns a plain node. The cast gives null when the tag is absent or
    // the child is not a Layer.
    LayerPtr itemByTag(int tag) const {
        return std::dynamic_pointer_cast<Layer>(bar->container->getChildByTag(tag));
    }
    // Gives the item's centre at the current scroll offset, so a value taken before the list moves
    // goes stale. The tag must be present, because the item is used without a null check.
    eng::Vec2 world(int tag) const {
        auto it = itemByTag(tag);
        eng::Size s = it->getContentSize();
        return it->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    // Press and release at one point, a frame apart. There is no travel, so the tap limit plays no
    // part.
    void tap(float x, float y) {
        h.touch(TouchPhase::Began, x, y);
        h.frame();
        h.touch(TouchPhase::Ended, x, y);
    }

    Harness h;
    std::string dir, item;
    LayerPtr root;
    config_sidebar::SidebarPtr bar;
    // The tag and touch point of each selection, in the order the handler ran.
    std::vector<std::pair<int, eng::Vec2>> picks;
};

TEST(Sidebar, ItemsAddedInReverseReadFromTheTopWithTheRemoveEntryFirst) {
    SidebarStage s;
    EXPECT_EQ(s.bar->totalItems, 11);
    // An item takes its 50 units plus one spacing of 20, so eleven items need 770. The spacing
    // lies above the item: the lowest one starts at 0 and item n spans 700 - 70n to 750 - 70n.
    EXPECT_FLOAT_EQ(s.bar->totalItemHeight, 11 * 70);
    EXPECT_EQ(s.bar->container->getContentSize(), eng::Size(204, 770));
    EXPECT_FLOAT_EQ(s.bar->getContentOffset().y, 480 - 770) << "the view shows the top end";
    std::vector<int> order{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_FLOAT_EQ(s.world(order[i - 1]).y - s.world(order[i]).y, 70) << "item " << order[i];
    // The view's top edge is 740; take off one spacing of 20 and half an item, 25, and the remove
    // entry's centre is at 695.
    EXPECT_FLOAT_EQ(s.world(0).y, 740 - 20 - 25) << "one spacing below the top of the view";
    EXPECT_FLOAT_EQ(s.world(0).x, 540 + 10);
}

TEST(Sidebar, APartlyHiddenItemScrollsUpToOneSpacingAboveTheBottom) {
    SidebarStage s;
    // Item 6 lies 280..330 in the container; with the view showing 290..770 its lowest
    // ten units are hidden.
    EXPECT_FLOAT_EQ(s.world(6).y, 275);
    // The item reaches from 250 to 300 in the world and the view begins at 260, so a touch at 290
    // hits its visible part.
    s.tap(540, 290);
    s.h.advance(0.15);
    // The item's lower edge at 280 less one spacing gives 260 as the new lowest visible point, so
    // the list moves by 30 units only.
    EXPECT_FLOAT_EQ(s.bar->getContentOffset().y, -260);
    EXPECT_FLOAT_EQ(s.world(6).y - 25, 260 + 20);
    ASSERT_EQ(s.picks.size(), 1u);
    EXPECT_EQ(s.picks[0].first, 6);
    EXPECT_EQ(s.picks[0].second, eng::Vec2(540, 290));
    EXPECT_FLOAT_EQ(s.itemByTag(6)->getScale(), 1.2f);
    EXPECT_EQ(s.bar->lastItemSelected, s.itemByTag(6));
    EXPECT_EQ(s.h.audio().countEffect(kClick), 1);

    // Item 2 is fully in view: the list does not move; the old highlight goes.
    eng::Vec2 two = s.world(2);
    // With the view showing 260 to 740 of the container, item 2 at 560 to 610 has more than one
    // spacing free on both sides, so no scroll is due.
    s.tap(two.x, two.y);
    s.h.advance(0.15);
    EXPECT_FLOAT_EQ(s.bar->getContentOffset().y, -260);
    EXPECT_FLOAT_EQ(s.itemByTag(6)->getScale(), 1);
    EXPECT_FLOAT_EQ(s.itemByTag(2)->getScale(), 1.2f);
}

TEST(Sidebar, AnItemNearTheTopScrollsDownToOneSpacingBelowTheTop) {
    SidebarStage s;
    s.bar->setContentOffset({0, -100});  // the view shows 100..580 of the container
    // Item 2 lies 560..610: only its lowest 20 units show, at the top of the view.
    EXPECT_FLOAT_EQ(s.world(2).y, 260 - 100 + 585);
    // The item reaches from 720 to 770 in the world, and 730 lies in the strip below the view's
    // top edge at 740.
    s.tap(540, 730);
    s.h.advance(0.15);
    // The item's top at 610 plus one spacing must meet the view's top, so the lowest visible point
    // becomes 630 - 480 = 150.
    EXPECT_FLOAT_EQ(s.bar->getContentOffset().y, -(610 + 20 - 480));
    EXPECT_FLOAT_EQ(s.world(2).y + 25, 740 - 20);
    ASSERT_EQ(s.picks.size(), 1u);
    EXPECT_EQ(s.picks[0].first, 2);
}

struct FlagCase {
    const char* name;
    bool keepScale, silent;
};
void PrintTo(const FlagCase& c, std::ostream* os) {
    *os << c.name;
}
class SidebarFlags : public ::testing::TestWithParam<FlagCase> {};

// Items 4 and 5 are both fully in view from the start, so nothing scrolls and the flags are the
// only thing that varies. The handler and lastItemSelected must behave alike in the four
// combinations.
TEST_P(SidebarFlags, ChangeTheHighlightAndTheSoundButNeverTheHandler) {
    SidebarStage s(GetParam().keepScale, GetParam().silent);
    eng::Vec2 four = s.world(4);
    s.tap(four.x, four.y);
    s.tap(four.x, four.y);
    eng::Vec2 five = s.world(5);
    s.tap(five.x, five.y);
    ASSERT_EQ(s.picks.size(), 3u);
    EXPECT_EQ(s.picks[0].first, 4);
    EXPECT_EQ(s.picks[1].first, 4) << "the same item selected twice calls twice";
    EXPECT_EQ(s.picks[2].first, 5);
    EXPECT_FLOAT_EQ(s.itemByTag(4)->getScale(), 1);
    EXPECT_FLOAT_EQ(s.itemByTag(5)->getScale(), GetParam().keepScale ? 1 : 1.2f);
    // The repeated tap on item 4 clicks again, so three taps make three clicks unless the bar is
    // silent.
    EXPECT_EQ(s.h.audio().countEffect(kClick), GetParam().silent ? 0 : 3);
    EXPECT_EQ(s.bar->lastItemSelected, s.itemByTag(5));
}

INSTANTIATE_TEST_SUITE_P(Sidebar, SidebarFlags,
                         ::testing::Values(FlagCase{"plain", false, false},
                                           FlagCase{"keepScale", true, false},
                                           FlagCase{"silent", false, true},
                                           FlagCase{"keepScaleAndSilent", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The offset may rest between 480 - 770 = -290 and 0. The first drag pulls the list to -390 and it
// springs back, so item 4 is under the same point again when the second drag begins.
TEST(Sidebar, ADragAlongTheListScrollsItAndSelectsNothing) {
    SidebarStage s;
    eng::Vec2 four = s.world(4);
    s.h.drag(four.x, four.y, four.x, four.y - 100, 0.2);
    s.h.advance(0.25);
    EXPECT_TRUE(s.picks.empty());
    EXPECT_FLOAT_EQ(s.bar->getContentOffset().y, -290)
        << "dragged past the top end, it settles back";
    s.h.drag(four.x, four.y, four.x, four.y + 150, 0.2);
    s.h.advance(0.25);
    EXPECT_TRUE(s.picks.empty());
    // -290 + 150 = -140, which is in range and needs no settling.
    EXPECT_FLOAT_EQ(s.bar->getContentOffset().y, -140) << "inside its range it stays";
}

struct CrossCase {
    const char* name;
    float dy;
    bool selected;
};
void PrintTo(const CrossCase& c, std::ostream* os) {
    *os << c.name;
}
class SidewaysOntoAnItem : public ::testing::TestWithParam<CrossCase> {};

// The touch starts on the bar itself, and the item takes it over when the finger arrives. The
// sideways way of 135 units does not count against the selection; only the distance along the list
// does.
TEST_P(SidewaysOntoAnItem, TakesTheTouchAndSelectsUnlessItTravelledTooFar) {
    SidebarStage s;
    eng::Vec2 four = s.world(4);
    eng::Vec2 home = s.itemByTag(4)->getPosition();
    // From the empty margin left of the item, across it.
    s.h.touch(TouchPhase::Began, 445, four.y);
    s.h.frame();
    // Item 4 spans x 500 to 600, so the finger goes from the margin at 445 straight onto it.
    s.h.touch(TouchPhase::Moved, 560, four.y);
    s.h.frame();
    s.h.touch(TouchPhase::Moved, 580, four.y + GetParam().dy);
    EXPECT_EQ(s.itemByTag(4)->getPosition(), home) << "the item does not follow";
    s.h.touch(TouchPhase::Ended, 580, four.y + GetParam().dy);
    EXPECT_EQ(!s.picks.empty(), GetParam().selected);
    if (GetParam().selected) {
        EXPECT_EQ(s.picks[0].first, 4);
    }
    s.h.advance(0.25);
    EXPECT_FLOAT_EQ(s.bar->getContentOffset().y, -290);
}

// The limit along the list is 20 units, included, and it applies upwards as well as downwards.
INSTANTIATE_TEST_SUITE_P(Sidebar, SidewaysOntoAnItem,
                         ::testing::Values(CrossCase{"level", 0, true},
                                           CrossCase{"twentyDown", -20, true},
                                           CrossCase{"twentyOneDown", -21, false},
                                           CrossCase{"twentyOneUp", 21, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Clearing has to reset the counters, the container's size and the responders along with the
// items, because the refill computes its positions from them.
TEST(Sidebar, ClearEmptiesTheListAndForgetsTheSelection) {
    SidebarStage s;
    eng::Vec2 four = s.world(4);
    s.tap(four.x, four.y);
    ASSERT_TRUE(s.bar->lastItemSelected);
    s.bar->clear();
    EXPECT_EQ(s.bar->totalItems, 0);
    EXPECT_FLOAT_EQ(s.bar->totalItemHeight, 0);
    EXPECT_FALSE(s.bar->lastItemSelected);
    // An empty list does not shrink to nothing: the container goes back to the size of the view.
    EXPECT_EQ(s.bar->container->getContentSize(), eng::Size(204, 480));
    EXPECT_EQ(s.bar->container->getChildrenCount(), 0u);
    // An item left among the responders could still answer a touch after it has gone from the
    // screen.
    EXPECT_TRUE(s.bar->container->responders().empty());
    s.tap(four.x, four.y);
    EXPECT_EQ(s.picks.size(), 1u) << "nothing left to select";
    s.fill();
    EXPECT_EQ(s.bar->totalItems, 11);
    // The same offset as after the first fill shows that no height was carried over.
    EXPECT_FLOAT_EQ(s.bar->getContentOffset().y, -290);
}

// The sweep takes a delay of 0.1 and a glide of 0.3, so it ends at 0.4. The checks fall at 0,
// 0.05, 0.25 and 0.55 seconds.
TEST(Sidebar, TheSweepShowsTheBottomThenGlidesToTheTop) {
    SidebarStage s;
    s.bar->scanThroughAnimate(0.1, 0.3);
    EXPECT_FLOAT_EQ(s.bar->getContentOffset().y, 0) << "the first items added, at once";
    s.h.advance(0.05);
    EXPECT_FLOAT_EQ(s.bar->getContentOffset().y, 0) << "waiting out the delay";
    s.h.advance(0.2);
    // Halfway through the glide only a wide band is checked, from -10 to -280, so the test does
    // not depend on the exact easing.
    EXPECT_LT(s.bar->getContentOffset().y, -10);
    EXPECT_GT(s.bar->getContentOffset().y, -280);
    s.h.advance(0.3);
    EXPECT_FLOAT_EQ(s.bar->getContentOffset().y, -290);
}

}  // namespace
