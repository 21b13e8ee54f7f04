#include "ui/menu/config_menu.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "native/parent_settings.h"
#include "popups/more_games_ui.h"
#include "shell/scene_registry.h"
#include "shell/screen.h"

namespace config_menu {
namespace {

struct LinedButton {
    bool row;
    int type;
    const char* image;
    std::optional<std::string> selected;
    std::optional<std::string> sound;  // none: the menu's default click
    bool closes;
    // A fixed button takes touches while the menu is folded too, and has a folded place of its
    // own.
    bool fixed;
};

// Every row and column button in the order they are added.
const std::vector<LinedButton>& allButtons() {
    // The order decides the places: a button's slot is its count within its own column or row, so
    // one left out leaves no gap. Without reset, for example, camera moves from slot 2 to slot 1 +
    // 1 = 2 only if sound is there before it.
    static const std::vector<LinedButton> b = {
        {false, MenuLayer::typeSound, "menu/14.png", "menu/15.png", std::nullopt, false, false},
        {false, MenuLayer::typeReset, "menu/9.png", std::nullopt, std::nullopt, true, false},
        {false, MenuLayer::typeCamera, "menu/7.png", std::nullopt, "sfx/common/camera.mp3", true,
         false},
        {false, MenuLayer::typeRateUs, "menu/12.png", std::nullopt, std::nullopt, true, false},
        {false, MenuLayer::typeMorePage, "", std::nullopt, std::nullopt, false, true},
        {true, MenuLayer::typeHome, "menu/8.png", std::nullopt, std::nullopt, true, false},
    };
    return b;
}

MenuLayerPtr build(bool forward, const std::vector<int>& types, const Settings& settings,
                   std::optional<bool> hideBanner) {
    auto m = MenuLayer::create();
    m->addMetaButton(MenuLayer::typeMenu, "menu/11.png", std::string("menu/10.png"),
                     std::string("sfx/common/menu toggle.mp3"), false);
    if (forward)
        m->addMetaButton(MenuLayer::typeForward, "menu/4.png", std::nullopt,
                         std::string("sfx/common/arrow.mp3"), false);
    // With links out of the game set to never the rate and more-games buttons are left out;
    // without a catalogue address, the more-games button.
    const bool linksNever = native::parent_settings::current().linksNever;
    const bool moreGames = !linksNever && MoreGamesUI::hasCatalogue();
    for (auto& b : allButtons()) {
        if (std::find(types.begin(), types.end(), b.type) == types.end()) continue;
        if (linksNever && b.type == MenuLayer::typeRateUs) continue;
        if (!moreGames && b.type == MenuLayer::typeMorePage) continue;
        if (b.row)
            m->addHButton(b.type, b.image, b.selected, b.sound, b.closes, b.fixed);
        else
            m->addVButton(b.type, b.image, b.selected, b.sound, b.closes, b.fixed);
    }
    // What follows overrides the settings: the two click intervals always, the banner choice only
    // when the kind of menu gives one. Otherwise the banner flag stays as the settings or the
    // menu's default left it.
    if (settings) settings(*m);
    if (auto more = m->button(MenuLayer::typeMorePage)) more->minClickInterval = 1;
    if (auto fwd = m->button(MenuLayer::typeForward)) fwd->minClickInterval = 3;
    if (hideBanner) m->needHideBannerAdOnPopup = *hideBanner;
    return m;
}

// Only membership counts here; the order on screen comes from the table.
const std::vector<int> kAll = {MenuLayer::typeSound,    MenuLayer::typeReset,
                               MenuLayer::typeCamera,   MenuLayer::typeRateUs,
                               MenuLayer::typeMorePage, MenuLayer::typeHome};

}  // namespace

MenuLayerPtr createSpaMenu(const Settings& s) {
    return build(true, kAll, s, std::nullopt);
}
MenuLayerPtr createMakeupMenu(const Settings& s) {
    return build(true, kAll, s, std::nullopt);
}
MenuLayerPtr createDressMenu(const Settings& s) {
    return build(true, kAll, s, std::nullopt);
}
MenuLayerPtr createShowMenu(const Settings& s) {
    return build(false,
                 {MenuLayer::typeSound, MenuLayer::typeCamera, MenuLayer::typeRateUs,
                  MenuLayer::typeMorePage, MenuLayer::typeHome},
                 s, true);
}
MenuLayerPtr createNoBannerMenu(const Settings& s) {
    return build(
        true,
        {MenuLayer::typeSound, MenuLayer::typeCamera, MenuLayer::typeRateUs, MenuLayer::typeHome},
        s, false);
}

MenuLayerPtr addRoomMenu(Layer& root, const RoomMenu& room) {
    if (!room.kind) return nullptr;
    auto menu = room.kind([&room](MenuLayer& m) {
        m.screenshotLayer = room.screenshotLayer;
        m.homeSceneCreateFunc = scene_registry::destination(scene_registry::Place::Home).create;
        if (room.forwardToMap)
            m.nextSceneCreateFunc = scene_registry::destination(scene_registry::Place::Map).create;
        if (room.onForward) m.onForward = room.onForward;
        if (room.onReset) m.onReset = room.onReset;
    });
    root.addTouchChild(menu, room.z, room.tag, room_layers::MENU_TOUCH_PRIORITY);
    menu->setPosition(root.convertToNodeSpace(G::canvasOriginOr()));
    return menu;
}

}  // namespace config_menu
