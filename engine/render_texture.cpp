#include "engine/render_texture.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/render.h"
#include "engine/worker.h"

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
    return (outA << 24) | (std::min(255u, ch(16)) << 16) | (std::min(255u, ch(8)) << 8) |
           std::min(255u, ch(0));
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
    SDL_Rect boxBefore = texture_->contentBox();
    texture_->pixelsChanged(r);
    if (!isRunning()) return;
    // The surface is drawn from its content box only: paint beyond it grows the box, and a
    // scaled or turned surface is then sampled anew all over it, not just where the paint went.
    const SDL_Rect& box = texture_->contentBox();
    SDL_Rect changed = SDL_RectEquals(&boxBefore, &box) ? r : box;
    // Texture pixels (top-down) to the node's own space (y up, content size over the texture).
    Size s = getContentSize();
    float kx = s.width / texture_->width(), ky = s.height / texture_->height();
    float H = static_cast<float>(texture_->height());
    float x0 = changed.x * kx, x1 = (changed.x + changed.w) * kx;
    float y0 = (H - changed.y - changed.h) * ky, y1 = (H - changed.y) * ky;
    Affine m = nodeToWorldTransform();
    Vec2 pts[4] = {m.apply({x0, y0}), m.apply({x1, y0}), m.apply({x0, y1}), m.apply({x1, y1})};
    markWorldRect(boundsOf(pts, 4));
}

void RenderTexture::drawNodeAt(Node& node, Vec2 position, float scale, int fromRow, int toRow) {
    Affine placed = node.nodeToParentTransformAt(position, scale, scale) *
                    node.nodeToParentTransform().inverse();
    Director::get().renderNodeInto(node, *texture_, false, {0, 0, 0, 0}, placed, fromRow, toRow);
    if (isRunning()) markSubtree(*this);
}

void RenderTexture::drawNode(Node& node) {
    Director::get().renderNodeInto(node, *texture_, false);
    if (isRunning()) markSubtree(*this);
}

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

namespace {
// An SDL stream that appends to a string: pictures are encoded whole in memory, so that
// a file is only written once the encoder has finished without error.
SDL_RWops* stringWriter(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* c) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(c->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* c, Sint64, int whence) -> Sint64 {
        // Encoders only ask where they are; the stream is always at its end.
        auto* s = static_cast<std::string*>(c->hidden.unknown.data1);
        return whence == RW_SEEK_SET ? -1 : static_cast<Sint64>(s->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* c, const void* p, size_t size, size_t n) -> size_t {
        static_cast<std::string*>(c->hidden.unknown.data1)
            ->append(static_cast<const char*>(p), size * n);
        return n;
    };
    rw->close = [](SDL_RWops* c) -> int {
        SDL_FreeRW(c);
        return 0;
    };
    return rw;
}
}  // namespace

namespace {
// The picture's file bytes, or nothing with why: touches nothing but the picture, so that the
// worker may run it.
std::optional<std::string> encodePicture(const Texture& t, bool jpeg, std::string& why) {
    auto& px = t.pixels();
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(px.data()), t.width(), t.height(),
                                           32, t.width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        why = SDL_GetError();
        return std::nullopt;
    }
    std::string bytes;
    SDL_RWops* rw = stringWriter(bytes);
    int rc = !rw ? -1 : jpeg ? IMG_SaveJPG_RW(s, rw, 1, 90) : IMG_SavePNG_RW(s, rw, 1);
    SDL_FreeSurface(s);
    if (rc != 0 || bytes.empty()) {
        why = "cannot encode a " + std::to_string(t.width()) + "x" + std::to_string(t.height()) +
              " picture: " + SDL_GetError();
        return std::nullopt;
    }
    return bytes;
}
}  // namespace

std::optional<std::string> RenderTexture::encode(bool jpeg) const {
    std::string why;
    auto bytes = encodePicture(*texture_, jpeg, why);
    if (!bytes) logfmt("%s", why.c_str());
    return bytes;
}

void savePictureLater(const TexturePtr& picture, const std::string& fullPath, bool jpeg,
                      std::function<void(bool)> done) {
    struct Saving {
        TexturePtr picture;
        std::string path, why;
        bool jpeg = true, ok = false;
    };
    auto job = std::make_shared<Saving>();
    job->picture = picture;
    job->path = fullPath;
    job->jpeg = jpeg;
    // Decoded before the worker reads it: pixels are only ever taken on the game's thread.
    if (picture) picture->waitDecoded();
    Worker::get().submit(
        [job] {
            if (!job->picture) return;
            auto bytes = encodePicture(*job->picture, job->jpeg, job->why);
            if (!bytes) return;
            std::string why;
            job->ok = files::writeFileAtomically(job->path, *bytes, &why);
            if (!job->ok) job->why = "cannot save picture " + job->path + ": " + why;
        },
        [job, done = std::move(done)] {
            if (!job->ok && !job->why.empty()) logfmt("%s", job->why.c_str());
            job->picture.reset();
            if (done) done(job->ok);
        });
}

bool RenderTexture::saveToPath(const std::string& full, bool jpeg) const {
    auto bytes = encode(jpeg);
    if (!bytes) return false;
    std::string why;
    if (!files::writeFileAtomically(full, *bytes, &why)) {
        logfmt("cannot save picture %s: %s", full.c_str(), why.c_str());
        return false;
    }
    return true;
}

bool RenderTexture::saveToFile(const std::string& fileName, bool jpeg) const {
    return saveToPath(files::writablePath() + fileName, jpeg);
}

void RenderTexture::draw(RenderContext& ctx, const Affine& world, Color3B color, float opacity) {
    if (texture_->isEmpty()) return;
    Size s = getContentSize();
    ctx.drawTextureTrimmed(*texture_, {0, 0, texture_->width(), texture_->height()}, world, s.width,
                           s.height, color, opacity);
}

}  // namespace eng
