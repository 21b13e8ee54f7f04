/*
 * Checks which addresses the game agrees to open and how an accepted one is handed to an outside
 * program. One list of refused addresses feeds both the bare check and the opening call, so the
 * two can't drift apart. For the opening call a small shell script stands in as the opener and
 * records its arguments in a temporary folder. The opener runs on its own, so the tests poll for
 * its record and then for the end of the child process.
 */
#include "native/io/url_open.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "io_test_support.h"

namespace {

using io_test::LogCapture;
using io_test::TempFolder;
using namespace std::chrono_literals;

// In groups: other schemes, web addresses whose host is empty (also behind a port, a user name or
// brackets), blanks and control characters inside or in front, and a scheme that merely begins
// like a web one.
const char* const kRefused[] = {
    "file:///etc/passwd",
    "javascript:alert(1)",
    "itms-apps://itunes.apple.com/app/id123",
    "mailto:someone@example.com",
    "",
    "http://",
    "https:///path/only",
    "http://:8080/no-host",
    "http://user@/no-host",
    "http://[]/empty-v6",
    "http://exa mple.com/",
    "http://example.com/a b",
    "http://example.com/\n",
    "http://example.com/\t",
    "http://example.com/\x7f",
    " http://example.com/",
    "httpx://example.com/",
};

TEST(UrlOpen, OnlyWebAddressesWithAHostAreOpenable) {
    for (const char* url :
         {"http://example.com", "HTTPS://Example.com/path", "Http://127.0.0.1:8080/x?a=1&b=2#top",
          "https://user@host/", "http://[::1]:80/"}) {
        EXPECT_TRUE(native::isOpenableUrl(url)) << url;
    }
    for (const char* url : kRefused) EXPECT_FALSE(native::isOpenableUrl(url)) << url;
}

// Ids of this process's child processes, zombies included.
std::vector<int> childProcesses() {
    std::vector<int> children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream in(entry.path() / "stat");
        std::string stat;
        if (!std::getline(in, stat)) continue;
        // The program name stands in brackets and may itself hold blanks and brackets, so the
        // fields are read after the last closing one: from "12 (a) b) S 7" come the state S and
        // the parent 7.
        const auto close = stat.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(stat.substr(close + 1));
        std::string state;
        int parent = 0;
        rest >> state >> parent;
        // The parent is compared before the name is converted. The entries self and thread-self
        // have a stat too, but it describes this process, whose parent is another, so stoi isn't
        // reached for them.
        if (parent == getpid()) children.push_back(std::stoi(entry.path().filename().string()));
    }
    return children;
}

class UrlOpenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        script = folder.path() + "/opener.sh";
        // Writes its argument count, then each argument on a line, into a file of its own.
        io_test::writeFile(script,
                           "#!/bin/sh\n"
                           "out=" +
                               folder.path() +
                               "/argv-$$\n"
                               "{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } "
                               "> \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n");
        chmod(script.c_str(), 0755);
        native::setUrlOpenerProgram(script);
    }
    // The opener setting lives outside the fixture, so without this the script's path would stay
    // in force for later tests.
    void TearDown() override { native::setUrlOpenerProgram(""); }

    std::vector<std::string> records() const {
        std::vector<std::string> found;
        for (const auto& name : folder.names()) {
            // The script writes under a .tmp name and renames the file when it is complete.
            // Skipping that name means a record is seen whole or not at all.
            if (name.starts_with("argv-") && !name.ends_with(".tmp")) {
                found.push_back(io_test::readFile(folder.path() + "/" + name));
            }
        }
        return found;
    }

    bool waitFor(const std::function<bool()>& condition) {
        for (int i = 0; i < 1000; ++i) {
            if (condition()) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    TempFolder folder;
    std::string script;
};

TEST_F(UrlOpenerTest, AddressArrivesAsOneUnchangedArgumentAndTheOpenerIsReaped) {
    // Every character here means something to a shell; none of it may be interpreted.
    const std::string url = "https://example.com/p;x=$(id)`id`|a?q=1&r='2'&s=\"3\"#top";
    ASSERT_TRUE(native::isOpenableUrl(url));
    ASSERT_TRUE(native::openUrlWithSystem(url));
    ASSERT_TRUE(waitFor([&] { return !records().empty(); }));
    EXPECT_EQ(records(), std::vector<std::string>{"1\n" + url + "\n"});
    EXPECT_TRUE(waitFor([] { return childProcesses().empty(); })) << "opener left as a zombie";
}

TEST_F(UrlOpenerTest, RefusedAddressesStartNothing) {
    for (const char* url : kRefused) {
        LogCapture log;
        EXPECT_FALSE(native::openUrlWithSystem(url)) << url;
        EXPECT_TRUE(log.has({"openURL refused", url})) << log.dump();
    }
    // An allowed address opened afterwards is the only one the opener ever saw.
    ASSERT_TRUE(native::openUrlWithSystem("http://example.com/after"));
    ASSERT_TRUE(waitFor([&] { return !records().empty(); }));
    // Waits until no child is left before the records are read again, so an opener wrongly started
    // for a refused address has had time to leave its record.
    EXPECT_TRUE(waitFor([] { return childProcesses().empty(); }));
    EXPECT_EQ(records(), std::vector<std::string>{"1\nhttp://example.com/after\n"});
}

TEST_F(UrlOpenerTest, MissingOpenerProgramIsReportedAsFailure) {
    // Replaces the script from SetUp. The failure to start must be known before the call returns,
    // since its result is checked at once.
    native::setUrlOpenerProgram(folder.path() + "/no-such-opener");
    LogCapture log;
    EXPECT_FALSE(native::openUrlWithSystem("https://example.com/"));
    EXPECT_TRUE(log.has({"https://example.com/", "cannot start", "no-such-opener"})) << log.dump();
}

}  // namespace
