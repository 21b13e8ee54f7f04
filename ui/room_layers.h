// Where a room's layers lie, bottom to top, and which of them is asked first for a touch: the
// background, the panels behind the bench and the sidebar, the game menu, the bench and the
// sidebar. The rooms and the show build themselves in this order; in the makeup room the menu
// lies over the bench and the sidebar.
#pragma once

namespace room_layers {

constexpr int BACKGROUND_Z = -1000;
constexpr int PANEL_Z = 1;
constexpr int MENU_Z = 1000, BENCH_Z = 1001, SIDEBAR_Z = 1002;
constexpr int MENU_OVER_BENCH_Z = 10001;

constexpr int MENU_TOUCH_PRIORITY = 20, BENCH_TOUCH_PRIORITY = 30;

}  // namespace room_layers
