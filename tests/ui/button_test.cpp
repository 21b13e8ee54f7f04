// The button and the draggable sprite layer, as a player presses and drags them.
#include <gtest/gtest.h>

#include "support/harness.h"
#include "ui/sprite_layer.h"

using eng::TouchPhase;
using testing_support::Harness;

namespace {
eng::SpritePtr square(int w, int h, uint32_t colour = 0xFFFF6F91u) {
    return eng::Sprite::createWithTexture(eng::Texture::create(w, h, colour));
}

// A root layer with one 100 x 60 button centred on (200, 300), and counters for what each of them
// received. build runs as the scene factory inside boot, so root and button are empty before that.
// The handlers keep the address of this Stage, so it must stay in place while touches are sent.
struct Stage {
    LayerPtr root;
    ButtonLayerPtr button;
    int clicks = 0;
    int rootTaps = 0;

    GameScenePtr build(const std::function<void(ButtonLayer&)>& setup = nullptr) {
        auto s = GameScene::create("scene_button");
        root = Layer::create();
        root->tapHandler = [this](Layer*) { ++rootTaps; };
        button = std::make_shared<ButtonLayer>();
        button->setStateSprite(square(100, 60), ButtonState::normal);
        button->setState(ButtonState::normal);
        button->setPosition(200, 300);
        button->touchSound = "sfx/common/menu-item-click.mp3";
        button->clickHandler = [this](ButtonLayer*) { ++clicks; };
        // Runs after the defaults above, so a test can override them, and before the button is in
        // the tree or takes touches.
        if (setup) setup(*button);
        root->addChild(button);
        button->setTouchPriority(1);
        root->addToTouchResponders(button);
        s->addChild(root);
        root->enableTouchDispatching(true);
        return s;
    }
};
}  // namespace

// Follows one press through its 0.2 s animation: scale 1.2 at the halfway mark, back to 1.0 at the
// end, where the click comes. The finger stays down throughout, which shows that the release only
// ends the dimming and adds no click.
TEST(Button, DefaultPressSoundsDimsGrowsAndClicksWhenTheAnimationEnds) {
    Harness h;
    Stage st;
    ASSERT_TRUE(h.boot([&] { return st.build(); }));
    h.touch(TouchPhase::Began, 200, 300);
    EXPECT_EQ(h.audio().countEffect("sfx/common/menu-item-click.mp3"), 1);
    EXPECT_TRUE(st.button->isDimmed());
    h.advance(0.1);
    EXPECT_NEAR(st.button->getScale(), 1.2f, 1e-4);
    EXPECT_EQ(st.clicks, 0);
    h.advance(0.1);
    EXPECT_NEAR(st.button->getScale(), 1.0f, 1e-4);
    EXPECT_EQ(st.clicks, 1) << "the click comes at the end of the press, finger still down";
    h.touch(TouchPhase::Ended, 200, 300);
    EXPECT_FALSE(st.button->isDimmed());
    EXPECT_EQ(st.clicks, 1);
}

// The second tap lands while the first one's animation still runs, so it clicks immediately and
// makes the count 1. The first tap's own click is still due when its animation ends, which makes
// 2.
TEST(Button, APressDuringTheAnimationClicksAtOnce) {
    Harness h;
    Stage st;
    ASSERT_TRUE(h.boot([&] { return st.build(); }));
    h.tap(200, 300);
    h.advance(0.05);
    h.tap(200, 300);
    EXPECT_EQ(st.clicks, 1);
    h.advance(0.3);
    EXPECT_EQ(st.clicks, 2) << "no second animation, so no third click";
    EXPECT_NEAR(st.button->getScale(), 1.0f, 1e-4);
}

// A button that must count presses in the order they were made clicks at every press, the
// first and one during its bounce alike, and the bounce still plays out whole.
TEST(Button, ClickOnPressCountsEveryPressAtOnceAndStillBounces) {
    Harness h;
    Stage st;
    ASSERT_TRUE(h.boot(
        [&] { return st.build([](ButtonLayer& b) { b.doClickHandlerOnTouchBegan = true; }); }));
    h.touch(TouchPhase::Began, 200, 300);
    EXPECT_EQ(st.clicks, 1) << "the press itself clicks";
    h.advance(0.05);
    h.touch(TouchPhase::Ended, 200, 300);
    h.touch(TouchPhase::Began, 200, 300);
    EXPECT_EQ(st.clicks, 2) << "a press during the bounce clicks at once too";
    h.touch(TouchPhase::Ended, 200, 300);
    h.advance(0.05);
    EXPECT_NEAR(st.button->getScale(), 1.2f, 1e-4) << "the bounce plays on";
    h.advance(0.2);
    EXPECT_NEAR(st.button->getScale(), 1.0f, 1e-4);
    EXPECT_EQ(st.clicks, 2) << "the end of the bounce clicks nothing more";
}

// With the animation off a click comes within the tap itself. The second tap is about 0.5 s after
// the first click, inside the 1 s interval, so the root gets it instead; the third comes after
// about 1.1 s and clicks again.
TEST(Button, MinClickIntervalLetsTouchesFallThrough) {
    Harness h;
    Stage st;
    ASSERT_TRUE(h.boot([&] {
        return st.build([](ButtonLayer& b) {
            b.minClickInterval = 1;
            b.enableOnTouchAnimation = false;
        });
    }));
    h.tap(200, 300);
    EXPECT_EQ(st.clicks, 1);
    h.advance(0.5);
    h.tap(200, 300);
    EXPECT_EQ(st.clicks, 1);
    EXPECT_EQ(st.rootTaps, 1) << "the touch falls through to what lies below";
    h.advance(0.6);
    h.tap(200, 300);
    EXPECT_EQ(st.clicks, 2);
}

TEST(Button, ClickOnReleaseAndAutomaticStates) {
    Harness h;
    Stage st;
    ASSERT_TRUE(h.boot([&] {
        return st.build([](ButtonLayer& b) {
            b.doClickHandlerOnTouchEnded = true;
            b.enableAutoState = true;
            b.setStateSprite(square(120, 70), ButtonState::selected);
        });
    }));
    h.touch(TouchPhase::Began, 200, 300);
    // Longer than the 0.2 s press animation, so a click tied to its end would have shown up by
    // now.
    h.advance(0.3);
    EXPECT_EQ(st.clicks, 0);
    EXPECT_TRUE(st.button->selectedSprite->isVisible());
    EXPECT_FALSE(st.button->normalSprite->isVisible());
    // The button's size follows the sprite on show: 120 x 70 for selected against 100 x 60 for
    // normal.
    EXPECT_EQ(st.button->getContentSize(), eng::Size(120, 70));
    h.touch(TouchPhase::Ended, 200, 300);
    EXPECT_EQ(st.clicks, 1);
    EXPECT_TRUE(st.button->normalSprite->isVisible());
}

TEST(Button, ClassWideTouchSoundIsCapturedWhenTheButtonIsMade) {
    Harness h;
    ASSERT_TRUE(h.boot());
    ButtonLayer::classDefaultTouchSound = "sfx/common/bottom icon click.mp3";
    auto early = ButtonLayer::create();
    // The default is shared by the whole class, so it is cleared here both for the late button and
    // to keep it out of other tests.
    ButtonLayer::classDefaultTouchSound.reset();
    auto late = ButtonLayer::create();
    EXPECT_EQ(early->defaultTouchSound, "sfx/common/bottom icon click.mp3");
    EXPECT_FALSE(late->defaultTouchSound);
}

TEST(Button, StateSprites) {
    Harness h;
    ASSERT_TRUE(h.boot());
    auto b = std::make_shared<ButtonLayer>();
    b->setStateSprite(square(50, 50), ButtonState::normal);
    b->setStateSprite(square(60, 60), ButtonState::selected);
    b->setState(ButtonState::normal);
    EXPECT_FALSE(b->selectedSprite->isVisible()) << "other states start hidden";
    b->setState(ButtonState::selected);
    auto replacement = square(50, 50, 0xFF00FF00u);
    b->setStateSprite(replacement, ButtonState::normal);
    EXPECT_FALSE(replacement->isVisible())
        << "a new normal sprite stays hidden while selected shows";
    // getSprite answers the normal sprite even while the selected one is showing.
    EXPECT_EQ(b->getSprite(), replacement);
    b->setState(ButtonState::disabled);
    EXPECT_EQ(b->currentState(), ButtonState::selected)
        << "a state without a sprite changes nothing";
    b->setState(ButtonState::normal);
    EXPECT_TRUE(replacement->isVisible());
}

// The item is 100 wide and the bounds run from x 200 to 260, so both edges can't fit at once. This
// pins down which edge wins in each direction, and then the glide back to the start.
TEST(SpriteLayerDrag, BoundsNarrowerThanTheElementHoldTheLeftEdgeAndRestoreIsGuarded) {
    Harness h;
    LayerPtr root;
    std::shared_ptr<SpriteLayer> item;
    ASSERT_TRUE(h.boot([&] {
        auto s = GameScene::create("scene_drag");
        root = Layer::create();
        item = SpriteLayer::create(square(100, 100));
        item->setPosition(300, 300);
        item->moveOnTouch = true;
        item->restoreOnTouchEnded = true;
        item->moveBounds = eng::Rect(200, 0, 60, 2000);  // narrower than the element
        root->addChild(item);
        root->addToTouchResponders(item);
        s->addChild(root);
        root->enableTouchDispatching(true);
        return s;
    }));
    h.touch(TouchPhase::Began, 300, 300);
    // Centred on x 100 the box would span 50 to 150. Its left edge is moved to 200, which puts the
    // centre at 250, although the right edge then lies at 300, beyond the bounds.
    h.touch(TouchPhase::Moved, 100, 400);
    EXPECT_EQ(item->getPosition(), eng::Vec2(250, 400)) << "left edge on the minimum x";
    // The left edge is tested first; only a box inside it on the left meets the right edge.
    h.touch(TouchPhase::Moved, 500, 400);
    // Centred on x 500 the box spans 450 to 550: the left edge passes, the right one is pulled
    // back to 260, and the centre lands on 210.
    EXPECT_EQ(item->getPosition(), eng::Vec2(210, 400)) << "right edge on the maximum x";
    h.touch(TouchPhase::Ended, 500, 400);
    EXPECT_FALSE(item->isTouchEnabled) << "untouchable while it glides home";
    h.advance(0.1);
    // Halfway through the 0.2 s glide even a point at the item's own position must miss, so a new
    // drag can't start from a passing place.
    EXPECT_FALSE(item->touchHit({item->getPosition().x, item->getPosition().y}));
    h.advance(0.1);
    EXPECT_EQ(item->getPosition(), eng::Vec2(300, 300));
    EXPECT_TRUE(item->isTouchEnabled);
}

// The item jumps to the finger on the first touch instead of keeping the distance at which it was
// grabbed. The offset of 100 is halved by the scale to 50, so a finger at y 320 puts the centre at
// 270, and one at 500 puts it at 450.
TEST(SpriteLayerDrag, AutoCentrePutsTheOffsetPointUnderTheFinger) {
    Harness h;
    LayerPtr root;
    std::shared_ptr<SpriteLayer> item;
    ASSERT_TRUE(h.boot([&] {
        auto s = GameScene::create("scene_drag");
        root = Layer::create();
        item = SpriteLayer::create(square(100, 400));
        item->setPosition(300, 300);
        item->setScale(0.5f);
        item->moveOnTouch = true;
        item->moveOnTouchAutoCenter = true;
        item->moveOnTouchCenterOffset = {0, 100};
        root->addChild(item);
        root->addToTouchResponders(item);
        s->addChild(root);
        root->enableTouchDispatching(true);
        return s;
    }));
    h.touch(TouchPhase::Began, 310, 320);
    EXPECT_EQ(item->getPosition(), eng::Vec2(310, 270)) << "offset scaled with the element";
    h.touch(TouchPhase::Moved, 400, 500);
    EXPECT_EQ(item->getPosition(), eng::Vec2(400, 450));
}
