// The resource lists handed to preloading and to the loading scene.
#pragma once
#include <string>
#include <vector>

struct ResourceList {
    std::vector<std::string> images, sounds, musics;
};

namespace config_preload {
extern const ResourceList global;
extern const ResourceList home;
extern const ResourceList spa;
extern const ResourceList makeup;
extern const ResourceList dress;
extern const ResourceList show;
extern const ResourceList dressLadybro;
}  // namespace config_preload
