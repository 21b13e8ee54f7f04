// Drawing onto an SDL renderer target from world coordinates (design units, y up).
#pragma once
#include <SDL.h>

#include <vector>

#include "engine/math.h"
#include "engine/texture.h"

namespace eng {

struct RenderStats {
    int drawCalls = 0;
    double pixelsCovered = 0;  // screen pixels touched by quads
    double pixelsBlended = 0;  // of those, the ones blended over what was there (overdraw)
    void reset() { *this = RenderStats{}; }
};

// One SDL call of a drawn frame, kept so that the same frame can be replayed on raw SDL
// (how much the engine itself costs on top of the drawing).
struct DrawOp {
    enum Kind { Copy, CopyEx, Geometry, Fill, FillGeometry, Triangles, Clip, Unclip } kind = Copy;
    SDL_Texture* texture = nullptr;
    SDL_Rect src{0, 0, 0, 0};
    SDL_FRect dst{0, 0, 0, 0};
    int flip = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Color color{255, 255, 255, 255};
    SDL_Vertex verts[4] = {};
    // Triangles: any number of them (particles).
    std::vector<SDL_Vertex> mesh;
    std::vector<int> meshIndices;
    SDL_Rect clip{0, 0, 0, 0};
};
// Replays a recorded frame: clear, the calls, present. With a canvas the calls go there and
// the canvas is then copied to the output, as the director draws when it redraws by parts.
void replayDrawOps(SDL_Renderer* r, const std::vector<DrawOp>& ops, SDL_Texture* canvas = nullptr);

class RenderContext {
  public:
    // unitsToPixels: target pixels per design unit.
    RenderContext(SDL_Renderer* r, int targetW, int targetH, float unitsToPixels);
    SDL_Renderer* sdl() const { return r_; }
    int targetWidth() const { return w_; }
    int targetHeight() const { return h_; }

    // Draws the texture's pixel rectangle src (top-down) on the quad (0,0)-(w,h) of a
    // node whose world transform is world.
    void drawTexture(Texture& tex, const SDL_Rect& src, const Affine& world, float w, float h,
                     Color3B color, float opacity);
    // The same, drawing only the part of src inside the texture's content box.
    void drawTextureTrimmed(Texture& tex, const SDL_Rect& src, const Affine& world, float w,
                            float h, Color3B color, float opacity);
    void fillRect(const Affine& world, float w, float h, Color4B color);
    // Triangles already in world coordinates; vertex colours carry tint and opacity.
    void drawTriangles(Texture* tex, std::vector<SDL_Vertex>& verts,
                       const std::vector<int>& indices, SDL_BlendMode blend);
    // Clipping to a world rectangle (the bounding box of the given quad); nested clips intersect.
    void pushClip(const Affine& world, float w, float h);
    void popClip();

    // World point to target pixel.
    SDL_FPoint toPixel(Vec2 p) const { return {p.x * scale_, h_ - p.y * scale_}; }
    float scale() const { return scale_; }
    RenderStats& stats() { return stats_; }
    void setRecorder(std::vector<DrawOp>* ops) { ops_ = ops; }
    // Everything drawn is cut to this rectangle (pixels); draws outside it are skipped.
    void setBaseClip(const SDL_Rect& r);
    // Scaled, unturned pictures are drawn from a copy stretched to their drawn size, at whole
    // pixels (for the software renderer: a frame drawn by parts then equals the whole frame).
    void setPrescale(bool on) { prescale_ = on; }
    // A picture still being decoded: left out, its place noted in pixels (when given), instead
    // of waited for.
    struct Skipped {
        const Texture* texture;
        SDL_FRect bounds;
    };
    void leaveOutPending(std::vector<Skipped>* skipped) {
        leaveOut_ = true;
        skipped_ = skipped;
    }

  private:
    void record(const DrawOp& op) {
        if (ops_) ops_->push_back(op);
    }
    std::vector<DrawOp>* ops_ = nullptr;
    bool quadVisible(const SDL_FPoint* pts, SDL_FRect* bounds) const;
    // What drawing is cut to now: the innermost clip, else the whole target.
    SDL_Rect clipRect() const { return clips_.empty() ? SDL_Rect{0, 0, w_, h_} : clips_.back(); }
    SDL_Renderer* r_;
    int w_, h_;
    float scale_;
    bool prescale_ = false;
    bool leaveOut_ = false;
    std::vector<Skipped>* skipped_ = nullptr;
    std::vector<SDL_Rect> clips_;
    size_t baseClips_ = 0;
    RenderStats stats_;
    std::vector<SDL_Vertex> scratch_;
};

}  // namespace eng
