// What every tool of the spa bench does to the lady's face: which surface it paints or
// wipes, with which brush and strength, the sounds, voices and particles that go with it,
// and which results count (the acne gone, the stray hairs plucked, the BB cream on).
#include <string>

#include "art/geometry.h"
#include "engine/action.h"
#include "engine/audio.h"
#include "engine/bound.h"
#include "engine/particles.h"
#include "scenes/makeup/config_bench.h"
#include "scenes/spa/scene_spa.h"
#include "shell/common.h"
#include "ui/config_tools.h"
#include "ui/scribble.h"

namespace scene_spa {
namespace {

using config_tools::performScratch;
using config_tools::playSoundOnPickup;
using config_tools::withParticleAnimation;
using Action = ToolLayer::Action;

std::string voice(int n) {
    return "sfx/spa/voice/" + std::to_string(n) + ".mp3";
}
// Returns the handle of the started sound. configSteamer() keeps it to cut the voice short; the
// other callers let the sound run out.
int play(const std::string& sound) {
    return eng::Audio::get().playEffect(sound);
}

size_t device() {
    return static_cast<size_t>(G::deviceClassIndex());
}

// A rectangle of the geometry table, in scene coordinates.
eng::Rect sceneRect(const geometry::Rect& r) {
    // Adds the canvas origin but no scale, so it suits tables measured in scene units, such as the
    // eye areas. A layer inside the scaled face needs sceneRectOf().
    eng::Vec2 c = G::canvasOriginOr();
    return eng::Rect(c.x + static_cast<float>(r.x), c.y + static_cast<float>(r.y),
                     static_cast<float>(r.w), static_cast<float>(r.h));
}
// Eye 0 is the left and 1 the right, the same numbering as in eyeMaskHome and slidingOff.
eng::Rect eyeArea(int eye) {
    return sceneRect(eye == 0 ? geometry::SPA_EYE_AREA_LEFT[device()]
                              : geometry::SPA_EYE_AREA_RIGHT[device()]);
}
// The layer's rectangle carried into the scene: the face is scaled, the tool point is not.
eng::Rect sceneRectOf(const LayerPtr& layer) {
    // Two opposite corners are converted and subtracted, so the parent's scale reaches the size
    // too: at scale 1.4 a 100 by 50 layer gives a 140 by 70 area. This holds for a parent that is
    // moved and scaled but not rotated. Without a parent the rectangle comes back unconverted.
    eng::Rect r = G::nodeRect(layer.get());
    eng::Node* parent = layer->getParent();
    if (!parent) return r;
    eng::Vec2 a = parent->convertToWorldSpace(r.origin);
    eng::Vec2 b = parent->convertToWorldSpace(eng::Vec2(r.maxX(), r.maxY()));
    return eng::Rect(a.x, a.y, b.x - a.x, b.y - a.y);
}

// Began and ended actions that close the lady's eyes while a tool works and let her blink
// after. With allow, the tool also changes whether blinking is allowed at all.
void blinkAroundTool(const ToolLayerPtr& tool, const SpaStatePtr& st, bool allow, bool onBegan,
                     bool onEnded) {
    // The two halves can be asked for in separate calls, which lets a caller register its other
    // handlers in between. With allow false blinkAllowed is left alone, so on release the eyes
    // open only if nothing else, such as a cucumber slice, forbids it.
    if (onBegan)
        tool->addTouchBeganAction(eng::bound(st, [allow](SpaState& s, ToolLayer*, eng::Vec2) {
            if (allow) s.blinkAllowed = false;
            setBlinking(s, false);
        }));
    if (onEnded)
        tool->addTouchEndedAction(eng::bound(st, [allow](SpaState& s, ToolLayer*, eng::Vec2) {
            // Raised before the call, because setBlinking() would otherwise keep the eyes shut.
            if (allow) s.blinkAllowed = true;
            setBlinking(s, true);
        }));
}

void configMaskScratchInTool(const SpaStatePtr& st, const ToolLayerPtr& tool,
                             const std::string& sound, std::function<void(float)> done,
                             int layerTag) {
    // The surface is looked up once, at wiring. If it or the tool is missing, the tool gets no
    // handlers here at all, not even those for the eyes.
    auto layer = st->scratch(layerTag);
    if (!tool || !layer) {
        cclog("spa: tool or layer %d missing for %s", layerTag, sound.c_str());
        return;
    }
    blinkAroundTool(tool, st, true, true, false);
    // The sound's area is worked out now and not during the drag, so it fits only while the face
    // stays where it is.
    config_tools::playLoopSoundInsideArea(tool, sceneRectOf(layer), std::nullopt, sound);
    // false paints the picture on; configShower() passes true for the same surfaces to wipe it off
    // again.
    performScratch(tool, layer, false, BRUSH_MEDIUM, std::move(done), 1.0f);
    blinkAroundTool(tool, st, true, false, true);
}

void logMask(float f) {
    cclog("%.2f transparent of mask layer", f);
}

// Slides the water down by 10, holds it, fades it and puts it back, 3.1 s in all (0.5 + 1 + 1.5 +
// 0.1). The two relative moves cancel out, so repeated showers do not shift the picture.
void runWaterEffect(SpaState& st) {
    auto water = st.picture(TAG_WATER);
    if (!water) return;
    auto sprite = water->getSprite();
    std::weak_ptr<SpriteLayer> weak = water;
    std::weak_ptr<eng::Sprite> weakSprite = sprite;
    water->setVisible(true);
    water->runAction(eng::Sequence({
        eng::MoveBy(0.5, eng::Vec2(0, -10)),
        eng::DelayTime(1),
        eng::CallFunc([weakSprite] {
            // The fade is an action of its own on the inner sprite, and the sequence does not wait
            // for it; the 1.5 s delay that follows covers its 1 s.
            if (auto s = weakSprite.lock()) s->runAction(eng::FadeOut(1));
        }),
        eng::DelayTime(1.5),
        eng::MoveBy(0.1, eng::Vec2(0, 10)),
        eng::CallFunc([weak, weakSprite] {
            // Hidden first and made opaque after, so the water does not flash up at the end and
            // the next run starts fully visible.
            if (auto w = weak.lock()) w->setVisible(false);
            if (auto s = weakSprite.lock()) s->setOpacity(255);
        }),
    }));
}

// The same wiring serves each shower, whatever its page. Of the three surfaces it wipes, the dirt
// starts full, while foam and scrub hold something only if they were painted since the last page
// change.
void configShower(const SpaStatePtr& st, const ToolLayerPtr& tool) {
    if (!tool) return;
    blinkAroundTool(tool, st, true, true, false);
    withParticleAnimation(tool,
                          G::iOSValue2("particles/shower.plist", "particles/shower-ipad.plist"),
                          eng::Vec2(40, 1280), 1000, st->root.lock());
    playSoundOnPickup(tool, "sfx/spa/sounds/p1_p2_p4_shower.mp3", true);
    for (int tag : {TAG_MASK, TAG_SCRUB, TAG_DIRT})
        performScratch(tool, st->scratch(tag), true, BRUSH_LARGE);
    blinkAroundTool(tool, st, true, false, true);
    // Voice and water follow each release of the shower, whether or not anything was washed off.
    tool->addTouchEndedAction(eng::bound(st, [](SpaState& s, ToolLayer*, eng::Vec2) {
        play(voice(5));
        runWaterEffect(s);
    }));
}

void configSteamer(const SpaStatePtr& st, const ToolLayerPtr& tool) {
    if (!tool) return;
    // allow is false: the steamer shuts the eyes for its own time and leaves the lasting
    // permission as it found it.
    blinkAroundTool(tool, st, false, true, true);
    withParticleAnimation(tool, G::iOSValue2("particles/steam.plist", "particles/steam-ipad.plist"),
                          eng::Vec2(110, 200), 10086, st->bench.lock());
    playSoundOnPickup(tool, "sfx/spa/sounds/p3_steam face.mp3", true);
    // The handle is kept in the state because another handler needs it at release. There 0 means
    // that no voice is to be stopped, and the handle returns to 0 once it has been used.
    tool->addTouchBeganAction(eng::bound(
        st, [](SpaState& s, ToolLayer*, eng::Vec2) { s.steamerVoice = play(voice(3)); }));
    tool->addTouchEndedAction(eng::bound(st, [](SpaState& s, ToolLayer*, eng::Vec2) {
        if (!s.steamerVoice) return;
        eng::Audio::get().stopEffect(s.steamerVoice);
        s.steamerVoice = 0;
    }));
}

void configPimpleTool(const SpaStatePtr& st, const ToolLayerPtr& tool) {
    performScratch(
        tool, st->scratch(TAG_ACNE), true, BRUSH_SMALL,
        [](float f) {
            cclog("%.2f transparent of mask layer----", f);
            // f is the share of the acne surface that is already clear: 0.92 brings the voice,
            // exactly 0.9 does not.
            if (f > 0.9f) play(voice(6));
        },
        0.9f);
}

// ---- forceps ----

void stopPlucking(SpaState& s, ToolLayer* t) {
    // Undoes what the inside action of configForceps() started. Thanks to this guard it may be
    // called again and again outside the brows and once more at release; only the first call after
    // a start has work to do.
    if (!s.playingForcepsAnimation) return;
    s.playingForcepsAnimation = false;
    if (s.forcepsAnim) t->stopAction(s.forcepsAnim);
    s.forcepsAnim.reset();
    // The loop can be cut while 8b is showing, so the resting picture is put back by hand.
    t->setStateSprite("spa/tools/8a.png", ButtonState::normal);
    eng::Audio::get().stopEffect(t->loopSoundHandle);
    t->loopSoundHandle = 0;
    // The emitter is stopped, not removed: resetSystem() starts the same one again on the next
    // pass over the brows.
    if (auto e = std::dynamic_pointer_cast<eng::ParticleSystem>(s.forcepsEmitter.lock()))
        e->stopSystem();
}

void configForceps(const SpaStatePtr& st, const ToolLayerPtr& tool) {
    if (!tool) return;
    config_tools::playSoundOnBeginAndEnd(tool, voice(7), voice(8), true);
    // Above 0.99, say at 0.995, the stray hairs count as gone, and from then on the inside action
    // starts nothing. A lower share sets the flag back to false.
    performScratch(tool, st->scratch(TAG_STRAY_EYEBROW), true, BRUSH_SMALL,
                   eng::bound(st, [](SpaState& s, float f) { s.noAnimation = f > 0.99f; }), 0.9f);

    geometry::Point band = geometry::SPA_BROW_BAND_ORIGIN[device()];
    float bandHeight = 10;
    // The band is 10 taller than the hair surface, so a surface 60 high gives 70. If the surface
    // is missing, a strip 10 high remains.
    if (auto stray = st->scratch(TAG_STRAY_EYEBROW)) bandHeight += stray->getContentSize().height;
    eng::Vec2 c = G::canvasOriginOr();
    eng::Rect area(c.x + static_cast<float>(band.x), c.y + static_cast<float>(band.y),
                   static_cast<float>(geometry::SPA_BROW_BAND_WIDTH), bandHeight);

    Action inside = eng::bound(st, [](SpaState& s, ToolLayer* t, eng::Vec2) {
        // The flag lets one call start the loop and the sound while the forceps stay over the
        // brows. A second start would overwrite both handles, and stopPlucking() could no longer
        // end the first loop or its sound.
        if (s.playingForcepsAnimation || s.noAnimation) return;
        s.playingForcepsAnimation = true;
        // The tool's own action: it holds the tool weakly, as the tool owns the action.
        std::weak_ptr<ToolLayer> wt = std::static_pointer_cast<ToolLayer>(t->shared_from_this());
        auto picture = [wt](const char* image) {
            return eng::CallFunc([wt, image] {
                if (auto x = wt.lock()) x->setStateSprite(image, ButtonState::normal);
            });
        };
        // One round takes 0.4 s: 8b appears after 0.2 s and 8a after another 0.2 s.
        s.forcepsAnim = t->runAction(
            eng::RepeatForever(eng::Sequence({eng::DelayTime(0.2), picture("spa/tools/8b.png"),
                                              eng::DelayTime(0.2), picture("spa/tools/8a.png")})));
        // The sound loops until stopped, so its handle is stored on the tool, where stopPlucking()
        // finds it.
        t->loopSoundHandle =
            eng::Audio::get().playEffect("sfx/spa/sounds/p3_forcep sound on eyebrow.mp3", true);
        if (auto e = std::dynamic_pointer_cast<eng::ParticleSystem>(s.forcepsEmitter.lock()))
            e->resetSystem();
    });
    Action outside =
        eng::bound(st, [](SpaState& s, ToolLayer* t, eng::Vec2) { stopPlucking(s, t); });
    Action began = eng::bound(st, [](SpaState& s, ToolLayer* t, eng::Vec2) {
        // Each use starts from a cleared flag, so the inside action can begin afresh.
        s.playingForcepsAnimation = false;
        // One emitter serves all uses. The tool owns it as a child, and the state's weak pointer
        // only tells whether it still exists. With the hairs gone none is made.
        if (s.forcepsEmitter.lock() || s.noAnimation) return;
        auto e = eng::ParticleSystem::create("particles/eyebrow-2.plist");
        // Stopped straight away, so that nothing is emitted until the forceps reach the brows and
        // the inside action resets it.
        e->stopSystem();
        e->setPosition(t->toolPointLocal);
        t->addChild(e, -100);
        s.forcepsEmitter = e;
    });
    // outside is passed a second time in the last place, as stopPlucking() must also run when the
    // forceps are put down over the brows; the looping sound would otherwise go on.
    config_tools::actionInsideArea(tool, area, std::nullopt, inside, outside, began, outside);
}

// ---- cucumber slices ----

void setBlinkingForSlices(SpaState& s) {
    // The visibility of the masks decides, so callers must show or hide a slice before calling.
    // One covered eye is enough to keep both shut, and a slice still sliding off is visible and
    // counts as lying there.
    auto left = s.picture(TAG_EYE_MASK_LEFT), right = s.picture(TAG_EYE_MASK_RIGHT);
    bool covered = (left && left->isVisible()) || (right && right->isVisible());
    s.blinkAllowed = !covered;
    setBlinking(s, !covered);
}

// Runs on a tap on a laid slice, with the tool and the eye that were bound when it was laid.
// slidingOff ignores further taps during the slide; without it the closing callback would run
// twice and take eyeMaskCount down twice for one slice.
void takeSliceOff(SpaState& s, const std::weak_ptr<ToolLayer>& weakTool, int slice, int eye) {
    auto mask = s.picture(eye == 0 ? TAG_EYE_MASK_LEFT : TAG_EYE_MASK_RIGHT);
    if (!mask || !mask->isVisible() || s.slidingOff[eye]) return;
    s.slidingOff[eye] = true;
    play("sfx/spa/sounds/p4_cucumber eye mask on & off eyes.mp3");
    eng::Vec2 home = s.eyeMaskHome[eye];
    std::weak_ptr<SpriteLayer> weakMask = mask;
    // The slice drops to y = -100 in the model layer within 0.4 s and waits 0.3 s, so the tool is
    // back on the bench 0.7 s after the tap. Bookkeeping waits for the callback, which does not
    // run if pageChanged() stops the slide first.
    mask->runAction(eng::Sequence({
        eng::MoveTo(0.4, eng::Vec2(home.x, -100)),
        eng::DelayTime(0.3),
        eng::CallFunc(eng::bound(s.shared_from_this(),
                                 [weakMask, weakTool, slice, eye, home](SpaState& st) {
                                     st.slidingOff[eye] = false;
                                     if (auto m = weakMask.lock()) {
                                         // Hidden before it goes home, so it is not seen jumping
                                         // back onto the eye.
                                         m->setVisible(false);
                                         m->setPosition(home);
                                     }
                                     if (auto t = weakTool.lock()) t->setVisible(true);
                                     // The treated eye loses its dark circle, and it stays gone
                                     // until resetAnswered() shows it again.
                                     if (auto circle = st.layerOf(eye == 0 ? TAG_DARK_CIRCLE_LEFT
                                                                           : TAG_DARK_CIRCLE_RIGHT))
                                         circle->setVisible(false);
                                     st.eyeMaskCount -= 1;
                                     // Only the slice that leaves both eyes bare has its flag
                                     // cleared. With two slices laid, the first removal takes the
                                     // count from 2 to 1 and touches no flag.
                                     if (st.eyeMaskCount == 0) st.isDone[slice] = false;
                                     // Comes last, because it reads the visibility changed above.
                                     setBlinkingForSlices(st);
                                 })),
    }));
}

void configEyeMask(const SpaStatePtr& st, const ToolLayerPtr& tool, int slice) {
    if (!tool) return;
    std::weak_ptr<ToolLayer> weakTool = tool;
    // The slice is laid during the drag, as soon as the tool point enters a free eye, and not at
    // release.
    tool->addTouchMovedAction(
        eng::bound(st, [weakTool, slice](SpaState& s, ToolLayer* t, eng::Vec2) {
            // Once its slice is laid the tool is hidden, yet the same drag may still send moves;
            // this keeps one slice from covering the second eye too.
            if (!t->isVisible()) return;
            for (int eye = 0; eye < 2; ++eye) {
                auto mask = s.picture(eye == 0 ? TAG_EYE_MASK_LEFT : TAG_EYE_MASK_RIGHT);
                // A covered eye is passed over, also while its slice is sliding off, since the
                // mask is still visible then.
                if (!mask || mask->isVisible() || !eyeArea(eye).containsPoint(t->toolPoint))
                    continue;
                play("sfx/spa/sounds/p4_cucumber eye mask on & off eyes.mp3");
                mask->setVisible(true);
                t->setVisible(false);
                s.eyeMaskCount += 1;
                // The voice greets the first slice on bare eyes. Slice 0 makes the count 1, sets
                // isDone[0] and is heard; slice 1 laid beside it makes the count 2, stays silent
                // and leaves isDone[1] false.
                if (s.eyeMaskCount == 1 && !s.isDone[slice]) {
                    s.isDone[slice] = true;
                    play(voice(11));
                }
                // Set anew at each laying, because either slice may land on either eye and a tap
                // must give back the right tool: slice 1 on the left eye binds slice 1 and eye 0.
                mask->tapHandler =
                    eng::bound(s.shared_from_this(), [weakTool, slice, eye](SpaState& st, Layer*) {
                        takeSliceOff(st, weakTool, slice, eye);
                    });
                return;
            }
        }));
    // Only the began half is taken. At release the eyes may open only if no slice lies on them, so
    // setBlinkingForSlices() decides that below.
    blinkAroundTool(tool, st, true, true, false);
    tool->addTouchEndedAction(
        eng::bound(st, [](SpaState& s, ToolLayer*, eng::Vec2) { setBlinkingForSlices(s); }));
}

// ---- BB cream ----

void runHintLoop(SpaState& s) {
    auto hint = s.picture(TAG_BB_HINT);
    if (!hint) return;
    // A tap on the tool can come while the hint is still moving; two loops at once would add up
    // their moves.
    if (s.moveAction) hint->stopAction(s.moveAction);
    eng::Vec2 start = s.oldPosition;
    std::weak_ptr<SpriteLayer> weakHint = hint;
    s.moveAction = hint->runAction(eng::RepeatForever(eng::Sequence({
        eng::MoveBy(0.5, eng::Vec2(200, 80)),
        eng::MoveBy(0.5, eng::Vec2(-200, 80)),
        eng::MoveBy(0.5, eng::Vec2(200, 80)),
        eng::CallFunc([weakHint, start] {
            // The moves are relative, so without this jump back the hint would wander off by
            // another (200, 240) each round.
            if (auto h = weakHint.lock()) h->setPosition(start);
        }),
    })));
}

// The layer's own touch handling becomes painting with the finger; a companion, given,
// is painted at the same points. Each phase then runs the layer's usual handlers.
using PainterSlot = std::shared_ptr<Scribble> SpaState::*;

// painter names the SpaState member that holds the brush for one stroke: made at the first touch,
// used by the moves, dropped at the end. Skin and lid have a slot each, so one finger can paint
// both. A further call replaces the three handlers, which happens on each tap on the tube.
void makeFingerPaintable(const SpaStatePtr& st, const ScratchLayerPtr& layer, PainterSlot painter,
                         const ScratchLayerPtr& companion, std::function<void(float)> done) {
    if (!layer) return;
    // The layer's own handlers hold it and its companion weakly; the painter lives in the
    // visit's state.
    std::weak_ptr<ScratchLayer> weak = layer, weakCompanion = companion;
    layer->onTouchBeganReplacement =
        eng::bound(st, [weak, weakCompanion, painter](SpaState& s, eng::Vec2 p) {
            auto l = weak.lock();
            if (!l) return false;
            if (!(s.*painter)) s.*painter = std::make_shared<Scribble>(BRUSH_MEDIUM);
            // The companion gets the touch first, and its answer is not used: the main layer alone
            // decides whether the touch is accepted.
            if (auto c = weakCompanion.lock()) c->onTouchBegan(p);
            return l->classTouchBegan(p);
        });
    layer->onTouchMovedReplacement =
        eng::bound(st, [weak, weakCompanion, painter](SpaState& s, eng::Vec2 p) {
            auto l = weak.lock();
            if (!l) return;
            // Painting needs the stroke's brush and the surface's picture, which the surface gives
            // up when it leaves its scene. If either is missing the point is skipped, but the
            // companion and the handler below still get the move.
            if (auto brush = s.*painter; brush && l->scratchSprite) {
                brush->getBrush()->setOpacity(255);
                brush->setBrushType(eScribbleBrushTypeBrush);
                brush->paint(l->scratchSprite, l->renderTexture, p);
            }
            if (auto c = weakCompanion.lock()) c->onTouchMoved(p);
            if (l->touchMovedHandler) {
                // Called through a copy, so the function stays alive even if it replaces
                // touchMovedHandler while it runs.
                auto fn = l->touchMovedHandler;
                fn(l.get(), p);
            }
        });
    layer->onTouchEndedReplacement =
        eng::bound(st, [weak, weakCompanion, painter, done](SpaState& s, eng::Vec2 p) {
            auto l = weak.lock();
            if (!l) return;
            (s.*painter).reset();
            // done gets the main layer's clear share, measured once per stroke and before the
            // layer's usual end handling, which for the skin leads to skinReleased().
            if (done) done(l->getPercentageTransparent());
            if (auto c = weakCompanion.lock()) c->onTouchEnded(p);
            l->classTouchEnded(p);
        });
}

// The skin's touches while the BB cream goes on: the tube back on the bench, the hint gone,
// her eyes shut for the one stroke; afterwards she blinks and the skin takes no more strokes.
bool skinTouched(SpaState& s) {
    // Returns true to accept the touch. Shutting the eyes has a second use here: setBlinking()
    // shows the lid cream together with the closed eyes, so the cream painted on the lids can be
    // seen.
    cclog("scratch model");
    if (auto bb = s.toolNamed("bb-cream")) bb->setVisible(true);
    if (auto tube = s.picture(TAG_BB_TUBE)) tube->setVisible(false);
    if (auto h = s.picture(TAG_BB_HINT)) {
        if (s.moveAction) h->stopAction(s.moveAction);
        s.moveAction.reset();
        h->setVisible(false);
        h->setPosition(s.oldPosition);
    }
    if (auto cream = s.picture(TAG_BB_CREAM)) cream->setVisible(false);
    s.blinkAllowed = false;
    setBlinking(s, false);
    return true;
}

void skinReleased(SpaState& s, Layer* skin) {
    s.blinkAllowed = true;
    setBlinking(s, true);
    // tubeTapped() adds the skin to the background's responders and not the model's, so it is
    // removed from there. The handler gets a bare pointer, and shared_from_this() turns it into an
    // owning one for the call.
    if (auto bg = s.background.lock())
        bg->removeFromTouchResponders(std::static_pointer_cast<Layer>(skin->shared_from_this()));
}

// A tap on the tube: the cream painted before is wiped, and the skin takes one stroke.
void tubeTapped(SpaState& s) {
    auto bg = s.background.lock();
    auto skinLayer = s.scratch(TAG_SKIN);
    auto lidLayer = s.scratch(TAG_LID_CREAM);
    // Checked before anything is changed, so a missing layer leaves bench and face as they were.
    if (!bg || !skinLayer || !lidLayer) return;
    // Taken out before it is added again below, so that two taps without a stroke in between do
    // not list the skin twice.
    bg->removeFromTouchResponders(skinLayer);
    skinLayer->reset();
    lidLayer->reset();
    if (auto bb = s.toolNamed("bb-cream")) bb->setVisible(false);
    if (auto cream = s.picture(TAG_BB_CREAM)) cream->setVisible(true);
    if (auto tube = s.picture(TAG_BB_TUBE)) {
        tube->setSprite("spa/tools/14b.png");
        tube->setRotation(70);
        tube->setVisible(true);
    }
    if (auto h = s.picture(TAG_BB_HINT)) {
        h->setPosition(s.oldPosition);
        h->setVisible(true);
        runHintLoop(s);
    }
    skinLayer->setTouchPriority(1);
    bg->addToTouchResponders(skinLayer);
    auto self = s.shared_from_this();
    // f is what remains clear, so less means more cream: a stroke that leaves 0.85 has covered 15
    // % and counts, one that leaves 0.95 does not. The lids are not measured.
    makeFingerPaintable(self, skinLayer, &SpaState::skinPainter, lidLayer, [](float f) {
        cclog("%.2f percentage transparent", f);
        if (f < 0.9f) {
            G::isBBCream = true;
            play(voice(5));
        }
    });
    // The lid layer has to be paintable as well, because the skin's handlers pass their touches on
    // to it. It has no companion, which ends the chain, and no result of its own.
    makeFingerPaintable(self, lidLayer, &SpaState::lidPainter, nullptr, nullptr);
}

void configBBCream(const SpaStatePtr& st, const ToolLayerPtr& tool) {
    auto skin = st->scratch(TAG_SKIN);
    auto lid = st->scratch(TAG_LID_CREAM);
    auto hint = st->picture(TAG_BB_HINT);
    // Lacking one of the four, the tool gets no tap handler, so a tap on it never starts the
    // cream.
    if (!tool || !skin || !lid || !hint) {
        cclog("spa: the BB cream lacks its tool or its layers");
        return;
    }
    // Read while the hint still stands where buildBBCreamPictures() put it. The hint loop moves it
    // later, and each way of ending the loop returns it to this point.
    st->oldPosition = hint->getPosition();
    // Set once for the visit; they come into play when tubeTapped() has put the skin among the
    // touch responders.
    skin->touchBeganHandler =
        eng::bound(st, [](SpaState& s, Layer*, eng::Vec2) { return skinTouched(s); });
    skin->touchEndedHandler =
        eng::bound(st, [](SpaState& s, Layer* l, eng::Vec2) { skinReleased(s, l); });
    tool->tapHandler = eng::bound(st, [](SpaState& s, Layer*) { tubeTapped(s); });
}

void configPowderSponge(const SpaStatePtr& st, const ToolLayerPtr& tool) {
    if (!tool) return;
    // The clear share of the freckles is only logged: powdering triggers no voice or flag at any
    // level.
    performScratch(
        tool, st->scratch(TAG_FRECKLE), true, BRUSH_SMALL,
        [](float f) { cclog("%.2f transparent of freckle layer", f); }, 0.1f);
    tool->addTouchBeganAction([](ToolLayer*, eng::Vec2) { play(voice(12)); });
    // As with the steamer, the eyes shut for the stroke only and blinkAllowed is not changed.
    blinkAroundTool(tool, st, false, true, false);
    withParticleAnimation(tool,
                          G::iOSValue2("particles/powder1.plist", "particles/powder1-ipad.plist"),
                          std::nullopt, 100, st->background.lock());
    playSoundOnPickup(tool, "sfx/spa/sounds/p6_powder on face 3.mp3", true);
    blinkAroundTool(tool, st, false, false, true);
}

}  // namespace

void configSpaTools(const SpaStatePtr& st) {
    // A null state and a bench that is already gone end the same way, with a log line and no tool
    // wired.
    auto bench = st ? st->bench.lock() : nullptr;
    if (!bench) {
        cclog("spa: no bench to wire");
        return;
    }
    const auto& catalogue = config_bench::spaCatalogue();
    // Captures the bench and the catalogue by reference, so it must not be kept in a handler that
    // outlives this function.
    auto t = [&](const char* use) { return config_bench::findTool(bench, catalogue, use); };
    for (auto& [holder, tool] : config_bench::holderPairs(bench, catalogue))
        config_tools::bounceAnotherTool(holder, tool);

    // Page 1: the sponge paints foam; every shower washes foam, scrub and dirt away.
    if (auto sponge = t("sponge")) {
        sponge->addTouchBeganAction([](ToolLayer*, eng::Vec2) { play(voice(4)); });
        configMaskScratchInTool(st, sponge, "sfx/spa/sounds/p1_bubble on face.mp3", logMask,
                                TAG_MASK);
    }
    // Several tools share the use "shower", so all matches are fetched and each gets its own
    // handlers.
    for (auto& shower : config_bench::findTools(bench, catalogue, "shower"))
        configShower(st, shower);

    // Page 2: scrub.
    if (auto brush = t("scrub-brush")) {
        brush->addTouchBeganAction([](ToolLayer*, eng::Vec2) { play(voice(2)); });
        configMaskScratchInTool(st, brush, "sfx/spa/sounds/p2_facial scrub on face.mp3", logMask,
                                TAG_SCRUB);
    }

    // Page 3: steam, pimples, eyebrows.
    configSteamer(st, t("steamer"));
    configPimpleTool(st, t("pimple-tool"));
    configForceps(st, t("forceps"));

    // Page 4: the mask brush paints and thins at once; the slices go on the eyes.
    if (auto brush = t("mask-brush")) {
        // Foam and mask are painted on the same surface, and pageChanged() decides which picture
        // it carries, so this brush and the sponge of page 1 can be wired alike.
        configMaskScratchInTool(st, brush, "sfx/spa/sounds/p4_facial mask on face.mp3", logMask,
                                TAG_MASK);
        config_tools::playSoundOnBeginAndEnd(brush, voice(9), voice(10));
        performScratch(brush, st->scratch(TAG_MASK), true, BRUSH_MEDIUM, nullptr, 0.9f);
    }
    // With touch off these two stay still pictures that cannot be picked up; only the cucumber
    // tools wired below can be laid on the eyes.
    for (const char* use : {"slice-front", "slice-back"})
        if (auto picture = t(use)) picture->isTouchEnabled = false;
    // The numbers index isDone, which has room for two slices, and must differ so that each slice
    // keeps its own flag.
    configEyeMask(st, t("cucumber-1"), 0);
    configEyeMask(st, t("cucumber-2"), 1);

    // Page 5: BB cream and powder; the next button is set up by the scene.
    configBBCream(st, t("bb-cream"));
    configPowderSponge(st, t("powder-sponge"));
}

}  // namespace scene_spa
