#include "engine/node.h"

#include <algorithm>
#include <atomic>
#include <typeindex>
#include <unordered_set>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/render.h"

namespace eng {
namespace {
std::atomic<int64_t> g_liveNodes{0};
// Only ever counts up. It settles the order of siblings with the same z: the later arrival is
// drawn on top.
uint64_t g_arrival = 0;
bool g_renderDirty = true;
// True from the start, so that the whole frame counts as changed before the first clear.
bool g_renderDirtyFull = true;
std::vector<Rect> g_dirtyRects;
// Changed rectangles are kept apart while they are few and far from each other, so that a
// button moving in one corner and a strip scrolling in another redraw two small areas, not the
// box around both.
constexpr size_t kMaxDirtyRects = 4;
// The extra area a union may cover, 1024 square units, before two rectangles are kept apart.
constexpr float kMergeSlack = 32.0f * 32.0f;

float area(const Rect& r) {
    return r.size.width * r.size.height;
}
Rect unite(const Rect& a, const Rect& b) {
    float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    float x1 = std::max(a.maxX(), b.maxX()), y1 = std::max(a.maxY(), b.maxY());
    return Rect(x0, y0, x1 - x0, y1 - y0);
}
// Classes whose nodes were seen drawing nothing of their own (plain containers).
std::unordered_set<std::type_index>& plainClasses() {
    static std::unordered_set<std::type_index> s;
    return s;
}
Node::TimerId g_nextTimer = 1;
// Sums of steps fall slightly short: ten times 0.1 adds up to just under 1, and a timer of 1
// second should still fire on the tenth.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

void markRenderDirty() {
    g_renderDirty = true;
    g_renderDirtyFull = true;
}

void markRenderDirtyRect(const Rect& r) {
    if (r.size.width <= 0 || r.size.height <= 0) return;
    Rect canvas = Director::get().viewRect();
    // What lies outside the view causes no redraw at all.
    if (!r.intersects(canvas)) return;
    g_renderDirty = true;
    // The whole frame will be drawn anyway, so single rectangles are not collected until the next
    // clear.
    if (g_renderDirtyFull) return;
    addDirtyRect(g_dirtyRects, r, kMaxDirtyRects);
}

void addDirtyRect(std::vector<Rect>& rects, Rect r, size_t maxRects) {
    // A rectangle joins one it overlaps or nearly touches (the union costs little more than
    // the two), and the union may then join others.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < rects.size(); ++i) {
            Rect u = unite(rects[i], r);
            // Two 10 x 10 boxes at x = 0 and x = 100 have a union of 110 x 10 = 1100, within 200 +
            // 1024, and join. At x = 200 the union is 2100 and they stay apart.
            if (area(u) <= area(rects[i]) + area(r) + kMergeSlack) {
                r = u;
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
                joined = true;
                // The search starts again from the front, as the grown rectangle may now reach
                // ones already passed. It ends because each join takes one out of the list.
                break;
            }
        }
    }
    rects.push_back(r);
    // Past the limit, the two whose union wastes least become one.
    while (rects.size() > maxRects) {
        // Needs at least two rectangles, so maxRects must be 1 or more. bi stays below bj, so
        // erasing bj later does not shift bi.
        size_t bi = 0, bj = 1;
        float best = 1e30f;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                float waste = area(unite(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
                if (waste < best) {
                    best = waste;
                    bi = i;
                    bj = j;
                }
            }
        rects[bi] = unite(rects[bi], rects[bj]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
    }
}

bool renderDirty() {
    return g_renderDirty;
}
bool renderDirtyFull() {
    return g_renderDirtyFull;
}
const std::vector<Rect>& renderDirtyRects() {
    return g_dirtyRects;
}
void clearRenderDirty() {
    g_renderDirty = false;
    g_renderDirtyFull = false;
    g_dirtyRects.clear();
}

std::shared_ptr<Node> Node::create() {
    return std::make_shared<Node>();
}

Node::Node() {
    ++g_liveNodes;
}

Node::~Node() {
    // A child may live on through another owner and must not point to a parent that is gone. No
    // exit or cleanup calls are made here.
    for (auto& c : children_) c->parent_ = nullptr;
    --g_liveNodes;
}

int64_t Node::liveCount() {
    return g_liveNodes.load();
}

NodePtr Node::getParentPtr() const {
    return parent_ ? parent_->shared_from_this() : nullptr;
}

void Node::addChild(const NodePtr& child) {
    // A null child gets stand-by values only to reach the full version, which turns it away.
    addChild(child, child ? child->z_ : 0, child ? child->tag_ : -1);
}
void Node::addChild(const NodePtr& child, int z) {
    addChild(child, z, child ? child->tag_ : -1);
}

void Node::addChild(const NodePtr& child, int z, int tag) {
    if (!child || child.get() == this) return;
    if (child->parent_) {
        logfmt("Node::addChild: child already has a parent, ignored");
        return;
    }
    child->parent_ = this;
    child->z_ = z;
    child->tag_ = tag;
    // A fresh number puts the child above siblings of the same z, even if it was in this tree
    // before.
    child->arrival_ = ++g_arrival;
    children_.push_back(child);
    childrenDirty_ = true;
    // In a tree that is not running, the child enters later with its parent's onEnter. Likewise
    // the second call waits for the parent if the transition is still going on. The area is marked
    // last, so that it includes what the child changed while entering.
    if (running_) {
        child->onEnter();
        if (transitionFinished_) child->onEnterTransitionDidFinish();
        markSubtree(*child);
    }
}

// Redraw where a subtree is (shown or taken away); all its clipping ancestors show, or the
// whole frame, when that is not known.
void Node::markSubtree(const Node& n) {
    Rect r;
    if (n.subtreeWorldBounds(r))
        n.markWorldRect(r);
    else
        n.markAllBelowClip();
}

namespace {
// The world box of a node's content box.
Rect worldBox(const Node& n) {
    Size s = n.getContentSize();
    Affine w = n.nodeToWorldTransform();
    // All four corners are needed, since after a rotation any of them can be the outermost.
    Vec2 pts[4] = {w.apply({0, 0}), w.apply({s.width, 0}), w.apply({0, s.height}),
                   w.apply({s.width, s.height})};
    return boundsOf(pts, 4);
}

// Unlike Rect::intersects, a shared edge alone gives false. out is written only on success and
// after the edges are computed, so it may be the same object as a or b.
bool intersect(const Rect& a, const Rect& b, Rect& out) {
    float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    if (x1 <= x0 || y1 <= y0) return false;
    out = Rect(x0, y0, x1 - x0, y1 - y0);
    return true;
}
}  // namespace

// False means that no ancestor clips. True with an empty rectangle means that the clipping boxes
// do not overlap and nothing can show; the empty result stays empty through further ancestors.
bool Node::ancestorClip(Rect& out) const {
    bool any = false;
    for (const Node* p = parent_; p; p = p->parent_) {
        if (!p->clipsChildren()) continue;
        Rect box = worldBox(*p);
        if (!any) {
            out = box;
            any = true;
        } else if (!intersect(out, box, out)) {
            out = Rect();
        }
    }
    return any;
}

void Node::markWorldRect(const Rect& world) const {
    Rect clip, shown;
    if (!ancestorClip(clip)) {
        markRenderDirtyRect(world);
        return;
    }
    if (intersect(world, clip, shown)) markRenderDirtyRect(shown);
}

void Node::markAllBelowClip() const {
    Rect clip;
    if (ancestorClip(clip))
        markRenderDirtyRect(clip);
    else
        markRenderDirty();
}

// The exit and cleanup calls run while the parent is still set, so they can look up the tree. The
// child list is left to the caller.
void Node::detachChild(const NodePtr& child, bool doCleanup) {
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (doCleanup) child->cleanup();
    child->parent_ = nullptr;
}

void Node::removeChild(const NodePtr& child, bool doCleanup) {
    if (!child || child->parent_ != this) return;
    NodePtr keep = child;  // the child may hold the last reference to itself
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Must come before detaching: the area is found through the parent's transform and the
    // clipping ancestors.
    if (running_) markSubtree(*keep);
    detachChild(keep, doCleanup);
    // Searched again because the exit calls may have changed the list, which makes the first
    // iterator useless.
    it = std::find(children_.begin(), children_.end(), keep);
    if (it != children_.end()) children_.erase(it);
}

void Node::removeFromParent(bool doCleanup) {
    if (!parent_) return;
    NodePtr self = shared_from_this();
    parent_->removeChild(self, doCleanup);
}

void Node::removeChildByTag(int tag, bool doCleanup) {
    NodePtr c = getChildByTag(tag);
    if (c) removeChild(c, doCleanup);
}

void Node::removeAllChildren(bool doCleanup) {
    std::vector<NodePtr> old;
    // Emptied first, so that exit calls can add new children without disturbing the loop; those
    // stay. The old children keep their parent pointer until each is detached, as markSubtree
    // needs it.
    old.swap(children_);
    for (auto& c : old) {
        if (running_) markSubtree(*c);
        detachChild(c, doCleanup);
    }
}

NodePtr Node::getChildByTag(int tag) const {
    for (auto& c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

void Node::sortChildrenIfNeeded() const {
    // Sorting waits until someone needs the order, so adding many children in a row costs one
    // sort.
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const NodePtr& a, const NodePtr& b) {
        if (a->z_ != b->z_) return a->z_ < b->z_;
        return a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

// The reference follows later changes to the list. Loops that run call-backs take a copy instead.
const std::vector<NodePtr>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

void Node::reorderChild(const NodePtr& child, int z) {
    if (!child || child->parent_ != this) return;
    child->changeLooks([&] {
        child->z_ = z;
        // Even with an unchanged z the child moves to the top of its equals: of A, B, C at z = 0,
        // reordering A gives B, C, A.
        child->arrival_ = ++g_arrival;
        childrenDirty_ = true;
    });
}

void Node::setLocalZOrder(int z) {
    if (parent_) {
        // The parent has to sort again. Without one the value is only stored, and addChild without
        // a z picks it up.
        parent_->reorderChild(shared_from_this(), z);
    } else {
        z_ = z;
    }
}

void Node::setPosition(Vec2 p) {
    // An equal value ends here, so setting the same position again asks for no redraw; the setters
    // below do likewise.
    if (p == position_) return;
    changeLooks([&] { position_ = p; });
}

namespace {
void grow(float& x0, float& y0, float& x1, float& y1, const Rect& r) {
    x0 = std::min(x0, r.minX());
    y0 = std::min(y0, r.minY());
    x1 = std::max(x1, r.maxX());
    y1 = std::max(y1, r.maxY());
}

// Grows the box by the subtree's world corners, however many nodes it holds; false when it
// holds a node that draws beyond its box without saying where.
bool subtreeBounds(const Node& n, const Affine& parentWorld, float& x0, float& y0, float& x1,
                   float& y1) {
    // Hidden nodes add nothing, and that is a known answer, not a failure.
    if (!n.isVisible()) return true;
    if (n.drawsOutsideBoxPublic()) {
        auto drawn = n.drawnWorldBox();
        // One node of unknown extent makes the whole answer unknown; markSubtree then falls back
        // to the clipping area or the full frame.
        if (!drawn) return false;
        if (drawn->size.width > 0 && drawn->size.height > 0) grow(x0, y0, x1, y1, *drawn);
    }
    Affine w = parentWorld * n.nodeToParentTransform();
    // What a clipping node holds shows only inside its box: the box bounds them all.
    if (n.drawsOwnBox() || n.clipsChildren()) {
        Size s = n.getContentSize();
        Vec2 pts[4] = {w.apply({0, 0}), w.apply({s.width, 0}), w.apply({0, s.height}),
                       w.apply({s.width, s.height})};
        grow(x0, y0, x1, y1, boundsOf(pts, 4));
    }
    if (n.clipsChildren()) return true;
    for (auto& c : n.getChildren())
        if (!subtreeBounds(*c, w, x0, y0, x1, y1)) return false;
    return true;
}
}  // namespace

bool Node::subtreeWorldBounds(Rect& out) const {
    Affine parentWorld = parent_ ? parent_->nodeToWorldTransform() : Affine{};
    // The box starts inside out, so the first corner sets every edge. If nothing was added x1 is
    // still below x0 and the result is an empty rectangle, which markRenderDirtyRect drops.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    // A hidden node changes nothing on screen while it stays hidden.
    if (!visible_) {
        out = Rect();
        return true;
    }
    if (!subtreeBounds(*this, parentWorld, x0, y0, x1, y1)) return false;
    out = x1 < x0 ? Rect() : Rect(x0, y0, x1 - x0, y1 - y0);
    return true;
}

void Node::setAnchorPoint(Vec2 a) {
    if (a == anchor_) return;
    changeLooks([&] { anchor_ = a; });
}
void Node::setIgnoreAnchorPointForPosition(bool v) {
    if (v == ignoreAnchor_) return;
    changeLooks([&] { ignoreAnchor_ = v; });
}
void Node::setContentSize(Size s) {
    if (s == size_) {
        // What the box shows may have changed (a new texture of the same size).
        if (running_) markSubtree(*this);
        return;
    }
    changeLooks([&] { size_ = s; });
}
void Node::setScaleXY(float sx, float sy) {
    if (sx == scaleX_ && sy == scaleY_) return;
    changeLooks([&] {
        scaleX_ = sx;
        scaleY_ = sy;
    });
}
void Node::setRotation(float deg) {
    if (deg == rotation_) return;
    changeLooks([&] { rotation_ = deg; });
}
void Node::setVisible(bool v) {
    if (v == visible_) return;
    changeLooks([&] { visible_ = v; });
}
void Node::setColor(Color3B c) {
    if (c == color_) return;
    changeLooks([&] { color_ = c; });
}
void Node::setOpacity(uint8_t o) {
    if (o == opacity_) return;
    changeLooks([&] { opacity_ = o; });
}

void Node::setDimmed(bool d) {
    if (d == dimmed_) return;
    changeLooks([&] { dimmed_ = d; });
}

Affine Node::nodeToParentTransform() const {
    return nodeToParentTransformAt(position_, scaleX_, scaleY_);
}

Affine Node::nodeToParentTransformAt(Vec2 position, float scaleX, float scaleY) const {
    Vec2 ap = getAnchorPointInPoints();
    float r = degToRad(rotation_);
    float cs = std::cos(r), sn = std::sin(r);
    // Clockwise rotation in a y-up space.
    Affine m{cs * scaleX, -sn * scaleX, sn * scaleY, cs * scaleY, 0, 0};
    Vec2 p = position;
    // The position then names the corner, not the anchor point; moving it by the anchor lets the
    // same formula serve both.
    if (ignoreAnchor_) p += ap;
    // Chosen so that the anchor lands on p. With ap = (50, 25), scale 2 and p = (200, 100), tx is
    // 200 - 100 = 100 and ty is 100 - 50 = 50; the point (50, 25) then goes to (200, 100).
    m.tx = p.x - (m.a * ap.x + m.c * ap.y);
    m.ty = p.y - (m.b * ap.x + m.d * ap.y);
    return m;
}

Affine Node::nodeToWorldTransform() const {
    Affine m = nodeToParentTransform();
    // Parents are multiplied on the left, because the right-hand transform is applied first.
    for (const Node* p = parent_; p; p = p->parent_) m = p->nodeToParentTransform() * m;
    return m;
}

Rect Node::getBoundingBox() const {
    Affine m = nodeToParentTransform();
    Vec2 pts[4] = {m.apply({0, 0}), m.apply({size_.width, 0}), m.apply({0, size_.height}),
                   m.apply({size_.width, size_.height})};
    return boundsOf(pts, 4);
}

void Node::onEnter() {
    transitionFinished_ = false;
    // Set before the children enter, so that a child added by a call-back enters through addChild.
    // The running_ check below then keeps children from entering twice.
    running_ = true;
    auto kids = getChildren();  // a child may change the list while entering
    for (auto& c : kids)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    auto kids = getChildren();
    for (auto& c : kids)
        if (c->parent_ == this && c->running_ && !c->transitionFinished_)
            c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    auto kids = getChildren();
    for (auto& c : kids)
        if (c->parent_ == this) c->onExitTransitionDidStart();
}

void Node::onExit() {
    // The node counts as stopped before its children hear of it; this also ends a tick of this
    // node that is under way.
    running_ = false;
    transitionFinished_ = false;
    auto kids = getChildren();
    for (auto& c : kids)
        if (c->parent_ == this && c->running_) c->onExit();
}

void Node::cleanup() {
    // Reaches the whole subtree whether or not it runs. A node that is to be added again with its
    // actions and timers must be removed with doCleanup false.
    stopAllActions();
    unscheduleAllTimers();
    auto kids = getChildren();
    for (auto& c : kids) c->cleanup();
}

// ---- actions ----

void Node::registerWithScheduler() {
    if (registered_) return;
    registered_ = true;
    // A weak pointer, so that being scheduled does not keep a node alive. The flag keeps the node
    // from being entered twice.
    Director::get().registerScheduled(weak_from_this());
}

ActionPtr Node::runAction(const ActionPtr& action) {
    if (!action) return action;
    // Started before it joins the list. An action added during a tick lies past the count that
    // tick goes by and takes its first step in the next one.
    action->startWithTarget(this);
    actions_.push_back(action);
    registerWithScheduler();
    return action;
}

void Node::stopAction(const ActionPtr& action) {
    if (!action) return;
    auto it = std::find(actions_.begin(), actions_.end(), action);
    if (it == actions_.end()) return;
    // Taken out of the list before stop() is called, so that a call-back no longer finds it, and
    // held here so that it outlives the call.
    ActionPtr keep = std::move(*it);
    if (ticking_) {
        holes_ = true;  // *it is now null: the running tick steps over it
    } else {
        actions_.erase(it);
    }
    keep->stop();
}

void Node::stopActionByTag(int tag) {
    for (auto& a : actions_)
        if (a && a->getTag() == tag) {
            // Passes a copy, because a reference to the list's own element would change when
            // stopAction moves the action out of it.
            stopAction(ActionPtr(a));
            return;
        }
}

void Node::stopAllActions() {
    // A running tick goes by index, so places are emptied and not removed; compactScheduled closes
    // the gaps afterwards.
    if (ticking_) {
        for (auto& a : actions_)
            if (a) {
                ActionPtr keep = std::move(a);
                holes_ = true;
                keep->stop();
            }
        return;
    }
    std::vector<ActionPtr> old;
    // Swapped out first, so that an action started from within stop() lands in the new list and
    // keeps running.
    old.swap(actions_);
    for (auto& a : old) a->stop();
}

ActionPtr Node::getActionByTag(int tag) const {
    for (auto& a : actions_)
        if (a && a->getTag() == tag) return a;
    return nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    if (!holes_) return actions_.size();
    return static_cast<size_t>(
        std::count_if(actions_.begin(), actions_.end(), [](auto& a) { return a != nullptr; }));
}

// ---- timers ----

Node::TimerId Node::scheduleOnce(std::function<void()> fn, double delay) {
    // The count begins at 0 and grows by dt at each tick, so a delay of 0 fires the first time the
    // timer is ticked.
    auto t = std::make_shared<Timer>(Timer{g_nextTimer++, delay, 0, false, false, std::move(fn)});
    timers_.push_back(t);
    registerWithScheduler();
    return t->id;
}

Node::TimerId Node::schedule(std::function<void()> fn, double interval) {
    // An interval of 0 or less fires once in every tick.
    auto t = std::make_shared<Timer>(Timer{g_nextTimer++, interval, 0, true, false, std::move(fn)});
    timers_.push_back(t);
    registerWithScheduler();
    return t->id;
}

void Node::unschedule(TimerId id) {
    for (auto it = timers_.begin(); it != timers_.end(); ++it)
        if (*it && (*it)->id == id) {
            (*it)->cancelled = true;
            // The tick holds its own pointer to the timer it is running, so emptying the place is
            // not enough to stop it: the cancelled flag set above ends its catch-up loop.
            if (ticking_) {
                it->reset();
                holes_ = true;
            } else {
                timers_.erase(it);
            }
            return;
        }
}

void Node::unscheduleAllTimers() {
    for (auto& t : timers_)
        if (t) t->cancelled = true;
    if (ticking_) {
        for (auto& t : timers_)
            if (t) {
                t.reset();
                holes_ = true;
            }
        return;
    }
    timers_.clear();
}

bool Node::isScheduled(TimerId id) const {
    for (auto& t : timers_)
        if (t && t->id == id) return true;
    return false;
}

size_t Node::getNumberOfTimers() const {
    if (!holes_) return timers_.size();
    return static_cast<size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](auto& t) { return t != nullptr; }));
}

bool Node::hasScheduledWork() const {
    return getNumberOfRunningActions() > 0 || getNumberOfTimers() > 0;
}

// Shifts the places, so it may run only when no tick is going through the lists.
void Node::compactScheduled() {
    if (!holes_) return;
    actions_.erase(std::remove(actions_.begin(), actions_.end(), nullptr), actions_.end());
    timers_.erase(std::remove(timers_.begin(), timers_.end(), nullptr), timers_.end());
    holes_ = false;
}

void Node::tickScheduled(double dt) {
    NodePtr self = shared_from_this();  // a call-back may drop the last outside reference
    // A count and not a flag: if a call-back ticks this node again, the inner call must leave the
    // gaps for the outer one.
    ++ticking_;
    // By place, up to the count at the start: what is added meanwhile goes after it and waits
    // for the next frame; what is stopped leaves a null place.
    for (size_t i = 0, n = actions_.size(); i < n && i < actions_.size(); ++i) {
        ActionPtr a = actions_[i];  // kept alive while it steps, even if it stops itself
        if (!a || a->isStopped()) continue;
        a->step(dt);
        // The step may have stopped the action and emptied its place; only an action still in its
        // place is finished here.
        if (a->isDone() && i < actions_.size() && actions_[i] == a) {
            actions_[i].reset();
            holes_ = true;
            a->stop();
        }
        // The action took the node out of the running tree, so the rest must not run.
        if (!running_) break;
    }
    if (running_) {
        // This count is taken after the actions ran, so a timer that an action has just scheduled
        // already takes part in this tick.
        for (size_t i = 0, n = timers_.size(); i < n && i < timers_.size(); ++i) {
            std::shared_ptr<Timer> t = timers_[i];  // its call-back lives while it runs
            if (!t || t->cancelled) continue;
            t->accumulated += dt;
            if (!t->repeat) {
                if (t->accumulated + kTimeEpsilon >= t->interval) {
                    // Removed before its call-back runs, so that the call-back sees it as no
                    // longer scheduled and can set a new one.
                    unschedule(t->id);
                    t->fn();
                }
            } else if (t->interval <= 0) {
                t->fn();
            } else {
                // Makes up for a long frame: with an interval of 0.5 and a dt of 1.2 it fires
                // twice and keeps 0.2 for the next tick. A call-back that cancels the timer ends
                // the loop.
                while (!t->cancelled && t->accumulated + kTimeEpsilon >= t->interval) {
                    t->accumulated -= t->interval;
                    t->fn();
                }
            }
            if (!running_) break;
        }
    }
    if (--ticking_ == 0) compactScheduled();
}

// ---- drawing ----

void Node::visit(RenderContext& ctx, const Affine& parentWorld, Color3B parentColor,
                 float parentOpacity) {
    if (!visible_ || opacity_ == 0) return;
    Affine world = parentWorld * nodeToParentTransform();
    Color3B color{static_cast<uint8_t>(color_.r * parentColor.r / 255),
                  static_cast<uint8_t>(color_.g * parentColor.g / 255),
                  static_cast<uint8_t>(color_.b * parentColor.b / 255)};
    if (dimmed_)
        color = {static_cast<uint8_t>(color.r * 5 / 8), static_cast<uint8_t>(color.g * 5 / 8),
                 static_cast<uint8_t>(color.b * 5 / 8)};
    float opacity = parentOpacity * (opacity_ / 255.0f);
    sortChildrenIfNeeded();
    if (backdrop_) ctx.enterBackdrop();
    beforeChildren(ctx, world);
    size_t i = 0;
    for (; i < children_.size() && children_[i]->z_ < 0; ++i)
        children_[i]->visit(ctx, world, color, opacity);
    if (!ctx.drawsHere()) {
        // Only the backdrop is drawn.
    } else if (ownDrawing_ == OwnDrawing::Something) {
        draw(ctx, world, color, opacity);
    } else {
        // Whether the node draws anything of its own is seen here: its draw() is Node's own
        // and nothing was drawn.
        baseDrawReached_ = false;
        long calls = ctx.drawsMade();
        draw(ctx, world, color, opacity);
        learnOwnDrawing(baseDrawReached_ && ctx.drawsMade() == calls);
    }
    for (; i < children_.size(); ++i) children_[i]->visit(ctx, world, color, opacity);
    afterChildren(ctx);
    if (backdrop_) ctx.leaveBackdrop();
}

void Node::draw(RenderContext&, const Affine&, Color3B, float) {
    // An override that does not call this leaves the flag false, so its node counts as drawing
    // something.
    baseDrawReached_ = true;
}

void Node::learnOwnDrawing(bool drewNothing) {
    if (!drewNothing) {
        // Final for this node: visit stops checking from here on. The answer "Nothing" is checked
        // again at each visit, since the node may begin to draw later.
        ownDrawing_ = OwnDrawing::Something;
        return;
    }
    if (ownDrawing_ == OwnDrawing::Unknown) {
        ownDrawing_ = OwnDrawing::Nothing;
        plainClasses().insert(std::type_index(typeid(*this)));
    }
}

bool Node::drawsOwnBox() const {
    // A node not yet drawn borrows the answer from others of its exact class. If that is unknown
    // too, it counts as drawing, which marks too large an area at worst and not too small a one.
    if (ownDrawing_ == OwnDrawing::Unknown && plainClasses().count(std::type_index(typeid(*this))))
        ownDrawing_ = OwnDrawing::Nothing;
    return ownDrawing_ != OwnDrawing::Nothing;
}

std::shared_ptr<Scene> Scene::create() {
    auto s = std::make_shared<Scene>();
    return s;
}

}  // namespace eng
