#include "ui/tool_layer.h"

#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "ui/scribble.h"
#include "ui/scroll_layer.h"

std::shared_ptr<ToolLayer> ToolLayer::create(const std::string& image, const Options& options) {
    auto t = std::make_shared<ToolLayer>();
    t->setStateSprite(image, "normal");
    t->setState("normal");
    eng::Size cs = t->getContentSize();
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

bool ToolLayer::isButtonState(const std::string& s) {
    return s == "normal" || s == "selected" || s == "disabled";
}

void ToolLayer::setStateSprite(const std::string& image, const std::string& state) {
    setStateSprite(eng::Sprite::create(image), state);
}

void ToolLayer::setStateSprite(const eng::SpritePtr& sprite, const std::string& state) {
    if (isButtonState(state)) {
        ButtonLayer::setStateSprite(sprite, state);
        return;
    }
    if (!sprite) return;
    auto it = extraStates_.find(state);
    eng::SpritePtr prev = it != extraStates_.end() ? it->second : nullptr;
    eng::Vec2 pos = normalSprite ? normalSprite->getPosition()
                                 : eng::Vec2(sprite->getContentSize().width / 2,
                                             sprite->getContentSize().height / 2);
    int z = prev ? prev->getLocalZOrder() : 0;
    bool visible = prev ? prev->isVisible() : false;
    if (prev) removeChild(prev);
    sprite->setPosition(pos);
    sprite->setVisible(visible);
    addChild(sprite, z);
    extraStates_[state] = sprite;
    if (std::find(_states.begin(), _states.end(), state) == _states.end()) _states.push_back(state);
}

eng::SpritePtr ToolLayer::stateSprite(const std::string& state) const {
    if (isButtonState(state)) return ButtonLayer::stateSprite(state);
    auto it = extraStates_.find(state);
    return it != extraStates_.end() ? it->second : nullptr;
}

const std::string& ToolLayer::currentState() const {
    return extraShown_.empty() ? ButtonLayer::currentState() : extraShown_;
}

void ToolLayer::setState(const std::string& state) {
    eng::SpritePtr s = stateSprite(state);
    if (!s) return;
    if (isButtonState(state)) {
        for (auto& [name, sprite] : extraStates_) sprite->setVisible(false);
        extraShown_.clear();
        ButtonLayer::setState(state);
        return;
    }
    for (const char* name : {"normal", "selected", "disabled"})
        if (auto b = ButtonLayer::stateSprite(name)) b->setVisible(false);
    for (auto& [name, sprite] : extraStates_) sprite->setVisible(name == state);
    eng::Size cs = s->getContentSize();
    setContentSize(cs);
    s->setPosition(cs.width / 2, cs.height / 2);
    extraShown_ = state;
}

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
    if (spriteStateOnPickUp) setState("normal");
    if (scaleOnPickUp != 1 || rotateOnPickUp != 0) {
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
