// The scrolling strip: a clipped view onto a container of touchable items, moved page by
// page or freely by the finger. One finger means three things here: a drag along the strip
// scrolls it, a short tap clicks the item under it, a drag across lifts a tool out of it.
// BenchLayer is the paged strip that holds the draggable tools page by page.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scroll_view.h"
#include "ui/layer.h"

class ToolLayer;

enum ScrollDirection { SCROLL_DIRECTION_HORIZONTAL, SCROLL_DIRECTION_VERTICAL };

constexpr float SCROLL_MOVE_THRESHOLD = 5;
constexpr float SCROLL_TOOL_PICKUP_THRESHOLD = 30;
// Most along-strip travel that still counts as a tap: 20 on phones, 30 on tablets.
float SCROLL_STATIC_TOOL_CLICK_MOVE_THRESHOLD();
constexpr float SCROLL_BORDER_RESTRICTION_FACTOR = 0.75f;
constexpr double SCROLL_MOVE_DURATION = 0.2;

class ScrollLayer : public Layer {
  public:
    static std::shared_ptr<ScrollLayer> create();
    ScrollLayer();
    const char* className() const override { return "ScrollLayer"; }

    ScrollDirection direction = SCROLL_DIRECTION_HORIZONTAL;
    bool paginated = true;
    int pages = 1;
    int currentPage = 1;
    float paginateFactor = 0.125f;
    std::shared_ptr<eng::ScrollView> scrollView;
    LayerPtr container;
    eng::Size containerSize;
    // Called with the strip, the new page and the old page after a page turn.
    std::function<void(ScrollLayer*, int, int)> onPagingDone;

    // Per-touch state.
    eng::Vec2 touchPoint, lastPoint, touchOffset;
    float totalMoveDistance = 0;
    LayerPtr toolTouched;
    bool containerTouched = false;
    bool untouchScrollOnToolPickup = false;
    bool isScrollMoving = false;

    // Makes the view and the container when missing, then sizes the container.
    void setupScroll();
    // An item of the container holds the touch (it carries the owner's priority).
    bool hasContainerItemTouched() const;
    // Sends a touch began to the container so the item there captures the touch.
    void touchContainer(eng::Vec2 world);

    eng::Vec2 getContentOffset() const;
    void setContentOffset(eng::Vec2 offset);
    // The page size along the strip.
    float pageSize() const;

  protected:
    bool dispatchTouch(eng::TouchPhase phase, eng::Vec2 world) override;

  private:
    void stripBegan(eng::Vec2 p);
    void stripMoved(eng::Vec2 p);
    // deliverTap false: a cancelled touch settles and drops, but clicks nothing.
    void stripEnded(eng::Vec2 p, bool deliverTap);
    void settle(eng::Vec2 p);
    float along(eng::Vec2 v) const { return direction == SCROLL_DIRECTION_HORIZONTAL ? v.x : v.y; }
    float across(eng::Vec2 v) const { return direction == SCROLL_DIRECTION_HORIZONTAL ? v.y : v.x; }
    eng::Vec2 withAlong(eng::Vec2 v, float a) const;
    float alongSize(eng::Size s) const {
        return direction == SCROLL_DIRECTION_HORIZONTAL ? s.width : s.height;
    }
};
using ScrollLayerPtr = std::shared_ptr<ScrollLayer>;

class BenchLayer : public ScrollLayer {
  public:
    static constexpr int SHADOW_TAG_BASE = 246800000;
    static std::shared_ptr<BenchLayer> create(float width, float height, int pages);
    const char* className() const override { return "BenchLayer"; }

    // The tools of each page in the order they were added; the container owns them.
    std::vector<std::vector<std::weak_ptr<ToolLayer>>> _toolPages;

    // A shadow is an image path or a sprite; its place defaults to the tool's.
    struct Shadow {
        std::optional<std::string> image;
        eng::SpritePtr sprite;
        Shadow() = default;
        Shadow(std::string path) : image(std::move(path)) {}
        Shadow(const char* path) : image(path) {}
        Shadow(eng::SpritePtr s) : sprite(std::move(s)) {}
        bool given() const { return image.has_value() || sprite != nullptr; }
    };
    void addTool(const std::shared_ptr<ToolLayer>& tool, int tag, int page, float x, float y, int z,
                 const Shadow& shadow = {}, std::optional<float> shadowX = std::nullopt,
                 std::optional<float> shadowY = std::nullopt);
    std::shared_ptr<ToolLayer> getTool(int tag) const;
    // The index-th tool added to the page, both counted from 1.
    std::shared_ptr<ToolLayer> getTool(int page, int index) const;
    void toggleToolShadow(int tag, bool visible);
};
using BenchLayerPtr = std::shared_ptr<BenchLayer>;
