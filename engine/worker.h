// One thread beside the game's that decodes files (pictures, sounds) away from the frame. The
// game hands it jobs in order and, when it needs a result, waits for that job; a job the
// worker has not started yet is then run on the waiting thread at once, so a wait never
// queues behind other work. Jobs touch nothing of the game: they fill in their own results,
// which the game's thread takes when it waits or sees them done. A job that throws is
// finished all the same (its then() runs, and a wait for it returns); the game's thread logs
// what it threw when it next waits or delivers.
// Where no thread can run beside the game's (a browser page without shared memory), the jobs
// wait in the queue instead and the game's thread runs them between frames, within a time
// budget; everything else stays as it is.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

class Worker {
  public:
    class Job;
    using JobPtr = std::shared_ptr<Job>;

    static Worker& get();
    ~Worker();

    // Runs fn on the worker, after the jobs handed in before it.
    JobPtr submit(std::function<void()> fn);
    // The same, and then() on the game's thread once it has run (see deliverFinished).
    JobPtr submit(std::function<void()> fn, std::function<void()> then);
    // Runs the then() of finished jobs, in the order they were handed in; with wait, waits
    // for every such job first. The game's thread calls it between frames.
    void deliverFinished(bool wait);
    // Every job handed in has run and nothing more of them is delivered (a run that ends).
    void finishAndForget();
    static bool isDone(const JobPtr& job);
    // Returns once the job has run (here, when the worker has not started it).
    void wait(const JobPtr& job);
    // Every job handed in so far has run.
    void drain();
    // While held the worker starts no job (tests: decoding that has not finished yet).
    void hold(bool held);
    size_t queued() const;

    // Whether jobs run on a thread of their own (the default) or between frames; set by the
    // host before the first job (a thread already running finishes its jobs and stops). The
    // album's picture loader follows it too.
    static void setThreaded(bool on);
    static bool threaded();
    // Without a thread: runs waiting jobs in their order until budgetSeconds are spent (at
    // least one job). With one: nothing. The director calls it once a frame.
    void runBetweenFrames(double budgetSeconds);

  private:
    Worker() = default;
    void run();
    // Marks the job done, under the mutex, keeping what it threw for the log.
    void finished(const JobPtr& job, std::string failure);
    // Logs what jobs threw since the last time (the game's thread).
    void reportFailures();
    void stopThread();
    // Takes the first waiting job and runs it on this thread (the lock held on entry and exit).
    void runFrontHere(std::unique_lock<std::mutex>& lock);
    mutable std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::deque<JobPtr> queue_;
    std::thread thread_;
    bool stopping_ = false, held_ = false;
    int running_ = 0;
    std::vector<std::string> failures_;
    // Jobs with something to do on the game's thread afterwards (that thread only).
    std::deque<std::pair<JobPtr, std::function<void()>>> thens_;
};

}  // namespace eng
