#include "engine/render.h"

#include <algorithm>
#include <cmath>

#include "engine/pixel_copy.h"

namespace eng {

RenderContext::RenderContext(SDL_Renderer* r, int w, int h, float s)
    : r_(r), w_(w), h_(h), scale_(s) {}

// Works on the box around the four corners, so a turned quad may count as visible when only its
// box meets the clip. The box is written to b whatever the answer, because callers need it even
// for a hidden quad. Merely touching is not enough: a quad ending at x = 10 misses a clip that
// starts at 10. Slivers of 0.01 pixel or less are hidden too.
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

// Answers whether this draw covers the whole frame and is the first since it was cleared to black.
// It also sets drawnBefore_ for a draw that touches the frame, so callers run it before they
// return early for a hidden quad. It looks at the frame and not at the clip: a clipped-away draw
// may spoil a later first, which only costs the shortcut.
bool RenderContext::firstOverBlack(const SDL_FRect& b) {
    const float W = static_cast<float>(w_), H = static_cast<float>(h_);
    bool touches = b.x < W && b.y < H && b.x + b.w > 0 && b.y + b.h > 0;
    bool first = clearedToBlack_ && !drawnBefore_ && b.x <= 0 && b.y <= 0 && b.x + b.w >= W &&
                 b.y + b.h >= H;
    if (touches) drawnBefore_ = true;
    return first;
}

// Draws made during the search still set drawnBefore_ although nothing reaches the screen, so its
// value is kept here and put back by endCoverSearch. Without that, the real pass would no longer
// see its first draw as the first.
void RenderContext::beginCoverSearch() {
    searching_ = true;
    searchedDrawnBefore_ = drawnBefore_;
    draws_ = 0;
    cover_ = 0;
    skipBelow_ = 0;
}

// Numbering starts again at 0 for the real pass. If the search made draws 0 to 9 and the last full
// cover was draw 6, skipBelow_ is 6: draws 0 to 5 are left out and 6 is the first one made. With
// no cover found it is 0 and nothing is left out.
void RenderContext::endCoverSearch() {
    searching_ = false;
    drawnBefore_ = searchedDrawnBefore_;
    skipBelow_ = cover_;
    draws_ = 0;
}

bool RenderContext::passOver(const SDL_FRect& b, bool opaque) {
    const int index = draws_++;
    ++made_;
    if (searching_) {
        // Only whole pixels inside the picture count, and no clip of its own may cut it (a
        // backdrop's, which is the part's own, does not).
        const SDL_Rect c = clipRect();
        const SDL_Rect base = baseClips_ > 0 ? clips_[baseClips_ - 1] : SDL_Rect{0, 0, w_, h_};
        if (opaque && SDL_RectEquals(&c, &base) && std::ceil(b.x) <= c.x && std::ceil(b.y) <= c.y &&
            std::floor(b.x + b.w) >= c.x + c.w && std::floor(b.y + b.h) >= c.y + c.h)
            cover_ = index;
        return true;
    }
    if (opaque && index > 0 && b.w * b.h * 4 >= static_cast<float>(w_) * static_cast<float>(h_))
        sawLargeCover_ = true;
    if (index >= skipBelow_) return false;
    stats_.drawsLeftOut++;
    return true;
}

void RenderContext::drawTexture(Texture& tex, const SDL_Rect& src, const Affine& world, float w,
                                float h, Color3B color, float opacity) {
    if (opacity <= 0.0f || w <= 0 || h <= 0) return;
    // Corners in pixels: bottom-left, bottom-right, top-right, top-left.
    SDL_FPoint p[4] = {toPixel(world.apply({0, 0})), toPixel(world.apply({w, 0})),
                       toPixel(world.apply({w, h})), toPixel(world.apply({0, h}))};
    SDL_FRect bounds;
    bool visible = quadVisible(p, &bounds);
    bool overBlack = firstOverBlack(bounds);
    if (!visible) return;
    // With b and c near zero the quad's sides stay level and upright, so its box is the quad
    // itself. Mirrored quads and half turns pass this test too.
    const bool axisAligned = std::fabs(world.b) < 1e-5f && std::fabs(world.c) < 1e-5f;
    uint8_t alpha = static_cast<uint8_t>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255));
    // A picture about to be left out undecoded must not count as a cover, or what lies below it
    // would vanish as well. The order of the tests also keeps isOpaque from being asked of it.
    if (passOver(bounds,
                 axisAligned && alpha == 255 && !(leaveOut_ && !tex.isDecoded()) && tex.isOpaque()))
        return;
    // Comes after passOver so that the draw keeps its number, and so that skipped_ lists only
    // pictures that would really have been drawn, none from the search pass.
    if (leaveOut_ && !tex.isDecoded()) {
        if (skipped_) skipped_->push_back({&tex, bounds});
        return;
    }
    // Opaque pictures drawn at full opacity need no blending: it is the costly part.
    bool opaque = tex.isOpaque() && alpha == 255;
    int flip = SDL_FLIP_NONE;
    // The box has lost the sign of the scales, and the flips bring it back: a = -1 with d = 1
    // mirrors left to right, both negative make a half turn.
    if (world.a < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (world.d < 0) flip |= SDL_FLIP_VERTICAL;
    // A recorded frame is drawn as plain SDL would draw it, to be replayed on raw SDL.
    if (axisAligned && bandTexture_ && !ops_ &&
        drawFromPixels(tex, src, bounds, flip, color, alpha, opaque, overBlack)) {
        // The counts take the whole box, including what the clip cuts off. When drawFromPixels
        // answers false, the drawing goes on below with the texture's own SDL route.
        stats_.drawCalls++;
        stats_.pixelsCovered += static_cast<double>(bounds.w) * bounds.h;
        if (!opaque) stats_.pixelsBlended += static_cast<double>(bounds.w) * bounds.h;
        return;
    }
    SDL_Texture* t = tex.gpu(r_);
    if (!t) return;
    stats_.drawCalls++;
    stats_.pixelsCovered += static_cast<double>(bounds.w) * bounds.h;
    if (!opaque) stats_.pixelsBlended += static_cast<double>(bounds.w) * bounds.h;
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (axisAligned) {
        // At its own size it is copied at whole pixels, as the software renderer copies it,
        // and sampled from the nearest pixel: the same picture, without the cost of smoothing.
        SDL_FRect dst = bounds;
        const bool ownSize = std::lround(bounds.w) == src.w && std::lround(bounds.h) == src.h;
        // For example, a 100-pixel source with a box 99.7 wide at x = 10.3 is copied to x = 10,
        // 100 wide.
        if (ownSize)
            dst = {static_cast<float>(std::lround(bounds.x)),
                   static_cast<float>(std::lround(bounds.y)), static_cast<float>(src.w),
                   static_cast<float>(src.h)};
        tex.sampleNearest(r_, ownSize);
        SDL_SetTextureColorMod(t, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(t, alpha);
        if (ops_) {
            DrawOp op;
            op.kind = flip == SDL_FLIP_NONE ? DrawOp::Copy : DrawOp::CopyEx;
            op.texture = t;
            op.src = src;
            op.dst = dst;
            op.nearest = ownSize;
            op.flip = flip;
            op.blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
            op.color = {color.r, color.g, color.b, alpha};
            record(op);
        }
        if (flip == SDL_FLIP_NONE) {
            SDL_RenderCopyF(r_, t, &src, &dst);
        } else {
            SDL_RenderCopyExF(r_, t, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        }
        return;
    }
    // Here the vertices carry tint and opacity. The texture's own factors go back to 255 because
    // an earlier axis-aligned draw may have left its tint on it, and the two would multiply.
    tex.sampleNearest(r_, false);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
    // Texture rows run downwards while corner 0 is the bottom left, so the lower corners take v1
    // and the upper ones v0.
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

// Answers whether the picture was dealt with (drawn, or nothing of it shows).
bool RenderContext::drawFromPixels(Texture& tex, const SDL_Rect& src, const SDL_FRect& bounds,
                                   int flip, Color3B color, uint8_t alpha, bool opaque,
                                   bool overBlack) {
    // The whole picture at whole pixels, and the part of it the clip shows.
    SDL_Rect whole{static_cast<int>(std::lround(bounds.x)), static_cast<int>(std::lround(bounds.y)),
                   static_cast<int>(std::lround(bounds.w)),
                   static_cast<int>(std::lround(bounds.h))};
    SDL_Rect clip = clipRect(), shown;
    if (whole.w <= 0 || whole.h <= 0 || src.w <= 0 || src.h <= 0 ||
        !SDL_IntersectRect(&whole, &clip, &shown))
        return true;
    if (shown.w > bandW_ || bandRows_ <= 0) return false;
    const auto& px = tex.pixels();
    PixelCopy c;
    c.pixels = px.data();
    c.pitch = tex.width();
    c.srcX = src.x;
    c.srcY = src.y;
    c.srcW = src.w;
    c.srcH = src.h;
    c.dstW = whole.w;
    c.dstH = whole.h;
    c.flipX = (flip & SDL_FLIP_HORIZONTAL) != 0;
    c.flipY = (flip & SDL_FLIP_VERTICAL) != 0;
    c.linear = tex.antiAlias();
    c.r = color.r;
    c.g = color.g;
    c.b = color.b;
    c.a = alpha;
    // Fading in or out over the black it was cleared to (the loading's splash): the colours
    // darken, nothing is blended.
    if (overBlack && tex.isOpaque() && alpha < 255) {
        auto dim = [alpha](uint8_t v) { return static_cast<uint8_t>((v * alpha + 127) / 255); };
        c.r = dim(color.r);
        c.g = dim(color.g);
        c.b = dim(color.b);
        c.a = 255;
        opaque = true;
    }
    const bool untinted = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    // At its own size, as it is, onto the output: straight from its pixels, as SDL would copy
    // it from a texture of its own.
    SDL_Surface* straight =
        output_ && untinted && !c.flipX && !c.flipY && src.w == whole.w && src.h == whole.h
            ? tex.pixelSurface()
            : nullptr;
    // One rectangle of the drawn picture, blended or not.
    // `one`: every pixel of the rectangle is that colour as drawn (0: work each one out).
    auto drawRect = [&](const SDL_Rect& r, bool blend, uint32_t one = 0) {
        if (straight) {
            // What the renderer has queued goes first; the output's clip (the renderer's,
            // maybe not brought up to date yet) stays as it was.
            SDL_RenderFlush(r_);
            SDL_SetSurfaceBlendMode(straight, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_Rect part{src.x + r.x - whole.x, src.y + r.y - whole.y, r.w, r.h};
            SDL_Rect to{r.x + outputAt_.x, r.y + outputAt_.y, r.w, r.h};
            SDL_Rect kept;
            SDL_GetClipRect(output_, &kept);
            SDL_SetClipRect(output_, nullptr);
            SDL_BlitSurface(straight, &part, output_, &to);
            SDL_SetClipRect(output_, &kept);
            return true;
        }
        SDL_SetTextureBlendMode(bandTexture_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        for (int y = r.y; y < r.y + r.h; y += bandRows_) {
            int rows = std::min(bandRows_, r.y + r.h - y);
            SDL_Rect band{0, 0, r.w, rows};
            void* out = nullptr;
            int pitch = 0;
            if (SDL_LockTexture(bandTexture_, &band, &out, &pitch) != 0) return false;
            if (one) {
                for (int k = 0; k < rows; ++k) {
                    uint32_t* row =
                        static_cast<uint32_t*>(out) + static_cast<size_t>(k) * (pitch / 4);
                    std::fill(row, row + r.w, one);
                }
            } else {
                copyPixels(c, r.x - whole.x, y - whole.y, r.w, rows, static_cast<uint32_t*>(out),
                           pitch / 4);
            }
            SDL_UnlockTexture(bandTexture_);
            SDL_Rect to{r.x, y, r.w, rows};
            SDL_RenderCopy(r_, bandTexture_, &band, &to);
        }
        return true;
    };
    // Copied straight, a picture is blitted whole: SDL passes over its clear pixels quickly
    // and each blit costs a little of its own.
    if (opaque || straight) return drawRect(shown, !opaque);
    // Stretched or tinted: in cells of about a square of the picture each, by what the squares
    // under them hold: empty ones are skipped, opaque ones copied without blending, runs of
    // alike cells drawn at once. Every drawn pixel is the same whatever rectangle draws it, so
    // any split is exact.
    const int T = Texture::kTile;
    const int cellW = std::max(48, static_cast<int>(std::lround(T * whole.w / double(src.w))));
    const int cellH = std::clamp(static_cast<int>(std::lround(T * whole.h / double(src.h))), 48,
                                 std::max(48, bandRows_));
    for (int y = shown.y; y < shown.y + shown.h; y += cellH) {
        const int h = std::min(cellH, shown.y + shown.h - y);
        int sy0 = 0, sy1 = 0;
        sourceSpan(src.h, whole.h, c.flipY, c.linear, y - whole.y, y - whole.y + h, sy0, sy1);
        const int ty0 = (src.y + sy0) / T, ty1 = (src.y + sy1) / T;
        int runX = shown.x, runClass = -1;
        uint32_t runColour = 0;
        auto flush = [&](int endX) {
            if (runClass <= 0 || endX <= runX) return true;
            const SDL_Rect run{runX, y, endX - runX, h};
            return drawRect(run, runClass != 1 || alpha < 255,
                            runClass == 3 ? tinted(c, runColour) : 0);
        };
        for (int x = shown.x; x < shown.x + shown.w; x += cellW) {
            const int w = std::min(cellW, shown.x + shown.w - x);
            int sx0 = 0, sx1 = 0;
            sourceSpan(src.w, whole.w, c.flipX, c.linear, x - whole.x, x - whole.x + w, sx0, sx1);
            bool anyShown = false, allOpaque = true, allOneColour = true;
            uint32_t colour = 0;
            for (int ty = ty0; ty <= ty1; ++ty)
                for (int tx = (src.x + sx0) / T; tx <= (src.x + sx1) / T; ++tx) {
                    Texture::Tile t = tex.tileAt(tx, ty);
                    anyShown |= t != Texture::Tile::Empty;
                    allOpaque &= t == Texture::Tile::Opaque;
                    if (allOneColour) {
                        uint32_t one = tex.tileColour(tx, ty);
                        allOneColour = one != 0 && (colour == 0 || one == colour);
                        colour = one;
                    }
                }
            // 0 nothing to draw, 1 opaque, 2 blended, 3 one partly clear colour all over
            // (stretched, it stays that colour: laid as that colour).
            const int cls = !anyShown ? 0 : allOpaque ? 1 : allOneColour ? 3 : 2;
            if (cls != runClass || (cls == 3 && colour != runColour)) {
                if (!flush(x)) return false;
                runX = x;
                runClass = cls;
                runColour = colour;
            }
        }
        if (!flush(shown.x + shown.w)) return false;
    }
    return true;
}

void RenderContext::drawTextureTrimmed(Texture& tex, const SDL_Rect& src, const Affine& world,
                                       float w, float h, Color3B color, float opacity) {
    // The content box is not asked of an undecoded picture here; drawTexture gets the whole quad
    // and puts it on the skipped list.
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
    // For a 100x100 source drawn 50x50 with the part at (20, 10) sized 60x30, kx and ky are 0.5,
    // lx is 10, ly is (100 - 40) * 0.5 = 30, and the part is drawn 30x15. The kept pixels land
    // where they would in the full quad.
    float lx = (part.x - src.x) * kx;
    float ly = (src.y + src.h - (part.y + part.h)) * ky;
    drawTexture(tex, part, world * Affine::translation(lx, ly), part.w * kx, part.h * ky, color,
                opacity);
}

uint32_t RenderContext::tinted(const PixelCopy& how, uint32_t colour) {
    PixelCopy one = how;
    one.pixels = &colour;
    one.pitch = 1;
    one.srcX = one.srcY = 0;
    one.srcW = one.srcH = one.dstW = one.dstH = 1;
    uint32_t out = 0;
    copyPixels(one, 0, 0, 1, 1, &out, 1);
    return out;
}

// Writes the rectangle into the output's memory. False sends the caller to the renderer; true also
// covers a rectangle of which nothing shows. The shifts are checked because the colour is stored
// as one 32-bit word with blue lowest, then green and red.
bool RenderContext::fillOnOutput(const SDL_FRect& bounds, Color4B color) {
    if (!output_ || output_->format->BytesPerPixel != 4 || output_->format->Bshift != 0 ||
        output_->format->Gshift != 8 || output_->format->Rshift != 16)
        return false;
    SDL_Rect whole{static_cast<int>(std::lround(bounds.x)), static_cast<int>(std::lround(bounds.y)),
                   static_cast<int>(std::lround(bounds.w)),
                   static_cast<int>(std::lround(bounds.h))};
    SDL_Rect clip = clipRect(), shown;
    if (whole.w <= 0 || whole.h <= 0 || !SDL_IntersectRect(&whole, &clip, &shown)) return true;
    // What the renderer has queued goes first.
    SDL_RenderFlush(r_);
    if (SDL_MUSTLOCK(output_) && SDL_LockSurface(output_) != 0) return false;
    const uint32_t argb =
        uint32_t(color.a) << 24 | uint32_t(color.r) << 16 | uint32_t(color.g) << 8 | color.b;
    for (int y = shown.y; y < shown.y + shown.h; ++y) {
        // The pitch is in bytes, so rows are stepped on a byte pointer and columns on a pixel
        // pointer. outputAt_ moves frame coordinates to their place on the surface.
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(output_->pixels) +
                                        static_cast<size_t>(y + outputAt_.y) * output_->pitch) +
            shown.x + outputAt_.x;
        if (color.a == 255)
            std::fill(row, row + shown.w, argb);
        else
            blendColour(row, shown.w, argb);
    }
    if (SDL_MUSTLOCK(output_)) SDL_UnlockSurface(output_);
    return true;
}

void RenderContext::fillRect(const Affine& world, float w, float h, Color4B color) {
    if (color.a == 0 || w <= 0 || h <= 0) return;
    SDL_FPoint p[4] = {toPixel(world.apply({0, 0})), toPixel(world.apply({w, 0})),
                       toPixel(world.apply({w, h})), toPixel(world.apply({0, h}))};
    SDL_FRect bounds;
    bool visible = quadVisible(p, &bounds);
    // Called only for its mark on drawnBefore_; a fill has no use for the answer.
    firstOverBlack(bounds);
    if (!visible) return;
    if (passOver(bounds,
                 color.a == 255 && std::fabs(world.b) < 1e-5f && std::fabs(world.c) < 1e-5f))
        return;
    stats_.drawCalls++;
    stats_.pixelsCovered += static_cast<double>(bounds.w) * bounds.h;
    if (color.a != 255) stats_.pixelsBlended += static_cast<double>(bounds.w) * bounds.h;
    if (std::fabs(world.b) < 1e-5f && std::fabs(world.c) < 1e-5f && !ops_ &&
        fillOnOutput(bounds, color))
        return;
    // The blend mode set here also governs the untextured SDL_RenderGeometry further down, not
    // just the plain fill.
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

// Overwrites the vertex positions with pixels, so the caller must fill the list afresh before
// drawing it again. A return before that step leaves them unconverted.
void RenderContext::drawTriangles(Texture* tex, std::vector<SDL_Vertex>& verts,
                                  const std::vector<int>& indices, SDL_BlendMode blend) {
    if (verts.empty()) return;
    drawnBefore_ = true;
    // No box is worked out for a mesh. The empty, non-opaque one gives it a number but can never
    // make it a cover.
    if (passOver({0, 0, 0, 0}, false)) return;
    if (leaveOut_ && tex && !tex->isDecoded()) return;
    SDL_Texture* t = tex ? tex->gpu(r_) : nullptr;
    if (tex && !t) return;
    for (auto& v : verts) v.position = toPixel({v.position.x, v.position.y});
    if (t) {
        tex->sampleNearest(r_, false);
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
    pushClipPixels(r);
}

void RenderContext::leaveBackdrop() {
    if (backdropDepth_ > 0) --backdropDepth_;
    popClip();
}

void RenderContext::enterBackdrop() {
    ++backdropDepth_;
    pushClipAsIs(baseClips_ > 0 ? clips_[baseClips_ - 1] : SDL_Rect{0, 0, w_, h_});
}

void RenderContext::pushClipPixels(const SDL_Rect& pixels) {
    SDL_Rect r = pixels;
    if (!clips_.empty()) {
        SDL_Rect out;
        if (!SDL_IntersectRect(&r, &clips_.back(), &out)) out = {0, 0, 0, 0};
        r = out;
    }
    pushClipAsIs(r);
}

void RenderContext::pushClipAsIs(const SDL_Rect& r) {
    clips_.push_back(r);
    SDL_RenderSetClipRect(r_, &r);
    if (ops_) {
        DrawOp op;
        op.kind = DrawOp::Clip;
        op.clip = r;
        record(op);
    }
}

// Drops all pushed clips and makes r the one that popClip will not remove. passOver compares
// against baseClips_ to tell whether a further clip is in force.
void RenderContext::setBaseClip(const SDL_Rect& r) {
    clips_.assign(1, r);
    baseClips_ = 1;
    SDL_RenderSetClipRect(r_, &r);
}

// A pop without a matching push changes nothing, which keeps the base clip in place.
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

// Clears to black and plays the list in order, so the list must hold the whole frame. The ops keep
// plain texture pointers: the textures must live until the replay is over. Without a canvas it
// draws to the window directly.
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
                // Sampling, blending and tint belong to the texture, and one texture may appear in
                // several ops with different values, so they are set again for each.
                setSampling(r, op.texture, op.nearest);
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
                setSampling(r, op.texture, false);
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
                    setSampling(r, op.texture, false);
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
    // The last op may have left a clip, so the window's is cleared before the full copy.
    if (canvas) {
        SDL_SetRenderTarget(r, nullptr);
        SDL_RenderSetClipRect(r, nullptr);
        SDL_RenderCopy(r, canvas, nullptr, nullptr);
    }
    SDL_RenderPresent(r);
}

// Draws a tiny picture with each mix of blending, sampling and tint, through each kind of SDL call
// used for quads, so that the driver's preparation is done before the first real frame. A failed
// texture is passed over: without the picture only plain fills are made. The window ends up
// cleared to black but is not presented.
void warmUpRenderer(SDL_Renderer* r) {
    constexpr int kSide = 4;
    SDL_Texture* picture =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
    SDL_Texture* canvas =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kSide, kSide);
    if (picture) {
        uint32_t px[kSide * kSide];
        // Opaque and half-clear pixels alternate, so blending has both to work on.
        for (int i = 0; i < kSide * kSide; ++i) px[i] = (i % 2 ? 0x80FF8040u : 0xFF4080FFu);
        SDL_UpdateTexture(picture, nullptr, px, kSide * 4);
    }
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    const SDL_FRect at{0, 0, 2, 2};
    SDL_Vertex v[4] = {{{0, 0}, {255, 255, 255, 200}, {0, 0}},
                       {{2, 0}, {255, 255, 255, 200}, {1, 0}},
                       {{2, 2}, {255, 255, 255, 200}, {1, 1}},
                       {{0, 2}, {255, 255, 255, 200}, {0, 1}}};
    // The canvas goes first so that it has been drawn to by the time it is copied to the window.
    for (SDL_Texture* target : {canvas, static_cast<SDL_Texture*>(nullptr)}) {
        if (SDL_SetRenderTarget(r, target) != 0) continue;
        SDL_RenderSetClipRect(r, nullptr);
        for (SDL_BlendMode blend : {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND}) {
            SDL_SetRenderDrawBlendMode(r, blend);
            SDL_SetRenderDrawColor(r, 200, 100, 50, blend == SDL_BLENDMODE_NONE ? 255 : 128);
            SDL_RenderFillRectF(r, &at);
            SDL_RenderGeometry(r, nullptr, v, 4, idx, 6);
            if (!picture) continue;
            SDL_SetTextureBlendMode(picture, blend);
            for (bool nearest : {true, false}) {
                setSampling(r, picture, nearest);
                for (int tint = 0; tint < 2; ++tint) {
                    SDL_SetTextureColorMod(picture, 255, tint ? 128 : 255, 255);
                    SDL_SetTextureAlphaMod(picture, tint ? 128 : 255);
                    SDL_RenderCopyF(r, picture, nullptr, &at);
                    SDL_RenderCopyExF(r, picture, nullptr, &at, 0, nullptr, SDL_FLIP_HORIZONTAL);
                    SDL_RenderGeometry(r, picture, v, 4, idx, 6);
                }
            }
        }
        if (canvas && !target) {
            // The canvas copied to the window, as every frame is.
            SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_NONE);
            setSampling(r, canvas, true);
            SDL_RenderCopyF(r, canvas, nullptr, &at);
        }
        // Waiting here makes the programs now rather than in the first frame.
        uint32_t one = 0;
        SDL_Rect first{0, 0, 1, 1};
        SDL_RenderReadPixels(r, &first, SDL_PIXELFORMAT_ARGB8888, &one, 4);
    }
    // The canvas must stop being the target before it is destroyed, and the draw state is left
    // plain.
    SDL_SetRenderTarget(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    if (canvas) SDL_DestroyTexture(canvas);
    if (picture) SDL_DestroyTexture(picture);
}

}  // namespace eng
