/*
 * Blends brush strokes into a render texture's pixels in memory, with straight alpha and rows
 * counted from the top. A step turns the finger's point into stamps along the way from the last
 * one, gathers their weights in a mask over the touched rectangle, then blends each pixel once,
 * adding the surface image or lowering alpha. Reset and strokes place the image through the same
 * origin, so a revealed pixel lands where reset would lay it. For a stroke with a kept canvas,
 * saveCanvasTexture must run before the steps; otherwise they blend onto the current pixels.
 */
#include "ui/scribble.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "shell/common.h"

namespace {

// Exact rounded x / 255 for x up to 255 * 255.
inline unsigned div255(unsigned x) {
    return (x + 128 + ((x + 128) >> 8)) >> 8;
}

// Straight-alpha "over" of src onto dst with src's alpha weighted by w (0..255); one
// reciprocal per pixel instead of a division per channel keeps a stroke step cheap.
inline uint32_t over(uint32_t d, uint32_t s, unsigned w) {
    // Already revealed: an opaque pixel laid over itself stays as it is.
    if (d == s && (s >> 24) == 0xFFu) return d;
    unsigned sa = div255((s >> 24) * w);
    // From here sa is at least 1, so total below cannot be 0 and its reciprocal is finite.
    if (sa == 0) return d;
    unsigned da = d >> 24;
    if (sa == 255 || da == 0) return (sa << 24) | (s & 0xFFFFFFu);
    // For opaque pixels with w 128, sw is 32640, dw 32385 and total 65025: a channel of 200 over
    // 100 becomes 150, and alpha stays 255.
    unsigned sw = sa * 255, dw = da * (255 - sa), total = sw + dw;
    float inv = 1.0f / static_cast<float>(total);
    auto ch = [&](int shift) {
        unsigned v = ((s >> shift) & 0xFFu) * sw + ((d >> shift) & 0xFFu) * dw;
        return std::min(255u, static_cast<unsigned>(static_cast<float>(v) * inv + 0.5f));
    };
    return (div255(total) << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

inline uint32_t fade(uint32_t d, unsigned w) {
    unsigned da = d >> 24;
    // Only alpha drops and the colour bits stay: alpha 200 with weight 51 becomes 160.
    return (div255(da * (255 - w)) << 24) | (d & 0xFFFFFFu);
}

struct PixelView {
    const uint32_t* base = nullptr;
    int stride = 0, w = 0, h = 0;
    uint32_t at(int x, int y) const {
        // Outside the view a pixel reads as fully transparent, which over() leaves without effect,
        // so strokes beyond the image's edge change nothing there.
        return (x < 0 || y < 0 || x >= w || y >= h) ? 0u
                                                    : base[static_cast<size_t>(y) * stride + x];
    }
};

PixelView viewOf(const eng::Sprite& s) {
    const auto& t = s.getTexture();
    if (!t || t->width() <= 0 || t->height() <= 0) return {};
    SDL_Rect full{0, 0, t->width(), t->height()}, r = s.getTextureRect(), clipped;
    if (r.w <= 0 || r.h <= 0) r = full;
    if (!SDL_IntersectRect(&r, &full, &clipped)) return {};
    // The view points into the texture's own pixels, and its stride stays the full texture width
    // even when the sprite shows only a part. An empty view has a null base, which callers test.
    return {t->pixels().data() + static_cast<size_t>(clipped.y) * t->width() + clipped.x,
            t->width(), clipped.w, clipped.h};
}

// Top-left corner, in the surface's top-down pixels, of the surface image as reset lays it.
void imageOrigin(const eng::RenderTexture& rt, const PixelView& img, int& ox, int& oy) {
    eng::Vec2 c = surfaceImageCentre(rt);
    ox = static_cast<int>(std::lround(c.x - img.w / 2.0f));
    // Node coordinates grow upwards and pixel rows downwards: on a surface 100 high, a centre at y
    // 60 with an image 20 high gives top row 100 - 60 - 10 = 30.
    oy = static_cast<int>(std::lround((rt.pixelHeight() - c.y) - img.h / 2.0f));
}

void unite(SDL_Rect& acc, const SDL_Rect& r) {
    if (acc.w <= 0 || acc.h <= 0) {
        acc = r;
        return;
    }
    SDL_Rect u;
    SDL_UnionRect(&acc, &r, &u);
    acc = u;
}

}  // namespace

eng::Vec2 surfaceImageCentre(const eng::RenderTexture& rt) {
    eng::Node* parent = rt.getParent();
    if (!parent) return eng::Vec2(rt.pixelWidth() / 2.0f, rt.pixelHeight() / 2.0f);
    eng::Size ps = parent->getContentSize();
    // Taking the parent's centre back through the inverse transform keeps the image centred on the
    // layer even when the surface is moved or scaled within it.
    return rt.nodeToParentTransform().inverse().apply(eng::Vec2(ps.width / 2, ps.height / 2));
}

void laySurfaceImage(const eng::Sprite& image, eng::RenderTexture& rt) {
    PixelView img = viewOf(image);
    if (!img.base) return;
    int ox = 0, oy = 0;
    imageOrigin(rt, img, ox, oy);
    auto& tex = rt.getTexture();
    int W = tex->width(), H = tex->height();
    auto& px = tex->pixels();
    for (int y = std::max(0, oy); y < std::min(H, oy + img.h); ++y) {
        uint32_t* row = px.data() + static_cast<size_t>(y) * W;
        for (int x = std::max(0, ox); x < std::min(W, ox + img.w); ++x)
            row[x] = over(row[x], img.at(x - ox, y - oy), 255);
    }
    rt.pixelsPainted({ox, oy, img.w, img.h});
}

Scribble::Scribble(const std::string& brushImage) : brushPath_(brushImage) {
    brush_ = eng::Sprite::create(brushImage);
    if (!brush_) brush_ = std::make_shared<eng::Sprite>();
    if (!brush_->getTexture())
        cclog("Scribble: brush image %s is missing; this stroke paints nothing",
              brushImage.c_str());
}

Scribble::~Scribble() = default;

void Scribble::setBrushType(ScribbleBrushType type, bool canvasSaved) {
    type_ = type;
    canvasSaved_ = canvasSaved;
}

Scribble::SavedCanvas* Scribble::savedFor(const eng::RenderTexture* rt) {
    // Dropping entries of vanished surfaces frees their pixel copies. The pointer returned leads
    // into saved_, so it holds only until that list next changes.
    saved_.erase(std::remove_if(saved_.begin(), saved_.end(),
                                [](const SavedCanvas& s) { return s.rt.expired(); }),
                 saved_.end());
    for (auto& s : saved_)
        if (s.rt.lock().get() == rt) return &s;
    return nullptr;
}

bool Scribble::hasSavedCanvas(const eng::RenderTexture* rt) const {
    for (auto& s : saved_)
        if (s.rt.lock().get() == rt) return true;
    return false;
}

void Scribble::saveCanvasTexture(const eng::RenderTexturePtr& rt) {
    if (!rt) {
        cclog("Scribble: saveCanvasTexture without a surface");
        return;
    }
    SavedCanvas* s = savedFor(rt.get());
    if (!s) {
        saved_.push_back({rt, {}, {}});
        s = &saved_.back();
    }
    s->pixels = rt->getTexture()->pixels();
    // Saving the same surface again replaces the copy and zeroes its coverage, so every pixel can
    // take paint afresh.
    s->coverage.assign(s->pixels.size(), 0);
}

void Scribble::updateWeights(int iw, int ih, unsigned opacity) {
    if (iw == weightsW_ && ih == weightsH_ && opacity == weightsOpacity_) return;
    PixelView brush = viewOf(*brush_);
    weights_.resize(static_cast<size_t>(iw) * ih);
    for (int y = 0; y < ih; ++y) {
        // Nearest-pixel scaling: a brush 40 wide stamped 20 wide reads column 10 for x 5. Only the
        // brush's alpha counts, not its colour. The caller has already ruled out an empty brush.
        const uint32_t* row = brush.base + static_cast<size_t>(y * brush.h / ih) * brush.stride;
        for (int x = 0; x < iw; ++x)
            weights_[static_cast<size_t>(y) * iw + x] =
                static_cast<uint8_t>(div255((row[x * brush.w / iw] >> 24) * opacity));
    }
    weightsW_ = iw;
    weightsH_ = ih;
    weightsOpacity_ = opacity;
}

void Scribble::paint(const eng::SpritePtr& image, const eng::RenderTexturePtr& rt,
                     eng::Vec2 world) {
    ++steps_;
    if (!rt) {
        cclog("Scribble: paint without a surface");
        return;
    }
    unsigned opacity = brush_->getOpacity();
    // A weightless step leaves nothing behind and does not move the stroke on either.
    if (!brush_->getTexture() || opacity == 0) return;
    PixelView img;
    if (type_ == eScribbleBrushTypeBrush) {
        if (image) img = viewOf(*image);
        if (!img.base) {
            if (!warnedNoImage_)
                cclog("Scribble: the surface has no image to reveal; nothing painted");
            warnedNoImage_ = true;
            return;
        }
    }
    PixelView brush = viewOf(*brush_);
    float bw = brush.w * std::fabs(brush_->getScaleX()),
          bh = brush.h * std::fabs(brush_->getScaleY());
    int iw = static_cast<int>(std::lround(bw)), ih = static_cast<int>(std::lround(bh));
    if (iw < 1 || ih < 1) return;

    // Stamps at even spacing from the last point, so a fast drag leaves no gaps; the
    // first step of a stroke stamps once.
    eng::Vec2 local = rt->convertToNodeSpace(world);
    std::vector<eng::Vec2>& centres = centres_;
    centres.clear();
    // The last point is kept per surface and brush type and is never cleared, so a painter serves
    // one stroke: used for a second, it would join the new start to the old end.
    auto seg = std::find_if(segments_.begin(), segments_.end(),
                            [&](const Segment& s) { return s.rt == rt.get() && s.type == type_; });
    if (seg == segments_.end()) {
        segments_.push_back({rt.get(), type_, local});
        centres.push_back(local);
    } else {
        eng::Vec2 d = local - seg->last;
        // With a brush 40 wide the spacing is 10, so a move of 25 gives 3 stamps about 8.3 apart,
        // the last under the finger. An unmoved finger gives none.
        float spacing = std::max(1.0f, bw / 4);
        int n = static_cast<int>(std::ceil(d.length() / spacing));
        for (int i = 1; i <= n; ++i) centres.push_back(seg->last + d * (static_cast<float>(i) / n));
        seg->last = local;
    }
    if (centres.empty()) return;

    auto& tex = rt->getTexture();
    const int W = tex->width(), H = tex->height();
    SavedCanvas* saved = canvasSaved_ ? savedFor(rt.get()) : nullptr;
    // Copy and coverage are indexed like the surface, so a copy of another size is set aside and
    // the step blends onto the current pixels.
    if (saved && saved->pixels.size() != tex->pixels().size()) saved = nullptr;
    updateWeights(iw, ih, opacity);

    // The step's footprint: every stamp's top-left corner and their union.
    SDL_Rect dirty{0, 0, 0, 0};
    for (eng::Vec2& c : centres) {
        // From here the list holds top-left corners in top-down pixels, no longer centres; the
        // mask loop below relies on that.
        c = eng::Vec2(std::lround(c.x - bw / 2), std::lround((H - c.y) - bh / 2));
        SDL_Rect r{static_cast<int>(c.x), static_cast<int>(c.y), iw, ih}, full{0, 0, W, H}, clipped;
        if (SDL_IntersectRect(&r, &full, &clipped)) unite(dirty, clipped);
    }
    if (dirty.w <= 0 || dirty.h <= 0) return;

    // The stamps meet in one weight mask first, so each pixel is blended once per step:
    // stacked stamps combine as layers of the same paint would (1 - (1-a)(1-b)); with a
    // kept canvas a pixel takes the most weight any stamp gave it.
    mask_.assign(static_cast<size_t>(dirty.w) * dirty.h, 0);
    for (eng::Vec2 c : centres) {
        int x0 = static_cast<int>(c.x), y0 = static_cast<int>(c.y);
        // A stamp wholly outside the dirty rectangle gets an empty or negative range, and the
        // loops skip it.
        int xs = std::max(dirty.x, x0), xe = std::min(dirty.x + dirty.w, x0 + iw);
        int ys = std::max(dirty.y, y0), ye = std::min(dirty.y + dirty.h, y0 + ih);
        for (int y = ys; y < ye; ++y) {
            const uint8_t* wrow = weights_.data() + static_cast<size_t>(y - y0) * iw + (xs - x0);
            uint8_t* mrow =
                mask_.data() + static_cast<size_t>(y - dirty.y) * dirty.w + (xs - dirty.x);
            int n = xe - xs;
            // Two stamps of weight 128 on one pixel give 128 with a kept canvas and 192 without.
            if (saved) {
                for (int i = 0; i < n; ++i) mrow[i] = std::max(mrow[i], wrow[i]);
            } else {
                for (int i = 0; i < n; ++i)
                    mrow[i] =
                        static_cast<uint8_t>(255 - div255((255u - mrow[i]) * (255u - wrow[i])));
            }
        }
    }

    auto& px = tex->pixels();
    int iox = 0, ioy = 0;
    if (img.base) imageOrigin(*rt, img, iox, ioy);
    const bool reveal = type_ == eScribbleBrushTypeBrush;
    for (int y = dirty.y; y < dirty.y + dirty.h; ++y) {
        const uint8_t* mrow = mask_.data() + static_cast<size_t>(y - dirty.y) * dirty.w;
        uint32_t* prow = px.data() + static_cast<size_t>(y) * W;
        for (int i = 0; i < dirty.w; ++i) {
            unsigned w = mrow[i];
            if (w == 0) continue;
            int x = dirty.x + i;
            if (saved) {
                size_t k = static_cast<size_t>(y) * W + x;
                // Blending starts from the saved pixel, not the painted one: after weight 100, a
                // weight of 150 redoes the pixel at 150, and a later 120 is skipped.
                if (w <= saved->coverage[k]) continue;
                saved->coverage[k] = static_cast<uint8_t>(w);
                prow[x] = reveal ? over(saved->pixels[k], img.at(x - iox, y - ioy), w)
                                 : fade(saved->pixels[k], w);
            } else {
                prow[x] = reveal ? over(prow[x], img.at(x - iox, y - ioy), w) : fade(prow[x], w);
            }
        }
    }
    rt->pixelsPainted(dirty);
}
