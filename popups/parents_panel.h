// The parents' panel, behind the grown-ups' gate: switches for music, sound effects,
// advertising, links out of the game, the gate itself and the analytics session, each taking
// effect at once and kept in the settings file; and an About page with the game's version
// and the credits and licences of what its art is made with.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "popups/grownup_card.h"
#include "ui/popup_presenter.h"

namespace parents_panel {

// The switches' keys of the settings file, top to bottom.
constexpr std::array<const char*, 6> KEYS = {"music", "effects", "ads",
                                             "links", "gate",    "analytics"};
// Tags: the card, the close and About buttons; switch i (0-based, in KEYS order) is
// TAG_SWITCH + i and its state's words TAG_STATE + i; the words shown while the choices
// cannot be saved, UNSAVED_WORDS.
constexpr int TAG_CARD = grownup_card::TAG_CARD, TAG_CLOSE = grownup_card::TAG_CLOSE, TAG_ABOUT = 3,
              TAG_SWITCH = 10, TAG_STATE = 20, TAG_CREDITS = 30, TAG_UNSAVED = 31;
constexpr const char* UNSAVED_WORDS = "Your choices will last until the game closes";

using Changed = std::function<void(const std::string& key)>;

// Shows the gate, and the panel on `host` once it is answered rightly. `changed` is told of
// every switch turned, after it took effect.
void open(const LayerPtr& host, Changed changed);
LayerPtr createPanel(const G::PopupClose& close, Changed changed);
LayerPtr createAbout(const G::PopupClose& close);
// The About page's text.
std::string aboutText();
// Turns one choice as the panel's switch does: kept, and in effect at once.
void turn(const std::string& key, const std::string& value);

}  // namespace parents_panel
