/*
 * Checks where saved pictures go, how that place is described to the player, and how a picture is
 * copied there. The folder tests redirect the environment to a temporary home, so they don't
 * depend on the real user's settings. The copy tests share a fixture with one source picture and
 * an empty target folder, and look at the files left behind as well as at the returned path.
 */
#include "native/io/photo_album.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>
#include <filesystem>
#include <optional>

#include "io_test_support.h"

namespace {

using io_test::LogCapture;
using io_test::TempFolder;
namespace fs = std::filesystem;

// Sets or clears an environment variable and puts the old value back afterwards.
class EnvOverride {
  public:
    EnvOverride(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because the pointer from getenv may stop being
        // valid once the variable changes. A null value clears the variable.
        if (const char* old = getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvOverride() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    // Empty means the variable was not set before, which is restored differently from one set to
    // an empty text.
    std::optional<std::string> old_;
};

struct FolderCase {
    const char* label;
    bool pictureVariable;      // XDG_PICTURES_DIR set to <home>/FromEnv
    const char* userDirsText;  // content of user-dirs.dirs, or none
    const char* expected;      // under <home>
};

TEST(PhotoAlbum, DefaultPicturesFolderFollowsTheDesktopSettings) {
    // In order of preference: the environment variable, then the entry in user-dirs.dirs, then
    // Pictures under the home folder. The first case sets both sources to show which one wins, and
    // the last has an entry with neither quotes nor an absolute path, which is passed over.
    const FolderCase cases[] = {
        {"variable wins", true, "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/FromEnv"},
        {"user dirs", false,
         "# comment\nXDG_MUSIC_DIR=\"$HOME/Musik\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "/Bilder"},
        {"no user dirs", false, nullptr, "/Pictures"},
        {"unusable entry", false, "XDG_PICTURES_DIR=relative/path\n", "/Pictures"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TempFolder home;
        const std::string fromEnv = home.path() + "/FromEnv";
        EnvOverride homeVar("HOME", home.path().c_str());
        // Cleared so that the configuration is looked up in .config under the temporary home.
        EnvOverride config("XDG_CONFIG_HOME", nullptr);
        EnvOverride pictures("XDG_PICTURES_DIR", c.pictureVariable ? fromEnv.c_str() : nullptr);
        if (c.userDirsText) {
            fs::create_directory(home.path() + "/.config");
            io_test::writeFile(home.path() + "/.config/user-dirs.dirs", c.userDirsText);
        }
        const std::string folder = native::defaultPicturesFolder();
        EXPECT_EQ(folder, home.path() + c.expected);
        // The test creates none of these folders, so the function must have made the one it
        // returns.
        EXPECT_TRUE(fs::is_directory(folder));
    }
}

// A parent reads where the picture went: the Pictures folder by that name, another folder of
// the home folder from there, any other folder whole.
TEST(PhotoAlbum, ThePicturesPlaceInWordsAParentReads) {
    TempFolder home;
    EnvOverride homeVar("HOME", home.path().c_str());
    // This Pictures folder lies inside the home folder, so both rules fit it and the Pictures
    // wording has to win. None of the folders named here is created, as only the text of the path
    // matters.
    const std::string pictures = home.path() + "/Bilder";
    const std::string name = "sugarwhirl-20261225-121322.jpg";
    struct Case {
        const char* label;
        std::string folder;
        std::string words;
    } cases[] = {
        {"the Pictures folder", pictures, "Your picture is in your Pictures folder: " + name},
        {"a folder of the home folder", home.path() + "/Drawings/Sugarwhirl",
         "Your picture is in the folder Drawings/Sugarwhirl in your home folder: " + name},
        {"the home folder itself", home.path(), "Your picture is in your home folder: " + name},
        {"elsewhere", "/srv/family", "Your picture is in the folder /srv/family: " + name},
    };
    for (const Case& c : cases)
        EXPECT_EQ(native::picturePlaceInWords(c.folder + "/" + name, pictures), c.words) << c.label;
    // A closing slash on the folder must not stop it from matching the picture's parent.
    EXPECT_EQ(native::picturePlaceInWords(pictures + "/" + name, pictures + "/"),
              "Your picture is in your Pictures folder: " + name)
        << "the Pictures folder written with a slash";
}

class PhotoCopyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directory(pictures());
        io_test::writeFile(photo, content);
    }
    std::string pictures() const { return album.path() + "/Pictures"; }

    // Declared before the photo path, whose initializer calls album.path(); members are
    // initialized in this order.
    TempFolder album;
    const std::string photo = album.path() + "/screenshot.jpg";
    // The explicit length and the 1000 zero bytes make 1007 bytes in all. A copy that stopped at a
    // zero byte would lose the "end".
    const std::string content =
        std::string("\xff\xd8\xff\xe0", 4) + std::string(1000, '\0') + "end";
};

TEST_F(PhotoCopyTest, EveryCopyGetsANewNameAndEarlierCopiesStayUntouched) {
    std::vector<std::string> paths;
    // Four copies made this quickly will usually share a second, so the time stamp alone can't
    // keep their names apart.
    for (int i = 0; i < 4; ++i) {
        const auto saved = native::copyIntoPicturesFolder(photo, pictures());
        ASSERT_TRUE(saved.has_value());
        EXPECT_TRUE(saved->starts_with(pictures() + "/sugarwhirl-")) << *saved;
        EXPECT_TRUE(saved->ends_with(".jpg")) << *saved;
        paths.push_back(*saved);
        // Changing the first copy makes a later overwrite visible; with equal contents it would go
        // unnoticed.
        if (i == 0) io_test::writeFile(*saved, "first copy, changed by the player");
    }
    EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()).size(), paths.size());
    EXPECT_EQ(io_test::readFile(paths[0]), "first copy, changed by the player");
    for (std::size_t i = 1; i < paths.size(); ++i) {
        EXPECT_TRUE(io_test::readFile(paths[i]) == content) << paths[i];
    }
    EXPECT_EQ(io_test::readFile(photo), content);
}

TEST_F(PhotoCopyTest, ExistingFilesUnderTheTimeStampedNameAreNeverOverwritten) {
    // Occupies the plain names of the seconds around the copy, so it has to pick a -2 name.
    std::vector<std::string> taken;
    const std::time_t now = std::time(nullptr);
    // Takes five names, from one second before now to three after, so the copy meets a used name
    // even if the clock moves on meanwhile. The stamps use local time, as the names being tested
    // do.
    for (std::time_t t = now - 1; t <= now + 3; ++t) {
        std::tm local{};
        localtime_r(&t, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        taken.push_back(pictures() + "/sugarwhirl-" + stamp + ".jpg");
        io_test::writeFile(taken.back(), "keep me");
    }
    const auto saved = native::copyIntoPicturesFolder(photo, pictures());
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(saved->ends_with("-2.jpg")) << *saved;
    EXPECT_TRUE(io_test::readFile(*saved) == content);
    for (const auto& path : taken) EXPECT_EQ(io_test::readFile(path), "keep me") << path;
}

TEST_F(PhotoCopyTest, NameKeepsTheSourceExtensionOrNone) {
    const std::string bare = album.path() + "/snapshot";
    io_test::writeFile(bare, "raw");
    const auto saved = native::copyIntoPicturesFolder(bare, pictures(), "makeover");
    ASSERT_TRUE(saved.has_value());
    const std::string name = fs::path(*saved).filename().string();
    EXPECT_TRUE(name.starts_with("makeover-")) << name;
    // A source without an extension must not gain one or a trailing dot, and the given base name
    // replaces the usual "sugarwhirl".
    EXPECT_EQ(name.find('.'), std::string::npos) << name;
    EXPECT_EQ(io_test::readFile(*saved), "raw");
}

TEST_F(PhotoCopyTest, UnreadableSourceOrUnwritableFolderGivesNothing) {
    io_test::writeFile(album.path() + "/plain", "a file, not a folder");
    struct FailCase {
        std::string source;
        std::string folder;
        std::string baseName;
        std::string logPiece;
    };
    // A directory given as the source counts as unreadable. The target folder has to exist
    // already: "absent" is reported and not created. The base name must be neither empty nor a
    // path that leads out of the folder.
    const FailCase cases[] = {
        {album.path() + "/missing.jpg", pictures(), "sugarwhirl", "cannot read"},
        {album.path(), pictures(), "sugarwhirl", "cannot read"},
        {photo, album.path() + "/plain/Pictures", "sugarwhirl", "cannot create"},
        {photo, album.path() + "/absent", "sugarwhirl", "cannot create"},
        {photo, pictures(), "../escape", "bad picture name"},
        {photo, pictures(), "", "bad picture name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source + " -> " + c.folder + " as " + c.baseName);
        LogCapture log;
        EXPECT_FALSE(native::copyIntoPicturesFolder(c.source, c.folder, c.baseName).has_value());
        EXPECT_TRUE(log.has({"photo not saved", c.logPiece})) << log.dump();
    }
    EXPECT_TRUE(TempFolder::namesIn(pictures()).empty());
    // Looks one level above the target as well, where an "escape" file or a newly made "absent"
    // folder would appear.
    EXPECT_EQ(album.names(), (std::set<std::string>{"Pictures", "plain", "screenshot.jpg"}));
}

}  // namespace
