// "My pictures", played as stories from the home screen: only the game's own pictures,
// newest first; thumbnails made once and used again, a changed picture noticed; a damaged
// file left out with one line; a grown-up's removal behind the gate and a question, of exactly
// one file; the big view with its arrows, swipes and close; an empty album; the button clear
// of the ladies and the padlock on every device class.
#include "popups/picture_album.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "album_story.h"
#include "engine/label.h"
#include "engine/render_texture.h"
#include "native/dialog.h"
#include "native/io/picture_folder.h"
#include "native/picture_loader.h"
#include "native/settings.h"
#include "popups/grownup_gate.h"
#include "scenes/home/scene_home.h"
#include "shell/common.h"
#include "shell/startup/game_entry.h"
#include "support/gate_answer.h"
#include "support/harness.h"
#include "support/nodes.h"

using album_story::Home;
using album_story::savePicture;
using eng::Vec2;
using testing_support::centreOf;
using testing_support::findTag;
using testing_support::Harness;
namespace pa = picture_album;
namespace fs = std::filesystem;

TEST(PictureAlbum, ListsOnlyTheGamesPicturesNewestFirstAsThumbnails) {
    Home home;
    // The names and times are saved out of order, 10, 30, 20, so the expected list can't come from
    // the order of saving. The two files that must stay out are dated 40 and 50: let in by
    // mistake, they would stand at the front.
    savePicture(home.pictures + "/sugarwhirl-20260101-100000.jpg", 0xFF6F91, 10);
    savePicture(home.pictures + "/sugarwhirl-20260103-100000.jpg", 0x7FD8BE, 30);
    savePicture(home.pictures + "/sugarwhirl-20260102-100000.jpg", 0xB39DDB, 20);
    savePicture(home.pictures + "/holiday.jpg", 0x8FD3FF, 40);
    savePicture(home.pictures + "/sugarwhirl-20260104-100000.png", 0x8FD3FF, 50);
    home.boot();
    home.openAlbum();
    EXPECT_EQ(pa::listed(), (std::vector<std::string>{"sugarwhirl-20260103-100000.jpg",
                                                      "sugarwhirl-20260102-100000.jpg",
                                                      "sugarwhirl-20260101-100000.jpg"}));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(pa::thumbnailShown(i)) << i;
    // The newest at the top left.
    EXPECT_GT(centreOf(pa::cellOf(0)).y, centreOf(pa::cellOf(2)).y - 1);
    // Cell 0 must be strictly left of cell 1. The height check above allows one unit of slack, so
    // it holds when cell 2 shares the top row and also when it starts a lower one.
    EXPECT_LT(centreOf(pa::cellOf(0)).x, centreOf(pa::cellOf(1)).x);
}

TEST(PictureAlbum, ASecondOpeningDecodesNoFullSizePictureAndAChangedPictureIsNoticed) {
    Home home;
    // Adding i * 0x1100 raises green alone, from 0x6F to 0xB3 at i = 4, so the five pictures
    // differ in colour without spilling into red.
    for (int i = 0; i < 5; ++i)
        savePicture(home.pictures + "/sugarwhirl-2026010" + std::to_string(i) + "-100000.jpg",
                    0xFF6F91 + i * 0x1100, i);
    home.boot();
    // The counter is not tied to one album, so the test compares differences with a value read
    // just before the opening.
    long before = native::PictureLoader::fullDecodes();
    home.openAlbum();
    EXPECT_EQ(native::PictureLoader::fullDecodes() - before, 5) << "each made once";
    home.closeAlbum();
    // Counts the entries of the thumbnail folder: one kept file for each of the five pictures.
    EXPECT_EQ(
        std::distance(fs::directory_iterator(pa::thumbnailFolder()), fs::directory_iterator()), 5);

    before = native::PictureLoader::fullDecodes();
    home.openAlbum();
    EXPECT_EQ(native::PictureLoader::fullDecodes(), before) << "the kept thumbnails are used";
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(pa::thumbnailShown(i)) << i;
    home.closeAlbum();

    // Outside the game, one picture is painted over.
    savePicture(home.pictures + "/sugarwhirl-20260102-100000.jpg", 0x3B2A2A, 2, 96, 128);
    // The repainted file gets the same date as before, 1700000002, so the change has to be noticed
    // by something other than its modification time. The new picture is 96 by 128 instead of 64 by
    // 112.
    before = native::PictureLoader::fullDecodes();
    home.openAlbum();
    EXPECT_EQ(native::PictureLoader::fullDecodes() - before, 1) << "only the changed one";
    home.closeAlbum();
    // Still five: a sixth file would mean the new thumbnail was added beside the outdated one.
    EXPECT_EQ(
        std::distance(fs::directory_iterator(pa::thumbnailFolder()), fs::directory_iterator()), 5)
        << "its old thumbnail went";
}

TEST(PictureAlbum, AFileThatIsNotAPictureIsLeftOutWithOneLogLine) {
    Home home;
    savePicture(home.pictures + "/sugarwhirl-1.jpg", 0xFF6F91, 1);
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // game starts.
    std::ofstream(home.pictures + "/sugarwhirl-2.jpg") << "not a picture at all";
    {
        // The inner braces close the stream, which puts all 4 + 40 = 44 bytes on disk before
        // boot(). The zeros go in as a std::string because a plain C string would end at the first
        // of them.
        std::ofstream cut(home.pictures + "/sugarwhirl-3.jpg", std::ios::binary);
        cut << "\xFF\xD8\xFF\xE0" << std::string(40, '\0');  // a JPEG's start, then nothing
    }
    home.boot();
    home.openAlbum();
    EXPECT_EQ(pa::listed(), std::vector<std::string>{"sugarwhirl-1.jpg"});
    EXPECT_TRUE(pa::thumbnailShown(0));
    EXPECT_EQ(home.h.log().count("sugarwhirl-2.jpg is not a readable picture"), 1);
    EXPECT_EQ(home.h.log().count("sugarwhirl-3.jpg is not a readable picture"), 1);
    home.closeAlbum();
    home.openAlbum();
    EXPECT_EQ(pa::listed(), std::vector<std::string>{"sugarwhirl-1.jpg"});
    // One line for each of the two damaged files, and no more after the second opening: what was
    // found unreadable is not reported again.
    EXPECT_EQ(home.h.log().count("is not a readable picture"), 2) << "said once";
    EXPECT_TRUE(fs::exists(home.pictures + "/sugarwhirl-2.jpg")) << "nothing is removed";
}

TEST(PictureAlbum, ItsLogLineCountsOnePictureAsOne) {
    const struct {
        int pictures;
        const char* said;
    } cases[] = {
        {0, "album: 0 pictures in "}, {1, "album: 1 picture in "}, {2, "album: 2 pictures in "}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.said);
        Home home;
        for (int i = 0; i < c.pictures; ++i)
            savePicture(home.pictures + "/sugarwhirl-" + std::to_string(i) + ".jpg", 0xFF6F91, i);
        home.boot();
        home.openAlbum();
        EXPECT_EQ(home.h.log().count(c.said), 1);
        EXPECT_EQ(home.h.log().count("1 pictures"), 0);
    }
    EXPECT_EQ(pa::countOf(1), "1 picture");
    EXPECT_EQ(pa::countOf(10000), "10000 pictures");
}

TEST(PictureAlbum, AMissingPicturesFolderIsAnEmptyAlbum) {
    Home home;
    // The Home constructor has made the folder, so it must be taken away again before the game
    // starts.
    fs::remove_all(home.pictures);
    home.boot();
    home.openAlbum();
    auto album = pa::openAlbum();
    ASSERT_TRUE(album);
    EXPECT_TRUE(findTag(album, pa::TAG_EMPTY)) << "the empty page";
    EXPECT_FALSE(findTag(album, pa::TAG_GRID));
    EXPECT_FALSE(fs::exists(home.pictures)) << "the album only looks";
    home.closeAlbum();
}

TEST(PictureAlbum, ATapShowsOneBigTheArrowsAndASwipeGoOnAndBackAndCloseReturns) {
    Home home;
    // The files are 320 wide, the width checked below on the big view's texture. The last saved,
    // number 2, is the newest and gets index 0.
    for (int i = 0; i < 3; ++i)
        savePicture(home.pictures + "/sugarwhirl-" + std::to_string(i) + ".jpg", 0xFF6F91, i, 320,
                    568);
    home.boot();
    home.openAlbum();
    // The middle one of three, so there is a neighbour on both sides.
    home.tapThumbnail(1);
    EXPECT_EQ(pa::bigIndex(), 1);
    auto big = std::dynamic_pointer_cast<eng::Sprite>(home.viewerPart(pa::TAG_BIG));
    ASSERT_TRUE(big);
    EXPECT_EQ(big->getTexture()->width(), 320) << "the picture itself, not its thumbnail";
    home.tapNode(home.viewerPart(pa::TAG_NEXT));
    home.h.advance(0.2);
    EXPECT_EQ(pa::bigIndex(), 2);
    // The arrow is hidden, not removed: viewerPart() must still find the node here.
    EXPECT_FALSE(home.viewerPart(pa::TAG_NEXT)->isVisible()) << "the last has no next";
    home.h.drag(100, 560, 500, 560, 0.3);  // a swipe to the right: back
    home.h.advance(0.2);
    EXPECT_EQ(pa::bigIndex(), 1);
    home.h.drag(500, 560, 100, 560, 0.3);
    home.h.advance(0.2);
    EXPECT_EQ(pa::bigIndex(), 2);
    home.tapNode(home.viewerPart(pa::TAG_PREV));
    home.h.advance(0.2);
    home.tapNode(home.viewerPart(pa::TAG_PREV));
    home.h.advance(0.2);
    EXPECT_EQ(pa::bigIndex(), 0);
    EXPECT_FALSE(home.viewerPart(pa::TAG_PREV)->isVisible()) << "the first has no previous";
    home.tapNode(home.viewerPart(pa::TAG_BACK));
    home.h.advance(0.2);
    // An index of -1 stands for no big picture, while the album itself stays open.
    EXPECT_EQ(pa::bigIndex(), -1) << "back to the grid";
    EXPECT_TRUE(pa::openAlbum());
    // The back key: the big view, then the album.
    home.tapThumbnail(0);
    // Two presses, one layer each: the first takes away the big view and the second the album.
    eng::Director::get().dispatchKey("backClicked");
    home.h.advance(0.2);
    EXPECT_EQ(pa::bigIndex(), -1);
    eng::Director::get().dispatchKey("backClicked");
    home.h.advance(0.3);
    EXPECT_FALSE(pa::openAlbum());
    EXPECT_EQ(home.h.sceneName(), "scene_home") << "and no quit question";
}

TEST(PictureAlbum, AGrownUpRemovesExactlyOnePictureBehindTheGateAndAQuestion) {
    Home home;
    // Dated 1 to 3, so the album lists them as 3, 2, 1, and index 1 is sugarwhirl-2.jpg.
    for (int i = 1; i <= 3; ++i)
        savePicture(home.pictures + "/sugarwhirl-" + std::to_string(i) + ".jpg", 0xFF6F91, i);
    savePicture(home.pictures + "/holiday.jpg", 0x8FD3FF, 9);
    home.boot();
    home.openAlbum();
    home.tapThumbnail(1);
    ASSERT_EQ(pa::bigName(), "sugarwhirl-2.jpg");
    // Needs the big view open on the picture to remove. It stops once the gate is answered; the
    // question that follows a right answer is left to the caller.
    auto removeAndAnswer = [&](const char* how) {
        home.tapNode(home.viewerPart(pa::TAG_REMOVE));
        home.h.advance(0.3);
        ASSERT_TRUE(testing_support::playGate(home.h, how)) << "the gate asks first";
        home.h.advance(0.3);
    };
    // Reads the folder afresh each time, as a set, because a directory gives its entries in no
    // fixed order.
    auto files = [&] {
        std::set<std::string> n;
        for (auto& e : fs::directory_iterator(home.pictures)) n.insert(e.path().filename());
        return n;
    };
    const std::set<std::string> all = {"sugarwhirl-1.jpg", "sugarwhirl-2.jpg", "sugarwhirl-3.jpg",
                                       "holiday.jpg"};
    removeAndAnswer("wrong");
    EXPECT_FALSE(native::DialogHost::get().isOpen()) << "a wrong answer asks nothing more";
    EXPECT_EQ(files(), all);
    removeAndAnswer("right");
    ASSERT_TRUE(native::DialogHost::get().top());
    EXPECT_EQ(native::DialogHost::get().top()->title, "Remove picture");
    native::DialogHost::get().answer("Cancel");
    home.h.advance(0.2);
    EXPECT_EQ(files(), all) << "cancelled: nothing goes";
    removeAndAnswer("right");
    native::DialogHost::get().answer("Yes");
    home.h.advance(0.2);
    // Lets the picture that takes the removed one's place load before the list and the big view
    // are checked.
    home.settle();
    EXPECT_EQ(files(),
              (std::set<std::string>{"sugarwhirl-1.jpg", "sugarwhirl-3.jpg", "holiday.jpg"}));
    EXPECT_EQ(pa::listed(), (std::vector<std::string>{"sugarwhirl-3.jpg", "sugarwhirl-1.jpg"}));
    size_t thumbnails = 0;
    for (auto& e : fs::directory_iterator(pa::thumbnailFolder())) {
        ++thumbnails;
        // Searching backwards from position 0 can match at the very start alone, so this asks
        // whether the name begins with "sugarwhirl-2.jpg.". A match gives 0, anything else npos.
        EXPECT_NE(e.path().filename().string().rfind("sugarwhirl-2.jpg.", 0), 0u)
            << "its thumbnail went with it";
    }
    EXPECT_EQ(thumbnails, 2u);
    EXPECT_EQ(pa::bigName(), "sugarwhirl-1.jpg") << "the next picture shows";
}

// The ways a removal can fail on a player's machine: the folder cannot be written (a grown-up
// running the game as themselves), the file is locked against changes, or something else took
// the picture's name in the meantime. Whatever the way, the grown-up is told on screen and the
// picture stays.
TEST(PictureAlbum, ARemovalThatFailsIsToldOnScreenAndThePictureStays) {
    struct Case {
        const char* way;
        // Makes the removal of the picture fail; false when this machine cannot (with why).
        std::function<bool(const std::string& folder, const std::string& picture, std::string&)>
            spoil;
        std::function<void(const std::string& folder, const std::string& picture)> undo;
    } cases[] = {
        {"a folder that cannot be written",
         [](const std::string& folder, const std::string&, std::string& why) {
             if (geteuid() == 0) {
                 why = "root writes into any folder";
                 return false;
             }
             return chmod(folder.c_str(), 0555) == 0;
         },
         [](const std::string& folder, const std::string&) { chmod(folder.c_str(), 0755); }},
        {"a picture locked against changes",
         [](const std::string&, const std::string& picture, std::string& why) {
             int fd = open(picture.c_str(), O_RDONLY);
             int flags = 0;
             bool locked = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                           (flags |= FS_IMMUTABLE_FL, ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
             if (fd >= 0) close(fd);
             if (!locked) why = "this file system or user cannot lock a file";
             return locked;
         },
         [](const std::string&, const std::string& picture) {
             int fd = open(picture.c_str(), O_RDONLY);
             int flags = 0;
             if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                 flags &= ~FS_IMMUTABLE_FL;
                 ioctl(fd, FS_IOC_SETFLAGS, &flags);
             }
             if (fd >= 0) close(fd);
         }},
        {"a folder of that name put in the picture's place",
         [](const std::string&, const std::string& picture, std::string&) {
             fs::remove(picture);
             fs::create_directories(picture + "/inside");
             return true;
         },
         [](const std::string&, const std::string&) {}},
    };
    int tried = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.way);
        Home home;
        for (int i = 1; i <= 3; ++i)
            savePicture(home.pictures + "/sugarwhirl-" + std::to_string(i) + ".jpg", 0xFF6F91, i);
        home.boot();
        home.openAlbum();
        home.tapThumbnail(1);
        ASSERT_EQ(pa::bigName(), "sugarwhirl-2.jpg");
        const std::string picture = home.pictures + "/sugarwhirl-2.jpg";
        std::string why;
        if (!c.spoil(home.pictures, picture, why)) {
            std::printf("[ skipped  ] %s: %s\n", c.way, why.c_str());
            continue;
        }
        ++tried;
        home.tapNode(home.viewerPart(pa::TAG_REMOVE));
        home.h.advance(0.3);
        ASSERT_TRUE(testing_support::playGate(home.h, "right"));
        home.h.advance(0.3);
        native::DialogHost::get().answer("Yes");
        home.h.advance(0.2);
        home.settle();
        c.undo(home.pictures, picture);

        EXPECT_TRUE(fs::exists(picture)) << "the picture stays";
        EXPECT_EQ(pa::listed(), (std::vector<std::string>{"sugarwhirl-3.jpg", "sugarwhirl-2.jpg",
                                                          "sugarwhirl-1.jpg"}));
        EXPECT_EQ(pa::bigName(), "sugarwhirl-2.jpg") << "still shown big";
        auto note = std::dynamic_pointer_cast<eng::Sprite>(home.viewerPart(pa::TAG_NOTE));
        ASSERT_TRUE(note) << "told on screen";
        EXPECT_TRUE(note->isVisible());
        EXPECT_EQ(note->assetPath(), "album/not-removed.png") << "with its picture";
        auto words = std::dynamic_pointer_cast<eng::Label>(note->getChildByTag(pa::TAG_NOTE_WORDS));
        ASSERT_TRUE(words);
        EXPECT_EQ(words->getString(), "This picture could not be removed.");
        // On the screen, clear of the remove button.
        eng::Rect box = testing_support::worldBox(note);
        EXPECT_TRUE(box.minX() >= 0 && box.maxX() <= G::visibleSize.width && box.minY() >= 0 &&
                    box.maxY() <= G::visibleSize.height);
        EXPECT_FALSE(box.intersects(testing_support::worldBox(home.viewerPart(pa::TAG_REMOVE))));
        EXPECT_EQ(home.h.log().count("sugarwhirl-2.jpg could not be removed"), 1);

        // The next picture shown big no longer carries the note.
        home.tapNode(home.viewerPart(pa::TAG_NEXT));
        home.h.advance(0.2);
        EXPECT_EQ(pa::bigName(), "sugarwhirl-1.jpg");
        EXPECT_FALSE(home.viewerPart(pa::TAG_NOTE));
    }
    EXPECT_GE(tried, 1);
}

TEST(PictureAlbum, TheButtonSitsClearOfTheLadiesThePadlockAndTheOtherButtons) {
    struct Case {
        const char* device;
        bool landscape;
    } cases[] = {{"iphone4", false}, {"iphone5", false}, {"ipad", false},
                 {"android", false}, {"ipad", true},     {"iphone5", true}};
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.device) + (c.landscape ? " landscape" : ""));
        Home home(c.device, c.landscape);
        home.boot();
        auto root = home.root();
        auto box = testing_support::worldBox;
        auto album = root->getChildByTag(scene_home::TAG_ALBUM);
        ASSERT_TRUE(album);
        eng::Rect mine = box(album);
        std::vector<eng::NodePtr> others;
        for (auto& child : root->getChildren())
            if (child != album && std::dynamic_pointer_cast<ButtonLayer>(child))
                others.push_back(child);
        others.push_back(root->getChildByTag(scene_home::TAG_TITLE));
        for (int id = 1; id <= 4; ++id)
            others.push_back(
                childByTags(root, {scene_home::TAG_LADIES, scene_home::TAG_LADY + id}));
        EXPECT_GE(others.size(), 8u);
        for (auto& o : others) {
            ASSERT_TRUE(o);
            EXPECT_FALSE(mine.intersects(box(o))) << o->className() << " " << o->getTag();
        }
        eng::Rect screen = G::canvasRect();
        EXPECT_TRUE(mine.minX() >= screen.minX() && mine.maxX() <= screen.maxX() &&
                    mine.minY() >= screen.minY() && mine.maxY() <= screen.maxY())
            << "on the canvas";
    }
}
