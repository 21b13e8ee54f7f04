#include "shell/startup/game_entry.h"

namespace startup {

SceneFactory firstSceneFactory() {
    sceneModules().clear();
    // The home screen comes with the scene modules; until then a placeholder stands first.
    return createPlaceholderScene;
}

}  // namespace startup
