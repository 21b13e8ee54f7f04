// A Standard MIDI File (format 1) written byte by byte: one tempo track and one track per part.
// FluidSynth plays it through a General MIDI sound font to make the music and the
// instrument effects.
#pragma once

#include <string>
#include <vector>

namespace art::midi {

// General MIDI programs (numbered from 0) the game's music and effects use.
enum Program : int {
    kPiano = 0,
    kCelesta = 8,
    kGlockenspiel = 9,
    kMusicBox = 10,
    kVibraphone = 11,
    kMarimba = 12,
    kXylophone = 13,
    kNylonGuitar = 24,
    kAcousticBass = 32,
    kPizzicato = 45,
    kHarp = 46,
    kTrumpet = 56,
    kBrassSection = 61,
    kFlute = 73,
    kApplause = 126,
};

// Keys of the General MIDI drum kit (channel 10).
enum Drum : int {
    kKick = 36,
    kClap = 39,
    kClosedHat = 42,
    kTambourine = 54,
    kShaker = 70,  // maracas
    kClaves = 75,
    kHighWoodBlock = 76,
    kLowWoodBlock = 77,
};

struct Note {
    double beat;  // start, in quarter notes from the start of the file
    double len;   // in quarter notes
    int key;      // MIDI note number
    int velocity;
};

struct Part {
    int program;  // ignored for drums
    bool drums;   // plays on channel 10
    int volume;   // controller 7
    int pan;      // controller 10, 64 is the middle
    int reverb;   // controller 91
    std::vector<Note> notes;
};

// The file's bytes: parts in order on channels 1, 2, ... (drums on 10), at bpm, every track
// running to endBeat so the player keeps going until then.
std::string file(double bpm, const std::vector<Part>& parts, double endBeat);

// The exact length in seconds of `beats` quarter notes at the tempo file() writes for bpm.
double seconds(double bpm, double beats);

}  // namespace art::midi
