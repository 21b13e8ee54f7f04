// Resident memory over twenty whole visits on an emulated iPad: home -> map -> spa -> makeup
// (eyeshadow painted) -> dress-up (a dress) -> kitchen (a chocolate shape) -> show -> the
// camera's saved picture -> home. Per visit: the peak resident memory, the memory, live nodes
// and textures back on the home screen, and what went wrong on the way; the counts must come
// back to the first visit's and the memory stay flat. Frames are drawn as the player draws
// them (by parts, when something changed). Run through scripts/bench.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/support/face_cost.h"
#include "bench/support/timing.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/render_texture.h"
#include "engine/texture.h"
#include "scenes/dress/lady_figure.h"
#include "scenes/dress/scene_dress.h"
#include "scenes/makeup/scene_makeup.h"
#include "scenes/show/scene_show.h"
#include "shell/startup/app_host.h"
#include "shell/startup/game_entry.h"
#include "shell/startup/script.h"

namespace {

using bench_support::peakResidentMb;
using bench_support::resetPeakResident;
using bench_support::residentMb;

// The home screen to the makeup room's second bench page (the eyeshadow applicator's).
const char* const kToMakeup = R"(
wait 3
tap 620 323
wait 1
tap 620 323
wait 8
tapimage map/button/spa.png
wait 8
drag 600 200 40 200 0.4
wait 1.6
drag 600 200 40 200 0.4
wait 1.6
drag 600 200 40 200 0.4
wait 1.6
drag 600 200 40 200 0.4
wait 1.6
tapimage menu/29a.png
wait 8
drag 600 200 40 200 0.4
wait 1.6
)";

// Back to the first page, hair and earrings, the dress-up room (a dress).
const char* const kToDress = R"(
drag 40 200 600 200 0.4
wait 1.6
tapimage makeup/hair/0.png
wait 1
tapimage makeup/hair/icon/1.png
wait 0.5
drag 600 200 40 200 0.4
wait 1.6
drag 600 200 40 200 0.4
wait 1.6
drag 600 200 40 200 0.4
wait 1.6
drag 600 200 40 200 0.4
wait 1.6
drag 600 200 40 200 0.4
wait 1.6
tapimage makeup/earrings/0.png
wait 1
tapimage makeup/earrings/icon/1.png
wait 0.5
tapimage menu/29a.png
wait 8
tapimage menu/dress/3.png
wait 1
tapimage dress/icons/dress/1.png
wait 2.5
shot visit-dress
)";

// The kitchen (a heart shape on area 1), the show.
const char* const kToShow = R"(
tapimage menu/19.png
wait 1
drag 560 130 60 130 0.3
wait 0.8
drag 560 130 60 130 0.3
wait 0.8
drag 560 130 60 130 0.3
wait 0.8
tapimage menu/29a.png
wait 8
tapimage chocolate/button/1-3.png
wait 0.5
tapimage menu/chocolateMake/1.png
wait 0.8
tapimage chocolate/icons/foodshape/3.png
wait 0.5
tapimage menu/chocolateMake/29a.png
wait 0.8
shot visit-kitchen
drag 560 130 60 130 0.3
wait 0.8
tapimage menu/29a.png
wait 8
shot visit-show
)";

// The camera's saved picture, and home.
const char* const kToHome = R"(
tapimage menu/11.png
wait 1
tapimage menu/7.png
wait 1
shot visit-camera
tapimage menu/share/2.png
wait 1
answer ok
wait 1
tapimage menu/11.png
wait 1
tapimage menu/8.png
wait 0.5
answer yes
wait 8
shot visit-home
)";

struct VisitFigures {
    std::string path;  // the scenes it went through
    double peakMb = 0, endMb = 0;
    double trimmedMb = 0;  // back home, once the allocator gave its free pages back
    long nodes = 0, textures = 0;
    int failures = 0;
    bool painted = false;
    int pictures = 0;  // saved pictures in the folder after it
};

// One frame as the player makes it: game time, then drawing what changed.
void frame(VisitFigures& v) {
    auto& d = eng::Director::get();
    d.stepFrame();
    d.drawFrame();
    auto scene = d.getRunningScene();
    std::string name = scene ? scene->name : "none";
    if (v.path.size() < name.size() ||
        v.path.compare(v.path.size() - name.size(), name.size(), name) != 0)
        v.path += (v.path.empty() ? "" : " ") + name;
}

// Pictures of the way (--shots DIR): the scripts' shot lines, kept only then.
std::string g_shots;

void runScript(startup::AppHost& host, const char* text, VisitFigures& v) {
    std::string kept;
    for (std::string line; const char c : std::string(text) + "\n") {
        if (c != '\n') {
            line += c;
            continue;
        }
        if (!g_shots.empty() || line.rfind("shot ", 0) != 0) kept += line + "\n";
        line.clear();
    }
    std::vector<std::string> errors;
    auto commands = startup::parseScript(kept, &errors);
    for (auto& e : errors) std::fprintf(stderr, "visit script: %s\n", e.c_str());
    startup::ScriptRunner runner(host, std::move(commands), g_shots);
    while (runner.beforeFrame()) frame(v);
    v.failures += runner.failures() + static_cast<int>(errors.size());
}

eng::Vec2 centreOf(const eng::Node& n) {
    eng::Size s = n.getContentSize();
    return n.convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
}

// The eyeshadow applicator lifted from the bench, its tip swept row by row over the eyeshadow
// surface (it shows the colour only on the lids).
void paintEyeshadow(VisitFigures& v) {
    auto& d = eng::Director::get();
    auto room = scene_makeup::current();
    auto applicator = room ? room->tool("eyeshadow-applicator") : nullptr;
    auto lids = room ? room->scratch(scene_makeup::TAG_EYESHADOW) : nullptr;
    if (!applicator || !lids) {
        ++v.failures;
        return;
    }
    float before = lids->getPercentageTransparent();
    eng::Vec2 finger = centreOf(*applicator);
    d.dispatchTouch(0, eng::TouchPhase::Began, finger);
    frame(v);
    // Straight up first, so that the bench lets the tool go instead of turning its page.
    for (int i = 0; i < 10; ++i) {
        finger.y += 4;
        d.dispatchTouch(0, eng::TouchPhase::Moved, finger);
        frame(v);
    }
    eng::Size s = lids->getContentSize();
    eng::Vec2 lo = lids->convertToWorldSpace({0, 0}),
              hi = lids->convertToWorldSpace({s.width, s.height});
    constexpr int kRows = 12, kSteps = 12;
    for (int row = 0; row <= kRows; ++row)
        for (int step = 0; step <= kSteps; ++step) {
            float fx = static_cast<float>(row % 2 ? kSteps - step : step) / kSteps;
            eng::Vec2 tip(lo.x + (hi.x - lo.x) * fx, lo.y + (hi.y - lo.y) * row / kRows);
            // The tip sits off the finger: the finger goes where the tip lands there.
            finger += tip - applicator->toolPoint;
            d.dispatchTouch(0, eng::TouchPhase::Moved, finger);
            frame(v);
        }
    d.dispatchTouch(0, eng::TouchPhase::Ended, finger);
    for (int i = 0; i < 60; ++i) frame(v);
    v.painted = lids->getPercentageTransparent() < before;
    if (!g_shots.empty()) d.saveScreenshot(g_shots + "/visit-makeup-painted.png");
    room.reset();
}

// What drawing the lady's made-up face costs in a whole frame: the median of whole frames with
// it shown, less the median with it hidden.
// With everyPainted, every painted surface of the face is first filled whole (the most a
// player can paint), and given back its own pixels afterwards. frameMs: a whole frame's time.
int countFiles(const std::string& dir) {
    std::error_code ec;
    int n = 0;
    for (auto it = std::filesystem::directory_iterator(dir, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        ++n;
    return n;
}
}  // namespace

int main(int argc, char** argv) {
    startup::HostOptions o;
    o.platform = *startup::platformForDevice("ipad", false);
    o.headless = true;
    o.recordingAudio = false;
    o.resourceRoot = ".";
    o.writableFolder = "/tmp/sugarwhirl-bench";
    int visits = 20;
    // bench_visits_bench [ASSET_ROOT] [--visits N] [--shots DIR]
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--visits" && i + 1 < argc)
            visits = std::max(1, std::atoi(argv[++i]));
        else if (a == "--shots" && i + 1 < argc)
            g_shots = argv[++i];
        else
            o.resourceRoot = a;
    }
    // The saved pictures go to a folder of the benchmark's own, emptied first.
    const std::string pictures = "/tmp/sugarwhirl-bench/pictures";
    std::error_code ec;
    std::filesystem::remove_all(pictures, ec);
    std::filesystem::create_directories(pictures, ec);
    setenv("SUGARWHIRL_PICTURES_FOLDER", pictures.c_str(), 1);
    eng::setLogSink([](const std::string&) {});
    startup::AppHost host(o);
    if (!host.start(startup::firstSceneFactory())) {
        std::fprintf(stderr, "the game did not start\n");
        return 1;
    }
    std::vector<VisitFigures> all;
    // The made-up face on the lady: as painted, every surface painted whole, the whole frame.
    double dressFaceMs = -1, showFaceMs = -1, dressFaceAllMs = -1, showFaceAllMs = -1,
           dressFrameMs = 0, showFrameMs = 0;
    for (int i = 0; i < visits; ++i) {
        VisitFigures v;
        resetPeakResident();
        runScript(host, kToMakeup, v);
        paintEyeshadow(v);
        runScript(host, kToDress, v);
        if (i == 0)
            if (auto room = scene_dress::current()) {
                {
                    auto c = bench_support::measureFaceCost(room->figure.lock(), false);
                    dressFaceMs = c.ms;
                    dressFrameMs = c.frameMs;
                }
                dressFaceAllMs = bench_support::measureFaceCost(room->figure.lock(), true).ms;
            }
        runScript(host, kToShow, v);
        if (i == 0)
            if (auto show = scene_show::current()) {
                {
                    auto c = bench_support::measureFaceCost(show->lady.lock(), false);
                    showFaceMs = c.ms;
                    showFrameMs = c.frameMs;
                }
                showFaceAllMs = bench_support::measureFaceCost(show->lady.lock(), true).ms;
            }
        runScript(host, kToHome, v);
        v.peakMb = peakResidentMb();
        v.endMb = residentMb();
        malloc_trim(0);
        v.trimmedMb = residentMb();
        v.nodes = static_cast<long>(eng::Node::liveCount());
        v.textures = static_cast<long>(eng::Texture::liveCount());
        v.pictures = countFiles(pictures);
        all.push_back(v);
    }
    std::printf("one visit (iPad, %d x %d): %s\n",
                static_cast<int>(eng::Director::get().outputWidth()),
                static_cast<int>(eng::Director::get().outputHeight()), all.front().path.c_str());
    std::printf("%5s %10s %10s %10s %7s %9s %9s %8s %8s\n", "visit", "peak MB", "home MB",
                "trimmed", "nodes", "textures", "pictures", "painted", "missed");
    for (size_t i = 0; i < all.size(); ++i) {
        const VisitFigures& v = all[i];
        std::printf("%5zu %10.1f %10.1f %10.1f %7ld %9ld %9d %8s %8d\n", i + 1, v.peakMb, v.endMb,
                    v.trimmedMb, v.nodes, v.textures, v.pictures, v.painted ? "yes" : "no",
                    v.failures);
    }
    const VisitFigures &a = all.front(), &b = all.back();
    double peak = 0;
    for (auto& v : all) peak = std::max(peak, v.peakMb);
    // The trend of the memory back home from the second visit on (the first fills the
    // allocator's pools): least squares, in MB a visit.
    double slope = 0;
    if (all.size() > 2) {
        double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (size_t i = 1; i < all.size(); ++i) {
            double x = static_cast<double>(i), y = all[i].trimmedMb;
            n += 1;
            sx += x;
            sy += y;
            sxx += x * x;
            sxy += x * y;
        }
        slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    }
    std::printf(
        "resident memory back home after 1 visit: %.1f MB, after %zu: %.1f MB (%+.1f %%); trimmed "
        "%.1f MB, "
        "%.1f MB, trend %+.2f MB a visit; peak of a visit %.1f MB\n",
        a.endMb, all.size(), b.endMb, (b.endMb / a.endMb - 1) * 100, a.trimmedMb, b.trimmedMb,
        slope, peak);
    std::printf(
        "the made-up face on the lady, in a whole frame (software renderer): %.2f ms of %.2f in "
        "the dress-up "
        "room, %.2f ms of %.2f on the show; every surface painted whole: %.2f ms, %.2f ms\n",
        dressFaceMs, dressFrameMs, showFaceMs, showFrameMs, dressFaceAllMs, showFaceAllMs);
    std::printf("live nodes after 1 visit: %ld, after %zu: %ld; live textures: %ld, %ld\n", a.nodes,
                all.size(), b.nodes, a.textures, b.textures);
    return 0;
}
