/*
 * Lays out and drives a room in which a bench of icons and a sidebar take turns on screen.
 * buildPanels has to run before entering, since it creates the close button and the blink effect
 * that the later steps reach through weak pointers, skipping whichever is gone. Closing and
 * resetting both send the sidebar out and bring the bench in; a choice starts the blink.
 */
#include "ui/icon_bench_room.h"

#include "engine/audio.h"
#include "engine/bound.h"
#include "shell/common.h"

namespace {
constexpr float SIDEBAR_WIDTH = 204, SIDEBAR_HEIGHT = 540, SIDEBAR_X_OFFSET = 15,
                SIDEBAR_SPACING = 20, SIDEBAR_SHIFT = 6;
constexpr int SIDEBAR_TOUCH_PRIORITY = 40;
}  // namespace

float IconBenchRoom::iconBenchWidth() {
    return G::canvasSizeOr().width - G::iOSValue2(40.0f, 55.0f);
}

float IconBenchRoom::iconBenchHeight() {
    return G::iOSValue2(238.0f, 231.0f);
}

void IconBenchRoom::buildPanels(const Tags& tags, const std::string& closeImage, float closeScale) {
    eng::Vec2 o = G::canvasOriginOr();
    eng::Size c = G::canvasSizeOr();
    addBenchPanel(*this,
                  G::iOSValue2<std::string>("menu/dress/iphone-dressup-lady.png",
                                            "menu/dress/ipad-dressup-lady.png"),
                  tags.benchPanel);
    addSidebar(*this, {.centreY = o.y + c.height / 2,
                       .width = SIDEBAR_WIDTH,
                       .height = SIDEBAR_HEIGHT,
                       .xOffset = SIDEBAR_X_OFFSET,
                       .spacing = SIDEBAR_SPACING,
                       .shiftX = SIDEBAR_SHIFT,
                       .touchPriority = SIDEBAR_TOUCH_PRIORITY,
                       .panelTag = tags.sidebarPanel,
                       .listTag = tags.sidebar});
    // Used without a null check, so addSidebar must come first. The panel's position is taken as
    // its centre, which puts the top edge half a height above it.
    auto panel = sidebarPanel.lock();
    float panelTop = panel->getPosition().y + panel->getContentSize().height / 2;

    // The close button stays on screen at the panel's top corner, shown or not.
    auto button = ButtonLayer::create(closeImage);
    button->minClickInterval = 0.5;
    eng::Size cs = button->getContentSize();
    if (closeScale != 1) button->setScale(closeScale);
    // Keeps 8 between the scaled button and the canvas edge: a width of 60 at scale 0.5 puts the
    // centre 15 + 8 = 23 from the right.
    button->setPosition(o.x + c.width - cs.width * closeScale / 2 - 8, panelTop);
    addChild(button, 1, tags.close);
    button->setTouchPriority(1);
    addToTouchResponders(button);
    close = button;

    auto effect = eng::ParticleSystem::create(
        G::iOSValue2<std::string>("particles/dressblink.plist", "particles/dressblink-ipad.plist"));
    effect->setPosition(o.x + c.width / 2, o.y + c.height / 2);
    effect->stopSystem();
    addChild(effect, 100, tags.blink);
    blink = effect;
}

void IconBenchRoom::keepCloseClearOf(const eng::NodePtr& arrow) {
    auto button = close.lock();
    if (!button || !arrow) return;
    float arrowBottom = arrow->convertToWorldSpace({0, 0}).y;
    float halfHeight = button->getContentSize().height * button->getScaleY() / 2;
    eng::Vec2 at = button->getPosition();
    // With the arrow's bottom at 600 and a button 60 high, the limit is 600 - 24 - 30 = 546: a
    // button at 580 drops to 546, one at 500 stays. It is never moved up. The arrow's height is in
    // world coordinates and the button's in the room's, so the two must coincide.
    float highest = arrowBottom - CLOSE_CLEAR_OF_ARROW - halfHeight;
    if (at.y > highest) button->setPosition(at.x, highest);
}

void IconBenchRoom::enteredAsIconBenchRoom() {
    slideSidebar(false, true);
    watchForWayOn(*this);
    if (auto c = close.lock())
        c->clickHandler = eng::bound(std::static_pointer_cast<IconBenchRoom>(shared_from_this()),
                                     [](IconBenchRoom& r, ButtonLayer*) { r.closeTapped(); });
}

void IconBenchRoom::closeTapped() {
    slideSidebar(false, false);
    slideBench(true);
    eng::Audio::get().playEffect("sfx/common/share close.mp3");
}

void IconBenchRoom::blinkAfterChoice() {
    // Comes before the early return, so that a choice made during a blink still counts.
    choiceMade();
    auto effect = blink.lock();
    if (!effect || effect->isActive()) return;
    effect->resetSystem();
    // The timer belongs to the effect, so a strong capture would make the effect keep itself
    // alive.
    std::weak_ptr<eng::ParticleSystem> weak = effect;
    effect->scheduleOnce(
        [weak] {
            if (auto e = weak.lock()) e->stopSystem();
        },
        BLINK_SECONDS);
}

void IconBenchRoom::resetBenchAndSidebar() {
    slideSidebar(false, false);
    slideBench(true);
    scrollBenchToStart(0.5, 0.5);
    // Outlasts the scroll above, which is over 1 s from now.
    blockTouches(TOUCH_BLOCK_SECONDS);
}
