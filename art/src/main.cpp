// sw_art_gen: draws and synthesises every asset of the game into the asset folder.
//   sw_art_gen --out DIR [--cache DIR] [--only PREFIX]
//   sw_art_gen --contact-sheet ASSETDIR OUTDIR
//   sw_art_gen --icons DIR
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <thread>

#include "../manifest.h"
#include "modules.h"

namespace {

// Returns the exit code for a bad command line, 2, so that main can return the call itself; 1 is
// kept for work that failed.
int usage() {
    std::fprintf(stderr,
                 "usage: sw_art_gen --out DIR [--cache DIR] [--only PREFIX] [--jobs N]\n"
                 "       sw_art_gen --contact-sheet ASSETDIR OUTDIR\n"
                 "       sw_art_gen --icons DIR\n");
    return 2;
}

// Sound jobs call external programs and take longest: start them first.
bool isSlow(const art::Job& j) {
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    return j.path.rfind("sfx/", 0) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, cache, only;
    unsigned threads = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--contact-sheet" && i + 2 < argc) {
            const int pages = art::writeContactSheets(argv[i + 1], argv[i + 2]);
            const int comps = art::writeCompositions(argv[i + 1], argv[i + 2]);
            const int scenes = art::writeScenes(argv[i + 1], argv[i + 2]);
            const int effects = art::writeParticlePreviews(argv[i + 1], argv[i + 2]);
            return pages > 0 && comps > 0 && scenes > 0 && effects > 0 ? 0 : 1;
        } else if (a == "--icons" && i + 1 < argc) {
            return art::writeAppIcons(argv[i + 1]) > 0 ? 0 : 1;
        } else if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--cache" && i + 1 < argc) {
            cache = argv[++i];
        } else if (a == "--only" && i + 1 < argc) {
            only = argv[++i];
        } else if (a == "--jobs" && i + 1 < argc) {
            threads = std::max(1, std::atoi(argv[++i]));
        } else {
            return usage();
        }
    }
    if (out.empty()) return usage();
    if (cache.empty()) cache = out + "/../.art-cache";

    const auto start = std::chrono::steady_clock::now();
    art::Jobs jobs;
    art::addFaceJobs(jobs);
    art::addMakeupJobs(jobs);
    art::addFigureJobs(jobs);
    art::addToolJobs(jobs);
    art::addMakeupToolJobs(jobs);
    art::addSceneJobs(jobs);
    art::addMapPlaceJobs(jobs);
    art::addUiJobs(jobs);
    art::addChocolateJobs(jobs);
    art::addParticleJobs(jobs);
    art::addParentsJobs(jobs);
    art::addAlbumJobs(jobs);
    art::addSoundJobs(jobs, cache);

    // The manifest and the jobs must agree: a missing job is a missing asset of the game.
    std::set<std::string> made;
    bool ok = true;
    for (const auto& j : jobs) {
        if (!made.insert(j.path).second) {
            std::fprintf(stderr, "art: %s is made twice\n", j.path.c_str());
            ok = false;
        }
    }
    std::set<std::string> wanted;
    for (const auto& a : manifest::all()) {
        wanted.insert(a.path);
        if (!made.count(a.path)) {
            std::fprintf(stderr, "art: nothing makes %s\n", a.path.c_str());
            ok = false;
        }
    }
    for (const auto& p : made)
        if (!wanted.count(p))
            std::fprintf(stderr, "art: %s is made but not in the manifest\n", p.c_str());

    if (!only.empty())
        jobs.erase(std::remove_if(jobs.begin(), jobs.end(),
                                  [&](const art::Job& j) { return j.path.rfind(only, 0) != 0; }),
                   jobs.end());
    std::stable_partition(jobs.begin(), jobs.end(), isSlow);

    std::atomic<size_t> next{0};
    std::atomic<int> failed{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (size_t i = next++; i < jobs.size(); i = next++) {
                if (!jobs[i].run(out + "/" + jobs[i].path)) {
                    std::fprintf(stderr, "art: failed to make %s\n", jobs[i].path.c_str());
                    ++failed;
                }
            }
        });
    for (auto& t : pool) t.join();

    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("art: %zu files in %s in %.1f s (%d failed)\n", jobs.size(), out.c_str(), secs,
                failed.load());
    return ok && failed == 0 ? 0 : 1;
}
