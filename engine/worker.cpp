#include "engine/worker.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace eng {

namespace {
std::atomic<bool> g_threaded{true};
}  // namespace

void Worker::setThreaded(bool on) {
    g_threaded = on;
    if (!on) get().stopThread();
}

void Worker::stopThread() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!thread_.joinable()) return;
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();  // after the jobs already handed to it
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = false;
}

bool Worker::threaded() {
    return g_threaded;
}

class Worker::Job {
  public:
    std::function<void()> fn;
    bool done = false;  // under the worker's mutex
};

Worker& Worker::get() {
    static Worker w;
    return w;
}

Worker::~Worker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        held_ = false;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

Worker::JobPtr Worker::submit(std::function<void()> fn) {
    auto job = std::make_shared<Job>();
    job->fn = std::move(fn);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(job);
        if (!thread_.joinable() && g_threaded) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
    return job;
}

Worker::JobPtr Worker::submit(std::function<void()> fn, std::function<void()> then) {
    JobPtr job = submit(std::move(fn));
    thens_.emplace_back(job, std::move(then));
    return job;
}

void Worker::deliverFinished(bool wait) {
    while (!thens_.empty()) {
        auto& front = thens_.front();
        if (wait)
            this->wait(front.first);
        else if (!isDone(front.first))
            return;
        std::function<void()> then = std::move(front.second);
        thens_.pop_front();
        if (then) then();
    }
}

void Worker::finishAndForget() {
    drain();
    thens_.clear();
}

bool Worker::isDone(const JobPtr& job) {
    if (!job) return true;
    std::lock_guard<std::mutex> lock(get().mutex_);
    return job->done;
}

void Worker::wait(const JobPtr& job) {
    if (!job) return;
    std::unique_lock<std::mutex> lock(mutex_);
    if (job->done) return;
    auto it = std::find(queue_.begin(), queue_.end(), job);
    if (it != queue_.end()) {
        // Not started: run it here rather than wait behind the others.
        queue_.erase(it);
        lock.unlock();
        job->fn();
        lock.lock();
        job->done = true;
        job->fn = nullptr;
        finished_.notify_all();
        return;
    }
    finished_.wait(lock, [&] { return job->done; });
}

void Worker::drain() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Held jobs, and every job where there is no thread, run here, in their order.
    while (!queue_.empty() && (held_ || !thread_.joinable())) runFrontHere(lock);
    finished_.wait(lock, [&] { return queue_.empty() && running_ == 0; });
}

void Worker::hold(bool held) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        held_ = held;
    }
    wake_.notify_all();
}

size_t Worker::queued() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size() + static_cast<size_t>(running_);
}

void Worker::runFrontHere(std::unique_lock<std::mutex>& lock) {
    JobPtr job = queue_.front();
    queue_.pop_front();
    lock.unlock();
    job->fn();
    lock.lock();
    job->done = true;
    job->fn = nullptr;
    finished_.notify_all();
}

void Worker::runBetweenFrames(double budgetSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    std::unique_lock<std::mutex> lock(mutex_);
    if (thread_.joinable() || held_) return;
    while (!queue_.empty()) {
        runFrontHere(lock);
        if (std::chrono::duration<double>(Clock::now() - start).count() >= budgetSeconds) break;
    }
}

void Worker::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return stopping_ || (!held_ && !queue_.empty()); });
        if (stopping_ && queue_.empty()) return;
        if (held_ && !stopping_) continue;
        JobPtr job = queue_.front();
        queue_.pop_front();
        ++running_;
        lock.unlock();
        job->fn();
        lock.lock();
        --running_;
        job->done = true;
        job->fn = nullptr;
        finished_.notify_all();
    }
}

}  // namespace eng
