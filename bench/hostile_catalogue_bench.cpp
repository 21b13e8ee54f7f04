// The game against hostile more-games catalogues, each case in a process of its own: peak
// resident memory, the longest frame (step and draw) from start-up until the catalogue has
// settled and the icons have turned, and the frame that opens the more-games popup.
//   bench/bench_hostile_catalogue_bench ASSETROOT
#include <httplib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "native/settings.h"
#include "popups/config_popup.h"
#include "popups/more_games_data.h"
#include "shell/startup/app_host.h"
#include "shell/startup/game_entry.h"
#include "ui/popup_presenter.h"

namespace {
using Clock = std::chrono::steady_clock;
double ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// PNG stores numbers with the highest byte first: 30000 is 0x7530 and gives the bytes 00 00 75 30.
// Building from a list of characters keeps the zero bytes, where a C string would end at the first
// one.
std::string be32(unsigned v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}
// 37 bytes of PNG header claiming w x h pixels.
std::string claimedPng(unsigned w, unsigned h) {
    // The explicit lengths 8 and 5 matter: without the second, the string would stop at its first
    // zero byte. No pixel data follows the header, yet at four bytes a pixel 30000 x 30000 would
    // need 3.6 GB, so a reader that allocates by the header alone shows up in the peak memory.
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(w) + be32(h) +
           std::string("\x08\x06\x00\x00\x00", 5) + be32(0) + be32(0) + "IEND" + be32(0);
}

// The body is a function because its icon addresses contain the server's port, which is known only
// once the case runs.
struct Case {
    const char* name;
    // The catalogue body for the server's address; icons the server hands out.
    std::function<std::string(const std::string& base)> body;
    std::string icon;  // bytes of every icon ("" : a real 120 x 120 picture of the game's art)
    // The popup is opened only if the catalogue also became ready.
    bool openPopup;
};

std::string apps(int n, const std::function<std::string(int)>& entry) {
    std::string s = "{\"apps\":[";
    for (int i = 0; i < n; ++i) s += (i ? "," : "") + entry(i);
    return s + "]}";
}

// Icon names repeat after 200, so app 200 asks for i0.png again: 20,000 apps name only 200
// different icons, while every link stays different.
std::string namedApp(const std::string& base, int i) {
    return "{\"name\":\"A game with a long and friendly name, number " + std::to_string(i) +
           "\",\"icon\":\"" + base + "/icons/i" + std::to_string(i % 200) +
           ".png\",\"url\":\"https://example.com/g/" + std::to_string(i) + "\"}";
}

// Serves one catalogue from a thread of this process, plays the game against it and prints one
// row. It expects a fresh process, because peak memory never goes down again and would carry over
// from one case to the next.
int runCase(const Case& c, const std::string& assetRoot) {
    httplib::Server server;
    std::string body, iconBytes = c.icon;
    if (iconBytes.empty()) {
        std::ifstream in(assetRoot + "/assets/iPhone/moregames/mg.png", std::ios::binary);
        iconBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    server.Get("/list", [&](const httplib::Request&, httplib::Response& r) {
        r.set_content(body, "application/json");
    });
    server.Get(R"(/icons/(.+))", [&](const httplib::Request&, httplib::Response& r) {
        r.set_content(iconBytes, "image/png");
    });
    // The system picks a free port. Binding comes before listening so that the catalogue can be
    // built with the right address.
    int port = server.bind_to_any_port("127.0.0.1");
    std::string base = "http://127.0.0.1:" + std::to_string(port);
    // The handlers hold body by reference, so it must be complete before the serving thread
    // starts; after that it is only read.
    body = c.body(base);
    // The listening call blocks until the server is stopped, hence the thread.
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    // A folder for each process, emptied first, so that no case finds icons or a catalogue saved
    // by another.
    std::string writable = "/tmp/sugarwhirl-bench-hostile-" + std::to_string(getpid());
    std::filesystem::remove_all(writable);
    startup::HostOptions o;
    o.platform = *startup::platformForDevice("iphone5", false);
    o.headless = true;
    o.recordingAudio = true;
    o.resourceRoot = assetRoot;
    o.writableFolder = writable;
    eng::setLogSink([](const std::string&) {});
    native::settings::set("moregames.url", base + "/list?app=bench");
    double longest = 0, popupMs = 0, buildMs = 0, afterMs = 0, beforeMs = 0;
    size_t shown = 0;
    bool ready = false;
    {
        // The host lives in this inner block so that the game is gone before its server stops.
        startup::AppHost host(o);
        auto& d = eng::Director::get();
        auto frame = [&] {
            auto t0 = Clock::now();
            d.stepFrame();
            d.drawFrame();
            longest = std::max(longest, ms(t0, Clock::now()));
        };
        host.start(startup::firstSceneFactory());
        // Real time for the transfers, game time for the button's checks and rotation.
        auto until = Clock::now() + std::chrono::seconds(20);
        // Missing data counts as not settled yet. After 20 seconds the case goes on regardless and
        // may be reported as not ready.
        while (Clock::now() < until && (!G::moreGamesData || G::moreGamesData->_isRefreshing))
            frame();
        // 720 frames, which is twelve seconds at 60 frames a second.
        for (int i = 0; i < 60 * 12; ++i) frame();
        ready = G::moreGamesData && G::moreGamesData->isReady();
        shown = G::moreGamesData ? G::moreGamesData->appCount() : 0;
        // Kept now, because longest is reset once the popup is open.
        beforeMs = longest;
        if (c.openPopup && ready) {
            auto root =
                std::dynamic_pointer_cast<Layer>(d.getRunningScene()->getChildren().front());
            auto cat = G::moreGamesData;
            auto t0 = Clock::now();
            G::showPopup(
                [cat](const G::PopupClose& close) {
                    return config_popup::createMoreGames(close, cat);
                },
                root, false);
            // Both popup times run from the same start: this one ends when showPopup returns, the
            // next also includes the first step and draw, so the second contains the first.
            buildMs = ms(t0, Clock::now());
            d.stepFrame();
            d.drawFrame();
            popupMs = ms(t0, Clock::now());
            // The opening frame bypassed the frame lambda, so after this reset the maximum covers
            // just the 60 frames that follow.
            longest = 0;
            for (int i = 0; i < 60; ++i) frame();
            afterMs = longest;
        }
    }
    // The server must be stopped before the join, which would otherwise wait forever.
    server.stop();
    serving.join();
    std::filesystem::remove_all(writable);
    rusage ru{};
    // Linux gives ru_maxrss in kilobytes, so dividing by 1024 gives megabytes. It covers the whole
    // process, the local server and its catalogue text included.
    getrusage(RUSAGE_SELF, &ru);
    std::printf("%-52s %8.1f MB peak  %7.1f ms longest frame  %s%s", c.name, ru.ru_maxrss / 1024.0,
                beforeMs, ready ? "ready" : "not ready",
                ready ? (", " + std::to_string(shown) + " apps").c_str() : "");
    if (c.openPopup && ready)
        std::printf(", popup opens in %.1f ms (%.1f ms building it), longest frame after %.1f ms",
                    popupMs, buildMs, afterMs);
    std::printf("\n");
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    std::string assetRoot = argc > 1 ? argv[1] : ".";
    const Case cases[] = {
        {"200 apps, icons cached or fetched (the capped list)",
         [](const std::string& b) { return apps(200, [&](int i) { return namedApp(b, i); }); }, "",
         true},
        {"40,000 apps, icons refused, 480 KB",
         [](const std::string&) {
             // Eleven characters and a comma for each entry: 40,000 * 12 bytes is the 480 KB in
             // the case's name.
             return apps(40000, [](int) { return std::string("{\"icon\":\"\"}"); });
         },
         "", false},
        {"40,000 apps, 2 MB",
         [](const std::string&) {
             // The number makes each entry different from the others.
             return apps(40000, [](int i) {
                 return "{\"icon\":\"\",\"n\":\"" + std::to_string(i) + "-padding-pad\"}";
             });
         },
         "", false},
        {"20,000 apps with names and icons, 3 MB",
         [](const std::string& b) { return apps(20000, [&](int i) { return namedApp(b, i); }); },
         "", true},
        {"200 apps, each icon 37 bytes claiming 30000x30000",
         [](const std::string& b) { return apps(200, [&](int i) { return namedApp(b, i); }); },
         claimedPng(30000, 30000), true},
        {"200 apps, each icon claiming 16000x16000",
         [](const std::string& b) { return apps(200, [&](int i) { return namedApp(b, i); }); },
         claimedPng(16000, 16000), true},
    };
    std::printf("hostile more-games catalogues (iphone5, headless, software renderer)\n");
    for (const auto& c : cases) {
        // Text still buffered at the fork would be copied into the child and printed twice.
        std::fflush(stdout);
        pid_t pid = fork();
        if (pid == 0) {
            int rc = runCase(c, assetRoot);
            std::fflush(stdout);
            // Leaves without running the exit handlers inherited from the parent. It does not
            // flush stdio either, hence the flush before it.
            _exit(rc);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // A case that crashes or is killed costs only its own row, and the next one still runs.
        // The status is printed raw: death by signal 9 without a core dump shows as 9, an exit
        // code of 1 as 256.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            std::printf("%-52s died (status %d)\n", c.name, status);
    }
    return 0;
}
