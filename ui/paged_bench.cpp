/*
 * Shows the player that the tool bench has further pages, by sliding it back to the first one and
 * by a hand that swipes across it once. The bench is held weakly and looked up in each method, and
 * touches are blocked while it slides home.
 */
#include "ui/paged_bench.h"

#include "engine/action.h"
#include "shell/common.h"
#include "ui/activity_room.h"
#include "ui/sprite_layer.h"

void PagedBench::scrollBenchHome(int fromPage) {
    auto b = toolBench.lock();
    if (!b || !b->scrollView) return;
    // Pages count from 1. From page 3, with pages 640 wide, the bench jumps to -1280, rests half a
    // second and slides to 0 in one second.
    b->setContentOffset(eng::Vec2(-b->pageSize() * static_cast<float>(fromPage - 1), 0));
    std::weak_ptr<eng::ScrollView> view = b->scrollView;
    b->scheduleOnce(
        [view] {
            if (auto v = view.lock()) v->setContentOffsetInDuration(eng::Vec2(0, 0), 1.0);
        },
        0.5);
}

void PagedBench::showBenchThenHome(ActivityRoom& room) {
    auto b = toolBench.lock();
    if (b) scrollBenchHome(b->pages);
    room.blockTouches(ActivityRoom::TOUCH_BLOCK_SECONDS);
    countToolUses(room, b);
    watchForWayOn(room);
}

void PagedBench::benchBackToFirstPage(SceneRoot& room) {
    auto b = toolBench.lock();
    if (!b || b->currentPage == 1) return;
    // Kept before the reset, since the slide needs the page it starts from.
    int from = b->currentPage;
    b->currentPage = 1;
    scrollBenchHome(from);
    room.blockTouches(ActivityRoom::TOUCH_BLOCK_SECONDS);
}

void PagedBench::showSwipeHintOnce(SceneRoot& room) {
    auto b = toolBench.lock();
    // Without a bench the flag stays unset, so the hint is saved for a room that has one.
    if (G::benchSwipeHintShown || !b) return;
    G::benchSwipeHintShown = true;
    auto hand = SpriteLayer::create(SWIPE_HINT_IMAGE);
    eng::Vec2 o = G::canvasOriginOr();
    float w = G::canvasSizeOr().width;
    eng::Vec2 start(o.x + w * 0.75f, o.y + b->getContentSize().height * 0.45f);
    hand->setPosition(start);
    hand->setVisible(false);
    room.addChild(hand, 5000, ActivityRoom::TAG_SWIPE_HINT);
    std::weak_ptr<SpriteLayer> weak = hand;
    // Each pass puts the hand back first because the move is relative: at width 640 it goes from
    // 480 to 192.
    auto swipe = [weak, start, w] {
        return eng::Sequence({
            eng::CallFunc([weak, start] {
                if (auto h = weak.lock()) {
                    h->setPosition(start);
                    h->setVisible(true);
                }
            }),
            eng::MoveBy(0.8, eng::Vec2(-w * 0.45f, 0)),
            eng::CallFunc([weak] {
                if (auto h = weak.lock()) h->setVisible(false);
            }),
            eng::DelayTime(0.3),
        });
    };
    // After the bench has come home and touches are taken again.
    hand->runAction(eng::Sequence(
        {eng::DelayTime(ActivityRoom::TOUCH_BLOCK_SECONDS), swipe(), swipe(), eng::CallFunc([weak] {
             if (auto h = weak.lock()) h->removeFromParent();
         })}));
}
