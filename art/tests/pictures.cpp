/*
 * Turns a path under the asset folder into RGBA pixels: the header is checked before decoding,
 * then the result is converted so that pixel can read its bytes directly.
 */
#include "pictures.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/picture_header.h"

namespace art_tests {

const std::string& assetDir() {
    static const std::string dir = SW_ASSET_DIR;
    return dir;
}

SDL_Surface* loadChecked(const char* path) {
    std::string why;
    if (!eng::pictureFits(path, eng::MAX_ASSET_PICTURE_SIDE, &why)) {
        // Leaves the reason where IMG_GetError finds it, as a failed decode does.
        IMG_SetError("%s", why.c_str());
        return nullptr;
    }
    return IMG_Load(path);
}

Surface loadRgba(const std::string& rel) {
    Surface raw(loadChecked((assetDir() + "/" + rel).c_str()));
    if (!raw) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

SDL_Color pixel(SDL_Surface* s, double x, double y) {
    // Rows are stored top first, so y is flipped: at height 100, y 0 reads row 99.
    const int px = std::clamp(static_cast<int>(x), 0, s->w - 1),
              py = std::clamp(s->h - 1 - static_cast<int>(y), 0, s->h - 1);
    // Needs four bytes a pixel in RGBA order, as loadRgba delivers.
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + py * s->pitch + px * 4;
    return {p[0], p[1], p[2], p[3]};
}

std::string numbered(const std::string& pattern, int n) {
    const auto at = pattern.find("%d");
    return at == std::string::npos
               ? pattern
               : pattern.substr(0, at) + std::to_string(n) + pattern.substr(at + 2);
}

}  // namespace art_tests
