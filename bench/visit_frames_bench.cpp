// Frame times of the four ladies' whole visits (the visit playthrough's steps, written for the
// device by tests/playthroughs/gen/visit_script.py) with the software renderer, drawn as the
// player draws them (by parts, when something changed), per frame size one line:
//   visit-frames WxH frames=N over8=N over16=N over33=N worst=MS peak=MB
// over8/16/33: frames that took longer than 8, 16.7 and 33.3 ms (game step and drawing); peak:
// the run's peak resident memory. Each frame size plays in a process of its own, so that its
// peak is its own. Run through scripts/bench (two cores).
//   bench_visit_frames_bench [ASSET_ROOT] [--size WxH]... [--slow MS] [--totals] [--shots DIR]
// --slow lists every frame over MS with its scene, the time of its step and of its drawing and
// the part of the frame it redrew; --totals the time all steps and all drawing took.
// The player draws at most 60 frames a second and the worker decodes in between; so while the
// worker has something to do, each frame here also takes its 1/60 s, and otherwise the next
// frame follows at once.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/timing.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/worker.h"
#include "shell/startup/app_host.h"
#include "shell/startup/game_entry.h"
#include "shell/startup/script.h"

namespace {
using bench_support::Clock;
using bench_support::ms;
using bench_support::peakResidentMb;

struct FrameSize {
    int w, h;
    // The emulated device whose layout the frame shows.
    const char* device;
};

// The tablet's layout at its own frame and at half of it; the 4-inch phone's.
const FrameSize kSizes[] = {{1536, 2048, "ipad"}, {768, 1024, "ipad"}, {640, 1136, "iphone5"}};

std::string g_sourceDir = SW_SOURCE_DIR;
std::string g_shots;
double g_slowMs = -1;
bool g_totals = false;

// The visit playthrough for a device, from its generator; shot lines only with --shots.
std::string visitScript(const std::string& device) {
    std::string cmd =
        "python3 '" + g_sourceDir + "/tests/playthroughs/gen/visit_script.py' visit " + device;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {};
    std::string text, line;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) text.append(buf, n);
    if (pclose(p) != 0) return {};
    std::string kept;
    for (char c : text) {
        if (c != '\n') {
            line += c;
            continue;
        }
        if (!g_shots.empty() || line.rfind("shot ", 0) != 0) kept += line + "\n";
        line.clear();
    }
    return kept;
}

// Plays the visits at one frame size and prints its line; the exit status says whether the
// script went through.
int playAt(const FrameSize& size, const std::string& root) {
    std::string script = visitScript(size.device);
    if (script.empty()) {
        std::fprintf(stderr, "visit-frames: cannot write the visit script for %s\n", size.device);
        return 1;
    }
    std::vector<std::string> errors;
    auto commands = startup::parseScript(script, &errors);
    for (auto& e : errors) std::fprintf(stderr, "visit script: %s\n", e.c_str());
    startup::HostOptions o;
    o.platform = *startup::platformForDevice(size.device, false);
    o.platform.frame = eng::Size(static_cast<float>(size.w), static_cast<float>(size.h));
    o.headless = true;
    o.recordingAudio = false;
    o.resourceRoot = root;
    const std::string writable = "/tmp/sugarwhirl-visit-frames-bench";
    o.writableFolder = writable;
    std::error_code ec;
    std::filesystem::remove_all(writable, ec);
    std::filesystem::create_directories(writable + "/pictures", ec);
    setenv("SUGARWHIRL_PICTURES_FOLDER", (writable + "/pictures").c_str(), 1);
    eng::setLogSink([](const std::string&) {});
    startup::AppHost host(o);
    if (!host.start(startup::firstSceneFactory())) {
        std::fprintf(stderr, "visit-frames: the game did not start\n");
        return 1;
    }
    auto& d = eng::Director::get();
    d.drawFrame(true);
    // As the player plays in real time.
    d.setPlaysInRealTime(true);
    startup::ScriptRunner runner(host, std::move(commands), g_shots);
    std::vector<eng::DrawOp> ops;
    if (std::getenv("VISIT_FRAMES_OPS")) d.setDrawRecorder(&ops);
    long frames = 0, over8 = 0, over16 = 0, over33 = 0;
    double worst = 0, stepping = 0, drawing = 0;
    while (true) {
        auto t0 = Clock::now();
        if (!runner.beforeFrame()) break;
        d.stepFrame();
        auto t1 = Clock::now();
        ops.clear();
        bool drawn = d.drawFrame();
        auto t2 = Clock::now();
        double t = ms(t0, t2);
        stepping += ms(t0, t1);
        drawing += ms(t1, t2);
        ++frames;
        over8 += t > 8.0;
        over16 += t > 1000.0 / 60;
        over33 += t > 1000.0 / 30;
        worst = std::max(worst, t);
        if (eng::Worker::get().queued() > 0)
            std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));
        if (g_slowMs >= 0 && t > g_slowMs) {
            auto scene = d.getRunningScene();
            long px = 0;
            if (drawn)
                for (const SDL_Rect& r : d.lastRedrawnRects()) px += static_cast<long>(r.w) * r.h;
            std::printf(
                "  slow frame %ld at %.2f s in %s: %.1f ms (step %.1f, draw %.1f, %s%.0f%% "
                "redrawn; %d draws, %.1f frames' pixels covered, %.1f blended)\n",
                frames, d.gameTime(), scene ? scene->name.c_str() : "none", t, ms(t0, t1),
                ms(t1, t2), drawn ? "" : "not drawn, ",
                100.0 * px / (static_cast<double>(size.w) * size.h), d.lastFrameStats().drawCalls,
                d.lastFrameStats().pixelsCovered / (static_cast<double>(size.w) * size.h),
                d.lastFrameStats().pixelsBlended / (static_cast<double>(size.w) * size.h));
            for (const eng::DrawOp& op : ops)
                std::printf("    op %d tex %p %s dst %.0f,%.0f %.0fx%.0f\n", op.kind,
                            (void*)op.texture, op.blend == SDL_BLENDMODE_NONE ? "opaque" : "blend",
                            op.dst.x, op.dst.y, op.dst.w, op.dst.h);
        }
    }
    int failures = runner.failures() + static_cast<int>(errors.size());
    std::printf(
        "visit-frames %dx%d frames=%ld over8=%ld over16=%ld over33=%ld worst=%.1f "
        "peak=%.1f\n",
        size.w, size.h, frames, over8, over16, over33, worst, peakResidentMb());
    if (g_totals)
        std::printf("  in all: %.0f ms of game steps, %.0f ms of drawing\n", stepping, drawing);
    if (failures) std::printf("  (%d steps of the visit went wrong)\n", failures);
    std::fflush(stdout);
    return failures ? 1 : 0;
}
}  // namespace

int main(int argc, char** argv) {
    std::string root = ".";
    std::vector<FrameSize> sizes;
    std::vector<std::string> devices;  // keeps the device names of --size alive
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--size" && i + 1 < argc) {
            int w = 0, h = 0;
            if (std::sscanf(argv[++i], "%dx%d", &w, &h) != 2 || w < 64 || h < 64) {
                std::fprintf(stderr, "--size takes WxH, such as 768x1024\n");
                return 2;
            }
            // A frame as wide as a phone's shows the 4-inch phone, a wider one the tablet.
            sizes.push_back({w, h, w * 1136 == h * 640 ? "iphone5" : "ipad"});
        } else if (a == "--slow" && i + 1 < argc) {
            g_slowMs = std::atof(argv[++i]);
        } else if (a == "--totals") {
            g_totals = true;
        } else if (a == "--shots" && i + 1 < argc) {
            g_shots = argv[++i];
        } else {
            root = a;
        }
    }
    if (sizes.empty()) sizes.assign(std::begin(kSizes), std::end(kSizes));
    int status = 0;
    for (const FrameSize& s : sizes) {
        std::fflush(stdout);
        pid_t child = fork();
        if (child < 0) {
            std::perror("fork");
            return 1;
        }
        if (child == 0) _exit(playAt(s, root));
        int st = 0;
        waitpid(child, &st, 0);
        if (!WIFEXITED(st) || WEXITSTATUS(st) != 0) status = 1;
    }
    return status;
}
