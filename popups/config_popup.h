// The game's popups: rate the game, save the picture, the more-games list, and the
// resume loading cover shown when the game comes back to the foreground.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/render_texture.h"
#include "popups/more_games_data.h"
#include "ui/popup_presenter.h"

namespace config_popup {

// The brand folder of the popups' pictures.
constexpr const char* BRAND = "ZOR";

// The dimmed backdrop every presented popup is laid on: a sprite layer of the canvas
// size with a black colour layer at opacity 153 beneath its content, over the whole frame.
std::shared_ptr<Layer> createBackdrop();
// A colour layer under a popup of the canvas size that reaches over the whole frame (the sides
// of a landscape frame too), and the popup's touches as far.
void coverWholeFrame(Layer& popup, eng::Color4B colour, int z);

LayerPtr createRateUs(const G::PopupClose& close);
// The subject, when given, is where the lady and her box stand in the picture (its own units
// from its lower left): the saved file says so, for the album's thumbnails.
LayerPtr createSaveImage(const eng::RenderTexturePtr& picture, const G::PopupClose& close,
                         std::optional<eng::Rect> subject = std::nullopt);
LayerPtr createMoreGames(const G::PopupClose& close, const MoreGamesDataPtr& catalogue);
// The more-games popup's own pictures (panel, entry, button, icon frame, close), which the
// more-games button loads ahead, one a frame, so that opening the popup decodes none.
std::vector<std::string> moreGamesPictures();

// Puts the resume loading cover on the running scene; "CBCP" asks for a cross-promotion
// interstitial, "FULLAD" an ordinary one, anything else nothing.
void createResumeLoading(const std::string& style);

// The store's review page of the game.
std::string rateUsAddress();

// Tags of the popups' parts that tests and scripts look for.
constexpr int TAG_CARD = 1, TAG_CLOSE = 2, TAG_RATE = 3, TAG_SAVE = 4, TAG_PICTURE = 5,
              TAG_HOLDER = 6;
constexpr int TAG_LIST = 7, TAG_COMING_SOON = 8, TAG_ENTRY_BUTTON = 9;

}  // namespace config_popup
