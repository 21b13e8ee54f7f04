/*
 * Builds a popup through the caller's factory, centres it on the parent, puts it ahead in touch
 * order and hides the banner if asked. The factory receives the close function before the popup
 * exists, so the two meet in a shared slot filled afterwards. Closing takes the popup off the
 * parent 0.1 s later and brings back a banner that was to be hidden.
 */
#include "ui/popup_presenter.h"

#include <memory>

#include "engine/director.h"
#include "native/ads.h"
#include "shell/common.h"

namespace G {

LayerPtr showPopup(const PopupFactory& factory, const LayerPtr& parent,
                   std::optional<bool> hideBanner) {
    if (!factory || !parent) return nullptr;
    auto* ads = native::AdsPopupManager::sharedManager();
    bool hide = hideBanner ? *hideBanner : (ads && ads->bannerIsShowing());
    // The popup is known only once the factory has made it; the close function reaches it
    // through this shared slot.
    auto slot = std::make_shared<std::weak_ptr<Layer>>();
    auto closing = std::make_shared<bool>(false);
    std::weak_ptr<Layer> weakParent = parent;
    PopupClose close = [slot, closing, weakParent, hide] {
        auto popup = slot->lock();
        // The flag is shared by every copy of the function, so a button and the back key together
        // schedule one removal. A call made while the factory still runs finds the slot empty and
        // does nothing.
        if (!popup || *closing) return;
        *closing = true;
        popup->closing = true;
        std::weak_ptr<Layer> weakPopup = popup;
        popup->scheduleOnce(
            [weakPopup, weakParent, hide] {
                auto p = weakPopup.lock();
                auto par = weakParent.lock();
                if (!p) return;
                if (par) par->removeFromTouchResponders(p);
                p->removeFromParent();
                if (hide)
                    if (auto* a = native::AdsPopupManager::sharedManager()) a->showBannerAd();
            },
            0.1);
    };
    LayerPtr popup = factory(close);
    // Leaves before the banner is hidden, since no popup would be there to bring it back.
    if (!popup) return nullptr;
    *slot = popup;
    eng::Size cs = canvasSizeOr();
    popup->setPosition(cs.width / 2, cs.height / 2);
    popup->setTouchPriority(POPUP_PRIORITY);
    parent->addChild(popup, POPUP_PRIORITY);
    parent->addToTouchResponders(popup);
    if (hide && ads) ads->hideBannerAd();
    popup->runAction(eng::Sequence({eng::ScaleTo(0.1, 1.1f), eng::ScaleTo(0.1, 1.0f)}));
    // The back key closes the popup before the scene hears it.
    eng::Director::get().pushKeyHandler(popup, [close](const std::string& key) {
        if (key == "backClicked") close();
    });
    return popup;
}

}  // namespace G
