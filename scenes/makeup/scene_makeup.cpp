/*
 * Builds the makeup room and runs its visit from entry to either way out. create() puts together
 * the background, the holder with the model, the face layer, the menu, the side panel and the tool
 * bench; entered() then adds the painted surfaces to a new face and wires the tools, which find
 * both by tag or by use. The face outlives the room: both ways out store it in G::makeupLayer, and
 * the next create() takes it up again. Pictures and surfaces share the coordinates of the face
 * picture, so only the holder is scaled for the device.
 */
#include "scenes/makeup/scene_makeup.h"

#include <algorithm>
#include <array>

#include "art/geometry.h"
#include "art/ladies.h"
#include "engine/bound.h"
#include "engine/director.h"
#include "engine/texture.h"
#include "scenes/makeup/config_bench.h"
#include "scenes/spa/scene_spa.h"
#include "shell/common.h"
#include "shell/loadings/ZOR/scene_loading.h"
#include "shell/numbered.h"
#include "ui/menu/config_menu.h"

namespace scene_makeup {
namespace {

// These two hold defaults until init() picks the pictures for the device; create() reads them, so
// init() has to run first to have an effect.
std::string g_background = "backgrounds/spa-i5.png";
std::string g_frame = "menu/iphone-spa.png";

const char* const kMusic = "sfx/bgs/2 - in-game+competition.mp3";
const char* const kGreeting = "sfx/makeup/1.mp3";

size_t device() {
    return static_cast<size_t>(G::deviceClassIndex());
}

// Keeps picture names and tables within ladies 1 to 4: an id of 0 or 7 is logged and shown as lady
// 1, while G::characterId itself stays unchanged.
int lady() {
    if (G::characterId >= 1 && G::characterId <= 4) return G::characterId;
    cclog("makeup: lady %d does not exist; showing lady 1", G::characterId);
    return 1;
}

// Pictures are placed by their middle, but the geometry table gives a corner and a size: x 10 with
// width 40 gives 30.
eng::Vec2 centreOf(const geometry::Rect& r) {
    return eng::Vec2(static_cast<float>(r.x + r.w / 2), static_cast<float>(r.y + r.h / 2));
}

std::shared_ptr<SpriteLayer> addPicture(const eng::NodePtr& parent, const std::string& image,
                                        const geometry::Rect& where, int z, int tag, bool shown) {
    auto p = SpriteLayer::create(image);
    p->setPosition(centreOf(where));
    p->setVisible(shown);
    parent->addChild(p, z, tag);
    return p;
}

// The surfaces of the makeup layer, in the order they are made.
struct Surface {
    // The tag is how scratch() finds the surface again; z alone decides what covers what, not the
    // order in the table.
    int tag, z;
    geometry::Rect where;
    const char* placeholder;  // every painting tool gives its layer its own picture when picked up
};
// The two lipsticks share z 51, which works because each one's tool rubs the other out where it
// paints. Each star surface lies above its plain one (41 over 40, 80 over 51, 90 over 20).
// Eyeliner at 50 and eyelashes at 60 lie just above the lady's own pictures at 49 and 59.
const std::array<Surface, 10>& surfaces() {
    using namespace geometry;
    static const std::array<Surface, 10> s = {{
        {TAG_EYEBROW, 70, FACE_EYEBROW, nullptr},  // the lady's own eyebrow
        {TAG_EYELASH, 60, FACE_EYELASH, "makeup/eyelash/1.png"},
        {TAG_EYELINER, 50, FACE_EYELINE, "makeup/eyeline/1.png"},
        {TAG_EYESHADOW, 40, FACE_EYESHADOW, "makeup/eyeshadow/1.png"},
        {TAG_STAR_EYESHADOW, 41, FACE_EYESHADOW, "makeup/eyeshadow/star.png"},
        {TAG_SINGLE_LIP, 51, FACE_LIPS, "makeup/lipstick/normal/single/1.png"},
        {TAG_MULTIPLE_LIP, 51, FACE_LIPS, "makeup/lipstick/normal/multiple/1.png"},
        {TAG_STAR_LIP, 80, FACE_LIPS, "makeup/lipstick/starry/star.png"},
        {TAG_BLUSHER, 20, FACE_BLUSHER, "makeup/blusher/normal/1.png"},
        {TAG_STAR_BLUSHER, 90, FACE_BLUSHER, "makeup/blusher/starry/star.png"},
    }};
    return s;
}

}  // namespace

void init() {
    g_background =
        G::iOSValue("backgrounds/spa-i4.png", "backgrounds/spa-i5.png", "backgrounds/spa-ipad.png");
    g_frame = G::iOSValue2("menu/iphone-spa.png", "menu/ipad-spa.png");
}

// Lady n is entry n - 1, so lady 3 gets pupil 2 and hair 15. An id outside 1 to 4 falls back to
// lady 1, in line with lady(), but without a log line.
Features defaultFeatures(int characterId) {
    static const std::array<Features, 4> f = {{
        {"makeup/pupil/1.png", G::numbered("makeup/eyebrow/%d.png", ladies::ownEyebrow(1)),
         "makeup/hair/1.png"},
        {"makeup/pupil/4.png", G::numbered("makeup/eyebrow/%d.png", ladies::ownEyebrow(2)),
         "makeup/hair/2.png"},
        {"makeup/pupil/2.png", G::numbered("makeup/eyebrow/%d.png", ladies::ownEyebrow(3)),
         "makeup/hair/15.png"},
        {"makeup/pupil/3.png", G::numbered("makeup/eyebrow/%d.png", ladies::ownEyebrow(4)),
         "makeup/hair/5.png"},
    }};
    if (characterId < 1 || characterId > 4) return f[0];
    return f[static_cast<size_t>(characterId - 1)];
}

std::string modelSelect() {
    return G::modelImg(G::isBBCream ? "spa/model/spa-skin-color-" : "spa/model/model-", lady());
}

// ---- the makeup layer ----

std::shared_ptr<SpriteLayer> createMakeupLayer() {
    using namespace geometry;
    // The layer has the size of the holder and sits at its corner, so a position from the geometry
    // table means the same spot in both. Autosize is turned off before the size is set by hand.
    auto layer = SpriteLayer::create();
    layer->autosize = false;
    layer->setContentSize(
        eng::Size(static_cast<float>(FACE_PICTURE.w), static_cast<float>(FACE_PICTURE.h)));
    layer->setAnchorPoint({0, 0});
    layer->setPosition(0, 0);
    Features own = defaultFeatures(lady());
    addPicture(layer, own.hair, FACE_HAIR, 100, TAG_HAIR, true);
    // The lowest z in the layer: the pupils stay under the eyeshadow, the liner and the lashes.
    addPicture(layer, own.pupil, FACE_EYES, -3, TAG_PUPILS, true);
    addPicture(layer, "spa/model/eyeline.png", FACE_EYELINE, 49, TAG_EYELINE, true);
    addPicture(layer, "spa/model/eyelash.png", FACE_EYELASH, 59, TAG_EYELASH_PICTURE, true);
    // Headwear and earrings start hidden with picture 1 only as a filler; a pick or
    // showAccessories() sets the real picture and shows them.
    addPicture(layer, "makeup/headwear/1.png", FACE_HEADWEAR, 122, _tagHeadWear, false);
    addPicture(layer, "makeup/earrings/1.png", FACE_EARRINGS, 122, TAG_EARRINGS, false);
    return layer;
}

// Expects a face without surfaces, as a second call would add a second set under the same tags.
// The eyebrow has no placeholder in the table because its picture depends on the lady.
void createScratchLayers(const std::shared_ptr<SpriteLayer>& makeupLayer) {
    std::string eyebrow = defaultFeatures(lady()).eyebrow;
    for (const Surface& s : surfaces())
        scene_spa::createModelScratch(s.placeholder ? s.placeholder : eyebrow, false, makeupLayer,
                                      static_cast<float>(s.where.x), static_cast<float>(s.where.y),
                                      s.z, s.tag);
}

// ---- look-ups ----

MakeupScenePtr current() {
    // Null when the running scene is not the makeup room.
    return std::dynamic_pointer_cast<MakeupScene>(SceneRoot::running());
}

// Null when there is no face, no child with this tag, or the child is a plain picture: TAG_HAIR
// gives nothing here and belongs to element().
ScratchLayerPtr MakeupScene::scratch(int tag) const {
    return makeupLayer ? std::dynamic_pointer_cast<ScratchLayer>(makeupLayer->getChildByTag(tag))
                       : nullptr;
}
std::shared_ptr<SpriteLayer> MakeupScene::element(int tag) const {
    return makeupLayer ? std::dynamic_pointer_cast<SpriteLayer>(makeupLayer->getChildByTag(tag))
                       : nullptr;
}
ToolLayerPtr MakeupScene::tool(const char* use) const {
    return config_bench::findTool(toolBench.lock(), config_bench::makeupCatalogue(), use);
}
ToolLayerPtr MakeupScene::tool(int page, int slot) const {
    auto b = toolBench.lock();
    return b ? b->getTool(page, slot) : nullptr;
}

// ---- sidebar ----

void MakeupScene::fillSidebar(const std::string& iconPattern, int first, int last,
                              const SelectHandler& onSelect, bool withRemove) {
    auto list = sidebarList();
    if (!list) return;
    list->clear();
    // Added from last to first, with the remove icon after number 1. The tag of each icon is its
    // picture number, which the pick handlers read back with getTag().
    for (int n = last; n >= first; --n) list->addItem(G::numbered(iconPattern, n), n, onSelect);
    if (withRemove) list->addItem(REMOVE_ICON, TAG_REMOVE, onSelect);
    list->scanThroughAnimate(0.1, 0.3);
    // Comes last, when the old icons are out of the list and the new ones are already in use.
    eng::TextureCache::get().removeUnusedTextures();
}

// ---- ways out ----

void MakeupScene::storeMakeupLayer() {
    // Both ways out call this before they start the loading scene, since the global pointer is
    // what keeps the face alive once this room is gone.
    if (G::makeupLayer && G::makeupLayer != makeupLayer) G::makeupLayer.reset();
    G::makeupLayer = makeupLayer;
}

void MakeupScene::leaveForward() {
    storeMakeupLayer();
    scene_loading::go(nullptr, scene_registry::destination(scene_registry::Place::Map).create);
}

void MakeupScene::leaveToDressUp() {
    storeMakeupLayer();
    scene_loading::goTo(scene_registry::Place::Dress);
}

// ---- entering, leaving, reset ----

namespace {

// Undoing what the rooms after this one did to the face: back to the holder's own frame.
void putIntoHolder(const std::shared_ptr<SpriteLayer>& layer,
                   const std::shared_ptr<SpriteLayer>& holder) {
    // A holder that already has a face is left as it is.
    if (holder->getChildByTag(TAG_MAKEUP_LAYER)) return;
    // A kept face may still hang on the figure of another room, and it must leave that parent
    // before it can join the holder.
    if (layer->getParent()) layer->removeFromParent(false);
    layer->setScale(1);
    layer->setRotation(0);
    layer->setAnchorPoint({0, 0});
    layer->setPosition(0, 0);
    // Above the model at -2 and the bra at 40, so the whole face layer, pupils included, is drawn
    // over them.
    holder->addChild(layer, 1000, TAG_MAKEUP_LAYER);
}

// Earrings and headwear chosen here or in the dress-up room.
void showAccessories(MakeupScene& room) {
    // 0 means nothing chosen and leaves the picture as it stands; 5 shows earrings 5. Hair is not
    // handled here, as the face layer carries its own.
    if (int n = G::dressIndexInfo.earring; n != 0)
        if (auto e = room.element(TAG_EARRINGS)) {
            e->setSprite(G::numbered("makeup/earrings/%d.png", n));
            e->setVisible(true);
        }
    if (int n = G::dressIndexInfo.headwear; n != 0)
        if (auto h = room.element(_tagHeadWear)) {
            h->setSprite(G::numbered("makeup/headwear/%d.png", n));
            h->setVisible(true);
        }
}

}  // namespace

void MakeupScene::entered() {
    showBanner();
    // Held for the length of the visit and released in left(), so the brush pictures stay in use
    // when fillSidebar() drops unused textures.
    brushMedium = eng::Sprite::create(BRUSH_MEDIUM);
    brushSmall = eng::Sprite::create(BRUSH_SMALL);
    playRoomSounds(kMusic, kGreeting);
    // Only a new face needs surfaces; a kept one brings its own, with the paint on them. This has
    // to come before configMakeupTools(), which looks the surfaces up by tag while it binds the
    // tools.
    if (!G::makeupLayer && makeupLayer && !scratch(TAG_EYEBROW)) createScratchLayers(makeupLayer);
    configMakeupTools(*this);
    slideSidebar(false, true);
    if (auto next = tool("next")) jumpForever(next);
    showBenchThenHome(*this);
    showSwipeHintOnce(*this);
}

void MakeupScene::left() {
    brushMedium.reset();
    brushSmall.reset();
    ActivityRoom::left();
}

// Takes the face back to the lady's own look in place, so the surfaces the tools are bound to stay
// the same objects.
void MakeupScene::resetRoom() {
    benchBackToFirstPage(*this);
    slideSidebar(false, false);
    Features own = defaultFeatures(lady());
    if (auto hair = element(TAG_HAIR)) {
        hair->setSprite(own.hair);
        hair->setVisible(true);
    }
    if (auto pupils = element(TAG_PUPILS)) {
        pupils->setSprite(own.pupil);
        pupils->setVisible(true);
    }
    for (int tag : {TAG_EARRINGS, _tagHeadWear})
        if (auto e = element(tag)) e->setVisible(false);
    // The eyebrow is set apart from the loop below: it goes back to her own brow, where the others
    // lose their makeup.
    scene_spa::setScratchSource(scratch(TAG_EYEBROW), true, own.eyebrow, true);
    for (const Surface& s : surfaces())
        if (s.tag != TAG_EYEBROW)
            if (auto layer = scratch(s.tag)) {
                // Set before reset(), so that the surface is reset in paint mode whichever tool
                // used it last.
                layer->scratchOut = false;
                layer->reset();
            }
    // Without this, showAccessories() would bring the old earrings and headwear back on the next
    // visit.
    G::dressIndexInfo.hair = 0;
    G::dressIndexInfo.headwear = 0;
    G::dressIndexInfo.earring = 0;
}

// ---- building ----

namespace {

std::shared_ptr<SpriteLayer> buildHolder() {
    using namespace geometry;
    auto holder = SpriteLayer::create();
    holder->autosize = false;
    holder->setContentSize(
        eng::Size(static_cast<float>(FACE_PICTURE.w), static_cast<float>(FACE_PICTURE.h)));
    holder->setAnchorPoint({0, 0});
    // The one place where the device's scale comes in; the model, the face and the painted
    // surfaces inherit it as children.
    holder->setScale(static_cast<float>(MAKEUP_HOLDER_SCALE[device()]));
    eng::Vec2 origin = G::canvasOriginOr();
    Point at = MAKEUP_HOLDER_ORIGIN[device()];
    holder->setPosition(origin.x + static_cast<float>(at.x), origin.y + static_cast<float>(at.y));
    holder->touchThroughTransparent = true;
    addPicture(holder, modelSelect(), FACE_PICTURE, -2, TAG_MODEL, true);
    addPicture(holder, "spa/model/spa-bra.png", FACE_BRA, 40, TAG_BRA, true);
    addPicture(holder, "spa/model/eyewhite.png", FACE_EYES, -5, TAG_EYE_WHITE, true);
    return holder;
}

// The face kept from an earlier visit, or a new one.
std::shared_ptr<SpriteLayer> takeMakeupLayer() {
    if (auto kept = std::dynamic_pointer_cast<SpriteLayer>(G::makeupLayer)) {
        // The figure of the later rooms draws its own hair, so the face can come back with its
        // hair hidden. Earrings and headwear are left to showAccessories(), which knows whether
        // any were chosen.
        if (auto hair = kept->getChildByTag(TAG_HAIR); hair && !hair->isVisible())
            hair->setVisible(true);
        return kept;
    }
    if (G::makeupLayer) cclog("makeup: the kept face is not a makeup layer; making a new one");
    return createMakeupLayer();
}

// The side panel stands above the bench at the right edge, its top clear of the forward arrow
// (where the screen is short, its foot goes behind the bench's frame), the list in the middle
// of what shows of it; entering slides it out at once.
constexpr float SIDE_PANEL_CLEAR_OF_ARROW = 12, SIDEBAR_HEIGHT = 480;
// Example with the canvas origin at 0, the arrow's lower edge at 912 and a panel 600 high: top is
// 900 and the bench ends at 320. The middle would be 610, but the panel's top would then pass 900,
// so centreY is 600. Its foot at 300 is behind the bench, so the visible part starts at 330, and
// the list moves up by 615 - 600 = 15.
void buildSidePanel(MakeupScene& root, const eng::NodePtr& arrow) {
    eng::Vec2 origin = G::canvasOriginOr();
    float benchTop = origin.y + config_bench::BENCH_HEIGHT;
    float top = origin.y + G::canvasSizeOr().height;
    // Without an arrow the panel may reach the top of the canvas.
    if (arrow) top = arrow->convertToWorldSpace({0, 0}).y - SIDE_PANEL_CLEAR_OF_ARROW;
    // This sprite serves only to measure the panel.
    float panelHeight = eng::Sprite::create("menu/side-lady.png")->getContentSize().height;
    float centreY = std::min(benchTop + (top - benchTop) / 2, top - panelHeight / 2);
    float shown = std::max(centreY - panelHeight / 2, benchTop + 10);
    float listShift = std::max(0.0f, (shown + top) / 2 - centreY);
    // With the arrow at 700 only 688 - 330 = 358 would show, less than the list's 480, so the list
    // stays centred on the panel.
    if (top - shown < SIDEBAR_HEIGHT) listShift = 0;  // no room: as laid out
    root.addSidebar(root, {.centreY = centreY,
                           .width = 204,
                           .height = SIDEBAR_HEIGHT,
                           .xOffset = 10,
                           .spacing = 70,
                           .shiftY = listShift,
                           .touchPriority = 35,
                           .panelTag = TAG_SIDE_PANEL,
                           .listTag = TAG_SIDEBAR});
}

void buildBench(MakeupScene& root) {
    auto bench = config_bench::createMakeupBench(6);
    eng::Vec2 origin = G::canvasOriginOr();
    // The bench is placed by its middle, so half its size puts its lower-left corner on the canvas
    // origin.
    bench->setPosition(origin.x + bench->getContentSize().width / 2,
                       origin.y + bench->getContentSize().height / 2);
    root.addTouchChild(bench, room_layers::BENCH_Z, TAG_BENCH, room_layers::BENCH_TOUCH_PRIORITY);
    auto self = std::static_pointer_cast<MakeupScene>(root.shared_from_this());
    // The open list belongs to a tool of the page just left, so turning the page closes it.
    bench->onPagingDone = eng::bound(
        self, [](MakeupScene& r, ScrollLayer*, int, int) { r.slideSidebar(false, false); });
    // tool() searches through this pointer, so it has to be set before entered() wires the tools.
    root.toolBench = bench;
}

}  // namespace

GameScenePtr create() {
    auto root = std::make_shared<MakeupScene>();
    auto scene = SceneRoot::makeScene("scene_makeup", root);
    root->setTouchPriority(40);

    auto background = root->addBackground(g_background, TAG_BACKGROUND, 10);
    root->background = background;
    auto holder = buildHolder();
    root->holder = holder;
    // Has to be set before showAccessories(), which finds the pictures through the room's
    // element().
    root->makeupLayer = takeMakeupLayer();
    showAccessories(*root);
    background->addChild(holder, 10, TAG_HOLDER);
    // Touches are passed down step by step, from the background to the holder and on to the face,
    // so each link has to be registered.
    background->addToTouchResponders(holder);
    putIntoHolder(root->makeupLayer, holder);
    holder->addToTouchResponders(root->makeupLayer);

    auto menu = config_menu::addRoomMenu(
        *root, {.kind = config_menu::createMakeupMenu,
                .screenshotLayer = background,
                .onForward = eng::bound(root, [](MakeupScene& r) { r.leaveForward(); }),
                .onReset = root->resetButtonHandler(),
                .forwardToMap = true,
                .z = room_layers::MENU_OVER_BENCH_Z,
                .tag = TAG_MENU});
    root->menu = menu;
    // Comes after the menu because the panel's height on the screen is worked out from the forward
    // arrow's place.
    buildSidePanel(*root, menu ? menu->getChildByTag(MenuLayer::typeForward) : nullptr);
    auto frame = eng::Sprite::create(g_frame);
    frame->setAnchorPoint({0, 0});
    frame->setPosition(G::canvasOriginOr());
    root->addChild(frame, 100, TAG_FRAME);
    buildBench(*root);

    root->enableTouchDispatching(true);
    root->enableKeypadHandling(true);
    return scene;
}

}  // namespace scene_makeup
