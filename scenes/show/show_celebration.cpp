#include "scenes/show/show_celebration.h"

#include <algorithm>
#include <cmath>

#include "art/geometry.h"
#include "engine/action.h"
#include "engine/audio.h"
#include "engine/bound.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "engine/render_texture.h"
#include "engine/widgets.h"
#include "scenes/show/scene_show.h"
#include "shell/common.h"
#include "ui/popup_presenter.h"

namespace show_celebration {
namespace {

using eng::Vec2;

// The lights down: the stage's picture in a dusky plum, the box tinted alike. The darkened
// picture is one copy of the stage's own, made when the celebration starts, shown in upright
// strips that darken from either edge in towards her and light up again from her outwards: a
// frame redraws only the strips that changed, and every strip is opaque.
constexpr eng::Color3B DIM_TINT = {0x74, 0x62, 0x84}, LIT = {255, 255, 255};
constexpr int ACTION_DIM = 0x5E02;
constexpr int STRIPS_A_SIDE = 10;
constexpr double DIM_IN = 0.3, SWEEP_FROM = 0.15, DIM_OUT_AT = 2.2, DIM_OUT = 0.5;
constexpr double BAKE_AT = 0.5;

eng::TexturePtr darkened(const eng::Texture& picture) {
    std::vector<uint32_t> px = picture.pixels();
    const uint32_t fr = DIM_TINT.r + 1, fg = DIM_TINT.g + 1, fb = DIM_TINT.b + 1;
    for (uint32_t& p : px)
        p = (p & 0xFF000000u) | (((((p >> 16) & 0xFF) * fr) >> 8) << 16) |
            (((((p >> 8) & 0xFF) * fg) >> 8) << 8) | (((p & 0xFF) * fb) >> 8);
    return std::make_shared<eng::Texture>(picture.width(), picture.height(), std::move(px));
}

// Her hop: two small jumps, done by FOUND_AT + HOP_LENGTH. A jump only moves her: a turned or
// resized figure would be drawn anew in every frame.
constexpr double HOP_LENGTH = 0.8;
constexpr float HOP_HEIGHT = 24;

const char* const kConfetti[4][2] = {{"particles/confetti-pink.plist", "left"},
                                     {"particles/confetti-gold.plist", "left"},
                                     {"particles/confetti-mint.plist", "right"},
                                     {"particles/confetti-lilac.plist", "right"}};

std::shared_ptr<scene_show::ShowScene> selfOf(scene_show::ShowScene& s) {
    return std::static_pointer_cast<scene_show::ShowScene>(s.shared_from_this());
}

// One celebration: the confetti and twinkles (its own children), the dimmed stage and the
// spotlight (on the stage layer), and the lady's hop, timed from its start.
class Celebration : public eng::Node {
  public:
    const char* className() const override { return "Celebration"; }

    std::weak_ptr<SpriteLayer> lady;
    std::weak_ptr<Layer> stage;
    std::vector<std::weak_ptr<eng::Node>> dimmed;  // the box
    // The spotlight: its pool alone while it sweeps along the floor, then the whole beam.
    std::weak_ptr<eng::Node> pool, light;
    std::weak_ptr<eng::Node> dark;  // the strips of the stage's picture darkened
    eng::TexturePtr darkPicture;    // their picture
    // The beam laid into a copy of that picture where it found her: opaque, so frames that
    // redraw around her (her hop, the confetti) draw no big blended picture.
    std::weak_ptr<eng::Node> baked;
    std::optional<Vec2> bakedAt;
    // Each strip's order from the edge in (0 the outermost), in the order of dark's children.
    std::vector<int> stripOrder;
    double startedAt = 0;
    Vec2 lightFrom;               // where the spotlight sets off (the stage's space)
    std::optional<Vec2> stoodAt;  // where she stood when her hop began

    // Her feet and her middle, in the stage layer's space (her position while she hops).
    std::optional<Vec2> ladyPoint(float up) const {
        auto l = lady.lock();
        auto s = stage.lock();
        if (!l || !s || !l->getParent()) return std::nullopt;
        Vec2 at = l->getActionByTag(ACTION_HOP) && stoodAt ? *stoodAt : l->getPosition();
        eng::Size size = l->getContentSize();
        float k = std::fabs(l->getScaleY());
        return at + Vec2(0, (up - 0.5f) * size.height * k);
    }
    float ladyScale() const {
        auto l = lady.lock();
        return l ? std::fabs(l->getScaleX()) : 1.0f;
    }

    void follow(double t);
    // The stage's darkened picture with the beam on it, its pool at `at` (the stage's space).
    void bake(Vec2 at);
    void lightFindsHer();
    // Takes the dimming and the spotlight off the stage.
    void clearStage();
};

// The spotlight sweeps in from the stage's left to her feet, easing as it arrives; the
// stage's lights go down and come up again.
void Celebration::follow(double t) {
    // How many strips a side are dark: all by DIM_IN, none again by DIM_OUT_AT + DIM_OUT.
    double f = t < DIM_IN                 ? t / DIM_IN
               : t < DIM_OUT_AT           ? 1
               : t < DIM_OUT_AT + DIM_OUT ? 1 - (t - DIM_OUT_AT) / DIM_OUT
                                          : 0;
    int darkStrips = static_cast<int>(std::ceil(std::clamp(f, 0.0, 1.0) * STRIPS_A_SIDE - 1e-9));
    if (auto d = dark.lock()) {
        const auto& strips = d->getChildren();
        for (size_t i = 0; i < strips.size() && i < stripOrder.size(); ++i) {
            bool shown = stripOrder[i] < darkStrips;
            if (strips[i]->isVisible() != shown) strips[i]->setVisible(shown);
        }
    }
    auto feet = ladyPoint(0.02f);
    if (!feet) return;
    double u = std::clamp((t - SWEEP_FROM) / (FOUND_AT - SWEEP_FROM), 0.0, 1.0);
    float eased = static_cast<float>(1 - (1 - u) * (1 - u) * (1 - u));
    Vec2 at = lightFrom + (*feet - lightFrom) * eased;
    // Until it reaches her only the pool moves: the beam is tall, and a frame redraws where a
    // picture moved.
    bool sweeping = t >= SWEEP_FROM && u < 1 && t < DIM_OUT_AT, lit = u >= 1 && t < DIM_OUT_AT;
    // Baked ahead, while the sweep costs a frame little, where she stands.
    if (t >= BAKE_AT && !bakedAt) bake(*feet);
    // Once she has been taken somewhere else, the beam itself follows her.
    bool bakedHere = bakedAt && baked.lock() && (*bakedAt - at).x == 0 && (*bakedAt - at).y == 0;
    if (auto b = baked.lock(); b && b->isVisible() != (lit && bakedHere))
        b->setVisible(lit && bakedHere);
    for (auto [w, shown] : {std::pair{pool, sweeping}, std::pair{light, lit && !bakedHere}})
        if (auto n = w.lock()) {
            if (n->isVisible() != shown) n->setVisible(shown);
            if (shown && n->getPosition() != at) n->setPosition(at);
        }
}

void Celebration::bake(Vec2 at) {
    bakedAt = at;
    auto d = dark.lock();
    auto l = std::dynamic_pointer_cast<eng::Sprite>(light.lock());
    auto s = stage.lock();
    if (!d || !l || !s || !darkPicture || !l->getTexture()) return;
    const eng::Texture& beam = *l->getTexture();
    const int W = darkPicture->width(), H = darkPicture->height(), BW = beam.width(),
              BH = beam.height();
    const float k = ladyScale();
    const Vec2 anchor(static_cast<float>(geometry::SHOW_SPOTLIGHT_POOL.x),
                      static_cast<float>(geometry::SHOW_SPOTLIGHT_POOL.y));
    // The beam's box in the picture's pixels (the picture's space is the strips' container's).
    Vec2 lo = d->convertToNodeSpace(s->convertToWorldSpace(at - anchor * k)),
         hi = d->convertToNodeSpace(s->convertToWorldSpace(at + (Vec2(BW, BH) - anchor) * k));
    int x0 = std::clamp(static_cast<int>(std::floor(lo.x)), 0, W),
        x1 = std::clamp(static_cast<int>(std::ceil(hi.x)), 0, W);
    int top = std::clamp(H - static_cast<int>(std::ceil(hi.y)), 0, H),
        bottom = std::clamp(H - static_cast<int>(std::floor(lo.y)), 0, H);
    if (x1 <= x0 || bottom <= top) return;
    std::vector<uint32_t> px(static_cast<size_t>(x1 - x0) * (bottom - top));
    // A picture's pixel to its place on the beam's picture (nearest texel).
    const eng::Affine toBeam =
        eng::Affine{1 / k, 0, 0, 1 / k, anchor.x - at.x / k, anchor.y - at.y / k} *
        s->worldToNodeTransform() * d->nodeToWorldTransform();
    const std::vector<uint32_t>& darkPx = darkPicture->pixels();
    const std::vector<uint32_t>& beamPx = beam.pixels();
    // Unturned (as the stage always is), a column of the picture meets one column of the beam
    // and a row one row: worked out once each, as the same sums give them.
    const bool unturned = toBeam.b == 0 && toBeam.c == 0;
    std::vector<int> beamX(static_cast<size_t>(x1 - x0));
    for (int i = x0; i < x1; ++i)
        beamX[static_cast<size_t>(i - x0)] =
            static_cast<int>(toBeam.apply(Vec2(i + 0.5f, H - top - 0.5f)).x);
    for (int j = top; j < bottom; ++j) {
        const uint32_t* under = darkPx.data() + static_cast<size_t>(j) * W;
        uint32_t* out = px.data() + static_cast<size_t>(j - top) * (x1 - x0);
        const int rowY = BH - 1 - static_cast<int>(toBeam.apply(Vec2(x0 + 0.5f, H - j - 0.5f)).y);
        for (int i = x0; i < x1; ++i) {
            int bx = beamX[static_cast<size_t>(i - x0)], by = rowY;
            if (!unturned) {
                Vec2 b = toBeam.apply(Vec2(i + 0.5f, H - j - 0.5f));
                bx = static_cast<int>(b.x);
                by = BH - 1 - static_cast<int>(b.y);
            }
            const uint32_t over = bx >= 0 && bx < BW && by >= 0 && by < BH
                                      ? beamPx[static_cast<size_t>(by) * BW + bx]
                                      : 0;
            out[i - x0] =
                (over >> 24 ? eng::blendOver(under[i], over, 255) : under[i]) | 0xFF000000u;
        }
    }
    auto sprite = eng::Sprite::createWithTexture(
        std::make_shared<eng::Texture>(x1 - x0, bottom - top, std::move(px)));
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(static_cast<float>(x0), static_cast<float>(H - bottom));
    sprite->setVisible(false);
    d->addChild(sprite, 1);
    baked = sprite;
}

// Confetti from either side of her, twinkles about her, the cheer, and her hop unless a
// finger holds her.
void Celebration::lightFindsHer() {
    eng::Audio::get().playEffect(CHEER);
    auto middle = ladyPoint(0.5f);
    auto l = lady.lock();
    auto s = stage.lock();
    auto* root = getParent();
    if (!middle || !l || !s || !root) return;
    Vec2 centre = root->convertToNodeSpace(s->convertToWorldSpace(*middle));
    float k = ladyScale();
    for (const auto& c : kConfetti) {
        auto ps = eng::ParticleSystem::create(c[0]);
        bool left = std::string(c[1]) == "left";
        ps->setPosition(centre + Vec2((left ? -140.0f : 140.0f) * k, -80.0f * k));
        addChild(ps, 2);
    }
    auto twinkles = eng::ParticleSystem::create("particles/cheer-sparkle.plist");
    twinkles->setPosition(centre);
    addChild(twinkles, 3);
    if (l->touchHasBegan) return;
    stoodAt = l->getPosition();
    auto hop = eng::JumpBy(HOP_LENGTH, Vec2(0, 0), HOP_HEIGHT * k, 2);
    hop->setTag(ACTION_HOP);
    l->runAction(hop);
}

void Celebration::clearStage() {
    if (auto n = dark.lock()) n->removeFromParent();
    for (auto& w : {pool, light})
        if (auto n = w.lock()) n->removeFromParent();
    for (auto& w : dimmed)
        if (auto n = w.lock()) {
            n->stopActionByTag(ACTION_DIM);
            n->setColor(LIT);
        }
}

std::shared_ptr<Celebration> celebrationOf(const scene_show::ShowScene& show) {
    return std::dynamic_pointer_cast<Celebration>(show.getChildByTag(TAG_CELEBRATION));
}

// Ends a celebration at once: a hop under way is undone, so she stands where she stood.
void end(const std::shared_ptr<Celebration>& c) {
    if (auto l = c->lady.lock(); l && l->getActionByTag(ACTION_HOP)) {
        l->stopActionByTag(ACTION_HOP);
        if (c->stoodAt) l->setPosition(*c->stoodAt);
    }
    c->clearStage();
    c->removeFromParent();
}

}  // namespace

void attach(scene_show::ShowScene& show) {
    // The camera holds the frame under its flash: the room for it is made ready beforehand.
    eng::Director::get().prepareLastFrame(show.shared_from_this());
    if (auto l = show.lady.lock()) {
        // Taken by a finger, she stops hopping and follows it from where she is.
        auto own = l->touchBeganHandler;
        l->touchBeganHandler = [own](Layer* lady, Vec2 world) {
            lady->stopActionByTag(ACTION_HOP);
            return own ? own(lady, world) : true;
        };
    }
    if (auto menu = show.menu.lock()) {
        auto own = menu->onScreenshot;
        menu->onScreenshot = eng::bound(selfOf(show), [own](scene_show::ShowScene& s) {
            // The picture shows the stage as it is, its lights up.
            auto c = celebrationOf(s);
            std::vector<std::pair<eng::NodePtr, eng::Color3B>> tints;
            std::vector<eng::NodePtr> hidden;
            if (c) {
                for (auto& w : c->dimmed)
                    if (auto n = w.lock()) {
                        tints.push_back({n, n->getColor()});
                        n->setColor(LIT);
                    }
                for (eng::NodePtr n : {c->dark.lock(), c->pool.lock(), c->light.lock()})
                    if (n && n->isVisible()) {
                        n->setVisible(false);
                        hidden.push_back(n);
                    }
            }
            if (own) own();
            for (auto& n : hidden) n->setVisible(true);
            for (auto& [n, tint] : tints) n->setColor(tint);
            flash(s);
        });
    }
}

void celebrate(scene_show::ShowScene& show) {
    if (auto old = celebrationOf(show)) end(old);
    auto stage = show.stageLayer.lock();
    if (!stage) return;
    auto c = std::make_shared<Celebration>();
    c->lady = show.lady;
    c->stage = stage;
    c->startedAt = eng::Director::get().gameTime();
    eng::Size cs = G::canvasSizeOr();
    Vec2 origin = G::canvasOriginOr();
    // The lights go down on the stage behind her; she stays in the light.
    auto picture = std::dynamic_pointer_cast<eng::Sprite>(stage->getChildByTag(
        scene_show::stages()[static_cast<size_t>(std::clamp(show.stage, 1, 3) - 1)].tag));
    auto feet = c->ladyPoint(0.02f);
    if (picture && picture->getTexture()) {
        auto dark = eng::Node::create();
        dark->setPosition(picture->getPosition() -
                          Vec2(picture->getAnchorPoint().x * picture->getContentSize().width,
                               picture->getAnchorPoint().y * picture->getContentSize().height) *
                              picture->getScaleX());
        dark->setScaleXY(picture->getScaleX(), picture->getScaleY());
        auto tex = darkened(*picture->getTexture());
        // The strips meet where she stands.
        int w = tex->width(), h = tex->height();
        float meet =
            feet ? dark->convertToNodeSpace(stage->convertToWorldSpace(*feet)).x : w / 2.0f;
        int middle = std::clamp(static_cast<int>(meet), 1, w - 1);
        for (int side = 0; side < 2; ++side)
            for (int k = 0; k < STRIPS_A_SIDE; ++k) {
                int from = side == 0
                               ? middle * k / STRIPS_A_SIDE
                               : middle + (w - middle) * (STRIPS_A_SIDE - 1 - k) / STRIPS_A_SIDE;
                int to = side == 0 ? middle * (k + 1) / STRIPS_A_SIDE
                                   : middle + (w - middle) * (STRIPS_A_SIDE - k) / STRIPS_A_SIDE;
                if (to <= from) continue;
                auto strip = eng::Sprite::createWithTexture(tex);
                strip->setTextureRect({from, 0, to - from, h});
                strip->setAnchorPoint({0, 0});
                strip->setPosition(static_cast<float>(from), 0);
                strip->setVisible(false);
                dark->addChild(strip);
                c->stripOrder.push_back(k);
            }
        stage->addChild(dark, 0, TAG_DARK_STAGE);
        c->dark = dark;
        c->darkPicture = tex;
    }
    if (auto box = show.tray.lock()) {
        box->setColor(LIT);
        auto dim = eng::Sequence({eng::TintTo(DIM_IN, DIM_TINT),
                                  eng::DelayTime(DIM_OUT_AT - DIM_IN), eng::TintTo(DIM_OUT, LIT)});
        dim->setTag(ACTION_DIM);
        box->runAction(dim);
        c->dimmed.push_back(box);
    }
    // The spotlight, and its pool alone.
    for (bool whole : {false, true}) {
        auto sprite = eng::Sprite::create(whole ? "show/spotlight.png" : "show/spotlight-pool.png");
        eng::Size ls = sprite->getContentSize();
        if (ls.width <= 0 || ls.height <= 0) break;
        sprite->setAnchorPoint({static_cast<float>(geometry::SHOW_SPOTLIGHT_POOL.x) / ls.width,
                                static_cast<float>(geometry::SHOW_SPOTLIGHT_POOL.y) / ls.height});
        sprite->setScale(c->ladyScale());
        sprite->setVisible(false);
        stage->addChild(sprite, Z_LIGHTS, whole ? TAG_SPOTLIGHT : TAG_SPOTLIGHT_POOL);
        (whole ? c->light : c->pool) = sprite;
    }
    // The spotlight sets off from the stage's left, on the floor she stands on.
    c->lightFrom = Vec2(origin.x + cs.width * 0.12f, feet ? feet->y : origin.y + 100);
    show.addChild(c, Z_CELEBRATION, TAG_CELEBRATION);
    c->follow(0);
    std::weak_ptr<Celebration> weak = c;
    c->schedule(
        [weak] {
            if (auto self = weak.lock())
                self->follow(eng::Director::get().gameTime() - self->startedAt);
        },
        0);
    c->scheduleOnce(
        [weak] {
            if (auto self = weak.lock()) self->lightFindsHer();
        },
        FOUND_AT);
    c->scheduleOnce(
        [weak] {
            if (auto self = weak.lock()) {
                self->clearStage();
                self->removeFromParent();
            }
        },
        LENGTH);
}

bool running(const scene_show::ShowScene& show) {
    return celebrationOf(show) != nullptr;
}

int stageDarkness(const scene_show::ShowScene& show) {
    auto c = celebrationOf(show);
    auto d = c ? c->dark.lock() : nullptr;
    if (!d || d->getChildren().empty()) return 0;
    size_t shown = 0;
    for (auto& strip : d->getChildren()) shown += strip->isVisible();
    return static_cast<int>(shown * (255 - (DIM_TINT.r + DIM_TINT.g + DIM_TINT.b) / 3) /
                            d->getChildren().size());
}

std::optional<eng::Vec2> spotlightAt(const scene_show::ShowScene& show) {
    auto c = celebrationOf(show);
    auto s = c ? c->stage.lock() : nullptr;
    if (!s) return std::nullopt;
    std::optional<Vec2> at;
    for (auto& w : {c->pool, c->light})
        if (auto n = w.lock(); n && n->isVisible()) at = n->getPosition();
    if (auto b = c->baked.lock(); b && b->isVisible()) at = c->bakedAt;
    if (!at) return std::nullopt;
    return show.convertToNodeSpace(s->convertToWorldSpace(*at));
}

void flash(scene_show::ShowScene& show) {
    show.removeChildByTag(TAG_FLASH);
    show.removeChildByTag(TAG_FLASH_STILL);
    // Under the white, the frame as it was, held while the white is strong, as a camera's
    // flash holds the moment: nothing beneath it is drawn again meanwhile (a frame as large
    // as the tablet's costs too much to draw under a fading flash), and the show goes on
    // beneath once the white has faded to a quarter.
    auto& director = eng::Director::get();
    if (eng::TexturePtr frame = director.lastFrame()) {
        const eng::Rect view = director.viewRect();
        auto still = eng::Sprite::createWithTexture(frame);
        still->setAnchorPoint({0, 0});
        still->setScaleX(view.size.width / static_cast<float>(frame->width()));
        still->setScaleY(view.size.height / static_cast<float>(frame->height()));
        still->setPosition(show.convertToNodeSpace(view.origin));
        show.addChild(still, G::POPUP_PRIORITY - 1, TAG_FLASH_STILL);
        director.lookForCovers();
        std::weak_ptr<eng::Sprite> weakStill = still;
        still->runAction(
            eng::Sequence({eng::DelayTime(FLASH_LENGTH * 0.75), eng::CallFunc([weakStill] {
                               if (auto s = weakStill.lock()) s->removeFromParent();
                           })}));
    }
    // Over the whole frame, the sides of a landscape frame too.
    eng::Size cs = G::canvasSizeOr();
    Vec2 origin = G::canvasOriginOr();
    auto white = eng::ColorLayer::create({255, 255, 255, 255}, cs.width * 3, cs.height * 3);
    white->setPosition(origin - Vec2(cs.width, cs.height));
    show.addChild(white, G::POPUP_PRIORITY + 10, TAG_FLASH);
    std::weak_ptr<eng::ColorLayer> weak = white;
    white->runAction(eng::Sequence({eng::FadeOut(FLASH_LENGTH), eng::CallFunc([weak] {
                                        if (auto w = weak.lock()) w->removeFromParent();
                                    })}));
    eng::Audio::get().playEffect(SHUTTER);
}

}  // namespace show_celebration
