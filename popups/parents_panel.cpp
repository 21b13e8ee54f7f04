#include "popups/parents_panel.h"

#include "engine/label.h"
#include "engine/log.h"
#include "engine/log_value.h"
#include "native/ads.h"
#include "native/parent_settings.h"
#include "popups/config_popup.h"
#include "popups/grownup_card.h"
#include "popups/grownup_gate.h"
#include "popups/more_games_data.h"
#include "shell/common.h"
#include "ui/sprite_layer.h"

#ifndef SW_GAME_VERSION
// Used when the build defines no version of its own. aboutText adds it to a std::string, so a
// definition has to be quoted text and not a bare number.
#define SW_GAME_VERSION "1.0.0"
#endif

namespace parents_panel {
namespace {

const char* kClick = "sfx/common/bottom icon click.mp3";
const eng::Color3B kInk{59, 42, 42};
const eng::Color3B kPink{224, 80, 138};

// One switch's wording and the two values it writes. The values are compared with and stored in
// the settings as they stand, so changing a spelling here changes what counts as on.
struct Row {
    const char* title;
    const char* on;   // the words of the switch turned on
    const char* off;  // and off
    const char* onValue;
    const char* offValue;
};
// In KEYS order. The links switch on means "ask with the gate".
const std::array<Row, 6> kRows = {{
    {"Music", "On", "Off", "on", "off"},
    {"Sound effects", "On", "Off", "on", "off"},
    {"Advertising", "On", "Off", "on", "off"},
    {"Web links", "Ask with the gate", "Never", "ask", "never"},
    {"Grown-ups' gate", "On", "Off", "on", "off"},
    {"Analytics", "On", "Off", "on", "off"},
}};

// Asks the settings each time. Whatever differs from onValue counts as off, so the links row shows
// as on for "ask" and for nothing else.
bool isOn(size_t i) {
    return native::parent_settings::valueOf(KEYS[i]) == kRows[i].onValue;
}

void addHeading(const std::shared_ptr<SpriteLayer>& card, const std::string& words) {
    eng::Size ks = card->getContentSize();
    auto heading = eng::Label::create(words, "Marker Felt", 58);
    heading->setColor(kPink);
    heading->setPosition(ks.width / 2, ks.height - 80);
    card->addChild(heading, 3);
}

}  // namespace

void turn(const std::string& key, const std::string& value) {
    namespace ps = native::parent_settings;
    bool adsBefore = ps::current().ads;
    if (!ps::change(key, value)) return;
    eng::trace("settings " + eng::logValue(key) + " " + eng::logValue(value));
    cclog("the grown-ups turned %s %s", eng::logValue(key).c_str(), eng::logValue(value).c_str());
    if (key == "music" || key == "effects") G::applySoundSettings();
    // The banner goes at once; after that nothing reaches the advertising manager.
    if (key == "ads" && adsBefore && !ps::current().ads)
        if (auto* ads = native::AdsPopupManager::installed(); ads && ads->bannerIsShowing())
            ads->hideBannerAd();
    // Turned on in a run that started without it: the manager is set up now.
    if (key == "ads" && !adsBefore && ps::current().ads && ps::onAdvertisingTurnedOn) {
        auto setUp = ps::onAdvertisingTurnedOn;
        setUp();
    }
    // Links back on: the catalogue that was never fetched is fetched now.
    if (key == "links" && !ps::current().linksNever && G::moreGamesData &&
        !G::moreGamesData->isReady() && !G::moreGamesData->_isRefreshing)
        G::moreGamesData->refresh();
}

std::string aboutText() {
    return std::string("Sugarwhirl ") + SW_GAME_VERSION +
           ", by the Sugarwhirl developers, under the MIT licence."
           "\n\nEvery picture, icon, sound and tune of the game is drawn or made by its own art "
           "generator, with:"
           "\n\nVoice: \"cmu_us_slt_arctic_hts\" for Festival, by Carnegie Mellon University and "
           "the HTS working "
           "group (Nagoya Institute of Technology); EST and BSD-3-Clause licences."
           "\n\nSound font: FluidR3_GM by Frank Wen and Toby Smithe; MIT licence; played by "
           "FluidSynth."
           "\n\nFonts: DejaVu Sans (Bitstream Vera licence; DejaVu changes in the public domain) "
           "and Comic Neue "
           "by Craig Rozynski (SIL Open Font License 1.1).";
}

LayerPtr createPanel(const G::PopupClose& close, Changed changed) {
    auto popup = config_popup::createBackdrop();
    auto card = grownup_card::addCard(popup);
    eng::Size ks = card->getContentSize();
    addHeading(card, "For grown-ups");
    grownup_card::addCloseButton(*card, close);
    // The About button holding this pointer sits inside the popup, so a shared pointer would keep
    // the popup alive through its own child.
    std::weak_ptr<Layer> weakPopup = popup;
    // On a card 930 high, top is 770 and rowH is (930 - 330) / 6 = 100, so the first row's centre
    // is at 720 and the last one's at 220. The rows end 170 above the card's lower edge, which
    // leaves the About button its room.
    const float top = ks.height - 160, rowH = (ks.height - 330) / static_cast<float>(KEYS.size());
    // Told in words when a choice could not be written down, between the heading and the
    // switches.
    auto unsaved = eng::Label::create(UNSAVED_WORDS, "Helvetica", 22, eng::Size(ks.width - 60, 30),
                                      eng::HAlign::Center, eng::VAlign::Center);
    unsaved->setColor({123, 75, 42});
    unsaved->setPosition(ks.width / 2, ks.height - 136);
    // Set here as well as after a click, because an earlier choice may already have failed to be
    // saved when the panel opens.
    unsaved->setVisible(native::parent_settings::unsaved());
    card->addChild(unsaved, 3, TAG_UNSAVED);
    std::weak_ptr<eng::Label> weakUnsaved = unsaved;
    for (size_t i = 0; i < KEYS.size(); ++i) {
        float y = top - rowH * (static_cast<float>(i) + 0.5f);
        auto title =
            eng::Label::create(kRows[i].title, "Marker Felt", 38, eng::Size(ks.width - 280, 48),
                               eng::HAlign::Left, eng::VAlign::Center);
        title->setColor(kInk);
        title->setPosition(40 + (ks.width - 280) / 2, y + 18);
        card->addChild(title, 3);
        auto state = eng::Label::create(isOn(i) ? kRows[i].on : kRows[i].off, "Helvetica", 28,
                                        eng::Size(ks.width - 280, 36), eng::HAlign::Left,
                                        eng::VAlign::Center);
        state->setColor({123, 75, 42});
        state->setPosition(40 + (ks.width - 280) / 2, y - 24);
        card->addChild(state, 3, TAG_STATE + static_cast<int>(i));
        auto sw = ButtonLayer::create(isOn(i) ? "parents/switch-on.png" : "parents/switch-off.png");
        sw->touchSound = kClick;
        sw->minClickInterval = 0.3;
        eng::Size ss = sw->getContentSize();
        sw->setPosition(ks.width - 40 - ss.width / 2, y);
        std::weak_ptr<eng::Label> weakState = state;
        // Turns the switch to the opposite of what is stored now, then reads the settings again
        // for the picture and the words. If the change did not take, the switch therefore goes on
        // showing the old state. The listener comes last, when the panel is already up to date.
        sw->clickHandler = [i, weakState, weakUnsaved, changed](ButtonLayer* b) {
            bool on = !isOn(i);
            turn(KEYS[i], on ? kRows[i].onValue : kRows[i].offValue);
            if (auto u = weakUnsaved.lock()) u->setVisible(native::parent_settings::unsaved());
            b->setStateSprite(isOn(i) ? "parents/switch-on.png" : "parents/switch-off.png",
                              ButtonState::normal);
            if (auto s = weakState.lock()) s->setString(isOn(i) ? kRows[i].on : kRows[i].off);
            if (changed) changed(KEYS[i]);
        };
        card->addChild(sw, 4, TAG_SWITCH + static_cast<int>(i));
        card->addToTouchResponders(sw);
    }
    auto about = ButtonLayer::create("parents/about.png");
    about->touchSound = kClick;
    about->minClickInterval = 0.5;
    about->setPosition(ks.width / 2, 40 + about->getContentSize().height / 2);
    // Shows the page on the panel's parent rather than on the panel itself. A panel that is gone
    // or has no parent opens nothing.
    about->clickHandler = [weakPopup](ButtonLayer*) {
        auto p = weakPopup.lock();
        auto host = p ? std::dynamic_pointer_cast<Layer>(p->getParentPtr()) : nullptr;
        if (!host) return;
        auto page = G::showPopup(createAbout, host, false);
        if (page) {
            page->setLocalZOrder(G::POPUP_PRIORITY + 2);
            page->setTouchPriority(G::POPUP_PRIORITY + 2);
            grownup_gate::closeOnBackKey(page);
        }
    };
    card->addChild(about, 4, TAG_ABOUT);
    card->addToTouchResponders(about);
    return popup;
}

LayerPtr createAbout(const G::PopupClose& close) {
    auto popup = config_popup::createBackdrop();
    auto card = grownup_card::addCard(popup);
    eng::Size ks = card->getContentSize();
    addHeading(card, "About");
    grownup_card::addCloseButton(*card, close);
    // On a card 930 high the text box is 730 high around 410, so it runs from 45 to 775 and stays
    // under the heading at 850.
    auto credits = eng::Label::create(
        aboutText(), "Helvetica", G::deviceClassIndex() == 2 ? 27 : 26,
        eng::Size(ks.width - 80, ks.height - 200), eng::HAlign::Left, eng::VAlign::Top);
    credits->setColor(kInk);
    credits->setPosition(ks.width / 2, (ks.height - 150) / 2 + 20);
    card->addChild(credits, 3, TAG_CREDITS);
    return popup;
}

void open(const LayerPtr& host, Changed changed) {
    std::weak_ptr<Layer> weakHost = host;
    // The answer can come after the host has gone, hence the weak pointer: the panel is then not
    // shown.
    grownup_gate::ask(
        "the parents' panel",
        [weakHost, changed] {
            auto h = weakHost.lock();
            if (!h) return;
            grownup_gate::closeOnBackKey(G::showPopup(
                [changed](const G::PopupClose& close) { return createPanel(close, changed); }, h,
                false));
        },
        true);
}

}  // namespace parents_panel
