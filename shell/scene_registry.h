// Where every way out of a scene leads: one table from a destination to the factory that
// builds its scene and the resource list the loading scene preloads for it. Start-up fills
// it (it alone knows every scene); scenes name destinations, never each other's factories.
#pragma once
#include <functional>

#include "shell/config_preload.h"
#include "shell/game_scene.h"

namespace scene_registry {

enum class Place { Home, Map, Spa, Makeup, Dress, Chocolate, Show };

struct Destination {
    std::function<GameScenePtr()> create;  // empty while the scene is not built
    const ResourceList* resources = nullptr;
    const char* name = "";  // for the log
};

// Start-up: what a place opens.
void set(Place place, std::function<GameScenePtr()> create, const ResourceList* resources);
// Forgets every factory (a new run of the game).
void clear();
const Destination& destination(Place place);
// The factory of the place, or an empty one with a log line when it is not open yet.
std::function<GameScenePtr()> factory(Place place);

}  // namespace scene_registry
