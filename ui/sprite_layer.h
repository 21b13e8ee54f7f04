// A touch layer that shows one sprite, positioned by its centre, that can follow the
// finger while it is dragged; and the button built on it.
#pragma once
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/sprite.h"
#include "ui/layer.h"

class SpriteLayer : public Layer {
  public:
    static constexpr int SPRITE_TAG = 10086;
    static std::shared_ptr<SpriteLayer> create();
    static std::shared_ptr<SpriteLayer> create(const std::string& image);
    static std::shared_ptr<SpriteLayer> create(const eng::SpritePtr& sprite);
    static std::shared_ptr<SpriteLayer> create(float width, float height);
    SpriteLayer();
    const char* className() const override { return "SpriteLayer"; }

    bool autosize = true;
    bool moveOnTouch = false;
    bool moveOnTouchAutoCenter = false;
    eng::Vec2 moveOnTouchCenterOffset;
    bool restoreOnTouchEnded = false;
    std::optional<eng::Rect> moveBounds;  // world coordinates
    std::optional<eng::Vec2> touchOffset;
    std::optional<eng::Vec2> originalPosition;

    void setSprite(const eng::SpritePtr& sprite);
    void setSprite(const std::string& image);
    eng::SpritePtr getSprite() const;

  protected:
    bool touchBegan(eng::Vec2 world) override;
    void touchMoved(eng::Vec2 world) override;
    void touchEnded(eng::Vec2 world) override;
    void takeLayoutSprite(const eng::SpritePtr& sprite) override;
};
using SpriteLayerPtr = std::shared_ptr<SpriteLayer>;

// What a button shows: its normal, selected (pressed or switched on) and disabled pictures,
// and for a tool the picture it shows while held.
enum class ButtonState { normal, selected, disabled, pickup };
const char* buttonStateName(ButtonState state);
std::ostream& operator<<(std::ostream& out, ButtonState state);

class ButtonLayer : public SpriteLayer {
  public:
    // The class-wide touch sound copied into every button when it is made; scenes set
    // it just before building their controls and clear it right after.
    static std::optional<std::string> classDefaultTouchSound;

    static std::shared_ptr<ButtonLayer> create(
        const std::optional<std::string>& normal = std::nullopt,
        const std::optional<std::string>& selected = std::nullopt,
        const std::optional<std::string>& disabled = std::nullopt);
    ButtonLayer();
    const char* className() const override { return "ButtonLayer"; }

    bool dimOnPress = true;
    bool enableOnTouchAnimation = true;
    bool doClickHandlerOnTouchEnded = false;
    // The click handler runs when the touch begins, at every press, while the press animation
    // plays on its own: presses that must count in the order they were made (the grown-ups'
    // gate) do not wait for their bounce.
    bool doClickHandlerOnTouchBegan = false;
    bool enableAutoState = false;
    double minClickInterval = 0;
    std::function<void(ButtonLayer*)> clickHandler;
    std::optional<std::string> touchSound;
    std::optional<std::string> defaultTouchSound;
    std::vector<ButtonState> _states;  // the states that have a sprite, in the order they got it
    eng::SpritePtr normalSprite, selectedSprite, disabledSprite, pickupSprite;
    bool _touchAnimating = false;

    void setStateSprite(const eng::SpritePtr& sprite, ButtonState state);
    void setStateSprite(const std::string& image, ButtonState state);
    // Shows the state's sprite alone; a state without a sprite changes nothing.
    void setState(ButtonState state);
    eng::SpritePtr stateSprite(ButtonState state) const;
    ButtonState currentState() const { return state_; }
    void onTouchAnimation();
    // Calls the click handler, if set.
    void click();

  protected:
    bool touchBegan(eng::Vec2 world) override;
    void touchMoved(eng::Vec2 world) override;
    void touchEnded(eng::Vec2 world) override;
    void takeLayoutSprite(const eng::SpritePtr& sprite) override;

  private:
    eng::SpritePtr* slot(ButtonState state);
    ButtonState state_ = ButtonState::normal;
};
using ButtonLayerPtr = std::shared_ptr<ButtonLayer>;
