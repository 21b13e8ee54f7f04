// The scene shape: call-backs bound to their owner's lifetime, the root's touch block and
// the activity room's sliding sidebar with its guards.
#include "ui/activity_room.h"

#include <gtest/gtest.h>

#include "engine/bound.h"
#include "native/dialog.h"
#include "shell/common.h"
#include "support/harness.h"

using eng::Vec2;
using testing_support::Harness;

namespace {

// A room whose root holds a panel and a sidebar at the right edge, laid out shown.
struct RoomStage {
    Harness h{"iphone5"};
    std::shared_ptr<ActivityRoom> room;
    std::shared_ptr<eng::Sprite> panel;
    config_sidebar::SidebarPtr list;
    RoomStage() {
        EXPECT_TRUE(h.boot([this] {
            room = std::make_shared<ActivityRoom>();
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
