#include "engine/pixel_copy.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace eng {
namespace {

// Four pixels as sixteen channels, widened to 16 bits for mixing (the compiler's vectors:
// SSE2 or NEON, whatever the machine has). Only used inside this file.
typedef uint8_t Bytes16 __attribute__((vector_size(16)));
typedef uint16_t Wide16 __attribute__((vector_size(32)));

inline Wide16 load4(const uint32_t* p) {
    Bytes16 b;
    std::memcpy(&b, p, 16);
    return __builtin_convertvector(b, Wide16);
}
inline void store4(uint32_t* p, Wide16 v) {
    Bytes16 b = __builtin_convertvector(v, Bytes16);
    std::memcpy(p, &b, 16);
}

// Two pixels mixed, channel by channel: (a * (256 - w) + b * w) / 256, w from 0 to 255. Two
// channels share a 32-bit multiply; the vector loops below give the same numbers.
inline uint32_t mix(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t v = 256 - w;
    uint32_t rb = (((a & 0x00FF00FFu) * v + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    uint32_t ag = (((a >> 8) & 0x00FF00FFu) * v + ((b >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
    return rb | ag;
}

// out = a and b mixed by one weight, n pixels.
void mixRows(const uint32_t* a, const uint32_t* b, uint32_t w, uint32_t* out, int n) {
    if (w == 0) {
        std::memcpy(out, a, static_cast<size_t>(n) * 4);
        return;
    }
    const Wide16 v = (Wide16){} + static_cast<uint16_t>(256 - w);
    const Wide16 ww = (Wide16){} + static_cast<uint16_t>(w);
    int k = 0;
    for (; k + 4 <= n; k += 4) store4(out + k, (load4(a + k) * v + load4(b + k) * ww) >> 8);
    for (; k < n; ++k) out[k] = mix(a[k], b[k], w);
}

// Where the drawn pixels of one direction take their colour from: two source pixels and the
// weight (0 to 255) of the second, also spread over a pixel's four channels for the vectors.
struct Samples {
    std::vector<int> first, second;
    std::vector<uint32_t> weight;
    std::vector<uint16_t> weight4;
};

// For drawn pixels from, from + 1, ... (n of them) of a picture srcN pixels long drawn dstN
// long: the centre of each drawn pixel, in the source, less half a source pixel.
void sample(int srcN, int dstN, bool flip, bool linear, int from, int n, Samples& s) {
    const size_t count = static_cast<size_t>(n);
    s.first.resize(count);
    s.second.resize(count);
    s.weight.resize(count);
    s.weight4.resize(count * 4);
    const int64_t last = static_cast<int64_t>(srcN - 1) << 16;
    for (int k = 0; k < n; ++k) {
        int d = from + k;
        if (flip) d = dstN - 1 - d;
        int i = d, j = d;
        uint32_t w = 0;
        if (srcN != dstN) {
            if (linear) {
                int64_t u = ((static_cast<int64_t>(2 * d + 1) * srcN) << 15) / dstN - 32768;
                u = std::clamp<int64_t>(u, 0, last);
                i = static_cast<int>(u >> 16);
                j = std::min(i + 1, srcN - 1);
                w = static_cast<uint32_t>((u >> 8) & 0xFF);
            } else {
                i = j = std::clamp(
                    static_cast<int>((static_cast<int64_t>(2 * d + 1) * srcN) / (2 * dstN)), 0,
                    srcN - 1);
            }
        }
        const size_t kk = static_cast<size_t>(k);
        s.first[kk] = i;
        s.second[kk] = j;
        s.weight[kk] = w;
        for (size_t c = 0; c < 4; ++c) s.weight4[kk * 4 + c] = static_cast<uint16_t>(w);
    }
}

// One row across: out[k] from row[first[k] - origin] and row[second[k] - origin].
void sampleAcross(const uint32_t* row, int origin, const Samples& xs, uint32_t* out, int n) {
    const Wide16 full = (Wide16){} + static_cast<uint16_t>(256);
    int k = 0;
    for (; k + 4 <= n; k += 4) {
        uint32_t a[4], b[4];
        for (size_t q = 0; q < 4; ++q) {
            a[q] = row[xs.first[static_cast<size_t>(k) + q] - origin];
            b[q] = row[xs.second[static_cast<size_t>(k) + q] - origin];
        }
        Wide16 w;
        std::memcpy(&w, xs.weight4.data() + static_cast<size_t>(k) * 4, sizeof w);
        store4(out + k, (load4(a) * (full - w) + load4(b) * w) >> 8);
    }
    for (; k < n; ++k) {
        const size_t kk = static_cast<size_t>(k);
        out[k] = mix(row[xs.first[kk] - origin], row[xs.second[kk] - origin], xs.weight[kk]);
    }
}

// The drawn pixels x0 <= x < x0 + n of a row of srcN pixels drawn twice as wide, smoothly:
// the numbers sampleAcross gives for that size (weights of a quarter and three quarters),
// eight at a time.
void doubleAcross(const uint32_t* row, int srcN, int x0, int n, uint32_t* out) {
    typedef uint32_t Pixels4 __attribute__((vector_size(16)));
    static std::vector<uint32_t> wide;
    const int k0 = x0 / 2, k1 = (x0 + n - 1) / 2;
    wide.resize(static_cast<size_t>(k1 - k0 + 1) * 2);
    auto one = [&](int k) {
        const size_t at = static_cast<size_t>(k - k0) * 2;
        wide[at] = k == 0 ? row[0] : mix(row[k - 1], row[k], 192);
        wide[at + 1] = k == srcN - 1 ? row[k] : mix(row[k], row[k + 1], 64);
    };
    const Wide16 quarter = (Wide16){} + static_cast<uint16_t>(64);
    const Wide16 rest = (Wide16){} + static_cast<uint16_t>(192);
    int k = k0;
    for (; k <= k1 && k == 0; ++k) one(k);
    for (; k + 4 <= k1 && k + 4 < srcN; k += 4) {
        Wide16 before = load4(row + k - 1), here = load4(row + k), after = load4(row + k + 1);
        Wide16 even = (before * quarter + here * rest) >> 8;
        Wide16 odd = (here * rest + after * quarter) >> 8;
        Pixels4 e, o;
        Bytes16 be = __builtin_convertvector(even, Bytes16),
                bo = __builtin_convertvector(odd, Bytes16);
        std::memcpy(&e, &be, 16);
        std::memcpy(&o, &bo, 16);
        Pixels4 lo = __builtin_shufflevector(e, o, 0, 4, 1, 5);
        Pixels4 hi = __builtin_shufflevector(e, o, 2, 6, 3, 7);
        uint32_t* at = wide.data() + static_cast<size_t>(k - k0) * 2;
        std::memcpy(at, &lo, 16);
        std::memcpy(at + 4, &hi, 16);
    }
    for (; k <= k1; ++k) one(k);
    std::memcpy(out, wide.data() + (x0 - 2 * k0), static_cast<size_t>(n) * 4);
}

// Every channel times its own factor over 255, rounded.
void tint(uint32_t* p, int n, const uint8_t m[4]) {
    // 0xAARRGGBB in memory: blue, green, red, alpha.
    Wide16 f;
    for (int q = 0; q < 16; ++q) f[q] = m[q % 4];
    int k = 0;
    for (; k + 4 <= n; k += 4) {
        Wide16 t = load4(p + k) * f + 128;
        store4(p + k, (t + (t >> 8)) >> 8);
    }
    for (; k < n; ++k) {
        uint32_t v = p[k], o = 0;
        for (int c = 0; c < 4; ++c) {
            uint32_t t = ((v >> (8 * c)) & 0xFF) * m[c] + 128;
            o |= ((t + (t >> 8)) >> 8) << (8 * c);
        }
        p[k] = o;
    }
}

}  // namespace

void sourceSpan(int srcN, int dstN, bool flip, bool linear, int from, int to, int& first,
                int& last) {
    // Sampling moves one way along the drawn pixels: the ends give the span.
    static Samples ends;
    sample(srcN, dstN, flip, linear, from, 1, ends);
    int a0 = ends.first[0], a1 = ends.second[0];
    sample(srcN, dstN, flip, linear, to - 1, 1, ends);
    first = std::min({a0, a1, ends.first[0], ends.second[0]});
    last = std::max({a0, a1, ends.first[0], ends.second[0]});
}

void blendColour(uint32_t* pixels, int n, uint32_t argb) {
    const uint32_t a = argb >> 24, keep = 255 - a;
    // The colour's share of each channel (blue, green, red, alpha in memory); alpha lays 255.
    uint16_t share[4];
    for (int c = 0; c < 4; ++c) {
        uint32_t v = c == 3 ? 255 : (argb >> (8 * c)) & 0xFF;
        share[c] = static_cast<uint16_t>(v * a);
    }
    Wide16 add;
    for (int q = 0; q < 16; ++q) add[q] = static_cast<uint16_t>(share[q % 4] + 128);
    const Wide16 k = (Wide16){} + static_cast<uint16_t>(keep);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        Wide16 t = load4(pixels + i) * k + add;
        store4(pixels + i, (t + (t >> 8)) >> 8);
    }
    for (; i < n; ++i) {
        uint32_t p = pixels[i], o = 0;
        for (int c = 0; c < 4; ++c) {
            uint32_t t = ((p >> (8 * c)) & 0xFF) * keep + share[c] + 128;
            o |= ((t + (t >> 8)) >> 8) << (8 * c);
        }
        pixels[i] = o;
    }
}

void copyPixels(const PixelCopy& c, int x0, int y0, int w, int h, uint32_t* out, int outPitch) {
    if (w <= 0 || h <= 0 || c.srcW <= 0 || c.srcH <= 0 || c.dstW <= 0 || c.dstH <= 0) return;
    // Kept from one call to the next: no allocation once they have grown.
    static Samples xs, ys;
    static std::vector<uint32_t> rowA, rowB;
    sample(c.srcW, c.dstW, c.flipX, c.linear, x0, w, xs);
    sample(c.srcH, c.dstH, c.flipY, c.linear, y0, h, ys);
    const bool tinted = c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255;
    const uint8_t factors[4] = {c.b, c.g, c.r, c.a};
    // Source columns the part reads.
    int lo = c.srcW, hi = -1;
    for (size_t k = 0; k < static_cast<size_t>(w); ++k) {
        lo = std::min(lo, xs.first[k]);
        hi = std::max(hi, std::max(xs.first[k], xs.second[k]));
    }
    const bool straight = c.srcW == c.dstW && !c.flipX;
    auto srcRow = [&](int i) {
        return c.pixels + static_cast<size_t>(c.srcY + i) * c.pitch + c.srcX;
    };
    // Growing taller, each source row is stretched across once and kept for the drawn rows it
    // lies between; otherwise the two rows are mixed first, then stretched across. The order
    // depends on the sizes only, so every part of a picture gets the same numbers.
    const bool acrossFirst = c.dstH >= c.srcH && !straight;
    const bool doubled = c.linear && !c.flipX && c.dstW == 2 * c.srcW;
    rowA.resize(static_cast<size_t>(std::max(w, hi - lo + 1)));
    rowB.resize(rowA.size());
    int haveA = -1, haveB = -1;  // the source rows rowA and rowB hold, stretched across
    // Source row i stretched across, in a row that does not hold row keep.
    auto across = [&](int i, int keep) -> const uint32_t* {
        if (haveA == i) return rowA.data();
        if (haveB == i) return rowB.data();
        bool useA = haveB == keep ||
                    (haveA != keep &&
                     (haveA < 0 || (haveB >= 0 && std::abs(haveA - i) > std::abs(haveB - i))));
        std::vector<uint32_t>& r = useA ? rowA : rowB;
        if (doubled)
            doubleAcross(srcRow(i), c.srcW, x0, w, r.data());
        else
            sampleAcross(srcRow(i), 0, xs, r.data(), w);
        (useA ? haveA : haveB) = i;
        return r.data();
    };
    for (int j = 0; j < h; ++j) {
        const size_t jj = static_cast<size_t>(j);
        uint32_t* o = out + jj * static_cast<size_t>(outPitch);
        const int i0 = ys.first[jj], i1 = ys.second[jj];
        const uint32_t wy = ys.weight[jj];
        if (straight) {
            mixRows(srcRow(i0) + xs.first[0], srcRow(i1) + xs.first[0], wy, o, w);
        } else if (acrossFirst) {
            const uint32_t* a = across(i0, -1);
            const uint32_t* b = wy ? across(i1, i0) : a;
            mixRows(a, b, wy, o, w);
        } else {
            const uint32_t* a = srcRow(i0) + lo;
            const uint32_t* b = srcRow(i1) + lo;
            const uint32_t* mixed = a;
            if (wy) {
                mixRows(a, b, wy, rowA.data(), hi - lo + 1);
                mixed = rowA.data();
            }
            sampleAcross(mixed, lo, xs, o, w);
        }
        if (tinted) tint(o, w, factors);
    }
}

}  // namespace eng
