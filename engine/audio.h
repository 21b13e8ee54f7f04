// Music and sound effects. The game talks to one Audio object; the desktop player's
// plays through SDL_mixer, tests use a recording one that tells what played and when.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace eng {

class Audio {
  public:
    virtual ~Audio() = default;
    static Audio& get();
    // Replaces the game's audio; returns the previous one.
    static std::unique_ptr<Audio> install(std::unique_ptr<Audio> a);

    // One music track at a time.
    void playMusic(const std::string& path, bool loop = true);
    void stopMusic(bool releaseData = true);
    void preloadMusic(const std::string& path);
    void setMusicVolume(float v);
    float getMusicVolume() const { return musicVolume_; }
    const std::string& currentMusic() const { return music_; }

    // Effects: a handle per play, 0 when nothing plays.
    int playEffect(const std::string& path, bool loop = false);
    void stopEffect(int handle);
    void stopAllEffects();
    void preloadEffect(const std::string& path);
    // Frees every decoded effect that keep does not name; one still sounding is freed the
    // next time, once it has stopped.
    void unloadEffectsExcept(const std::vector<std::string>& keep);
    void setEffectsVolume(float v);
    float getEffectsVolume() const { return effectsVolume_; }

  protected:
    virtual void doPlayMusic(const std::string& path, bool loop) = 0;
    virtual void doStopMusic(bool releaseData) = 0;
    virtual void doPreloadMusic(const std::string& path) = 0;
    virtual void doSetMusicVolume(float v) = 0;
    virtual bool doPlayEffect(int handle, const std::string& path, bool loop) = 0;
    virtual void doStopEffect(int handle) = 0;
    virtual void doStopAllEffects() = 0;
    virtual void doPreloadEffect(const std::string& path) = 0;
    virtual void doUnloadEffectsExcept(const std::unordered_set<std::string>& keep) = 0;
    virtual void doSetEffectsVolume(float v) = 0;

    std::map<int, std::string> playing_;  // handle -> path of effects that may still sound

  private:
    float musicVolume_ = 1, effectsVolume_ = 1;
    std::string music_;
    int nextHandle_ = 1;
};

// Plays nothing; remembers every call in order with its game time.
class RecordingAudio : public Audio {
  public:
    struct Event {
        double time;
        std::string kind;  // "music", "musicStop", "effect", "loop", "stop", "stopAll", "preload",
                           // "preloadMusic", "unload"
        std::string path;
        int handle;
    };
    std::vector<Event> events;
    // Paths of effects played (once or looping), in order.
    std::vector<std::string> effectsPlayed() const;
    int countEffect(const std::string& path) const;
    bool isLooping(const std::string& path) const;
    void clear() { events.clear(); }

  protected:
    void doPlayMusic(const std::string& path, bool loop) override;
    void doStopMusic(bool releaseData) override;
    void doPreloadMusic(const std::string& path) override;
    void doSetMusicVolume(float) override {}
    bool doPlayEffect(int handle, const std::string& path, bool loop) override;
    void doStopEffect(int handle) override;
    void doStopAllEffects() override;
    void doPreloadEffect(const std::string& path) override;
    void doUnloadEffectsExcept(const std::unordered_set<std::string>& keep) override;
    void doSetEffectsVolume(float) override {}

  private:
    // Effects preloaded or played, as a player would have them decoded.
    std::unordered_set<std::string> decoded_;
};

// SDL_mixer behind the same calls; missing files are logged and play goes on.
class MixerAudio : public Audio {
  public:
    MixerAudio();
    ~MixerAudio() override;
    bool isOpen() const { return open_; }

  protected:
    void doPlayMusic(const std::string& path, bool loop) override;
    void doStopMusic(bool releaseData) override;
    void doPreloadMusic(const std::string& path) override;
    void doSetMusicVolume(float v) override;
    bool doPlayEffect(int handle, const std::string& path, bool loop) override;
    void doStopEffect(int handle) override;
    void doStopAllEffects() override;
    void doPreloadEffect(const std::string& path) override;
    void doUnloadEffectsExcept(const std::unordered_set<std::string>& keep) override;
    void doSetEffectsVolume(float v) override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool open_ = false;
};

}  // namespace eng
