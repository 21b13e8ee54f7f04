/*
 * Builds and runs the room where chocolates are decorated area by area. create() assembles the
 * node tree and fills the weak pointers in ChocolateState; entered() then connects the bench, adds
 * the hints and draws the stored choices. An area tap stores G::chocolateAreaId and brings up the
 * bench, a category tap fills the sidebar, and an item tap goes to applyChocolateItem(), which
 * changes the play state and the tray's sprites together. Handlers look their nodes up through the
 * weak pointers and skip the work when one is gone.
 */
#include "scenes/chocolate/scene_chocolate.h"

#include "art/geometry.h"
#include "engine/action.h"
#include "engine/audio.h"
#include "engine/bound.h"
#include "engine/director.h"
#include "engine/texture.h"
#include "shell/common.h"
#include "shell/loadings/ZOR/scene_loading.h"
#include "ui/config_tools.h"
#include "ui/menu/config_menu.h"

namespace scene_chocolate {
namespace {

using config_chocolate::Kind;
using scene_registry::Place;

const char* const kMusic = "sfx/bgs/2 - in-game+competition.mp3";
const char* const kGreeting = "sfx/chocolate/1.mp3";
const char* const kHint = "chocolate/1.png";
const char* const kHighlight = "chocolate/2.png";
const char* const kAreaButtons[4] = {"chocolate/button/1-3.png", "chocolate/button/4-6.png",
                                     "chocolate/button/7-10.png", "chocolate/button/11-15.png"};
// Length of one phase of a hint's blink: a full off-and-on cycle takes twice this, 0.6.
constexpr double HINT_BLINK = 0.3;

size_t device() {
    return static_cast<size_t>(G::deviceClassIndex());
}
eng::Vec2 vec(geometry::Point p) {
    return eng::Vec2(static_cast<float>(p.x), static_cast<float>(p.y));
}
// The tray's lower-left corner in the scene.
eng::Vec2 trayOrigin() {
    return G::canvasOriginOr() + vec(geometry::CHOCOLATE_TRAY_ORIGIN[device()]);
}
// The table holds centres relative to the tray's corner, so the origin is added to get scene
// coordinates. The area must be 1 to 4; it is not checked here.
eng::Vec2 areaCentre(int area) {
    return trayOrigin() + vec(geometry::CHOCOLATE_AREA_CENTER[static_cast<size_t>(area - 1)]);
}

// Works only while a shared_ptr owns the room, which create() ensures with make_shared.
std::shared_ptr<ChocolateScene> selfOf(ChocolateScene& room) {
    return std::static_pointer_cast<ChocolateScene>(room.shared_from_this());
}

// A picture positioned by its centre, added to the parent.
std::shared_ptr<SpriteLayer> addPicture(eng::Node& parent, const std::string& image, eng::Vec2 at,
                                        int z, int tag, bool shown = true) {
    auto p = SpriteLayer::create(image);
    p->setPosition(at);
    p->setVisible(shown);
    parent.addChild(p, z, tag);
    return p;
}

}  // namespace

const std::array<Category, 4>& chocolateCategories() {
    // Entry n - 1 must hold icon n, since categoryTapped() indexes with icon - 1. The icon number
    // is also the tag under which the bench container's child is looked up.
    static const std::array<Category, 4> table = {{
        {1, Kind::Shape, "sfx/chocolate/2.mp3", false},
        {2, Kind::Color, "sfx/chocolate/3.mp3", false},
        {3, Kind::Shading, nullptr, true},
        {4, Kind::Paper, "sfx/chocolate/4.mp3", false},
    }};
    return table;
}

std::shared_ptr<ChocolateScene> current() {
    // The cast yields null when the running scene root is of another type.
    return std::dynamic_pointer_cast<ChocolateScene>(SceneRoot::running());
}

// ---- entering ----

void ChocolateScene::entered() {
    showBanner();
    playRoomSounds(kMusic, kGreeting);
    enteredAsIconBenchRoom();
    ChocolateState& st = state;
    auto self = selfOf(*this);
    auto bench = st.bench.lock();
    // The icon number is copied into each handler, so a click carries its category without looking
    // at the node again.
    if (bench)
        for (const Category& c : chocolateCategories())
            if (auto* click = config_bench::iconClick(bench->container->getChildByTag(c.icon)))
                click->onClick = eng::bound(
                    self, [icon = c.icon](ChocolateScene& r, Layer*) { r.categoryTapped(icon); });
    makeHints();
    startAreaHintBlink();
    auto next = bench ? std::dynamic_pointer_cast<config_bench::BenchButton>(
                            bench->container->getChildByTag(config_bench::TAG_NEXT_BUTTON))
                      : nullptr;
    if (next) {
        next->enableOnTouchAnimation = true;
        next->onClick = eng::bound(self, [](ChocolateScene& r, Layer*) { r.goToShow(); });
    }
    // create() laid the tray out with the first pictures only; the choices held in the play state
    // appear with this call. It also has to come while the tray is still as laid out, because
    // drawChocolates() hides no leftover colour, paper or shading.
    if (auto tray = st.tray.lock()) config_chocolate::drawChocolates(*tray);
    // The height passed is 35 percent of the button's own: 35 for a button 100 high.
    if (next) jumpForever(next, next->getContentSize().height * 0.7f / 2, 1.5);
    if (bench) bench->scanThroughAnimate(0.5, 0.5);
    blockTouches(TOUCH_BLOCK_SECONDS);
}

void ChocolateScene::makeHints() {
    ChocolateState& st = state;
    auto tray = st.tray.lock();
    if (!tray) return;
    for (int a = 1; a <= 4; ++a) {
        // No tray origin is added, because the highlights are children of the tray. At z -11 they
        // lie beneath the pieces, whose z runs from 1 to 3, and they stay hidden until
        // showHighlight() picks one by its tag 200 + a.
        eng::Vec2 at = vec(geometry::CHOCOLATE_AREA_CENTER[static_cast<size_t>(a - 1)]);
        addPicture(*tray, kHighlight, at, -11, 200 + a, false);
    }
    // The hand's fingertip is at the top of its picture: it points up at area 1, and at the
    // first category of the bench.
    auto hand = eng::Sprite::create(kHint);
    // The sprite made above serves only to measure the picture. With a height of 100 the reach is
    // 44: the centre goes 44 below the target and the top edge ends 6 above it, so the fingertip
    // overlaps what it points at.
    float reach = hand->getContentSize().height / 2 - 6;
    st.areaHint =
        addPicture(*this, kHint, areaCentre(1) + eng::Vec2(40, -reach), 1000000, TAG_AREA_HINT);
    // Fallback position, used when the bench or its first icon cannot be found. Otherwise the
    // icon's position is converted out of the bench container, since the hint is a child of the
    // scene.
    eng::Vec2 icon = G::canvasOriginOr() + eng::Vec2(90, 125);
    if (auto bench = st.bench.lock())
        if (auto first = bench->container->getChildByTag(chocolateCategories()[0].icon))
            icon = bench->container->convertToWorldSpace(first->getPosition());
    // Added hidden; the first area tap of the visit makes it blink.
    st.categoryHint =
        addPicture(*this, kHint, icon + eng::Vec2(20, -reach), 1000000, _tagButtonBlink, false);
}

void ChocolateScene::startAreaHintBlink() {
    auto hint = state.areaHint.lock();
    if (!hint) return;
    // The callbacks hold the hint weakly, so that its endless action does not keep it alive.
    std::weak_ptr<SpriteLayer> weak = hint;
    auto shown = [weak](bool on) {
        return eng::CallFunc([weak, on] {
            if (auto h = weak.lock()) h->setVisible(on);
        });
    };
    // The action is kept because stopAreaHint() needs it to end a sequence that never finishes by
    // itself.
    state.cloaeActionLayer = hint->runAction(eng::RepeatForever(eng::Sequence(
        {shown(false), eng::DelayTime(HINT_BLINK), shown(true), eng::DelayTime(HINT_BLINK)})));
}

void ChocolateScene::stopAreaHint() {
    auto hint = state.areaHint.lock();
    if (!hint) return;
    // Both the first area tap and the first category tap may come here. Resetting the pointer
    // makes a second call harmless.
    if (state.cloaeActionLayer) hint->stopAction(state.cloaeActionLayer);
    state.cloaeActionLayer.reset();
    // The blink may be stopped in its visible phase, so the hint has to be hidden explicitly.
    hint->setVisible(false);
}

// ---- the player's acts ----

void ChocolateScene::areaTapped(int area, eng::Vec2 world) {
    ChocolateState& st = state;
    eng::Audio::get().playEffect("sfx/common/menu-item-click.mp3");
    if (auto tap = st.tapEffect.lock()) {
        // The touch arrives in world coordinates, while the effect is a child of this scene.
        tap->setPosition(convertToNodeSpace(world));
        tap->resetSystem();
    }
    // Must be set before a list is filled or an item applied, as fillSidebar() and
    // applyChocolateItem() read the area from here and not from the scene's own state.
    G::chocolateAreaId = area;
    // Another area has another shape: its colour and shading lists must be filled anew.
    if (area != st.lastAreaTapped)
        if (auto list = st.sidebar.lock()) list->workingCategory.clear();
    // First area tap of the visit: the hint moves on from the areas to the categories. It shows
    // twice for 0.3 with a pause of 0.3 between, and the last step leaves it hidden.
    if (!st.isDone) {
        st.isDone = true;
        stopAreaHint();
        if (auto hint = st.categoryHint.lock()) {
            std::weak_ptr<SpriteLayer> weak = hint;
            auto shown = [weak](bool on) {
                return eng::CallFunc([weak, on] {
                    if (auto h = weak.lock()) h->setVisible(on);
                });
            };
            hint->runAction(eng::Sequence({shown(true), eng::DelayTime(HINT_BLINK), shown(false),
                                           eng::DelayTime(HINT_BLINK), shown(true),
                                           eng::DelayTime(HINT_BLINK), shown(false)}));
        }
    }
    showHighlight(area);
    // Updated only after the comparison above, which needs the previous area to notice a change.
    st.lastAreaTapped = area;
    // categoryTapped() passes the opposite first flags to the same two calls, so bench and sidebar
    // take turns.
    slideSidebar(false, false);
    slideBench(true);
}

void ChocolateScene::showHighlight(int area) {
    auto tray = state.tray.lock();
    if (!tray) return;
    // Turns one highlight on and the other three off in a single pass; an area outside 1 to 4
    // would turn all four off.
    for (int a = 1; a <= 4; ++a)
        if (auto h = tray->getChildByTag(200 + a)) h->setVisible(a == area);
}

void ChocolateScene::categoryTapped(int icon) {
    ChocolateState& st = state;
    // The number becomes an array index below, for the table and for iconIsDone, so it is checked
    // first.
    if (icon < 1 || icon > static_cast<int>(chocolateCategories().size())) {
        cclog("chocolate: there is no category %d", icon);
        return;
    }
    const Category& c = chocolateCategories()[static_cast<size_t>(icon - 1)];
    auto& audio = eng::Audio::get();
    audio.playEffect("sfx/common/bottom icon click.mp3");
    // A reference, so setting it marks the icon in the state. The mark is set even for shading,
    // which has no voice; the click sound plays at each tap regardless.
    bool& voiced = st.iconIsDone[static_cast<size_t>(icon - 1)];
    if (!voiced) {
        voiced = true;
        if (c.voice) audio.playEffect(c.voice);
    }
    // A player may open a category without having tapped an area in this visit; the area hint must
    // then end here.
    if (!st.isVisibleBlink) {
        st.isVisibleBlink = true;
        stopAreaHint();
    }
    slideBench(false);
    slideSidebar(true, false);
    auto list = st.sidebar.lock();
    const char* name = config_chocolate::row(c.kind).name;
    // Reopening the same category for the same area keeps the list as it is. A changed shape needs
    // no extra case: shapes are picked from the shape list, so opening colours or shadings
    // afterwards finds another name and refills with icons of the new shape.
    if (list && list->workingCategory != name) {
        list->workingCategory = name;
        fillSidebar(c);
    }
}

void ChocolateScene::fillSidebar(const Category& c) {
    auto list = state.sidebar.lock();
    if (!list) return;
    list->clear();
    // Choices count towards praise within one filling of the list; opening another category starts
    // again at 0.
    state.itemChangedCount = 0;
    const config_chocolate::KindRow& k = config_chocolate::row(c.kind);
    // Selects the icon folder for colours and shadings. A shape of 0 is allowed, since itemIcon()
    // treats it as 1.
    int shape = G::chocolateAttribute[G::chocolateAreaId].shape;
    auto self = selfOf(*this);
    // The list stacks upwards: the last item first, so that item 1 ends on top.
    for (int n = k.items; n >= 1; --n)
        list->addItem(config_chocolate::itemIcon(c.kind, shape, n), n,
                      eng::bound(self, [kind = c.kind, n](ChocolateScene& r, Layer*, eng::Vec2) {
                          r.applyChocolateItem(kind, n);
                      }));
    // Added after item 1 and therefore above it, at the top of the list. Its tag 0 cannot clash
    // with the items, which are tagged from 1.
    if (c.removeEntry)
        list->addItem(
            "menu/18.png", TAG_REMOVE_ENTRY,
            eng::bound(self, [](ChocolateScene& r, Layer*, eng::Vec2) { r.removeShading(); }));
    list->scanThroughAnimate(0.1, 0.3);
    eng::TextureCache::get().removeUnusedTextures();
}

void ChocolateScene::applyChocolateItem(Kind kind, int n) {
    auto tray = state.tray.lock();
    int a = G::chocolateAreaId;
    // The area comes from the play state and may not have been tapped in this visit, so its range
    // is checked before it indexes the attributes.
    if (!tray || a < 1 || a > config_chocolate::AREAS) {
        cclog("chocolate: no area %d to decorate", a);
        return;
    }
    const config_chocolate::KindRow& k = config_chocolate::row(kind);
    if (n < 1 || n > k.items) {
        cclog("chocolate: %s %d does not exist", k.name, n);
        return;
    }
    G::ChocolateArea& area = G::chocolateAttribute[a];
    // Colour and shading pictures lie in folders by shape; an area whose shape is still 0 uses
    // folder 1.
    int s = config_chocolate::shapeFolder(area.shape);
    using config_chocolate::hideOnArea;
    using config_chocolate::itemImage;
    using config_chocolate::showOnArea;
    // Each case changes the attribute and the sprites together. If one were changed alone, the
    // tray would differ from what drawChocolates() later draws from the play state.
    switch (kind) {
        case Kind::Paper:
            area.paper = n;
            showOnArea(*tray, Kind::Paper, a, itemImage(Kind::Paper, s, n));
            break;
        case Kind::Shape:
            // A decoration belongs to its shape; the same shape keeps it.
            if (n != area.shape) {
                hideOnArea(*tray, Kind::Shading, a);
                area.shading = 0;
            }
            // Stored after the comparison above, which needs the old shape.
            area.shape = n;
            // Colour goes even when the same shape is picked again, which is the way back to the
            // plain shape. From shape 2, colour 4, shading 3, picking shape 2 leaves shading 3 and
            // no colour; picking shape 5 clears both.
            hideOnArea(*tray, Kind::Color, a);
            area.color = 0;
            showOnArea(*tray, Kind::Shape, a, itemImage(Kind::Shape, n, n));
            break;
        case Kind::Color:
            // area.shape is left alone although its sprites are hidden: it still names the folder
            // for this colour and for any shading.
            area.color = n;
            showOnArea(*tray, Kind::Color, a, itemImage(Kind::Color, s, n));
            hideOnArea(*tray, Kind::Shape, a);
            break;
        case Kind::Shading:
            // Shading lies above both shape and colour, so neither has to be hidden.
            area.shading = n;
            showOnArea(*tray, Kind::Shading, a, itemImage(Kind::Shading, s, n));
            break;
    }
    blinkAfterChoice();
    // Rejected choices return earlier and so do not count; removeShading() does not count either.
    config_tools::countTowardsPraise(state.itemChangedCount, 4);
}

void ChocolateScene::removeShading() {
    auto tray = state.tray.lock();
    int a = G::chocolateAreaId;
    // Same guard as in applyChocolateItem(), but silent. Shape, colour and paper of the area stay
    // as they are.
    if (!tray || a < 1 || a > config_chocolate::AREAS) return;
    config_chocolate::hideOnArea(*tray, Kind::Shading, a);
    G::chocolateAttribute[a].shading = 0;
}

// ---- reset and leaving ----

void ChocolateScene::resetRoom() {
    resetBenchAndSidebar();
    // The sprites are put back by hand because drawChocolates() would leave colours, shadings and
    // papers that are already visible on screen.
    if (auto tray = state.tray.lock())
        for (int a = 1; a <= config_chocolate::AREAS; ++a) {
            config_chocolate::hideOnArea(*tray, Kind::Color, a);
            config_chocolate::showOnArea(*tray, Kind::Shape, a,
                                         config_chocolate::itemImage(Kind::Shape, 1, 1));
            config_chocolate::hideOnArea(*tray, Kind::Shading, a);
            config_chocolate::hideOnArea(*tray, Kind::Paper, a);
        }
    // Runs even when the tray is gone, so the play state is reset in either case.
    config_chocolate::clearUpChocolate();
}

void ChocolateScene::goToShow() {
    G::sceneId = 1;
    scene_loading::goTo(Place::Show);
}

void ChocolateScene::goToMap() {
    scene_loading::goTo(Place::Map);
}

// ---- building ----

namespace {

std::shared_ptr<Layer> buildBackground(ChocolateScene& root) {
    auto background = root.addBackground(
        G::iOSValue<std::string>("backgrounds/chocolate-1.png", "backgrounds/chocolate-2.png",
                                 "backgrounds/chocolate-3.png"),
        TAG_BACKGROUND);

    const geometry::Rect box = geometry::CHOCOLATE_BOX;
    auto tray = SpriteLayer::create(static_cast<float>(box.w), static_cast<float>(box.h));
    // With the anchor at the lower-left corner, setPosition() places that corner, matching
    // trayOrigin() and the sums in areaCentre().
    tray->setAnchorPoint({0, 0});
    tray->setPosition(trayOrigin());
    tray->layout(config_chocolate::chocolate());
    // The tray hangs under the background, which create() gives the menu as its screenshot layer;
    // the area buttons, hints and tap effect are children of the root instead. areaCentre() relies
    // on the background's coordinates matching the scene's.
    background->addChild(tray, 1000, TAG_TRAY);
    root.state.tray = tray;
    return background;
}

void buildAreaButtons(ChocolateScene& root) {
    auto self = std::static_pointer_cast<ChocolateScene>(root.shared_from_this());
    for (int a = 1; a <= 4; ++a) {
        auto button = ButtonLayer::create(kAreaButtons[a - 1]);
        button->setPosition(areaCentre(a));
        button->enableOnTouchAnimation = false;
        button->minClickInterval = 1;
        // The handler is stored in the button itself, so a strong pointer captured there would
        // form a cycle and the button would never be freed.
        std::weak_ptr<ButtonLayer> weak = button;
        // The area acts when the touch begins, then the button presses as usual.
        button->onTouchBeganReplacement =
            eng::bound(self, [a, weak](ChocolateScene& r, eng::Vec2 world) {
                auto b = weak.lock();
                if (!b) return false;
                r.areaTapped(a, world);
                // The button's own touch handling still runs, and its result decides what the
                // replacement returns.
                return b->classTouchBegan(world);
            });
        // Gives tags 11 to 14, clear of the root's other tags.
        root.addChild(button, 11, TAG_AREA_BUTTON + a);
        button->setTouchPriority(1);
        root.addToTouchResponders(button);
        root.state.areaButtons[static_cast<size_t>(a - 1)] = button;
    }
}

void buildTapEffect(ChocolateScene& root) {
    auto tap = eng::ParticleSystem::create("particles/tap.plist");
    // Keeps the effect quiet until areaTapped() restarts it at the touched point. Its z of 13 puts
    // it above the area buttons at 11.
    tap->stopSystem();
    root.addChild(tap, 13, TAG_TAP);
    root.state.tapEffect = tap;
}

void buildBench(ChocolateScene& root) {
    auto bench = config_bench::createChocolateBench(IconBenchRoom::iconBenchWidth(),
                                                    IconBenchRoom::iconBenchHeight(), 1,
                                                    static_cast<int>(chocolateCategories().size()));
    root.addIconBench(root, bench, TAG_BENCH);
    root.state.bench = bench;
}

}  // namespace

GameScenePtr create() {
    // The root must be owned by a shared_ptr before the builders run, because buildAreaButtons()
    // calls shared_from_this().
    auto root = std::make_shared<ChocolateScene>();
    auto scene = SceneRoot::makeScene("scene_chocolate", root);
    auto background = buildBackground(*root);
    root->state.background = background;
    // The close button sits at the sidebar panel's top corner, on screen with the panel in or
    // out.
    root->buildPanels({.benchPanel = TAG_BENCH_PANEL,
                       .sidebarPanel = TAG_SIDEBAR_PANEL,
                       .sidebar = TAG_SIDEBAR,
                       .close = TAG_CLOSE,
                       .blink = TAG_BLINK},
                      "menu/chocolateMake/29a.png", 0.8f);
    // Copied after buildPanels(), which is given the tags for the sidebar and the close button;
    // the handlers reach both through the state.
    root->state.sidebar = root->sidebar;
    root->state.close = root->close;
    buildAreaButtons(*root);
    buildTapEffect(*root);
    // Forward in the menu leads to the map, whereas the bench's next button, connected in
    // entered(), leads to the show.
    root->state.menu = config_menu::addRoomMenu(
        *root, {.kind = config_menu::createDressMenu,
                .screenshotLayer = background,
                .onForward = eng::bound(root, [](ChocolateScene& r) { r.goToMap(); }),
                .onReset = root->resetButtonHandler(),
                .tag = TAG_MENU});
    // The forward button is looked up in the finished menu, so this has to follow addRoomMenu().
    if (auto menu = root->state.menu.lock())
        root->keepCloseClearOf(menu->getChildByTag(MenuLayer::typeForward));
    buildBench(*root);
    root->enableTouchDispatching(true);
    root->enableKeypadHandling(true);
    return scene;
}

}  // namespace scene_chocolate
