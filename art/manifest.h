// The one list of every asset file the game names, relative to the asset search folder
// ("assets/iPhone/"), with the numbered patterns expanded over their whole ranges.
#pragma once

#include <string>
#include <vector>

namespace manifest {

enum class Kind { Picture, Sound, Particle };

struct Asset {
    std::string path;
    Kind kind;
};

// Every asset, sorted by path, each once.
const std::vector<Asset>& all();

}  // namespace manifest
