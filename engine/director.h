// The director runs one scene at a time, steps game time frame by frame, routes the
// platform's single touches and keys, and draws when something changed.
#pragma once
#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/render.h"

namespace eng {

enum class TouchPhase { Began, Moved, Ended, Cancelled };
const char* touchPhaseName(TouchPhase p);

class Director {
  public:
    static Director& get();
    static constexpr double kFrame = 1.0 / 60.0;

    // --- screen ---
    // The frame in pixels and the visible area in design units.
    void setScreen(Size framePixels, Size visibleUnits, Vec2 visibleOrigin = {});
    Size frameSize() const { return frame_; }
    Size visibleSize() const { return visible_; }
    Vec2 visibleOrigin() const { return visibleOrigin_; }
    // The rectangle of the world every scene is laid out on unless it says otherwise (the
    // screen's canvas; the visible area until told).
    void setCanvas(const Rect& canvas);
    // The running scene's canvas, or the director's.
    Rect canvasRect() const;
    // The part of the world the output shows: the canvas, whole and centred, widened (or made
    // taller) to the output's shape; what lies around the canvas is backdrop.
    Rect viewRect() const;
    // Where frames are drawn: a window's renderer or a software renderer on a surface.
    void setRenderer(SDL_Renderer* r, int pixelW, int pixelH);
    SDL_Renderer* renderer() const { return renderer_; }
    // A software renderer made on a surface of one's own (no window) draws there: saying so
    // lets pictures be copied onto it directly.
    void setSoftwareSurface(SDL_Surface* s) { softwareSurface_ = s; }
    int outputWidth() const { return outW_; }
    int outputHeight() const { return outH_; }

    // --- scenes ---
    void runWithScene(const ScenePtr& s);
    // Takes effect between frames, at the start of the next one.
    void replaceScene(const ScenePtr& s);
    ScenePtr getRunningScene() const { return running_; }
    bool hasPendingScene() const { return static_cast<bool>(next_); }

    // --- time ---
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    double gameTime() const { return time_; }
    uint64_t frameCount() const { return frames_; }
    // One frame of game time: pending scene, per-frame pumps, timers and actions.
    void stepFrame(double dt = kFrame);
    // Whole frames of 1/60 s covering the given time (the virtual clock of tests).
    void advance(double seconds);

    // --- drawing ---
    // Draws the running scene and the overlay when anything changed (or when forced);
    // answers whether it drew.
    bool drawFrame(bool force = false);
    // Redraw only the changed rectangles of a frame, on a canvas that keeps the last one. Off
    // by default (tests that look at whole frames); the player turns it on.
    void setPartialRedraw(bool on) { partial_ = on; }
    // Whether a frame leaves out what an opaque picture covers (on; off draws everything, to
    // check that leaving it out changes nothing).
    void setLeaveOutCovered(bool on) { leaveOutCovered_ = on; }
    bool partialRedraw() const { return partial_; }
    // Played in real time (the player), a frame never waits for the worker thread: a picture
    // still being decoded is left out and drawn where it belongs once it is there, a new
    // scene's first frame waits a few frames for its pictures, and what the worker finishes
    // (a saved picture) is taken up once it is done. Off (the default: tests and headless
    // runs), every frame waits for the worker, so that game time alone decides what happens.
    void setPlaysInRealTime(bool on) { realTime_ = on; }
    bool playsInRealTime() const { return realTime_; }
    // The picture frames are drawn on when redrawing by parts (benchmarks replay onto it).
    SDL_Texture* canvasTexture() const { return partial_ ? canvas_ : nullptr; }
    // The GPU lost its targets: the next frame is drawn whole on a new canvas.
    void renderTargetsLost();
    // The last drawn frame's pixels (0xAARRGGBB, top row first).
    bool readPixels(std::vector<uint32_t>& out, int& w, int& h);
    // The frame drawn in the last step, as an opaque picture of its pixels: what the screen
    // shows. Nothing when the last step drew no frame (its picture may be out of date) or
    // there is no renderer.
    TexturePtr lastFrame();
    // The next frame looks for an opaque picture that covers what lies under it and leaves
    // that out, whatever the frame before drew: one has just been put up (a held frame under
    // a camera's flash).
    void lookForCovers() { coverLikely_ = true; }
    // A picture of the frame may be taken while this node's scene runs (a camera): the room
    // for its pixels is made ready over the frames of that scene, a megabyte a frame, so that
    // the frame that takes it does not also wait for the memory. Used by the next lastFrame();
    // dropped with the node.
    void prepareLastFrame(const NodePtr& in);
    bool saveScreenshot(const std::string& path, bool force = true);
    RenderStats lastFrameStats() const { return lastStats_; }
    // The parts of the output the last drawn frame redrew, in pixels (all of it for a whole
    // frame).
    const std::vector<SDL_Rect>& lastRedrawnRects() const { return lastRedrawn_; }
    // Frames draw only the nodes drawn as backdrop (what the frame shows around the canvas), to
    // compare with a whole frame; off by default.
    void setDrawsOnlyBackdrop(bool on) { onlyBackdrop_ = on; }
    // The next drawn frames' SDL calls go here too (benchmarks); nothing when null.
    void setDrawRecorder(std::vector<DrawOp>* ops) { recorder_ = ops; }
    // Draws a node tree (its own transform applied, under parent instead of its own parent's)
    // into a texture, band by band; only into the bands from row fromRow to row toRow
    // (counted from the top, toRow excluded) when given, the picture taken as changed once its
    // last band is drawn.
    static constexpr int kBandRows = 256;
    void renderNodeInto(Node& node, Texture& target, bool clearFirst,
                        Color4B clearColor = {0, 0, 0, 0}, const Affine& parent = Affine{},
                        int fromRow = 0, int toRow = -1);

    // --- input ---
    using TouchHandler = std::function<bool(TouchPhase, Vec2)>;
    // The one layer that receives the platform's touches.
    void setTouchTarget(const NodePtr& owner, TouchHandler fn);
    void clearTouchTarget(const Node* owner);
    bool hasTouchTarget() const;
    const Node* touchTargetOwner() const;
    // A platform touch in world coordinates; only a claimed "began" is followed by the
    // touch's later phases, and they go to whoever claimed it. Touches belong to the scene
    // they began in: replacing the scene cancels every touch still down there, and a modal
    // dialog that comes up over the game cancels them at the next touch event.
    bool dispatchTouch(int touchId, TouchPhase phase, Vec2 world);
    // While the running scene enters: every layer of it starts with no touch down.
    bool isStartingScene() const { return startingScene_; }
    using KeyHandler = std::function<void(const std::string&)>;
    void setKeyHandler(const NodePtr& owner, KeyHandler fn);
    void clearKeyHandler(const Node* owner);
    // A handler that takes the keys before the scene's own while its owner is on screen (a
    // popup over the scene); the latest such owner that still runs takes them.
    void pushKeyHandler(const NodePtr& owner, KeyHandler fn);
    void dispatchKey(const std::string& key);
    // Takes every new touch while set (a modal dialog over the game).
    void setModalTouchHandler(TouchHandler fn);

    // Drawn above the running scene, kept across scenes (dialogs).
    const NodePtr& overlay() const { return overlay_; }

    // --- services ---
    // Runs fn at every frame until removed; atEnd, when given, if the run ends first (work
    // spread over frames that must still be done, before the worker finishes its jobs).
    int addFramePump(std::function<void()> fn, std::function<void()> atEnd = nullptr);
    void removeFramePump(int id);
    void registerScheduled(std::weak_ptr<Node> n);
    // The game asked to end (quit dialog).
    void end() { endRequested_ = true; }
    bool isEndRequested() const { return endRequested_; }

    // Drops the scene and every hook, for a fresh start (tests).
    void reset();

  private:
    Director();
    void applyPendingScene();
    void tickScheduler(double dt);

    Size frame_{640, 1136}, visible_{640, 1136};
    Vec2 visibleOrigin_;
    std::optional<Rect> layoutCanvas_;
    SDL_Renderer* renderer_ = nullptr;
    int outW_ = 0, outH_ = 0;
    ScenePtr running_, next_;
    NodePtr overlay_;
    bool paused_ = false;
    double time_ = 0;
    uint64_t frames_ = 0;
    uint64_t drawnInStep_ = 0;
    bool leaveOutCovered_ = true;
    bool coverLikely_ = true;  // the last frame drew something that could hide what is under it  //
                               // the step whose frame was drawn last (0: none)
    bool endRequested_ = false;
    std::weak_ptr<Node> touchOwner_;
    TouchHandler touchFn_;
    // The touches that are down, each with where it was last and who took it: the modal
    // dialog, or the touch target of the scene it began in, which hears the rest of it.
    struct Claim {
        Vec2 at;
        bool modal = false;
        std::weak_ptr<Node> owner;
        TouchHandler fn;
    };
    std::map<int, Claim> claimed_;
    bool startingScene_ = false;
    // Sends "cancelled" to its taker for every touch a scene took (at its last place) and
    // forgets them.
    void cancelTargetTouches();
    std::weak_ptr<Node> keyOwner_;
    KeyHandler keyFn_;
    std::vector<std::pair<std::weak_ptr<Node>, KeyHandler>> keyOverrides_;
    TouchHandler modal_;
    struct Pump {
        int id;  // 0 once removed while the pumps run
        std::function<void()> fn, atEnd;
    };
    std::vector<Pump> pumps_, addedPumps_;
    int pumping_ = 0;
    bool pumpHoles_ = false;
    int nextPump_ = 1;
    int ticking_ = 0;
    std::vector<std::weak_ptr<Node>> scheduled_;
    RenderStats lastStats_;
    std::vector<SDL_Rect> lastRedrawn_;
    // The room prepared for lastFrame() and the scene it is for (see prepareLastFrame).
    std::vector<uint32_t> spareFrame_;
    std::weak_ptr<Node> spareFor_;
    void growSpareFrame();
    bool software_ = false;  // the software renderer: see RenderContext::setSoftware
    // Its streaming texture for drawing pictures from their pixels, as wide as the widest
    // target.
    SDL_Texture* scratch_ = nullptr;
    int scratchW_ = 0;
    SDL_Surface* softwareSurface_ = nullptr;
    static constexpr int kScratchRows = 128;
    // Gives the context the scratch (software renderer) for a target that wide.
    void useScratch(RenderContext& ctx, int width);
    bool outputKept_ = false;  // the software renderer's output holds the last frame
    std::vector<DrawOp>* recorder_ = nullptr;
    // Frames are drawn on this persistent picture, then copied to the output, so that a
    // frame may redraw only the rectangles that changed.
    SDL_Texture* canvas_ = nullptr;
    bool partial_ = false;
    int canvasW_ = 0, canvasH_ = 0;
    bool ensureCanvas();
    // Whether the window's back buffer keeps what was copied into it from one frame to the
    // next (then only the parts that changed in this frame and the last are copied), found
    // out by comparing a few of its pixels with the canvas over the first frames.
    enum class BackBuffer : uint8_t { Unknown, Kept, Lost };
    BackBuffer back_ = BackBuffer::Unknown;
    int backChecks_ = 0;
    std::vector<SDL_Rect> lastCopied_;
    // A run of frames drawn whole (a camera moving over the scene) goes straight to the output
    // after its first frame: copying the canvas as well would cost a frame of pixels more each
    // frame. The canvas is then behind the output until a frame is drawn whole on it again.
    bool lastWasWhole_ = false;
    bool canvasBehind_ = false;
    // Copies the canvas to the window: whole, or the parts changed in this and the last frame.
    void copyCanvas(bool whole);
    // Compares the back buffer with the canvas where neither this frame nor the last changed it.
    void checkBackBuffer();
    // Pictures that were left out of a drawn frame while being decoded, by where they go.
    struct Waiting {
        const Texture* texture;
        Rect world;
    };
    std::vector<Waiting> waiting_;
    std::vector<RenderContext::Skipped> skipped_;
    std::vector<Texture*> arrived_;
    bool realTime_ = false;
    bool onlyBackdrop_ = false;
    // The scene the last drawn frame showed, and how many frames its successor has waited.
    const Scene* lastDrawnScene_ = nullptr;
    int heldFrames_ = 0;
    // Takes up what the worker finished meanwhile: pictures (redrawn where those left out
    // belong) and the rest.
    void workerArrivals();
};

}  // namespace eng
