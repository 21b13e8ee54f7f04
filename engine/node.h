// The scene graph node: transform, children, lifecycle, timers and actions.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace eng {

class Node;
class Action;
class RenderContext;
using NodePtr = std::shared_ptr<Node>;
using ActionPtr = std::shared_ptr<Action>;

// Everything visible changed: the next frame must be drawn whole.
void markRenderDirty();
// Only this world rectangle changed: the next frame may redraw just that part.
void markRenderDirtyRect(const Rect& world);
bool renderDirty();
// Whether the whole frame must be drawn, and the changed rectangles otherwise.
bool renderDirtyFull();
const std::vector<Rect>& renderDirtyRects();
// Adds a changed rectangle to a list, joining it with those it (nearly) overlaps and keeping at
// most maxRects by joining the pair whose union wastes least.
void addDirtyRect(std::vector<Rect>& rects, Rect r, size_t maxRects);
void clearRenderDirty();

class Node : public std::enable_shared_from_this<Node> {
  public:
    static std::shared_ptr<Node> create();
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Class name for dumps and traces.
    virtual const char* className() const { return "Node"; }

    // --- tree ---
    void addChild(const NodePtr& child);
    void addChild(const NodePtr& child, int z);
    void addChild(const NodePtr& child, int z, int tag);
    void removeChild(const NodePtr& child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    NodePtr getChildByTag(int tag) const;
    // Children in drawing order: ascending z, ties in order of arrival.
    const std::vector<NodePtr>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    NodePtr getParentPtr() const;
    void reorderChild(const NodePtr& child, int z);

    int getTag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    int getLocalZOrder() const { return z_; }
    void setLocalZOrder(int z);

    // --- geometry ---
    Vec2 getPosition() const { return position_; }
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getAnchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPointInPoints() const {
        return {anchor_.x * size_.width, anchor_.y * size_.height};
    }
    // When set, the position names the lower-left corner instead of the anchor point
    // (plain containers); scale and rotation still turn about the anchor point.
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    void setIgnoreAnchorPointForPosition(bool v);
    Size getContentSize() const { return size_; }
    virtual void setContentSize(Size s);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    float getScale() const { return scaleX_; }
    void setScale(float s) { setScaleXY(s, s); }
    void setScaleX(float s) { setScaleXY(s, scaleY_); }
    void setScaleY(float s) { setScaleXY(scaleX_, s); }
    void setScaleXY(float sx, float sy);
    // Degrees, clockwise.
    float getRotation() const { return rotation_; }
    void setRotation(float deg);
    bool isVisible() const { return visible_; }
    void setVisible(bool v);
    Color3B getColor() const { return color_; }
    virtual void setColor(Color3B c);
    uint8_t getOpacity() const { return opacity_; }
    virtual void setOpacity(uint8_t o);
    // Drawn darker (pressed controls); the node's own colour is kept.
    void setDimmed(bool d);
    bool isDimmed() const { return dimmed_; }

    Affine nodeToParentTransform() const;
    // The same as if the node stood at that position and scale (nothing changes).
    Affine nodeToParentTransformAt(Vec2 position, float scaleX, float scaleY) const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    // The unscaled content box in the parent's space, for nodes without rotation.
    Rect getBoundingBox() const;

    // --- lifecycle ---
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops every action and timer of this node and its descendants.
    virtual void cleanup();

    // --- actions ---
    ActionPtr runAction(const ActionPtr& action);
    void stopAction(const ActionPtr& action);
    void stopActionByTag(int tag);
    void stopAllActions();
    ActionPtr getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- timers, bound to the node: they stop with it ---
    using TimerId = uint64_t;
    TimerId scheduleOnce(std::function<void()> fn, double delay);
    // interval 0 runs every frame.
    TimerId schedule(std::function<void()> fn, double interval);
    void unschedule(TimerId id);
    void unscheduleAllTimers();
    bool isScheduled(TimerId id) const;
    size_t getNumberOfTimers() const;

    // Advances this node's actions and timers; called by the director each frame. Actions
    // and timers added during it start with the next frame; those stopped during it are left
    // as empty places until it ends, so that nothing is copied, skipped or run twice.
    void tickScheduled(double dt);
    bool hasScheduledWork() const;
    // The director forgot this node (it had no work left).
    void droppedByScheduler() { registered_ = false; }

    // --- drawing ---
    void visit(RenderContext& ctx, const Affine& parentWorld, Color3B parentColor,
               float parentOpacity);
    // A node's own drawing. Node's draws nothing: a class that draws overrides it (and need not
    // call it), and is then redrawn where it changes without saying so anywhere else.
    virtual void draw(RenderContext& ctx, const Affine& world, Color3B color, float opacity);
    // Clipping containers override these around their children.
    virtual void beforeChildren(RenderContext&, const Affine&) {}
    virtual void afterChildren(RenderContext&) {}
    // A node drawn as backdrop (a scene's background continued, the dimming of a popup) is not
    // cut to the canvas: it and its descendants draw over the whole frame.
    void setDrawnAsBackdrop(bool on) { backdrop_ = on; }
    bool drawnAsBackdrop() const { return backdrop_; }
    // Nodes whose own drawing depends on an asset report its path (dumps, tapimage).
    virtual std::string assetPath() const { return {}; }

    bool drawsOutsideBoxPublic() const { return drawsOutsideBox(); }
    // Whether the node cuts its descendants' drawing to its own box (a clipping scroll view):
    // nothing below it shows, or changes on screen, outside that box.
    virtual bool clipsChildren() const { return false; }
    // Whether a change of the node redraws its own box, or only its children's (a plain
    // container, which draws nothing itself). Learnt from drawing it: a node whose draw() is
    // Node's own and drew nothing is plain, and so are the later nodes of its class; until one
    // has been drawn, a node counts as drawing its whole box.
    bool drawsOwnBox() const;

    // Live counters for leak tests.
    static int64_t liveCount();

  protected:
    void sortChildrenIfNeeded() const;
    // A change of how the node looks: the next frame must be drawn, unless the node is
    // running and its whole subtree stays off the canvas before and after the change.
    template <class F>
    void changeLooks(F&& apply) {
        if (!running_) {
            apply();
            return;
        }
        Rect before, after;
        bool known = subtreeWorldBounds(before);
        apply();
        known = known && subtreeWorldBounds(after);
        if (!known) {
            markAllBelowClip();
            return;
        }
        markWorldRect(before);
        markWorldRect(after);
    }
    // A world rectangle of the node's drawing changed: marked as far as the clipping
    // ancestors let it show.
    void markWorldRect(const Rect& world) const;
    // Something of the node changed where it is not known: everything its clipping ancestors
    // show, the whole frame when none clips it.
    void markAllBelowClip() const;
    // The world box the clipping ancestors cut the node's drawing to; false when none does.
    bool ancestorClip(Rect& out) const;
    // The world box of the node and its descendants; false when the subtree holds a node that
    // draws beyond its own box without saying where.
    bool subtreeWorldBounds(Rect& out) const;
    static void markSubtree(const Node& n);
    // Nodes that draw outside their content box say so (particles).
    virtual bool drawsOutsideBox() const { return false; }

  public:
    // Where such a node's drawing lies in the world (empty: nothing drawn); nothing when it
    // cannot tell, and a change of it then redraws all its clipping ancestors show.
    virtual std::optional<Rect> drawnWorldBox() const { return std::nullopt; }

  protected:
    void detachChild(const NodePtr& child, bool cleanup);

  private:
    struct Timer {
        TimerId id;
        double interval;
        double accumulated;
        bool repeat;
        bool cancelled;
        std::function<void()> fn;
    };
    void registerWithScheduler();
    // Drops the empty places that stopping left during a tick.
    void compactScheduled();
    // What drawing the node showed of its own: not drawn yet, nothing (a plain container),
    // something.
    enum class OwnDrawing : uint8_t { Unknown, Nothing, Something };
    void learnOwnDrawing(bool drewNothing);

    Node* parent_ = nullptr;
    mutable std::vector<NodePtr> children_;
    mutable bool childrenDirty_ = false;
    int tag_ = -1;
    int z_ = 0;
    uint64_t arrival_ = 0;
    Vec2 position_;
    Vec2 anchor_;
    bool ignoreAnchor_ = false;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    Color3B color_;
    uint8_t opacity_ = 255;
    bool dimmed_ = false;
    bool running_ = false;
    bool transitionFinished_ = false;
    bool registered_ = false;
    mutable OwnDrawing ownDrawing_ = OwnDrawing::Unknown;
    bool baseDrawReached_ = false;  // set by Node::draw while the node is visited
    bool backdrop_ = false;
    // Stopped actions and timers are null while a tick runs over them.
    std::vector<ActionPtr> actions_;
    std::vector<std::shared_ptr<Timer>> timers_;
    int ticking_ = 0;  // tickScheduled calls under way (a call-back may step a frame)
    bool holes_ = false;
};

// Scenes are the roots of what the director runs.
class Scene : public Node {
  public:
    static std::shared_ptr<Scene> create();
    const char* className() const override { return "Scene"; }
    // The module that built the scene ("scene_map"), for traces.
    std::string name;
    // The world rectangle the scene is laid out on, while it runs: the frame (or a window of any
    // shape) shows it whole and centred, and what lies around it on screen is backdrop. The
    // scene's drawing is cut to it, but for the nodes drawn as backdrop. The director's canvas
    // when empty.
    std::optional<Rect> canvas;
};
using ScenePtr = std::shared_ptr<Scene>;

}  // namespace eng
