// The way on for a child who cannot read, played on every device class: after four choices in
// a room (and, where a sidebar covers the bench, once its X has closed it) the bench brings its
// next button into view; after 20 s without a touch it does too; never while a finger is down;
// and the spa and the makeup room keep what the child made where it was.
#include "ui/way_on.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "art/geometry.h"
#include "scenes/chocolate/scene_chocolate.h"
#include "scenes/dress/scene_dress.h"
#include "scenes/makeup/config_bench.h"
#include "scenes/makeup/scene_makeup.h"
#include "scenes/spa/scene_spa.h"
#include "shell/common.h"
#include "shell/startup/game_entry.h"
#include "support/harness.h"
#include "support/nodes.h"

using testing_support::centreOf;
using testing_support::Harness;
using testing_support::worldBox;

namespace {

const char* const kDevices[] = {"iphone4", "iphone5", "ipad"};

void tapNode(Harness& h, const eng::NodePtr& n) {
    ASSERT_TRUE(n);
    eng::Vec2 p = centreOf(n);
    h.tap(p.x, p.y);
}
bool inside(const eng::Rect& inner, const eng::Rect& outer) {
    return inner.origin.x >= outer.origin.x - 1 && inner.origin.y >= outer.origin.y - 1 &&
           inner.maxX() <= outer.maxX() + 1 && inner.maxY() <= outer.maxY() + 1;
}
eng::Rect canvas() {
    eng::Vec2 o = G::canvasOriginOr();
    eng::Size s = G::canvasSizeOr();
    return eng::Rect(o.x, o.y, s.width, s.height);
}

// The next button wholly on the screen: inside the canvas and, for a row, inside its view.
::testing::AssertionResult nextButtonOnScreen(const eng::NodePtr& button,
                                              const ScrollLayerPtr& bench) {
    if (!button) return ::testing::AssertionFailure() << "no next button";
    eng::Rect r = worldBox(button);
    if (!inside(r, canvas()))
        return ::testing::AssertionFailure()
               << "the next button lies at x " << r.origin.x << ", beyond the canvas";
    if (!bench->paginated && !inside(r, worldBox(bench->scrollView)))
        return ::testing::AssertionFailure()
               << "the next button lies at x " << r.origin.x << ", outside the row's view";
    return ::testing::AssertionSuccess();
}

// Taps the first four items of the sidebar that show in its view, going round them again
// where fewer show.
void chooseFourFromSidebar(Harness& h, const config_sidebar::SidebarPtr& list, int removeTag) {
    ASSERT_TRUE(list);
    eng::Rect view = worldBox(list->scrollView);
    std::vector<eng::NodePtr> shown;
    for (auto& item : list->container->getChildren())
        if (item->getTag() != removeTag && inside(worldBox(item), view)) shown.push_back(item);
    ASSERT_FALSE(shown.empty()) << "no item of the sidebar shows";
    for (int i = 0; i < 4; ++i) {
        tapNode(h, shown[static_cast<size_t>(i) % shown.size()]);
        h.advance(0.6);
    }
}

// One room of the table: how to come in, make four choices, and find the bench and its button.
struct Room {
    const char* name;
    std::function<GameScenePtr()> create;
    std::function<void(Harness&)> fourChoices;
    std::function<ScrollLayerPtr()> bench;
    std::function<eng::NodePtr()> next;
};

std::shared_ptr<scene_dress::DressScene> dress() {
    return scene_dress::current();
}
std::shared_ptr<scene_chocolate::ChocolateScene> kitchen() {
    return scene_chocolate::current();
}

const std::vector<Room>& rooms() {
    static const std::vector<Room> r = {
        {"the dress-up room", scene_dress::create,
         [](Harness& h) {
             auto room = dress();
             tapNode(h, room->iconBench.lock()->container->getChildByTag(1));
             h.advance(0.8);
             chooseFourFromSidebar(h, room->sidebarList(), scene_dress::TAG_REMOVE_ENTRY);
             tapNode(h, room->close.lock());
         },
         [] { return ScrollLayerPtr(dress()->iconBench.lock()); },
         [] {
             return dress()->iconBench.lock()->container->getChildByTag(
                 config_bench::TAG_NEXT_BUTTON);
         }},
        {"the kitchen", scene_chocolate::create,
         [](Harness& h) {
             auto room = kitchen();
             tapNode(h, room->state.bench.lock()->container->getChildByTag(1));
             h.advance(0.8);
             chooseFourFromSidebar(h, room->state.sidebar.lock(),
                                   scene_chocolate::TAG_REMOVE_ENTRY);
             tapNode(h, room->close.lock());
         },
         [] { return ScrollLayerPtr(kitchen()->state.bench.lock()); },
         [] {
             return kitchen()->state.bench.lock()->container->getChildByTag(
                 config_bench::TAG_NEXT_BUTTON);
         }},
        {"the makeup room", scene_makeup::create,
         [](Harness& h) {
             auto room = scene_makeup::current();
             tapNode(h, room->tool("hair"));
             h.advance(0.8);
             chooseFourFromSidebar(h, room->sidebarList(), scene_makeup::TAG_REMOVE);
         },
         [] { return ScrollLayerPtr(scene_makeup::current()->toolBench.lock()); },
         [] { return eng::NodePtr(scene_makeup::current()->tool("next")); }},
        {"the spa", scene_spa::create,
         [](Harness& h) {
             // The sponge four times from the bench over her face and back.
             auto sponge = scene_spa::current()->toolNamed("sponge");
             ASSERT_TRUE(sponge);
             eng::Vec2 at = centreOf(sponge);
             eng::Vec2 face = G::canvasOriginOr() + eng::Vec2(G::canvasSizeOr().width / 2, 600);
             for (int i = 0; i < 4; ++i) {
                 h.drag(at.x, at.y, face.x, face.y, 0.5);
                 h.advance(0.5);
             }
         },
         [] { return ScrollLayerPtr(scene_spa::current()->bench.lock()); },
         [] { return eng::NodePtr(scene_spa::current()->toolNamed("next")); }},
    };
    return r;
}

struct InRoom {
    Harness h;
    InRoom(const char* device, const Room& room) : h(device) {
        EXPECT_TRUE(h.boot([&room] {
            startup::firstSceneFactory();
            G::characterId = 2;
            return room.create();
        }));
        h.advance(2);
    }
};

}  // namespace

TEST(WayOn, AfterFourChoicesTheNextButtonComesIntoViewOnEveryDevice) {
    for (const char* device : kDevices)
        for (const Room& room : rooms()) {
            SCOPED_TRACE(std::string(room.name) + " on " + device);
            InRoom in(device, room);
            ASSERT_FALSE(nextButtonOnScreen(room.next(), room.bench()))
                << "the next button already showed before any choice";
            room.fourChoices(in.h);
            in.h.advance(1.5);
            EXPECT_TRUE(nextButtonOnScreen(room.next(), room.bench()));
        }
}

TEST(WayOn, AfterTwentySecondsWithoutATouchTheNextButtonComesIntoView) {
    for (const char* device : kDevices)
        for (const Room& room : rooms()) {
            SCOPED_TRACE(std::string(room.name) + " on " + device);
            InRoom in(device, room);
            in.h.advance(17.5);  // 19.5 s after the room came on screen
            EXPECT_FALSE(nextButtonOnScreen(room.next(), room.bench())) << "too early";
            in.h.advance(1.5);
            EXPECT_TRUE(nextButtonOnScreen(room.next(), room.bench()));
            // There it stays, however long she waits.
            in.h.advance(40);
            EXPECT_TRUE(nextButtonOnScreen(room.next(), room.bench()));
        }
}

// The bench keeps still under a finger: held down right after the fourth choice, held down
// through the idle time, or coming down while the bench glides.
TEST(WayOn, TheBenchNeverMovesWhileAFingerIsDown) {
    for (const char* device : kDevices)
        for (const Room& room : rooms()) {
            SCOPED_TRACE(std::string(room.name) + " on " + device);
            InRoom in(device, room);
            Harness& h = in.h;
            room.fourChoices(h);
            // A finger on the background at once, held for half a minute.
            eng::Vec2 rest = G::canvasOriginOr() + eng::Vec2(G::canvasSizeOr().width * 0.3f,
                                                             G::canvasSizeOr().height * 0.6f);
            h.touch(eng::TouchPhase::Began, rest.x, rest.y);
            h.advance(0.5);  // the bench slides back up meanwhile
            eng::Vec2 held = room.bench()->getContentOffset();
            for (int i = 0; i < 30; ++i) {
                h.advance(1);
                ASSERT_EQ(room.bench()->getContentOffset().x, held.x)
                    << "moved after " << i + 1.5 << " s under a finger";
            }
            h.touch(eng::TouchPhase::Ended, rest.x, rest.y);
            // Lifted: on its way, and a finger coming down stops it where it is.
            h.advance(WayOn::SETTLE_SECONDS + 0.2);
            h.touch(eng::TouchPhase::Began, rest.x, rest.y);
            eng::Vec2 caught = room.bench()->getContentOffset();
            EXPECT_NE(caught.x, held.x) << "the bench had not set out";
            h.advance(2);
            EXPECT_EQ(room.bench()->getContentOffset().x, caught.x);
            h.touch(eng::TouchPhase::Ended, rest.x, rest.y);
            // Lifted again, the bench goes on to its end.
            h.advance(WayOn::SETTLE_SECONDS + WayOn::GLIDE_SECONDS + 0.2);
            EXPECT_TRUE(nextButtonOnScreen(room.next(), room.bench()));
        }
}

// Turning to the last page by itself runs no page change: a slice on her eye stays on it, the
// mask she painted stays on her face, the slices' place on the bench stays empty.
TEST(WayOn, TheSpaKeepsEveryTreatmentAndToolWhereItWas) {
    for (const char* device : kDevices) {
        SCOPED_TRACE(device);
        InRoom in(device, rooms()[3]);
        Harness& h = in.h;
        auto spa = scene_spa::current();
        auto bench = spa->bench.lock();
        eng::Vec2 b = centreOf(bench);
        for (int page = 1; page < 4; ++page) {
            h.drag(b.x + 200, b.y, b.x - 200, b.y, 0.3);
            h.advance(0.5);
        }
        ASSERT_EQ(bench->currentPage, 4);
        // The mask brush over her cheeks, then a slice onto her left eye.
        auto brush = spa->toolNamed("mask-brush");
        eng::Vec2 at = centreOf(brush);
        geometry::Rect e = geometry::SPA_EYE_AREA_LEFT[static_cast<size_t>(G::deviceClassIndex())];
        eng::Vec2 eyeCentre = G::canvasOriginOr() + eng::Vec2(static_cast<float>(e.x + e.w / 2),
                                                              static_cast<float>(e.y + e.h / 2));
        h.touch(eng::TouchPhase::Began, at.x, at.y);
        for (int i = 1; i <= 30; ++i) {
            h.touch(eng::TouchPhase::Moved, at.x + (eyeCentre.x - at.x) * i / 30.0f,
                    at.y + (eyeCentre.y - 120 - at.y) * i / 30.0f);
            h.frame();
        }
        h.touch(eng::TouchPhase::Ended, eyeCentre.x, eyeCentre.y - 120);
        h.advance(0.5);
        auto mask = spa->scratch(scene_spa::TAG_MASK);
        float painted = mask->getPercentageTransparent();
        ASSERT_LT(painted, 1.0f) << "the mask brush painted nothing";
        auto slice = spa->toolNamed("cucumber-1");
        eng::Vec2 s = centreOf(slice);
        h.drag(s.x, s.y, eyeCentre.x, eyeCentre.y, 0.6);
        h.advance(0.5);
        auto eyeMask = spa->picture(scene_spa::TAG_EYE_MASK_LEFT);
        ASSERT_TRUE(eyeMask->isVisible()) << "the slice did not go onto her eye";

        h.advance(21);  // 20 s without a touch
        EXPECT_EQ(bench->currentPage, 5);
        EXPECT_TRUE(nextButtonOnScreen(spa->toolNamed("next"), bench));
        EXPECT_TRUE(eyeMask->isVisible()) << "the slice left her eye";
        EXPECT_FALSE(slice->isVisible()) << "the slice came back to the bench";
        EXPECT_EQ(mask->getPercentageTransparent(), painted) << "the mask was washed off";
    }
}

// She moves the bench back: it stays where she put it, and only a long wait brings it back.
TEST(WayOn, TheBenchStaysWhereTheChildMovesIt) {
    for (const char* device : kDevices) {
        SCOPED_TRACE(device);
        InRoom in(device, rooms()[0]);
        Harness& h = in.h;
        auto r = rooms()[0];
        r.fourChoices(h);
        h.advance(1.5);
        ASSERT_TRUE(nextButtonOnScreen(r.next(), r.bench()));
        eng::Vec2 b = centreOf(r.bench());
        for (int i = 0; i < 4; ++i) {
            h.drag(b.x - 250, b.y, b.x + 250, b.y, 0.3);
            h.advance(0.5);
        }
        EXPECT_EQ(r.bench()->getContentOffset().x, 0) << "the row is back at its start";
        // The last drag ended half a second ago: the way on comes 20 s after it, not before.
        h.advance(20 - 0.5 - 1);
        EXPECT_EQ(r.bench()->getContentOffset().x, 0) << "a second before 20 s";
        h.advance(2.5);
        EXPECT_TRUE(nextButtonOnScreen(r.next(), r.bench()))
            << "20 s without a touch show the way on";
    }
}
