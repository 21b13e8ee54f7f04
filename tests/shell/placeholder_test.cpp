// A room's picture that cannot be loaded is drawn as a soft cream card where it would stand,
// as large as it would have been: the show's stage is never black, a chosen dress never simply
// missing. Pictures elsewhere (the home screen) stay undrawn, as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "art/geometry.h"
#include "engine/files.h"
#include "engine/sprite.h"
#include "scenes/show/scene_show.h"
#include "shell/common.h"
#include "shell/picture_placeholder.h"
#include "shell/startup/game_entry.h"
#include "shell/startup/script.h"
#include "support/harness.h"

using testing_support::Harness;
namespace fs = std::filesystem;

namespace {

// The game's art, with some files damaged or taken away: links to every real file but those.
struct DamagedArt {
    std::string root = testing_support::makeTempDir("damaged-art");
    DamagedArt() {
        const fs::path from = fs::absolute(testing_support::resourceRoot()) / "assets/iPhone";
        const fs::path to = fs::path(root) / "assets/iPhone";
        fs::create_directories(to);
        for (const auto& e : fs::recursive_directory_iterator(from)) {
            const fs::path there = to / fs::relative(e.path(), from);
            if (e.is_directory())
                fs::create_directories(there);
            else
                fs::create_symlink(fs::canonical(e.path()), there);
        }
    }
    ~DamagedArt() { fs::remove_all(root); }
    std::string file(const std::string& asset) const { return root + "/assets/iPhone/" + asset; }
    // The picture's first bytes only: its header still says how large it was.
    void cut(const std::string& asset) const {
        std::string real = fs::read_symlink(file(asset)).string();
        std::ifstream in(real, std::ios::binary);
        std::string head(64, '\0');
        in.read(head.data(), 64);
        fs::remove(file(asset));
        std::ofstream(file(asset), std::ios::binary) << head;
    }
    void garble(const std::string& asset) const {
        fs::remove(file(asset));
        std::ofstream(file(asset), std::ios::binary) << "not a picture at all";
    }
    void remove(const std::string& asset) const { fs::remove(file(asset)); }
    void use() const { eng::files::setResourceRoot(root); }
};

// The sprite that stands for the picture in the running scene, drawn: its texture and the
// colour of the screen at its centre.
struct Seen {
    eng::TexturePtr texture;
    uint32_t centre = 0;
};
Seen seenOnScreen(Harness& h, const std::string& asset) {
    Seen seen;
    auto n = std::dynamic_pointer_cast<eng::Sprite>(startup::findTopmostDrawing(h.scene(), asset));
    if (!n) return seen;
    seen.texture = n->getTexture();
    eng::Rect r = startup::worldRect(*n);
    auto& d = eng::Director::get();
    d.drawFrame(true);
    std::vector<uint32_t> px;
    int w = 0, hh = 0;
    if (!d.readPixels(px, w, hh)) return seen;
    eng::Rect view = d.viewRect();
    float sx = static_cast<float>(w) / view.size.width,
          sy = static_cast<float>(hh) / view.size.height;
    int x = static_cast<int>((r.origin.x + r.size.width / 2 - view.origin.x) * sx);
    int y = hh - 1 - static_cast<int>((r.origin.y + r.size.height / 2 - view.origin.y) * sy);
    if (x >= 0 && y >= 0 && x < w && y < hh) seen.centre = px[static_cast<size_t>(y) * w + x];
    return seen;
}

constexpr uint32_t kCream = 0xFFFFF4E0;

}  // namespace

TEST(Placeholders, ARoomPictureThatCannotBeLoadedStandsAsACardOfItsSize) {
    struct Case {
        const char* story;
        const char* device;
        const char* asset;
        std::function<void(const DamagedArt&, const char*)> damage;
        std::function<GameScenePtr()> room;
        float w, h;  // the size it would have had
    };
    auto show = [] {
        G::sceneId = 1;
        G::dressIndexInfo.dress = 2;
        return scene_show::create();
    };
    const Case cases[] = {
        {"the show's stage cut short: its header still tells its size", "iphone5",
         "backgrounds/s1-2.png", [](const DamagedArt& a, const char* p) { a.cut(p); }, show, 640,
         1136},
        {"the tablet's stage garbled: the art gives its size", "ipad", "backgrounds/s1-3.png",
         [](const DamagedArt& a, const char* p) { a.garble(p); }, show, 768, 1024},
        {"a chosen dress that is missing", "iphone5", "dress/dress/2.png",
         [](const DamagedArt& a, const char* p) { a.remove(p); }, show,
         static_cast<float>(geometry::FIGURE_DRESS.w),
         static_cast<float>(geometry::FIGURE_DRESS.h)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        DamagedArt art;
        c.damage(art, c.asset);
        Harness h(c.device);
        art.use();
        auto room = c.room;
        ASSERT_TRUE(h.boot([room] {
            startup::firstSceneFactory();
            return room();
        }));
        h.advance(1);
        EXPECT_TRUE(h.log().contains(std::string("cannot load image ") + c.asset))
            << "the log still says what went wrong";
        Seen seen = seenOnScreen(h, c.asset);
        ASSERT_TRUE(seen.texture) << "something stands where the picture would";
        EXPECT_EQ(seen.texture->width(), static_cast<int>(c.w));
        EXPECT_EQ(seen.texture->height(), static_cast<int>(c.h));
        EXPECT_EQ(
            seen.texture
                ->pixels()[static_cast<size_t>(seen.texture->height() / 2) * seen.texture->width() +
                           seen.texture->width() / 2],
            kCream);
        EXPECT_NE(seen.centre & 0xFFFFFF, 0u) << "not black on the screen";
    }
}

TEST(Placeholders, OnlyTheRoomsPicturesGetOneAndTheSizeComesFromTheBestSource) {
    Harness h("iphone5");
    ASSERT_TRUE(h.boot());
    EXPECT_FALSE(G::roomPicturePlaceholder("home/title.png")) << "the home screen's stay undrawn";
    EXPECT_FALSE(G::roomPicturePlaceholder("menu/11.png"));
    const struct {
        const char* asset;
        float w, h;
    } sizes[] = {
        {"dress/top/99.png", 228, 210},          // the art's slot canvas
        {"makeup/hair/99.png", 480, 640},        // the face picture
        {"dress/icons/dress/99.png", 120, 120},  // an icon
        {"backgrounds/spa-i4.png", 640, 960},    // its header, here a real file
        {"chocolate/foodshape/99.png", 68, 68},
        {"spa/tools/unknown.png", 120, 120},  // nothing known: an icon's size
    };
    for (const auto& s : sizes) {
        eng::Size got = G::placeholderSize(s.asset);
        EXPECT_EQ(got.width, s.w) << s.asset;
        EXPECT_EQ(got.height, s.h) << s.asset;
    }
}
