// Checks the generated asset tree against what the game names and against the geometry table
// the scenes place the pictures by.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "../geometry.h"
#include "../manifest.h"
#include "../palette.h"
#include "pictures.h"

namespace {

namespace fs = std::filesystem;
using namespace geometry;

using namespace art_tests;
// Root of the generated tree. Manifest paths are relative to it, so the tests that use loadChecked
// join the two with a slash, while loadRgba is handed the relative path alone.
const std::string& kDir = assetDir();

// SDL, its image and mixer libraries and the audio device are set up once for the whole suite,
// because decoding more than a thousand files needs them and reopening them for each test would
// gain nothing.
class Assets : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        SDL_Init(SDL_INIT_AUDIO);
        IMG_Init(IMG_INIT_PNG);
        Mix_Init(MIX_INIT_MP3);
        // A failed open is remembered instead of failing here, so the picture and particle tests
        // still run on a machine without an audio device. The two sound tests assert on the flag
        // first.
        audioOpen = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    }
    static void TearDownTestSuite() {
        // Shutdown runs in the reverse order of setup, and the device is closed only if it was
        // opened, which keeps the open and close calls paired.
        if (audioOpen) Mix_CloseAudio();
        Mix_Quit();
        IMG_Quit();
        SDL_Quit();
    }
    // Static because the suite hooks are static and googletest builds a new fixture object for
    // each test, so an ordinary member would not carry the result across.
    static bool audioOpen;
};
bool Assets::audioOpen = false;

TEST_F(Assets, ManifestListsEachPathOnceAndCoversTheNumberedRanges) {
    const auto& all = manifest::all();
    std::set<std::string> paths;
    // insert().second is false when the path is already in the set, so a duplicate entry is
    // reported by name and the loop goes on to find the others.
    for (const auto& a : all) EXPECT_TRUE(paths.insert(a.path).second) << a.path;
    // Spot checks at the ends of the numbered ranges the game walks.
    for (const char* p :
         {"makeup/hair/36.png", "makeup/hair/icon/1.png", "dress/top/24.png",
          "dress/icons/cap/16.png", "chocolate/foodcolor/8/6.png",
          "chocolate/icons/foodshading/8/8.png", "makeup/pupil/12.png", "dress/hairs/36.png",
          "sfx/spa/voice/12.mp3", "particles/tap.plist", "loadings/ZOR/landscape/768x1024.png",
          "moregames/ZOR/landscape/ipad/free.png"})
        EXPECT_TRUE(paths.count(p)) << p;
    // The hair range stops at 36, so the next number must be absent. This catches a range that
    // runs one too far, which the presence checks above would miss.
    EXPECT_FALSE(paths.count("makeup/hair/37.png"));
}

TEST_F(Assets, EveryPictureExistsAndDecodes) {
    int checked = 0;
    for (const auto& a : manifest::all()) {
        // Sounds and particle files share the manifest and have their own tests, so other kinds
        // are skipped here.
        if (a.kind != manifest::Kind::Picture) continue;
        Surface s(loadChecked((kDir + "/" + a.path).c_str()));
        // A missing or undecodable picture ends the whole test, since the size check below
        // dereferences the surface.
        ASSERT_TRUE(s) << a.path << ": " << IMG_GetError();
        EXPECT_GT(s->w, 0) << a.path;
        ++checked;
    }
    // Without a floor on the count, an empty manifest or one with wrong kinds would pass, because
    // the loop body would never run.
    EXPECT_GT(checked, 1000);
}

TEST_F(Assets, EverySoundExistsAndDecodesAsMp3) {
    // The mixer converts samples to the format of the open device while loading, so without an
    // open device no sound could be loaded.
    ASSERT_TRUE(audioOpen) << Mix_GetError();
    for (const auto& a : manifest::all()) {
        if (a.kind != manifest::Kind::Sound) continue;
        const std::string file = kDir + "/" + a.path;
        ASSERT_TRUE(fs::exists(file)) << a.path;
        // An MP3 frame header, not a WAV under another name.
        FILE* f = std::fopen(file.c_str(), "rb");
        ASSERT_TRUE(f);
        unsigned char head[2] = {0, 0};
        ASSERT_EQ(std::fread(head, 1, 2, f), 2u);
        std::fclose(f);
        // A frame header starts with eleven set bits: all of the first byte and the top three of
        // the second. FF FB passes, since FB & E0 is E0. A WAV starts with the letter R (52) and
        // fails, and so would an MP3 that opens with an ID3 tag, so the files must begin directly
        // with a frame.
        EXPECT_TRUE(head[0] == 0xFF && (head[1] & 0xE0) == 0xE0)
            << a.path << " is not an MP3 stream";
        Mix_Chunk* c = Mix_LoadWAV(file.c_str());
        ASSERT_TRUE(c) << a.path << ": " << Mix_GetError();
        // alen counts decoded bytes in the device's format. At 44100 Hz, 16-bit stereo, a sample
        // frame takes 4 bytes, so 4000 bytes are about 23 ms: enough to reject an empty stream
        // while letting short clicks through.
        EXPECT_GT(c->alen, 4000u) << a.path;
        Mix_FreeChunk(c);
    }
}

TEST_F(Assets, MusicTracksLastAtLeastTwentySeconds) {
    ASSERT_TRUE(audioOpen) << Mix_GetError();
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // The device may have been opened with other values than those requested, so the length below
    // is worked out from what is really in use.
    Mix_QuerySpec(&freq, &format, &channels);
    for (const char* t : {"sfx/bgs/1 - Home Map-chocolate shop.mp3",
                          "sfx/bgs/2 - in-game+competition.mp3", "sfx/bgs/3 - show street.mp3"}) {
        // Loading the track as a chunk decodes all of it into memory, which makes its full length
        // readable from alen.
        Mix_Chunk* c = Mix_LoadWAV((kDir + "/" + t).c_str());
        ASSERT_TRUE(c) << t;
        // Bytes divided by bytes per second. With 44100 Hz, 2 channels and 16 bits that is 44100 *
        // 2 * 2 = 176400 bytes a second, so twenty seconds need at least 3528000 bytes.
        const double secs = double(c->alen) / (freq * channels * (SDL_AUDIO_BITSIZE(format) / 8));
        EXPECT_GE(secs, 20.0) << t;
        Mix_FreeChunk(c);
    }
}

TEST_F(Assets, EveryParticleFileParsesAndNamesAnExistingTexture) {
    // The keys that every particle file must hold. Only their presence is checked, except for
    // textureFileName, whose value must also load as a picture.
    const char* keys[] = {"duration",
                          "maxParticles",
                          "particleLifespan",
                          "startParticleSize",
                          "finishParticleSize",
                          "startColorRed",
                          "startColorAlpha",
                          "finishColorAlpha",
                          "speed",
                          "angle",
                          "gravityx",
                          "gravityy",
                          "emitterType",
                          "blendFuncSource",
                          "blendFuncDestination",
                          "textureFileName"};
    for (const auto& a : manifest::all()) {
        if (a.kind != manifest::Kind::Particle) continue;
        tinyxml2::XMLDocument doc;
        ASSERT_EQ(doc.LoadFile((kDir + "/" + a.path).c_str()), tinyxml2::XML_SUCCESS) << a.path;
        // Each level is looked up only if the one above exists, so a file with another root gives
        // null and fails the assertion below. The elements belong to doc and are valid only while
        // it lives.
        const tinyxml2::XMLElement* dict =
            doc.FirstChildElement("plist")
                ? doc.FirstChildElement("plist")->FirstChildElement("dict")
                : nullptr;
        ASSERT_TRUE(dict) << a.path;
        std::set<std::string> found;
        std::string texture;
        // In a plist dict, keys and values are alternating siblings. Stepping by the name "key"
        // skips the values, and the unnamed NextSiblingElement() further down steps from a key to
        // its value.
        for (const tinyxml2::XMLElement* k = dict->FirstChildElement("key"); k;
             k = k->NextSiblingElement("key")) {
            // GetText() returns null for an element without text, and building a std::string from
            // null is undefined, hence the fallback here and on the value below.
            found.insert(k->GetText() ? k->GetText() : "");
            if (std::string(k->GetText() ? k->GetText() : "") == "textureFileName" &&
                k->NextSiblingElement())
                texture =
                    k->NextSiblingElement()->GetText() ? k->NextSiblingElement()->GetText() : "";
        }
        for (const char* key : keys) EXPECT_TRUE(found.count(key)) << a.path << " lacks " << key;
        // The texture name is resolved from the asset root, not from the folder of the particle
        // file.
        Surface tex(loadChecked((kDir + "/" + texture).c_str()));
        EXPECT_TRUE(tex) << a.path << " names " << texture;
    }
}

TEST_F(Assets, BackgroundsFillTheirDeviceClassAndAreOpaque) {
    // One family of backgrounds, with names in device order: names[d] goes with entry d of the
    // design size tables.
    struct Bg {
        const char* pattern;  // %s: device suffix
        const char* names[3];
        bool landscape;
    };
    const Bg bgs[] = {{"home/%s.png", {"i4", "i5", "ipad"}, false},
                      {"map/%s.png", {"i4", "i5", "ipad"}, false},
                      {"backgrounds/spa-%s.png", {"i4", "i5", "ipad"}, false},
                      {"backgrounds/dresslady-%s.png", {"i4", "i5", "ipad"}, false},
                      {"backgrounds/chocolate-%s.png", {"1", "2", "3"}, false},
                      {"backgrounds/s1-%s.png", {"1", "2", "3"}, false},
                      {"backgrounds/s2-%s.png", {"1", "2", "3"}, false},
                      {"backgrounds/s3-%s.png", {"1", "2", "3"}, false},
                      {"menu/loadingbg/%s.png", {"i4", "i5", "ipad"}, false},
                      {"loadings/ZOR/portrait/%s.png", {"640x960", "640x1136", "768x1024"}, false},
                      {"loadings/ZOR/landscape/%s.png", {"640x960", "640x1136", "768x1024"}, true}};
    for (const Bg& b : bgs)
        for (int d = 0; d < 3; ++d) {
            std::string p = b.pattern;
            // Puts the device name in place of the two characters of %s, so home/%s.png with d = 2
            // becomes home/ipad.png. A pattern without %s would make find return npos and replace
            // throw.
            p.replace(p.find("%s"), 2, b.names[d]);
            Surface raw(loadChecked((kDir + "/" + p).c_str()));
            ASSERT_TRUE(raw) << p;
            // The landscape loading pictures keep the portrait sizes in their file names, so the
            // expected size must come from the table and the flag, not from the name.
            const Point want = b.landscape ? DESIGN_SIZE_LANDSCAPE[d] : DESIGN_SIZE_PORTRAIT[d];
            EXPECT_EQ(raw->w, want.x) << p;
            EXPECT_EQ(raw->h, want.y) << p;
            // This looks at the pixel format, not at the pixels: a picture saved with an alpha
            // channel fails even if every pixel is opaque.
            EXPECT_FALSE(SDL_ISPIXELFORMAT_ALPHA(raw->format->format))
                << p << " carries an alpha channel";
        }
}

// Pictures that replace each other in one sprite or scratch layer must share one canvas.
TEST_F(Assets, SwappedPicturesShareTheCanvasOfTheirSlot) {
    // One row covers the files numbered first to last, both included. A name without a number has
    // 0 and 0, which runs the loop once.
    struct Slot {
        const char* pattern;
        int first, last;
        Rect rect;
    };
    // Rows that share a rectangle are layers that can stand in for each other, such as pupils and
    // closed eyes in FACE_EYES. Changing one rectangle therefore means redrawing every row that
    // uses it.
    const Slot slots[] = {
        {"spa/model/model-%d.png", 1, 4, FACE_PICTURE},
        {"spa/model/spa-skin-color-%d.png", 1, 4, FACE_PICTURE},
        {"spa/model/closeeyes-%d.png", 1, 4, FACE_EYES},
        {"spa/model/bbc-closeeyes-%d.png", 1, 4, FACE_EYES},
        {"spa/model/eyebrow%d.png", 1, 4, FACE_STRAY_EYEBROW},
        {"spa/model/spa-cleanser.png", 0, 0, FACE_SKIN_AREA},
        {"spa/model/spa-frosting.png", 0, 0, FACE_SKIN_AREA},
        {"makeup/pupil/%d.png", 1, 12, FACE_EYES},
        {"makeup/eyebrow/%d.png", 1, 16, FACE_EYEBROW},
        {"makeup/eyeshadow/%d.png", 1, 16, FACE_EYESHADOW},
        {"makeup/eyeshadow/star.png", 0, 0, FACE_EYESHADOW},
        {"makeup/eyeline/%d.png", 1, 16, FACE_EYELINE},
        {"makeup/eyelash/%d.png", 1, 16, FACE_EYELASH},
        {"makeup/blusher/normal/%d.png", 1, 16, FACE_BLUSHER},
        {"makeup/lipstick/normal/single/%d.png", 1, 12, FACE_LIPS},
        {"makeup/lipstick/normal/multiple/%d.png", 1, 12, FACE_LIPS},
        {"makeup/hair/%d.png", 1, 36, FACE_HAIR},
        {"makeup/earrings/%d.png", 1, 16, FACE_EARRINGS},
        {"makeup/headwear/%d.png", 1, 14, FACE_HEADWEAR},
        {"dress/model/model-%d.png", 1, 4, FIGURE_PICTURE},
        {"dress/top/%d.png", 1, 24, FIGURE_TOP},
        {"dress/bottom/%d.png", 1, 24, FIGURE_BOTTOM},
        {"dress/dress/%d.png", 1, 24, FIGURE_DRESS},
        {"dress/coat/%d.png", 1, 12, FIGURE_COAT},
        {"dress/shoes/%d.png", 1, 12, FIGURE_SHOES},
        {"dress/necklace/%d.png", 1, 12, FIGURE_NECKLACE},
        {"dress/bracelet/%d.png", 1, 12, FIGURE_BRACELET},
        {"dress/bag/%d.png", 1, 12, FIGURE_BAG},
        {"dress/hairs/%d.png", 1, 36, FIGURE_HAIR},
        {"dress/earring/%d.png", 1, 16, FIGURE_EARRING},
        {"dress/headwear/%d.png", 1, 14, FIGURE_HEADWEAR},
        {"dress/cap/%d.png", 1, 16, FIGURE_CAP},
    };
    for (const Slot& s : slots)
        for (int n = s.first; n <= s.last; ++n) {
            const std::string p = numbered(s.pattern, n);
            Surface img(loadChecked((kDir + "/" + p).c_str()));
            ASSERT_TRUE(img) << p;
            // Whole pixels are compared with the table's floating-point size without tolerance, so
            // a rectangle with a fractional width or height could not match.
            EXPECT_EQ(img->w, s.rect.w) << p;
            EXPECT_EQ(img->h, s.rect.h) << p;
        }
}

// Each overlay is drawn where the geometry table says its feature is: sampling it at the
// landmark (moved into the picture by the picture's rectangle) must hit paint.
TEST_F(Assets, OverlaysPaintTheLandmarksTheyBelongTo) {
    // The point is in face or figure coordinates, with y growing upwards, and rect is where the
    // picture lies in that same space.
    struct Probe {
        const char* pattern;
        int first, last;
        Rect rect;
        Point at;  // face or figure point
    };
    // Just inside the upper rim of the left eye, at 97 % of its vertical radius above the centre,
    // where a lash line has to be painted.
    const Point eyeTop = {FACE_EYE_LEFT.x, FACE_EYE_LEFT.y + FACE_EYE_RY * 0.97};
    const Probe probes[] = {
        {"makeup/pupil/%d.png", 1, 12, FACE_EYES, FACE_EYE_LEFT},
        {"makeup/pupil/%d.png", 1, 12, FACE_EYES, FACE_EYE_RIGHT},
        {"spa/model/eyewhite.png",
         0,
         0,
         FACE_EYES,
         {FACE_EYE_RIGHT.x + FACE_EYE_RX * 0.8, FACE_EYE_RIGHT.y}},
        {"spa/model/closeeyes-%d.png", 1, 4, FACE_EYES, FACE_EYE_LEFT},
        {"spa/model/bbc-closeeyes-%d.png", 1, 4, FACE_EYES, FACE_EYE_RIGHT},
        {"spa/model/closeeyes-half-%d.png",
         1,
         4,
         FACE_EYES,
         {FACE_EYE_LEFT.x, FACE_EYE_LEFT.y + FACE_EYE_RY * 0.6}},
        {"spa/model/eyeline.png", 0, 0, FACE_EYELINE, eyeTop},
        {"makeup/eyeline/%d.png", 1, 16, FACE_EYELINE, eyeTop},
        {"makeup/eyebrow/%d.png", 1, 16, FACE_EYEBROW, FACE_BROW_LEFT},
        {"makeup/eyebrow/%d.png", 1, 16, FACE_EYEBROW, FACE_BROW_RIGHT},
        {"makeup/eyeshadow/%d.png", 1, 16, FACE_EYESHADOW, {FACE_EYE_LEFT.x, FACE_EYE_LEFT.y + 34}},
        {"makeup/blusher/normal/%d.png", 1, 16, FACE_BLUSHER, FACE_CHEEK_RIGHT},
        {"makeup/lipstick/normal/single/%d.png",
         1,
         12,
         FACE_LIPS,
         {FACE_MOUTH.x, FACE_MOUTH.y - 8}},
        {"makeup/lipstick/normal/multiple/%d.png",
         1,
         12,
         FACE_LIPS,
         {FACE_MOUTH.x, FACE_MOUTH.y + 6}},
        {"spa/model/spa-eyemask-left.png", 0, 0, FACE_EYEMASK_LEFT, FACE_EYE_LEFT},
        {"makeup/hair/%d.png", 1, 36, FACE_HAIR, {240, 600}},
        {"dress/top/%d.png", 1, 24, FIGURE_TOP, {170, 420}},
        {"dress/bottom/%d.png", 1, 24, FIGURE_BOTTOM, {170, 379}},
        {"dress/dress/%d.png", 1, 24, FIGURE_DRESS, {170, 400}},
        {"dress/shoes/%d.png", 1, 12, FIGURE_SHOES, {FIGURE_ANKLE_LEFT.x, 14}},
        {"dress/hairs/%d.png", 1, 36, FIGURE_HAIR, faceToFigure({240, 600})},
    };
    // An unnumbered picture has 0 and 0, which max turns into the single pass n = 1, and its
    // pattern is then used as the file name. A row of 1 to 12 runs twelve times.
    for (const Probe& p : probes)
        for (int n = std::max(1, p.first); n <= std::max(1, p.last); ++n) {
            const std::string file = p.first == 0 ? p.pattern : numbered(p.pattern, n);
            Surface s = loadRgba(file);
            ASSERT_TRUE(s) << file;
            // Subtracting the rectangle's corner moves the landmark into the picture: with a
            // corner at (100, 300), the point (240, 600) is read at (140, 300). The limit of 40
            // out of 255 is low so that translucent paint such as blusher counts too.
            EXPECT_GE(pixel(s.get(), p.at.x - p.rect.x, p.at.y - p.rect.y).a, 40)
                << file << " has no paint at (" << p.at.x << ", " << p.at.y << ")";
        }
}

// Tool points are given in the picture's own pixels, so unlike the overlay landmarks no rectangle
// is subtracted from them.
TEST_F(Assets, EveryToolPointLiesOnItsPicture) {
    for (const ToolPoint& t : TOOL_POINTS)
        for (int n = std::max(1, t.first); n <= std::max(1, t.last); ++n) {
            const std::string p = t.first == 0 ? t.path : numbered(t.path, n);
            Surface s = loadRgba(p);
            ASSERT_TRUE(s) << p;
            ASSERT_LT(t.point.x, s->w) << p;
            ASSERT_LT(t.point.y, s->h) << p;
            // The tip itself, or a pixel touching it, is drawn solid.
            int best = 0;
            // Takes the strongest alpha in the 5 x 5 square round the point, so a tip that is
            // antialiased or a pixel or two off still passes.
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    best = std::max<int>(best, pixel(s.get(), t.point.x + dx, t.point.y + dy).a);
            EXPECT_GE(best, 200) << p << " is transparent at its tool point (" << t.point.x << ", "
                                 << t.point.y << ")";
        }
}

// After the spa's scale and placement her eyes fall in the eye hit areas and her brows and the
// stray hairs in the eyebrow band, whose height comes from the stray-eyebrow picture.
TEST_F(Assets, SpaFaceMeetsTheHitAreas) {
    Surface stray(loadChecked((kDir + "/spa/model/eyebrow1.png").c_str()));
    ASSERT_TRUE(stray);
    for (int d = 0; d < 3; ++d) {
        const double s = SPA_MODEL_SCALE[d];
        // Maps a face point to the scene as the spa does: scale first, then shift by the model's
        // origin for this device. There is no turn, so upright rectangles stay upright.
        auto scene = [&](Point p) {
            return Point{SPA_MODEL_ORIGIN[d].x + s * p.x, SPA_MODEL_ORIGIN[d].y + s * p.y};
        };
        // Nine points cover the box round the eye's ellipse. Its corners lie outside the ellipse,
        // so passing them means the whole eye fits in the hit area.
        for (double dx : {-FACE_EYE_RX, 0.0, FACE_EYE_RX})
            for (double dy : {-FACE_EYE_RY, 0.0, FACE_EYE_RY}) {
                EXPECT_TRUE(SPA_EYE_AREA_LEFT[d].contains(
                    scene({FACE_EYE_LEFT.x + dx, FACE_EYE_LEFT.y + dy})))
                    << "device " << d;
                EXPECT_TRUE(SPA_EYE_AREA_RIGHT[d].contains(
                    scene({FACE_EYE_RIGHT.x + dx, FACE_EYE_RIGHT.y + dy})))
                    << "device " << d;
            }
        // The height is read from the real picture, so redrawing the stray hairs at another height
        // moves the band's upper limit and may break the checks below.
        const Rect band = {SPA_BROW_BAND_ORIGIN[d].x, SPA_BROW_BAND_ORIGIN[d].y,
                           SPA_BROW_BAND_WIDTH, double(stray->h) + 10};
        for (Point b : {FACE_BROW_LEFT, FACE_BROW_RIGHT})
            for (double dx : {-FACE_BROW_HALF_WIDTH, FACE_BROW_HALF_WIDTH})
                EXPECT_TRUE(band.contains(scene({b.x + dx, b.y}))) << "device " << d;
        // The hairs to pluck lie within face y 398..448.
        EXPECT_TRUE(band.contains(scene({FACE_STRAY_EYEBROW.x + 20, 398}))) << "device " << d;
        // With the check above, this gives two opposite corners of the hairs' area, inset 20 from
        // the picture's sides. If an upright band holds both, it holds everything between them.
        EXPECT_TRUE(band.contains(scene({FACE_STRAY_EYEBROW.x + FACE_STRAY_EYEBROW.w - 20, 448})))
            << "device " << d;
    }
}

// The figure's own face is the face picture at 0.23 and 2 degrees: sampling both at the same
// landmarks must give the same skin, and white where the eyes are.
TEST_F(Assets, FigureFaceIsTheFacePictureScaledAndTurned) {
    for (int l = 1; l <= 4; ++l) {
        Surface body = loadRgba(numbered("dress/model/model-%d.png", l));
        Surface face = loadRgba(numbered("spa/model/model-%d.png", l));
        ASSERT_TRUE(body && face);
        for (Point p : {Point{240, 480}, Point{150, 420}, Point{330, 420}, Point{240, 240 - 8},
                        Point{200, 300}}) {
            // The same landmark is read twice, directly in the face picture and through
            // faceToFigure in the figure, so a change to that mapping or to only one of the
            // drawings shows up here.
            const SDL_Color a = pixel(face.get(), p.x, p.y),
                            b = pixel(body.get(), faceToFigure(p).x, faceToFigure(p).y);
            EXPECT_EQ(b.a, 255) << "lady " << l << " at " << p.x << "," << p.y;
            // The limit is on the sum over three channels, an average difference of under 20 each,
            // which leaves room for the blending that scaling down causes.
            EXPECT_LT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 60)
                << "lady " << l << " at " << p.x << "," << p.y;
        }
        for (Point e : {FACE_EYE_LEFT, FACE_EYE_RIGHT}) {
            // The face picture must be fully transparent at the eye centres, because the eyes are
            // separate layers there. The figure has them painted in, so it is tested for white
            // instead.
            EXPECT_EQ(pixel(face.get(), e.x, e.y).a, 0)
                << "the face picture shows the eyes through holes";
            const SDL_Color w = pixel(body.get(), faceToFigure(e).x, faceToFigure(e).y);
            // The channel sum must exceed 645, so exactly 215 in each channel would still fail.
            EXPECT_GT(w.r + w.g + w.b, 3 * 215)
                << "lady " << l << ": the figure's eye is not white";
        }
    }
}

// The base tone of a patch of skin: the per-channel median of the opaque pixels of a 9 x 9
// square round a point, so that an outline, a freckle or a shading step in the square does
// not move it.
struct Tone {
    // Channels are plain ints so that toneAt can return values outside 0 to 255 to mean that
    // nothing was found.
    int r, g, b;
};
Tone toneAt(SDL_Surface* s, Point p) {
    std::vector<int> r, g, b;
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) {
            const SDL_Color c = pixel(s, p.x + dx, p.y + dy);
            // Transparent and half-transparent pixels are left out, since their colour is not that
            // of solid skin.
            if (c.a < 250) continue;
            r.push_back(c.r);
            g.push_back(c.g);
            b.push_back(c.b);
        }
    // With no opaque pixel, the result is at least 1000 away from any real colour, so the
    // comparison with the lady's own tone fails. Two such results are at distance 0 from each
    // other, so comparing parts among themselves would not reveal it.
    if (r.empty()) return {-1000, -1000, -1000};
    auto median = [](std::vector<int>& v) {
        // nth_element puts only the middle value in its place, which is all that is needed, and
        // reorders the vector. A full square has 81 samples, so index 40 is taken; an even count
        // takes the upper of the two middle values.
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    return {median(r), median(g), median(b)};
}
// The distance is that of the worst channel, not a sum: (200, 150, 120) and (190, 155, 140) are 20
// apart because of blue.
int toneDistance(Tone a, Tone b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}
std::string describe(Tone t) {
    return "(" + std::to_string(t.r) + ", " + std::to_string(t.g) + ", " + std::to_string(t.b) +
           ")";
}

// Every lady's face, ears, neck, shoulders, arms, hands and legs are one skin: their base tones
// stay within a shading step of her own tone, on the spa face, on the figure and under BB cream.
TEST_F(Assets, SkinTonesMatchAcrossFaceNeckArmsAndLegs) {
    // A shading step: skin is shaded at most 7 % of the way towards white or the outline.
    constexpr int kTolerance = 16;
    struct Part {
        const char* picture;
        const char* what;
        Point at;
    };
    // Each point is in the pixels of its own picture, so face and figure rows use different
    // coordinates for the same part. A point must stay on bare skin: if most of its square is
    // covered by something else, the median follows that.
    const Part parts[] = {
        {"spa/model/model-%d.png", "face: forehead", {240, 500}},
        {"spa/model/model-%d.png", "face: below the eye", {240, 360}},
        {"spa/model/model-%d.png", "ear", {92, 338}},
        {"spa/model/model-%d.png", "neck", {240, 180}},
        {"spa/model/model-%d.png", "shoulder", {100, 70}},
        {"spa/model/spa-skin-color-%d.png", "BB cream: forehead", {240, 500}},
        {"spa/model/spa-skin-color-%d.png", "BB cream: cheek", {205, 290}},
        {"spa/model/spa-skin-color-%d.png", "BB cream: neck", {240, 180}},
        {"dress/model/model-%d.png", "figure: face", faceToFigure({240, 500})},
        {"dress/model/model-%d.png", "figure: neck", {170, 494}},
        {"dress/model/model-%d.png", "figure: upper arm", {104, 430}},
        {"dress/model/model-%d.png", "figure: forearm", {92, 360}},
        {"dress/model/model-%d.png", "figure: hand", FIGURE_HAND_LEFT},
        {"dress/model/model-%d.png", "figure: thigh", {146, 270}},
        {"dress/model/model-%d.png", "figure: shin", {150, 110}},
    };
    for (int l = 1; l <= 4; ++l) {
        // Ladies are numbered from 1 in the file names and from 0 in the palette.
        const palette::Rgb own = palette::SKIN[l - 1];
        // Palette channels run from 0 to 1 and are brought to the 0 to 255 scale of the pixels, so
        // 0.8 becomes 204.
        const Tone skin = {static_cast<int>(std::lround(own.r * 255)),
                           static_cast<int>(std::lround(own.g * 255)),
                           static_cast<int>(std::lround(own.b * 255))};
        std::vector<std::pair<std::string, Tone>> seen;
        for (const Part& part : parts) {
            Surface s = loadRgba(numbered(part.picture, l));
            ASSERT_TRUE(s) << numbered(part.picture, l);
            const Tone t = toneAt(s.get(), part.at);
            EXPECT_LE(toneDistance(t, skin), kTolerance)
                << "lady " << l << ", " << part.what << ": " << describe(t) << " is not her skin "
                << describe(skin);
            seen.emplace_back(part.what, t);
        }
        // Being close to the palette tone is not enough: one part 16 lighter and another 16 darker
        // would both pass above and still differ by 32. Comparing every pair of parts catches
        // that.
        for (size_t i = 0; i < seen.size(); ++i)
            for (size_t j = i + 1; j < seen.size(); ++j)
                EXPECT_LE(toneDistance(seen[i].second, seen[j].second), kTolerance)
                    << "lady " << l << ": " << seen[i].first << " " << describe(seen[i].second)
                    << " and " << seen[j].first << " " << describe(seen[j].second)
                    << " are different skin tones";
    }
}

// A picture that ends at its canvas's edge shows as a straight cut wherever the scene does not
// hide that edge: these pictures keep a clear border on the sides where they are seen whole
// (the towel round the hair at the face picture's top, the bust at its bottom in the spa, the
// makeup room and the saved picture).
TEST_F(Assets, ClippedArtEndsInsideItsPicture) {
    // Each edge is its own bit, so a case can combine them: top, left and right give 1 + 4 + 8 =
    // 13.
    enum Edge { kTop = 1, kBottom = 2, kLeft = 4, kRight = 8 };
    struct Case {
        const char* picture;
        int edges;
    };
    // The towel may touch its bottom edge and the bra its top edge, so those bits are left out.
    const Case cases[] = {
        {"spa/model/spa-towel.png", kTop | kLeft | kRight},
        {"spa/model/spa-bra.png", kBottom | kLeft | kRight},
        {"spa/model/model-%d.png", kTop | kBottom | kLeft | kRight},
        {"spa/model/spa-skin-color-%d.png", kTop | kBottom | kLeft | kRight},
    };
    for (const Case& c : cases) {
        for (int l = 1; l <= 4; ++l) {
            const std::string path = numbered(c.picture, l);
            Surface s = loadRgba(path);
            ASSERT_TRUE(s) << path;
            // A row is clear if no pixel has alpha above 8, which lets a faint antialiasing trace
            // through. Only the outermost row or column is tested, so a border of one pixel is
            // enough.
            auto clearRow = [&](int y) {
                for (int x = 0; x < s->w; ++x)
                    if (pixel(s.get(), x, y).a > 8) return false;
                return true;
            };
            auto clearColumn = [&](int x) {
                for (int y = 0; y < s->h; ++y)
                    if (pixel(s.get(), x, y).a > 8) return false;
                return true;
            };
            // Rows count upwards from the bottom, so the top edge is row h - 1 and the bottom edge
            // is row 0.
            if (c.edges & kTop) {
                EXPECT_TRUE(clearRow(s->h - 1)) << path << ": cut at the top";
            }
            if (c.edges & kBottom) {
                EXPECT_TRUE(clearRow(0)) << path << ": cut at the bottom";
            }
            if (c.edges & kLeft) {
                EXPECT_TRUE(clearColumn(0)) << path << ": cut at the left";
            }
            if (c.edges & kRight) {
                EXPECT_TRUE(clearColumn(s->w - 1)) << path << ": cut at the right";
            }
            // For a name without %d, numbered gives back the same path, so further passes would
            // only load and test the same file again.
            if (path == c.picture) break;  // not numbered
        }
    }
}

}  // namespace
