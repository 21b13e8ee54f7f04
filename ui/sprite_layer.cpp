#include "ui/sprite_layer.h"

#include <algorithm>
#include <ostream>
#include <typeinfo>

#include "engine/audio.h"
#include "native/utils.h"

// ---- SpriteLayer ----

SpriteLayer::SpriteLayer() {
    setIgnoreAnchorPointForPosition(false);
    touchMinSize = TOUCH_MIN_SIZE;
}

std::shared_ptr<SpriteLayer> SpriteLayer::create() {
    return std::make_shared<SpriteLayer>();
}

std::shared_ptr<SpriteLayer> SpriteLayer::create(const std::string& image) {
    auto l = create();
    l->setSprite(image);
    return l;
}

std::shared_ptr<SpriteLayer> SpriteLayer::create(const eng::SpritePtr& sprite) {
    auto l = create();
    l->setSprite(sprite);
    return l;
}

// Has a size but no picture, which makes an invisible touch area. A first picture set later
// resizes it if autosize is on.
std::shared_ptr<SpriteLayer> SpriteLayer::create(float w, float h) {
    auto l = create();
    l->setContentSize(eng::Size(w, h));
    return l;
}

eng::SpritePtr SpriteLayer::getSprite() const {
    return std::dynamic_pointer_cast<eng::Sprite>(getChildByTag(SPRITE_TAG));
}

void SpriteLayer::setSprite(const std::string& image) {
    setSprite(eng::Sprite::create(image));
}

// The first picture sets the size, if autosize is on, and sits in the middle. A later one takes
// over the old one's position and leaves the layer's size alone. A null sprite changes nothing, so
// a failed load keeps the old picture.
void SpriteLayer::setSprite(const eng::SpritePtr& sprite) {
    if (!sprite) return;
    eng::SpritePtr old = getSprite();
    std::optional<eng::Vec2> oldPos;
    if (old) {
        oldPos = old->getPosition();
        removeChild(old);
    }
    if (oldPos) {
        sprite->setPosition(*oldPos);
    } else {
        if (autosize) setContentSize(sprite->getContentSize());
        eng::Size cs = getContentSize();
        sprite->setPosition(cs.width / 2, cs.height / 2);
    }
    addChild(sprite, 0, SPRITE_TAG);
}

void SpriteLayer::takeLayoutSprite(const eng::SpritePtr& sprite) {
    // Matches the exact class, so a subclass does not get a layout picture this way unless it
    // overrides the method, as ButtonLayer does.
    if (typeid(*this) == typeid(SpriteLayer)) setSprite(sprite);
}

bool SpriteLayer::touchBegan(eng::Vec2 world) {
    if (moveOnTouch) {
        // Saved before the layer can jump under the finger, so touchEnded returns it to where it
        // really lay.
        if (restoreOnTouchEnded) originalPosition = getPosition();
        eng::Node* parent = getParent();
        eng::Vec2 finger = parent ? parent->convertToNodeSpace(world) : world;
        if (moveOnTouchAutoCenter) {
            setPosition(finger - eng::Vec2(moveOnTouchCenterOffset.x * getScaleX(),
                                           moveOnTouchCenterOffset.y * getScaleY()));
        } else {
            // The grip: a finger at 130 on a layer at 100 gives 30, and when the finger reaches
            // 150 the layer goes to 120. Without it the layer would jump to the finger.
            touchOffset = finger - getPosition();
        }
    }
    return Layer::touchBegan(world);
}

void SpriteLayer::touchMoved(eng::Vec2 world) {
    if (moveOnTouch) {
        eng::Node* parent = getParent();
        eng::Vec2 finger = parent ? parent->convertToNodeSpace(world) : world;
        eng::Vec2 target = moveOnTouchAutoCenter
                               ? finger - eng::Vec2(moveOnTouchCenterOffset.x * getScaleX(),
                                                    moveOnTouchCenterOffset.y * getScaleY())
                               : finger - touchOffset.value_or(eng::Vec2());
        // moveBounds is in world coordinates, so its corners are converted to the parent's space,
        // where the target lies. The layer is kept inside by its half size: between 0 and 1000, a
        // layer 100 wide stays within 50 and 950.
        if (moveBounds) {
            eng::Vec2 lo(moveBounds->minX(), moveBounds->minY()),
                hi(moveBounds->maxX(), moveBounds->maxY());
            if (parent) {
                lo = parent->convertToNodeSpace(lo);
                hi = parent->convertToNodeSpace(hi);
            }
            eng::Size cs = getContentSize();
            float hw = cs.width / 2, hh = cs.height / 2;
            if (target.x - hw < lo.x)
                target.x = lo.x + hw;
            else if (target.x + hw > hi.x)
                target.x = hi.x - hw;
            if (target.y - hh < lo.y)
                target.y = lo.y + hh;
            else if (target.y + hh > hi.y)
                target.y = hi.y - hh;
        }
        setPosition(target);
    }
    Layer::touchMoved(world);
}

void SpriteLayer::touchEnded(eng::Vec2 world) {
    // Glides home over 0.2 s; the base class hears of the release straight away, not after the
    // glide.
    if (moveOnTouch && restoreOnTouchEnded && originalPosition)
        runActionSafe(eng::MoveTo(0.2, *originalPosition));
    Layer::touchEnded(world);
}

// ---- ButtonLayer ----

const char* buttonStateName(ButtonState state) {
    switch (state) {
        case ButtonState::normal:
            return "normal";
        case ButtonState::selected:
            return "selected";
        case ButtonState::disabled:
            return "disabled";
        case ButtonState::pickup:
            return "pickup";
    }
    return "?";
}

std::ostream& operator<<(std::ostream& out, ButtonState state) {
    return out << buttonStateName(state);
}

std::optional<std::string> ButtonLayer::classDefaultTouchSound;

// Copies the class default at construction, so changing it later affects new buttons and not
// existing ones.
ButtonLayer::ButtonLayer() : defaultTouchSound(classDefaultTouchSound) {}

std::shared_ptr<ButtonLayer> ButtonLayer::create(const std::optional<std::string>& normal,
                                                 const std::optional<std::string>& selected,
                                                 const std::optional<std::string>& disabled) {
    auto b = std::make_shared<ButtonLayer>();
    if (normal) b->setStateSprite(*normal, ButtonState::normal);
    if (selected) b->setStateSprite(*selected, ButtonState::selected);
    if (disabled) b->setStateSprite(*disabled, ButtonState::disabled);
    // Without a normal picture this does nothing, and the button keeps its size as it was.
    b->setState(ButtonState::normal);
    return b;
}

// Points at the member itself so that callers can replace the sprite; null for a value outside the
// enum.
eng::SpritePtr* ButtonLayer::slot(ButtonState s) {
    switch (s) {
        case ButtonState::normal:
            return &normalSprite;
        case ButtonState::selected:
            return &selectedSprite;
        case ButtonState::disabled:
            return &disabledSprite;
        case ButtonState::pickup:
            return &pickupSprite;
    }
    return nullptr;
}

eng::SpritePtr ButtonLayer::stateSprite(ButtonState s) const {
    return const_cast<ButtonLayer*>(this)->slot(s) ? *const_cast<ButtonLayer*>(this)->slot(s)
                                                   : nullptr;
}

void ButtonLayer::setStateSprite(const std::string& image, ButtonState state) {
    setStateSprite(eng::Sprite::create(image), state);
}

// Registers or replaces the picture of a state. A replacement keeps the old one's z-order and
// visibility; a new one starts hidden unless it is the normal state. Other states line up with the
// normal sprite if there is one, so setting normal first gives them its position.
void ButtonLayer::setStateSprite(const eng::SpritePtr& sprite, ButtonState state) {
    eng::SpritePtr* s = slot(state);
    if (!sprite || !s) return;
    bool known = std::find(_states.begin(), _states.end(), state) != _states.end();
    eng::SpritePtr prev = known ? *s : nullptr;
    bool hasNormal =
        std::find(_states.begin(), _states.end(), ButtonState::normal) != _states.end() &&
        normalSprite;
    eng::Vec2 pos = hasNormal ? normalSprite->getPosition()
                              : eng::Vec2(sprite->getContentSize().width / 2,
                                          sprite->getContentSize().height / 2);
    int z = prev ? prev->getLocalZOrder() : 0;
    bool visible = prev ? prev->isVisible() : state == ButtonState::normal;
    if (state == ButtonState::normal) {
        // setSprite removes the old picture by its tag and adds the new one at z 0, so the z-order
        // has to be put back afterwards.
        setSprite(sprite);
        sprite->setLocalZOrder(z);
    } else {
        if (prev) removeChild(prev);
        sprite->setPosition(pos);
        addChild(sprite, z);
    }
    sprite->setVisible(visible);
    *s = sprite;
    if (!known) _states.push_back(state);
}

void ButtonLayer::setState(ButtonState state) {
    eng::SpritePtr* s = slot(state);
    // A state without a picture is ignored: a button with just a normal sprite keeps showing it
    // when pressed.
    if (!s || !*s || std::find(_states.begin(), _states.end(), state) == _states.end()) return;
    for (ButtonState name : _states) {
        eng::SpritePtr* o = slot(name);
        if (o && *o) (*o)->setVisible(name == state);
    }
    eng::Size cs = (*s)->getContentSize();
    // The button takes the size of the picture shown, so its touch area can change with the state.
    setContentSize(cs);
    (*s)->setPosition(cs.width / 2, cs.height / 2);
    state_ = state;
}

void ButtonLayer::takeLayoutSprite(const eng::SpritePtr& sprite) {
    if (typeid(*this) != typeid(ButtonLayer)) return;
    setStateSprite(sprite, ButtonState::normal);
    setState(ButtonState::normal);
}

void ButtonLayer::click() {
    // A press made just before its popup began to close (its click waits for the press's
    // bounce) is not a second answer.
    if (withinClosing()) return;
    if (clickHandler) {
        // The copy stays valid while it runs, even if the handler replaces clickHandler.
        auto fn = clickHandler;
        fn(this);
    }
}

void ButtonLayer::onTouchAnimation() {
    if (_touchAnimating) {
        if (!doClickHandlerOnTouchEnded) click();
        return;
    }
    _touchAnimating = true;
    float sx = getScaleX(), sy = getScaleY();
    std::weak_ptr<ButtonLayer> weak = std::static_pointer_cast<ButtonLayer>(shared_from_this());
    runAction(eng::Sequence(
        {eng::ScaleTo(0.1, sx * 1.2f, sy * 1.2f), eng::ScaleTo(0.1, sx, sy), eng::CallFunc([weak] {
             auto b = weak.lock();
             if (!b) return;
             if (!b->doClickHandlerOnTouchEnded && !b->doClickHandlerOnTouchBegan) b->click();
             b->_touchAnimating = false;
         })}));
    if (doClickHandlerOnTouchBegan && !doClickHandlerOnTouchEnded) click();
}

bool ButtonLayer::touchBegan(eng::Vec2 world) {
    // Keeps the button alive to the end of the method, as a click handler may drop the last other
    // reference.
    auto self = shared_from_this();
    // The button's own sound wins over the default, and an empty one silences the press.
    const std::optional<std::string>& sound = touchSound ? touchSound : defaultTouchSound;
    if (sound && !sound->empty()) eng::Audio::get().playEffect(*sound);
    if (enableAutoState) setState(ButtonState::selected);
    // With the animation the click waits for the bounce, 0.2 s; without it the click comes at
    // once. If doClickHandlerOnTouchEnded is set, both leave it to touchEnded.
    if (enableOnTouchAnimation)
        onTouchAnimation();
    else if (!doClickHandlerOnTouchEnded)
        click();
    if (dimOnPress) native::Utils::sharedUtils().setColorDim(this, true);
    return SpriteLayer::touchBegan(world);
}

void ButtonLayer::touchMoved(eng::Vec2 world) {
    SpriteLayer::touchMoved(world);
}

void ButtonLayer::touchEnded(eng::Vec2 world) {
    auto self = shared_from_this();
    if (enableAutoState) setState(ButtonState::normal);
    // Touches are off from the release until the interval has passed. This is set before the click
    // below, so a handler that takes long or opens something cannot be triggered again meanwhile.
    if (minClickInterval > 0) {
        isTouchEnabled = false;
        std::weak_ptr<ButtonLayer> weak = std::static_pointer_cast<ButtonLayer>(self);
        scheduleOnce(
            [weak] {
                if (auto b = weak.lock()) b->isTouchEnabled = true;
            },
            minClickInterval);
    }
    if (dimOnPress) native::Utils::sharedUtils().setColorDim(this, false);
    // Runs before the base class sees the release, so the handler finds a dragged button where it
    // was dropped, before it glides home.
    if (doClickHandlerOnTouchEnded) click();
    SpriteLayer::touchEnded(world);
}
