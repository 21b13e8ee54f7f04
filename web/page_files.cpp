#include "web/page_files.h"

#include <emscripten.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/log_value.h"
#include "scenes/map/scene_map.h"
#include "shell/common.h"
#include "shell/config_preload.h"
#include "shell/scene_registry.h"
#include "shell/screen.h"

namespace web {

namespace {

struct Waiting {
    std::vector<std::string> paths;
    std::function<void()> ready;
    double since = 0;
    bool told = false;
};

std::vector<Waiting> g_waiting;

// Asks the page's loader for the package that holds the file (a string argument, not code).
void askPage(const std::string& path) {
    EM_ASM(
        {
            if (Module.sugarwhirlFetch) Module.sugarwhirlFetch(UTF8ToString($0));
        },
        path.c_str());
}

// Between frames: whoever waits for files that are all there now goes on.
void check() {
    if (g_waiting.empty()) return;
    std::vector<std::function<void()>> go;
    const double now = emscripten_get_now() / 1000.0;
    for (auto it = g_waiting.begin(); it != g_waiting.end();) {
        bool all = true;
        for (const auto& p : it->paths) all = all && eng::files::isFileExist(p);
        if (all) {
            go.push_back(std::move(it->ready));
            it = g_waiting.erase(it);
            continue;
        }
        if (!it->told && now - it->since > 10) {
            it->told = true;
            cclog("still waiting for %s and %zu more file(s) from the site",
                  eng::logValue(it->paths.front()).c_str(), it->paths.size() - 1);
        }
        ++it;
    }
    for (auto& f : go)
        if (f) f();
}

}  // namespace

void installPageFiles() {
    eng::files::setFetcher(
        [](const std::vector<std::string>& missing, std::function<void()> ready) {
            for (const auto& p : missing) askPage(p);
            g_waiting.push_back({missing, std::move(ready), emscripten_get_now() / 1000.0, false});
        });
    eng::Director::get().addFramePump(check);
}

void mapWaitsForItsPackage() {
    static ResourceList map;
    map.images = {G::iOSValue<std::string>("map/i4.png", "map/i5.png", "map/ipad.png")};
    scene_registry::set(scene_registry::Place::Map, scene_map::create, &map);
}

}  // namespace web
