// Every lady's face shows what the spa cleans and her brows as clearly as any other's: each mark
// stands out from her own skin by about as much as it does on lady 1, whatever her skin tone,
// and every treatment's paint changes every face. Contrast is the perceived colour difference
// (CIEDE2000) between her skin and her skin with the picture over it, as the game blends it,
// averaged over the picture's pixels that lie on plain skin.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "../geometry.h"
#include "../palette.h"
#include "pictures.h"

namespace {

using namespace art_tests;
using namespace geometry;

struct Lab {
    double l, a, b;
};

double linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Lab lab(double r, double g, double b) {
    r = linear(r);
    g = linear(g);
    b = linear(b);
    // sRGB to XYZ under D65, then to CIELAB.
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) {
        constexpr double e = 6.0 / 29;
        return t > e * e * e ? std::cbrt(t) : t / (3 * e * e) + 4.0 / 29;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double degrees(double rad) {
    return rad * 180 / M_PI;
}
double radians(double deg) {
    return deg * M_PI / 180;
}

// CIEDE2000 colour difference.
double difference(Lab p, Lab q) {
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    const double cm7 = std::pow((c1 + c2) / 2, 7);
    const double g = 0.5 * (1 - std::sqrt(cm7 / (cm7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    const double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
    auto hue = [](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        const double h = degrees(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    const double dL = q.l - p.l, dC = c2p - c1p;
    double dh = 0;
    if (c1p * c2p != 0) {
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(radians(dh / 2));
    const double lm = (p.l + q.l) / 2, cm = (c1p + c2p) / 2;
    double hm = h1 + h2;
    if (c1p * c2p != 0) {
        if (std::fabs(h1 - h2) > 180) hm += hm < 360 ? 360 : -360;
        hm /= 2;
    }
    const double t = 1 - 0.17 * std::cos(radians(hm - 30)) + 0.24 * std::cos(radians(2 * hm)) +
                     0.32 * std::cos(radians(3 * hm + 6)) - 0.20 * std::cos(radians(4 * hm - 63));
    const double turn = 30 * std::exp(-std::pow((hm - 275) / 25, 2));
    const double cm7p = std::pow(cm, 7);
    const double rc = 2 * std::sqrt(cm7p / (cm7p + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * (lm - 50) * (lm - 50) / std::sqrt(20 + (lm - 50) * (lm - 50));
    const double sc = 1 + 0.045 * cm, sh = 1 + 0.015 * cm * t;
    const double rt = -std::sin(radians(2 * turn)) * rc;
    return std::sqrt((dL / sl) * (dL / sl) + (dC / sc) * (dC / sc) + (dH / sh) * (dH / sh) +
                     rt * (dC / sc) * (dH / sh));
}

Lab lab(SDL_Color c) {
    return lab(c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

// Which pixels of a picture count: those whose opacity lies in [from, to). A faint wash and the
// solid marks of one picture are told apart by it.
struct Opacity {
    double from, to;
};
constexpr Opacity kSolid = {0.5, 1.01};

// The mean contrast of `mark` (placed with its lower-left corner at `at` on `under`) against the
// plain skin under it; plain skin is within a shading step of her own tone, so that outlines,
// lips and eye openings under the picture do not count. Sets `pixels` to how many counted.
double contrast(SDL_Surface* mark, Point at, SDL_Surface* under, palette::Rgb skin, Opacity counted,
                int& pixels) {
    const Lab own = lab(skin.r, skin.g, skin.b);
    double sum = 0;
    pixels = 0;
    for (int y = 0; y < mark->h; ++y)
        for (int x = 0; x < mark->w; ++x) {
            const SDL_Color m = pixel(mark, x, y);
            const double alpha = m.a / 255.0;
            if (alpha < counted.from || alpha >= counted.to) continue;
            const SDL_Color s = pixel(under, at.x + x, at.y + y);
            if (s.a < 250) continue;
            const Lab bare = lab(s);
            if (difference(bare, own) > 8) continue;
            auto blend = [alpha](Uint8 over, Uint8 base) {
                return (alpha * over + (1 - alpha) * base) / 255.0;
            };
            sum += difference(lab(blend(m.r, s.r), blend(m.g, s.g), blend(m.b, s.b)), bare);
            ++pixels;
        }
    return pixels ? sum / pixels : 0;
}

struct Mark {
    const char* what;
    const char* picture;  // %d: the lady (her own brows' colour in "makeup/eyebrow/%d.png")
    Rect rect;            // where the picture lies on the picture under it
    const char* under;    // %d: the lady
    Opacity counted;
    double least;  // the contrast below which it hardly shows
    // What the player takes away must be as plain on every skin as on lady 1's; her brows only
    // need to show on every skin (a dark brow shows more on the lightest skin, and that is right).
    bool sameOnEverySkin = true;
};

// The brows each lady comes in with in the spa and the makeup room.
constexpr std::array<int, 4> kOwnBrows = {1, 3, 2, 1};

int pictureNumber(const Mark& m, int lady) {
    return std::string(m.picture) == "makeup/eyebrow/%d.png" ? kOwnBrows[lady - 1] : lady;
}

struct Measured {
    std::array<double, 4> contrast;
    std::array<int, 4> pixels;
};

Measured measure(const Mark& m) {
    Measured out{};
    for (int lady = 1; lady <= 4; ++lady) {
        const std::string path = numbered(m.picture, pictureNumber(m, lady));
        Surface mark = loadRgba(path), under = loadRgba(numbered(m.under, lady));
        EXPECT_TRUE(mark && under) << path;
        if (!mark || !under) continue;
        out.contrast[lady - 1] = contrast(mark.get(), {m.rect.x, m.rect.y}, under.get(),
                                          palette::SKIN[lady - 1], m.counted, out.pixels[lady - 1]);
    }
    std::printf("%-34s", m.what);
    for (double c : out.contrast) std::printf(" %6.1f", c);
    std::printf("\n");
    return out;
}

class SkinContrast : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
    static void TearDownTestSuite() { IMG_Quit(); }
};

// What the shower, the pimple tool, the forceps and the powder take away, and her brows in every
// room: on lady 4's dark skin as plain to see as on lady 1's light skin.
TEST_F(SkinContrast, EveryMarkStandsOutOnEverySkinAsOnLadyOnes) {
    const Mark marks[] = {
        {"grime (the dirt's wash)",
         "spa/model/spa-dirty.png",
         FACE_SKIN_AREA,
         "spa/model/model-%d.png",
         {0.04, 0.3},
         3},
        {"dirt patches",
         "spa/model/spa-dirty.png",
         FACE_SKIN_AREA,
         "spa/model/model-%d.png",
         {0.3, 1.01},
         10},
        {"redness (the acne's wash)",
         "spa/model/spa-acne.png",
         FACE_ACNE,
         "spa/model/model-%d.png",
         {0.04, 0.3},
         4},
        {"pimples", "spa/model/spa-acne.png", FACE_ACNE, "spa/model/model-%d.png", {0.6, 1.01}, 20},
        {"freckles", "spa/model/freckle.png", FACE_FRECKLES, "spa/model/model-%d.png", kSolid, 10},
        {"stray brow hairs", "spa/model/eyebrow%d.png", FACE_STRAY_EYEBROW,
         "spa/model/model-%d.png", kSolid, 10},
        {"brows in the spa and makeup room", "makeup/eyebrow/%d.png", FACE_EYEBROW,
         "spa/model/model-%d.png", kSolid, 15, false},
        {"brows on the dress-up figure", "dress/model/%d.png", FIGURE_DEFAULT_EYEBROW,
         "dress/model/model-%d.png", kSolid, 15, false},
    };
    std::printf("%-34s %6s %6s %6s %6s\n", "contrast (CIEDE2000)", "lady 1", "lady 2", "lady 3",
                "lady 4");
    for (const Mark& m : marks) {
        const Measured got = measure(m);
        const double first = got.contrast[0];
        EXPECT_GE(first, m.least) << m.what << " hardly shows on lady 1";
        for (int lady = 1; lady <= 4; ++lady) {
            EXPECT_GE(got.pixels[lady - 1], 40)
                << m.what << ": nothing to measure on lady " << lady;
            const double c = got.contrast[lady - 1];
            if (!m.sameOnEverySkin) {
                EXPECT_GE(c, m.least) << m.what << " hardly shows on lady " << lady;
                continue;
            }
            EXPECT_LE(std::fabs(c - first), first / 4)
                << m.what << " stand out by " << c << " on lady " << lady << ", by " << first
                << " on lady 1";
        }
    }
}

// Hue (degrees) and saturation of a colour, as a colour picker shows them.
struct HueSat {
    double hue, sat;
};
HueSat hueSat(double r, double g, double b) {
    const double hi = std::max({r, g, b}), lo = std::min({r, g, b}), d = hi - lo;
    if (d <= 0) return {0, 0};
    double h = hi == r ? std::fmod((g - b) / d, 6.0) : hi == g ? (b - r) / d + 2 : (r - g) / d + 4;
    h *= 60;
    return {h < 0 ? h + 360 : h, d / hi};
}

// The brows each lady comes in with read as brows on her skin, never as grey hair or a pale
// smudge: a warm brown (an orange-red hue, clearly coloured), darker than her skin wherever it
// lies on it, by at least the contrast at which brows show at all. Measured where the game
// shows them: the spa's and makeup room's brows on her face picture, and the dress-up figure's.
TEST_F(SkinContrast, EveryLadysBrowsAreAWarmBrownDarkerThanHerSkin) {
    struct Brows {
        const char* what;
        const char* picture;
        Rect rect;
        const char* under;
    } const brows[] = {
        {"brows in the spa and makeup room", "makeup/eyebrow/%d.png", FACE_EYEBROW,
         "spa/model/model-%d.png"},
        {"brows on the dress-up figure", "dress/model/%d.png", FIGURE_DEFAULT_EYEBROW,
         "dress/model/model-%d.png"},
    };
    for (const Brows& b : brows)
        for (int lady = 1; lady <= 4; ++lady) {
            const Mark m{b.what, b.picture, b.rect, b.under, kSolid, 0};
            const std::string path = numbered(b.picture, pictureNumber(m, lady));
            Surface mark = loadRgba(path), under = loadRgba(numbered(b.under, lady));
            ASSERT_TRUE(mark && under) << path;
            const palette::Rgb skin = palette::SKIN[lady - 1];
            const double skinL = lab(skin.r, skin.g, skin.b).l;
            double hue = 0, sat = 0, contrast = 0;
            int pixels = 0, lighter = 0;
            for (int y = 0; y < mark->h; ++y)
                for (int x = 0; x < mark->w; ++x) {
                    const SDL_Color c = pixel(mark.get(), x, y);
                    const double alpha = c.a / 255.0;
                    if (alpha < kSolid.from) continue;
                    const SDL_Color s = pixel(under.get(), b.rect.x + x, b.rect.y + y);
                    if (s.a < 250 || difference(lab(s), lab(skin.r, skin.g, skin.b)) > 8) continue;
                    auto blend = [alpha](Uint8 over, Uint8 base) {
                        return (alpha * over + (1 - alpha) * base) / 255.0;
                    };
                    const double r = blend(c.r, s.r), g = blend(c.g, s.g), bl = blend(c.b, s.b);
                    const HueSat hs = hueSat(r, g, bl);
                    hue += hs.hue;
                    sat += hs.sat;
                    const Lab shown = lab(r, g, bl);
                    contrast += difference(shown, lab(s));
                    if (shown.l >= skinL - 5) ++lighter;
                    ++pixels;
                }
            ASSERT_GE(pixels, 40) << path << ": nothing to measure on lady " << lady;
            hue /= pixels;
            sat /= pixels;
            contrast /= pixels;
            SCOPED_TRACE(std::string(b.what) + ", lady " + std::to_string(lady) + " (" + path +
                         ")");
            EXPECT_GE(hue, 5) << "too red or too purple";
            EXPECT_LE(hue, 45) << "not a brown";
            EXPECT_GE(sat, 0.3) << "grey, not a brown";
            EXPECT_EQ(lighter, 0) << "of " << pixels << " pixels are not darker than her skin";
            EXPECT_GE(contrast, 15) << "hardly shows on her skin";
        }
}

// The foam, the scrub, the facial mask, the dark circles the cucumber slices take away and the BB
// cream's evened cheeks each change every lady's face.
TEST_F(SkinContrast, EveryTreatmentChangesEveryFace) {
    const Mark paints[] = {
        {"cleanser foam", "spa/model/spa-cleanser.png", FACE_SKIN_AREA, "spa/model/model-%d.png",
         kSolid, 12},
        {"scrub", "spa/model/spa-ice-mask.png", FACE_SKIN_AREA, "spa/model/model-%d.png", kSolid,
         12},
        {"facial mask", "spa/model/spa-frosting.png", FACE_SKIN_AREA, "spa/model/model-%d.png",
         kSolid, 12},
        {"dark circles",
         "spa/model/blackeye_left.png",
         FACE_DARK_CIRCLE_LEFT,
         "spa/model/model-%d.png",
         {0.2, 1.01},
         10},
    };
    for (const Mark& m : paints) {
        const Measured got = measure(m);
        for (int lady = 1; lady <= 4; ++lady)
            EXPECT_GE(got.contrast[lady - 1], m.least) << m.what << " on lady " << lady;
    }
    // The BB cream is her own face evened in her own tone: the change shows on the cheeks.
    std::printf("%-34s", "BB cream (on the cheeks)");
    for (int lady = 1; lady <= 4; ++lady) {
        Surface bare = loadRgba(numbered("spa/model/model-%d.png", lady)),
                creamed = loadRgba(numbered("spa/model/spa-skin-color-%d.png", lady));
        ASSERT_TRUE(bare && creamed);
        double sum = 0;
        int pixels = 0;
        for (Point c : {FACE_CHEEK_LEFT, FACE_CHEEK_RIGHT})
            for (double y = c.y - 16; y <= c.y + 16; ++y)
                for (double x = c.x - 24; x <= c.x + 24; ++x) {
                    sum +=
                        difference(lab(pixel(bare.get(), x, y)), lab(pixel(creamed.get(), x, y)));
                    ++pixels;
                }
        const double change = sum / pixels;
        std::printf(" %6.1f", change);
        EXPECT_GE(change, 4) << "the BB cream hardly changes lady " << lady << "'s cheeks";
    }
    std::printf("\n");
}

}  // namespace
