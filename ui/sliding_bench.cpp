/*
 * Places the icon bench and its panel along the canvas bottom and slides both by one shared
 * distance. No flag records whether the bench is up; that is read from the panel's position. Both
 * are held weakly, so calls do nothing once the room has let them go. Add the panel before the
 * bench, which takes its height from it.
 */
#include "ui/sliding_bench.h"

#include "engine/action.h"
#include "shell/common.h"
#include "ui/room_layers.h"

namespace {
float canvasBottom() {
    return G::canvasOriginOr().y;
}
float benchPanelHeight(const eng::Node& panel) {
    return panel.getContentSize().height * panel.getScaleY();
}
}  // namespace

bool SlidingBench::benchShown() const {
    auto panel = benchPanel.lock();
    // An exact match, so it is false all along a slide. With the bottom at 0 and a panel 250 high,
    // shown is y 125 and hidden is -125.
    return panel && panel->getPosition().y == canvasBottom() + benchPanelHeight(*panel) / 2;
}

bool SlidingBench::wayOnBenchInView() const {
    auto b = bench.lock();
    return b && benchShown() && b->getNumberOfRunningActions() == 0;
}

void SlidingBench::slideBench(bool show) {
    auto panel = benchPanel.lock();
    auto b = bench.lock();
    if (!panel || !b) return;
    // Any action on the bench blocks the slide, since a distance measured halfway would leave the
    // two at the wrong height.
    if (b->getNumberOfRunningActions() > 0) return;
    float h = benchPanelHeight(*panel);
    float target = show ? canvasBottom() + h / 2 : canvasBottom() - h / 2;
    float dy = target - panel->getPosition().y;
    if (dy == 0) return;
    // Switches as the slide starts, so a bench on its way down already ignores touches.
    b->isTouchEnabled = show;
    panel->runAction(eng::MoveBy(BENCH_SLIDE_SECONDS, eng::Vec2(0, dy)));
    b->runAction(eng::MoveBy(BENCH_SLIDE_SECONDS, eng::Vec2(0, dy)));
}

void SlidingBench::scrollBenchToStart(double delay, double duration) {
    auto b = bench.lock();
    if (!b || !b->scrollView) return;
    // Held weakly, so the waiting call does not keep the view alive.
    std::weak_ptr<eng::ScrollView> view = b->scrollView;
    b->scheduleOnce(
        [view, duration] {
            if (auto v = view.lock()) v->setContentOffsetInDuration(eng::Vec2(0, 0), duration);
        },
        delay);
}

std::shared_ptr<SpriteLayer> SlidingBench::addBenchPanel(Layer& room, const std::string& image,
                                                         int tag) {
    auto panel = SpriteLayer::create(image);
    eng::Vec2 o = G::canvasOriginOr();
    panel->setPosition(o.x + G::canvasSizeOr().width / 2, o.y + panel->getContentSize().height / 2);
    room.addChild(panel, room_layers::PANEL_Z, tag);
    benchPanel = panel;
    return panel;
}

void SlidingBench::addIconBench(Layer& room, const ScrollLayerPtr& iconBench, int tag) {
    if (!iconBench) return;
    eng::Vec2 o = G::canvasOriginOr();
    float panelHeight = 250;
    if (auto panel = benchPanel.lock()) panelHeight = panel->getContentSize().height;
    iconBench->setPosition(o.x + G::canvasSizeOr().width / 2, o.y + panelHeight / 2);
    room.addTouchChild(iconBench, room_layers::BENCH_Z, tag, room_layers::BENCH_TOUCH_PRIORITY);
    bench = iconBench;
}
