#include "ui/backdrop.h"

#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "engine/render.h"

std::shared_ptr<Backdrop> Backdrop::create(const eng::Rect& box, const std::string& background,
                                           const std::string& sides) {
    auto b = std::make_shared<Backdrop>();
    b->box_ = box;
    b->background_ = eng::TextureCache::get().addImage(background);
    b->sides_ = eng::TextureCache::get().addImage(sides);
    if (!b->sides_) b->sides_ = b->background_;
    b->sidesPath_ = b->sides_ == b->background_ ? background : sides;
    b->setDrawnAsBackdrop(true);
    return b;
}

namespace {
// A world rectangle in a node's space, for a node that is not turned.
eng::Rect toNode(const eng::Node& n, const eng::Rect& world) {
    eng::Vec2 a = n.convertToNodeSpace(world.origin),
              b = n.convertToNodeSpace({world.maxX(), world.maxY()});
    return eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                     std::fabs(b.y - a.y));
}
}  // namespace

std::optional<eng::Rect> Backdrop::drawnWorldBox() const {
    return eng::Director::get().viewRect();
}

void Backdrop::drawColumn(eng::RenderContext& ctx, const eng::Affine& world, eng::Texture& tex,
                          float x, const eng::Rect& view, bool middle, bool mirrored,
                          eng::Color3B color, float opacity) {
    const int tw = tex.width(), th = tex.height();
    if (tw <= 0 || th <= 0) return;
    const float w = box_.size.width, h = box_.size.height;
    // A column at (x, y), turned left for right when mirrored.
    auto at = [&](float y) {
        return world *
               (mirrored ? eng::Affine{-1, 0, 0, 1, x + w, y} : eng::Affine::translation(x, y));
    };
    if (middle) ctx.drawTexture(tex, {0, 0, tw, th}, at(box_.minY()), w, h, color, opacity);
    // The top row (the picture's first) on up to the frame's top, the bottom row on down.
    if (view.maxY() > box_.maxY())
        ctx.drawTexture(tex, {0, 0, tw, 1}, at(box_.maxY()), w, view.maxY() - box_.maxY() + 1,
                        color, opacity);
    if (view.minY() < box_.minY())
        ctx.drawTexture(tex, {0, th - 1, tw, 1}, at(view.minY() - 1), w,
                        box_.minY() - view.minY() + 1, color, opacity);
}

void Backdrop::draw(eng::RenderContext& ctx, const eng::Affine& world, eng::Color3B color,
                    float opacity) {
    if (!background_ || box_.size.width <= 1 || box_.size.height <= 1) return;
    auto& d = eng::Director::get();
    const eng::Rect view = toNode(*this, d.viewRect()), canvas = toNode(*this, d.canvasRect());
    // The canvas shows the scene's own pictures: each part around it is drawn under a clip of
    // its own, so that nothing of the backdrop reaches into the canvas.
    struct Part {
        float x0, y0, x1, y1;
    };
    const Part parts[] = {{view.minX(), view.minY(), canvas.minX(), view.maxY()},
                          {canvas.maxX(), view.minY(), view.maxX(), view.maxY()},
                          {canvas.minX(), canvas.maxY(), canvas.maxX(), view.maxY()},
                          {canvas.minX(), view.minY(), canvas.maxX(), canvas.minY()}};
    const float w = box_.size.width;
    for (const Part& p : parts) {
        if (p.x1 - p.x0 < 0.01f || p.y1 - p.y0 < 0.01f) continue;
        ctx.pushClip(world * eng::Affine::translation(p.x0, p.y0), p.x1 - p.x0, p.y1 - p.y0);
        // The columns this part crosses, counted from the background's own (0).
        const int k0 = static_cast<int>(std::floor((p.x0 - box_.minX()) / w)),
                  k1 = static_cast<int>(std::ceil((p.x1 - box_.minX()) / w));
        // Every other copy is turned left for right: each meets its neighbours edge to edge
        // (the first on either side meets the background with the edge the background has
        // there). A plain picture has no letters to read the wrong way.
        for (int k = k0; k < k1; ++k)
            drawColumn(ctx, world, k == 0 ? *background_ : *sides_, box_.minX() + k * w, view,
                       k != 0, k % 2 != 0 && sides_ != background_, color, opacity);
        ctx.popClip();
    }
}
