/*
 * Draws a rectangle of a texture as a node, and keeps the named rectangles that sprites can be
 * made from. The create functions settle on a texture and a rectangle; the rectangle sets the
 * content size, and draw maps the one onto the other. Without a texture, or with an empty
 * rectangle, a sprite draws nothing.
 */
#include "engine/sprite.h"

#include "engine/log.h"
#include "engine/render.h"

namespace eng {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

std::shared_ptr<Sprite> Sprite::create(const std::string& path) {
    auto s = std::make_shared<Sprite>();
    s->requested_ = path;
    TexturePtr tex = TextureCache::get().addImage(path);
    if (!tex) tex = Texture::standInFor(path);
    s->setTexture(tex);
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(const TexturePtr& tex) {
    auto s = std::make_shared<Sprite>();
    s->setTexture(tex);
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithFrame(const SpriteFrame& f) {
    auto s = std::make_shared<Sprite>();
    s->texture_ = f.texture;
    s->setTextureRect(f.rect);
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
    const SpriteFrame* f = SpriteFrameCache::get().find(name);
    if (!f) {
        logfmt("sprite frame %s not found", name.c_str());
        return std::make_shared<Sprite>();
    }
    return createWithFrame(*f);
}

// Goes back to the whole picture, so a smaller rectangle has to be set after the texture. The size
// is known before the pixels are decoded, so nothing waits here.
void Sprite::setTexture(const TexturePtr& tex) {
    texture_ = tex;
    if (tex)
        setTextureRect({0, 0, tex->width(), tex->height()});
    else
        setTextureRect({0, 0, 0, 0});
}

void Sprite::setTextureRect(const SDL_Rect& r) {
    rect_ = r;
    setContentSize(Size(static_cast<float>(r.w), static_cast<float>(r.h)));
}

void Sprite::setFlippedX(bool f) {
    changeLooks([&] { flipX_ = f; });
}
void Sprite::setFlippedY(bool f) {
    changeLooks([&] { flipY_ = f; });
}

void Sprite::draw(RenderContext& ctx, const Affine& world, Color3B color, float opacity) {
    if (!texture_ || rect_.w <= 0 || rect_.h <= 0) return;
    Size s = getContentSize();
    if (!flipX_ && !flipY_) {
        ctx.drawTextureTrimmed(*texture_, rect_, world, s.width, s.height, color, opacity);
        return;
    }
    // Each mirror is moved back by the full size so that the picture stays in its box: at width
    // 100, x = 30 lands on 100 - 30 = 70.
    Affine m = world;
    if (flipX_) m = m * Affine{-1, 0, 0, 1, s.width, 0};
    if (flipY_) m = m * Affine{1, 0, 0, -1, 0, s.height};
    ctx.drawTexture(*texture_, rect_, m, s.width, s.height, color, opacity);
}

SpriteFrameCache& SpriteFrameCache::get() {
    static SpriteFrameCache c;
    return c;
}

void SpriteFrameCache::addSpriteFrame(const std::string& name, const SpriteFrame& f) {
    frames_[name] = f;
}

// The pointer leads into the map itself: removeAll ends its life, and adding the same name again
// changes what it shows.
const SpriteFrame* SpriteFrameCache::find(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : &it->second;
}

}  // namespace eng
