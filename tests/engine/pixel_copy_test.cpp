// Pictures stretched, flipped and tinted part by part for the software renderer: any part of
// a drawn picture equals that part of it drawn whole, at every size the game draws at.
#include "engine/pixel_copy.h"

#include <gtest/gtest.h>

#include <vector>

using eng::copyPixels;
using eng::PixelCopy;

namespace {
// A picture of w x h pixels of varied colours and alphas.
std::vector<uint32_t> picture(int w, int h) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    uint32_t v = 12345;
    for (auto& p : px) {
        v = v * 1103515245u + 12345u;
        p = v;
    }
    return px;
}

// The whole drawn picture.
std::vector<uint32_t> whole(const PixelCopy& c) {
    std::vector<uint32_t> out(static_cast<size_t>(c.dstW) * c.dstH);
    copyPixels(c, 0, 0, c.dstW, c.dstH, out.data(), c.dstW);
    return out;
}
}  // namespace

TEST(PixelCopy, EveryPartOfADrawnPictureEqualsItDrawnWhole) {
    // Parts start at odd and even pixels and end anywhere: the twice-as-wide path works
    // eight pixels at a time and must join the pixel-by-pixel one at every edge.
    struct Case {
        const char* what;
        int srcW, srcH, dstW, dstH;
        bool flipX, flipY, linear;
        uint8_t r, g, b, a;
    } cases[] = {
        {"twice as big (the tablet's frame)", 23, 11, 46, 22, false, false, true, 255, 255, 255,
         255},
        {"twice as big, faded", 23, 11, 46, 22, false, false, true, 255, 255, 255, 128},
        {"twice as big, mirrored", 23, 11, 46, 22, true, false, true, 255, 255, 255, 255},
        {"a little bigger, tinted", 17, 13, 24, 19, false, false, true, 200, 120, 90, 255},
        {"smaller, upside down", 31, 29, 22, 20, false, true, true, 255, 255, 255, 255},
        {"wider, shorter", 12, 20, 30, 9, false, false, true, 255, 255, 255, 200},
        {"sharp, not smooth", 10, 7, 23, 16, false, false, false, 255, 255, 255, 255},
        {"its own size, dimmed", 14, 9, 14, 9, false, false, true, 159, 159, 159, 255},
    };
    for (const Case& k : cases) {
        auto src = picture(k.srcW + 5, k.srcH + 3);
        PixelCopy c;
        c.pixels = src.data();
        c.pitch = k.srcW + 5;
        c.srcX = 2;  // a part of a bigger picture, as a trimmed or framed sprite draws
        c.srcY = 1;
        c.srcW = k.srcW;
        c.srcH = k.srcH;
        c.dstW = k.dstW;
        c.dstH = k.dstH;
        c.flipX = k.flipX;
        c.flipY = k.flipY;
        c.linear = k.linear;
        c.r = k.r;
        c.g = k.g;
        c.b = k.b;
        c.a = k.a;
        auto all = whole(c);
        int wrong = 0;
        for (int x0 = 0; x0 < k.dstW; x0 += 3)
            for (int y0 = 0; y0 < k.dstH; y0 += 4)
                for (int w : {1, 2, 5, 9, 17}) {
                    int pw = std::min(w, k.dstW - x0), ph = std::min(w + 1, k.dstH - y0);
                    std::vector<uint32_t> part(static_cast<size_t>(pw) * ph);
                    copyPixels(c, x0, y0, pw, ph, part.data(), pw);
                    for (int y = 0; y < ph; ++y)
                        for (int x = 0; x < pw; ++x)
                            wrong += part[static_cast<size_t>(y) * pw + x] !=
                                     all[static_cast<size_t>(y0 + y) * k.dstW + x0 + x];
                }
        EXPECT_EQ(wrong, 0) << k.what;
    }
}

TEST(PixelCopy, SizeTintAndFadeDoWhatTheySay) {
    auto src = picture(9, 6);
    for (auto& p : src) p |= 0xFF000000u;  // opaque
    PixelCopy c;
    c.pixels = src.data();
    c.pitch = 9;
    c.srcW = 9;
    c.srcH = 6;
    c.dstW = 9;
    c.dstH = 6;
    EXPECT_EQ(whole(c), src) << "at its own size a picture is copied as it is";
    c.dstW = 18;
    c.dstH = 12;
    for (uint32_t p : whole(c)) EXPECT_EQ(p >> 24, 0xFFu) << "stretched, it stays opaque";
    c.dstW = 9;
    c.dstH = 6;
    c.a = 128;
    auto faded = whole(c);
    c.a = 255;
    c.r = 0;
    auto noRed = whole(c);
    for (size_t i = 0; i < src.size(); ++i) {
        EXPECT_EQ(faded[i] >> 24, 128u) << "opacity reaches alpha only";
        EXPECT_EQ(faded[i] & 0xFFFFFFu, src[i] & 0xFFFFFFu);
        EXPECT_EQ(noRed[i], src[i] & 0xFF00FFFFu) << "a tint reaches its own channel only";
    }
}

TEST(PixelCopy, AColourLaidOverMixesByItsAlpha) {
    // The popups' dark backdrop over the scene, a full colour, nothing at all: each channel the
    // colour's share plus what was there, rounded; the frame stays opaque.
    struct Case {
        uint32_t colour, under, expected;
    } cases[] = {{0x99000000u, 0xFFFF8040u, 0xFF66331Au},
                 {0xFF204060u, 0xFF123456u, 0xFF204060u},
                 {0x00FFFFFFu, 0xFF123456u, 0xFF123456u},
                 {0x80FFFFFFu, 0xFF000000u, 0xFF808080u}};
    for (const Case& c : cases) {
        std::vector<uint32_t> row(7, c.under);  // past a whole vector's four pixels
        eng::blendColour(row.data(), 7, c.colour);
        for (uint32_t p : row) EXPECT_EQ(p, c.expected) << std::hex << c.colour;
    }
}
