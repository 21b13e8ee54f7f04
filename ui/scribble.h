// The stroke painter: draws one stroke of a brush into a painted surface, either revealing
// the surface image under the brush or wiping the surface's content away. The surface
// keeps its pixels in memory; each step stamps the brush along the way the finger went
// and uploads only the rectangle it touched.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render_texture.h"
#include "engine/sprite.h"

enum ScribbleBrushType { eScribbleBrushTypeBrush, eScribbleBrushTypeEaser };

class Scribble {
  public:
    // A painter whose brush is a sprite of the image; a missing picture is logged and
    // the painter then paints nothing.
    explicit Scribble(const std::string& brushImage);
    ~Scribble();
    Scribble(const Scribble&) = delete;
    Scribble& operator=(const Scribble&) = delete;

    // Callers set its opacity (0 to 255) before each step; its scale sizes the stamp.
    const eng::SpritePtr& getBrush() const { return brush_; }
    // canvasSaved: a copy of the surface was taken at this stroke's start, so the brush
    // covers each pixel at most once per stroke instead of building up darker.
    void setBrushType(ScribbleBrushType type, bool canvasSaved = false);
    ScribbleBrushType getBrushType() const { return type_; }
    void saveCanvasTexture(const eng::RenderTexturePtr& rt);
    bool hasSavedCanvas(const eng::RenderTexture* rt) const;
    // One stroke step at a point in world coordinates.
    void paint(const eng::SpritePtr& image, const eng::RenderTexturePtr& rt, eng::Vec2 world);
    // Steps asked for since the painter was made.
    int steps() const { return steps_; }

  private:
    struct Segment {
        const eng::RenderTexture* rt;
        ScribbleBrushType type;
        eng::Vec2 last;
    };
    struct SavedCanvas {
        std::weak_ptr<eng::RenderTexture> rt;
        std::vector<uint32_t> pixels;
        std::vector<uint8_t> coverage;  // most brush weight each pixel got in this stroke
    };
    SavedCanvas* savedFor(const eng::RenderTexture* rt);

    std::string brushPath_;
    eng::SpritePtr brush_;
    ScribbleBrushType type_ = eScribbleBrushTypeBrush;
    bool canvasSaved_ = false;
    std::vector<Segment> segments_;
    std::vector<SavedCanvas> saved_;
    // The brush's weight per footprint pixel at the current opacity and scale.
    void updateWeights(int iw, int ih, unsigned opacity);

    // Reused from step to step.
    std::vector<eng::Vec2> centres_;
    std::vector<uint8_t> weights_;
    int weightsW_ = 0, weightsH_ = 0;
    unsigned weightsOpacity_ = 256;
    std::vector<uint8_t> mask_;
    int steps_ = 0;
    bool warnedNoImage_ = false;
};
using ScribblePtr = std::shared_ptr<Scribble>;

// Where the surface image's centre lies in the surface's own coordinates: the centre of
// the layer holding the surface (the surface's own centre when it has no parent).
eng::Vec2 surfaceImageCentre(const eng::RenderTexture& rt);
// Lays the image's pixels over the surface's content with its centre there.
void laySurfaceImage(const eng::Sprite& image, eng::RenderTexture& rt);
