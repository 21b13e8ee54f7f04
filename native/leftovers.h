#pragma once

#include <filesystem>

// The start of a run tidies what writes killed in earlier runs left behind.
namespace native {

// Removes the game's own hidden temporary files last written before the run began: those of
// atomic writes and downloads in the settings folder, the writable folder and its folders,
// and those of pictures being copied into the Pictures folder. Logs one line counting them when
// there were any; answers how many went.
int removeLeftoverTemporaries(std::filesystem::file_time_type runStarted);

}  // namespace native
