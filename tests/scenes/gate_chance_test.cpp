// A child tapping at random gets through the grown-ups' gate at most once in a hundred
// openings: the gate opened on the home screen again and again, on every device class in both
// orientations, and tapped at points drawn over the whole frame until it closes. The run is
// seeded, so that it plays the same way each time; bench/gate_bench.cpp plays a longer one.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "engine/director.h"
#include "popups/grownup_gate.h"
#include "shell/startup/game_entry.h"
#include "support/harness.h"

using testing_support::Harness;

TEST(GrownUpsGate, AChildTappingAtRandomPassesAtMostOnceInAHundredOpenings) {
    struct Frame {
        const char* device;
        bool landscape;
    } frames[] = {{"iphone4", false}, {"iphone5", false}, {"ipad", false},
                  {"iphone4", true},  {"iphone5", true},  {"ipad", true}};
    constexpr int kOpeningsEach = 400;
    std::mt19937 rng(33);
    grownup_gate::seedQuestions(33);
    int opened = 0, passed = 0;
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.device + std::string(f.landscape ? " landscape" : ""));
        Harness h(f.device, f.landscape);
        ASSERT_TRUE(h.boot(startup::firstSceneFactory()));
        h.advance(3);  // the ladies have come in
        auto& d = eng::Director::get();
        for (int n = 0; n < kOpeningsEach; ++n) {
            bool through = false;
            grownup_gate::ask("a child's random taps", [&through] { through = true; });
            h.advance(0.3);
            ASSERT_TRUE(grownup_gate::openGate());
            ++opened;
            eng::Rect view = d.viewRect();
            std::uniform_real_distribution<float> x(view.minX(), view.maxX()),
                y(view.minY(), view.maxY());
            std::uniform_real_distribution<double> pause(0.05, 0.5);
            for (int taps = 0; grownup_gate::openGate() && taps < 10000; ++taps) {
                h.tap(x(rng), y(rng));
                h.advance(pause(rng));
            }
            h.advance(0.5);
            passed += through;
        }
    }
    std::printf("gate, random taps: %d openings, %d passed\n", opened, passed);
    EXPECT_GE(opened, 2000);
    EXPECT_LE(passed * 100, opened) << passed << " of " << opened << " openings passed";
}
