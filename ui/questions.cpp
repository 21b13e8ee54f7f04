/*
 * Starts a question's voice clip, opens the native dialog with its words and, once the answer
 * comes, silences the clip before passing the answer to the caller.
 */
#include "ui/questions.h"

#include <memory>

#include "engine/audio.h"
#include "native/utils.h"

namespace questions {

const Words& words(Question q) {
    static const Words reset{"Reset", "Are you sure you want to reset and start over?",
                             "sfx/questions/reset.mp3"};
    static const Words home{
        "", "Are you sure you want to return to the main menu? Your current progress will be lost.",
        "sfx/questions/home.mp3"};
    static const Words quit{
        "", "Are you sure you want to quit the game? Your current progress will be lost.",
        "sfx/questions/quit.mp3"};
    switch (q) {
        case Question::Reset:
            return reset;
        case Question::Home:
            return home;
        case Question::Quit:
            // Quit leaves the switch for the final return, so a value outside the enum also gets
            // the quit words instead of running off the end.
            break;
    }
    return quit;
}

void ask(Question q, std::function<void(const std::string& answer)> onAnswer) {
    const Words& w = words(q);
    auto& audio = eng::Audio::get();
    int voice = audio.playEffect(w.voice);
    native::Utils::sharedUtils().startAlertView(
        w.title, w.message, "Yes", "Cancel",
        [voice, onAnswer = std::move(onAnswer)](const std::string& answer) {
            // A handle of 0 counts as no clip playing, so there is nothing to stop.
            if (voice) eng::Audio::get().stopEffect(voice);
            if (onAnswer) onAnswer(answer);
        });
}

}  // namespace questions
