// A popup that has begun to close takes no more touches: for the tenth of a second it fades,
// a finger on it reaches nothing, neither in it nor beneath it, and the grown-ups' gate takes
// exactly one answer however fast the numbers are pressed.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/render_texture.h"
#include "native/parent_settings.h"
#include "native/utils.h"
#include "popups/config_popup.h"
#include "popups/grownup_gate.h"
#include "popups/more_games_data.h"
#include "popups/parents_panel.h"
#include "shell/common.h"
#include "shell/startup/script.h"
#include "support/harness.h"
#include "support/nodes.h"
#include "ui/popup_presenter.h"
#include "ui/scroll_layer.h"

using eng::TouchPhase;
using testing_support::centreOf;
using testing_support::Harness;

namespace {

// A popup over a plain scene that counts the taps reaching it.
struct Over {
    Harness h{"iphone5"};
    LayerPtr root;
    int tapsBeneath = 0;
    Over() {
        EXPECT_TRUE(h.boot());
        root = h.root();
        // The handler keeps a pointer to this object, so an Over must stay where it was made; the
        // tests pass it on by reference.
        root->tapHandler = [this](Layer*) { ++tapsBeneath; };
    }
};

struct PopupCase {
    const char* name;
    std::function<LayerPtr(Over&)> open;
    std::vector<int> closeButton;  // tags from the popup down
    std::vector<int> control;      // another control of it, that would act
    std::function<bool(Over&)> acted;
    // From the press to the close: the close button's bounce, or nothing where the press
    // itself closes (the gate takes every press when it is made).
    double closesAfter = 0.2;
};

// Goes down one level for each tag. A tag that isn't found gives null, which is carried to the end
// instead of being followed; an empty path gives the popup itself.
eng::NodePtr byTags(const LayerPtr& popup, const std::vector<int>& tags) {
    eng::NodePtr n = popup;
    for (int t : tags) n = n ? n->getChildByTag(t) : nullptr;
    return n;
}

MoreGamesDataPtr oneGame() {
    auto cat = MoreGamesData::create("http://127.0.0.1:9/none");
    // The table is filled in directly and refresh() isn't called, so the list has its one game
    // without a server.
    cat->jsonTable =
        nlohmann::json{{"apps", {{{"name", "First"}, {"url", "https://example.com/1"}}}}};
    return cat;
}

}  // namespace

TEST(ClosingPopups, ATapOnAPopupThatHasBegunToCloseReachesNothing) {
    using namespace config_popup;
    namespace pp = parents_panel;
    const PopupCase cases[] = {
        {"the rate popup",
         [](Over& o) { return G::showPopup(createRateUs, o.root, false); },
         {TAG_CARD, TAG_CLOSE},
         {TAG_CARD, TAG_RATE},
         [](Over&) { return grownup_gate::openGate() != nullptr; }},
        {"the save popup",
         [](Over& o) {
             auto shot = eng::RenderTexture::create(640, 1136);
             return G::showPopup(
                 [shot](const G::PopupClose& c) { return createSaveImage(shot, c); }, o.root,
                 false);
         },
         {TAG_CLOSE},
         {TAG_SAVE},
         [](Over& o) { return std::filesystem::exists(o.h.writable() + "/screenshot.jpg"); }},
        {"the more-games list",
         [](Over& o) {
             auto cat = oneGame();
             return G::showPopup([cat](const G::PopupClose& c) { return createMoreGames(c, cat); },
                                 o.root, false);
         },
         {TAG_CARD, TAG_CLOSE},
         {TAG_CARD, TAG_LIST},
         [](Over&) { return grownup_gate::openGate() != nullptr; }},
        {"the parents' panel",
         [](Over& o) {
             return G::showPopup([](const G::PopupClose& c) { return pp::createPanel(c, nullptr); },
                                 o.root, false);
         },
         {pp::TAG_CARD, pp::TAG_CLOSE},
         {pp::TAG_CARD, pp::TAG_SWITCH + 0},
         [](Over&) { return !native::parent_settings::current().music; }},
        {"the About page",
         [](Over& o) { return G::showPopup(pp::createAbout, o.root, false); },
         {pp::TAG_CARD, pp::TAG_CLOSE},
         {pp::TAG_CARD},
         [](Over&) { return false; }},
        {"the grown-ups' gate",
         [](Over& o) {
             grownup_gate::ask("a test address", [] {});
             (void)o;
             return grownup_gate::openGate();
         },
         {grownup_gate::TAG_CARD, grownup_gate::TAG_CLOSE},
         {grownup_gate::TAG_CARD, grownup_gate::TAG_QUESTION},
         [](Over&) { return !native::Utils::sharedUtils().openedUrls().empty(); },
         0},
    };
    for (const PopupCase& c : cases) {
        SCOPED_TRACE(c.name);
        Over o;
        auto popup = c.open(o);
        ASSERT_TRUE(popup);
        o.h.advance(0.3);
        auto closeButton = byTags(popup, c.closeButton), control = byTags(popup, c.control);
        ASSERT_TRUE(closeButton);
        ASSERT_TRUE(control);
        eng::Vec2 at = centreOf(closeButton);
        o.h.tap(at.x, at.y);
        o.h.advance(c.closesAfter);
        ASSERT_TRUE(popup->getParent()) << "still fading out";
        int sounds = static_cast<int>(o.h.audio().effectsPlayed().size());
        eng::Vec2 other = centreOf(control);
        EXPECT_FALSE(o.h.touch(TouchPhase::Began, other.x, other.y)) << "the popup takes no touch";
        o.h.frame();
        o.h.touch(TouchPhase::Ended, other.x, other.y);
        EXPECT_EQ(static_cast<int>(o.h.audio().effectsPlayed().size()), sounds)
            << "not even a click";
        o.h.advance(1);
        EXPECT_FALSE(popup->getParent());
        EXPECT_FALSE(c.acted(o)) << "its control did nothing";
        EXPECT_EQ(o.tapsBeneath, 0) << "nor did the scene beneath hear it";
        o.h.tap(320, 568);
        EXPECT_EQ(o.tapsBeneath, 1) << "once it has gone the scene takes touches";
    }
}

// A wrong number (or the close button) and at once the right one, as fast as a finger can:
// the first answer is the only one.
TEST(ClosingPopups, TheGateTakesOneAnswerHoweverFastTheNumbersComeAlsoInAPlayerScript) {
    for (const char* first : {"wrong", "close"}) {
        for (bool scripted : {false, true}) {
            SCOPED_TRACE(std::string(first) + (scripted ? " by a script" : " by the harness"));
            Over o;
            int passed = 0;
            grownup_gate::ask("a test address", [&passed] { ++passed; });
            o.h.advance(0.3);
            ASSERT_TRUE(grownup_gate::openGate());
            if (scripted) {
                // The two answers stand on neighbouring lines with no wait between them; the wait
                // at the end leaves the gate time to close.
                std::string script = std::string("gate ") + first + "\ngate right\nwait 1\n";
                startup::ScriptRunner runner(o.h.host(), startup::parseScript(script, nullptr), "");
                // The runner is asked before each frame and says when the script is over. The
                // limit of 600 frames ends the loop if a script gets stuck.
                for (int f = 0; runner.beforeFrame() && f < 600; ++f) o.h.frame();
                EXPECT_EQ(runner.failures(), 0);
            } else {
                // Both sets of points are taken before the first tap, while the gate is surely
                // open. After it the gate may no longer have numbers to point at.
                auto a = grownup_gate::answerPoint(first);
                auto right = grownup_gate::answerPoints("right");
                o.h.tap(a->x, a->y);
                // No time is advanced between the taps, so the right digits arrive while the gate
                // is still closing.
                for (const eng::Vec2& digit : right) o.h.tap(digit.x, digit.y);
                o.h.advance(1);
            }
            EXPECT_EQ(passed, 0) << "the right number came second";
            EXPECT_FALSE(grownup_gate::openGate());
            EXPECT_EQ(o.h.log().count("grown-ups' gate: the right answer"), 0);
            // A wrong number logs the first line and the close button the second, so the sum must
            // be one whichever came first. Two would mean that a second answer was taken.
            EXPECT_EQ(o.h.log().count("grown-ups' gate: a wrong answer") +
                          o.h.log().count("grown-ups' gate closed"),
                      1);
        }
    }
}
