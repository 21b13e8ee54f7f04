#include "shell/loadings/ZOR/scene_loading.h"

#include <memory>

#include "art/geometry.h"
#include "engine/action.h"
#include "engine/audio.h"
#include "engine/bound.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/texture.h"
#include "engine/widgets.h"
#include "native/ads.h"
#include "native/parent_settings.h"
#include "shell/common.h"
#include "shell/config_preload.h"
#include "ui/scene_root.h"
#include "ui/sprite_layer.h"

namespace scene_loading {

bool m_retried = false;

namespace {
std::string g_module = "scene_loading";
std::string g_style = "ZOR";

// What one loading keeps: what to preload, where to go, and how the wait for an ad stands.
struct LoadingState {
    bool loaded = false;
    // The list's files can be read (a browser page may still be fetching them).
    bool available = false;
    bool adShown = false;
    int countdownTicks = 30;  // 3 s of 0.1 s ticks
    bool adRequest = false;
    bool finished = false;
    eng::Node::TimerId tick = 0;
    std::vector<std::string> images, sounds, musics;
    bool hasImages = false, hasSounds = false, hasMusics = false;
    // The list's pictures, decoding from the start of the loading until the preload takes them.
    std::vector<eng::TexturePtr> onTheWay;
    SceneFactory factory;
};

std::string splashFolder() {
    return "loadings/" + g_style + (G::isOrientationLandscape ? "/landscape/" : "/portrait/");
}

void requestAd() {
    if (auto* ads = native::AdsPopupManager::sharedManager()) ads->showInterstitialCrossPromote();
}

// The loading scene's root: the splash with its progress bar, and the state of the loading.
// Once the scene has come in it fills the bar, preloads after 0.3 s and checks every 0.1 s
// whether it may fade out to the next scene.
class LoadingScene : public SceneRoot {
  public:
    const char* className() const override { return "LoadingScene"; }
    // Its splash and bar have landscape pictures of their own.
    bool laysOutLandscape() const override { return true; }
    LoadingState state;

    void buildSplash();
    // The scene has come in: the bar fills, the preloading and the ticks start.
    void onEnterTransitionDidFinish() override;
    // An ad event of the scene.
    void adEvent(const std::string& event);
    // The list's files are there: its pictures start decoding.
    void filesArrived();

  protected:
    // Hides the banner and asks for the ad 1.5 s later, when there is to be one.
    void entered() override;

  private:
    void preload();
    // Every 0.1 s: finishes once loaded, unless it waits for an ad.
    void tick();
    // Counts the 3 s wait for the ad down; when it runs out, asks once more per run, else
    // goes on without the ad.
    void countDown();
    // Fades the splash out, then shows the next scene.
    void finish();
};

void LoadingScene::buildSplash() {
    // Laid out from the canvas's lower-left corner (the frame's own, unless the frame is taller
    // than the design).
    setPosition(G::canvasOriginOr());
    std::string folder = splashFolder();
    std::string bgImage =
        folder + G::iOSValue<std::string>("640x960.png", "640x1136.png", "768x1024.png");
    auto frame = geometry::LOADING_BAR_PORTRAIT;
    if (G::isOrientationLandscape) frame = geometry::LOADING_BAR_LANDSCAPE;
    geometry::Point barCenter = frame[static_cast<size_t>(G::deviceClassIndex())];
    auto barFrameTex = eng::TextureCache::get().addImage(folder + "2.png");
    float fw = barFrameTex ? barFrameTex->size().width : 0,
          fh = barFrameTex ? barFrameTex->size().height : 0;
    layout({
        {.cls = [] { return SpriteLayer::create(); },
         .image = bgImage,
         .x = 0,
         .y = 0,
         .z = 0,
         .tag = TAG_BACKGROUND},
        {.cls = [] { return SpriteLayer::create(); },
         .image = folder + "2.png",
         .x = static_cast<float>(barCenter.x) - fw / 2,
         .y = static_cast<float>(barCenter.y) - fh / 2,
         .scale = 1.0f,
         .z = 1,
         .tag = TAG_BAR_FRAME},
    });
    auto barFrame = getChildByTag(TAG_BAR_FRAME);
    auto bar = eng::ProgressBar::create(eng::Sprite::create(folder + "1.png"));
    eng::Size frameSize = barFrame->getContentSize();
    bar->setPosition(frameSize.width / 2 + 1, frameSize.height / 2 - 1);
    bar->setPercentage(0);
    barFrame->addChild(bar, 10, TAG_BAR_FILL);
}

void LoadingScene::adEvent(const std::string& event) {
    if (event == "interstitialDidShow") state.adShown = true;
}

void LoadingScene::entered() {
    if (auto* ads = native::AdsPopupManager::sharedManager()) ads->hideBannerAd();
    if (state.adRequest) scheduleOnce(requestAd, 1.5);
}

void LoadingScene::onEnterTransitionDidFinish() {
    SceneRoot::onEnterTransitionDidFinish();
    auto self = std::static_pointer_cast<LoadingScene>(shared_from_this());
    state.tick = schedule(eng::bound(self, [](LoadingScene& r) { r.tick(); }), 0.1);
    scheduleOnce(eng::bound(self, [](LoadingScene& r) { r.preload(); }), 0.3);
    if (auto fr = getChildByTag(TAG_BAR_FRAME))
        if (auto fill = fr->getChildByTag(TAG_BAR_FILL)) fill->runAction(eng::ProgressTo(0.5, 100));
}

void LoadingScene::filesArrived() {
    state.available = true;
    // Decoded on the worker while the splash shows, behind its own pictures.
    for (auto& p : state.images)
        if (auto t = eng::TextureCache::get().prefetch(p)) state.onTheWay.push_back(t);
}

void LoadingScene::preload() {
    if (!state.available) {
        // Still on their way: looked at again in a tenth of a second.
        auto self = std::static_pointer_cast<LoadingScene>(shared_from_this());
        scheduleOnce(eng::bound(self, [](LoadingScene& r) { r.preload(); }), 0.1);
        return;
    }
    eng::TextureCache::get().removeUnusedTextures();
    // The effects the scene left needed go with it; those of the whole run and of this
    // list stay (decoded once).
    std::vector<std::string> keep = config_preload::global.sounds;
    keep.insert(keep.end(), config_preload::home.sounds.begin(), config_preload::home.sounds.end());
    keep.insert(keep.end(), state.sounds.begin(), state.sounds.end());
    eng::Audio::get().unloadEffectsExcept(keep);
    G::loadResources(state.hasImages ? &state.images : nullptr,
                     state.hasSounds ? &state.sounds : nullptr,
                     state.hasMusics ? &state.musics : nullptr);
    state.onTheWay.clear();
    state.loaded = true;
}

void LoadingScene::tick() {
    if (!state.loaded) return;
    if (!state.adRequest) return finish();
    if (state.adShown) {
        state.adShown = false;
        return finish();
    }
    countDown();
}

void LoadingScene::countDown() {
    if (state.countdownTicks <= 0) return;
    --state.countdownTicks;
    if (state.countdownTicks > 0) return;
    if (!m_retried) {
        m_retried = true;
        state.countdownTicks = 30;
        requestAd();
    } else {
        finish();
    }
}

void LoadingScene::finish() {
    if (state.finished) return;
    state.finished = true;
    unschedule(state.tick);
    if (auto bg = getChildByTag(TAG_BACKGROUND)) {
        bg->runAction(eng::Sequence({eng::FadeOut(0.5), eng::CallFunc([factory = state.factory] {
                                         GameScenePtr next = factory ? factory() : nullptr;
                                         if (next)
                                             eng::Director::get().replaceScene(next);
                                         else
                                             cclog("loading scene: no next scene to show");
                                     })}));
    }
    if (auto fr = getChildByTag(TAG_BAR_FRAME)) {
        fr->runAction(eng::FadeOut(0.5));
        if (auto fill = fr->getChildByTag(TAG_BAR_FILL)) fill->runAction(eng::FadeOut(0.5));
    }
}

}  // namespace

void init(const std::string& styleKey) {
    g_style = styleKey;
    g_module = "scene_loading";
}

const std::string& moduleName() {
    return g_module;
}

GameScenePtr create(const std::vector<std::string>* images, const std::vector<std::string>* sounds,
                    const std::vector<std::string>* musics, SceneFactory factory,
                    std::optional<std::string> adKey) {
    auto root = std::make_shared<LoadingScene>();
    LoadingState& st = root->state;
    if (images) st.images = *images, st.hasImages = true;
    if (sounds) st.sounds = *sounds, st.hasSounds = true;
    if (musics) st.musics = *musics, st.hasMusics = true;
    st.factory = std::move(factory);
    // With advertising off no cross-promotion can come: the loading does not wait for one.
    st.adRequest =
        adKey && *adKey == AD_KEY_CROSS_PROMOTE && native::parent_settings::current().ads;

    auto scene = SceneRoot::makeScene(g_module, root);
    root->buildSplash();
    std::vector<std::string> files = st.images;
    files.insert(files.end(), st.sounds.begin(), st.sounds.end());
    files.insert(files.end(), st.musics.begin(), st.musics.end());
    std::weak_ptr<LoadingScene> weak = root;
    eng::files::whenAvailable(files, [weak] {
        if (auto r = weak.lock()) r->filesArrived();
    });
    scene->AD_EVENT_HANDER =
        eng::bound(root, [](LoadingScene& r, const std::string& event) { r.adEvent(event); });
    return scene;
}

GameScenePtr create(const ResourceList* list, SceneFactory factory,
                    std::optional<std::string> adKey) {
    if (!list) return create(nullptr, nullptr, nullptr, std::move(factory), std::move(adKey));
    return create(&list->images, &list->sounds, &list->musics, std::move(factory),
                  std::move(adKey));
}

void go(const ResourceList* list, SceneFactory factory, std::optional<std::string> adKey) {
    eng::Director::get().replaceScene(create(list, std::move(factory), std::move(adKey)));
}

bool goTo(scene_registry::Place place, std::optional<std::string> adKey) {
    auto factory = scene_registry::factory(place);
    if (!factory) return false;
    go(scene_registry::destination(place).resources, std::move(factory), std::move(adKey));
    return true;
}

}  // namespace scene_loading
