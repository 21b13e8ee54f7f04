// A tool the player picks up from a bench and drags over the lady: held above everything
// else, maybe grown and tilted, tracking its working tip (the tool point), and gliding home
// on release. What it does while held comes from the action lists the scene fills.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/sprite_layer.h"

class BenchLayer;
class Scribble;

constexpr int TOOL_MAX_ZORDER = 100860;

class ToolLayer : public ButtonLayer {
  public:
    // Called with the tool and the touch point in world coordinates.
    using Action = std::function<void(ToolLayer*, eng::Vec2)>;
    using Options = std::function<void(ToolLayer&)>;

    // The options set any field of the tool or its bases before pick-up is wired.
    static std::shared_ptr<ToolLayer> create(const std::string& image, const Options& options = {});
    ToolLayer();
    const char* className() const override { return "ToolLayer"; }

    bool canPickUp = true;
    float scaleOnPickUp = 1;
    float rotateOnPickUp = 0;  // degrees, clockwise
    double pickUpAnimationDuraton = 0.2;
    // The state shown while held, usually ButtonState::pickup with its own sprite.
    std::optional<ButtonState> spriteStateOnPickUp;
    eng::Vec2 toolPointLocal;
    eng::Vec2 toolPoint;
    std::weak_ptr<BenchLayer> benchParent;

    // Kept on the tool by the behaviours of config_tools.
    std::shared_ptr<Scribble> scribblePainter;
    int loopSoundHandle = 0;
    bool playingSoundInside = false;
    int soundOnPickupHandle = 0;
    int soundOnPickupHandle1 = 0;
    bool playEndSound = false;
    bool oneOffSoundOnFirstPickup = false;
    bool oneOffSoundOnFirstPutdown = false;

    void addTouchBeganAction(Action a) { beganActions_.push_back(std::move(a)); }
    void addTouchMovedAction(Action a) { movedActions_.push_back(std::move(a)); }
    void addTouchEndedAction(Action a) { endedActions_.push_back(std::move(a)); }
    void updateToolPoint(float x, float y);

  protected:
    bool touchBegan(eng::Vec2 world) override;
    void touchMoved(eng::Vec2 world) override;
    void touchEnded(eng::Vec2 world) override;

  private:
    void run(const std::vector<Action>& list, eng::Vec2 world);

    std::vector<Action> beganActions_, movedActions_, endedActions_;
    int restZOrder_ = 0;
    eng::ActionPtr pickUpTurn_;
};
using ToolLayerPtr = std::shared_ptr<ToolLayer>;
