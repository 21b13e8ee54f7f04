// The show: the finished lady on one of three stages, with the box of chocolates on the
// first. She can be dragged about, the stages cycle 1, 2, 3, 1, the menu's camera saves a
// picture of the stage, and buttons lead back to the kitchen and to the map.
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "scenes/dress/lady_figure.h"
#include "shell/game_scene.h"
#include "ui/menu/menu_layer.h"
#include "ui/scene_root.h"
#include "ui/sprite_layer.h"

namespace scene_show {

GameScenePtr create();

// Children of the scene root, and of the stage layer.
constexpr int TAG_STAGE = 1, TAG_NEXT_STAGE = 10000, TAG_CHOCOLATE = 140, TAG_MAP = 305,
              TAG_MENU = 99999;
constexpr int TAG_TRAY = 155, TAG_LADY = 203;
// The three stages' backgrounds in the stage layer.
constexpr std::array<int, 3> TAG_STAGE_BACKGROUND = {10, 230, 209};

struct Stage {
    std::array<const char*, 3> backgrounds;  // by device class
    int tag;
    const char* music;
    const char* voice;
    bool chocolates;
};
const std::array<Stage, 3>& stages();

class ShowScene : public SceneRoot {
  public:
    const char* className() const override { return "ShowScene"; }

    std::weak_ptr<Layer> stageLayer;
    std::weak_ptr<lady_figure::LadyFigure> lady;
    std::weak_ptr<SpriteLayer> tray;
    std::weak_ptr<ButtonLayer> nextStage, chocolate, map;
    std::weak_ptr<MenuLayer> menu;
    // The stage on show, 1 to 3.
    int stage = 1;
    // What carries the points of a touch that began while the celebration's camera was in to
    // the same spots of the stage at rest (nothing for any other touch).
    eng::Vec2 touchShift;

    void setStageVisibility(int stage);
    // Where she and her box (on the stage that has one) stand in the camera's picture of the
    // stage, in the units of the stage layer's parent; nothing when neither is shown.
    std::optional<eng::Rect> subject() const;
    static void playStageSound(int stage);
    void nextStageTapped();
    void chocolateTapped();
    void mapTapped();

  protected:
    void entered() override;
    void left() override;
    bool dispatchTouch(eng::TouchPhase phase, eng::Vec2 world) override;
};

std::shared_ptr<ShowScene> current();

}  // namespace scene_show
