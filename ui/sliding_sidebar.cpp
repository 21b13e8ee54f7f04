/*
 * Lays out the sidebar list and its panel at the canvas's right edge and moves them by one shared
 * distance. As with the bench, the panel's position is the record of shown or hidden, and the weak
 * pointers turn calls into no-ops once the room drops the pieces.
 */
#include "ui/sliding_sidebar.h"

#include "engine/action.h"
#include "shell/common.h"
#include "ui/room_layers.h"
#include "ui/sprite_layer.h"

namespace {
float canvasRight() {
    return G::canvasOriginOr().x + G::canvasSizeOr().width;
}
}  // namespace

bool SlidingSidebar::sidebarShown() const {
    auto panel = sidebarPanel.lock();
    if (!panel) return false;
    float w = panel->getContentSize().width * panel->getScaleX();
    // True at the exact resting place and false during a slide.
    return panel->getPosition().x == canvasRight() - w / 2;
}

void SlidingSidebar::slideSidebar(bool show, bool atOnce) {
    auto panel = sidebarPanel.lock();
    auto list = sidebar.lock();
    if (!panel || !list) return;
    if (list->getNumberOfRunningActions() > 0 || list->isScanScheduled()) return;
    float w = panel->getContentSize().width * panel->getScaleX();
    float target = show ? canvasRight() - w / 2 : canvasRight() + w / 2;
    // Measured on the panel and applied to both, so the list keeps its shift from the panel. With
    // the right edge at 1024 and a panel 200 wide, hiding goes from 924 to 1124, a dx of 200.
    float dx = target - panel->getPosition().x;
    if (dx == 0) return;
    // The checks above hold for this path too: a jump asked for during a slide is dropped, not
    // queued.
    if (atOnce) {
        panel->setPosition(panel->getPosition().x + dx, panel->getPosition().y);
        list->setPosition(list->getPosition().x + dx, list->getPosition().y);
        return;
    }
    panel->runAction(eng::MoveBy(SIDEBAR_SLIDE_SECONDS, eng::Vec2(dx, 0)));
    list->runAction(eng::MoveBy(SIDEBAR_SLIDE_SECONDS, eng::Vec2(dx, 0)));
}

// The panel comes first because the list is placed from its centre. The room owns both; sidebar
// and sidebarPanel just watch them.
config_sidebar::SidebarPtr SlidingSidebar::addSidebar(Layer& room, const SidebarLook& look) {
    auto panel = SpriteLayer::create("menu/side-lady.png");
    float w = panel->getContentSize().width;
    panel->setPosition(canvasRight() - w / 2, look.centreY);
    room.addChild(panel, room_layers::PANEL_Z, look.panelTag);
    sidebarPanel = panel;

    auto list = config_sidebar::createSidebar(look.width, look.height, look.xOffset, look.spacing);
    list->setPosition(panel->getPosition().x + look.shiftX,
                      look.centreY + look.shiftY);  // a scroll layer sits by its centre
    room.addChild(list, room_layers::SIDEBAR_Z, look.listTag);
    list->setTouchPriority(look.touchPriority);
    room.addToTouchResponders(list);
    sidebar = list;
    return list;
}
