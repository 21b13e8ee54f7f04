#include "shell/startup/game_entry.h"

#include "scenes/home/scene_home.h"
#include "scenes/map/scene_map.h"
#include "scenes/spa/scene_spa.h"

namespace startup {

SceneFactory firstSceneFactory() {
    auto& modules = sceneModules();
    modules.clear();
    // Start-up initialises the scene modules in this order.
    modules.push_back({"scene_home", scene_home::init});
    modules.push_back({"scene_map", scene_map::init});
    modules.push_back({"scene_spa", scene_spa::init});
    scene_map::placeScene(1).create = scene_spa::create;
    return scene_home::create;
}

}  // namespace startup
