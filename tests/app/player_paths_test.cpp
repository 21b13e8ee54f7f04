// Where the player finds its art and its icon: a build folder keeps them next to the
// program, an installed game under PREFIX/share.
#include "app/player_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

// The content does not matter, only that the file exists. The temporary stream closes at the end
// of the statement, so the file is on disk before the next call.
void touchFile(const fs::path& p) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
}

// Each row lays out a small tree and asks for the resource root, then for the icon starting from
// that root. In the installed row the program is in usr/bin and its art in usr/share/sugarwhirl,
// one level up and across. The last row has that share folder with only a readme, which must not
// count as art.
TEST(PlayerPaths, BuildFolderInstalledPrefixAndNeither) {
    struct Case {
        const char* what;
        std::vector<const char*> files;  // made under the scratch folder
        const char* program;             // the program's folder
        const char* root;                // the resource root wanted
        const char* icon;                // the 64 x 64 icon wanted, "" for none
    } cases[] = {
        {"build folder",
         {"b/assets/iPhone/app.csv", "b/icons/hicolor/64x64/apps/sugarwhirl.png"},
         "b",
         "b",
         "b/icons/hicolor/64x64/apps/sugarwhirl.png"},
        {"installed under a prefix",
         {"usr/share/sugarwhirl/assets/iPhone/app.csv",
          "usr/share/icons/hicolor/64x64/apps/sugarwhirl.png"},
         "usr/bin",
         "usr/share/sugarwhirl",
         "usr/share/icons/hicolor/64x64/apps/sugarwhirl.png"},
        {"next to the program wins over the prefix",
         {"usr/bin/assets/iPhone/app.csv", "usr/share/sugarwhirl/assets/iPhone/app.csv"},
         "usr/bin",
         "usr/bin",
         ""},
        {"no art anywhere: the program's folder",
         {"usr/share/sugarwhirl/readme"},
         "usr/bin",
         "usr/bin",
         ""},
    };
    for (const Case& c : cases) {
        fs::path base = testing_support::makeTempDir("paths");
        for (const char* f : c.files) touchFile(base / f);
        // In the installed row no file lies in usr/bin, so the program's folder has to be made
        // separately.
        fs::create_directories(base / c.program);
        std::string root = player::findResourceRoot((base / c.program).string());
        // Both sides are normalised, so a root spelled usr/bin/../share/sugarwhirl still equals
        // usr/share/sugarwhirl.
        EXPECT_EQ(fs::path(root).lexically_normal(), (base / c.root).lexically_normal()) << c.what;
        std::string icon = player::findIcon(root, 64);
        if (*c.icon)
            EXPECT_EQ(fs::path(icon).lexically_normal(), (base / c.icon).lexically_normal())
                << c.what;
        else
            EXPECT_EQ(icon, "") << c.what;
        // Holds even in the rows that do have a 64 x 64 icon: another size must not be offered in
        // its place.
        EXPECT_EQ(player::findIcon(root, 1000), "") << c.what << ": no such size";
        fs::remove_all(base);
    }
}

// Without a display a build folder of the source tree points at its scripts; the installed
// game, which has none, at the desktop's menu.
TEST(PlayerPaths, TheNoDisplayMessageOffersOnlyWhatThisCopyHas) {
    // The first and third rows both keep art beside the program; only the first has scripts/run
    // next to its build folder, so art alone must not pass for a source tree.
    struct Case {
        const char* what;
        std::vector<const char*> files;
        const char* program;
        bool sourceTree;
    } cases[] = {
        {"a build folder of the source tree",
         {"src/scripts/run", "src/build/assets/iPhone/x"},
         "src/build",
         true},
        {"installed", {"usr/share/sugarwhirl/assets/iPhone/x"}, "usr/games", false},
        {"a build folder elsewhere", {"elsewhere/b/assets/iPhone/x"}, "elsewhere/b", false},
    };
    for (const Case& c : cases) {
        fs::path base = testing_support::makeTempDir("display");
        for (const char* f : c.files) touchFile(base / f);
        fs::create_directories(base / c.program);
        if (fs::exists(base / "src/scripts/run"))
            fs::permissions(base / "src/scripts/run", fs::perms::owner_all);
        bool tree = player::inSourceTree((base / c.program).string());
        EXPECT_EQ(tree, c.sourceTree) << c.what;
        // Takes the answer just found rather than the expected one, so the two functions are
        // tested chained together.
        std::string said = player::noDisplayMessage(tree);
        // Searching backwards from position 0 can match only at the start, which makes this a test
        // of the prefix.
        EXPECT_EQ(said.rfind("sugarwhirl: no display found; ", 0), 0u) << c.what;
        EXPECT_NE(said.find("--headless"), std::string::npos) << c.what;
        // This check and the next are opposites: the installed row must name the desktop's menu
        // and leave out scripts/run.
        EXPECT_EQ(said.find("scripts/run") != std::string::npos, c.sourceTree) << c.what;
        EXPECT_EQ(said.find("the desktop's menu") != std::string::npos, !c.sourceTree) << c.what;
        fs::remove_all(base);
    }
}

}  // namespace
