#include "engine/texture.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <unordered_set>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/picture_header.h"

namespace eng {
namespace {
std::atomic<int64_t> g_liveTextures{0};
std::unordered_set<Texture*>& registry() {
    static std::unordered_set<Texture*> r;
    return r;
}
std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}
}  // namespace

Texture::Texture(int w, int h, std::vector<uint32_t> pixels)
    : w_(w), h_(h), pixels_(std::move(pixels)) {
    pixels_.resize(static_cast<size_t>(std::max(0, w_)) * std::max(0, h_));
    computeOpaque();
    ++g_liveTextures;
    std::lock_guard<std::mutex> lock(registryMutex());
    registry().insert(this);
}

Texture::~Texture() {
    releaseGpu();
    --g_liveTextures;
    std::lock_guard<std::mutex> lock(registryMutex());
    registry().erase(this);
}

int64_t Texture::liveCount() {
    return g_liveTextures.load();
}

void Texture::releaseAllGpu() {
    std::lock_guard<std::mutex> lock(registryMutex());
    for (Texture* t : registry()) t->releaseGpu();
}

TexturePtr Texture::create(int w, int h, uint32_t fill) {
    return std::make_shared<Texture>(w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, fill));
}

TexturePtr Texture::fromSurface(SDL_Surface* s) {
    if (!s) return nullptr;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!conv) return nullptr;
    std::vector<uint32_t> px(static_cast<size_t>(conv->w) * conv->h);
    SDL_LockSurface(conv);
    for (int y = 0; y < conv->h; ++y)
        std::memcpy(px.data() + static_cast<size_t>(y) * conv->w,
                    static_cast<uint8_t*>(conv->pixels) + static_cast<size_t>(y) * conv->pitch,
                    static_cast<size_t>(conv->w) * 4);
    SDL_UnlockSurface(conv);
    auto t = std::make_shared<Texture>(conv->w, conv->h, std::move(px));
    SDL_FreeSurface(conv);
    return t;
}

TexturePtr Texture::load(const std::string& fullPath, long maxSide) {
    std::string why;
    if (!pictureFits(fullPath, maxSide, &why)) {
        logfmt("picture %s refused: %s", fullPath.c_str(), why.c_str());
        return nullptr;
    }
    SDL_Surface* s = IMG_Load(fullPath.c_str());
    if (!s) return nullptr;
    auto t = fromSurface(s);
    SDL_FreeSurface(s);
    if (t) t->path = fullPath;
    return t;
}

void Texture::computeOpaque() {
    bool opaque = !pixels_.empty();
    int x0 = w_, y0 = h_, x1 = -1, y1 = -1;
    for (int y = 0; y < h_; ++y) {
        const uint32_t* row = pixels_.data() + static_cast<size_t>(y) * w_;
        int first = -1, last = -1;
        for (int x = 0; x < w_; ++x) {
            uint32_t a = row[x] >> 24;
            if (a != 0xFF) opaque = false;
            if (a) {
                if (first < 0) first = x;
                last = x;
            }
        }
        if (first >= 0) {
            x0 = std::min(x0, first);
            x1 = std::max(x1, last);
            y0 = std::min(y0, y);
            y1 = y;
        }
    }
    opaque_ = opaque;
    box_ = x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

uint8_t Texture::alphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
    return static_cast<uint8_t>(pixels_[static_cast<size_t>(y) * w_ + x] >> 24);
}

void Texture::pixelsChanged() {
    ++version_;
    computeOpaque();
    empty_ = false;
    dirtyAll_ = true;
    hasDirtyRect_ = false;
}

void Texture::pixelsChanged(const SDL_Rect& r) {
    ++version_;
    empty_ = false;
    // A painted rectangle can only make a picture less opaque or keep it as it was.
    SDL_Rect full{0, 0, w_, h_}, clipped;
    if (!SDL_IntersectRect(&r, &full, &clipped)) return;
    if (box_.w <= 0 || box_.h <= 0) {
        box_ = clipped;
    } else {
        SDL_Rect grown;
        SDL_UnionRect(&box_, &clipped, &grown);
        box_ = grown;
    }
    if (opaque_) {
        for (int y = clipped.y; y < clipped.y + clipped.h && opaque_; ++y)
            for (int x = clipped.x; x < clipped.x + clipped.w; ++x)
                if ((pixels_[static_cast<size_t>(y) * w_ + x] >> 24) != 0xFF) {
                    opaque_ = false;
                    break;
                }
    }
    if (dirtyAll_) return;
    if (hasDirtyRect_) {
        SDL_Rect u;
        SDL_UnionRect(&dirty_, &clipped, &u);
        dirty_ = u;
    } else {
        dirty_ = clipped;
        hasDirtyRect_ = true;
    }
}

void Texture::setAntiAlias(bool linear) {
    linear_ = linear;
    if (gpu_) SDL_SetTextureScaleMode(gpu_, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

void Texture::releaseGpu() {
    if (gpu_) SDL_DestroyTexture(gpu_);
    gpu_ = nullptr;
    if (scaled_) SDL_DestroyTexture(scaled_);
    scaled_ = nullptr;
    owner_ = nullptr;
    dirtyAll_ = true;
}

SDL_Texture* Texture::gpu(SDL_Renderer* r) {
    if (w_ <= 0 || h_ <= 0 || !r) return nullptr;
    if (gpu_ && owner_ != r) releaseGpu();
    if (!gpu_) {
        gpu_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888,
                                 target_ ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, w_,
                                 h_);
        if (!gpu_) {
            logfmt("cannot create a %dx%d texture: %s", w_, h_, SDL_GetError());
            return nullptr;
        }
        owner_ = r;
        SDL_SetTextureScaleMode(gpu_, linear_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        dirtyAll_ = true;
    }
    if (dirtyAll_) {
        SDL_UpdateTexture(gpu_, nullptr, pixels_.data(), w_ * 4);
        dirtyAll_ = false;
        hasDirtyRect_ = false;
    } else if (hasDirtyRect_) {
        SDL_UpdateTexture(gpu_, &dirty_,
                          pixels_.data() + static_cast<size_t>(dirty_.y) * w_ + dirty_.x, w_ * 4);
        hasDirtyRect_ = false;
    }
    return gpu_;
}

SDL_Texture* Texture::scaledGpu(SDL_Renderer* r, const SDL_Rect& src, int w, int h) {
    SDL_Rect full{0, 0, w_, h_}, part;
    if (w <= 0 || h <= 0 || !r || !SDL_IntersectRect(&src, &full, &part) || part.w != src.w ||
        part.h != src.h)
        return nullptr;
    if (scaled_ && owner_ != r) releaseGpu();
    bool same = scaled_ && SDL_RectEquals(&scaledSrc_, &src) && scaledW_ == w && scaledH_ == h;
    if (same && scaledVersion_ == version_) return scaled_;
    if (!same) {
        if (scaled_) SDL_DestroyTexture(scaled_);
        scaled_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!scaled_) {
            logfmt("cannot create a %dx%d texture: %s", w, h, SDL_GetError());
            return nullptr;
        }
        owner_ = r;
        scaledSrc_ = src;
        scaledW_ = w;
        scaledH_ = h;
    }
    void* out = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(scaled_, nullptr, &out, &pitch) != 0) return nullptr;
    SDL_Surface* from =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels_.data() + static_cast<size_t>(src.y) * w_ + src.x,
                                           src.w, src.h, 32, w_ * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to =
        SDL_CreateRGBSurfaceWithFormatFrom(out, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    bool ok = from && to &&
              (linear_ ? SDL_SoftStretchLinear(from, nullptr, to, nullptr)
                       : SDL_SoftStretch(from, nullptr, to, nullptr)) == 0;
    if (!ok)
        logfmt("cannot stretch a %dx%d picture to %dx%d: %s", src.w, src.h, w, h, SDL_GetError());
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    SDL_UnlockTexture(scaled_);
    if (!ok) return nullptr;
    scaledVersion_ = version_;
    return scaled_;
}

void Texture::readBackFrom(SDL_Renderer* r) {
    if (!gpu_ || !target_) return;
    SDL_Texture* old = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, gpu_);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), w_ * 4);
    SDL_SetRenderTarget(r, old);
    ++version_;
    computeOpaque();
    empty_ = false;
    dirtyAll_ = false;
    hasDirtyRect_ = false;
}

// ---- cache ----

TextureCache& TextureCache::get() {
    static TextureCache c;
    return c;
}

TexturePtr TextureCache::find(const std::string& path) const {
    auto it = map_.find(path);
    return it == map_.end() ? nullptr : it->second;
}

TexturePtr TextureCache::addImage(const std::string& path) {
    if (auto t = find(path)) return t;
    const bool outside = files::isAbsolute(path);
    if (outside && refused_.count(path)) return nullptr;
    std::string full = files::fullPathForFilename(path);
    TexturePtr t = full.empty() ? nullptr
                                : Texture::load(full, outside ? MAX_OUTSIDE_PICTURE_SIDE
                                                              : MAX_ASSET_PICTURE_SIDE);
    if (!t) {
        logfmt("cannot load image %s", path.c_str());
        // A missing icon may still arrive; one that is there and failed stays refused.
        if (outside && files::isFileExist(full)) refused_.insert(path);
        return nullptr;
    }
    t->path = path;
    map_[path] = t;
    // Upload now, while loading, rather than in the first frame that shows the picture.
    if (SDL_Renderer* r = Director::get().renderer()) t->gpu(r);
    return t;
}

void TextureCache::removeUnusedTextures() {
    for (auto it = map_.begin(); it != map_.end();) {
        if (it->second.use_count() == 1)
            it = map_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures() {
    map_.clear();
}

}  // namespace eng
