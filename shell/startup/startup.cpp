/*
 * Brings the game up in two calls: initModules puts shared state back to a fresh run, then main
 * runs named steps in a fixed order and stops at the first that throws. Later steps lean on
 * earlier ones: the asset folder is added before app.csv is opened by its bare name, and the ids
 * read from it serve the analytics hook and the advertising set-up. Once running, control comes
 * back through the application hooks and adEventHandler. Those two share isReturningFromAd, so
 * that on Android the end of an ad is not taken for an ordinary return to the game.
 */
#include "shell/startup/startup.h"

#include <stdexcept>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/log_value.h"
#include "engine/sprite.h"
#include "native/ads.h"
#include "native/analytics.h"
#include "native/parent_settings.h"
#include "native/utils.h"
#include "popups/config_popup.h"
#include "popups/more_games_data.h"
#include "shell/common.h"
#include "shell/config_csv.h"
#include "shell/config_preload.h"
#include "shell/loadings/ZOR/scene_loading.h"
#include "shell/picture_placeholder.h"
#include "ui/layer.h"

namespace G {
std::function<void()> onApplicationDidFinishLaunching;
std::function<void()> onApplicationWillEnterForeground;
std::function<void()> onApplicationDidEnterBackground;
}  // namespace G

namespace startup {

const char* const LOADING_STYLE_KEY = "ZOR";
bool isReturningFromAd = false;
std::function<void(const std::string&)> createResumeLoading;

namespace {
Host g_host;
// Null until the configuration step, and on Android for the whole run, since that step returns
// early there.
std::shared_ptr<ConfigCSV> g_config;

// Answers nothing when there is no configuration at all, so callers pass the absence on instead of
// testing g_config themselves.
std::optional<std::string> configValue(const char* key) {
    if (!g_config) return std::nullopt;
    return g_config->string(key);
}

// Each event here has its end in isDismissEvent, and the news blast has two, OK and Cancel. A show
// event added without its partner would leave the game paused outside Android.
bool isShowEvent(const std::string& e) {
    return e == "interstitialDidShow" || e == "newsblastDidShow" ||
           e == "willPresentModalViewForBanner";
}
bool isDismissEvent(const std::string& e) {
    return e == "interstitialDidDismiss" || e == "newsblastDidClickOK" ||
           e == "newsblastDidClickCancel" || e == "didDismissModalViewForBanner";
}
}  // namespace

// The list is built on the first call, so it can be filled before main runs, whatever the order of
// static initialisation. initModules does not empty it.
std::vector<Module>& sceneModules() {
    static std::vector<Module> m;
    return m;
}

void initModules(const Host& host) {
    g_host = host;
    // The shared module: screen metrics and device class, the log, the play state.
    G::initScreen(host.platform);
    G::resetSharedStateForNewRun();
    // A room's picture that cannot be loaded is drawn as a placeholder card.
    eng::Texture::setStandIn(G::roomPicturePlaceholder);
    isReturningFromAd = false;
    g_config.reset();
    // Drops the hooks of an earlier run in the same process. Calling an empty std::function
    // throws, so a caller has to test these until stepHooks has filled them.
    G::onApplicationDidFinishLaunching = nullptr;
    G::onApplicationWillEnterForeground = nullptr;
    G::onApplicationDidEnterBackground = nullptr;
    // The shared catalogue starts its first download at once.
    G::moreGamesData = MoreGamesData::create(MoreGamesData::catalogueAddress());
    G::moreGamesData->refresh();
}

// Handles an event in up to three stages: the running scene's own handler for an interstitial,
// then the pause or the Android flag for a show event, then resuming and settling touches for a
// dismissal. An event in neither list is only logged.
void adEventHandler(const std::string& event) {
    cclog("++++++ AdsPopupManager event: %s ++++++", eng::logValue(event).c_str());
    if (event == "interstitialDidShow") {
        auto scene = std::dynamic_pointer_cast<GameScene>(eng::Director::get().getRunningScene());
        if (scene && scene->AD_EVENT_HANDER) {
            // Calls a copy, so the handler can replace or clear the scene's member while it is
            // still running.
            auto fn = scene->AD_EVENT_HANDER;
            fn(event);
        }
    }
    if (isShowEvent(event)) {
        // On Android the flag is left for the next foreground hook to use up; elsewhere the game
        // stays paused until a dismissal event arrives.
        if (G::isAndroid)
            isReturningFromAd = true;
        else
            native::Utils::pauseGame();
        return;
    }
    if (!isDismissEvent(event)) return;
    if (!G::isAndroid) native::Utils::resumeGame();
    auto scene = eng::Director::get().getRunningScene();
    LayerPtr top;
    // The child is taken as the root layer only when it is the scene's sole one. With none,
    // front() would be invalid; with two or more, top stays null and the other branch below runs.
    if (scene && scene->getChildrenCount() == 1)
        top = std::dynamic_pointer_cast<Layer>(scene->getChildren().front());
    // A touch that was down when the ad appeared still needs its end, so one is made up at the
    // middle of the canvas: on a 640 x 1136 canvas, at (320, 568).
    if (!G::isAndroid && top && top->touchHasBegan) {
        cclog("++++++ touchEnded sent after interstitial ads / news blast dismissed ++++++");
        eng::Size cs = G::canvasSizeOr();
        top->onTouch(eng::TouchPhase::Ended, eng::Vec2(cs.width / 2, cs.height / 2));
    } else {
        cclog(
            "++++++ global touch intercepted flag set after interstitial ads / news blast "
            "dismissed ++++++");
        Layer::setGlobalTouchIntercepted(true);
    }
}

namespace {

// The device class picks the column and must be 0, 1 or 2, in the same order in both tables: class
// 1 gives 640 x 1136 upright and 1136 x 640 in landscape.
void stepDesignResolution() {
    static const eng::Size portrait[3] = {{640, 960}, {640, 1136}, {768, 1024}};
    static const eng::Size landscape[3] = {{960, 640}, {1136, 640}, {1024, 768}};
    eng::Size d = (G::isOrientationLandscape ? landscape : portrait)[G::deviceClassIndex()];
    G::setDesignResolutionSize(d.width, d.height);
}

// Canvas origin, size and scale are dereferenced without a test, so they must be set before this
// step runs.
void stepScreenReport() {
    cclog("%s", "");
    cclog("------------------------------");
    cclog("frame size: %.2f, %.2f", G::frameSize.width, G::frameSize.height);
    cclog("visible size: %.2f, %.2f", G::visibleSize.width, G::visibleSize.height);
    cclog("canvas origin: %.2f, %.2f", G::canvasOrigin->x, G::canvasOrigin->y);
    cclog("canvas size: %.2f, %.2f", G::canvasSize->width, G::canvasSize->height);
    cclog("canvas scale factor: %.2f", *G::canvasScaleFactor);
    cclog("------------------------------");
    if (G::isAndroid)
        cclog("Android device, using %s size graphics", G::deviceClassName());
    else
        cclog("iOS device: %s", G::deviceClassName());
    cclog("is orientation landscape: %s", G::isOrientationLandscape ? "true" : "false");
    cclog("%s", "");
}

// Android uses its own folder even if assets.pak exists; elsewhere the pak decides between
// "iPhone" and "assets/iPhone".
void stepSearchPath() {
    if (native::Utils::isFileExist("assets.pak") && !G::isAndroid)
        eng::files::addSearchPath("iPhone");
    else
        eng::files::addSearchPath(G::isAndroid ? "assets/assets/iPhone" : "assets/iPhone");
}

void stepConfiguration() {
    if (G::isAndroid) return;
    g_config = ConfigCSV::create("app.csv");
    if (auto id = g_config->string("appstore id")) G::AppStoreID = *id;
}

void stepHooks() {
    G::onApplicationDidFinishLaunching = [] {
        if (G::isAndroid || G::isDesktopPlayer) return;
        // The setting and the key are read when the hook is called, not when it is installed, so a
        // change made in between counts.
        if (!native::parent_settings::current().analytics) {
            cclog("analytics session not started: the grown-ups turned it off");
            return;
        }
        native::Analytics::startSession(configValue("flurry key"));
    };
    G::onApplicationWillEnterForeground = [] {
        G::isBackground = false;
        // Clearing the flag makes it good for one return: coming back from the ad shows no cover,
        // and the next return does.
        if (G::isAndroid && isReturningFromAd) {
            isReturningFromAd = false;
            return;
        }
        if (G::ADLoadingCall && G::ADLoadingCallFunc) {
            // A copy again, since the function may clear G::ADLoadingCallFunc while it runs.
            auto remove = G::ADLoadingCallFunc;
            remove();
        }
        if (createResumeLoading)
            createResumeLoading("CBCP");
        else
            cclog("resume loading cover is not available in this build");
    };
    G::onApplicationDidEnterBackground = [] { G::isBackground = true; };
}

void configureAdvertising();

void stepAdvertising() {
    // The desktop player stops here: it skips configureAdvertising, and with it the ids, the
    // callback and the preload. Its banner size is a function, so the canvas width is read when
    // asked for.
    if (G::isDesktopPlayer) {
        native::AdsPopupManager::install(std::make_shared<native::PlaceholderAdsManager>(
            [] { return eng::Size(G::canvasSizeOr().width, G::iOSValue2(100.0f, 90.0f)); }));
        return;
    }
    if (!native::AdsPopupManager::installed())
        native::AdsPopupManager::install(std::make_shared<native::ScriptedAdsManager>());
    // With advertising off the manager is installed but nothing is asked of it until the
    // grown-ups turn advertising on.
    if (!native::parent_settings::current().ads) {
        native::parent_settings::onAdvertisingTurnedOn = [] {
            // Clears itself first, so switching advertising off and on again does not repeat the
            // set-up.
            native::parent_settings::onAdvertisingTurnedOn = nullptr;
            configureAdvertising();
        };
        return;
    }
    configureAdvertising();
}

void configureAdvertising() {
    auto* ads = native::AdsPopupManager::sharedManager();
    if (!ads) return;
    ads->setBannerAdPosition(1);
    if (!G::isAndroid) {
        ads->configNormalAds(configValue("banner ad"), configValue("interstitial ad"));
        ads->configCrossPromote(configValue("interstitial cp"));
    }
    ads->registerScriptCallback(adEventHandler);
    // The preload timer belongs to the running scene; without one, nothing is preloaded here.
    if (auto scene = eng::Director::get().getRunningScene()) {
        scene->scheduleOnce(
            [] {
                // Looks the manager up again, as the one seen two seconds earlier may have been
                // replaced.
                if (auto* m = native::AdsPopupManager::sharedManager()) m->preloadAllAds();
            },
            2.0);
    }
}

}  // namespace

bool main(const SceneFactory& firstScene) {
    std::vector<std::string> callTrace;
    // The name is popped only when the step returns. If it throws, the name stays in callTrace and
    // tells TRACKBACK which step failed, such as "in start-up step: first scene".
    auto step = [&](const char* name, const std::function<void()>& fn) {
        callTrace.push_back(std::string("  in start-up step: ") + name);
        fn();
        callTrace.pop_back();
    };
    try {
        // Memory reclamation needs no tuning here: the game frees what it owns at once.
        step("design resolution", stepDesignResolution);
        step("screen report", stepScreenReport);
        step("search path", stepSearchPath);
        step("configuration", stepConfiguration);
        step("preloading", [] {
            G::loadResources(config_preload::global.images, config_preload::global.sounds,
                             config_preload::global.musics);
            G::loadResources(config_preload::home.images, config_preload::home.sounds,
                             config_preload::home.musics);
        });
        step("sound", G::applySoundSettings);
        step("hooks", stepHooks);
        step("loading scene", [] { scene_loading::init(LOADING_STYLE_KEY); });
        step("native bridge", [] { native::Utils::sharedUtils(); });
        step("modules", [] {
            // The more-games module brings the resume loading cover.
            createResumeLoading = config_popup::createResumeLoading;
            // Modules run in the order they were added, before the first scene is built; one
            // without an init is passed over.
            for (auto& m : sceneModules())
                if (m.init) m.init();
        });
        step("first scene", [&] {
            // A missing factory and one that returns null end alike: the throw makes main answer
            // false, and advertising is never reached.
            GameScenePtr s = firstScene ? firstScene() : nullptr;
            if (!s) throw std::runtime_error("the first scene could not be built");
            eng::Director::get().runWithScene(s);
        });
        step("advertising", stepAdvertising);
    } catch (const std::exception& e) {
        G::TRACKBACK(e.what(), callTrace);
        return false;
    }
    return true;
}

}  // namespace startup
