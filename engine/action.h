// Timed actions bound to a node. Time is exact game time: an action of 0.2 s
// started at t ends on the first frame at or after t + 0.2.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/node.h"

namespace eng {

class Action : public std::enable_shared_from_this<Action> {
  public:
    virtual ~Action() = default;
    virtual void startWithTarget(Node* target);
    // Advances by dt seconds of game time.
    virtual void step(double dt) = 0;
    virtual bool isDone() const = 0;
    virtual void stop();
    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    bool isStopped() const { return stopped_; }
    virtual double getDuration() const { return 0; }

  protected:
    Node* target_ = nullptr;
    int tag_ = -1;
    bool stopped_ = false;
};

// An action of fixed duration whose state is a function of its progress t in [0, 1].
class ActionInterval : public Action {
  public:
    explicit ActionInterval(double duration) : duration_(duration < 0 ? 0 : duration) {}
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override;
    double getDuration() const override { return duration_; }
    double getElapsed() const { return elapsed_; }
    // Sets the progress; composite actions drive their parts through it.
    virtual void update(double t) = 0;

  protected:
    double duration_;
    double elapsed_ = 0;
    bool finished_ = false;
};
using IntervalPtr = std::shared_ptr<ActionInterval>;

IntervalPtr MoveTo(double d, Vec2 to);
IntervalPtr MoveBy(double d, Vec2 by);
IntervalPtr JumpTo(double d, Vec2 to, float height, int jumps);
IntervalPtr JumpBy(double d, Vec2 by, float height, int jumps);
IntervalPtr ScaleTo(double d, float s);
IntervalPtr ScaleTo(double d, float sx, float sy);
IntervalPtr ScaleBy(double d, float s);
IntervalPtr RotateTo(double d, float deg);
IntervalPtr RotateBy(double d, float deg);
IntervalPtr FadeIn(double d);
IntervalPtr FadeOut(double d);
IntervalPtr FadeTo(double d, uint8_t opacity);
IntervalPtr TintTo(double d, Color3B c);
IntervalPtr DelayTime(double d);
// Runs fn once when reached.
IntervalPtr CallFunc(std::function<void()> fn);
// A custom tween: fn(t) with t from 0 to 1 over d seconds.
IntervalPtr Tween(double d, std::function<void(Node*, float)> fn);
IntervalPtr EaseBackIn(IntervalPtr inner);
IntervalPtr EaseBackOut(IntervalPtr inner);
IntervalPtr EaseInOut(IntervalPtr inner, float rate = 2);
IntervalPtr Sequence(std::vector<IntervalPtr> actions);
IntervalPtr Spawn(std::vector<IntervalPtr> actions);
IntervalPtr Repeat(IntervalPtr inner, int times);
ActionPtr RepeatForever(IntervalPtr inner);

}  // namespace eng
