// The five kinds of game menu the scenes use.
#pragma once
#include <functional>

#include "ui/menu/menu_layer.h"

namespace config_menu {
using Settings = std::function<void(MenuLayer&)>;
MenuLayerPtr createSpaMenu(const Settings& settings = nullptr);
MenuLayerPtr createMakeupMenu(const Settings& settings = nullptr);
MenuLayerPtr createDressMenu(const Settings& settings = nullptr);
MenuLayerPtr createShowMenu(const Settings& settings = nullptr);
MenuLayerPtr createNoBannerMenu(const Settings& settings = nullptr);
}  // namespace config_menu
