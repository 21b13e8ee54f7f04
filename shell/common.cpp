/*
 * Holds the variables and small helpers shared across the game. Sound runs through the stored
 * music and effects choices: soundMute writes them, and applySoundSettings turns them into engine
 * volumes and the mute flag. The dress categories come from one table of names and member
 * pointers, read both for listing and for lookup. resetSharedStateForNewRun repeats the starting
 * values given to the variables near the top, so the two places must agree.
 */
#include "shell/common.h"

#include <cstdarg>
#include <ctime>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/texture.h"
#include "native/parent_settings.h"

void cclog(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    char small[512];
    // vsnprintf uses up the va_list it is given, so the first try works on a copy and leaves ap
    // fresh for a second pass over long text.
    va_list copy;
    va_copy(copy, ap);
    int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    // A negative result means the formatting failed: nothing is logged, but ap must still be
    // ended.
    if (n < 0) {
        va_end(ap);
        return;
    }
    // n leaves out the terminating null, so at most 511 characters fit in small; a text of 512 or
    // more is formatted again below.
    if (static_cast<size_t>(n) < sizeof small) {
        eng::logLine(std::string(small, static_cast<size_t>(n)));
    } else {
        // The extra char makes room for the terminating null, which the resize then drops.
        std::string big(static_cast<size_t>(n) + 1, '\0');
        std::vsnprintf(big.data(), big.size(), fmt, ap);
        big.resize(static_cast<size_t>(n));
        eng::logLine(big);
    }
    va_end(ap);
}

namespace G {

float defaultMusicVolume = 0.6f;
float defaultEffectsVolume = 1.0f;
bool isSoundMute = false;
bool isBackground = false;
bool isHomeInit = true;
std::string AppStoreID;
bool ADLoadingCall = false;
std::function<void()> ADLoadingCallFunc;

DressIndexInfo dressIndexInfo;
ChocolateAttribute chocolateAttribute;
int characterId = 1;
int chocolateAreaId = 1;
bool isBBCream = false;
eng::NodePtr makeupLayer;
bool makeupReset = false;
bool benchSwipeHintShown = false;
std::optional<int> sceneId;

void TRACKBACK(const std::string& message, const std::vector<std::string>& callTrace) {
    cclog("----------------------------------------");
    // The message goes in as an argument, not as the format, so a percent sign in it is printed as
    // it stands.
    cclog("ERROR: %s", message.c_str());
    cclog("%s", "");
    if (callTrace.empty()) cclog("stack traceback: (start-up)");
    for (auto& line : callTrace) cclog("%s", line.c_str());
    cclog("----------------------------------------");
}

void soundMute(bool mute) {
    // Both choices are written before applySoundSettings reads them; the volumes are not set here.
    native::parent_settings::change("music", mute ? "off" : "on");
    native::parent_settings::change("effects", mute ? "off" : "on");
    applySoundSettings();
}

void applySoundSettings() {
    const auto& c = native::parent_settings::current();
    auto& a = eng::Audio::get();
    a.setMusicVolume(c.music ? defaultMusicVolume : 0.0f);
    a.setEffectsVolume(c.effects ? defaultEffectsVolume : 0.0f);
    // One choice off silences only its own channel: with the starting volumes, music off and
    // effects on gives 0.0 and 1.0, and isSoundMute stays false.
    isSoundMute = !c.music && !c.effects;
}

// A null list skips its group and logs 0 for it. Sounds and musics are counted by the length of
// their list, not by the outcome of each preload.
void loadResources(const std::vector<std::string>* images, const std::vector<std::string>* sounds,
                   const std::vector<std::string>* musics) {
    std::clock_t start = std::clock();
    int nImages = 0, nSounds = 0, nMusics = 0;
    // A picture counts once decoded (mostly done by now: a loading starts it early).
    if (images)
        for (auto& p : *images)
            if (auto t = eng::TextureCache::get().addImage(p); t && t->waitDecoded()) ++nImages;
    if (sounds) {
        for (auto& p : *sounds) eng::Audio::get().preloadEffect(p);
        nSounds = static_cast<int>(sounds->size());
    }
    if (musics) {
        for (auto& p : *musics) eng::Audio::get().preloadMusic(p);
        nMusics = static_cast<int>(musics->size());
    }
    double secs = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    cclog("loaded %d images, %d sounds and %d musics in %.2f seconds", nImages, nSounds, nMusics,
          secs);
}

void loadResources(const std::vector<std::string>& images, const std::vector<std::string>& sounds,
                   const std::vector<std::string>& musics) {
    loadResources(&images, &sounds, &musics);
}

std::string modelImg(const std::string& prefix, int number) {
    return prefix + std::to_string(number) + ".png";
}

void DressIndexInfo::resetDressRestoreHair(bool restoreHair) {
    // The assignment below overwrites the whole object, so the hair is saved first. With hair 7,
    // false leaves 7 and true leaves 0.
    int hairKept = hair;
    *this = DressIndexInfo{};
    if (!restoreHair) hair = hairKept;
}

namespace {
// The record's words and fields, in one list.
struct DressField {
    const char* name;
    int DressIndexInfo::*field;
};
// A new category needs a row here as well as a member; without the row, categories() leaves it out
// and field() returns null for it.
const DressField kDressFields[] = {
    {"bag", &DressIndexInfo::bag},           {"bottom", &DressIndexInfo::bottom},
    {"bracelet", &DressIndexInfo::bracelet}, {"cap", &DressIndexInfo::cap},
    {"coat", &DressIndexInfo::coat},         {"dress", &DressIndexInfo::dress},
    {"earring", &DressIndexInfo::earring},   {"hair", &DressIndexInfo::hair},
    {"headwear", &DressIndexInfo::headwear}, {"necklace", &DressIndexInfo::necklace},
    {"shoe", &DressIndexInfo::shoe},         {"top", &DressIndexInfo::top},
};
}  // namespace

const std::vector<std::string>& DressIndexInfo::categories() {
    // Built on the first call and kept for the rest of the program, so callers may hold the
    // returned reference.
    static const std::vector<std::string> c = [] {
        std::vector<std::string> names;
        for (const DressField& f : kDressFields) names.push_back(f.name);
        return names;
    }();
    return c;
}

// The pointer leads into this object, so writing through it changes the category, and it must not
// outlive the object. Names match exactly, including case.
int* DressIndexInfo::field(const std::string& c) {
    for (const DressField& f : kDressFields)
        if (c == f.name) return &(this->*f.field);
    return nullptr;
}

void ChocolateAttribute::clearUpChocolate() {
    // A fresh ChocolateArea has shape 1, so this is not the same as filling with zeros.
    for (auto& a : areas) a = ChocolateArea{};
}

void resetAllInstance() {
    // Only makeupLayer is dropped; the dress, chocolate and other play state stays.
    if (makeupLayer) makeupLayer.reset();
}

// A variable added to this namespace needs a line here too, or its value carries over into the
// next run. Only variables change: engine volumes stay as they are until applySoundSettings runs.
void resetSharedStateForNewRun() {
    defaultMusicVolume = 0.6f;
    defaultEffectsVolume = 1.0f;
    isSoundMute = false;
    isBackground = false;
    isHomeInit = true;
    AppStoreID.clear();
    ADLoadingCall = false;
    // The stored function is dropped without being called.
    ADLoadingCallFunc = nullptr;
    dressIndexInfo = DressIndexInfo{};
    chocolateAttribute = ChocolateAttribute{};
    characterId = 1;
    chocolateAreaId = 1;
    isBBCream = false;
    makeupLayer.reset();
    makeupReset = false;
    sceneId.reset();
    benchSwipeHintShown = false;
}

}  // namespace G
