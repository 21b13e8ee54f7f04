/*
 * Loads, measures, levels, trims and stores sound held in memory as interleaved stereo floats.
 * readWav turns a file's chunks into such a buffer and writeWav turns one back into 16-bit bytes,
 * both through the small little-endian helpers. level measures with loudness, applies gain through
 * a limiter and measures again, changing the samples in place. Nothing is kept between calls.
 */
#include "audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>

namespace art::audio {

namespace {

// Starts at the highest byte, so the bytes 44 AC (hex) give 0xAC44, which is 44100. With n above 4
// the top bytes would shift out.
uint32_t le(const unsigned char* p, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

void put(std::string& s, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) s += char((v >> (8 * i)) & 0xFF);
}

constexpr size_t kBlock = 882;  // 20 ms at 44.1 kHz

}  // namespace

bool readWav(const std::string& path, Sound& out) {
    std::ifstream f(path, std::ios::binary);
    const std::string d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const auto* b = reinterpret_cast<const unsigned char*>(d.data());
    if (d.size() < 12 || d.compare(0, 4, "RIFF") != 0 || d.compare(8, 4, "WAVE") != 0) {
        std::fprintf(stderr, "art: %s is not a WAV file\n", path.c_str());
        return false;
    }
    int format = 0, channels = 0, bits = 0;
    // Walks the chunks in file order. The fmt chunk has to come before data: until it is seen,
    // format is 0 and a data chunk is refused as unsupported.
    for (size_t pos = 12; pos + 8 <= d.size();) {
        const uint32_t size = le(b + pos + 4, 4);
        const size_t body = pos + 8;
        // A chunk may claim more bytes than the file holds, so reading stops at the file's end and
        // a truncated recording still yields its samples.
        const size_t avail = std::min<size_t>(size, d.size() - body);
        if (d.compare(pos, 4, "fmt ") == 0 && avail >= 16) {
            format = int(le(b + body, 2));
            channels = int(le(b + body + 2, 2));
            bits = int(le(b + body + 14, 2));
            // 0xFFFE marks the extensible header, where the real format code is the first two
            // bytes of the sub-format field at offset 24.
            if (format == 0xFFFE && avail >= 26) format = int(le(b + body + 24, 2));
        } else if (d.compare(pos, 4, "data") == 0) {
            const bool pcm16 = format == 1 && bits == 16, float32 = format == 3 && bits == 32;
            if ((!pcm16 && !float32) || channels < 1 || channels > 2) {
                std::fprintf(stderr, "art: %s: unsupported WAV format %d/%d bits/%d channels\n",
                             path.c_str(), format, bits, channels);
                return false;
            }
            const size_t width = size_t(bits / 8), n = avail / width;
            out.samples.clear();
            out.samples.reserve(n / size_t(channels) * 2);
            // n counts single values, not frames; the bound drops a last frame that lacks a
            // channel.
            for (size_t i = 0; i + size_t(channels) <= n; i += size_t(channels)) {
                for (int c = 0; c < 2; ++c) {
                    const unsigned char* p =
                        b + body + (i + size_t(std::min(c, channels - 1))) * width;
                    float v;
                    if (pcm16) {
                        v = float(int16_t(le(p, 2))) / 32768.0f;
                    } else {
                        const uint32_t u = le(p, 4);
                        std::memcpy(&v, &u, 4);
                    }
                    out.samples.push_back(v);
                }
            }
            return true;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 6.
        pos = body + size + (size & 1);
    }
    std::fprintf(stderr, "art: %s has no sound data\n", path.c_str());
    return false;
}

bool writeWav(const std::string& path, const Sound& s) {
    std::string d = "RIFF";
    const uint32_t bytes = uint32_t(s.samples.size() * 2);
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the
    // data header make 36.
    put(d, 36 + bytes, 4);
    d += "WAVEfmt ";
    put(d, 16, 4);
    put(d, 1, 2);
    put(d, 2, 2);
    put(d, 44100, 4);
    put(d, 44100 * 4, 4);
    put(d, 4, 2);
    put(d, 16, 2);
    d += "data";
    put(d, bytes, 4);
    for (float v : s.samples) {
        // Clamping first and scaling by 32767 keeps both +1 and -1 inside the 16-bit range.
        const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        put(d, uint32_t(int16_t(q)) & 0xFFFF, 2);
    }
    std::ofstream f(path, std::ios::binary);
    f << d;
    return bool(f);
}

double loudness(const Sound& s) {
    std::vector<double> power;
    const size_t frames = s.frames();
    for (size_t start = 0; start < frames; start += kBlock) {
        const size_t end = std::min(frames, start + kBlock);
        double sum = 0;
        for (size_t i = start * 2; i < end * 2; ++i) sum += double(s.samples[i]) * s.samples[i];
        // The last block may be short, so it is divided by its own length and not by kBlock.
        power.push_back(sum / double((end - start) * 2));
    }
    auto meanAbove = [&](double gate) {
        double sum = 0;
        int n = 0;
        for (double p : power)
            if (p > gate) sum += p, ++n;
        return n ? sum / n : 0.0;
    };
    const double absolute = meanAbove(1e-7);  // -70 dBFS
    if (absolute <= 0) return -120;
    // These are powers, so a tenth is 10 dB down.
    const double gated = meanAbove(absolute * 0.1);
    return 10 * std::log10(gated > 0 ? gated : absolute);
}

double peakDb(const Sound& s) {
    float peak = 0;
    for (float v : s.samples) peak = std::max(peak, std::fabs(v));
    return peak > 0 ? 20 * std::log10(peak) : -120;
}

void level(Sound& s, double target, double ceilingDb, bool loop) {
    const size_t n = s.frames();
    if (n == 0) return;
    const float ceiling = float(std::pow(10.0, ceilingDb / 20));
    constexpr size_t W = 88;  // 2 ms look-ahead and release on either side of a peak
    // A few rounds: limiting takes a little loudness off, so the gain is raised to make up.
    for (int round = 0; round < 4; ++round) {
        const double now = loudness(s);
        // Silence measures -120; without this return the gain for it would be enormous.
        if (now <= -119) return;
        const float gain = float(std::pow(10.0, (target - now) / 20));
        // The first round runs even when the loudness already fits, because peaks may still be
        // over the ceiling.
        if (round > 0 && std::fabs(target - now) < 0.05) break;
        // Gain each frame may have, then the least over +-W frames, then its mean over +-W/2:
        // every frame's smoothed gain is at most what its own peak allows.
        std::vector<float> allow(n), low(n), smooth(n);
        for (size_t i = 0; i < n; ++i) {
            const float pk =
                std::max(std::fabs(s.samples[2 * i]), std::fabs(s.samples[2 * i + 1])) * gain;
            allow[i] = pk > ceiling ? ceiling / pk : 1.0f;
        }
        auto at = [&](const std::vector<float>& v, long i) {
            // The second modulo brings negative indices back into range: with n = 1000, frame -3
            // becomes 997.
            if (loop) return v[size_t((i % long(n) + long(n)) % long(n))];
            return v[size_t(std::clamp(i, 0L, long(n) - 1))];
        };
        // Sliding minimum (monotone queue).
        std::deque<long> q;
        // Runs W frames past both ends so that the first and last windows are full. Values in the
        // queue rise from front to back, so the front is the window's minimum.
        for (long i = -long(W); i < long(n) + long(W); ++i) {
            while (!q.empty() && at(allow, q.back()) >= at(allow, i)) q.pop_back();
            q.push_back(i);
            const long centre = i - long(W);
            while (q.front() < centre - long(W)) q.pop_front();
            if (centre >= 0 && centre < long(n)) low[size_t(centre)] = at(allow, q.front());
        }
        const long H = long(W / 2);
        double sum = 0;
        for (long i = -H; i <= H; ++i) sum += at(low, i);
        for (long i = 0; i < long(n); ++i) {
            // The mean covers 89 values, each a minimum whose window includes frame i, so it
            // cannot exceed allow[i] except by rounding, which the min below removes.
            smooth[size_t(i)] = float(sum / double(2 * H + 1));
            sum += at(low, i + H + 1) - at(low, i - H);
        }
        for (size_t i = 0; i < n; ++i) {
            const float g = gain * std::min(smooth[i], allow[i]);
            s.samples[2 * i] *= g;
            s.samples[2 * i + 1] *= g;
        }
    }
}

void cut(Sound& s, size_t from, size_t count) {
    // from is clamped before count, so the subtraction cannot wrap; frames 90 to 110 of a
    // 100-frame sound leave 10.
    from = std::min(from, s.frames());
    count = std::min(count, s.frames() - from);
    s.samples = std::vector<float>(s.samples.begin() + long(from * 2),
                                   s.samples.begin() + long((from + count) * 2));
}

}  // namespace art::audio
