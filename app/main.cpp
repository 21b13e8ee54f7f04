// The desktop player: runs the game in a window (or headless) as any device class and
// platform, optionally driven by a script that taps, drags and takes screenshots.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/player_paths.h"
#include "app/player_window.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/log_value.h"
#include "native/io/http.h"
#include "native/settings.h"
#include "shell/common.h"
#include "shell/startup/app_host.h"
#include "shell/startup/game_entry.h"
#include "shell/startup/script.h"

namespace {

// Goes to standard output both for --help and after an unknown option. The exit statuses listed at
// its end are the values main returns, so change the two together.
void usage() {
    std::puts(
        "usage: sugarwhirl [options]\n"
        "  --device desktop|iphone4|iphone5|ipad|android   device class and platform (default "
        "desktop)\n"
        "  --landscape                 landscape frame\n"
        "  --frame WxH                 any frame size in pixels\n"
        "  --scale F                   window scale (default: fit the display)\n"
        "  --fullscreen                start full screen (F11 switches while playing)\n"
        "  --renderer software|opengl|opengles2   the SDL renderer (default: the accelerated one)\n"
        "  --headless                  no window, software renderer, silent audio\n"
        "  --script FILE               run a script of taps, drags and shots, then quit\n"
        "  --shots DIR                 where the script's shots go\n"
        "  --trace                     one line per event on standard output\n"
        "  --verbose                   also show the sound and display libraries' own messages\n"
        "  --set KEY=VALUE             a setting (moregames.url, facebook.url, store.host,\n"
        "                              android.rating.url, pictures.folder; or for this run\n"
        "                              music, effects, ads, gate, analytics=on|off, "
        "links=ask|never)\n"
        "  --assets DIR                folder holding assets/iPhone (default: next to the "
        "program,\n"
        "                              or PREFIX/share/sugarwhirl when installed)\n"
        "  --writable DIR              the folder the game writes to\n"
        "  --version                   the game's version\n"
        "  --help                      this text\n"
        "Keys: F11 switches full screen; Escape leaves full screen, and in a window closes what\n"
        "  is open (a question, a popup, the grown-ups' gate) or asks whether to quit.\n"
        "Exit status: 0 the game was quit (or a script played through), 1 it could not start\n"
        "  or a script line failed, 2 a wrong option or script, 3 no display to play on.");
}

// The game's icon on the window, from the installed or built icon pictures.
void setWindowIcon(SDL_Window* window, const std::string& resourceRoot) {
    if (!window) return;
    std::string file = player::findIcon(resourceRoot, 64);
    if (file.empty()) return;
    if (SDL_Surface* icon = IMG_Load(file.c_str())) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    } else {
        cclog("cannot read the window icon %s: %s", eng::logValue(file).c_str(), IMG_GetError());
    }
}

// Whether a window can be shown at all: a display is named, or SDL is told where to draw.
bool displayAvailable() {
#if defined(__linux__) || defined(__FreeBSD__)
    // A variable that is set but empty counts as unset, so DISPLAY="" is no display.
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    // When SDL_VIDEODRIVER is set it decides alone: "dummy" with DISPLAY=:0 still gives false,
    // because that driver shows nothing on the display.
    if (set("SDL_VIDEODRIVER")) {
        std::string driver = std::getenv("SDL_VIDEODRIVER");
        return driver != "offscreen" && driver != "dummy";
    }
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
#else
    // No such variables are checked on other systems; main finds out from whether the host got a
    // window.
    return true;
#endif
}

// The sound and display libraries write to standard error themselves (ALSA without a sound
// card, a missing runtime folder); unless asked for, that goes nowhere while they start.
class QuietStandardError {
  public:
    // Works on descriptor 2 rather than on the stderr stream, so it also silences libraries that
    // write to the descriptor directly. The flush first sends text already buffered to its real
    // destination.
    explicit QuietStandardError(bool quiet) {
        if (!quiet) return;
        std::fflush(stderr);
        saved_ = dup(2);
        int null = open("/dev/null", O_WRONLY);
        // A failure part way leaves standard error as it was. The extra descriptor can be closed
        // at once, since descriptor 2 keeps /dev/null open by itself.
        if (saved_ < 0 || null < 0 || dup2(null, 2) < 0) restore();
        if (null >= 0) close(null);
    }
    ~QuietStandardError() { restore(); }
    // May be called more than once: main calls it as soon as the host is built and the destructor
    // calls it again, finding saved_ at -1. The flush comes before the switch back so that text
    // buffered while quiet does not appear afterwards.
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        saved_ = -1;
    }

  private:
    // The copy of the original descriptor 2 while it is redirected; -1 when there is nothing to
    // put back.
    int saved_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
    std::string device = "desktop", script, shots, assets, writable, frame;
    bool landscape = false, headless = false, trace = false, fullscreen = false, verbose = false;
    float scale = 0;
    startup::RendererKind renderer = startup::RendererKind::Auto;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* name) -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "sugarwhirl: %s needs a value\n", name);
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--device")
            device = value("--device");
        else if (a == "--landscape")
            landscape = true;
        else if (a == "--frame")
            frame = value("--frame");
        else if (a == "--scale")
            scale = std::strtof(value("--scale").c_str(), nullptr);
        else if (a == "--headless")
            headless = true;
        else if (a == "--fullscreen")
            fullscreen = true;
        else if (a == "--script")
            script = value("--script");
        else if (a == "--shots")
            shots = value("--shots");
        else if (a == "--trace")
            trace = true;
        else if (a == "--verbose")
            verbose = true;
        else if (a == "--assets")
            assets = value("--assets");
        else if (a == "--writable")
            writable = value("--writable");
        else if (a == "--set") {
            if (!native::settings::setFromAssignment(value("--set"))) {
                std::fprintf(stderr, "sugarwhirl: --set takes KEY=VALUE\n");
                return 2;
            }
        } else if (a == "--renderer") {
            std::string r = value("--renderer");
            if (r == "software")
                renderer = startup::RendererKind::Software;
            else if (r == "opengl")
                renderer = startup::RendererKind::OpenGL;
            else if (r == "opengles2")
                renderer = startup::RendererKind::OpenGLES2;
            else {
                std::fprintf(stderr, "sugarwhirl: unknown renderer %s\n", eng::logValue(r).c_str());
                return 2;
            }
        } else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else if (a == "--version") {
            std::printf("sugarwhirl %s\n", SW_GAME_VERSION);
            return 0;
        } else {
            std::fprintf(stderr, "sugarwhirl: unknown option %s\n", eng::logValue(a).c_str());
            usage();
            return 2;
        }
    }

    auto platform = startup::platformForDevice(device, landscape);
    if (!platform) {
        std::fprintf(stderr, "sugarwhirl: unknown device %s\n", eng::logValue(device).c_str());
        return 2;
    }
    if (!frame.empty()) {
        int w = 0, h = 0;
        if (std::sscanf(frame.c_str(), "%dx%d", &w, &h) != 2 || w < 64 || h < 64 || w > 8192 ||
            h > 8192) {
            std::fprintf(stderr, "sugarwhirl: --frame takes WxH, such as 768x1024\n");
            return 2;
        }
        platform->frame = eng::Size(static_cast<float>(w), static_cast<float>(h));
    }

    std::vector<startup::ScriptCommand> commands;
    if (!script.empty()) {
        std::vector<std::string> errors;
        auto loaded = startup::loadScript(script, errors);
        for (auto& e : errors) std::fprintf(stderr, "sugarwhirl: %s\n", e.c_str());
        if (!loaded) return 2;
        commands = std::move(*loaded);
    }

    const std::string noDisplay =
        player::noDisplayMessage(player::inSourceTree(player::programDir(argv[0])));
    if (!headless && !displayAvailable()) {
        std::fprintf(stderr, "%s\n", noDisplay.c_str());
        return 3;
    }

    eng::setTraceEnabled(trace);
    startup::HostOptions opt;
    opt.platform = *platform;
    opt.headless = headless;
    opt.windowScale = scale;
    opt.renderer = renderer;
    opt.recordingAudio = false;
    opt.resourceRoot =
        assets.empty() ? player::findResourceRoot(player::programDir(argv[0])) : assets;
    opt.writableFolder = writable;
    opt.recordUrls = headless;
    Uint32 startTicks = SDL_GetTicks();
    QuietStandardError quiet(!verbose);
    startup::AppHost host(opt);
    quiet.restore();
    if (!headless && !host.window()) {
        std::fprintf(stderr, "%s\n", noDisplay.c_str());
        return 3;
    }
    if (!host.ok()) {
        std::fprintf(stderr, "sugarwhirl: no renderer could be made\n");
        return 1;
    }
    if (!host.start(startup::firstSceneFactory())) return 1;
    auto& d = eng::Director::get();
    d.drawFrame(true);
    cclog("renderer %s, first frame after %u ms", host.rendererName(), SDL_GetTicks() - startTicks);

    std::unique_ptr<startup::ScriptRunner> runner;
    if (!shots.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(shots, ec);
        if (ec)
            std::fprintf(stderr, "cannot make the shots folder %s: %s\n",
                         eng::logValue(shots).c_str(), ec.message().c_str());
    }
    if (!script.empty())
        runner = std::make_unique<startup::ScriptRunner>(host, std::move(commands), shots);

    if (headless) {
        // As fast as the machine goes: game time only.
        while (!d.isEndRequested()) {
            if (runner) {
                if (!runner->beforeFrame()) break;
            } else {
                cclog("headless run without a script: nothing to do");
                break;
            }
            d.stepFrame();
            // Game time runs far ahead of the clock here; give the network real time to answer.
            if (native::pendingHttpRequests() > 0) SDL_Delay(1);
        }
        return runner ? (runner->failures() > 0 ? 1 : 0) : 0;
    }

    setWindowIcon(host.window(), opt.resourceRoot);
    // Played in real time, a frame never waits for a picture being decoded.
    d.setPlaysInRealTime(true);
    player::PlayerWindow window(host);
    if (fullscreen) window.setFullscreen(true);
    Uint64 freq = SDL_GetPerformanceFrequency(), last = SDL_GetPerformanceCounter();
    double lag = 0;
    while (!d.isEndRequested()) {
        SDL_Event e;
        // In the background the game stands still: wait for the window to come back.
        bool waiting = window.inBackground() && !runner;
        if (waiting) SDL_WaitEventTimeout(nullptr, 250);
        while (SDL_PollEvent(&e)) {
            if (window.handle(e)) continue;
            switch (e.type) {
                case SDL_QUIT:
                    d.end();
                    break;
                case SDL_RENDER_TARGETS_RESET:
                case SDL_RENDER_DEVICE_RESET:
                    // The GPU lost its textures: every picture is rebuilt from the pixels kept in
                    // memory.
                    d.renderTargetsLost();
                    break;
                default:
                    break;
            }
        }
        if (waiting) {
            // Still shown when only the focus went elsewhere: redraw what a resize or an
            // exposure asks for, without moving game time.
            d.drawFrame();
            last = SDL_GetPerformanceCounter();
            lag = 0;
            continue;
        }
        Uint64 now = SDL_GetPerformanceCounter();
        lag += static_cast<double>(now - last) / freq;
        last = now;
        if (lag > 0.25) lag = 0.25;
        while (lag >= eng::Director::kFrame) {
            if (runner && !runner->beforeFrame()) d.end();
            d.stepFrame();
            lag -= eng::Director::kFrame;
        }
        if (!d.drawFrame()) SDL_Delay(2);
    }
    return runner && runner->failures() > 0 ? 1 : 0;
}
