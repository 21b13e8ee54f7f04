#include "native/picture_loader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>

#include "engine/picture_header.h"
#include "engine/worker.h"
#include "native/io/picture_subject.h"

namespace native {

namespace {

// Shared by all loaders and raised on their worker threads, hence atomic.
std::atomic<long> g_fullDecodes{0};

struct Pixels {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
};

// Decodes a picture file into ARGB pixels; false, with why, when it is not a readable picture
// of a size the album takes.
bool decode(const std::string& path, Pixels& out, std::string& why) {
    if (!eng::pictureFits(path, MAX_SAVED_PICTURE_SIDE, &why)) return false;
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        why = IMG_GetError();
        return false;
    }
    // One 32-bit word per pixel, whatever the file's own layout, is what the shifts in fit and the
    // surface in keep rely on.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) {
        why = SDL_GetError();
        return false;
    }
    out.w = argb->w;
    out.h = argb->h;
    out.px.resize(static_cast<size_t>(out.w) * out.h);
    // Rows are copied one by one because the surface's pitch may be wider than its pixels, while
    // px holds them without gaps.
    for (int y = 0; y < out.h; ++y)
        std::copy_n(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                      static_cast<size_t>(y) * argb->pitch),
                    out.w, out.px.data() + static_cast<size_t>(y) * out.w);
    SDL_FreeSurface(argb);
    return true;
}

// The picture fitted into the box by averaging the pixels each new pixel covers (a clean
// reduction, no shimmer); a picture that fits already is kept as it is.
Pixels fit(Pixels src, int maxW, int maxH) {
    if (src.w <= maxW && src.h <= maxH) return src;
    // The smaller ratio keeps both sides inside the box: 1000 x 500 into 200 x 200 gives k = 0.2
    // and so 200 x 100. The floor of 1 below keeps a very thin picture from losing a side.
    double k = std::min(static_cast<double>(maxW) / src.w, static_cast<double>(maxH) / src.h);
    Pixels dst;
    dst.w = std::max(1, static_cast<int>(std::lround(src.w * k)));
    dst.h = std::max(1, static_cast<int>(std::lround(src.h * k)));
    dst.px.resize(static_cast<size_t>(dst.w) * dst.h);
    for (int y = 0; y < dst.h; ++y) {
        // Each new row covers a half-open range of source rows that starts where the last one
        // ended: 5 rows into 2 give 0 to 2 and 2 to 5. At least one row is always taken, so n
        // below is never 0.
        int y0 = y * src.h / dst.h, y1 = std::max(y0 + 1, (y + 1) * src.h / dst.h);
        for (int x = 0; x < dst.w; ++x) {
            int x0 = x * src.w / dst.w, x1 = std::max(x0 + 1, (x + 1) * src.w / dst.w);
            uint64_t sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const uint32_t* row = src.px.data() + static_cast<size_t>(sy) * src.w;
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 4; ++c) sum[c] += (row[sx] >> (c * 8)) & 0xFF;
            }
            uint64_t n = static_cast<uint64_t>(y1 - y0) * (x1 - x0);
            uint32_t v = 0;
            // Adding n / 2 rounds to the nearest value: a channel sum of 7 over 4 pixels gives 9 /
            // 4 = 2, where plain division would give 1.
            for (int c = 0; c < 4; ++c) v |= static_cast<uint32_t>((sum[c] + n / 2) / n) << (c * 8);
            dst.px[static_cast<size_t>(y) * dst.w + x] = v;
        }
    }
    return dst;
}

// The part of the picture its subject takes, with a little air above and beside it (she
// stands on the thumbnail's lower edge as on the floor, clear of the mark below her), grown to
// the shape of the box it is shown in and kept inside the picture; nothing when it lies
// outside the picture.
std::optional<native::PictureRect> subjectCut(const native::PictureRect& s, int w, int h, int boxW,
                                              int boxH) {
    double x0 = std::max(0, s.x), y0 = std::max(0, s.y);
    double x1 = std::min<double>(w, static_cast<double>(s.x) + s.w),
           y1 = std::min<double>(h, static_cast<double>(s.y) + s.h);
    if (x1 - x0 < 1 || y1 - y0 < 1 || boxW <= 0 || boxH <= 0) return std::nullopt;
    const double air = 0.04 * std::max(x1 - x0, y1 - y0);
    double cw = x1 - x0 + 2 * air, ch = y1 - y0 + air;
    const double shape = static_cast<double>(boxW) / boxH;
    if (cw / ch < shape)
        cw = ch * shape;
    else
        ch = cw / shape;
    cw = std::min<double>(cw, w);
    ch = std::min<double>(ch, h);
    // Grown upwards from her feet, and evenly to the sides.
    const double cx = (x0 + x1) / 2;
    double left = std::clamp(cx - cw / 2, 0.0, w - cw), top = std::clamp(y1 - ch, 0.0, h - ch);
    native::PictureRect r{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
                          static_cast<int>(std::lround(cw)), static_cast<int>(std::lround(ch))};
    r.w = std::max(1, std::min(r.w, w - r.x));
    r.h = std::max(1, std::min(r.h, h - r.y));
    return r;
}

Pixels cut(const Pixels& src, const native::PictureRect& r) {
    Pixels out;
    out.w = r.w;
    out.h = r.h;
    out.px.resize(static_cast<size_t>(r.w) * r.h);
    for (int y = 0; y < r.h; ++y)
        std::copy_n(src.px.data() + static_cast<size_t>(r.y + y) * src.w + r.x, r.w,
                    out.px.data() + static_cast<size_t>(y) * r.w);
    return out;
}

// Written whole under a temporary name and renamed into place; a cache that cannot be
// written only means the thumbnail is made again next time.
void keep(const Pixels& p, const std::string& path) {
    // The surface borrows p's pixels without copying them, so p must outlive it; freeing the
    // surface leaves them alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(p.px.data()), p.w,
                                                        p.h, 32, p.w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    const std::string temp = path + ".part.jpg";
    bool written = IMG_SaveJPG(s, temp.c_str(), 88) == 0;
    SDL_FreeSurface(s);
    if (!written || rename(temp.c_str(), path.c_str()) != 0) remove(temp.c_str());
}

PictureLoader::Result run(const PictureLoader::Job& job) {
    PictureLoader::Result r;
    r.id = job.id;
    Pixels p;
    std::string why;
    // A thumbnail kept from before is used as it is.
    if (!job.thumbnail.empty() && decode(job.thumbnail, p, why) && p.w <= job.maxWidth &&
        p.h <= job.maxHeight) {
        r.ok = true;
    } else {
        if (!decode(job.picture, p, why)) {
            r.error = why.empty() ? "it cannot be decoded" : why;
            return r;
        }
        if (!job.thumbnail.empty()) ++g_fullDecodes;
        if (job.subject)
            if (auto s = readPictureSubject(job.picture)) {
                if (auto c = subjectCut(*s, p.w, p.h, job.maxWidth, job.maxHeight))
                    p = cut(p, *c);
                else
                    r.note = "its lady lies outside the picture; shown whole";
            }
        p = fit(std::move(p), job.maxWidth, job.maxHeight);
        if (!job.thumbnail.empty()) keep(p, job.thumbnail);
        r.ok = true;
    }
    r.width = p.w;
    r.height = p.h;
    r.pixels = std::move(p.px);
    return r;
}

}  // namespace

PictureLoader::PictureLoader() {
    // Without a thread beside the game's, takeResults decodes one picture a call instead.
    if (eng::Worker::threaded()) thread_ = std::thread([this] { work(); });
}

PictureLoader::~PictureLoader() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        pending_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void PictureLoader::want(std::vector<Job> jobs) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A job already under way has left pending_ and still delivers its result, so a caller can
        // receive an id it no longer wants.
        pending_.assign(std::make_move_iterator(jobs.begin()), std::make_move_iterator(jobs.end()));
    }
    wake_.notify_all();
}

void PictureLoader::runOneHere() {
    Job job;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (thread_.joinable() || pending_.empty()) return;
        job = std::move(pending_.front());
        pending_.pop_front();
    }
    Result r = run(job);
    std::lock_guard<std::mutex> lock(mutex_);
    done_.push_back(std::move(r));
}

std::vector<PictureLoader::Result> PictureLoader::takeResults() {
    runOneHere();
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Result> out;
    out.swap(done_);
    return out;
}

void PictureLoader::waitIdle() {
    if (!thread_.joinable()) {
        while (true) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (pending_.empty()) return;
            }
            runOneHere();
        }
    }
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return pending_.empty() && !busy_; });
}

long PictureLoader::fullDecodes() {
    return g_fullDecodes.load();
}

void PictureLoader::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !pending_.empty(); });
        if (stop_) return;
        Job job = std::move(pending_.front());
        pending_.pop_front();
        busy_ = true;
        // Decoding runs unlocked, so want and takeResults do not wait for it.
        lock.unlock();
        Result r = run(job);
        lock.lock();
        busy_ = false;
        if (!stop_) done_.push_back(std::move(r));
        if (pending_.empty()) idle_.notify_all();
    }
}

}  // namespace native
