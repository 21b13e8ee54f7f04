/*
 * Builds the two nodes that a card popup starts from: the card picture, centred in the popup and
 * fitted to its height, and a close button hung on that card. addCard comes first, because
 * addCloseButton measures and fills the card it returns.
 */
#include "popups/grownup_card.h"

#include "shell/common.h"

namespace grownup_card {

std::shared_ptr<SpriteLayer> addCard(const LayerPtr& popup, const std::string& folder) {
    eng::Size cs = popup->getContentSize();
    bool tablet = G::deviceClassIndex() == 2;
    auto card = SpriteLayer::create(folder + (tablet ? "/card-ipad.png" : "/card-phone.png"));
    card->setPosition(cs.width / 2, cs.height / 2);
    eng::Size ks = card->getContentSize();
    // A card 1000 high in a popup 800 high is scaled by 768 / 1000 = 0.768; one that already fits
    // is never enlarged.
    if (ks.height > 0 && ks.height > cs.height * 0.96f)
        card->setScale(cs.height * 0.96f / ks.height);
    popup->addChild(card, 2, TAG_CARD);
    popup->addToTouchResponders(card);
    return card;
}

ButtonLayerPtr addCloseButton(SpriteLayer& card, std::function<void()> onClick) {
    eng::Size ks = card.getContentSize();
    auto b = ButtonLayer::create("parents/close.png");
    b->touchSound = "sfx/common/share close.mp3";
    eng::Size bs = b->getContentSize();
    b->setPosition(ks.width - bs.width * 0.45f, ks.height - bs.height * 0.45f);
    b->clickHandler = [onClick = std::move(onClick)](ButtonLayer*) {
        if (onClick) onClick();
    };
    card.addChild(b, 5, TAG_CLOSE);
    card.addToTouchResponders(b);
    return b;
}

}  // namespace grownup_card
