// Resident memory over twenty whole visits on an emulated iPad: home -> map -> spa -> makeup
// (eyeshadow painted) -> dress-up (a dress) -> kitchen (a chocolate shape) -> show -> the
// camera's saved picture -> home. Per visit: the peak resident memory, the memory, live nodes
// and textures back on the home screen, and what went wrong on the way; the counts must come
// back to the first visit's and the memory stay flat. Frames are drawn as the player draws
// them (by parts, when something changed). Run through scripts/bench.
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/texture.h"
#include "scenes/makeup/scene_makeup.h"
#include "shell/startup/app_host.h"
#include "shell/startup/game_entry.h"
#include "shell/startup/script.h"

namespace {
double residentMb() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The home screen to the makeup room's second bench page (the eyeshadow applicator's).
const char* const kToMakeup = R"(
wait 3
tap 522 430
wait 1
tap 522 430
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

// Back to the first page, hair and earrings, the dress-up room (a dress), the kitchen (a
// heart shape on area 1), the show, its camera's saved picture, and home.
const char* const kToHome = R"(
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

// The peak resident memory since the last reset (the kernel keeps it per process).
double peakResidentMb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}
void resetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

struct VisitFigures {
    std::string path;  // the scenes it went through
    double peakMb = 0, endMb = 0;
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
    if (v.path.size() < name.size() || v.path.compare(v.path.size() - name.size(), name.size(), name) != 0)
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
    eng::Vec2 lo = lids->convertToWorldSpace({0, 0}), hi = lids->convertToWorldSpace({s.width, s.height});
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

int countFiles(const std::string& dir) {
    std::error_code ec;
    int n = 0;
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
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
    for (int i = 0; i < visits; ++i) {
        VisitFigures v;
        resetPeakResident();
        runScript(host, kToMakeup, v);
        paintEyeshadow(v);
        runScript(host, kToHome, v);
        v.peakMb = peakResidentMb();
        v.endMb = residentMb();
        v.nodes = static_cast<long>(eng::Node::liveCount());
        v.textures = static_cast<long>(eng::Texture::liveCount());
        v.pictures = countFiles(pictures);
        all.push_back(v);
    }
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("one visit (iPad, %d x %d): %s\n", static_cast<int>(eng::Director::get().outputWidth()),
                static_cast<int>(eng::Director::get().outputHeight()), all.front().path.c_str());
    std::printf("%5s %10s %10s %7s %9s %9s %8s %8s\n", "visit", "peak MB", "home MB", "nodes", "textures", "pictures",
                "painted", "missed");
    for (size_t i = 0; i < all.size(); ++i) {
        const VisitFigures& v = all[i];
        std::printf("%5zu %10.1f %10.1f %7ld %9ld %9d %8s %8d\n", i + 1, v.peakMb, v.endMb, v.nodes, v.textures,
                    v.pictures, v.painted ? "yes" : "no", v.failures);
    }
    const VisitFigures &a = all.front(), &b = all.back();
    double peak = 0;
    for (auto& v : all) peak = std::max(peak, v.peakMb);
    std::printf("resident memory back home after 1 visit: %.1f MB, after %zu: %.1f MB (%+.1f %%); peak of a visit "
                "%.1f MB, of the run %.1f MB\n",
                a.endMb, all.size(), b.endMb, (b.endMb / a.endMb - 1) * 100, peak, u.ru_maxrss / 1024.0);
    std::printf("live nodes after 1 visit: %ld, after %zu: %ld; live textures: %ld, %ld\n", a.nodes, all.size(),
                b.nodes, a.textures, b.textures);
    return 0;
}
