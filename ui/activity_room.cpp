#include "ui/activity_room.h"

#include "engine/action.h"
#include "engine/audio.h"
#include "engine/bound.h"
#include "engine/texture.h"
#include "native/ads.h"
#include "native/utils.h"
#include "shell/common.h"
#include "ui/room_layers.h"

void ActivityRoom::playRoomSounds(const std::string& music, const std::string& greeting) {
    auto& audio = eng::Audio::get();
    audio.stopMusic(true);
    audio.playMusic(music, true);
    audio.stopAllEffects();
    audio.playEffect(greeting);
}

void ActivityRoom::showBanner() {
    if (auto* ads = native::AdsPopupManager::sharedManager()) ads->showBannerAd();
}

void ActivityRoom::jumpForever(const LayerPtr& button) {
    jumpForever(button, 20, 1);
}

void ActivityRoom::scrollBenchHome(int fromPage) {
    auto b = bench.lock();
    if (!b || !b->scrollView) return;
    b->setContentOffset(eng::Vec2(-b->pageSize() * static_cast<float>(fromPage - 1), 0));
    std::weak_ptr<eng::ScrollView> view = b->scrollView;
    b->scheduleOnce(
        [view] {
            if (auto v = view.lock()) v->setContentOffsetInDuration(eng::Vec2(0, 0), 1.0);
        },
        0.5);
}

void ActivityRoom::showBenchThenHome() {
    if (auto b = bench.lock()) scrollBenchHome(b->pages);
    blockTouches(TOUCH_BLOCK_SECONDS);
}

void ActivityRoom::showSwipeHintOnce() {
    auto b = bench.lock();
    if (G::benchSwipeHintShown || !b) return;
    G::benchSwipeHintShown = true;
    auto hand = SpriteLayer::create(SWIPE_HINT_IMAGE);
    eng::Vec2 o = G::canvasOriginOr();
    float w = G::canvasSizeOr().width;
    eng::Vec2 start(o.x + w * 0.75f, o.y + b->getContentSize().height * 0.45f);
    hand->setPosition(start);
    hand->setVisible(false);
    addChild(hand, 5000, TAG_SWIPE_HINT);
    std::weak_ptr<SpriteLayer> weak = hand;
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
    hand->runAction(
        eng::Sequence({eng::DelayTime(TOUCH_BLOCK_SECONDS), swipe(), swipe(), eng::CallFunc([weak] {
                           if (auto h = weak.lock()) h->removeFromParent();
                       })}));
}

bool ActivityRoom::dispatchTouch(eng::TouchPhase phase, eng::Vec2 world) {
    if (phase == eng::TouchPhase::Began && !touchesBlocked())
        if (auto hint = getChildByTag(TAG_SWIPE_HINT)) hint->removeFromParent();
    return SceneRoot::dispatchTouch(phase, world);
}

void ActivityRoom::benchBackToFirstPage() {
    auto b = bench.lock();
    if (!b || b->currentPage == 1) return;
    int from = b->currentPage;
    b->currentPage = 1;
    scrollBenchHome(from);
    blockTouches(TOUCH_BLOCK_SECONDS);
}

void ActivityRoom::askForReset() {
    auto self = std::static_pointer_cast<ActivityRoom>(shared_from_this());
    native::Utils::sharedUtils().startAlertView(
        "Reset", "Are you sure you want to reset and start over?", "Yes", "Cancel",
        eng::bound(self, [](ActivityRoom& room, const std::string& answer) {
            if (answer != "alertViewYes") return;
            room.resetAnswered();
            auto again = std::static_pointer_cast<ActivityRoom>(room.shared_from_this());
            room.scheduleOnce(eng::bound(again, [](ActivityRoom& r) { r.resetRoom(); }),
                              RESET_DELAY);
        }));
}

std::function<void()> ActivityRoom::resetButtonHandler() {
    return eng::bound(std::static_pointer_cast<ActivityRoom>(shared_from_this()),
                      [](ActivityRoom& r) { r.askForReset(); });
}

namespace {
float canvasRight() {
    return G::canvasOriginOr().x + G::canvasSizeOr().width;
}
}  // namespace

bool ActivityRoom::sidebarShown() const {
    auto panel = sidebarPanel.lock();
    if (!panel) return false;
    float w = panel->getContentSize().width * panel->getScaleX();
    return panel->getPosition().x == canvasRight() - w / 2;
}

void ActivityRoom::slideSidebar(bool show, bool atOnce) {
    auto panel = sidebarPanel.lock();
    auto list = sidebar.lock();
    if (!panel || !list) return;
    if (list->getNumberOfRunningActions() > 0 || list->isScanScheduled()) return;
    float w = panel->getContentSize().width * panel->getScaleX();
    float target = show ? canvasRight() - w / 2 : canvasRight() + w / 2;
    float dx = target - panel->getPosition().x;
    if (dx == 0) return;
    if (atOnce) {
        panel->setPosition(panel->getPosition().x + dx, panel->getPosition().y);
        list->setPosition(list->getPosition().x + dx, list->getPosition().y);
        return;
    }
    panel->runAction(eng::MoveBy(SIDEBAR_SLIDE_SECONDS, eng::Vec2(dx, 0)));
    list->runAction(eng::MoveBy(SIDEBAR_SLIDE_SECONDS, eng::Vec2(dx, 0)));
}

void ActivityRoom::jumpForever(const LayerPtr& button, float height, double period) {
    if (!button) return;
    button->setScale(0.7f);
    button->runAction(eng::RepeatForever(eng::JumpBy(period, eng::Vec2(0, 0), height, 1)));
}

namespace {
float canvasBottom() {
    return G::canvasOriginOr().y;
}
float benchPanelHeight(const eng::Node& panel) {
    return panel.getContentSize().height * panel.getScaleY();
}
}  // namespace

bool ActivityRoom::benchShown() const {
    auto panel = benchPanel.lock();
    return panel && panel->getPosition().y == canvasBottom() + benchPanelHeight(*panel) / 2;
}

void ActivityRoom::slideBench(bool show) {
    auto panel = benchPanel.lock();
    auto b = bench.lock();
    if (!panel || !b) return;
    if (b->getNumberOfRunningActions() > 0) return;
    float h = benchPanelHeight(*panel);
    float target = show ? canvasBottom() + h / 2 : canvasBottom() - h / 2;
    float dy = target - panel->getPosition().y;
    if (dy == 0) return;
    b->isTouchEnabled = show;
    panel->runAction(eng::MoveBy(BENCH_SLIDE_SECONDS, eng::Vec2(0, dy)));
    b->runAction(eng::MoveBy(BENCH_SLIDE_SECONDS, eng::Vec2(0, dy)));
}

void ActivityRoom::scrollBenchToStart(double delay, double duration) {
    auto b = bench.lock();
    if (!b || !b->scrollView) return;
    std::weak_ptr<eng::ScrollView> view = b->scrollView;
    b->scheduleOnce(
        [view, duration] {
            if (auto v = view.lock()) v->setContentOffsetInDuration(eng::Vec2(0, 0), duration);
        },
        delay);
}

LayerPtr ActivityRoom::addBackground(const std::string& picture, int tag,
                                     std::optional<int> touchPriority) {
    auto background = Layer::create();
    background->setContentSize(G::visibleSize);
    addChild(background, room_layers::BACKGROUND_Z, tag);
    if (touchPriority) {
        background->touchThroughTransparent = true;
        background->setTouchPriority(*touchPriority);
        addToTouchResponders(background);
    }
    auto sprite = eng::Sprite::create(picture);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(G::canvasOriginOr());
    background->addChild(sprite, 0);
    return background;
}

std::shared_ptr<SpriteLayer> ActivityRoom::addBenchPanel(const std::string& image, int tag) {
    auto panel = SpriteLayer::create(image);
    eng::Vec2 o = G::canvasOriginOr();
    panel->setPosition(o.x + G::canvasSizeOr().width / 2, o.y + panel->getContentSize().height / 2);
    addChild(panel, room_layers::PANEL_Z, tag);
    benchPanel = panel;
    return panel;
}

config_sidebar::SidebarPtr ActivityRoom::addSidebar(const SidebarLook& look) {
    auto panel = SpriteLayer::create("menu/side-lady.png");
    float w = panel->getContentSize().width;
    panel->setPosition(canvasRight() - w / 2, look.centreY);
    addChild(panel, room_layers::PANEL_Z, look.panelTag);
    sidebarPanel = panel;

    auto list = config_sidebar::createSidebar(look.width, look.height, look.xOffset, look.spacing);
    list->setPosition(panel->getPosition().x + look.shiftX,
                      look.centreY);  // a scroll layer sits by its centre
    addChild(list, room_layers::SIDEBAR_Z, look.listTag);
    list->setTouchPriority(look.touchPriority);
    addToTouchResponders(list);
    sidebar = list;
    return list;
}

void ActivityRoom::addIconBench(const ScrollLayerPtr& iconBench, int tag) {
    if (!iconBench) return;
    eng::Vec2 o = G::canvasOriginOr();
    float panelHeight = 250;
    if (auto panel = benchPanel.lock()) panelHeight = panel->getContentSize().height;
    iconBench->setPosition(o.x + G::canvasSizeOr().width / 2, o.y + panelHeight / 2);
    addTouchChild(iconBench, room_layers::BENCH_Z, tag, room_layers::BENCH_TOUCH_PRIORITY);
    bench = iconBench;
}

void ActivityRoom::left() {
    eng::TextureCache::get().removeAllTextures();
}
