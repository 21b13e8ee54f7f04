// Actions and timers run in game time and die with their node.
#include <cmath>

#include "engine/action.h"
#include "engine_fixture.h"

using namespace eng;

namespace {
struct TimingCase {
    const char* name;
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
    frames(GetParam().framesToFinish - 1);
    EXPECT_FALSE(a->isDone()) << GetParam().name << " finished a frame early";
    frames(1);
    EXPECT_TRUE(a->isDone()) << GetParam().name << " did not finish on time";
}

INSTANTIATE_TEST_SUITE_P(
    Engine, ActionTiming,
    ::testing::Values(TimingCase{"move 0.2", [] { return MoveTo(0.2, {10, 0}); }, 12},
                      TimingCase{"sequence 0.1+0.1", [] { return Sequence({ScaleTo(0.1, 1.2f), ScaleTo(0.1, 1)}); }, 12},
                      TimingCase{"delay 0.5 then call", [] { return Sequence({DelayTime(0.5), CallFunc([] {})}); }, 30},
                      TimingCase{"spawn of 0.2 and 0.5", [] { return Spawn({MoveBy(0.2, {1, 1}), FadeOut(0.5)}); }, 30},
                      TimingCase{"repeat 3 x 0.1", [] { return Repeat(JumpBy(0.1, {0, 0}, 10, 1), 3); }, 18},
                      TimingCase{"ease back out 0.5", [] { return EaseBackOut(MoveBy(0.5, {100, 0})); }, 30}),
    [](const auto& info) {
        std::string s = info.param.name;
        for (char& c : s)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return s;
    });

TEST_F(EngineTest, SequenceStepsLandExactlyAndCallbacksRunInOrder) {
    auto n = Node::create();
    scene->addChild(n);
    std::vector<std::string> order;
    n->runAction(Sequence({MoveTo(0.2, {100, 50}), CallFunc([&] { order.push_back("moved"); }),
                           ScaleTo(0.1, 2.0f), CallFunc([&] { order.push_back("scaled"); })}));
    frames(6);
    EXPECT_NEAR(n->getPosition().x, 50, 0.01);
    frames(6);
    EXPECT_EQ(n->getPosition(), Vec2(100, 50));
    ASSERT_EQ(order, std::vector<std::string>{"moved"});
    frames(6);
    EXPECT_FLOAT_EQ(n->getScale(), 2.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"moved", "scaled"}));
}

TEST_F(EngineTest, EaseBackOutOvershootsAndSettles) {
    auto n = Node::create();
    scene->addChild(n);
    n->runAction(EaseBackOut(MoveTo(0.5, {100, 0})));
    float most = 0;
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
    frames(9);
    EXPECT_NEAR(n->getPosition().y, 20, 0.5);
    frames(9);
    EXPECT_EQ(n->getPosition(), Vec2(0, 0));
    n->setRotation(350);
    n->runAction(RotateTo(0.2, 10));
    frames(12);
    EXPECT_NEAR(std::fmod(n->getRotation() + 360, 360), 10, 0.01);
}

TEST_F(EngineTest, RepeatForeverKeepsTimeAcrossLoops) {
    auto n = Node::create();
    scene->addChild(n);
    int calls = 0;
    n->runAction(RepeatForever(Sequence({DelayTime(0.1), CallFunc([&] { ++calls; })})));
    frames(60);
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
    EXPECT_NEAR(once[0], 0.5, 1e-6);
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
    frames(60);
    EXPECT_EQ(Director::get().getRunningScene(), next);
    EXPECT_FALSE(fired);
}

TEST_F(EngineTest, PauseStopsTimersAndActionsUntilResumed) {
    auto n = Node::create();
    scene->addChild(n);
    int ticks = 0;
    n->schedule([&] { ++ticks; }, 0.1);
    n->runAction(MoveTo(1.0, {60, 0}));
    frames(30);
    Director::get().pause();
    frames(60);
    EXPECT_EQ(ticks, 5);
    EXPECT_NEAR(n->getPosition().x, 30, 0.01);
    Director::get().resume();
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
    frames(6);
    EXPECT_TRUE(fired);
}

TEST_F(EngineTest, ACallbackMayRemoveItsOwnNode) {
    auto n = Node::create();
    scene->addChild(n);
    std::weak_ptr<Node> weak = n;
    n->runAction(Sequence({DelayTime(0.1), CallFunc([weak] {
                               if (auto p = weak.lock()) p->removeFromParent();
                           }),
                           MoveBy(1, {10, 0})}));
    n.reset();
    frames(20);
    EXPECT_TRUE(weak.expired());
}
