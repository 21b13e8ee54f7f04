/*
 * Shows a container node through the view's own rectangle: scrolling moves the container, whose
 * position is the one record of the offset, for jumps and animated moves alike. beforeChildren and
 * afterChildren go around the children's drawing as a pair, cutting it to the view's size while
 * clipping is on.
 */
#include "engine/scroll_view.h"

#include "engine/action.h"
#include "engine/render.h"

namespace eng {
namespace {
constexpr int kOffsetActionTag = 0x5C0;
}

std::shared_ptr<ScrollView> ScrollView::create(Size viewSize, const NodePtr& container) {
    auto v = std::make_shared<ScrollView>();
    v->setContentSize(viewSize);
    v->setContainer(container ? container : Node::create());
    return v;
}

// c must not be null; create passes a plain node when it is given none. The offset starts again at
// zero.
void ScrollView::setContainer(const NodePtr& c) {
    if (container_) removeChild(container_);
    container_ = c;
    container_->setIgnoreAnchorPointForPosition(true);
    container_->setPosition(0, 0);
    addChild(container_);
}

void ScrollView::setClippingToBounds(bool c) {
    if (c == clipping_) return;
    // What the view holds may show beyond it once it stops clipping, or no longer after.
    if (isRunning()) markRenderDirty();
    clipping_ = c;
}

Vec2 ScrollView::getContentOffset() const {
    return container_->getPosition();
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, 0.15);
        return;
    }
    // A movement still running would go on writing the position and undo this jump.
    container_->stopActionByTag(kOffsetActionTag);
    container_->setPosition(offset);
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, double duration) {
    container_->stopActionByTag(kOffsetActionTag);
    auto a = MoveTo(duration, offset);
    a->setTag(kOffsetActionTag);
    container_->runAction(a);
}

void ScrollView::beforeChildren(RenderContext& ctx, const Affine& world) {
    // Kept for afterChildren, so that push and pop stay paired even if clipping_ changes while the
    // children are drawn.
    clipped_ = clipping_;
    if (clipped_) {
        Size s = getContentSize();
        ctx.pushClip(world, s.width, s.height);
    }
}

void ScrollView::afterChildren(RenderContext& ctx) {
    if (clipped_) ctx.popClip();
    clipped_ = false;
}

}  // namespace eng
