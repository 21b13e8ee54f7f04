// The dress-up room: the whole lady over a background, a bench of eleven category icons along
// the bottom and a sidebar of the chosen category's items. Every choice changes the figure at
// once and is written to G::dressIndexInfo, from which the show draws the same look.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "scenes/dress/lady_figure.h"
#include "scenes/makeup/config_bench.h"
#include "shell/game_scene.h"
#include "ui/config_sidebar.h"
#include "ui/config_tools.h"
#include "ui/icon_bench_room.h"
#include "ui/menu/menu_layer.h"

namespace scene_dress {

GameScenePtr create();

// Children of the scene root and of the background layer.
constexpr int TAG_BACKGROUND = 1, TAG_BENCH_PANEL = 2, TAG_SIDEBAR_PANEL = 3, TAG_CLOSE = 4,
              TAG_BLINK = 5, TAG_MENU = 6, TAG_BENCH = 7, TAG_SIDEBAR = 8, TAG_FIGURE = 20;
// The sidebar's remove entry.
constexpr int TAG_REMOVE_ENTRY = 0;

// The bench's categories are the look's bench rows, in bench order.
using Category = look::SlotRow;
const std::vector<Category>& dressCategories();
using config_tools::praiseClips;

class DressScene : public IconBenchRoom {
  public:
    const char* className() const override { return "DressScene"; }

    // --- the room's parts ---
    std::weak_ptr<Layer> background;
    std::weak_ptr<lady_figure::LadyFigure> figure;
    std::weak_ptr<config_bench::IconBench> iconBench;
    std::weak_ptr<MenuLayer> menu;

    // --- the room's state ---
    // Item choices since the list was filled, by category icon.
    std::map<int, int> itemChangedCount;

    config_sidebar::SidebarPtr sidebarList() const { return sidebar.lock(); }

    // The player's acts, as the controls call them.
    void categoryTapped(int icon);
    void fillSidebar(const Category& c);
    void itemChosen(const Category& c, int n);
    void removeChosen(const Category& c);
    void goToKitchen();
    void goToMap();

  protected:
    void entered() override;
    void resetRoom() override;
};

// The running dress-up room, if it runs.
std::shared_ptr<DressScene> current();

}  // namespace scene_dress
