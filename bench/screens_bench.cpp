// Frame times of the game's screens, idle and while the player acts, against the same frames
// replayed on raw SDL2, with the overdraw of each; the cold preload of the makeup list; the
// peak memory. Run through scripts/bench (2 cores, software and OpenGL under xvfb-run).
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench/support/face_cost.h"
#include "bench/support/timing.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/render_texture.h"
#include "engine/texture.h"
#include "native/dialog.h"
#include "scenes/chocolate/scene_chocolate.h"
#include "scenes/dress/lady_figure.h"
#include "scenes/dress/scene_dress.h"
#include "scenes/makeup/scene_makeup.h"
#include "scenes/map/scene_map.h"
#include "scenes/show/scene_show.h"
#include "shell/common.h"
#include "shell/config_preload.h"
#include "shell/loadings/ZOR/scene_loading.h"
#include "shell/startup/app_host.h"
#include "shell/startup/game_entry.h"
#include "ui/menu/menu_layer.h"

namespace {
using bench_support::Clock;
using bench_support::finishGpu;
using bench_support::ms;
using bench_support::percentile;

struct Result {
    std::string name;
    double median = 0, p99 = 0;
    int frames = 0, drawn = 0;
    long differing = 0;  // pixels of the last frame drawn by parts that differ from it drawn whole
    double engineMs = 0, rawMs = 0, overdraw = 0, covered = 0;
};

// Overdraw: pixels blended over what was there in one whole frame, over the canvas's pixels;
// covered: every pixel drawn, blended or not, over the canvas's pixels.
// Steps frames while act(frame) plays, timing each whole frame, then compares one drawn
// frame against its raw replay.
bool g_listOps = false;
bool g_listFrames = false;
std::string g_differingDir;
std::string g_shotsDir;  // each screen's last frame as a picture (--shots DIR)

// The biggest draws of a frame, to see where the blended pixels go.
void listOps(const std::string& name, const std::vector<eng::DrawOp>& ops) {
    std::vector<std::pair<double, std::string>> big;
    for (const auto& op : ops) {
        double area = 0;
        if (op.kind == eng::DrawOp::Copy || op.kind == eng::DrawOp::CopyEx ||
            op.kind == eng::DrawOp::Fill)
            area = static_cast<double>(op.dst.w) * op.dst.h;
        char buf[160];
        std::snprintf(buf, sizeof buf, "%s %s at (%.0f, %.0f) %.0f x %.0f",
                      op.kind == eng::DrawOp::Fill ? "fill" : "copy",
                      op.blend == SDL_BLENDMODE_NONE ? "opaque" : "blended", op.dst.x, op.dst.y,
                      op.dst.w, op.dst.h);
        big.emplace_back(area, buf);
    }
    std::sort(big.begin(), big.end(), [](auto& a, auto& b) { return a.first > b.first; });
    std::printf("-- biggest draws of %s (%zu calls)\n", name.c_str(), ops.size());
    for (size_t i = 0; i < big.size() && i < 12; ++i)
        std::printf("   %9.0f px  %s\n", big[i].first, big[i].second.c_str());
}

Result measure(startup::AppHost& host, const std::string& name, int frames,
               const std::function<void(int)>& act) {
    auto& d = eng::Director::get();
    Result r;
    r.name = name;
    std::vector<double> times;
    std::vector<std::string> stats;
    for (int f = 0; f < frames; ++f) {
        auto t0 = Clock::now();
        if (act) act(f);
        d.stepFrame();
        bool drawn = d.drawFrame();
        if (drawn) finishGpu(host.renderer());
        times.push_back(ms(t0, Clock::now()));
        r.drawn += drawn;
        if (g_listFrames && drawn) {
            eng::RenderStats st = d.lastFrameStats();
            char buf[96];
            std::snprintf(buf, sizeof buf, " %d:%.2f", st.drawCalls,
                          st.pixelsCovered / (640.0 * 1136));
            std::string s = buf;
            for (const SDL_Rect& rr : d.lastRedrawnRects()) {
                std::snprintf(buf, sizeof buf, "[%d,%d %dx%d]", rr.x, rr.y, rr.w, rr.h);
                s += buf;
            }
            stats.push_back(s);
        }
    }
    r.frames = frames;
    if (g_listFrames) {
        std::printf("-- frame times of %s:", name.c_str());
        for (double t : times) std::printf(" %.1f", t);
        std::printf("\n   draw calls:covered");
        for (auto& x : stats) std::printf("%s", x.c_str());
        std::printf("\n");
    }
    r.median = percentile(times, 0.5);
    r.p99 = percentile(times, 0.99);
    // The last frame, drawn by parts, against the same frame drawn whole.
    {
        std::vector<uint32_t> parts, whole;
        std::vector<SDL_Rect> redrawn = d.lastRedrawnRects();
        int w = 0, h = 0;
        d.readPixels(parts, w, h);
        // Whole, with nothing left out under opaque pictures.
        d.setLeaveOutCovered(false);
        d.drawFrame(true);
        d.setLeaveOutCovered(true);
        d.readPixels(whole, w, h);
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (size_t i = 0; i < parts.size() && i < whole.size(); ++i)
            if (parts[i] != whole[i]) {
                ++r.differing;
                int x = static_cast<int>(i % static_cast<size_t>(w)),
                    y = static_cast<int>(i / static_cast<size_t>(w));
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        // Where they are, in pixels from the top left, and the rectangles the last frame redrew.
        // Both pictures of a screen that differs, to look at (--save-differing DIR).
        if (r.differing && !g_differingDir.empty()) {
            auto save = [&](const char* kind, std::vector<uint32_t>& px) {
                std::string file = g_differingDir + "/" + name + " " + kind + ".bmp";
                SDL_Surface* sf = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4,
                                                                     SDL_PIXELFORMAT_ARGB8888);
                if (sf) SDL_SaveBMP(sf, file.c_str());
                SDL_FreeSurface(sf);
            };
            save("by parts", parts);
            save("whole", whole);
        }
        if (r.differing) {
            std::printf("-- %s: %ld pixels differ within [%d,%d %dx%d]; the last frame redrew",
                        name.c_str(), r.differing, x0, y0, x1 - x0 + 1, y1 - y0 + 1);
            for (const SDL_Rect& rr : redrawn)
                std::printf(" [%d,%d %dx%d]", rr.x, rr.y, rr.w, rr.h);
            std::printf("\n");
        }
    }
    if (!g_shotsDir.empty()) d.saveScreenshot(g_shotsDir + "/" + name + ".png");
    std::vector<eng::DrawOp> ops;
    d.setDrawRecorder(&ops);
    d.drawFrame(true);
    d.setDrawRecorder(nullptr);
    if (g_listOps) listOps(name, ops);
    eng::RenderStats st = d.lastFrameStats();
    double canvas = static_cast<double>(d.outputWidth()) * d.outputHeight();
    r.overdraw = st.pixelsBlended / canvas;
    r.covered = st.pixelsCovered / canvas;
    std::vector<double> e, raw;
    for (int i = 0; i < 30; ++i) {
        auto t0 = Clock::now();
        d.drawFrame(true);
        finishGpu(host.renderer());
        e.push_back(ms(t0, Clock::now()));
        t0 = Clock::now();
        eng::replayDrawOps(host.renderer(), ops, d.canvasTexture());
        finishGpu(host.renderer());
        raw.push_back(ms(t0, Clock::now()));
    }
    // The output holds the raw replay now: the engine's own frame goes back on it, so that the
    // next screen's frames drawn by parts start from what the engine drew.
    d.drawFrame(true);
    r.engineMs = percentile(e, 0.5);
    r.rawMs = percentile(raw, 0.5);
    return r;
}

MenuLayer* findMenu(eng::Node* n) {
    if (auto* m = dynamic_cast<MenuLayer*>(n)) return m;
    for (auto& c : n->getChildren())
        if (auto* m = findMenu(c.get())) return m;
    return nullptr;
}

eng::Vec2 centreOf(const eng::NodePtr& n) {
    eng::Size s = n->getContentSize();
    return n->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
}

// An item of a scrolling list whose centre shows inside the list, or none.
eng::NodePtr shownItem(const ScrollLayer& list, int skipTag) {
    eng::Size s = list.getContentSize();
    eng::Vec2 a = list.convertToWorldSpace({0, 0}),
              b = list.convertToWorldSpace({s.width, s.height});
    for (auto& item : list.container->getChildren()) {
        if (item->getTag() == skipTag || !item->isVisible()) continue;
        eng::Vec2 c = centreOf(item);
        if (c.x > a.x && c.x < b.x && c.y > a.y + 20 && c.y < b.y - 20) return item;
    }
    return nullptr;
}

// What drawing the lady's made-up face costs in a whole frame (software or GPU): the median
// of whole frames with the face shown, less the median with it hidden.
// With everyPainted, every painted surface of the face is first filled whole (the most a
// player can paint), and given back its own pixels afterwards.
long peakKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}
}  // namespace

int main(int argc, char** argv) {
    startup::HostOptions o = bench_support::windowedPhone(argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--list-draws")) g_listOps = true;
        if (!std::strcmp(argv[i], "--list-frames")) g_listFrames = true;
        if (!std::strcmp(argv[i], "--save-differing") && i + 1 < argc) g_differingDir = argv[++i];
        if (!std::strcmp(argv[i], "--shots") && i + 1 < argc) g_shotsDir = argv[++i];
    }
    eng::setLogSink([](const std::string&) {});
    o.writableFolder = "/tmp/sugarwhirl-bench";
    std::vector<Result> results;
    double preloadMs = 0;
    // Drawing the made-up face on the lady: as painted, and with every surface painted whole.
    double dressFaceMs = -1, showFaceMs = -1, dressFaceAllMs = -1, showFaceAllMs = -1;
    int faceSurfaces = 0;
    const char* rendererName = "?";
    {
        startup::AppHost host(o);
        // An accelerated renderer finishes each timed frame before the clock stops.
        auto gpu = [&host] { finishGpu(host.renderer()); };
        if (!host.ok()) {
            std::fprintf(stderr, "no renderer\n");
            return 1;
        }
        rendererName = host.rendererName();
        auto& d = eng::Director::get();
        host.start(startup::firstSceneFactory());
        results.push_back(measure(host, "home, ladies sliding in", 120, nullptr));
        d.advance(2);
        results.push_back(measure(host, "home, idle", 120, nullptr));
        auto tap = [&](float x, float y) {
            d.dispatchTouch(0, eng::TouchPhase::Began, {x, y});
            d.dispatchTouch(0, eng::TouchPhase::Ended, {x, y});
        };
        tap(250, 420);
        d.advance(1);
        tap(250, 420);
        results.push_back(measure(host, "loading scene, preloading", 60, nullptr));
        d.advance(8);
        results.push_back(measure(host, "map, idle", 120, nullptr));
        // Ten seconds of the town's idle life: a motion every beat, still moments between.
        results.push_back(measure(host, "map, the town's idle life (10 s)", 600, nullptr));
        results.push_back(measure(host, "map, a place pressed", 60, [&](int f) {
            if (f == 0) tap(480, 812);
        }));
        // The spa: the bench strip turning its pages, the menu unfolding, idle.
        // (The pressed place opens by now; the spa is reached through the loading scene.)
        if (scene_loading::goTo(scene_registry::Place::Spa)) {
            d.advance(5);
            results.push_back(measure(host, "spa, idle (eyes blinking)", 120, nullptr));
            results.push_back(measure(host, "spa, bench strip scrolling", 60, [&](int f) {
                // A swipe to the next page, drawn out over the frames.
                float x = 560 - f * 6.0f;
                auto phase = f == 0    ? eng::TouchPhase::Began
                             : f == 59 ? eng::TouchPhase::Ended
                                       : eng::TouchPhase::Moved;
                d.dispatchTouch(0, phase, {x, 150});
            }));
            results.push_back(measure(host, "spa, menu unfolding", 45, [&](int f) {
                if (f == 0)
                    if (auto* m = findMenu(d.getRunningScene().get())) m->expandMenu(true);
            }));
        }
        // The makeup room: idle, the sidebar's list dragged, a lipstick painting the lips.
        if (scene_loading::goTo(scene_registry::Place::Makeup)) {
            d.advance(6);
            results.push_back(measure(host, "makeup, idle", 120, nullptr));
            tap(195, 165);  // the hair category opens its list
            d.advance(1);
            results.push_back(measure(host, "makeup, sidebar scrolling", 60, [&](int f) {
                float y = 560 + f * 4.0f;
                auto phase = f == 0    ? eng::TouchPhase::Began
                             : f == 59 ? eng::TouchPhase::Ended
                                       : eng::TouchPhase::Moved;
                d.dispatchTouch(0, phase, {528, y});
            }));
            d.advance(1);
            for (int page = 1; page < 5; ++page) {
                d.dispatchTouch(0, eng::TouchPhase::Began, {600, 200});
                for (int i = 1; i <= 20; ++i) {
                    d.advance(1.0 / 60);
                    d.dispatchTouch(0, eng::TouchPhase::Moved, {600 - i * 28.0f, 200});
                }
                d.dispatchTouch(0, eng::TouchPhase::Ended, {40, 200});
                d.advance(1.6);
            }
            // The single lipstick lifted, its tip led back and forth across the lips.
            d.dispatchTouch(0, eng::TouchPhase::Began, {63, 150});
            d.advance(1.0 / 60);
            d.dispatchTouch(0, eng::TouchPhase::Moved, {63, 190});
            d.advance(0.3);
            results.push_back(measure(host, "makeup, lipstick painting", 60, [&](int f) {
                float x = 306 + 80 * std::fabs(std::sin(f * 0.15f));
                d.dispatchTouch(0, f == 59 ? eng::TouchPhase::Ended : eng::TouchPhase::Moved,
                                {x, 560 + (f % 3) * 8.0f});
            }));
        }
        // The dress-up room with the made-up face: idle, the sidebar of dresses dragged, the
        // frames right after a dress chosen (the blink running).
        // The makeup room's way on, which hands the face over.
        auto makeupRoom = scene_makeup::current();
        if (makeupRoom) makeupRoom->leaveToDressUp();
        makeupRoom.reset();
        if (eng::Director::get().hasPendingScene() ||
            scene_loading::goTo(scene_registry::Place::Dress)) {
            d.advance(6);
            if (auto room = scene_dress::current()) {
                results.push_back(measure(host, "dress-up, idle", 120, nullptr));
                {
                    auto c = bench_support::measureFaceCost(room->figure.lock(), false, gpu);
                    dressFaceMs = c.ms;
                    faceSurfaces = c.surfaces;
                }
                dressFaceAllMs = bench_support::measureFaceCost(room->figure.lock(), true, gpu).ms;
                auto bench = room->iconBench.lock();
                if (auto icon = bench ? bench->container->getChildByTag(3) : nullptr) {
                    eng::Vec2 at = centreOf(icon);
                    tap(at.x, at.y);  // the dresses open in the sidebar
                }
                d.advance(1.5);
                if (auto list = room->sidebarList()) {
                    eng::Vec2 from =
                        list->convertToWorldSpace(eng::Vec2(list->getContentSize().width / 2, 100));
                    results.push_back(measure(host, "dress-up, sidebar scrolling", 60, [&](int f) {
                        float y = from.y + (f < 30 ? f : 60 - f) * 10.0f;
                        auto phase = f == 0    ? eng::TouchPhase::Began
                                     : f == 59 ? eng::TouchPhase::Ended
                                               : eng::TouchPhase::Moved;
                        d.dispatchTouch(0, phase, {from.x, y});
                    }));
                    d.advance(1.5);
                    if (auto item = shownItem(*list, scene_dress::TAG_REMOVE_ENTRY)) {
                        eng::Vec2 at = centreOf(item);
                        results.push_back(
                            measure(host, "dress-up, a dress chosen (blink)", 60, [&](int f) {
                                if (f == 0) tap(at.x, at.y);
                            }));
                    }
                }
            }
        }
        // The kitchen: idle with the area hint blinking, the frames right after a paper chosen
        // for area 4, the sidebar dragged up and down.
        G::chocolateAreaId = 1;
        d.replaceScene(scene_chocolate::create());
        d.advance(2.5);
        if (auto room = scene_chocolate::current()) {
            results.push_back(measure(host, "kitchen, idle (hint blinking)", 120, nullptr));
            eng::Vec2 area = centreOf(room->getChildByTag(scene_chocolate::TAG_AREA_BUTTON + 4));
            tap(area.x, area.y);
            d.advance(0.5);
            eng::Vec2 paper = centreOf(room->state.bench.lock()->container->getChildByTag(4));
            tap(paper.x, paper.y);
            d.advance(0.8);
            auto list = room->state.sidebar.lock();
            eng::Vec2 item = centreOf(list->container->getChildByTag(2));
            results.push_back(measure(host, "kitchen, a choice on area 4", 60, [&](int f) {
                if (f == 0) tap(item.x, item.y);
            }));
            d.advance(2.5);  // the blink is over
            eng::Vec2 from =
                list->convertToWorldSpace(eng::Vec2(list->getContentSize().width / 2, 100));
            results.push_back(measure(host, "kitchen, sidebar scrolling", 60, [&](int f) {
                // Up for half a second, then back down.
                float y = from.y + (f < 30 ? f : 60 - f) * 10.0f;
                auto phase = f == 0    ? eng::TouchPhase::Began
                             : f == 59 ? eng::TouchPhase::Ended
                                       : eng::TouchPhase::Moved;
                d.dispatchTouch(0, phase, {from.x, y});
            }));
        }
        // The show, stage 1 with the chocolates: idle, the lady dragged about, the next stage.
        G::sceneId = 1;
        if (scene_loading::goTo(scene_registry::Place::Show)) {
            d.advance(5);
            if (auto show = scene_show::current()) {
                results.push_back(measure(host, "show, idle", 120, nullptr));
                showFaceMs = bench_support::measureFaceCost(show->lady.lock(), false, gpu).ms;
                showFaceAllMs = bench_support::measureFaceCost(show->lady.lock(), true, gpu).ms;
                if (auto lady = show->lady.lock()) {
                    eng::Vec2 at = centreOf(lady);
                    results.push_back(measure(host, "show, the lady dragged", 60, [&](int f) {
                        eng::Vec2 p =
                            at + eng::Vec2(60 * std::sin(f * 0.1f), 40 * std::sin(f * 0.07f));
                        auto phase = f == 0    ? eng::TouchPhase::Began
                                     : f == 59 ? eng::TouchPhase::Ended
                                               : eng::TouchPhase::Moved;
                        d.dispatchTouch(0, phase, p);
                    }));
                }
                d.advance(0.5);
                if (auto next = show->nextStage.lock()) {
                    eng::Vec2 at = centreOf(next);
                    results.push_back(measure(host, "show, a stage change", 60, [&](int f) {
                        if (f == 0) tap(at.x, at.y);
                    }));
                    // The next stage's whole celebration, from the press to its end.
                    d.advance(3.5);
                    results.push_back(measure(host, "show, a stage's celebration", 190, [&](int f) {
                        if (f == 0) tap(at.x, at.y);
                    }));
                }
            }
        }
        // Cold preload of the makeup list: its pictures must fit the loading scene's 0.3 s.
        eng::TextureCache::get().removeAllTextures();
        auto t0 = Clock::now();
        G::loadResources(&config_preload::makeup.images, nullptr, nullptr);
        preloadMs = ms(t0, Clock::now());
    }
    std::printf("renderer %s, 640 x 1136, frame times in ms\n", rendererName);
    std::printf("%-34s %8s %8s %7s %9s %9s %6s %9s %8s %7s\n", "screen", "median", "p99", "drawn",
                "engine", "raw SDL", "ratio", "overdraw", "covered", "differ");
    for (auto& r : results)
        std::printf("%-34s %8.2f %8.2f %3d/%-3d %9.2f %9.2f %6.2f %9.2f %8.2f %7ld\n",
                    r.name.c_str(), r.median, r.p99, r.drawn, r.frames, r.engineMs, r.rawMs,
                    r.rawMs > 0 ? r.engineMs / r.rawMs : 0, r.overdraw, r.covered, r.differing);
    std::printf(
        "the made-up face on the lady (%d painted surfaces), in a whole frame: %.2f ms in the "
        "dress-up room, "
        "%.2f ms on the show; every surface painted whole: %.2f ms, %.2f ms\n",
        faceSurfaces, dressFaceMs, showFaceMs, dressFaceAllMs, showFaceAllMs);
    std::printf("cold preload of the makeup list (%zu pictures): %.1f ms\n",
                config_preload::makeup.images.size(), preloadMs);
    long differing = 0;
    for (auto& r : results) differing += r.differing;
    std::printf("last frames drawn by parts against whole: %s\n",
                differing ? (std::to_string(differing) + " pixels differ").c_str() : "the same");
    std::printf("peak resident memory: %.1f MB\n", peakKb() / 1024.0);
    return 0;
}
