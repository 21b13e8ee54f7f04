// The spa, played as stories: tools lifted off the bench and led over the lady's face by
// real touches, the surfaces they paint or wipe measured, the voices heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "art/geometry.h"
#include "native/dialog.h"
#include "scenes/map/scene_map.h"
#include "scenes/spa/scene_spa.h"
#include "shell/common.h"
#include "shell/startup/game_entry.h"
#include "support/harness.h"
#include "ui/sprite_layer.h"
#include "ui/tool_layer.h"

using eng::TouchPhase;
using eng::Vec2;
using testing_support::Harness;
namespace spa = scene_spa;

namespace {

// For example, 4 gives sfx/spa/voice/4.mp3.
std::string voice(int n) {
    return "sfx/spa/voice/" + std::to_string(n) + ".mp3";
}

// Makes exactly `opaque` pixels of the surface opaque and the rest transparent.
void leaveOpaque(const ScratchLayerPtr& s, size_t opaque) {
    // The opaque pixels are simply the first ones in the buffer. Where they lie does not matter,
    // because the tests that use this only look at how large a share is clear.
    auto& px = s->renderTexture->getTexture()->pixels();
    ASSERT_LE(opaque, px.size());
    std::fill(px.begin(), px.end(), 0u);
    std::fill(px.begin(), px.begin() + static_cast<long>(opaque), 0xFF806040u);
    // Needed after writing into the buffer directly, so that the texture learns of its new
    // content.
    s->renderTexture->getTexture()->pixelsChanged();
}
size_t pixelCount(const ScratchLayerPtr& s) {
    return s->renderTexture->getTexture()->pixels().size();
}

// Declared ahead because the two types need each other: Held refers to Spa, and Spa hands out Held
// by value. Held's methods that use Spa therefore stand below both.
struct Spa;

// A tool lifted off the bench; the test leads its tool point, not the finger.
struct Held {
    // A reference, so a held tool must not be used after its spa is gone.
    Spa& spa;
    ToolLayerPtr tool;
    // The place of the last touch sent. pointTo starts from it and release ends the touch there.
    Vec2 finger;
    Vec2 offset;  // tool point minus finger, once the tool has settled in the hand
    void pointTo(Vec2 target, int steps = 4);
    // Back and forth across a face rectangle, rows `step` apart.
    void scrub(const geometry::Rect& faceRect, float step);
    void release();
};

struct Spa {
    Harness h;
    spa::SpaStatePtr st;
    // The last argument sets the cream flag before the room is created, so a test can see that
    // entering clears it.
    explicit Spa(const char* device = "iphone5", int lady = 1, bool bbCreamBefore = false)
        : h(device) {
        EXPECT_TRUE(h.boot([lady, bbCreamBefore] {
            startup::firstSceneFactory();
            G::characterId = lady;
            G::isBBCream = bbCreamBefore;
            return spa::create();
        }));
        h.advance(2);  // the bench has scrolled home and touches are taken again
        st = spa::current();
    }
    BenchLayerPtr bench() { return st->bench.lock(); }
    ToolLayerPtr tool(int page, int slot) { return st->tool(page, slot); }
    ScratchLayerPtr surface(int tag) { return st->scratch(tag); }
    LayerPtr element(int tag) { return st->layerOf(tag); }
    static Vec2 centre(const eng::NodePtr& n) {
        eng::Size s = n->getContentSize();
        return n->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
    }
    // Takes a point of the face picture to the world through the model, so the tests can use the
    // rectangles in geometry on any device.
    Vec2 face(double x, double y) {
        return st->model.lock()->convertToWorldSpace(
            Vec2(static_cast<float>(x), static_cast<float>(y)));
    }
    // A positive dx moves the finger left and the bench on to a later page: 200 goes from 420 to
    // 220, and -200 back from 220 to 420.
    void swipe(float dx) {
        h.drag(320 + dx / 2, 300, 320 - dx / 2, 300, 0.2);
        h.advance(0.3);
    }
    void toPage(int page) {
        // The direction is chosen anew before each swipe, and six swipes at most are tried, so a
        // stuck bench fails at the assert instead of looping for ever.
        for (int guard = 0; guard < 6 && bench()->currentPage != page; ++guard)
            swipe(bench()->currentPage < page ? 200.f : -200.f);
        ASSERT_EQ(bench()->currentPage, page);
    }
    void tapTool(int page, int slot) {
        Vec2 c = centre(tool(page, slot));
        h.tap(c.x, c.y);
    }
    // Lifted at the picture's centre, or for the tall showers at their head.
    Held pick(int page, int slot) {
        auto t = tool(page, slot);
        Vec2 c =
            t->getContentSize().height > 1000 ? t->convertToWorldSpace(Vec2(58, 1230)) : centre(t);
        h.touch(TouchPhase::Began, c.x, c.y);
        h.frame();
        // The finger rises in two small moves, straight up where a page swipe goes sideways, so
        // the tool is lifted and the bench stays put.
        for (float dy : {20.f, 45.f}) {
            h.touch(TouchPhase::Moved, c.x, c.y + dy);
            h.frame();
        }
        h.advance(0.25);  // the pick-up turn is over
        Vec2 f(c.x, c.y + 45);
        // Sent once more from the same place after the turn, so that toolPoint is up to date when
        // the offset is taken from it. An offset from too early would send each later pointTo
        // beside its target.
        h.touch(TouchPhase::Moved, f.x, f.y);
        return Held{*this, t, f, t->toolPoint - f};
    }
    // Goes through the menu and the real question, so both answers can be played: yes carries the
    // reset out, cancel leaves it.
    void reset(const char* answer) {
        st->menu.lock()->onReset();
        ASSERT_TRUE(native::DialogHost::get().isOpen());
        EXPECT_EQ(native::DialogHost::get().top()->message,
                  "Are you sure you want to reset and start over?");
        native::DialogHost::get().answer(answer);
    }
    // Exactly one running action is asked for: none means she does not blink, and more than one
    // that the cycle has been started on top of itself.
    bool blinking() {
        auto closed = element(spa::TAG_CLOSED_EYES);
        return st->winkingAction && closed->getNumberOfRunningActions() == 1;
    }
};

// The finger is placed so that the tool point, not the finger, reaches the target: with an offset
// of (10, 60) and a target of (240, 480) it ends at (230, 420).
void Held::pointTo(Vec2 target, int steps) {
    Vec2 to = target - offset;
    // Copied before the loop, since finger changes at each step and the path must be measured from
    // where it began.
    Vec2 from = finger;
    for (int i = 1; i <= steps; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(steps);
        finger = Vec2(from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k);
        spa.h.touch(TouchPhase::Moved, finger.x, finger.y);
        spa.h.frame();
    }
    // A move sees the tool point where the tool was: one more catches it up.
    spa.h.touch(TouchPhase::Moved, finger.x, finger.y);
}
// Rows run left to right and back by turns, so the tool is never lifted in between. Two steps lead
// to the start of a row and eight across it; more steps would lay the strokes closer together. The
// last row is included when y lands on the lower edge exactly.
void Held::scrub(const geometry::Rect& r, float step) {
    bool right = true;
    for (double y = r.y; y <= r.y + r.h; y += step) {
        pointTo(spa.face(right ? r.x : r.x + r.w, y), 2);
        pointTo(spa.face(right ? r.x + r.w : r.x, y), 8);
        right = !right;
    }
}
// The short wait after the touch lets what follows a release run before a test measures.
void Held::release() {
    spa.h.touch(TouchPhase::Ended, finger.x, finger.y);
    spa.h.advance(0.3);
}

}  // namespace

// ---- entering and leaving ----

TEST(SpaScene, EnteringStartsMusicGreetingAndBannerAndForgetsAnEarlierBBCream) {
    Spa s("iphone5", 2, true);
    EXPECT_FALSE(G::isBBCream);
    EXPECT_EQ(s.h.audio().countEffect(voice(1)), 1);
    EXPECT_EQ(eng::Audio::get().currentMusic(), "sfx/bgs/2 - in-game+competition.mp3");
    EXPECT_GE(s.h.ads()->count("showBannerAd"), 1);
    EXPECT_EQ(s.surface(spa::TAG_SKIN)->scratchSprite->assetPath(),
              "spa/model/spa-skin-color-2.png");
    // The value is a share from 0 to 1, and 1 means that nothing is painted.
    EXPECT_FLOAT_EQ(s.surface(spa::TAG_MASK)->getPercentageTransparent(), 1) << "no foam yet";
    EXPECT_LT(s.surface(spa::TAG_DIRT)->getPercentageTransparent(), 0.9) << "the face starts dirty";
    EXPECT_TRUE(s.blinking());
}

TEST(SpaScene, EachLadyComesInWithHerOwnBrows) {
    // Indexed by lady minus 1. Ladies 2 and 3 have brows 3 and 2, not their own numbers, and lady
    // 4 shares the first picture with lady 1.
    const char* const own[] = {"makeup/eyebrow/1.png", "makeup/eyebrow/3.png",
                               "makeup/eyebrow/2.png", "makeup/eyebrow/1.png"};
    for (int lady = 1; lady <= 4; ++lady) {
        Spa s("iphone5", lady);
        std::vector<std::string> brows;
        for (const eng::NodePtr& n : s.st->model.lock()->getChildren()) {
            auto p = std::dynamic_pointer_cast<SpriteLayer>(n);
            const std::string shown = p && p->getSprite() ? p->getSprite()->assetPath() : "";
            // Finding the folder at position 0 means that the path begins with it. Nodes without a
            // picture give an empty path and fall out here.
            if (shown.rfind("makeup/eyebrow/", 0) == 0 && p->isVisible()) brows.push_back(shown);
        }
        // The whole list is compared, so a second pair of brows left visible fails as surely as a
        // wrong one.
        EXPECT_EQ(brows, std::vector<std::string>{own[lady - 1]}) << "lady " << lady;
    }
}

TEST(SpaScene, TouchesWaitWhileTheBenchScrollsHome) {
    // The Spa helper is not used, because it waits until the scroll is over, and the scroll is
    // what is tested.
    Harness h("iphone5");
    ASSERT_TRUE(h.boot([] {
        startup::firstSceneFactory();
        G::characterId = 1;
        return spa::create();
    }));
    auto bench = spa::current()->bench.lock();
    // Pages are 640 wide, so an offset of -2560 shows page 5.
    EXPECT_FLOAT_EQ(bench->getContentOffset().x, -4 * 640) << "the last page first";
    h.advance(1.0);
    // touch tells whether anyone took it: nobody does after 1.0 s, while after 1.8 s the bench is
    // home and the same touch is taken.
    EXPECT_FALSE(h.touch(TouchPhase::Began, 320, 300));
    h.advance(0.8);
    EXPECT_FLOAT_EQ(bench->getContentOffset().x, 0);
    EXPECT_TRUE(h.touch(TouchPhase::Began, 320, 300));
    h.touch(TouchPhase::Ended, 320, 300);
}

TEST(SpaScene, TheMapOpensTheSpaAndTheMenuLeadsBackLeavingNoSurfaceBehind) {
    Harness h("iphone5");
    ASSERT_TRUE(h.boot([] {
        startup::firstSceneFactory();
        G::characterId = 3;
        return scene_map::create();
    }));
    h.frame();
    auto root = std::dynamic_pointer_cast<Layer>(h.scene()->getChildren().front());
    Vec2 b = root->getChildByTag(scene_map::TAG_BUTTON + 1)->getPosition();
    h.tap(b.x, b.y);
    h.advance(6);
    ASSERT_EQ(h.sceneName(), "scene_spa");
    spa::current()->menu.lock()->onForward();
    h.advance(6);
    EXPECT_EQ(h.sceneName(), "scene_map");
    // One line in the log is expected for each surface's tag, so a surface that is not cleaned up
    // when the room closes is named by the failure.
    for (int tag : {10, 11, 25, 12, 13, 14, 15, 17})
        EXPECT_TRUE(
            h.log().contains("cleanup the scratch layer (tag " + std::to_string(tag) + ") on exit"))
            << tag;
}

TEST(SpaScene, TheNextButtonOpensTheMakeupRoomThroughTheLoadingScene) {
    Spa s;
    s.toPage(5);
    EXPECT_FLOAT_EQ(s.tool(5, 4)->getScale(), 0.7f);
    s.tapTool(5, 4);
    // Looked at halfway, to show that the way leads through the loading scene and not straight
    // into the next room.
    s.h.advance(0.5);
    EXPECT_EQ(s.h.sceneName(), "scene_loading");
    s.h.advance(6);
    EXPECT_EQ(s.h.sceneName(), "scene_makeup");
}

// ---- blinking ----

TEST(SpaBlinking, TheCycleRunsOnceHowOftenItIsStartedAndShutsTheEyesWhenOff) {
    Spa s;
    auto closed = s.element(spa::TAG_CLOSED_EYES), half = s.element(spa::TAG_HALF_CLOSED_EYES),
         line = s.element(spa::_tagEyeLine), lid = s.element(spa::TAG_LID_CREAM);
    // Started twice in a row on purpose: the second start has to replace the first cycle, or two
    // would run and blink out of step.
    spa::setBlinking(*s.st, true);
    spa::setBlinking(*s.st, true);
    EXPECT_EQ(closed->getNumberOfRunningActions(), 1u);
    for (int i = 0; i < 3; ++i) s.pick(3, 2).release();  // every tool turns it off and on again
    EXPECT_EQ(closed->getNumberOfRunningActions(), 1u);

    // Starts the cycle again so the times below count from here: open at 0.05 s, half-closed at
    // 4.05, shut at 4.15 and open again at 4.25. The eye line shows only with open eyes, and the
    // cream on the lids only with shut ones.
    spa::setBlinking(*s.st, true);
    s.h.advance(0.05);
    EXPECT_FALSE(closed->isVisible());
    EXPECT_TRUE(line->isVisible());
    s.h.advance(4.0);
    EXPECT_TRUE(half->isVisible()) << "half-closed after 4 s";
    EXPECT_FALSE(line->isVisible());
    s.h.advance(0.1);
    EXPECT_TRUE(closed->isVisible());
    EXPECT_TRUE(lid->isVisible());
    s.h.advance(0.1);
    EXPECT_FALSE(closed->isVisible()) << "open again";

    // Off means shut, not open: she keeps her eyes closed while she is treated, so the lids and
    // their cream stay in view.
    spa::setBlinking(*s.st, false);
    EXPECT_EQ(closed->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(closed->isVisible());
    EXPECT_TRUE(lid->isVisible());
    EXPECT_FALSE(line->isVisible());
    // With the permission gone, a call to start must leave no action running.
    s.st->blinkAllowed = false;
    spa::setBlinking(*s.st, true);
    EXPECT_EQ(closed->getNumberOfRunningActions(), 0u) << "not allowed: on counts as off";
}

// ---- page 1 and 2: foam, scrub, shower ----

TEST(SpaTreatment, TheSpongePaintsFoamAndTheShowerWashesItAndTheDirtAway) {
    Spa s;
    auto mask = s.surface(spa::TAG_MASK), dirt = s.surface(spa::TAG_DIRT);
    // Kept so that the washing can be judged by what it changed as well as by what is left.
    float dirtBefore = dirt->getPercentageTransparent();

    Held sponge = s.pick(1, 2);
    EXPECT_EQ(s.h.audio().countEffect(voice(4)), 1);
    EXPECT_TRUE(s.element(spa::TAG_CLOSED_EYES)->isVisible()) << "she shuts her eyes while treated";
    sponge.scrub(geometry::FACE_SKIN_AREA, 24);
    // Asked before the release, while the sponge is still on her face.
    EXPECT_TRUE(s.h.audio().isLooping("sfx/spa/sounds/p1_bubble on face.mp3"));
    sponge.release();
    float foam = mask->getPercentageTransparent();
    // A clear share below 0.45 means that foam covers more than 55 % of the surface.
    EXPECT_LT(foam, 0.45) << "foam over most of the face";
    EXPECT_TRUE(s.h.log().contains("transparent of mask layer"));
    EXPECT_TRUE(s.blinking());

    Held shower = s.pick(1, 3);
    shower.scrub(geometry::FACE_WATER, 30);
    shower.release();
    EXPECT_GT(mask->getPercentageTransparent(), 0.97) << "the foam is washed off";
    EXPECT_GT(dirt->getPercentageTransparent(), dirtBefore + 0.2);
    EXPECT_GT(dirt->getPercentageTransparent(), 0.97) << "and the dirt with it";
    EXPECT_EQ(s.h.audio().countEffect(voice(5)), 1);
    auto water = s.element(spa::TAG_WATER);
    EXPECT_TRUE(water->isVisible());
    // The water stays a while after the shower is put back and is gone by the time 3.2 s have
    // passed.
    s.h.advance(3.2);
    EXPECT_FALSE(water->isVisible());
}

TEST(SpaTreatment, AScrubStrokeSaysVoiceTwoAndFillsTheScrubLayer) {
    Spa s;
    s.toPage(2);
    Held brush = s.pick(2, 2);
    EXPECT_EQ(s.h.audio().countEffect(voice(2)), 1);
    EXPECT_EQ(brush.tool->currentState(), ButtonState::pickup)
        << "the brush shows its scrub while held";
    brush.scrub(geometry::FACE_SKIN_AREA, 30);
    brush.release();
    EXPECT_LT(s.surface(spa::TAG_SCRUB)->getPercentageTransparent(), 0.6);
    // The scrub has a surface of its own, so the foam's must still be untouched.
    EXPECT_FLOAT_EQ(s.surface(spa::TAG_MASK)->getPercentageTransparent(), 1);
}

TEST(SpaPages, ASwipeThatKeepsThePageKeepsTheFaceAndATurnClearsFoamAndScrub) {
    Spa s;
    Held sponge = s.pick(1, 2);
    sponge.scrub(geometry::FACE_SKIN_AREA, 40);
    sponge.release();
    float foam = s.surface(spa::TAG_MASK)->getPercentageTransparent();
    ASSERT_LT(foam, 0.9);
    // An eighth of 640 is 80, so 60 is not enough to turn the page.
    s.swipe(60);  // less than an eighth of the page
    EXPECT_EQ(s.bench()->currentPage, 1);
    EXPECT_FLOAT_EQ(s.surface(spa::TAG_MASK)->getPercentageTransparent(), foam);
    // The bench springs back at its end. Since no page was changed, the clearing that goes with a
    // change must not run either.
    s.swipe(-200);  // before the first page: stays, and no page change runs
    EXPECT_FLOAT_EQ(s.surface(spa::TAG_MASK)->getPercentageTransparent(), foam);
    s.swipe(200);
    EXPECT_EQ(s.bench()->currentPage, 2);
    EXPECT_FLOAT_EQ(s.surface(spa::TAG_MASK)->getPercentageTransparent(), 1);
    s.toPage(4);
    // The same surface serves for foam and for the mask, and page 4 changes the picture that the
    // brush reveals.
    EXPECT_EQ(s.surface(spa::TAG_MASK)->scratchSprite->assetPath(), "spa/model/spa-frosting.png");
    s.toPage(3);
    EXPECT_EQ(s.surface(spa::TAG_MASK)->scratchSprite->assetPath(), "spa/model/spa-frosting.png")
        << "pages 2, 3 and 5 keep the picture";
}

// ---- page 3: pimples and eyebrows ----

TEST(SpaTreatment, ThePimpleToolSpeaksOnlyAboveNinetyPercentClear) {
    struct Case {
        const char* what;
        // The tool is measured on release, so a surface prepared beforehand puts it exactly on the
        // limit, which wiping by hand could not do.
        double clear;  // prepared fraction of the acne layer, or below 0 to wipe it by hand
        int voices;
    } cases[] = {{"exactly 90 % clear", 0.9, 0}, {"95 % clear", 0.95, 1}, {"wiped by hand", -1, 1}};
    for (const Case& c : cases) {
        Spa s;
        s.toPage(3);
        auto acne = s.surface(spa::TAG_ACNE);
        if (c.clear >= 0) {
            size_t n = pixelCount(acne);
            // The half rounds to the nearest whole pixel. For 1000 pixels and 0.9, floating point
            // can give a little under 100, which would be cut to 99 and leave 90.1 % clear, on the
            // wrong side of the limit this case tests.
            leaveOpaque(acne, static_cast<size_t>(static_cast<double>(n) * (1 - c.clear) + 0.5));
        }
        Held tool = s.pick(3, 2);  // lifted over the bench, away from the face
        if (c.clear < 0) tool.scrub(geometry::FACE_ACNE, 10);
        tool.release();
        EXPECT_EQ(s.h.audio().countEffect(voice(6)), c.voices) << c.what;
        EXPECT_TRUE(s.h.log().contains("transparent of mask layer----")) << c.what;
    }
}

TEST(SpaTreatment, TheForcepsSpeakOncePerVisit) {
    struct Case {
        const char* what;
        bool tapFirst;  // the first pick-up is a tap: no move while held
        int voice8;
    } cases[] = {{"first pick-up without a move", true, 0}, {"first pick-up dragged", false, 1}};
    for (const Case& c : cases) {
        Spa s;
        s.toPage(3);
        if (c.tapFirst) {
            s.tapTool(3, 3);
            s.h.advance(0.3);
            auto& ev = s.h.audio().events;
            // The event is looked up for its handle, and the next check wants a stop with that
            // same handle: a stop of some other sound would prove nothing.
            auto v7 =
                std::find_if(ev.begin(), ev.end(), [](auto& e) { return e.path == voice(7); });
            ASSERT_NE(v7, ev.end());
            EXPECT_TRUE(std::any_of(ev.begin(), ev.end(), [&](auto& e) {
                return e.kind == "stop" && e.handle == v7->handle;
            })) << "voice 7 is cut off at the release";
        }
        // Two more pick-ups with a move follow in both cases. Voice 7 must still have been heard
        // once, and voice 8 comes only if the very first pick-up was dragged; after a first tap it
        // stays silent on the later ones too.
        for (int i = 0; i < 2; ++i) {
            Held f = s.pick(3, 3);
            f.pointTo(s.face(240, 480));
            f.release();
        }
        EXPECT_EQ(s.h.audio().countEffect(voice(7)), 1) << c.what;
        EXPECT_EQ(s.h.audio().countEffect(voice(8)), c.voice8) << c.what;
    }
}

TEST(SpaTreatment, TheForcepsPluckInsideTheBrowBandUntilTheHairsAreGone) {
    Spa s;
    s.toPage(3);
    const char* snap = "sfx/spa/sounds/p3_forcep sound on eyebrow.mp3";
    Held f = s.pick(3, 3);
    // A height of 420 is inside the brow band and 300 outside it, so these two points switch the
    // snapping on and off.
    f.pointTo(s.face(240, 420));
    EXPECT_TRUE(s.h.audio().isLooping(snap));
    EXPECT_TRUE(s.st->playingForcepsAnimation);
    // Time passes without a move, which shows that the snapping runs by itself while the tips rest
    // on the brow.
    s.h.advance(0.25);
    EXPECT_EQ(f.tool->getSprite()->assetPath(), "spa/tools/8b.png") << "the tips snap";
    f.pointTo(s.face(240, 300));
    EXPECT_FALSE(s.st->playingForcepsAnimation) << "outside the band it stops";
    EXPECT_EQ(f.tool->getSprite()->assetPath(), "spa/tools/8a.png");
    // Rows 4 apart from 392 to 452 make sixteen passes, close enough that no stray hair is left
    // between them.
    f.scrub({100, 392, 280, 60}, 4);
    f.release();
    EXPECT_GT(s.surface(spa::TAG_STRAY_EYEBROW)->getPercentageTransparent(), 0.99);
    EXPECT_TRUE(s.st->noAnimation);

    // Counted here because the plucking above has already played the sound.
    int snaps = s.h.audio().countEffect(snap);
    Held again = s.pick(3, 3);
    again.pointTo(s.face(240, 420));
    again.release();
    EXPECT_EQ(s.h.audio().countEffect(snap), snaps)
        << "nothing left to pluck: the forceps stay quiet";
}

// ---- page 4: mask and cucumber slices ----

TEST(SpaTreatment, TheMaskBrushLeavesAThinMaskAndSpeaks) {
    Spa s;
    s.toPage(4);
    Held brush = s.pick(4, 2);
    EXPECT_EQ(s.h.audio().countEffect(voice(9)), 1);
    brush.scrub(geometry::FACE_SKIN_AREA, 30);
    brush.release();
    auto mask = s.surface(spa::TAG_MASK);
    float left = mask->getPercentageTransparent();
    // Only an upper limit: the brush thins what it paints, so how much is left is not fixed, but
    // it may not be nothing.
    EXPECT_LT(left, 1) << "some mask stays";
    EXPECT_EQ(s.h.audio().countEffect(voice(10)), 1);
    // Every painted pixel was thinned right after: none is left fully opaque.
    const auto& px = mask->renderTexture->getTexture()->pixels();
    EXPECT_TRUE(std::none_of(px.begin(), px.end(), [](uint32_t p) { return (p >> 24) == 255; }));
}

namespace {
// Starts on page 4, where the slices lie, and adds the two moves its stories are made of.
struct Slices : Spa {
    Slices() { toPage(4); }
    Vec2 eyeCentre(int eye) {
        // Takes the middle of the second rectangle in the eye's list as the place to lay a slice.
        auto r = eye == 0 ? geometry::SPA_EYE_AREA_LEFT[1] : geometry::SPA_EYE_AREA_RIGHT[1];
        return Vec2(static_cast<float>(r.x + r.w / 2), static_cast<float>(r.y + r.h / 2));
    }
    // Slice slot 5 is A, slot 6 is B; eye 0 is the left one.
    void lay(int slot, int eye) {
        Held slice = pick(4, slot);
        slice.pointTo(eyeCentre(eye), 6);
        slice.release();
    }
    // A slice is taken off by tapping the one on her eye, not the one on the bench; the wait lets
    // it travel back.
    void takeOff(int eye) {
        Vec2 c = centre(element(eye == 0 ? spa::TAG_EYE_MASK_LEFT : spa::TAG_EYE_MASK_RIGHT));
        h.tap(c.x, c.y);
        h.advance(0.8);
    }
};
}  // namespace

TEST(SpaSlices, VoiceElevenGreetsOnlyTheFirstSliceOfAnEmptyFace) {
    enum Op { Lay, Off };
    // For Off only the eye decides what is tapped. The slot then names the slice that should be
    // back on the bench.
    struct Step {
        Op op;
        int slot, eye;
        int voices;  // voice 11 heard so far
        int count;   // slices on the eyes
    };
    // The order of taking off matters. In the second story A goes first and B last, and A laid
    // next on the empty face stays silent, so the count is still 1 at step 5. Then A is the last
    // one off, and B laid at step 7 brings it to 2.
    struct Story {
        const char* what;
        std::vector<Step> steps;
    } stories[] = {
        {"one slice, off and on again", {{Lay, 5, 0, 1, 1}, {Off, 5, 0, 1, 0}, {Lay, 5, 0, 2, 1}}},
        {"A then B; A off first",
         {{Lay, 5, 0, 1, 1},
          {Lay, 6, 1, 1, 2},
          {Off, 5, 0, 1, 1},
          {Off, 6, 1, 1, 0},
          {Lay, 5, 0, 1, 1},
          {Off, 5, 0, 1, 0},
          {Lay, 6, 1, 2, 1}}},
    };
    for (const Story& story : stories) {
        Slices s;
        int n = 0;
        for (const Step& step : story.steps) {
            if (step.op == Lay)
                s.lay(step.slot, step.eye);
            else
                s.takeOff(step.eye);
            ++n;
            EXPECT_EQ(s.h.audio().countEffect(voice(11)), step.voices)
                << story.what << ", step " << n;
            EXPECT_EQ(s.st->eyeMaskCount, step.count) << story.what << ", step " << n;
            // A slice is in one place at a time: hidden on the bench while it lies on an eye, and
            // shown there again once it is off.
            EXPECT_EQ(s.tool(4, step.slot)->isVisible(), step.op == Off)
                << story.what << ", step " << n;
        }
    }
}

TEST(SpaSlices, ASliceTakenOffClearsTheDarkCircleAndBlinkingWaitsForBothEyes) {
    Slices s;
    s.lay(5, 0);
    s.lay(6, 1);
    // Covered eyes stay shut, even though the release of a tool otherwise starts the blinking
    // again.
    EXPECT_FALSE(s.blinking()) << "slices on her eyes: no blinking";
    s.takeOff(0);
    // Only the circle under the slice that was taken off goes; the other eye keeps its own until
    // its turn.
    EXPECT_FALSE(s.element(spa::TAG_DARK_CIRCLE_LEFT)->isVisible());
    EXPECT_TRUE(s.element(spa::TAG_DARK_CIRCLE_RIGHT)->isVisible());
    EXPECT_FALSE(s.blinking()) << "the right eye is still covered";
    s.takeOff(1);
    EXPECT_TRUE(s.blinking());
    // Two slices laid and two taken off play the sound four times.
    EXPECT_EQ(s.h.audio().countEffect("sfx/spa/sounds/p4_cucumber eye mask on & off eyes.mp3"), 4);
}

TEST(SpaSlices, AShowerLetsHerBlinkUnderTheSlices) {
    Slices s;
    s.lay(5, 0);
    s.lay(6, 1);
    EXPECT_FALSE(s.blinking());
    Held shower = s.pick(4, 7);
    shower.pointTo(s.face(240, 300));
    shower.release();
    // Releasing the shower starts the blinking although both slices still lie there, unlike the
    // release of a slice.
    EXPECT_TRUE(s.blinking());
    EXPECT_TRUE(s.element(spa::TAG_EYE_MASK_LEFT)->isVisible());
}

TEST(SpaSlices, LeavingThePageBringsTheSlicesBackButKeepsTheDarkCircle) {
    Slices s;
    s.lay(5, 0);
    s.swipe(200);
    EXPECT_EQ(s.bench()->currentPage, 5);
    EXPECT_TRUE(s.tool(4, 5)->isVisible());
    EXPECT_FALSE(s.element(spa::TAG_EYE_MASK_LEFT)->isVisible());
    // The page change puts the slice away without the cure: the dark circle goes only when the
    // slice is tapped off.
    EXPECT_TRUE(s.element(spa::TAG_DARK_CIRCLE_LEFT)->isVisible());
    EXPECT_EQ(s.st->eyeMaskCount, 0);
    EXPECT_TRUE(s.blinking());
    s.toPage(4);
    // The voice speaks again because the count went back to zero with the page change.
    s.lay(5, 0);
    EXPECT_EQ(s.h.audio().countEffect(voice(11)), 2) << "a fresh start on the page";
}

TEST(SpaSlices, TheTwoPicturesAroundTheSlicesNeverReact) {
    Slices s;
    // Touched at their own middles, where a tool would surely react.
    for (int slot : {3, 4}) EXPECT_FALSE(s.tool(4, slot)->touchHit(Spa::centre(s.tool(4, slot))));
}

// ---- page 5: BB cream and powder ----

TEST(SpaBBCream, OneTapAllowsOneStrokeThatPaintsSkinAndLids) {
    Spa s;
    s.toPage(5);
    s.tapTool(5, 1);
    EXPECT_FALSE(s.tool(5, 1)->isVisible());
    auto tube = s.element(spa::TAG_BB_TUBE);
    EXPECT_TRUE(tube->isVisible());
    EXPECT_FLOAT_EQ(tube->getRotation(), 70);
    EXPECT_TRUE(s.element(spa::TAG_BB_CREAM)->isVisible());
    auto hint = s.element(spa::TAG_BB_HINT);
    // Remembered because the hint travels while it waits and must be back here once the stroke
    // begins.
    Vec2 start = hint->getPosition();
    s.h.advance(0.5);
    EXPECT_NEAR(hint->getPosition().x, start.x + 200, 1) << "the hint shows the way";

    Vec2 p = s.face(100, 250);
    s.h.touch(TouchPhase::Began, p.x, p.y);
    EXPECT_TRUE(s.tool(5, 1)->isVisible());
    EXPECT_FALSE(hint->isVisible());
    EXPECT_FLOAT_EQ(hint->getPosition().x, start.x);
    // Each height has one point left and one right, so the 42 moves sweep across the whole face
    // and over the lids. The last point is kept in p, where the touch then ends.
    for (double y = 200; y <= 600; y += 20)
        for (double x : {90.0, 390.0}) {
            p = s.face(x, y);
            s.h.touch(TouchPhase::Moved, p.x, p.y);
        }
    s.h.touch(TouchPhase::Ended, p.x, p.y);
    EXPECT_TRUE(G::isBBCream);
    EXPECT_EQ(s.h.audio().countEffect(voice(5)), 1);
    EXPECT_LT(s.surface(spa::TAG_LID_CREAM)->getPercentageTransparent(), 0.9)
        << "cream on the lids too";

    // Measured after the stroke. The drag that follows crosses the middle of her face without a
    // new tap on the tube, so the value may not change at all.
    float skin = s.surface(spa::TAG_SKIN)->getPercentageTransparent();
    s.h.drag(s.face(240, 500).x, s.face(240, 500).y, s.face(240, 300).x, s.face(240, 300).y, 0.3);
    EXPECT_FLOAT_EQ(s.surface(spa::TAG_SKIN)->getPercentageTransparent(), skin)
        << "one stroke per tap";

    s.tapTool(5, 1);
    EXPECT_FLOAT_EQ(s.surface(spa::TAG_SKIN)->getPercentageTransparent(), 1)
        << "a tap wipes the cream";
    // The wiped surface does not take the flag back, so a second tap costs nothing that was
    // reached before.
    EXPECT_TRUE(G::isBBCream) << "once set, it stays";
}

TEST(SpaBBCream, CountsOnlyWhenMoreThanATenthOfTheSkinIsCovered) {
    struct Case {
        const char* what;
        // Of 1000 pixels, 100 would not count and 101 would: the share has to be more than a
        // tenth.
        long extra;  // pixels beyond a tenth
        bool counts;
    } cases[] = {{"exactly a tenth", 0, false}, {"a pixel more", 1, true}};
    for (const Case& c : cases) {
        Spa s;
        s.toPage(5);
        s.tapTool(5, 1);
        auto skin = s.surface(spa::TAG_SKIN);
        Vec2 p = s.face(240, 300);
        s.h.touch(TouchPhase::Began, p.x, p.y);
        // Written between the start and the end of the touch, with no move after it, so that the
        // release measures exactly this number. It also replaces anything the start itself may
        // have painted.
        leaveOpaque(skin, pixelCount(skin) / 10 + static_cast<size_t>(c.extra));
        s.h.touch(TouchPhase::Ended, p.x, p.y);
        EXPECT_EQ(G::isBBCream, c.counts) << c.what;
        EXPECT_EQ(s.h.audio().countEffect(voice(5)), c.counts ? 1 : 0) << c.what;
    }
}

TEST(SpaTreatment, ThePowderSpongeOnlyThinsTheFreckles) {
    Spa s;
    s.toPage(5);
    auto freckles = s.surface(spa::TAG_FRECKLE);
    float before = freckles->getPercentageTransparent();
    Held sponge = s.pick(5, 3);
    EXPECT_EQ(s.h.audio().countEffect(voice(12)), 1);
    EXPECT_TRUE(s.h.audio().isLooping("sfx/spa/sounds/p6_powder on face 3.mp3"));
    // Few steps make few dabs, so this is one light pass and not a thorough powdering.
    sponge.pointTo(s.face(128, 314), 2);
    sponge.pointTo(s.face(352, 314), 3);
    sponge.release();
    const auto& px = freckles->renderTexture->getTexture()->pixels();
    // One pixel above half alpha is enough to show that the pass did not erase the freckles.
    EXPECT_TRUE(std::any_of(px.begin(), px.end(), [](uint32_t p) { return (p >> 24) > 128; }))
        << "one quick pass leaves the freckles visible";
    EXPECT_GE(freckles->getPercentageTransparent(), before);
}

// ---- reset ----

TEST(SpaReset, OnPageOneItClearsTheFaceWithoutScrollingOrBlocking) {
    Spa s;
    Held sponge = s.pick(1, 2);
    sponge.scrub(geometry::FACE_SKIN_AREA, 40);
    sponge.release();
    // These three are set by hand to values that the reset has to undo, which is quicker than
    // playing the treatments that lead to them.
    G::isBBCream = true;
    s.element(spa::TAG_DARK_CIRCLE_LEFT)->setVisible(false);
    s.st->noAnimation = true;
    s.reset("yes");
    EXPECT_FALSE(G::isBBCream);
    EXPECT_TRUE(s.element(spa::TAG_DARK_CIRCLE_LEFT)->isVisible());
    EXPECT_FALSE(s.st->noAnimation);
    // The flags and the dark circle come back at once, but the surfaces only after 0.2 s, so here
    // the foam is still there.
    EXPECT_LT(s.surface(spa::TAG_MASK)->getPercentageTransparent(), 0.9) << "the face waits 0.2 s";
    s.h.advance(0.25);
    EXPECT_FLOAT_EQ(s.surface(spa::TAG_MASK)->getPercentageTransparent(), 1);
    EXPECT_FLOAT_EQ(s.bench()->getContentOffset().x, 0);
    // On page 1 the bench has no way to go, so nothing has to hold the touches back.
    EXPECT_FALSE(s.st->touchesBlocked());
    Held again = s.pick(1, 2);
    again.release();
    EXPECT_EQ(s.h.audio().countEffect(voice(4)), 2) << "touches work at once";
}

TEST(SpaReset, OnAnotherPageItBringsTheBenchHomeAndRefillsTheFace) {
    Spa s;
    s.toPage(3);
    auto acne = s.surface(spa::TAG_ACNE);
    // The share of clear surface before any treatment, which the reset has to restore exactly.
    float spots = acne->getPercentageTransparent();
    Held tool = s.pick(3, 2);
    tool.scrub(geometry::FACE_ACNE, 20);
    tool.release();
    // Makes sure that something was wiped, or the later check would pass without a refill.
    ASSERT_GT(acne->getPercentageTransparent(), spots + 0.05);
    s.reset("yes");
    s.h.advance(0.25);
    EXPECT_EQ(s.bench()->currentPage, 1);
    // The page number is already 1 while the picture still stands at page 3, offset -1280: the
    // number changes first and the scroll follows, with touches held back until it ends.
    EXPECT_FLOAT_EQ(s.bench()->getContentOffset().x, -2 * 640) << "page 3 shown first";
    EXPECT_FALSE(s.h.touch(TouchPhase::Began, 320, 300)) << "touches wait";
    EXPECT_FLOAT_EQ(acne->getPercentageTransparent(), spots) << "the spots are back";
    // Together with the 0.25 s above this makes 1.95 s, by which time the bench is home.
    s.h.advance(1.7);
    EXPECT_FLOAT_EQ(s.bench()->getContentOffset().x, 0);
    EXPECT_TRUE(s.h.touch(TouchPhase::Began, 320, 300));
    s.h.touch(TouchPhase::Ended, 320, 300);
}

TEST(SpaReset, CancelledChangesNothing) {
    Spa s;
    Held sponge = s.pick(1, 2);
    sponge.scrub(geometry::FACE_SKIN_AREA, 40);
    sponge.release();
    float foam = s.surface(spa::TAG_MASK)->getPercentageTransparent();
    G::isBBCream = true;
    s.reset("cancel");
    // Waits well past the 0.2 s after which a real reset clears the face, so a clearing that was
    // merely delayed would be noticed.
    s.h.advance(0.5);
    EXPECT_FLOAT_EQ(s.surface(spa::TAG_MASK)->getPercentageTransparent(), foam);
    EXPECT_TRUE(G::isBBCream);
}
