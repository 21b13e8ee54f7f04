// The in-game menu: a menu button at the top left that unfolds a column (sound, reset,
// camera, rate the game, more games) and a row (home), and a forward arrow at the top
// right. Buttons call the menu's handlers by name, looked up when tapped, so a scene
// changes what a button does by replacing the handler on its menu.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shell/game_scene.h"
#include "ui/popup_presenter.h"
#include "ui/sprite_layer.h"

class MenuLayer : public Layer {
  public:
    static constexpr int typeForward = 10;
    static constexpr int typeMenu = 12;
    static constexpr int typeSound = 13;
    static constexpr int typeReset = 14;
    static constexpr int typeCamera = 15;
    static constexpr int typeRateUs = 16;
    static constexpr int typeMorePage = 17;
    static constexpr int typeHome = 19;

    // Class-wide, set when the menu module loads.
    static eng::Vec2 topLeftOffset;   // across, down
    static eng::Vec2 topRightOffset;  // across, down
    static std::string defaultClickSound;

    static std::shared_ptr<MenuLayer> create(
        const std::function<void(MenuLayer&)>& settings = nullptr);
    MenuLayer();
    const char* className() const override { return "MenuLayer"; }

    double defaultClickInterval = 0.5;
    float hButtonPadding = 9, vButtonPadding = 9;
    double menuExpandSpeed = 0.5;
    bool isExpanded = false;
    bool needHideBannerAdOnPopup = true;
    std::vector<int> hButtonTags, vButtonTags;
    int hFixedButtons = 0, vFixedButtons = 0;
    std::shared_ptr<eng::Node> screenshotLayer;
    // Where the picture's subject (the lady and her box) stands in the camera's picture of the
    // screenshot layer, in its parent's units; nothing when the room has none to name.
    std::function<std::optional<eng::Rect>()> screenshotSubject;
    std::function<GameScenePtr()> homeSceneCreateFunc;
    std::function<GameScenePtr()> nextSceneCreateFunc;

    // The handlers, by the names the buttons call; any may be replaced on one menu.
    std::function<void()> onForward, onMenu, onSound, onScreenshot, onRateUs, onHome, onReset;

    struct ButtonInfo {
        bool closeMenuAfterClick = true;
        bool isFixed = false;
        eng::Vec2 closePosition, expandPosition;
    };
    std::map<int, ButtonInfo> buttonInfo;

    ButtonLayerPtr addButton(int type, const std::string& image,
                             const std::optional<std::string>& selected,
                             const std::optional<std::string>& clickSound,
                             std::optional<bool> closeAfterClick, bool fixed);
    ButtonLayerPtr addHButton(int type, const std::string& image,
                              const std::optional<std::string>& selected,
                              const std::optional<std::string>& clickSound,
                              std::optional<bool> closeAfterClick, bool fixed);
    ButtonLayerPtr addVButton(int type, const std::string& image,
                              const std::optional<std::string>& selected,
                              const std::optional<std::string>& clickSound,
                              std::optional<bool> closeAfterClick, bool fixed);
    ButtonLayerPtr addMetaButton(int type, const std::string& image,
                                 const std::optional<std::string>& selected,
                                 const std::optional<std::string>& clickSound,
                                 std::optional<bool> closeAfterClick);
    ButtonLayerPtr button(int type) const;

    void expandMenu(bool animated);
    void closeMenu(bool animated);
    // Presents a popup on the menu's parent layer, hiding the banner as the menu says.
    void showPopup(const G::PopupFactory& factory);

  private:
    ButtonLayerPtr addLined(bool row, int type, const std::string& image,
                            const std::optional<std::string>& selected,
                            const std::optional<std::string>& clickSound,
                            std::optional<bool> closeAfterClick, bool fixed);
    std::function<void()>* handlerFor(int tag);
    void moveButtons(bool expand, bool animated);
    eng::Vec2 topLeftPlace(const ButtonLayer& b) const;
};
using MenuLayerPtr = std::shared_ptr<MenuLayer>;
