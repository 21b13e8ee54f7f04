// How often a child tapping at random gets through the grown-ups' gate: the gate is opened on
// the home screen again and again, on every device class in both orientations, and tapped at
// points drawn uniformly over the whole frame until it closes; an opening that lets its address
// go counts as passed. Prints one line, "gate-random-pass openings=N passed=M". The gate is
// meant to let through at most one opening in a hundred. Run through scripts/bench.
//
//     bench_gate_bench [ASSET_ROOT] [--openings N] [--seed S]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "engine/director.h"
#include "engine/log.h"
#include "popups/grownup_gate.h"
#include "shell/startup/app_host.h"
#include "shell/startup/game_entry.h"

namespace {

struct Frame {
    const char* device;
    bool landscape;
};
const Frame kFrames[] = {{"iphone4", false}, {"iphone5", false}, {"ipad", false},
                         {"iphone4", true},  {"iphone5", true},  {"ipad", true}};

// A child's taps: a finger down and up a frame later, at no particular pace.
void tapAt(eng::Vec2 p, std::mt19937& rng) {
    auto& d = eng::Director::get();
    d.dispatchTouch(0, eng::TouchPhase::Began, p);
    d.stepFrame();
    d.dispatchTouch(0, eng::TouchPhase::Ended, p);
    d.advance(std::uniform_real_distribution<double>(0.05, 0.5)(rng));
}

}  // namespace

int main(int argc, char** argv) {
    std::string root = ".";
    long openings = 12000;
    unsigned seed = 28;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--openings" && i + 1 < argc)
            openings = std::max(1L, std::atol(argv[++i]));
        else if (a == "--seed" && i + 1 < argc)
            seed = static_cast<unsigned>(std::atol(argv[++i]));
        else
            root = a;
    }
    eng::setLogSink([](const std::string&) {});
    std::mt19937 rng(seed);
    grownup_gate::seedQuestions(seed);
    long opened = 0, passed = 0;
    const long perFrame =
        (openings + std::size(kFrames) - 1) / static_cast<long>(std::size(kFrames));
    for (const Frame& f : kFrames) {
        startup::HostOptions o;
        o.platform = *startup::platformForDevice(f.device, f.landscape);
        o.headless = true;
        o.recordingAudio = true;
        o.resourceRoot = root;
        o.writableFolder = "/tmp/sugarwhirl-bench-gate";
        startup::AppHost host(o);
        if (!host.start(startup::firstSceneFactory())) {
            std::fprintf(stderr, "the game did not start on %s\n", f.device);
            return 1;
        }
        auto& d = eng::Director::get();
        d.advance(3);  // the ladies have come in
        for (long n = 0; n < perFrame; ++n) {
            bool through = false;
            grownup_gate::ask("the random test", [&through] { through = true; });
            d.advance(0.3);
            if (!grownup_gate::openGate()) {
                std::fprintf(stderr, "the gate did not open on %s\n", f.device);
                return 1;
            }
            ++opened;
            eng::Rect view = d.viewRect();
            for (int taps = 0; grownup_gate::openGate() && taps < 10000; ++taps)
                tapAt({std::uniform_real_distribution<float>(view.minX(), view.maxX())(rng),
                       std::uniform_real_distribution<float>(view.minY(), view.maxY())(rng)},
                      rng);
            d.advance(0.5);
            if (through) ++passed;
        }
    }
    std::printf("gate-random-pass openings=%ld passed=%ld\n", opened, passed);
    return 0;
}
