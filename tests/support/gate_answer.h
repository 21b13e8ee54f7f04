// A grown-up answering the gate on screen as a finger would: "right" types the answer's digits
// one after the other, "wrong" taps a wrong digit, "close" its close button.
#pragma once
#include <string>

#include "support/harness.h"

namespace testing_support {

// False when no gate is open.
bool playGate(Harness& h, const std::string& how);

}  // namespace testing_support
