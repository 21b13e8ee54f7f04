#include "ui/way_on.h"

#include <algorithm>
#include <cmath>

#include "engine/bound.h"
#include "native/dialog.h"
#include "ui/activity_room.h"
#include "ui/tool_layer.h"

namespace {

// How far a tool's tip must travel between pick-up and release to count as used.
constexpr float USED_TRAVEL = 40;

WayOn* wayOnOf(ActivityRoom& room) {
    return dynamic_cast<WayOn*>(&room);
}

// A glide, a settle, a slide or a delayed scroll of the bench is under way.
bool benchBusy(const ScrollLayer& bench) {
    return bench.getNumberOfRunningActions() > 0 || bench.getNumberOfTimers() > 0 ||
           bench.container->getNumberOfRunningActions() > 0;
}

}  // namespace

void WayOn::choiceMade() {
    if (++choices_ == CHOICES_BEFORE_WAY_ON) owed_ = true;
}

eng::Vec2 WayOn::wayOnOffset(const ScrollLayer& bench) const {
    eng::Vec2 now = bench.getContentOffset();
    if (bench.paginated) {
        float last = -bench.pageSize() * static_cast<float>(bench.pages - 1);
        return bench.direction == SCROLL_DIRECTION_HORIZONTAL ? eng::Vec2(last, now.y)
                                                              : eng::Vec2(now.x, last);
    }
    // A free row: its far end at the view's end (a row shorter than the view stays put).
    float farEnd = bench.scrollView->getViewSize().width - bench.containerSize.width;
    return eng::Vec2(std::min(0.0f, farEnd), now.y);
}

bool WayOn::wayOnInView() const {
    auto bench = wayOnBench();
    if (!bench || !bench->scrollView || !bench->container) return false;
    if (bench->container->getNumberOfRunningActions() > 0) return false;
    eng::Vec2 now = bench->getContentOffset(), end = wayOnOffset(*bench);
    if (bench->paginated)
        return bench->currentPage == bench->pages && std::fabs(now.x - end.x) < 1 &&
               std::fabs(now.y - end.y) < 1;
    return now.x <= end.x + 1;
}

void WayOn::glide() {
    auto bench = wayOnBench();
    if (!bench || !bench->scrollView) return;
    // The page counts as turned, but the room's page change does not run: what the child made
    // on the page she was on stays as it is.
    if (bench->paginated) bench->currentPage = bench->pages;
    bench->scrollView->setContentOffsetInDuration(wayOnOffset(*bench), GLIDE_SECONDS);
    gliding_ = true;
}

void WayOn::fingerDown(eng::Vec2 world) {
    auto bench = wayOnBench();
    if (!bench || !bench->scrollView) return;
    // A finger on the bench itself: the child is using it, so it is hers to move from now on.
    bool onBench = bench->isVisible() && bench->touchHit(world);
    if (onBench) owed_ = false;
    if (!gliding_) return;
    gliding_ = false;
    caught_ = bench->getContentOffset();
    bench->scrollView->setContentOffset(caught_, false);
    // A paged bench caught between pages settles, if the finger moves it, from the nearer one.
    if (bench->paginated && bench->pageSize() > 0) {
        float along = bench->direction == SCROLL_DIRECTION_HORIZONTAL ? caught_.x : caught_.y;
        int page = 1 + static_cast<int>(std::lround(-along / bench->pageSize()));
        bench->currentPage = std::clamp(page, 1, bench->pages);
    }
    resume_ = !onBench;
}

void WayOn::fingerLifted() {
    auto bench = wayOnBench();
    if (!resume_ || !bench) return;
    resume_ = false;
    // The glide goes on once the bench is at rest again, unless the finger moved the bench.
    eng::Vec2 now = bench->getContentOffset();
    if (std::fabs(now.x - caught_.x) < 1 && std::fabs(now.y - caught_.y) < 1) owed_ = true;
}

void WayOn::watch(ActivityRoom& room) {
    auto bench = wayOnBench();
    if (!bench || !bench->scrollView || !bench->container) return;
    if (gliding_ && bench->container->getNumberOfRunningActions() == 0) gliding_ = false;
    if (room.fingerDown() || room.touchesBlocked() || room.popupUp() ||
        native::DialogHost::get().isOpen())
        return;
    double quiet = room.secondsSinceTouch();
    if (quiet < SETTLE_SECONDS || !wayOnBenchInView() || benchBusy(*bench)) return;
    if (!owed_ && quiet < IDLE_SECONDS) return;
    owed_ = false;
    if (!wayOnInView()) glide();
}

void WayOn::watchForWayOn(ActivityRoom& room) {
    auto self = std::static_pointer_cast<ActivityRoom>(room.shared_from_this());
    room.schedule(eng::bound(self,
                             [](ActivityRoom& r) {
                                 if (auto* w = wayOnOf(r)) w->watch(r);
                             }),
                  0);
    room.onFingerDown = eng::bound(self, [](ActivityRoom& r, eng::Vec2 world) {
        if (auto* w = wayOnOf(r)) w->fingerDown(world);
    });
    room.onFingerUp = eng::bound(self, [](ActivityRoom& r) {
        if (auto* w = wayOnOf(r)) w->fingerLifted();
    });
}

void WayOn::countToolUses(ActivityRoom& room, const BenchLayerPtr& bench) {
    if (!bench) return;
    auto self = std::static_pointer_cast<ActivityRoom>(room.shared_from_this());
    for (auto& page : bench->_toolPages)
        for (auto& weak : page) {
            auto tool = weak.lock();
            if (!tool || !tool->canPickUp) continue;
            auto start = std::make_shared<eng::Vec2>();
            tool->addTouchBeganAction([start](ToolLayer* t, eng::Vec2) { *start = t->toolPoint; });
            tool->addTouchEndedAction(
                eng::bound(self, [start](ActivityRoom& r, ToolLayer* t, eng::Vec2) {
                    eng::Vec2 d = t->toolPoint - *start;
                    if (std::hypot(d.x, d.y) < USED_TRAVEL) return;
                    if (auto* w = wayOnOf(r)) w->choiceMade();
                }));
        }
}
