// "My pictures" showing her: thumbnails cut to where the picture says she and her box stand
// (older pictures whole), two large columns on phones and three on the tablet, the big view as
// high as a landscape frame, and a new picture flying into the home screen's button once,
// taking no touch from anything on the home screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "album_story.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "native/io/picture_subject.h"
#include "native/utils.h"
#include "scenes/home/scene_home.h"
#include "shell/common.h"

using album_story::Home;
using album_story::savePicture;
using eng::Vec2;
using testing_support::centreOf;
using testing_support::findTag;
using testing_support::worldBox;
namespace pa = picture_album;
namespace fs = std::filesystem;

namespace {

constexpr uint32_t kStage = 0xFF7FD8BE, kHer = 0xFFE0394F;

// A stage of one colour with her, a block of another, where the picture's rows say.
void savePictureWithHer(const std::string& path, const native::PictureRect& her) {
    auto rt = eng::RenderTexture::create(200, 300);
    auto& px = rt->getTexture()->pixels();
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 200; ++x)
            px[static_cast<size_t>(y) * 200 + x] =
                x >= her.x && x < her.x + her.w && y >= her.y && y < her.y + her.h ? kHer : kStage;
    rt->getTexture()->pixelsChanged();
    ASSERT_TRUE(rt->saveToPath(path, true));
}

bool isHer(uint32_t p) {
    int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF;
    return r > 180 && g < 120;
}

eng::TexturePtr thumbnailOf(int index) {
    auto c = pa::cellOf(index);
    auto s =
        c ? std::dynamic_pointer_cast<eng::Sprite>(c->getChildByTag(pa::TAG_THUMBNAIL)) : nullptr;
    return s ? s->getTexture() : nullptr;
}

}  // namespace

TEST(PictureAlbumLook, ThumbnailsShowHerWhereThePictureSaysSheStandsAndOlderPicturesWhole) {
    const native::PictureRect her{120, 150, 50, 100};
    struct Case {
        const char* what;
        std::optional<native::PictureRect> named;
        bool cut;
    } cases[] = {
        {"a picture that names where she stands", her, true},
        {"an older picture that names nothing", std::nullopt, false},
        {"a picture that names a place outside it", native::PictureRect{500, 600, 20, 20}, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Home home;
        const std::string path = home.pictures + "/sugarwhirl-1.jpg";
        savePictureWithHer(path, her);
        if (c.named) {
            ASSERT_TRUE(native::writePictureSubject(path, *c.named));
        }
        home.boot();
        home.openAlbum();
        auto t = thumbnailOf(0);
        ASSERT_TRUE(t);
        const auto& px = t->pixels();
        const int w = t->width(), h = t->height();
        int mine = 0;
        double across = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (isHer(px[static_cast<size_t>(y) * w + x])) {
                    ++mine;
                    across += x;
                }
        ASSERT_GT(mine, 0);
        const double share = static_cast<double>(mine) / (w * h);
        if (c.cut) {
            // Her block is a twelfth of the picture; cut to her, she fills about half.
            EXPECT_GT(share, 0.4);
            EXPECT_NEAR(across / mine / w, 0.5, 0.05) << "in the middle";
            int bottom = 0;
            for (int x = 0; x < w; ++x) bottom += isHer(px[static_cast<size_t>(h - 1) * w + x]);
            EXPECT_GT(bottom, 0) << "standing on the lower edge";
            EXPECT_NEAR(static_cast<double>(w) / h, 222.0 / 258.0, 0.02)
                << "of the cell's photo shape";
        } else {
            EXPECT_NEAR(share, 1.0 / 12, 0.02) << "the whole picture";
            EXPECT_NEAR(static_cast<double>(w) / h, 200.0 / 300.0, 0.02);
        }
        EXPECT_EQ(home.h.log().count("lies outside the picture"), c.named && !c.cut ? 1 : 0);
    }
}

TEST(PictureAlbumLook, PhonesShowTwoLargeColumnsAndTheTabletThree) {
    struct Case {
        const char* device;
        bool landscape;
        int columns;
    } cases[] = {{"iphone4", false, 2}, {"iphone5", false, 2}, {"android", false, 2},
                 {"iphone5", true, 2},  {"ipad", false, 3},    {"ipad", true, 3}};
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.device) + (c.landscape ? " landscape" : ""));
        Home home(c.device, c.landscape);
        for (int i = 0; i < 7; ++i)
            savePicture(home.pictures + "/sugarwhirl-" + std::to_string(i) + ".jpg", 0xFF6F91, i);
        home.boot();
        home.openAlbum();
        const float top = centreOf(pa::cellOf(0)).y;
        int inTopRow = 0;
        for (int i = 0; i < 4; ++i) inTopRow += std::fabs(centreOf(pa::cellOf(i)).y - top) < 1;
        EXPECT_EQ(inTopRow, c.columns);
        EXPECT_LT(centreOf(pa::cellOf(c.columns)).y, top - 100) << "the next row is below";
        eng::Rect photo = worldBox(pa::cellOf(0)->getChildByTag(pa::TAG_THUMBNAIL));
        eng::Rect cell = worldBox(pa::cellOf(0));
        if (c.columns == 2) {
            // The three columns' thumbnail was 148 units across; the phones' is half as wide again.
            EXPECT_GE(cell.size.width, 240);
            EXPECT_GE(std::max(photo.size.width, photo.size.height * 222 / 258), 222 - 1);
        }
        // The cells stand side by side inside the card, clear of each other.
        eng::Rect next = worldBox(pa::cellOf(1));
        EXPECT_FALSE(cell.intersects(next));
        eng::Rect card = worldBox(findTag(pa::openAlbum(), pa::TAG_CARD));
        EXPECT_TRUE(cell.minX() >= card.minX() && next.maxX() <= card.maxX());
    }
}

TEST(PictureAlbumLook, TheBigViewIsAsHighAsALandscapeFrame) {
    struct Case {
        const char* device;
        bool landscape;
    } cases[] = {
        {"iphone4", true}, {"iphone5", true}, {"ipad", true}, {"iphone5", false}, {"ipad", false}};
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.device) + (c.landscape ? " landscape" : ""));
        Home home(c.device, c.landscape);
        // Saved pictures are of the portrait stage, at the frame's pixels.
        for (int i = 0; i < 3; ++i)
            savePicture(home.pictures + "/sugarwhirl-" + std::to_string(i) + ".jpg", 0xFF6F91, i,
                        320, 568);
        home.boot();
        home.openAlbum();
        home.tapThumbnail(1);
        ASSERT_EQ(pa::bigIndex(), 1);
        eng::Rect big = worldBox(home.viewerPart(pa::TAG_BIG));
        eng::Rect frame = eng::Director::get().viewRect();
        if (c.landscape) {
            EXPECT_GE(big.size.height, 0.9f * frame.size.height) << "fills the frame's height";
        } else {
            // In portrait it stands between the buttons, as before.
            for (int tag : {pa::TAG_REMOVE, pa::TAG_BACK})
                EXPECT_FALSE(big.intersects(worldBox(home.viewerPart(tag)))) << tag;
            EXPECT_GE(big.size.height, 0.6f * frame.size.height);
        }
        EXPECT_TRUE(big.minY() >= frame.minY() - 1 && big.maxY() <= frame.maxY() + 1 &&
                    big.minX() >= frame.minX() - 1 && big.maxX() <= frame.maxX() + 1)
            << "on the screen";
    }
}

TEST(PictureAlbumLook, ANewPictureFliesIntoTheButtonOnceAndTakesNoTouch) {
    Home home;
    home.boot();
    auto arrival = [&] { return home.root()->getChildByTag(pa::TAG_ARRIVAL); };
    for (int i = 0; i < 20; ++i) {
        home.h.advance(0.2);
        ASSERT_FALSE(arrival()) << "nothing saved yet";
    }
    // A picture is saved on the show; the next home screen greets it.
    const std::string shot = home.h.writable() + "/screenshot.jpg";
    savePicture(shot, 0xFF6F91, 1, 160, 284);
    native::Utils::sharedUtils().saveToPhotosAlbum(shot, nullptr);
    home.h.frame();
    ASSERT_FALSE(native::Utils::sharedUtils().lastSavedPicture().empty());
    eng::Director::get().replaceScene(scene_home::create());
    home.h.frame();
    std::function<void(const LayerPtr&, std::vector<LayerPtr>&)> responders =
        [&](const LayerPtr& l, std::vector<LayerPtr>& out) {
            for (auto& r : l->responders()) {
                out.push_back(r);
                responders(r, out);
            }
        };
    std::vector<LayerPtr> before;
    responders(home.root(), before);
    home.h.advance(2.4);
    EXPECT_FALSE(arrival()) << "not over the home screen's own arrivals";
    home.h.advance(0.25);  // 2.65 s: popping up
    auto flight = arrival();
    ASSERT_TRUE(flight);
    std::vector<LayerPtr> during;
    responders(home.root(), during);
    EXPECT_EQ(during, before) << "no new responder";
    std::function<int(const eng::NodePtr&)> layers = [&](const eng::NodePtr& n) {
        int k = std::dynamic_pointer_cast<Layer>(n) ? 1 : 0;
        for (auto& c : n->getChildren()) k += layers(c);
        return k;
    };
    EXPECT_EQ(layers(flight), 0) << "nothing in it can take a touch";
    for (auto& c : home.root()->getChildren())
        EXPECT_LE(c->getLocalZOrder(), flight->getLocalZOrder()) << "drawn over everything";

    // The sound switch and a lady under the picture act as they always do.
    auto sound = childByTags(home.root(), {scene_home::TAG_SOUND});
    ASSERT_TRUE(sound);
    const bool muted = G::isSoundMute;
    home.tapNode(sound);
    home.h.advance(0.3);
    EXPECT_NE(G::isSoundMute, muted);
    G::soundMute(muted);
    const Vec2 onLady(250, 420);
    ASSERT_TRUE(arrival()) << "still up";
    ASSERT_TRUE(worldBox(flight->getChildren().back()).containsPoint(onLady))
        << "the picture is over her";
    home.h.tap(onLady.x, onLady.y);
    home.h.advance(0.25);
    home.h.tap(onLady.x, onLady.y);
    home.h.frame();
    EXPECT_EQ(home.h.sceneName(), "scene_loading") << "her second touch chose her";

    // Home again with no new picture: nothing flies.
    eng::Director::get().replaceScene(scene_home::create());
    home.h.frame();
    for (int i = 0; i < 25; ++i) {
        home.h.advance(0.2);
        ASSERT_FALSE(arrival()) << "greeted once";
    }
}

TEST(PictureAlbumLook, TheFlightEndsInTheButtonWhichHopsBackToItsSize) {
    Home home;
    home.boot();
    const std::string shot = home.h.writable() + "/screenshot.jpg";
    savePicture(shot, 0xFF6F91, 1, 160, 284);
    native::Utils::sharedUtils().saveToPhotosAlbum(shot, nullptr);
    home.h.frame();
    eng::Director::get().replaceScene(scene_home::create());
    home.h.frame();
    auto button = home.root()->getChildByTag(scene_home::TAG_ALBUM);
    ASSERT_TRUE(button);
    home.h.advance(3.75);
    auto flight = home.root()->getChildByTag(pa::TAG_ARRIVAL);
    ASSERT_TRUE(flight) << "almost there";
    Vec2 off = flight->getPosition() - button->getPosition();
    EXPECT_LT(std::hypot(off.x, off.y), 40);
    EXPECT_LT(worldBox(flight->getChildren().back()).size.height, 80) << "small as the button";
    home.h.advance(0.5);
    EXPECT_FALSE(home.root()->getChildByTag(pa::TAG_ARRIVAL)) << "gone into the button";
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);
    EXPECT_TRUE(button->isVisible());
}
