#pragma once

#include <filesystem>
#include <string>

// What a write that was killed half-way leaves behind: a hidden temporary file under one of
// the game's own names.
namespace native {

// Removes the regular files directly in the folder whose names are the prefix followed by six
// letters or digits (the temporary names the game writes under) and that were last written
// before the time given; answers how many went. Nothing else in the folder is touched, and a
// folder that does not exist has nothing to remove.
int removeLeftovers(const std::string& folder, const std::string& prefix,
                    std::filesystem::file_time_type writtenBefore);

}  // namespace native
