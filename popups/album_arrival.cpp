// A picture saved since the home screen last showed flies into the home screen's picture-frame
// button: it pops up in the middle of the canvas in a white frame, then shrinks into the
// button, which gives a small hop. The picture is drawn over everything and is no responder, so
// every touch reaches what it reached without it; nothing described moves.
#include <algorithm>

#include "engine/action.h"
#include "engine/texture.h"
#include "engine/widgets.h"
#include "native/picture_loader.h"
#include "native/utils.h"
#include "popups/picture_album.h"
#include "shell/common.h"

namespace picture_album {
namespace {

using eng::Vec2;

// After the home screen's own arrivals (the ladies, then the title by 2.4 s); then the pop, a
// look, the flight and the button's hop.
constexpr double kWait = 2.6, kPop = 0.25, kLook = 0.35, kFlight = 0.6, kHop = 0.12;
constexpr float kFrameBorder = 8;
// The picture's height at the pop, of the canvas; and at its end, in units.
constexpr float kPopHeight = 0.4f, kLandHeight = 44;
constexpr int ACTION_HOP = 7301;

// The newest picture that has already flown in (or was there before this run).
std::string& greeted() {
    static std::string g;
    return g;
}

void fly(const std::weak_ptr<ButtonLayer>& weak, const eng::TexturePtr& picture) {
    auto button = weak.lock();
    auto* host = button ? button->getParent() : nullptr;
    // Decoded on the worker since the home screen was made, seconds ago: waiting here is
    // only ever for a picture that cannot be decoded at all.
    if (!host || !picture->waitDecoded()) return;
    auto flight = eng::Node::create();
    flight->setTag(TAG_ARRIVAL);
    auto shot = eng::Sprite::createWithTexture(picture);
    eng::Size ps = shot->getContentSize();
    if (ps.width <= 0 || ps.height <= 0) return;
    auto frame = eng::ColorLayer::create({255, 250, 240, 255}, ps.width + 2 * kFrameBorder,
                                         ps.height + 2 * kFrameBorder);
    frame->setPosition(-ps.width / 2 - kFrameBorder, -ps.height / 2 - kFrameBorder);
    flight->addChild(frame, 0);
    flight->addChild(shot, 1);
    eng::Size cs = G::canvasSizeOr();
    Vec2 world = G::canvasOriginOr() + Vec2(cs.width / 2, cs.height / 2);
    Vec2 from = host->convertToNodeSpace(world);
    Vec2 to = button->getPosition();
    float popScale = kPopHeight * cs.height / ps.height, landScale = kLandHeight / ps.height;
    flight->setPosition(from);
    flight->setScale(0);
    host->addChild(flight, 100000);
    std::weak_ptr<eng::Node> weakFlight = flight;
    flight->runAction(eng::Sequence(
        {eng::EaseBackOut(eng::ScaleTo(kPop, popScale)), eng::DelayTime(kLook),
         eng::EaseInOut(eng::Spawn({eng::MoveTo(kFlight, to), eng::ScaleTo(kFlight, landScale)})),
         eng::CallFunc([weak, weakFlight] {
             if (auto f = weakFlight.lock()) f->removeFromParent();
             auto b = weak.lock();
             if (!b) return;
             b->stopActionByTag(ACTION_HOP);
             auto hop = eng::Sequence({eng::ScaleTo(kHop, 1.15f), eng::ScaleTo(kHop, 1.0f)});
             hop->setTag(ACTION_HOP);
             b->runAction(hop);
         })}));
}

}  // namespace

void flyInNewPicture(const ButtonLayerPtr& button) {
    const std::string& saved = native::Utils::sharedUtils().lastSavedPicture();
    if (!button || saved.empty() || saved == greeted()) return;
    greeted() = saved;
    auto picture = eng::Texture::loadLater(saved, native::MAX_SAVED_PICTURE_SIDE);
    if (!picture) return;
    std::weak_ptr<ButtonLayer> weak = button;
    button->scheduleOnce([weak, picture] { fly(weak, picture); }, kWait);
}

}  // namespace picture_album
