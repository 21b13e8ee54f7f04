// Drawing onto an SDL renderer target from world coordinates (design units, y up).
#pragma once
#include <SDL.h>

#include <vector>

#include "engine/math.h"
#include "engine/texture.h"

namespace eng {

struct PixelCopy;

struct RenderStats {
    int drawCalls = 0;
    double pixelsCovered = 0;  // screen pixels touched by quads
    double pixelsBlended = 0;  // of those, the ones blended over what was there (overdraw)
    int drawsLeftOut = 0;      // draws hidden under an opaque picture that covers their part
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
    bool nearest = false;  // sampled from the nearest pixel (a copy at the picture's own size)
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
// Draws a few pixels in every way the game draws (copied or blended, sampled from the nearest
// pixel or smoothed, tinted or not, filled, in triangles), on the window and on a canvas, and
// waits for them: an accelerated renderer builds its program for each way the first time it
// is used (on Mesa's software rasteriser, milliseconds each), so the game's first frames do
// not. What it leaves in the window's corner is drawn over by the first frame, drawn whole.
void warmUpRenderer(SDL_Renderer* r);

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
    // Clipping to a rectangle of target pixels, inside the clips already set.
    void pushClipPixels(const SDL_Rect& r);
    // Drawing a backdrop node: over all of what the frame draws (its part when drawn by parts)
    // whatever clips are set; leaveBackdrop ends it.
    void enterBackdrop();
    void leaveBackdrop();
    // Whether the nodes being visited draw: all of them, or only the backdrop when the context
    // draws the backdrop alone (what the frame shows around the canvas, to compare with).
    bool drawsHere() const { return !onlyBackdrop_ || backdropDepth_ > 0; }
    void setDrawsOnlyBackdrop(bool on) { onlyBackdrop_ = on; }
    void popClip();

    // World point to target pixel.
    SDL_FPoint toPixel(Vec2 p) const { return {p.x * scale_, h_ - p.y * scale_}; }
    float scale() const { return scale_; }
    RenderStats& stats() { return stats_; }
    void setRecorder(std::vector<DrawOp>* ops) { ops_ = ops; }
    // Everything drawn is cut to this rectangle (pixels); draws outside it are skipped.
    void setBaseClip(const SDL_Rect& r);
    // The software renderer: unturned pictures are drawn at whole pixels from their pixels in
    // memory, each part stretched and tinted as it lies in the whole picture (so a frame drawn
    // by parts equals the whole frame), through a streaming texture of the given size that is
    // filled band by band. SDL's software renderer resamples a scaled picture cut by a clip
    // rectangle differently from the whole one, and slows down on tinted or faded pictures.
    void setSoftware(SDL_Texture* scratch, int scratchW, int scratchH) {
        bandTexture_ = scratch;
        bandW_ = scratchW;
        bandRows_ = scratchH;
    }
    // A picture still being decoded: left out, its place noted in pixels (when given), instead
    // of waited for.
    struct Skipped {
        const Texture* texture;
        SDL_FRect bounds;
    };
    // The target was cleared to opaque black before the first draw (the director's frames and
    // their parts): a picture that comes first and covers all of it is drawn over the black
    // without blending.
    void setClearedToBlack(bool on) { clearedToBlack_ = on; }
    // The software renderer's output surface, where its viewport starts on it: pictures drawn
    // at their own size are blitted straight from their pixels onto it.
    void setOutputSurface(SDL_Surface* s, SDL_Point at) {
        output_ = s;
        outputAt_ = at;
    }
    // A part of the frame is drawn afresh: nothing is drawn in it yet.
    void beginPart() { drawnBefore_ = false; }
    // Leaving out what cannot show: a pass between these draws nothing and notes the last
    // draw that covers the whole of what is drawn (the part, or the whole target) with opaque
    // pixels; the next pass leaves out every draw before that one. Both passes must visit the
    // same nodes, which make the same draws in the same order.
    void beginCoverSearch();
    void endCoverSearch();
    // Draws made so far that could show, drawn or left out, in either pass.
    long drawsMade() const { return made_; }
    // Whether something drawn could have hidden what came before it: an opaque picture or
    // colour at least a quarter of the target large, not the first draw. Without one in a
    // frame, the next frame need not look for covers.
    bool sawLargeCover() const { return sawLargeCover_; }
    void leaveOutPending(std::vector<Skipped>* skipped) {
        leaveOut_ = true;
        skipped_ = skipped;
    }

  private:
    // Sets the clip to exactly r, without meeting the clips already set.
    void pushClipAsIs(const SDL_Rect& r);
    void record(const DrawOp& op) {
        if (ops_ && !searching_) ops_->push_back(op);
    }
    // Counts a draw at these bounds. While searching, notes it when it covers what is drawn
    // (opaque says it would be opaque there) and answers true: nothing is drawn. Else answers
    // whether it lies under the cover found.
    bool passOver(const SDL_FRect& bounds, bool opaque);
    bool searching_ = false, searchedDrawnBefore_ = false;
    int draws_ = 0, cover_ = 0, skipBelow_ = 0;
    long made_ = 0;
    bool sawLargeCover_ = false;
    std::vector<DrawOp>* ops_ = nullptr;
    bool quadVisible(const SDL_FPoint* pts, SDL_FRect* bounds) const;
    // Notes a draw at these bounds; answers whether it is the first to touch the target and
    // covers it all. Clips play no part, so every part of a frame answers as the whole does.
    bool firstOverBlack(const SDL_FRect& bounds);
    bool clearedToBlack_ = false, drawnBefore_ = false;
    // What drawing is cut to now: the innermost clip, else the whole target.
    SDL_Rect clipRect() const { return clips_.empty() ? SDL_Rect{0, 0, w_, h_} : clips_.back(); }
    SDL_Renderer* r_;
    int w_, h_;
    float scale_;
    // Draws an unturned picture on the software renderer; false when it cannot (no scratch).
    bool drawFromPixels(Texture& tex, const SDL_Rect& src, const SDL_FRect& bounds, int flip,
                        Color3B color, uint8_t alpha, bool opaque, bool overBlack);
    // A colour filled or laid over straight on the software renderer's output; false when
    // there is none of a kind it knows.
    bool fillOnOutput(const SDL_FRect& bounds, Color4B color);
    // A colour as the copy's tint and opacity draw it.
    static uint32_t tinted(const PixelCopy& how, uint32_t colour);
    SDL_Texture* bandTexture_ = nullptr;
    SDL_Surface* output_ = nullptr;
    SDL_Point outputAt_{0, 0};
    int bandW_ = 0, bandRows_ = 0;
    bool leaveOut_ = false;
    std::vector<Skipped>* skipped_ = nullptr;
    std::vector<SDL_Rect> clips_;
    size_t baseClips_ = 0;
    int backdropDepth_ = 0;
    bool onlyBackdrop_ = false;
    RenderStats stats_;
};

}  // namespace eng
