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

// Shared by the texture and its job, so it outlives whichever lets go first. The results may be
// read once the job is done, not before.
struct Texture::Decoded {
    Worker::JobPtr job;
    std::string fullPath;
    // Filled in by the job.
    bool ok = false;
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    bool opaque = false;
    SDL_Rect box{0, 0, 0, 0};
    std::vector<Texture::Tile> tiles;
};

namespace {
std::atomic<int64_t> g_liveTextures{0};
// Pictures whose pixels have not been taken from their decoding yet (the game's thread only).
std::vector<const Texture*>& pendingList() {
    static std::vector<const Texture*> v;
    return v;
}

// In one pass: opacity, the box holding every pixel that is not fully transparent, and what
// each square of the picture holds (see Texture::tileAt).
void measurePixels(const std::vector<uint32_t>& px, int w, int h, bool& opaqueOut, SDL_Rect& box,
                   std::vector<Texture::Tile>& tiles) {
    // Rounded up, so a narrower last column or row counts too: a width of 70 gives 3 squares, the
    // last 6 pixels wide.
    const int t = Texture::kTile, across = (w + t - 1) / t, down = (h + t - 1) / t;
    // The kinds are bits joined by OR: a square with clear and opaque pixels ends at 3, which is
    // neither 1 nor 2 and so becomes Mixed.
    std::vector<uint8_t> seen(static_cast<size_t>(across) * down, 0);  // 1 clear, 2 opaque, 4 part
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = px.data() + static_cast<size_t>(y) * w;
        uint8_t* s = seen.data() + static_cast<size_t>(y / t) * across;
        int first = -1, last = -1;
        for (int c = 0; c < across; ++c) {
            const int from = c * t, to = std::min(w, from + t);
            uint8_t kinds = 0;
            for (int x = from; x < to; ++x) {
                const uint32_t a = row[x] >> 24;
                kinds |= a == 0 ? 1 : a == 255 ? 2 : 4;
                if (a) {
                    if (first < 0) first = x;
                    last = x;
                }
            }
            s[c] |= kinds;
        }
        if (first >= 0) {
            x0 = std::min(x0, first);
            x1 = std::max(x1, last);
            y0 = std::min(y0, y);
            // Rows come in rising order, so the latest row with something visible is the lowest
            // one.
            y1 = y;
        }
    }
    // A picture without pixels does not count as opaque.
    bool opaque = !px.empty();
    tiles.resize(seen.size());
    for (size_t i = 0; i < tiles.size(); ++i) {
        tiles[i] = seen[i] == 1   ? Texture::Tile::Empty
                   : seen[i] == 2 ? Texture::Tile::Opaque
                                  : Texture::Tile::Mixed;
        opaque &= seen[i] == 2;
    }
    opaqueOut = opaque;
    // x1 is still -1 when no pixel was visible. Both ends are inclusive, hence the + 1: columns 3
    // to 10 make a width of 8.
    box = x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// A surface's pixels as 0xAARRGGBB rows, converted straight into the vector where the format
// allows.
bool surfacePixels(SDL_Surface* s, int& w, int& h, std::vector<uint32_t>& px) {
    w = s->w;
    h = s->h;
    px.resize(static_cast<size_t>(w) * h);
    // Surfaces with a palette or in need of locking take the longer way through a converted copy,
    // as does one whose direct conversion fails.
    if (!s->format->palette && !SDL_MUSTLOCK(s) &&
        SDL_ConvertPixels(w, h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_ARGB8888,
                          px.data(), w * 4) == 0)
        return true;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!conv) return false;
    SDL_LockSurface(conv);
    // Row by row, because the copy's pitch may be wider than w * 4 bytes.
    for (int y = 0; y < conv->h; ++y)
        std::memcpy(px.data() + static_cast<size_t>(y) * w,
                    static_cast<uint8_t*>(conv->pixels) + static_cast<size_t>(y) * conv->pitch,
                    static_cast<size_t>(w) * 4);
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    return true;
}
// Every living texture, as plain pointers that own nothing: constructors add, the destructor
// removes, and releaseAllGpu walks them. Use it with registryMutex held.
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
    // Makes the vector fit the size: missing pixels become transparent, surplus ones are cut off.
    // The indexing everywhere else relies on w * h entries.
    pixels_.resize(static_cast<size_t>(std::max(0, w_)) * std::max(0, h_));
    computeOpaque();
    ++g_liveTextures;
    std::lock_guard<std::mutex> lock(registryMutex());
    registry().insert(this);
}

// Until takeDecoded runs, pixels_ and tiles_ are empty, so whatever reads them must call
// waitDecoded first. The texture stays in pendingList for as long as pending_ is set.
Texture::Texture(int w, int h, std::shared_ptr<Decoded> pending)
    : w_(w), h_(h), pending_(std::move(pending)) {
    ++g_liveTextures;
    pendingList().push_back(this);
    std::lock_guard<std::mutex> lock(registryMutex());
    registry().insert(this);
}

Texture::~Texture() {
    // The list holds plain pointers, and collectDecoded would otherwise follow one to a dead
    // texture.
    if (pending_) std::erase(pendingList(), this);
    releaseGpu();
    if (surface_) SDL_FreeSurface(surface_);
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
    return std::make_shared<Texture>(w, h, fill);
}

TexturePtr Texture::opaque(int w, int h, std::vector<uint32_t> pixels) {
    auto t = std::make_shared<Texture>(0, 0, 0u);
    t->w_ = std::max(0, w);
    t->h_ = std::max(0, h);
    t->pixels_ = std::move(pixels);
    t->pixels_.resize(static_cast<size_t>(t->w_) * t->h_, 0xFF000000u);
    t->opaque_ = !t->pixels_.empty();
    t->box_ = t->opaque_ ? SDL_Rect{0, 0, t->w_, t->h_} : SDL_Rect{0, 0, 0, 0};
    t->tiles_.assign(static_cast<size_t>(t->tilesAcross()) * t->tilesDown(), Texture::Tile::Opaque);
    return t;
}

// Half-transparent fills are Mixed but still fill the box: 0x80FF0000 has alpha 128, neither 0 nor
// 255.
Texture::Texture(int w, int h, uint32_t fill)
    : w_(std::max(0, w)), h_(std::max(0, h)), pixels_(static_cast<size_t>(w_) * h_, fill) {
    // One colour all over: nothing to look at to know what it holds.
    const uint32_t a = fill >> 24;
    opaque_ = a == 255 && !pixels_.empty();
    box_ = a == 0 || pixels_.empty() ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{0, 0, w_, h_};
    tiles_.assign(static_cast<size_t>(tilesAcross()) * tilesDown(), a == 0     ? Tile::Empty
                                                                    : a == 255 ? Tile::Opaque
                                                                               : Tile::Mixed);
    ++g_liveTextures;
    std::lock_guard<std::mutex> lock(registryMutex());
    registry().insert(this);
}

// The surface stays the caller's to free; its pixels are copied.
TexturePtr Texture::fromSurface(SDL_Surface* s) {
    if (!s) return nullptr;
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    if (!surfacePixels(s, w, h, px)) return nullptr;
    return std::make_shared<Texture>(w, h, std::move(px));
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

TexturePtr Texture::loadLater(const std::string& fullPath, long maxSide) {
    auto size = readPictureSize(fullPath);
    if (!size || size->width <= 0 || size->height <= 0 || size->width > maxSide ||
        size->height > maxSide) {
        // Asked again just for the reason to log; the answer is null either way.
        std::string why;
        if (!pictureFits(fullPath, maxSide, &why)) {
            logfmt("picture %s refused: %s", fullPath.c_str(), why.c_str());
        }
        return nullptr;
    }
    auto d = std::make_shared<Decoded>();
    d->fullPath = fullPath;
    auto t =
        std::make_shared<Texture>(static_cast<int>(size->width), static_cast<int>(size->height), d);
    t->path = fullPath;
    // The job holds the results, never the texture: a texture dropped meanwhile costs nothing.
    d->job = Worker::get().submit([d] {
        SDL_Surface* s = IMG_Load(d->fullPath.c_str());
        // ok stays false, which takeDecoded later treats as a failed decoding.
        if (!s) return;
        d->ok = surfacePixels(s, d->w, d->h, d->px);
        SDL_FreeSurface(s);
        if (!d->ok) return;
        // Measured here on the worker, so that taking the result costs the game's thread little
        // more than moving two vectors.
        measurePixels(d->px, d->w, d->h, d->opaque, d->box, d->tiles);
    });
    return t;
}

// Blocks while the job is unfinished; once the result is taken, later calls just return the
// outcome. It is const so that plain getters can call it, which is why the fields it fills are
// mutable. It changes pendingList, so it belongs on the game's thread.
bool Texture::waitDecoded() const {
    if (pending_) {
        Worker::get().wait(pending_->job);
        takeDecoded();
    }
    return !decodeFailed_;
}

void Texture::takeDecoded() const {
    std::shared_ptr<Decoded> d = std::move(pending_);
    pending_.reset();
    std::erase(pendingList(), this);
    if (d->ok && d->w == w_ && d->h == h_) {
        pixels_ = std::move(d->px);
        opaque_ = d->opaque;
        box_ = d->box;
        tiles_ = std::move(d->tiles);
        forgetTileColours();
        return;
    }
    decodeFailed_ = true;
    logfmt("cannot load image %s", path.empty() ? d->fullPath.c_str() : path.c_str());
    if (!path.empty())
        if (std::shared_ptr<Texture> s = standInFor(path);
            s && s.get() != this && s->w_ == w_ && s->h_ == h_) {
            pixels_ = s->pixels();
            opaque_ = s->isOpaque();
            box_ = s->contentBox();
            tiles_ = s->tiles_;
            forgetTileColours();
            return;
        }
    pixels_.assign(static_cast<size_t>(std::max(0, w_)) * std::max(0, h_), 0);
    opaque_ = false;
    box_ = {0, 0, 0, 0};
    tiles_.assign(static_cast<size_t>(tilesAcross()) * tilesDown(), Tile::Empty);
    forgetTileColours();
}

// Never waits: unfinished jobs stay for a later call. Failed decodings are counted and handed over
// as well.
int Texture::collectDecoded(std::vector<Texture*>* arrived) {
    // Gathered first, because takeDecoded removes entries from the list being walked.
    std::vector<const Texture*> done;
    for (const Texture* t : pendingList())
        if (Worker::isDone(t->pending_->job)) done.push_back(t);
    for (const Texture* t : done) {
        t->takeDecoded();
        // Only textures the game made are pending: none is const in itself.
        if (arrived) arrived->push_back(const_cast<Texture*>(t));
    }
    return static_cast<int>(done.size());
}

namespace {
Texture::StandIn& theStandIn() {
    static Texture::StandIn s;
    return s;
}
}  // namespace

void Texture::setStandIn(StandIn standIn) {
    theStandIn() = std::move(standIn);
}

// Null when no function has been set, or when the function has nothing for this path.
std::shared_ptr<Texture> Texture::standInFor(const std::string& path) {
    return theStandIn() ? theStandIn()(path) : nullptr;
}

// Includes decodings that have finished but have not been taken yet.
int Texture::pendingCount() {
    return static_cast<int>(pendingList().size());
}

// t is compared, never followed.
bool Texture::isPending(const Texture* t) {
    auto& v = pendingList();
    return std::find(v.begin(), v.end(), t) != v.end();
}

void Texture::computeOpaque() {
    measurePixels(pixels_, w_, h_, opaque_, box_, tiles_);
    forgetTileColours();
}

uint32_t Texture::tileColour(int tx, int ty) const {
    if (tileAt(tx, ty) != Tile::Mixed) return 0;
    const size_t i = static_cast<size_t>(ty) * tilesAcross() + tx;
    if (tileColourKnown_.size() != tiles_.size()) {
        tileColourKnown_.assign(tiles_.size(), 0);
        tileColours_.assign(tiles_.size(), 0);
    }
    if (tileColourKnown_[i]) return tileColours_[i];
    tileColourKnown_[i] = 1;
    const int x0 = tx * kTile, y0 = ty * kTile;
    const int x1 = std::min(w_, x0 + kTile), y1 = std::min(h_, y0 + kTile);
    const uint32_t first = pixels_[static_cast<size_t>(y0) * w_ + x0];
    if ((first >> 24) == 0 || (first >> 24) == 255) return 0;
    for (int y = y0; y < y1; ++y) {
        const uint32_t* row = pixels_.data() + static_cast<size_t>(y) * w_;
        for (int x = x0; x < x1; ++x)
            if (row[x] != first) return 0;
    }
    tileColours_[i] = first;
    return first;
}

// Outside the picture counts as fully transparent, so a hit test need not check the bounds itself.
uint8_t Texture::alphaAt(int x, int y) const {
    waitDecoded();
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
    return static_cast<uint8_t>(pixels_[static_cast<size_t>(y) * w_ + x] >> 24);
}

// For changes of unknown extent: everything is measured again and uploaded whole, which also
// covers a rectangle still waiting.
void Texture::pixelsChanged() {
    waitDecoded();
    computeOpaque();
    empty_ = false;
    dirtyAll_ = true;
    hasDirtyRect_ = false;
}

void Texture::pixelsChanged(const SDL_Rect& r) {
    waitDecoded();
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
    forgetTileColours();
    // The squares painted in may now hold anything.
    for (int ty = clipped.y / kTile; ty <= (clipped.y + clipped.h - 1) / kTile; ++ty)
        for (int tx = clipped.x / kTile; tx <= (clipped.x + clipped.w - 1) / kTile; ++tx)
            tiles_[static_cast<size_t>(ty) * tilesAcross() + tx] = Tile::Mixed;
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

void setSampling(SDL_Renderer* r, SDL_Texture* t, bool nearest) {
    if (!t) return;
    const SDL_ScaleMode want = nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    SDL_ScaleMode now = SDL_ScaleModeLinear;
    // Leaving early when the mode already fits saves the flush, which would break up the
    // renderer's batch.
    if (SDL_GetTextureScaleMode(t, &now) == 0 && now == want) return;
    SDL_RenderFlush(r);
    SDL_SetTextureScaleMode(t, want);
}

// A picture that asked for no smoothing is sampled from the nearest pixel whatever the caller
// says.
void Texture::sampleNearest(SDL_Renderer* r, bool nearest) {
    setSampling(r, gpu_, nearest || !linear_);
}

// The pixels in memory stay; dirtyAll_ makes the next gpu call upload all of them into a new copy.
void Texture::releaseGpu() {
    if (gpu_) SDL_DestroyTexture(gpu_);
    gpu_ = nullptr;
    owner_ = nullptr;
    dirtyAll_ = true;
}

// Null for an empty picture, without a renderer, or when SDL cannot make the texture. Waits for a
// picture still being decoded.
SDL_Texture* Texture::gpu(SDL_Renderer* r) {
    if (w_ <= 0 || h_ <= 0 || !r) return nullptr;
    waitDecoded();
    // An SDL texture works only with the renderer that made it.
    if (gpu_ && owner_ != r) releaseGpu();
    if (!gpu_) {
        gpu_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w_, h_);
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
        // Starts at the rectangle's first pixel but keeps the full row as pitch: at width 100 with
        // the corner at (10, 5), that is pixel 5 * 100 + 10 = 510 and 400 bytes per row.
        SDL_UpdateTexture(gpu_, &dirty_,
                          pixels_.data() + static_cast<size_t>(dirty_.y) * w_ + dirty_.x, w_ * 4);
        hasDirtyRect_ = false;
    }
    return gpu_;
}

// The surface borrows the memory of pixels_ and belongs to the texture: callers must neither free
// it nor keep it longer than the texture.
SDL_Surface* Texture::pixelSurface() {
    waitDecoded();
    if (w_ <= 0 || h_ <= 0) return nullptr;
    // The vector's memory has moved since the surface was made, so the surface points at the old
    // place.
    if (surface_ && surface_->pixels != pixels_.data()) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    if (!surface_)
        surface_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels_.data(), w_, h_, 32, w_ * 4,
                                                      SDL_PIXELFORMAT_ARGB8888);
    return surface_;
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

// Looks in the cache, then among prefetched pictures, then loads. For the game's own pictures a
// result means that the header was readable; a decoding that fails shows up later, in takeDecoded,
// with the texture already cached.
TexturePtr TextureCache::addImage(const std::string& path) {
    if (auto t = find(path)) return t;
    auto early = onTheWay_.find(path);
    if (early != onTheWay_.end()) {
        TexturePtr t = early->second.lock();
        // Goes either way: a living texture moves to the cache, an expired entry is of no more
        // use.
        onTheWay_.erase(early);
        if (t) return map_[path] = t;
    }
    const bool outside = files::isAbsolute(path);
    if (outside && refused_.count(path)) return nullptr;
    std::string full = files::fullPathForFilename(path);
    // The game's own pictures are decoded on the worker; an outside one at once, so that one
    // that does not decode is refused for the rest of the run.
    TexturePtr t = full.empty() ? nullptr
                   : outside    ? Texture::load(full, MAX_OUTSIDE_PICTURE_SIDE)
                                : Texture::loadLater(full, MAX_ASSET_PICTURE_SIDE);
    if (!t) {
        logfmt("cannot load image %s", path.c_str());
        // A missing icon may still arrive; one that is there and failed stays refused.
        if (outside && files::isFileExist(full)) refused_.insert(path);
        return nullptr;
    }
    t->path = path;
    map_[path] = t;
    return t;
}

// The caller has to hold the result, since the cache keeps just a weak pointer: once dropped,
// addImage loads the picture afresh. Full paths give null unless already cached, as addImage
// decodes those at once.
TexturePtr TextureCache::prefetch(const std::string& path) {
    if (auto t = find(path)) return t;
    auto early = onTheWay_.find(path);
    if (early != onTheWay_.end())
        if (TexturePtr t = early->second.lock()) return t;
    if (files::isAbsolute(path)) return nullptr;
    std::string full = files::fullPathForFilename(path);
    TexturePtr t = full.empty() ? nullptr : Texture::loadLater(full, MAX_ASSET_PICTURE_SIDE);
    if (!t) return nullptr;
    t->path = path;
    onTheWay_[path] = t;
    return t;
}

void TextureCache::removeUnusedTextures() {
    for (auto it = map_.begin(); it != map_.end();) {
        // One owner means the cache alone. A picture still being decoded can go too, as its job
        // does not hold the texture.
        if (it->second.use_count() == 1)
            it = map_.erase(it);
        else
            ++it;
    }
}

// Textures held elsewhere live on, but the next addImage for their path loads a second copy.
// Prefetched ones still held stay listed and can be taken up.
void TextureCache::removeAllTextures() {
    map_.clear();
    std::erase_if(onTheWay_, [](const auto& e) { return e.second.expired(); });
}

}  // namespace eng
