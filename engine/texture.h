// Textures keep their decoded pixels in memory (ARGB8888), so that hit tests can read
// them and so that a lost GPU texture can be rebuilt at any time. A picture from a file is
// decoded on the worker thread: its size is known at once (from the file's header), its pixels
// when the decoding has finished; whatever needs them first waits for them.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/math.h"
#include "engine/worker.h"

namespace eng {

class Texture {
  public:
    Texture(int w, int h, std::vector<uint32_t> pixels);
    // Every pixel the one colour (0xAARRGGBB).
    Texture(int w, int h, uint32_t fill);
    struct Decoded;
    // A picture of that size whose pixels the decoding will give.
    Texture(int w, int h, std::shared_ptr<Decoded> pending);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> create(int w, int h, uint32_t fill = 0);
    // Pixels the caller made opaque everywhere (a picture of the frame): taken as they are,
    // with nothing to look over to know what they hold.
    static std::shared_ptr<Texture> opaque(int w, int h, std::vector<uint32_t> pixels);
    // Decodes a PNG or JPEG from a full file path; nothing when it cannot be read or its
    // header claims more than maxSide pixels in either direction (checked before decoding).
    static std::shared_ptr<Texture> load(const std::string& fullPath, long maxSide);
    static std::shared_ptr<Texture> fromSurface(SDL_Surface* s);
    // The same picture decoded on the worker thread; nothing when the file is missing or its
    // header is refused. A picture whose decoding fails later stays transparent (logged when
    // that is found out, on the game's thread).
    static std::shared_ptr<Texture> loadLater(const std::string& fullPath, long maxSide);

    // Whether the pixels are there (always, but for a picture still being decoded).
    bool isDecoded() const { return !pending_; }
    // Waits for the pixels of a picture being decoded; whether it decoded.
    bool waitDecoded() const;
    // Takes the pixels of every picture whose decoding has finished; answers how many, and
    // gives them when asked.
    static int collectDecoded(std::vector<Texture*>* arrived = nullptr);
    // Pictures still being decoded.
    static int pendingCount();
    // What the game draws in place of a picture that cannot be loaded, by its asset path
    // (nothing for none): asked when a file is missing and when a decoding fails, where a
    // stand-in of the picture's own size gives the picture its pixels.
    using StandIn = std::function<std::shared_ptr<Texture>(const std::string& path)>;
    static void setStandIn(StandIn standIn);
    static std::shared_ptr<Texture> standInFor(const std::string& path);
    static bool isPending(const Texture* t);

    int width() const { return w_; }
    int height() const { return h_; }
    Size size() const { return Size(static_cast<float>(w_), static_cast<float>(h_)); }
    // Row-major from the top row, 0xAARRGGBB.
    std::vector<uint32_t>& pixels() {
        waitDecoded();
        return pixels_;
    }
    const std::vector<uint32_t>& pixels() const {
        waitDecoded();
        return pixels_;
    }
    uint8_t alphaAt(int x, int yFromTop) const;
    bool isOpaque() const {
        waitDecoded();
        return opaque_;
    }
    // The rectangle (top-down pixels) holding every pixel that is not fully transparent, or a
    // larger one; drawing only it leaves the picture unchanged and blends fewer pixels.
    const SDL_Rect& contentBox() const {
        waitDecoded();
        return box_;
    }
    // What the picture's squares of kTile x kTile pixels (rows of them from the top) hold:
    // nothing visible, nothing but opaque pixels, or either; drawing skips the empty ones and
    // copies the opaque ones without blending.
    static constexpr int kTile = 32;
    enum class Tile : uint8_t { Empty, Opaque, Mixed };
    Tile tileAt(int tx, int ty) const {
        waitDecoded();
        return tiles_[static_cast<size_t>(ty) * tilesAcross() + tx];
    }
    // The one colour every pixel of a square holds when that colour is partly clear (an even
    // veil or shade over what lies beneath), else 0: drawing lays such squares over the frame
    // as that colour, without working out each pixel. Found when first asked, per square.
    uint32_t tileColour(int tx, int ty) const;
    int tilesAcross() const { return (w_ + kTile - 1) / kTile; }
    int tilesDown() const { return (h_ + kTile - 1) / kTile; }
    // Known to hold no visible pixel (a painted surface not painted yet): drawn as nothing.
    bool isEmpty() const { return empty_; }
    void setEmpty(bool e) { empty_ = e; }
    // Pixels changed (whole picture, or one rectangle in top-down pixel coordinates).
    void pixelsChanged();
    void pixelsChanged(const SDL_Rect& r);

    // The GPU copy for the current renderer, made or refreshed as needed.
    SDL_Texture* gpu(SDL_Renderer* r);
    // The pixels as an SDL surface, for blitting them straight onto a software renderer's
    // output (made once, kept while the pixels stay where they are).
    SDL_Surface* pixelSurface();
    void setAntiAlias(bool linear);
    // How the GPU copy is sampled in the next draw: from the nearest pixel (a picture drawn at
    // its own size at whole pixels, where smoothing changes nothing and costs most), else
    // smoothed if the picture asks for it. What the renderer has queued is drawn first.
    void sampleNearest(SDL_Renderer* r, bool nearest);
    bool antiAlias() const { return linear_; }
    // Forget the GPU copy (texture loss, renderer change).
    void releaseGpu();

    std::string path;

    static int64_t liveCount();
    // Every texture drops its GPU copy: used when the renderer lost its textures.
    static void releaseAllGpu();

  private:
    // Opacity and the content box, from every pixel.
    void computeOpaque();
    // Takes a finished decoding's result.
    void takeDecoded() const;
    int w_, h_;
    mutable std::vector<uint32_t> pixels_;
    mutable std::shared_ptr<Decoded> pending_;
    mutable bool decodeFailed_ = false;
    mutable bool opaque_ = false;
    bool empty_ = false;
    mutable SDL_Rect box_{0, 0, 0, 0};
    mutable std::vector<Tile> tiles_;
    // tileColour's answers: per square 0 not asked yet, 1 asked; and the colour found.
    mutable std::vector<uint8_t> tileColourKnown_;
    mutable std::vector<uint32_t> tileColours_;
    void forgetTileColours() const {
        tileColourKnown_.clear();
        tileColours_.clear();
    }
    bool linear_ = true;
    SDL_Texture* gpu_ = nullptr;
    SDL_Renderer* owner_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    bool dirtyAll_ = true;
    bool hasDirtyRect_ = false;
    SDL_Rect dirty_{0, 0, 0, 0};
};
using TexturePtr = std::shared_ptr<Texture>;

// Samples an SDL texture from the nearest pixel or smoothed in its next draws; what the
// renderer has queued is drawn first when that changes.
void setSampling(SDL_Renderer* r, SDL_Texture* t, bool nearest);

// Textures by asset path.
class TextureCache {
  public:
    static TextureCache& get();
    // Loads through the asset search paths; logs and gives nothing for a missing file. A full
    // path is a picture from outside the game (a downloaded icon): held to the smaller size
    // limit, and one that is refused or cannot be decoded is not tried again in this run.
    TexturePtr addImage(const std::string& path);
    TexturePtr find(const std::string& path) const;
    // Starts decoding a picture that will be asked for soon (a loading's list) and gives it;
    // addImage takes it up while someone still holds it. Not in the cache until then.
    TexturePtr prefetch(const std::string& path);
    void removeUnusedTextures();
    void removeAllTextures();
    size_t count() const { return map_.size(); }

  private:
    std::unordered_map<std::string, TexturePtr> map_;
    std::unordered_map<std::string, std::weak_ptr<Texture>> onTheWay_;
    std::unordered_set<std::string> refused_;
};

}  // namespace eng
