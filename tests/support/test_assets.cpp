#include "support/test_assets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "engine/files.h"
#include "support/harness.h"

namespace testing_support {

TestAssets::TestAssets() : root_(makeTempDir("assets")) {
    std::filesystem::create_directories(root_ + "/assets/iPhone");
    file("app.csv", "key,phone,phone5,tablet\nappstore id,1000000001\n");
}

TestAssets::~TestAssets() { std::filesystem::remove_all(root_); }

void TestAssets::picture(const std::string& path, int w, int h, unsigned argb) {
    std::string full = root_ + "/assets/iPhone/" + path;
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    IMG_SavePNG(s, full.c_str());
    SDL_FreeSurface(s);
}

void TestAssets::pictures(const std::vector<std::string>& paths, int w, int h) {
    for (auto& p : paths) picture(p, w, h);
}

void TestAssets::file(const std::string& path, const std::string& text) {
    std::string full = root_ + "/assets/iPhone/" + path;
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    std::ofstream(full) << text;
}

void TestAssets::use() const {
    eng::files::setResourceRoot(root_);
    eng::files::clearSearchPaths();
    eng::files::addSearchPath("assets/iPhone");
}

}  // namespace testing_support
