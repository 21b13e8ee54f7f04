#include "scenes/show/show_lights.h"

#include <algorithm>
#include <cmath>

#include "engine/particles.h"
#include "engine/render.h"

namespace show_lights {
namespace {

constexpr int PICTURE = 512;
// The confetti's colours and the width one particle file covers.
const char* const kConfetti[] = {"particles/confetti-pink.plist", "particles/confetti-gold.plist",
                                 "particles/confetti-mint.plist", "particles/confetti-lilac.plist"};
constexpr float STRIP = 640;

// The pool's picture: DARK at DARK_ALPHA outside, clear within the circle of `radius` pixels,
// smoothly between.
eng::TexturePtr poolPicture(int size, float radius) {
    std::vector<uint32_t> px(static_cast<size_t>(size) * size);
    const float c = size / 2.0f;
    const uint32_t rgb =
        (static_cast<uint32_t>(DARK.r) << 16) | (static_cast<uint32_t>(DARK.g) << 8) | DARK.b;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float r = std::hypot(x + 0.5f - c, y + 0.5f - c) / radius;
            float u = std::clamp((r - 1) / (POOL_EDGE - 1), 0.0f, 1.0f);
            float f = u * u * (3 - 2 * u);
            auto a = static_cast<uint32_t>(std::lround(f * DARK_ALPHA));
            px[static_cast<size_t>(y) * size + x] = (a << 24) | rgb;
        }
    return std::make_shared<eng::Texture>(size, size, std::move(px));
}

// The pool's picture as it lies over the frame. Beyond the pool's soft edge the picture is one
// colour at one alpha, and most of a frame lies there: that part is laid as plain fills, and
// the picture itself is drawn only over the pool's square (cut to whole pixels, so the fills
// meet it without a seam). Drawn whole, a frame-sized stretched picture costs a tablet's frame
// several milliseconds more.
class PoolPicture : public eng::Sprite {
  public:
    PoolPicture(const eng::TexturePtr& picture, float poolEdge) : poolEdge_(poolEdge) {
        setTexture(picture);
    }
    void draw(eng::RenderContext& ctx, const eng::Affine& world, eng::Color3B color,
              float opacity) override {
        const SDL_Rect r = getTextureRect();
        if (!getTexture() || r.w <= 0 || r.h <= 0) return;
        // A rectangle of the shown part (content units: texel columns from its left, rows
        // from its bottom) in whole target pixels, taking in every pixel it touches.
        auto pixels = [&](float u0, float v0, float u1, float v1) {
            SDL_FPoint a = ctx.toPixel(world.apply({u0, v0})),
                       b = ctx.toPixel(world.apply({u1, v1}));
            SDL_Rect out;
            out.x = static_cast<int>(std::floor(std::min(a.x, b.x)));
            out.y = static_cast<int>(std::floor(std::min(a.y, b.y)));
            out.w = static_cast<int>(std::ceil(std::max(a.x, b.x))) - out.x;
            out.h = static_cast<int>(std::ceil(std::max(a.y, b.y))) - out.y;
            return out;
        };
        const SDL_Rect target{0, 0, ctx.targetWidth(), ctx.targetHeight()};
        SDL_Rect all = pixels(0, 0, static_cast<float>(r.w), static_cast<float>(r.h)), whole;
        if (!SDL_IntersectRect(&all, &target, &whole)) return;
        // The pool's square, two texels beyond its soft edge, where the picture is still
        // the plain dark all round.
        const float half = getTexture()->width() / 2.0f, reach = poolEdge_ + 2;
        const float lo = std::floor(half - reach), hi = std::ceil(half + reach);
        const float x0 = std::max(lo, static_cast<float>(r.x)),
                    x1 = std::min(hi, static_cast<float>(r.x + r.w)),
                    y0 = std::max(lo, static_cast<float>(r.y)),
                    y1 = std::min(hi, static_cast<float>(r.y + r.h));
        SDL_Rect pool{0, 0, 0, 0};
        if (x1 > x0 && y1 > y0) {
            SDL_Rect p = pixels(x0 - r.x, r.y + r.h - y1, x1 - r.x, r.y + r.h - y0);
            if (!SDL_IntersectRect(&p, &whole, &pool)) pool = {0, 0, 0, 0};
        }
        if (pool.w > 0 && pool.h > 0) {
            ctx.pushClipPixels(pool);
            Sprite::draw(ctx, world, color, opacity);
            ctx.popClip();
        }
        // The plain dark, at the alpha the picture's own would be drawn with.
        const double mod = std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255);
        auto tint = [](uint8_t c, uint8_t t) { return static_cast<uint8_t>((c * t + 127) / 255); };
        const eng::Color4B dark{tint(DARK.r, color.r), tint(DARK.g, color.g), tint(DARK.b, color.b),
                                static_cast<uint8_t>(std::lround(DARK_ALPHA * mod / 255.0))};
        const float k = ctx.scale();
        auto fill = [&](int x, int y, int w, int h) {
            if (w <= 0 || h <= 0) return;
            eng::Affine at{1, 0, 0, 1, x / k, (ctx.targetHeight() - (y + h)) / k};
            ctx.fillRect(at, w / k, h / k, dark);
        };
        if (pool.w <= 0 || pool.h <= 0) {
            fill(whole.x, whole.y, whole.w, whole.h);
            return;
        }
        // Above and below the pool's square across the whole width, then beside it.
        fill(whole.x, whole.y, whole.w, pool.y - whole.y);
        fill(whole.x, pool.y + pool.h, whole.w, whole.y + whole.h - (pool.y + pool.h));
        fill(whole.x, pool.y, pool.x - whole.x, pool.h);
        fill(pool.x + pool.w, pool.y, whole.x + whole.w - (pool.x + pool.w), pool.h);
    }

  private:
    float poolEdge_;  // how far from the picture's middle its dark begins, in texels
};

}  // namespace

Dimming::Dimming(eng::Vec2 poolAxes, eng::Size view) : size_(PICTURE) {
    // From a centre inside the frame, its far edge lies at most the frame's width (height)
    // away: half the picture must reach that far at the smallest pool.
    const float half = size_ / 2.0f;
    float fit =
        std::min(poolAxes.x / std::max(view.width, 1.0f), poolAxes.y / std::max(view.height, 1.0f));
    radius_ = std::clamp(half * fit * 0.98f, 2.0f, half / POOL_EDGE);
    sprite_ = std::make_shared<PoolPicture>(poolPicture(size_, radius_), radius_ * POOL_EDGE);
    sprite_->setAnchorPoint({0, 0});
    sprite_->setVisible(false);
}

void Dimming::place(eng::Rect view, eng::Vec2 centre, eng::Vec2 axes, float strength) {
    strength_ = std::clamp(strength, 0.0f, 1.0f);
    auto opacity = static_cast<uint8_t>(std::lround(strength_ * 255));
    auto* parent = sprite_->getParent();
    if (opacity == 0 || !parent || axes.x <= 0 || axes.y <= 0) {
        if (sprite_->isVisible()) sprite_->setVisible(false);
        return;
    }
    // The pool stays in the frame, so the picture reaches every edge of it.
    centre = {std::clamp(centre.x, view.minX(), view.maxX()),
              std::clamp(centre.y, view.minY(), view.maxY())};
    const float sx = axes.x / radius_, sy = axes.y / radius_, half = size_ / 2.0f;
    // The part of the picture the frame shows (its pixels count from the top).
    auto cut = [&](float v) { return std::clamp(v, 0.0f, static_cast<float>(size_)); };
    int x0 = static_cast<int>(std::floor(cut(half + (view.minX() - centre.x) / sx)));
    int x1 = static_cast<int>(std::ceil(cut(half + (view.maxX() - centre.x) / sx)));
    int y0 = static_cast<int>(std::floor(cut(half - (view.maxY() - centre.y) / sy)));
    int y1 = static_cast<int>(std::ceil(cut(half - (view.minY() - centre.y) / sy)));
    if (x1 <= x0 || y1 <= y0) {
        sprite_->setVisible(false);
        return;
    }
    sprite_->setTextureRect({x0, y0, x1 - x0, y1 - y0});
    // The rectangle's lower-left corner in the world, then in the parent's space.
    eng::Vec2 corner = centre - eng::Vec2((half - x0) * sx, (y1 - half) * sy);
    const eng::Affine toParent = parent->worldToNodeTransform();
    sprite_->setPosition(toParent.apply(corner));
    sprite_->setScaleXY(sx * toParent.a, sy * toParent.d);
    sprite_->setOpacity(opacity);
    if (!sprite_->isVisible()) sprite_->setVisible(true);
}

Confetti::Confetti(eng::Node& parent, eng::Rect view, int z) {
    const int strips = std::max(1, static_cast<int>(std::ceil(view.size.width / STRIP - 0.05f)));
    const int colours = static_cast<int>(std::size(kConfetti));
    for (int s = 0; s < strips; ++s)
        for (int c = 0; c < colours; ++c) {
            auto ps = eng::ParticleSystem::create(kConfetti[c]);
            ps->setSeed(static_cast<uint32_t>(1 + s * colours + c));
            systems_.push_back(ps);
            across_.push_back((s + 0.5f) / strips);
            // It falls across the whole frame, the backdrop around the canvas too.
            ps->setDrawnAsBackdrop(true);
            parent.addChild(ps, z);
        }
    keepInView(view);
}

void Confetti::keepInView(eng::Rect view) {
    for (size_t i = 0; i < systems_.size(); ++i)
        if (auto ps = systems_[i].lock(); ps && ps->getParent()) {
            eng::Vec2 top(view.minX() + across_[i] * view.size.width, view.maxY() + 40);
            eng::Vec2 at = ps->getParent()->convertToNodeSpace(top);
            if (ps->getPosition() != at) ps->setPosition(at);
        }
}

}  // namespace show_lights
