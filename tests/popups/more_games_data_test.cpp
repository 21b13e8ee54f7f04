// The more-games catalogue against a real HTTP server on the loopback address.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "native/io/http.h"
#include "popups/more_games_data.h"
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
        apps += "{\"name\":\"Game " + std::to_string(i + 1) + "\",\"icon\":\"" + s.url("/icons/" + icons[i]) +
                "\",\"url\":\"https://example.com/" + std::to_string(i + 1) + "\"}";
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
    EXPECT_EQ(icon, h.writable() + "/b.png?v=3") << "the query string is part of the cache name";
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
    } cases[] = {{500, kJson, "{\"apps\":[]}", "non-200 HTTP code error."},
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
    EXPECT_FALSE(std::filesystem::exists(h.writable() + "/broken.png")) << "no error page in the cache";
    server.setIcon("broken.png", 200);
    d->refresh();
    ASSERT_TRUE(settle(h, *d));
    EXPECT_TRUE(d->isReady());
    EXPECT_EQ(server.hits("/icons/ok.png"), 1);
    EXPECT_EQ(server.hits("/icons/broken.png"), 2);
}

TEST_F(Catalogue, UnsafeIconNamesCountAsFailedDownloads) {
    server.setList(200, kJson,
                   "{\"apps\":[{\"name\":\"x\",\"icon\":\"" + server.url("/icons/..") + "\"},{\"name\":\"y\",\"icon\":\"" +
                       server.url("/icons/") + "\"}]}");
    auto d = refreshed();
    EXPECT_FALSE(d->isReady());
    EXPECT_TRUE(h.log().contains("names no safe cache file"));
    EXPECT_EQ(server.hits("/icons/.."), 0);
}

TEST_F(Catalogue, ARefreshWhileOneRunsIsIgnoredAndTheWalkStopsAtAnAppWithoutIcon) {
    server.setIcon("a.png");
    server.setList(200, kJson,
                   "{\"apps\":[{\"name\":\"a\",\"icon\":\"" + server.url("/icons/a.png") +
                       "\"},{\"name\":\"no icon\"},{\"name\":\"c\",\"icon\":\"" + server.url("/icons/c.png") + "\"}]}");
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
    EXPECT_FALSE(std::filesystem::exists(h.writable() + "/huge.png"));
    // A catalogue body over 5 MB is refused by the HTTP layer before it is parsed.
    server.setList(200, kJson, "{\"apps\":[]," + std::string(5 * 1024 * 1024, ' ') + "\"x\":1}");
    auto big = refreshed();
    EXPECT_FALSE(big->isReady());
    EXPECT_TRUE(h.log().contains("More Games HTTP code: 0"));
}
