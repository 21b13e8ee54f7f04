// The celebration as the frame shows it, on the 3.5-inch phone, the tablet and a landscape
// frame: the camera moves in until her face is at least twice its size and is back out with
// every node of the stage where it stood by 3.0 s; a touch while the camera is in does what it
// does at rest on the spot the finger is on; the lights go down over the whole frame, its
// landscape sides too, with no edge anywhere in them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/director.h"
#include "scenes/show/scene_show.h"
#include "scenes/show/show_celebration.h"
#include "scenes/show/show_lights.h"
#include "shell/common.h"
#include "shell/startup/game_entry.h"
#include "support/harness.h"
#include "support/nodes.h"
#include "ui/popup_presenter.h"

using eng::TouchPhase;
using eng::Vec2;
using testing_support::centreOf;
using testing_support::Harness;
namespace sh = scene_show;
namespace cel = show_celebration;

namespace {

struct Frame {
    const char* device;
    bool landscape;
};
const Frame kFrames[] = {{"iphone4", false}, {"ipad", false}, {"iphone5", true}};

// A show opened on a stage; its celebration starts with it.
struct Show {
    Harness h;
    std::shared_ptr<sh::ShowScene> room;
    double opened = 0;
    explicit Show(const Frame& f, int stage = 2) : h(f.device, f.landscape) {
        EXPECT_TRUE(h.boot([stage] {
            startup::firstSceneFactory();
            G::sceneId = stage;
            return sh::create();
        }));
        opened = h.time();
        room = sh::current();
        EXPECT_TRUE(room);
    }
    void at(double t) { h.advance(opened + t - h.time()); }
};

// Every node of the show but the celebration's own, with where the world has it.
void transforms(const eng::NodePtr& n, std::map<const eng::Node*, eng::Affine>& out) {
    if (n->getTag() == cel::TAG_CELEBRATION) return;
    out[n.get()] = n->nodeToWorldTransform();
    for (auto& c : n->getChildren()) transforms(c, out);
}

std::vector<uint32_t> drawn(int& w, int& h) {
    auto& d = eng::Director::get();
    std::vector<uint32_t> px;
    d.drawFrame(true);
    d.readPixels(px, w, h);
    return px;
}

int channel(uint32_t p, int c) {
    return static_cast<int>((p >> (16 - 8 * c)) & 0xFF);
}

double meanLevel(const std::vector<uint32_t>& px, int w, int x0, int x1) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = 0; i < px.size(); ++i) {
        int x = static_cast<int>(i % static_cast<size_t>(w));
        if (x < x0 || x >= x1) continue;
        sum += channel(px[i], 0) + channel(px[i], 1) + channel(px[i], 2);
        ++n;
    }
    return n ? sum / (3.0 * n) : 0;
}

// How much of the dimming's colour lies over each pixel, from the frame drawn with the
// dimming and without it (-1 where the pixel is too close to that colour to tell).
std::vector<float> dimmingOf(const std::vector<uint32_t>& lit, const std::vector<uint32_t>& dim) {
    const int dark[3] = {show_lights::DARK.r, show_lights::DARK.g, show_lights::DARK.b};
    std::vector<float> a(lit.size(), -1);
    for (size_t i = 0; i < lit.size() && i < dim.size(); ++i) {
        int best = -1, span = 0;
        for (int c = 0; c < 3; ++c) {
            int s = channel(lit[i], c) - dark[c];
            if (std::abs(s) > std::abs(span)) {
                span = s;
                best = c;
            }
        }
        if (std::abs(span) < 60) continue;
        a[i] = static_cast<float>(channel(lit[i], best) - channel(dim[i], best)) /
               static_cast<float>(span);
    }
    return a;
}

}  // namespace

TEST(ShowCelebrationFrame, HerFaceGrowsAtLeastTwofoldAndEveryNodeIsWhereItStoodByThreeSeconds) {
    for (const Frame& f : kFrames) {
        SCOPED_TRACE(std::string(f.device) + (f.landscape ? " landscape" : ""));
        Show s(f);
        auto lady = s.room->lady.lock();
        std::map<const eng::Node*, eng::Affine> before, after;
        transforms(s.room, before);
        const Vec2 stood = lady->getPosition();
        const float restFace = cel::ladyFace(*s.room).size.width;
        ASSERT_GT(restFace, 20);
        float biggest = 0;
        while (s.h.time() < s.opened + 2.0) {
            s.h.frame();
            biggest = std::max(biggest, cel::ladyFace(*s.room).size.width);
        }
        EXPECT_GE(biggest, 2 * restFace) << "at the camera's peak her face is twice as wide";
        s.at(1.5);
        EXPECT_GE(cel::ladyFace(*s.room).size.width, 2 * restFace) << "and stays so a while";

        s.at(3.0);
        transforms(s.room, after);
        int compared = 0;
        for (auto& [node, was] : before) {
            auto it = after.find(node);
            if (it == after.end()) continue;
            const eng::Affine& now = it->second;
            ++compared;
            EXPECT_NEAR(now.a, was.a, 1e-4) << node->className() << " " << node->getTag();
            EXPECT_NEAR(now.b, was.b, 1e-4) << node->className() << " " << node->getTag();
            EXPECT_NEAR(now.c, was.c, 1e-4) << node->className() << " " << node->getTag();
            EXPECT_NEAR(now.d, was.d, 1e-4) << node->className() << " " << node->getTag();
            EXPECT_NEAR(now.tx, was.tx, 1e-3) << node->className() << " " << node->getTag();
            EXPECT_NEAR(now.ty, was.ty, 1e-3) << node->className() << " " << node->getTag();
        }
        EXPECT_GT(compared, 20);
        EXPECT_EQ(lady->getPosition(), stood) << "she landed where she stood";
    }
}

// At the camera's peak a finger goes down where the frame shows her or a button; it does what
// the same finger does on the same spot at rest, and the camera is at rest from that moment.
TEST(ShowCelebrationFrame, ATouchWhileTheCameraIsInActsOnTheSpotTheFingerIsOnAsAtRest) {
    enum class What { DragHer, BesideHer, NextStage, Map };
    const struct {
        const char* name;
        What what;
    } cases[] = {{"a finger on her dress drags her", What::DragHer},
                 {"a finger beside her moves nothing", What::BesideHer},
                 {"the next-stage button", What::NextStage},
                 {"the map button", What::Map}};
    for (const Frame& f : kFrames)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(f.device) + (f.landscape ? " landscape, " : ", ") + c.name);
            Show s(f);
            auto lady = s.room->lady.lock();
            const eng::Affine rest = s.room->nodeToWorldTransform();
            s.at(1.5);
            ASSERT_GT(s.room->nodeToWorldTransform().a, 2 * rest.a) << "the camera is in";
            Vec2 p;
            switch (c.what) {
                case What::DragHer:
                    p = lady->convertToWorldSpace(Vec2(170, 330));
                    break;
                case What::BesideHer:
                    p = lady->convertToWorldSpace(Vec2(-60, 330));
                    break;
                case What::NextStage:
                    p = centreOf(s.room->nextStage.lock());
                    break;
                case What::Map:
                    p = centreOf(s.room->map.lock());
                    break;
            }
            s.h.touch(TouchPhase::Began, p.x, p.y);
            const eng::Affine now = s.room->nodeToWorldTransform();
            EXPECT_EQ(now.a, rest.a) << "the camera is back at rest at once";
            EXPECT_EQ(now.tx, rest.tx);
            EXPECT_EQ(now.ty, rest.ty);
            Vec2 from = lady->getPosition();
            const bool drags = c.what == What::DragHer || c.what == What::BesideHer;
            if (drags) {
                for (int i = 1; i <= 10; ++i) {
                    s.h.frame();
                    s.h.touch(TouchPhase::Moved, p.x - 6 * i, p.y + 3 * i);
                }
                s.h.touch(TouchPhase::Ended, p.x - 60, p.y + 30);
            } else {
                s.h.frame();
                s.h.touch(TouchPhase::Ended, p.x, p.y);
            }
            switch (c.what) {
                case What::DragHer:
                    EXPECT_NEAR(lady->getPosition().x, from.x - 60, 0.01)
                        << "she moves by the finger's travel";
                    EXPECT_NEAR(lady->getPosition().y, from.y + 30, 0.01);
                    s.at(3.5);
                    EXPECT_NEAR(lady->getPosition().x, from.x - 60, 0.01) << "and stays there";
                    break;
                case What::BesideHer:
                    s.at(3.5);
                    EXPECT_EQ(lady->getPosition().x, from.x);
                    break;
                case What::NextStage:
                    EXPECT_EQ(s.room->stage, 3);
                    EXPECT_TRUE(cel::running(*s.room)) << "the new stage celebrates";
                    break;
                case What::Map:
                    s.h.advance(1.0 + 6);
                    EXPECT_EQ(s.h.sceneName(), "scene_map");
                    break;
            }
            if (c.what != What::Map && c.what != What::NextStage) {
                EXPECT_FALSE(cel::running(*s.room));
                EXPECT_EQ(s.room->nodeToWorldTransform().a, rest.a);
            }
        }
}

// The frame drawn with the lights going down and coming up, every tenth of a second, against
// the same frame without the dimming: how much of the dimming's colour lies on each pixel
// changes smoothly from one column to the next everywhere, the frame's sides included.
TEST(ShowCelebrationFrame, TheLightsGoDownOverTheWholeFrameWithNoEdgeAnywhere) {
    for (const Frame& f : kFrames) {
        SCOPED_TRACE(std::string(f.device) + (f.landscape ? " landscape" : ""));
        Show s(f);
        for (double t : {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 2.3, 2.4, 2.5, 2.6, 2.7}) {
            SCOPED_TRACE(t);
            s.at(t);
            auto c = s.room->getChildByTag(cel::TAG_CELEBRATION);
            ASSERT_TRUE(c);
            auto dim = c->getChildByTag(cel::TAG_DIMMING);
            ASSERT_TRUE(dim && dim->isVisible()) << "the lights are going down or up";
            int w = 0, h = 0;
            std::vector<uint32_t> with = drawn(w, h);
            dim->setVisible(false);
            std::vector<uint32_t> without = drawn(w, h);
            dim->setVisible(true);
            ASSERT_GT(w, 0);
            std::vector<float> a = dimmingOf(without, with);
            // For every pair of neighbouring columns, the rows where the dimming steps.
            std::vector<int> steps(static_cast<size_t>(w), 0), rows(static_cast<size_t>(w), 0);
            float darkest = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x + 1 < w; ++x) {
                    float l = a[static_cast<size_t>(y) * w + x],
                          r = a[static_cast<size_t>(y) * w + x + 1];
                    if (l < 0 || r < 0) continue;
                    darkest = std::max(darkest, l);
                    ++rows[static_cast<size_t>(x)];
                    steps[static_cast<size_t>(x)] += std::fabs(l - r) > 0.12f;
                }
            EXPECT_GT(darkest, 0.03) << "the frame is dimmed somewhere";
            // An edge: the dimming steps between the same two columns in a quarter of the rows.
            int edges = 0, first = -1;
            for (int x = 0; x + 1 < w; ++x)
                if (rows[static_cast<size_t>(x)] > 50 &&
                    steps[static_cast<size_t>(x)] * 4 > rows[static_cast<size_t>(x)]) {
                    if (first < 0) first = x;
                    ++edges;
                }
            EXPECT_EQ(edges, 0) << "the first edge between columns " << first << " and "
                                << first + 1;
        }
    }
}

TEST(ShowCelebrationFrame, InLandscapeTheSidesGoDownWithTheMiddle) {
    for (const char* device : {"iphone5", "ipad"}) {
        SCOPED_TRACE(device);
        Show s({device, true});
        s.at(1.5);
        int w = 0, h = 0;
        std::vector<uint32_t> peak = drawn(w, h);
        s.at(3.5);
        std::vector<uint32_t> rest = drawn(w, h);
        ASSERT_GT(w, 0);
        // The canvas in the output's pixels: the stage's own part in the middle.
        const eng::Rect view = eng::Director::get().viewRect();
        const float k = w / view.size.width;
        const int c0 = static_cast<int>((G::canvasOriginOr().x - view.minX()) * k),
                  c1 = static_cast<int>(
                      (G::canvasOriginOr().x + G::canvasSizeOr().width - view.minX()) * k);
        ASSERT_GT(c0, 40) << "the frame has sides";
        const int side = c0 / 2;
        for (auto [x0, x1] : {std::pair{0, side}, std::pair{w - side, w}}) {
            double lit = meanLevel(rest, w, x0, x1), dim = meanLevel(peak, w, x0, x1);
            EXPECT_LT(dim, 0.75 * lit)
                << "the side from " << x0 << " dims: " << lit << " to " << dim;
        }
        double lit = meanLevel(rest, w, c0, c1), dim = meanLevel(peak, w, c0, c1);
        EXPECT_LT(dim, lit) << "and the middle with them";
    }
}

// On a frame wider than the stage's own landscape, the stage drawn larger by the camera shows
// more of its background than the canvas holds: the backdrop goes on with it there, so no part
// of the frame beside the canvas is left undrawn (it was plain black under the dimming).
TEST(ShowCelebrationFrame, TheCameraMovingInOnAWideFrameLeavesNothingBesideTheCanvasUndrawn) {
    for (eng::Size frame : {eng::Size{2560, 1080}, eng::Size{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(frame.width)) + " x " +
                     std::to_string(static_cast<int>(frame.height)));
        Harness h("desktop", false, frame);
        ASSERT_TRUE(h.boot([] {
            startup::firstSceneFactory();
            G::sceneId = 2;
            return sh::create();
        }));
        const double opened = h.time();
        h.advance(1.5);
        auto& d = eng::Director::get();
        ASSERT_LT(h.time() - opened, 2.2) << "the camera is still in";
        // The backdrop alone, without the celebration's dimming and confetti over it.
        auto room = sh::current();
        ASSERT_TRUE(room);
        auto celebration = room->getChildByTag(cel::TAG_CELEBRATION);
        ASSERT_TRUE(celebration);
        celebration->setVisible(false);
        int w = 0, hh = 0;
        std::vector<uint32_t> px;
        d.setDrawsOnlyBackdrop(true);
        d.drawFrame(true);
        d.readPixels(px, w, hh);
        d.setDrawsOnlyBackdrop(false);
        ASSERT_GT(w, 0);
        const eng::Rect view = d.viewRect(), canvas = d.canvasRect();
        const float k = w / view.size.width;
        const int c0 = static_cast<int>(std::floor((canvas.minX() - view.minX()) * k)) - 1,
                  c1 = static_cast<int>(std::ceil((canvas.maxX() - view.minX()) * k)) + 1;
        long undrawn = 0, beside = 0;
        for (int y = 0; y < hh; ++y)
            for (int x = 0; x < w; ++x) {
                if (x >= c0 && x < c1) continue;
                ++beside;
                if ((px[static_cast<size_t>(y) * w + x] & 0xFFFFFF) == 0) ++undrawn;
            }
        ASSERT_GT(beside, 0);
        EXPECT_EQ(undrawn, 0) << "of " << beside << " pixels beside the canvas";
    }
}

// On a frame taller than the stage, the camera in on her face takes her lower half past the
// canvas's bottom edge: she is drawn on over the band below, not cut at that edge with the stage
// going on beneath her.
TEST(ShowCelebrationFrame, OnATallFrameTheCameraInShowsHerWholeNotCutAtTheCanvasEdge) {
    Harness h("desktop", false, eng::Size{1170, 2532});
    ASSERT_TRUE(h.boot([] {
        startup::firstSceneFactory();
        G::sceneId = 2;
        return sh::create();
    }));
    h.advance(1.5);
    auto room = sh::current();
    ASSERT_TRUE(room);
    auto lady = room->lady.lock();
    ASSERT_TRUE(lady);
    auto& d = eng::Director::get();
    const eng::Rect view = d.viewRect(), canvas = d.canvasRect();
    ASSERT_GT(canvas.minY(), view.minY()) << "the frame has a band below the canvas";
    int w = 0, hh = 0;
    std::vector<uint32_t> with = drawn(w, hh);
    lady->setVisible(false);
    std::vector<uint32_t> without = drawn(w, hh);
    lady->setVisible(true);
    ASSERT_GT(w, 0);
    const float k = hh / view.size.height;
    // The band's rows just below the canvas, across the frame.
    const int below = static_cast<int>(std::ceil((view.maxY() - canvas.minY()) * k)) + 2;
    ASSERT_LT(below + 20, hh);
    long hers = 0;
    for (int y = below; y < below + 20; ++y)
        for (int x = 0; x < w; ++x)
            if (with[static_cast<size_t>(y) * w + x] != without[static_cast<size_t>(y) * w + x])
                ++hers;
    EXPECT_GT(hers, 20 * 40) << "her figure goes on below the canvas";
}

// The camera's flash whitens the whole frame, whatever its shape, not only the canvas and a
// little around it.
TEST(ShowCelebrationFrame, TheFlashWhitensTheWholeFrameOfEveryShape) {
    for (eng::Size frame : {eng::Size{2560, 1080}, eng::Size{3440, 1440}, eng::Size{1080, 2400}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(frame.width)) + " x " +
                     std::to_string(static_cast<int>(frame.height)));
        Harness h("desktop", false, frame);
        ASSERT_TRUE(h.boot([] {
            startup::firstSceneFactory();
            G::sceneId = 1;
            return sh::create();
        }));
        h.advance(3.5);
        auto room = sh::current();
        ASSERT_TRUE(room);
        cel::flash(*room);
        h.frame();
        int w = 0, hh = 0;
        std::vector<uint32_t> px = drawn(w, hh);
        ASSERT_GT(w, 0);
        long unlit = 0;
        for (uint32_t p : px)
            if (channel(p, 0) < 200 || channel(p, 1) < 200 || channel(p, 2) < 200) ++unlit;
        EXPECT_EQ(unlit, 0) << "of " << px.size() << " pixels are not under the white";
    }
}

// A popup put up without a touch (the game's own, not a finger's) finds the camera at rest, so
// it stands where it always does.
TEST(ShowCelebrationFrame, APopupPutUpWhileTheCameraIsInFindsItAtRest) {
    Show s(kFrames[0]);
    const eng::Affine rest = s.room->nodeToWorldTransform();
    s.at(1.2);
    ASSERT_GT(s.room->nodeToWorldTransform().a, 2 * rest.a);
    auto popup = G::showPopup([](const G::PopupClose&) { return Layer::create(); }, s.room);
    ASSERT_TRUE(popup);
    s.h.frame();
    EXPECT_EQ(s.room->nodeToWorldTransform().a, rest.a);
    EXPECT_EQ(s.room->nodeToWorldTransform().tx, rest.tx);
    EXPECT_EQ(s.room->nodeToWorldTransform().ty, rest.ty);
    s.at(1.8);
    EXPECT_EQ(s.room->nodeToWorldTransform().a, rest.a) << "and it stays there";
}

// Frame after frame through the celebration (the camera moving: frames drawn whole) and on
// once it is over (frames drawn by their changes again), each frame as drawn equals the same
// frame drawn whole. With an accelerated renderer the camera's frames go straight to the
// window, and the first frame after them must not build on a canvas left behind.
TEST(ShowCelebrationFrame, FramesDrawnAfterTheCameraEqualTheSameFramesDrawnWhole) {
    Show s({"ipad", false});
    auto& d = eng::Director::get();
    ASSERT_TRUE(d.partialRedraw());
    int compared = 0, n = 0;
    while (s.h.time() < s.opened + 4.5) {
        s.h.frame();
        d.drawFrame();
        // Often while the camera moves, and every frame for a while after it rests.
        const double t = s.h.time() - s.opened;
        if (++n % 7 != 0 && !(t > 2.6 && t < 3.4)) continue;
        std::vector<uint32_t> drawn, whole;
        int w = 0, h = 0;
        ASSERT_TRUE(d.readPixels(drawn, w, h));
        d.setLeaveOutCovered(false);
        d.drawFrame(true);
        d.setLeaveOutCovered(true);
        ASSERT_TRUE(d.readPixels(whole, w, h));
        ++compared;
        long differ = 0;
        for (size_t i = 0; i < drawn.size(); ++i) differ += drawn[i] != whole[i];
        ASSERT_EQ(differ, 0) << "at " << t << " s the frame as drawn differs from it drawn whole";
    }
    EXPECT_GT(compared, 30);
}
