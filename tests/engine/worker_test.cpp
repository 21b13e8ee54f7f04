// The worker beside the game's thread: a run that ends finishes what it was given and hands
// none of it to the next run; a job that throws is told in the log and finished all the same,
// wherever it ran, so that nothing waits for it for ever.
#include "engine/worker.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine_fixture.h"

using namespace eng;

namespace {
class WorkerTest : public EngineTest {
  protected:
    void TearDown() override {
        Worker::get().hold(false);
        Worker::get().drain();
        EngineTest::TearDown();
    }
};

// Keeps the worker thread busy until released, so that what is handed in after it is run by
// the worker itself and not by a wait.
struct Blocker {
    std::atomic<bool> begun{false}, released{false};
    Blocker() {
        Worker::get().submit([this] {
            begun = true;
            while (!released) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        while (!begun) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};
}  // namespace

TEST_F(WorkerTest, ARunThatEndsFinishesItsJobsAndDeliversNoneOfThemIntoTheNext) {
    // A picture being saved as the game is left: the file is written, but nothing of the run
    // that ended (a "saved" message, a scene's callback) comes up in the next one.
    struct Case {
        const char* what;
        bool held;  // not started when the run ends
    } cases[] = {{"a job the worker had not started", true},
                 {"a job finished but not delivered yet", false}};
    auto& w = Worker::get();
    auto& d = Director::get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int ran = 0, delivered = 0;
        w.hold(c.held);
        auto job = w.submit([&ran] { ++ran; }, [&delivered] { ++delivered; });
        if (!c.held) {
            w.wait(job);
            ASSERT_EQ(delivered, 0) << "delivered only between frames";
        }
        d.reset();  // the run ends
        EXPECT_TRUE(Worker::isDone(job));
        EXPECT_EQ(ran, 1) << "it was finished";
        w.hold(false);
        // The next run: its frames and its own jobs.
        d.setScreen({64, 64}, {64, 64});
        d.runWithScene(Scene::create());
        int next = 0;
        w.submit([] {}, [&next] { ++next; });
        frames(3);
        w.deliverFinished(true);
        EXPECT_EQ(next, 1) << "the next run's own job is delivered";
        EXPECT_EQ(delivered, 0) << "nothing of the run that ended";
    }
}

TEST_F(WorkerTest, AJobThatThrowsIsLoggedAndFinishedWhereverItRan) {
    struct Case {
        const char* where;
        // Hands the job in and returns once it has been run (or waits for it).
        std::function<Worker::JobPtr(std::function<void()> fn, std::function<void()> then)> run;
    } cases[] = {
        {"on the worker's thread",
         [](std::function<void()> fn, std::function<void()> then) {
             Blocker b;
             auto job = Worker::get().submit(std::move(fn), std::move(then));
             b.released = true;
             Worker::get().drain();  // the worker runs it (a wait would run it here)
             return job;
         }},
        {"by a wait, before the worker started it",
         [](std::function<void()> fn, std::function<void()> then) {
             Worker::get().hold(true);
             auto job = Worker::get().submit(std::move(fn), std::move(then));
             Worker::get().wait(job);
             Worker::get().hold(false);
             return job;
         }},
        {"by draining held jobs",
         [](std::function<void()> fn, std::function<void()> then) {
             Worker::get().hold(true);
             auto job = Worker::get().submit(std::move(fn), std::move(then));
             Worker::get().drain();
             Worker::get().hold(false);
             return job;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        logs.clear();
        int delivered = 0;
        auto job = c.run([] { throw std::runtime_error("no room left for the picture"); },
                         [&delivered] { ++delivered; });
        EXPECT_TRUE(Worker::isDone(job));
        Worker::get().wait(job);  // returns at once: it is finished
        Worker::get().drain();
        Worker::get().deliverFinished(true);
        EXPECT_EQ(delivered, 1) << "what waits for its end hears of it";
        EXPECT_TRUE(logged("worker: a job failed (no room left for the picture)"));
        // The worker goes on with the jobs after it.
        bool after = false;
        Worker::get().wait(Worker::get().submit([&after] { after = true; }));
        EXPECT_TRUE(after);
    }
}
