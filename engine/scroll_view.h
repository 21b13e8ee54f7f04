// A view onto a larger container; the container's position is the content offset.
#pragma once
#include "engine/node.h"

namespace eng {

class ScrollView : public Node {
  public:
    static std::shared_ptr<ScrollView> create(Size viewSize, const NodePtr& container);
    const char* className() const override { return "ScrollView"; }
    void setViewSize(Size s) { setContentSize(s); }
    Size getViewSize() const { return getContentSize(); }
    void setContainer(const NodePtr& c);
    const NodePtr& getContainer() const { return container_; }
    Vec2 getContentOffset() const;
    // At once, or animated over 0.15 s.
    void setContentOffset(Vec2 offset, bool animated = false);
    void setContentOffsetInDuration(Vec2 offset, double duration);
    bool isClippingToBounds() const { return clipping_; }
    void setClippingToBounds(bool c);
    bool clipsChildren() const override { return clipping_; }

    void beforeChildren(RenderContext& ctx, const Affine& world) override;
    void afterChildren(RenderContext& ctx) override;

  private:
    NodePtr container_;
    bool clipping_ = true;
    bool clipped_ = false;
};

}  // namespace eng
