// The game's waits, each held to one frame either side: what the player does starts the
// clock, and one frame before the wait is over nothing has happened yet, one frame after it
// has. Game time only: the harness steps whole frames of 1/60 s.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "native/dialog.h"
#include "scenes/chocolate/scene_chocolate.h"
#include "scenes/dress/lady_figure.h"
#include "scenes/dress/scene_dress.h"
#include "scenes/show/scene_show.h"
#include "shell/common.h"
#include "shell/startup/game_entry.h"
#include "support/harness.h"
#include "ui/menu/menu_layer.h"

using eng::TouchPhase;
using eng::Vec2;
using testing_support::Harness;
namespace dr = scene_dress;
namespace ch = scene_chocolate;
namespace sh = scene_show;

namespace {

constexpr double FRAME = 1.0 / 60;

// A press and release at the node's centre, in the same instant.
void press(Harness& h, const eng::NodePtr& n) {
    ASSERT_TRUE(n);
    eng::Size s = n->getContentSize();
    Vec2 c = n->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
    h.touch(TouchPhase::Began, c.x, c.y);
    h.touch(TouchPhase::Ended, c.x, c.y);
}

MenuLayerPtr menuOf(Harness& h) {
    std::function<MenuLayerPtr(const eng::NodePtr&)> find = [&](const eng::NodePtr& n) {
        if (auto m = std::dynamic_pointer_cast<MenuLayer>(n)) return m;
        for (auto& c : n->getChildren())
            if (auto m = find(c)) return m;
        return MenuLayerPtr{};
    };
    return find(h.scene());
}

struct Wait {
    const char* what;
    double seconds;
    std::function<GameScenePtr()> room;
    // What the player does when the clock starts.
    std::function<void(Harness&)> act;
    // Whether what waits has happened (a probe may press again: a press that is ignored
    // changes nothing).
    std::function<bool(Harness&)> happened;
};

}  // namespace

TEST(Waits, EachIsOverNeitherAFrameEarlyNorAFrameLate) {
    const Wait waits[] = {
        {"the show's stages change again after 0.5 s", 0.5, sh::create,
         [](Harness& h) { press(h, sh::current()->nextStage.lock()); },
         [](Harness& h) {
             int before = sh::current()->stage;
             press(h, sh::current()->nextStage.lock());
             return sh::current()->stage != before;
         }},
        {"the show's map button leaves 1 s after its press", 1.0, sh::create,
         [](Harness&) { sh::current()->mapTapped(); },
         [](Harness& h) { return h.sceneName() != "scene_show"; }},
        {"the dress-up reset acts 0.2 s after yes", 0.2, dr::create,
         [](Harness&) {
             auto room = dr::current();
             room->itemChosen(dr::dressCategories()[7], 2);  // a cap
             room->menu.lock()->onReset();
             native::DialogHost::get().answer("yes");
         },
         [](Harness&) {
             return !lady_figure::slotShown(*dr::current()->figure.lock(), lady_figure::_tagCap);
         }},
        {"touches are taken again 1.7 s after the reset acted", 0.2 + 1.7, dr::create,
         [](Harness&) {
             dr::current()->menu.lock()->onReset();
             native::DialogHost::get().answer("yes");
         },
         [](Harness&) { return !dr::current()->touchesBlocked(); }},
        {"the dress-up blink stops 2 s after a choice", 2.0, dr::create,
         [](Harness&) { dr::current()->itemChosen(dr::dressCategories()[2], 3); },
         [](Harness&) { return !dr::current()->blink.lock()->isActive(); }},
        {"the kitchen's blink stops 2 s after a choice", 2.0, ch::create,
         [](Harness&) { ch::current()->applyChocolateItem(config_chocolate::Kind::Paper, 2); },
         [](Harness&) { return !ch::current()->blink.lock()->isActive(); }},
        {"an area button takes a press again 1 s after its release", 1.0, ch::create,
         [](Harness& h) { press(h, ch::current()->state.areaButtons[1].lock()); },
         [](Harness& h) {
             int clicks = h.audio().countEffect("sfx/common/menu-item-click.mp3");
             press(h, ch::current()->state.areaButtons[1].lock());
             return h.audio().countEffect("sfx/common/menu-item-click.mp3") > clicks;
         }},
        {"the close button takes touches again 0.5 s after its release", 0.5, dr::create,
         [](Harness& h) { press(h, dr::current()->close.lock()); },
         [](Harness&) { return dr::current()->close.lock()->isTouchEnabled; }},
        {"the menu button takes a second press after 0.6 s", 0.6, ch::create,
         [](Harness& h) { press(h, menuOf(h)->button(MenuLayer::typeMenu)); },
         [](Harness& h) {
             press(h, menuOf(h)->button(MenuLayer::typeMenu));
             return !menuOf(h)->isExpanded;
         }},
    };
    for (const Wait& w : waits) {
        SCOPED_TRACE(w.what);
        Harness h("iphone5");
        ASSERT_TRUE(h.boot([&w] {
            startup::firstSceneFactory();
            G::characterId = 1;
            G::sceneId = 1;
            return w.room();
        }));
        h.advance(2);  // the room has come on screen and takes touches
        w.act(h);
        h.advance(w.seconds - FRAME);
        EXPECT_FALSE(w.happened(h)) << "a frame early";
        h.advance(2 * FRAME);
        EXPECT_TRUE(w.happened(h)) << "a frame late";
    }
}
