#include "scenes/map/scene_map.h"

#include <array>

#include "art/geometry.h"
#include "engine/audio.h"
#include "engine/bound.h"
#include "engine/particles.h"
#include "engine/texture.h"
#include "native/ads.h"
#include "native/parent_settings.h"
#include "popups/more_games_ui.h"
#include "shell/common.h"
#include "shell/loadings/ZOR/scene_loading.h"
#include "ui/menu/config_menu.h"
#include "ui/sprite_layer.h"

namespace scene_map {
namespace {
std::string g_background = "map/i5.png";
const char* kMusic = "sfx/bgs/1 - Home Map-chocolate shop.mp3";
const char* kClick = "sfx/common/menu-item-click.mp3";

using scene_registry::Place;

// The delay is in seconds from the press to open(), and the map ignores touches for that long.
struct MapPlace {
    const char* picture;
    const char* button;
    const char* voice;
    int sceneId;  // 0: the place sets none
    Place opens;
    double delay;
};

// The row order is a contract: MAP_PLACE_CENTER, mapButtonCenter() and the tags are all looked up
// by the same index, so moving a row means moving its geometry too. Button files are not named
// after their pictures: row 3 pairs chocolateroom.png with button/competition.png.
const std::array<MapPlace, PLACE_COUNT>& places() {
    static const std::array<MapPlace, PLACE_COUNT> p = {{
        {"map/spa.png", "map/button/spa.png", "sfx/map/1 - SPA.mp3", 0, Place::Spa, 1.0},
        {"map/makeup.png", "map/button/makeup.png", "sfx/map/2 - MAKE UP.mp3", 0, Place::Makeup,
         1.25},
        {"map/dressup.png", "map/button/dressup.png", "sfx/map/3 - DRESS UP.mp3", 0, Place::Dress,
         1.25},
        {"map/chocolateroom.png", "map/button/competition.png", "sfx/map/5 - Chocolate Room.mp3", 0,
         Place::Chocolate, 1.25},
        {"map/chocolateshop.png", "map/button/chocolateroom.png", "sfx/map/2 - Chocolate Shop.mp3",
         1, Place::Show, 1.25},
        {"map/street.png", "map/button/chocolateshop.png", "sfx/map/1 - Street.mp3", 2, Place::Show,
         1.25},
        {"map/competition.png", "map/button/shop.png", "sfx/map/3 - Competition.mp3", 3,
         Place::Show, 1.0},
    }};
    return p;
}

// Stage 3 is the last place; Android has no stage 3.
constexpr int LAST_STAGE = PLACE_COUNT - 1;

// Expects i from 0 to 6; neither index is checked here.
eng::Vec2 placeCentre(int i) {
    auto p = geometry::MAP_PLACE_CENTER[static_cast<size_t>(i)]
                                       [static_cast<size_t>(G::deviceClassIndex())];
    return eng::Vec2(static_cast<float>(p.x), static_cast<float>(p.y));
}
}  // namespace

void init() {
    g_background = G::iOSValue<std::string>("map/i4.png", "map/i5.png", "map/ipad.png");
}

GameScenePtr create() {
    auto root = std::make_shared<MapScene>();
    auto scene = SceneRoot::makeScene("scene_map", root);
    // Has to come after make_shared, because the button handlers made in build() bind to
    // shared_from_this().
    root->build();
    return scene;
}

// ---- building ----

void MapScene::build() {
    // Laid out from the canvas's lower-left corner (the frame's own, unless the frame is taller
    // than the design).
    setPosition(G::canvasOriginOr());
    addBackgroundPicture(g_background);
    ButtonLayer::classDefaultTouchSound = kClick;
    addHiddenMenu();
    addHomeButton();
    for (int i = 0; i < PLACE_COUNT; ++i) addPlace(i);
    addTownLife();
    addMoreGames();
    enableTouchDispatching(true);
    enableKeypadHandling(true);
    ButtonLayer::classDefaultTouchSound.reset();
    addTapSparkle();
}

// A menu nobody sees: the map borrows its way home, with the confirmation.
void MapScene::addHiddenMenu() {
    auto menu = config_menu::createNoBannerMenu([](MenuLayer& m) {
        m.homeSceneCreateFunc = scene_registry::destination(Place::Home).create;
    });
    // menu_ is weak, so being a child of the root is what keeps the menu alive for the home
    // button.
    addChild(menu, -100, TAG_MENU);
    menu_ = menu;
}

void MapScene::addHomeButton() {
    auto home = ButtonLayer::create("menu/8.png");
    eng::Size hs = home->getContentSize();
    home->setPosition(16 + hs.width / 2, G::canvasSizeOr().height - 16 - hs.height / 2);
    home->minClickInterval = 1;
    auto self = std::static_pointer_cast<MapScene>(shared_from_this());
    home->tapHandler = eng::bound(self, [](MapScene& r, Layer*) {
        if (auto m = r.menu_.lock()) m->onHome();
    });
    addChild(home, 11, TAG_HOME);
    home->setTouchPriority(2);
    addToTouchResponders(home);
}

void MapScene::addPlace(int i) {
    auto picture = SpriteLayer::create(places()[static_cast<size_t>(i)].picture);
    picture->setPosition(placeCentre(i));
    if (i == LAST_STAGE) picture->setScale(G::iOSValue(0.9f, 0.9f, 1.0f));
    addChild(picture, 2, TAG_PLACE + i + 1);
    pictures_[static_cast<size_t>(i)] = picture;

    auto button = ButtonLayer::create(places()[static_cast<size_t>(i)].button);
    auto bc = geometry::mapButtonCenter(i, G::deviceClassIndex());
    button->setPosition(static_cast<float>(bc.x), static_cast<float>(bc.y));
    button->enableOnTouchAnimation = false;
    button->minClickInterval = 1;
    auto self = std::static_pointer_cast<MapScene>(shared_from_this());
    // Takes the place of the button's own touch-began step, so a place reacts when the finger
    // lands, not when it lifts. placePressed() must therefore call classTouchBegan() itself.
    button->onTouchBeganReplacement =
        eng::bound(self, [i](MapScene& r, eng::Vec2 world) { return r.placePressed(i, world); });
    addChild(button, 11, TAG_BUTTON + i + 1);
    button->setTouchPriority(1);
    addToTouchResponders(button);
    buttons_[static_cast<size_t>(i)] = button;
    // Only the button goes; the picture stays on the map, and the button keeps its slot so that
    // the indices still match.
    if (i == LAST_STAGE && G::isAndroid) {
        button->setVisible(false);
        button->isTouchEnabled = false;
    }
}

// The town's idle life on the place pictures, a beat at a time.
void MapScene::addTownLife() {
    std::vector<std::shared_ptr<SpriteLayer>> pictures;
    for (auto& p : pictures_) pictures.push_back(p.lock());
    life_.build(pictures);
    auto self = std::static_pointer_cast<MapScene>(shared_from_this());
    schedule(eng::bound(self, [](MapScene& r) { r.idleBeat(); }), IDLE_BEAT);
}

void MapScene::idleBeat() {
    if (fingerDown_ || placeChosen_) return;
    life_.beat();
}

bool MapScene::dispatchTouch(eng::TouchPhase phase, eng::Vec2 world) {
    if (phase == eng::TouchPhase::Began) {
        fingerDown_ = true;
        life_.rest();
    } else if (phase == eng::TouchPhase::Ended || phase == eng::TouchPhase::Cancelled) {
        fingerDown_ = false;
    }
    return SceneRoot::dispatchTouch(phase, world);
}

void MapScene::addMoreGames() {
    if (native::parent_settings::current().linksNever || !MoreGamesUI::hasCatalogue()) return;
    auto more = MoreGamesUI::createButton(G::moreGamesData, false);
    eng::Size ms = more->getContentSize();
    more->setAnchorPoint({0, 0});
    more->setPosition(G::canvasSizeOr().width - 16 - ms.width,
                      G::canvasSizeOr().height - 16 - ms.height);
    addChild(more, 12, TAG_MORE_GAMES);
    more->setTouchPriority(2);
    addToTouchResponders(more);
}

// The sparkle that bursts where a place is pressed, stopped until then.
void MapScene::addTapSparkle() {
    auto tap = eng::ParticleSystem::create("particles/tap.plist");
    tap->setPosition(G::canvasSizeOr().width / 2, G::canvasSizeOr().height / 2);
    tap->stopSystem();
    addChild(tap, 13, TAG_TAP);
    tap_ = tap;
}

// ---- pressing a place ----

bool MapScene::placePressed(int i, eng::Vec2 world) {
    auto button = buttons_[static_cast<size_t>(i)].lock();
    if (!button) return false;
    const MapPlace& p = places()[static_cast<size_t>(i)];
    eng::Audio::get().playEffect(p.voice);
    if (auto t = tap_.lock()) {
        t->setPosition(convertToNodeSpace(world));
        t->resetSystem();
    }
    if (p.sceneId) G::sceneId = p.sceneId;
    placeChosen_ = true;
    life_.rest();
    if (auto picture = pictures_[static_cast<size_t>(i)].lock())
        picture->runAction(eng::JumpBy(0.3, {0, 0}, 20, 1));
    enableTouchDispatching(false);
    auto self = std::static_pointer_cast<MapScene>(shared_from_this());
    scheduleOnce(eng::bound(self, [i, world](MapScene& r) { r.open(i, world); }), p.delay);
    return button->classTouchBegan(world);
}

void MapScene::open(int i, eng::Vec2 pressedAt) {
    // On success nothing is restored, so the map stays deaf to touches while the loading scene
    // takes over.
    if (scene_loading::goTo(places()[static_cast<size_t>(i)].opens)) return;
    // Until the place is built the map stays, and takes touches again.
    reopen(pressedAt);
}

// The press's end never arrived while touches were off, so it is ended here; Android
// drops touches while the game is in the background, so that waits for the return.
void MapScene::reopen(eng::Vec2 at) {
    if (G::isAndroid && G::isBackground) {
        auto self = std::static_pointer_cast<MapScene>(shared_from_this());
        scheduleOnce(eng::bound(self, [at](MapScene& r) { r.reopen(at); }), 0.1);
        return;
    }
    if (touchHasBegan) onTouch(eng::TouchPhase::Ended, at);
    enableTouchDispatching(true);
    placeChosen_ = false;
}

// ---- entering and leaving ----

void MapScene::entered() {
    if (auto* ads = native::AdsPopupManager::sharedManager()) ads->hideBannerAd();
    auto& audio = eng::Audio::get();
    audio.stopMusic(true);
    audio.playMusic(kMusic, true);
}

void MapScene::left() {
    eng::TextureCache::get().removeAllTextures();
}

}  // namespace scene_map
