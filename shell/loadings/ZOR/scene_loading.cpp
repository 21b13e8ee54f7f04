#include "shell/loadings/ZOR/scene_loading.h"

#include <memory>

#include "art/geometry.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/texture.h"
#include "engine/widgets.h"
#include "native/ads.h"
#include "shell/common.h"
#include "ui/sprite_layer.h"

namespace scene_loading {

bool m_retried = false;

namespace {
std::string g_module = "scene_loading";
std::string g_style = "ZOR";

struct State {
    bool loaded = false;
    bool adShown = false;
    int countdownTicks = 30;  // 3 s of 0.1 s ticks
    bool adRequest = false;
    bool finished = false;
    eng::Node::TimerId tick = 0;
    std::vector<std::string> images, sounds, musics;
    bool hasImages = false, hasSounds = false, hasMusics = false;
    SceneFactory factory;
};

std::string splashFolder() {
    return "loadings/" + g_style + (G::isOrientationLandscape ? "/landscape/" : "/portrait/");
}

void requestAd() {
    if (auto* ads = native::AdsPopupManager::sharedManager()) ads->showInterstitialCrossPromote();
}

}  // namespace

void init(const std::string& styleKey) {
    g_style = styleKey;
    g_module = "scene_loading";
}

const std::string& moduleName() { return g_module; }

GameScenePtr create(const std::vector<std::string>* images, const std::vector<std::string>* sounds,
                    const std::vector<std::string>* musics, SceneFactory factory, std::optional<std::string> adKey) {
    auto st = std::make_shared<State>();
    if (images) st->images = *images, st->hasImages = true;
    if (sounds) st->sounds = *sounds, st->hasSounds = true;
    if (musics) st->musics = *musics, st->hasMusics = true;
    st->factory = std::move(factory);
    st->adRequest = adKey && *adKey == AD_KEY_CROSS_PROMOTE;

    auto root = Layer::create();
    std::string folder = splashFolder();
    std::string bgImage = folder + G::iOSValue<std::string>("640x960.png", "640x1136.png", "768x1024.png");
    auto frame = geometry::LOADING_BAR_PORTRAIT;
    if (G::isOrientationLandscape) frame = geometry::LOADING_BAR_LANDSCAPE;
    geometry::Point barCenter = frame[static_cast<size_t>(G::deviceClassIndex())];
    auto barFrameTex = eng::TextureCache::get().addImage(folder + "2.png");
    float fw = barFrameTex ? barFrameTex->size().width : 0, fh = barFrameTex ? barFrameTex->size().height : 0;
    root->layout({
        {.cls = [] { return SpriteLayer::create(); }, .image = bgImage, .x = 0, .y = 0, .z = 0, .tag = TAG_BACKGROUND},
        {.cls = [] { return SpriteLayer::create(); },
         .image = folder + "2.png",
         .x = static_cast<float>(barCenter.x) - fw / 2,
         .y = static_cast<float>(barCenter.y) - fh / 2,
         .scale = 1.0f,
         .z = 1,
         .tag = TAG_BAR_FRAME},
    });
    auto barFrame = root->getChildByTag(TAG_BAR_FRAME);
    auto bar = eng::ProgressBar::create(eng::Sprite::create(folder + "1.png"));
    eng::Size frameSize = barFrame->getContentSize();
    bar->setPosition(frameSize.width / 2 + 1, frameSize.height / 2 - 1);
    bar->setPercentage(0);
    barFrame->addChild(bar, 10, TAG_BAR_FILL);

    auto scene = GameScene::create(g_module);
    scene->addChild(root);
    scene->AD_EVENT_HANDER = [st](const std::string& event) {
        if (event == "interstitialDidShow") st->adShown = true;
    };
    std::weak_ptr<Layer> weakRoot = root;

    auto finish = [st, weakRoot] {
        auto r = weakRoot.lock();
        if (!r || st->finished) return;
        st->finished = true;
        r->unschedule(st->tick);
        auto factory = st->factory;
        if (auto bg = r->getChildByTag(TAG_BACKGROUND)) {
            bg->runAction(eng::Sequence({eng::FadeOut(0.5), eng::CallFunc([factory] {
                                             GameScenePtr next = factory ? factory() : nullptr;
                                             if (next)
                                                 eng::Director::get().replaceScene(next);
                                             else
                                                 cclog("loading scene: no next scene to show");
                                         })}));
        }
        if (auto fr = r->getChildByTag(TAG_BAR_FRAME)) {
            fr->runAction(eng::FadeOut(0.5));
            if (auto fill = fr->getChildByTag(TAG_BAR_FILL)) fill->runAction(eng::FadeOut(0.5));
        }
    };

    root->onEnterOp = [st, weakRoot] {
        if (auto* ads = native::AdsPopupManager::sharedManager()) ads->hideBannerAd();
        auto r = weakRoot.lock();
        if (r && st->adRequest) r->scheduleOnce(requestAd, 1.5);
    };
    root->onEnterTransitionFinishOp = [st, weakRoot, finish] {
        auto r = weakRoot.lock();
        if (!r) return;
        st->tick = r->schedule(
            [st, finish] {
                if (!st->loaded) return;
                if (!st->adRequest) return finish();
                if (st->adShown) {
                    st->adShown = false;
                    return finish();
                }
                if (st->countdownTicks > 0) {
                    --st->countdownTicks;
                    if (st->countdownTicks == 0) {
                        if (!m_retried) {
                            m_retried = true;
                            st->countdownTicks = 30;
                            requestAd();
                        } else {
                            finish();
                        }
                    }
                }
            },
            0.1);
        r->scheduleOnce(
            [st] {
                eng::TextureCache::get().removeUnusedTextures();
                G::loadResources(st->hasImages ? &st->images : nullptr, st->hasSounds ? &st->sounds : nullptr,
                                 st->hasMusics ? &st->musics : nullptr);
                st->loaded = true;
            },
            0.3);
        if (auto fr = r->getChildByTag(TAG_BAR_FRAME))
            if (auto fill = fr->getChildByTag(TAG_BAR_FILL)) fill->runAction(eng::ProgressTo(0.5, 100));
    };
    return scene;
}

GameScenePtr create(const ResourceList* list, SceneFactory factory, std::optional<std::string> adKey) {
    if (!list) return create(nullptr, nullptr, nullptr, std::move(factory), std::move(adKey));
    return create(&list->images, &list->sounds, &list->musics, std::move(factory), std::move(adKey));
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
