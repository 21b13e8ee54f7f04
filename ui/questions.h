// The game's three questions: start the room over, go back home, stop playing. Each is asked
// in words in the native two-button dialog, whose Yes carries a green tick and whose Cancel a
// red cross, and at the same time in the game's voice, which says which picture answers what.
// The voice stops as soon as the question is answered.
#pragma once
#include <functional>
#include <string>

namespace questions {

enum class Question { Reset, Home, Quit };

struct Words {
    const char* title;
    const char* message;
    const char* voice;  // the clip that says it
};
const Words& words(Question q);

// Asks; onAnswer gets the dialog's answer ("alertViewYes" for Yes).
void ask(Question q, std::function<void(const std::string& answer)> onAnswer);

}  // namespace questions
