// The generator's drawing and sound modules; each adds the jobs for its part of the tree.
#pragma once

#include <string>

#include "draw.h"

namespace art {

void addFaceJobs(Jobs& jobs);        // spa/model/ and the face parts of dress/model/
void addMakeupJobs(Jobs& jobs);      // makeup/ pictures worn on the face and their icons
void addFigureJobs(Jobs& jobs);      // dress/: body, fingers, garments, their icons
void addToolJobs(Jobs& jobs);        // spa/tools/
void addMakeupToolJobs(Jobs& jobs);  // makeup tools and the brushes
void addSceneJobs(
    Jobs& jobs);  // backgrounds of home, map, spa, dress-up, loading; home and map pictures
void addMapPlaceJobs(Jobs& jobs);   // map/: the places' houses and the town's idle pictures
void addUiJobs(Jobs& jobs);         // menu/, popups, more games
void addChocolateJobs(Jobs& jobs);  // chocolate/ and the kitchen and show backgrounds
void addParticleJobs(Jobs& jobs);   // particles/
void addParentsJobs(Jobs& jobs);    // parents/: the grown-ups' gate and panel
void addAlbumJobs(Jobs& jobs);  // the show's magnifier and close-up, album/: the player's pictures
void addSoundJobs(Jobs& jobs, const std::string& cacheDir);  // sfx/

// Colour n of a makeup kind ("eyeshadow", "eyeline", "eyelash", "blusher", "single",
// "multiple", "multiple2", "eyebrow"), shared by the face pictures and the tools.
Rgb makeupColor(const std::string& kind, int n);

// Pages of every PNG under assetDir with its path under it, written into outDir.
int writeContactSheets(const std::string& assetDir, const std::string& outDir);
// Each lady's face and body put together from the generated pieces, as the scenes will.
int writeCompositions(const std::string& assetDir, const std::string& outDir);
// Every scene of each device class laid out from the pictures and the geometry table.
int writeScenes(const std::string& assetDir, const std::string& outDir);
// The game's desktop icon at every size of the icon theme, as
// outDir/hicolor/NxN/apps/sugarwhirl.png; the number written, 0 when one failed.
int writeAppIcons(const std::string& outDir);
// A still of every particle effect.
int writeParticlePreviews(const std::string& assetDir, const std::string& outDir);

}  // namespace art
