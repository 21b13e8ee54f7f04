// Pictures decoded on the worker thread: what a frame shows while a picture is still being
// decoded, when it arrives, and when its decoding fails.
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/files.h"
#include "engine/sprite.h"
#include "engine/widgets.h"
#include "engine/worker.h"
#include "engine_fixture.h"

using namespace eng;

namespace {
// A w x h PNG of one opaque colour.
void writePng(const std::string& path, int w, int h, uint32_t argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

class DecodingTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = (std::filesystem::temp_directory_path() / ("sw-decode-" + std::to_string(getpid())))
                  .string();
        std::filesystem::create_directories(dir + "/pics");
        writePng(dir + "/pics/red.png", 10, 10, 0xFFFF0000u);
        writePng(dir + "/pics/blue.png", 64, 64, 0xFF0000FFu);
        files::clearSearchPaths();
        files::setResourceRoot(dir);
        files::addSearchPath("pics");
        Director::get().setPartialRedraw(true);
    }
    void TearDown() override {
        Worker::get().hold(false);
        Worker::get().drain();
        files::clearSearchPaths();
        std::filesystem::remove_all(dir);
        EngineTest::TearDown();
    }
    // A sprite of the red picture centred at (20, 20), over a drawn backdrop.
    SpritePtr redOverBackdrop() {
        auto backdrop = ColorLayer::create({0, 90, 0, 255}, 64, 64);
        scene->addChild(backdrop, -1);
        auto s = Sprite::create("red.png");
        s->setPosition(20, 20);
        return s;
    }
    // The frame's pixel at (x, y) counted from the lower left, as the world's units here.
    uint32_t at(int x, int y) { return pixel(x, 63 - y); }
    std::string dir;
};
}  // namespace

TEST_F(DecodingTest, APictureStillBeingDecodedIsLeftOutThenDrawnWhereItBelongs) {
    // The player never waits for a picture: the frame goes on without it, and once it has
    // arrived its place is redrawn, by parts, as the whole frame would show it.
    auto& d = Director::get();
    d.setPlaysInRealTime(true);
    auto backdrop = ColorLayer::create({0, 90, 0, 255}, 64, 64);
    scene->addChild(backdrop, -1);
    d.drawFrame(true);
    Worker::get().hold(true);
    auto s = Sprite::create("red.png");
    ASSERT_TRUE(s->getTexture());
    EXPECT_EQ(s->getContentSize(), Size(10, 10)) << "its size is known before its pixels";
    s->setPosition(20, 20);
    scene->addChild(s);
    EXPECT_FALSE(s->getTexture()->isDecoded());
    ASSERT_TRUE(d.drawFrame());
    EXPECT_EQ(at(20, 20), 0xFF005A00u) << "left out while it is being decoded";
    Worker::get().hold(false);
    Worker::get().drain();
    EXPECT_FALSE(renderDirty()) << "nothing changes between frames";
    frames(1);
    EXPECT_TRUE(renderDirty()) << "its arrival is a change of the next frame";
    ASSERT_TRUE(d.drawFrame());
    EXPECT_EQ(at(20, 20), 0xFFFF0000u);
    std::vector<uint32_t> parts, whole;
    int w = 0, h = 0;
    d.readPixels(parts, w, h);
    d.drawFrame(true);
    d.readPixels(whole, w, h);
    EXPECT_EQ(parts, whole);
}

TEST_F(DecodingTest, AFrameThatWaitsForPicturesShowsThemAll) {
    // Tests and headless runs draw frames that wait: held decoding is done at once for the frame.
    auto& d = Director::get();
    auto s = redOverBackdrop();
    Worker::get().hold(true);
    auto late = Sprite::create("blue.png");
    late->setScale(0.25f);
    late->setPosition(50, 50);
    scene->addChild(s);
    scene->addChild(late);
    ASSERT_TRUE(d.drawFrame());
    EXPECT_EQ(at(20, 20), 0xFFFF0000u);
    EXPECT_EQ(at(50, 50), 0xFF0000FFu);
}

TEST_F(DecodingTest, ANewSceneShowsOnceItsPicturesAreThere) {
    // The last frame stays up while the new scene's pictures decode, a few frames at most;
    // the scene's time runs meanwhile.
    auto& d = Director::get();
    d.setPlaysInRealTime(true);
    d.drawFrame(true);
    struct Case {
        const char* what;
        bool decodes;
        int framesHeld;
    } cases[] = {{"decoded after two frames", true, 2}, {"never decoded in time", false, 8}};
    for (const Case& c : cases) {
        Worker::get().hold(true);
        TextureCache::get().removeAllTextures();
        auto next = Scene::create();
        next->addChild(Sprite::create("blue.png"));
        d.replaceScene(next);
        int held = 0;
        bool drawn = false;
        for (int f = 0; f < 20 && !drawn; ++f) {
            if (c.decodes && f == 2) {
                Worker::get().hold(false);
                Worker::get().drain();
            }
            frames(1);
            drawn = d.drawFrame();
            if (!drawn) ++held;
        }
        EXPECT_TRUE(drawn) << c.what;
        EXPECT_EQ(held, c.framesHeld) << c.what;
        Worker::get().hold(false);
        Worker::get().drain();
    }
}

TEST_F(DecodingTest, APictureThatDoesNotDecodeIsTransparentAndLogged) {
    // A header that promises a picture over data that is not one: the size stands, the pixels
    // are transparent, and the game's thread says so when it finds out.
    std::string good;
    {
        std::ifstream in(dir + "/pics/red.png", std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::ofstream(dir + "/pics/broken.png", std::ios::binary) << good.substr(0, 40);
    auto t = TextureCache::get().addImage("broken.png");
    ASSERT_TRUE(t) << "the header is readable";
    EXPECT_EQ(t->width(), 10);
    EXPECT_FALSE(t->waitDecoded());
    EXPECT_TRUE(logged("cannot load image broken.png"));
    EXPECT_EQ(t->alphaAt(3, 3), 0);
    auto s = Sprite::createWithTexture(t);
    s->setPosition(20, 20);
    scene->addChild(s);
    Director::get().drawFrame(true);
    EXPECT_EQ(at(20, 20) & 0xFFFFFFu, 0u);
}
