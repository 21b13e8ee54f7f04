/*
 * Draws a flat colour rectangle and a sprite cut to a percentage of its width, and animates that
 * percentage. The tween made by ProgressTo calls setPercentage at each step, and draw later turns
 * the stored value into a slice of the sprite's texture.
 */
#include "engine/widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "engine/render.h"

namespace eng {

std::shared_ptr<ColorLayer> ColorLayer::create(Color4B c, float w, float h) {
    auto l = std::make_shared<ColorLayer>();
    l->setContentSize(Size(w, h));
    l->setColor({c.r, c.g, c.b});
    l->setOpacity(c.a);
    return l;
}

void ColorLayer::draw(RenderContext& ctx, const Affine& world, Color3B color, float opacity) {
    Size s = getContentSize();
    auto a = static_cast<uint8_t>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255));
    ctx.fillRect(world, s.width, s.height, {color.r, color.g, color.b, a});
}

std::shared_ptr<ProgressBar> ProgressBar::create(const SpritePtr& sprite) {
    auto p = std::make_shared<ProgressBar>();
    p->sprite_ = sprite;
    p->setAnchorPoint({0.5f, 0.5f});
    if (sprite) p->setContentSize(sprite->getContentSize());
    return p;
}

void ProgressBar::setPercentage(float v) {
    v = std::clamp(v, 0.0f, 100.0f);
    if (v == percent_) return;
    percent_ = v;
    if (isRunning()) markSubtree(*this);
}

void ProgressBar::draw(RenderContext& ctx, const Affine& world, Color3B color, float opacity) {
    if (!sprite_ || !sprite_->getTexture() || percent_ <= 0) return;
    SDL_Rect r = sprite_->getTextureRect();
    Size s = getContentSize();
    // Whole texture columns: 200 wide at 33.3 percent gives 66.6, rounded to 67. The drawn width
    // below uses the same 67/200, so the picture is cut rather than squeezed.
    int w = static_cast<int>(std::lround(r.w * percent_ / 100.0f));
    // A zero-width texture rectangle also ends here, before the division by r.w.
    if (w <= 0) return;
    SDL_Rect src{r.x, r.y, w, r.h};
    ctx.drawTexture(*sprite_->getTexture(), src, world, s.width * w / r.w, s.height, color,
                    opacity);
}

std::shared_ptr<ActionInterval> ProgressTo(double duration, float percent) {
    // Copies of the lambda share this state. The start value is read at the first step, not when
    // the action is made: from 20 to 80, t = 0.5 sets 50.
    auto from = std::make_shared<float>(0.0f);
    auto started = std::make_shared<bool>(false);
    return Tween(duration, [from, started, percent](Node* n, float t) {
        auto* bar = dynamic_cast<ProgressBar*>(n);
        if (!bar) return;
        if (!*started) {
            *started = true;
            *from = bar->getPercentage();
        }
        bar->setPercentage(*from + (percent - *from) * t);
        // Lets a repeated run read its start value afresh.
        if (t >= 1.0f) *started = false;
    });
}

}  // namespace eng
