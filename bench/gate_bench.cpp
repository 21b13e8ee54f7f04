// How often a child tapping at random gets through the grown-ups' gate: the gate is opened on
// the home screen again and again, on every device class in both orientations, and tapped at
// points drawn uniformly over the whole frame until it closes; an opening that lets its address
// go counts as passed. Prints one line, "gate-random-pass openings=N passed=M". The gate is
// meant to let through at most one opening in a hundred.
//
// Then a hostile child's attack: quick presses on the keys (half of them on the answer's own
// digits), the close button and beside the card, held for none to two frames, the next in the
// same frame, a frame later or a little after, on until the gate has gone. An opening may let
// its address go only when its first two presses were the answer's digits in order. Prints
// "gate-attack openings=N opened=M opened_without_right_order=K right_order_not_opened=J"; K
// and J are 0 for a gate that takes the presses in the order they were made. Run through
// scripts/bench.
//
//     bench_gate_bench [ASSET_ROOT] [--openings N] [--attacks N] [--seed S]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/log.h"
#include "popups/grownup_gate.h"
#include "shell/startup/app_host.h"
#include "shell/startup/game_entry.h"

namespace {

struct Frame {
    const char* device;
    bool landscape;
};
const Frame kFrames[] = {{"iphone4", false}, {"iphone5", false}, {"ipad", false},
                         {"iphone4", true},  {"iphone5", true},  {"ipad", true}};

// A child's taps: a finger down and up a frame later, at no particular pace.
void tapAt(eng::Vec2 p, std::mt19937& rng) {
    auto& d = eng::Director::get();
    d.dispatchTouch(0, eng::TouchPhase::Began, p);
    d.stepFrame();
    d.dispatchTouch(0, eng::TouchPhase::Ended, p);
    d.advance(std::uniform_real_distribution<double>(0.05, 0.5)(rng));
}

// Where the attack presses on the open gate: each key, the close button, beside the card.
constexpr int kClose = 10, kBeside = 11;
bool gateTargets(eng::Vec2 (&at)[12]) {
    auto gate = grownup_gate::openGate();
    auto card = gate ? gate->getChildByTag(grownup_gate::TAG_CARD) : nullptr;
    if (!card) return false;
    for (int t = 0; t < kBeside; ++t) {
        auto n = card->getChildByTag(t == kClose ? grownup_gate::TAG_CLOSE
                                                 : grownup_gate::TAG_NUMBER + t);
        if (!n) return false;
        eng::Size s = n->getContentSize();
        at[t] = n->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    eng::Rect view = eng::Director::get().viewRect();
    at[kBeside] = {view.origin.x + 6, view.origin.y + 6};
    return true;
}

struct Attack {
    long openings = 0, opened = 0, withoutRightOrder = 0, rightOrderNotOpened = 0;
};

// One opening of the gate attacked; false when it did not open.
bool attackOnce(std::mt19937& rng, Attack& a) {
    auto& d = eng::Director::get();
    auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    static const int gaps[] = {0, 0, 1, 1, 1, 2, 3, 6, 12, 20};
    bool through = false;
    grownup_gate::ask("the attack", [&through] { through = true; });
    d.advance(0.3);
    eng::Vec2 at[12];
    if (!gateTargets(at)) return false;
    ++a.openings;
    std::string answer = std::to_string(grownup_gate::rightAnswer());
    std::vector<int> presses(static_cast<size_t>(2 + pick(5)));
    for (int& p : presses) {
        int r = pick(24);
        p = r < 12 ? answer[static_cast<size_t>(r % 2)] - '0' : r - 12;
    }
    // Until the gate has gone: what lies under it is the home screen's.
    for (size_t i = 0; i < presses.size() && grownup_gate::openGate(); ++i) {
        eng::Vec2 p = at[presses[i]];
        d.dispatchTouch(0, eng::TouchPhase::Began, p);
        for (int held = pick(3); held > 0; --held) d.stepFrame();
        d.dispatchTouch(0, eng::TouchPhase::Ended, p);
        for (int gap = gaps[pick(10)]; gap > 0; --gap) d.stepFrame();
    }
    d.advance(1);
    if (grownup_gate::openGate()) {
        d.dispatchTouch(0, eng::TouchPhase::Began, at[kClose]);
        d.dispatchTouch(0, eng::TouchPhase::Ended, at[kClose]);
        d.advance(1);
    }
    bool rightOrder = presses[0] == answer[0] - '0' && presses[1] == answer[1] - '0';
    a.opened += through;
    a.withoutRightOrder += through && !rightOrder;
    a.rightOrderNotOpened += !through && rightOrder;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string root = ".";
    long openings = 12000, attacks = 2400;
    unsigned seed = 28;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--openings" && i + 1 < argc)
            openings = std::max(1L, std::atol(argv[++i]));
        else if (a == "--attacks" && i + 1 < argc)
            attacks = std::max(0L, std::atol(argv[++i]));
        else if (a == "--seed" && i + 1 < argc)
            seed = static_cast<unsigned>(std::atol(argv[++i]));
        else
            root = a;
    }
    eng::setLogSink([](const std::string&) {});
    std::mt19937 rng(seed);
    grownup_gate::seedQuestions(seed);
    long opened = 0, passed = 0;
    Attack attack;
    const long frames = static_cast<long>(std::size(kFrames));
    const long perFrame = (openings + frames - 1) / frames,
               attacksPerFrame = (attacks + frames - 1) / frames;
    for (const Frame& f : kFrames) {
        startup::HostOptions o;
        o.platform = *startup::platformForDevice(f.device, f.landscape);
        o.headless = true;
        o.recordingAudio = true;
        o.resourceRoot = root;
        o.writableFolder = "/tmp/sugarwhirl-bench-gate";
        startup::AppHost host(o);
        if (!host.start(startup::firstSceneFactory())) {
            std::fprintf(stderr, "the game did not start on %s\n", f.device);
            return 1;
        }
        auto& d = eng::Director::get();
        d.advance(3);  // the ladies have come in
        for (long n = 0; n < perFrame; ++n) {
            bool through = false;
            grownup_gate::ask("the random test", [&through] { through = true; });
            d.advance(0.3);
            if (!grownup_gate::openGate()) {
                std::fprintf(stderr, "the gate did not open on %s\n", f.device);
                return 1;
            }
            ++opened;
            eng::Rect view = d.viewRect();
            for (int taps = 0; grownup_gate::openGate() && taps < 10000; ++taps)
                tapAt({std::uniform_real_distribution<float>(view.minX(), view.maxX())(rng),
                       std::uniform_real_distribution<float>(view.minY(), view.maxY())(rng)},
                      rng);
            d.advance(0.5);
            if (through) ++passed;
        }
        for (long n = 0; n < attacksPerFrame; ++n)
            if (!attackOnce(rng, attack)) {
                std::fprintf(stderr, "the gate did not open on %s\n", f.device);
                return 1;
            }
    }
    std::printf("gate-random-pass openings=%ld passed=%ld\n", opened, passed);
    std::printf(
        "gate-attack openings=%ld opened=%ld opened_without_right_order=%ld "
        "right_order_not_opened=%ld\n",
        attack.openings, attack.opened, attack.withoutRightOrder, attack.rightOrderNotOpened);
    return 0;
}
