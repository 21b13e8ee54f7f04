// Voices (Festival with the HTS voice "slt"), music (MIDI written here, played by FluidSynth
// through the FluidR3 General MIDI sound font), effects (sox, or the sound font where an
// instrument serves better), all levelled here and encoded to MP3 by lame. Every sox call runs
// with -R (repeatable dither), so the same commands give the same bytes. Every clip is a set of
// input files and a list of commands run in a scratch folder; the MP3 is cached under a hash of
// all of them, so an unchanged clip is copied from the cache instead of being made again.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

#include "audio.h"
#include "midi.h"
#include "modules.h"

namespace art {

namespace fs = std::filesystem;

namespace {

const char* const kSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

// The finishing step below changes what a cached MP3 holds: bump this when its code changes
// (its loudness targets are part of the key already).
const char* const kFinish = "finish 2";

enum class Kind { Voice, Effect, Music };

// Loudness (audio::loudness) each kind is brought to, and the ceiling for every peak. Music
// sits under the voices and effects.
double targetOf(Kind k) {
    return k == Kind::Voice ? -14.0 : k == Kind::Effect ? -16.0 : -20.0;
}
constexpr double kCeiling = -1.5;

struct Clip {
    Kind kind = Kind::Effect;
    std::vector<std::pair<std::string, std::string>> files;  // written into the folder first
    std::vector<std::string> commands;    // run in the scratch folder; the last one writes out.wav
    size_t loopFrom = 0, loopFrames = 0;  // music: the one period kept from the render
    bool soundFont = false;
};

unsigned long long fnv(const std::string& s) {
    unsigned long long h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

bool run(const std::string& dir, const std::string& cmd) {
    const std::string full = "cd '" + dir + "' && " + cmd + " >/dev/null 2>&1";
    if (std::system(full.c_str()) != 0) {
        std::fprintf(stderr, "art: sound step failed in %s: %s\n", dir.c_str(), cmd.c_str());
        return false;
    }
    return true;
}

// Levels out.wav (music: first cuts its one period out of the render) into final.wav.
bool finish(const Clip& clip, const std::string& dir) {
    audio::Sound s;
    if (!audio::readWav(dir + "/out.wav", s)) return false;
    if (clip.kind == Kind::Music) {
        if (s.frames() < clip.loopFrom + clip.loopFrames) {
            std::fprintf(stderr, "art: the music render in %s is too short (%zu frames)\n",
                         dir.c_str(), s.frames());
            return false;
        }
        audio::cut(s, clip.loopFrom, clip.loopFrames);
    }
    audio::level(s, targetOf(clip.kind), kCeiling, clip.kind == Kind::Music);
    return audio::writeWav(dir + "/final.wav", s);
}

bool make(const Clip& clip, const std::string& cacheDir, const std::string& file) {
    std::string key = std::string(kFinish) + "\n" + std::to_string(targetOf(clip.kind)) + " " +
                      std::to_string(kCeiling) + " " + std::to_string(clip.loopFrom) + " " +
                      std::to_string(clip.loopFrames);
    for (const auto& [name, text] : clip.files) key += "\n" + name + "\n" + text;
    for (const auto& c : clip.commands) key += "\n" + c;
    char name[32];
    std::snprintf(name, sizeof name, "%016llx", fnv(key));
    std::error_code ec;
    fs::create_directories(cacheDir, ec);
    const std::string cached = cacheDir + "/" + name + ".mp3";
    if (!fs::exists(cached)) {
        if (clip.soundFont && !fs::exists(kSoundFont)) {
            std::fprintf(stderr,
                         "art: the sound font %s is missing (scripts/setup installs "
                         "fluid-soundfont-gm)\n",
                         kSoundFont);
            return false;
        }
        const std::string dir = cacheDir + "/work-" + name;
        fs::remove_all(dir, ec);
        fs::create_directories(dir, ec);
        for (const auto& [fname, text] : clip.files)
            std::ofstream(dir + "/" + fname, std::ios::binary) << text;
        for (const auto& c : clip.commands)
            if (!run(dir, c)) return false;
        if (!finish(clip, dir)) return false;
        // Constant bit rate with lame's info frame, which tells the decoder the exact length:
        // the game hears every sample from the first, and a loop joins without a gap.
        if (!run(dir, "lame --quiet --noreplaygain -b 112 -m j final.wav out.mp3")) return false;
        fs::rename(dir + "/out.mp3", cached + ".part", ec);
        if (!ec) fs::rename(cached + ".part", cached, ec);
        fs::remove_all(dir, ec);
        if (ec) {
            std::fprintf(stderr, "art: cannot cache %s\n", cached.c_str());
            return false;
        }
    }
    if (!makeParentDirs(file)) return false;
    fs::copy_file(cached, file, fs::copy_options::overwrite_existing, ec);
    if (ec) std::fprintf(stderr, "art: cannot copy %s to %s\n", cached.c_str(), file.c_str());
    return !ec;
}

// ---- Voices ---------------------------------------------------------------------------------

// Festival's set-up for every line: the HTS voice, and how the ladies' made-up names, the
// game's own name and the words its letter rules get wrong are said (CMU lexicon phones, 1
// marks the stressed syllable).
const char* const kVoiceSetup = R"((voice_cmu_us_slt_arctic_hts)
(lex.add.entry '("duvezez" n (((d uw) 1) ((v eh) 0) ((z eh z) 0))))
(lex.add.entry '("zivezud" n (((z iy) 1) ((v eh) 0) ((z uw d) 0))))
(lex.add.entry '("doduvu" n (((d ow) 1) ((d uw) 0) ((v uw) 2))))
(lex.add.entry '("deziv" n (((d eh) 0) ((z iy v) 1))))
(lex.add.entry '("sugarwhirl" n (((sh uh) 1) ((g er) 0) ((w er l) 2))))
(lex.add.entry '("eyeliner" n (((ay) 1) ((l ay) 2) ((n er) 0))))
)";

// A bright, friendly voice: the voice raised by a little over two semitones and a touch
// quicker, low rumble cut, presence lifted and the hiss of s sounds softened, gently
// compressed, no room added. Silence is trimmed so the first word starts at once.
Clip voice(const std::string& line) {
    Clip c;
    c.kind = Kind::Voice;
    c.files = {{"voice.scm", kVoiceSetup}, {"say.txt", line + "\n"}};
    c.commands = {"text2wave -eval voice.scm say.txt -o raw.wav",
                  "sox -R raw.wav -r 44100 -c 2 -e floating-point -b 32 out.wav highpass 100 "
                  "pitch 240 tempo -s 1.06 equalizer 3000 1.5q +3 equalizer 250 1q -2 "
                  "equalizer 7500 1q -3 "
                  "compand 0.005,0.12 -80,-80,-36,-30,-18,-14,0,-8 0 -80 0.005 "
                  "silence 1 0.004 -42d reverse silence 1 0.01 -48d reverse pad 0.004 0.1"};
    return c;
}

// ---- Effects --------------------------------------------------------------------------------

Clip fx(const std::string& synth) {
    Clip c;
    c.commands = {"sox -R -n -r 44100 -c 2 -e floating-point -b 32 out.wav " + synth};
    return c;
}

// Several sox parts joined one after another.
Clip fxSeq(const std::vector<std::string>& parts) {
    Clip c;
    std::string list;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string f = "p" + std::to_string(i) + ".wav";
        c.commands.push_back("sox -R -n -r 44100 -c 2 -e floating-point -b 32 " + f + " " +
                             parts[i]);
        list += f + " ";
    }
    c.commands.push_back("sox -R " + list + "out.wav");
    return c;
}

std::string fluidsynth(const std::string& midi, const std::string& wav) {
    // No user configuration (-f /dev/null) and no chorus, whose wobble would not repeat with
    // the loop.
    return std::string("fluidsynth -ni -q -f /dev/null -r 44100 -g 0.5 -O float ") +
           "-o synth.chorus.active=0 " + "-F " + wav + " " + kSoundFont + " " + midi;
}

// A few notes of one instrument from the sound font (beats at 120 per minute: half a second
// each), cut to `seconds` with a short fade so nothing rings on.
Clip tones(int program, const std::vector<midi::Note>& notes, double seconds, bool drums = false) {
    Clip c;
    c.soundFont = true;
    double end = 0;
    for (const auto& n : notes) end = std::max(end, n.beat + n.len);
    c.files = {{"fx.mid", midi::file(120, {{program, drums, 110, 64, 12, notes}}, end + 1)}};
    char tail[160];
    std::snprintf(tail, sizeof tail, " out.wav trim 0 %.3f fade q 0.001 %.3f %.3f", seconds,
                  seconds, seconds * 0.4);
    c.commands = {fluidsynth("fx.mid", "render.wav"),
                  "sox -R render.wav -e floating-point -b 32" + std::string(tail)};
    return c;
}

// The show's cheer: a little brass "ta-da", a glockenspiel run and claps over the sound font's
// applause, which swells and fades within two and a half seconds.
Clip cheer() {
    std::vector<midi::Note> applause = {{0, 5, 60, 92}, {0.3, 4.4, 64, 70}};
    std::vector<midi::Note> brass = {{0, 0.35, 67, 100},  {0, 0.35, 72, 96},   {0, 0.35, 76, 92},
                                     {0.5, 2.2, 72, 110}, {0.5, 2.2, 76, 104}, {0.5, 2.2, 79, 100},
                                     {0.5, 2.2, 84, 96}};
    std::vector<midi::Note> bells;
    const int run[8] = {84, 88, 91, 96, 91, 96, 100, 103};
    for (int i = 0; i < 8; ++i) bells.push_back({0.5 + i * 0.18, 0.6, run[i], 70 + i * 3});
    std::vector<midi::Note> claps;
    const double at[10] = {1.0, 1.3, 1.55, 1.9, 2.15, 2.5, 2.7, 3.05, 3.3, 3.7};
    for (int i = 0; i < 10; ++i) claps.push_back({at[i], 0.2, midi::kClap, 60 - i * 3});
    Clip c;
    c.soundFont = true;
    c.files = {{"cheer.mid", midi::file(120,
                                        {{midi::kApplause, false, 96, 64, 60, applause},
                                         {midi::kBrassSection, false, 88, 58, 50, brass},
                                         {midi::kGlockenspiel, false, 70, 76, 60, bells},
                                         {0, true, 70, 64, 40, claps}},
                                        7)}};
    c.commands = {fluidsynth("cheer.mid", "render.wav"),
                  "sox -R render.wav -e floating-point -b 32 out.wav trim 0 2.5 fade q 0.005 2.5 "
                  "0.9"};
    return c;
}

// ---- Music ----------------------------------------------------------------------------------

// A melody, a bass line, chords, a bell line and a soft beat, written as MIDI and played
// through the sound font. Each place has its own instruments and groove.
struct Song {
    double bpm;
    int root;                 // MIDI note of the key's tonic
    std::vector<int> chords;  // scale degree of each bar's chord (0 = tonic)
    std::vector<int> melody;  // scale steps per eighth note, -99 = rest
    int lead, harmony, bass, bell;
    bool arpeggio;  // chords as rolling eighths rather than held on the beat
    bool claps;     // claps on two and four
};

int scaleNote(int root, int step) {
    static const int major[7] = {0, 2, 4, 5, 7, 9, 11};
    const int oct = (step >= 0) ? step / 7 : (step - 6) / 7;
    const int idx = step - oct * 7;
    return root + oct * 12 + major[idx];
}

// One period of the song, starting at beat `at`.
void songNotes(const Song& s, double at, std::vector<midi::Part>& parts) {
    auto add = [&](size_t part, double beat, double len, int key, int vel) {
        parts[part].notes.push_back({at + beat, len, key, vel});
    };
    const size_t bars = s.chords.size();
    for (size_t b = 0; b < bars; ++b) {
        const double bar = double(b) * 4;
        const int deg = s.chords[b];
        for (int e = 0; e < 8; ++e) {
            const int step = s.melody[(b * 8 + size_t(e)) % s.melody.size()];
            if (step != -99)
                add(0, bar + e * 0.5, 0.45, scaleNote(s.root + 12, step), e % 2 ? 70 : 86);
        }
        for (int q = 0; q < 4; ++q)
            add(1, bar + q, 0.95, scaleNote(s.root - 12, deg + (q % 2 ? 4 : 0)), q % 2 ? 62 : 74);
        if (s.arpeggio) {
            static const int roll[8] = {0, 2, 4, 7, 4, 2, 4, 2};
            for (int e = 0; e < 8; ++e)
                add(2, bar + e * 0.5, 0.5, scaleNote(s.root - 5, deg + roll[e]), e % 2 ? 40 : 50);
        } else {
            for (int h = 0; h < 4; h += 2)
                for (int k : {0, 2, 4}) add(2, bar + h + 1, 0.7, scaleNote(s.root, deg + k), 54);
        }
        if (b % 2 == 0)
            add(3, bar, 1.5, scaleNote(s.root + 24, deg + 4), 46);
        else
            add(3, bar + 2.5, 1, scaleNote(s.root + 24, deg + 2), 40);
        add(4, bar, 0.25, midi::kKick, 52);
        add(4, bar + 2, 0.25, midi::kKick, 46);
        for (int e = 0; e < 8; ++e) add(4, bar + e * 0.5, 0.25, midi::kShaker, e % 2 ? 26 : 38);
        if (s.claps) {
            add(4, bar + 1, 0.25, midi::kClap, 44);
            add(4, bar + 3, 0.25, midi::kClap, 44);
        }
    }
}

// The song is rendered twice over and the second time kept: its start already holds the
// first time's ringing notes and reverb, just as it does when the loop comes round, so the
// end meets the start without a jump, a click or a gap.
Clip music(const Song& s) {
    std::vector<midi::Part> parts = {{s.lead, false, 100, 58, 40, {}},
                                     {s.bass, false, 92, 64, 20, {}},
                                     {s.harmony, false, 72, 76, 40, {}},
                                     {s.bell, false, 60, 44, 60, {}},
                                     {0, true, 80, 64, 24, {}}};
    const double beats = double(s.chords.size()) * 4;
    songNotes(s, 0, parts);
    songNotes(s, beats, parts);
    Clip c;
    c.kind = Kind::Music;
    c.soundFont = true;
    c.loopFrames = size_t(std::lround(midi::seconds(s.bpm, beats) * 44100));
    c.loopFrom = c.loopFrames;
    c.files = {{"tune.mid", midi::file(s.bpm, parts, 2 * beats + 2)}};
    c.commands = {fluidsynth("tune.mid", "out.wav")};
    return c;
}

void clip(Jobs& jobs, const std::string& path, const std::string& cache, Clip c) {
    jobs.push_back({path, [c = std::move(c), cache](const std::string& file) {
                        return make(c, cache, file);
                    }});
}

}  // namespace

void addSoundJobs(Jobs& jobs, const std::string& cache) {
    const std::string V = "sfx/";
    // Home and map voices: the game's name, each lady's name as her caption spells it, the places.
    clip(jobs, V + "home/1 - Sugarwhirl.mp3", cache, voice("Sugarwhirl!"));
    clip(jobs, V + "home/2 - Duvezez.mp3", cache, voice("Duvezez!"));
    clip(jobs, V + "home/3 - Zivezud.mp3", cache, voice("Zivezud!"));
    clip(jobs, V + "home/4 - Doduvu.mp3", cache, voice("Doduvu!"));
    clip(jobs, V + "home/5 - Deziv.mp3", cache, voice("Deziv!"));
    clip(jobs, V + "map/1 - SPA.mp3", cache, voice("Spa!"));
    clip(jobs, V + "map/2 - MAKE UP.mp3", cache, voice("Make up!"));
    clip(jobs, V + "map/3 - DRESS UP.mp3", cache, voice("Dress up!"));
    clip(jobs, V + "map/5 - Chocolate Room.mp3", cache, voice("Chocolate room!"));
    clip(jobs, V + "map/2 - Chocolate Shop.mp3", cache, voice("Chocolate shop!"));
    clip(jobs, V + "map/1 - Street.mp3", cache, voice("Street!"));
    clip(jobs, V + "map/3 - Competition.mp3", cache, voice("Competition!"));
    // The spa's twelve voices, in the moments they play.
    const char* spa[12] = {"Welcome to the spa! Let's make her face sparkle!",
                           "Scrub, scrub, scrub!",
                           "Nice warm steam!",
                           "Let's wash her face with lots of bubbles!",
                           "So fresh and clean!",
                           "Bye bye, spots!",
                           "Let's tidy up her eyebrows!",
                           "Much better!",
                           "Time for a cool face mask!",
                           "Lovely!",
                           "Cucumbers! So relaxing!",
                           "A little powder makes it perfect!"};
    for (int i = 0; i < 12; ++i)
        clip(jobs, numbered(V + "spa/voice/%d.mp3", i + 1), cache, voice(spa[i]));
    const char* makeup[8] = {"Let's do her makeup!", "Pick a pretty hairstyle!",
                             "Shape her eyebrows!",  "Choose an eyeliner colour!",
                             "Pick an eyeshadow!",   "Make her lashes long and lovely!",
                             "Rosy cheeks!",         "Now a lovely lipstick!"};
    for (int i = 0; i < 8; ++i)
        clip(jobs, numbered(V + "makeup/%d.mp3", i + 1), cache, voice(makeup[i]));
    const char* dress[12] = {"Let's pick a beautiful outfit!",
                             "Ooh, nice choice!",
                             "So pretty!",
                             "Beautiful!",
                             "Wonderful!",
                             "Fabulous!",
                             "You look amazing!",
                             "Super stylish!",
                             "Lovely choice!",
                             "Gorgeous!",
                             "Fantastic!",
                             "Looking great!"};
    for (int i = 0; i < 12; ++i)
        clip(jobs, numbered(V + "dress/%d.mp3", i + 1), cache, voice(dress[i]));
    const char* choc[4] = {"Welcome to the chocolate kitchen! Let's decorate!", "Pick a shape!",
                           "Choose a yummy colour!", "Pick a pretty paper cup!"};
    for (int i = 0; i < 4; ++i)
        clip(jobs, numbered(V + "chocolate/%d.mp3", i + 1), cache, voice(choc[i]));
    const char* show[3] = {"Welcome to the big competition! You look like a winner!",
                           "Welcome to the chocolate shop!",
                           "Let's walk down the street in style!"};
    for (int i = 0; i < 3; ++i)
        clip(jobs, numbered(V + "show/%d.mp3", i + 1), cache, voice(show[i]));
    // The questions, said as well as written, and how to answer them without reading.
    const char* answer = " Green tick for yes, red cross for no.";
    clip(jobs, V + "questions/reset.mp3", cache,
         voice(std::string("Start all over again?") + answer));
    clip(jobs, V + "questions/home.mp3", cache, voice(std::string("Go back home?") + answer));
    clip(jobs, V + "questions/quit.mp3", cache, voice(std::string("Stop playing?") + answer));
    clip(jobs, V + "secondMod/1 -awesome.mp3", cache, voice("Awesome!"));
    clip(jobs, V + "secondMod/2-Perfect!.mp3", cache, voice("Perfect!"));
    clip(jobs, V + "secondMod/3 - that's cool!.mp3", cache, voice("That's cool!"));
    clip(jobs, V + "secondMod/4-gorgious.mp3", cache, voice("Gorgeous!"));
    clip(jobs, V + "secondMod/5 -great!.mp3", cache, voice("Great!"));

    // Interface effects: clicks and chimes from the sound font, swishes and the shutter from sox.
    clip(jobs, V + "common/arrow.mp3", cache,
         tones(midi::kGlockenspiel, {{0, 0.2, 84, 80}, {0.12, 0.4, 91, 76}}, 0.45));
    clip(jobs, V + "common/bottom icon click.mp3", cache,
         tones(midi::kMarimba, {{0, 0.3, 88, 100}}, 0.16));
    clip(jobs, V + "common/right side icon click.mp3", cache,
         tones(midi::kXylophone, {{0, 0.3, 79, 96}}, 0.16));
    clip(jobs, V + "common/menu-item-click.mp3", cache,
         tones(midi::kMarimba, {{0, 0.3, 84, 96}, {0, 0.3, 91, 80}}, 0.2));
    clip(jobs, V + "common/menu toggle.mp3", cache,
         tones(midi::kCelesta, {{0, 0.2, 79, 90}, {0.14, 0.4, 86, 90}}, 0.45));
    clip(jobs, V + "common/share close.mp3", cache,
         tones(midi::kMarimba, {{0, 0.2, 86, 96}, {0.14, 0.4, 79, 90}}, 0.4));
    clip(jobs, V + "common/swipe left.mp3", cache,
         fx("synth 0.28 pinknoise bandpass 1800 1.2q fade 0.03 0.28 0.2"));
    clip(jobs, V + "common/swipe right.mp3", cache,
         fx("synth 0.28 pinknoise bandpass 1200 1.2q fade 0.03 0.28 0.2"));
    // The show's own: the cheer when the light finds her, the shutter of the camera's flash.
    clip(jobs, V + "common/cheer.mp3", cache, cheer());
    clip(jobs, V + "common/shutter.mp3", cache,
         fxSeq({"synth 0.018 whitenoise highpass 1800 fade q 0.001 0.018 0.012",
                "synth 0.045 sine 0 vol 0",
                "synth 0.03 brownnoise lowpass 2400 fade q 0.001 0.03 0.02",
                "synth 0.22 sine 2400-5200 vol 0.25 fade q 0.01 0.22 0.18"}));
    clip(jobs, V + "common/camera.mp3", cache,
         fxSeq({"synth 0.05 whitenoise highpass 2500 fade q 0.001 0.05 0.04",
                "synth 0.07 sine 0 vol 0",
                "synth 0.12 whitenoise bandpass 3000 0.8q fade q 0.001 0.12 0.1"}));
    // Spa effects; the "on face" ones loop while a tool works, so they start and end softly.
    const std::string S = V + "spa/sounds/";
    clip(jobs, S + "p1_bubble on face.mp3", cache,
         fxSeq({"synth 0.12 sine 400-900 fade q 0.01 0.12 0.06",
                "synth 0.1 sine 600-1200 fade q 0.01 0.1 0.05",
                "synth 0.14 sine 350-800 fade q 0.01 0.14 0.07",
                "synth 0.12 sine 500-1000 fade q 0.01 0.12 0.06",
                "synth 0.1 sine 700-1300 fade q 0.01 0.1 0.05",
                "synth 0.16 sine 450-950 fade q 0.01 0.16 0.08"}));
    clip(jobs, S + "p1_p2_p4_shower.mp3", cache,
         fx("synth 2 pinknoise highpass 900 lowpass 9000 tremolo 9 20 fade 0.05 2 0.05"));
    clip(jobs, S + "p1_sponge select.mp3", cache,
         fx("synth 0.22 brownnoise sine 220-110 remix - lowpass 1200 fade q 0.01 0.22 0.15"));
    clip(jobs, S + "p2_facial scrub on face.mp3", cache,
         fx("synth 1.6 whitenoise bandpass 2500 1q tremolo 11 80 fade 0.05 1.6 0.05"));
    clip(jobs, S + "p2_scrub select.mp3", cache,
         fx("synth 0.25 pinknoise bandpass 2000 1q fade 0.02 0.25 0.15"));
    clip(jobs, S + "p3_forcep sound on eyebrow.mp3", cache,
         fxSeq({"synth 0.03 square 2200 fade q 0.001 0.03 0.02", "synth 0.17 sine 0 vol 0",
                "synth 0.03 square 2400 fade q 0.001 0.03 0.02", "synth 0.17 sine 0 vol 0"}));
    // Picking a tool up rings a little bell; the sparkle of the forceps is two glockenspiel notes.
    clip(jobs, S + "p3_forcept select.mp3", cache,
         tones(midi::kGlockenspiel, {{0, 0.3, 91, 90}, {0.08, 0.5, 96, 80}}, 0.5));
    clip(jobs, S + "p3_pimple tool select.mp3", cache,
         tones(midi::kCelesta, {{0, 0.5, 88, 96}}, 0.35));
    clip(jobs, S + "p3_steam machine select.mp3", cache,
         tones(midi::kMarimba, {{0, 0.2, 72, 96}, {0.3, 0.3, 76, 100}}, 0.4));
    clip(jobs, S + "p3_steam face.mp3", cache,
         fx("synth 2 pinknoise lowpass 2500 highpass 300 fade 0.1 2 0.1"));
    clip(jobs, S + "p4_cucumber eye mask on & off eyes.mp3", cache,
         fxSeq({"synth 0.06 brownnoise lowpass 1500 fade q 0.001 0.06 0.04",
                "synth 0.1 sine 300-160 fade q 0.003 0.1 0.08"}));
    clip(jobs, S + "p4_facial mask on face.mp3", cache,
         fx("synth 1.6 brownnoise lowpass 900 tremolo 5 70 fade 0.08 1.6 0.08"));
    clip(jobs, S + "p4_facial mask tool select.mp3", cache,
         tones(midi::kMarimba, {{0, 0.3, 67, 100}, {0.16, 0.4, 60, 96}}, 0.4));
    clip(jobs, S + "p5_sun oil on face.mp3", cache,
         fx("synth 1.4 pinknoise lowpass 1400 tremolo 3 60 fade 0.1 1.4 0.1"));
    clip(jobs, S + "p6_powder on face 3.mp3", cache,
         fxSeq({"synth 0.25 pinknoise lowpass 3000 fade 0.05 0.25 0.18", "synth 0.15 sine 0 vol 0",
                "synth 0.25 pinknoise lowpass 2600 fade 0.05 0.25 0.18",
                "synth 0.15 sine 0 vol 0"}));
    clip(jobs, S + "p6_powder on face 4.mp3", cache,
         fxSeq({"synth 0.3 pinknoise lowpass 2200 fade 0.05 0.3 0.2", "synth 0.2 sine 0 vol 0"}));
    clip(jobs, S + "p6_powder sponge select.mp3", cache,
         fx("synth 0.2 pinknoise lowpass 2000 fade 0.02 0.2 0.15"));
    clip(jobs, S + "p6_powder tool select.mp3", cache,
         fx("synth 0.18 pinknoise lowpass 3200 fade 0.02 0.18 0.14"));

    // Music: three loops of twelve to sixteen bars, each over 20 seconds, one character each.
    const int R = -99;
    // Home, map and the chocolate shop: a bouncy marimba over plucked strings and a shaker.
    clip(jobs, V + "bgs/1 - Home Map-chocolate shop.mp3", cache,
         music({120,
                60,
                {0, 5, 3, 4, 0, 5, 3, 4, 0, 3, 4, 0},
                {4, 4, 5, 4, 2, R, 0, 2, 5, 5, 7, 5, 4, R, 2, 4, 3, 3, 5, 3, 1, R,
                 3, 4, 4, 2, 1, 2, 4, R, R, R, 4, 4, 5, 7, 9, 7, 5, 4, 5, 4, 2, 4,
                 5, R, 7, 5, 3, 5, 4, 3, 1, 2, 3, 4, 2, 1, 0, 1, 0, R, R, R},
                midi::kMarimba,
                midi::kPizzicato,
                midi::kAcousticBass,
                midi::kGlockenspiel,
                false,
                false}));
    // The rooms and the competition: a twinkling celesta over rolling soft piano.
    clip(jobs, V + "bgs/2 - in-game+competition.mp3", cache,
         music({120,
                65,
                {0, 3, 4, 3, 0, 3, 4, 0, 5, 3, 4, 0, 0, 3, 4, 0},
                {0, 2, 4, 2, 7, 4, 2, 4, 3, 5, 7, 5, 3, R, 5, 3,
                 4, 6, 8, 6, 4, R, 6, 4, 2, 4, 2, 1, 0, R, R, R},
                midi::kCelesta,
                midi::kPiano,
                midi::kPizzicato,
                midi::kMusicBox,
                true,
                false}));
    // The street show: a strutting glockenspiel with piano chords and claps.
    clip(jobs, V + "bgs/3 - show street.mp3", cache,
         music({112,
                67,
                {0, 4, 5, 3, 0, 4, 5, 3, 0, 4, 3, 0},
                {2, R, 2, 4, 7, R, 4, 2, 1, R, 1, 4, 6, R, 4, 1,
                 2, R, 2, 5, 7, 9, 7, 5, 3, 4, 5, 4, 2, 1, 0, R},
                midi::kGlockenspiel,
                midi::kPiano,
                midi::kPizzicato,
                midi::kVibraphone,
                false,
                true}));
}

}  // namespace art
