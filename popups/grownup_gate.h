// The grown-ups' gate: before an address leaves the game (and before the parents' panel) a
// question in words, "Ask a grown-up: what is seven plus five?", whose answer has two digits,
// typed on a pad of the ten digits. Only the right digits, one after the other, let the
// address go; a wrong digit, the close button or a tap beside the card closes the gate and the
// game goes on where it was. A child tapping at random passes about once in a few hundred
// openings (bench/gate_bench.cpp measures it); a grown-up types two digits. Every press counts
// when it is made, in the order the presses came, whatever bounce a key still plays.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "popups/grownup_card.h"
#include "ui/layer.h"

namespace grownup_gate {

// Tags: the card, its close button, the question, the answer's places; digit D's key is
// TAG_NUMBER + D.
constexpr int TAG_CARD = grownup_card::TAG_CARD, TAG_CLOSE = grownup_card::TAG_CLOSE,
              TAG_QUESTION = 3, TAG_ANSWER = 4, TAG_NUMBER = 100;
constexpr int ANSWER_DIGITS = 2;

// Runs `pass` once the gate is answered rightly; at once when the grown-ups have turned the
// gate off; never while links out of the game are off (unless `always`, for the panel).
// `what` names what waits, for the log and the trace.
void ask(const std::string& what, std::function<void()> pass, bool always = false);
// The gate on screen, or nothing.
LayerPtr openGate();
// The right answer of the gate on screen (0 when none is open), and the digits of it typed so
// far.
int rightAnswer();
std::string typedSoFar();
// Where fingers answer the gate on screen, in world coordinates, one tap each: "right" (the
// keys of the digits still to type), "wrong" (a key other than the next right digit) or
// "close" (the close button); nothing when no gate is open.
std::vector<eng::Vec2> answerPoints(const std::string& how);
// The first of them.
std::optional<eng::Vec2> answerPoint(const std::string& how);
// The questions that follow come from this seed (tests and the random player).
void seedQuestions(unsigned seed);
// The back key closes the popup (the gate, the panel, its About page) as its close button
// would: the card (tag 1) holds it as tag 2.
void closeOnBackKey(const LayerPtr& popup);
// "seven", "twelve": the number in words (2 to 20).
std::string numberWord(int n);

}  // namespace grownup_gate
