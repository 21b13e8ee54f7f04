// The album's pictures, decoded on a worker thread so that no frame waits for a JPEG: a
// picture's thumbnail (read from the cache folder, or made once from the picture, or the part
// of it that shows her, and kept there) or the picture itself fitted into a box. The worker only
// decodes, scales and writes files; the game takes the finished pixels on its own thread and logs
// what went wrong.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace native {

// The largest side of a saved picture the album decodes (a frame is at most 2048).
constexpr long MAX_SAVED_PICTURE_SIDE = 4096;

class PictureLoader {
  public:
    struct Job {
        uint64_t id = 0;
        std::string picture;              // full path
        std::string thumbnail;            // its thumbnail's full path; empty: the picture itself
        int maxWidth = 0, maxHeight = 0;  // pixels; the picture is fitted, never enlarged
        // A thumbnail of the picture's subject (the lady and her box) when the picture names
        // one, cut to the thumbnail's shape; the whole picture when it names none.
        bool subject = false;
    };
    struct Result {
        uint64_t id = 0;
        bool ok = false;
        int width = 0, height = 0;
        std::vector<uint32_t> pixels;  // 0xAARRGGBB, top row first
        std::string error;             // why not, when not ok
        std::string note;              // what was odd but did no harm, for the log
    };

    PictureLoader();
    // Waits for the job under way (a fraction of a second at most); drops the rest.
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    // The jobs to do, the most wanted first; they replace every job not started yet.
    void want(std::vector<Job> jobs);
    // The jobs finished since the last call.
    std::vector<Result> takeResults();
    // Blocks until every job asked for is finished (tests and benchmarks).
    void waitIdle();

    // Full-size pictures decoded to make thumbnails, in this run.
    static long fullDecodes();

  private:
    void work();
    // Without a thread: decodes the most wanted picture on the calling thread.
    void runOneHere();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> pending_;
    std::vector<Result> done_;
    bool busy_ = false, stop_ = false;
    std::thread thread_;
};

}  // namespace native
