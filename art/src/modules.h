// The generator's drawing and sound modules; each adds the jobs for its part of the tree.
#pragma once

#include <string>

#include "draw.h"

namespace art {

void addFaceJobs(Jobs& jobs);       // spa/model/, makeup face overlays, pupils, eyebrows, hair
void addFigureJobs(Jobs& jobs);     // dress/: body, fingers, garments, their icons
void addToolJobs(Jobs& jobs);       // spa/tools/, makeup tools, brushes
void addSceneJobs(Jobs& jobs);      // backgrounds, home, map, loading, menus, popups, more games
void addChocolateJobs(Jobs& jobs);  // chocolate/ and the kitchen and show backgrounds
void addParticleJobs(Jobs& jobs);   // particles/
void addSoundJobs(Jobs& jobs, const std::string& cacheDir);  // sfx/

// Pages of every PNG under assetDir with its path under it, written into outDir.
int writeContactSheets(const std::string& assetDir, const std::string& outDir);
// Each lady's face and body put together from the generated pieces, as the scenes will.
int writeCompositions(const std::string& assetDir, const std::string& outDir);

}  // namespace art
