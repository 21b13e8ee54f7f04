// Sample-level finishing of the generated sound: reading and writing WAV files, a loudness
// measure, gain to a loudness with a look-ahead limiter under a ceiling, and cutting one
// period out of a rendered loop.
#pragma once

#include <string>
#include <vector>

namespace art::audio {

// Interleaved stereo at 44.1 kHz, full scale at +-1.
struct Sound {
    std::vector<float> samples;
    size_t frames() const { return samples.size() / 2; }
};

// Reads 16-bit PCM or 32-bit float WAV (mono is doubled to stereo); false when it cannot.
bool readWav(const std::string& path, Sound& out);
// Writes 16-bit PCM stereo, rounding to the nearest step (no dither: the same bytes each run).
bool writeWav(const std::string& path, const Sound& s);

// Loudness in dB relative to full scale: the mean power of 20 ms blocks, over the blocks above
// -70 dBFS and no more than 10 dB below the mean of those (so pauses do not count).
double loudness(const Sound& s);
double peakDb(const Sound& s);

// Brings s to `target` loudness with its peaks under `ceilingDb`; a loop is treated as
// circular so the limiter's gain joins at the seam.
void level(Sound& s, double target, double ceilingDb, bool loop);

// Keeps frames [from, from + count) of s.
void cut(Sound& s, size_t from, size_t count);

}  // namespace art::audio
