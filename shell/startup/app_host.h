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
    // Audio: a recording one (tests) or SDL_mixer.
    bool recordingAudio = true;
    // Where the asset folders are looked for ("assets/iPhone" under it).
    std::string resourceRoot;
    std::string writableFolder;  // "" for the XDG data folder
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
    // Window points to world coordinates, through the renderer's viewport (the game's
    // rectangle in a resized window).
    eng::Vec2 windowToWorld(int x, int y) const;

    // The scripted advertising manager of emulated devices and tests, if that is what runs.
    native::ScriptedAdsManager* scriptedAds() const;

    void background();
    void foreground();

private:
    HostOptions opt_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    int pumpId_ = 0;
    int outW_ = 0, outH_ = 0;
};

}  // namespace startup
