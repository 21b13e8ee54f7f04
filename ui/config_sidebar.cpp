#include "ui/config_sidebar.h"

#include <algorithm>
#include <cmath>

#include "engine/audio.h"
#include "shell/common.h"
#include "ui/sprite_layer.h"

namespace config_sidebar {

namespace {
// What one touch did to an item: its vertical travel and where it last was.
struct ItemTouch {
    float _totalMoveY = 0;
    eng::Vec2 _lastTouch;
};

// The item's unscaled box in container coordinates, whatever its anchor rule.
eng::Vec2 itemCentre(const Layer& item) {
    eng::Size s = item.getContentSize();
    eng::Vec2 p = item.getPosition() + eng::Vec2(s.width / 2, s.height / 2);
    // When the anchor is ignored the position is the lower left corner; otherwise it is the anchor
    // point, so the anchor's offset is taken off first.
    if (!item.isIgnoreAnchorPointForPosition()) p -= item.getAnchorPointInPoints();
    return p;
}

// The inverse of itemCentre: a 100 x 100 item anchored in its middle and centred at x 150 gets 150
// - 50 + 50 = 150, or 100 if it ignores its anchor.
void placeCentre(Layer& item, eng::Vec2 centre) {
    eng::Size s = item.getContentSize();
    eng::Vec2 p = centre - eng::Vec2(s.width / 2, s.height / 2);
    if (!item.isIgnoreAnchorPointForPosition()) p += item.getAnchorPointInPoints();
    item.setPosition(p);
}
}  // namespace

Sidebar::Sidebar(float width, float height, float xOffset, float spacing, bool keepScale,
                 bool silent)
    : xOffset_(xOffset), spacing_(spacing), keepScale_(keepScale), silent_(silent) {
    setContentSize(eng::Size(width, height));
    paginated = false;
    direction = SCROLL_DIRECTION_VERTICAL;
    setupScroll();
}

std::shared_ptr<Sidebar> createSidebar(float width, float height, float xOffset, float spacing,
                                       bool keepScale, bool silent) {
    return std::make_shared<Sidebar>(width, height, xOffset, spacing, keepScale, silent);
}

void Sidebar::setContainerHeight(float h) {
    containerSize = eng::Size(container->getContentSize().width, h);
    container->setContentSize(containerSize);
}

void Sidebar::clear() {
    container->removeAllTouchResponders();
    container->removeAllChildren();
    totalItems = 0;
    totalItemHeight = 0;
    // Dropped so that the next selection does not rescale an item that has left the list.
    lastItemSelected.reset();
    containerSize = scrollView->getViewSize();
    container->setContentSize(containerSize);
}

void Sidebar::addItem(const std::string& image, int tag, SelectHandler onSelect,
                      const Attributes& attributes) {
    addSubLayer(SpriteLayer::create(image), tag, std::move(onSelect), attributes);
}

void Sidebar::addSubLayer(const LayerPtr& item, int tag, SelectHandler onSelect,
                          const Attributes& attributes) {
    if (!item) {
        cclog("Sidebar: no item to add for tag %d", tag);
        return;
    }
    eng::Size view = scrollView->getViewSize();
    float h = item->getContentSize().height;
    totalItemHeight += h + spacing_;
    ++totalItems;
    setContainerHeight(totalItemHeight);
    placeCentre(*item, eng::Vec2(view.width / 2 + xOffset_, totalItemHeight - spacing_ - h / 2));
    attach(item, tag, std::move(onSelect), attributes);
    setContentOffset(eng::Vec2(0, view.height - container->getContentSize().height));
}

void Sidebar::reserveItems(int count, float itemHeight) {
    clear();
    totalItems = std::max(0, count);
    totalItemHeight = static_cast<float>(totalItems) * (itemHeight + spacing_);
    setContainerHeight(totalItemHeight);
    setContentOffset(
        eng::Vec2(0, scrollView->getViewSize().height - container->getContentSize().height));
}

void Sidebar::placeSubLayer(int place, const LayerPtr& item, int tag, SelectHandler onSelect) {
    if (!item || place < 0 || place >= totalItems) return;
    float h = item->getContentSize().height;
    // Where addSubLayer would have put it, had the items been added from the last up.
    placeCentre(*item, eng::Vec2(scrollView->getViewSize().width / 2 + xOffset_,
                                 totalItemHeight - static_cast<float>(place) * (h + spacing_) -
                                     spacing_ - h / 2));
    attach(item, tag, std::move(onSelect), {});
}

void Sidebar::removeItem(const LayerPtr& item) {
    if (!item || item->getParent() != container.get()) return;
    if (lastItemSelected == item) lastItemSelected.reset();
    container->removeFromTouchResponders(item);
    item->removeFromParent();
}

void Sidebar::attach(const LayerPtr& item, int tag, SelectHandler onSelect,
                     const Attributes& attributes) {
    auto state = std::make_shared<ItemTouch>();
    item->touchBeganHandler = [state](Layer*, eng::Vec2 p) {
        state->_totalMoveY = 0;
        state->_lastTouch = p;
        return true;
    };
    item->touchMovedHandler = [state](Layer*, eng::Vec2 p) {
        state->_totalMoveY += std::fabs(p.y - state->_lastTouch.y);
        state->_lastTouch = p;
    };
    std::weak_ptr<Sidebar> weakSelf = std::static_pointer_cast<Sidebar>(shared_from_this());
    item->touchEndedHandler = [state, weakSelf, onSelect](Layer* it, eng::Vec2 p) {
        auto self = weakSelf.lock();
        if (!self || state->_totalMoveY > G::iOSValue2(20.0f, 40.0f)) return;
        self->select(std::static_pointer_cast<Layer>(it->shared_from_this()), p, onSelect);
    };
    if (attributes) attributes(*item);

    container->addChild(item, 1, tag);
    container->addToTouchResponders(item);
}

void Sidebar::select(const LayerPtr& item, eng::Vec2 p, const SelectHandler& onSelect) {
    if (!keepScale_) {
        // The old item shrinks before the new one grows, so choosing the same item twice leaves it
        // at 1.2.
        if (lastItemSelected) lastItemSelected->setScale(1);
        item->setScale(1.2f);
    }
    lastItemSelected = item;

    // Into view with one spacing below and above it.
    eng::Vec2 offset = getContentOffset();
    // The view shows container heights from -offset.y to -offset.y + viewH. At offset 0 with a
    // view of 480, an item of height 100 centred at 500 with spacing 10 has its top at 560, so the
    // offset becomes -80. An item already within view does not scroll.
    float viewH = scrollView->getViewSize().height;
    float half = item->getContentSize().height / 2, cy = itemCentre(*item).y;
    float bottom = cy - half - spacing_, top = cy + half + spacing_;
    std::optional<float> to;
    if (bottom < -offset.y)
        to = -bottom;
    else if (top > -offset.y + viewH)
        to = -(top - viewH);
    if (to) scrollView->setContentOffsetInDuration(eng::Vec2(offset.x, *to), 0.1);

    if (!silent_) eng::Audio::get().playEffect("sfx/common/right side icon click.mp3");
    if (onSelect) onSelect(item.get(), p);
}

void Sidebar::scanThroughAnimate(double delay, double duration) {
    setContentOffset(eng::Vec2(0, 0));
    // A second call replaces a scan still waiting, so two never run one after the other.
    if (scan_) unschedule(scan_);
    std::weak_ptr<Sidebar> weakSelf = std::static_pointer_cast<Sidebar>(shared_from_this());
    scan_ = scheduleOnce(
        [weakSelf, duration] {
            auto self = weakSelf.lock();
            if (!self) return;
            self->scan_ = 0;
            // Worked out when the delay is over, so items added or cleared in the meantime count.
            float top =
                self->scrollView->getViewSize().height - self->container->getContentSize().height;
            self->scrollView->setContentOffsetInDuration(eng::Vec2(0, top), duration);
        },
        delay);
}

}  // namespace config_sidebar
