// The album's stories start on the home screen with a pictures folder of the test's own:
// saved pictures of one colour at chosen times, and the player's steps in and out of the album.
#pragma once
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "engine/render_texture.h"
#include "native/settings.h"
#include "popups/picture_album.h"
#include "scenes/home/scene_home.h"
#include "shell/startup/game_entry.h"
#include "support/harness.h"
#include "support/nodes.h"

namespace album_story {

using eng::Vec2;
using testing_support::centreOf;
using testing_support::findTag;
using testing_support::Harness;
namespace pa = picture_album;
namespace fs = std::filesystem;

// A saved picture of one colour, `seconds` after the others' start.
inline void savePicture(const std::string& path, uint32_t argb, int seconds, int w = 64,
                        int h = 112) {
    auto rt = eng::RenderTexture::create(w, h);
    rt->clear({static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
               static_cast<uint8_t>(argb), 255});
    ASSERT_TRUE(rt->saveToPath(path, true));
    struct timespec t[2] = {{1700000000 + seconds, 0}, {1700000000 + seconds, 0}};
    utimensat(AT_FDCWD, path.c_str(), t, 0);
}

struct Home {
    Harness h;
    std::string pictures;
    explicit Home(const char* device = "iphone5", bool landscape = false) : h(device, landscape) {
        pictures = h.writable() + "/my-pictures";
        fs::create_directories(pictures);
        native::settings::set("pictures.folder", pictures);
    }
    ~Home() { native::settings::set("pictures.folder", h.writable() + "/pictures"); }
    void boot() {
        ASSERT_TRUE(h.boot(startup::firstSceneFactory()));
        h.advance(3);
    }
    LayerPtr root() { return std::dynamic_pointer_cast<Layer>(h.scene()->getChildren().front()); }
    void tapNode(const eng::NodePtr& n) {
        Vec2 c = centreOf(n);
        h.tap(c.x, c.y);
    }
    // The player opens the album and looks at it a moment.
    void openAlbum() {
        tapNode(root()->getChildByTag(scene_home::TAG_ALBUM));
        h.advance(0.3);
        settle();
    }
    void settle() {
        for (int i = 0; i < 4; ++i) {
            pa::waitForPictures();
            h.frame();
        }
    }
    void closeAlbum() {
        auto album = pa::openAlbum();
        ASSERT_TRUE(album);
        tapNode(findTag(album, pa::TAG_CARD)->getChildByTag(pa::TAG_CLOSE));
        h.advance(0.5);
        ASSERT_FALSE(pa::openAlbum());
    }
    void tapThumbnail(int i) {
        auto c = pa::cellOf(i);
        ASSERT_TRUE(c) << "cell " << i;
        tapNode(c);
        h.advance(0.2);
        settle();
    }
    eng::NodePtr viewerPart(int tag) {
        auto v = findTag(pa::openAlbum(), pa::TAG_VIEWER);
        return v ? v->getChildByTag(tag) : nullptr;
    }
};

}  // namespace album_story
