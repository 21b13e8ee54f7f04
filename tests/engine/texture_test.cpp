// Texture cache, sprites, render textures and saving pictures.
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>

#include "engine/files.h"
#include "engine/render_texture.h"
#include "engine/sprite.h"
#include "engine_fixture.h"

using namespace eng;

namespace {
// Writes a w x h PNG whose left half is opaque red and right half transparent.
void writeHalfPng(const std::string& path, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[y * (s->pitch / 4) + x] = x < w / 2 ? 0xFFFF0000u : 0x00000000u;
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

class TextureTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = (std::filesystem::temp_directory_path() / ("sw-tex-" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(dir + "/pics");
        writeHalfPng(dir + "/pics/half.png", 8, 4);
        files::clearSearchPaths();
        files::setResourceRoot(dir);
        files::addSearchPath("pics");
        files::setWritablePath(dir + "/out");
        std::filesystem::create_directories(dir + "/out");
    }
    void TearDown() override {
        files::clearSearchPaths();
        std::filesystem::remove_all(dir);
        EngineTest::TearDown();
    }
    std::string dir;
};
}  // namespace

TEST_F(TextureTest, CacheLoadsOnceAndRemovesOnlyUnusedTextures) {
    auto& cache = TextureCache::get();
    auto a = cache.addImage("half.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(cache.addImage("half.png"), a) << "the same picture is loaded once";
    EXPECT_EQ(a->width(), 8);
    EXPECT_FALSE(a->isOpaque());
    EXPECT_EQ(a->alphaAt(0, 0), 255);
    EXPECT_EQ(a->alphaAt(7, 0), 0);
    auto sprite = Sprite::create("half.png");
    a.reset();
    cache.removeUnusedTextures();
    EXPECT_TRUE(cache.find("half.png")) << "a texture a sprite still draws stays";
    sprite.reset();
    cache.removeUnusedTextures();
    EXPECT_FALSE(cache.find("half.png"));
}

TEST_F(TextureTest, MissingPictureIsLoggedAndDrawsNothing) {
    auto s = Sprite::create("no/such.png");
    EXPECT_TRUE(logged("cannot load image no/such.png"));
    EXPECT_FALSE(s->getTexture());
    scene->addChild(s);
    Director::get().drawFrame(true);
    EXPECT_EQ(Director::get().lastFrameStats().drawCalls, 0);
}

TEST_F(TextureTest, RenderTextureTakesPixelsAndMeasuresTransparency) {
    auto rt = RenderTexture::create(16, 4);
    EXPECT_FLOAT_EQ(rt->transparentFraction(0.1f), 1.0f);
    rt->drawTexture(*TextureCache::get().addImage("half.png"), 4, 2);
    // The 8x4 picture covers the left half of the surface; its own left half is opaque.
    EXPECT_FLOAT_EQ(rt->transparentFraction(0.1f), 0.75f);
    rt->clear({0, 0, 0, 255});
    EXPECT_FLOAT_EQ(rt->transparentFraction(0.1f), 0.0f);
}

TEST_F(TextureTest, NodeTreesDrawIntoARenderTextureAndSaveAsJpeg) {
    auto rt = RenderTexture::create(32, 16);
    auto s = Sprite::create("half.png");
    s->setPosition(4, 12);  // centre; the picture spans x 0..8, y 10..14 in the surface
    rt->drawNode(*s);
    const auto& px = rt->getTexture()->pixels();
    // Top-down rows: y 12 from the bottom is row 3 from the top.
    EXPECT_EQ(px[3 * 32 + 1] >> 24, 255u);
    EXPECT_EQ(px[3 * 32 + 1] & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(px[3 * 32 + 6] >> 24, 0u) << "the transparent half stays transparent";
    EXPECT_EQ(px[12 * 32 + 1] >> 24, 0u) << "nothing outside the sprite";
    ASSERT_TRUE(rt->saveToFile("shot.jpg", true));
    SDL_Surface* back = IMG_Load((dir + "/out/shot.jpg").c_str());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->w, 32);
    EXPECT_EQ(back->h, 16);
    SDL_FreeSurface(back);
    EXPECT_FALSE(rt->saveToPath(dir + "/missing-folder/x.jpg", true));
}

TEST_F(TextureTest, LostGpuTexturesAreRebuiltFromKeptPixels) {
    auto s = Sprite::create("half.png");
    s->setPosition(4, 60);
    scene->addChild(s);
    Director::get().drawFrame(true);
    uint32_t before = pixel(1, 2);
    Texture::releaseAllGpu();
    Director::get().drawFrame(true);
    EXPECT_EQ(pixel(1, 2), before);
    EXPECT_EQ(before & 0xFFFFFF, 0xFF0000u);
}

TEST(BlendOver, MixesStraightAlphaAndWeights) {
    EXPECT_EQ(blendOver(0x00000000u, 0x80FF0000u, 255), 0x80FF0000u) << "onto nothing keeps the colour";
    EXPECT_EQ(blendOver(0xFF0000FFu, 0xFFFF0000u, 255), 0xFFFF0000u);
    EXPECT_EQ(blendOver(0xFF0000FFu, 0xFFFF0000u, 0), 0xFF0000FFu) << "weight 0 changes nothing";
    uint32_t half = blendOver(0xFF0000FFu, 0xFFFF0000u, 128);
    EXPECT_EQ(half >> 24, 255u);
    EXPECT_NEAR(static_cast<int>((half >> 16) & 0xFF), 128, 1);
    EXPECT_NEAR(static_cast<int>(half & 0xFF), 127, 1);
}

TEST_F(TextureTest, OnlyThePicturesContentIsDrawnAndEmptySurfacesNotAtAll) {
    auto tex = TextureCache::get().addImage("half.png");
    EXPECT_EQ(tex->contentBox().w, 4) << "the opaque left half of an 8 x 4 picture";
    auto s = Sprite::create("half.png");
    s->setScale(8);
    s->setPosition(32, 32);
    scene->addChild(s);
    Director::get().drawFrame(true);
    EXPECT_NEAR(Director::get().lastFrameStats().pixelsCovered, 32.0 * 32.0, 1.0) << "the empty half is not blended";
    EXPECT_EQ(pixel(20, 32) & 0xFFFFFF, 0xFF0000u) << "the drawn half is where it was";
    EXPECT_EQ(pixel(40, 32) & 0xFFFFFF, 0x000000u);
    s->removeFromParent();
    auto rt = RenderTexture::create(64, 64);
    rt->setPosition(32, 32);
    scene->addChild(rt);
    rt->clear({0, 0, 0, 0});
    Director::get().drawFrame(true);
    EXPECT_EQ(Director::get().lastFrameStats().drawCalls, 0) << "a surface not painted yet costs nothing";
    rt->drawTexture(*tex, 10, 10);
    Director::get().drawFrame(true);
    EXPECT_EQ(Director::get().lastFrameStats().drawCalls, 1);
}
