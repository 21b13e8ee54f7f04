// The worker where no thread can run beside the game's (a browser page without shared memory):
// its jobs wait and run on the game's thread between frames, in their order, within a budget.
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/files.h"
#include "engine/worker.h"
#include "engine_fixture.h"

using namespace eng;

namespace {

class WorkerWithoutThreadTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Worker::setThreaded(false);
    }
    void TearDown() override {
        Worker::get().drain();
        Worker::setThreaded(true);
        EngineTest::TearDown();
    }
    std::vector<int> ran;
    Worker::JobPtr job(int n, int millis = 0) {
        return Worker::get().submit([this, n, millis] {
            if (millis) std::this_thread::sleep_for(std::chrono::milliseconds(millis));
            ran.push_back(n);
        });
    }
};

TEST_F(WorkerWithoutThreadTest, JobsWaitForTheNextFrameThenRunInTheirOrder) {
    job(1);
    job(2);
    job(3);
    EXPECT_TRUE(ran.empty()) << "nothing runs while the game's thread is busy";
    EXPECT_EQ(Worker::get().queued(), 3u);
    Director::get().stepFrame();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Worker::get().queued(), 0u);
}

// Between frames, as on the worker's own thread, a job that throws is finished and the jobs
// after it still run: nothing the game's thread runs for the worker can stop a frame.
TEST_F(WorkerWithoutThreadTest, AJobThatThrowsBetweenFramesIsFinishedAndTheOthersRun) {
    bool followed = false;
    auto failing =
        Worker::get().submit([] { throw std::runtime_error("no room"); }, [&] { followed = true; });
    job(2);
    Director::get().stepFrame();
    EXPECT_TRUE(Worker::isDone(failing));
    EXPECT_EQ(ran, (std::vector<int>{2}));
    Worker::get().deliverFinished(false);
    EXPECT_TRUE(followed) << "what follows the job runs all the same";
}

TEST_F(WorkerWithoutThreadTest, AFrameSpendsItsBudgetAndLeavesTheRestForTheNext) {
    // A first job of 10 ms spends a frame's budget of 6 ms alone; the quick ones after it
    // wait for the next frame.
    job(1, 10);
    job(2);
    job(3);
    Director::get().stepFrame();
    EXPECT_EQ(ran, (std::vector<int>{1}));
    Director::get().stepFrame();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    // A job longer than the budget still runs: at least one a frame.
    job(4, 20);
    Worker::get().runBetweenFrames(0.001);
    EXPECT_EQ(ran.back(), 4);
}

TEST_F(WorkerWithoutThreadTest, WaitingForAJobRunsItAtOnceAndItsThenFollowsInOrder) {
    std::vector<std::string> then;
    auto a = Worker::get().submit([this] { ran.push_back(1); }, [&] { then.push_back("a"); });
    auto b = Worker::get().submit([this] { ran.push_back(2); }, [&] { then.push_back("b"); });
    Worker::get().wait(b);
    EXPECT_EQ(ran, (std::vector<int>{2})) << "the job waited for runs first";
    EXPECT_TRUE(Worker::isDone(b));
    EXPECT_FALSE(Worker::isDone(a));
    Worker::get().deliverFinished(false);
    EXPECT_TRUE(then.empty()) << "thens keep their order: a is not done yet";
    Director::get().stepFrame();
    EXPECT_EQ(ran, (std::vector<int>{2, 1}));
    EXPECT_EQ(then, (std::vector<std::string>{"a", "b"}));
}

// A host that fetches files while the game plays: whoever needs them goes on once they are
// there, and at once for files already there or without such a host.
TEST(FilesWhenAvailable, ReadyRunsAtOnceOrOnceTheHostHasFetched) {
    files::clearSearchPaths();
    files::setResourceRoot(SW_SOURCE_DIR);
    int ready = 0;
    files::whenAvailable({"README.md", "no/such/file.png"}, [&] { ++ready; });
    EXPECT_EQ(ready, 1) << "without a fetching host every file counts as there";

    std::vector<std::string> asked;
    std::function<void()> bring;
    files::setFetcher([&](const std::vector<std::string>& missing, std::function<void()> done) {
        asked = missing;
        bring = std::move(done);
    });
    files::whenAvailable({"README.md"}, [&] { ++ready; });
    EXPECT_EQ(ready, 2) << "a file already there needs no fetching";
    EXPECT_TRUE(asked.empty());
    files::whenAvailable({"README.md", "no/such/file.png"}, [&] { ++ready; });
    EXPECT_EQ(ready, 2) << "it waits for the host";
    EXPECT_EQ(asked, (std::vector<std::string>{"no/such/file.png"}));
    bring();
    EXPECT_EQ(ready, 3);
    files::setFetcher(nullptr);
}

}  // namespace
