/*
 * Builds elements from layout tables and carries touches down through nested layers. A touch
 * enters at onTouch and goes on to dispatchTouch; on a press, responderFor picks one child, which
 * is raised to MAX_TOUCH_PRIORITY so that moves and the end reach it wherever the finger goes, and
 * is put back to its old priority afterwards. What no responder swallows falls to the layer's own
 * handlers. Responder lists and dispatcher links are weak, so being a responder does not keep a
 * child alive.
 */
#include "ui/layer.h"

#include <algorithm>

#include "native/utils.h"
#include "shell/common.h"
#include "ui/questions.h"

namespace {
// One flag for the whole program. Dispatching a new press or a later phase clears it, so a value
// set by a handler lasts only until the next such event.
bool g_touchIntercepted = false;
}

LayerPtr Layer::create() {
    return std::make_shared<Layer>();
}

Layer::Layer() {
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);
    setContentSize(eng::Director::get().visibleSize());
}

void Layer::setGlobalTouchIntercepted(bool v) {
    g_touchIntercepted = v;
}
bool Layer::isGlobalTouchIntercepted() {
    return g_touchIntercepted;
}

// ---- layout ----

void Layer::layout(const std::vector<LayoutEntry>& entries) {
    for (const auto& e : entries) {
        // An entry without a factory, or whose factory returns null, is skipped together with its
        // nested layout.
        if (!e.cls) continue;
        LayerPtr el = e.cls();
        if (!el) continue;
        std::shared_ptr<eng::Sprite> sprite;
        if (e.image)
            sprite = eng::Sprite::create(*e.image);
        else if (e.spriteFrameName)
            sprite = eng::Sprite::createWithSpriteFrameName(*e.spriteFrameName);
        if (sprite) el->takeLayoutSprite(sprite);
        // Comes after the sprite so that an explicit size has the last word, and before the
        // position, which depends on the size. It takes both width and height; one alone is
        // ignored.
        if (e.width && e.height) el->setContentSize(eng::Size(*e.width, *e.height));
        eng::Size cs = el->getContentSize();
        // The table gives the lower left corner and the element is placed by its centre: x 100
        // with width 40 becomes 120. The scale set further down is not counted.
        el->setPosition(e.x + cs.width / 2, e.y + cs.height / 2);
        if (e.color) el->setColor(*e.color);
        if (e.visible) el->setVisible(*e.visible);
        if (e.scale) el->setScale(*e.scale);
        addChild(el, e.z, e.tag);
        // A negative touch value means the element takes no part in touches. Otherwise the
        // priority is set first, because adding uses it to find the place in the list.
        if (e.touch >= 0) {
            el->setTouchPriority(e.touch);
            addToTouchResponders(el);
        }
        // Runs once the element is in the tree, so it can override what the entry set and reach
        // the parent, but the nested children do not exist yet.
        if (e.attributes) e.attributes(*el);
        if (!e.layout.empty()) el->layout(e.layout);
    }
}

// ---- responders ----

void Layer::setTouchPriority(int p) {
    if (p == touchPriority_) return;
    touchPriority_ = p;
    // The dispatcher's list must stay sorted from high to low, which responderFor and
    // addToTouchResponders rely on.
    if (auto d = touchDispatcher.lock()) d->reorderTouchResponders();
}

void Layer::addToTouchResponders(const LayerPtr& el) {
    if (!el) return;
    // Removing the element first makes adding it twice a move, not a duplicate; dead entries go at
    // the same time.
    touchResponders.erase(std::remove_if(touchResponders.begin(), touchResponders.end(),
                                         [&](const std::weak_ptr<Layer>& w) {
                                             auto p = w.lock();
                                             return !p || p == el;
                                         }),
                          touchResponders.end());
    el->isTouchEnabled = true;
    el->touchDispatcher = std::static_pointer_cast<Layer>(shared_from_this());
    // Finds the first entry of equal or lower priority, so the newest of equals is asked first:
    // adding a 3 to 5, 3, 3 gives 5, new 3, 3, 3.
    auto it = std::find_if(touchResponders.begin(), touchResponders.end(),
                           [&](const std::weak_ptr<Layer>& w) {
                               auto p = w.lock();
                               return p && p->getTouchPriority() <= el->getTouchPriority();
                           });
    touchResponders.insert(it, el);
}

void Layer::addTouchChild(const LayerPtr& element, int z, int tag, int touchPriority) {
    if (!element) return;
    addChild(element, z, tag);
    element->setTouchPriority(touchPriority);
    addToTouchResponders(element);
}

void Layer::removeFromTouchResponders(const LayerPtr& el) {
    if (!el) return;
    el->isTouchEnabled = false;
    el->touchDispatcher.reset();
    touchResponders.erase(std::remove_if(touchResponders.begin(), touchResponders.end(),
                                         [&](const std::weak_ptr<Layer>& w) {
                                             auto p = w.lock();
                                             return !p || p == el;
                                         }),
                          touchResponders.end());
}

// Only empties the list: unlike removeFromTouchResponders, it leaves the children's isTouchEnabled
// and touchDispatcher as they are.
void Layer::removeAllTouchResponders() {
    touchResponders.clear();
}

void Layer::reorderTouchResponders() {
    // Dead entries have to go before the sort, whose comparison uses the locked pointers
    // unchecked.
    touchResponders.erase(std::remove_if(touchResponders.begin(), touchResponders.end(),
                                         [](const std::weak_ptr<Layer>& w) { return w.expired(); }),
                          touchResponders.end());
    // Stable, so equals keep their order. A responder coming back from MAX_TOUCH_PRIORITY was at
    // the front and therefore lands ahead of its equals.
    std::stable_sort(touchResponders.begin(), touchResponders.end(),
                     [](const std::weak_ptr<Layer>& a, const std::weak_ptr<Layer>& b) {
                         return a.lock()->getTouchPriority() > b.lock()->getTouchPriority();
                     });
}

// A snapshot of strong pointers: handlers may reorder the list or remove children while a caller
// loops over it.
std::vector<LayerPtr> Layer::responders() const {
    std::vector<LayerPtr> out;
    for (auto& w : touchResponders)
        if (auto p = w.lock()) out.push_back(p);
    return out;
}

// ---- hit test and dispatch ----

bool Layer::touchHit(eng::Vec2 world) {
    if (!isTouchEnabled || !isVisible()) return false;
    eng::Size s = getContentSize();
    // The box grows evenly about the element and is then shifted by the offset: width 100 at scale
    // 1.2 gives 120, from -10 to 110.
    float w = s.width * touchHitScaleX, h = s.height * touchHitScaleY;
    float x0 = -(w - s.width) / 2 + touchHitOffset.x, y0 = -(h - s.height) / 2 + touchHitOffset.y;
    eng::Vec2 p = convertToNodeSpace(world);
    if (p.x < x0 || p.x > x0 + w || p.y < y0 || p.y > y0 + h) return false;
    if (touchThroughTransparentStrict) return !native::Utils::transparentHitTest(this, p);
    // Such a layer counts as hit only where one of its own responders is, so touches in its gaps
    // go to whatever lies below.
    if (touchThroughTransparent) {
        for (auto& r : responders())
            if (r->touchHit(world)) return true;
        return false;
    }
    return true;
}

eng::Rect Layer::touchArea() const {
    eng::Size s = getContentSize();
    float w = s.width * touchHitScaleX, h = s.height * touchHitScaleY;
    float x0 = -(w - s.width) / 2 + touchHitOffset.x, y0 = -(h - s.height) / 2 + touchHitOffset.y;
    // All four corners are converted because the element may be rotated; the result is the upright
    // box around them, which can be larger than the element.
    eng::Vec2 c[4] = {convertToWorldSpace({x0, y0}), convertToWorldSpace({x0 + w, y0}),
                      convertToWorldSpace({x0, y0 + h}), convertToWorldSpace({x0 + w, y0 + h})};
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const eng::Vec2& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    if (touchMinSize > 0 && !touchThroughTransparentStrict) {
        // Half of what is missing is added on each side: 30 wide with a minimum of 44 grows by 7
        // left and right. An element already large enough grows by 0.
        float grow = std::max(0.0f, touchMinSize - (maxX - minX)) / 2;
        minX -= grow;
        maxX += grow;
        grow = std::max(0.0f, touchMinSize - (maxY - minY)) / 2;
        minY -= grow;
        maxY += grow;
    }
    return eng::Rect(minX, minY, maxX - minX, maxY - minY);
}

bool Layer::touchNear(eng::Vec2 world) {
    if (!isTouchEnabled || !isVisible()) return false;
    if (touchThroughTransparent) {
        for (auto& r : responders())
            if (r->touchNear(world)) return true;
        return false;
    }
    // With no minimum size, or with the strict pixel test, there is no margin and near means hit.
    if (touchMinSize <= 0 || touchThroughTransparentStrict) return touchHit(world);
    return touchArea().containsPoint(world);
}

LayerPtr Layer::responderFor(eng::Vec2 world) const {
    auto rs = responders();
    // Exact hits come first, in list order, so a margin never takes a touch from a picture that is
    // under the finger.
    for (auto& r : rs)
        if (r->touchHit(world)) return r;
    LayerPtr best;
    float bestDistance = 0;
    for (auto& r : rs) {
        // The list runs from high to low priority, so once a candidate is found, lower ones cannot
        // win; among equals the nearest centre does.
        if (best && r->getTouchPriority() < best->getTouchPriority()) break;
        if (!r->touchNear(world)) continue;
        eng::Rect a = r->touchArea();
        float dx = world.x - (a.origin.x + a.size.width / 2),
              dy = world.y - (a.origin.y + a.size.height / 2);
        // The squared distance is enough for comparing.
        float d = dx * dx + dy * dy;
        if (!best || d < bestDistance) {
            best = r;
            bestDistance = d;
        }
    }
    return best;
}

bool Layer::withinClosing() const {
    // Starts with this layer itself and passes over ancestors that are plain nodes.
    for (const eng::Node* n = this; n; n = n->getParent())
        if (auto* l = dynamic_cast<const Layer*>(n); l && l->closing) return true;
    return false;
}

bool Layer::onTouch(eng::TouchPhase phase, eng::Vec2 world) {
    // Swallowed, not passed on: what lies beneath a closing popup is not touched either.
    if (closing) return phase != eng::TouchPhase::Began;
    if (onTouchReplacement) {
        // Called through a copy, because the function may replace or clear the member while it
        // runs. The handlers below do the same.
        auto fn = onTouchReplacement;
        return fn(phase, world);
    }
    return dispatchTouch(phase, world);
}

bool Layer::dispatchTouch(eng::TouchPhase phase, eng::Vec2 world) {
    using eng::TouchPhase;
    if (G::isAndroid && G::isBackground) {
        cclog("++++++ discard touch events when application is in background ++++++");
        return false;
    }
    // Keeps this layer alive until the dispatch is over, even if a handler removes it from the
    // tree.
    auto self = std::static_pointer_cast<Layer>(shared_from_this());
    if (phase == TouchPhase::Began) {
        // A second press while one is down is refused. If the touch was marked as intercepted, the
        // first press is ended here too, so that the layer is free for the next one.
        if (touchHasBegan) {
            if (g_touchIntercepted) onTouch(TouchPhase::Ended, world);
            return false;
        }
        touchHasBegan = true;
        // A touch that nobody takes never sends its end: it leaves nothing down.
        bool taken = dispatchBegan(world);
        if (!taken) touchHasBegan = false;
        return taken;
    } else if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        // An end without a press, for instance after forgetTouch, is reported as handled but
        // reaches no handler.
        if (!touchHasBegan) return true;
        touchHasBegan = false;
    }
    g_touchIntercepted = false;
    bool ending = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    for (auto& r : responders()) {
        if (r->getTouchPriority() != MAX_TOUCH_PRIORITY) continue;
        bool result = r->onTouch(phase, world);
        // Restored only after the responder has seen the end; 0 stands in if no old priority was
        // recorded.
        if (ending) r->setTouchPriority(r->oldTouchPriority.value_or(0));
        // A responder that does not swallow lets the touch go on to other owners and then to this
        // layer's own handlers.
        if (r->swallowTouch) return result;
    }
    if (phase == TouchPhase::Moved) {
        onTouchMoved(world);
    } else {
        onTouchEnded(world);
    }
    return true;
}

bool Layer::dispatchBegan(eng::Vec2 world) {
    g_touchIntercepted = false;
    // A press on a picture reaches it; one beside every picture, the one whose margin holds it.
    LayerPtr pressed = responderFor(world);
    for (auto& r : responders()) {
        // A responder already at the top priority gets the press without any hit test.
        bool owns = r->getTouchPriority() == MAX_TOUCH_PRIORITY;
        if (!owns) {
            if (r != pressed) continue;
            // Must be recorded before the raise. Raising reorders the live list, but this loop
            // walks a snapshot.
            r->oldTouchPriority = r->getTouchPriority();
            r->setTouchPriority(MAX_TOUCH_PRIORITY);
        }
        bool result = r->onTouch(eng::TouchPhase::Began, world);
        // A responder that refuses the touch does not own it.
        if (!result && !owns) r->setTouchPriority(r->oldTouchPriority.value_or(0));
        // A responder that swallows ends the search even when it refused the press, so this
        // layer's own handler is not asked.
        if (r->swallowTouch) return result;
    }
    return onTouchBegan(world);
}

// Clears a press whose end never arrived; otherwise the layer would refuse the next press and keep
// its raised priority.
void Layer::forgetTouch() {
    touchHasBegan = false;
    if (getTouchPriority() == MAX_TOUCH_PRIORITY) setTouchPriority(oldTouchPriority.value_or(0));
}

bool Layer::onTouchBegan(eng::Vec2 w) {
    if (onTouchBeganReplacement) {
        auto fn = onTouchBeganReplacement;
        return fn(w);
    }
    return touchBegan(w);
}
void Layer::onTouchMoved(eng::Vec2 w) {
    if (onTouchMovedReplacement) {
        auto fn = onTouchMovedReplacement;
        fn(w);
        return;
    }
    touchMoved(w);
}
void Layer::onTouchEnded(eng::Vec2 w) {
    if (onTouchEndedReplacement) {
        auto fn = onTouchEndedReplacement;
        fn(w);
        return;
    }
    touchEnded(w);
}

bool Layer::touchBegan(eng::Vec2 w) {
    if (touchBeganHandler) {
        auto fn = touchBeganHandler;
        return fn(this, w);
    }
    return true;
}

void Layer::touchMoved(eng::Vec2 w) {
    if (touchMovedHandler) {
        auto fn = touchMovedHandler;
        fn(this, w);
    }
}

void Layer::touchEnded(eng::Vec2 w) {
    auto self = shared_from_this();  // a handler may remove this element
    if (touchEndedHandler) {
        auto fn = touchEndedHandler;
        fn(this, w);
    }
    // Comes after touchEndedHandler; self keeps the members readable if that handler removed the
    // element.
    if (tapHandler) {
        auto fn = tapHandler;
        fn(this);
    }
}

void Layer::enableTouchDispatching(bool on) {
    auto& d = eng::Director::get();
    // Remembered so that onEnter can register the layer again when its scene starts.
    touchTarget_ = on;
    if (!on) {
        d.clearTouchTarget(this);
        return;
    }
    std::weak_ptr<Layer> weak = std::static_pointer_cast<Layer>(shared_from_this());
    d.setTouchTarget(shared_from_this(), [weak](eng::TouchPhase p, eng::Vec2 w) {
        auto l = weak.lock();
        return l ? l->onTouch(p, w) : false;
    });
}

void Layer::enableKeypadHandling(bool on) {
    if (!G::hasBackKey()) return;
    auto& d = eng::Director::get();
    if (!on) {
        d.clearKeyHandler(this);
        return;
    }
    d.setKeyHandler(shared_from_this(), [](const std::string& key) {
        if (key != "backClicked") return;
        questions::ask(questions::Question::Quit, [](const std::string& answer) {
            if (answer == "alertViewYes") eng::Director::get().end();
        });
    });
}

eng::ActionPtr Layer::runActionSafe(const eng::IntervalPtr& action) {
    // The stopped action never reaches its closing callback, so touches are restored here. Without
    // this the line below would record the temporary false, and the element would stay untouchable
    // after the new action.
    if (_actionRunningSafe) {
        stopAction(_actionRunningSafe);
        _actionRunningSafe.reset();
        if (_origIsTouchEnabled) isTouchEnabled = *_origIsTouchEnabled;
    }
    _origIsTouchEnabled = isTouchEnabled;
    isTouchEnabled = false;
    std::weak_ptr<Layer> weak = std::static_pointer_cast<Layer>(shared_from_this());
    // Puts back the recorded value instead of plain true, so an element that was disabled before
    // stays disabled.
    auto seq = eng::Sequence({action, eng::CallFunc([weak] {
                                  auto l = weak.lock();
                                  if (!l) return;
                                  if (l->_origIsTouchEnabled)
                                      l->isTouchEnabled = *l->_origIsTouchEnabled;
                                  l->_actionRunningSafe.reset();
                              })});
    _actionRunningSafe = seq;
    return runAction(seq);
}

// ---- node events ----

void Layer::onEnter() {
    // A press left open when the scene was last shown must not block the first new one, and the
    // touch target is claimed again for this scene.
    if (eng::Director::get().isStartingScene()) {
        forgetTouch();
        if (touchTarget_) enableTouchDispatching(true);
    }
    Node::onEnter();
    if (onEnterOp) onEnterOp();
}
void Layer::onExit() {
    Node::onExit();
    if (onExitOp) onExitOp();
}
void Layer::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (onEnterTransitionFinishOp) onEnterTransitionFinishOp();
}
void Layer::onExitTransitionDidStart() {
    Node::onExitTransitionDidStart();
    if (onExitTransitionStartOp) onExitTransitionStartOp();
}
void Layer::cleanup() {
    Node::cleanup();
    if (onCleanupOp) onCleanupOp();
}

// Follows one tag per level: {3, 7} gives child 7 of child 3. A missing step or a null root gives
// null, and an empty list gives the root itself.
eng::NodePtr childByTags(const eng::NodePtr& root, std::initializer_list<int> tags) {
    eng::NodePtr n = root;
    for (int t : tags) {
        if (!n) return nullptr;
        n = n->getChildByTag(t);
    }
    return n;
}
