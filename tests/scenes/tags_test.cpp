// A tag names one node among its parent's children: the game and its tests find nodes by tag,
// and a second child with the same tag would be found in its place. Checked all through every
// playthrough script (every scene, popup, question and the grown-ups' pages on the devices the
// scripts name), and in the show, whose own tags name one node each in the whole scene even
// while a picture is taken with the lights down.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/director.h"
#include "native/settings.h"
#include "scenes/show/scene_show.h"
#include "scenes/show/show_celebration.h"
#include "scenes/show/show_closeup.h"
#include "shell/common.h"
#include "shell/startup/game_entry.h"
#include "shell/startup/script.h"
#include "support/harness.h"
#include "support/nodes.h"

using testing_support::Harness;

namespace {

// The game's own pairs: two nodes of one parent that share a tag because the game has always
// tagged them so, and are found another way (the home screen's sound switch and Facebook
// button; two tools of the spa's fourth bench page and two of the makeup's third, reached by
// page and slot).
struct Pair {
    const char* scene;
    int tag;
} const kTheGamesPairs[] = {{"scene_home", 5}, {"scene_spa", 43}, {"scene_makeup", 51}};

bool theGamesPair(const std::string& scene, int tag, int count) {
    for (const Pair& p : kTheGamesPairs)
        if (scene == p.scene && tag == p.tag && count == 2) return true;
    return false;
}

// Every parent below n with two children of one tag (tags that were set: not -1), in words.
void sharedTags(const eng::Node& n, const std::string& scene, const std::string& where,
                std::set<std::string>& found) {
    std::map<int, int> count;
    for (auto& c : n.getChildren())
        if (c->getTag() != -1) ++count[c->getTag()];
    for (auto& [tag, k] : count)
        if (k > 1 && !theGamesPair(scene, tag, k))
            found.insert(where + ": " + n.className() + " tagged " + std::to_string(n.getTag()) +
                         " has " + std::to_string(k) + " children tagged " + std::to_string(tag));
    for (auto& c : n.getChildren()) sharedTags(*c, scene, where, found);
}

int countTagged(const eng::Node& n, int tag) {
    int k = n.getTag() == tag;
    for (auto& c : n.getChildren()) k += countTagged(*c, tag);
    return k;
}

// The device a playthrough names on its first line ("# device: ipad landscape").
std::pair<std::string, bool> deviceOf(const std::string& script) {
    std::istringstream in(script);
    std::string first, w, device = "iphone5";
    bool landscape = false;
    std::getline(in, first);
    const std::string tag = "# device:";
    if (first.rfind(tag, 0) != 0) return {device, landscape};
    std::istringstream words(first.substr(tag.size()));
    if (words >> w) device = w;
    while (words >> w) landscape = landscape || w == "landscape";
    return {device, landscape};
}

}  // namespace

TEST(Tags, EveryParentTellsItsChildrenApartByTagInEveryScene) {
    const std::vector<std::string> scripts =
        testing_support::playthroughScripts(std::string(SW_SOURCE_DIR) + "/tests/playthroughs");
    ASSERT_FALSE(scripts.empty());
    std::set<std::string> found, scenes;
    for (auto& path : scripts) {
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        auto commands = startup::parseScript(ss.str(), nullptr);
        auto [device, landscape] = deviceOf(ss.str());
        native::settings::set("moregames.url", "http://127.0.0.1:9/list");
        Harness h(device, landscape);
        ASSERT_TRUE(h.boot(startup::firstSceneFactory()));
        startup::ScriptRunner runner(h.host(), commands, "");
        auto& d = eng::Director::get();
        for (int frames = 0; runner.beforeFrame() && frames < 60 * 600; ++frames) {
            h.frame();
            if (frames % 10 != 0) continue;
            // Once per script and scene: the first time is enough to tell.
            std::string scene = h.sceneName();
            std::string where = std::filesystem::path(path).filename().string() + ", " + scene;
            scenes.insert(scene);
            if (auto s = h.scene()) sharedTags(*s, scene, where, found);
            sharedTags(*d.overlay(), scene, where + " (overlay)", found);
        }
        EXPECT_TRUE(runner.finished()) << path;
        native::settings::set("moregames.url", "");
    }
    for (const char* s : {"scene_home", "scene_map", "scene_spa", "scene_makeup", "scene_dress",
                          "scene_chocolate", "scene_show", "scene_loading"})
        EXPECT_TRUE(scenes.count(s)) << s << " was never looked at";
    std::string all;
    for (auto& f : found) all += "\n  " + f;
    EXPECT_TRUE(found.empty()) << all;
}

TEST(Tags, TheShowsOwnTagsNameOneNodeEachWhileAPictureIsTakenInTheDark) {
    namespace cel = show_celebration;
    Harness h("iphone5");
    ASSERT_TRUE(h.boot([] {
        startup::firstSceneFactory();
        G::sceneId = 1;
        return scene_show::create();
    }));
    auto room = scene_show::current();
    ASSERT_TRUE(room);
    double opened = h.time();
    h.advance(opened + 0.6 - h.time());
    ASSERT_GT(cel::stageDarkness(*room), 80) << "the stage's lights are down";
    h.frame();
    eng::Director::get().drawFrame(true);
    room->menu.lock()->onScreenshot();
    ASSERT_TRUE(room->getChildByTag(cel::TAG_FLASH_STILL)) << "the frame held under the flash";
    ASSERT_TRUE(testing_support::findTag(h.scene(), cel::TAG_DIMMING)) << "the lights are down";
    struct Named {
        const char* what;
        int tag;
    } tags[] = {{"the celebration", cel::TAG_CELEBRATION},
                {"the flash", cel::TAG_FLASH},
                {"the frame under the flash", cel::TAG_FLASH_STILL},
                {"the lights' dimming", cel::TAG_DIMMING},
                {"the magnifier", show_closeup::TAG_MAGNIFIER},
                {"the tray", scene_show::TAG_TRAY},
                {"the lady", scene_show::TAG_LADY}};
    for (const Named& n : tags)
        EXPECT_LE(countTagged(*h.scene(), n.tag), 1) << n.what << ", tag " << n.tag;
    EXPECT_NE(testing_support::findTag(h.scene(), cel::TAG_FLASH_STILL),
              testing_support::findTag(h.scene(), cel::TAG_DIMMING));
}
