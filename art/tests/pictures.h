// Reading the generated pictures back in the art tests: decoded as the game decodes them, held to
// the game's size limit, pixels addressed as the geometry table measures (from the lower left).
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace art_tests {

const std::string& assetDir();

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Decodes a picture (a full path) only when its header fits the game's limit for its own art,
// so a picture claiming a huge size fails here instead of taking gigabytes.
SDL_Surface* loadChecked(const char* path);
// A generated picture (path under the asset folder) as RGBA bytes, or null.
Surface loadRgba(const std::string& rel);
// Pixel at a point measured from the lower-left corner; points outside are clamped to the edge.
SDL_Color pixel(SDL_Surface* s, double x, double y);
// The pattern with its "%d" replaced by n.
std::string numbered(const std::string& pattern, int n);

}  // namespace art_tests
