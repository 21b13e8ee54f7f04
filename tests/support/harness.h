// The headless harness: boots the real game (offscreen, software renderer, recording
// audio, scripted ads and dialogs, virtual clock) and plays it as a player would.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "native/ads.h"
#include "shell/startup/app_host.h"
#include "ui/layer.h"

namespace testing_support {

// The folder holding assets/iPhone in the build.
std::string resourceRoot();
// A fresh empty folder under the system's temporary folder.
std::string makeTempDir(const std::string& tag);

// A plain scene whose root layer takes touches: a neutral place for tests to start from.
GameScenePtr blankScene();
// The same, handing out its root layer.
GameScenePtr blankSceneWithRoot(LayerPtr& root);

class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& text) const;
    int count(const std::string& text) const;
    // Index of the first line containing text at or after from, or -1.
    int find(const std::string& text, int from = 0) const;
    void clear() { lines_.clear(); }

  private:
    std::vector<std::string> lines_;
    eng::LogSink old_;
};

class Harness {
  public:
    explicit Harness(const std::string& device = "desktop", bool landscape = false,
                     std::optional<eng::Size> frame = std::nullopt);
    ~Harness();

    bool boot(const startup::SceneFactory& first = blankScene);
    // The game quit: start it again, as a player would, with the same device.
    bool relaunch(const startup::SceneFactory& first);
    // The settings folder of the next launch, apart from the writable folder ("" keeps them
    // together, as they are unless set).
    void useConfigFolder(const std::string& dir) { options_.configFolder = dir; }
    startup::AppHost& host() { return *host_; }

    void advance(double seconds) { eng::Director::get().advance(seconds); }
    void frame() { eng::Director::get().stepFrame(); }
    double time() const { return eng::Director::get().gameTime(); }

    bool touch(eng::TouchPhase p, float x, float y, int id = 0);
    // Began, one frame, ended.
    void tap(float x, float y);
    // Began at the start, a move every frame for the given time, ended at the end.
    void drag(float x1, float y1, float x2, float y2, double seconds);

    eng::ScenePtr scene() const { return eng::Director::get().getRunningScene(); }
    // The running scene's root layer (its first child), or nothing.
    LayerPtr root() const;
    std::string sceneName() const;
    eng::RecordingAudio& audio() const;
    native::ScriptedAdsManager* ads() const { return host_->scriptedAds(); }
    LogCapture& log() { return log_; }
    const std::string& writable() const { return writable_; }

    bool screenshot(const std::string& path);
    // Counts drawn pixels that are not plain black.
    double nonBlankFraction();

  private:
    LogCapture log_;
    startup::HostOptions options_;
    std::string writable_;
    std::unique_ptr<startup::AppHost> host_;
};

// The playthrough scripts (*.txt) of `folder`, sorted by path.
std::vector<std::string> playthroughScripts(const std::string& folder);

}  // namespace testing_support
