/*
 * Makes a button that waits for the catalogue and then shows its icons in turn. Once entered, the
 * button checks the catalogue on a timer; when it is ready that timer stops and two others take
 * over, one changing the icon and one loading the popup's pictures. A tap opens the popup if the
 * catalogue is ready and shows a message otherwise. The catalogue and both intervals have to be
 * set before the button enters a scene, as createButton does, because onEnter schedules with them.
 */
#include "popups/more_games_ui.h"

#include "engine/texture.h"
#include "native/utils.h"
#include "popups/config_popup.h"
#include "shell/common.h"
#include "ui/popup_presenter.h"

// A shared catalogue without an address does not settle it: the settings are asked as well, just
// as refresh() would do.
bool MoreGamesUI::hasCatalogue() {
    if (G::moreGamesData && G::moreGamesData->hasAddress()) return true;
    return !MoreGamesData::catalogueAddress().empty();
}

bool MoreGamesButton::checkMoreGamesData() {
    if (catalogue && catalogue->isReady()) return true;
    // A failing catalogue is fetched again only once its wait is over, so a dead or hostile
    // server costs a download a minute at most, not one every check.
    if (catalogue && catalogue->hasError() && catalogue->retryDue()) catalogue->refresh();
    return false;
}

void MoreGamesButton::onEnter() {
    ButtonLayer::onEnter();
    // Entering again while the check still runs must not start a second timer.
    if (isScheduled(checkTimer_)) return;
    checkTimer_ = schedule(
        [this] {
            bool ready = checkMoreGamesData();
            // Without an address there is nothing to wait for: refresh() said so once.
            if (catalogue && catalogue->hasAddress())
                cclog("check More Games data ready -- %s", ready ? "true" : "false");
            if (ready) {
                unschedule(checkTimer_);
                revolveMoreGamesIcons();
                preloadPopupPictures();
            }
        },
        checkInterval);
}

// The timers' callbacks hold a plain this, so all three stop when the button leaves. The next
// onEnter starts the check again, and that brings back the other two.
void MoreGamesButton::onExit() {
    ButtonLayer::onExit();
    unschedule(checkTimer_);
    unschedule(revolveTimer_);
    unschedule(preloadTimer_);
}

// Decoding the popup's panel alone takes most of a frame: done now, a picture a frame, the
// popup opens with every picture but the icons in the cache.
void MoreGamesButton::preloadPopupPictures() {
    unschedule(preloadTimer_);
    // The list is shared because the callback runs many times and shortens it from the back; the
    // call that finds it empty ends the timer.
    auto pictures = std::make_shared<std::vector<std::string>>(config_popup::moreGamesPictures());
    preloadTimer_ = schedule(
        [this, pictures] {
            if (pictures->empty()) return unschedule(preloadTimer_);
            eng::TextureCache::get().addImage(pictures->back());
            pictures->pop_back();
        },
        0);
}

void MoreGamesButton::revolveMoreGamesIcons() {
    // Stopping the old timer first keeps a second call from doubling the pace. The first icon is
    // shown at once, not after a full interval.
    unschedule(revolveTimer_);
    revolveStep();
    revolveTimer_ = schedule([this] { revolveStep(); }, revolveInterval);
}

void MoreGamesButton::revolveStep() {
    if (!frame_) {
        // The size is taken once, before the first icon replaces the button's own picture. Later
        // icons are fitted to it, and it is set again after each swap.
        ownSize_ = getContentSize();
        frame_ = eng::Sprite::create("moregames/6.png");
        frame_->setPosition(ownSize_.width / 2, ownSize_.height / 2);
        frame_->setVisible(false);
        addChild(frame_, 1000);
    }
    size_t n = catalogue ? catalogue->appCount() : 0;
    if (n == 0) {
        frame_->setVisible(false);
        return;
    }
    // Counts from 1, so with three apps 3 is followed by 1, and a list that has become shorter
    // also starts over. The index below is one less.
    currentApp = currentApp >= static_cast<int>(n) ? 1 : currentApp + 1;
    const auto& app = (*catalogue->apps())[static_cast<size_t>(currentApp - 1)];
    // The picture shown before stays, and as the counter has already moved, the next step tries
    // the next app.
    if (!app.contains("icon_file") || !app["icon_file"].is_string()) {
        cclog("more games: app %d has no cached icon", currentApp);
        return;
    }
    auto icon = eng::Sprite::create(app["icon_file"].get<std::string>());
    eng::Size is = icon->getContentSize();
    if (is.width <= 0 || is.height <= 0) return;
    // Width and height scale separately: a 50 x 100 icon on a 100 x 100 button gets 1.8 and 0.9
    // and covers 90 x 90.
    float sx = ownSize_.width * 0.9f / is.width, sy = ownSize_.height * 0.9f / is.height;
    icon->setScaleXY(sx, sy);
    setStateSprite(icon, ButtonState::normal);
    icon->setPosition(ownSize_.width / 2, ownSize_.height / 2);
    setContentSize(ownSize_);
    // The frame is stretched to the size the icon is shown at, 90 x 90 in that example.
    eng::Size fs = frame_->getContentSize();
    if (fs.width > 0 && fs.height > 0)
        frame_->setScaleXY(is.width * sx / fs.width, is.height * sy / fs.height);
    frame_->setVisible(true);
}

namespace MoreGamesUI {

MoreGamesButtonPtr createButton(const MoreGamesDataPtr& catalogue, std::optional<bool> bannerFlag,
                                double check, double revolve) {
    auto b = std::make_shared<MoreGamesButton>();
    b->setStateSprite(MoreGamesUI::BUTTON_IMAGE, ButtonState::normal);
    b->setState(ButtonState::normal);
    b->touchSound = "sfx/common/bottom icon click.mp3";
    b->minClickInterval = 1;
    b->doClickHandlerOnTouchEnded = true;
    b->catalogue = catalogue;
    b->bannerFlag = bannerFlag;
    b->checkInterval = check;
    b->revolveInterval = revolve;
    b->clickHandler = [](ButtonLayer* self) {
        // The cast holds because this handler is set on the MoreGamesButton made above.
        auto* mg = static_cast<MoreGamesButton*>(self);
        // The popup goes on the highest touch layer above the button.
        LayerPtr host;
        // Climbs from the button and stops at the first parent that is not a Layer, so host ends
        // as the top of an unbroken chain of layers.
        for (eng::Node* p = self; p; p = p->getParent()) {
            auto* l = dynamic_cast<Layer*>(p);
            if (!l) break;
            host = std::static_pointer_cast<Layer>(l->shared_from_this());
            if (!dynamic_cast<Layer*>(p->getParent())) break;
        }
        if (mg->catalogue && mg->catalogue->isReady() && host) {
            // The popup's builder gets its own shared pointer, so it does not depend on the button
            // staying alive.
            auto cat = mg->catalogue;
            G::showPopup(
                [cat](const G::PopupClose& close) {
                    return config_popup::createMoreGames(close, cat);
                },
                host, mg->bannerFlag);
        } else {
            native::Utils::sharedUtils().messageBox(
                "More Games", "Downloading More Games! Please try again later.", "Ok", nullptr);
        }
    };
    return b;
}

}  // namespace MoreGamesUI
