/*
 * Sorts one finger's touch on a strip into scrolling, tapping or lifting. dispatchTouch hands each
 * phase to stripBegan, stripMoved or stripEnded, which share the start point, the start offset and
 * the item found under the finger. That item hears nothing at first; it gets its events on release
 * if the touch was a tap, or through the container once it is lifted. settle then brings the strip
 * to rest on a page or inside its ends. BenchLayer fills such a strip with tools and their
 * shadows. The content size must be set and setupScroll run before touches are handled.
 */
#include "ui/scroll_layer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio.h"
#include "native/utils.h"
#include "shell/common.h"
#include "ui/tool_layer.h"

float SCROLL_STATIC_TOOL_CLICK_MOVE_THRESHOLD() {
    return G::iOSValue2(20.0f, 30.0f);
}

namespace {
void dim(const LayerPtr& l, bool on) {
    if (l) native::Utils::sharedUtils().setColorDim(l.get(), on);
}
}  // namespace

// ---- ScrollLayer ----

std::shared_ptr<ScrollLayer> ScrollLayer::create() {
    return std::make_shared<ScrollLayer>();
}

ScrollLayer::ScrollLayer() {
    setIgnoreAnchorPointForPosition(false);
}

// Reads the content size, direction and page count as they are now, so call it again after
// changing one of them; an existing view and container are kept and resized. Three horizontal
// pages of 1024 give a container 3072 wide.
void ScrollLayer::setupScroll() {
    eng::Size cs = getContentSize();
    if (!container) container = Layer::create();
    if (!scrollView) {
        scrollView = eng::ScrollView::create(cs, container);
        scrollView->setAnchorPoint({0.5f, 0.5f});
        addChild(scrollView);
    }
    scrollView->setViewSize(cs);
    scrollView->setPosition(cs.width / 2, cs.height / 2);
    if (!paginated)
        containerSize = cs;
    else if (direction == SCROLL_DIRECTION_HORIZONTAL)
        containerSize = eng::Size(cs.width * static_cast<float>(pages), cs.height);
    else
        containerSize = eng::Size(cs.width, cs.height * static_cast<float>(pages));
    container->setContentSize(containerSize);
}

// Looks at the first responder alone, so it relies on the container keeping the item that holds
// the touch at the front of its list.
bool ScrollLayer::hasContainerItemTouched() const {
    if (!container) return false;
    auto rs = container->responders();
    return !rs.empty() && rs.front()->getTouchPriority() == MAX_TOUCH_PRIORITY;
}

void ScrollLayer::touchContainer(eng::Vec2 world) {
    // Goes up whether or not an item captures the touch, which is why stripMoved also asks
    // hasContainerItemTouched before forwarding.
    containerTouched = true;
    if (container) container->onTouch(eng::TouchPhase::Began, world);
}

eng::Vec2 ScrollLayer::getContentOffset() const {
    return scrollView ? scrollView->getContentOffset() : eng::Vec2();
}

void ScrollLayer::setContentOffset(eng::Vec2 offset) {
    if (scrollView) scrollView->setContentOffset(offset, false);
}

float ScrollLayer::pageSize() const {
    return alongSize(getContentSize());
}

eng::Vec2 ScrollLayer::withAlong(eng::Vec2 v, float a) const {
    return direction == SCROLL_DIRECTION_HORIZONTAL ? eng::Vec2(a, v.y) : eng::Vec2(v.x, a);
}

bool ScrollLayer::dispatchTouch(eng::TouchPhase phase, eng::Vec2 world) {
    if (!scrollView || !container) {
        cclog("ScrollLayer: touch before setupScroll (tag %d) ignored", getTag());
        return true;
    }
    auto self = shared_from_this();  // an item's handler may take the strip off the screen
    switch (phase) {
        case eng::TouchPhase::Began:
            stripBegan(world);
            break;
        case eng::TouchPhase::Moved:
            stripMoved(world);
            break;
        case eng::TouchPhase::Ended:
            stripEnded(world, true);
            break;
        case eng::TouchPhase::Cancelled:
            stripEnded(world, false);
            break;
    }
    return true;
}

// The item under the finger is remembered and dimmed but not told, since the touch may still
// become a scroll. touchOffset is the base from which stripMoved and settle work out the strip's
// place.
void ScrollLayer::stripBegan(eng::Vec2 p) {
    touchPoint = lastPoint = p;
    touchOffset = getContentOffset();
    totalMoveDistance = 0;
    toolTouched = container->responderFor(p);
    dim(toolTouched, true);
}

void ScrollLayer::stripMoved(eng::Vec2 p) {
    // Once a tool is lifted, the strip stands still and passes the moves on to it.
    if (containerTouched && hasContainerItemTouched()) {
        container->onTouch(eng::TouchPhase::Moved, p);
        lastPoint = p;
        return;
    }
    float d = along(p) - along(touchPoint);
    float c = across(p) - across(touchPoint);
    eng::Vec2 candidate = withAlong(touchOffset, along(touchOffset) + d);
    // Adds up the steps without their sign, so going out and back still counts: 15 one way and 15
    // back make 30, too far for a tap at a limit of 20.
    totalMoveDistance += std::fabs(along(p) - along(lastPoint));

    float view = alongSize(scrollView->getViewSize());
    float content = alongSize(container->getContentSize());
    float reach = SCROLL_BORDER_RESTRICTION_FACTOR * view;
    // Tests the end the finger is heading for, so a strip past one end can still be pulled back.
    // With a view of 1000 and content of 3000 the reach is 750, and the offset may run from 750
    // down to -2750.
    bool allowed = d >= 0 ? along(candidate) <= reach : along(candidate) >= -content + view - reach;

    bool lifted = false;
    auto touchedSprite = std::dynamic_pointer_cast<SpriteLayer>(toolTouched);
    // A drag that began on an item without moveOnTouch, such as a plain button, cannot lift
    // anything; one that began on empty strip can, if it crosses a tool.
    bool liftable = !toolTouched || (touchedSprite && touchedSprite->moveOnTouch);
    // The drag must go mostly across and stay short of a page turn. With 1024 pages and the
    // default factor the along limit is 128: 40 across and 10 along lifts, 40 across and 50 along
    // scrolls.
    if (liftable && std::fabs(c) >= SCROLL_TOOL_PICKUP_THRESHOLD && std::fabs(c) > std::fabs(d) &&
        std::fabs(d) <= pageSize() * paginateFactor) {
        // Sample the way the finger went, so a fast sideways flick still catches the tool.
        std::optional<eng::Vec2> hitAt;
        for (float t : {0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f}) {
            eng::Vec2 s = touchPoint + (p - touchPoint) * t;
            if (container->responderFor(s)) {
                hitAt = s;
                break;
            }
        }
        if (hitAt) {
            // The touch begins where the tool was hit, not where the finger is by now, so the tool
            // measures its grip there and the Moved that follows brings it up to the finger.
            touchContainer(*hitAt);
            if (hasContainerItemTouched()) {
                container->onTouch(eng::TouchPhase::Moved, p);
                // Must be set before stripEnded: it keeps settle from turning the page and makes
                // stripEnded return early, leaving containerTouched up so that later moves and the
                // real release reach the tool. That early return also skips the undimming, hence
                // the dim call here.
                untouchScrollOnToolPickup = true;
                stripEnded(p, true);
                dim(toolTouched, false);
                lifted = true;
            } else {
                // No item took the touch, so it is closed where it was opened and the move goes on
                // as a scroll.
                container->onTouch(eng::TouchPhase::Ended, *hitAt);
            }
        }
    }

    // A dead zone of 5 either way keeps a trembling finger from moving the strip. It applies until
    // the first real move; after that isScrollMoving lets small moves through until the touch
    // ends.
    bool holdingStill =
        !isScrollMoving && d >= -SCROLL_MOVE_THRESHOLD && d <= SCROLL_MOVE_THRESHOLD;
    if (!lifted && !holdingStill) {
        isScrollMoving = true;
        if (allowed) setContentOffset(candidate);
    }
    lastPoint = p;
}

void ScrollLayer::settle(eng::Vec2 p) {
    float d = along(p) - along(touchPoint);
    if (paginated) {
        int old = currentPage;
        // A touch turns one page at most, however long the drag; a shorter drag, or a tool pickup,
        // slides back to the current page.
        if (!untouchScrollOnToolPickup && std::fabs(d) >= pageSize() * paginateFactor) {
            if (d < 0) {
                currentPage = std::min(pages, currentPage + 1);
                eng::Audio::get().playEffect("sfx/common/swipe left.mp3");
            } else {
                currentPage = std::max(1, currentPage - 1);
                eng::Audio::get().playEffect("sfx/common/swipe right.mp3");
            }
        }
        // Pages count from 1 and lie at negative offsets: page 3 of 1024 rests at -2048.
        eng::Vec2 target =
            withAlong(touchOffset, -pageSize() * static_cast<float>(currentPage - 1));
        scrollView->setContentOffsetInDuration(target, SCROLL_MOVE_DURATION);
        if (currentPage != old && onPagingDone) {
            // Runs on a copy, so the callback may replace onPagingDone. It is called as the slide
            // starts, not when it arrives.
            auto fn = onPagingDone;
            fn(this, currentPage, old);
        }
        return;
    }
    eng::Size view = scrollView->getViewSize(), content = container->getContentSize();
    if (direction == SCROLL_DIRECTION_HORIZONTAL) {
        // Negative when the content is longer than the view: 800 minus 2000 gives -1200, so a drag
        // to -1300 glides back to -1200. Content shorter than the view returns to 0. Between the
        // ends the strip stays where it was left.
        float end = view.width - content.width;
        if (d > 0 && touchOffset.x + d > 0)
            scrollView->setContentOffsetInDuration({0, touchOffset.y}, SCROLL_MOVE_DURATION);
        else if (d < 0 && touchOffset.x + d < end)
            scrollView->setContentOffsetInDuration({end > 0 ? 0 : end, touchOffset.y},
                                                   SCROLL_MOVE_DURATION);
    } else {
        // Short content rests at this positive offset instead of 0: a view of 600 and content of
        // 400 settle at 200 from either direction.
        float end = view.height - content.height;
        if (d > 0 && touchOffset.y + d > 0)
            scrollView->setContentOffsetInDuration({touchOffset.x, std::max(0.0f, end)},
                                                   SCROLL_MOVE_DURATION);
        else if (d < 0 && touchOffset.y + d < end)
            scrollView->setContentOffsetInDuration({touchOffset.x, end}, SCROLL_MOVE_DURATION);
    }
}

void ScrollLayer::stripEnded(eng::Vec2 p, bool deliverTap) {
    isScrollMoving = false;
    // A held tool leaves the strip alone; the pickup itself already settled it.
    if (untouchScrollOnToolPickup || !hasContainerItemTouched()) settle(p);
    if (untouchScrollOnToolPickup) {
        untouchScrollOnToolPickup = false;
        return;
    }
    if (toolTouched && !hasContainerItemTouched()) {
        LayerPtr item = toolTouched;
        dim(item, false);
        // The item gets Began and Ended together at the release point. Travel across the strip is
        // not counted in the distance.
        if (deliverTap && totalMoveDistance <= SCROLL_STATIC_TOOL_CLICK_MOVE_THRESHOLD()) {
            item->onTouch(eng::TouchPhase::Began, p);
            item->onTouch(eng::TouchPhase::Ended, p);
        }
    }
    if (containerTouched) {
        containerTouched = false;
        container->onTouch(deliverTap ? eng::TouchPhase::Ended : eng::TouchPhase::Cancelled, p);
    }
    toolTouched.reset();
}

// ---- BenchLayer ----

std::shared_ptr<BenchLayer> BenchLayer::create(float width, float height, int pages) {
    auto b = std::make_shared<BenchLayer>();
    b->setContentSize(eng::Size(width, height));
    b->paginated = true;
    // At least one page, so the container does not end up with no width.
    b->pages = std::max(1, pages);
    b->setupScroll();
    // Tools may reach beyond the bench and are drawn whole.
    b->scrollView->setClippingToBounds(false);
    b->_toolPages.resize(static_cast<size_t>(b->pages));
    return b;
}

// Takes x and y as the tool's lower left corner within its page and places its centre. On page 2
// of a bench 1024 wide, x 100 and a tool 80 wide give 1024 + 100 + 40 = 1164.
void BenchLayer::addTool(const std::shared_ptr<ToolLayer>& tool, int tag, int page, float x,
                         float y, int z, const Shadow& shadow, std::optional<float> shadowX,
                         std::optional<float> shadowY) {
    if (!tool) {
        cclog("BenchLayer: addTool without a tool (tag %d)", tag);
        return;
    }
    if (!container) setupScroll();
    float w = getContentSize().width;
    float pageX = static_cast<float>(page - 1) * w;
    eng::Size ts = tool->getContentSize();
    tool->setPosition(pageX + x + ts.width / 2, y + ts.height / 2);
    tool->setTouchPriority(1);
    container->addChild(tool, z, tag);
    container->addToTouchResponders(tool);
    tool->benchParent = std::static_pointer_cast<BenchLayer>(shared_from_this());
    if (page >= 1) {
        if (_toolPages.size() < static_cast<size_t>(page))
            _toolPages.resize(static_cast<size_t>(page));
        _toolPages[static_cast<size_t>(page - 1)].push_back(tool);
    } else {
        cclog("BenchLayer: tool %d added to page %d, which no page index can reach", tag, page);
    }
    // The shadow is a separate child behind the tools at z -1, takes no touches, and is found
    // again by its tag: tool 12 has shadow 246800012. A given sprite wins over an image path.
    if (!shadow.given()) return;
    eng::SpritePtr s = shadow.sprite ? shadow.sprite : eng::Sprite::create(*shadow.image);
    eng::Size ss = s->getContentSize();
    s->setPosition(pageX + shadowX.value_or(x) + ss.width / 2, shadowY.value_or(y) + ss.height / 2);
    container->addChild(s, -1, SHADOW_TAG_BASE + tag);
}

// Searches the container's present children, so a tool moved to another parent is not found here,
// though the lookup by page and index still finds it while it lives.
std::shared_ptr<ToolLayer> BenchLayer::getTool(int tag) const {
    if (!container) return nullptr;
    for (auto& c : container->getChildren())
        if (c->getTag() == tag)
            if (auto t = std::dynamic_pointer_cast<ToolLayer>(c)) return t;
    return nullptr;
}

std::shared_ptr<ToolLayer> BenchLayer::getTool(int page, int index) const {
    if (page < 1 || static_cast<size_t>(page) > _toolPages.size()) return nullptr;
    auto& list = _toolPages[static_cast<size_t>(page - 1)];
    if (index < 1 || static_cast<size_t>(index) > list.size()) return nullptr;
    // Null once the tool is gone. Its entry is not removed here, so the tools after it keep their
    // indexes.
    return list[static_cast<size_t>(index - 1)].lock();
}

void BenchLayer::toggleToolShadow(int tag, bool visible) {
    if (!container) return;
    if (auto s = container->getChildByTag(SHADOW_TAG_BASE + tag)) s->setVisible(visible);
}
