// The home screen: four ladies slide in under the title; a first touch on a lady shows
// her caption and says her name, a second chooses her and opens the map.
#pragma once
#include "shell/game_scene.h"

namespace scene_home {
// Picks the background for the device class (start-up's module step).
void init();
GameScenePtr create();

// The sound switch and the Facebook button share tag 5.
constexpr int TAG_TITLE = 1, TAG_SOUND = 5, TAG_FACEBOOK = 5, TAG_MORE_GAMES = 3;
constexpr int TAG_LADIES = 20, TAG_SPARKLES = 21, TAG_TAP_PARTICLES = 22;
// Ladies 1 to 4 are tags 31 to 34 in the ladies layer, their captions 41 to 44.
constexpr int TAG_LADY = 30, TAG_CAPTION = 40;

// Whose voice played last, per lady, for the whole run.
extern bool voicePlayed[4];
}  // namespace scene_home
