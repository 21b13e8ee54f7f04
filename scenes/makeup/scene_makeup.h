// The makeup room: the lady's face as she left the spa, the six-page makeup bench and a
// sidebar of items or colours on the right. The makeup layer carries the whole look and
// outlives the room (G::makeupLayer), with the pixels painted into its ten surfaces;
// makeup_tools.cpp tells what every tool does.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "scenes/makeup/makeup_layer.h"
#include "shell/game_scene.h"
#include "ui/activity_room.h"
#include "ui/config_sidebar.h"
#include "ui/menu/menu_layer.h"
#include "ui/paged_bench.h"
#include "ui/scratch_layer.h"
#include "ui/scroll_layer.h"
#include "ui/sliding_sidebar.h"
#include "ui/sprite_layer.h"
#include "ui/tool_layer.h"

namespace scene_makeup {

void init();
GameScenePtr create();

// Children of the scene root.
constexpr int TAG_BACKGROUND = 1, TAG_SIDE_PANEL = 5, TAG_FRAME = 2, TAG_BENCH = 3, TAG_SIDEBAR = 4,
              TAG_MENU = 6;
// In the background layer, and in the model holder.
constexpr int TAG_HOLDER = 20, TAG_MAKEUP_LAYER = 99999, TAG_MODEL = 21, TAG_BRA = 22,
              TAG_EYE_WHITE = 23;
// The sidebar's remove entry.
constexpr int TAG_REMOVE = 1000;
constexpr const char* REMOVE_ICON = "menu/18.png";

constexpr const char* BRUSH_MEDIUM = "dot-medium.png";
constexpr const char* BRUSH_SMALL = "dot-small.png";

struct Features {
    std::string pupil, eyebrow, hair;
};
// The lady's own pupils, eyebrows and hair (ladies 1 to 4; lady 1 for any other number).
Features defaultFeatures(int characterId);
// The model picture: the BB-cream one when the spa's BB cream was applied.
std::string modelSelect();

// The current colour of each colour kind; every one 1 when the room is made.
struct CurrentColors {
    int eyebrow = 1, eyeshadow = 1, eyeline = 1, eyelash = 1, blusher = 1;
    struct {
        int singleLip = 1, multipleLip = 1;
    } lipstick;
};

// The makeup layer: a picture-less sprite layer with the look's pictures and surfaces.
std::shared_ptr<SpriteLayer> createMakeupLayer();
// Its ten surfaces, in the order eyebrow, eyelash, eyeliner, eyeshadow, star eyeshadow, the two
// lipsticks, star lipstick, blusher, star blusher.
void createScratchLayers(const std::shared_ptr<SpriteLayer>& makeupLayer);

class MakeupScene : public ActivityRoom, public PagedBench, public SlidingSidebar {
  public:
    const char* className() const override { return "MakeupScene"; }

    // --- the room's parts ---
    std::weak_ptr<Layer> background;
    std::weak_ptr<SpriteLayer> holder;
    std::shared_ptr<SpriteLayer> makeupLayer;  // also a child of the holder
    std::weak_ptr<MenuLayer> menu;

    // --- the room's state ---
    CurrentColors currentColors;
    // Picks since the last praise clip, by the tool's use.
    std::map<std::string, int> itemChangedCount;
    eng::SpritePtr brushMedium, brushSmall;  // held from entering to leaving

    config_sidebar::SidebarPtr sidebarList() const { return sidebar.lock(); }
    ScratchLayerPtr scratch(int tag) const;
    std::shared_ptr<SpriteLayer> element(int tag) const;
    ToolLayerPtr tool(const char* use) const;
    ToolLayerPtr tool(int page, int slot) const;

    // Clears the sidebar and lists the icons of the numbers, the first on top; the remove entry
    // above them when asked; then scans through it and drops the textures nobody uses.
    using SelectHandler = config_sidebar::Sidebar::SelectHandler;
    void fillSidebar(const std::string& iconPattern, int first, int last,
                     const SelectHandler& onSelect, bool withRemove);
    // Keeps the makeup layer in G::makeupLayer for the rooms that follow.
    void storeMakeupLayer();
    // The ways out: the map (menu forward) and the dress-up room (the next button).
    void leaveForward();
    void leaveToDressUp();

  protected:
    void entered() override;
    void left() override;
    void resetRoom() override;
};
using MakeupScenePtr = std::shared_ptr<MakeupScene>;

// The running makeup room, if it runs.
MakeupScenePtr current();

// Wires every tool of the bench (makeup_tools.cpp).
void configMakeupTools(MakeupScene& room);

}  // namespace scene_makeup
