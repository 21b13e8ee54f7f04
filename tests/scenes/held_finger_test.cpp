// A finger that is still down when a room leaves: children tap the way on and at once put a
// finger on the lady again. The made-up face travels on to the next rooms and comes back to
// the makeup room, which must take touches on every later visit. Played on every device
// class, by the harness and by a player script.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "art/geometry.h"
#include "scenes/makeup/scene_makeup.h"
#include "shell/common.h"
#include "shell/startup/game_entry.h"
#include "shell/startup/script.h"
#include "support/harness.h"

using eng::TouchPhase;
using eng::Vec2;
using testing_support::Harness;
namespace mk = scene_makeup;

namespace {

const char* const kDevices[] = {"iphone4", "iphone5", "ipad", "android", "desktop"};

Vec2 centreOf(const eng::NodePtr& n) {
    eng::Rect r = startup::worldRect(*n);
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

// The makeup room, straight from start-up, with its bench settled on page 1.
struct Room {
    Harness h;
    explicit Room(const char* device) : h(device) {
        EXPECT_TRUE(h.boot([] {
            startup::firstSceneFactory();
            return mk::create();
        }));
        h.advance(2);
    }
    Vec2 face() {
        auto holder = mk::current()->holder.lock();
        return holder->convertToWorldSpace(
            Vec2(geometry::FACE_CHEEK_LEFT.x, geometry::FACE_CHEEK_LEFT.y));
    }
    Vec2 benchMiddle() { return centreOf(mk::current()->toolBench.lock()); }
    // Taps the topmost picture drawn from the asset, as a finger would.
    void tapPicture(const std::string& asset) {
        auto n = startup::findTopmostDrawing(h.scene(), asset);
        ASSERT_TRUE(n) << "nothing draws " << asset << " in " << h.sceneName();
        Vec2 c = centreOf(n);
        h.tap(c.x, c.y);
    }
};

class HeldFinger : public ::testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(HeldFinger, OnTheFaceWhileTheMakeupRoomLeavesLeavesTheRoomPlayableOnTheNextVisit) {
    Room room(GetParam());
    auto bench = mk::current()->toolBench.lock();
    Vec2 mid = room.benchMiddle();
    for (int guard = 0; guard < 8 && bench->currentPage != bench->pages; ++guard) {
        room.h.drag(mid.x + 150, mid.y, mid.x - 150, mid.y, 0.2);
        room.h.advance(0.6);
    }
    ASSERT_EQ(bench->currentPage, bench->pages);
    room.tapPicture("menu/29a.png");
    Vec2 face = room.face();
    ASSERT_TRUE(room.h.touch(TouchPhase::Began, face.x, face.y)) << "the face takes the finger";
    bench.reset();
    room.h.advance(2);
    ASSERT_EQ(room.h.sceneName(), "scene_dress");
    room.h.touch(TouchPhase::Ended, face.x, face.y);  // lifted in the dress-up room
    room.h.advance(1);

    room.tapPicture("menu/4.png");  // the dress-up room's way to the map
    room.h.advance(6);
    ASSERT_EQ(room.h.sceneName(), "scene_map");
    room.tapPicture("map/button/makeup.png");
    room.h.advance(6);
    ASSERT_EQ(room.h.sceneName(), "scene_makeup");
    room.h.advance(2);

    Vec2 again = room.face();
    EXPECT_TRUE(room.h.touch(TouchPhase::Began, again.x, again.y))
        << "the face takes a finger on its next visit";
    room.h.touch(TouchPhase::Ended, again.x, again.y);
    room.h.advance(0.5);
    room.tapPicture("menu/4.png");
    room.h.advance(6);
    EXPECT_EQ(room.h.sceneName(), "scene_map") << "the room's map button still works";
}

// The same visit as a player script: the numbers are the device's own canvas coordinates.
TEST_P(HeldFinger, OnTheFaceWhileTheMakeupRoomLeavesInAPlayerScript) {
    Room room(GetParam());
    Vec2 o = G::canvasOriginOr();
    Vec2 face = room.face() - o, mid = room.benchMiddle() - o;
    char swipe[96], touchFace[64];
    std::snprintf(swipe, sizeof swipe, "drag %.0f %.0f %.0f %.0f 0.2\nwait 0.6\n", mid.x + 150,
                  mid.y, mid.x - 150, mid.y);
    std::snprintf(touchFace, sizeof touchFace, "%.0f %.0f\n", face.x, face.y);
    std::string script;
    for (int i = 1; i < mk::current()->toolBench.lock()->pages; ++i) script += swipe;
    script += "tapimage menu/29a.png\n";
    script += std::string("touch began ") + touchFace + "wait 2\n";
    script += std::string("touch ended ") + touchFace + "wait 1\n";
    script += "tapimage menu/4.png\nwait 6\n";
    script += "tapimage map/button/makeup.png\nwait 8\n";
    script += std::string("tap ") + touchFace + "wait 0.5\n";
    script += "tapimage menu/4.png\nwait 6\n";
    // Only the map draws its places: the script fails here if the room took no touch.
    script += "tapimage map/button/spa.png\nwait 0.2\n";

    std::vector<std::string> errors;
    startup::ScriptRunner runner(room.h.host(), startup::parseScript(script, &errors), "");
    ASSERT_TRUE(errors.empty()) << errors.front();
    for (int frames = 0; runner.beforeFrame() && frames < 60 * 120; ++frames) room.h.frame();
    EXPECT_TRUE(runner.finished());
    EXPECT_EQ(runner.failures(), 0) << "the script stopped in " << room.h.sceneName();
    EXPECT_FALSE(room.h.log().contains("no visible node draws map/button/spa.png"));
}

INSTANTIATE_TEST_SUITE_P(EveryDevice, HeldFinger, ::testing::ValuesIn(kDevices));
