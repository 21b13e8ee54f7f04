// The loading scene through which every scene change passes: a splash with a progress
// bar; it clears unused textures, preloads the next scene's resource list, may wait for
// a cross-promotion advertisement, fades out and replaces itself with the next scene.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/config_preload.h"
#include "shell/game_scene.h"
#include "shell/scene_registry.h"

namespace scene_loading {

using SceneFactory = std::function<GameScenePtr()>;

// Only "CBCP" asks for the cross-promotion interstitial; anything else means no ad.
constexpr const char* AD_KEY_CROSS_PROMOTE = "CBCP";

// Start-up publishes the module of its loading style (the folder "loadings/<style>").
void init(const std::string& styleKey);
const std::string& moduleName();

GameScenePtr create(const std::vector<std::string>* images, const std::vector<std::string>* sounds,
                    const std::vector<std::string>* musics, SceneFactory factory,
                    std::optional<std::string> adKey = std::nullopt);
// With a resource list (or none).
GameScenePtr create(const ResourceList* list, SceneFactory factory,
                    std::optional<std::string> adKey = std::nullopt);
// Replaces the running scene with a loading scene that leads to the factory's scene.
void go(const ResourceList* list, SceneFactory factory,
        std::optional<std::string> adKey = std::nullopt);

// The same towards a place of the scene registry, with the place's resource list; false,
// with a log line, while the place is not open yet.
bool goTo(scene_registry::Place place, std::optional<std::string> adKey = std::nullopt);

// One retry of the ad request per run, shared with the resume loading cover.
extern bool m_retried;

// Tags of the splash elements.
constexpr int TAG_BACKGROUND = 10, TAG_BAR_FRAME = 11, TAG_BAR_FILL = 12;

}  // namespace scene_loading
