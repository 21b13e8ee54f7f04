// Where the desktop player finds what it ships with: next to the program in a build folder,
// or under share/sugarwhirl of the prefix it was installed into.
#pragma once
#include <string>

namespace player {

// The folder of the running program.
std::string programDir(const char* argv0);

// The folder holding assets/iPhone for a program in programDir: programDir itself (a build
// folder), else PREFIX/share/sugarwhirl when the program is PREFIX/bin/sugarwhirl. When
// neither holds the assets, programDir, and a log line says where it looked.
std::string findResourceRoot(const std::string& programDir);

// Whether the program runs from a build folder of a source tree (one whose parent holds
// scripts/run), where the source tree's scripts can be offered.
bool inSourceTree(const std::string& programDir);

// What the player says when there is no display: in a source tree, how to play headless or
// under a virtual display with its scripts; installed, where to start the game from.
std::string noDisplayMessage(bool sourceTree);

// The game's icon picture of the given size for a resource root, or "" when there is none:
// ROOT/icons/hicolor/NxN/apps/sugarwhirl.png (a build folder) or the same under ROOT/../icons
// (an installed game, whose icons sit in share/icons).
std::string findIcon(const std::string& resourceRoot, int size);

}  // namespace player
