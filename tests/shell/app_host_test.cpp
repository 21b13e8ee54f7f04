// A host starts every service of the game afresh and leaves nothing behind for the next one.
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/texture.h"
#include "native/analytics.h"
#include "native/dialog.h"
#include "native/utils.h"
#include "shell/common.h"
#include "shell/loadings/ZOR/scene_loading.h"
#include "support/harness.h"
#include "ui/layer.h"
#include "ui/sprite_layer.h"

using testing_support::Harness;

namespace {
// The probe is run twice: it must be false straight after the change and true on the next host. A
// probe that cannot see its own change therefore fails the test instead of passing emptily.
struct ServiceCase {
    const char* service;
    std::function<void()> use;      // during a run
    std::function<bool()> isFresh;  // on the next host, before it starts the game
};
}  // namespace

TEST(AppHost, TheNextHostFindsEveryServiceAsNew) {
    const ServiceCase cases[] = {
        {"director",
         [] {
             eng::Director::get().advance(0.5);
             eng::Director::get().pause();
         },
         [] {
             auto& d = eng::Director::get();
             return d.frameCount() == 0 && !d.isPaused() && !d.getRunningScene() &&
                    d.partialRedraw();
         }},
        {"texture cache",
         [] {
             eng::TextureCache::get().addImage("pics/none-such.png");
             eng::Texture::create(2, 2);
         },
         [] { return eng::TextureCache::get().count() == 0; }},
        {"files", [] { eng::files::addSearchPath("elsewhere/"); },
         [] { return eng::files::searchPaths().empty(); }},
        {"audio", [] { eng::Audio::get().playEffect("sfx/pop.mp3"); },
         [] {
             // The pointer cast gives null when some other kind of audio is installed, so the next
             // host counts as fresh only with a recording one in place whose list of effects is
             // empty.
             auto* a = dynamic_cast<eng::RecordingAudio*>(&eng::Audio::get());
             return a && a->effectsPlayed().empty();
         }},
        {"dialogs",
         [] {
             native::DialogHost::get().open("Quit?", "Really?", {"Yes", "No"}, [](size_t) {});
         },
         [] { return !native::DialogHost::get().isOpen(); }},
        {"utils", [] { native::Utils::sharedUtils().openURL("https://example.org/"); },
         [] { return native::Utils::sharedUtils().openedUrls().empty(); }},
        {"analytics", [] { native::Analytics::startSession(std::string("key")); },
         [] { return !native::Analytics::sessionStarted(); }},
        {"toolkit switches",
         [] {
             Layer::setGlobalTouchIntercepted(true);
             ButtonLayer::classDefaultTouchSound = "sfx/click.mp3";
             scene_loading::m_retried = true;
         },
         [] {
             return !Layer::isGlobalTouchIntercepted() && !ButtonLayer::classDefaultTouchSound &&
                    !scene_loading::m_retried;
         }},
        {"play state",
         [] {
             // Both values must differ from the starting ones the probe expects, 1 and false;
             // setting 1 here would go unnoticed.
             G::characterId = 3;
             G::isSoundMute = true;
         },
         [] { return G::characterId == 1 && !G::isSoundMute; }},
    };
    for (const auto& c : cases) {
        {
            // The inner block destroys the first host before the next is built, so the two never
            // overlap.
            Harness first;
            ASSERT_TRUE(first.boot()) << c.service;
            c.use();
            EXPECT_FALSE(c.isFresh()) << c.service << ": using it changed nothing to look at";
        }
        Harness next;
        // Asked before boot, because booting starts the game and by then the director, for one,
        // may rightly have a running scene. The boot below then shows that the new host also
        // works. A failed ASSERT ends the whole test, whereas a failed EXPECT lets the remaining
        // services be tried.
        EXPECT_TRUE(c.isFresh()) << c.service << " kept what the run before left";
        ASSERT_TRUE(next.boot()) << c.service;
    }
}
