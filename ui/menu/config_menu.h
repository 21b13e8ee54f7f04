// The five kinds of game menu the scenes use.
#pragma once
#include <functional>

#include "ui/menu/menu_layer.h"
#include "ui/room_layers.h"

namespace config_menu {
using Settings = std::function<void(MenuLayer&)>;
MenuLayerPtr createSpaMenu(const Settings& settings = nullptr);
MenuLayerPtr createMakeupMenu(const Settings& settings = nullptr);
MenuLayerPtr createDressMenu(const Settings& settings = nullptr);
MenuLayerPtr createShowMenu(const Settings& settings = nullptr);
MenuLayerPtr createNoBannerMenu(const Settings& settings = nullptr);

// How a room puts up its menu: the kind, the layer its camera takes, its own ways on and reset
// (none: the menu's own), where it lies and its tag. Home is the home scene.
struct RoomMenu {
    MenuLayerPtr (*kind)(const Settings&);
    LayerPtr screenshotLayer;
    std::function<void()> onForward, onReset;
    // The menu's own forward leads to the map.
    bool forwardToMap = false;
    int z = room_layers::MENU_Z;
    int tag;
};
// Builds the menu and adds it to the room's root as a responder (room_layers' menu priority).
MenuLayerPtr addRoomMenu(Layer& root, const RoomMenu& room);
}  // namespace config_menu
