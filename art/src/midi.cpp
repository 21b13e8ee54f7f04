/*
 * Builds a whole MIDI file in memory as raw bytes. Notes become events at absolute ticks, which
 * are sorted, turned into delta times and wrapped in a length-prefixed chunk per track. The tempo
 * track goes first and is counted in the header, so the two must change together. Tempo is rounded
 * to whole microseconds per beat in one helper, which keeps the computed length in step with the
 * written bytes.
 */
#include "midi.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace art::midi {

namespace {

constexpr int kTicks = 480;  // per quarter note

long microsPerBeat(double bpm) {
    return std::lround(60e6 / bpm);
}

void be(std::string& s, uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) s += char((v >> (8 * i)) & 0xFF);
}

// Variable-length quantity: 7 bits a byte, high bit set on all but the last.
void vlq(std::string& s, uint32_t v) {
    // Five 7-bit groups hold any 32-bit value. They are collected lowest first and emitted in
    // reverse: 480 becomes 0x83 0x60.
    char buf[5];
    int n = 0;
    buf[n++] = char(v & 0x7F);
    while (v >>= 7) buf[n++] = char((v & 0x7F) | 0x80);
    while (n) s += buf[--n];
}

struct Event {
    uint32_t tick;
    int order;  // note-offs before everything else at the same tick, then set-up, then notes
    std::string bytes;
};

std::string track(std::vector<Event> events, uint32_t endTick) {
    // Stability matters: events equal in tick and order keep their insertion order, so bank select
    // stays ahead of the program change.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::string body;
    uint32_t now = 0;
    for (const Event& e : events) {
        vlq(body, e.tick - now);
        now = e.tick;
        body += e.bytes;
    }
    vlq(body, endTick > now ? endTick - now : 0);
    // Appending a literal stops at its first zero, so the zero length byte is added separately.
    body += "\xFF\x2F";
    body += '\0';
    std::string out = "MTrk";
    be(out, uint32_t(body.size()), 4);
    return out + body;
}

uint32_t tick(double beat) {
    return uint32_t(std::lround(std::max(0.0, beat) * kTicks));
}

char byte(int v) {
    return char(std::clamp(v, 0, 127));
}

}  // namespace

double seconds(double bpm, double beats) {
    return beats * double(microsPerBeat(bpm)) / 1e6;
}

std::string file(double bpm, const std::vector<Part>& parts, double endBeat) {
    const uint32_t end = tick(endBeat);
    std::string out = "MThd";
    be(out, 6, 4);
    be(out, 1, 2);
    be(out, uint32_t(parts.size() + 1), 2);
    be(out, kTicks, 2);

    std::vector<Event> tempo;
    std::string t = "\xFF\x51\x03";
    be(t, uint32_t(microsPerBeat(bpm)), 3);
    tempo.push_back({0, 1, t});
    tempo.push_back({0, 1, std::string("\xFF\x58\x04\x04\x02\x18\x08", 7)});  // 4/4
    out += track(tempo, end);

    int melodic = 0;
    for (const Part& p : parts) {
        int ch = 9;
        if (!p.drums) {
            // Index 9 is the drum channel, so the tenth melodic part moves to 10.
            if (melodic == 9) ++melodic;
            ch = melodic++;
        }
        std::vector<Event> ev;
        auto cc = [&](int num, int val) {
            ev.push_back({0, 1, {char(0xB0 | ch), byte(num), byte(val)}});
        };
        cc(0, 0);   // bank select
        cc(93, 0);  // no chorus
        cc(7, p.volume);
        cc(10, p.pan);
        cc(91, p.reverb);
        if (!p.drums) ev.push_back({0, 1, {char(0xC0 | ch), byte(p.program)}});
        for (const Note& n : p.notes) {
            // At least one tick long; otherwise the off event would sort before its own on.
            const uint32_t on = tick(n.beat), off = std::max(on + 1, tick(n.beat + n.len));
            // A note-on with velocity 0 means note-off, hence the minimum of 1.
            ev.push_back({on, 2, {char(0x90 | ch), byte(n.key), byte(std::max(1, n.velocity))}});
            ev.push_back({off, 0, {char(0x80 | ch), byte(n.key), char(0)}});
        }
        out += track(std::move(ev), end);
    }
    return out;
}

}  // namespace art::midi
