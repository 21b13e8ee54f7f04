// Backgrounds whose copies would look wrong around a scene's canvas: props that look usable
// there (the map's roads, which would run in empty loops; the bed of a chocolate box, which
// would stand empty) or that repeat the scene (a second mirror beside the spa, three runways
// side by side, half a shop sign, cut-off rugs). The art generator draws each once more as a
// plain picture, under "sides/" and the background's path, and the frame shows that picture
// around the canvas instead. The map and the kitchen have theirs drawn without those props;
// the others are continued from their own edges (their colours meet the background's at every
// seam).
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace plain_sides {

// Drawn again without their props.
inline constexpr std::array<const char*, 6> DRAWN = {
    "map/i4.png",
    "map/i5.png",
    "map/ipad.png",
    "backgrounds/chocolate-1.png",
    "backgrounds/chocolate-2.png",
    "backgrounds/chocolate-3.png",
};

// Continued from their edges.
inline constexpr std::array<const char*, 24> CONTINUED = {
    "home/i4.png",
    "home/i5.png",
    "home/ipad.png",
    "backgrounds/spa-i4.png",
    "backgrounds/spa-i5.png",
    "backgrounds/spa-ipad.png",
    "backgrounds/dresslady-i4.png",
    "backgrounds/dresslady-i5.png",
    "backgrounds/dresslady-ipad.png",
    "backgrounds/s1-1.png",
    "backgrounds/s1-2.png",
    "backgrounds/s1-3.png",
    "backgrounds/s2-1.png",
    "backgrounds/s2-2.png",
    "backgrounds/s2-3.png",
    "backgrounds/s3-1.png",
    "backgrounds/s3-2.png",
    "backgrounds/s3-3.png",
    "loadings/ZOR/portrait/640x960.png",
    "loadings/ZOR/portrait/640x1136.png",
    "loadings/ZOR/portrait/768x1024.png",
    "loadings/ZOR/landscape/640x960.png",
    "loadings/ZOR/landscape/640x1136.png",
    "loadings/ZOR/landscape/768x1024.png",
};

inline bool isContinued(std::string_view background) {
    for (const char* b : CONTINUED)
        if (background == b) return true;
    return false;
}

// The picture for the frame around a background: its plain one where it has one, else itself.
inline std::string sideOf(const std::string& background) {
    for (const char* b : DRAWN)
        if (background == b) return std::string("sides/") + b;
    if (isContinued(background)) return std::string("sides/") + background;
    return background;
}

}  // namespace plain_sides
