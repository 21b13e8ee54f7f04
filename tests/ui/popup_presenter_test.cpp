// The popup presenter: above everything, swallowing touches, and the banner around it.
#include "ui/popup_presenter.h"

#include <gtest/gtest.h>

#include "support/harness.h"
#include "ui/sprite_layer.h"

using testing_support::Harness;

namespace {
// Gives null if the scene's first child is not a Layer; a scene without children is not allowed.
LayerPtr rootOf(Harness& h) {
    return std::dynamic_pointer_cast<Layer>(h.scene()->getChildren().front());
}
}  // namespace

TEST(PopupPresenter, PresentsAboveAndClosesAfterATenthOfASecond) {
    Harness h("iphone5");
    ASSERT_TRUE(h.boot());
    auto root = rootOf(h);
    int behindTaps = 0;
    root->tapHandler = [&](Layer*) { ++behindTaps; };
    G::PopupClose closeIt;
    auto popup = G::showPopup(
        [&](const G::PopupClose& close) {
            // The presenter hands the close function to the factory; it is kept here so that the
            // test can close the popup from outside.
            closeIt = close;
            auto p = SpriteLayer::create(300, 300);
            return p;
        },
        root, false);
    ASSERT_TRUE(popup);
    // The centre of a 640 x 1136 screen.
    EXPECT_EQ(popup->getPosition(), eng::Vec2(320, 568));
    EXPECT_EQ(popup->getLocalZOrder(), 1000000);
    EXPECT_EQ(popup->getTouchPriority(), 1000000);
    EXPECT_EQ(root->responders().front(), popup);
    // The popup overshoots: scale 1.1 after 0.1 s, settled at 1 after 0.2 s.
    h.advance(0.1);
    EXPECT_NEAR(popup->getScale(), 1.1f, 1e-4);
    h.advance(0.1);
    EXPECT_NEAR(popup->getScale(), 1.0f, 1e-4);
    h.tap(320, 568);
    EXPECT_EQ(behindTaps, 0) << "the popup takes the touch";
    closeIt();
    closeIt();  // twice is harmless
    // Checked halfway and at the end: still attached at 0.05 s, removed at 0.1 s.
    h.advance(0.05);
    EXPECT_TRUE(popup->getParent());
    h.advance(0.05);
    EXPECT_FALSE(popup->getParent());
    EXPECT_TRUE(root->responders().empty());
}

TEST(PopupPresenter, HidesAShowingBannerAndShowsItAgainAfterClosing) {
    for (bool bannerShowing : {true, false}) {
        Harness h("iphone5");
        ASSERT_TRUE(h.boot());
        h.ads()->bannerShowing = bannerShowing;
        // Drops calls recorded during boot, so that only the popup's own remain.
        h.ads()->calls.clear();
        G::PopupClose closeIt;
        G::showPopup(
            [&](const G::PopupClose& close) {
                closeIt = close;
                return SpriteLayer::create(100, 100);
            },
            rootOf(h));
        closeIt();
        // Longer than the 0.1 s closing time, since the banner returns only after closing.
        h.advance(0.2);
        std::vector<std::string> expected;
        // With no banner showing beforehand, closing must not bring one up, so the list stays
        // empty.
        if (bannerShowing) expected = {"hideBannerAd", "showBannerAd"};
        EXPECT_EQ(h.ads()->calls, expected) << "banner showing: " << bannerShowing;
    }
}
