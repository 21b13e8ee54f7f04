/*
 * Builds a draggable tool and wraps the button's touch handling in what holding adds: shadow,
 * picture, scale, tilt, draw order and action lists. Touch down saves the resting z-order, which
 * release puts back. In each phase the tool point is recomputed just before that phase's actions
 * run, so they can read it from the tool. The base handler runs before the actions on touch down,
 * but after them on move and release.
 */
#include "ui/tool_layer.h"

#include <cmath>

#include "engine/action.h"
#include "ui/scribble.h"
#include "ui/scroll_layer.h"

std::shared_ptr<ToolLayer> ToolLayer::create(const std::string& image, const Options& options) {
    auto t = std::make_shared<ToolLayer>();
    t->setStateSprite(image, ButtonState::normal);
    t->setState(ButtonState::normal);
    eng::Size cs = t->getContentSize();
    // Set before the options run, so the centre is only a default they can replace.
    t->toolPointLocal = eng::Vec2(cs.width / 2, cs.height / 2);
    if (options) options(*t);
    if (t->canPickUp) {
        t->moveOnTouch = true;
        t->restoreOnTouchEnded = true;
    }
    return t;
}

ToolLayer::ToolLayer() {
    // A tool is held, not pressed: no bounce, no state flip, no dimming.
    enableOnTouchAnimation = false;
    enableAutoState = false;
    dimOnPress = false;
}

// Takes the touch's offset from toolPointLocal, turns it by the full pick-up tilt, scales it and
// subtracts it from the touch. Untilted at scale 2, a touch at (100, 100) that falls on node point
// (30, 20), with toolPointLocal (10, 50), gives diff (40, -60) and toolPoint (60, 160).
void ToolLayer::updateToolPoint(float x, float y) {
    float a = eng::degToRad(-rotateOnPickUp);
    float s = std::sin(a), c = std::cos(a);
    eng::Vec2 p = convertToNodeSpace(eng::Vec2(x, y));
    eng::Vec2 t = toolPointLocal;
    eng::Vec2 pr(p.x * c - p.y * s, p.x * s + p.y * c);
    eng::Vec2 tr(t.x * c - t.y * s, t.x * s + t.y * c);
    eng::Vec2 diff((pr.x - tr.x) * getScaleX(), (pr.y - tr.y) * getScaleY());
    toolPoint = eng::Vec2(x, y) - diff;
}

void ToolLayer::run(const std::vector<Action>& list, eng::Vec2 world) {
    // By index and by copy: an action may add actions or drop the tool.
    for (size_t i = 0; i < list.size(); ++i) {
        Action a = list[i];
        if (a) a(this, world);
    }
}

bool ToolLayer::touchBegan(eng::Vec2 world) {
    // Keeps the tool alive to the end of the handler, even if an action drops the last other
    // reference.
    auto self = shared_from_this();
    auto bench = benchParent.lock();
    if (bench) bench->toggleToolShadow(getTag(), false);
    if (spriteStateOnPickUp) setState(*spriteStateOnPickUp);
    if (scaleOnPickUp != 1) setScale(scaleOnPickUp);
    restZOrder_ = getLocalZOrder();
    setLocalZOrder(TOOL_MAX_ZORDER);
    bool taken = ButtonLayer::touchBegan(world);
    updateToolPoint(world.x, world.y);
    run(beganActions_, world);
    if (rotateOnPickUp != 0) {
        if (pickUpTurn_) stopAction(pickUpTurn_);
        pickUpTurn_ = runAction(eng::RotateTo(pickUpAnimationDuraton, rotateOnPickUp));
    }
    return taken;
}

void ToolLayer::touchMoved(eng::Vec2 world) {
    auto self = shared_from_this();
    // The actions see the tool point where the tool was before this move.
    updateToolPoint(world.x, world.y);
    run(movedActions_, world);
    ButtonLayer::touchMoved(world);
}

void ToolLayer::touchEnded(eng::Vec2 world) {
    auto self = shared_from_this();
    if (spriteStateOnPickUp) setState(ButtonState::normal);
    if (scaleOnPickUp != 1 || rotateOnPickUp != 0) {
        // A release before the pick-up turn ends would otherwise leave two rotations pulling
        // towards different angles.
        if (pickUpTurn_) stopAction(pickUpTurn_);
        pickUpTurn_.reset();
        runAction(eng::Spawn(
            {eng::ScaleTo(pickUpAnimationDuraton, 1), eng::RotateTo(pickUpAnimationDuraton, 0)}));
    }
    if (auto bench = benchParent.lock()) bench->toggleToolShadow(getTag(), true);
    setLocalZOrder(restZOrder_);
    updateToolPoint(world.x, world.y);
    run(endedActions_, world);
    ButtonLayer::touchEnded(world);
}
