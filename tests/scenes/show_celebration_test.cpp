// The show's celebration and the camera's flash, played as stories: every way into a stage
// dims it, sends the light to her, throws confetti, cheers and makes her hop, all over within
// three seconds; a finger takes her out of her hop; the stage's own music and voice play as
// before; the flash lights the screen but never the picture.
#include "scenes/show/show_celebration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/particles.h"
#include "native/dialog.h"
#include "popups/config_popup.h"
#include "scenes/chocolate/scene_chocolate.h"
#include "scenes/map/scene_map.h"
#include "scenes/show/scene_show.h"
#include "shell/common.h"
#include "shell/startup/game_entry.h"
#include "shell/startup/script.h"
#include "support/harness.h"
#include "support/nodes.h"

using eng::TouchPhase;
using eng::Vec2;
using testing_support::centreOf;
using testing_support::findTag;
using testing_support::Harness;
namespace sh = scene_show;
namespace cel = show_celebration;

namespace {

// The tolerance for timings below is given in these: two frames are about 0.033 s.
constexpr double kFrame = 1.0 / 60;

// Steps frames until the show runs; answers the game time it came on screen.
double untilShow(Harness& h, double most = 10) {
    // Counted in game time, not real time, so a slow machine does not run out of it.
    double start = h.time();
    while (h.sceneName() != "scene_show" && h.time() - start < most) h.frame();
    // Reached on giving up as well, so the caller must still check that the show is there.
    return h.time();
}

// Time of the first effect played at or after `from`, or -1.
double playedAt(Harness& h, const std::string& path, double from) {
    // The log is in playing order, so the first match is the earliest. The small slack lets a
    // sound played at the very moment asked for count despite rounding.
    for (auto& e : h.audio().events)
        if (e.kind == "effect" && e.path == path && e.time >= from - 1e-9) return e.time;
    return -1;
}

// Counts the particles of systems directly under the celebration's node. Other children fail the
// cast and are passed over, and without the node the answer is 0.
int liveParticles(const sh::ShowScene& show) {
    auto c = show.getChildByTag(cel::TAG_CELEBRATION);
    int n = 0;
    if (c)
        for (auto& child : c->getChildren())
            if (auto ps = std::dynamic_pointer_cast<eng::ParticleSystem>(child))
                n += static_cast<int>(ps->particleCount());
    return n;
}

// The show opened on a stage straight away, past its first celebration when asked.
struct Show {
    // Declared before the room, so it is destroyed after it: the test lets go of the show before
    // the game goes.
    Harness h;
    std::shared_ptr<sh::ShowScene> room;
    double opened = 0;
    // ASSERT cannot be used in a constructor, as it returns from the function, so failures here
    // are EXPECTs and the test's body still runs after one.
    explicit Show(int stage, const char* device = "iphone5") : h(device) {
        EXPECT_TRUE(h.boot([stage] {
            startup::firstSceneFactory();
            // Set before the show is created, which opens on this stage.
            G::sceneId = stage;
            return sh::create();
        }));
        // The zero point for the tests' timings: they advance to opened plus some offset.
        opened = h.time();
        room = sh::current();
        EXPECT_TRUE(room);
    }
    void pastTheCelebration() { h.advance(cel::LENGTH + 0.2); }
    void tapButton(const std::weak_ptr<ButtonLayer>& b) {
        // The button must still be alive; the pointer is not checked after locking.
        Vec2 c = centreOf(b.lock());
        h.tap(c.x, c.y);
    }
};

}  // namespace

// From the kitchen, the map and the next-stage button: the same celebration each time.
TEST(ShowCelebration, EveryWayIntoAStageCelebratesHerAndIsOverWithinThreeSeconds) {
    struct Way {
        const char* name;
        int stage;
        std::function<double(Harness&)> go;  // answers when the stage opened
    } ways[] = {
        {"the kitchen's next button", 1,
         [](Harness& h) {
             EXPECT_TRUE(h.boot([] {
                 startup::firstSceneFactory();
                 return scene_chocolate::create();
             }));
             h.advance(2);
             scene_chocolate::current()->goToShow();
             return untilShow(h);
         }},
        {"the map's street place", 2,
         [](Harness& h) {
             EXPECT_TRUE(h.boot([] {
                 startup::firstSceneFactory();
                 return scene_map::create();
             }));
             h.advance(2);
             auto root = h.scene()->getChildren().front();
             Vec2 at = root->getChildByTag(scene_map::TAG_BUTTON + 6)->getPosition();
             h.tap(at.x, at.y);
             return untilShow(h);
         }},
        {"the next-stage button", 3,
         [](Harness& h) {
             EXPECT_TRUE(h.boot([] {
                 startup::firstSceneFactory();
                 G::sceneId = 2;
                 return sh::create();
             }));
             h.advance(cel::LENGTH + 0.5);
             Vec2 at = centreOf(sh::current()->nextStage.lock());
             h.tap(at.x, at.y);
             return h.time();
         }},
    };
    for (auto& way : ways) {
        SCOPED_TRACE(way.name);
        Harness h("iphone5");
        double opened = way.go(h);
        auto show = sh::current();
        ASSERT_TRUE(show);
        ASSERT_EQ(show->stage, way.stage);
        h.frame();
        EXPECT_TRUE(cel::running(*show)) << "it starts with the stage";
        auto lady = show->lady.lock();
        Vec2 stood = lady->getPosition();
        eng::Size ls = lady->getContentSize();
        // Her upper body on the stage (the stage layer lies unmoved in the root).
        Vec2 her = stood + Vec2(0, (0.56f - 0.5f) * ls.height * lady->getScaleY());
        h.advance(opened + 0.3 - h.time());
        auto light = cel::spotlightAt(*show);
        ASSERT_TRUE(light) << "the spotlight is on";
        EXPECT_GT(std::fabs(light->x - her.x), 60) << "and on its way to her";

        h.advance(opened + 0.6 - h.time());
        EXPECT_GT(cel::stageDarkness(*show), 80) << "the stage's lights are down";
        h.advance(opened + cel::FOUND_AT + 0.1 - h.time());
        light = cel::spotlightAt(*show);
        ASSERT_TRUE(light);
        EXPECT_NEAR(light->x, her.x, 2) << "the spotlight has found her";
        EXPECT_NEAR(light->y, her.y, 30);
        double cheer = playedAt(h, cel::CHEER, opened);
        EXPECT_NEAR(cheer - opened, cel::FOUND_AT, 2 * kFrame) << "the crowd cheers then";
        h.advance(0.2);
        EXPECT_GT(liveParticles(*show), 30) << "confetti and twinkles fly";

        // Three seconds, as promised (the literal number: a longer celebration shows here).
        constexpr double kLength = 3.0;
        float highest = 0;
        while (h.time() < opened + kLength - 0.1) {
            highest = std::max(highest, lady->getPosition().y - stood.y);
            h.frame();
        }
        EXPECT_GT(highest, 10) << "she hops";
        EXPECT_TRUE(cel::running(*show)) << "it lasts its three seconds";
        h.advance(opened + kLength + kFrame - h.time());
        EXPECT_FALSE(cel::running(*show)) << "over within three seconds";
        EXPECT_EQ(lady->getPosition(), stood) << "she ends where she stood";
        EXPECT_EQ(cel::stageDarkness(*show), 0) << "the lights are up";
        EXPECT_FALSE(cel::spotlightAt(*show));
        EXPECT_EQ(show->tray.lock()->getColor(), (eng::Color3B{255, 255, 255}));
        int cheers = 0;
        for (auto& e : h.audio().events) cheers += e.path == cel::CHEER && e.time >= opened;
        EXPECT_EQ(cheers, 1) << "one cheer a stage";
    }
}

TEST(ShowCelebration, AFingerTakesHerOutOfHerHopAndSheFollowsIt) {
    Show s(1);
    auto lady = s.room->lady.lock();
    Vec2 stood = lady->getPosition();
    s.h.advance(s.opened + cel::FOUND_AT + 0.2 - s.h.time());
    // Makes sure the hop is under way; otherwise the touch would not show that a finger interrupts
    // it.
    ASSERT_GT(lady->getPosition().y, stood.y + 2) << "she is up in her hop";
    Vec2 before = lady->getPosition();
    // A point on her in her own coordinates, converted now because the hop has moved her.
    Vec2 body = lady->convertToWorldSpace(Vec2(170, 400));
    s.h.touch(TouchPhase::Began, body.x, body.y);
    // Ten moves of 8 left and 4 up, a frame apart, so the hop has its chance to pull her back
    // between them. They add up to 80 left and 40 up.
    for (int i = 1; i <= 10; ++i) {
        s.h.frame();
        s.h.touch(TouchPhase::Moved, body.x - 8 * i, body.y + 4 * i);
    }
    s.h.touch(TouchPhase::Ended, body.x - 80, body.y + 40);
    // Measured from where the finger caught her in the air, not from where she stood, so she must
    // not jump at the touch.
    EXPECT_NEAR(lady->getPosition().x, before.x - 80, 1);
    EXPECT_NEAR(lady->getPosition().y, before.y + 40, 1);
    Vec2 dropped = lady->getPosition();
    // Runs past the end of the celebration, whose tidying up must not carry her back to her first
    // place.
    s.h.advance(cel::LENGTH);
    EXPECT_EQ(lady->getPosition(), dropped) << "she stays where the finger left her";
    EXPECT_FALSE(cel::running(*s.room));
}

TEST(ShowCelebration, SheHeldByAFingerWhenTheLightFindsHerDoesNotHop) {
    Show s(2);
    auto lady = s.room->lady.lock();
    s.h.advance(0.5);
    Vec2 body = lady->convertToWorldSpace(Vec2(170, 400));
    s.h.touch(TouchPhase::Began, body.x, body.y);
    // The finger went down at 0.5 s, so this ends half a second after the light finds her, when a
    // hop would be running.
    s.h.advance(cel::FOUND_AT);
    s.h.touch(TouchPhase::Moved, body.x + 30, body.y);
    s.h.frame();
    Vec2 held = lady->getPosition();
    // The finger is down but still. Any change in this half second would come from the hop, so the
    // positions must be exactly equal.
    s.h.advance(0.5);
    EXPECT_EQ(lady->getPosition(), held) << "the finger has her, not the hop";
    s.h.touch(TouchPhase::Ended, body.x + 30, body.y);
    EXPECT_EQ(s.h.audio().countEffect(cel::CHEER), 1) << "the crowd cheers all the same";
}

TEST(ShowCelebration, TheStagesOwnMusicAndVoiceStillPlayAtTheirTimesUnderTheCheer) {
    Show s(2);
    // A reference to the live log, so after the clear further down the same lookup sees the next
    // stage's sounds.
    auto& events = s.h.audio().events;
    // Like playedAt, but the kind is given too, so music can be looked up as well as effects.
    auto first = [&](const std::string& kind, const std::string& path, double from) {
        for (auto& e : events)
            if (e.kind == kind && e.path == path && e.time >= from - 1e-9) return e.time;
        return -1.0;
    };
    s.h.advance(cel::LENGTH);
    EXPECT_NEAR(first("music", "sfx/bgs/3 - show street.mp3", 0), s.opened, 1e-9);
    EXPECT_NEAR(first("effect", "sfx/show/3.mp3", 0), s.opened, 1e-9);
    double cheer = first("effect", cel::CHEER, 0);
    EXPECT_NEAR(cheer, s.opened + cel::FOUND_AT, 2 * kFrame);
    for (auto& e : events) {
        // Events up to the opening moment are skipped: a stop then belongs to the entry into the
        // stage, not to the cheer.
        if (e.time <= s.opened) continue;
        EXPECT_TRUE(e.kind != "stopAll" && e.kind != "musicStop" && e.kind != "stop")
            << "nothing of the stage is stopped for the cheer: " << e.kind << " at " << e.time;
    }

    // The next stage: its music and voice at the press, the cheer a second later.
    s.h.audio().clear();
    // Taken before the tap, so the limits below allow a few frames for the press to take effect.
    double pressed = s.h.time();
    s.tapButton(s.room->nextStage);
    s.h.advance(cel::LENGTH);
    EXPECT_NEAR(first("music", "sfx/bgs/2 - in-game+competition.mp3", 0), pressed, 2 * kFrame);
    EXPECT_NEAR(first("effect", "sfx/show/1.mp3", 0), pressed, 2 * kFrame);
    EXPECT_NEAR(first("effect", cel::CHEER, 0) - pressed, cel::FOUND_AT, 3 * kFrame);
}

TEST(ShowCelebration, ANextStageDuringTheHopPutsHerBackWhereSheStoodFirst) {
    Show s(1);
    auto lady = s.room->lady.lock();
    Vec2 stood = lady->getPosition();
    s.h.advance(s.opened + cel::FOUND_AT + 0.15 - s.h.time());
    // She must be off her place here, or finding her back on it after the tap would prove nothing.
    ASSERT_NE(lady->getPosition(), stood);
    s.tapButton(s.room->nextStage);
    // Checked straight after the tap. If the second celebration took her raised position as its
    // start, it would leave her in the air at its end.
    EXPECT_EQ(lady->getPosition(), stood);
    s.h.advance(cel::LENGTH + 0.1);
    EXPECT_EQ(lady->getPosition(), stood) << "the second hop ends there too";
}

namespace {
// The share of a picture's pixels at least this light in every channel.
double whiteShare(const std::vector<uint32_t>& px, unsigned level = 248) {
    if (px.empty()) return 0;
    size_t n = 0;
    // Alpha is ignored. A pixel with 240 in all three channels counts at level 235 but not at the
    // default of 248.
    for (uint32_t p : px)
        n += ((p >> 16) & 0xFF) >= level && ((p >> 8) & 0xFF) >= level && (p & 0xFF) >= level;
    return static_cast<double>(n) / px.size();
}
// The average of the three colour channels over the picture, from 0 to 255, with alpha left out:
// one white and one black pixel give 765 / 6 = 127.5.
double meanLevel(const std::vector<uint32_t>& px) {
    double sum = 0;
    for (uint32_t p : px) sum += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
    return px.empty() ? 0 : sum / (3.0 * px.size());
}
}  // namespace

TEST(CameraFlash, TheScreenFlashesWhiteWithAShutterButThePictureHoldsNoFlash) {
    Show s(1);
    s.pastTheCelebration();
    auto menu = s.room->menu.lock();
    auto stage = s.room->stageLayer.lock();
    // The picture as the stage shows it, without any flash.
    eng::Size cs = G::canvasSizeOr();
    auto clean =
        eng::RenderTexture::create(static_cast<int>(cs.width), static_cast<int>(cs.height));
    // Draws the stage layer alone, so the show's menu is not in it. The celebration must be over
    // by now, since the popup's picture is compared with this one pixel by pixel.
    clean->drawNode(*stage);

    Vec2 m = centreOf(menu->button(MenuLayer::typeMenu));
    s.h.tap(m.x, m.y);
    s.h.advance(1);
    // The menu has had a second to unfold, so the camera button's centre is read where it comes to
    // rest.
    Vec2 camera = centreOf(menu->button(MenuLayer::typeCamera));
    s.h.tap(camera.x, camera.y);
    // Waits half a second at most and stops on the first frame with the flash, so the screen is
    // read before the white has faded much.
    for (int i = 0; i < 30 && !s.room->getChildByTag(cel::TAG_FLASH); ++i) s.h.frame();
    ASSERT_TRUE(s.room->getChildByTag(cel::TAG_FLASH)) << "the flash is up";
    auto& d = eng::Director::get();
    std::vector<uint32_t> screen;
    int w = 0, hgt = 0;
    d.drawFrame(true);
    ASSERT_TRUE(d.readPixels(screen, w, hgt));
    EXPECT_GT(whiteShare(screen, 235), 0.9) << "the screen is white";
    EXPECT_EQ(s.h.audio().countEffect(cel::SHUTTER), 1);
    s.h.advance(cel::FLASH_LENGTH + 0.05);
    EXPECT_FALSE(s.room->getChildByTag(cel::TAG_FLASH)) << "gone after 0.3 s";

    auto picture =
        std::dynamic_pointer_cast<SpriteLayer>(findTag(s.h.scene(), config_popup::TAG_PICTURE));
    ASSERT_TRUE(picture && picture->getSprite()) << "the save-picture popup shows the picture";
    // Equality of the whole pixel lists: one pixel touched by the flash would fail it.
    EXPECT_EQ(picture->getSprite()->getTexture()->pixels(), clean->getTexture()->pixels())
        << "the picture is the stage as it was, without the flash";

    auto save = findTag(s.h.scene(), config_popup::TAG_SAVE);
    ASSERT_TRUE(save);
    Vec2 at = centreOf(save);
    s.h.tap(at.x, at.y);
    s.h.advance(0.3);
    // Keeps the last file the folder lists, in no certain order, which is enough for the one
    // picture saved here. The iterator throws if the folder does not exist.
    std::string saved;
    for (auto& e : std::filesystem::directory_iterator(s.h.writable() + "/pictures"))
        saved = e.path().string();
    ASSERT_FALSE(saved.empty());
    auto jpeg = eng::Texture::load(saved, 8192);
    ASSERT_TRUE(jpeg);
    // The saved file is compared loosely, by its share of white and its mean level, because JPEG
    // does not keep exact pixels.
    EXPECT_LT(whiteShare(jpeg->pixels()), 0.3) << "no flash in the saved picture";
    EXPECT_NEAR(meanLevel(jpeg->pixels()), meanLevel(clean->getTexture()->pixels()), 12)
        << "it looks like the stage";
}

TEST(CameraFlash, APictureTakenWhileTheLightsAreDownShowsTheStageWithItsLightsUp) {
    Show s(3);
    s.h.advance(s.opened + 0.6 - s.h.time());
    ASSERT_GT(cel::stageDarkness(*s.room), 80);
    // Called directly, as opening the menu for a tap would take time and the lights could be up
    // again by then.
    s.room->menu.lock()->onScreenshot();
    auto picture =
        std::dynamic_pointer_cast<SpriteLayer>(findTag(s.h.scene(), config_popup::TAG_PICTURE));
    ASSERT_TRUE(picture && picture->getSprite());
    s.h.advance(cel::LENGTH);
    ASSERT_FALSE(cel::running(*s.room));
    eng::Size cs = G::canvasSizeOr();
    auto lit = eng::RenderTexture::create(static_cast<int>(cs.width), static_cast<int>(cs.height));
    // Drawn after the celebration has ended by itself, as the measure for the picture taken in the
    // dark. Exact equality means that neither the darkness nor the spotlight may be in that
    // picture.
    lit->drawNode(*s.room->stageLayer.lock());
    EXPECT_EQ(picture->getSprite()->getTexture()->pixels(), lit->getTexture()->pixels());
}

TEST(CameraFlash, UnderTheWhiteTheFrameAsItWasHoldsAndNothingBeneathIsDrawnAgain) {
    Show s(1);
    s.pastTheCelebration();
    auto& d = eng::Director::get();
    s.h.frame();
    d.drawFrame(true);
    std::vector<uint32_t> before;
    int w = 0, hgt = 0;
    ASSERT_TRUE(d.readPixels(before, w, hgt));
    s.room->menu.lock()->onScreenshot();
    auto still =
        std::dynamic_pointer_cast<eng::Sprite>(s.room->getChildByTag(cel::TAG_FLASH_STILL));
    ASSERT_TRUE(still) << "the frame as it was stands under the white";
    std::vector<uint32_t> held = still->getTexture()->pixels();
    for (uint32_t& p : before) p |= 0xFF000000u;
    EXPECT_EQ(held, before) << "it is the frame the screen showed";
    eng::Rect at = startup::worldRect(*still), view = d.viewRect();
    EXPECT_NEAR(at.origin.x, view.origin.x, 0.01);
    EXPECT_NEAR(at.origin.y, view.origin.y, 0.01);
    EXPECT_NEAR(at.size.width, view.size.width, 0.01);
    EXPECT_NEAR(at.size.height, view.size.height, 0.01);
    // The shutter's own frame already leaves out what the held frame covers, and shows what
    // drawing everything shows.
    ASSERT_TRUE(d.drawFrame(true));
    EXPECT_GT(d.lastFrameStats().drawsLeftOut, 0) << "the frame of the shutter";
    std::vector<uint32_t> shown, everything;
    ASSERT_TRUE(d.readPixels(shown, w, hgt));
    d.setLeaveOutCovered(false);
    d.drawFrame(true);
    d.setLeaveOutCovered(true);
    ASSERT_TRUE(d.readPixels(everything, w, hgt));
    EXPECT_TRUE(shown == everything) << "leaving out what is covered changes what is seen";
    // While the white is strong, frames draw nothing of the show beneath it.
    int frames = 0;
    while (s.room->getChildByTag(cel::TAG_FLASH_STILL) && frames < 60) {
        s.h.frame();
        if (d.drawFrame() && frames > 0 && s.room->getChildByTag(cel::TAG_FLASH_STILL)) {
            EXPECT_GT(d.lastFrameStats().drawsLeftOut, 0) << "frame " << frames;
        }
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0, cel::FLASH_LENGTH * 0.75, 2 / 60.0) << "held three quarters";
    EXPECT_TRUE(s.room->getChildByTag(cel::TAG_FLASH)) << "the white fades on";
    s.h.advance(cel::FLASH_LENGTH);
    EXPECT_FALSE(s.room->getChildByTag(cel::TAG_FLASH));

    // A frame not drawn in the last step may be out of date: the flash comes without it.
    s.h.advance(0.5);
    s.room->menu.lock()->onScreenshot();
    EXPECT_TRUE(s.room->getChildByTag(cel::TAG_FLASH));
    EXPECT_FALSE(s.room->getChildByTag(cel::TAG_FLASH_STILL));
}
