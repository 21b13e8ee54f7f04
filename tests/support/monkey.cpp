#include "support/monkey.h"

#include <algorithm>

#include "engine/director.h"
#include "native/dialog.h"
#include "popups/grownup_gate.h"
#include "scenes/home/scene_home.h"
#include "shell/common.h"
#include "shell/startup/game_entry.h"
#include "shell/startup/script.h"
#include "support/gate_answer.h"
#include "ui/layer.h"

namespace testing_support {
namespace {
const char* kAdEvents[] = {
    "interstitialDidShow",          "interstitialDidDismiss",  "newsblastDidShow",
    "newsblastDidClickOK",          "newsblastDidClickCancel", "willPresentModalViewForBanner",
    "didDismissModalViewForBanner", "somethingUnexpected"};
const char* kAnswers[] = {"yes", "cancel", "ok"};
// What leads out of a place: the rooms' and the show's map button, the benches' next button,
// the show's next stage and chocolate buttons, the map's places.
const char* kWaysOut[] = {"menu/4.png",
                          "menu/29a.png",
                          "menu/16.png",
                          "menu/17.png",
                          "map/button/spa.png",
                          "map/button/makeup.png",
                          "map/button/dressup.png",
                          "map/button/competition.png",
                          "map/button/chocolateroom.png",
                          "map/button/chocolateshop.png",
                          "map/button/shop.png"};
}  // namespace

Monkey::Monkey(Harness& h, uint32_t seed) : h_(h), rng_(seed) {
    grownup_gate::seedQuestions(seed);
}

float Monkey::rx() {
    return std::uniform_real_distribution<float>(0, G::visibleSize.width)(rng_);
}
float Monkey::ry() {
    return std::uniform_real_distribution<float>(0, G::visibleSize.height)(rng_);
}

std::string Monkey::playStateProblem() {
    auto inRange = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    if (!inRange(G::characterId, 1, 4)) return "characterId " + std::to_string(G::characterId);
    if (!inRange(G::chocolateAreaId, 1, 4))
        return "chocolateAreaId " + std::to_string(G::chocolateAreaId);
    if (G::sceneId && !inRange(*G::sceneId, 1, 3)) return "sceneId " + std::to_string(*G::sceneId);
    for (auto& c : G::DressIndexInfo::categories())
        if (!inRange(*G::dressIndexInfo.field(c), 0, 99)) return "dress " + c;
    for (int a = 1; a <= 4; ++a) {
        auto& area = G::chocolateAttribute[a];
        if (!inRange(area.shape, 1, 8) || !inRange(area.paper, 0, 12) ||
            !inRange(area.color, 0, 6) || !inRange(area.shading, 0, 8))
            return "chocolate area " + std::to_string(a);
    }
    return {};
}

void Monkey::noteScene() {
    std::string s = h_.sceneName();
    if (s != lastScene_) {
        lastScene_ = s;
        lastReaction_ = h_.time();
        if (std::find(scenes_.begin(), scenes_.end(), s) == scenes_.end()) scenes_.push_back(s);
    }
}

void Monkey::checkAlive() {
    auto& d = eng::Director::get();
    // The game can answer the player: a dialog or an ad is up, a scene change is under way,
    // or the scene has a touch target that is not stuck on a touch that never ended.
    bool responsive = native::DialogHost::get().isOpen() || d.isPaused() ||
                      h_.sceneName() == "scene_loading" || d.hasPendingScene();
    if (!responsive && d.hasTouchTarget() && !(G::isAndroid && G::isBackground)) {
        auto* root = dynamic_cast<const Layer*>(d.touchTargetOwner());
        responsive = !root || !root->touchHasBegan || Layer::isGlobalTouchIntercepted();
    }
    if (responsive) lastReaction_ = h_.time();
    noteScene();
    if (h_.time() - lastReaction_ > 10)
        problems_.push_back("the game took no touch for 10 s of game time in " + lastScene_ +
                            " after event " + std::to_string(played_));
    std::string bad = playStateProblem();
    if (!bad.empty())
        problems_.push_back("play state out of range: " + bad + " after event " +
                            std::to_string(played_));
}

void Monkey::checkFrame() {
    auto& d = eng::Director::get();
    if (drawEvery_ <= 0 || played_ % drawEvery_ != 0) return;
    d.drawFrame();
    if (compareEvery_ <= 0 || played_ % compareEvery_ != 0 || !d.partialRedraw()) return;
    std::vector<uint32_t> partial, whole;
    int w = 0, h = 0;
    if (!d.readPixels(partial, w, h)) return;
    // Whole, and with nothing left out under opaque pictures.
    d.setLeaveOutCovered(false);
    d.drawFrame(true);
    d.setLeaveOutCovered(true);
    if (!d.readPixels(whole, w, h)) return;
    ++compared_;
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int i = 0; i < w * h; ++i)
        if (partial[static_cast<size_t>(i)] != whole[static_cast<size_t>(i)]) {
            x0 = std::min(x0, i % w);
            x1 = std::max(x1, i % w);
            y0 = std::min(y0, i / w);
            y1 = std::max(y1, i / w);
        }
    if (x1 >= 0)
        problems_.push_back("the frame drawn by its changes differs from the whole frame in " +
                            h_.sceneName() + " within (" + std::to_string(x0) + ", " +
                            std::to_string(y0) + ") - (" + std::to_string(x1) + ", " +
                            std::to_string(y1) + ") after event " + std::to_string(played_));
}

void Monkey::answerDialog() {
    auto* top = native::DialogHost::get().top();
    if (!top) return;
    // Quitting would end the run: the player stays.
    if (top->message.find("quit the game") != std::string::npos) {
        native::DialogHost::get().answer("cancel");
        return;
    }
    native::DialogHost::get().answer(kAnswers[std::uniform_int_distribution<int>(0, 2)(rng_)]);
}

// A grown-up now and then: the corner button of the home screen, and an open gate answered
// rightly, wrongly or closed. Once the panel is open the random taps turn its switches.
void Monkey::visitGrownUps() {
    if (grownup_gate::openGate()) {
        static const char* kHow[] = {"right", "wrong", "close"};
        std::string how = kHow[std::uniform_int_distribution<int>(0, 2)(rng_)];
        // A grown-up types the whole answer, digit after digit.
        if (!playGate(h_, how)) return;
        ++gates_;
        if (how == "right") ++gatesPassed_;
        return;
    }
    auto scene = h_.scene();
    if (!scene || scene->getChildren().empty()) return;
    auto corner = scene->getChildren().front()->getChildByTag(scene_home::TAG_PARENTS);
    if (h_.sceneName() == "scene_home" && corner && corner->isVisible()) {
        eng::Size s = corner->getContentSize();
        eng::Vec2 at = corner->convertToWorldSpace({s.width / 2, s.height / 2});
        h_.tap(at.x, at.y);
        return;
    }
    // Elsewhere the way to a gate is the menu's rate popup: its rate button, else the menu's
    // rate button, else the menu itself.
    for (const char* step : {"menu/rateus/ZOR/rate.png", "menu/12.png", "menu/11.png"}) {
        auto on = onScreen({step});
        if (on.empty()) continue;
        h_.tap(on.front().x, on.front().y);
        return;
    }
}

std::vector<eng::Vec2> Monkey::onScreen(std::initializer_list<const char*> pictures) const {
    eng::Rect view = eng::Director::get().viewRect();
    std::vector<eng::Vec2> out;
    for (const char* picture : pictures) {
        auto n = startup::findTopmostDrawing(h_.scene(), picture);
        if (!n) continue;
        eng::Rect r = startup::worldRect(*n);
        eng::Vec2 c(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
        if (c.x > view.minX() && c.x < view.maxX() && c.y > view.minY() && c.y < view.maxY())
            out.push_back(c);
    }
    return out;
}

// Children tap the way on and put a finger straight back on the room, lifting it only once
// the next place has come (or after a while, when the way did not lead anywhere).
void Monkey::leaveAndHold() {
    std::vector<eng::Vec2> ways;
    for (const char* picture : kWaysOut)
        for (const eng::Vec2& at : onScreen({picture})) ways.push_back(at);
    if (ways.empty()) return;
    eng::Vec2 way = ways[std::uniform_int_distribution<size_t>(0, ways.size() - 1)(rng_)];
    h_.tap(way.x, way.y);
    float x = rx(), y = ry();
    h_.touch(eng::TouchPhase::Began, x, y);
    ++heldWaysOut_;
    const std::string from = h_.sceneName();
    for (int f = 0; f < 8 * 60; ++f) {
        h_.frame();
        std::string now = h_.sceneName();
        if (now != from && now != "scene_loading") break;
    }
    h_.touch(eng::TouchPhase::Ended, x, y);
}

void Monkey::oneEvent() {
    using eng::TouchPhase;
    auto& d = eng::Director::get();
    int kind = std::uniform_int_distribution<int>(0, 99)(rng_);
    if (kind < 40) {
        h_.tap(rx(), ry());
    } else if (kind < 60) {
        h_.drag(rx(), ry(), rx(), ry(), std::uniform_real_distribution<double>(0.05, 0.8)(rng_));
    } else if (kind < 66) {
        float x = rx(), y = ry();
        h_.touch(TouchPhase::Began, x, y);
        h_.advance(1.0);
        h_.touch(TouchPhase::Ended, x, y);
    } else if (kind < 71) {
        h_.touch(TouchPhase::Began, rx(), ry(), 0);
        h_.frame();
        h_.touch(TouchPhase::Began, rx(), ry(), 1);
        h_.touch(TouchPhase::Moved, rx(), ry(), 1);
        h_.touch(TouchPhase::Ended, rx(), ry(), 1);
        h_.touch(TouchPhase::Ended, rx(), ry(), 0);
    } else if (kind < 75) {
        h_.touch(TouchPhase::Began, rx(), ry());
        h_.touch(TouchPhase::Moved, rx(), ry());
        h_.touch(TouchPhase::Cancelled, rx(), ry());
    } else if (kind < 78) {
        d.dispatchKey("backClicked");
    } else if (kind < 84) {
        if (auto* ads = h_.ads())
            ads->deliver(kAdEvents[std::uniform_int_distribution<int>(0, 7)(rng_)]);
    } else if (kind < 88) {
        h_.host().background();
        h_.advance(0.2);
        h_.host().foreground();
    } else if (kind < 94) {
        answerDialog();
    } else if (kind < 97) {
        visitGrownUps();
    } else if (kind < 99) {
        leaveAndHold();
    } else {
        h_.advance(std::uniform_real_distribution<double>(0.1, 3.0)(rng_));
    }
    // A dialog left open would stall everything: a player answers sooner or later.
    if (native::DialogHost::get().isOpen() && std::uniform_int_distribution<int>(0, 3)(rng_) == 0)
        answerDialog();
    // An ad that covers the screen is closed after a while, as a player would.
    if (d.isPaused() && std::uniform_int_distribution<int>(0, 2)(rng_) == 0 && h_.ads())
        h_.ads()->deliver("interstitialDidDismiss");
}

bool Monkey::play(int events) {
    lastReaction_ = h_.time();
    noteScene();
    for (int i = 0; i < events && problems_.empty(); ++i) {
        oneEvent();
        h_.frame();
        ++played_;
        checkAlive();
        checkFrame();
        if (eng::Director::get().isEndRequested()) {
            ++relaunches_;
            if (!h_.relaunch(startup::firstSceneFactory())) break;
            lastReaction_ = h_.time();
        }
        if (!h_.scene()) break;
    }
    return problems_.empty();
}

}  // namespace testing_support
