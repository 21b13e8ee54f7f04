/*
 * A room's shared behaviour runs on one touch path and one chain of delayed calls. Touches go
 * through dispatchTouch, which notes the time and the finger's state, calls the hooks and then
 * hands the touch to SceneRoot; secondsSinceTouch reads the time noted there. A reset travels from
 * the menu button to the question, from a yes to resetAnswered, and after a delay to resetRoom,
 * with each step bound to the room.
 */
#include "ui/activity_room.h"

#include "engine/action.h"
#include "engine/audio.h"
#include "engine/bound.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "native/ads.h"
#include "native/utils.h"
#include "shell/common.h"
#include "ui/popup_presenter.h"
#include "ui/questions.h"
#include "ui/room_layers.h"

void ActivityRoom::playRoomSounds(const std::string& music, const std::string& greeting) {
    auto& audio = eng::Audio::get();
    audio.stopMusic(true);
    audio.playMusic(music, true);
    // Effects are stopped before the greeting starts; the other way round the greeting would be
    // cut off at once.
    audio.stopAllEffects();
    audio.playEffect(greeting);
}

void ActivityRoom::showBanner() {
    if (auto* ads = native::AdsPopupManager::sharedManager()) ads->showBannerAd();
}

void ActivityRoom::jumpForever(const LayerPtr& button) {
    jumpForever(button, 20, 1);
}

void ActivityRoom::jumpForever(const LayerPtr& button, float height, double period) {
    if (!button) return;
    button->setScale(0.7f);
    button->runAction(eng::RepeatForever(eng::JumpBy(period, eng::Vec2(0, 0), height, 1)));
}

// The time, the finger state and the hooks are updated even while touches are blocked, so idle
// time counts from a finger that the room itself ignores.
bool ActivityRoom::dispatchTouch(eng::TouchPhase phase, eng::Vec2 world) {
    lastTouch_ = eng::Director::get().gameTime();
    if (phase == eng::TouchPhase::Began) {
        fingerDown_ = true;
        if (onFingerDown) {
            // The handler is copied first, so it may replace or clear onFingerDown while it runs
            // without destroying the function being called.
            auto fn = onFingerDown;
            fn(world);
        }
    } else if (phase == eng::TouchPhase::Ended || phase == eng::TouchPhase::Cancelled) {
        fingerDown_ = false;
        if (onFingerUp) {
            auto fn = onFingerUp;
            fn();
        }
    }
    // A touch during the block leaves the hint up, so it is still there when the room starts to
    // listen.
    if (phase == eng::TouchPhase::Began && !touchesBlocked())
        if (auto hint = getChildByTag(TAG_SWIPE_HINT)) hint->removeFromParent();
    return SceneRoot::dispatchTouch(phase, world);
}

void ActivityRoom::onEnter() {
    // Without this, idle time would be measured from game time 0, or from the last touch of an
    // earlier visit.
    lastTouch_ = eng::Director::get().gameTime();
    fingerDown_ = false;
    SceneRoot::onEnter();
}

double ActivityRoom::secondsSinceTouch() const {
    return eng::Director::get().gameTime() - lastTouch_;
}

bool ActivityRoom::popupUp() const {
    // Popups take the touches above everything; hints drawn as high take none.
    for (const auto& r : responders())
        if (r->getTouchPriority() >= G::POPUP_PRIORITY && r->isVisible()) return true;
    return false;
}

void ActivityRoom::askForReset() {
    auto self = std::static_pointer_cast<ActivityRoom>(shared_from_this());
    questions::ask(questions::Question::Reset,
                   eng::bound(self, [](ActivityRoom& room, const std::string& answer) {
                       // Any other answer leaves the room as it is.
                       if (answer != "alertViewYes") return;
                       room.resetAnswered();
                       auto again = std::static_pointer_cast<ActivityRoom>(room.shared_from_this());
                       room.scheduleOnce(eng::bound(again, [](ActivityRoom& r) { r.resetRoom(); }),
                                         RESET_DELAY);
                   }));
}

std::function<void()> ActivityRoom::resetButtonHandler() {
    return eng::bound(std::static_pointer_cast<ActivityRoom>(shared_from_this()),
                      [](ActivityRoom& r) { r.askForReset(); });
}

LayerPtr ActivityRoom::addBackground(const std::string& picture, int tag,
                                     std::optional<int> touchPriority) {
    auto background = Layer::create();
    background->setContentSize(G::visibleSize);
    addChild(background, room_layers::BACKGROUND_Z, tag);
    // The priority is optional so that 0 still counts as a real priority; only its absence keeps
    // the background out of the responders.
    if (touchPriority) {
        background->touchThroughTransparent = true;
        background->setTouchPriority(*touchPriority);
        addToTouchResponders(background);
    }
    auto sprite = eng::Sprite::create(picture);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(G::canvasOriginOr());
    background->addChild(sprite, 0);
    return background;
}

void ActivityRoom::left() {
    eng::TextureCache::get().removeAllTextures();
}
