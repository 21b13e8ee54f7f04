#include "engine/render.h"

#include <algorithm>
#include <cmath>

namespace eng {

RenderContext::RenderContext(SDL_Renderer* r, int w, int h, float s)
    : r_(r), w_(w), h_(h), scale_(s) {}

bool RenderContext::quadVisible(const SDL_FPoint* p, SDL_FRect* b) const {
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, p[i].x);
        x1 = std::max(x1, p[i].x);
        y0 = std::min(y0, p[i].y);
        y1 = std::max(y1, p[i].y);
    }
    *b = {x0, y0, x1 - x0, y1 - y0};
    SDL_Rect c = clipRect();
    float cx0 = static_cast<float>(c.x), cy0 = static_cast<float>(c.y);
    float cx1 = static_cast<float>(c.x + c.w), cy1 = static_cast<float>(c.y + c.h);
    return x1 > cx0 && x0 < cx1 && y1 > cy0 && y0 < cy1 && x1 - x0 > 0.01f && y1 - y0 > 0.01f;
}

void RenderContext::drawTexture(Texture& tex, const SDL_Rect& src, const Affine& world, float w,
                                float h, Color3B color, float opacity) {
    if (opacity <= 0.0f || w <= 0 || h <= 0) return;
    // Corners in pixels: bottom-left, bottom-right, top-right, top-left.
    SDL_FPoint p[4] = {toPixel(world.apply({0, 0})), toPixel(world.apply({w, 0})),
                       toPixel(world.apply({w, h})), toPixel(world.apply({0, h}))};
    SDL_FRect bounds;
    if (!quadVisible(p, &bounds)) return;
    if (leaveOut_ && !tex.isDecoded()) {
        if (skipped_) skipped_->push_back({&tex, bounds});
        return;
    }
    SDL_Texture* t = tex.gpu(r_);
    if (!t) return;
    uint8_t alpha = static_cast<uint8_t>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255));
    stats_.drawCalls++;
    stats_.pixelsCovered += static_cast<double>(bounds.w) * bounds.h;
    // Opaque pictures drawn at full opacity need no blending: it is the costly part.
    bool opaque = tex.isOpaque() && alpha == 255;
    if (!opaque) stats_.pixelsBlended += static_cast<double>(bounds.w) * bounds.h;
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    bool axisAligned = std::fabs(world.b) < 1e-5f && std::fabs(world.c) < 1e-5f;
    if (axisAligned) {
        SDL_Rect drawSrc = src;
        if (prescale_) {
            int pw = static_cast<int>(std::lround(bounds.w)),
                ph = static_cast<int>(std::lround(bounds.h));
            bounds = {std::round(bounds.x), std::round(bounds.y), static_cast<float>(pw),
                      static_cast<float>(ph)};
            // Drawn whole, SDL stretches the part to the same pixels as the copy does; cut by
            // the clip it samples differently, so the copy is made then, and used from then on
            // while the size stays.
            SDL_Rect c = clipRect();
            bool cut = bounds.x < c.x || bounds.y < c.y || bounds.x + pw > c.x + c.w ||
                       bounds.y + ph > c.y + c.h;
            if ((pw != src.w || ph != src.h) && (cut || tex.hasScaled(src, pw, ph))) {
                if (SDL_Texture* scaled = tex.scaledGpu(r_, src, pw, ph)) {
                    t = scaled;
                    drawSrc = {0, 0, pw, ph};
                    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                }
            }
        }
        SDL_SetTextureColorMod(t, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(t, alpha);
        int flip = SDL_FLIP_NONE;
        if (world.a < 0) flip |= SDL_FLIP_HORIZONTAL;
        if (world.d < 0) flip |= SDL_FLIP_VERTICAL;
        if (ops_) {
            DrawOp op;
            op.kind = flip == SDL_FLIP_NONE ? DrawOp::Copy : DrawOp::CopyEx;
            op.texture = t;
            op.src = drawSrc;
            op.dst = bounds;
            op.flip = flip;
            op.blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
            op.color = {color.r, color.g, color.b, alpha};
            record(op);
        }
        if (flip == SDL_FLIP_NONE) {
            SDL_RenderCopyF(r_, t, &drawSrc, &bounds);
        } else {
            SDL_RenderCopyExF(r_, t, &drawSrc, &bounds, 0, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
        }
        return;
    }
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
    float u0 = src.x / tw, u1 = (src.x + src.w) / tw, v0 = src.y / th, v1 = (src.y + src.h) / th;
    SDL_Color c{color.r, color.g, color.b, alpha};
    SDL_Vertex v[4] = {
        {p[0], c, {u0, v1}}, {p[1], c, {u1, v1}}, {p[2], c, {u1, v0}}, {p[3], c, {u0, v0}}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    if (ops_) {
        DrawOp op;
        op.kind = DrawOp::Geometry;
        op.texture = t;
        op.blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        std::copy(v, v + 4, op.verts);
        record(op);
    }
    SDL_RenderGeometry(r_, t, v, 4, idx, 6);
}

void RenderContext::drawTextureTrimmed(Texture& tex, const SDL_Rect& src, const Affine& world,
                                       float w, float h, Color3B color, float opacity) {
    if (leaveOut_ && !tex.isDecoded()) return drawTexture(tex, src, world, w, h, color, opacity);
    const SDL_Rect& box = tex.contentBox();
    SDL_Rect part;
    if (box.w <= 0 || box.h <= 0 || !SDL_IntersectRect(&src, &box, &part)) return;
    if (part.w == src.w && part.h == src.h) {
        drawTexture(tex, src, world, w, h, color, opacity);
        return;
    }
    // Local units per source pixel, and the part's lower-left corner in the quad (y up).
    float kx = w / src.w, ky = h / src.h;
    float lx = (part.x - src.x) * kx;
    float ly = (src.y + src.h - (part.y + part.h)) * ky;
    drawTexture(tex, part, world * Affine::translation(lx, ly), part.w * kx, part.h * ky, color,
                opacity);
}

void RenderContext::fillRect(const Affine& world, float w, float h, Color4B color) {
    if (color.a == 0 || w <= 0 || h <= 0) return;
    SDL_FPoint p[4] = {toPixel(world.apply({0, 0})), toPixel(world.apply({w, 0})),
                       toPixel(world.apply({w, h})), toPixel(world.apply({0, h}))};
    SDL_FRect bounds;
    if (!quadVisible(p, &bounds)) return;
    stats_.drawCalls++;
    stats_.pixelsCovered += static_cast<double>(bounds.w) * bounds.h;
    if (color.a != 255) stats_.pixelsBlended += static_cast<double>(bounds.w) * bounds.h;
    SDL_SetRenderDrawBlendMode(r_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, color.r, color.g, color.b, color.a);
    SDL_Color c{color.r, color.g, color.b, color.a};
    if (std::fabs(world.b) < 1e-5f && std::fabs(world.c) < 1e-5f) {
        if (ops_) {
            DrawOp op;
            op.kind = DrawOp::Fill;
            op.dst = bounds;
            op.color = c;
            op.blend = color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
            record(op);
        }
        SDL_RenderFillRectF(r_, &bounds);
        return;
    }
    SDL_Vertex v[4] = {{p[0], c, {0, 0}}, {p[1], c, {0, 0}}, {p[2], c, {0, 0}}, {p[3], c, {0, 0}}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    if (ops_) {
        DrawOp op;
        op.kind = DrawOp::FillGeometry;
        std::copy(v, v + 4, op.verts);
        record(op);
    }
    SDL_RenderGeometry(r_, nullptr, v, 4, idx, 6);
}

void RenderContext::drawTriangles(Texture* tex, std::vector<SDL_Vertex>& verts,
                                  const std::vector<int>& indices, SDL_BlendMode blend) {
    if (verts.empty() || (leaveOut_ && tex && !tex->isDecoded())) return;
    SDL_Texture* t = tex ? tex->gpu(r_) : nullptr;
    if (tex && !t) return;
    for (auto& v : verts) v.position = toPixel({v.position.x, v.position.y});
    if (t) {
        SDL_SetTextureBlendMode(t, blend);
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    }
    stats_.drawCalls++;
    if (ops_) {
        DrawOp op;
        op.kind = DrawOp::Triangles;
        op.texture = t;
        op.blend = blend;
        op.mesh = verts;
        op.meshIndices = indices;
        record(op);
    }
    SDL_RenderGeometry(r_, t, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void RenderContext::pushClip(const Affine& world, float w, float h) {
    SDL_FPoint p[4] = {toPixel(world.apply({0, 0})), toPixel(world.apply({w, 0})),
                       toPixel(world.apply({w, h})), toPixel(world.apply({0, h}))};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    SDL_Rect r{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
               static_cast<int>(std::ceil(x1) - std::floor(x0)),
               static_cast<int>(std::ceil(y1) - std::floor(y0))};
    if (!clips_.empty()) {
        SDL_Rect out;
        if (!SDL_IntersectRect(&r, &clips_.back(), &out)) out = {0, 0, 0, 0};
        r = out;
    }
    clips_.push_back(r);
    SDL_RenderSetClipRect(r_, &r);
    if (ops_) {
        DrawOp op;
        op.kind = DrawOp::Clip;
        op.clip = r;
        record(op);
    }
}

void RenderContext::setBaseClip(const SDL_Rect& r) {
    clips_.assign(1, r);
    baseClips_ = 1;
    SDL_RenderSetClipRect(r_, &r);
}

void RenderContext::popClip() {
    if (clips_.size() <= baseClips_) return;
    clips_.pop_back();
    if (ops_) {
        DrawOp op;
        op.kind = clips_.empty() ? DrawOp::Unclip : DrawOp::Clip;
        if (!clips_.empty()) op.clip = clips_.back();
        record(op);
    }
    if (clips_.empty())
        SDL_RenderSetClipRect(r_, nullptr);
    else
        SDL_RenderSetClipRect(r_, &clips_.back());
}

void replayDrawOps(SDL_Renderer* r, const std::vector<DrawOp>& ops, SDL_Texture* canvas) {
    SDL_SetRenderTarget(r, canvas);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    for (const DrawOp& op : ops) {
        switch (op.kind) {
            case DrawOp::Copy:
            case DrawOp::CopyEx:
                SDL_SetTextureBlendMode(op.texture, op.blend);
                SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
                SDL_SetTextureAlphaMod(op.texture, op.color.a);
                if (op.kind == DrawOp::Copy)
                    SDL_RenderCopyF(r, op.texture, &op.src, &op.dst);
                else
                    SDL_RenderCopyExF(r, op.texture, &op.src, &op.dst, 0, nullptr,
                                      static_cast<SDL_RendererFlip>(op.flip));
                break;
            case DrawOp::Geometry:
                SDL_SetTextureBlendMode(op.texture, op.blend);
                SDL_SetTextureColorMod(op.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(op.texture, 255);
                SDL_RenderGeometry(r, op.texture, op.verts, 4, idx, 6);
                break;
            case DrawOp::Fill:
                SDL_SetRenderDrawBlendMode(r, op.blend);
                SDL_SetRenderDrawColor(r, op.color.r, op.color.g, op.color.b, op.color.a);
                SDL_RenderFillRectF(r, &op.dst);
                break;
            case DrawOp::FillGeometry:
                SDL_RenderGeometry(r, nullptr, op.verts, 4, idx, 6);
                break;
            case DrawOp::Triangles:
                if (op.texture) {
                    SDL_SetTextureBlendMode(op.texture, op.blend);
                    SDL_SetTextureColorMod(op.texture, 255, 255, 255);
                    SDL_SetTextureAlphaMod(op.texture, 255);
                }
                SDL_RenderGeometry(r, op.texture, op.mesh.data(), static_cast<int>(op.mesh.size()),
                                   op.meshIndices.data(), static_cast<int>(op.meshIndices.size()));
                break;
            case DrawOp::Clip:
                SDL_RenderSetClipRect(r, &op.clip);
                break;
            case DrawOp::Unclip:
                SDL_RenderSetClipRect(r, nullptr);
                break;
        }
    }
    if (canvas) {
        SDL_SetRenderTarget(r, nullptr);
        SDL_RenderSetClipRect(r, nullptr);
        SDL_RenderCopy(r, canvas, nullptr, nullptr);
    }
    SDL_RenderPresent(r);
}

}  // namespace eng
