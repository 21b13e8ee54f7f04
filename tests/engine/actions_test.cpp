// Actions and timers run in game time and die with their node.
#include <cmath>
#include <map>
#include <string>

#include "engine/action.h"
#include "engine_fixture.h"

using namespace eng;

namespace {
// Steps a running scene through game time, 60 frames to the second, and checks on which frame
// actions end, callbacks run and timers fire. Finishing times come from a table, where each row
// builds a fresh action for a node of the scene. Later tests remove nodes, swap the scene, pause
// the Director or change the list of running work from inside a callback. The last ones run timers
// and actions through one set of cases by way of a small table of functions, then repeat the idea
// for frame pumps. Order is checked through a string to which each callback adds its letter.
struct TimingCase {
    const char* name;
    // A factory rather than an action, so that the action is made in the test body, once SetUp has
    // built the scene.
    std::function<IntervalPtr()> make;
    int framesToFinish;  // 1/60 s frames until the action is done
};
}  // namespace

class ActionTiming : public EngineTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(ActionTiming, EndsOnTheFrameItsDurationElapses) {
    auto n = Node::create();
    scene->addChild(n);
    auto a = GetParam().make();
    n->runAction(a);
    // Stops one frame short, so that ending early and ending late both fail: for 0.2 s, not done
    // after 11 frames and done after the 12th.
    frames(GetParam().framesToFinish - 1);
    EXPECT_FALSE(a->isDone()) << GetParam().name << " finished a frame early";
    frames(1);
    EXPECT_TRUE(a->isDone()) << GetParam().name << " did not finish on time";
}

INSTANTIATE_TEST_SUITE_P(
    Engine, ActionTiming,
    ::testing::Values(TimingCase{"move 0.2",
                                 [] {
                                     return MoveTo(0.2, {10, 0});
                                 },
                                 12},
                      TimingCase{"sequence 0.1+0.1",
                                 [] {
                                     // Two steps of 6 frames each; a frame lost between them would
                                     // make it 13.
                                     return Sequence({ScaleTo(0.1, 1.2f), ScaleTo(0.1, 1)});
                                 },
                                 12},
                      TimingCase{"delay 0.5 then call",
                                 [] {
                                     // CallFunc takes no time, so it must run in the frame that
                                     // ends the delay, the 30th, not the one after.
                                     return Sequence({DelayTime(0.5), CallFunc([] {})});
                                 },
                                 30},
                      TimingCase{"spawn of 0.2 and 0.5",
                                 [] {
                                     // A spawn lasts as long as its longest member: 0.5 s, 30
                                     // frames.
                                     return Spawn({MoveBy(0.2, {1, 1}), FadeOut(0.5)});
                                 },
                                 30},
                      TimingCase{"repeat 3 x 0.1",
                                 [] {
                                     // 3 x 0.1 s x 60 = 18 frames, with no frame spent on starting
                                     // a round again.
                                     return Repeat(JumpBy(0.1, {0, 0}, 10, 1), 3);
                                 },
                                 18},
                      TimingCase{"ease back out 0.5",
                                 [] {
                                     // Easing bends the path but leaves the duration alone.
                                     return EaseBackOut(MoveBy(0.5, {100, 0}));
                                 },
                                 30}),
    [](const auto& info) {
        std::string s = info.param.name;
        // Test names may hold only letters, digits and underscores: "move 0.2" becomes "move_0_2".
        // The cast matters because isalnum is undefined for negative char values.
        for (char& c : s)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return s;
    });

TEST_F(EngineTest, SequenceStepsLandExactlyAndCallbacksRunInOrder) {
    auto n = Node::create();
    scene->addChild(n);
    std::vector<std::string> order;
    // The move ends on frame 12 and the scaling on frame 18; each callback runs in the frame that
    // ends the step before it.
    n->runAction(Sequence({MoveTo(0.2, {100, 50}), CallFunc([&] { order.push_back("moved"); }),
                           ScaleTo(0.1, 2.0f), CallFunc([&] { order.push_back("scaled"); })}));
    frames(6);
    EXPECT_NEAR(n->getPosition().x, 50, 0.01);
    frames(6);
    // Compared exactly: the last step has to land on the target, with no rounding left over.
    EXPECT_EQ(n->getPosition(), Vec2(100, 50));
    ASSERT_EQ(order, std::vector<std::string>{"moved"});
    frames(6);
    EXPECT_FLOAT_EQ(n->getScale(), 2.0f);
    // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(order, (std::vector<std::string>{"moved", "scaled"}));
}

TEST_F(EngineTest, EaseBackOutOvershootsAndSettles) {
    auto n = Node::create();
    scene->addChild(n);
    n->runAction(EaseBackOut(MoveTo(0.5, {100, 0})));
    float most = 0;
    // Looks after every frame, since the overshoot shows only on the way and is gone by frame 30.
    for (int i = 0; i < 30; ++i) {
        frames(1);
        most = std::max(most, n->getPosition().x);
    }
    EXPECT_GT(most, 100.5f);
    EXPECT_FLOAT_EQ(n->getPosition().x, 100);
}

TEST_F(EngineTest, JumpReturnsToItsLineAndRotateTurnsClockwiseShortWay) {
    auto n = Node::create();
    scene->addChild(n);
    n->runAction(JumpBy(0.3, {0, 0}, 20, 1));
    // Nine of 18 frames is the middle of the single jump, its highest point.
    frames(9);
    EXPECT_NEAR(n->getPosition().y, 20, 0.5);
    frames(9);
    EXPECT_EQ(n->getPosition(), Vec2(0, 0));
    n->setRotation(350);
    n->runAction(RotateTo(0.2, 10));
    frames(12);
    // fmod keeps the sign of its argument, so 360 is added first. A rotation kept as 370 and one
    // kept as 10 both give 10.
    EXPECT_NEAR(std::fmod(n->getRotation() + 360, 360), 10, 0.01);
}

TEST_F(EngineTest, RepeatForeverKeepsTimeAcrossLoops) {
    auto n = Node::create();
    scene->addChild(n);
    int calls = 0;
    n->runAction(RepeatForever(Sequence({DelayTime(0.1), CallFunc([&] { ++calls; })})));
    frames(60);
    // Six frames a loop give 10 calls in 60 frames. Losing one frame at each restart would make it
    // seven a loop and only 8 calls.
    EXPECT_EQ(calls, 10);
}

TEST_F(EngineTest, TimersFireOnTimeAndRepeat) {
    auto n = Node::create();
    scene->addChild(n);
    std::vector<double> once, every;
    n->scheduleOnce([&] { once.push_back(Director::get().gameTime()); }, 0.5);
    n->schedule([&] { every.push_back(Director::get().gameTime()); }, 0.1);
    frames(60);
    ASSERT_EQ(once.size(), 1u);
    // The tolerance is far below one frame (about 0.0167 s), so firing a frame early or late
    // fails.
    EXPECT_NEAR(once[0], 0.5, 1e-6);
    // Due at 0.1, 0.2 and so on up to 1.0, the last on the 60th frame itself.
    ASSERT_EQ(every.size(), 10u);
    EXPECT_NEAR(every[2], 0.3, 1e-6);
}

TEST_F(EngineTest, TimersAndActionsDieWithTheirNode) {
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    bool fired = false, called = false;
    child->scheduleOnce([&] { fired = true; }, 0.2);
    child->runAction(Sequence({DelayTime(0.2), CallFunc([&] { called = true; })}));
    frames(3);
    // Only 3 of the 12 frames have passed. The test still holds the child, so its work has to end
    // by the removal, not by the node being destroyed.
    parent->removeChild(child);
    frames(30);
    EXPECT_FALSE(fired);
    EXPECT_FALSE(called);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(child->getNumberOfTimers(), 0u);
}

TEST_F(EngineTest, ReplacingTheSceneDropsItsPendingCalls) {
    bool fired = false;
    scene->scheduleOnce([&] { fired = true; }, 0.5);
    auto next = Scene::create();
    Director::get().replaceScene(next);
    EXPECT_EQ(Director::get().getRunningScene(), scene) << "replacement waits for the next frame";
    // Runs well past frame 30, when the call was due. The fixture still holds the old scene, so
    // being alive must not be enough to fire it.
    frames(60);
    EXPECT_EQ(Director::get().getRunningScene(), next);
    EXPECT_FALSE(fired);
}

TEST_F(EngineTest, PauseStopsTimersAndActionsUntilResumed) {
    auto n = Node::create();
    scene->addChild(n);
    int ticks = 0;
    n->schedule([&] { ++ticks; }, 0.1);
    // One unit a frame, so the position counts the frames that passed for the node.
    n->runAction(MoveTo(1.0, {60, 0}));
    frames(30);
    Director::get().pause();
    frames(60);
    EXPECT_EQ(ticks, 5);
    EXPECT_NEAR(n->getPosition().x, 30, 0.01);
    Director::get().resume();
    // Goes on from where it stopped: 30 more frames bring 5 more ticks and 30 more units, with
    // nothing caught up for the 60 paused frames.
    frames(30);
    EXPECT_EQ(ticks, 10);
    EXPECT_FLOAT_EQ(n->getPosition().x, 60);
}

TEST_F(EngineTest, WorkOfANodeNotYetInTheSceneWaitsForItToEnter) {
    auto n = Node::create();
    bool fired = false;
    n->scheduleOnce([&] { fired = true; }, 0.1);
    frames(30);
    EXPECT_FALSE(fired);
    scene->addChild(n);
    // Six frames are the whole 0.1 s delay, enough even if none of the 30 before counted.
    frames(6);
    EXPECT_TRUE(fired);
}

TEST_F(EngineTest, ACallbackMayRemoveItsOwnNode) {
    auto n = Node::create();
    scene->addChild(n);
    std::weak_ptr<Node> weak = n;
    // The callback holds the node weakly: the node's own action holds the callback, and a strong
    // pointer would keep the node alive through itself.
    n->runAction(Sequence({DelayTime(0.1), CallFunc([weak] {
                               if (auto p = weak.lock()) p->removeFromParent();
                           }),
                           MoveBy(1, {10, 0})}));
    // Leaves the scene as the owner, so the removal on frame 6 can free the node, although a
    // MoveBy still follows in the sequence.
    n.reset();
    frames(20);
    EXPECT_TRUE(weak.expired());
}

namespace {
// Timers and actions under one face, so that the same changes made from inside a running one
// are checked for both.
struct WorkKind {
    const char* name;
    // Starts work that runs fn once every frame; answers a handle for stop.
    std::function<uint64_t(Node&, std::function<void()>)> start;
    std::function<void(Node&, uint64_t)> stop;
    std::function<void(Node&)> stopAll;
    std::function<size_t(const Node&)> count;
};

std::vector<WorkKind> workKinds() {
    // stopAction wants the action while the handle is a number, so the handle is an index into
    // this list. Both lambdas share it, and nothing is erased from it, so old indices stay valid.
    auto actions = std::make_shared<std::vector<ActionPtr>>();
    return {
        {"timers", [](Node& n, std::function<void()> fn) { return n.schedule(std::move(fn), 0); },
         [](Node& n, uint64_t id) { n.unschedule(id); }, [](Node& n) { n.unscheduleAllTimers(); },
         [](const Node& n) { return n.getNumberOfTimers(); }},
        {"actions",
         [actions](Node& n, std::function<void()> fn) {
             actions->push_back(n.runAction(RepeatForever(CallFunc(std::move(fn)))));
             return static_cast<uint64_t>(actions->size() - 1);
         },
         [actions](Node& n, uint64_t i) { n.stopAction((*actions)[i]); },
         [](Node& n) { n.stopAllActions(); },
         [](const Node& n) { return n.getNumberOfRunningActions(); }},
    };
}

struct ChangeCase {
    const char* what;
    // What the second of three (A, B, C) does on the second frame; D is the one it may add.
    std::function<void(Node&, const WorkKind&, std::map<char, uint64_t>&, std::function<void()>)>
        change;
    const char* expected;  // who ran, frame by frame
    size_t countInside;    // how many are left, seen from inside B right after the change
};
}  // namespace

TEST_F(EngineTest, TimersAndActionsChangedFromInsideOneRunEachOnceInOrder) {
    // B makes its change in frame 2, after A ran and before C. Stopping A therefore shows only in
    // frame 3, stopping C already in frame 2, and a D added in frame 2 first runs in frame 3,
    // though it is counted at once. "ABC AB " ends in a space because the third frame runs
    // nothing.
    const ChangeCase cases[] = {
        {"stops the one before it",
         [](Node& n, const WorkKind& k, auto& ids, auto) { k.stop(n, ids['A']); }, "ABC ABC BC", 2},
        {"stops the one after it",
         [](Node& n, const WorkKind& k, auto& ids, auto) { k.stop(n, ids['C']); }, "ABC AB AB", 2},
        {"stops itself", [](Node& n, const WorkKind& k, auto& ids, auto) { k.stop(n, ids['B']); },
         "ABC ABC AC", 2},
        {"adds one",
         [](Node& n, const WorkKind& k, auto& ids, auto addD) { ids['D'] = k.start(n, addD); },
         "ABC ABC ABCD", 4},
        {"stops one before it and adds one",
         [](Node& n, const WorkKind& k, auto& ids, auto addD) {
             k.stop(n, ids['A']);
             ids['D'] = k.start(n, addD);
         },
         "ABC ABC BCD", 3},
        {"stops every one", [](Node& n, const WorkKind& k, auto&, auto) { k.stopAll(n); },
         "ABC AB ", 0},
    };
    for (const WorkKind& kind : workKinds())
        for (const ChangeCase& c : cases) {
            auto n = Node::create();
            scene->addChild(n);
            std::string ran;
            std::map<char, uint64_t> ids;
            int frame = 0;
            // A count no case expects, so a change that never ran fails the check.
            size_t countInside = 99;
            // who is copied because it is gone once runs returns; ran is shared by all the
            // callbacks.
            auto runs = [&](char who) { return [&ran, who] { ran += who; }; };
            ids['A'] = kind.start(*n, runs('A'));
            ids['B'] = kind.start(*n, [&] {
                ran += 'B';
                if (frame != 2) return;
                c.change(*n, kind, ids, runs('D'));
                countInside = kind.count(*n);
            });
            ids['C'] = kind.start(*n, runs('C'));
            // Uses the outer frame, which B reads by reference to know when to act.
            for (frame = 1; frame <= 3; ++frame) {
                frames(1);
                if (frame < 3) ran += ' ';
            }
            EXPECT_EQ(ran, c.expected) << kind.name << ": " << c.what;
            EXPECT_EQ(countInside, c.countInside) << kind.name << ": " << c.what;
            EXPECT_EQ(kind.count(*n), c.countInside)
                << kind.name << ": " << c.what << ", after the frame";
            // The scene serves all rounds. Work left running here would write to this round's
            // locals after they are gone.
            n->removeFromParent();
        }
}

TEST_F(EngineTest, ATimerThatRemovesItsNodeStopsTheRestOfItsWork) {
    auto n = Node::create();
    scene->addChild(n);
    std::string ran;
    n->schedule([&] { ran += 'A'; }, 0);
    n->schedule(
        [&, weak = std::weak_ptr<Node>(n)] {
            ran += 'B';
            if (auto p = weak.lock()) p->removeFromParent();
        },
        0);
    n->schedule([&] { ran += 'C'; }, 0);
    n->runAction(MoveBy(1, {10, 0}));
    std::weak_ptr<Node> weak = n;
    n.reset();
    frames(3);
    // C was due in the same frame, yet must not run once B has removed the node.
    EXPECT_EQ(ran, "AB");
    EXPECT_TRUE(weak.expired()) << "nothing keeps the removed node";
}

TEST_F(EngineTest, FramePumpsAddedOrRemovedWhilePumpingRunEachOnce) {
    auto& d = Director::get();
    std::string ran;
    // b is declared before its pump because the callback removes itself by that number, known only
    // after addFramePump returns.
    int b = 0, c = 0, added = 0;
    int a = d.addFramePump([&] { ran += 'A'; });
    b = d.addFramePump([&] {
        ran += 'B';
        if (d.frameCount() != 2) return;
        d.removeFramePump(b);  // itself
        d.removeFramePump(a);  // one that already ran
        // Still uses its captures after removing itself, so a removed callback has to stay alive
        // until it returns.
        added = d.addFramePump([&] { ran += 'D'; });
    });
    c = d.addFramePump([&] { ran += 'C'; });
    for (int i = 0; i < 3; ++i) {
        frames(1);
        ran += ' ';
    }
    EXPECT_EQ(ran, "ABC ABC CD ");
    d.removeFramePump(c);
    d.removeFramePump(added);
    frames(1);
    EXPECT_EQ(ran, "ABC ABC CD ") << "removed between frames";
}
