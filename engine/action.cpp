/*
 * Changes node properties over time through small action objects, built by the factory functions
 * at the end. A step adds the frame's time to an interval and turns it into a progress value,
 * normally 0 to 1, for update(), which sets the property from the values noted at the start.
 * Sequence, Spawn, Repeat and the eases drive their inner actions through update() alone, so only
 * the outermost interval counts time; RepeatForever steps its inner action instead. Each action
 * must be started before it is updated, and starting it again resets it for another run.
 */
#include "engine/action.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// Slack in seconds for comparing summed frame times with durations.
constexpr double kEps = 1e-9;
}

void Action::startWithTarget(Node* target) {
    target_ = target;
    stopped_ = false;
}

// Only raises the flag: the target stays as the last update left it, and isDone() of an interval
// does not change.
void Action::stop() {
    stopped_ = true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    finished_ = false;
}

void ActionInterval::step(double dt) {
    if (finished_) return;
    elapsed_ += dt;
    // The slack absorbs rounding: ten steps of 0.1 add up to just under 1.0 and still end a
    // one-second action on the tenth. The last update gets exactly 1.0, so the end value is
    // reached however uneven the frames were. A zero duration ends on the first step.
    if (elapsed_ + kEps >= duration_) {
        finished_ = true;
        update(1.0);
    } else {
        update(duration_ > 0 ? elapsed_ / duration_ : 1.0);
    }
}

bool ActionInterval::isDone() const {
    return finished_;
}

namespace {

class MoveAction : public ActionInterval {
  public:
    MoveAction(double d, Vec2 v, bool relative) : ActionInterval(d), v_(v), relative_(relative) {}
    void startWithTarget(Node* t) override {
        ActionInterval::startWithTarget(t);
        // Read at the start and not when the action is built, so a move later in a Sequence sets
        // out from where the earlier parts left the node.
        start_ = t->getPosition();
        delta_ = relative_ ? v_ : v_ - start_;
    }
    void update(double t) override {
        // Each update writes the position afresh from start_, so other changes to it during the
        // move are overwritten. Two moves in one Spawn do not add up; the later one in the list
        // wins.
        target_->setPosition(start_ + delta_ * static_cast<float>(t));
    }

  private:
    Vec2 v_, start_, delta_;
    bool relative_;
};

class JumpAction : public ActionInterval {
  public:
    JumpAction(double d, Vec2 v, float h, int n, bool relative)
        : ActionInterval(d), v_(v), height_(h), jumps_(std::max(1, n)), relative_(relative) {}
    void startWithTarget(Node* t) override {
        ActionInterval::startWithTarget(t);
        start_ = t->getPosition();
        delta_ = relative_ ? v_ : v_ - start_;
    }
    void update(double t) override {
        // frac is the progress within the current hop. With 2 jumps, t = 0.25 gives frac 0.5, and
        // 4 * 0.5 * 0.5 = 1 puts the node at full height; at t = 0.5 frac is 0 again and the node
        // is back on the straight line to its goal.
        double frac = std::fmod(t * jumps_, 1.0);
        // Past the end there is no further hop, which matters when EaseBackOut passes in a t above
        // 1.
        if (t >= 1.0) frac = 0;
        float y = static_cast<float>(height_ * 4 * frac * (1 - frac) + delta_.y * t);
        float x = static_cast<float>(delta_.x * t);
        target_->setPosition(start_ + Vec2(x, y));
    }

  private:
    Vec2 v_, start_, delta_;
    float height_;
    int jumps_;
    bool relative_;
};

class ScaleAction : public ActionInterval {
  public:
    ScaleAction(double d, float sx, float sy, bool relative)
        : ActionInterval(d), sx_(sx), sy_(sy), relative_(relative) {}
    void startWithTarget(Node* t) override {
        ActionInterval::startWithTarget(t);
        startX_ = t->getScaleX();
        startY_ = t->getScaleY();
        // A relative scale is a factor on the current one: 2 on a node at 0.5 ends at 1.0.
        endX_ = relative_ ? startX_ * sx_ : sx_;
        endY_ = relative_ ? startY_ * sy_ : sy_;
    }
    void update(double t) override {
        float f = static_cast<float>(t);
        target_->setScaleXY(startX_ + (endX_ - startX_) * f, startY_ + (endY_ - startY_) * f);
    }

  private:
    float sx_, sy_, startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
    bool relative_;
};

class RotateAction : public ActionInterval {
  public:
    RotateAction(double d, float deg, bool relative)
        : ActionInterval(d), deg_(deg), relative_(relative) {}
    void startWithTarget(Node* t) override {
        ActionInterval::startWithTarget(t);
        start_ = t->getRotation();
        if (relative_) {
            // Taken as it is, so 720 makes two full turns.
            delta_ = deg_;
        } else {
            // The short way round, as a turn "to" an angle should look.
            float s = std::fmod(start_, 360.0f);
            // Whole turns are dropped from the start: a node at 730 begins from 10, which looks
            // the same.
            start_ = s;
            delta_ = deg_ - s;
            // From 350 to 10 the plain difference is -340; adding 360 makes it 20 forwards. The
            // node then ends at 370, the same direction as 10, since the result is not brought
            // back into one turn.
            if (delta_ > 180) delta_ -= 360;
            if (delta_ < -180) delta_ += 360;
        }
    }
    void update(double t) override {
        target_->setRotation(start_ + delta_ * static_cast<float>(t));
    }

  private:
    float deg_, start_ = 0, delta_ = 0;
    bool relative_;
};

class FadeAction : public ActionInterval {
  public:
    FadeAction(double d, uint8_t to) : ActionInterval(d), to_(to) {}
    void startWithTarget(Node* t) override {
        ActionInterval::startWithTarget(t);
        from_ = t->getOpacity();
    }
    void update(double t) override {
        double v = from_ + (static_cast<double>(to_) - from_) * t;
        // Rounded to the nearest step and not cut off: halfway from 255 to 0 is 127.5, set as 128.
        target_->setOpacity(static_cast<uint8_t>(std::lround(v)));
    }

  private:
    uint8_t to_, from_ = 255;
};

class TintAction : public ActionInterval {
  public:
    TintAction(double d, Color3B to) : ActionInterval(d), to_(to) {}
    void startWithTarget(Node* t) override {
        ActionInterval::startWithTarget(t);
        from_ = t->getColor();
    }
    void update(double t) override {
        // Each channel is mixed on its own, in double so that a falling channel gives a negative
        // difference.
        auto mix = [t](uint8_t a, uint8_t b) {
            return static_cast<uint8_t>(std::lround(a + (static_cast<double>(b) - a) * t));
        };
        target_->setColor({mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)});
    }

  private:
    Color3B to_, from_;
};

class DelayAction : public ActionInterval {
  public:
    explicit DelayAction(double d) : ActionInterval(d) {}
    // Nothing to set; the action only takes up its duration, which holds back the later parts of a
    // Sequence.
    void update(double) override {}
};

class CallAction : public ActionInterval {
  public:
    explicit CallAction(std::function<void()> fn) : ActionInterval(0), fn_(std::move(fn)) {}
    void startWithTarget(Node* t) override {
        ActionInterval::startWithTarget(t);
        // Allows one call per start, so a Repeat makes the call once in every round.
        called_ = false;
    }
    void update(double t) override {
        // called_ is needed because a Spawn keeps sending 1.0 to parts that are over until its
        // longest part ends. It is set before the call, so an update from within the call cannot
        // run it twice.
        if (t >= 1.0 && !called_) {
            called_ = true;
            if (fn_) {
                auto fn = fn_;  // the call may stop and drop this action
                fn();
            }
        }
    }

  private:
    std::function<void()> fn_;
    bool called_ = false;
};

class TweenAction : public ActionInterval {
  public:
    TweenAction(double d, std::function<void(Node*, float)> fn)
        : ActionInterval(d), fn_(std::move(fn)) {}
    // Keeps no start values: the function gets the node and the progress and must work out the
    // rest itself. Within a back ease the progress can leave 0 to 1.
    void update(double t) override {
        if (fn_) fn_(target_, static_cast<float>(t));
    }

  private:
    std::function<void(Node*, float)> fn_;
};

class EaseAction : public ActionInterval {
  public:
    enum Kind { BackIn, BackOut, InOut };
    // The base is initialised before the members, so the duration is read before inner is moved
    // away. inner must not be null.
    EaseAction(IntervalPtr inner, Kind k, float rate)
        : ActionInterval(inner->getDuration()), inner_(std::move(inner)), kind_(k), rate_(rate) {}
    void startWithTarget(Node* t) override {
        ActionInterval::startWithTarget(t);
        inner_->startWithTarget(t);
    }
    void stop() override {
        inner_->stop();
        ActionInterval::stop();
    }
    void update(double t) override {
        const double o = 1.70158;
        double e = t;
        switch (kind_) {
            case BackIn:
                // Draws back before setting off: t = 0.5 gives about -0.088, so an inner move is
                // then slightly behind its start.
                e = t * t * ((o + 1) * t - o);
                break;
            case BackOut: {
                double u = t - 1;
                // The mirror image of BackIn, overshooting before it settles: t = 0.5 gives about
                // 1.088.
                e = u * u * ((o + 1) * u + o) + 1;
                break;
            }
            case InOut: {
                double u = t * 2;
                // Two mirrored halves that meet at 0.5. With rate 2, t = 0.25 gives 0.125 and t =
                // 0.75 gives 0.875.
                e = u < 1 ? 0.5 * std::pow(u, rate_) : 1.0 - 0.5 * std::pow(2 - u, rate_);
                break;
            }
        }
        // Rounding in the curves could end just short of 1, and inner actions that wait for t >=
        // 1.0, such as CallFunc, would then never finish.
        if (t >= 1.0) e = 1.0;
        inner_->update(e);
    }

  private:
    IntervalPtr inner_;
    Kind kind_;
    float rate_;
};

double sumDurations(const std::vector<IntervalPtr>& v) {
    double s = 0;
    for (auto& a : v) s += a->getDuration();
    return s;
}
double maxDuration(const std::vector<IntervalPtr>& v) {
    double s = 0;
    for (auto& a : v) s = std::max(s, a->getDuration());
    return s;
}

// Plays its parts one after another on a single time line. One update can finish several parts and
// start the next, so a long frame skips none of them, and a part that is done is not touched again
// until the sequence restarts.
class SequenceAction : public ActionInterval {
  public:
    explicit SequenceAction(std::vector<IntervalPtr> v)
        : ActionInterval(sumDurations(v)), parts_(std::move(v)), state_(parts_.size(), 0) {}
    void startWithTarget(Node* t) override {
        ActionInterval::startWithTarget(t);
        std::fill(state_.begin(), state_.end(), 0);
    }
    void stop() override {
        // Only a part under way is stopped; waiting ones have not been started in this run.
        for (size_t i = 0; i < parts_.size(); ++i)
            if (state_[i] == 1) parts_[i]->stop();
        ActionInterval::stop();
    }
    void update(double t) override {
        // At the end the exact duration is used, so that no rounding in the product leaves the
        // last part open.
        double time = t >= 1.0 ? duration_ : t * duration_;
        double start = 0;
        // Holds a reference for the length of the loop, as the members are still read after a
        // part's update returns.
        auto self = shared_from_this();  // a call-back may stop the sequence
        for (size_t i = 0; i < parts_.size(); ++i) {
            auto& p = parts_[i];
            double d = p->getDuration();
            if (state_[i] == 2) {
                start += d;
                continue;
            }
            if (time + kEps < start) break;
            // Started only when its turn comes and after the previous part's final update, so that
            // it reads the values that part left. For a one-second move, a CallFunc and another
            // move, the update at 1.0 ends the first, makes the call and starts the second move at
            // progress 0.
            if (state_[i] == 0) {
                p->startWithTarget(target_);
                state_[i] = 1;
            }
            if (time + kEps >= start + d) {
                // Marked done before the update, so a stop() from within it does not stop this
                // part too.
                state_[i] = 2;
                p->update(1.0);
                // Without this, the parts after a call that stopped the sequence would still
                // start.
                if (stopped_) return;
                start += d;
                continue;
            }
            p->update(d > 0 ? (time - start) / d : 1.0);
            break;
        }
    }

  private:
    std::vector<IntervalPtr> parts_;
    std::vector<int> state_;  // 0 waiting, 1 running, 2 done
};

// Runs its parts side by side and lasts as long as the longest. All are started together, so each
// notes its start values before any has moved the node.
class SpawnAction : public ActionInterval {
  public:
    explicit SpawnAction(std::vector<IntervalPtr> v)
        : ActionInterval(maxDuration(v)), parts_(std::move(v)) {}
    void startWithTarget(Node* t) override {
        ActionInterval::startWithTarget(t);
        for (auto& p : parts_) p->startWithTarget(t);
    }
    void stop() override {
        for (auto& p : parts_) p->stop();
        ActionInterval::stop();
    }
    void update(double t) override {
        double time = t >= 1.0 ? duration_ : t * duration_;
        auto self = shared_from_this();
        for (auto& p : parts_) {
            double d = p->getDuration();
            // Each part has its own progress: at 0.25 s, parts of 0.5 and 1 s get 0.5 and 0.25. A
            // part that is over gets 1.0 on each later update, which holds it at its end value.
            p->update(d <= 0 || time + kEps >= d ? 1.0 : time / d);
            if (stopped_) return;
        }
    }

  private:
    std::vector<IntervalPtr> parts_;
};

class RepeatAction : public ActionInterval {
  public:
    RepeatAction(IntervalPtr inner, int n)
        : ActionInterval(inner->getDuration() * std::max(1, n)),
          inner_(std::move(inner)),
          times_(std::max(1, n)) {}
    void startWithTarget(Node* t) override {
        ActionInterval::startWithTarget(t);
        done_ = 0;
        inner_->startWithTarget(t);
    }
    void stop() override {
        inner_->stop();
        ActionInterval::stop();
    }
    void update(double t) override {
        double d = inner_->getDuration();
        double time = t >= 1.0 ? duration_ : t * duration_;
        auto self = shared_from_this();
        // Closes every round that time has passed. With rounds of 0.5 s, three times, an update at
        // 1.2 s ends two rounds and hands the third (1.2 - 1.0) / 0.5 = 0.4. Rounds without
        // duration all run in this one loop.
        while (done_ < times_ && (d <= 0 || time + kEps >= (done_ + 1) * d)) {
            inner_->update(1.0);
            if (stopped_) return;
            ++done_;
            // Not restarted after the last round, so the inner action stays in its finished state.
            if (done_ < times_) inner_->startWithTarget(target_);
        }
        if (done_ < times_ && d > 0) inner_->update((time - done_ * d) / d);
    }

  private:
    IntervalPtr inner_;
    int times_;
    int done_ = 0;
};

class RepeatForeverAction : public Action {
  public:
    explicit RepeatForeverAction(IntervalPtr inner) : inner_(std::move(inner)) {}
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        inner_->startWithTarget(t);
    }
    void stop() override {
        inner_->stop();
        Action::stop();
    }
    void step(double dt) override {
        auto self = shared_from_this();
        double d = inner_->getDuration();
        // A round without length would use up no time in the loop below, which could then go on
        // without end; so it plays once per step.
        if (d <= 0) {
            inner_->step(dt);
            inner_->startWithTarget(target_);
            return;
        }
        double before = inner_->getElapsed();
        inner_->step(dt);
        if (stopped_) return;
        // Time left over once the round is full is carried into the next, which keeps the rhythm
        // independent of the frame rate. With rounds of 1 s, 0.9 s elapsed and a step of 0.35 s,
        // the new round starts at 0.25 s.
        double left = before + dt - d;
        while (inner_->isDone() && !stopped_) {
            inner_->startWithTarget(target_);
            if (left <= kEps) break;
            // At most one round at a time, so a step longer than several rounds plays each of them
            // to its end.
            double take = std::min(left, d);
            inner_->step(take);
            left -= take;
        }
    }
    // Only stop() ends it.
    bool isDone() const override { return false; }

  private:
    IntervalPtr inner_;
};

}  // namespace

IntervalPtr MoveTo(double d, Vec2 to) {
    return std::make_shared<MoveAction>(d, to, false);
}
IntervalPtr MoveBy(double d, Vec2 by) {
    return std::make_shared<MoveAction>(d, by, true);
}
IntervalPtr JumpTo(double d, Vec2 to, float h, int n) {
    return std::make_shared<JumpAction>(d, to, h, n, false);
}
IntervalPtr JumpBy(double d, Vec2 by, float h, int n) {
    return std::make_shared<JumpAction>(d, by, h, n, true);
}
IntervalPtr ScaleTo(double d, float s) {
    return std::make_shared<ScaleAction>(d, s, s, false);
}
IntervalPtr ScaleTo(double d, float sx, float sy) {
    return std::make_shared<ScaleAction>(d, sx, sy, false);
}
IntervalPtr ScaleBy(double d, float s) {
    return std::make_shared<ScaleAction>(d, s, s, true);
}
IntervalPtr RotateTo(double d, float deg) {
    return std::make_shared<RotateAction>(d, deg, false);
}
IntervalPtr RotateBy(double d, float deg) {
    return std::make_shared<RotateAction>(d, deg, true);
}
// Fades from the node's current opacity, not from 0: a node already opaque shows no change.
IntervalPtr FadeIn(double d) {
    return std::make_shared<FadeAction>(d, 255);
}
IntervalPtr FadeOut(double d) {
    return std::make_shared<FadeAction>(d, 0);
}
IntervalPtr FadeTo(double d, uint8_t o) {
    return std::make_shared<FadeAction>(d, o);
}
IntervalPtr TintTo(double d, Color3B c) {
    return std::make_shared<TintAction>(d, c);
}
IntervalPtr DelayTime(double d) {
    return std::make_shared<DelayAction>(d);
}
IntervalPtr CallFunc(std::function<void()> fn) {
    return std::make_shared<CallAction>(std::move(fn));
}
IntervalPtr Tween(double d, std::function<void(Node*, float)> fn) {
    return std::make_shared<TweenAction>(d, std::move(fn));
}
IntervalPtr EaseBackIn(IntervalPtr inner) {
    return std::make_shared<EaseAction>(std::move(inner), EaseAction::BackIn, 0);
}
IntervalPtr EaseBackOut(IntervalPtr inner) {
    return std::make_shared<EaseAction>(std::move(inner), EaseAction::BackOut, 0);
}
IntervalPtr EaseInOut(IntervalPtr inner, float rate) {
    return std::make_shared<EaseAction>(std::move(inner), EaseAction::InOut, rate);
}
IntervalPtr Sequence(std::vector<IntervalPtr> actions) {
    return std::make_shared<SequenceAction>(std::move(actions));
}
IntervalPtr Spawn(std::vector<IntervalPtr> actions) {
    return std::make_shared<SpawnAction>(std::move(actions));
}
IntervalPtr Repeat(IntervalPtr inner, int times) {
    return std::make_shared<RepeatAction>(std::move(inner), times);
}
// Returns a plain action, as it has no duration; the types therefore keep it out of Sequence,
// Spawn and the eases, which take intervals.
ActionPtr RepeatForever(IntervalPtr inner) {
    return std::make_shared<RepeatForeverAction>(std::move(inner));
}

}  // namespace eng
