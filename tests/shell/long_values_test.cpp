// Values from outside the game (a settings file, the command line, the configuration table,
// a script, a catalogue server) are logged short however long they are: their first few dozen
// characters and their length.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "engine/log_value.h"
#include "native/settings.h"
#include "shell/startup/game_entry.h"
#include "shell/startup/script.h"
#include "support/catalogue_server.h"
#include "support/harness.h"
#include "support/test_assets.h"

using testing_support::CatalogueServer;
using testing_support::Harness;

namespace {
const std::string kHuge(5'000'000, 'x');

size_t longestLine(const std::vector<std::string>& lines) {
    size_t longest = 0;
    for (const auto& l : lines) {
        size_t from = 0;
        for (size_t nl; (nl = l.find('\n', from)) != std::string::npos; from = nl + 1)
            longest = std::max(longest, nl - from);
        longest = std::max(longest, l.size() - from);
    }
    return longest;
}
}  // namespace

TEST(LongValues, AValueIsShownWholeWhenShortElseItsStartAndItsLength) {
    struct Case {
        std::string value, shown;
    } cases[] = {
        {"on", "on"},
        {std::string(64, 'a'), std::string(64, 'a')},
        {std::string(65, 'a'), std::string(40, 'a') + "... (65 characters)"},
        {"two\nlines", "two?lines"},  // one log line stays one line
        // Cut before a character of two bytes, not inside it.
        {std::string(39, 'a') + "\xC3\xA9" + std::string(30, 'b'),
         std::string(39, 'a') + "... (71 characters)"},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::logValue(c.value), c.shown) << c.value.size();
}

TEST(LongValues, FiveMegabytesFromOutsideMakeOneShortLogLine) {
    // Each source starts the game its own way, with the long value in its place.
    struct Source {
        const char* name;
        std::function<void(Harness&)> play;
        const char* words;  // in the line that tells of the value
    };
    const std::string big = kHuge.substr(0, 400'000);  // as much as a catalogue may hold
    const Source sources[] = {
        {"the settings file",
         [](Harness& h) {
             std::ofstream(h.writable() + "/settings.txt")
                 << "version=1\nmusic=" << kHuge
                 << "\neffects=on\nads=on\nlinks=ask\ngate=on\nanalytics=on\n";
             ASSERT_TRUE(h.relaunch(startup::firstSceneFactory()));
         },
         "is not a value of music"},
        {"a choice for this run",
         [](Harness& h) {
             native::settings::set("music", kHuge);
             ASSERT_TRUE(h.relaunch(startup::firstSceneFactory()));
         },
         "is not a value of music"},
        {"the configuration table",
         [](Harness& h) {
             testing_support::TestAssets assets;
             assets.file("app.csv", "key,iphone4,iphone5,ipad\n\"" + kHuge + ",1,2,3\n");
             assets.use();
             h.boot(startup::firstSceneFactory());
         },
         "unmatched quote in CSV line"},
        {"a script line",
         [](Harness&) {
             std::vector<std::string> errors;
             startup::parseScript("tap " + kHuge + "\n", &errors);
             for (auto& e : errors) eng::logLine(e);
         },
         "cannot read"},
        {"a catalogue's headers, addresses and names",
         [&big](Harness& h) {
             CatalogueServer server;
             server.setIcon("i.png");
             server.setList(200, "application/json; x=" + big.substr(0, 6000),
                            "{\"apps\":[{\"name\":\"" + big + "\",\"icon\":\"" +
                                server.url("/icons/i.png") + "\"}]}");
             native::settings::set("moregames.url", server.url("/list") + "?");
             ASSERT_TRUE(h.relaunch(startup::firstSceneFactory()));
             for (int i = 0; i < 3000 && !h.log().contains("More Games is ready"); ++i) {
                 h.frame();
                 std::this_thread::sleep_for(std::chrono::milliseconds(2));
             }
         },
         "(400000 characters)"},
    };
    for (const Source& s : sources) {
        SCOPED_TRACE(s.name);
        Harness h("iphone5");
        h.log().clear();
        s.play(h);
        native::settings::clear();
        EXPECT_LT(longestLine(h.log().lines()), 400u);
        bool told = false;
        for (const auto& l : h.log().lines()) told = told || l.find(s.words) != std::string::npos;
        EXPECT_TRUE(told) << "the value is still told of";
    }
}
