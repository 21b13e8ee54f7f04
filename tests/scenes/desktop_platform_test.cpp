// The game as a family plays it on the desktop, next to the phones and tablets it emulates:
// no advertising where no advertising network serves, the more-games buttons only where a
// catalogue can be had, and a saved picture's real place.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/log.h"
#include "native/ads.h"
#include "native/dialog.h"
#include "native/settings.h"
#include "popups/more_games_data.h"
#include "shell/loadings/ZOR/scene_loading.h"
#include "shell/scene_registry.h"
#include "shell/startup/game_entry.h"
#include "shell/startup/script.h"
#include "support/catalogue_server.h"
#include "support/harness.h"

using testing_support::CatalogueServer;
using testing_support::Harness;

namespace {

eng::NodePtr drawing(Harness& h, const std::string& path) {
    return startup::findTopmostDrawing(h.scene(), path);
}

void tapNode(Harness& h, const eng::NodePtr& n) {
    ASSERT_TRUE(n);
    eng::Size s = n->getContentSize();
    eng::Vec2 p = n->convertToWorldSpace({s.width / 2, s.height / 2});
    h.tap(p.x, p.y);
}

// Every "ad ..." line of the trace: what reached an advertising manager, placeholder or not.
struct AdTrace {
    AdTrace() {
        eng::setTraceEnabled(true);
        old = eng::setTraceSink([this](const std::string& line) {
            auto at = line.find(" ad ");
            if (at != std::string::npos) calls.push_back(line.substr(at + 4));
        });
    }
    ~AdTrace() {
        eng::setTraceSink(old);
        eng::setTraceEnabled(false);
    }
    std::vector<std::string> calls;
    eng::TraceSink old;
};

// A visit from a fresh start (with the run's settings): the home screen, a lady chosen, the
// map, the spa, a trip to the background and back. Returns how long the home screen's way to
// the map took in game time.
double playVisit(Harness& h) {
    EXPECT_TRUE(h.relaunch(startup::firstSceneFactory()));
    h.advance(3);
    h.tap(250, 420);
    h.advance(0.5);
    h.tap(250, 420);
    double chosen = h.time();
    double toMap = -1;
    while (h.time() - chosen < 10) {
        h.frame();
        if (h.sceneName() == "scene_map") {
            toMap = h.time() - chosen;
            break;
        }
    }
    EXPECT_EQ(h.sceneName(), "scene_map");
    h.advance(2);
    tapNode(h, drawing(h, "map/button/spa.png"));
    h.advance(9);
    EXPECT_EQ(h.sceneName(), "scene_spa");
    h.host().background();
    h.advance(0.5);
    h.host().foreground();
    h.advance(8);
    return toMap;
}

}  // namespace

// The emulated phones, tablets and Android devices keep their advertising, call for call.
TEST(DesktopPlatform, EmulatedDevicesAskTheirAdvertisingManagerAsBefore) {
    const std::vector<std::string> device = {
        "hideBannerAd",  // the home screen, before start-up reaches its advertising
        "setBannerAdPosition 1",
        "configNormalAds sugarwhirl-banner-phone sugarwhirl-interstitial-phone",
        "configCrossPromote sugarwhirl-crosspromo",
        "registerScriptCallback",
        "showNewsBlast",
        "preloadAllAds",
        "hideBannerAd",                  // the loading screen on the way to the map
        "showInterstitialCrossPromote",  // and its one retry
        "showInterstitialCrossPromote",
        "hideBannerAd",  // the map
        "hideBannerAd",  // the loading screen on the way to the spa
        "showBannerAd",  // the spa
        "hideBannerAd",  // back from the background: the resume cover
        "showInterstitialCrossPromote",
        "showBannerAd",  // the cover gave up
    };
    struct Case {
        const char* device;
        std::vector<std::string> calls;
    } cases[] = {
        {"iphone5", device},
        {"android",
         [&] {
             auto c = device;
             c.erase(c.begin() + 2, c.begin() + 4);  // Android reads no configuration
             return c;
         }()},
    };
    for (const Case& c : cases) {
        Harness h(c.device);
        AdTrace trace;
        playVisit(h);
        ASSERT_TRUE(h.ads()) << c.device;
        EXPECT_EQ(h.ads()->calls, c.calls) << c.device;
    }
}

// No advertising network serves the desktop: nothing reaches the placeholder, the spa's bench
// lies uncovered and the way from home to the map waits for no cross-promotion. Advertising
// turned on for the run brings the red placeholder banner back.
TEST(DesktopPlatform, AdvertisingIsOffByDefaultAndTheSetOptionBringsThePlaceholderBack) {
    struct Case {
        const char* ads;  // the run's `--set ads=` choice, or none
        bool banner;
    } cases[] = {{nullptr, false}, {"on", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ads ? c.ads : "default");
        Harness h("desktop");
        if (c.ads) native::settings::set("ads", c.ads);
        AdTrace trace;
        double toMap = playVisit(h);
        auto root = h.scene()->getChildren().front();
        auto banner = root->getChildByTag(native::PlaceholderAdsManager::kBannerTag);
        if (c.banner) {
            ASSERT_TRUE(banner);
            EXPECT_TRUE(banner->isVisible());
            EXPECT_FALSE(trace.calls.empty());
        } else {
            EXPECT_FALSE(banner && banner->isVisible()) << "a red bar covers the spa's bench";
            EXPECT_TRUE(trace.calls.empty()) << trace.calls.front();
            EXPECT_GT(toMap, 0);
            EXPECT_LE(toMap, 1.0) << "home to the map waited for a cross-promotion";
        }
        native::settings::set("ads", "");
    }
}

// Without a catalogue address no list can ever come: the more-games buttons are not shown on
// the home screen, the map or any room's menu, and nothing is requested. With one they are
// there, and the home screen's opens the list.
TEST(DesktopPlatform, MoreGamesButtonsOnlyWhereACatalogueAddressIsSet) {
    CatalogueServer server;
    server.setList(200, "application/json", "{\"apps\":[]}");
    for (bool address : {false, true}) {
        SCOPED_TRACE(address ? "an address" : "no address");
        Harness h("desktop");
        if (address) native::settings::set("moregames.url", server.url("/list"));
        ASSERT_TRUE(h.relaunch(startup::firstSceneFactory()));
        h.advance(3);
        EXPECT_EQ(static_cast<bool>(drawing(h, "moregames/mg.png")), address) << "home";
        for (auto place : {scene_registry::Place::Map, scene_registry::Place::Spa,
                           scene_registry::Place::Makeup, scene_registry::Place::Dress,
                           scene_registry::Place::Chocolate, scene_registry::Place::Show}) {
            ASSERT_TRUE(scene_loading::goTo(place));
            h.advance(4);
            std::string name = scene_registry::destination(place).name;
            ASSERT_NE(h.sceneName(), "scene_loading") << name;
            EXPECT_EQ(static_cast<bool>(drawing(h, "moregames/mg.png")), address) << name;
        }
        if (!address) {
            EXPECT_EQ(h.log().count("HTTP request"), 0);
            EXPECT_EQ(server.hits("/list"), 0);
            continue;
        }
        ASSERT_TRUE(scene_loading::goTo(scene_registry::Place::Home));
        h.advance(4);
        for (int i = 0; i < 300 && !G::moreGamesData->isReady(); ++i) {
            h.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(G::moreGamesData->isReady());
        tapNode(h, drawing(h, "moregames/mg.png"));
        h.advance(1);
        EXPECT_TRUE(drawing(h, "moregames/ZOR/iphone/bg.png")) << "the list opened";
        native::settings::set("moregames.url", "");
    }
}

// The saved picture's message: on the desktop it names the picture in the Pictures folder,
// a file that is there; the emulated devices keep their camera roll.
TEST(DesktopPlatform, TheSaveMessageNamesThePictureInThePicturesFolder) {
    struct Case {
        const char* device;
        bool desktop;
    } cases[] = {{"desktop", true}, {"iphone5", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        Harness h(c.device);
        std::string pictures = h.writable() + "/Bilder";
        setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
        native::settings::set("pictures.folder", "");  // the desktop's own Pictures folder
        ASSERT_TRUE(h.relaunch(startup::firstSceneFactory()));
        ASSERT_TRUE(scene_loading::goTo(scene_registry::Place::Show));
        h.advance(5);
        ASSERT_EQ(h.sceneName(), "scene_show");
        tapNode(h, drawing(h, "menu/11.png"));
        h.advance(1);
        tapNode(h, drawing(h, "menu/7.png"));
        h.advance(1);
        tapNode(h, drawing(h, "menu/share/2.png"));
        h.advance(0.5);
        const native::OpenDialog* d = native::DialogHost::get().top();
        ASSERT_TRUE(d);
        EXPECT_EQ(d->title, "Photo Saved!");
        EXPECT_EQ(d->buttons, std::vector<std::string>{"Ok"});
        if (!c.desktop) {
            EXPECT_EQ(d->message, "Your image was saved to your Camera Roll!");
        } else {
            const std::string lead = "Your picture is in your Pictures folder: ";
            ASSERT_EQ(d->message.rfind(lead, 0), 0u) << d->message;
            std::string name = d->message.substr(lead.size());
            EXPECT_EQ(name.rfind("sugarwhirl-", 0), 0u) << name;
            EXPECT_TRUE(std::filesystem::is_regular_file(pictures + "/" + name)) << name;
        }
        native::DialogHost::get().answer("ok");
        unsetenv("XDG_PICTURES_DIR");
    }
}
