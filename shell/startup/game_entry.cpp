#include "shell/startup/game_entry.h"

#include "scenes/home/scene_home.h"
#include "scenes/map/scene_map.h"

namespace startup {

SceneFactory firstSceneFactory() {
    auto& modules = sceneModules();
    modules.clear();
    // Start-up initialises the scene modules in this order.
    modules.push_back({"scene_home", scene_home::init});
    modules.push_back({"scene_map", scene_map::init});
    return scene_home::create;
}

}  // namespace startup
