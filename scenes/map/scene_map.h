// The town map: the hub of a visit. Pressing a place's button says its name, makes its
// picture jump and opens the place through the loading scene.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "scenes/map/town_life.h"
#include "shell/config_preload.h"
#include "shell/game_scene.h"
#include "ui/scene_root.h"

namespace eng {
class ParticleSystem;
}
class ButtonLayer;
class MenuLayer;
class SpriteLayer;

namespace scene_map {
void init();
GameScenePtr create();

constexpr int TAG_MENU = 1, TAG_HOME = 2, TAG_MORE_GAMES = 3, TAG_TAP = 4;
// Place pictures are tags 11 to 17 and their buttons 21 to 27, in the order spa, makeup,
// dress-up, chocolate kitchen, show stage 1, 2 and 3.
constexpr int TAG_PLACE = 10, TAG_BUTTON = 20;
constexpr int PLACE_COUNT = 7;

// The map's root: the background picture, a hidden menu for the way home, the place
// pictures with their buttons, the more-games button and the tap sparkle. After a press
// the map takes no touches until the place opens, or gives them back when it cannot.
// While nothing is touched the town has its idle life (town_life.h), at rest while a finger
// is down and from the moment a place is chosen until the map takes touches again.
class MapScene : public SceneRoot {
  public:
    const char* className() const override { return "MapScene"; }
    // Builds the map; the root must already be owned by a shared pointer.
    void build();

  protected:
    // Hides the banner and starts the music.
    void entered() override;
    // Empties the texture cache.
    void left() override;
    // Notes a finger down and up for the town's idle life, then dispatches as every root does.
    bool dispatchTouch(eng::TouchPhase phase, eng::Vec2 world) override;

  private:
    void addHiddenMenu();
    void addHomeButton();
    // Place i (0 to 6): its picture and its button.
    void addPlace(int i);
    void addTownLife();
    void addMoreGames();
    void addTapSparkle();

    // A press on place i's button: its voice, its sparkle and jump, and after its delay
    // the place; touches are off meanwhile.
    bool placePressed(int i, eng::Vec2 world);
    void open(int i, eng::Vec2 pressedAt);
    // Gives the map its touches back after a press that led nowhere.
    void reopen(eng::Vec2 at);
    // A beat of the town's idle life, unless a finger is down or a place was chosen.
    void idleBeat();

    std::weak_ptr<MenuLayer> menu_;
    std::weak_ptr<eng::ParticleSystem> tap_;
    std::array<std::weak_ptr<SpriteLayer>, PLACE_COUNT> pictures_;
    std::array<std::weak_ptr<ButtonLayer>, PLACE_COUNT> buttons_;
    TownLife life_;
    bool fingerDown_ = false, placeChosen_ = false;

  public:
    // The town's idle life, for the map's tests.
    const TownLife& townLife() const { return life_; }
};

}  // namespace scene_map
