// A whole visit that ends in "My pictures": from the home screen through the rooms to the
// show, where the camera's picture is saved; home again, the album shows that picture first,
// and big.
#include <gtest/gtest.h>

#include <filesystem>

#include "native/dialog.h"
#include "native/settings.h"
#include "popups/config_popup.h"
#include "popups/picture_album.h"
#include "scenes/chocolate/scene_chocolate.h"
#include "scenes/dress/scene_dress.h"
#include "scenes/home/scene_home.h"
#include "scenes/makeup/scene_makeup.h"
#include "scenes/show/scene_show.h"
#include "shell/common.h"
#include "shell/loadings/ZOR/scene_loading.h"
#include "shell/startup/game_entry.h"
#include "support/harness.h"
#include "support/nodes.h"

using eng::Vec2;
using testing_support::centreOf;
using testing_support::findTag;
using testing_support::Harness;
namespace pa = picture_album;

namespace {
// Averages the three low bytes of each pixel and ignores the top one, so the result lies between 0
// and 255 whatever the picture's size. A single pixel 0x00FF8000 gives (255 + 128 + 0) / 3, about
// 127.7. An empty list gives 0 instead of dividing by zero.
double meanLevel(const std::vector<uint32_t>& px) {
    double sum = 0;
    for (uint32_t p : px) sum += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
    return px.empty() ? 0 : sum / (3.0 * px.size());
}
}  // namespace

TEST(WholeVisit, EndsInTheAlbumShowingThePictureItJustSaved) {
    Harness h("iphone5");
    std::string pictures = h.writable() + "/pictures";
    ASSERT_TRUE(h.boot(startup::firstSceneFactory()));
    h.advance(3);
    h.tap(250, 420);
    h.advance(1);
    h.tap(250, 420);
    h.advance(8);
    // Each check of the scene's name is an ASSERT, so a visit that went astray ends here and the
    // calls on the next room's current() are never reached.
    ASSERT_EQ(h.sceneName(), "scene_map");
    scene_loading::goTo(scene_registry::Place::Makeup);
    h.advance(8);
    ASSERT_EQ(h.sceneName(), "scene_makeup");
    scene_makeup::current()->leaveToDressUp();
    h.advance(8);
    ASSERT_EQ(h.sceneName(), "scene_dress");
    scene_dress::current()->itemChosen(scene_dress::dressCategories()[2], 4);
    scene_dress::current()->goToKitchen();
    h.advance(8);
    ASSERT_EQ(h.sceneName(), "scene_chocolate");
    scene_chocolate::current()->goToShow();
    h.advance(8);
    ASSERT_EQ(h.sceneName(), "scene_show");

    // The camera, then the save button of its popup.
    auto show = scene_show::current();
    auto menu = show->menu.lock();
    // The menu button's centre is measured once here and used again for the way home.
    Vec2 m = centreOf(menu->button(MenuLayer::typeMenu));
    h.tap(m.x, m.y);
    h.advance(1);
    Vec2 camera = centreOf(menu->button(MenuLayer::typeCamera));
    h.tap(camera.x, camera.y);
    h.advance(0.6);
    auto save = findTag(h.scene(), config_popup::TAG_SAVE);
    ASSERT_TRUE(save);
    Vec2 at = centreOf(save);
    h.tap(at.x, at.y);
    h.advance(0.3);
    ASSERT_TRUE(native::DialogHost::get().answer("Ok"));
    h.advance(0.5);
    std::string saved;
    // Directory order is unspecified and the last entry wins, so the name is surely the new
    // picture's only while the folder holds that one file.
    for (auto& e : std::filesystem::directory_iterator(pictures))
        saved = e.path().filename().string();
    ASSERT_FALSE(saved.empty());

    // Home, through the menu's home button and its question.
    show.reset();
    // The menu may still be open from the camera's turn; it is tapped only when closed, since
    // another tap on an open one could fold it away before its home button is used.
    if (!menu->isExpanded) {
        h.tap(m.x, m.y);
        h.advance(1);
    }
    Vec2 home = centreOf(menu->button(MenuLayer::typeHome));
    h.tap(home.x, home.y);
    h.advance(0.5);
    ASSERT_TRUE(native::DialogHost::get().answer("Yes"));
    h.advance(8);
    ASSERT_EQ(h.sceneName(), "scene_home");
    auto root = h.scene()->getChildren().front();
    Vec2 album = centreOf(root->getChildByTag(scene_home::TAG_ALBUM));
    h.tap(album.x, album.y);
    h.advance(0.3);
    // Waiting and drawing take turns, so that work begun during one frame can be waited for in the
    // next round.
    for (int i = 0; i < 4; ++i) {
        pa::waitForPictures();
        h.frame();
    }
    // This has to stop the test, because front() on an empty list is undefined.
    ASSERT_FALSE(pa::listed().empty());
    EXPECT_EQ(pa::listed().front(), saved) << "the picture just saved comes first";
    EXPECT_TRUE(pa::thumbnailShown(0));
    Vec2 cell = centreOf(pa::cellOf(0));
    h.tap(cell.x, cell.y);
    h.advance(0.2);
    for (int i = 0; i < 4; ++i) {
        pa::waitForPictures();
        h.frame();
    }
    EXPECT_EQ(pa::bigName(), saved);
    auto big = std::dynamic_pointer_cast<eng::Sprite>(
        findTag(pa::openAlbum(), pa::TAG_VIEWER)->getChildByTag(pa::TAG_BIG));
    ASSERT_TRUE(big);
    auto file = eng::Texture::load(pictures + "/" + saved, 8192);
    ASSERT_TRUE(file);
    // Means can be compared even if the two textures differ in size: a file averaging 120 accepts
    // 116 to 124. Different pictures could share a mean, so the name check above is needed as
    // well.
    EXPECT_NEAR(meanLevel(big->getTexture()->pixels()), meanLevel(file->pixels()), 4)
        << "big, it is that picture";
}
