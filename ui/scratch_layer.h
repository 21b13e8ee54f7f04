// A painted surface: a render texture the size of one picture, the surface image, that
// strokes either wipe away (erase mode, starts full) or build up (paint mode, starts
// empty). The scenes read how much of it is transparent when a stroke ends.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/render_texture.h"
#include "engine/sprite.h"
#include "ui/layer.h"

class ScratchLayer : public Layer {
  public:
    static std::shared_ptr<ScratchLayer> create();
    ScratchLayer();
    const char* className() const override { return "ScratchLayer"; }

    bool scratchOut = true;
    // The source that reset and the stroke painter draw from; never drawn on its own.
    eng::SpritePtr scratchSprite;
    eng::RenderTexturePtr renderTexture;
    // The surface image's path while the layer waits between scenes without it.
    std::string scratchImageBackup;

    // Sizes the layer to the surface image and makes the render texture the first time.
    void setupScratch();
    // Erase mode: the whole image; paint mode: empty.
    void reset();
    // The fraction of the surface whose alpha is at most tuning x 255 (tuning 0.1 unless given).
    float getPercentageTransparent(std::optional<float> tuning = std::nullopt) const;

    void onEnter() override;
    void onExit() override;
};
using ScratchLayerPtr = std::shared_ptr<ScratchLayer>;
