// The scene shape: call-backs bound to their owner's lifetime, the root's touch block and
// the activity room's sliding sidebar with its guards.
#include <gtest/gtest.h>

#include "engine/bound.h"
#include "native/dialog.h"
#include "scenes/home/scene_home.h"
#include "shell/common.h"
#include "shell/startup/game_entry.h"
#include "support/harness.h"
#include "ui/activity_room.h"
#include "ui/sliding_sidebar.h"

using eng::Vec2;
using testing_support::Harness;

namespace {

// A room with a sliding sidebar, as the makeup, dress-up and kitchen rooms are.
struct SidebarRoom : ActivityRoom, SlidingSidebar {};

// A room whose root holds a panel and a sidebar at the right edge, laid out shown.
struct RoomStage {
    Harness h{"iphone5"};
    std::shared_ptr<SidebarRoom> room;
    std::shared_ptr<eng::Sprite> panel;
    config_sidebar::SidebarPtr list;
    RoomStage() {
        EXPECT_TRUE(h.boot([this] {
            room = std::make_shared<SidebarRoom>();
            auto scene = SceneRoot::makeScene("scene_room", room);
            panel = eng::Sprite::create("menu/side-lady.png");
            float w = panel->getContentSize().width;
            float right = G::canvasOriginOr().x + G::canvasSizeOr().width;
            panel->setPosition(right - w / 2, G::visibleSize.height / 2);
            room->addChild(panel, 1);
            list = config_sidebar::createSidebar(204, 480, 10, 70);
            list->setPosition(right - w / 2, G::visibleSize.height / 2);
            room->addChild(list, 2);
            room->sidebar = list;
            room->sidebarPanel = panel;
            room->enableTouchDispatching(true);
            return scene;
        }));
    }
};

}  // namespace

TEST(BoundCallbacks, ACallbackWhoseNodeHasGoneDoesNothing) {
    Harness h;
    int calls = 0;
    std::function<bool(int)> kept;
    {
        auto node = eng::Node::create();
        kept = eng::bound(node, [&calls](eng::Node&, int n) {
            calls += n;
            return true;
        });
        EXPECT_TRUE(kept(2)) << "while the node lives the call-back runs";
        EXPECT_EQ(calls, 2);
    }
    EXPECT_FALSE(kept(5)) << "once the node is gone it answers the default";
    EXPECT_EQ(calls, 2);
}

TEST(BoundCallbacks, AResetAnsweredAfterTheRoomWasLeftDoesNothing) {
    RoomStage st;
    st.room->askForReset();
    ASSERT_TRUE(native::DialogHost::get().isOpen());
    std::weak_ptr<ActivityRoom> weak = st.room;
    eng::Director::get().replaceScene(testing_support::blankScene());
    st.room.reset();
    st.h.advance(0.1);
    EXPECT_TRUE(weak.expired()) << "nothing but the scene holds the room";
    native::DialogHost::get().answer("yes");
    st.h.advance(0.5);  // nothing to crash on, nothing run
}

TEST(ActivityRoomShape, TouchesAreRefusedWhileBlockedAndComeBackAfter) {
    RoomStage st;
    int began = 0;
    auto target = Layer::create();
    target->setContentSize(G::visibleSize);
    target->isTouchEnabled = true;
    target->touchBeganHandler = [&began](Layer*, Vec2) { return ++began, true; };
    st.room->addChild(target, 0);
    st.room->addToTouchResponders(target);
    st.room->blockTouches(1.7);
    st.h.tap(100, 100);
    EXPECT_EQ(began, 0);
    st.h.advance(1.6);
    st.h.tap(100, 100);
    EXPECT_EQ(began, 0) << "still within 1.7 s";
    st.h.advance(0.2);
    st.h.tap(100, 100);
    EXPECT_EQ(began, 1);
}

TEST(ActivityRoomShape, TheSidebarSlidesWithItsPanelAndIgnoresRequestsWhileSliding) {
    RoomStage st;
    float shownX = st.panel->getPosition().x;
    float w = st.panel->getContentSize().width;
    EXPECT_TRUE(st.room->sidebarShown());
    st.room->slideSidebar(false, true);
    EXPECT_FLOAT_EQ(st.panel->getPosition().x, shownX + w) << "hidden at once, one panel width out";
    EXPECT_FLOAT_EQ(st.list->getPosition().x, shownX + w);
    st.room->slideSidebar(false, false);
    EXPECT_EQ(st.list->getNumberOfRunningActions(), 0u) << "already hidden: nothing moves";

    st.room->slideSidebar(true, false);
    st.h.advance(0.1);
    st.room->slideSidebar(false, false);  // during the slide: ignored
    st.h.advance(0.15);
    EXPECT_FLOAT_EQ(st.panel->getPosition().x, shownX) << "the first slide wins";
    EXPECT_FLOAT_EQ(st.list->getPosition().x, shownX);

    st.list->scanThroughAnimate(0.1, 0.3);
    st.room->slideSidebar(false, false);  // waiting to scan through: ignored
    st.h.advance(0.3);
    EXPECT_FLOAT_EQ(st.panel->getPosition().x, shownX);
    st.room->slideSidebar(false, false);
    st.h.advance(0.3);
    EXPECT_FLOAT_EQ(st.panel->getPosition().x, shownX + w);
}

// In a landscape frame the home screen, the map and every room drew their portrait layout in
// the frame's left part, black on the right. Now a scene without a landscape layout of its own
// shows its portrait layout scaled to the frame's height and centred, its background continued
// to the frame's sides, and touches land where the player sees the pictures.
TEST(PortraitStage, ALandscapeFrameShowsThePortraitLayoutCentredWithTheSidesFilled) {
    struct Case {
        const char* device;
        eng::Size stage;
    } cases[] = {{"iphone4", {640, 960}}, {"iphone5", {640, 1136}}, {"ipad", {768, 1024}}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.device);
        Harness h(c.device, true);
        ASSERT_TRUE(h.boot(startup::firstSceneFactory()));
        h.advance(3);
        ASSERT_EQ(h.sceneName(), "scene_home");
        EXPECT_TRUE(G::onPortraitStage());
        EXPECT_FLOAT_EQ(G::visibleSize.width, c.stage.width);
        EXPECT_NEAR(G::visibleSize.height, c.stage.height, 0.5f);
        auto& d = eng::Director::get();
        eng::Rect view = d.viewRect();
        eng::Size frame = d.frameSize();
        EXPECT_NEAR(view.size.height, c.stage.height, 0.5f) << "scaled to the frame's height";
        EXPECT_NEAR(view.size.width / view.size.height, frame.width / frame.height, 1e-3);
        EXPECT_NEAR(view.minX() + view.size.width / 2, c.stage.width / 2, 0.5f) << "centred";

        // The frame's side columns show the backdrop, not black.
        d.drawFrame(true);
        std::vector<uint32_t> px;
        int w = 0, hgt = 0;
        ASSERT_TRUE(d.readPixels(px, w, hgt));
        for (int x : {2, w - 3}) {
            int black = 0;
            for (int y = 0; y < hgt; ++y)
                black += (px[static_cast<size_t>(y) * w + x] & 0xFFFFFF) == 0;
            EXPECT_LT(black, hgt / 20) << "column " << x;
        }

        // A click on the pixel where lady 1 shows touches her: her caption comes.
        auto root = std::dynamic_pointer_cast<Layer>(h.scene()->getChildren().front());
        auto lady = childByTags(root, {scene_home::TAG_LADIES, scene_home::TAG_LADY + 1});
        auto caption = childByTags(root, {scene_home::TAG_LADIES, scene_home::TAG_CAPTION + 1});
        ASSERT_TRUE(lady && caption);
        eng::Vec2 at = lady->getPosition() + eng::Vec2(0, 150);
        float scale = frame.width / view.size.width;
        int pxX = static_cast<int>((at.x - view.minX()) * scale),
            pxY = static_cast<int>(frame.height - (at.y - view.minY()) * scale);
        eng::Vec2 world = h.host().windowToWorld(pxX, pxY);
        EXPECT_NEAR(world.x, at.x, 2);
        EXPECT_NEAR(world.y, at.y, 2);
        h.tap(world.x, world.y);
        h.advance(1);
        EXPECT_NEAR(caption->getScale(), 1.0f, 1e-4);

        // The loading scene has a landscape layout of its own; the map is on the stage again.
        h.tap(world.x, world.y);
        h.advance(0.2);
        ASSERT_EQ(h.sceneName(), "scene_loading");
        EXPECT_FALSE(G::onPortraitStage());
        EXPECT_GT(G::visibleSize.width, G::visibleSize.height);
        EXPECT_FLOAT_EQ(d.viewRect().minX(), 0);
        h.advance(8);
        ASSERT_EQ(h.sceneName(), "scene_map");
        EXPECT_TRUE(G::onPortraitStage());
        EXPECT_FLOAT_EQ(G::visibleSize.width, c.stage.width);
    }
}
