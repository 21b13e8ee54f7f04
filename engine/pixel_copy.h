// A picture's pixels stretched, flipped and tinted to the size it is drawn at, one part of it at
// a time. Every drawn pixel is worked out from where it lies in the whole drawn picture, never
// from the part: any part of a picture drawn by parts equals that part of it drawn whole. The
// software renderer draws its pictures through it, so it keeps no stretched copies.
#pragma once
#include <cstdint>

namespace eng {

struct PixelCopy {
    // The source: 0xAARRGGBB rows, the picture's part that is drawn.
    const uint32_t* pixels = nullptr;
    int pitch = 0;  // in pixels
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    // The whole drawn picture's size in pixels.
    int dstW = 0, dstH = 0;
    bool flipX = false, flipY = false;
    // Linear (smooth) or nearest sampling when the size differs.
    bool linear = true;
    // Each channel multiplied by these over 255 (tint, dimming, opacity).
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Writes the drawn pixels x0 <= x < x0 + w, y0 <= y < y0 + h (counted from the drawn picture's
// top left) to out, whose rows are outPitch pixels apart.
void copyPixels(const PixelCopy& c, int x0, int y0, int w, int h, uint32_t* out, int outPitch);

// The source pixels (first to last, counted from the part's start) that drawn pixels from to
// to - 1 of one direction take their colour from.
void sourceSpan(int srcN, int dstN, bool flip, bool linear, int from, int to, int& first,
                int& last);

// One colour (0xAARRGGBB) laid over n pixels by its alpha, every channel rounded alike.
void blendColour(uint32_t* pixels, int n, uint32_t argb);

}  // namespace eng
