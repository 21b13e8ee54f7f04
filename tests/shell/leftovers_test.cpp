// A save killed half-way (the game closed, the power gone) leaves a hidden temporary file; the
// next start removes the game's own and nothing else.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "shell/startup/game_entry.h"
#include "support/harness.h"

using testing_support::Harness;
namespace fs = std::filesystem;

namespace {
void lay(const std::string& path, const std::string& bytes, std::chrono::hours age) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    fs::last_write_time(path, fs::file_time_type::clock::now() - age);
}
}  // namespace

TEST(Leftovers, TheGamesOwnHalfWrittenFilesGoAtTheNextStartAndNothingElse) {
    Harness h("iphone5");
    const std::string data = h.writable(), pictures = data + "/pictures",
                      config = testing_support::makeTempDir("config");
    h.useConfigFolder(config);  // the settings in their own folder, as the player keeps them
    const std::chrono::hours yesterday(24), later(-1);  // later: written after this run began
    struct File {
        std::string path;
        std::chrono::hours age;
        bool goes;
    } files[] = {
        {config + "/.writing-Ab12Cd", yesterday, true},                 // settings, never renamed
        {config + "/.sugarwhirl-Ab12Cd", yesterday, false},             // not a name written there
        {data + "/.writing-Ab12Cd", yesterday, true},                   // the picture for the album
        {data + "/.writing-Zz90yY", yesterday, true},                   // and another one
        {data + "/moregames-icons/.download-Qw12Er", yesterday, true},  // an icon
        {pictures + "/.sugarwhirl-x1Y2z3", yesterday, true},            // a picture being copied
        {pictures + "/.sugarwhirl-Empty0", yesterday, true},
        {data + "/.writing-Kp3Lm4", later, false},                // another run's, still writing
        {pictures + "/.sugarwhirl-notes.txt", yesterday, false},  // a stranger's
        {pictures + "/.sugarwhirl-ab", yesterday, false},
        {pictures + "/.hidden", yesterday, false},
        {pictures + "/sugarwhirl-20240101-101010.jpg", yesterday, false},  // a saved picture
        {data + "/settings.txt", yesterday, false},
        {data + "/elsewhere-Ab12Cd", yesterday, false},
    };
    for (const File& f : files)
        lay(f.path, f.path.find("Empty0") != std::string::npos ? "" : "bytes", f.age);
    fs::create_directories(pictures + "/.sugarwhirl-Dir123");  // a folder under such a name

    ASSERT_TRUE(h.relaunch(startup::firstSceneFactory()));
    for (const File& f : files) EXPECT_EQ(fs::exists(f.path), !f.goes) << f.path;
    EXPECT_TRUE(fs::is_directory(pictures + "/.sugarwhirl-Dir123"));
    EXPECT_EQ(h.log().count("leftover temporary files"), 1);
    EXPECT_TRUE(h.log().contains(
        "removed 6 leftover temporary files of unfinished saves: 4 in the game's folders, 2 in " +
        pictures));

    h.log().clear();
    ASSERT_TRUE(h.relaunch(startup::firstSceneFactory()));
    EXPECT_EQ(h.log().count("leftover temporary files"), 0) << "nothing left to say";
    fs::remove_all(config);
}
