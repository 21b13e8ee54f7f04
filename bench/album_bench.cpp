// "My pictures" with 500 saved pictures (a fixture of generated JPEGs at the 4-inch phone's
// frame size): the time from the press on the home screen's button to the first screen of
// thumbnails, with the thumbnail cache cold (every thumbnail made from its picture) and warm;
// the frame times while the grid is dragged through, cold and warm; the frames after a
// grown-up removes a picture from the big view; the longest frame of each; the resident
// memory the album adds. Frames are drawn as the player draws them, a touch counted in the
// frame it arrives in. Run through scripts/bench.
//
//   bench/bench_album_bench [--renderer software|opengl] [--assets DIR] [--pictures N]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/support/timing.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/render_texture.h"
#include "native/settings.h"
#include "popups/album_layer.h"
#include "popups/picture_album.h"
#include "scenes/home/scene_home.h"
#include "shell/common.h"
#include "shell/startup/app_host.h"
#include "shell/startup/game_entry.h"

namespace {
using bench_support::Clock;
using bench_support::finishGpu;
using bench_support::ms;
using bench_support::percentile;
using bench_support::residentMb;
namespace fs = std::filesystem;
namespace pa = picture_album;

// Pictures like the show's: a stage of bands in the candy colours, a lady-sized block, a box.
void makeFixture(const std::string& folder, int count) {
    fs::create_directories(folder);
    const uint32_t colours[] = {0xFFD1DC, 0xB8F2E6, 0xD1C4E9, 0x8FD3FF, 0xFCE8C8, 0xD9A066};
    auto rt = eng::RenderTexture::create(640, 1136);
    for (int n = 0; n < count; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "/sugarwhirl-20260101-%06d.jpg", n);
        std::string path = folder + name;
        if (fs::exists(path)) continue;
        auto& px = rt->getTexture()->pixels();
        for (int y = 0; y < 1136; ++y)
            for (int x = 0; x < 640; ++x) {
                uint32_t c = colours[(y / 97 + n) % 6];
                if (x > 220 + n % 40 && x < 420 + n % 40 && y > 380 && y < 1040) c = 0xFF6F91;
                if (x > 20 && x < 170 && y > 830 && y < 1000) c = 0x5B3A29;
                px[static_cast<size_t>(y) * 640 + x] = 0xFF000000u | c;
            }
        rt->getTexture()->pixelsChanged();
        rt->saveToPath(path, true);
    }
}

eng::NodePtr findTag(const eng::NodePtr& n, int tag) {
    for (auto& c : n->getChildren()) {
        if (c->getTag() == tag) return c;
        if (auto f = findTag(c, tag)) return f;
    }
    return nullptr;
}

struct Result {
    std::string name;
    double firstScreenMs = 0, median = 0, p99 = 0, longest = 0;
    int frames = 0;
    void of(const std::vector<double>& times) {
        frames = static_cast<int>(times.size());
        median = percentile(times, 0.5);
        p99 = percentile(times, 0.99);
        longest = times.empty() ? 0 : *std::max_element(times.begin(), times.end());
    }
};

}  // namespace

int main(int argc, char** argv) {
    startup::HostOptions o = bench_support::windowedPhone(argc, argv);
    int count = 500;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--pictures") && i + 1 < argc) count = std::atoi(argv[++i]);
    }
    eng::setLogSink([](const std::string&) {});
    const std::string base = "/tmp/sugarwhirl-album-bench";
    o.writableFolder = base + "/data";
    const std::string pictures = base + "/pictures-" + std::to_string(count);
    auto made = Clock::now();
    makeFixture(pictures, count);
    std::printf("fixture: %d pictures of 640 x 1136 in %s (%.1f s to make the missing ones)\n",
                count, pictures.c_str(), ms(made, Clock::now()) / 1000);

    startup::AppHost host(o);
    if (!host.ok()) {
        std::fprintf(stderr, "no renderer\n");
        return 1;
    }
    native::settings::set("pictures.folder", pictures);
    auto& d = eng::Director::get();
    host.start(startup::firstSceneFactory());
    d.advance(3);
    d.drawFrame(true);
    // A frame, with what arrives in it before it is stepped.
    auto step = [&](const std::function<void()>& arrives = {}) {
        auto t0 = Clock::now();
        if (arrives) arrives();
        d.stepFrame();
        if (d.drawFrame()) finishGpu(host.renderer());
        return ms(t0, Clock::now());
    };
    auto root = d.getRunningScene()->getChildren().front();
    auto button = root->getChildByTag(scene_home::TAG_ALBUM);
    eng::Size bs = button->getContentSize();
    eng::Vec2 at = button->convertToWorldSpace(eng::Vec2(bs.width / 2, bs.height / 2));
    double before = residentMb(), most = before;
    std::vector<Result> results;

    // The first screen: every cell in view shows its thumbnail.
    auto firstScreen = [&](const char* name) {
        Result r;
        r.name = name;
        auto t0 = Clock::now();
        std::vector<double> times;
        times.push_back(step([&] { d.dispatchTouch(0, eng::TouchPhase::Began, at); }));
        for (int f = 0; f < 3000; ++f) {
            times.push_back(step(f == 0 ? std::function<void()>([&] {
                d.dispatchTouch(0, eng::TouchPhase::Ended, at);
            })
                                        : std::function<void()>()));
            most = std::max(most, residentMb());
            bool all = pa::openAlbum() != nullptr;
            // The three rows of two the 4-inch phone's grid shows at its top.
            for (int i = 0; all && i < 6; ++i) all = pa::thumbnailShown(i);
            if (all) break;
        }
        r.firstScreenMs = ms(t0, Clock::now());
        r.of(times);
        return r;
    };
    // The grid dragged from its top to its end and back, a touch move every frame.
    auto scroll = [&](const char* name) {
        Result r;
        r.name = name;
        auto grid = pa::openAlbum() ? findTag(pa::openAlbum(), pa::TAG_GRID) : nullptr;
        if (!grid) return r;
        eng::Size gs = grid->getContentSize();
        eng::Vec2 mid = grid->convertToWorldSpace(eng::Vec2(gs.width / 2, gs.height / 2));
        std::vector<double> times;
        for (int pass = 0; pass < 2; ++pass) {
            float dir = pass == 0 ? 1 : -1;
            for (int stroke = 0; stroke < 40; ++stroke) {
                // One drag of 600 units over 30 frames, let go, then a few frames to settle.
                eng::Vec2 p = mid - eng::Vec2(0, dir * 300);
                times.push_back(step([&] { d.dispatchTouch(0, eng::TouchPhase::Began, p); }));
                for (int f = 1; f <= 30; ++f)
                    times.push_back(step([&] {
                        d.dispatchTouch(0, f < 30 ? eng::TouchPhase::Moved : eng::TouchPhase::Ended,
                                        p + eng::Vec2(0, dir * 20.0f * f));
                    }));
                for (int f = 0; f < 6; ++f) times.push_back(step());
                most = std::max(most, residentMb());
            }
        }
        r.of(times);
        return r;
    };
    // A picture shown big and removed by a grown-up (past the gate and the question), then
    // the frames until the grid and the big view show what is left.
    auto removal = [&](const char* name) {
        Result r;
        r.name = name;
        auto album = pa::current();
        if (!album || album->entries.size() < 2) return r;
        std::vector<double> times;
        times.push_back(step([&] { album->showBig(0); }));
        for (int f = 0; f < 30; ++f) times.push_back(step());
        std::string gone = pa::bigName();
        auto t0 = Clock::now();
        times.push_back(step([&] { album->removePicture(gone); }));
        for (int f = 0; f < 300; ++f) {
            times.push_back(step());
            if (pa::bigName() != gone && pa::thumbnailShown(0)) break;
        }
        r.firstScreenMs = ms(t0, Clock::now());
        for (int f = 0; f < 30; ++f) times.push_back(step());
        times.push_back(step([&] { album->hideBig(); }));
        for (int f = 0; f < 30; ++f) times.push_back(step());
        r.of(times);
        return r;
    };
    auto close = [&] {
        if (auto a = pa::openAlbum()) {
            eng::Director::get().dispatchKey("backClicked");
            for (int i = 0; i < 30; ++i) step();
        }
    };

    fs::remove_all(pa::thumbnailFolder());
    results.push_back(firstScreen("first screen, thumbnails cold"));
    results.push_back(scroll("scrolling, thumbnails cold"));
    close();
    results.push_back(firstScreen("first screen, thumbnails warm"));
    results.push_back(scroll("scrolling, thumbnails warm"));
    results.push_back(removal("a removal from the big view"));
    double open = residentMb();
    close();

    std::printf("renderer %s, 640 x 1136, %d pictures; times in ms\n", host.rendererName(), count);
    std::printf("%-34s %12s %8s %8s %8s %7s\n", "album", "first screen", "median", "p99", "longest",
                "frames");
    double longest = 0;
    for (auto& r : results) {
        std::printf("%-34s %12.1f %8.2f %8.2f %8.2f %7d\n", r.name.c_str(), r.firstScreenMs,
                    r.median, r.p99, r.longest, r.frames);
        longest = std::max(longest, r.longest);
    }
    std::printf("longest frame: %.2f ms (%d pictures)\n", longest, count);
    std::printf(
        "resident memory: %.1f MB on the home screen, %.1f MB most with the album open "
        "(+%.1f MB), %.1f MB open after scrolling\n",
        before, most, most - before, open);
    return 0;
}
