// Backgrounds whose props would look usable beside the portrait stage of a landscape frame
// (the map's roads, which would run in empty loops there; the bed of a chocolate box, which
// would stand empty): the art generator draws each once more without those props, under
// "sides/" and the background's path, and the stage's sides show that picture instead.
#pragma once
#include <array>
#include <string>

namespace plain_sides {

inline constexpr std::array<const char*, 9> BACKGROUNDS = {
    "map/i4.png",
    "map/i5.png",
    "map/ipad.png",
    "backgrounds/chocolate-1.png",
    "backgrounds/chocolate-2.png",
    "backgrounds/chocolate-3.png",
    "backgrounds/s1-1.png",
    "backgrounds/s1-2.png",
    "backgrounds/s1-3.png",
};

// The picture for the sides beside a background: its plain one where it has one, else itself.
inline std::string sideOf(const std::string& background) {
    for (const char* b : BACKGROUNDS)
        if (background == b) return std::string("sides/") + b;
    return background;
}

}  // namespace plain_sides
