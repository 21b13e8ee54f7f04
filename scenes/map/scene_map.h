// The town map: the hub of a visit. Pressing a place's button says its name, makes its
// picture jump and opens the place through the loading scene.
#pragma once
#include <functional>
#include <string>

#include "shell/config_preload.h"
#include "shell/game_scene.h"

namespace scene_map {
void init();
GameScenePtr create();

constexpr int TAG_MENU = 1, TAG_HOME = 2, TAG_MORE_GAMES = 3, TAG_TAP = 4;
// Place pictures are tags 11 to 17 and their buttons 21 to 27, in the order spa, makeup,
// dress-up, chocolate kitchen, show stage 1, 2 and 3.
constexpr int TAG_PLACE = 10, TAG_BUTTON = 20;

}  // namespace scene_map
