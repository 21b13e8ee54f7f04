// The browser's host: the game in a page, around the same start-up as the desktop player.
// The page is the window (the canvas fills it and follows its size at the device's pixel
// ratio), the first finger is the touch, the mouse works as on the desktop, the browser's back
// is the back key, and the writable folders live in the browser's storage (the page mounts
// them from IndexedDB before the game starts and keeps them in step with it).
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <strings.h>
#include <sys/stat.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/player_window.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/worker.h"
#include "native/dialog.h"
#include "native/settings.h"
#include "native/utils.h"
#include "popups/grownup_gate.h"
#include "shell/common.h"
#include "shell/screen.h"
#include "shell/startup/app_host.h"
#include "shell/startup/game_entry.h"
#include "shell/startup/script.h"
#include "web/page_files.h"
#include "web/page_frame.h"

namespace {

// Where the page keeps what the game writes: one folder mounted from IndexedDB.
constexpr const char* kKept = "/data";

struct Page {
    std::unique_ptr<startup::AppHost> host;
    std::unique_ptr<player::PlayerWindow> window;
    bool touching = false;
    SDL_FingerID finger = 0;
    eng::Vec2 lastTouch;
    double last = 0, lag = 0;
    long frames = 0;
};

Page* g_page = nullptr;

eng::Vec2 fingerToWorld(const SDL_TouchFingerEvent& f) {
    int w = 0, h = 0;
    SDL_GetWindowSize(g_page->host->window(), &w, &h);
    return g_page->host->windowToWorld(static_cast<int>(std::lround(f.x * w)),
                                       static_cast<int>(std::lround(f.y * h)));
}

// The first finger down is the game's one touch; any other finger is refused until it lifts.
void handleFinger(const SDL_Event& e) {
    Page& p = *g_page;
    auto& d = eng::Director::get();
    const SDL_TouchFingerEvent& f = e.tfinger;
    if (e.type == SDL_FINGERDOWN) {
        if (p.touching || p.window->inBackground()) return;
        p.touching = true;
        p.finger = f.fingerId;
        p.lastTouch = fingerToWorld(f);
        d.dispatchTouch(0, eng::TouchPhase::Began, p.lastTouch);
        return;
    }
    if (!p.touching || f.fingerId != p.finger) return;
    p.lastTouch = fingerToWorld(f);
    if (e.type == SDL_FINGERMOTION) {
        d.dispatchTouch(0, eng::TouchPhase::Moved, p.lastTouch);
    } else {
        p.touching = false;
        d.dispatchTouch(0, eng::TouchPhase::Ended, p.lastTouch);
    }
}

bool isMouse(const SDL_Event& e) {
    return e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP ||
           e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEWHEEL;
}

Uint32 mouseWhich(const SDL_Event& e) {
    return e.type == SDL_MOUSEMOTION  ? e.motion.which
           : e.type == SDL_MOUSEWHEEL ? e.wheel.which
                                      : e.button.which;
}

void frame() {
    Page& p = *g_page;
    auto& d = eng::Director::get();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_FINGERDOWN || e.type == SDL_FINGERMOTION || e.type == SDL_FINGERUP) {
            handleFinger(e);
            continue;
        }
        // What SDL or the browser makes of a touch as a mouse is the same finger again.
        if (isMouse(e) && mouseWhich(e) == SDL_TOUCH_MOUSEID) continue;
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_SHOWN)) {
            // A hidden tab is a minimised window: the game goes to the background.
            SDL_Event as = e;
            as.window.event = e.window.event == SDL_WINDOWEVENT_HIDDEN ? SDL_WINDOWEVENT_MINIMIZED
                                                                       : SDL_WINDOWEVENT_RESTORED;
            if (as.window.event == SDL_WINDOWEVENT_MINIMIZED) p.touching = false;
            p.window->handle(as);
            continue;
        }
        if (p.window->handle(e)) continue;
        if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET)
            d.renderTargetsLost();
    }
    const double now = emscripten_get_now() / 1000.0;
    if (p.window->inBackground()) {
        p.last = now;
        p.lag = 0;
        return;
    }
    p.lag = std::min(0.25, p.lag + (now - p.last));
    p.last = now;
    while (p.lag >= eng::Director::kFrame) {
        d.stepFrame();
        p.lag -= eng::Director::kFrame;
    }
    if (d.drawFrame()) ++p.frames;
}

void makeFolder(const std::string& path) {
    mkdir(path.c_str(), 0755);
}

// A world point in CSS pixels of the page, as "X Y".
const char* worldToPage(eng::Vec2 world) {
    static std::string answer;
    auto& d = eng::Director::get();
    eng::Rect view = d.viewRect();
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(g_page->host->window(), &ww, &wh);
    SDL_GetRendererOutputSize(g_page->host->renderer(), &ow, &oh);
    SDL_Rect vp = g_page->window->fitted();
    const float u = (world.x - view.origin.x) / view.size.width;
    const float v = 1 - (world.y - view.origin.y) / view.size.height;
    const float x = (vp.x + u * vp.w) * ww / std::max(ow, 1);
    const float y = (vp.y + v * vp.h) * wh / std::max(oh, 1);
    answer = std::to_string(x) + " " + std::to_string(y);
    return answer.c_str();
}

eng::Vec2 centre(const eng::Rect& r) {
    return eng::Vec2(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
}

}  // namespace

extern "C" {

// The browser's back button (the page keeps one history entry of its own to catch it).
EMSCRIPTEN_KEEPALIVE void sugarwhirl_back() {
    if (g_page && g_page->host) g_page->host->backKey();
}

// Frames drawn so far (the tests and the benchmark watch it).
EMSCRIPTEN_KEEPALIVE int sugarwhirl_frames() {
    return g_page ? static_cast<int>(g_page->frames) : 0;
}

// Where the topmost visible picture drawn from an asset path has its centre, in CSS pixels of
// the page; "" when no such picture shows. The tests touch pictures through it, as the
// player's scripts do with tapimage.
EMSCRIPTEN_KEEPALIVE const char* sugarwhirl_picture_at(const char* path) {
    if (!g_page || !path) return "";
    auto n = startup::findTopmostDrawing(eng::Director::get().getRunningScene(), path);
    return n ? worldToPage(centre(startup::worldRect(*n))) : "";
}

// A point of the canvas in design units (origin at its lower left) in CSS pixels of the page.
EMSCRIPTEN_KEEPALIVE const char* sugarwhirl_canvas_at(float x, float y) {
    if (!g_page) return "";
    eng::Vec2 o = G::canvasOriginOr();
    return worldToPage(eng::Vec2(x + o.x, y + o.y));
}

// Where the grown-ups' gate is answered right, wrong or closed: the points to tap, in CSS pixels
// of the page, as "X Y;X Y;..."; "" when no gate is open.
EMSCRIPTEN_KEEPALIVE const char* sugarwhirl_gate_points(const char* how) {
    static std::string answer;
    answer.clear();
    if (!g_page || !how) return "";
    for (const eng::Vec2& p : grownup_gate::answerPoints(how)) {
        if (!answer.empty()) answer += ";";
        answer += worldToPage(p);
    }
    return answer.c_str();
}

// The centre of the open dialog's button of that label (any case), or "".
EMSCRIPTEN_KEEPALIVE const char* sugarwhirl_dialog_button_at(const char* label) {
    const auto* top = native::DialogHost::get().top();
    if (!g_page || !top || !label) return "";
    auto buttons = native::DialogHost::get().buttons();
    for (size_t i = 0; i < top->buttons.size() && i < buttons.size(); ++i)
        if (strcasecmp(top->buttons[i].c_str(), label) == 0)
            return worldToPage(centre(buttons[i].box));
    return "";
}
}

int main(int argc, char** argv) {
    bool trace = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--set" && i + 1 < argc) {
            if (!native::settings::setFromAssignment(argv[++i]))
                cclog("page setting %s is not KEY=VALUE: ignored", argv[i]);
        } else if (a == "--trace") {
            trace = true;
        }
    }
    eng::setTraceEnabled(trace);
#ifdef SW_WEB_THREADS
    eng::Worker::setThreaded(true);
#else
    // No shared memory on this page: the worker's jobs run between frames.
    eng::Worker::setThreaded(false);
#endif
    // A touch reaches the game as a finger only, never again as a mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

    const std::string kept = kKept;
    makeFolder(kept + "/game");
    makeFolder(kept + "/config");
    makeFolder(kept + "/pictures");
    if (native::settings::get("pictures.folder").empty())
        native::settings::setFromAssignment("pictures.folder=" + kept + "/pictures");

    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    const int pageW = std::max(1, static_cast<int>(std::lround(cssW)));
    const int pageH = std::max(1, static_cast<int>(std::lround(cssH)));

    startup::HostOptions opt;
    opt.platform.target = G::Target::DesktopPlayer;
    opt.platform.frame = web::frameForPage(pageW, pageH);
    opt.headless = false;
    opt.recordingAudio = false;
    opt.resourceRoot = "/game";
    opt.writableFolder = kept + "/game";
    opt.configFolder = kept + "/config";
    opt.recordUrls = false;
    opt.windowWidth = pageW;
    opt.windowHeight = pageH;
    opt.highDensity = true;
    cclog("page %dx%d CSS pixels plays the frame %.0fx%.0f, %s", pageW, pageH,
          opt.platform.frame.width, opt.platform.frame.height,
          eng::Worker::threaded() ? "with a worker thread" : "jobs between frames");

    g_page = new Page;
    g_page->host = std::make_unique<startup::AppHost>(opt);
    web::installPageFiles();
    // A grown-up's copy of a picture is the browser's download of the file.
    native::Utils::sharedUtils().setPictureHandOut([](const std::string& path) {
        // clang-format off
        return EM_ASM_INT({
            var path = UTF8ToString($0);
            try {
                var data = FS.readFile(path);
                var png = path.toLowerCase().endsWith(".png");
                var url = URL.createObjectURL(new Blob([data], {type: png ? "image/png" : "image/jpeg"}));
                var a = document.createElement("a");
                a.href = url;
                a.download = path.split("/").pop();
                document.body.appendChild(a);
                a.click();
                a.remove();
                setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
                window.sugarwhirlHandedOut = a.download;
                return 1;
            } catch (e) {
                console.log("the picture could not be handed out: " + e);
                return 0;
            }
        }, path.c_str()) != 0;
        // clang-format on
    });
    if (!g_page->host->ok() || !g_page->host->start(startup::firstSceneFactory())) {
        cclog("the game could not start in this page");
        return 1;
    }
    web::mapWaitsForItsPackage();
    auto& d = eng::Director::get();
    d.setPlaysInRealTime(true);
    g_page->window = std::make_unique<player::PlayerWindow>(*g_page->host);
    d.drawFrame(true);
    g_page->frames = 1;
    cclog("renderer %s, first frame", g_page->host->rendererName());
    EM_ASM({
        if (Module.sugarwhirlStarted) Module.sugarwhirlStarted();
    });
    g_page->last = emscripten_get_now() / 1000.0;
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}
