// The player's scripts: which lines read, and how drags and paths move the finger frame by
// frame in game time.
#include "shell/startup/script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "shell/common.h"
#include "support/harness.h"

using testing_support::Harness;

namespace {

TEST(ScriptLines, ReadOrNameTheirLine) {
    const struct {
        const char* line;
        bool reads;
    } cases[] = {
        {"drag 10 20 30 40 0.5", true},
        {"drag 10 20 30 40", false},
        {"path 0.5 10 20 30 40", true},
        {"path 0.5 10 20 30 40 50 60 70 80", true},
        {"path 0.5 10 20", false},           // one point is no path
        {"path 0.5 10 20 30", false},        // half a point
        {"path 0.5 10 20 30 40 50", false},  // and a half
        {"path", false},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        auto commands = startup::parseScript(std::string("wait 1\n") + c.line + "\n", &errors);
        EXPECT_EQ(commands.size(), c.reads ? 2u : 1u) << c.line;
        if (c.reads) {
            EXPECT_TRUE(errors.empty()) << c.line;
        } else {
            ASSERT_EQ(errors.size(), 1u) << c.line;
            EXPECT_EQ(errors[0], std::string("script line 2: cannot read \"") + c.line + "\"");
        }
    }
}

struct Touch {
    int frame;
    char phase;  // b, m, e
    float x, y;
    bool operator==(const Touch& o) const {
        return frame == o.frame && phase == o.phase && std::abs(x - o.x) < 1e-3f &&
               std::abs(y - o.y) < 1e-3f;
    }
};

std::ostream& operator<<(std::ostream& o, const Touch& t) {
    return o << "{frame " << t.frame << " " << t.phase << " " << t.x << "," << t.y << "}";
}

// Every touch the root layer of a blank scene hears while the script plays, with the frame
// it came in, in canvas units.
std::vector<Touch> play(const std::string& script, int* failures) {
    Harness h;
    LayerPtr root;
    GameScenePtr scene = testing_support::blankSceneWithRoot(root);
    EXPECT_TRUE(h.boot([scene] { return scene; }));
    std::vector<Touch> heard;
    int frame = 0;
    eng::Vec2 o = G::canvasOriginOr();
    auto note = [&](char phase, eng::Vec2 p) {
        heard.push_back({frame, phase, p.x - o.x, p.y - o.y});
    };
    root->touchBeganHandler = [&](Layer*, eng::Vec2 p) {
        note('b', p);
        return true;
    };
    root->touchMovedHandler = [&](Layer*, eng::Vec2 p) { note('m', p); };
    root->touchEndedHandler = [&](Layer*, eng::Vec2 p) { note('e', p); };
    std::vector<std::string> errors;
    startup::ScriptRunner runner(h.host(), startup::parseScript(script, &errors), "");
    EXPECT_TRUE(errors.empty());
    while (runner.beforeFrame() && frame < 600) {
        h.frame();
        ++frame;
    }
    *failures = runner.failures();
    return heard;
}

TEST(ScriptTouches, DragsAndPathsStepEveryFrame) {
    const struct {
        const char* script;
        std::vector<Touch> heard;
        int failures;
    } cases[] = {
        {"drag 0 0 60 30 0.05",
         {{0, 'b', 0, 0}, {1, 'm', 20, 10}, {2, 'm', 40, 20}, {3, 'm', 60, 30}, {3, 'e', 60, 30}},
         0},
        // Two legs of three frames each, the long one as the short one; ended with the last move.
        {"path 0.1 0 0 60 0 60 30",
         {{0, 'b', 0, 0},
          {1, 'm', 20, 0},
          {2, 'm', 40, 0},
          {3, 'm', 60, 0},
          {4, 'm', 60, 10},
          {5, 'm', 60, 20},
          {6, 'm', 60, 30},
          {6, 'e', 60, 30}},
         0},
        // One frame a point: the touch visits each of them.
        {"path 0.05 5 5 9 7 3 1 4 4",
         {{0, 'b', 5, 5}, {1, 'm', 9, 7}, {2, 'm', 3, 1}, {3, 'm', 4, 4}, {3, 'e', 4, 4}},
         0},
        // Fewer frames than legs: the touch skips points but ends on the last.
        {"path 0.02 0 0 10 0 20 0 30 0 40 0",
         {{0, 'b', 0, 0}, {1, 'm', 40, 0}, {1, 'e', 40, 0}},
         0},
        // As a drag, no time still takes one frame.
        {"path 0 0 0 10 10", {{0, 'b', 0, 0}, {1, 'm', 10, 10}, {1, 'e', 10, 10}}, 0},
        {"path 0.1 0 0 ten 10\nwait 0.05", {}, 1},
    };
    for (const auto& c : cases) {
        int failures = -1;
        EXPECT_EQ(play(c.script, &failures), c.heard) << c.script;
        EXPECT_EQ(failures, c.failures) << c.script;
    }
}

// The player is given a script that is not one: it says why and runs nothing.
TEST(ScriptFiles, AFolderAnUnreadableOrAnEmptyScriptIsRefusedWithItsReason) {
    std::string dir = testing_support::makeTempDir("scripts");
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir + "/" + name) << text;
        return dir + "/" + name;
    };
    std::string locked = write("locked.txt", "wait 1\n");
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    const bool canLock = !std::ifstream(locked);  // not so for root
    const struct {
        std::string path, reason;
        bool skip;
    } cases[] = {
        {dir, "is a folder, not a file", false},
        {dir + "/missing.txt", "cannot read the script", false},
        {locked, "cannot read the script", !canLock},
        {write("empty.txt", ""), "has no commands", false},
        {write("comments.txt", "# nothing to do\n\n   # still nothing\n"), "has no commands",
         false},
        {write("bad.txt", "wait 1\nwobble 3\n"), "script line 2: cannot read \"wobble 3\"", false},
        {write("good.txt", "# a wait\nwait 1\nquit\n"), "", false},
    };
    for (const auto& c : cases) {
        if (c.skip) continue;
        std::vector<std::string> errors;
        auto commands = startup::loadScript(c.path, errors);
        if (c.reason.empty()) {
            ASSERT_TRUE(commands) << c.path;
            EXPECT_EQ(commands->size(), 2u);
            EXPECT_TRUE(errors.empty());
        } else {
            EXPECT_FALSE(commands) << c.path;
            ASSERT_FALSE(errors.empty()) << c.path;
            EXPECT_NE(errors.front().find(c.reason), std::string::npos) << errors.front();
        }
    }
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(dir);
}

// A shot is written into the shots folder itself: a name that would put it elsewhere is
// refused with a message, and the script goes on.
TEST(ScriptShots, ANameWithAFolderPartIsRefused) {
    std::string dir = testing_support::makeTempDir("shots-out");
    std::string shots = dir + "/shots";
    std::filesystem::create_directories(shots + "/sub");
    Harness h;
    ASSERT_TRUE(h.boot());
    std::vector<std::string> errors;
    auto commands = startup::parseScript(
        "shot ../escaped\nshot sub/inside\nshot ..\nshot /tmp/abs\nshot fine\n", &errors);
    ASSERT_TRUE(errors.empty());
    startup::ScriptRunner runner(h.host(), commands, shots);
    for (int f = 0; runner.beforeFrame() && f < 60; ++f) h.frame();
    EXPECT_EQ(runner.failures(), 4);
    EXPECT_TRUE(std::filesystem::exists(shots + "/fine.png"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/escaped.png"));
    EXPECT_FALSE(std::filesystem::exists(shots + "/sub/inside.png"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/.png"));
    EXPECT_TRUE(h.log().contains(
        "script line 1: the shot name ../escaped has a folder part: a shot is written into the "
        "shots folder itself"));
    std::filesystem::remove_all(dir);
}

}  // namespace
