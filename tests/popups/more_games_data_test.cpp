// The more-games catalogue against a real HTTP server on the loopback address.
#include "popups/more_games_data.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "native/io/http.h"
#include "native/settings.h"
#include "popups/more_games_ui.h"
#include "shell/common.h"
#include "shell/startup/game_entry.h"
#include "support/catalogue_server.h"
#include "support/harness.h"

using testing_support::CatalogueServer;
using testing_support::Harness;

namespace {
const char* kJson = "application/json; charset=utf-8";

std::string catalogue(const CatalogueServer& s, const std::vector<std::string>& icons) {
    std::string apps;
    for (size_t i = 0; i < icons.size(); ++i) {
        if (i) apps += ",";
        apps += "{\"name\":\"Game " + std::to_string(i + 1) + "\",\"icon\":\"" +
                s.url("/icons/" + icons[i]) + "\",\"url\":\"https://example.com/" +
                std::to_string(i + 1) + "\"}";
    }
    return "{\"apps\":[" + apps + "]}";
}

// Steps frames (which pump HTTP) until the refresh is over, for at most ten seconds.
bool settle(Harness& h, const MoreGamesData& d) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
        h.frame();
        if (!d._isRefreshing) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

class Catalogue : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(h.boot()); }
    MoreGamesDataPtr refreshed() {
        auto d = MoreGamesData::create(server.url("/list") + "?app=sugarwhirl&format=json");
        d->refresh();
        EXPECT_TRUE(settle(h, *d));
        return d;
    }
    Harness h;
    CatalogueServer server;
};
}  // namespace

TEST(CatalogueEscapes, BecomeUtf8Bytes) {
    EXPECT_EQ(MoreGamesData::convertEscapes("caf\\u00e9"), "caf\xC3\xA9");
    EXPECT_EQ(MoreGamesData::convertEscapes("\\u0041\\u20AC"), "A\xE2\x82\xAC");
    EXPECT_EQ(MoreGamesData::convertEscapes("\\u12"), "\\u12") << "too short: left alone";
    EXPECT_EQ(MoreGamesData::convertEscapes("\\uZZZZ"), "\\uZZZZ");
    // Surrogate halves are converted one by one, not paired.
    EXPECT_EQ(MoreGamesData::convertEscapes("\\ud83d"), "\xED\xA0\xBD");
}

TEST(CatalogueIconNames, StayInsideTheWritableFolder) {
    EXPECT_EQ(MoreGamesData::iconFileName("http://a.example/i/icon.png?v=2"), "icon.png?v=2");
    for (const char* bad : {"http://a.example/i/", "http://a.example/..", "http://a.example/.",
                            "http://a.example/x\\..\\y.png"})
        EXPECT_FALSE(MoreGamesData::iconFileName(bad)) << bad;
}

TEST_F(Catalogue, ReadyWithEveryIconCachedAndNotFetchedAgain) {
    server.setIcon("a.png");
    server.setIcon("b.png?v=3");
    server.setList(200, kJson, catalogue(server, {"a.png", "b.png?v=3"}));
    auto d = refreshed();
    ASSERT_TRUE(d->isReady());
    EXPECT_FALSE(d->hasError());
    EXPECT_EQ(d->appCount(), 2u);
    std::string icon = (*d->apps())[1]["icon_file"].get<std::string>();
    EXPECT_EQ(icon, h.writable() + "/moregames-icons/b.png?v=3")
        << "the query string is part of the cache name";
    EXPECT_TRUE(std::filesystem::exists(icon));
    EXPECT_TRUE(h.log().contains("More Games is ready, JSON inspect:"));
    // Another run of the game finds the cache and downloads nothing.
    auto again = refreshed();
    EXPECT_TRUE(again->isReady());
    EXPECT_EQ(server.hits("/icons/a.png"), 1);
    EXPECT_EQ(server.hits("/icons/b.png?v=3"), 1);
    EXPECT_EQ(server.hits("/list"), 2) << "the catalogue itself is never cached";
    EXPECT_TRUE(h.log().contains("no download required"));
}

TEST_F(Catalogue, RefusesWrongAnswers) {
    struct Case {
        int status;
        const char* type;
        const char* body;
        const char* line;
    } cases[] = {
        {500, kJson, "{\"apps\":[]}", "non-200 HTTP code error."},
        {200, "APPLICATION/JSON", "{\"apps\":[]}", "not application/json Content-Type error."},
        {200, "text/html", "{\"apps\":[]}", "not application/json Content-Type error."},
        {200, kJson, "{\"apps\":[", "JSON data parse error."},
        {200, kJson, "42", "JSON data parse error."}};
    for (auto& c : cases) {
        h.log().clear();
        server.setList(c.status, c.type, c.body);
        auto d = refreshed();
        EXPECT_FALSE(d->isReady()) << c.line;
        EXPECT_TRUE(d->hasError()) << c.line;
        EXPECT_FALSE(d->getData()) << c.line;
        EXPECT_TRUE(h.log().contains(c.line)) << c.line;
    }
}

TEST_F(Catalogue, AnEmptyListIsReadyAndEscapesReachTheParser) {
    server.setList(200, kJson, "{\"apps\":[],\"title\":\"caf\\u00e9\"}");
    auto d = refreshed();
    EXPECT_TRUE(d->isReady());
    EXPECT_EQ(d->appCount(), 0u);
    EXPECT_EQ((*d->getData())["title"].get<std::string>(), "caf\xC3\xA9");
}

TEST_F(Catalogue, OneFailedIconLeavesItNotReadyAndTheNextRefreshFetchesWhatIsMissing) {
    server.setIcon("ok.png");
    server.setIcon("broken.png", 404);
    server.setList(200, kJson, catalogue(server, {"ok.png", "broken.png"}));
    auto d = refreshed();
    EXPECT_FALSE(d->isReady());
    EXPECT_TRUE(d->hasError());
    EXPECT_TRUE(h.log().contains("download failed for URL " + server.url("/icons/broken.png")));
    EXPECT_FALSE(std::filesystem::exists(h.writable() + "/moregames-icons/broken.png"))
        << "no error page in the cache";
    server.setIcon("broken.png", 200);
    d->refresh();
    ASSERT_TRUE(settle(h, *d));
    EXPECT_TRUE(d->isReady());
    EXPECT_EQ(server.hits("/icons/ok.png"), 1);
    EXPECT_EQ(server.hits("/icons/broken.png"), 2);
}

TEST_F(Catalogue, UnsafeIconNamesCountAsFailedDownloads) {
    server.setList(200, kJson,
                   "{\"apps\":[{\"name\":\"x\",\"icon\":\"" + server.url("/icons/..") +
                       "\"},{\"name\":\"y\",\"icon\":\"" + server.url("/icons/") + "\"}]}");
    auto d = refreshed();
    EXPECT_FALSE(d->isReady());
    EXPECT_TRUE(h.log().contains("names no safe cache file"));
    EXPECT_EQ(server.hits("/icons/.."), 0);
}

TEST_F(Catalogue, ARefreshWhileOneRunsIsIgnoredAndTheWalkStopsAtAnAppWithoutIcon) {
    server.setIcon("a.png");
    server.setList(200, kJson,
                   "{\"apps\":[{\"name\":\"a\",\"icon\":\"" + server.url("/icons/a.png") +
                       "\"},{\"name\":\"no icon\"},{\"name\":\"c\",\"icon\":\"" +
                       server.url("/icons/c.png") + "\"}]}");
    auto d = MoreGamesData::create(server.url("/list"));
    d->refresh();
    d->refresh();
    EXPECT_TRUE(h.log().contains("More Games is already fetching data."));
    ASSERT_TRUE(settle(h, *d));
    EXPECT_TRUE(d->isReady());
    EXPECT_EQ(server.hits("/list"), 1);
    EXPECT_EQ(server.hits("/icons/c.png"), 0) << "apps after one without an icon are not walked";
}

TEST_F(Catalogue, ADeadServerEndsInError) {
    auto d = MoreGamesData::create("http://127.0.0.1:9/list");
    d->refresh();
    ASSERT_TRUE(settle(h, *d));
    EXPECT_TRUE(d->hasError());
    EXPECT_TRUE(h.log().contains("More Games HTTP code: 0"));
}

TEST_F(Catalogue, OversizedAnswersAreRefused) {
    // An icon over 2 MB is no icon: refused, nothing cached, the catalogue not ready.
    server.setIcon("huge.png", 200, std::string(2 * 1024 * 1024 + 10, 'x'));
    server.setList(200, kJson, catalogue(server, {"huge.png"}));
    auto d = refreshed();
    EXPECT_FALSE(d->isReady());
    EXPECT_FALSE(std::filesystem::exists(h.writable() + "/moregames-icons/huge.png"));
}

// A failing catalogue used to cost a lot of data: the 5 MB body limit let a hostile server
// send megabytes at every 3 s check. What 200 apps need is a few hundred KB: a 1 MB body is
// refused by the HTTP layer before it is parsed.
TEST_F(Catalogue, ACatalogueBodyLargerThanTwoHundredAppsNeedIsRefused) {
    server.setIcon("a.png");
    std::string apps = catalogue(server, std::vector<std::string>(200, "a.png"));
    server.setList(
        200, kJson,
        apps.substr(0, apps.size() - 1) + ",\"pad\":\"" + std::string(1024 * 1024, 'x') + "\"}");
    auto big = refreshed();
    EXPECT_FALSE(big->isReady());
    EXPECT_TRUE(h.log().contains("More Games HTTP code: 0"));
    EXPECT_TRUE(h.log().contains("body larger than"));
    EXPECT_EQ(server.hits("/icons/a.png"), 0);
    // Two hundred ordinary apps fit.
    server.setList(200, kJson, apps);
    EXPECT_TRUE(refreshed()->isReady());
}

// A large catalogue crashed the game at launch: 40,000 apps whose icons were refused (or
// already cached) were walked by a call nested once per app until the stack ran out. The
// list is cut to its first 200 apps, with a log line, and walked in a loop.
TEST_F(Catalogue, AHugeCatalogueIsCutToTwoHundredAppsAndWalkedWithoutCrashing) {
    std::string apps;
    for (int i = 0; i < 40000; ++i) apps += i ? ",{\"icon\":\"\"}" : "{\"icon\":\"\"}";
    server.setList(200, kJson, "{\"apps\":[" + apps + "]}");
    auto d = refreshed();
    EXPECT_EQ(d->appCount(), 200u);
    EXPECT_TRUE(h.log().contains(
        "More Games catalogue lists 40000 apps: showing the first 200, 39800 dropped."));
    EXPECT_EQ(h.log().count("names no safe cache file"), 200);
    EXPECT_TRUE(d->hasError());
}

// The icon cache shared the writable folder with the game's files, so a catalogue could
// name an icon "screenshot.jpg" and take the player's picture for its icon (or overwrite
// it). Icons live in their own folder.
TEST_F(Catalogue, IconsAreCachedInTheirOwnFolderApartFromTheGamesFiles) {
    std::ofstream(h.writable() + "/screenshot.jpg") << "the player's picture";
    server.setIcon("screenshot.jpg", 200, "ICON");
    server.setList(200, kJson, catalogue(server, {"screenshot.jpg"}));
    auto d = refreshed();
    ASSERT_TRUE(d->isReady());
    EXPECT_EQ((*d->apps())[0]["icon_file"].get<std::string>(),
              h.writable() + "/moregames-icons/screenshot.jpg");
    EXPECT_EQ(server.hits("/icons/screenshot.jpg"), 1)
        << "the game's file is not taken for a cached icon";
    std::ifstream in(h.writable() + "/screenshot.jpg");
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "the player's picture");
}

namespace {
// A more-games button on screen, and game time stepped a second at a time with every
// refresh it starts settled in between, as the running game would see it.
class CatalogueButton : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(h.boot([this] { return testing_support::blankSceneWithRoot(root); }));
    }
    void show(const MoreGamesDataPtr& d) {
        button = MoreGamesUI::createButton(d, false);
        root->addChild(button, 5);
    }
    void play(const MoreGamesData& d, int seconds) {
        for (int i = 0; i < seconds; ++i) {
            h.advance(1);
            settle(h, d);
        }
    }
    Harness h;
    CatalogueServer server;
    LayerPtr root;
    MoreGamesButtonPtr button;
};

// A picture file's header claiming w x h, and nothing to decode: a few dozen bytes.
std::string claimedPng(unsigned w, unsigned h) {
    auto be32 = [](unsigned v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(w) + be32(h) +
           std::string("\x08\x06\x00\x00\x00", 5) + be32(0) + be32(0) + "IEND" + be32(0);
}
}  // namespace

// A failing catalogue was fetched again at every 3 s check. The checks go on every 3 s, but
// failed refreshes wait 3, 6, 12, 24, 48 s, then a minute, before the next one.
TEST_F(CatalogueButton, FailedRefreshesBackOffWhileTheChecksGoOn) {
    server.setList(500, kJson, "{}");
    auto d = MoreGamesData::create(server.url("/list"));
    d->refresh();
    ASSERT_TRUE(settle(h, *d));
    show(d);
    play(*d, 90);
    EXPECT_GE(h.log().count("check More Games data ready -- false"), 29)
        << "readiness is still checked every 3 s";
    // At 0, 3, 9, 21, 45 and 93 s: five in the first 90 s instead of thirty.
    EXPECT_GE(server.hits("/list"), 4);
    EXPECT_LE(server.hits("/list"), 6);
    EXPECT_TRUE(h.log().contains("More Games will not fetch again for 48 s (5 failed in a row)."));
    // Once the server answers, the next due refresh makes it ready and the wait starts over.
    server.setList(200, kJson, "{\"apps\":[]}");
    play(*d, 61);
    EXPECT_TRUE(d->isReady());
    EXPECT_EQ(d->_failedRefreshes, 0);
}

// A 69-byte icon claiming 30000 x 30000 pixels passed the byte limit and was decoded (3.6 GB)
// at every 5 s step of the icon rotation. It is refused by its header, once for the run.
TEST_F(CatalogueButton, AnIconClaimingAHugePictureIsRefusedOnceForTheRun) {
    server.setIcon("huge.png", 200, claimedPng(30000, 30000));
    server.setList(200, kJson, catalogue(server, {"huge.png"}));
    auto d = MoreGamesData::create(server.url("/list"));
    d->refresh();
    ASSERT_TRUE(settle(h, *d));
    ASSERT_TRUE(d->isReady()) << "the bytes are few: the download itself is fine";
    show(d);
    play(*d, 25);
    EXPECT_EQ(h.log().count("claims 30000x30000 pixels"), 1);
    EXPECT_EQ(button->currentApp, 1) << "the rotation went on";
}

// Started without a catalogue address the player logged a failed request every 3 s. Now it
// says so once and sends nothing, and fetches once an address is set.
TEST(CatalogueWithoutAddress, SaysSoOnceThenWaitsQuietlyForAnAddress) {
    native::settings::clear();
    Harness h("iphone5");
    ASSERT_TRUE(h.boot(startup::firstSceneFactory()));
    h.advance(20);  // the home screen's more-games button checks all the while
    EXPECT_EQ(h.log().count("no catalogue address is set"), 1);
    EXPECT_EQ(h.log().count("HTTP"), 0);
    EXPECT_EQ(h.log().count("check More Games data ready"), 0);
    ASSERT_TRUE(G::moreGamesData);
    EXPECT_FALSE(G::moreGamesData->hasAddress());

    CatalogueServer server;
    server.setList(200, kJson, "{\"apps\":[]}");
    native::settings::set("moregames.url", server.url("/list"));
    G::moreGamesData->refresh();
    EXPECT_TRUE(settle(h, *G::moreGamesData));
    EXPECT_TRUE(G::moreGamesData->isReady());
    EXPECT_EQ(h.log().count("no catalogue address is set"), 1);
    native::settings::clear();
}
