// The game's first scene and its scene modules, in start-up order.
#pragma once
#include "shell/startup/startup.h"

namespace startup {
// Registers the scene modules and answers the factory of the first scene.
SceneFactory firstSceneFactory();
}  // namespace startup
