// The game's one palette. Every drawing of the art generator takes its colours from here.
#pragma once

#include <array>
#include <cstdint>

namespace palette {

struct Rgb {
    double r, g, b;
};

constexpr Rgb hex(std::uint32_t v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

constexpr Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

inline constexpr Rgb OUTLINE = hex(0x3B2A2A);  // dark cocoa, never pure black
inline constexpr Rgb WHITE = hex(0xFFFFFF);

// Highlights are the base 35 % towards white, shadows 25 % towards the outline.
constexpr Rgb highlight(Rgb c) {
    return mix(c, WHITE, 0.35);
}
constexpr Rgb shadow(Rgb c) {
    return mix(c, OUTLINE, 0.25);
}

inline constexpr Rgb CHOC_DARK = hex(0x5B3A29);
inline constexpr Rgb CHOC = hex(0x7B4B2A);
inline constexpr Rgb CHOC_MILK = hex(0xA0673D);
inline constexpr Rgb CHOC_LIGHT = hex(0xD9A066);
inline constexpr Rgb STRAWBERRY = hex(0xFF6F91);
inline constexpr Rgb STRAWBERRY_LIGHT = hex(0xFF9EB5);
inline constexpr Rgb STRAWBERRY_PALE = hex(0xFFD1DC);
inline constexpr Rgb CREAM = hex(0xFFF4E0);
inline constexpr Rgb CREAM_DARK = hex(0xFCE8C8);
inline constexpr Rgb MINT = hex(0x7FD8BE);
inline constexpr Rgb MINT_LIGHT = hex(0xB8F2E6);
inline constexpr Rgb LILAC = hex(0xB39DDB);
inline constexpr Rgb LILAC_LIGHT = hex(0xD1C4E9);
inline constexpr Rgb SKY = hex(0x8FD3FF);
inline constexpr Rgb GOLD = hex(0xF2C14E);
inline constexpr Rgb LEAF = hex(0x7CC576);

// Ladies 1 to 4 (index 0 to 3).
inline constexpr std::array<Rgb, 4> SKIN = {hex(0xFBD9C4), hex(0xF1C27D), hex(0xC68642),
                                            hex(0x8D5524)};
inline constexpr std::array<Rgb, 4> HAIR = {hex(0xF6D36B), hex(0x2E1B10), hex(0xB5522B),
                                            hex(0x6B3E26)};
// Every skin part (face, ears, neck, shoulders, arms, hands, legs) is shaded between these two
// tones of the lady's own skin, so that her parts read as one skin whatever their shading: the lit
// side a little lighter, the turned-away side a little darker, never another tone. The BB cream
// evens the skin in the same tone (it hides blemishes, it does not lighten).
constexpr Rgb skinLit(Rgb c) {
    return mix(c, WHITE, 0.07);
}
constexpr Rgb skinShade(Rgb c) {
    return mix(c, OUTLINE, 0.07);
}
// The BB cream itself, in its tube and on the tools.
inline constexpr Rgb BB_CREAM = hex(0xF7D09A);
inline constexpr Rgb BB_CREAM_LIGHT = hex(0xFFE3D3);

}  // namespace palette
