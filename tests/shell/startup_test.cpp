// Start-up as a host runs it: the screen report, configuration, failures, advertising
// and the application hooks.
#include "shell/startup/startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/files.h"
#include "native/analytics.h"
#include "native/settings.h"
#include "shell/common.h"
#include "support/harness.h"
#include "ui/layer.h"

using testing_support::Harness;

namespace {
// Both lines are matched as parts of a log line, so a row can quote the frame, visible or canvas
// size, or the scale, whichever tells its device apart.
struct ReportCase {
    const char* device;
    bool landscape;
    const char* deviceLine;
    const char* frameLine;
};
class ScreenReport : public ::testing::TestWithParam<ReportCase> {};

// A root layer that counts the taps it hears.
GameScenePtr tapCountingScene(int* taps, eng::Vec2* where) {
    auto s = GameScene::create("scene_probe");
    auto root = Layer::create();
    // The handlers keep plain pointers to the caller's variables, so both must outlive any touch
    // sent to this scene.
    root->touchEndedHandler = [where](Layer*, eng::Vec2 p) { *where = p; };
    root->tapHandler = [taps](Layer*) { ++*taps; };
    s->addChild(root);
    root->enableTouchDispatching(true);
    return s;
}

// Needs a running scene with at least one child, and gives null when the first child is not a
// Layer.
LayerPtr rootLayer() {
    return std::dynamic_pointer_cast<Layer>(
        eng::Director::get().getRunningScene()->getChildren().front());
}
}  // namespace

TEST_P(ScreenReport, NamesTheDeviceClass) {
    Harness h(GetParam().device, GetParam().landscape);
    ASSERT_TRUE(h.boot());
    EXPECT_TRUE(h.log().contains(GetParam().deviceLine)) << GetParam().device;
    EXPECT_TRUE(h.log().contains(GetParam().frameLine)) << GetParam().device;
    EXPECT_TRUE(h.log().contains(std::string("is orientation landscape: ") +
                                 (GetParam().landscape ? "true" : "false")));
    EXPECT_TRUE(h.log().contains("------------------------------"));
}

INSTANTIATE_TEST_SUITE_P(
    Startup, ScreenReport,
    ::testing::Values(
        ReportCase{"desktop", false, "iOS device: iphone5", "frame size: 640.00, 1136.00"},
        ReportCase{"iphone4", false, "iOS device: iphone4", "canvas size: 640.00, 960.00"},
        ReportCase{"ipad", false, "iOS device: ipad", "canvas scale factor: 0.50"},
        ReportCase{"ipad", true, "iOS device: ipad", "frame size: 2048.00, 1536.00"},
        ReportCase{"android", false, "Android device, using iphone5 size graphics",
                   "visible size: 640.00, 1137.78"}),
    [](const auto& info) {
        // Two rows use the ipad and test names must be unique, so the landscape one gets a suffix.
        return std::string(info.param.device) + (info.param.landscape ? "_landscape" : "");
    });

TEST(Startup, MalformedConfigurationEndsStartUpWithATraceBack) {
    std::string root = testing_support::makeTempDir("badcsv");
    std::filesystem::create_directories(root + "/assets/iPhone");
    // The quote opened before appstore id is never closed, which is the error the log must name.
    std::ofstream(root + "/assets/iPhone/app.csv") << "key,a,b,c\n\"appstore id,1,2,3\n";
    Harness h("iphone5");
    // The harness hands the host its own resource root, so the override comes after the harness is
    // built and before boot reads the configuration.
    eng::files::setResourceRoot(root);
    bool ran = false;
    EXPECT_FALSE(h.boot([&] {
        ran = true;
        return testing_support::blankScene();
    }));
    EXPECT_FALSE(ran) << "no later step runs";
    EXPECT_FALSE(h.scene()) << "no scene is shown";
    // find gives a line index or -1. The later searches start at the dashes, so an earlier line
    // cannot satisfy them, and a miss gives -1, which is below dashes and fails the check.
    int dashes = h.log().find("----------------------------------------");
    ASSERT_GE(dashes, 0);
    EXPECT_GE(h.log().find("ERROR: unmatched quote", dashes), dashes);
    EXPECT_GE(h.log().find("configuration", dashes), dashes) << "the trace names the failing step";
    // Start-up stopped before the step that registers the advertising callback.
    EXPECT_FALSE(h.ads()->hasCallback());
    std::filesystem::remove_all(root);
}

TEST(Startup, MissingPicturesAndSoundsAreLoggedAndPlayGoesOn) {
    std::string root = testing_support::makeTempDir("empty");
    std::filesystem::create_directories(root + "/assets/iPhone");
    // The configuration is the one file in this root, so start-up can read it but finds no picture
    // or sound.
    std::ofstream(root + "/assets/iPhone/app.csv") << "key,a,b,c\nappstore id,42\n";
    Harness h;
    eng::files::setResourceRoot(root);
    ASSERT_TRUE(h.boot());
    EXPECT_TRUE(h.log().contains("cannot load image home/title.png"));
    // Pictures count only when they load, sounds by the length of the list, so the next line
    // expects 0 images but 5 sounds although none of the files exist.
    EXPECT_TRUE(h.log().contains("loaded 0 images, 5 sounds and 0 musics"));
    EXPECT_EQ(G::AppStoreID, "42");
    h.advance(1);
    EXPECT_EQ(h.sceneName(), "scene_blank");
    std::filesystem::remove_all(root);
}

TEST(Startup, DevicesGetTheirAdvertisingConfiguredInOrder) {
    Harness h("ipad");
    ASSERT_TRUE(h.boot());
    // This is a reference to the live record, so calls made later show up in it too. The size is
    // asserted first because the checks below index into it.
    auto& calls = h.ads()->calls;
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0], "setBannerAdPosition 1");
    EXPECT_EQ(calls[1], "configNormalAds sugarwhirl-banner-tablet sugarwhirl-interstitial-tablet");
    EXPECT_EQ(calls[2], "configCrossPromote sugarwhirl-crosspromo");
    EXPECT_EQ(calls[3], "registerScriptCallback");
    // Checked before time moves on, so the single preload found after the two seconds must come
    // from the timer and not from start-up itself.
    EXPECT_EQ(h.ads()->count("preloadAllAds"), 0);
    h.advance(2);
    EXPECT_EQ(h.ads()->count("preloadAllAds"), 1)
        << "ads are preloaded 2 s after the first scene starts";
    EXPECT_TRUE(native::Analytics::sessionStarted());
}

TEST(Startup, AndroidReadsNoConfigurationAndStartsNoAnalytics) {
    Harness h("android");
    ASSERT_TRUE(h.boot());
    EXPECT_FALSE(h.log().contains("CSV lines"));
    EXPECT_EQ(h.ads()->calls[0], "setBannerAdPosition 1");
    // The two configuration calls the iPad makes in between are absent here, so the callback
    // registration moves up from index 3 to index 1.
    EXPECT_EQ(h.ads()->calls[1], "registerScriptCallback");
    EXPECT_FALSE(native::Analytics::sessionStarted());
}

TEST(Startup, LeavingTheFirstSceneWithinTwoSecondsDropsThePreload) {
    Harness h("iphone5");
    ASSERT_TRUE(h.boot());
    h.advance(1);
    eng::Director::get().replaceScene(testing_support::blankScene());
    // One second before the change and three after make four, well past the two second mark, so a
    // timer that outlived its scene would have fired by now.
    h.advance(3);
    EXPECT_EQ(h.ads()->count("preloadAllAds"), 0);
}

TEST(Startup, DesktopBannerIsARedPlaceholderOnTheTopLayer) {
    struct Case {
        eng::Size frame;
        float height;
    } cases[] = {{{640, 1136}, 100}, {{1536, 2048}, 90}};
    for (auto& c : cases) {
        Harness h("desktop", false, c.frame);
        native::settings::set("ads", "on");  // off by default on the desktop
        // relaunch builds a new host from the same options and starts it, with no boot needed
        // before. The setting is written first so that this start finds it.
        ASSERT_TRUE(h.relaunch(testing_support::blankScene));
        native::settings::set("ads", "");
        auto* ads = native::AdsPopupManager::sharedManager();
        ASSERT_TRUE(ads);
        ads->showBannerAd();
        // The tag is how the placeholder is found among the root layer's children.
        auto banner = rootLayer()->getChildByTag(99999);
        ASSERT_TRUE(banner);
        EXPECT_EQ(banner->getLocalZOrder(), 100000);
        EXPECT_EQ(banner->getContentSize(), eng::Size(G::canvasSize->width, c.height));
        EXPECT_EQ(banner->getColor(), (eng::Color3B{255, 0, 0}));
        // The placeholder is visible at this point, yet the manager does not report it as a
        // showing banner.
        EXPECT_FALSE(ads->bannerIsShowing());
        ads->hideBannerAd();
        // Hiding only turns the node invisible and leaves it in the layer, which is why showing it
        // again still finds a single child.
        EXPECT_FALSE(banner->isVisible());
        ads->showBannerAd();
        EXPECT_TRUE(banner->isVisible());
        EXPECT_EQ(rootLayer()->getChildrenCount(), 1u) << "shown again, not added twice";
        // With two top-level children the placeholder leaves the scene alone.
        h.scene()->addChild(eng::Node::create());
        ads->hideBannerAd();
        EXPECT_TRUE(banner->isVisible());
    }
}

TEST(AdEvents, IosReleasesAHeldTouchAtTheCanvasMiddleWhenTheAdCloses) {
    Harness h("iphone5");
    int taps = 0;
    eng::Vec2 where;
    ASSERT_TRUE(h.boot([&] { return tapCountingScene(&taps, &where); }));
    // The test never sends the end of this touch, so the tap counted below can only come from the
    // closing of the ad.
    ASSERT_TRUE(h.touch(eng::TouchPhase::Began, 100, 100));
    h.ads()->deliver("interstitialDidShow");
    EXPECT_TRUE(eng::Director::get().isPaused());
    h.ads()->deliver("interstitialDidDismiss");
    EXPECT_FALSE(eng::Director::get().isPaused());
    EXPECT_EQ(taps, 1);
    // The made-up end lands at half of the 640x1136 canvas, not at 100, 100 where the finger went
    // down.
    EXPECT_EQ(where, eng::Vec2(320, 568));
    EXPECT_FALSE(rootLayer()->touchHasBegan);
    EXPECT_TRUE(h.log().contains("++++++ AdsPopupManager event: interstitialDidDismiss ++++++"));
    EXPECT_TRUE(h.log().contains(
        "++++++ touchEnded sent after interstitial ads / news blast dismissed ++++++"));
}

TEST(AdEvents, AndroidSetsTheInterceptedFlagAndTheNextTouchClosesTheStaleOne) {
    Harness h("android");
    int taps = 0;
    eng::Vec2 where;
    ASSERT_TRUE(h.boot([&] { return tapCountingScene(&taps, &where); }));
    ASSERT_TRUE(h.touch(eng::TouchPhase::Began, 100, 100));
    h.ads()->deliver("interstitialDidShow");
    EXPECT_FALSE(eng::Director::get().isPaused()) << "Android leaves pausing to the system";
    EXPECT_TRUE(startup::isReturningFromAd);
    h.ads()->deliver("interstitialDidDismiss");
    // Dismissing the ad only raises the flag here. The held touch stays open, so no tap is counted
    // yet.
    EXPECT_TRUE(Layer::isGlobalTouchIntercepted());
    EXPECT_EQ(taps, 0);
    // The touch's end never arrived; the next touch closes it and is refused.
    EXPECT_FALSE(h.touch(eng::TouchPhase::Began, 200, 300, 1));
    EXPECT_EQ(taps, 1);
    // The stale touch ends where the new finger came down, not where it began.
    EXPECT_EQ(where, eng::Vec2(200, 300));
    // The flag is used up by one refused touch, so this one is accepted and its end makes the
    // second tap.
    EXPECT_TRUE(h.touch(eng::TouchPhase::Began, 10, 10, 2));
    h.touch(eng::TouchPhase::Ended, 10, 10, 2);
    EXPECT_EQ(taps, 2);
}

TEST(AdEvents, TheRunningScenesHandlerHearsOnlyInterstitialDidShow) {
    Harness h("iphone4");
    std::vector<std::string> heard;
    ASSERT_TRUE(h.boot([&] {
        auto s = testing_support::blankScene();
        // The handler is set inside the factory, so it is in place before the scene starts
        // running.
        s->AD_EVENT_HANDER = [&](const std::string& e) { heard.push_back(e); };
        return s;
    }));
    for (const char* e :
         {"newsblastDidShow", "interstitialDidShow", "interstitialDidDismiss", "somethingElse"})
        h.ads()->deliver(e);
    // Four events are delivered and one reaches the scene. An unknown event is still logged, as
    // the next line checks.
    EXPECT_EQ(heard, std::vector<std::string>{"interstitialDidShow"});
    EXPECT_TRUE(h.log().contains("++++++ AdsPopupManager event: somethingElse ++++++"));
}

TEST(Hooks, AndroidSkipsTheResumeCoverOnceAfterAnAd) {
    Harness h("android");
    std::vector<std::string> covers;
    ASSERT_TRUE(h.boot());
    // The hook is global and captures a local by reference, so it is cleared at the end of the
    // test, before covers goes away.
    startup::createResumeLoading = [&](const std::string& s) { covers.push_back(s); };
    h.ads()->deliver("interstitialDidShow");
    h.host().background();
    EXPECT_TRUE(G::isBackground);
    // This first return uses up the mark the ad left, so the second trip to the background shows
    // its cover as usual.
    h.host().foreground();
    EXPECT_FALSE(G::isBackground);
    EXPECT_TRUE(covers.empty()) << "the return from the ad shows no cover";
    h.host().background();
    h.host().foreground();
    EXPECT_EQ(covers, std::vector<std::string>{"CBCP"});
    startup::createResumeLoading = nullptr;
}

TEST(Hooks, IosRemovesACoverStillUpBeforeShowingANewOne) {
    Harness h("iphone5");
    std::vector<std::string> events;
    ASSERT_TRUE(h.boot());
    startup::createResumeLoading = [&](const std::string& s) {
        events.push_back("cover " + s);
        G::ADLoadingCall = true;
        G::ADLoadingCallFunc = [&] {
            events.push_back("removed");
            G::ADLoadingCall = false;
        };
    };
    h.host().foreground();
    // Nothing removed the first cover, so this return finds the flag still up and calls the
    // removal before making the new cover, which gives the order checked below.
    h.host().foreground();
    EXPECT_EQ(events, (std::vector<std::string>{"cover CBCP", "removed", "cover CBCP"}));
    startup::createResumeLoading = nullptr;
}
