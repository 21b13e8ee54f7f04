// Frame time of the spa while a tool paints: the sponge is held over the lady's face and
// moved every frame, so each frame carries a stroke step and a redraw of the scene. Prints
// the median and 99th percentile of drawFrame with a real renderer in a window:
//   xvfb-run -a -s "-screen 0 1280x1400x24" build/bench/bench_spa_frame_bench --renderer software
//   xvfb-run -a -s "-screen 0 1280x1400x24" build/bench/bench_spa_frame_bench --renderer opengl
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/director.h"
#include "scenes/spa/scene_spa.h"
#include "shell/common.h"
#include "shell/startup/app_host.h"
#include "shell/startup/game_entry.h"

namespace {
using Clock = std::chrono::steady_clock;

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1;
    return v[std::min(i, v.size() - 1)];
}

std::string defaultResourceRoot() {
    if (const char* env = std::getenv("SW_RESOURCE_ROOT")) return env;
    char* base = SDL_GetBasePath();  // the build's bench folder; the art lies one up
    std::string root = base ? std::string(base) + ".." : ".";
    SDL_free(base);
    return root;
}
}  // namespace

int main(int argc, char** argv) {
    std::string renderer = "software", device = "iphone5";
    int frames = 600;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--renderer") && i + 1 < argc)
            renderer = argv[++i];
        else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            frames = std::max(10, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--device") && i + 1 < argc)
            device = argv[++i];
    }
    if (!SDL_getenv("SDL_AUDIODRIVER")) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);

    auto platform = startup::platformForDevice(device, false);
    if (!platform) {
        std::fprintf(stderr, "unknown device %s\n", device.c_str());
        return 1;
    }
    startup::HostOptions o;
    o.platform = *platform;
    o.headless = false;
    o.windowScale = 1;
    o.renderer =
        renderer == "opengl" ? startup::RendererKind::OpenGL : startup::RendererKind::Software;
    o.resourceRoot = defaultResourceRoot();
    startup::AppHost host(o);
    if (!host.start([] {
            startup::firstSceneFactory();
            G::characterId = 1;
            return scene_spa::create();
        })) {
        std::fprintf(stderr, "the game did not start\n");
        return 1;
    }
    auto& d = eng::Director::get();
    d.advance(2.2);  // the bench has scrolled home
    auto st = scene_spa::current();
    auto sponge = st ? st->tool(1, 2) : nullptr;
    if (!sponge) {
        std::fprintf(stderr, "no spa\n");
        return 1;
    }
    eng::Size s = sponge->getContentSize();
    eng::Vec2 c = sponge->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
    d.dispatchTouch(0, eng::TouchPhase::Began, c);
    for (float dy : {20.f, 45.f})
        d.dispatchTouch(0, eng::TouchPhase::Moved, eng::Vec2(c.x, c.y + dy));
    d.stepFrame();

    // The finger circles over the face: a stroke step per frame, the whole scene redrawn.
    auto model = st->model.lock();
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(frames));
    uint32_t pixel;
    SDL_Rect one{0, 0, 1, 1};
    for (int i = 0; i < frames; ++i) {
        double a = i * 0.09;
        eng::Vec2 p = model->convertToWorldSpace(
            eng::Vec2(static_cast<float>(240 + 120 * std::cos(a)),
                      static_cast<float>(400 + 150 * std::sin(a * 0.7))));
        d.dispatchTouch(0, eng::TouchPhase::Moved, p);
        d.stepFrame();
        auto t0 = Clock::now();
        d.drawFrame();
        // Reading a pixel back makes the renderer finish the frame before the clock stops.
        SDL_RenderReadPixels(host.renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    d.dispatchTouch(0, eng::TouchPhase::Ended, c);
    std::printf(
        "spa frame while the sponge paints (%s, %s renderer, %d frames): median %.2f ms, p99 %.2f "
        "ms\n",
        device.c_str(), host.rendererName(), frames, percentile(ms, 0.5), percentile(ms, 0.99));
    return 0;
}
