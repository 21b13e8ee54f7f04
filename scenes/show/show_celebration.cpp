#include "scenes/show/show_celebration.h"

#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "engine/audio.h"
#include "engine/bound.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "engine/widgets.h"
#include "scenes/show/scene_show.h"
#include "shell/common.h"
#include "ui/popup_presenter.h"

namespace show_celebration {
namespace {

using eng::Vec2;

// The dimmed stage is drawn from a mask a quarter of the canvas's size, stretched over it:
// the light's edge is soft anyway, and the mask is made again every frame.
constexpr int MASK_DIVISOR = 4;
constexpr uint32_t DIM_RGB = 0x1B0E26;  // a deep plum, the stage with its lights down
constexpr double DIM_MOST = 150;        // of 255
// The light's sweep: it sets off at once, reaches her at FOUND_AT; the stage's lights come up
// again from DIM_OUT_AT until DIM_GONE_AT.
constexpr double DIM_IN = 0.3, SWEEP_FROM = 0.15, DIM_OUT_AT = 2.2, DIM_GONE_AT = 2.8;
// Her hop: two small jumps with a sway, done by FOUND_AT + HOP_LENGTH.
constexpr double HOP_LENGTH = 0.8;
constexpr float HOP_HEIGHT = 24, SWAY_DEGREES = 3;

const char* const kConfetti[4][2] = {{"particles/confetti-pink.plist", "left"},
                                     {"particles/confetti-gold.plist", "left"},
                                     {"particles/confetti-mint.plist", "right"},
                                     {"particles/confetti-lilac.plist", "right"}};

double smoothstep(double a, double b, double x) {
    double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

std::shared_ptr<scene_show::ShowScene> selfOf(scene_show::ShowScene& s) {
    return std::static_pointer_cast<scene_show::ShowScene>(s.shared_from_this());
}

// One celebration: the mask of the dimmed stage with its light, the confetti and twinkles,
// and the lady's hop, timed from its start.
class Celebration : public eng::Node {
  public:
    const char* className() const override { return "Celebration"; }

    std::weak_ptr<SpriteLayer> lady;
    eng::RenderTexturePtr mask;
    double startedAt = 0;
    Vec2 lightFrom;               // where the light sets off (the root's space)
    std::optional<Vec2> stoodAt;  // where she stood when her hop began

    // Where she is now, in the root's space: the middle of her picture.
    std::optional<Vec2> ladyCentre() const {
        auto l = lady.lock();
        auto* root = getParent();
        if (!l || !root || !l->getParent()) return std::nullopt;
        eng::Size s = l->getContentSize();
        return root->convertToNodeSpace(l->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)));
    }
    float ladyScale() const {
        auto l = lady.lock();
        return l ? std::fabs(l->getScaleX()) : 1.0f;
    }

    void paint(double t);
    void lightFindsHer();
};

// Every pixel of the mask: the stage's darkness less the light's pool about her and the beam
// that comes down to it from above the stage.
void Celebration::paint(double t) {
    double dim = t < DIM_IN        ? DIM_MOST * t / DIM_IN
                 : t < DIM_OUT_AT  ? DIM_MOST
                 : t < DIM_GONE_AT ? DIM_MOST * (DIM_GONE_AT - t) / (DIM_GONE_AT - DIM_OUT_AT)
                                   : 0;
    if (dim <= 0) {
        if (!mask->getTexture()->isEmpty()) mask->clear({0, 0, 0, 0});
        return;
    }
    eng::Size cs = G::canvasSizeOr();
    Vec2 origin = G::canvasOriginOr();
    Vec2 her = ladyCentre().value_or(lightFrom);
    double u = std::clamp((t - SWEEP_FROM) / (FOUND_AT - SWEEP_FROM), 0.0, 1.0);
    double eased = 1 - (1 - u) * (1 - u) * (1 - u);
    double k = ladyScale();
    // In canvas units from its lower-left corner.
    double lx = lightFrom.x + (her.x - lightFrom.x) * eased - origin.x;
    double ly = lightFrom.y + (her.y - lightFrom.y) * eased - origin.y;
    double grow = 1.35 - 0.35 * eased;
    double rx = 185 * k * grow, ry = 375 * k * grow;
    double srcX = cs.width * 0.5, srcY = cs.height + 80, srcHalf = 36;
    auto& tex = *mask->getTexture();
    const int W = tex.width(), H = tex.height();
    const double sx = cs.width / W, sy = cs.height / H;
    auto& px = tex.pixels();
    for (int j = 0; j < H; ++j) {
        double y = cs.height - (j + 0.5) * sy;
        double dy = (y - ly) / ry;
        // The beam's middle and half width at this height.
        double s = y > ly ? std::min(1.0, (y - ly) / (srcY - ly)) : -1;
        double bx = lx + (srcX - lx) * s, half = rx * 0.8 * (1 - s) + srcHalf * s;
        uint32_t* row = px.data() + static_cast<size_t>(j) * W;
        for (int i = 0; i < W; ++i) {
            double x = (i + 0.5) * sx;
            double dx = (x - lx) / rx;
            double lit = 1 - smoothstep(0.72, 1.05, std::sqrt(dx * dx + dy * dy));
            if (s >= 0)
                lit = std::max(lit, 0.55 * (1 - smoothstep(0.65, 1.0, std::fabs(x - bx) / half)));
            auto a = static_cast<uint32_t>(std::lround(dim * (1 - lit)));
            row[i] = (a << 24) | DIM_RGB;
        }
    }
    tex.setEmpty(false);
    mask->pixelsPainted({0, 0, W, H});
}

// Confetti from either side of her, twinkles about her, the cheer, and her hop unless a
// finger holds her.
void Celebration::lightFindsHer() {
    eng::Audio::get().playEffect(CHEER);
    auto centre = ladyCentre();
    auto l = lady.lock();
    if (!centre || !l) return;
    float k = ladyScale();
    for (const auto& c : kConfetti) {
        auto ps = eng::ParticleSystem::create(c[0]);
        bool left = std::string(c[1]) == "left";
        ps->setPosition(*centre + Vec2((left ? -150.0f : 150.0f) * k, -120.0f * k));
        addChild(ps, 2);
    }
    auto twinkles = eng::ParticleSystem::create("particles/cheer-sparkle.plist");
    twinkles->setPosition(*centre);
    addChild(twinkles, 3);
    if (l->touchHasBegan) return;
    stoodAt = l->getPosition();
    auto hop = eng::Spawn({eng::JumpBy(HOP_LENGTH, Vec2(0, 0), HOP_HEIGHT * k, 2),
                           eng::Sequence({eng::RotateTo(HOP_LENGTH / 4, -SWAY_DEGREES),
                                          eng::RotateTo(HOP_LENGTH / 2, SWAY_DEGREES),
                                          eng::RotateTo(HOP_LENGTH / 4, 0)})});
    hop->setTag(ACTION_HOP);
    l->runAction(hop);
}

std::shared_ptr<Celebration> celebrationOf(const scene_show::ShowScene& show) {
    return std::dynamic_pointer_cast<Celebration>(show.getChildByTag(TAG_CELEBRATION));
}

// Ends a celebration at once: a hop under way is undone, so she stands where she stood.
void end(const std::shared_ptr<Celebration>& c) {
    if (auto l = c->lady.lock(); l && l->getActionByTag(ACTION_HOP)) {
        l->stopActionByTag(ACTION_HOP);
        l->setRotation(0);
        if (c->stoodAt) l->setPosition(*c->stoodAt);
    }
    c->removeFromParent();
}

}  // namespace

void attach(scene_show::ShowScene& show) {
    if (auto l = show.lady.lock()) {
        // Taken by a finger, she stops hopping and follows it from where she is.
        auto described = l->touchBeganHandler;
        l->touchBeganHandler = [described](Layer* lady, Vec2 world) {
            if (lady->getActionByTag(ACTION_HOP)) {
                lady->stopActionByTag(ACTION_HOP);
                lady->setRotation(0);
            }
            return described ? described(lady, world) : true;
        };
    }
    if (auto menu = show.menu.lock()) {
        auto described = menu->onScreenshot;
        menu->onScreenshot = eng::bound(selfOf(show), [described](scene_show::ShowScene& s) {
            if (described) described();
            flash(s);
        });
    }
}

void celebrate(scene_show::ShowScene& show) {
    if (auto old = celebrationOf(show)) end(old);
    auto c = std::make_shared<Celebration>();
    c->lady = show.lady;
    c->startedAt = eng::Director::get().gameTime();
    eng::Size cs = G::canvasSizeOr();
    Vec2 origin = G::canvasOriginOr();
    c->mask = eng::RenderTexture::create(std::max(1, static_cast<int>(cs.width) / MASK_DIVISOR),
                                         std::max(1, static_cast<int>(cs.height) / MASK_DIVISOR));
    c->mask->setScaleXY(cs.width / c->mask->pixelWidth(), cs.height / c->mask->pixelHeight());
    c->mask->setPosition(origin + Vec2(cs.width / 2, cs.height / 2));
    c->addChild(c->mask, 0);
    // The light sets off from the stage's left, level with her.
    auto centre = c->ladyCentre();
    float ladyY = centre ? centre->y : origin.y + cs.height / 2;
    c->lightFrom = Vec2(origin.x + cs.width * 0.12f, ladyY + 60);
    show.addChild(c, Z_CELEBRATION, TAG_CELEBRATION);
    c->paint(0);
    std::weak_ptr<Celebration> weak = c;
    c->schedule(
        [weak] {
            if (auto self = weak.lock())
                self->paint(eng::Director::get().gameTime() - self->startedAt);
        },
        0);
    c->scheduleOnce(
        [weak] {
            if (auto self = weak.lock()) self->lightFindsHer();
        },
        FOUND_AT);
    c->scheduleOnce(
        [weak] {
            if (auto self = weak.lock()) self->removeFromParent();
        },
        LENGTH);
}

bool running(const scene_show::ShowScene& show) {
    return celebrationOf(show) != nullptr;
}

eng::RenderTexturePtr spotlightMask(const scene_show::ShowScene& show) {
    auto c = celebrationOf(show);
    return c ? c->mask : nullptr;
}

void flash(scene_show::ShowScene& show) {
    show.removeChildByTag(TAG_FLASH);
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
