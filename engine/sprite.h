// A node that draws a texture, or a rectangle of one, centred on its position.
#pragma once
#include <string>
#include <unordered_map>

#include "engine/node.h"
#include "engine/texture.h"

namespace eng {

struct SpriteFrame {
    TexturePtr texture;
    SDL_Rect rect{0, 0, 0, 0};  // pixels, top-down
};

class Sprite : public Node {
  public:
    Sprite();
    // From an asset path through the texture cache; a missing picture gives an empty
    // sprite (logged), which draws nothing, unless the game stands something in for it
    // (Texture::setStandIn).
    static std::shared_ptr<Sprite> create(const std::string& path);
    static std::shared_ptr<Sprite> createWithTexture(const TexturePtr& tex);
    static std::shared_ptr<Sprite> createWithFrame(const SpriteFrame& frame);
    // From a named frame of the sprite-frame cache.
    static std::shared_ptr<Sprite> createWithSpriteFrameName(const std::string& name);
    const char* className() const override { return "Sprite"; }

    void setTexture(const TexturePtr& tex);
    void setTextureRect(const SDL_Rect& r);
    const TexturePtr& getTexture() const { return texture_; }
    const SDL_Rect& getTextureRect() const { return rect_; }
    void setFlippedX(bool f);
    void setFlippedY(bool f);
    // The picture's asset path, also when it could not be loaded.
    std::string assetPath() const override { return texture_ ? texture_->path : requested_; }

    void draw(RenderContext& ctx, const Affine& world, Color3B color, float opacity) override;

  private:
    TexturePtr texture_;
    std::string requested_;
    SDL_Rect rect_{0, 0, 0, 0};
    bool flipX_ = false, flipY_ = false;
};
using SpritePtr = std::shared_ptr<Sprite>;

class SpriteFrameCache {
  public:
    static SpriteFrameCache& get();
    void addSpriteFrame(const std::string& name, const SpriteFrame& frame);
    const SpriteFrame* find(const std::string& name) const;
    void removeAll() { frames_.clear(); }

  private:
    std::unordered_map<std::string, SpriteFrame> frames_;
};

}  // namespace eng
