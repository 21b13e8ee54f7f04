/*
 * Builds the spa room and keeps the lady's face in step with the bench. init() picks the device's
 * pictures and scale, create() assembles background, face, frame, menu and bench, and entered()
 * later adds the paintable surfaces and wires the tools to them. From then on the parts find each
 * other by tag through the visit's SpaState, whose look-ups give null once a node is gone. Page
 * changes and resets both pass through pageChanged(), which clears what the tools left behind.
 * init() has to come before create().
 */
#include "scenes/spa/scene_spa.h"

#include <array>

#include "art/geometry.h"
#include "art/ladies.h"
#include "engine/action.h"
#include "engine/audio.h"
#include "engine/bound.h"
#include "engine/director.h"
#include "engine/texture.h"
#include "native/ads.h"
#include "native/utils.h"
#include "scenes/makeup/config_bench.h"
#include "shell/common.h"
#include "shell/loadings/ZOR/scene_loading.h"
#include "shell/numbered.h"
#include "ui/menu/config_menu.h"
#include "ui/tool_layer.h"

namespace scene_spa {
namespace {

// Starting values only: init() replaces all three. The model layer and faceToScene() must use the
// same scale, or the pictures laid beside the face would miss it.
std::string g_background = "backgrounds/spa-i5.png";
std::string g_frame = "menu/iphone-spa.png";
float g_modelScale = 1.4f;

const char* const kMusic = "sfx/bgs/2 - in-game+competition.mp3";
const char* const kGreeting = "sfx/spa/voice/1.mp3";

// Row of the geometry tables for this device, used for the model's scale and its origin alike, so
// the two stay matched.
size_t device() {
    return static_cast<size_t>(G::deviceClassIndex());
}
// Pictures are placed by their centre, while the tables keep a corner and a size: x 100, y 40, w
// 60, h 20 gives (130, 50).
eng::Vec2 centreOf(const geometry::Rect& r) {
    return eng::Vec2(static_cast<float>(r.x + r.w / 2), static_cast<float>(r.y + r.h / 2));
}
// Keeps the number within 1 to 4, since it goes into picture names and, less one, indexes the
// pupil table in buildModel(). A value such as 0 or 7 is logged and shown as lady 1;
// G::characterId itself is not changed.
int lady() {
    if (G::characterId >= 1 && G::characterId <= 4) return G::characterId;
    cclog("spa: lady %d does not exist; showing lady 1", G::characterId);
    return 1;
}

// A face picture centred on its rectangle of the face, in the model layer.
std::shared_ptr<SpriteLayer> addFacePicture(const LayerPtr& model, const std::string& image,
                                            const geometry::Rect& where, int z, int tag = -1,
                                            bool shown = true) {
    auto p = SpriteLayer::create(image);
    // Face coordinates, unscaled: the model layer's own scale enlarges place and picture together.
    p->setPosition(centreOf(where));
    p->setVisible(shown);
    model->addChild(p, z, tag);
    return p;
}

}  // namespace

// The values are read while create() builds the nodes, so a later call does not move or repaint a
// room that already stands.
void init() {
    g_background =
        G::iOSValue("backgrounds/spa-i4.png", "backgrounds/spa-i5.png", "backgrounds/spa-ipad.png");
    g_frame = G::iOSValue2("menu/iphone-spa.png", "menu/ipad-spa.png");
    g_modelScale = static_cast<float>(geometry::SPA_MODEL_SCALE[device()]);
}

// Gives null both when nothing runs and when another room's root runs, as the cast fails in either
// case.
SpaStatePtr current() {
    auto root = std::dynamic_pointer_cast<SpaScene>(SceneRoot::running());
    return root ? root->state : nullptr;
}

// A root that is already gone counts as not blocking.
bool SpaState::touchesBlocked() const {
    auto r = root.lock();
    return r && r->touchesBlocked();
}

// ---- state look-ups ----

LayerPtr SpaState::layerOf(int tag) const {
    // The model is searched first and wins when both layers use a tag: 20 is the left eye mask
    // there and the model layer itself in the background, so layerOf(20) gives the mask. New
    // background pictures need tags the model does not use, like 31 to 33 of the BB cream.
    if (auto m = model.lock())
        if (auto n = std::dynamic_pointer_cast<Layer>(m->getChildByTag(tag))) return n;
    if (auto b = background.lock()) return std::dynamic_pointer_cast<Layer>(b->getChildByTag(tag));
    return nullptr;
}
// Searches the model only. The result is null for a tag that belongs to a plain picture, and for
// each surface until entered() has built it.
ScratchLayerPtr SpaState::scratch(int tag) const {
    auto m = model.lock();
    return m ? std::dynamic_pointer_cast<ScratchLayer>(m->getChildByTag(tag)) : nullptr;
}
std::shared_ptr<SpriteLayer> SpaState::picture(int tag) const {
    return std::dynamic_pointer_cast<SpriteLayer>(layerOf(tag));
}
ToolLayerPtr SpaState::tool(int page, int slot) const {
    auto b = bench.lock();
    return b ? b->getTool(page, slot) : nullptr;
}

ToolLayerPtr SpaState::toolNamed(const char* use) const {
    return config_bench::findTool(bench.lock(), config_bench::spaCatalogue(), use);
}

// ---- blinking ----

void setBlinking(SpaState& st, bool on) {
    // The permission is read once, at the call. A caller that wants blinking back must raise
    // blinkAllowed first; raising it afterwards does not start the loop.
    if (!st.blinkAllowed) on = false;
    auto closed = st.picture(TAG_CLOSED_EYES);
    if (!closed) return;
    // The old loop goes before anything new is shown. Left running, it would open the shut eyes
    // again or compete with a second loop.
    if (st.winkingAction) closed->stopAction(st.winkingAction);
    st.winkingAction.reset();
    // Weak, because the closed-eyes picture owns the running action and the action owns these
    // captures; strong ones would form a cycle that keeps the picture alive.
    std::weak_ptr<Layer> wClosed = closed, wHalf = st.layerOf(TAG_HALF_CLOSED_EYES),
                         wLid = st.layerOf(TAG_LID_CREAM), wLine = st.layerOf(_tagEyeLine);
    // The arguments are closed eyes, half-closed eyes, lid cream and eye line; nullopt leaves a
    // picture as it is. The lid cream shows together with the closed eyes, the eye line with the
    // open ones.
    auto show = [wClosed, wHalf, wLid, wLine](std::optional<bool> c, std::optional<bool> h,
                                              std::optional<bool> l, std::optional<bool> e) {
        if (auto n = wClosed.lock(); n && c) n->setVisible(*c);
        if (auto n = wHalf.lock(); n && h) n->setVisible(*h);
        if (auto n = wLid.lock(); n && l) n->setVisible(*l);
        if (auto n = wLine.lock(); n && e) n->setVisible(*e);
    };
    if (!on) {
        // Eyes shut: the closed eyes cover the half-closed ones, whatever those show.
        show(true, std::nullopt, true, false);
        return;
    }
    // One round lasts 4.2 s: open for 4, half closed for 0.1, closed for 0.1. It begins with open
    // eyes, so a call while she blinks restarts the 4 s wait.
    st.winkingAction = closed->runAction(eng::RepeatForever(eng::Sequence({
        eng::CallFunc([show] { show(false, false, false, true); }),
        eng::DelayTime(4),
        eng::CallFunc([show] { show(false, true, false, false); }),
        eng::DelayTime(0.1),
        eng::CallFunc([show] { show(true, false, true, false); }),
        eng::DelayTime(0.1),
    })));
}

// ---- surfaces ----

void setScratchSource(const ScratchLayerPtr& layer, bool scratchOut, const std::string& picture,
                      bool refill) {
    // A missing surface is logged and skipped, so resetFace() can pass its look-ups straight in
    // and the remaining surfaces still get their turn.
    if (!layer) {
        cclog("setScratchSource: no layer for %s", picture.c_str());
        return;
    }
    layer->scratchOut = scratchOut;
    layer->scratchSprite = eng::Sprite::create(picture);
    layer->setupScratch();
    // Comes last, so that the surface is filled or cleared by its new mode and not by the one it
    // had before.
    if (refill) layer->reset();
}

ScratchLayerPtr createModelScratch(const std::string& picture, bool scratchOut,
                                   const eng::NodePtr& parent, float x, float y, int z, int tag) {
    if (!parent) {
        cclog("createModelScratch: no parent for the scratch layer (tag %d)", tag);
        return nullptr;
    }
    auto layer = ScratchLayer::create();
    layer->isTouchEnabled = true;
    layer->scratchOut = scratchOut;
    layer->scratchSprite = eng::Sprite::create(picture);
    layer->setupScratch();
    // The caller gives the lower-left corner but the layer is placed by its centre, so half its
    // size is added: a 200 by 100 surface for (10, 20) goes to (110, 70).
    eng::Size s = layer->getContentSize();
    layer->setPosition(x + s.width / 2, y + s.height / 2);
    parent->addChild(layer, z, tag);
    layer->reset();
    // A surface that outlives its scene (the made-up face) keeps its pixels but not its
    // picture, which it takes again from the kept path when it enters the next scene.
    std::weak_ptr<ScratchLayer> weak = layer;
    // The closure is stored in the layer it works on, so it holds the layer weakly; a strong
    // pointer would make the layer own itself. The path has to be saved before the sprite is
    // dropped, as it is read from the sprite.
    layer->onExitOp = [weak, tag] {
        cclog("cleanup the scratch layer (tag %d) on exit", tag);
        auto l = weak.lock();
        if (!l) return;
        if (l->scratchSprite) l->scratchImageBackup = l->scratchSprite->assetPath();
        l->scratchSprite.reset();
    };
    // Acts only after an exit: on the first entry the sprite is still there, so the surface is
    // left alone.
    layer->onEnterOp = [weak] {
        auto l = weak.lock();
        if (l && !l->scratchSprite && !l->scratchImageBackup.empty())
            l->scratchSprite = eng::Sprite::create(l->scratchImageBackup);
    };
    return layer;
}

// ---- page change, reset, touches ----

void pageChanged(SpaState& st, int page) {
    // The foam of page 1 and the mask of page 4 share this surface, so its picture is swapped on
    // those pages. On the others the current picture stays, or the cleanser is taken when none is
    // loaded. Each call empties the surface, so no foam is carried to another page.
    if (auto mask = st.scratch(TAG_MASK)) {
        std::string picture =
            mask->scratchSprite ? mask->scratchSprite->assetPath() : "spa/model/spa-cleanser.png";
        if (page == 1) picture = "spa/model/spa-cleanser.png";
        if (page == 4) picture = "spa/model/spa-frosting.png";
        setScratchSource(mask, false, picture, true);
    }
    if (auto scrub = st.scratch(TAG_SCRUB)) scrub->reset();

    // Away from page 4 both slices return to the bench, and the flags and the count of
    // configEyeMask() go back to their starting values together. A count left at 1 would keep the
    // next slice from being taken as the first.
    if (page != 4) {
        for (const char* use : {"cucumber-1", "cucumber-2"})
            if (auto slice = st.toolNamed(use)) slice->setVisible(true);
        st.isDone[0] = st.isDone[1] = false;
        st.eyeMaskCount = 0;
        for (int i = 0; i < 2; ++i) {
            auto mask = st.picture(i == 0 ? TAG_EYE_MASK_LEFT : TAG_EYE_MASK_RIGHT);
            if (!mask) continue;
            // A slice still sliding off stops where it is and goes home with the others.
            mask->stopAllActions();
            mask->setPosition(st.eyeMaskHome[i]);
            st.slidingOff[i] = false;
            mask->setVisible(false);
        }
        auto closed = st.picture(TAG_CLOSED_EYES);
        // Slices leave the eyes shut and blinkAllowed false, so the flag is raised before blinking
        // is asked for. Eyes caught in the closed moment of a normal blink merely start a new
        // round.
        if (closed && closed->isVisible()) {
            st.blinkAllowed = true;
            setBlinking(st, true);
        }
    }
    // Away from page 5 the tube, cream and hint are put away and the tool is shown on the bench
    // again. Cream already painted on the skin stays.
    if (page != 5) {
        for (int tag : {TAG_BB_TUBE, TAG_BB_CREAM, TAG_BB_HINT})
            if (auto p = st.picture(tag)) p->setVisible(false);
        if (auto hint = st.picture(TAG_BB_HINT)) {
            // The loop is stopped before the hint is placed, or its next step would carry it off
            // again.
            if (st.moveAction) hint->stopAction(st.moveAction);
            st.moveAction.reset();
            hint->setPosition(st.oldPosition);
        }
        if (auto bb = st.toolNamed("bb-cream")) bb->setVisible(true);
    }
}

// Six surfaces are restored here, while the mask and the scrub are cleared by pageChanged() and
// the dark circles come back in resetAnswered(). A new surface needs a place in one of these, or
// it survives the reset.
void resetFace(SpaState& st) {
    if (auto root = st.root.lock()) root->benchBackToFirstPage(*root);
    // Called directly, so the face is cleared whether or not the bench reports a change of page.
    pageChanged(st, 1);
    int id = lady();
    // The surfaces passed true come back full, with dirt, acne, freckles and stray hairs to
    // remove; the skin and lid cream, passed false, come back empty.
    setScratchSource(st.scratch(TAG_DIRT), true, "spa/model/spa-dirty.png", true);
    setScratchSource(st.scratch(TAG_ACNE), true, "spa/model/spa-acne.png", true);
    setScratchSource(st.scratch(TAG_FRECKLE), true, "spa/model/freckle.png", true);
    setScratchSource(st.scratch(TAG_STRAY_EYEBROW), true,
                     G::numbered("spa/model/eyebrow%d.png", id), true);
    setScratchSource(st.scratch(TAG_SKIN), false, G::modelImg("spa/model/spa-skin-color-", id),
                     true);
    setScratchSource(st.scratch(TAG_LID_CREAM), false,
                     G::numbered("spa/model/bbc-closeeyes-%d.png", id), true);
}

namespace {

// The pictures are stacked by z: eye white (-5) and pupils (-4) lie under the face (-3), and the
// eye masks on top at 400. The surfaces of buildSurfaces() fit in between, from the skin at -2 to
// foam and scrub at 13, so changing a z here can hide a surface.
void buildModel(SpaState& st, const LayerPtr& model) {
    int id = lady();
    using namespace geometry;
    addFacePicture(model, G::modelImg("spa/model/model-", id), FACE_PICTURE, -3);
    addFacePicture(model, "spa/model/eyewhite.png", FACE_EYES, -5, _tagEyeWhite);
    // Pupil numbers do not follow the lady's: lady 2 gets pupil 4, lady 3 gets 2 and lady 4 gets
    // 3. lady() keeps the index within 0 to 3.
    static const std::array<int, 4> pupils = {1, 4, 2, 3};
    addFacePicture(model, G::numbered("makeup/pupil/%d.png", pupils[static_cast<size_t>(id - 1)]),
                   FACE_EYES, -4);
    addFacePicture(model, "spa/model/blackeye_left.png", FACE_DARK_CIRCLE_LEFT, 2,
                   TAG_DARK_CIRCLE_LEFT);
    addFacePicture(model, "spa/model/blackeye_right.png", FACE_DARK_CIRCLE_RIGHT, 2,
                   TAG_DARK_CIRCLE_RIGHT);
    addFacePicture(model, G::numbered("spa/model/closeeyes-half-%d.png", id), FACE_EYES, 3,
                   TAG_HALF_CLOSED_EYES, false);
    // Same z as the half-closed eyes but added after them, so that the shut eyes cover them, as
    // setBlinking() relies on.
    addFacePicture(model, G::numbered("spa/model/closeeyes-%d.png", id), FACE_EYES, 3,
                   TAG_CLOSED_EYES, false);
    addFacePicture(model, "spa/model/eyeline.png", FACE_EYELINE, 7, _tagEyeLine);
    addFacePicture(model, G::numbered("makeup/eyebrow/%d.png", ladies::ownEyebrow(id)),
                   FACE_EYEBROW, 7);
    addFacePicture(model, "spa/model/water.png", FACE_WATER, 14, TAG_WATER, false);
    addFacePicture(model, "spa/model/spa-towel.png", FACE_TOWEL, 33);
    addFacePicture(model, "spa/model/spa-bra.png", FACE_BRA, 40);
    const std::array<geometry::Rect, 2> eyes = {FACE_EYEMASK_LEFT, FACE_EYEMASK_RIGHT};
    for (int i = 0; i < 2; ++i) {
        auto mask =
            addFacePicture(model, "spa/model/spa-eyemask-left.png", eyes[static_cast<size_t>(i)],
                           400, i == 0 ? TAG_EYE_MASK_LEFT : TAG_EYE_MASK_RIGHT, false);
        // Taken from the placed picture, so that takeSliceOff() and pageChanged() can put it back
        // exactly after a slide.
        st.eyeMaskHome[i] = mask->getPosition();
        // The mask is registered for touches from the start, but gets its tap handler only when
        // configEyeMask() lays a slice there.
        mask->setTouchPriority(1);
        model->addToTouchResponders(mask);
    }
}

// The surfaces, in the order dirt, acne, freckles, stray eyebrows, mask, scrub, skin, lid cream.
void buildSurfaces(const LayerPtr& model) {
    using namespace geometry;
    int id = lady();
    // erase true means a surface that starts full and is wiped away, false one that starts empty
    // and is painted on. Only the corner of where is used; the size comes from the layer itself.
    struct Surface {
        std::string picture;
        bool erase;
        geometry::Rect where;
        int z, tag;
    };
    const Surface surfaces[] = {
        {"spa/model/spa-dirty.png", true, FACE_SKIN_AREA, 10, TAG_DIRT},
        {"spa/model/spa-acne.png", true, FACE_ACNE, 11, TAG_ACNE},
        {"spa/model/freckle.png", true, FACE_FRECKLES, 11, TAG_FRECKLE},
        {G::numbered("spa/model/eyebrow%d.png", id), true, FACE_STRAY_EYEBROW, 12,
         TAG_STRAY_EYEBROW},
        {"spa/model/spa-cleanser.png", false, FACE_SKIN_AREA, 13, TAG_MASK},
        {"spa/model/spa-ice-mask.png", false, FACE_SKIN_AREA, 13, TAG_SCRUB},
        {G::modelImg("spa/model/spa-skin-color-", id), false, FACE_PICTURE, -2, TAG_SKIN},
        {G::numbered("spa/model/bbc-closeeyes-%d.png", id), false, FACE_EYES, 5, TAG_LID_CREAM},
    };
    for (const Surface& s : surfaces)
        createModelScratch(s.picture, s.erase, model, static_cast<float>(s.where.x),
                           static_cast<float>(s.where.y), s.z, s.tag);
}

// Where a face point lands in the background layer.
eng::Vec2 faceToScene(geometry::Point p) {
    // Adds canvas origin, model origin and the scaled face point: at scale 1.4 the point (390,
    // 330) lies 546 right of and 462 above the model's corner. The model layer is placed with {0,
    // 0} through the same sum, which is why background pictures line up with the face.
    geometry::Point o = geometry::SPA_MODEL_ORIGIN[device()];
    eng::Vec2 c = G::canvasOriginOr();
    return eng::Vec2(c.x + static_cast<float>(o.x) + g_modelScale * static_cast<float>(p.x),
                     c.y + static_cast<float>(o.y) + g_modelScale * static_cast<float>(p.y));
}

}  // namespace

void SpaScene::entered() {
    playRoomSounds(kMusic, kGreeting);
    showBanner();
    // Cleared on entry, so that the flag raised in tubeTapped() tells of this visit's cream.
    G::isBBCream = false;
    SpaState& st = *state;
    st.brushLarge = eng::Sprite::create(BRUSH_LARGE);
    st.brushMedium = eng::Sprite::create(BRUSH_MEDIUM);
    st.brushSmall = eng::Sprite::create(BRUSH_SMALL);
    if (auto model = st.model.lock()) buildSurfaces(model);
    // Looks the surfaces up by tag while wiring, so they must be built by now;
    // configMaskScratchInTool() and configBBCream() give up when theirs is missing.
    configSpaTools(state);
    // A new state starts with the flag false, and without this line the next call would shut her
    // eyes.
    st.blinkAllowed = true;
    setBlinking(st, true);

    if (auto next = config_bench::findTool(st.bench.lock(), config_bench::spaCatalogue(), "next")) {
        jumpForever(next);
        next->enableOnTouchAnimation = true;
        // Captures nothing, so the button's handler keeps neither the scene nor the tool alive.
        next->tapHandler = [](Layer*) { goToMakeup(); };
    }
    showBenchThenHome(*this);
    showSwipeHintOnce(*this);
}

void SpaScene::left() {
    state->brushLarge.reset();
    state->brushMedium.reset();
    state->brushSmall.reset();
    ActivityRoom::left();
}

// Puts back what the surfaces do not hold. With noAnimation still true from a finished pluck, the
// forceps would stay still over the restored hairs.
void SpaScene::resetAnswered() {
    SpaState& st = *state;
    st.playingForcepsAnimation = false;
    st.noAnimation = false;
    for (int tag : {TAG_DARK_CIRCLE_LEFT, TAG_DARK_CIRCLE_RIGHT})
        if (auto c = st.layerOf(tag)) c->setVisible(true);
    G::isBBCream = false;
}

void SpaScene::resetRoom() {
    resetFace(*state);
}

namespace {

// The BB cream's tube, cream and hint hand, shown on page 5.
void buildBBCreamPictures(const LayerPtr& background) {
    // The points are face coordinates, but the pictures hang in the background and not in the
    // scaled model, so they are moved with the face without being enlarged. Their z of 31 and 32
    // puts them over the model at 20.
    struct Picture {
        const char* image;
        geometry::Point at;
        int z, tag;
    };
    for (const Picture& p : {Picture{"spa/tools/14b.png", {390, 330}, 32, TAG_BB_TUBE},
                             Picture{"spa/tools/14d.png", {240, 300}, 31, TAG_BB_CREAM},
                             Picture{"spa/tools/14e.png", {150, 250}, 31, TAG_BB_HINT}}) {
        auto picture = SpriteLayer::create(p.image);
        picture->setPosition(faceToScene(p.at));
        picture->setVisible(false);
        background->addChild(picture, p.z, p.tag);
    }
}

LayerPtr buildModelLayer(SpaState& st, const LayerPtr& background) {
    auto model = Layer::create();
    model->setContentSize(eng::Size(static_cast<float>(geometry::FACE_PICTURE.w),
                                    static_cast<float>(geometry::FACE_PICTURE.h)));
    // With the anchor in the corner the face grows up and to the right from its lower-left point,
    // as faceToScene() assumes.
    model->setAnchorPoint({0, 0});
    model->setScale(g_modelScale);
    model->setPosition(faceToScene({0, 0}));
    model->touchThroughTransparent = true;
    background->addChild(model, 20, TAG_MODEL);
    background->addToTouchResponders(model);
    buildModel(st, model);
    return model;
}

BenchLayerPtr buildBench(SpaScene& root) {
    auto bench = config_bench::createSpaBench(5);
    eng::Vec2 origin = G::canvasOriginOr();
    // The bench is placed by its centre; adding half its size brings its lower-left corner to the
    // canvas origin.
    bench->setPosition(origin.x + bench->getContentSize().width / 2,
                       origin.y + bench->getContentSize().height / 2);
    root.addTouchChild(bench, room_layers::BENCH_Z, TAG_BENCH, room_layers::BENCH_TOUCH_PRIORITY);
    // Page numbers must count from 1 here, since pageChanged() compares them with 1, 4 and 5.
    bench->onPagingDone = eng::bound(
        root.state, [](SpaState& s, ScrollLayer*, int page, int) { pageChanged(s, page); });
    return bench;
}

}  // namespace

GameScenePtr create() {
    auto root = std::make_shared<SpaScene>();
    auto scene = SceneRoot::makeScene("scene_spa", root);
    SpaState& st = *root->state;
    // The root owns the state, so the way back is weak; strong pointers both ways would keep the
    // scene alive.
    st.root = root;

    auto background = root->addBackground(g_background, TAG_BACKGROUND, 10);
    st.background = background;
    buildBBCreamPictures(background);
    st.model = buildModelLayer(st, background);

    auto frame = eng::Sprite::create(g_frame);
    frame->setAnchorPoint({0, 0});
    frame->setPosition(G::canvasOriginOr());
    root->addChild(frame, room_layers::PANEL_Z, TAG_FRAME);

    // The screenshot layer is the background with the face in it; the frame and the bench are
    // children of the root and lie outside it.
    st.menu = config_menu::addRoomMenu(*root, {.kind = config_menu::createSpaMenu,
                                               .screenshotLayer = background,
                                               .onReset = root->resetButtonHandler(),
                                               .forwardToMap = true,
                                               .tag = TAG_MENU});
    auto bench = buildBench(*root);
    st.bench = bench;
    root->toolBench = bench;

    root->enableTouchDispatching(true);
    root->enableKeypadHandling(true);
    return scene;
}

void goToMakeup() {
    scene_loading::goTo(scene_registry::Place::Makeup);
}

}  // namespace scene_spa
