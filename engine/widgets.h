// Small drawing nodes: a solid colour rectangle and a bar that fills from the left.
#pragma once
#include "engine/sprite.h"

namespace eng {

class ColorLayer : public Node {
  public:
    static std::shared_ptr<ColorLayer> create(Color4B color, float w, float h);
    const char* className() const override { return "ColorLayer"; }
    void draw(RenderContext& ctx, const Affine& world, Color3B color, float opacity) override;
};

// A horizontal progress bar drawn from a sprite's picture, filling from its left edge.
class ProgressBar : public Node {
  public:
    static std::shared_ptr<ProgressBar> create(const SpritePtr& sprite);
    const char* className() const override { return "ProgressBar"; }
    // 0 to 100.
    float getPercentage() const { return percent_; }
    void setPercentage(float p);
    const SpritePtr& getSprite() const { return sprite_; }
    std::string assetPath() const override {
        return sprite_ ? sprite_->assetPath() : std::string();
    }
    void draw(RenderContext& ctx, const Affine& world, Color3B color, float opacity) override;

  private:
    SpritePtr sprite_;
    float percent_ = 0;
};

class ActionInterval;
// Animates a progress bar's percentage.
std::shared_ptr<ActionInterval> ProgressTo(double duration, float percent);

}  // namespace eng
