// Everything a host does around start-up: SDL, the renderer (a window, or a software
// renderer on a surface when headless), audio, the native components, the per-frame
// pumps, and the hooks. The desktop player and the test harness both run the game
// through it.
#pragma once
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "native/ads.h"
#include "shell/startup/startup.h"

namespace startup {

enum class RendererKind { Auto, Software, OpenGL, OpenGLES2 };

struct HostOptions {
    G::Platform platform;
    bool headless = true;
    float windowScale = 0;  // 0 fits the display
    RendererKind renderer = RendererKind::Auto;
    // A window of this size in points instead of the frame's (a browser page); 0: the frame's.
    int windowWidth = 0, windowHeight = 0;
    // The window draws at the display's pixel density (a page at its device pixel ratio).
    bool highDensity = false;
    // Audio: a recording one (tests) or SDL_mixer.
    bool recordingAudio = true;
    // Where the asset folders are looked for ("assets/iPhone" under it).
    std::string resourceRoot;
    std::string writableFolder;  // "" for the XDG data folder
    // Where the settings are kept: "" for the writable folder when one is given, else the XDG
    // configuration folder.
    std::string configFolder;
    // Addresses are only recorded (tests, headless runs), never handed to the system.
    bool recordUrls = true;
};

// A point of a window of windowW x windowH points, whose renderer draws outW x outH pixels
// and shows the game in the viewport rectangle of them, in world coordinates of a visible area
// of the given size and origin.
eng::Vec2 windowPointToWorld(float x, float y, int windowW, int windowH, int outW, int outH,
                             const SDL_Rect& viewport, eng::Size visible, eng::Vec2 origin);

// Device frames in pixels by the player's device names.
std::optional<G::Platform> platformForDevice(const std::string& device, bool landscape);

// What the services are set up with for a run.
struct ServiceSetup {
    const HostOptions& options;
    SDL_Renderer* renderer = nullptr;  // where frames are drawn; null for none
    int width = 0, height = 0;         // its output in pixels
    SDL_Surface* surface = nullptr;    // what a software renderer without a window draws on
};

// The services a run of the game uses, each a single instance of its own: the director, the
// texture cache, the asset and writable folders, audio, the dialogs, the utility bridge,
// analytics, HTTP and its frame pump, advertising, the shared play state and the toolkit's
// class-wide switches. A host owns one context, which starts them all afresh for a run and
// shuts them all down after it, so that one run leaves nothing behind for the next. Each
// service is one entry of the context's list, with what starting and stopping it take.
class ServiceContext {
  public:
    ServiceContext() = default;
    ~ServiceContext() { shutDown(); }
    ServiceContext(const ServiceContext&) = delete;
    ServiceContext& operator=(const ServiceContext&) = delete;

    // Every service as on a fresh start, set up for the run (what ran before is shut down).
    void reset(const ServiceSetup& setup);
    // The running game stops first (its scenes leave while every service is there), then the
    // services stop in the reverse order of their start. Nothing when they are not running.
    void shutDown();
    bool isRunning() const { return running_; }

  private:
    bool running_ = false;
};

class AppHost {
  public:
    explicit AppHost(const HostOptions& o);
    ~AppHost();
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;

    // Runs start-up with the first scene; false when it failed.
    bool start(const SceneFactory& firstScene);
    bool ok() const { return renderer_ != nullptr; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    const char* rendererName() const;
    // Window points to world coordinates, through the renderer's viewport.
    eng::Vec2 windowToWorld(int x, int y) const;
    // The host's drawable area is now w x h pixels (a window resized or made full screen, a
    // browser page resized or a tablet turned): the game draws on all of it from the next frame,
    // its canvas whole and centred at the largest size that fits, and backdrop around it. The
    // game itself goes on as it was: no scene starts again, nothing is lost.
    void drawableSizeChanged(int w, int h);

    // The scripted advertising manager of emulated devices and tests, if that is what runs.
    native::ScriptedAdsManager* scriptedAds() const;

    void background();
    void foreground();
    // The back key (Android's, the desktop's Escape): an open dialog is cancelled, else the
    // running scene hears "backClicked" (a popup or the gate closes, or the quit question).
    // False on a platform without one.
    bool backKey();

  private:
    HostOptions opt_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    int outW_ = 0, outH_ = 0;
    // Shut down first thing when the host goes, while the renderer is still there.
    ServiceContext services_;
};

}  // namespace startup
