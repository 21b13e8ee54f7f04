// A node that shows a picture of its own that can be drawn into: node trees through the
// GPU, or pixels painted directly (uploaded by rectangle).
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/node.h"
#include "engine/texture.h"

namespace eng {

class RenderTexture : public Node {
  public:
    static std::shared_ptr<RenderTexture> create(int w, int h);
    const char* className() const override { return "RenderTexture"; }
    const TexturePtr& getTexture() const { return texture_; }
    int pixelWidth() const { return texture_->width(); }
    int pixelHeight() const { return texture_->height(); }

    // Every pixel set to the colour (red, green, blue, alpha).
    void clear(Color4B c);
    // Copies a texture's pixels in with its centre at (cx, cy) in the surface's own
    // coordinates (origin lower left), laid over what is there.
    void drawTexture(const Texture& src, float cx, float cy);
    // Draws a node tree with its own transform into the surface, over its content.
    void drawNode(Node& node);
    // The same, the node standing at that position and scale for it (nothing of the node
    // changes, so nothing on screen needs drawing again); only rows fromRow to toRow of the
    // surface (from its top, toRow excluded) when given, in whole bands of
    // Director::kBandRows.
    void drawNodeAt(Node& node, Vec2 position, float scale, int fromRow = 0, int toRow = -1);
    // Painted pixels changed in this rectangle (top-down pixels): upload it and redraw only
    // the part of the screen it covers.
    void pixelsPainted(const SDL_Rect& r);
    // The fraction of pixels whose alpha is at most threshold * 255.
    float transparentFraction(float threshold) const;
    // The picture encoded as JPEG or PNG file bytes; nothing when the encoder fails.
    std::optional<std::string> encode(bool jpeg) const;
    // Saves into the writable folder as JPEG or PNG, whole or not at all (a temporary name
    // renamed into place); answers whether it worked.
    bool saveToFile(const std::string& fileName, bool jpeg) const;
    bool saveToPath(const std::string& fullPath, bool jpeg) const;

    void draw(RenderContext& ctx, const Affine& world, Color3B color, float opacity) override;

  private:
    TexturePtr texture_;
};
using RenderTexturePtr = std::shared_ptr<RenderTexture>;

// Encodes a picture as JPEG or PNG on the worker thread and writes it to fullPath whole or not
// at all (as saveToPath does); done(ok) runs on the game's thread afterwards, where a failure
// is logged. The picture is read meanwhile: nothing may paint it until done has run.
void savePictureLater(const TexturePtr& picture, const std::string& fullPath, bool jpeg,
                      std::function<void(bool)> done);

// Straight-alpha "over" of one 0xAARRGGBB pixel onto another, with an extra weight.
uint32_t blendOver(uint32_t dst, uint32_t src, unsigned weight255);

}  // namespace eng
