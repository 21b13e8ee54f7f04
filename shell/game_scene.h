// The game's scenes: an engine scene that can hear advertising events.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/node.h"

class GameScene : public eng::Scene {
  public:
    static std::shared_ptr<GameScene> create(const std::string& moduleName) {
        auto s = std::make_shared<GameScene>();
        s->name = moduleName;
        return s;
    }
    const char* className() const override { return "GameScene"; }
    // Told of "interstitialDidShow" by the start-up's ad event handler.
    std::function<void(const std::string&)> AD_EVENT_HANDER;
};
using GameScenePtr = std::shared_ptr<GameScene>;
