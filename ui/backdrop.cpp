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
// The picture's edge rows, softened along their length (a box of 49 pixels over its three
// outermost rows), so that the bands above and below run on as the edges' colours without the
// streaks a single row's details would draw: row 0 the top one, row 1 the bottom one.
eng::TexturePtr softEdgeRows(const eng::Texture& tex) {
    const int w = tex.width(), h = tex.height();
    // Played in real time, a picture still being decoded is not waited for: its own rows are
    // left out meanwhile and drawn once it is there, softened then.
    if (w <= 0 || h <= 0 || (!tex.isDecoded() && eng::Director::get().playsInRealTime()))
        return nullptr;
    const std::vector<uint32_t>& px = tex.pixels();
    if (px.size() < static_cast<size_t>(w) * h) return nullptr;
    std::vector<uint32_t> out(static_cast<size_t>(w) * 2);
    constexpr int kReach = 24, kRows = 3;
    for (int edge = 0; edge < 2; ++edge) {
        // Running sums of each channel along the row, over its outermost rows.
        std::vector<double> sum[3];
        for (auto& c : sum) c.assign(static_cast<size_t>(w) + 1, 0);
        for (int x = 0; x < w; ++x) {
            double c[3] = {0, 0, 0};
            for (int k = 0; k < kRows && k < h; ++k) {
                uint32_t p = px[static_cast<size_t>(edge == 0 ? k : h - 1 - k) * w + x];
                c[0] += (p >> 16) & 0xFF;
                c[1] += (p >> 8) & 0xFF;
                c[2] += p & 0xFF;
            }
            for (int i = 0; i < 3; ++i) sum[i][x + 1] = sum[i][x] + c[i] / std::min(kRows, h);
        }
        for (int x = 0; x < w; ++x) {
            const int a = std::max(0, x - kReach), b = std::min(w, x + kReach + 1);
            uint32_t v = 0xFF000000u;
            for (int i = 0; i < 3; ++i) {
                const auto level =
                    static_cast<uint32_t>(std::lround((sum[i][b] - sum[i][a]) / (b - a)));
                v |= std::min(level, 255u) << (16 - 8 * i);
            }
            out[static_cast<size_t>(edge) * w + x] = v;
        }
    }
    return std::make_shared<eng::Texture>(w, 2, std::move(out));
}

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
    // The top row on up to the frame's top, the bottom row on down: softened once the picture
    // is there, its own rows until then.
    eng::TexturePtr& soft = &tex == background_.get() ? backgroundRows_ : sidesRows_;
    if (!soft) soft = softEdgeRows(tex);
    eng::Texture& rows = soft ? *soft : tex;
    const int top = 0, bottom = soft ? 1 : th - 1;
    if (view.maxY() > box_.maxY())
        ctx.drawTexture(rows, {0, top, tw, 1}, at(box_.maxY()), w, view.maxY() - box_.maxY() + 1,
                        color, opacity);
    if (view.minY() < box_.minY())
        ctx.drawTexture(rows, {0, bottom, tw, 1}, at(view.minY() - 1), w,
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
        // The background's own column is drawn too: the parts leave out the canvas, where the
        // scene shows it, but a scene drawn larger (the show's camera moving in) shows more of
        // it than the canvas holds, and the column goes on past the canvas's edges.
        for (int k = k0; k < k1; ++k)
            drawColumn(ctx, world, k == 0 ? *background_ : *sides_, box_.minX() + k * w, view, true,
                       k % 2 != 0 && sides_ != background_, color, opacity);
        ctx.popClip();
    }
}
