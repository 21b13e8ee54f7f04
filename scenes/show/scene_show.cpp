#include "scenes/show/scene_show.h"

#include "art/geometry.h"
#include "engine/audio.h"
#include "engine/bound.h"
#include "engine/director.h"
#include "engine/texture.h"
#include "native/ads.h"
#include "scenes/chocolate/config_chocolate.h"
#include "scenes/dress/lady_figure.h"
#include "scenes/show/show_celebration.h"
#include "scenes/show/show_closeup.h"
#include "shell/common.h"
#include "shell/loadings/ZOR/scene_loading.h"
#include "ui/menu/config_menu.h"

namespace scene_show {
namespace {

using scene_registry::Place;
namespace lf = lady_figure;

const char* const kClick = "sfx/common/menu-item-click.mp3";
// Seconds for which the next button and the stage layer ignore touches after a stage change.
constexpr double STAGE_CHANGE_PAUSE = 0.5;

// Indexes the geometry tables and each stage's three backgrounds, so it has to stay from 0 to 2.
size_t device() {
    return static_cast<size_t>(G::deviceClassIndex());
}

// Guards the table lookups that subtract 1 from the result: a missing number, 0 or 4 all become
// stage 1. A missing number is logged as 0.
int validStage(std::optional<int> id) {
    if (id && *id >= 1 && *id <= 3) return *id;
    cclog("show: stage %d does not exist; showing stage 1", id ? *id : 0);
    return 1;
}

std::shared_ptr<ShowScene> selfOf(ShowScene& r) {
    return std::static_pointer_cast<ShowScene>(r.shared_from_this());
}

}  // namespace

// Row n - 1 belongs to stage n. The voice files have their own numbering, so stage 1 speaks
// show/2.mp3 and stage 3 show/1.mp3.
const std::array<Stage, 3>& stages() {
    static const std::array<Stage, 3> s = {{
        {{"backgrounds/s1-1.png", "backgrounds/s1-2.png", "backgrounds/s1-3.png"},
         TAG_STAGE_BACKGROUND[0],
         "sfx/bgs/1 - Home Map-chocolate shop.mp3",
         "sfx/show/2.mp3",
         true},
        // Stage 2 shows the street (the s3 pictures), stage 3 the competition (the s2 pictures).
        {{"backgrounds/s3-1.png", "backgrounds/s3-2.png", "backgrounds/s3-3.png"},
         TAG_STAGE_BACKGROUND[1],
         "sfx/bgs/3 - show street.mp3",
         "sfx/show/3.mp3",
         false},
        {{"backgrounds/s2-1.png", "backgrounds/s2-2.png", "backgrounds/s2-3.png"},
         TAG_STAGE_BACKGROUND[2],
         "sfx/bgs/2 - in-game+competition.mp3",
         "sfx/show/1.mp3",
         false},
    }};
    return s;
}

// Null when the running root is not a show.
std::shared_ptr<ShowScene> current() {
    return std::dynamic_pointer_cast<ShowScene>(SceneRoot::running());
}

void ShowScene::setStageVisibility(int n) {
    auto layer = stageLayer.lock();
    if (!layer) return;
    // Walks all three so that the previous background is hidden in the same pass; a number outside
    // 1 to 3 would leave the stage bare.
    for (int i = 1; i <= 3; ++i)
        if (auto bg = layer->getChildByTag(stages()[static_cast<size_t>(i - 1)].tag))
            bg->setVisible(i == n);
    if (auto l = lady.lock()) l->setVisible(true);
    // This is the button to the kitchen, not the box of chocolates. The box is the tray, which the
    // callers show or hide from the stage's chocolates flag.
    if (auto c = chocolate.lock()) c->setVisible(true);
    // The sides of a landscape frame go on with the stage shown.
    if (isRunning()) refreshBackdrop();
}

std::optional<eng::Rect> ShowScene::subject() const {
    auto layer = stageLayer.lock();
    auto* parent = layer ? layer->getParent() : nullptr;
    if (!parent) return std::nullopt;
    std::vector<eng::NodePtr> shown;
    if (auto l = lady.lock(); l && l->isVisible()) shown.push_back(l);
    if (auto t = tray.lock(); t && t->isVisible()) shown.push_back(t);
    std::vector<eng::Vec2> corners;
    for (auto& n : shown) {
        eng::Size s = n->getContentSize();
        for (eng::Vec2 p : {eng::Vec2(0, 0), eng::Vec2(s.width, 0), eng::Vec2(0, s.height),
                            eng::Vec2(s.width, s.height)})
            corners.push_back(parent->convertToNodeSpace(n->convertToWorldSpace(p)));
    }
    if (corners.empty()) return std::nullopt;
    return eng::boundsOf(corners.data(), static_cast<int>(corners.size()));
}

// Does not check n, so callers pass a number from validStage() or from the 1, 2, 3 cycle. Stopping
// the effects keeps the last stage's voice from running into the new one.
void ShowScene::playStageSound(int n) {
    const Stage& s = stages()[static_cast<size_t>(n - 1)];
    auto& audio = eng::Audio::get();
    audio.stopMusic(true);
    audio.playMusic(s.music, true);
    audio.stopAllEffects();
    audio.playEffect(s.voice);
}

void ShowScene::entered() {
    if (auto* ads = native::AdsPopupManager::sharedManager()) ads->showBannerAd();
    eng::Audio::get().stopMusic(true);
    stage = validStage(G::sceneId);
    setStageVisibility(stage);
    playStageSound(stage);
    if (auto t = tray.lock()) t->setVisible(stages()[static_cast<size_t>(stage - 1)].chocolates);
    // Comes last because the celebration copies the background of the current stage and aims its
    // light at the lady, so both must be settled.
    show_celebration::celebrate(*this);
}

void ShowScene::left() {
    eng::TextureCache::get().removeAllTextures();
}

bool ShowScene::dispatchTouch(eng::TouchPhase phase, eng::Vec2 world) {
    // A touch finds the stage at rest, on the spot the finger is on.
    return SceneRoot::dispatchTouch(phase, show_celebration::touchAt(*this, phase, world));
}

void ShowScene::nextStageTapped() {
    auto button = nextStage.lock();
    auto layer = stageLayer.lock();
    if (!button || !layer) return;
    // Blocks a second change until the pause is over; the scheduled step below turns both back on.
    button->isTouchEnabled = false;
    layer->isTouchEnabled = false;
    // Cycles without ever reaching 0: 1 gives 2, 2 gives 3, and 3 % 3 + 1 gives 1.
    stage = stage % 3 + 1;
    // entered() reads this, so coming back to the show finds the same stage unless the map has set
    // another.
    G::sceneId = stage;
    setStageVisibility(stage);
    if (auto t = tray.lock()) t->setVisible(stages()[static_cast<size_t>(stage - 1)].chocolates);
    playStageSound(stage);
    show_celebration::celebrate(*this);
    scheduleOnce(eng::bound(selfOf(*this),
                            [](ShowScene& r) {
                                if (auto b = r.nextStage.lock()) b->isTouchEnabled = true;
                                if (auto l = r.stageLayer.lock()) l->isTouchEnabled = true;
                            }),
                 STAGE_CHANGE_PAUSE);
    // Played after playStageSound(), whose stopAllEffects() would cut the click off.
    eng::Audio::get().playEffect(kClick);
}

void ShowScene::chocolateTapped() {
    eng::Audio::get().playEffect(kClick);
    scene_loading::goTo(Place::Chocolate);
}

void ShowScene::mapTapped() {
    eng::Audio::get().playEffect(kClick);
    // The factory is looked up when the second is over, not at the tap; if there is none, the show
    // simply stays.
    scheduleOnce(
        [] {
            if (auto factory = scene_registry::factory(Place::Map))
                scene_loading::go(nullptr, factory);
        },
        1.0);
}

// ---- building ----

namespace {

std::shared_ptr<Layer> buildStage(ShowScene& root) {
    auto layer = Layer::create();
    layer->setContentSize(G::visibleSize);
    layer->isTouchEnabled = true;
    layer->touchThroughTransparent = true;
    root.addChild(layer, room_layers::BACKGROUND_Z, TAG_STAGE);
    layer->setTouchPriority(0);
    root.addToTouchResponders(layer);
    // All three pictures are made now and kept hidden, so changing stage only flips visibility and
    // loads nothing.
    for (const Stage& s : stages()) {
        auto bg = eng::Sprite::create(s.backgrounds[device()]);
        bg->setAnchorPoint({0, 0});
        bg->setPosition(G::canvasOriginOr());
        bg->setVisible(false);
        layer->addChild(bg, 0, s.tag);
    }
    return layer;
}

lf::LadyFigurePtr buildLady(const std::shared_ptr<Layer>& stage) {
    auto lady = lf::createLadyFigure(false);
    // The default outfit goes on first and applyDressInfo() runs at the end, so the dress
    // information has the last word.
    lf::showDefaultOutfit(*lady, G::characterId);
    auto p = geometry::SHOW_FIGURE_CENTER[device()];
    lady->setPosition(G::canvasOriginOr() +
                      eng::Vec2(static_cast<float>(p.x), static_cast<float>(p.y)));
    lady->setScale(static_cast<float>(geometry::FIGURE_SCALE[device()]));
    lady->isTouchEnabled = true;
    lady->moveOnTouch = true;
    if (G::isAndroid) {
        // Android takes her in a box the body picture's size, centred on the figure, with no
        // look at the pixels.
        eng::Size figure = lady->getContentSize();
        auto bodyPicture = lf::slot(*lady, lf::_tagModel);
        eng::Size body = bodyPicture ? bodyPicture->getContentSize() : figure;
        // Avoids dividing by zero for an empty figure. A body picture 200 wide in a figure 400
        // wide gives a scale of 0.5; with no body picture both scales come out as 1.
        if (figure.width > 0 && figure.height > 0) {
            lady->touchHitScaleX = body.width / figure.width;
            lady->touchHitScaleY = body.height / figure.height;
        }
    } else {
        lady->touchThroughTransparentStrict = true;
    }
    stage->addChild(lady, 2, TAG_LADY);
    lady->setTouchPriority(3);
    stage->addToTouchResponders(lady);
    lf::attachMakeupLayer(*lady);
    lf::applyDressInfo(*lady);
    return lady;
}

std::shared_ptr<SpriteLayer> buildTray(const std::shared_ptr<Layer>& stage) {
    const geometry::Rect box = geometry::CHOCOLATE_BOX;
    double s = geometry::SHOW_CHOCOLATE_SCALE;
    auto tray = SpriteLayer::create(static_cast<float>(box.w * s), static_cast<float>(box.h * s));
    tray->setAnchorPoint({0, 0});
    auto o = geometry::SHOW_TRAY_ORIGIN[device()];
    tray->setPosition(G::canvasOriginOr() +
                      eng::Vec2(static_cast<float>(o.x), static_cast<float>(o.y)));
    tray->layout(config_chocolate::chocolatescene_show());
    config_chocolate::drawChocolates(*tray);
    // Layer 1 puts the box in front of the backgrounds at 0 and behind the lady at 2.
    stage->addChild(tray, 1, TAG_TRAY);
    return tray;
}

// Returns the button so that the caller can place it and set its handler; the root holds it as a
// child, while ShowScene keeps only a weak pointer.
std::shared_ptr<ButtonLayer> addButton(ShowScene& root, const char* image, int tag, eng::Vec2 at) {
    auto b = ButtonLayer::create(image);
    b->setPosition(at);
    root.addChild(b, 11, tag);
    b->setTouchPriority(1);
    root.addToTouchResponders(b);
    return b;
}

// Down the right edge: the map at the top, the kitchen and the next stage above the banner.
void buildButtons(ShowScene& root) {
    auto self = selfOf(root);
    eng::Vec2 o = G::canvasOriginOr();
    eng::Size c = G::canvasSizeOr();
    // Placed at the origin first, since the real position depends on the picture's size, known
    // only once the button exists.
    auto map = addButton(root, "menu/4.png", TAG_MAP, eng::Vec2(0, 0));
    eng::Size ms = map->getContentSize();
    map->setPosition(o.x + c.width - 16 - ms.width / 2, o.y + c.height - 16 - ms.height / 2);
    // As long as the wait in mapTapped(), which leaves touches on while its timer runs.
    map->minClickInterval = 1;
    map->enableOnTouchAnimation = true;
    map->clickHandler = eng::bound(self, [](ShowScene& r, ButtonLayer*) { r.mapTapped(); });
    root.map = map;

    float bottom = o.y + G::iOSValue2(110.0f, 100.0f);
    auto next = addButton(root, "menu/16.png", TAG_NEXT_STAGE, eng::Vec2(0, 0));
    eng::Size ns = next->getContentSize();
    next->setPosition(o.x + c.width - 16 - ns.width / 2, bottom + ns.height / 2);
    next->doClickHandlerOnTouchEnded = true;
    next->clickHandler = eng::bound(self, [](ShowScene& r, ButtonLayer*) { r.nextStageTapped(); });
    root.nextStage = next;

    auto choc = addButton(root, "menu/17.png", TAG_CHOCOLATE, eng::Vec2(0, 0));
    eng::Size cs = choc->getContentSize();
    // Stacked on the next button with a gap of 16. With bottom at 110, a next button 80 high and
    // this one 90 high, the centres lie at 150 and 251.
    choc->setPosition(o.x + c.width - 16 - cs.width / 2, bottom + ns.height + 16 + cs.height / 2);
    choc->doClickHandlerOnTouchEnded = true;
    choc->clickHandler = eng::bound(self, [](ShowScene& r, ButtonLayer*) { r.chocolateTapped(); });
    root.chocolate = choc;
}

}  // namespace

GameScenePtr create() {
    auto root = std::make_shared<ShowScene>();
    auto scene = SceneRoot::makeScene("scene_show", root);
    auto stage = buildStage(*root);
    root->stageLayer = stage;
    root->tray = buildTray(stage);
    root->lady = buildLady(stage);
    buildButtons(*root);
    root->menu = config_menu::addRoomMenu(
        *root, {.kind = config_menu::createShowMenu, .screenshotLayer = stage, .tag = TAG_MENU});
    if (auto menu = root->menu.lock())
        menu->screenshotSubject = eng::bound(root, [](ShowScene& r) { return r.subject(); });
    show_celebration::attach(*root);
    show_closeup::attach(*root);
    root->enableTouchDispatching(true);
    root->enableKeypadHandling(true);
    return scene;
}

}  // namespace scene_show
