#include "scenes/dress/scene_dress.h"

#include "art/geometry.h"
#include "engine/audio.h"
#include "engine/bound.h"
#include "engine/director.h"
#include "engine/texture.h"
#include "shell/loadings/ZOR/scene_loading.h"
#include "shell/numbered.h"
#include "ui/config_tools.h"
#include "ui/menu/config_menu.h"

namespace scene_dress {
namespace {

using scene_registry::Place;
namespace lf = lady_figure;

const char* const kMusic = "sfx/bgs/2 - in-game+competition.mp3";
const char* const kGreeting = "sfx/dress/1.mp3";
constexpr double BLINK_SECONDS = 2;

struct Look {
    std::string background = "backgrounds/dresslady-i5.png";
    std::string benchPanel = "menu/dress/iphone-dressup-lady.png";
    std::string blink = "particles/dressblink.plist";
    float benchMargin = 40, benchHeight = 238, figureScale = 1;
    eng::Vec2 figureCentre{250, 590};
} g_look;

std::shared_ptr<DressScene> selfOf(DressScene& r) {
    return std::static_pointer_cast<DressScene>(r.shared_from_this());
}

}  // namespace

const std::vector<Category>& dressCategories() {
    return look::benchRows();
}

const std::vector<std::string>& praiseClips() {
    static const std::vector<std::string> clips = {
        "sfx/dress/10.mp3", "sfx/dress/11.mp3", "sfx/dress/12.mp3", "sfx/dress/3.mp3",
        "sfx/dress/4.mp3",  "sfx/dress/5.mp3",  "sfx/dress/6.mp3",  "sfx/dress/7.mp3",
        "sfx/dress/8.mp3",  "sfx/dress/9.mp3",
    };
    return clips;
}

void init() {
    g_look.background =
        G::iOSValue<std::string>("backgrounds/dresslady-i4.png", "backgrounds/dresslady-i5.png",
                                 "backgrounds/dresslady-ipad.png");
    g_look.benchPanel = G::iOSValue2<std::string>("menu/dress/iphone-dressup-lady.png",
                                                  "menu/dress/ipad-dressup-lady.png");
    g_look.blink =
        G::iOSValue2<std::string>("particles/dressblink.plist", "particles/dressblink-ipad.plist");
    g_look.benchMargin = G::iOSValue2(40.0f, 55.0f);
    g_look.benchHeight = G::iOSValue2(238.0f, 231.0f);
    size_t d = static_cast<size_t>(G::deviceClassIndex());
    g_look.figureScale = static_cast<float>(geometry::FIGURE_SCALE[d]);
    g_look.figureCentre = eng::Vec2(static_cast<float>(geometry::DRESS_FIGURE_CENTER[d].x),
                                    static_cast<float>(geometry::DRESS_FIGURE_CENTER[d].y));
}

std::shared_ptr<DressScene> current() {
    auto scene = eng::Director::get().getRunningScene();
    if (!scene || scene->getChildrenCount() != 1) return nullptr;
    return std::dynamic_pointer_cast<DressScene>(scene->getChildren().front());
}

// ---- entering ----

void DressScene::entered() {
    showBanner();
    playRoomSounds(kMusic, kGreeting);
    auto fig = figure.lock();
    if (fig) lf::attachMakeupLayer(*fig);
    slideSidebar(false, true);
    if (fig) lf::applyDressInfo(*fig);
    auto self = selfOf(*this);
    if (auto c = close.lock())
        c->clickHandler = eng::bound(self, [](DressScene& r, ButtonLayer*) { r.closeTapped(); });
    auto b = iconBench.lock();
    if (b)
        for (const Category& c : dressCategories())
            if (auto* click = config_bench::iconClick(b->container->getChildByTag(c.benchIcon)))
                click->onClick = eng::bound(
                    self, [icon = c.benchIcon](DressScene& r, Layer*) { r.categoryTapped(icon); });
    auto next = b ? std::dynamic_pointer_cast<config_bench::BenchButton>(
                        b->container->getChildByTag(config_bench::TAG_NEXT_BUTTON))
                  : nullptr;
    if (next) {
        next->enableOnTouchAnimation = true;
        jumpForever(next, next->getContentSize().height * 0.7f / 2, 1.5);
        next->onClick = eng::bound(self, [](DressScene& r, Layer*) { r.goToKitchen(); });
    }
    if (b) b->scanThroughAnimate(0.5, 0.5);
    blockTouches(TOUCH_BLOCK_SECONDS);
}

// ---- the player's acts ----

void DressScene::categoryTapped(int icon) {
    eng::Audio::get().playEffect("sfx/common/bottom icon click.mp3");
    slideBench(false);
    slideSidebar(true, false);
    auto list = sidebarList();
    if (!list || icon < 1 || icon > static_cast<int>(dressCategories().size())) return;
    std::string key = std::to_string(icon);
    if (list->workingCategory == key) return;
    list->workingCategory = key;
    fillSidebar(dressCategories()[static_cast<size_t>(icon - 1)]);
}

void DressScene::fillSidebar(const Category& c) {
    auto list = sidebarList();
    if (!list) return;
    list->clear();
    itemChangedCount[c.benchIcon] = 0;
    auto self = selfOf(*this);
    for (int n = c.items; n >= 1; --n)
        list->addItem(
            G::numbered(c.icons, n), n,
            eng::bound(self, [&c, n](DressScene& r, Layer*, eng::Vec2) { r.itemChosen(c, n); }));
    list->addItem("menu/18.png", TAG_REMOVE_ENTRY,
                  eng::bound(self, [&c](DressScene& r, Layer*, eng::Vec2) { r.removeChosen(c); }));
    list->scanThroughAnimate(0.1, 0.3);
    eng::TextureCache::get().removeUnusedTextures();
}

void DressScene::itemChosen(const Category& c, int n) {
    auto fig = figure.lock();
    if (!fig) return;
    look::wear(fig->worn, G::dressIndexInfo, c.slot, n, G::characterId);
    fig->wear();
    if (!blinking)
        if (auto b = blink.lock()) {
            blinking = true;
            b->resetSystem();
            scheduleOnce(eng::bound(selfOf(*this),
                                    [](DressScene& r) {
                                        r.blinking = false;
                                        if (auto e = r.blink.lock()) e->stopSystem();
                                    }),
                         BLINK_SECONDS);
        }
    int& count = itemChangedCount[c.benchIcon];
    if (++count < 4) return;
    count = 0;
    if (c.ownPraise)
        config_tools::playSoundInArray({c.ownPraise});
    else
        config_tools::playSoundInArray(praiseClips());
}

void DressScene::removeChosen(const Category& c) {
    auto fig = figure.lock();
    if (!fig) return;
    look::remove(fig->worn, G::dressIndexInfo, c.slot, G::characterId);
    fig->wear();
}

void DressScene::closeTapped() {
    slideSidebar(false, false);
    slideBench(true);
    eng::Audio::get().playEffect("sfx/common/share close.mp3");
}

void DressScene::resetRoom() {
    slideSidebar(false, false);
    slideBench(true);
    auto fig = figure.lock();
    look::Look unseen;
    look::reset(fig ? fig->worn : unseen, G::dressIndexInfo, G::characterId);
    if (fig) fig->wear();
    scrollBenchToStart(0.5, 0.5);
    blockTouches(TOUCH_BLOCK_SECONDS);
}

void DressScene::goToKitchen() {
    G::sceneId = 1;
    if (auto factory = scene_registry::factory(Place::Chocolate))
        scene_loading::go(nullptr, factory);
}

void DressScene::goToMap() {
    if (auto factory = scene_registry::factory(Place::Map)) scene_loading::go(nullptr, factory);
}

// ---- building ----

namespace {

std::shared_ptr<Layer> buildBackground(DressScene& root) {
    auto background = root.addBackground(g_look.background, TAG_BACKGROUND);

    auto figure = lf::createLadyFigure(true);
    figure->setScale(g_look.figureScale);
    figure->setPosition(G::canvasOriginOr() + g_look.figureCentre);
    background->addChild(figure, 1000, TAG_FIGURE);
    lf::showDefaultOutfit(*figure, G::characterId);
    root.figure = figure;
    return background;
}

void buildPanels(DressScene& root) {
    eng::Vec2 o = G::canvasOriginOr();
    eng::Size c = G::canvasSizeOr();
    root.addBenchPanel(g_look.benchPanel, TAG_BENCH_PANEL);
    root.addSidebar({.centreY = o.y + c.height / 2,
                     .width = 204,
                     .height = 540,
                     .xOffset = 15,
                     .spacing = 20,
                     .shiftX = 6,
                     .touchPriority = 40,
                     .panelTag = TAG_SIDEBAR_PANEL,
                     .listTag = TAG_SIDEBAR});
    auto sidePanel = root.sidebarPanel.lock();
    eng::Size ps = sidePanel->getContentSize();

    // The close button stays on screen at the panel's top corner, shown or not.
    auto close = ButtonLayer::create("menu/19.png");
    close->minClickInterval = 0.5;
    eng::Size cs = close->getContentSize();
    close->setPosition(o.x + c.width - cs.width / 2 - 8,
                       sidePanel->getPosition().y + ps.height / 2);
    root.addChild(close, 1, TAG_CLOSE);
    close->setTouchPriority(1);
    root.addToTouchResponders(close);
    root.close = close;

    auto blink = eng::ParticleSystem::create(g_look.blink);
    blink->setPosition(o.x + c.width / 2, o.y + c.height / 2);
    blink->stopSystem();
    root.addChild(blink, 100, TAG_BLINK);
    root.blink = blink;
}

void buildBench(DressScene& root) {
    auto bench = config_bench::createDressBench(G::canvasSizeOr().width - g_look.benchMargin,
                                                g_look.benchHeight, 1,
                                                static_cast<int>(dressCategories().size()));
    root.addIconBench(bench, TAG_BENCH);
    root.iconBench = bench;
}

}  // namespace

GameScenePtr create() {
    auto root = std::make_shared<DressScene>();
    auto scene = SceneRoot::makeScene("scene_dress", root);
    auto background = buildBackground(*root);
    root->background = background;
    buildPanels(*root);
    root->menu = config_menu::addRoomMenu(
        *root, {.kind = config_menu::createDressMenu,
                .screenshotLayer = background,
                .onForward = eng::bound(root, [](DressScene& r) { r.goToMap(); }),
                .onReset = root->resetButtonHandler(),
                .tag = TAG_MENU});
    buildBench(*root);
    root->enableTouchDispatching(true);
    root->enableKeypadHandling(true);
    return scene;
}

}  // namespace scene_dress
