/*
 * Builds a temporary asset tree on disk, fills it with drawn PNGs and text files and points the
 * engine's file search at it; the folder is deleted with its TestAssets object.
 */
#include "support/test_assets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "engine/files.h"
#include "support/harness.h"

namespace testing_support {

std::string writePicture(const std::string& dir, const std::string& name, int w, int h,
                         unsigned argb, int margin, bool round) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Pixel centres are measured from the middle in shares of width and height, so a round
            // picture touches all four edges and ignores margin. In a 4 x 4 picture a corner gives
            // 0.375 squared twice, about 0.28, which is over 0.25 and so transparent.
            float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
            bool in = round ? dx * dx + dy * dy <= 0.25f
                            : x >= margin && y >= margin && x < w - margin && y < h - margin;
            // The pitch is in bytes and may include padding, so a row is pitch / 4 pixels long,
            // not w.
            px[y * (s->pitch / 4) + x] = in ? argb : 0;
        }
    std::string path = dir + "/" + name;
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

TestAssets::TestAssets() : root_(makeTempDir("assets")) {
    std::filesystem::create_directories(root_ + "/assets/iPhone");
    file("app.csv", "key,phone,phone5,tablet\nappstore id,1000000001\n");
}

TestAssets::~TestAssets() {
    std::filesystem::remove_all(root_);
}

void TestAssets::picture(const std::string& path, int w, int h, unsigned argb) {
    std::filesystem::path full = root_ + "/assets/iPhone/" + path;
    std::filesystem::create_directories(full.parent_path());
    writePicture(full.parent_path().string(), full.filename().string(), w, h, argb);
}

void TestAssets::pictures(const std::vector<std::string>& paths, int w, int h) {
    for (auto& p : paths) picture(p, w, h);
}

void TestAssets::file(const std::string& path, const std::string& text) {
    std::string full = root_ + "/assets/iPhone/" + path;
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    // The unnamed stream closes at the end of this statement, so the text is written out before
    // the call returns.
    std::ofstream(full) << text;
}

void TestAssets::use() const {
    eng::files::setResourceRoot(root_);
    eng::files::clearSearchPaths();
    eng::files::addSearchPath("assets/iPhone");
}

}  // namespace testing_support
