// The shared module: console log, sound, preloading, small helpers and the play state
// that scenes hand to each other during a visit.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/node.h"
#include "shell/screen.h"

// printf-style, one line per call, to the console.
void cclog(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

namespace G {

// --- service state ---
extern float defaultMusicVolume;
extern float defaultEffectsVolume;
extern bool isSoundMute;
extern bool isBackground;
extern bool isHomeInit;
extern std::string AppStoreID;
// A resume loading cover is up, and how to take it away.
extern bool ADLoadingCall;
extern std::function<void()> ADLoadingCallFunc;

// Logs a failure of start-up: dashes, the message, the call trace, dashes.
void TRACKBACK(const std::string& message, const std::vector<std::string>& callTrace = {});

// Music and sound effects both off (mute) or both on; the grown-ups' choices keep it.
void soundMute(bool mute);
// Sets the volumes from the grown-ups' music and effects choices; muted when both are off.
void applySoundSettings();

// Preloads images into the texture cache, effects and music; logs the counts and time.
void loadResources(const std::vector<std::string>* images, const std::vector<std::string>* sounds,
                   const std::vector<std::string>* musics);
void loadResources(const std::vector<std::string>& images, const std::vector<std::string>& sounds,
                   const std::vector<std::string>& musics);

// prefix + number + ".png"
std::string modelImg(const std::string& prefix, int number);

// --- play state ---
struct DressIndexInfo {
    int bag = 0, bottom = 0, bracelet = 0, cap = 0, coat = 0, dress = 0, earring = 0, hair = 0,
        headwear = 0, necklace = 0, shoe = 0, top = 0;
    // Every category to 0, keeping the hair unless restoreHair is true.
    void resetDressRestoreHair(bool restoreHair);
    // By category name ("bag", "top", ...); nothing for an unknown name.
    int* field(const std::string& category);
    static const std::vector<std::string>& categories();
};
extern DressIndexInfo dressIndexInfo;

// One area of the box of chocolates: the item number of each kind (0: none chosen; the
// first shape when nothing else is).
struct ChocolateArea {
    int paper = 0, shape = 1, color = 0, shading = 0;
};
struct ChocolateAttribute {
    std::array<ChocolateArea, 4> areas;  // areas 1 to 4
    ChocolateArea& operator[](int area) { return areas.at(static_cast<size_t>(area - 1)); }
    // Every paper, colour and shading to 0, every shape to the first.
    void clearUpChocolate();
};
extern ChocolateAttribute chocolateAttribute;

extern int characterId;
extern int chocolateAreaId;
extern bool isBBCream;
extern eng::NodePtr makeupLayer;
extern bool makeupReset;
extern std::optional<int> sceneId;
// The hint that a paged bench can be swiped has been shown in this run.
extern bool benchSwipeHintShown;

// Drops the kept made-up face.
void resetAllInstance();
// Every shared value back to its first value (a new run of the game).
void resetSharedStateForNewRun();

}  // namespace G
