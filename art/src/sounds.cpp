// Voices (espeak-ng), effects and music (sox), all encoded to MP3 with lame. Every sox call runs
// with -R (repeatable dither), so the same commands give the same bytes. Every clip is a
// list of commands run in a scratch folder; the MP3 is cached under a hash of those commands,
// so an unchanged clip is copied from the cache instead of being made again.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "modules.h"

namespace art {

namespace fs = std::filesystem;

namespace {

struct Clip {
    std::vector<std::string> commands;  // run in the scratch folder; the last one writes out.wav
    std::string speech;                 // text for espeak-ng, written to say.txt first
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

bool make(const Clip& clip, const std::string& cacheDir, const std::string& file) {
    std::string key = clip.speech;
    for (const auto& c : clip.commands) key += "\n" + c;
    char name[32];
    std::snprintf(name, sizeof name, "%016llx", fnv(key));
    std::error_code ec;
    fs::create_directories(cacheDir, ec);
    const std::string cached = cacheDir + "/" + name + ".mp3";
    if (!fs::exists(cached)) {
        const std::string dir = cacheDir + "/work-" + name;
        fs::remove_all(dir, ec);
        fs::create_directories(dir, ec);
        if (!clip.speech.empty()) std::ofstream(dir + "/say.txt") << clip.speech << "\n";
        for (const auto& c : clip.commands)
            if (!run(dir, c)) return false;
        // Constant bit rate, no tag: the same bytes on every run.
        if (!run(dir, "lame --quiet --noreplaygain -t -b 112 -m j out.wav out.mp3")) return false;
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

// A bright, friendly voice: the female en-us variant, raised pitch, a little quicker, with a
// touch of room so it sits with the music.
Clip voice(const std::string& line, int pitch = 78) {
    return {{"espeak-ng -v en-us+f4 -p " + std::to_string(pitch) +
                 " -s 155 -a 170 -g 2 -f say.txt -w raw.wav",
             "sox -R raw.wav -r 44100 -c 2 out.wav highpass 120 treble +3 reverb 18 50 40 norm -1 "
             "pad 0.03 0.12"},
            line};
}

Clip fx(const std::string& synth) {
    return {{"sox -R -n -r 44100 -c 2 out.wav " + synth + " norm -3"}, ""};
}

// Several sox parts joined one after another.
Clip fxSeq(const std::vector<std::string>& parts) {
    Clip c;
    std::string list;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string f = "p" + std::to_string(i) + ".wav";
        c.commands.push_back("sox -R -n -r 44100 -c 2 " + f + " " + parts[i]);
        list += f + " ";
    }
    c.commands.push_back("sox -R " + list + "joined.wav");
    c.commands.push_back("sox -R joined.wav out.wav norm -3");
    return c;
}

// Music: a melody, a bass line, chords and a soft beat, each note its own sox file, joined into
// voices and mixed. The track is a whole number of bars whose last notes have faded out, so
// playing it in a loop runs on without a seam.
struct Song {
    double bpm;
    int root;                 // MIDI note of the key's tonic
    std::vector<int> chords;  // scale degree of each bar's chord (0 = tonic)
    std::vector<int> melody;  // scale steps per eighth note, -99 = rest
    const char* lead;         // sox synth type of the melody
    bool claps;
};

double freq(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

int scaleNote(int root, int step) {
    static const int major[7] = {0, 2, 4, 5, 7, 9, 11};
    const int oct = (step >= 0) ? step / 7 : (step - 6) / 7;
    const int idx = step - oct * 7;
    return root + oct * 12 + major[idx];
}

Clip music(const Song& s) {
    Clip c;
    const double beat = 60.0 / s.bpm, eighth = beat / 2;
    auto note = [&](const std::string& f, double dur, const std::string& synth) {
        c.commands.push_back("sox -R -n -r 44100 -c 1 " + f + " synth " + std::to_string(dur) +
                             " " + synth);
    };
    std::string mel, bass, chord, drum, kick;
    int n = 0;
    const size_t bars = s.chords.size();
    for (size_t b = 0; b < bars; ++b) {
        const int deg = s.chords[b];
        for (int e = 0; e < 8; ++e) {
            const int step = s.melody[(b * 8 + e) % s.melody.size()];
            const std::string f = "m" + std::to_string(n++) + ".wav";
            if (step == -99)
                note(f, eighth, "sine 0 vol 0");
            else
                note(f, eighth,
                     std::string(s.lead) + " " +
                         std::to_string(freq(scaleNote(s.root + 12, step))) + " fade q 0.005 " +
                         std::to_string(eighth) + " " + std::to_string(eighth * 0.55) + " vol 0.5");
            mel += f + " ";
        }
        for (int q = 0; q < 4; ++q) {
            const std::string f = "b" + std::to_string(n++) + ".wav";
            const int bn = scaleNote(s.root - 12, deg + (q % 2 ? 4 : 0));
            note(f, beat,
                 "sine " + std::to_string(freq(bn)) + " fade q 0.005 " + std::to_string(beat) +
                     " " + std::to_string(beat * 0.4) + " vol 0.6");
            bass += f + " ";
        }
        for (int h = 0; h < 2; ++h) {
            const std::string f = "c" + std::to_string(n++) + ".wav";
            std::string tones;
            for (int k : {0, 2, 4})
                tones += " pluck " + std::to_string(freq(scaleNote(s.root, deg + k)));
            note(f, beat * 2,
                 tones + " remix - fade q 0.005 " + std::to_string(beat * 2) + " " +
                     std::to_string(beat) + " vol 0.35");
            chord += f + " ";
        }
        for (int e = 0; e < 8; ++e) {
            const std::string f = "d" + std::to_string(n++) + ".wav";
            const bool clap = s.claps && (e == 2 || e == 6);
            note(f, eighth,
                 std::string(clap ? "pinknoise" : "whitenoise") + " highpass " +
                     (clap ? "900" : "6000") + " fade q 0.001 " + std::to_string(eighth) + " " +
                     std::to_string(eighth * (clap ? 0.8 : 0.9)) + " vol " +
                     (clap ? "0.35" : (e % 2 ? "0.08" : "0.14")));
            drum += f + " ";
            // A soft kick on the first and third beats.
            const std::string k = "k" + std::to_string(n++) + ".wav";
            if (e == 0 || e == 4)
                note(k, eighth,
                     "sine 110-45 fade q 0.002 " + std::to_string(eighth) + " " +
                         std::to_string(eighth * 0.8) + " vol 0.7");
            else
                note(k, eighth, "sine 0 vol 0");
            kick += k + " ";
        }
    }
    c.commands.push_back("sox -R " + mel + "mel.wav");
    c.commands.push_back("sox -R " + bass + "bass.wav");
    c.commands.push_back("sox -R " + chord + "chord.wav");
    c.commands.push_back("sox -R " + drum + "drum.wav");
    c.commands.push_back("sox -R " + kick + "kick.wav");
    c.commands.push_back(
        "sox -R -m -v 1 mel.wav -v 0.9 bass.wav -v 0.8 chord.wav -v 0.9 drum.wav -v 0.8 kick.wav "
        "mix.wav");
    // Music sits under the voices and effects: its peaks stay 9 dB below full scale.
    c.commands.push_back("sox -R mix.wav -c 2 out.wav norm -9");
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
    // Home and map voices.
    clip(jobs, V + "home/1 - Sugarwhirl.mp3", cache, voice("Sugar whirl!", 80));
    clip(jobs, V + "home/2 - Duvezez.mp3", cache, voice("Doo veh zez!"));
    clip(jobs, V + "home/3 - Zivezud.mp3", cache, voice("Zee veh zood!"));
    clip(jobs, V + "home/4 - Doduvu.mp3", cache, voice("Doe doo voo!"));
    clip(jobs, V + "home/5 - Deziv.mp3", cache, voice("Deh zeev!"));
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
    clip(jobs, V + "secondMod/1 -awesome.mp3", cache, voice("Awesome!"));
    clip(jobs, V + "secondMod/2-Perfect!.mp3", cache, voice("Perfect!"));
    clip(jobs, V + "secondMod/3 - that's cool!.mp3", cache, voice("That's cool!"));
    clip(jobs, V + "secondMod/4-gorgious.mp3", cache, voice("Gorgeous!"));
    clip(jobs, V + "secondMod/5 -great!.mp3", cache, voice("Great!"));

    // Interface effects.
    clip(jobs, V + "common/arrow.mp3", cache,
         fx("synth 0.22 sine 500-1400 fade q 0.005 0.22 0.12"));
    clip(jobs, V + "common/bottom icon click.mp3", cache,
         fx("synth 0.07 sine 1500 fade q 0.002 0.07 0.06"));
    clip(jobs, V + "common/right side icon click.mp3", cache,
         fx("synth 0.08 triangle 1100 fade q 0.002 0.08 0.07"));
    clip(jobs, V + "common/menu-item-click.mp3", cache,
         fx("synth 0.09 sine 880 sine 1320 remix - fade q 0.002 0.09 0.08"));
    clip(jobs, V + "common/menu toggle.mp3", cache,
         fx("synth 0.16 sine 660-990 fade q 0.005 0.16 0.1"));
    clip(jobs, V + "common/share close.mp3", cache,
         fx("synth 0.2 sine 900-400 fade q 0.005 0.2 0.12"));
    clip(jobs, V + "common/swipe left.mp3", cache,
         fx("synth 0.28 pinknoise bandpass 1800 1.2q fade 0.03 0.28 0.2"));
    clip(jobs, V + "common/swipe right.mp3", cache,
         fx("synth 0.28 pinknoise bandpass 1200 1.2q fade 0.03 0.28 0.2"));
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
    clip(jobs, S + "p3_forcept select.mp3", cache,
         fx("synth 0.35 sine 2400 sine 3600 remix - fade q 0.002 0.35 0.3"));
    clip(jobs, S + "p3_pimple tool select.mp3", cache,
         fx("synth 0.25 sine 1800 fade q 0.002 0.25 0.2"));
    clip(jobs, S + "p3_steam face.mp3", cache,
         fx("synth 2 pinknoise lowpass 2500 highpass 300 fade 0.1 2 0.1"));
    clip(jobs, S + "p3_steam machine select.mp3", cache,
         fxSeq({"synth 0.09 sine 1000 fade q 0.003 0.09 0.03", "synth 0.06 sine 0 vol 0",
                "synth 0.12 sine 1300 fade q 0.003 0.12 0.05"}));
    clip(jobs, S + "p4_cucumber eye mask on & off eyes.mp3", cache,
         fxSeq({"synth 0.06 brownnoise lowpass 1500 fade q 0.001 0.06 0.04",
                "synth 0.1 sine 300-160 fade q 0.003 0.1 0.08"}));
    clip(jobs, S + "p4_facial mask on face.mp3", cache,
         fx("synth 1.6 brownnoise lowpass 900 tremolo 5 70 fade 0.08 1.6 0.08"));
    clip(jobs, S + "p4_facial mask tool select.mp3", cache,
         fx("synth 0.16 sine 320-150 fade q 0.003 0.16 0.12"));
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

    // Music: three cheerful loops of 24 bars or so, each over 20 seconds.
    const int R = -99;
    clip(jobs, V + "bgs/1 - Home Map-chocolate shop.mp3", cache,
         music({120,
                60,
                {0, 5, 3, 4, 0, 5, 3, 4, 0, 3, 4, 0},
                {4, 4, 5, 4, 2, R, 0, 2, 5, 5, 7, 5, 4, R, 2, 4, 3, 3, 5, 3, 1, R,
                 3, 4, 4, 2, 1, 2, 4, R, R, R, 4, 4, 5, 7, 9, 7, 5, 4, 5, 4, 2, 4,
                 5, R, 7, 5, 3, 5, 4, 3, 1, 2, 3, 4, 2, 1, 0, 1, 0, R, R, R},
                "pluck",
                false}));
    clip(jobs, V + "bgs/2 - in-game+competition.mp3", cache,
         music({132,
                65,
                {0, 3, 4, 3, 0, 3, 4, 0, 5, 3, 4, 0, 0, 3, 4, 0},
                {0, 2, 4, 2, 7, 4, 2, 4, 3, 5, 7, 5, 3, R, 5, 3,
                 4, 6, 8, 6, 4, R, 6, 4, 2, 4, 2, 1, 0, R, R, R},
                "triangle",
                false}));
    clip(jobs, V + "bgs/3 - show street.mp3", cache,
         music({112,
                67,
                {0, 4, 5, 3, 0, 4, 5, 3, 0, 4, 3, 0},
                {2, R, 2, 4, 7, R, 4, 2, 1, R, 1, 4, 6, R, 4, 1,
                 2, R, 2, 5, 7, 9, 7, 5, 3, 4, 5, 4, 2, 1, 0, R},
                "pluck",
                true}));
}

}  // namespace art
