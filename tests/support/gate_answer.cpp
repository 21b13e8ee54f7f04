/*
 * Fetches the gate's tap points up front, then plays each with a frame after it, reporting whether
 * any existed.
 */
#include "support/gate_answer.h"

#include "popups/grownup_gate.h"

namespace testing_support {

bool playGate(Harness& h, const std::string& how) {
    auto taps = grownup_gate::answerPoints(how);
    for (const eng::Vec2& at : taps) {
        h.tap(at.x, at.y);
        h.frame();
    }
    return !taps.empty();
}

}  // namespace testing_support
