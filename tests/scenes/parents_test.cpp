// The grown-ups' corner: the gate before every address that leaves the game, the parents'
// panel and its switches, and the settings file that keeps them.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

#include "engine/files.h"
#include "engine/label.h"
#include "native/analytics.h"
#include "native/dialog.h"
#include "native/parent_settings.h"
#include "native/settings.h"
#include "native/utils.h"
#include "popups/config_popup.h"
#include "popups/grownup_gate.h"
#include "popups/more_games_data.h"
#include "popups/parents_panel.h"
#include "scenes/home/scene_home.h"
#include "shell/common.h"
#include "shell/loadings/ZOR/scene_loading.h"
#include "shell/startup/game_entry.h"
#include "shell/startup/script.h"
#include "support/catalogue_server.h"
#include "support/gate_answer.h"
#include "support/harness.h"
#include "ui/menu/config_menu.h"
#include "ui/menu/menu_layer.h"
#include "ui/scroll_layer.h"

using testing_support::CatalogueServer;
using testing_support::Harness;
namespace ps = native::parent_settings;

namespace {
// The scene's first child is the layer that popups are hung on, so the panel tests search its
// children for an open panel. The cast gives null when that child is no Layer.
LayerPtr rootOf(Harness& h) {
    return std::dynamic_pointer_cast<Layer>(h.scene()->getChildren().front());
}

// The middle is taken in the node's own space and then converted, so the place and scale of its
// parents count: a node of 100 by 60 converts its local point (50, 30). The result is in the
// coordinates h.tap takes.
eng::Vec2 centreOf(const eng::NodePtr& n) {
    eng::Size s = n->getContentSize();
    return n->convertToWorldSpace({s.width / 2, s.height / 2});
}
// A null node records a fatal failure, but the assertion returns only from this helper and the
// calling test runs on. Callers advance the clock afterwards, to give the game time to react to
// the tap.
void tapNode(Harness& h, const eng::NodePtr& n) {
    ASSERT_TRUE(n);
    eng::Vec2 p = centreOf(n);
    h.tap(p.x, p.y);
}
eng::NodePtr drawing(Harness& h, const std::string& path) {
    return startup::findTopmostDrawing(h.scene(), path);
}

// The open grown-ups' gate answered by a grown-up's fingers.
void answerGate(Harness& h, const std::string& how) {
    // `how` is "right", "wrong" or "close" in these tests. As in tapNode, a failure here leaves
    // the helper and not the test, so tests look at openGate() themselves where it matters.
    ASSERT_TRUE(testing_support::playGate(h, how)) << "no gate is open";
}

// A file that cannot be opened gives an empty string and no error, so callers that parse the text
// must check the parse result. Binary mode hands the bytes over as they lie on disk.
std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The game on its home screen, every lady slid in, with the given `--set` choices; `prepare`
// may lay files in the writable folder before the game starts.
using Sets = std::vector<std::pair<std::string, std::string>>;
using Prepare = std::function<void(const std::string& writable)>;
// A running game for one test. The order in the constructor matters: the harness comes first
// because it owns the writable folder, then the `--set` choices and the prepared files, and only
// then the launch that reads them. Whether the launch worked is kept in `booted`, since gtest's
// fatal assertions cannot be used in a constructor; each test asserts it before going on.
struct Home {
    explicit Home(Sets sets = {}, const std::string& device = "iphone5",
                  const Prepare& prepare = {})
        : h(device) {
        for (auto& [k, v] : sets) native::settings::set(k, v);
        if (prepare) prepare(h.writable());
        // Emptied just before the launch, so that a test counting log lines, such as the one that
        // wants exactly one line about a bad settings file, sees those of this launch and later
        // only.
        h.log().clear();
        booted = h.relaunch(startup::firstSceneFactory());
        h.advance(2.5);
    }
    // The `--set` choices live outside this object, so they are cleared here; otherwise "gate=off"
    // from one Home would still hold in the next one.
    ~Home() { native::settings::clear(); }
    std::string settingsFile() const { return h.writable() + "/settings.txt"; }
    Harness h;
    bool booted = false;
};
// The bytes are captured by value because the returned function runs later, inside Home's
// constructor, when the caller's string may be gone. Binary mode keeps line ends and zero bytes as
// given.
Prepare fileWith(const std::string& bytes) {
    return [bytes](const std::string& folder) {
        std::ofstream(folder + "/settings.txt", std::ios::binary) << bytes;
    };
}
}  // namespace

// Each way out of the game reaches openURL only after the right number: a wrong number or the
// close button opens nothing (no click request either) and the game goes on where it was.
TEST(GrownUpsGate, EachLinkOutOpensOnlyAfterTheRightAnswer) {
    // One way out: how to reach its gate, the address expected after the right answer, and whether
    // that answer also sends a click request to the test server. An empty address means that the
    // test asks config_popup::rateUsAddress() for it.
    struct LinkOut {
        const char* name;
        const char* device;
        std::function<void(Harness&, CatalogueServer&)> start;
        std::string address;
        bool clickRequest;
    };
    // The catalogue is filled by hand with a single app, so no list has to be fetched. Its
    // click_callback points at the test server's /list, and that is why hits on /list stand for
    // click requests further down.
    auto moreGamesEntry = [](Harness& h, CatalogueServer& server) {
        auto cat = MoreGamesData::create("http://127.0.0.1:9/none");
        cat->jsonTable = nlohmann::json{{"apps",
                                         {{{"name", "First"},
                                           {"url", "https://example.com/1"},
                                           {"click_callback", server.url("/list")}}}}};
        auto popup = G::showPopup(
            [cat](const G::PopupClose& c) { return config_popup::createMoreGames(c, cat); },
            rootOf(h), false);
        h.advance(0.3);
        auto list = std::dynamic_pointer_cast<ScrollLayer>(
            childByTags(popup, {config_popup::TAG_CARD, config_popup::TAG_LIST}));
        ASSERT_TRUE(list);
        // Tag 1 in the list's container is the entry of the one app in the table; its button is
        // what asks to leave the game.
        tapNode(h,
                list->container->getChildByTag(1)->getChildByTag(config_popup::TAG_ENTRY_BUTTON));
    };
    // Used by both rating cases; only the device differs, and with it the address that is
    // expected.
    auto ratePopup = [](Harness& h, CatalogueServer&) {
        auto popup = G::showPopup(config_popup::createRateUs, rootOf(h), false);
        h.advance(0.3);
        tapNode(h, childByTags(popup, {config_popup::TAG_CARD, config_popup::TAG_RATE}));
    };
    const LinkOut cases[] = {
        {"the Facebook page", "iphone5",
         [](Harness& h, CatalogueServer&) { tapNode(h, drawing(h, "menu/facebook.png")); },
         "https://www.facebook.com/sugarwhirl.chocolateshop", false},
        {"the store's rating page", "iphone5", ratePopup, "", false},
        {"the Android rating page", "android", ratePopup,
         "market://details?id=com.chocolateshop.sugarwhirl", false},
        {"a more-games entry", "iphone5", moreGamesEntry, "https://example.com/1", true},
    };
    // Four ways out with three answers each make twelve runs. Each has its own server and its own
    // Home, so hits and opened addresses are counted per run.
    for (const auto& c : cases) {
        for (std::string how : {"wrong", "close", "right"}) {
            SCOPED_TRACE(std::string(c.name) + ", answered " + how);
            CatalogueServer server;
            server.setList(200, "application/json", "{}");
            Home home(Sets{}, c.device);
            ASSERT_TRUE(home.booted);
            Harness& h = home.h;
            // Asked for only now, with the game already booted on the device of this case.
            std::string address = c.address.empty() ? config_popup::rateUsAddress() : c.address;
            c.start(h, server);
            h.advance(0.3);
            ASSERT_TRUE(grownup_gate::openGate());
            EXPECT_TRUE(native::Utils::sharedUtils().openedUrls().empty())
                << "nothing before the answer";
            answerGate(h, how);
            // The click request travels over a real connection, so advancing game time alone would
            // not wait for it. Up to 300 frames with 2 ms of real sleep give it at least 0.6 s,
            // and the loop ends at the first hit. For the other answers and the other links the
            // condition is false at once.
            for (int i = 0;
                 i < 300 && c.clickRequest && how == "right" && server.hits("/list") == 0; ++i) {
                h.frame();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            h.advance(1);
            EXPECT_FALSE(grownup_gate::openGate());
            if (how == "right") {
                // The whole list is compared, so the right address opened twice fails just as a
                // wrong one does.
                EXPECT_EQ(native::Utils::sharedUtils().openedUrls(),
                          std::vector<std::string>{address});
            } else {
                EXPECT_TRUE(native::Utils::sharedUtils().openedUrls().empty());
                EXPECT_EQ(h.sceneName(), "scene_home") << "the game goes on where it was";
            }
            if (c.clickRequest) {
                EXPECT_EQ(server.hits("/list"), how == "right" ? 1 : 0);
            }
        }
    }
}

// The question is written in words, its answer has two digits typed on a pad of the ten
// digits with keys a finger finds, and a new question comes each time the gate opens.
TEST(GrownUpsGate, AsksInWordsForTwoDigitsOnAPadOfTenAndANewQuestionEachTime) {
    Home home;
    ASSERT_TRUE(home.booted);
    Harness& h = home.h;
    // A fixed seed makes the six questions the same on each run, so the count of different ones at
    // the end does not depend on luck.
    grownup_gate::seedQuestions(11);
    // A set keeps a repeated question once, so its size is the number of different questions.
    std::set<std::string> questions;
    for (int i = 0; i < 6; ++i) {
        tapNode(h, drawing(h, "menu/facebook.png"));
        h.advance(0.3);
        auto gate = grownup_gate::openGate();
        ASSERT_TRUE(gate);
        auto question = std::dynamic_pointer_cast<eng::Label>(
            childByTags(gate, {grownup_gate::TAG_CARD, grownup_gate::TAG_QUESTION}));
        ASSERT_TRUE(question);
        const std::string& words = question->getString();
        // rfind with position 0 can match only at the start, so this checks the opening words and
        // not merely that they occur somewhere.
        EXPECT_EQ(words.rfind("Ask a grown-up: what is ", 0), 0u) << words;
        EXPECT_EQ(words.find_first_of("0123456789"), std::string::npos)
            << "the question has no digits: " << words;
        questions.insert(words);
        // The range 10 to 99 is what makes the answer exactly two digits long.
        EXPECT_GE(grownup_gate::rightAnswer(), 10);
        EXPECT_LE(grownup_gate::rightAnswer(), 99) << "two digits";
        for (int d = 0; d <= 9; ++d) {
            auto key = childByTags(gate, {grownup_gate::TAG_CARD, grownup_gate::TAG_NUMBER + d});
            ASSERT_TRUE(key) << d;
            eng::Size s = key->getContentSize();
            // Two opposite corners are converted to world space and subtracted, so the size is the
            // one on the screen with any scaling of the card counted, not the key's own content
            // size.
            eng::Vec2 a = key->convertToWorldSpace({0, 0}),
                      b = key->convertToWorldSpace({s.width, s.height});
            EXPECT_GE(b.x - a.x, 88) << "key " << d << " is a finger wide";
            EXPECT_GE(b.y - a.y, 88) << "key " << d << " is a finger high";
        }
        // The gate has to be gone before the next turn of the loop, which taps the Facebook button
        // on the home screen again to get a new question.
        answerGate(h, "close");
        h.advance(0.5);
    }
    // Six questions may hold two repeats and still pass, since drawing the same question again by
    // chance is allowed.
    EXPECT_GE(questions.size(), 4u) << "a new question each time";
}

// The answer is typed digit by digit: the right first digit shows in its place and the gate
// waits for the second; a wrong digit at either place closes it, and so does a tap beside the
// card; only both right digits let the address go.
TEST(GrownUpsGate, AWrongDigitOrATapBesideTheCardClosesIt) {
    // `answer` runs while the gate is open and must bring it to a close; `passes` says whether the
    // address may be let through by then.
    struct Case {
        const char* what;
        std::function<void(Harness&)> answer;
        bool passes;
    } cases[] = {
        {"both digits right", [](Harness& h) { answerGate(h, "right"); }, true},
        {"a wrong first digit", [](Harness& h) { answerGate(h, "wrong"); }, false},
        {"the first right, the second wrong",
         [](Harness& h) {
             // answerPoints gives the places to tap in the order of the digits, so front() is the
             // key of the first one. With an answer of 42 this taps 4, and typedSoFar() must then
             // be "4".
             auto first = grownup_gate::answerPoints("right").front();
             h.tap(first.x, first.y);
             h.advance(0.3);
             EXPECT_TRUE(grownup_gate::openGate()) << "the gate waits for the second digit";
             EXPECT_EQ(grownup_gate::typedSoFar(),
                       std::to_string(grownup_gate::rightAnswer()).substr(0, 1));
             // The path goes one step deeper than the card: child 1 of the answer row is the place
             // of the first digit.
             auto slot = std::dynamic_pointer_cast<eng::Label>(childByTags(
                 grownup_gate::openGate(), {grownup_gate::TAG_CARD, grownup_gate::TAG_ANSWER, 1}));
             ASSERT_TRUE(slot);
             EXPECT_EQ(slot->getString(), grownup_gate::typedSoFar()) << "shown in its place";
             // One right digit is already in, so this wrong one lands at the second place, which
             // the case before does not reach.
             answerGate(h, "wrong");
         },
         false},
        {"a tap beside the card",
         [](Harness& h) {
             // The visible part of the scene need not begin at (0, 0), so the point is counted
             // from the corner of the view: 6 units in from each edge, on the screen but off the
             // card.
             eng::Rect view = eng::Director::get().viewRect();
             h.tap(view.origin.x + 6, view.origin.y + 6);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Home home;
        ASSERT_TRUE(home.booted);
        // A counter and not a flag, so that an action called twice for one right answer fails the
        // check for exactly 1.
        int passed = 0;
        // The gate is asked directly, without any link on the home screen: it takes a name for the
        // address and the action to run after the right answer.
        grownup_gate::ask("a test address", [&passed] { ++passed; });
        home.h.advance(0.3);
        ASSERT_TRUE(grownup_gate::openGate());
        c.answer(home.h);
        home.h.advance(0.5);
        EXPECT_FALSE(grownup_gate::openGate());
        EXPECT_EQ(passed, c.passes ? 1 : 0);
    }
}

// Two games run one after the other under one trace. The first has the gate off and must leave no
// gate line; the second opens the gate twice, once answered wrong and once right. The counts at
// the end cover both games together.
TEST(GrownUpsGate, OffOpensAtOnceAndTheTraceTellsOfEveryAnswer) {
    std::vector<std::string> traced;
    eng::setTraceEnabled(true);
    // The sink writes into the local `traced`, so the old one is put back before the test ends and
    // that list is gone.
    auto old = eng::setTraceSink([&](const std::string& l) { traced.push_back(l); });
    {
        // The inner block ends this game and clears its "gate=off" before the second Home is
        // built, which therefore starts with the gate on.
        Home home(Sets{{"gate", "off"}});
        ASSERT_TRUE(home.booted);
        tapNode(home.h, drawing(home.h, "menu/facebook.png"));
        home.h.advance(0.5);
        EXPECT_FALSE(grownup_gate::openGate());
        EXPECT_EQ(native::Utils::sharedUtils().openedUrls().size(), 1u);
    }
    {
        Home home;
        ASSERT_TRUE(home.booted);
        for (std::string how : {"wrong", "right"}) {
            tapNode(home.h, drawing(home.h, "menu/facebook.png"));
            home.h.advance(0.3);
            answerGate(home.h, how);
            home.h.advance(0.5);
        }
    }
    eng::setTraceSink(old);
    eng::setTraceEnabled(false);
    // Counts the lines that contain the words, so whatever else the trace puts on a line does not
    // matter.
    auto count = [&](const std::string& words) {
        return std::count_if(traced.begin(), traced.end(), [&](const std::string& l) {
            return l.find(words) != std::string::npos;
        });
    };
    // Two openings, both from the second game. If the link tapped with the gate off had opened a
    // gate as well, this would be 3.
    EXPECT_EQ(count("gate open the Facebook page"), 2);
    EXPECT_EQ(count("gate wrong the Facebook page"), 1);
    EXPECT_EQ(count("gate right the Facebook page"), 1);
}

// With links never the Facebook, more-games and rate buttons are gone from the home screen,
// the map and the menus, and the catalogue is never asked for.
TEST(ParentsChoices, LinksNeverHidesTheirButtonsAndFetchesNoCatalogue) {
    // The server has to stand before the game is launched, because its address is handed over as
    // the setting moregames.url and any request would go there.
    CatalogueServer server;
    server.setList(200, "application/json", "{\"apps\":[]}");
    Home home(Sets{{"links", "never"}, {"moregames.url", server.url("/list") + "?app=sugarwhirl"}});
    ASSERT_TRUE(home.booted);
    Harness& h = home.h;
    for (const char* picture : {"menu/facebook.png", "moregames/mg.png"})
        EXPECT_FALSE(drawing(h, picture)) << picture << " on the home screen";
    // The menu is built directly, so its buttons can be checked without walking to the spa. A
    // button that was left out comes back as null; the camera button shows that the menu was not
    // simply empty.
    auto menu = config_menu::createSpaMenu(nullptr);
    EXPECT_FALSE(menu->button(MenuLayer::typeRateUs));
    EXPECT_FALSE(menu->button(MenuLayer::typeMorePage));
    EXPECT_TRUE(menu->button(MenuLayer::typeCamera)) << "the other buttons stay";
    // Two taps half a second apart and the wait after them lead from the home screen to the map,
    // which the assertion on the scene name confirms before anything is looked for there.
    h.tap(250, 420);
    h.advance(0.5);
    h.tap(250, 420);
    h.advance(8);
    ASSERT_EQ(h.sceneName(), "scene_map");
    EXPECT_FALSE(drawing(h, "moregames/mg.png")) << "on the map";
    // A request would arrive in real time and not in game time. The sleeps add up to at least 0.2
    // s, so that a zero count means none was sent and not that none had arrived yet.
    for (int i = 0; i < 200; ++i) {
        h.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(server.hits("/list"), 0);
}

namespace {
// Game time from a loading's start until the next scene runs.
double loadingTakes(Harness& h, std::optional<std::string> key) {
    // The loading leads to a blank scene, so what is measured is the loading itself and not the
    // building of a real room. The time is the harness's game time, which keeps two measurements
    // comparable on a slow machine.
    scene_loading::go(
        nullptr, [] { return testing_support::blankScene(); }, key);
    double start = h.time();
    while (h.time() - start < 30) {
        h.frame();
        // Right after go() the old scene may still be running, and its name is not scene_loading
        // either. The check for a pending scene and the first 0.1 s keep that moment from being
        // taken for the end of the loading.
        if (h.sceneName() != "scene_loading" && !eng::Director::get().hasPendingScene() &&
            h.time() - start > 0.1)
            return h.time() - start;
    }
    // Nothing came within 30 s of game time. The caller checks that the keyless time is above 0;
    // without that, two loadings that both hang would give -1 and -1 and pass as equal.
    return -1;
}
}  // namespace

// Advertising off: over a whole visit not one call reaches the advertising manager (no
// banner, interstitial, cross-promotion, news blast or preload), and a "CBCP" loading takes
// what a keyless one takes.
TEST(ParentsChoices, AdvertisingOffReachesTheManagerNeverAndCrossPromotionIsNotAwaited) {
    {
        // The visit runs from the home screen over the map into the spa, then through background
        // and foreground, so the empty call list covers scene changes as well as a return to the
        // game.
        Home home(Sets{{"ads", "off"}});
        ASSERT_TRUE(home.booted);
        Harness& h = home.h;
        ASSERT_TRUE(h.ads());
        h.advance(3);
        h.tap(250, 420);
        h.advance(0.5);
        h.tap(250, 420);
        h.advance(8);
        ASSERT_EQ(h.sceneName(), "scene_map");
        tapNode(h, drawing(h, "map/button/spa.png"));
        h.advance(8);
        EXPECT_EQ(h.sceneName(), "scene_spa");
        h.host().background();
        h.advance(0.5);
        h.host().foreground();
        h.advance(5);
        // calls.front() is not touched while the list is empty, since gtest evaluates the message
        // only when the check fails. It then names the first call that got through.
        EXPECT_TRUE(h.ads()->calls.empty()) << h.ads()->calls.front();
        // The keyless loading is the measure for the one with the cross-promotion key: a wait for
        // an advertisement would show as a difference of more than 0.05 s.
        double keyless = loadingTakes(h, std::nullopt);
        double crossPromote = loadingTakes(h, scene_loading::AD_KEY_CROSS_PROMOTE);
        EXPECT_GT(keyless, 0);
        EXPECT_NEAR(crossPromote, keyless, 0.05);
        // Checked again because the loading with the key came after the first check.
        EXPECT_TRUE(h.ads()->calls.empty());
        // Turned on in the panel, the manager is set up at once and heard from.
        parents_panel::turn("ads", "on");
        // The list was empty up to here and no frame has run since the switch was turned, so this
        // one registration comes from turn() itself.
        EXPECT_EQ(h.ads()->count("registerScriptCallback"), 1);
        EXPECT_TRUE(h.ads()->hasCallback());
    }
    // As the same visit with advertising on, which does ask.
    Home home;
    // The counterpart of the check above: it shows that the harness's manager does record calls,
    // without which an empty list would prove nothing.
    ASSERT_TRUE(home.booted);
    home.h.advance(3);
    EXPECT_FALSE(home.h.ads()->calls.empty());
}

// "on" runs first, so a session still marked as started from that run would be caught in the "off"
// run.
TEST(ParentsChoices, AnalyticsOffStartsNoSession) {
    for (const char* value : {"on", "off"}) {
        Home home(Sets{{"analytics", value}});
        ASSERT_TRUE(home.booted);
        EXPECT_EQ(native::Analytics::sessionStarted(), std::string(value) == "on") << value;
    }
}

// ---- the settings file ----

TEST(SettingsFile, RoundTripsEveryChoiceAndOutlastsTheRun) {
    // Four choices are set and effects and gate are left as they were built, so the round trip
    // carries changed and unchanged values together.
    ps::Choices c;
    c.music = false;
    c.ads = false;
    c.linksNever = true;
    c.analytics = false;
    auto back = ps::fromText(ps::toText(c));
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == c);
    std::string kept;
    {
        Home home;
        ASSERT_TRUE(home.booted);
        parents_panel::turn("ads", "off");
        parents_panel::turn("links", "never");
        // Read while the first Home still exists, since its writable folder belongs to it. The
        // text is then laid into the second Home's folder before that game starts, which is how
        // one run follows another here.
        kept = contentOf(home.settingsFile());
    }
    Home again(Sets{}, "iphone5", fileWith(kept));
    ASSERT_TRUE(again.booted);
    EXPECT_FALSE(ps::current().ads);
    EXPECT_TRUE(ps::current().linksNever);
    // Neither turn touched music, so this shows that saving one choice leaves the others alone.
    EXPECT_TRUE(ps::current().music);
}

// A bad file gives the defaults with one log line and a running game; the next change
// writes a whole new file where it can.
TEST(SettingsFile, BadFilesGiveTheDefaultsAndARunningGame) {
    // A valid text with one choice away from its default, ads off. Several bad files below are
    // built from it, so a reader that kept the good lines of a bad file would end with ads off and
    // fail the comparison with the defaults.
    std::string whole = ps::toText([] {
        ps::Choices c;
        c.ads = false;
        return c;
    }());
    // `why` is the reason the log has to give. `rewritten` tells whether the next change can be
    // saved: true where a file can be put in place, false where a folder or a plain file stands in
    // the way.
    struct Case {
        const char* name;
        Prepare make;
        const char* why;
        bool rewritten;
    };
    auto file = fileWith;
    // "truncated" ends just before the links line, while "cut in a line" keeps three letters more
    // and so ends in "lin", with no equals sign. The binary case passes its length of 16, because
    // a string built without it would stop at the first zero byte, after 8.
    const Case cases[] = {
        {"missing", [](const std::string&) {}, "there is none yet", true},
        {"empty", file(""), "it is empty", true},
        {"truncated", file(whole.substr(0, whole.find("links="))), "it is cut short (no links)",
         true},
        {"cut in a line", file(whole.substr(0, whole.find("links=") + 3)), "is not KEY=VALUE",
         true},
        {"binary", file(std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)), "not text", true},
        {"unknown key", file(whole + "volume=11\n"), "the key \"volume\" is unknown", true},
        {"a key given twice", file(whole + "ads=on\n"), "the key \"ads\" is there twice", true},
        {"wrong type",
         file("version=1\nmusic=7\neffects=on\nads=on\nlinks=ask\ngate=on\nanalytics=on\n"),
         "\"7\" is not a value of music", true},
        {"links on/off",
         file("version=1\nmusic=on\neffects=on\nads=on\nlinks=on\ngate=on\nanalytics=on\n"),
         "\"on\" is not a value of links", true},
        {"unknown version", file("version=9\nmusic=on\n"), "its version 9 is unknown", true},
        {"a folder in its place",
         [](const std::string& f) { std::filesystem::create_directories(f + "/settings.txt/x"); },
         "a folder stands in its place", false},
        // Below a plain file nothing can be written, even by the superuser.
        {"an unwritable folder", [](const std::string& f) { std::ofstream(f + "/plain") << "x"; },
         "there is none yet", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Home home(Sets{}, "iphone5", c.make);
        ASSERT_TRUE(home.booted);
        Harness& h = home.h;
        // Exactly one line, neither silence nor one for each bad key. Home emptied the log just
        // before the launch, so only this launch is counted.
        EXPECT_EQ(h.log().count("settings: settings.txt"), 1);
        EXPECT_TRUE(h.log().contains(c.why)) << c.why;
        EXPECT_TRUE(ps::current() == ps::Choices{}) << "the defaults";
        EXPECT_EQ(h.sceneName(), "scene_home");
        h.tap(250, 420);
        h.advance(0.5);
        // The folder is moved only now, after the launch looked into the usual one and found no
        // file. So the launch logs "there is none yet", and it is the save that fails: `plain` is
        // a file, and no folder can be made below it.
        if (std::string(c.name) == "an unwritable folder")
            eng::files::setWritablePath(h.writable() + "/plain/inside");
        parents_panel::turn("music", "off");
        EXPECT_FALSE(ps::current().music) << "in effect for the run even when it cannot be kept";
        h.advance(1);
        if (c.rewritten) {
            // The new file holds the defaults with the one change. ads must be on, although
            // several of the bad files said off: nothing of a rejected file may find its way into
            // the new one.
            auto kept = ps::fromText(contentOf(home.settingsFile()));
            ASSERT_TRUE(kept) << "a whole new file";
            EXPECT_FALSE(kept->music);
            EXPECT_TRUE(kept->ads);
        } else {
            EXPECT_TRUE(h.log().contains("could not be saved"));
        }
    }
}

namespace {
// The process may write files of at most `bytes` (the disk is full beyond); undone when gone.
class DiskFullAfter {
  public:
    // Going over the limit raises SIGXFSZ, which ends the process by default. It is ignored before
    // the limit is set, so that the write fails with an error the game can handle. Only the soft
    // limit is lowered, because a process without privileges could not raise the hard one again.
    explicit DiskFullAfter(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = old_;
        r.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    // Undone in reverse: the limit goes back up while the signal is still ignored, and only then
    // does the old handler return.
    ~DiskFullAfter() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};
}  // namespace

// A crash after the new file was written and before it was renamed leaves a stray temporary
// file beside the old one, and a full disk leaves the write unfinished: either way the old
// choices are what the next run reads.
TEST(SettingsFile, ACrashOrAFullDiskBeforeTheRenameKeepsTheOldChoices) {
    std::string kept, stray;
    {
        Home home;
        ASSERT_TRUE(home.booted);
        parents_panel::turn("ads", "off");
        // Written whole, but the game died before the rename.
        ps::Choices next;
        // The stray file differs from the saved one in music, so the next run shows which of the
        // two it read: music off would mean the stray one.
        next.music = false;
        stray = ps::toText(next);
        std::ofstream(home.h.writable() + "/.writing-Ab12Cd", std::ios::binary) << stray;
        {
            // The limit holds for every file the process writes, so the block encloses just this
            // one change. Sixteen bytes are too few for the choices: "version=1" and "music=on"
            // with their line ends already take 10 + 9 = 19.
            DiskFullAfter full(16);
            parents_panel::turn("effects", "off");
        }
        EXPECT_TRUE(home.h.log().contains("could not be saved"));
        // Read after the failed save, so this is what that save left in place, and the next run is
        // started from it.
        kept = contentOf(home.settingsFile());
    }
    // The second game's folder gets both files, as a crash would leave them: the settings with ads
    // off and beside them the temporary file with music off.
    Home again(Sets{}, "iphone5", [kept, stray](const std::string& folder) {
        fileWith(kept)(folder);
        std::ofstream(folder + "/.writing-Ab12Cd", std::ios::binary) << stray;
    });
    ASSERT_TRUE(again.booted);
    EXPECT_FALSE(ps::current().ads) << "the old choices";
    EXPECT_TRUE(ps::current().music);
    // effects was turned off only in the save that failed, so it must be on again in the new run;
    // the choice held for the earlier run alone.
    EXPECT_TRUE(ps::current().effects) << "the unfinished write changed nothing";
}

// `--set` changes a choice for one run and writes nothing; the home screen's sound switch is
// the panel's music and effects.
TEST(SettingsFile, SetOverridesForOneRunAndTheSoundSwitchIsThePanels) {
    // One valid override and one with a value that does not exist. The second is refused with a
    // log line and music stays on, while the first still holds.
    Home home(Sets{{"ads", "off"}, {"music", "loud"}});
    ASSERT_TRUE(home.booted);
    EXPECT_FALSE(ps::current().ads);
    EXPECT_TRUE(ps::current().music);
    EXPECT_TRUE(home.h.log().contains("music=loud is not a value of music"));
    // A second of game time, so that a save put off to a later frame would show up too.
    home.h.advance(1);
    EXPECT_FALSE(std::filesystem::exists(home.settingsFile())) << "an override writes nothing";
    tapNode(home.h, drawing(home.h, "menu/14.png"));
    home.h.advance(0.5);
    EXPECT_TRUE(G::isSoundMute);
    EXPECT_FALSE(ps::current().music);
    EXPECT_FALSE(ps::current().effects);
    EXPECT_FLOAT_EQ(home.h.audio().getMusicVolume(), 0);
    // The tap on the sound switch is the first change that is written. In this run ads is off by
    // the override, yet the file must say on: what is saved is the stored choice and not the one
    // in effect.
    auto kept = ps::fromText(contentOf(home.settingsFile()));
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->music);
    EXPECT_FALSE(kept->effects);
    EXPECT_TRUE(kept->ads) << "the override was not written";
}

// ---- the parents' panel ----

TEST(ParentsPanel, OpensOnlyThroughTheGateAndItsSwitchesTakeEffectAtOnce) {
    Home home;
    ASSERT_TRUE(home.booted);
    Harness& h = home.h;
    auto corner = rootOf(h)->getChildByTag(scene_home::TAG_PARENTS);
    ASSERT_TRUE(corner);
    // An open panel is a child of the root layer whose card carries the about button. With none
    // open the result is a null node, which the tests read as false.
    auto panelOpen = [&] {
        for (auto& c : rootOf(h)->getChildren())
            if (childByTags(c, {parents_panel::TAG_CARD, parents_panel::TAG_ABOUT})) return c;
        return eng::NodePtr();
    };
    // The wrong answer is tried first, to show that the panel stays shut; the same corner then
    // opens it with the right one.
    tapNode(h, corner);
    h.advance(0.3);
    answerGate(h, "wrong");
    h.advance(0.5);
    EXPECT_FALSE(panelOpen());
    tapNode(h, corner);
    h.advance(0.3);
    answerGate(h, "right");
    h.advance(0.5);
    auto panel = panelOpen();
    ASSERT_TRUE(panel);
    // A switch's tag is TAG_SWITCH plus the place of its key in KEYS, so the order of KEYS and the
    // tags belong together. An unknown key gives null, and tapNode then fails.
    auto switchOf = [&](const std::string& key) {
        for (size_t i = 0; i < parents_panel::KEYS.size(); ++i)
            if (key == parents_panel::KEYS[i])
                return childByTags(panel, {parents_panel::TAG_CARD,
                                           parents_panel::TAG_SWITCH + static_cast<int>(i)});
        return eng::NodePtr();
    };
    tapNode(h, switchOf("music"));
    h.advance(0.5);
    EXPECT_FLOAT_EQ(h.audio().getMusicVolume(), 0);
    // The home screen's mute covers music and effects together, so turning off music alone must
    // not set it.
    EXPECT_FALSE(G::isSoundMute) << "the effects still play";
    tapNode(h, switchOf("links"));
    h.advance(0.5);
    EXPECT_TRUE(ps::current().linksNever);
    EXPECT_FALSE(drawing(h, "menu/facebook.png")) << "gone from the home screen at once";
    // A second tap on the same switch takes the choice back, and the button has to return without
    // the home screen being loaded again.
    tapNode(h, switchOf("links"));
    h.advance(0.5);
    EXPECT_TRUE(drawing(h, "menu/facebook.png"));
    tapNode(h, switchOf("gate"));
    h.advance(0.5);
    EXPECT_FALSE(ps::current().gate);
    tapNode(h, childByTags(panel, {parents_panel::TAG_CARD, parents_panel::TAG_ABOUT}));
    h.advance(0.5);
    bool credits = false;
    // The credits open as one more child of the root layer, so each child is tried and those
    // without the label are passed over. All three names must stand in the same text.
    for (auto& c : rootOf(h)->getChildren())
        if (auto l = std::dynamic_pointer_cast<eng::Label>(
                childByTags(c, {parents_panel::TAG_CARD, parents_panel::TAG_CREDITS})))
            credits = l->getString().find("Comic Neue") != std::string::npos &&
                      l->getString().find("FluidR3_GM") != std::string::npos &&
                      l->getString().find("cmu_us_slt_arctic_hts") != std::string::npos;
    EXPECT_TRUE(credits);
}

// Each press of the back key may close one thing only. With the gate or the panel up, the same
// press must not also bring the quit question, which is due only when no popup is left.
TEST(GrownUpsGate, TheBackKeyClosesTheGateAndThePanelLikeTheirCloseButtons) {
    Harness h("android");
    ASSERT_TRUE(h.boot(startup::firstSceneFactory()));
    h.advance(3);
    int opened = 0;
    grownup_gate::ask("a test address", [&opened] { ++opened; });
    h.advance(0.3);
    ASSERT_TRUE(grownup_gate::openGate());
    eng::Director::get().dispatchKey("backClicked");
    h.advance(0.5);
    EXPECT_FALSE(grownup_gate::openGate()) << "the back key closed the gate";
    EXPECT_EQ(opened, 0) << "and let nothing through";
    EXPECT_FALSE(native::DialogHost::get().isOpen()) << "without the quit question";

    auto root = std::dynamic_pointer_cast<Layer>(h.scene()->getChildren().front());
    // Opened directly and not by a tap on the corner, but the gate still comes first, so it is
    // open() that asks and not the button.
    parents_panel::open(root, nullptr);
    h.advance(0.3);
    answerGate(h, "right");  // the panel waits behind its own gate
    h.advance(0.5);
    auto panelCard = [&] {
        for (auto& c : root->getChildren())
            if (c->getChildByTag(parents_panel::TAG_SWITCH + 0) ||
                (c->getChildByTag(parents_panel::TAG_CARD) &&
                 c->getChildByTag(parents_panel::TAG_CARD)
                     ->getChildByTag(parents_panel::TAG_ABOUT)))
                return true;
        return false;
    };
    ASSERT_TRUE(panelCard()) << "the panel is up";
    eng::Director::get().dispatchKey("backClicked");
    h.advance(0.5);
    EXPECT_FALSE(panelCard()) << "the back key closed the panel";
    EXPECT_FALSE(native::DialogHost::get().isOpen());

    // The counterpart of the two presses before: it shows that the key does reach the quit
    // question, so its absence there meant something.
    eng::Director::get().dispatchKey("backClicked");
    h.advance(0.3);
    ASSERT_TRUE(native::DialogHost::get().isOpen())
        << "with no popup up, back asks whether to quit";
    // The dialog host is shared by the whole process, so the question is answered here and not
    // left open behind the test.
    native::DialogHost::get().answer("cancel");
}

// A script's "gate right" typed only the answer's first digit: the panel never opened, and the
// playthroughs photographed the gate where they meant the panel. It types every digit.
TEST(GrownUpsGate, AScriptsGateRightTypesEveryDigit) {
    Home home;
    ASSERT_TRUE(home.booted);
    Harness& h = home.h;
    std::vector<std::string> errors;
    // The runner plays the script against the game's host. Lines that cannot be parsed are
    // collected in `errors`, and the test stops there, since a shortened script would prove
    // nothing.
    startup::ScriptRunner runner(
        h.host(),
        startup::parseScript("tapimage parents/corner.png\nwait 0.6\ngate right\nwait 0.8\n",
                             &errors),
        "");
    ASSERT_TRUE(errors.empty());
    // beforeFrame carries out what is due and returns false once the script is done; the frame
    // that follows moves the game on. The limit of 600 frames ends the loop if a step never
    // finishes.
    for (int frame = 0; runner.beforeFrame() && frame < 600; ++frame) h.frame();
    EXPECT_EQ(runner.failures(), 0);
    EXPECT_FALSE(grownup_gate::openGate());
    auto root = rootOf(h);
    bool panel = false;
    for (auto& c : root->getChildren())
        panel |= childByTags(c, {parents_panel::TAG_CARD, parents_panel::TAG_ABOUT}) != nullptr;
    EXPECT_TRUE(panel) << "the parents' panel is up";
}

// A choice that cannot be written down is not lost for the run, and the panel says so in
// words, until a later choice is written again.
TEST(ParentsPanel, SaysInWordsWhenTheChoicesCannotBeSaved) {
    // The panel is opened twice here, each time through the gate, and openPanel returns the new
    // node: the one from before is no use once its panel is closed.
    Home home;
    ASSERT_TRUE(home.booted);
    Harness& h = home.h;
    auto openPanel = [&] {
        tapNode(h, rootOf(h)->getChildByTag(scene_home::TAG_PARENTS));
        h.advance(0.3);
        answerGate(h, "right");
        h.advance(0.5);
        for (auto& c : rootOf(h)->getChildren())
            if (childByTags(c, {parents_panel::TAG_CARD, parents_panel::TAG_ABOUT})) return c;
        return eng::NodePtr();
    };
    auto panel = openPanel();
    ASSERT_TRUE(panel);
    // The notice is part of the card even when there is nothing to tell; it is shown and hidden by
    // its visibility, so the tests look at isVisible() and not at whether it exists.
    auto words = [&](const eng::NodePtr& p) {
        return std::dynamic_pointer_cast<eng::Label>(
            childByTags(p, {parents_panel::TAG_CARD, parents_panel::TAG_UNSAVED}));
    };
    auto musicSwitch = [&](const eng::NodePtr& p) {
        return childByTags(p, {parents_panel::TAG_CARD, parents_panel::TAG_SWITCH + 0});
    };
    ASSERT_TRUE(words(panel));
    EXPECT_FALSE(words(panel)->isVisible()) << "nothing to tell while the choices are saved";

    // The file cannot be written: a folder stands in its place.
    std::filesystem::create_directory(home.settingsFile());
    // The folder could be made because no choice had been changed yet, so no settings file stood
    // there. This tap is the first change and the first save to fail.
    tapNode(h, musicSwitch(panel));
    h.advance(0.5);
    EXPECT_FALSE(ps::current().music) << "the choice holds for the run";
    EXPECT_TRUE(words(panel)->isVisible());
    EXPECT_EQ(words(panel)->getString(), "Your choices will last until the game closes");
    // A label can be visible and still fully transparent, so its opacity is checked as well.
    EXPECT_GT(words(panel)->getOpacity(), 0);
    EXPECT_TRUE(h.log().contains("could not be saved"));
    std::string shots = testing_support::makeTempDir("unsaved");
    ASSERT_TRUE(h.screenshot(shots + "/panel.png"));

    // Closed and opened again, it still says so.
    tapNode(h, childByTags(panel, {parents_panel::TAG_CARD, parents_panel::TAG_CLOSE}));
    h.advance(0.5);
    // The second panel is a new one, so the failed save has to be remembered outside the panel for
    // the words to show again.
    panel = openPanel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(words(panel)->isVisible());

    std::filesystem::remove(home.settingsFile());
    // With the folder gone, this tap turns music back on and so causes a new save. It succeeds,
    // and the words must go from the open panel without its being opened again.
    tapNode(h, musicSwitch(panel));
    h.advance(0.5);
    EXPECT_TRUE(ps::current().music);
    EXPECT_FALSE(words(panel)->isVisible()) << "written again: nothing more to tell";
    std::filesystem::remove_all(shots);
}
