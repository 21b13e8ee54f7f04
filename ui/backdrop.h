// What a frame shows around a scene's canvas: its background continued. Beside the canvas,
// copies of the background's plain picture for the sides (or of the background itself), side
// by side at the background's size, every other one of a plain picture turned left for right
// so that each meets the next edge to edge; above and below, the edge rows of those pictures
// (softened along their length) drawn on to the frame's edge, so that the colours at every
// seam are the background's own. Drawn as backdrop (never cut to the canvas, never inside it),
// over however much of the world the output shows, so that a window of another shape only
// shows more or less of it.
#pragma once
#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/texture.h"

class Backdrop : public eng::Node {
  public:
    // box: the background's rectangle in the parent's space; background: its picture; sides:
    // the picture for the copies beside it.
    static std::shared_ptr<Backdrop> create(const eng::Rect& box, const std::string& background,
                                            const std::string& sides);
    const char* className() const override { return "Backdrop"; }
    void draw(eng::RenderContext& ctx, const eng::Affine& world, eng::Color3B color,
              float opacity) override;
    std::string assetPath() const override { return sidesPath_; }
    std::optional<eng::Rect> drawnWorldBox() const override;
    const eng::Rect& box() const { return box_; }

  protected:
    bool drawsOutsideBox() const override { return true; }

  private:
    eng::Rect box_;
    eng::TexturePtr background_, sides_;
    // Their edge rows, softened (made when first drawn).
    eng::TexturePtr backgroundRows_, sidesRows_;
    std::string sidesPath_;
    // One column of the backdrop at x, a copy of the picture (turned left for right when
    // mirrored) with its edge rows drawn on.
    void drawColumn(eng::RenderContext& ctx, const eng::Affine& world, eng::Texture& tex, float x,
                    const eng::Rect& view, bool middle, bool mirrored, eng::Color3B color,
                    float opacity);
};
using BackdropPtr = std::shared_ptr<Backdrop>;
