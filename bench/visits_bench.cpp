// Resident memory over repeated visits home -> map -> spa -> home: after the first visit,
// after twenty, and the peak; with the live node and texture counts, which must come back.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/texture.h"
#include "native/dialog.h"
#include "scenes/map/scene_map.h"
#include "shell/startup/app_host.h"
#include "shell/startup/game_entry.h"
#include "ui/menu/menu_layer.h"

namespace {
double residentMb() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

MenuLayer* findMenu(eng::Node* n) {
    if (auto* m = dynamic_cast<MenuLayer*>(n)) return m;
    for (auto& c : n->getChildren())
        if (auto* m = findMenu(c.get())) return m;
    return nullptr;
}

void tap(float x, float y) {
    auto& d = eng::Director::get();
    d.dispatchTouch(0, eng::TouchPhase::Began, {x, y});
    d.stepFrame();
    d.dispatchTouch(0, eng::TouchPhase::Ended, {x, y});
}

// One visit; answers the scenes it went through, for the log.
std::string visit() {
    auto& d = eng::Director::get();
    std::string path = d.getRunningScene()->name;
    d.advance(2.5);
    tap(250, 420);
    d.advance(1);
    tap(250, 420);
    d.advance(8);
    path += " " + d.getRunningScene()->name;
    auto spaButton = d.getRunningScene()->getChildren().front()->getChildByTag(scene_map::TAG_BUTTON + 1);
    if (spaButton) tap(spaButton->getPosition().x, spaButton->getPosition().y);
    d.advance(4);
    path += " " + d.getRunningScene()->name;
    if (MenuLayer* m = findMenu(d.getRunningScene().get())) {
        m->onHome();
        native::DialogHost::get().answer("yes");
    }
    d.advance(8);
    path += " " + d.getRunningScene()->name;
    return path;
}
}  // namespace

int main(int argc, char** argv) {
    startup::HostOptions o;
    o.platform = *startup::platformForDevice("iphone5", false);
    o.headless = true;
    o.recordingAudio = false;
    o.resourceRoot = argc > 1 ? argv[1] : ".";
    o.writableFolder = "/tmp/sugarwhirl-bench";
    eng::setLogSink([](const std::string&) {});
    startup::AppHost host(o);
    host.start(startup::firstSceneFactory());
    std::string first = visit();
    double afterFirst = residentMb();
    long nodesFirst = static_cast<long>(eng::Node::liveCount());
    long texturesFirst = static_cast<long>(eng::Texture::liveCount());
    for (int i = 1; i < 20; ++i) visit();
    double afterTwenty = residentMb();
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("one visit: %s\n", first.c_str());
    std::printf("resident memory after 1 visit: %.1f MB, after 20: %.1f MB (%+.1f %%), peak %.1f MB\n", afterFirst,
                afterTwenty, (afterTwenty / afterFirst - 1) * 100, u.ru_maxrss / 1024.0);
    std::printf("live nodes after 1 visit: %ld, after 20: %ld; live textures: %ld, %ld\n", nodesFirst,
                static_cast<long>(eng::Node::liveCount()), texturesFirst, static_cast<long>(eng::Texture::liveCount()));
    return 0;
}
