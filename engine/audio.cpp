/*
 * Playing, stopping and preloading sound in two steps: the public Audio calls do the shared
 * bookkeeping (current track, clamped volumes, effect handles, trace lines) and then hand over to
 * virtual do... hooks. One set of hooks appends events stamped with game time, the other drives
 * SDL_mixer. An effect's handle is issued before its hook runs and enters playing_ only once the
 * hook has accepted it. The mixer side keeps loaded sounds by path, a null standing for a failed
 * load, and takes chunks decoded on the worker into that cache after waiting for their job.
 */
#include "engine/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/log_value.h"
#include "engine/worker.h"

namespace eng {
namespace {
// Built on first use with a recorder, so get() has an object before anything is installed.
std::unique_ptr<Audio>& current() {
    static std::unique_ptr<Audio> a = std::make_unique<RecordingAudio>();
    return a;
}
}  // namespace

Audio& Audio::get() {
    return *current();
}

std::unique_ptr<Audio> Audio::install(std::unique_ptr<Audio> a) {
    std::unique_ptr<Audio> old = std::move(current());
    current() = std::move(a);
    // A null argument falls back to a fresh recorder, because get() dereferences the pointer
    // unchecked.
    if (!current()) current() = std::make_unique<RecordingAudio>();
    return old;
}

void Audio::playMusic(const std::string& path, bool loop) {
    // Holds the track asked for, even when the hook cannot load it.
    music_ = path;
    trace("music play " + path);
    doPlayMusic(path, loop);
}

void Audio::stopMusic(bool releaseData) {
    if (!music_.empty()) trace("music stop " + music_);
    music_.clear();
    // Runs even with no current track, so releaseData also reaches tracks that were only
    // preloaded.
    doStopMusic(releaseData);
}

void Audio::preloadMusic(const std::string& path) {
    doPreloadMusic(path);
}

void Audio::setMusicVolume(float v) {
    musicVolume_ = std::clamp(v, 0.0f, 1.0f);
    doSetMusicVolume(musicVolume_);
}

int Audio::playEffect(const std::string& path, bool loop) {
    if (path.empty()) return 0;
    // Handles start at 1, which leaves 0 to mean no sound. A refused play still uses up its
    // number: if 5 fails, the caller gets 0 and the next play is 6.
    int h = nextHandle_++;
    trace(std::string(loop ? "effect loop " : "effect play ") + path);
    if (!doPlayEffect(h, path, loop)) return 0;
    playing_[h] = path;
    return h;
}

void Audio::stopEffect(int handle) {
    auto it = playing_.find(handle);
    // Handle 0, an unknown handle and a second stop all end here without reaching the hook.
    if (it == playing_.end()) return;
    trace("effect stop " + it->second);
    playing_.erase(it);
    doStopEffect(handle);
}

void Audio::stopAllEffects() {
    playing_.clear();
    doStopAllEffects();
}

void Audio::preloadEffect(const std::string& path) {
    doPreloadEffect(path);
}

void Audio::unloadEffectsExcept(const std::vector<std::string>& keep) {
    doUnloadEffectsExcept(std::unordered_set<std::string>(keep.begin(), keep.end()));
}

void Audio::setEffectsVolume(float v) {
    effectsVolume_ = std::clamp(v, 0.0f, 1.0f);
    doSetEffectsVolume(effectsVolume_);
}

// ---- recording ----

static double now() {
    return Director::get().gameTime();
}

void RecordingAudio::doPlayMusic(const std::string& p, bool loop) {
    events.push_back({now(), loop ? "music" : "musicOnce", p, 0});
}
void RecordingAudio::doStopMusic(bool) {
    events.push_back({now(), "musicStop", "", 0});
}
void RecordingAudio::doPreloadMusic(const std::string& p) {
    events.push_back({now(), "preloadMusic", p, 0});
}
bool RecordingAudio::doPlayEffect(int h, const std::string& p, bool loop) {
    decoded_.insert(p);
    events.push_back({now(), loop ? "loop" : "effect", p, h});
    return true;
}
void RecordingAudio::doStopEffect(int h) {
    // A stop brings only the handle, so the path is looked up in the earlier events; it stays
    // empty if clear() has removed them.
    std::string p;
    for (auto& e : events)
        if (e.handle == h && (e.kind == "effect" || e.kind == "loop")) p = e.path;
    events.push_back({now(), "stop", p, h});
}
void RecordingAudio::doStopAllEffects() {
    events.push_back({now(), "stopAll", "", 0});
}
void RecordingAudio::doPreloadEffect(const std::string& p) {
    decoded_.insert(p);
    events.push_back({now(), "preload", p, 0});
}

void RecordingAudio::doUnloadEffectsExcept(const std::unordered_set<std::string>& keep) {
    // Collected first, since erasing from decoded_ while looping over it would invalidate the
    // loop.
    std::vector<std::string> gone;
    for (const auto& p : decoded_)
        if (!keep.count(p)) gone.push_back(p);
    // Sorted so that the order of unload events does not depend on hashing.
    std::sort(gone.begin(), gone.end());
    for (const auto& p : gone) {
        decoded_.erase(p);
        events.push_back({now(), "unload", p, 0});
    }
}

std::vector<std::string> RecordingAudio::effectsPlayed() const {
    std::vector<std::string> v;
    for (auto& e : events)
        if (e.kind == "effect" || e.kind == "loop") v.push_back(e.path);
    return v;
}

int RecordingAudio::countEffect(const std::string& path) const {
    auto v = effectsPlayed();
    return static_cast<int>(std::count(v.begin(), v.end(), path));
}

bool RecordingAudio::isLooping(const std::string& path) const {
    // Replays the log, following the newest loop of this path. After a loop with handle 3, a stop
    // of 5 changes nothing, while a stop of 3 or a stopAll gives 0 and so false.
    int handle = 0;
    for (auto& e : events) {
        if (e.kind == "loop" && e.path == path) handle = e.handle;
        if (e.kind == "stop" && e.handle == handle) handle = 0;
        if (e.kind == "stopAll") handle = 0;
    }
    return handle != 0;
}

// ---- SDL_mixer ----

struct MixerAudio::Impl {
    // A null value marks a path that failed to load, so it is not tried again while the entry
    // lasts.
    std::unordered_map<std::string, Mix_Chunk*> chunks;
    // Effects being decoded on the worker, taken into chunks when first played.
    struct Loading {
        Worker::JobPtr job;
        std::string full;
        Mix_Chunk* chunk = nullptr;
    };
    // A path is in loading or in chunks, not both: preload checks the two, and chunk() moves it
    // across.
    std::unordered_map<std::string, std::shared_ptr<Loading>> loading;
    std::unordered_map<std::string, Mix_Music*> musics;
    Mix_Music* playingMusic = nullptr;
    std::unordered_map<int, int> channelOf;  // handle -> channel
    // 0 means no handle. An effect that ends by itself leaves its entry here until the channel is
    // reused.
    std::vector<int> handleOn;               // channel -> handle

    Mix_Chunk* chunk(const std::string& path) {
        auto it = chunks.find(path);
        if (it != chunks.end()) return it->second;
        Mix_Chunk* c = nullptr;
        auto l = loading.find(path);
        if (l != loading.end()) {
            // This copy keeps the entry alive once erase has dropped the map's own.
            std::shared_ptr<Loading> job = l->second;
            loading.erase(l);
            // The worker writes chunk, so it may be read only after this wait.
            Worker::get().wait(job->job);
            c = job->chunk;
        } else {
            std::string full = files::fullPathForFilename(path);
            c = full.empty() ? nullptr : Mix_LoadWAV(full.c_str());
        }
        if (!c) logfmt("cannot load sound %s", path.c_str());
        chunks[path] = c;
        return c;
    }
    // Decodes the effect on the worker; a missing file is found out at once.
    void preload(const std::string& path) {
        if (chunks.count(path) || loading.count(path)) return;
        auto job = std::make_shared<Loading>();
        job->full = files::fullPathForFilename(path);
        if (job->full.empty()) {
            // Logs the failure and caches the null without starting a job.
            chunk(path);
            return;
        }
        // The lambda shares ownership, so the Loading outlives its map entry for as long as the
        // job needs it.
        job->job = Worker::get().submit([job] { job->chunk = Mix_LoadWAV(job->full.c_str()); });
        loading[path] = job;
    }
    // Every effect still being decoded, decoded.
    void finishLoading() {
        for (auto& [p, job] : loading) {
            Worker::get().wait(job->job);
            chunks[p] = job->chunk;
        }
        loading.clear();
    }
    Mix_Music* music(const std::string& path) {
        auto it = musics.find(path);
        if (it != musics.end()) return it->second;
        std::string full = files::fullPathForFilename(path);
        Mix_Music* m = full.empty() ? nullptr : Mix_LoadMUS(full.c_str());
        if (!m)
            tellMusic(path, "cannot load music " + logValue(path) +
                                (full.empty() ? "" : std::string(": ") + Mix_GetError()));
        musics[path] = m;
        return m;
    }
    // A track that cannot be loaded or played is told of once a run: every room starts its
    // music again (freed on leaving), and the log would repeat it at each visit.
    std::unordered_set<std::string> toldMusic;
    void tellMusic(const std::string& path, const std::string& line) {
        if (toldMusic.insert(path).second) logLine(line);
    }
};

MixerAudio::MixerAudio() : impl_(std::make_unique<Impl>()) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logfmt("audio unavailable: %s", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logfmt("audio unavailable: %s", Mix_GetError());
        return;
    }
    Mix_AllocateChannels(32);
    impl_->handleOn.assign(32, 0);
    // Set last: after an early return above it stays false, and the hooks then leave the mixer
    // alone.
    open_ = true;
}

MixerAudio::~MixerAudio() {
    // Jobs must end before the device closes, and their chunks must be in the map to be freed
    // below.
    impl_->finishLoading();
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [p, c] : impl_->chunks)
            if (c) Mix_FreeChunk(c);
        for (auto& [p, m] : impl_->musics)
            if (m) Mix_FreeMusic(m);
        Mix_CloseAudio();
    }
    Mix_Quit();
}

void MixerAudio::doPlayMusic(const std::string& path, bool loop) {
    if (!open_) return;
    Mix_Music* m = impl_->music(path);
    if (!m) return;
    // Music counts plays, so 1 is once; Mix_PlayChannel below counts extra repeats, so there 0 is
    // once. In both, -1 loops without end.
    if (Mix_PlayMusic(m, loop ? -1 : 1) != 0)
        impl_->tellMusic(path, "cannot play music " + logValue(path) + ": " + Mix_GetError());
}

void MixerAudio::doStopMusic(bool releaseData) {
    if (!open_) return;
    Mix_HaltMusic();
    if (releaseData) {
        for (auto& [p, m] : impl_->musics)
            if (m) Mix_FreeMusic(m);
        // Also forgets failed loads, so the next play tries the file again.
        impl_->musics.clear();
    }
}

void MixerAudio::doPreloadMusic(const std::string& path) {
    if (open_) impl_->music(path);
}

void MixerAudio::doSetMusicVolume(float v) {
    // The mixer's range is 0 to 128: 0.7 gives 89.6, rounded to 90.
    if (open_) Mix_VolumeMusic(static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

bool MixerAudio::doPlayEffect(int handle, const std::string& path, bool loop) {
    if (!open_) return false;
    Mix_Chunk* c = impl_->chunk(path);
    if (!c) return false;
    // -1 picks a free channel; when all are busy the call fails and playEffect returns 0.
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0) return false;
    if (ch >= static_cast<int>(impl_->handleOn.size())) impl_->handleOn.resize(ch + 1, 0);
    // The channel was free, so the old effect has ended and its handle must go. If 3 ended on
    // channel 0 and 9 starts there, a later stopEffect(3) finds nothing instead of cutting off 9.
    int old = impl_->handleOn[ch];
    if (old) {
        impl_->channelOf.erase(old);
        playing_.erase(old);
    }
    impl_->handleOn[ch] = handle;
    impl_->channelOf[handle] = ch;
    Mix_Volume(ch, static_cast<int>(std::lround(getEffectsVolume() * MIX_MAX_VOLUME)));
    return true;
}

void MixerAudio::doStopEffect(int handle) {
    // Needs no open_ check, as channelOf is filled only by a successful play.
    auto it = impl_->channelOf.find(handle);
    if (it == impl_->channelOf.end()) return;
    if (impl_->handleOn[it->second] == handle) {
        Mix_HaltChannel(it->second);
        impl_->handleOn[it->second] = 0;
    }
    impl_->channelOf.erase(it);
}

void MixerAudio::doStopAllEffects() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    impl_->channelOf.clear();
    std::fill(impl_->handleOn.begin(), impl_->handleOn.end(), 0);
}

void MixerAudio::doPreloadEffect(const std::string& path) {
    if (open_) impl_->preload(path);
}

void MixerAudio::doUnloadEffectsExcept(const std::unordered_set<std::string>& keep) {
    // Brings pending decodes into chunks first, so those not in keep are freed in this pass too.
    impl_->finishLoading();
    // Chunks still sounding on a channel stay until a later call.
    std::unordered_set<Mix_Chunk*> sounding;
    // Mix_FreeChunk halts a channel that is playing the chunk, so these are gathered to be spared.
    if (open_)
        for (int ch = 0; ch < static_cast<int>(impl_->handleOn.size()); ++ch)
            if (Mix_Playing(ch)) sounding.insert(Mix_GetChunk(ch));
    for (auto it = impl_->chunks.begin(); it != impl_->chunks.end();) {
        if (keep.count(it->first) || sounding.count(it->second)) {
            ++it;
            continue;
        }
        // A null entry has nothing to free but is still erased, so that path may be tried again.
        if (it->second) Mix_FreeChunk(it->second);
        it = impl_->chunks.erase(it);
    }
}

void MixerAudio::doSetEffectsVolume(float v) {
    if (open_) Mix_Volume(-1, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

}  // namespace eng
