// In a landscape frame, on a phone and the tablet: the show goes on to the frame's sides on every
// stage as the other scenes do; the sides show backdrop only (the map without its roads, the
// kitchen and the chocolate shop without an empty box); every popup and the grown-ups' gate dim
// the whole frame and hold back touches there ("My pictures", a page of its own, dims the sides).
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "art/plain_sides.h"
#include "engine/sprite.h"
#include "popups/config_popup.h"
#include "popups/grownup_gate.h"
#include "popups/picture_album.h"
#include "scenes/chocolate/scene_chocolate.h"
#include "scenes/home/scene_home.h"
#include "scenes/map/scene_map.h"
#include "scenes/show/scene_show.h"
#include "shell/common.h"
#include "shell/startup/game_entry.h"
#include "support/harness.h"
#include "ui/popup_presenter.h"
#include "ui/scene_root.h"

using testing_support::Harness;

namespace {

const char* const kDevices[] = {"iphone5", "ipad"};

std::shared_ptr<SceneRoot> rootOf(Harness& h) {
    return std::dynamic_pointer_cast<SceneRoot>(h.scene()->getChildren().front());
}

// The pictures the sides show.
std::vector<std::string> sidePictures(Harness& h) {
    std::vector<std::string> out;
    if (auto sides = rootOf(h)->getChildByTag(SceneRoot::TAG_BACKDROP))
        for (auto& c : sides->getChildren())
            if (auto s = std::dynamic_pointer_cast<eng::Sprite>(c)) out.push_back(s->assetPath());
    return out;
}

// The frame's outermost columns: how many of their pixels are black, and how bright they are.
struct Sides {
    int black = 0, pixels = 0;
    double brightness = 0;
};
Sides sides() {
    auto& d = eng::Director::get();
    d.drawFrame(true);
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    Sides s;
    if (!d.readPixels(px, w, h)) return s;
    for (int x : {2, w - 3})
        for (int y = 0; y < h; ++y) {
            uint32_t p = px[static_cast<size_t>(y) * w + x];
            s.black += (p & 0xFFFFFF) == 0;
            s.brightness += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
            ++s.pixels;
        }
    if (s.pixels) s.brightness /= s.pixels;
    return s;
}

void bootInto(Harness& h, const std::function<GameScenePtr()>& scene) {
    EXPECT_TRUE(h.boot([scene] {
        startup::firstSceneFactory();
        G::characterId = 1;
        return scene();
    }));
    h.advance(3);
}

}  // namespace

TEST(Landscape, TheShowGoesOnToTheSidesOnEveryStage) {
    for (const char* device : kDevices) {
        SCOPED_TRACE(device);
        Harness h(device, true);
        bootInto(h, [] {
            G::sceneId = 1;
            return scene_show::create();
        });
        auto show = scene_show::current();
        ASSERT_TRUE(show);
        size_t d = static_cast<size_t>(G::deviceClassIndex());
        for (int stage : {1, 2, 3}) {
            SCOPED_TRACE("stage " + std::to_string(stage));
            std::string background =
                scene_show::stages()[static_cast<size_t>(stage - 1)].backgrounds[d];
            auto pictures = sidePictures(h);
            ASSERT_FALSE(pictures.empty()) << "black bars beside the stage";
            for (auto& p : pictures) EXPECT_EQ(p, plain_sides::sideOf(background));
            Sides s = sides();
            EXPECT_LT(s.black, s.pixels / 20);
            show->nextStageTapped();
            h.advance(0.6);
        }
    }
}

TEST(Landscape, TheSidesShowBackdropOnlyAndNoPropsThatLookUsable) {
    struct Case {
        const char* name;
        std::function<GameScenePtr()> create;
        std::array<const char*, 3> background;
    } cases[] = {
        {"the map", scene_map::create, {"map/i4.png", "map/i5.png", "map/ipad.png"}},
        {"the kitchen",
         scene_chocolate::create,
         {"backgrounds/chocolate-1.png", "backgrounds/chocolate-2.png",
          "backgrounds/chocolate-3.png"}},
    };
    for (const char* device : kDevices)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " on " + device);
            Harness h(device, true);
            bootInto(h, c.create);
            std::string background = c.background[static_cast<size_t>(G::deviceClassIndex())];
            auto pictures = sidePictures(h);
            ASSERT_FALSE(pictures.empty());
            EXPECT_NE(plain_sides::sideOf(background), background) << "it has a plain picture";
            for (auto& p : pictures) EXPECT_EQ(p, "sides/" + background);
        }
}

// The gate and a room's popup dim the sides as much as the middle, and a tap on a side
// reaches the popup (the gate closes), not the scene under it.
TEST(Landscape, ThePopupsDimTheWholeFrame) {
    for (const char* device : kDevices) {
        SCOPED_TRACE(device);
        {
            Harness h(device, true);
            bootInto(h, scene_home::create);
            double before = sides().brightness;
            grownup_gate::ask("a test address", [] {});
            h.advance(0.5);
            ASSERT_TRUE(grownup_gate::openGate());
            EXPECT_LT(sides().brightness, before * 0.6) << "the gate's dim";
            eng::Rect view = eng::Director::get().viewRect();
            h.tap(view.minX() + 4, view.minY() + view.size.height / 2);
            h.advance(0.5);
            EXPECT_FALSE(grownup_gate::openGate()) << "a tap on a side closes the gate";
            EXPECT_EQ(h.sceneName(), "scene_home");
            h.advance(0.5);
            picture_album::open(rootOf(h));
            h.advance(0.5);
            ASSERT_TRUE(picture_album::openAlbum());
            EXPECT_LT(sides().brightness, before * 0.6) << "My pictures dims the sides";
        }
        Harness room(device, true);
        bootInto(room, [] {
            G::sceneId = 1;
            return scene_show::create();
        });
        double before = sides().brightness;
        G::showPopup(config_popup::createRateUs, rootOf(room), false);
        room.advance(0.5);
        EXPECT_LT(sides().brightness, before * 0.6) << "the rate popup's dim";
    }
}
