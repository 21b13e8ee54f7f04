/*
 * Runs the dress-up room: it builds the figure, the bench and the sidebar, and turns taps into
 * changes of the look. create() builds everything in the lady's default outfit, and entered() then
 * lays the made-up face and the recorded choices over it and connects the bench. A tap on an icon
 * fills the sidebar, a tap on an entry changes `worn` and G::dressIndexInfo together, and the
 * figure is redrawn from `worn`. The room holds its parts by weak pointers, so each act locks them
 * first and copes with a missing one.
 */
#include "scenes/dress/scene_dress.h"

#include "art/geometry.h"
#include "engine/audio.h"
#include "engine/bound.h"
#include "engine/director.h"
#include "engine/texture.h"
#include "shell/loadings/ZOR/scene_loading.h"
#include "ui/config_tools.h"
#include "ui/menu/config_menu.h"

namespace scene_dress {
namespace {

using scene_registry::Place;
namespace lf = lady_figure;

const char* const kMusic = "sfx/bgs/2 - in-game+competition.mp3";
const char* const kGreeting = "sfx/dress/1.mp3";

std::shared_ptr<DressScene> selfOf(DressScene& r) {
    // Needs the scene to be owned by a shared_ptr already, as it is once create() has made it; it
    // cannot be used from a constructor.
    return std::static_pointer_cast<DressScene>(r.shared_from_this());
}

}  // namespace

const std::vector<Category>& dressCategories() {
    return look::benchRows();
}

std::shared_ptr<DressScene> current() {
    // Null while another kind of scene is running.
    return std::dynamic_pointer_cast<DressScene>(SceneRoot::running());
}

// ---- entering ----

void DressScene::entered() {
    showBanner();
    playRoomSounds(kMusic, kGreeting);
    auto fig = figure.lock();
    if (fig) lf::attachMakeupLayer(*fig);
    enteredAsIconBenchRoom();
    // Draws the record over the default outfit set in buildBackground(), so choices made earlier
    // reappear when the room is entered again.
    if (fig) lf::applyDressInfo(*fig);
    auto self = selfOf(*this);
    auto b = iconBench.lock();
    if (b)
        for (const Category& c : dressCategories())
            if (auto* click = config_bench::iconClick(b->container->getChildByTag(c.bench.icon)))
                click->onClick = eng::bound(
                    self, [icon = c.bench.icon](DressScene& r, Layer*) { r.categoryTapped(icon); });
    auto next = b ? std::dynamic_pointer_cast<config_bench::BenchButton>(
                        b->container->getChildByTag(config_bench::TAG_NEXT_BUTTON))
                  : nullptr;
    if (next) {
        next->enableOnTouchAnimation = true;
        // The jump is half of 0.7 of the button's height: 35 for a button 100 high.
        jumpForever(next, next->getContentSize().height * 0.7f / 2, 1.5);
        next->onClick = eng::bound(self, [](DressScene& r, Layer*) { r.goToKitchen(); });
    }
    if (b) b->scanThroughAnimate(0.5, 0.5);
    blockTouches(TOUCH_BLOCK_SECONDS);
}

// ---- the player's acts ----

void DressScene::categoryTapped(int icon) {
    eng::Audio::get().playEffect("sfx/common/bottom icon click.mp3");
    // The slides run on every tap, even for the category already listed; only the refilling below
    // is skipped then.
    slideBench(false);
    slideSidebar(true, false);
    auto list = sidebarList();
    // Icons count from 1 and the list from 0, so with eleven categories 1 to 11 pass and the row
    // is taken at icon - 1.
    if (!list || icon < 1 || icon > static_cast<int>(dressCategories().size())) return;
    std::string key = std::to_string(icon);
    // Keeps the filled list, and with it the count of choices made since it was filled.
    if (list->workingCategory == key) return;
    list->workingCategory = key;
    fillSidebar(dressCategories()[static_cast<size_t>(icon - 1)]);
}

void DressScene::fillSidebar(const Category& c) {
    auto list = sidebarList();
    if (!list) return;
    list->clear();
    itemChangedCount[c.bench.icon] = 0;
    auto self = selfOf(*this);
    // The handlers keep a reference to the category, not a copy, so `c` must be a row of
    // dressCategories(), which lives as long as the program. A temporary row would leave them
    // dangling.
    for (int n = look::items(c.slot); n >= 1; --n)
        list->addItem(
            look::icon(c.slot, n), n,
            eng::bound(self, [&c, n](DressScene& r, Layer*, eng::Vec2) { r.itemChosen(c, n); }));
    list->addItem("menu/18.png", TAG_REMOVE_ENTRY,
                  eng::bound(self, [&c](DressScene& r, Layer*, eng::Vec2) { r.removeChosen(c); }));
    list->scanThroughAnimate(0.1, 0.3);
    eng::TextureCache::get().removeUnusedTextures();
}

void DressScene::itemChosen(const Category& c, int n) {
    auto fig = figure.lock();
    if (!fig) return;
    // Changes the look and the record in one step; the sprites follow only with the figure's own
    // wear() below.
    look::wear(fig->worn, G::dressIndexInfo, c.slot, n, G::characterId);
    fig->wear();
    blinkAfterChoice();
    // Only the shoe row has a praise clip of its own; the other categories leave the choice of
    // clip to countTowardsPraise.
    if (c.bench.ownPraise)
        config_tools::countTowardsPraise(itemChangedCount[c.bench.icon], 4, {c.bench.ownPraise});
    else
        config_tools::countTowardsPraise(itemChangedCount[c.bench.icon], 4);
}

void DressScene::removeChosen(const Category& c) {
    auto fig = figure.lock();
    if (!fig) return;
    // May put her own garment on rather than empty the slot, so the figure is redrawn whole.
    // Unlike a choice, a removal neither blinks nor counts towards praise.
    look::remove(fig->worn, G::dressIndexInfo, c.slot, G::characterId);
    fig->wear();
}

void DressScene::resetRoom() {
    resetBenchAndSidebar();
    auto fig = figure.lock();
    // Takes the place of the figure's look when the figure is gone, so that the record is still
    // reset.
    look::Look unseen;
    look::reset(fig ? fig->worn : unseen, G::dressIndexInfo, G::characterId);
    if (fig) fig->wear();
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
    auto background = root.addBackground(
        G::iOSValue<std::string>("backgrounds/dresslady-i4.png", "backgrounds/dresslady-i5.png",
                                 "backgrounds/dresslady-ipad.png"),
        TAG_BACKGROUND);
    size_t d = static_cast<size_t>(G::deviceClassIndex());
    auto figure = lf::createLadyFigure(true);
    figure->setScale(static_cast<float>(geometry::FIGURE_SCALE[d]));
    figure->setPosition(G::canvasOriginOr() +
                        eng::Vec2(static_cast<float>(geometry::DRESS_FIGURE_CENTER[d].x),
                                  static_cast<float>(geometry::DRESS_FIGURE_CENTER[d].y)));
    background->addChild(figure, 1000, TAG_FIGURE);
    // Only her default outfit: the record and the made-up face wait for entered(), which applies
    // them in that order of need, face first.
    lf::showDefaultOutfit(*figure, G::characterId);
    // A weak pointer; the background, as the parent, keeps the figure alive.
    root.figure = figure;
    return background;
}

}  // namespace

GameScenePtr create() {
    auto root = std::make_shared<DressScene>();
    auto scene = SceneRoot::makeScene("scene_dress", root);
    auto background = buildBackground(*root);
    root->background = background;
    root->buildPanels({.benchPanel = TAG_BENCH_PANEL,
                       .sidebarPanel = TAG_SIDEBAR_PANEL,
                       .sidebar = TAG_SIDEBAR,
                       .close = TAG_CLOSE,
                       .blink = TAG_BLINK},
                      "menu/19.png");
    root->menu = config_menu::addRoomMenu(
        *root, {.kind = config_menu::createDressMenu,
                .screenshotLayer = background,
                .onForward = eng::bound(root, [](DressScene& r) { r.goToMap(); }),
                .onReset = root->resetButtonHandler(),
                .tag = TAG_MENU});
    // Done after the menu exists, because the close button is kept clear of the menu's forward
    // button.
    if (auto menu = root->menu.lock())
        root->keepCloseClearOf(menu->getChildByTag(MenuLayer::typeForward));
    // The bench gets as many icons as there are categories, so entered() finds one for each row.
    auto bench = config_bench::createDressBench(IconBenchRoom::iconBenchWidth(),
                                                IconBenchRoom::iconBenchHeight(), 1,
                                                static_cast<int>(dressCategories().size()));
    root->addIconBench(*root, bench, TAG_BENCH);
    root->iconBench = bench;
    root->enableTouchDispatching(true);
    root->enableKeypadHandling(true);
    return scene;
}

}  // namespace scene_dress
