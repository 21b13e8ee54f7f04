/*
 * Fills the two tables start-up works from, the scene modules with their initialisers and the
 * registry of places with their scene factories, and answers the home scene's factory as the first
 * to run. Both tables are shared and are emptied before they are filled, so a second call in the
 * same process replaces the entries and doubles none.
 */
#include "shell/startup/game_entry.h"

#include "scenes/chocolate/scene_chocolate.h"
#include "scenes/dress/scene_dress.h"
#include "scenes/home/scene_home.h"
#include "scenes/makeup/scene_makeup.h"
#include "scenes/map/scene_map.h"
#include "scenes/show/scene_show.h"
#include "scenes/spa/scene_spa.h"
#include "shell/scene_registry.h"

namespace startup {

SceneFactory firstSceneFactory() {
    auto& modules = sceneModules();
    modules.clear();
    // Start-up initialises the scene modules in this order.
    modules.push_back({"scene_home", scene_home::init});
    modules.push_back({"scene_map", scene_map::init});
    modules.push_back({"scene_spa", scene_spa::init});
    modules.push_back({"scene_makeup", scene_makeup::init});
    modules.push_back({"scene_dress", nullptr});
    modules.push_back({"scene_chocolate", nullptr});
    modules.push_back({"scene_show", nullptr});  // nothing to set up before its first visit
    using scene_registry::Place;
    scene_registry::clear();
    // The last argument names what is preloaded for the place, null for none. It need not carry
    // the place's own name: Chocolate uses dressLadybro.
    scene_registry::set(Place::Home, scene_home::create, nullptr);
    scene_registry::set(Place::Map, scene_map::create, nullptr);
    scene_registry::set(Place::Spa, scene_spa::create, &config_preload::spa);
    scene_registry::set(Place::Makeup, scene_makeup::create, &config_preload::makeup);
    scene_registry::set(Place::Dress, scene_dress::create, &config_preload::dress);
    scene_registry::set(Place::Chocolate, scene_chocolate::create, &config_preload::dressLadybro);
    scene_registry::set(Place::Show, scene_show::create, &config_preload::show);
    return scene_home::create;
}

}  // namespace startup
