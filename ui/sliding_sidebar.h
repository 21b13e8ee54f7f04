// The sidebar of the makeup room, the dress-up room and the kitchen, as a piece of the room:
// the list and the panel picture behind it at the right edge, sliding in and out together.
#pragma once
#include <memory>

#include "ui/config_sidebar.h"
#include "ui/layer.h"

class SlidingSidebar {
  public:
    static constexpr double SIDEBAR_SLIDE_SECONDS = 0.2;

    std::weak_ptr<config_sidebar::Sidebar> sidebar;
    std::weak_ptr<eng::Node> sidebarPanel;

    // Slides the panel and the sidebar in (show) or out, over 0.2 s or at once. Ignored
    // while the sidebar is sliding or waiting to scan through, or when already there.
    void slideSidebar(bool show, bool atOnce);
    bool sidebarShown() const;

    // The panel at the right edge and the list on it, both laid out shown, added to the room.
    struct SidebarLook {
        float centreY;  // of the panel, in scene coordinates
        float width, height, xOffset, spacing;
        float shiftX = 0, shiftY = 0;  // of the list from the panel's centre
        int touchPriority;
        int panelTag, listTag;
    };
    config_sidebar::SidebarPtr addSidebar(Layer& room, const SidebarLook& look);
};
