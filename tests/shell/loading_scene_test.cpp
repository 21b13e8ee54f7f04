// The loading scene's timeline in game time, with and without the cross-promotion ad.
#include <gtest/gtest.h>

#include "shell/loadings/ZOR/scene_loading.h"
#include "support/harness.h"
#include "ui/layer.h"

using testing_support::Harness;

namespace {
// Time from entering the loading scene until the next scene runs, in frames.
struct LoadingRun {
    // Taken from the harness clock, in seconds. It stays at -1 when the next scene has not come
    // within the limit, which then fails the caller's comparison.
    double replacedAfter = -1;
    int built = 0;
};

// Starts a loading and steps it frame by frame until scene_next runs or the limit passes. A
// negative adAt means that no ad arrives; otherwise the ad is shown and dismissed within one frame
// at that time.
LoadingRun runLoading(Harness& h, std::optional<std::string> key, double adAt = -1,
                      double limit = 12) {
    LoadingRun r;
    auto next = [&r] {
        ++r.built;
        return GameScene::create("scene_next");
    };
    scene_loading::go(nullptr, next, key);
    h.frame();  // the loading scene starts at this frame
    double start = h.time();
    while (h.time() - start < limit) {
        // The tiny allowance accepts a clock that sums up to just under adAt. Once delivered, adAt
        // becomes 1e9, which the last condition shuts out, so the ad comes once.
        if (adAt >= 0 && h.time() - start >= adAt - 1e-9 && adAt < 1e8) {
            h.ads()->deliver("interstitialDidShow");
            h.ads()->deliver("interstitialDidDismiss");
            adAt = 1e9;
        }
        h.frame();
        if (h.sceneName() == "scene_next") {
            r.replacedAfter = h.time() - start;
            break;
        }
    }
    return r;
}
}  // namespace

TEST(LoadingScene, WithoutAnAdKeyTheNextSceneComesAfterAboutPointNineSeconds) {
    for (std::optional<std::string> key :
         {std::optional<std::string>{}, std::optional<std::string>{"TP"}}) {
        // A new host for each key, so that the first loading leaves nothing behind for the second.
        Harness h("iphone5");
        ASSERT_TRUE(h.boot());
        LoadingRun r = runLoading(h, key);
        EXPECT_NEAR(r.replacedAfter, 0.9, 0.05) << (key ? *key : "no key");
        EXPECT_EQ(r.built, 1) << "the factory runs once";
        EXPECT_EQ(h.ads()->count("showInterstitialCrossPromote"), 0);
    }
}

TEST(LoadingScene, CrossPromotionWithoutAnAdRetriesOncePerRun) {
    Harness h("iphone5");
    ASSERT_TRUE(h.boot());
    LoadingRun first = runLoading(h, "CBCP");
    // Fading starts after 6.3 s the first time; the scene is replaced 0.5 s later.
    EXPECT_NEAR(first.replacedAfter, 6.8, 0.05);
    EXPECT_EQ(h.ads()->count("showInterstitialCrossPromote"), 2) << "asked at 1.5 s and once more";
    // Run on the same host, since the retry is spent for the whole run. This loading asks once,
    // taking the count from 2 to 3, and ends 3 seconds sooner: 3.8 instead of 6.8.
    LoadingRun second = runLoading(h, "CBCP");
    EXPECT_NEAR(second.replacedAfter, 3.8, 0.05);
    EXPECT_EQ(h.ads()->count("showInterstitialCrossPromote"), 3);
}

TEST(LoadingScene, AnAdThatShowsEndsTheWaitAtTheNextTick) {
    Harness h("iphone5");
    ASSERT_TRUE(h.boot());
    LoadingRun r = runLoading(h, "CBCP", 1.6);
    // The ad's time, up to 0.1 s until the next tick, then the 0.5 s fade: about 2.2 s, far short
    // of the 6.8 s of waiting in vain.
    EXPECT_NEAR(r.replacedAfter, 1.6 + 0.1 + 0.5, 0.06);
    EXPECT_TRUE(h.log().contains("++++++ AdsPopupManager event: interstitialDidShow ++++++"));
}

TEST(LoadingScene, ShowsTheSplashForTheFrameAndHidesTheBanner) {
    struct Case {
        const char* device;
        bool landscape;
        const char* background;
    } cases[] = {{"iphone4", false, "loadings/ZOR/portrait/640x960.png"},
                 {"ipad", true, "loadings/ZOR/landscape/768x1024.png"},
                 {"android", false, "loadings/ZOR/portrait/640x1136.png"}};
    for (auto& c : cases) {
        Harness h(c.device, c.landscape);
        ASSERT_TRUE(h.boot());
        // Drops what booting asked of the ads, so that the exact comparison below sees the loading
        // scene's calls alone.
        h.ads()->calls.clear();
        scene_loading::go(nullptr, [] { return GameScene::create("scene_next"); });
        // The scene handed to go takes over at the next frame; before it, the booted scene would
        // still be the one looked at.
        h.frame();
        EXPECT_EQ(h.sceneName(), "scene_loading");
        auto root = h.scene()->getChildren().front();
        auto bg =
            std::dynamic_pointer_cast<Layer>(root->getChildByTag(scene_loading::TAG_BACKGROUND));
        ASSERT_TRUE(bg);
        auto sprite = bg->getChildByTag(10086);
        ASSERT_TRUE(sprite) << c.device;
        EXPECT_EQ(sprite->assetPath(), c.background) << c.device;
        auto fill = root->getChildByTag(scene_loading::TAG_BAR_FRAME)
                        ->getChildByTag(scene_loading::TAG_BAR_FILL);
        ASSERT_TRUE(fill);
        EXPECT_EQ(fill->getLocalZOrder(), 10);
        EXPECT_EQ(h.ads()->calls, std::vector<std::string>{"hideBannerAd"});
        EXPECT_FALSE(eng::Director::get().hasTouchTarget()) << "the loading scene takes no touches";
    }
}

TEST(LoadingScene, TraceNamesEachSceneChange) {
    Harness h;
    std::vector<std::string> lines;
    // Installed before boot so that the blank first scene is traced too. The sink writes into a
    // local vector, so the old one is put back once the run is over.
    auto old = eng::setTraceSink([&](const std::string& l) { lines.push_back(l); });
    ASSERT_TRUE(h.boot());
    runLoading(h, std::nullopt);
    eng::setTraceSink(old);
    std::vector<std::string> scenes;
    for (auto& l : lines)
        if (l.find(" scene ") != std::string::npos) scenes.push_back(l.substr(l.rfind(' ') + 1));
    EXPECT_EQ(scenes, (std::vector<std::string>{"scene_blank", "scene_loading", "scene_next"}));
}
