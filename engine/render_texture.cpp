#include "engine/render_texture.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/render.h"

namespace eng {

uint32_t blendOver(uint32_t dst, uint32_t src, unsigned weight) {
    unsigned sa = ((src >> 24) * weight + 127) / 255;
    if (sa == 0) return dst;
    unsigned da = dst >> 24;
    if (sa == 255 || da == 0) return (sa << 24) | (src & 0xFFFFFF);
    unsigned outA = sa + (da * (255 - sa) + 127) / 255;
    auto ch = [&](int shift) {
        unsigned s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        unsigned num = s * sa * 255 + d * da * (255 - sa);
        return (num / 255 + outA / 2) / outA;
    };
    return (outA << 24) | (std::min(255u, ch(16)) << 16) | (std::min(255u, ch(8)) << 8) | std::min(255u, ch(0));
}

std::shared_ptr<RenderTexture> RenderTexture::create(int w, int h) {
    auto rt = std::make_shared<RenderTexture>();
    rt->texture_ = Texture::create(std::max(1, w), std::max(1, h), 0);
    rt->setAnchorPoint({0.5f, 0.5f});
    rt->setContentSize(rt->texture_->size());
    return rt;
}

void RenderTexture::clear(Color4B c) {
    uint32_t v = (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
    std::fill(texture_->pixels().begin(), texture_->pixels().end(), v);
    texture_->pixelsChanged();  // also finds the content box: none after a clear to transparent
    texture_->setEmpty(c.a == 0);
    if (isRunning()) markSubtree(*this);
}

void RenderTexture::drawTexture(const Texture& src, float cx, float cy) {
    int W = texture_->width(), H = texture_->height();
    // Top-left of the source in the surface's top-down pixels.
    int ox = static_cast<int>(std::lround(cx - src.width() / 2.0f));
    int oy = static_cast<int>(std::lround((H - cy) - src.height() / 2.0f));
    auto& dst = texture_->pixels();
    const auto& sp = src.pixels();
    for (int y = 0; y < src.height(); ++y) {
        int ty = oy + y;
        if (ty < 0 || ty >= H) continue;
        for (int x = 0; x < src.width(); ++x) {
            int tx = ox + x;
            if (tx < 0 || tx >= W) continue;
            uint32_t& d = dst[static_cast<size_t>(ty) * W + tx];
            d = blendOver(d, sp[static_cast<size_t>(y) * src.width() + x], 255);
        }
    }
    texture_->pixelsChanged();
    if (isRunning()) markSubtree(*this);
}

void RenderTexture::pixelsPainted(const SDL_Rect& r) {
    texture_->pixelsChanged(r);
    if (!isRunning()) return;
    Affine m = nodeToWorldTransform();
    float H = static_cast<float>(texture_->height());
    Vec2 pts[4] = {m.apply({static_cast<float>(r.x), H - r.y - r.h}), m.apply({static_cast<float>(r.x + r.w), H - r.y - r.h}),
                   m.apply({static_cast<float>(r.x), H - r.y}), m.apply({static_cast<float>(r.x + r.w), H - r.y})};
    markRenderDirtyRect(boundsOf(pts, 4));
}

void RenderTexture::drawNode(Node& node) { Director::get().renderNodeInto(node, *texture_, false); }

float RenderTexture::transparentFraction(float threshold) const {
    const auto& px = texture_->pixels();
    if (px.empty()) return 1.0f;
    uint32_t limit = static_cast<uint32_t>(std::clamp(threshold, 0.0f, 1.0f) * 255.0f);
    size_t n = 0, clear = 0;
    for (uint32_t p : px) {
        n += (p >> 24) <= limit;
        clear += (p >> 24) == 0;
    }
    // A surface wiped clean is drawn as nothing from now on.
    if (clear == px.size()) texture_->setEmpty(true);
    return static_cast<float>(static_cast<double>(n) / px.size());
}

bool RenderTexture::saveToPath(const std::string& full, bool jpeg) const {
    auto& px = texture_->pixels();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), texture_->width(), texture_->height(), 32,
                                                        texture_->width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    int rc = jpeg ? IMG_SaveJPG(s, full.c_str(), 90) : IMG_SavePNG(s, full.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) logfmt("cannot save picture %s: %s", full.c_str(), SDL_GetError());
    return rc == 0;
}

bool RenderTexture::saveToFile(const std::string& fileName, bool jpeg) const {
    return saveToPath(files::writablePath() + fileName, jpeg);
}

void RenderTexture::draw(RenderContext& ctx, const Affine& world, Color3B color, float opacity) {
    if (texture_->isEmpty()) return;
    Size s = getContentSize();
    ctx.drawTextureTrimmed(*texture_, {0, 0, texture_->width(), texture_->height()}, world, s.width, s.height, color,
                           opacity);
}

}  // namespace eng
