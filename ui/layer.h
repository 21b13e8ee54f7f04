// The base of every screen element that takes part in touch handling: a responder
// chain by touch priority and hit test, layout lists, lifecycle operations that a
// scene may replace, the Android back key, and actions run while touches are ignored.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/sprite.h"

constexpr int MAX_TOUCH_PRIORITY = 99999999;
// The least a finger's touch area may be, in design units of the canvas (the usual 44 points on
// a 640-wide frame): a smaller picture takes touches in a margin around it that makes it so.
constexpr float TOUCH_MIN_SIZE = 88;

class Layer;
using LayerPtr = std::shared_ptr<Layer>;

// One record of a layout list.
struct LayoutEntry {
    std::function<LayerPtr()> cls;  // the class's create
    std::optional<std::string> image;
    std::optional<std::string> spriteFrameName;
    std::optional<float> width, height;
    float x = 0, y = 0;
    std::optional<eng::Color3B> color;
    std::optional<bool> visible;
    std::optional<float> scale;
    int z = 0;
    int tag = -1;
    int touch = -1;  // touch priority; negative keeps the element out of touch dispatch
    std::function<void(Layer&)> attributes;
    std::vector<LayoutEntry> layout;
};

class Layer : public eng::Node {
  public:
    static LayerPtr create();
    Layer();
    const char* className() const override { return "Layer"; }

    // --- fields ---
    bool isTouchEnabled = false;
    bool swallowTouch = true;
    float touchHitScaleX = 1, touchHitScaleY = 1;
    eng::Vec2 touchHitOffset;
    // The least size of the touch area (world units), 0 for the hit box as it is. Pictures
    // (sprite layers and buttons) have TOUCH_MIN_SIZE.
    float touchMinSize = 0;
    bool touchThroughTransparent = false;
    bool touchThroughTransparentStrict = false;
    std::vector<std::weak_ptr<Layer>> touchResponders;
    std::weak_ptr<Layer> touchDispatcher;
    bool touchHasBegan = false;
    std::optional<int> oldTouchPriority;
    // Handlers: began answers whether the touch is taken.
    std::function<bool(Layer*, eng::Vec2)> touchBeganHandler;
    std::function<void(Layer*, eng::Vec2)> touchMovedHandler;
    std::function<void(Layer*, eng::Vec2)> touchEndedHandler;
    std::function<void(Layer*)> tapHandler;
    eng::ActionPtr _actionRunningSafe;
    std::optional<bool> _origIsTouchEnabled;
    // A popup on its way out: from the moment it begins to close it takes no new touch (one
    // that lands on it reaches nothing), and nothing pressed in it clicks any more.
    bool closing = false;
    // This layer, or one it sits in, is closing.
    bool withinClosing() const;

    // --- operations a single instance may replace: when set, called instead ---
    std::function<bool(eng::TouchPhase, eng::Vec2)> onTouchReplacement;
    std::function<bool(eng::Vec2)> onTouchBeganReplacement;
    std::function<void(eng::Vec2)> onTouchMovedReplacement;
    std::function<void(eng::Vec2)> onTouchEndedReplacement;
    std::function<void()> onEnterOp, onExitOp, onEnterTransitionFinishOp, onExitTransitionStartOp,
        onCleanupOp;

    // --- layout ---
    void layout(const std::vector<LayoutEntry>& entries);

    // --- touches ---
    int getTouchPriority() const { return touchPriority_; }
    void setTouchPriority(int p);
    virtual bool touchHit(eng::Vec2 world);
    // Within the touch area: the hit box grown to touchMinSize (a layer that lets touches
    // through: any of its responders' areas). The strict pixel test has no margin.
    bool touchNear(eng::Vec2 world);
    // The hit box grown to touchMinSize, in world coordinates.
    eng::Rect touchArea() const;
    // The responder a press at the point is given to: the first whose hit box holds it; when
    // none does, of the highest priority whose touch areas hold it, the one nearest its centre.
    LayerPtr responderFor(eng::Vec2 world) const;
    // Dispatches one phase; for "began" the answer says whether the touch is taken.
    bool onTouch(eng::TouchPhase phase, eng::Vec2 world);
    bool onTouchBegan(eng::Vec2 world);
    void onTouchMoved(eng::Vec2 world);
    void onTouchEnded(eng::Vec2 world);
    // The class's own behaviour, for a replacement that runs it as well.
    bool classTouchBegan(eng::Vec2 world) { return touchBegan(world); }
    void classTouchEnded(eng::Vec2 world) { touchEnded(world); }
    void addToTouchResponders(const LayerPtr& element);
    // Adds the element as a child and as a responder with the touch priority.
    void addTouchChild(const LayerPtr& element, int z, int tag, int touchPriority);
    void removeFromTouchResponders(const LayerPtr& element);
    void removeAllTouchResponders();
    void reorderTouchResponders();
    // Live responders in list order.
    std::vector<LayerPtr> responders() const;
    // Makes this layer the platform's target for single touches (or stops it).
    void enableTouchDispatching(bool on);
    // Android only: the back key opens the quit dialog.
    void enableKeypadHandling(bool on);
    // Drops a touch this layer still believes is down: its flag and the priority it was raised
    // to. Every layer of a scene that starts does this, so that a layer kept between visits
    // (the made-up face) never brings a finger from its last scene.
    void forgetTouch();
    static void setGlobalTouchIntercepted(bool v);
    static bool isGlobalTouchIntercepted();

    // Runs the action while the element ignores hit tests; answers the running action.
    eng::ActionPtr runActionSafe(const eng::IntervalPtr& action);

    // --- node events ---
    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void cleanup() override;

  protected:
    // The class's own behaviour behind the replaceable operations.
    virtual bool dispatchTouch(eng::TouchPhase phase, eng::Vec2 world);
    virtual bool touchBegan(eng::Vec2 world);
    virtual void touchMoved(eng::Vec2 world);
    virtual void touchEnded(eng::Vec2 world);
    // Layout step 3: a sprite layer takes the entry's picture.
    virtual void takeLayoutSprite(const std::shared_ptr<eng::Sprite>&) {}

  private:
    // Dispatch's "began", once the layer has let the touch in.
    bool dispatchBegan(eng::Vec2 world);
    int touchPriority_ = 0;
    // The layer is its scene's touch target; it takes the platform's touches again whenever
    // its scene starts, even when another scene was built meanwhile.
    bool touchTarget_ = false;
};

// Finds a descendant by a path of tags ({3, 12} is child 3, then its child 12).
eng::NodePtr childByTags(const eng::NodePtr& root, std::initializer_list<int> tags);
