// What each of the four ladies wears of her own when she comes in, shared by the art generator
// (her figure, her home picture) and by the rooms that put her face
// together. Tables are indexed by lady, 1 to 4 at index 0 to 3.
#pragma once

#include <array>

namespace ladies {

// Her brows: the eyebrow colour number N of "makeup/eyebrow/N.png", the spa's and the makeup
// room's brows, drawn in the same colour on the figure ("dress/model/L.png"). Each is a warm brown
// darker than her skin: lady 2's brown, lady 3's auburn, and for lady 1 and lady 4 alike colour 1,
// a dark cocoa brown that still shows on the darkest skin.
inline constexpr std::array<int, 4> OWN_EYEBROW = {1, 3, 2, 1};

constexpr int ownEyebrow(int lady) {
    return OWN_EYEBROW[static_cast<unsigned>(lady < 1 || lady > 4 ? 0 : lady - 1)];
}

}  // namespace ladies
