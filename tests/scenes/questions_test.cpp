// The questions for a child who cannot read: reset, home and quit each show a green tick on
// Yes and a red cross on Cancel beside the unchanged words, and the game's voice says the
// question (and stops once it is answered); message boxes carry a tick on their Ok.
#include "ui/questions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "native/dialog.h"
#include "native/utils.h"
#include "scenes/dress/scene_dress.h"
#include "shell/common.h"
#include "shell/startup/game_entry.h"
#include "support/harness.h"
#include "support/nodes.h"
#include "ui/menu/menu_layer.h"

using testing_support::centreOf;
using testing_support::Harness;

namespace {

// The point to tap for a dialog button: a box with its origin at (100, 40) and a size of 200 by 88
// gives (200, 84).
eng::Vec2 middleOf(const eng::Rect& r) {
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

// The dress-up room's menu: unfolded, then one of its buttons tapped.
void tapMenuButton(Harness& h, int type) {
    // The dress-up room must be on screen with its menu alive. A failed ASSERT returns from this
    // helper alone, so the calling test goes on and stops where it looks for the open dialog.
    auto menu = scene_dress::current()->menu.lock();
    ASSERT_TRUE(menu);
    eng::Vec2 m = centreOf(menu->getChildByTag(MenuLayer::typeMenu));
    h.tap(m.x, m.y);
    h.advance(0.8);
    // Read after the wait, since the button may still be on its way while the menu unfolds.
    eng::Vec2 b = centreOf(menu->getChildByTag(type));
    h.tap(b.x, b.y);
    h.advance(0.3);
}

// One question and the way to bring it up. When ask returns, the dialog must be open. The voice is
// checked twice: against the sound that was played and against what questions::words gives.
struct QuestionCase {
    const char* what;
    questions::Question question;
    const char* title;
    const char* message;
    const char* voice;
    std::function<void(Harness&)> ask;
};

// Reset and home are asked from the menu; quit is asked with the back key, which must also answer
// that it was handled.
const QuestionCase kQuestions[] = {
    {"reset", questions::Question::Reset, "Reset", "Are you sure you want to reset and start over?",
     "sfx/questions/reset.mp3", [](Harness& h) { tapMenuButton(h, MenuLayer::typeReset); }},
    {"home", questions::Question::Home, "",
     "Are you sure you want to return to the main menu? Your current progress will be lost.",
     "sfx/questions/home.mp3", [](Harness& h) { tapMenuButton(h, MenuLayer::typeHome); }},
    {"quit", questions::Question::Quit, "",
     "Are you sure you want to quit the game? Your current progress will be lost.",
     "sfx/questions/quit.mp3", [](Harness& h) { EXPECT_TRUE(h.host().backKey()); }},
};

}  // namespace

TEST(Questions, ShowATickAndACrossAndAreSpokenInTheGamesVoice) {
    for (const QuestionCase& c : kQuestions) {
        SCOPED_TRACE(c.what);
        // The dialog host is one object shared by the cases, so a dialog left open by one must go
        // before the next game boots.
        native::DialogHost::get().reset();
        Harness h("desktop");
        ASSERT_TRUE(h.boot([] {
            // The scene this makes is dropped. The dress-up room takes its place, created after
            // the character is chosen.
            startup::firstSceneFactory();
            G::characterId = 1;
            return scene_dress::create();
        }));
        h.advance(2);
        // Sounds from the room's opening leave the log here, so the count of one below is about
        // the question alone.
        h.audio().clear();
        c.ask(h);
        auto& dialogs = native::DialogHost::get();
        ASSERT_TRUE(dialogs.top());
        EXPECT_EQ(dialogs.top()->title, c.title);
        EXPECT_EQ(dialogs.top()->message, c.message);
        ASSERT_EQ(dialogs.top()->buttons, (std::vector<std::string>{"Yes", "Cancel"}));
        auto buttons = dialogs.buttons();
        ASSERT_EQ(buttons.size(), 2u);
        EXPECT_EQ(buttons[0].picture, "dialog/tick.png") << "Yes";
        EXPECT_EQ(buttons[1].picture, "dialog/cross.png") << "Cancel";
        EXPECT_EQ(h.audio().countEffect(c.voice), 1) << "the question is spoken";
        EXPECT_STREQ(questions::words(c.question).voice, c.voice);

        // Cancel with a finger on the cross: the voice stops, and play goes on as it was.
        int handle = 0;
        // The handle ties the stop event to this very voice: a stop of some other sound carries
        // another handle and does not count.
        for (auto& e : h.audio().events)
            if (e.kind == "effect" && e.path == c.voice) handle = e.handle;
        eng::Vec2 cancel = middleOf(buttons[1].box);
        h.tap(cancel.x, cancel.y);
        h.advance(0.5);
        EXPECT_FALSE(dialogs.isOpen());
        bool stopped = false;
        for (auto& e : h.audio().events) stopped |= e.kind == "stop" && e.handle == handle;
        EXPECT_TRUE(stopped) << "the voice went on after the answer";
        EXPECT_EQ(h.sceneName(), "scene_dress");
    }
}

TEST(Questions, MessageBoxesShowATickOnTheirOkButton) {
    struct Box {
        const char *title, *message;
    } boxes[] = {{"Photo Saved!", "Your image was saved to your Camera Roll!"},
                 {"More Games", "Downloading More Games! Please try again later."}};
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.title);
        native::DialogHost::get().reset();
        Harness h("iphone5");
        ASSERT_TRUE(h.boot());
        bool closed = false;
        native::Utils::sharedUtils().messageBox(b.title, b.message, "Ok", [&] { closed = true; });
        auto buttons = native::DialogHost::get().buttons();
        ASSERT_EQ(buttons.size(), 1u);
        EXPECT_EQ(buttons[0].picture, "dialog/tick.png");
        EXPECT_GE(buttons[0].box.size.height, 88) << "a finger's height";
        eng::Vec2 ok = middleOf(buttons[0].box);
        h.tap(ok.x, ok.y);
        // Nothing steps the game between the tap and this check, so the callback has to run within
        // the tap itself.
        EXPECT_TRUE(closed);
    }
}
