// Broken files: every one is logged, the game goes on and nothing is drawn in its place.
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "shell/startup/game_entry.h"
#include "support/harness.h"
#include "support/test_assets.h"

using testing_support::Harness;
using testing_support::TestAssets;

TEST(BadInput, CorruptPicturesAndParticleFilesAreLoggedAndDrawNothing) {
    TestAssets assets;
    // The hex escape ends at P, which is no hex digit, so the file opens with the first four bytes
    // of a real PNG signature and goes wrong only after them.
    assets.file("pics/corrupt.png", "\x89PNG but not really a picture");
    assets.file("pics/empty.png", "");
    // The text stops inside an open element, so the parser runs out of input before it has a
    // duration.
    assets.file("particles/corrupt.plist", "<plist><dict><key>duration</key><real>");
    Harness h;
    assets.use();
    ASSERT_TRUE(h.boot());
    for (const char* p : {"pics/corrupt.png", "pics/empty.png", "pics/missing.png"}) {
        // A sprite is still handed back for a picture that cannot be loaded; it merely has no
        // texture. It joins the scene so that the draw count below covers it.
        auto s = eng::Sprite::create(p);
        EXPECT_FALSE(s->getTexture()) << p;
        EXPECT_TRUE(h.log().contains(std::string("cannot load image ") + p)) << p;
        h.scene()->addChild(s);
    }
    auto fx = eng::ParticleSystem::create("particles/corrupt.plist");
    EXPECT_TRUE(h.log().contains("cannot read particle file particles/corrupt.plist"));
    h.scene()->addChild(fx);
    // One forced frame with three sprites and the particle system in the scene must come to 0 draw
    // calls.
    eng::Director::get().drawFrame(true);
    EXPECT_EQ(eng::Director::get().lastFrameStats().drawCalls, 0);
    h.advance(1);
    EXPECT_EQ(fx->particleCount(), 0u);
}

TEST(BadInput, CorruptAndMissingSoundsAreLoggedAndPlayNothing) {
    TestAssets assets;
    assets.file("sfx/corrupt.mp3", "ID3 and then nonsense");
    Harness h;
    assets.use();
    ASSERT_TRUE(h.boot());
    // The real mixer this time, on the silent driver.
    auto old = eng::Audio::install(std::make_unique<eng::MixerAudio>());
    auto& a = eng::Audio::get();
    // 0 is what playEffect returns when nothing plays. The same 0 goes to stopEffect below, as a
    // caller that kept the result would do, and must do no harm.
    EXPECT_EQ(a.playEffect("sfx/corrupt.mp3"), 0);
    EXPECT_EQ(a.playEffect("sfx/missing.mp3"), 0);
    a.playMusic("sfx/missing-music.mp3");
    a.stopEffect(0);
    a.stopAllEffects();
    EXPECT_TRUE(h.log().contains("cannot load sound sfx/corrupt.mp3"));
    EXPECT_TRUE(h.log().contains("cannot load music sfx/missing-music.mp3"));
    // Puts back the audio that install returned. The checks since the swap are EXPECTs, which do
    // not leave the function, so a failed one cannot skip this step.
    eng::Audio::install(std::move(old));
}

TEST(BadInput, TheHomeScreenRunsWithBrokenArt) {
    TestAssets assets;
    assets.file("home/title.png", "broken");
    assets.file("home/1-1.png", "broken");
    assets.file("particles/starlight.plist", "not xml");
    Harness h;
    assets.use();
    ASSERT_TRUE(h.boot(startup::firstSceneFactory()));
    h.advance(3);
    EXPECT_EQ(h.sceneName(), "scene_home");
    // A touch where the broken lady would be does not choose her.
    h.tap(250, 420);
    // The second then leaves time for a scene change begun by either tap to show in the scene's
    // name.
    h.tap(250, 420);
    h.advance(1);
    EXPECT_EQ(h.sceneName(), "scene_home");
}

// A damaged or missing track is told of once, however often the rooms start it again (each
// frees its music when it is left).
TEST(BadInput, MusicThatCannotBePlayedIsLoggedOnce) {
    TestAssets assets;
    assets.file("sfx/damaged-music.mp3", "ID3 and then nonsense");
    assets.file("sfx/empty-music.mp3", "");
    Harness h;
    assets.use();
    ASSERT_TRUE(h.boot());
    auto old = eng::Audio::install(std::make_unique<eng::MixerAudio>());
    auto& a = eng::Audio::get();
    for (int visit = 0; visit < 3; ++visit)
        for (const char* track :
             {"sfx/damaged-music.mp3", "sfx/empty-music.mp3", "sfx/missing-music.mp3"}) {
            a.playMusic(track);
            h.advance(0.1);
            // Stopping with true frees the track, so the next visit has to start it from nothing.
            // Three visits to three tracks make nine failed starts, yet the log may hold just
            // three lines, one for each track.
            a.stopMusic(true);
        }
    for (const char* track :
         {"sfx/damaged-music.mp3", "sfx/empty-music.mp3", "sfx/missing-music.mp3"})
        EXPECT_EQ(h.log().count(std::string("music ") + track), 1) << track;
    eng::Audio::install(std::move(old));
}
