/*
 * Builds tool behaviours by hanging small lambdas on a tool's began, moved and ended touch
 * actions, so that several helpers can be stacked on one tool. What must last from one phase to
 * the next, such as the painter, the sound handles and the flags, sits on the tool itself, and
 * helpers that use the same field share it. Other layers and effects are held weakly and locked
 * again at each touch. The praise helpers at the end need no tool: they work on a counter owned by
 * the caller and a list of clips.
 */
#include "ui/config_tools.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/action.h"
#include "engine/audio.h"
#include "engine/particles.h"
#include "shell/common.h"
#include "ui/scribble.h"
#include "ui/scroll_layer.h"

namespace config_tools {

BrushImage::BrushImage(std::string path) : path_(std::move(path)) {}
// A null path becomes an empty one, because a std::string must not be built from a null pointer.
BrushImage::BrushImage(const char* path) : path_(path ? path : "") {}
BrushImage::BrushImage(std::function<std::string()> fn) : fn_(std::move(fn)) {}
// A callable wins over the path and is asked again at each call, so the picture can change from
// one stroke to the next.
std::string BrushImage::get() const {
    return fn_ ? fn_() : path_;
}

// Actions receive the tool; they never capture it, so a tool does not keep itself alive.

void bounceAnotherTool(const ToolLayerPtr& source, const ToolLayerPtr& target) {
    if (!source || !target) {
        cclog("bounceAnotherTool: a tool is missing");
        return;
    }
    std::weak_ptr<ToolLayer> weakTarget = target;
    source->addTouchBeganAction([weakTarget](ToolLayer* src, eng::Vec2) {
        auto t = weakTarget.lock();
        // A target in mid-jump has its touches switched off by settle(false), so picking the
        // source up again during the jump does not start a second one on top.
        if (!t || !t->isTouchEnabled) return;
        t->setLocalZOrder(src->getLocalZOrder() + 1);
        // Runs at both ends of the jump and switches touches and shadow together. The target is
        // locked again each time because it may be gone by the end of the half second; without a
        // bench only the shadow is skipped.
        auto settle = [weakTarget](bool on) {
            auto x = weakTarget.lock();
            if (!x) return;
            x->isTouchEnabled = on;
            if (auto bench = x->benchParent.lock()) bench->toggleToolShadow(x->getTag(), on);
        };
        // A jump with zero displacement lands where it began, 30 up and back in 0.5 s.
        t->runAction(eng::Sequence({eng::CallFunc([settle] { settle(false); }),
                                    eng::JumpBy(0.5, eng::Vec2(0, 0), 30, 1),
                                    eng::CallFunc([settle] { settle(true); })}));
    });
}

void withParticleAnimation(const ToolLayerPtr& tool, const std::string& particleFile,
                           std::optional<eng::Vec2> position, int z, const eng::NodePtr& host) {
    if (!tool) return;
    // Read once, when the effect is attached: a tool point changed later does not move it.
    eng::Vec2 at = position.value_or(tool->toolPointLocal);
    auto ps = eng::ParticleSystem::create(particleFile);
    // Nothing is emitted until the first pick-up resets the system.
    ps->stopSystem();
    std::weak_ptr<eng::ParticleSystem> weakPs = ps;
    if (!host) {
        ps->setPosition(at);
        tool->addChild(ps, z);
    } else {
        host->addChild(ps, z);
        std::weak_ptr<eng::Node> weakHost = host;
        // The point is in the tool's own coordinates, so it goes through world coordinates to
        // reach the host's. If either the effect or the host is gone, the step is skipped.
        auto follow = [weakPs, weakHost, at](ToolLayer* t, eng::Vec2) {
            auto p = weakPs.lock();
            auto h = weakHost.lock();
            if (p && h) p->setPosition(h->convertToNodeSpace(t->convertToWorldSpace(at)));
        };
        // Needed on pick-up as well as on moves, since an effect in a host has been given no
        // position before that.
        tool->addTouchBeganAction(follow);
        tool->addTouchMovedAction(follow);
    }
    tool->addTouchBeganAction([weakPs](ToolLayer*, eng::Vec2) {
        if (auto p = weakPs.lock()) p->resetSystem();
    });
    tool->addTouchEndedAction([weakPs](ToolLayer*, eng::Vec2) {
        if (auto p = weakPs.lock()) p->stopSystem();
    });
}

void performScratch(const ToolLayerPtr& tool, const ScratchLayerPtr& surface, bool erase,
                    const BrushImage& brush, std::function<void(float)> done,
                    std::optional<float> opacity, bool eraseFirst) {
    if (!tool || !surface) {
        cclog("performScratch: %s is missing", tool ? "the surface" : "the tool");
        return;
    }
    ScribbleBrushType type = erase ? eScribbleBrushTypeEaser : eScribbleBrushTypeBrush;
    float strength = std::clamp(opacity.value_or(erase ? 0.9f : 1.0f), 0.0f, 1.0f);
    // Only painting below full strength works from a copy of the canvas taken at the start of the
    // stroke: painting at 0.5 saves one, painting at 1 or wiping at 0.9 does not.
    bool canvasSaved = !erase && strength < 1;
    std::weak_ptr<ScratchLayer> weakSurface = surface;

    tool->addTouchBeganAction([brush, weakSurface, canvasSaved](ToolLayer* t, eng::Vec2) {
        // Asked even when a painter already exists, so with several of these on one tool each
        // callable runs, though only the picture that reaches the constructor is used.
        std::string image = brush.get();
        if (!t->scribblePainter) t->scribblePainter = std::make_shared<Scribble>(image);
        auto s = weakSurface.lock();
        if (canvasSaved && s && s->renderTexture)
            t->scribblePainter->saveCanvasTexture(s->renderTexture);
    });
    tool->addTouchMovedAction(
        [weakSurface, type, strength, canvasSaved, eraseFirst](ToolLayer* t, eng::Vec2) {
            auto s = weakSurface.lock();
            if (!s || !t->scribblePainter) return;
            ScribblePtr painter = t->scribblePainter;
            const eng::SpritePtr& b = painter->getBrush();
            // The extra wiping pass works at the same point just before the real one. Both use the
            // same brush, which is why opacity and type are set again below.
            if (eraseFirst) {
                b->setOpacity(0);
                painter->setBrushType(eScribbleBrushTypeEaser, canvasSaved);
                painter->paint(s->scratchSprite, s->renderTexture, t->toolPoint);
            }
            // Set on every move, since another user of the shared painter may have left other
            // values. A strength of 0.5 gives 127.5, rounded to 128.
            b->setOpacity(static_cast<uint8_t>(std::lround(255 * strength)));
            painter->setBrushType(type, canvasSaved);
            painter->paint(s->scratchSprite, s->renderTexture, t->toolPoint);
        });
    tool->addTouchEndedAction([weakSurface, done](ToolLayer* t, eng::Vec2) {
        // Dropping the painter makes the next stroke build a new one with a freshly asked picture.
        // When several strokes share it, the first to end drops it and the others find none.
        if (t->scribblePainter) t->scribblePainter.reset();
        if (!done) return;
        auto s = weakSurface.lock();
        // A surface that no longer exists is reported as fully transparent, so the callback still
        // gets its call.
        done(s ? s->getPercentageTransparent() : 1.0f);
    });
}

void actionInsideArea(const ToolLayerPtr& tool, eng::Rect area, std::optional<eng::Vec2> fixedPoint,
                      ToolLayer::Action inside, ToolLayer::Action outside, ToolLayer::Action began,
                      ToolLayer::Action ended) {
    if (!tool) return;
    tool->addTouchMovedAction([area, fixedPoint, inside, outside](ToolLayer* t, eng::Vec2 p) {
        // Area and fixed point are copied when attached; only the tool point changes between
        // moves.
        eng::Vec2 test = fixedPoint.value_or(t->toolPoint);
        const ToolLayer::Action& a = area.containsPoint(test) ? inside : outside;
        if (a) a(t, p);
    });
    if (began) tool->addTouchBeganAction(std::move(began));
    if (ended) tool->addTouchEndedAction(std::move(ended));
}

void playLoopSoundInsideArea(const ToolLayerPtr& tool, eng::Rect area,
                             std::optional<eng::Vec2> fixedPoint, const std::string& sound) {
    // The flag makes repeated calls harmless: moves outside the area stop the loop once and then
    // do nothing.
    auto stopLoop = [](ToolLayer* t) {
        if (!t->playingSoundInside) return;
        eng::Audio::get().stopEffect(t->loopSoundHandle);
        t->playingSoundInside = false;
    };
    actionInsideArea(
        tool, area, fixedPoint,
        [sound](ToolLayer* t, eng::Vec2) {
            if (t->playingSoundInside) return;
            // Pick-up clears the flag without stopping anything, so a handle from an earlier loop
            // is stopped here before it is overwritten and lost.
            if (t->loopSoundHandle) eng::Audio::get().stopEffect(t->loopSoundHandle);
            t->loopSoundHandle = eng::Audio::get().playEffect(sound, true);
            t->playingSoundInside = true;
        },
        [stopLoop](ToolLayer* t, eng::Vec2) { stopLoop(t); },
        [](ToolLayer* t, eng::Vec2) { t->playingSoundInside = false; },
        [stopLoop](ToolLayer* t, eng::Vec2) { stopLoop(t); });
}

void playSoundOnPickup(const ToolLayerPtr& tool, const std::string& sound, bool loop) {
    if (!tool) return;
    // The tool has a single handle for this sound, so attach this once per tool.
    tool->addTouchBeganAction([sound, loop](ToolLayer* t, eng::Vec2) {
        t->soundOnPickupHandle = eng::Audio::get().playEffect(sound, loop);
    });
    tool->addTouchEndedAction([](ToolLayer* t, eng::Vec2) {
        eng::Audio::get().stopEffect(t->soundOnPickupHandle);
        t->soundOnPickupHandle = 0;
    });
}

void playSoundOnBeginAndEnd(const ToolLayerPtr& tool, const std::optional<std::string>& beginSound,
                            const std::optional<std::string>& endSound, bool once) {
    if (!tool || !beginSound) return;
    std::string begin = *beginSound;
    tool->addTouchBeganAction([begin, once](ToolLayer* t, eng::Vec2) {
        // Cleared before the once check, so each pick-up starts as not yet moved.
        t->playEndSound = false;
        if (once && t->oneOffSoundOnFirstPickup) return;
        t->oneOffSoundOnFirstPickup = true;
        t->soundOnPickupHandle1 = eng::Audio::get().playEffect(begin);
    });
    // Without an end sound no release action is attached, and the begin sound plays to its end.
    if (!endSound) return;
    std::string end = *endSound;
    tool->addTouchMovedAction([](ToolLayer* t, eng::Vec2) { t->playEndSound = true; });
    tool->addTouchEndedAction([end, once](ToolLayer* t, eng::Vec2) {
        // The once form spends its release on the first one, due or not.
        if (once && t->oneOffSoundOnFirstPutdown) return;
        t->oneOffSoundOnFirstPutdown = true;
        // The release cuts the begin sound short even when the tool was not moved and no end sound
        // follows.
        eng::Audio::get().stopEffect(t->soundOnPickupHandle1);
        if (t->playEndSound) eng::Audio::get().playEffect(end);
    });
}

void playSoundInArray(const std::vector<std::string>& sounds) {
    // Also guards the subtraction below: size() - 1 on an empty list would wrap to a huge index.
    if (sounds.empty()) return;
    static std::mt19937 rng{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, sounds.size() - 1);
    eng::Audio::get().playEffect(sounds[pick(rng)]);
}

const std::vector<std::string>& praiseClips() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers and as a default argument.
    static const std::vector<std::string> clips = {
        "sfx/dress/10.mp3", "sfx/dress/11.mp3", "sfx/dress/12.mp3", "sfx/dress/3.mp3",
        "sfx/dress/4.mp3",  "sfx/dress/5.mp3",  "sfx/dress/6.mp3",  "sfx/dress/7.mp3",
        "sfx/dress/8.mp3",  "sfx/dress/9.mp3",
    };
    return clips;
}

void countTowardsPraise(int& count, int every, const std::vector<std::string>& clips) {
    // With every at 3 and a count of 0, two picks return here and the third plays and resets. An
    // every of 1 or less plays on each pick.
    if (++count < every) return;
    count = 0;
    playSoundInArray(clips);
}

}  // namespace config_tools
