/*
 * Draws the lady's face into an off-screen picture, cuts it round and shows it under a ring in a
 * popup. The button that `attach` adds calls `open`, which builds the popup around one `drawFace`
 * result. That picture is laid down from back to front: backdrop, eye whites and face, makeup
 * layer, then hair and ornaments, with the round cut last. Each step takes its place and scale
 * from `lens`, so the parts line up with each other and with `lensPixel`. The popup on screen is
 * remembered by a weak pointer, which keeps a second one from opening.
 */
#include "scenes/show/show_closeup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "art/geometry.h"
#include "engine/bound.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "popups/config_popup.h"
#include "scenes/makeup/scene_makeup.h"
#include "scenes/show/scene_show.h"
#include "shell/common.h"
#include "ui/popup_presenter.h"
#include "ui/sprite_layer.h"

namespace show_closeup {
namespace {

using eng::Vec2;
namespace geo = geometry;

const char* const kClick = "sfx/common/menu-item-click.mp3";

std::weak_ptr<Layer>& shown() {
    static std::weak_ptr<Layer> popup;
    return popup;
}

Vec2 centreOf(const geo::Rect& r) {
    return Vec2(static_cast<float>(r.x + r.w / 2), static_cast<float>(r.y + r.h / 2));
}

// A result longer than 95 characters is cut short, since `snprintf` stops at the buffer's end.
std::string numbered(const char* pattern, int n) {
    char buf[96];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

// `where` is in the parent's own units and only its centre is used: the picture keeps its own size
// and is not stretched to the rectangle.
void addPicture(const eng::NodePtr& parent, const std::string& image, const geo::Rect& where,
                int z) {
    auto p = eng::Sprite::create(image);
    p->setPosition(centreOf(where));
    parent->addChild(p, z);
}

// A plain holder that puts the face picture's points where the lens shows them.
eng::NodePtr faceHolder(const Lens& l) {
    auto holder = eng::Node::create();
    // A child at point q lands at radius + (q - faceCentre) * scale, so `faceCentre` falls in the
    // middle. With radius 100, scale 1.1 and centre (200, 300), the point (210, 300) lands at
    // (111, 100).
    holder->setPosition(Vec2(l.radius, l.radius) - l.faceCentre * l.scale);
    holder->setScale(l.scale);
    return holder;
}

// Draws the makeup layer at the lens's scale, then gives it back its place on the figure.
void drawMakeupLayer(eng::RenderTexture& rt, eng::Node& layer, const Lens& l) {
    // The layer may be the shared one from `G::makeupLayer`, so whatever is changed for the
    // drawing is saved here and must be put back below; a new change needs its own restore.
    Vec2 position = layer.getPosition(), anchor = layer.getAnchorPoint();
    float sx = layer.getScaleX(), sy = layer.getScaleY(), rotation = layer.getRotation();
    bool visible = layer.isVisible();
    layer.setAnchorPoint({0, 0});
    layer.setPosition(Vec2(l.radius, l.radius) - l.faceCentre * l.scale);
    layer.setScale(l.scale);
    layer.setRotation(0);
    layer.setVisible(true);
    rt.drawNode(layer);
    layer.setAnchorPoint(anchor);
    layer.setPosition(position);
    layer.setScaleXY(sx, sy);
    layer.setRotation(rotation);
    layer.setVisible(visible);
}

// Everything outside the glass made transparent, with a soft edge a pixel wide.
void makeRound(eng::RenderTexture& rt, float radius) {
    auto& tex = *rt.getTexture();
    auto& px = tex.pixels();
    const int W = tex.width(), H = tex.height();
    for (int j = 0; j < H; ++j)
        for (int i = 0; i < W; ++i) {
            float dx = i + 0.5f - W / 2.0f, dy = j + 0.5f - H / 2.0f;
            // Full inside the rim, falling to nothing across one pixel: with radius 50, a distance
            // of 49.5 keeps 1, 50 keeps 0.5 and 50.5 keeps 0.
            float keep = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            if (keep >= 1) continue;
            uint32_t& p = px[static_cast<size_t>(j) * W + i];
            // Only the top byte, the alpha, is scaled and the colour bits stay: 255 at a keep of
            // 0.5 becomes 128.
            auto a = static_cast<uint32_t>(std::lround((p >> 24) * keep));
            p = (a << 24) | (p & 0xFFFFFF);
        }
    tex.pixelsChanged();
}

}  // namespace

Lens lens() {
    // The glass as drawn on the ring's picture, a little larger on a tablet; the face at full
    // size on a phone: over four times its size on the stage.
    float k = G::iOSValue2(1.0f, 1.1f);
    // `k` multiplies both the radius and the scale, so a tablet shows the same part of the face,
    // only larger.
    return {static_cast<float>(geo::CLOSEUP_GLASS_RADIUS) * k, k,
            Vec2(static_cast<float>(geo::FACE_HEAD_CENTER.x),
                 static_cast<float>(geo::FACE_HEAD_CENTER.y) + 15)};
}

eng::Vec2 lensPixel(eng::Vec2 facePoint) {
    Lens l = lens();
    Vec2 up = Vec2(l.radius, l.radius) + (facePoint - l.faceCentre) * l.scale;
    // Node space counts y upwards and the picture's rows count down, hence the flip: with radius
    // 100, a height of 130 becomes row 70.
    return Vec2(up.x, 2 * l.radius - up.y);
}

eng::RenderTexturePtr drawFace() {
    Lens l = lens();
    int side = static_cast<int>(std::lround(2 * l.radius));
    auto rt = eng::RenderTexture::create(side, side);
    auto backdrop = eng::Sprite::create("menu/closeup-bg.png");
    // A picture without width keeps its scale, which avoids dividing by zero.
    if (backdrop->getContentSize().width > 0)
        backdrop->setScale(2 * l.radius / backdrop->getContentSize().width);
    backdrop->setPosition(l.radius, l.radius);
    rt->drawNode(*backdrop);

    // The face picture as the makeup room shows it, with the whites of her eyes beneath.
    auto face = faceHolder(l);
    addPicture(face, "spa/model/eyewhite.png", geo::FACE_EYES, -5);
    addPicture(face, scene_makeup::modelSelect(), geo::FACE_PICTURE, -2);
    rt->drawNode(*face);

    // The painted surfaces and the pictures of the makeup layer, or her own face's when the
    // visit has not been to the makeup room.
    int lady = G::characterId >= 1 && G::characterId <= 4 ? G::characterId : 1;
    scene_makeup::Features own = scene_makeup::defaultFeatures(lady);
    if (G::makeupLayer) {
        drawMakeupLayer(*rt, *G::makeupLayer, l);
    } else {
        auto plain = scene_makeup::createMakeupLayer();
        // This layer's own hair is hidden because hair is drawn later, over the makeup, from
        // `worn`.
        if (auto hair = plain->getChildByTag(scene_makeup::TAG_HAIR)) hair->setVisible(false);
        addPicture(plain, own.eyebrow, geo::FACE_EYEBROW, 70);
        drawMakeupLayer(*rt, *plain, l);
    }

    // Above them, as in the makeup room: the visit's hair, earrings and headwear.
    auto worn = faceHolder(l);
    // Zero means nothing was chosen: the hair then falls back to her own, while earrings and
    // headwear are left out.
    const G::DressIndexInfo& look = G::dressIndexInfo;
    addPicture(worn, look.hair ? numbered("makeup/hair/%d.png", look.hair) : own.hair,
               geo::FACE_HAIR, 100);
    if (look.earring)
        addPicture(worn, numbered("makeup/earrings/%d.png", look.earring), geo::FACE_EARRINGS, 122);
    if (look.headwear)
        addPicture(worn, numbered("makeup/headwear/%d.png", look.headwear), geo::FACE_HEADWEAR,
                   122);
    rt->drawNode(*worn);
    // Must come after the last drawing, or later pictures would show outside the glass.
    makeRound(*rt, l.radius);
    return rt;
}

void attach(scene_show::ShowScene& show) {
    auto self = std::static_pointer_cast<scene_show::ShowScene>(show.shared_from_this());
    auto b = ButtonLayer::create("menu/magnifier.png");
    b->touchSound = kClick;
    b->doClickHandlerOnTouchEnded = true;
    b->minClickInterval = 0.5;
    b->clickHandler = eng::bound(self, [](scene_show::ShowScene& s, ButtonLayer*) { open(s); });
    eng::Size bs = b->getContentSize();
    eng::Vec2 o = G::canvasOriginOr();
    eng::Size c = G::canvasSizeOr();
    // Without a chocolate button it sits 16 units from the right edge at mid-height. With one it
    // is centred above it: a box from x 900 to 1000 with its top at 200 and a button 80 high give
    // (950, 256).
    float x = o.x + c.width - 16 - bs.width / 2, y = o.y + c.height / 2;
    if (auto choc = show.chocolate.lock()) {
        eng::Rect box = choc->getBoundingBox();
        x = (box.minX() + box.maxX()) / 2;
        y = box.maxY() + 16 + bs.height / 2;
    }
    b->setPosition(x, y);
    show.addChild(b, 11, TAG_MAGNIFIER);
    b->setTouchPriority(1);
    show.addToTouchResponders(b);
}

LayerPtr open(scene_show::ShowScene& show) {
    if (auto up = openPopup()) return up;
    auto root = std::static_pointer_cast<Layer>(show.shared_from_this());
    auto popup = G::showPopup(
        [](const G::PopupClose& close) {
            auto p = config_popup::createBackdrop();
            p->isTouchEnabled = true;
            eng::Size cs = p->getContentSize();
            Vec2 middle(cs.width / 2, cs.height / 2);
            // The face is drawn once, as the popup is built, so later changes to the look do not
            // appear in an open lens.
            auto glass = eng::Sprite::createWithTexture(drawFace()->getTexture());
            glass->setPosition(middle);
            p->addChild(glass, 1, TAG_LENS);
            auto ring = eng::Sprite::create("menu/closeup-ring.png");
            // This ratio equals the lens's `k`, so the ring grows with the glass and keeps framing
            // it.
            ring->setScale(lens().radius / static_cast<float>(geometry::CLOSEUP_GLASS_RADIUS));
            ring->setPosition(middle);
            p->addChild(ring, 2, TAG_RING);
            // A tap anywhere closes it.
            p->tapHandler = [close](Layer*) { close(); };
            return p;
        },
        root);
    if (!popup) return nullptr;
    shown() = popup;
    // The handler holds the popup weakly so that it does not itself keep it alive; `lock` then
    // holds it while its tap handler runs.
    std::weak_ptr<Layer> weak = popup;
    eng::Director::get().pushKeyHandler(popup, [weak](const std::string& key) {
        auto p = weak.lock();
        if (key == "backClicked" && p && p->tapHandler) p->tapHandler(p.get());
    });
    return popup;
}

LayerPtr openPopup() {
    auto p = shown().lock();
    // A popup taken off its parent counts as closed even if something still owns it.
    return p && p->getParent() ? p : nullptr;
}

}  // namespace show_closeup
