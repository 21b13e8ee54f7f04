// Where the grown-ups' choices are kept on a desktop: in the configuration folder
// ($XDG_CONFIG_HOME/sugarwhirl/settings.txt), moved there whole from the data folder where
// earlier versions kept them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/files.h"
#include "native/parent_settings.h"
#include "popups/parents_panel.h"
#include "shell/startup/game_entry.h"
#include "support/harness.h"

using testing_support::Harness;
namespace ps = native::parent_settings;
namespace fs = std::filesystem;

namespace {

std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
void write(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A parent's choices, unlike the defaults in every key that has two values.
ps::Choices chosen() {
    ps::Choices c;
    c.music = false;
    c.ads = false;
    c.linksNever = true;
    c.gate = false;
    return c;
}

// The game with its data folder (the old place) and a settings folder of its own.
struct Desktop {
    Harness h{"iphone5"};
    std::string config = h.writable() + "/config";
    std::string oldFile() const { return h.writable() + "/settings.txt"; }
    std::string newFile() const { return config + "/settings.txt"; }
    bool launch() {
        h.useConfigFolder(config);
        h.log().clear();
        return h.relaunch(startup::firstSceneFactory());
    }
};

}  // namespace

// The old file is read once, written whole to the new place, and only then removed; a file in
// the new place wins; a bad old file gives the defaults as any bad file does and stays where it
// is; a new place that cannot be written keeps the old file, and its choices count.
TEST(SettingsPlace, AnOldSettingsFileMovesWithItsChoicesKept) {
    const std::string kept = ps::toText(chosen());
    struct Case {
        const char* what;
        const char* oldText;  // in the data folder, or none
        const char* newText;  // in the settings folder, or none
        bool blockNewPlace;   // a plain file where the settings folder would be
        bool choicesKept;     // the parent's choices are in force
        bool oldRemains;
        const char* log;
    } cases[] = {
        {"moved", kept.c_str(), nullptr, false, true, false, "choices moved from"},
        {"the new place wins", "version=1\n", kept.c_str(), false, true, true, ""},
        {"a damaged old file", "version=1\nmusic=loud\n", nullptr, false, false, true,
         "is not a value of music"},
        {"the new place cannot be written", kept.c_str(), nullptr, true, true, true,
         "could not be moved"},
        {"nothing anywhere", nullptr, nullptr, false, false, false, "there is none yet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Desktop d;
        if (c.oldText) write(d.oldFile(), c.oldText);
        if (c.newText) write(d.newFile(), c.newText);
        if (c.blockNewPlace) write(d.config, "not a folder");
        ASSERT_TRUE(d.launch());
        EXPECT_TRUE(d.h.log().contains(c.log)) << c.log;
        EXPECT_EQ(ps::current() == chosen(), c.choicesKept);
        if (!c.choicesKept) {
            EXPECT_TRUE(ps::current() == ps::Choices{}) << "the defaults";
        }
        EXPECT_EQ(fs::exists(d.oldFile()), c.oldRemains);
        if (c.oldText && c.oldRemains) {
            EXPECT_EQ(contentOf(d.oldFile()), c.oldText) << "untouched";
        }
        if (c.choicesKept && !c.blockNewPlace) {
            auto there = ps::fromText(contentOf(d.newFile()));
            ASSERT_TRUE(there) << "a whole file in the new place";
            EXPECT_TRUE(*there == chosen());
        }
        // A change goes to the new place wherever the choices came from.
        if (!c.blockNewPlace) {
            parents_panel::turn("effects", "off");
            auto there = ps::fromText(contentOf(d.newFile()));
            ASSERT_TRUE(there);
            EXPECT_FALSE(there->effects);
        }
        // And the next start reads them from there.
        ASSERT_TRUE(d.launch());
        EXPECT_FALSE(d.h.log().contains("moved from"));
        if (c.choicesKept) {
            EXPECT_TRUE(ps::current().linksNever);
        }
    }
}

// The settings folder of a desktop: the XDG configuration folder, ~/.config without it; a run
// given its own writable folder keeps its settings there.
TEST(SettingsPlace, TheConfigurationFolderOfTheDesktop) {
    std::string home = testing_support::makeTempDir("home");
    std::string oldHome = getenv("HOME") ? getenv("HOME") : "";
    const char* oldXdg = getenv("XDG_CONFIG_HOME");
    std::string oldXdgValue = oldXdg ? oldXdg : "";
    setenv("HOME", home.c_str(), 1);
    struct Case {
        const char* xdg;  // XDG_CONFIG_HOME, or unset
        const char* writable;
        std::string want;
    } cases[] = {
        {nullptr, "", home + "/.config/sugarwhirl/"},
        {"/tmp/xdg-elsewhere", "", "/tmp/xdg-elsewhere/sugarwhirl/"},
        {"", "", home + "/.config/sugarwhirl/"},
        {"/tmp/xdg-elsewhere", "/tmp/own-run", "/tmp/own-run/"},
    };
    for (const Case& c : cases) {
        if (c.xdg)
            setenv("XDG_CONFIG_HOME", c.xdg, 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        eng::files::setConfigPath("");
        eng::files::setWritablePath(c.writable);
        EXPECT_EQ(eng::files::configPath(), c.want) << (c.xdg ? c.xdg : "unset");
    }
    eng::files::setWritablePath("");
    oldXdg ? setenv("XDG_CONFIG_HOME", oldXdgValue.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", oldHome.c_str(), 1);
    fs::remove_all(home);
    fs::remove_all("/tmp/xdg-elsewhere");
    fs::remove_all("/tmp/own-run");
}
