// Start-up of the game: the modules that load first, the start-up steps under a
// protected call, the application hooks and the advertising event handler.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/game_scene.h"
#include "shell/screen.h"

namespace G {
// The hooks the host calls; absent until start-up installs them.
extern std::function<void()> onApplicationDidFinishLaunching;
extern std::function<void()> onApplicationWillEnterForeground;
extern std::function<void()> onApplicationDidEnterBackground;
}  // namespace G

namespace startup {

using SceneFactory = std::function<GameScenePtr()>;

// How the host runs the game.
struct Host {
    G::Platform platform;
    // Devices and tests get a scripted advertising manager; the desktop player the placeholder.
    bool scriptedAds = false;
};

// The shared module, the audio binding, the configuration reader and the resource
// lists, in that order; the first thing the host does.
void initModules(const Host& host);

// Runs the start-up steps; false when a step failed (logged through the trace-back).
bool main(const SceneFactory& firstScene);

// The module that becomes the loading scene ("loadings/ZOR/scene_loading").
extern const char* const LOADING_STYLE_KEY;

// The advertising manager's events arrive here.
void adEventHandler(const std::string& event);
// Android only: a full-screen ad was shown; the next foreground return is its end.
extern bool isReturningFromAd;

// Shows the resume loading cover on return to the foreground; set by the popups module.
extern std::function<void(const std::string& style)> createResumeLoading;

// Scene modules initialised in start-up's step 11, in order.
struct Module {
    std::string name;
    std::function<void()> init;
};
std::vector<Module>& sceneModules();

}  // namespace startup
