#include "support/harness.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "engine/files.h"
#include "engine/log.h"
#include "native/settings.h"
#include "ui/layer.h"

namespace testing_support {

GameScenePtr blankSceneWithRoot(LayerPtr& root) {
    auto scene = GameScene::create("scene_blank");
    root = Layer::create();
    scene->addChild(root);
    root->enableTouchDispatching(true);
    return scene;
}

GameScenePtr blankScene() {
    LayerPtr root;
    return blankSceneWithRoot(root);
}

std::string resourceRoot() {
    const char* r = std::getenv("SW_RESOURCE_ROOT");
    return r ? r : ".";
}

std::string makeTempDir(const std::string& tag) {
    static std::atomic<int> n{0};
    // The process id keeps parallel runs apart and the counter separates calls within one run. An
    // id can come round again, so leftovers of that name are removed first.
    auto base = std::filesystem::temp_directory_path() /
                ("sugarwhirl-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(n++));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    return base.string();
}

LogCapture::LogCapture() {
    // The sink captures this object, so the destructor must put the old one back. Nested captures
    // therefore have to end in reverse order.
    old_ = eng::setLogSink([this](const std::string& l) { lines_.push_back(l); });
}
LogCapture::~LogCapture() {
    eng::setLogSink(old_);
}

bool LogCapture::contains(const std::string& t) const {
    return find(t) >= 0;
}

// Counts lines, not occurrences: a line holding the text twice adds one.
int LogCapture::count(const std::string& t) const {
    int c = 0;
    for (auto& l : lines_) c += l.find(t) != std::string::npos;
    return c;
}

// Gives the index of the first matching line, or -1. A negative start is taken as 0, and one past
// the end finds nothing.
int LogCapture::find(const std::string& t, int from) const {
    for (size_t i = static_cast<size_t>(std::max(0, from)); i < lines_.size(); ++i)
        if (lines_[i].find(t) != std::string::npos) return static_cast<int>(i);
    return -1;
}

Harness::Harness(const std::string& device, bool landscape, std::optional<eng::Size> frame) {
    startup::HostOptions o;
    auto p = startup::platformForDevice(device, landscape);
    // An unknown device name falls back to the default platform. A given frame size then replaces
    // the platform's own.
    o.platform = p ? *p : G::Platform{};
    if (frame) o.platform.frame = *frame;
    o.headless = true;
    // SW_HARNESS_RENDERER=opengl (or opengles2) plays in a window with that renderer instead,
    // under a display (xvfb-run), to check its drawing by parts.
    if (const char* r = std::getenv("SW_HARNESS_RENDERER")) {
        std::string name = r;
        if (name == "opengl" || name == "opengles2") {
            o.headless = false;
            o.windowScale = 1;
            o.renderer =
                name == "opengl" ? startup::RendererKind::OpenGL : startup::RendererKind::OpenGLES2;
        }
    }
    o.recordingAudio = true;
    o.resourceRoot = resourceRoot();
    writable_ = makeTempDir("data");
    o.writableFolder = writable_;
    o.recordUrls = true;
    options_ = o;
    // Saved pictures stay in the test's own folder, never in the user's Pictures (which the
    // start of a run also tidies).
    native::settings::set("pictures.folder", writable_ + "/pictures");
    host_ = std::make_unique<startup::AppHost>(o);
}

Harness::~Harness() {
    // The host goes first, so its folder still exists while it shuts down.
    host_.reset();
    std::filesystem::remove_all(writable_);
}

bool Harness::boot(const startup::SceneFactory& first) {
    return host_->start(first);
}

bool Harness::relaunch(const startup::SceneFactory& first) {
    // The old host is destroyed before the new one is built, so two never exist together. The
    // writable folder stays, so saved files carry over.
    host_.reset();
    host_ = std::make_unique<startup::AppHost>(options_);
    return host_->start(first);
}

// Null when no scene runs, when it has no children, or when its first child is not a Layer.
LayerPtr Harness::root() const {
    auto s = scene();
    return s && !s->getChildren().empty()
               ? std::dynamic_pointer_cast<Layer>(s->getChildren().front())
               : nullptr;
}

bool Harness::touch(eng::TouchPhase p, float x, float y, int id) {
    return eng::Director::get().dispatchTouch(id, p, eng::Vec2(x, y));
}

void Harness::tap(float x, float y) {
    touch(eng::TouchPhase::Began, x, y);
    // A frame passes while the finger is down. None follows the end, so the caller steps on to see
    // later effects.
    frame();
    touch(eng::TouchPhase::Ended, x, y);
}

void Harness::drag(float x1, float y1, float x2, float y2, double seconds) {
    touch(eng::TouchPhase::Began, x1, y1);
    // Rounded to the nearest frame and at least one, so zero seconds still makes one move. With
    // four frames t runs 0.25, 0.5, 0.75, 1, and the last move reaches the end point.
    int frames = std::max(1, static_cast<int>(seconds / eng::Director::kFrame + 0.5));
    for (int i = 1; i <= frames; ++i) {
        frame();
        float t = static_cast<float>(i) / frames;
        touch(eng::TouchPhase::Moved, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    }
    touch(eng::TouchPhase::Ended, x2, y2);
}

std::string Harness::sceneName() const {
    auto s = scene();
    return s ? s->name : std::string();
}

eng::RecordingAudio& Harness::audio() const {
    // The reference cast throws if the audio is of another kind, so this relies on the
    // recordingAudio option set in the constructor.
    return dynamic_cast<eng::RecordingAudio&>(eng::Audio::get());
}

bool Harness::screenshot(const std::string& path) {
    return eng::Director::get().saveScreenshot(path);
}

double Harness::nonBlankFraction() {
    auto& d = eng::Director::get();
    d.drawFrame(true);
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    if (!d.readPixels(px, w, h) || px.empty()) return 0;
    size_t n = 0;
    // The mask drops the top byte, so 0xFF000000 counts as blank. A failed read gives 0 above.
    for (uint32_t p : px) n += (p & 0xFFFFFF) != 0;
    return static_cast<double>(n) / px.size();
}

std::vector<std::string> playthroughScripts(const std::string& folder) {
    std::vector<std::string> scripts;
    for (auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().extension() == ".txt") scripts.push_back(e.path().string());
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

}  // namespace testing_support
