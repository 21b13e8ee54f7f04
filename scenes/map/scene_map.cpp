#include "scenes/map/scene_map.h"

#include <array>

#include "art/geometry.h"
#include "engine/audio.h"
#include "engine/particles.h"
#include "engine/texture.h"
#include "native/ads.h"
#include "popups/more_games_ui.h"
#include "shell/common.h"
#include "shell/loadings/ZOR/scene_loading.h"
#include "ui/menu/config_menu.h"
#include "ui/sprite_layer.h"

namespace scene_map {
namespace {
std::string g_background = "map/i5.png";
const char* kMusic = "sfx/bgs/1 - Home Map-chocolate shop.mp3";

using scene_registry::Place;

struct MapPlace {
    const char* picture;
    const char* button;
    const char* voice;
    int sceneId;  // 0: the place sets none
    Place opens;
    double delay;
};

const std::array<MapPlace, 7>& places() {
    static const std::array<MapPlace, 7> p = {{
        {"map/spa.png", "map/button/spa.png", "sfx/map/1 - SPA.mp3", 0, Place::Spa, 1.0},
        {"map/makeup.png", "map/button/makeup.png", "sfx/map/2 - MAKE UP.mp3", 0, Place::Makeup, 1.25},
        {"map/dressup.png", "map/button/dressup.png", "sfx/map/3 - DRESS UP.mp3", 0, Place::Dress, 1.25},
        {"map/chocolateroom.png", "map/button/competition.png", "sfx/map/5 - Chocolate Room.mp3", 0,
         Place::Chocolate, 1.25},
        {"map/chocolateshop.png", "map/button/chocolateroom.png", "sfx/map/2 - Chocolate Shop.mp3", 1, Place::Show,
         1.25},
        {"map/street.png", "map/button/chocolateshop.png", "sfx/map/1 - Street.mp3", 2, Place::Show, 1.25},
        {"map/competition.png", "map/button/shop.png", "sfx/map/3 - Competition.mp3", 3, Place::Show, 1.0},
    }};
    return p;
}

eng::Vec2 placeCentre(int i) {
    auto p = geometry::MAP_PLACE_CENTER[static_cast<size_t>(i)][static_cast<size_t>(G::deviceClassIndex())];
    return eng::Vec2(static_cast<float>(p.x), static_cast<float>(p.y));
}
}  // namespace

namespace {
// Gives the map its touches back after a press that led nowhere. The press's end never
// arrived while touches were off, so it is ended here; Android drops touches while the
// game is in the background, so that waits for the return.
void reopen(const std::shared_ptr<SpriteLayer>& root, eng::Vec2 at) {
    if (G::isAndroid && G::isBackground) {
        std::weak_ptr<SpriteLayer> weak = root;
        root->scheduleOnce(
            [weak, at] {
                if (auto r = weak.lock()) reopen(r, at);
            },
            0.1);
        return;
    }
    if (root->touchHasBegan) root->onTouch(eng::TouchPhase::Ended, at);
    root->enableTouchDispatching(true);
}
}  // namespace

void init() { g_background = G::iOSValue<std::string>("map/i4.png", "map/i5.png", "map/ipad.png"); }

GameScenePtr create() {
    auto scene = GameScene::create("scene_map");
    auto root = SpriteLayer::create(g_background);
    root->setAnchorPoint({0, 0});
    root->setPosition(0, 0);
    std::weak_ptr<SpriteLayer> weakRoot = root;
    eng::Size vs = G::visibleSize;

    ButtonLayer::classDefaultTouchSound = "sfx/common/menu-item-click.mp3";
    // A menu nobody sees: the map borrows its way home, with the confirmation.
    auto menu = config_menu::createNoBannerMenu([](MenuLayer& m) { m.homeSceneCreateFunc = scene_registry::destination(Place::Home).create; });
    root->addChild(menu, -100, TAG_MENU);
    std::weak_ptr<MenuLayer> weakMenu = menu;

    auto home = ButtonLayer::create("menu/8.png");
    eng::Size hs = home->getContentSize();
    home->setPosition(16 + hs.width / 2, vs.height - 16 - hs.height / 2);
    home->minClickInterval = 1;
    home->tapHandler = [weakMenu](Layer*) {
        if (auto m = weakMenu.lock()) m->onHome();
    };
    root->addChild(home, 11, TAG_HOME);
    home->setTouchPriority(2);
    root->addToTouchResponders(home);

    auto tap = eng::ParticleSystem::create("particles/tap.plist");
    tap->setPosition(G::visibleCenter);
    tap->stopSystem();
    std::weak_ptr<eng::ParticleSystem> weakTap = tap;

    for (int i = 0; i < 7; ++i) {
        const MapPlace& p = places()[static_cast<size_t>(i)];
        auto picture = SpriteLayer::create(p.picture);
        picture->setPosition(placeCentre(i));
        if (i == 6) picture->setScale(G::iOSValue(0.9f, 0.9f, 1.0f));
        root->addChild(picture, 2, TAG_PLACE + i + 1);
        auto button = ButtonLayer::create(p.button);
        auto bc = geometry::mapButtonCenter(i, G::deviceClassIndex());
        button->setPosition(static_cast<float>(bc.x), static_cast<float>(bc.y));
        button->enableOnTouchAnimation = false;
        button->minClickInterval = 1;
        std::weak_ptr<SpriteLayer> weakPicture = picture;
        std::weak_ptr<ButtonLayer> weakButton = button;
        button->onTouchBeganReplacement = [=](eng::Vec2 world) {
            auto r = weakRoot.lock();
            auto b = weakButton.lock();
            if (!r || !b) return false;
            eng::Audio::get().playEffect(p.voice);
            if (auto t = weakTap.lock()) {
                t->setPosition(r->convertToNodeSpace(world));
                t->resetSystem();
            }
            if (p.sceneId) G::sceneId = p.sceneId;
            if (auto pic = weakPicture.lock()) pic->runAction(eng::JumpBy(0.3, {0, 0}, 20, 1));
            r->enableTouchDispatching(false);
            r->scheduleOnce(
                [weakRoot, world, opens = p.opens] {
                    if (scene_loading::goTo(opens)) return;
                    // Until the place is built the map stays, and takes touches again.
                    if (auto rr = weakRoot.lock()) reopen(rr, world);
                },
                p.delay);
            return b->classTouchBegan(world);
        };
        root->addChild(button, 11, TAG_BUTTON + i + 1);
        button->setTouchPriority(1);
        root->addToTouchResponders(button);
        if (i == 6 && G::isAndroid) {
            button->setVisible(false);
            button->isTouchEnabled = false;
        }
    }

    auto more = MoreGamesUI::createButton(G::moreGamesData, false);
    eng::Size ms = more->getContentSize();
    more->setAnchorPoint({0, 0});
    more->setPosition(vs.width - 16 - ms.width, vs.height - 16 - ms.height);
    root->addChild(more, 12, TAG_MORE_GAMES);
    more->setTouchPriority(2);
    root->addToTouchResponders(more);

    root->enableTouchDispatching(true);
    root->enableKeypadHandling(true);
    ButtonLayer::classDefaultTouchSound.reset();
    root->addChild(tap, 13, TAG_TAP);

    root->onEnterOp = [] {
        if (auto* ads = native::AdsPopupManager::sharedManager()) ads->hideBannerAd();
        auto& audio = eng::Audio::get();
        audio.stopMusic(true);
        audio.playMusic(kMusic, true);
    };
    root->onExitOp = [] { eng::TextureCache::get().removeAllTextures(); };
    scene->addChild(root);
    return scene;
}

}  // namespace scene_map
