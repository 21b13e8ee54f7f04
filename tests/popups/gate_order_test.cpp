// The grown-ups' gate takes a finger's presses in the order they were made, however quickly
// they follow one another and whatever bounce a key still plays: a wrong digit or the close
// button closes it at the press, and nothing pressed after that counts. Played from the home
// screen's Facebook button and from the bin of "My pictures" on every device class, and by a
// hostile child over thousands of openings.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/render_texture.h"
#include "native/dialog.h"
#include "native/utils.h"
#include "popups/grownup_gate.h"
#include "popups/picture_album.h"
#include "scenes/home/scene_home.h"
#include "shell/startup/game_entry.h"
#include "shell/startup/script.h"
#include "support/gate_answer.h"
#include "support/harness.h"
#include "support/nodes.h"

using eng::Vec2;
using testing_support::centreOf;
using testing_support::Harness;
namespace pa = picture_album;

namespace {

struct Frame {
    const char* device;
    bool landscape;
};
const Frame kFrames[] = {
    {"iphone4", false}, {"iphone5", false}, {"ipad", false}, {"android", false}, {"desktop", false},
    {"iphone4", true},  {"iphone5", true},  {"ipad", true},  {"android", true},  {"desktop", true}};

std::string frameName(const Frame& f) {
    return std::string(f.device) + (f.landscape ? " landscape" : " portrait");
}

// What a finger presses on the gate: a digit's key (0 to 9), the close button or the dimmed
// frame beside the card.
constexpr int kClose = -1, kBeside = -2;

// Where each of them is on the open gate, looked up once when it opens, as a finger aims.
struct Targets {
    Vec2 digit[10];
    Vec2 close, beside;
    bool found = false;
    Vec2 at(int target) const {
        return target == kClose ? close : target == kBeside ? beside : digit[target];
    }
};
Targets targetsOfOpenGate() {
    Targets t;
    auto gate = grownup_gate::openGate();
    auto card = gate ? gate->getChildByTag(grownup_gate::TAG_CARD) : nullptr;
    if (!card) return t;
    for (int d = 0; d <= 9; ++d) {
        auto key = card->getChildByTag(grownup_gate::TAG_NUMBER + d);
        if (!key) return t;
        t.digit[d] = centreOf(key);
    }
    auto close = card->getChildByTag(grownup_gate::TAG_CLOSE);
    if (!close) return t;
    t.close = centreOf(close);
    eng::Rect view = eng::Director::get().viewRect();
    t.beside = {view.origin.x + 6, view.origin.y + 6};
    t.found = !testing_support::worldBox(card).containsPoint(t.beside);
    return t;
}

// Every trace line the game writes while it lives.
struct Traces {
    std::vector<std::string> lines;
    eng::TraceSink old;
    Traces() {
        old = eng::setTraceSink([this](const std::string& l) { lines.push_back(l); });
    }
    ~Traces() { eng::setTraceSink(old); }
    int count(const std::string& words) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(words) != std::string::npos;
        return n;
    }
};

// A way the game asks the gate, from its home screen: what waits behind it (as the trace
// names it), how a player gets there, and whether it went through (given how many addresses
// had gone before).
struct Route {
    const char* what;
    std::function<void(Harness&)> prepare;  // before the game starts
    std::function<void(Harness&)> ask;
    std::function<bool(size_t addressesBefore)> passed;
};

void tapNode(Harness& h, const eng::NodePtr& n) {
    ASSERT_TRUE(n);
    Vec2 c = centreOf(n);
    h.tap(c.x, c.y);
}

LayerPtr homeRoot(Harness& h) {
    return std::dynamic_pointer_cast<Layer>(h.scene()->getChildren().front());
}

const Route kFacebook = {
    "the Facebook page", [](Harness&) {},
    [](Harness& h) { tapNode(h, startup::findTopmostDrawing(h.scene(), "menu/facebook.png")); },
    [](size_t before) { return native::Utils::sharedUtils().openedUrls().size() > before; }};

const Route kRemoval = {"removing a picture",
                        [](Harness& h) {
                            auto rt = eng::RenderTexture::create(64, 112);
                            rt->clear({0xFF, 0x6F, 0x91, 255});
                            std::string folder = h.writable() + "/pictures";
                            std::filesystem::create_directories(folder);
                            ASSERT_TRUE(rt->saveToPath(folder + "/sugarwhirl-1.jpg", true));
                        },
                        [](Harness& h) {
                            if (!pa::openAlbum()) {
                                tapNode(h, homeRoot(h)->getChildByTag(scene_home::TAG_ALBUM));
                                h.advance(0.3);
                            }
                            for (int i = 0; i < 4; ++i) {
                                pa::waitForPictures();
                                h.frame();
                            }
                            auto viewer = testing_support::findTag(pa::openAlbum(), pa::TAG_VIEWER);
                            if (!viewer) {
                                tapNode(h, pa::cellOf(0));
                                h.advance(0.3);
                                for (int i = 0; i < 4; ++i) {
                                    pa::waitForPictures();
                                    h.frame();
                                }
                                viewer = testing_support::findTag(pa::openAlbum(), pa::TAG_VIEWER);
                            }
                            ASSERT_TRUE(viewer) << "the picture shown big";
                            tapNode(h, viewer->getChildByTag(pa::TAG_REMOVE));
                        },
                        [](size_t) {
                            auto* top = native::DialogHost::get().top();
                            return top && top->title == "Remove picture";
                        }};

// Opens the gate by the route until it asks a sum of that answer; false when it does not open.
bool openAsking(Harness& h, const Route& route, int answer) {
    for (int tries = 0; tries < 300; ++tries) {
        route.ask(h);
        h.advance(0.6);
        if (!grownup_gate::openGate()) return false;
        if (grownup_gate::rightAnswer() == answer) return true;
        testing_support::playGate(h, "close");
        h.advance(1);
    }
    return false;
}

}  // namespace

// A child's quick presses, each in the frame after the one before: "2 1 1" when the answer is
// 12 once let the address go (the 1 pressed again while its own 0.2 s bounce ran counted at
// once, the 2 at the end of its bounce, as "1 2"), and "1, close, 1" when the answer is 11
// took no notice of the close button. The first press that is not the next right digit
// decides, with the one trace line it always had.
TEST(GrownUpsGateOrder, AKeyPressedAgainInItsBounceNoLongerCountsBeforeTheEarlierPresses) {
    struct Case {
        const char* presses;
        int answer;
        std::vector<int> targets;
        const char* answered;  // the trace's word
    } cases[] = {
        {"2 1 1", 12, {2, 1, 1}, "wrong"},
        {"1, close, 1", 11, {1, kClose, 1}, "closed"},
        {"1, beside the card, 2", 12, {1, kBeside, 2}, "closed"},
        {"1 2", 12, {1, 2}, "right"},
    };
    for (const Route* route : {&kFacebook, &kRemoval}) {
        for (const Frame& f : kFrames) {
            SCOPED_TRACE(std::string(route->what) + " on " + frameName(f));
            Traces traces;
            Harness h(f.device, f.landscape);
            route->prepare(h);
            ASSERT_TRUE(h.boot(startup::firstSceneFactory()));
            h.advance(3);
            grownup_gate::seedQuestions(33);
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.presses) + ", the answer " + std::to_string(c.answer));
                ASSERT_TRUE(openAsking(h, *route, c.answer)) << "the gate asks " << c.answer;
                Targets t = targetsOfOpenGate();
                ASSERT_TRUE(t.found) << "every key, the close button and a place beside the card";
                traces.lines.clear();
                size_t addresses = native::Utils::sharedUtils().openedUrls().size();
                auto firstKey = childByTags(
                    grownup_gate::openGate(),
                    {grownup_gate::TAG_CARD, grownup_gate::TAG_NUMBER + c.targets.front()});
                ASSERT_TRUE(firstKey);
                float resting = firstKey->getScale();
                for (int target : c.targets) h.tap(t.at(target).x, t.at(target).y);
                EXPECT_GT(firstKey->getScale(), resting) << "the key pressed first still bounces";
                h.advance(1);
                bool right = std::string(c.answered) == "right";
                EXPECT_FALSE(grownup_gate::openGate());
                EXPECT_EQ(route->passed(addresses), right);
                const std::string what = route->what;
                EXPECT_EQ(traces.count("gate right " + what), right ? 1 : 0);
                EXPECT_EQ(traces.count("gate wrong " + what),
                          std::string(c.answered) == "wrong" ? 1 : 0);
                EXPECT_EQ(traces.count("gate closed " + what),
                          std::string(c.answered) == "closed" ? 1 : 0);
                native::DialogHost::get().answer("Cancel");
                h.advance(0.5);
            }
        }
    }
}

// A hostile child over 2,000 openings: presses on the keys (most on the answer's own digits,
// to come near it often), the close button and beside the card, held for none to two frames,
// the next in the same frame, one frame later or a little after, and on after the gate has
// answered. An address goes only when the first two presses were the answer's digits in
// order, and then always; every opening gets exactly one answer, the one its first wrong
// press calls for.
TEST(GrownUpsGateOrder, AHostileChildOpensNothingWithoutTheRightDigitsInOrder) {
    std::mt19937 rng(2000);
    auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const int gaps[] = {0, 0, 1, 1, 1, 2, 3, 6, 12, 20};
    long openings = 0, opened = 0, wrongOpenings = 0, rightNotOpened = 0, badAnswers = 0;
    for (const Frame& f : kFrames) {
        SCOPED_TRACE(frameName(f));
        Traces traces;
        Harness h(f.device, f.landscape);
        ASSERT_TRUE(h.boot());
        grownup_gate::seedQuestions(static_cast<unsigned>(openings) + 7);
        for (int n = 0; n < 200; ++n) {
            int passes = 0;
            grownup_gate::ask("the attack", [&passes] { ++passes; });
            h.advance(0.3);
            Targets t = targetsOfOpenGate();
            ASSERT_TRUE(t.found);
            ++openings;
            std::string answer = std::to_string(grownup_gate::rightAnswer());
            std::vector<int> presses(static_cast<size_t>(2 + pick(5)));
            for (int& p : presses) {
                int r = pick(24);
                p = r < 12    ? answer[static_cast<size_t>(r % 2)] - '0'
                    : r < 22  ? r - 12
                    : r == 22 ? kClose
                              : kBeside;
            }
            traces.lines.clear();
            for (int p : presses) {
                h.touch(eng::TouchPhase::Began, t.at(p).x, t.at(p).y);
                for (int held = pick(3); held > 0; --held) h.frame();
                h.touch(eng::TouchPhase::Ended, t.at(p).x, t.at(p).y);
                for (int gap = gaps[pick(10)]; gap > 0; --gap) h.frame();
            }
            h.advance(1);
            bool rightOrder = presses[0] == answer[0] - '0' && presses[1] == answer[1] - '0';
            opened += passes > 0;
            wrongOpenings += passes > 0 && !rightOrder;
            rightNotOpened += passes == 0 && rightOrder;
            // The first press that is not the next right digit decides.
            int decider = presses[0] == answer[0] - '0' ? presses[1] : presses[0];
            std::string expected = rightOrder ? "right" : decider >= 0 ? "wrong" : "closed";
            int answers = traces.count("gate right the attack") +
                          traces.count("gate wrong the attack") +
                          traces.count("gate closed the attack");
            if (passes > 1 || answers != 1 || traces.count("gate " + expected + " the attack") != 1)
                ++badAnswers;
            if (grownup_gate::openGate()) {
                ADD_FAILURE() << "the gate stayed open after " << presses.size() << " presses";
                testing_support::playGate(h, "close");
                h.advance(1);
            }
        }
    }
    std::printf("gate-attack openings=%ld opened=%ld opened_without_right_order=%ld\n", openings,
                opened, wrongOpenings);
    EXPECT_GE(openings, 2000);
    EXPECT_EQ(wrongOpenings, 0) << "addresses let go without the right digits in order";
    EXPECT_EQ(rightNotOpened, 0) << "the right digits in order that opened nothing";
    EXPECT_EQ(badAnswers, 0) << "openings without exactly the one answer their presses call for";
    EXPECT_GT(opened, 0) << "the attack never typed the answer";
}

// A child tapping anywhere on the frame, at no particular pace, until the gate closes gets
// through at most one opening in a hundred.
TEST(GrownUpsGateOrder, AChildTappingAnywhereGetsThroughAtMostOneOpeningInAHundred) {
    std::mt19937 rng(100);
    long openings = 0, passed = 0;
    for (const Frame& f : kFrames) {
        SCOPED_TRACE(frameName(f));
        Harness h(f.device, f.landscape);
        ASSERT_TRUE(h.boot());
        grownup_gate::seedQuestions(static_cast<unsigned>(openings) + 100);
        for (int n = 0; n < 150; ++n) {
            bool through = false;
            grownup_gate::ask("the random child", [&through] { through = true; });
            h.advance(0.3);
            ASSERT_TRUE(grownup_gate::openGate());
            ++openings;
            eng::Rect view = eng::Director::get().viewRect();
            for (int taps = 0; grownup_gate::openGate() && taps < 10000; ++taps) {
                h.tap(std::uniform_real_distribution<float>(view.minX(), view.maxX())(rng),
                      std::uniform_real_distribution<float>(view.minY(), view.maxY())(rng));
                h.advance(std::uniform_real_distribution<double>(0.05, 0.5)(rng));
            }
            h.advance(0.5);
            passed += through;
        }
    }
    std::printf("gate-random-pass openings=%ld passed=%ld\n", openings, passed);
    EXPECT_GE(openings, 1000);
    EXPECT_LE(passed * 100, openings) << passed << " of " << openings << " openings let through";
}
