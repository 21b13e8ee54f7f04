// The grown-ups' gate: before an address leaves the game (and before the parents' panel) a
// question in words, "Ask a grown-up: what is seven plus five?", with six large number
// buttons drawn as digits and a close button. Only the right number lets the address go;
// a wrong one or the close button closes the gate and the game goes on where it was.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "popups/grownup_card.h"
#include "ui/layer.h"

namespace grownup_gate {

// Tags: the card, its close button, the question; number N's button is TAG_NUMBER + N.
constexpr int TAG_CARD = grownup_card::TAG_CARD, TAG_CLOSE = grownup_card::TAG_CLOSE,
              TAG_QUESTION = 3, TAG_NUMBER = 100;
constexpr int CHOICES = 6;

// Runs `pass` once the gate is answered rightly; at once when the grown-ups have turned the
// gate off; never while links out of the game are off (unless `always`, for the panel).
// `what` names what waits, for the log and the trace.
void ask(const std::string& what, std::function<void()> pass, bool always = false);
// The gate on screen, or nothing.
LayerPtr openGate();
// The right number of the gate on screen (0 when none is open).
int rightAnswer();
// The numbers the gate on screen offers, in the order of their buttons.
std::vector<int> choices();
// Where a finger answers the gate on screen, in world coordinates: "right" (the right
// number), "wrong" (another number) or "close"; nothing when no gate is open.
std::optional<eng::Vec2> answerPoint(const std::string& how);
// The questions that follow come from this seed (tests and the random player).
void seedQuestions(unsigned seed);
// The back key closes the popup (the gate, the panel, its About page) as its close button
// would: the card (tag 1) holds it as tag 2.
void closeOnBackKey(const LayerPtr& popup);
// "seven", "twelve": the number in words (2 to 20).
std::string numberWord(int n);

}  // namespace grownup_gate
