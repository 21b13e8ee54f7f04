// The chocolate kitchen: the box of fifteen chocolates on the counter, four area buttons over
// its rows, a bench of four categories (shape, colour, shading, paper) and the sidebar of
// their items. The player taps an area, a category, then an item, which is applied at once to
// every piece of the area and kept in the play state for the show.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/particles.h"
#include "scenes/chocolate/config_chocolate.h"
#include "scenes/makeup/config_bench.h"
#include "shell/game_scene.h"
#include "ui/config_sidebar.h"
#include "ui/config_tools.h"
#include "ui/icon_bench_room.h"
#include "ui/menu/menu_layer.h"
#include "ui/sprite_layer.h"

namespace scene_chocolate {

GameScenePtr create();

// Children of the scene root.
constexpr int TAG_BACKGROUND = 1, TAG_BENCH_PANEL = 2, TAG_SIDEBAR_PANEL = 3, TAG_CLOSE = 4,
              TAG_TAP = 5, TAG_BLINK = 6, TAG_MENU = 7, TAG_BENCH = 8, TAG_SIDEBAR = 9;
constexpr int TAG_AREA_BUTTON = 10;  // area a is TAG_AREA_BUTTON + a
constexpr int TAG_AREA_HINT = 110, _tagButtonBlink = 300;
// In the background layer, and in the tray the four highlights (area a is 200 + a).
constexpr int TAG_TRAY = 20;
constexpr int _tagCould1 = 201, _tagCould2 = 202, _tagCould3 = 203, _tagCould4 = 204;
// The shading list's remove entry.
constexpr int TAG_REMOVE_ENTRY = 0;

// A category of the bench, in bench order: its icon number, the kind it chooses, the voice
// of its first tap in a visit and whether its list starts with a remove entry.
struct Category {
    int icon;
    config_chocolate::Kind kind;
    const char* voice;  // nullptr: none
    bool removeEntry;
};
const std::array<Category, 4>& chocolateCategories();
// The praise clips of the fourth choice.
using config_tools::praiseClips;

// What one visit keeps besides its nodes, which the tree owns and this holds weakly.
struct ChocolateState {
    std::weak_ptr<Layer> background;
    std::weak_ptr<SpriteLayer> tray;
    std::weak_ptr<config_bench::IconBench> bench;
    std::weak_ptr<config_sidebar::Sidebar> sidebar;
    std::weak_ptr<MenuLayer> menu;
    std::weak_ptr<ButtonLayer> close;
    std::array<std::weak_ptr<ButtonLayer>, 4> areaButtons;
    std::weak_ptr<eng::ParticleSystem> tapEffect;
    std::weak_ptr<SpriteLayer> areaHint, categoryHint;
    // The area tapped last in this visit (0: none yet).
    int lastAreaTapped = 0;
    // The first area tap, and the first category tap, of the visit have happened.
    bool isDone = false;
    bool isVisibleBlink = false;
    // Per bench icon: its voice has played this visit.
    std::array<bool, 4> iconIsDone{};
    // The area hint's endless blink.
    eng::ActionPtr cloaeActionLayer;
    // Choices since the list was filled; the fourth brings praise.
    int itemChangedCount = 0;
};

class ChocolateScene : public IconBenchRoom {
  public:
    const char* className() const override { return "ChocolateScene"; }
    ChocolateState state;

    // The player's acts, as the controls call them.
    void areaTapped(int area, eng::Vec2 world);
    void categoryTapped(int icon);
    void fillSidebar(const Category& category);
    void applyChocolateItem(config_chocolate::Kind kind, int n);
    void removeShading();
    void goToShow();
    void goToMap();

  protected:
    void entered() override;
    void resetRoom() override;

  private:
    void makeHints();
    void startAreaHintBlink();
    void stopAreaHint();
    void showHighlight(int area);
};

// The running kitchen, if it runs (tests, benchmarks).
std::shared_ptr<ChocolateScene> current();

}  // namespace scene_chocolate
