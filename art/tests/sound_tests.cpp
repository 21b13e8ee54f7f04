// Listens to every generated clip as the game decodes it (SDL_mixer at 44.1 kHz, 16-bit
// stereo): voices start at once and are neither clipped words nor long speeches, nothing
// clips, each kind of clip sits at one loudness, and each music loop's end runs into its start.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "../manifest.h"

namespace {

const std::string kDir = SW_ASSET_DIR;
constexpr double kRate = 44100;

enum class Kind { Voice, Effect, Music };

const char* name(Kind k) {
    return k == Kind::Voice ? "voice" : k == Kind::Effect ? "effect" : "music";
}

Kind kindOf(const std::string& path) {
    if (path.rfind("sfx/bgs/", 0) == 0) return Kind::Music;
    if (path.rfind("sfx/common/", 0) == 0 || path.rfind("sfx/spa/sounds/", 0) == 0)
        return Kind::Effect;
    return Kind::Voice;
}

struct Decoded {
    std::vector<double> s;  // interleaved stereo, full scale +-1
    size_t frames() const { return s.size() / 2; }
    double seconds() const { return double(frames()) / kRate; }
};

// Peak level in dB of full scale.
double peakDb(const Decoded& d) {
    double pk = 0;
    for (double v : d.s) pk = std::max(pk, std::fabs(v));
    return pk > 0 ? 20 * std::log10(pk) : -120;
}

// Mean power of 20 ms blocks above -70 dBFS and within 10 dB of their mean: the level of the
// clip while it sounds, whatever pauses it has.
double loudnessDb(const Decoded& d) {
    const size_t block = 882;
    std::vector<double> power;
    for (size_t f = 0; f < d.frames(); f += block) {
        const size_t end = std::min(d.frames(), f + block);
        double sum = 0;
        for (size_t i = 2 * f; i < 2 * end; ++i) sum += d.s[i] * d.s[i];
        power.push_back(sum / double(2 * (end - f)));
    }
    auto mean = [&](double gate) {
        double sum = 0;
        int n = 0;
        for (double p : power)
            if (p > gate) sum += p, ++n;
        return n ? sum / n : 0.0;
    };
    const double loud = mean(1e-7);
    const double gated = mean(loud * 0.1);
    return gated > 0 ? 10 * std::log10(gated) : -120;
}

// Seconds from the start to the first sample above -40 dBFS.
double firstSound(const Decoded& d) {
    for (size_t i = 0; i < d.s.size(); ++i)
        if (std::fabs(d.s[i]) > 0.01) return double(i / 2) / kRate;
    return d.seconds();
}

// The q-th quantile of the steps between neighbouring samples of a channel.
double stepPercentile(const Decoded& d, double q) {
    std::vector<double> steps;
    for (size_t i = 2; i < d.s.size(); ++i) steps.push_back(std::fabs(d.s[i] - d.s[i - 2]));
    if (steps.empty()) return 0;
    const size_t at = std::min(steps.size() - 1, size_t(q * double(steps.size())));
    std::nth_element(steps.begin(), steps.begin() + long(at), steps.end());
    return steps[at];
}

class Sounds : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        SDL_Init(SDL_INIT_AUDIO);
        Mix_Init(MIX_INIT_MP3);
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) return;
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        open = rate == 44100 && format == AUDIO_S16SYS && channels == 2;
        for (const auto& a : manifest::all()) {
            if (a.kind != manifest::Kind::Sound) continue;
            Decoded d;
            if (open) {
                if (Mix_Chunk* c = Mix_LoadWAV((kDir + "/" + a.path).c_str())) {
                    const auto* p = reinterpret_cast<const int16_t*>(c->abuf);
                    d.s.assign(p, p + c->alen / 2);
                    for (double& v : d.s) v /= 32768.0;
                    Mix_FreeChunk(c);
                }
            }
            clips()[a.path] = std::move(d);
        }
    }
    static void TearDownTestSuite() {
        clips().clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
    static std::map<std::string, Decoded>& clips() {
        static std::map<std::string, Decoded> all;
        return all;
    }
    static bool open;
};
bool Sounds::open = false;

TEST_F(Sounds, EveryClipDecodesAndNoneClips) {
    ASSERT_TRUE(open) << "no 44.1 kHz 16-bit stereo audio device (SDL_AUDIODRIVER=dummy)";
    ASSERT_GT(clips().size(), 80u);
    for (const auto& [path, d] : clips()) {
        ASSERT_GT(d.frames(), 0u) << path << " does not decode: " << Mix_GetError();
        EXPECT_LT(peakDb(d), -0.5) << path << " peaks too close to full scale";
    }
}

TEST_F(Sounds, VoicesStartAtOnceAndAreShortLines) {
    for (const auto& [path, d] : clips()) {
        if (kindOf(path) != Kind::Voice || d.frames() == 0) continue;
        EXPECT_GE(d.seconds(), 0.3) << path;
        EXPECT_LE(d.seconds(), 4.0) << path;
        EXPECT_LE(firstSound(d), 0.05) << path << " starts with silence";
    }
}

TEST_F(Sounds, EachKindSitsAtOneLoudnessAndMusicUnderTheVoices) {
    std::map<Kind, std::vector<std::pair<double, std::string>>> byKind;
    for (const auto& [path, d] : clips())
        if (d.frames() > 0) byKind[kindOf(path)].push_back({loudnessDb(d), path});
    std::map<Kind, double> median;
    for (auto& [kind, list] : byKind) {
        std::sort(list.begin(), list.end());
        median[kind] = list[list.size() / 2].first;
        for (const auto& [db, path] : list)
            EXPECT_NEAR(db, median[kind], 1.5)
                << path << " is off the loudness of the other " << name(kind) << " clips";
        EXPECT_GT(median[kind], -30.0) << name(kind) << " clips are too quiet";
    }
    EXPECT_LT(median[Kind::Music], median[Kind::Voice] - 3) << "music must sit under the voices";
}

TEST_F(Sounds, MusicLoopsRunFromTheirEndIntoTheirStart) {
    int loops = 0;
    for (const auto& [path, d] : clips()) {
        if (kindOf(path) != Kind::Music || d.frames() < 2) continue;
        ++loops;
        EXPECT_GT(d.seconds(), 20.0) << path;
        // No gap: the first and last 20 ms are not silence.
        Decoded head, tail;
        head.s.assign(d.s.begin(), d.s.begin() + 2 * 882);
        tail.s.assign(d.s.end() - 2 * 882, d.s.end());
        EXPECT_GT(loudnessDb(head), -60.0) << path << " starts with a gap";
        EXPECT_GT(loudnessDb(tail), -60.0) << path << " ends with a gap";
        // No jump: the step from the last sample to the first is one the music makes anyway.
        const double usual = stepPercentile(d, 0.999);
        const size_t n = d.s.size();
        for (size_t c = 0; c < 2; ++c)
            EXPECT_LE(std::fabs(d.s[c] - d.s[n - 2 + c]), usual)
                << path << " channel " << c << " jumps where the loop joins";
    }
    EXPECT_EQ(loops, 3);
}

}  // namespace
