// The game's pictures in a pictures folder it shares with everything else: only its own files
// are listed, newest first; a removal takes exactly the one picture it names; thumbnails of
// pictures changed or removed outside the game are noticed and go.
#include "native/io/picture_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "io_test_support.h"

namespace {

using io_test::LogCapture;
using io_test::TempFolder;
namespace fs = std::filesystem;

// A file whose modification time is `seconds` after an arbitrary start.
void fileAt(const std::string& path, const std::string& content, int seconds) {
    io_test::writeFile(path, content);
    // Both the access and the modification time are set: 30 seconds gives 1700000030.
    struct timespec times[2] = {{1700000000 + seconds, 0}, {1700000000 + seconds, 0}};
    // The stamp has to come after the write, because writing the content sets the modification
    // time to the present.
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

std::vector<std::string> names(const std::vector<native::SavedPicture>& pictures) {
    std::vector<std::string> n;
    for (auto& p : pictures) n.push_back(p.name);
    return n;
}

}  // namespace

TEST(PictureFolder, ListsOnlyTheGamesOwnPicturesNewestFirst) {
    TempFolder f;
    const std::string d = f.path();
    // The three listed entries have the times 10, 30 and 20, so neither this order nor sorting by
    // name yields the expected 30, 20, 10. The others are newer still and would head the list if
    // one slipped in.
    struct Entry {
        const char* name;
        int seconds;
        bool listed;
    } entries[] = {
        {"sugarwhirl-20260101-100000.jpg", 10, true},
        {"sugarwhirl-20260101-100000-2.jpg", 30, true},
        {"sugarwhirl-20260102-090000.jpg", 20, true},
        {"holiday.jpg", 40, false},                     // somebody else's picture
        {"sugarwhirl-20260101-100000.png", 50, false},  // not a JPEG name
        {"sugarwhirl-notes.txt", 60, false},
        {".sugarwhirl-AbC123", 70, false},  // a copy being written
        {"Sugarwhirl-20260101-100000.jpg", 80, false},
    };
    for (auto& e : entries) fileAt(d + "/" + e.name, "x", e.seconds);
    // Both of these have a fitting name, so the name alone can't decide. The link leads to a
    // regular file that exists, so a check that followed links would take it for a picture.
    fs::create_directory(d + "/sugarwhirl-folder.jpg");
    fs::create_symlink(d + "/holiday.jpg", d + "/sugarwhirl-link.jpg");
    EXPECT_EQ(names(native::listGamePictures(d)),
              (std::vector<std::string>{"sugarwhirl-20260101-100000-2.jpg",
                                        "sugarwhirl-20260102-090000.jpg",
                                        "sugarwhirl-20260101-100000.jpg"}));
    EXPECT_TRUE(native::listGamePictures(d + "/missing").empty()) << "a missing folder has none";
}

TEST(PictureFolder, ARemovalTakesExactlyThePictureItNames) {
    TempFolder f;
    const std::string d = f.path();
    for (const char* n : {"sugarwhirl-1.jpg", "sugarwhirl-1-2.jpg", "holiday.jpg"})
        io_test::writeFile(d + "/" + n, "x");
    LogCapture log;
    EXPECT_TRUE(native::removeGamePicture(d, "sugarwhirl-1.jpg"));
    EXPECT_EQ(f.names(), (std::set<std::string>{"sugarwhirl-1-2.jpg", "holiday.jpg"}));
    // In turn: a file that exists but isn't the game's, a path that leaves the folder, one with
    // the right beginning that climbs back through a parent step, and a well-formed name with no
    // file.
    for (const char* bad : {"holiday.jpg", "../sugarwhirl-1-2.jpg", "sugarwhirl-/../holiday.jpg",
                            "sugarwhirl-gone.jpg"})
        EXPECT_FALSE(native::removeGamePicture(d, bad)) << bad;
    EXPECT_EQ(f.names(), (std::set<std::string>{"sugarwhirl-1-2.jpg", "holiday.jpg"}));
    EXPECT_TRUE(log.has({"not removed", "holiday.jpg"})) << log.dump();
}

TEST(PictureFolder, ThumbnailsOfPicturesChangedOrRemovedOutsideTheGameGo) {
    TempFolder pictures, cache;
    const std::string d = pictures.path(), c = cache.path();
    for (const char* n : {"sugarwhirl-a.jpg", "sugarwhirl-b.jpg", "sugarwhirl-c.jpg"})
        fileAt(d + "/" + n, "abc", 5);
    auto before = native::listGamePictures(d);
    for (auto& p : before) io_test::writeFile(c + "/" + native::thumbnailName(p, 148, 168), "t");
    // The three pictures share one time, so a tie decides which comes first. The final count of
    // two needs it to be c, whose 148 x 168 and 296 x 336 thumbnails both stay; one of a or b
    // would be pruned.
    io_test::writeFile(c + "/" + native::thumbnailName(before[0], 296, 336), "another size");
    // Outside the game: one picture rewritten, one removed.
    fileAt(d + "/sugarwhirl-a.jpg", "abcdef", 9);
    fs::remove(d + "/sugarwhirl-b.jpg");
    auto now = native::listGamePictures(d);
    // The cached names were made from the earlier listing. Picture a now has six bytes and time 9
    // instead of three bytes and time 5, so its old thumbnail matches nothing in the new listing.
    native::pruneThumbnails(c, now);
    std::set<std::string> kept = cache.names();
    ASSERT_EQ(now.size(), 2u);
    for (auto& p : now) {
        bool has = kept.count(native::thumbnailName(p, 148, 168)) > 0;
        EXPECT_EQ(has, p.name == "sugarwhirl-c.jpg") << p.name;
    }
    EXPECT_EQ(kept.size(), 2u) << "c's thumbnails of either size; a's and b's are gone";

    native::removeThumbnailsOf(c, "sugarwhirl-c.jpg");
    EXPECT_TRUE(cache.names().empty());
}

TEST(PictureFolder, RemovingOnePicturesThumbnailsLeavesThoseOfALongerName) {
    TempFolder cache;
    // The two numbers are equal in both, so just the names tell the thumbnails apart.
    native::SavedPicture one{"sugarwhirl-1.jpg", 3, 7}, two{"sugarwhirl-1-2.jpg", 3, 7};
    io_test::writeFile(cache.path() + "/" + native::thumbnailName(one, 10, 10), "t");
    io_test::writeFile(cache.path() + "/" + native::thumbnailName(two, 10, 10), "t");
    native::removeThumbnailsOf(cache.path(), "sugarwhirl-1.jpg");
    EXPECT_EQ(cache.names(), (std::set<std::string>{native::thumbnailName(two, 10, 10)}));
}
