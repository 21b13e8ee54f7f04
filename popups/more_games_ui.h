// The more-games button: shows the listed games' icons in turn and opens the more-games
// popup, or tells the player to try again while the catalogue is not ready.
#pragma once
#include <optional>

#include "popups/more_games_data.h"
#include "ui/sprite_layer.h"

class MoreGamesButton : public ButtonLayer {
  public:
    const char* className() const override { return "MoreGamesButton"; }
    MoreGamesDataPtr catalogue;
    // Handed to the popup presenter: false leaves the banner alone, unset lets it decide.
    std::optional<bool> bannerFlag;
    double checkInterval = 3;
    double revolveInterval = 5;
    int currentApp = 0;  // 1-based index of the icon shown, 0 before the first

    bool checkMoreGamesData();
    void revolveMoreGamesIcons();
    void onEnter() override;
    void onExit() override;

  private:
    void revolveStep();
    void preloadPopupPictures();
    TimerId checkTimer_ = 0, revolveTimer_ = 0, preloadTimer_ = 0;
    eng::SpritePtr frame_;
    eng::Size ownSize_;
};
using MoreGamesButtonPtr = std::shared_ptr<MoreGamesButton>;

namespace MoreGamesUI {
// The button's picture (before the games' icons come).
constexpr const char* BUTTON_IMAGE = "moregames/mg.png";
// Whether the game has a catalogue address (the shared catalogue's, or the settings'). Without
// one no list can ever come, so no more-games button is shown.
bool hasCatalogue();
MoreGamesButtonPtr createButton(const MoreGamesDataPtr& catalogue,
                                std::optional<bool> bannerFlag = std::nullopt,
                                double checkInterval = 3, double revolveInterval = 5);
}  // namespace MoreGamesUI
