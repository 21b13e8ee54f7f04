/*
 * Runs the HTTP client against a real local server that lives on its own thread for the whole
 * suite. Requests make progress while the test thread pumps, and their call-backs write into
 * Outcome records that also note in which pump they ran. Most plain cases go through fetch, which
 * drops its own pointer, pumps until the answer comes and checks call count and lifetime. Cases
 * about cancelling or timing hold the server's answer behind a gate instead. Every test gets a
 * fresh folder and configuration, and shuts the client down at its end.
 */
#include "native/io/http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <thread>

#include "io_test_support.h"

namespace {

using io_test::LogCapture;
using io_test::TempFolder;
using namespace std::chrono_literals;

// True only while pumpHttp is on the stack, which lets a recorder tell a call-back made from a
// pump from one made directly inside httpGet. It can't tell them apart when httpGet is itself
// called from a call-back; the pump number serves there.
bool insidePump = false;
int pumpCount = 0;

void pumpOnce() {
    insidePump = true;
    ++pumpCount;
    native::pumpHttp();
    insidePump = false;
}

// Pumps until the condition holds, with a generous bound so a broken build fails instead of
// hanging. The short sleep only keeps the loop from spinning.
bool pumpUntil(const std::function<bool()>& condition, std::chrono::seconds bound = 10s) {
    // The steady clock keeps the bound right when the system time is changed. The default of 10 s
    // is longer than the gate's 5 s limit and the 1 s time-out used below, so those run out first.
    const auto end = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < end) {
        pumpOnce();
        if (condition()) return true;
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

// A status of -1 means that no call-back has come yet, which stays distinct from the 0 that
// reports a failed request.
struct Outcome {
    int calls = 0;
    int status = -1;
    std::string headers;
    std::string body;
    bool ranOutsidePump = false;
    int pump = 0;  // the pump that ran the call-back
};

// The returned call-back holds a reference, so the Outcome must outlive the request or the request
// must be cancelled first. Repeated calls overwrite the answer but add to the count, and
// ranOutsidePump stays set once it is true.
native::HttpRequest::Done recordInto(Outcome& out) {
    return [&out](int status, const std::string& headers, const std::string& body) {
        ++out.calls;
        out.status = status;
        out.headers = headers;
        out.body = body;
        if (!insidePump) out.ranOutsidePump = true;
        out.pump = pumpCount;
    };
}

// Holds handlers until the test lets them go; each opening frees everyone waiting so far.
class Gate {
  public:
    void waitOpen() {
        std::unique_lock lock(mutex_);
        // Each waiter remembers the generation it arrived in and leaves when the number changes.
        // One that arrives at 3 is freed by the opening that makes it 4, while one arriving after
        // that waits for 5. The 5 s limit lets a handler finish even if no opening follows.
        const int generation = generation_;
        opened_.wait_for(lock, 5s, [&] { return generation_ != generation; });
    }
    void open() {
        std::lock_guard lock(mutex_);
        ++generation_;
        opened_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable opened_;
    int generation_ = 0;
};

// Gives 256 bytes per repeat, so 1000 repeats make 256000. Zero bytes and line ends are among
// them, which would expose a body treated as a C string or as text.
std::string allByteValues(std::size_t repeats) {
    std::string bytes;
    for (std::size_t r = 0; r < repeats; ++r) {
        for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
    }
    return bytes;
}

// Binding to port 0 makes the system choose a free port, and getsockname reads back which one. The
// socket never listens and is closed at once, so a connection to that port is expected to be
// refused.
int closedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

class HttpTest : public ::testing::Test {
  protected:
    static inline std::unique_ptr<httplib::Server> server;
    static inline std::thread serverThread;
    static inline int port = 0;
    static inline Gate gate;
    // The counters are atomic because the server's threads raise them while the test thread reads
    // them.
    static inline std::atomic<int> holdHits{0};
    static inline std::atomic<int> served{0};
    static inline const std::string binary = allByteValues(1000);
    // Used both for the bodies served and for the limits around them: 4999 must refuse such a body
    // and 5000 must let it pass.
    static constexpr std::size_t kBigBody = 5000;

    // The order matters: routes are added before the server listens, binding comes first so that
    // the port is known, and only then does the thread enter the blocking listen call.
    static void SetUpTestSuite() {
        server = std::make_unique<httplib::Server>();
        server->Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("status " + req.matches[1].str(),
                            res.status == 200 ? "application/json; charset=utf-8" : "text/plain");
            ++served;
        });
        server->Get("/binary", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(binary, "image/png");
            ++served;
        });
        // The body "moved" and the headers of this answer must not reach a call-back; the client
        // has to follow on to /status/200.
        server->Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/status/200");
            res.set_content("moved", "text/plain");
        });
        server->Get("/hold", [](const httplib::Request&, httplib::Response& res) {
            // Counted before the wait, so a test can see that its request has reached the server
            // and is still without an answer.
            ++holdHits;
            gate.waitOpen();
            res.set_content("late", "text/plain");
        });
        server->Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kBigBody, 'x'), "text/plain");
        });
        server->Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // A chunked answer announces no length, so the client can notice an oversized body
            // only by counting what arrives. Ten pieces of 500 bytes make up the 5000.
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                const std::string piece(500, 'y');
                for (std::size_t sent = 0; sent < kBigBody; sent += piece.size()) {
                    if (!sink.write(piece.data(), piece.size())) return false;
                }
                sink.done();
                return true;
            });
        });
        port = server->bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        serverThread = std::thread([] { server->listen_after_bind(); });
        // Polls for at most 5 s, 1000 times 5 ms, so that no test connects before the server
        // accepts.
        for (int i = 0; i < 1000 && !server->is_running(); ++i) std::this_thread::sleep_for(5ms);
        ASSERT_TRUE(server->is_running());
    }

    static void TearDownTestSuite() {
        // Handlers still held are freed first, since stopping waits for work in progress. The
        // thread is joined before the server it uses is destroyed.
        gate.open();
        server->stop();
        serverThread.join();
        server.reset();
    }

    void SetUp() override { configure(); }

    void TearDown() override {
        // Cancelling comes before the gate opens, so a late answer can't call back into Outcome
        // records of a test that has already returned.
        native::shutdownHttp();
        gate.open();
    }

    void configure(long totalTimeout = 30, std::size_t maxBody = 5 * 1024 * 1024) {
        native::HttpSettings settings;
        settings.totalTimeoutSeconds = totalTimeout;
        settings.maxBodyBytes = maxBody;
        settings.writableFolder = folder.path();
        native::configureHttp(settings);
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // Fetches with the caller's pointer dropped at once, so the library alone keeps the
    // request alive; checks the call-back ran exactly once, only in a pump, and nothing leaks.
    Outcome fetch(const std::string& address, bool save = false, const std::string& name = "") {
        Outcome out;
        // Watches the request without keeping it alive, which is how the end of the function can
        // tell whether the library let go of it.
        std::weak_ptr<native::HttpRequest> weak;
        {
            auto request = native::HttpRequest::create();
            weak = request;
            request->httpGet(address, recordInto(out), save, name);
        }
        // Holds for addresses refused at once too: even an immediate failure has to wait for a
        // pump.
        EXPECT_EQ(out.calls, 0) << "call-back ran inside httpGet";
        EXPECT_TRUE(pumpUntil([&] { return out.calls > 0; })) << address;
        pumpUntil([] { return native::pendingHttpRequests() == 0; });
        // One more pump after the queue is empty gives a wrongly repeated call-back the chance to
        // show up in the count.
        pumpOnce();
        EXPECT_EQ(out.calls, 1) << address;
        EXPECT_FALSE(out.ranOutsidePump);
        EXPECT_TRUE(weak.expired()) << "request kept alive after its call-back";
        return out;
    }

    TempFolder folder;
};

struct StatusCase {
    std::string path;
    int status;
    std::string contentTypeLine;
    std::string body;
};

TEST_F(HttpTest, StatusHeadersAndBodyOfTheFinalResponseReachTheCallback) {
    const StatusCase cases[] = {
        {"/status/200", 200, "Content-Type: application/json; charset=utf-8\r\n", "status 200"},
        {"/status/404", 404, "Content-Type: text/plain\r\n", "status 404"},
        {"/status/500", 500, "Content-Type: text/plain\r\n", "status 500"},
        {"/redirect", 200, "Content-Type: application/json; charset=utf-8\r\n", "status 200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const Outcome out = fetch(url(c.path));
        EXPECT_EQ(out.status, c.status);
        EXPECT_EQ(out.body, c.body);
        // rfind with position 0 matches only at the very start, so the status line must come
        // first. For /redirect this also shows that the block belongs to the final 200 answer.
        EXPECT_EQ(out.headers.rfind("HTTP/1.1 " + std::to_string(c.status), 0), 0u) << out.headers;
        EXPECT_NE(out.headers.find(c.contentTypeLine), std::string::npos) << out.headers;
        EXPECT_EQ(out.headers.find("Location:"), std::string::npos) << "redirect headers kept";
        EXPECT_TRUE(out.headers.ends_with("\r\n\r\n"));
    }
}

TEST_F(HttpTest, BinaryBodyArrivesIntact) {
    const Outcome out = fetch(url("/binary"));
    EXPECT_EQ(out.status, 200);
    EXPECT_EQ(out.body.size(), binary.size());
    // Compared inside EXPECT_TRUE so that a mismatch does not print 256000 bytes of binary data.
    EXPECT_TRUE(out.body == binary);
}

TEST_F(HttpTest, SavedBodyLandsUnderItsNameWithNoTemporaryFileLeft) {
    // The name looks like the tail of an address with a query, and must be used exactly as given.
    const std::string name = "icon.png?v=2";
    io_test::writeFile(folder.path() + "/" + name, "stale");  // a cached file gets replaced
    const Outcome out = fetch(url("/binary"), true, name);
    EXPECT_EQ(out.status, 200);
    // For a saved request the body argument carries the path of the file, not its content.
    EXPECT_EQ(out.body, folder.path() + "/" + name);
    EXPECT_TRUE(io_test::readFile(out.body) == binary);
    EXPECT_EQ(folder.names(), std::set<std::string>{name});
}

TEST_F(HttpTest, SavingAnErrorAnswerKeepsItsStatusButWritesNothing) {
    const Outcome out = fetch(url("/status/404"), true, "missing.png");
    EXPECT_EQ(out.status, 404);
    EXPECT_EQ(out.body, "");
    EXPECT_TRUE(folder.names().empty());
}

TEST_F(HttpTest, UnsafeFileNamesAreRefusedBeforeAnyFetch) {
    TempFolder outer;
    // The cache folder sits inside another watched folder, so a file written through
    // "../escape.png" would turn up in the outer listing.
    const std::string cache = outer.path() + "/cache";
    std::filesystem::create_directory(cache);
    native::HttpSettings settings;
    settings.writableFolder = cache;
    native::configureHttp(settings);
    // The last name is built with its length of 8, because a plain literal would end at the zero
    // byte and arrive as the harmless "nul".
    const std::string names[] = {"",        ".",         "..",       "../escape.png",
                                 "a/b.png", "/etc/evil", "a\\b.png", std::string("nul\0.png", 8)};
    // The /binary handler raises this count, so an unchanged value proves that the refusal came
    // before the server was asked.
    const int servedBefore = served;
    for (const auto& name : names) {
        SCOPED_TRACE("name: " + name);
        LogCapture log;
        const Outcome out = fetch(url("/binary"), true, name);
        EXPECT_EQ(out.status, 0);
        EXPECT_EQ(out.headers, "");
        EXPECT_EQ(out.body, "");
        EXPECT_TRUE(log.has({url("/binary"), "unsafe file name"})) << log.dump();
    }
    EXPECT_EQ(served, servedBefore);
    EXPECT_TRUE(TempFolder::namesIn(cache).empty());
    EXPECT_EQ(outer.names(), std::set<std::string>{"cache"});
}

struct FailureCase {
    std::string address;
    std::string reason;  // a piece of the log line besides the address
};

TEST_F(HttpTest, FailuresGiveStatusZeroAndALogLineNamingTheAddress) {
    const std::string closed = "http://127.0.0.1:" + std::to_string(closedPort()) + "/x";
    // The piece "onnect" leaves out the first letter so that it matches the word with either a
    // capital or a small one.
    const FailureCase cases[] = {
        {closed, "onnect"},
        {"ftp://127.0.0.1/file", "only http and https"},
        {"file:///etc/passwd", "only http and https"},
        {"not an address", "only http and https"},
        {"", "only http and https"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        LogCapture log;
        const Outcome out = fetch(c.address);
        EXPECT_EQ(out.status, 0);
        EXPECT_EQ(out.headers, "");
        EXPECT_EQ(out.body, "");
        EXPECT_TRUE(log.has({"HTTP GET " + c.address + " failed", c.reason})) << log.dump();
    }
}

TEST_F(HttpTest, SlowAnswerRunsIntoTheTotalTimeOut) {
    // The client gives up after 1 s, well before the held handler's own 5 s limit could produce an
    // answer.
    configure(1);
    LogCapture log;
    const Outcome out = fetch(url("/hold"));
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.body, "");
    EXPECT_TRUE(log.has({url("/hold"), "timed out"})) << log.dump();
}

TEST_F(HttpTest, SaveThatCannotBeWrittenFailsAndLeavesNoTemporaryFile) {
    // Two ways to fail: a folder can't be created below a plain file, and a finished download
    // can't be renamed onto an existing directory. The second gets as far as a temporary file,
    // which must be cleaned up.
    io_test::writeFile(folder.path() + "/plain", "not a folder");
    std::filesystem::create_directory(folder.path() + "/taken.png");  // the rename must fail
    const std::pair<std::string, std::string> cases[] = {
        {folder.path() + "/plain/cache", "icon.png"},
        {folder.path(), "taken.png"},
    };
    for (const auto& [writable, name] : cases) {
        SCOPED_TRACE(writable + " / " + name);
        native::HttpSettings settings;
        settings.writableFolder = writable;
        native::configureHttp(settings);
        LogCapture log;
        const Outcome out = fetch(url("/binary"), true, name);
        EXPECT_EQ(out.status, 0);
        EXPECT_EQ(out.body, "");
        EXPECT_TRUE(log.has({url("/binary"), "cannot write"})) << log.dump();
        EXPECT_EQ(folder.names(), (std::set<std::string>{"plain", "taken.png"}));
    }
}

TEST_F(HttpTest, BodiesOverTheLimitAreRefusedAndLeaveNoFile) {
    configure(30, kBigBody - 1);
    // Covers a length known from the headers and one found out while reading, each both in memory
    // and saved, since the limit has to hold on all four paths.
    for (const std::string path : {"/big", "/big-chunked"}) {
        for (const bool save : {false, true}) {
            SCOPED_TRACE(path + (save ? " saved" : " in memory"));
            LogCapture log;
            const Outcome out = fetch(url(path), save, "big.txt");
            EXPECT_EQ(out.status, 0);
            EXPECT_EQ(out.body, "");
            EXPECT_TRUE(log.has({url(path), "body larger than"})) << log.dump();
            EXPECT_TRUE(folder.names().empty());
        }
    }
    configure(30, kBigBody);  // exactly at the limit still passes
    EXPECT_EQ(fetch(url("/big")).body.size(), kBigBody);
}

TEST_F(HttpTest, ReleasedRequestsNeverCallBack) {
    struct ReleaseCase {
        std::string address;
        bool waitForServer;
    };
    // The first request is released while the server is working on it, the second while it is
    // still queued and no pump has seen it.
    const ReleaseCase cases[] = {{url("/hold"), true}, {"ftp://127.0.0.1/queued", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        Outcome released;
        std::weak_ptr<native::HttpRequest> weak;
        {
            auto request = native::HttpRequest::create();
            weak = request;
            const int hitsBefore = holdHits;
            request->httpGet(c.address, recordInto(released), true, "held.txt");
            if (c.waitForServer) {
                ASSERT_TRUE(pumpUntil([&] { return holdHits > hitsBefore; }));
            }
            request->release();
            // A second release has to do nothing.
            request->release();
            EXPECT_EQ(native::pendingHttpRequests(), 0u);
        }
        EXPECT_TRUE(weak.expired());
        // Lets the held handler send its answer now, so that there is something late which could
        // wrongly reach the released call-back.
        gate.open();
        // A later request completing shows the pumps ran well past the released one.
        EXPECT_EQ(fetch(url("/status/200")).status, 200);
        EXPECT_EQ(released.calls, 0);
        EXPECT_TRUE(folder.names().empty());
    }
}

TEST_F(HttpTest, ReleaseInsideTheCallbackAndChainedRequestsAreSafe) {
    Outcome first;
    Outcome second;
    Outcome refused;
    // The call-backs capture their own requests, which makes an ownership circle. These pointers
    // expire only if the library drops each call-back once it has run.
    std::weak_ptr<native::HttpRequest> weakFirst;
    std::weak_ptr<native::HttpRequest> weakSecond;
    {
        auto request = native::HttpRequest::create();
        weakFirst = request;
        // Captures its own request, as the game's call-backs do, then releases it twice.
        request->httpGet(url("/status/200"), [&, request](int status, const std::string& headers,
                                                          const std::string& body) {
            recordInto(first)(status, headers, body);
            request->release();
            request->release();
            auto next = native::HttpRequest::create();
            weakSecond = next;
            next->httpGet(url("/binary"),
                          [&, next](int s, const std::string& h, const std::string& b) {
                              recordInto(second)(s, h, b);
                              next->release();
                          });
            // Fails at once, yet its call-back still waits for a later pump.
            native::HttpRequest::create()->httpGet("ftp://127.0.0.1/chained", recordInto(refused));
        });
    }
    ASSERT_TRUE(pumpUntil([&] { return second.calls > 0 && refused.calls > 0; }));
    pumpOnce();
    EXPECT_EQ(refused.calls, 1);
    // The refused request starts inside the first one's pump, where insidePump is already true.
    // Only the pump number shows the delay: if the first ran in pump 7, this one must run in 8 or
    // later.
    EXPECT_GT(refused.pump, first.pump);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(second.calls, 1);
    EXPECT_TRUE(second.body == binary);
    EXPECT_FALSE(first.ranOutsidePump || second.ranOutsidePump);
    EXPECT_TRUE(weakFirst.expired());
    EXPECT_TRUE(weakSecond.expired());
}

TEST_F(HttpTest, CallbackWaitsForThePumpEvenWhenTheAnswerIsIn) {
    Outcome out;
    auto request = native::HttpRequest::create();
    const int hitsBefore = holdHits;
    request->httpGet(url("/hold"), recordInto(out));
    ASSERT_TRUE(pumpUntil([&] { return holdHits > hitsBefore; }));
    gate.open();
    std::this_thread::sleep_for(200ms);  // lets the answer reach the socket; nothing pumps now
    EXPECT_EQ(out.calls, 0);
    // A request counts as pending until its call-back has run, not merely until the server has
    // answered.
    EXPECT_EQ(native::pendingHttpRequests(), 1u);
    ASSERT_TRUE(pumpUntil([&] { return out.calls > 0; }));
    EXPECT_FALSE(out.ranOutsidePump);
    EXPECT_EQ(out.status, 200);
    EXPECT_EQ(out.body, "late");
    EXPECT_EQ(native::pendingHttpRequests(), 0u);
}

TEST_F(HttpTest, ShutdownCancelsEverythingAndLaterRequestsStillWork) {
    Outcome held;
    Outcome queued;
    const int hitsBefore = holdHits;
    native::HttpRequest::create()->httpGet(url("/hold"), recordInto(held), true, "held.txt");
    ASSERT_TRUE(pumpUntil([&] { return holdHits > hitsBefore; }));
    native::HttpRequest::create()->httpGet("ftp://127.0.0.1/q", recordInto(queued));
    // One request is waiting on the server and the other has not been pumped since it was made;
    // shutdown has to drop both without calling back.
    EXPECT_EQ(native::pendingHttpRequests(), 2u);
    native::shutdownHttp();
    EXPECT_EQ(native::pendingHttpRequests(), 0u);
    gate.open();
    EXPECT_EQ(fetch(url("/status/200")).status, 200);
    EXPECT_EQ(held.calls + queued.calls, 0);
    EXPECT_TRUE(folder.names().empty());
}

TEST_F(HttpTest, ASecondGetOnABusyRequestIsRefusedWithoutDisturbingTheFirst) {
    Outcome first;
    Outcome second;
    auto request = native::HttpRequest::create();
    request->httpGet(url("/status/200"), recordInto(first));
    request->httpGet(url("/binary"), recordInto(second));
    ASSERT_TRUE(pumpUntil([&] { return first.calls > 0 && second.calls > 0; }));
    EXPECT_EQ(first.status, 200);
    // The refusal is reported through the second call-back with status 0, and the first request
    // still gets its own 200.
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(native::pendingHttpRequests(), 0u);
    request->httpGet(url("/status/404"), recordInto(second));  // free again once answered
    // The record already holds one call from the refusal, so the wait is for a second one.
    ASSERT_TRUE(pumpUntil([&] { return second.calls > 1; }));
    EXPECT_EQ(second.status, 404);
}

}  // namespace
