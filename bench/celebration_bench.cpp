// Frame times of the show's celebration at any frame size, drawn as the player draws them (by
// parts, when something changed): the show opened on a stage, the next stage pressed, every
// frame from the press to the celebration's end timed; RUNS celebrations one after the other.
//   bench_celebration_bench [--renderer R] [--assets DIR] [--device D] [--frame WxH]
//                           [--landscape] [--runs N] [--slow MS] [--shots DIR]
// prints per run one line:
//   celebration WxH device run=K frames=N median=MS p99=MS worst=MS over8=N over16=N
// --slow lists every frame over MS with its time since the press and the share of the frame
// it redrew; --shots saves the first celebration's frame every 0.25 s from the press, as
// DIR/celebration-T.png (T in hundredths of a second). Run on two cores, under xvfb-run for an
// accelerated renderer (see scripts/bench).
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/support/timing.h"
#include "engine/director.h"
#include "engine/log.h"
#include "scenes/show/scene_show.h"
#include "scenes/show/show_celebration.h"
#include "shell/common.h"
#include "shell/loadings/ZOR/scene_loading.h"
#include "shell/startup/app_host.h"
#include "shell/startup/game_entry.h"

namespace {
using bench_support::Clock;
using bench_support::finishGpu;
using bench_support::ms;
using bench_support::percentile;

eng::Vec2 centreOf(const eng::NodePtr& n) {
    eng::Size s = n->getContentSize();
    return n->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
}
}  // namespace

int main(int argc, char** argv) {
    startup::HostOptions o = bench_support::windowedPhone(argc, argv);
    std::string device = "ipad";
    bool landscape = false;
    int w = 0, h = 0, runs = 3;
    double slowMs = -1;
    std::string shots;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool more = i + 1 < argc;
        if (a == "--device" && more) device = argv[++i];
        if (a == "--landscape") landscape = true;
        if (a == "--runs" && more) runs = std::max(1, std::atoi(argv[++i]));
        if (a == "--slow" && more) slowMs = std::atof(argv[++i]);
        if (a == "--shots" && more) shots = argv[++i];
        if (a == "--frame" && more && std::sscanf(argv[++i], "%dx%d", &w, &h) != 2) {
            std::fprintf(stderr, "--frame takes WxH, such as 1536x2048\n");
            return 2;
        }
    }
    auto platform = startup::platformForDevice(device, landscape);
    if (!platform) {
        std::fprintf(stderr, "no device %s\n", device.c_str());
        return 2;
    }
    o.platform = *platform;
    if (w > 0 && h > 0) o.platform.frame = eng::Size(static_cast<float>(w), static_cast<float>(h));
    w = static_cast<int>(o.platform.frame.width);
    h = static_cast<int>(o.platform.frame.height);
    o.writableFolder = "/tmp/sugarwhirl-celebration-bench";
    eng::setLogSink([](const std::string&) {});
    startup::AppHost host(o);
    if (!host.ok()) {
        std::fprintf(stderr, "no renderer\n");
        return 1;
    }
    auto& d = eng::Director::get();
    host.start(startup::firstSceneFactory());
    d.advance(2);
    G::sceneId = 1;
    if (!scene_loading::goTo(scene_registry::Place::Show)) {
        std::fprintf(stderr, "the show did not open\n");
        return 1;
    }
    d.advance(5);
    auto show = scene_show::current();
    if (!show) {
        std::fprintf(stderr, "no show\n");
        return 1;
    }
    d.drawFrame(true);
    std::printf("renderer %s\n", host.rendererName());
    for (int run = 1; run <= runs; ++run) {
        auto next = show->nextStage.lock();
        if (!next) break;
        eng::Vec2 at = centreOf(next);
        d.dispatchTouch(0, eng::TouchPhase::Began, at);
        d.dispatchTouch(0, eng::TouchPhase::Ended, at);
        std::vector<double> times;
        const double pressed = d.gameTime();
        long over8 = 0, over16 = 0;
        int nextShot = 0;
        // From the press to a little after the celebration's end.
        while (d.gameTime() - pressed < 3.6) {
            auto t0 = Clock::now();
            d.stepFrame();
            bool drawn = d.drawFrame();
            if (drawn) finishGpu(host.renderer());
            double t = ms(t0, Clock::now());
            times.push_back(t);
            if (!shots.empty() && run == 1 && d.gameTime() - pressed >= nextShot * 0.25 - 1e-6) {
                char name[64];
                std::snprintf(name, sizeof name, "/celebration-%03d.png", nextShot * 25);
                d.saveScreenshot(shots + name);
                ++nextShot;
            }
            over8 += t > 8.0;
            over16 += t > 1000.0 / 60;
            if (slowMs >= 0 && t > slowMs) {
                long px = 0;
                if (drawn)
                    for (const SDL_Rect& r : d.lastRedrawnRects())
                        px += static_cast<long>(r.w) * r.h;
                std::printf("  slow frame at %.2f s: %.1f ms (%.0f%% redrawn)%s\n",
                            d.gameTime() - pressed, t, 100.0 * px / (double(w) * h),
                            show_celebration::running(*show) ? "" : " after");
            }
        }
        std::printf(
            "celebration %dx%d %s%s run=%d frames=%zu median=%.2f p99=%.2f worst=%.2f over8=%ld "
            "over16=%ld\n",
            w, h, device.c_str(), landscape ? " landscape" : "", run, times.size(),
            percentile(times, 0.5), percentile(times, 0.99), percentile(times, 1.0), over8, over16);
        std::fflush(stdout);
        d.advance(1);
    }
    return 0;
}
