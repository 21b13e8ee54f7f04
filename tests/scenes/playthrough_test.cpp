// Every playthrough script under tests/playthroughs runs to its end, and every screen it
// photographs shows a picture, not a blank frame. A script plays on the 4-inch phone in
// portrait unless its first line names another device and orientation, such as
// "# device: ipad landscape", or a frame of any shape: "# device: desktop frame 2560x1080".
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "native/settings.h"
#include "shell/startup/game_entry.h"
#include "shell/startup/script.h"
#include "support/harness.h"

using testing_support::Harness;

namespace {
const char* const kSilentCatalogue = "http://127.0.0.1:9/list";

// Share of pixels that differ from the most common colour: 0 for a blank frame.
double variety(const std::string& png) {
    SDL_Surface* raw = IMG_Load(png.c_str());
    if (!raw) return 0;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    std::map<uint32_t, int> counts;
    auto* px = static_cast<uint32_t*>(s->pixels);
    int n = s->w * s->h;
    for (int i = 0; i < n; i += 7) counts[px[i]]++;
    int most = 0;
    for (auto& [c, k] : counts) most = std::max(most, k);
    SDL_FreeSurface(s);
    int sampled = (n + 6) / 7;
    return sampled ? 1.0 - static_cast<double>(most) / sampled : 0;
}

struct Device {
    std::string name = "iphone5";
    bool landscape = false;
    std::optional<eng::Size> frame;
};
Device deviceOf(const std::string& script) {
    Device d;
    std::istringstream in(script);
    std::string first;
    std::getline(in, first);
    const std::string tag = "# device:";
    if (first.rfind(tag, 0) != 0) return d;
    std::istringstream words(first.substr(tag.size()));
    std::string w;
    if (words >> w) d.name = w;
    while (words >> w) {
        d.landscape = d.landscape || w == "landscape";
        int fw = 0, fh = 0;
        if (w == "frame" && words >> w && std::sscanf(w.c_str(), "%dx%d", &fw, &fh) == 2)
            d.frame = eng::Size(static_cast<float>(fw), static_cast<float>(fh));
    }
    return d;
}
}  // namespace

TEST(Playthroughs, AScriptNamesItsDeviceOnItsFirstLine) {
    struct Case {
        const char* script;
        const char* device;
        bool landscape;
    } cases[] = {{"wait 1\n", "iphone5", false},
                 {"# device: ipad landscape\nwait 1\n", "ipad", true},
                 {"# device: iphone4\n", "iphone4", false},
                 {"wait 1\n# device: ipad landscape\n", "iphone5", false},
                 {"# device: desktop frame 2560x1080\n", "desktop", false}};
    for (auto& c : cases) {
        Device d = deviceOf(c.script);
        EXPECT_EQ(d.name, c.device) << c.script;
        EXPECT_EQ(d.landscape, c.landscape) << c.script;
        EXPECT_EQ(d.frame.has_value(), std::string(c.script).find("frame") != std::string::npos);
    }
    EXPECT_EQ(deviceOf("# device: desktop frame 2560x1080\n").frame, eng::Size(2560, 1080));
}

TEST(Playthroughs, RunToTheEndAndPhotographRealScreens) {
    const std::vector<std::string> scripts =
        testing_support::playthroughScripts(std::string(SW_SOURCE_DIR) + "/tests/playthroughs");
    ASSERT_FALSE(scripts.empty());
    for (auto& path : scripts) {
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        std::vector<std::string> errors;
        auto commands = startup::parseScript(ss.str(), &errors);
        EXPECT_TRUE(errors.empty()) << path << ": " << (errors.empty() ? "" : errors.front());
        Device device = deviceOf(ss.str());
        // A catalogue address that never answers, as on a machine off the network: the
        // more-games buttons are there and say the list is not ready.
        native::settings::set("moregames.url", kSilentCatalogue);
        Harness h(device.name, device.landscape, device.frame);
        ASSERT_TRUE(h.boot(startup::firstSceneFactory()));
        std::string shots = testing_support::makeTempDir("shots");
        startup::ScriptRunner runner(h.host(), commands, shots);
        int frames = 0;
        while (runner.beforeFrame() && frames < 60 * 600) {
            h.frame();
            ++frames;
        }
        EXPECT_TRUE(runner.finished()) << path;
        EXPECT_EQ(runner.failures(), 0) << path << "\n"
                                        << [&] {
                                               std::string s;
                                               for (auto& l : h.log().lines())
                                                   if (l.find("script line") != std::string::npos)
                                                       s += l + "\n";
                                               return s;
                                           }();
        EXPECT_FALSE(runner.shotsWritten().empty()) << path;
        for (auto& shot : runner.shotsWritten())
            EXPECT_GT(variety(shot), 0.05) << shot << " looks blank";
        std::filesystem::remove_all(shots);
        native::settings::set("moregames.url", "");
    }
}
