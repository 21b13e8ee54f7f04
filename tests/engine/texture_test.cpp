// Texture cache, sprites, render textures and saving pictures.
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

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
        for (int x = 0; x < w; ++x)
            px[y * (s->pitch / 4) + x] = x < w / 2 ? 0xFFFF0000u : 0x00000000u;
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

class TextureTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = (std::filesystem::temp_directory_path() / ("sw-tex-" + std::to_string(getpid())))
                  .string();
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
    EXPECT_EQ(blendOver(0x00000000u, 0x80FF0000u, 255), 0x80FF0000u)
        << "onto nothing keeps the colour";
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
    EXPECT_NEAR(Director::get().lastFrameStats().pixelsCovered, 32.0 * 32.0, 1.0)
        << "the empty half is not blended";
    EXPECT_EQ(pixel(20, 32) & 0xFFFFFF, 0xFF0000u) << "the drawn half is where it was";
    EXPECT_EQ(pixel(40, 32) & 0xFFFFFF, 0x000000u);
    s->removeFromParent();
    auto rt = RenderTexture::create(64, 64);
    rt->setPosition(32, 32);
    scene->addChild(rt);
    rt->clear({0, 0, 0, 0});
    Director::get().drawFrame(true);
    EXPECT_EQ(Director::get().lastFrameStats().drawCalls, 0)
        << "a surface not painted yet costs nothing";
    rt->drawTexture(*tex, 10, 10);
    Director::get().drawFrame(true);
    EXPECT_EQ(Director::get().lastFrameStats().drawCalls, 1);
}

namespace {
// A picture file's first bytes only: a header claiming w x h and nothing to decode.
std::string claimedPicture(const std::string& kind, unsigned w, unsigned h) {
    auto be32 = [](unsigned v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    auto be16 = [](unsigned v) { return std::string{char(v >> 8), char(v)}; };
    auto le16 = [](unsigned v) { return std::string{char(v), char(v >> 8)}; };
    if (kind == "png")
        return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(w) + be32(h) +
               std::string("\x08\x06\x00\x00\x00", 5) + be32(0) + be32(0) + "IEND" + be32(0);
    if (kind == "jpeg")  // start, a comment segment to skip, then the frame header
        return std::string("\xFF\xD8\xFF\xFE", 4) + be16(6) + "skip" + std::string("\xFF\xC2", 2) +
               be16(11) + std::string("\x08", 1) + be16(h) + be16(w) +
               std::string("\x01\x01\x11\x00", 4);
    if (kind == "gif") return "GIF89a" + le16(w) + le16(h) + std::string("\x00\x00\x00", 3);
    return "plain text, no picture at all";
}
}  // namespace

// Pictures are refused by the size their header claims, before any pixel is decoded: a
// 69-byte icon claiming 30000 x 30000 would otherwise take 3.6 GB. Pictures from outside the
// game (full paths: downloaded icons) may be 1024 pixels a side, the game's own art 1600.
TEST_F(TextureTest, PicturesClaimingHugeSizesAreRefusedBeforeDecoding) {
    struct Case {
        const char* name;
        std::string bytes;  // empty: a real PNG of w x h
        int w, h;
        bool outside, loads;
        const char* why;  // the refusal's words
    } cases[] = {
        {"tiny-huge.png", claimedPicture("png", 30000, 30000), 0, 0, true, false,
         "claims 30000x30000"},
        {"tiny-huge-asset.png", claimedPicture("png", 30000, 30000), 0, 0, false, false,
         "claims 30000x30000"},
        {"huge.jpg", claimedPicture("jpeg", 20000, 18000), 0, 0, true, false, "claims 20000x18000"},
        {"huge.gif", claimedPicture("gif", 65535, 65535), 0, 0, true, false, "claims 65535x65535"},
        {"words.png", claimedPicture("text", 0, 0), 0, 0, true, false, "not a PNG"},
        {"big-icon.png", "", 1100, 1100, true, false, "more than 1024x1024"},
        {"big-art.png", "", 1100, 1100, false, true, ""},
        {"too-tall-art.png", "", 40, 1700, false, false, "more than 1600x1600"},
        {"icon.png", "", 120, 120, true, true, ""},
    };
    for (const auto& c : cases) {
        std::string file = dir + "/pics/" + c.name;
        if (c.bytes.empty()) {
            writeHalfPng(file, c.w, c.h);
        } else {
            std::ofstream(file, std::ios::binary) << c.bytes;
        }
        logs.clear();
        auto t = TextureCache::get().addImage(c.outside ? file : std::string(c.name));
        EXPECT_EQ(static_cast<bool>(t), c.loads) << c.name;
        if (!c.loads) {
            EXPECT_TRUE(logged(c.why)) << c.name;
            EXPECT_TRUE(logged("cannot load image")) << c.name;
        }
    }
}

// A refused icon is not read again in the same run (the more-games button asks for its icon
// every few seconds), even when the file changes in between.
TEST_F(TextureTest, ARefusedOutsidePictureIsRememberedForTheRun) {
    std::string file = dir + "/pics/remembered.png";
    std::ofstream(file, std::ios::binary) << claimedPicture("png", 30000, 30000);
    EXPECT_FALSE(TextureCache::get().addImage(file));
    writeHalfPng(file, 8, 8);
    logs.clear();
    EXPECT_FALSE(TextureCache::get().addImage(file));
    EXPECT_FALSE(logged("refused")) << "not read a second time";
    // A missing icon may still arrive: only pictures that were there are remembered.
    std::string later = dir + "/pics/later.png";
    EXPECT_FALSE(TextureCache::get().addImage(later));
    writeHalfPng(later, 8, 8);
    EXPECT_TRUE(TextureCache::get().addImage(later));
}

TEST_F(TextureTest, AnEvenVeilIsLaidAsItsColourAndMatchesItsMixedParts) {
    // A dark veil 64 x 32 with a clear hole in its left square: the right square is one colour,
    // the left one is not; drawn faded, the veil's colour comes out alike from either square.
    const uint32_t veil = 0x96241638u;
    auto tex = Texture::create(64, 32, veil);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) tex->pixels()[static_cast<size_t>(y) * 64 + x] = 0;
    tex->pixelsChanged();
    EXPECT_EQ(tex->tileColour(0, 0), 0u) << "the square with the hole holds two colours";
    EXPECT_EQ(tex->tileColour(1, 0), veil);
    EXPECT_EQ(Texture::create(32, 32, 0xFF204060u)->tileColour(0, 0), 0u)
        << "an opaque square is drawn as a picture";
    auto s = Sprite::createWithTexture(tex);
    s->setAnchorPoint({0, 0});
    s->setPosition(0, 16);
    s->setOpacity(200);
    scene->addChild(s);
    Director::get().drawFrame(true);
    // 150 of 255 faded by 200 of 255 is 117: the veil's colour by 117 over the black frame.
    const uint32_t expected = 0xFF110A1Au;
    auto near = [](uint32_t a, uint32_t b) {
        for (int c = 0; c < 24; c += 8)
            if (std::abs(int((a >> c) & 0xFF) - int((b >> c) & 0xFF)) > 1) return false;
        return true;
    };
    EXPECT_TRUE(near(pixel(56, 30), expected)) << std::hex << pixel(56, 30);
    EXPECT_TRUE(near(pixel(40, 30), expected)) << std::hex << pixel(40, 30);
    EXPECT_EQ(pixel(2, 18) & 0xFFFFFF, 0u) << "the hole shows the frame beneath";
    tex->pixels().assign(tex->pixels().size(), 0x96FFFFFFu);
    tex->pixelsChanged();
    EXPECT_EQ(tex->tileColour(1, 0), 0x96FFFFFFu) << "a changed picture is looked at again";
}
