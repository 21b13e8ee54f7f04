/*
 * Clears out old temporary files by checking name, file type and age in turn, and skips whatever
 * fails a check.
 */
#include "native/io/leftovers.h"

#include <cctype>
#include <system_error>

#include "engine/log_value.h"
#include "native/io/log.h"

namespace native {

namespace {

// The six characters a temporary name ends in.
bool isTemporaryName(const std::string& name, const std::string& prefix) {
    // For ".download-", 10 characters long, only names of exactly 16 go on to the character check.
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (size_t i = prefix.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

}  // namespace

int removeLeftovers(const std::string& folder, const std::string& prefix,
                    std::filesystem::file_time_type writtenBefore) {
    namespace fs = std::filesystem;
    std::error_code error;
    // The error_code form reports a missing folder here instead of throwing.
    fs::directory_iterator it(folder, error);
    if (error) return 0;
    int removed = 0;
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        if (!isTemporaryName(name, prefix)) continue;
        // A link or a folder under such a name is not the game's.
        if (!entry.is_regular_file(error) || entry.is_symlink(error)) continue;
        const auto written = entry.last_write_time(error);
        // A file written at or after the given time stays, as does one whose time cannot be read.
        if (error || written >= writtenBefore) continue;
        // A file that has vanished meanwhile gives false without an error, so it is neither
        // counted nor logged.
        if (fs::remove(entry.path(), error))
            ++removed;
        else if (error)
            ioLog("leftover " + eng::logValue(entry.path().string()) +
                  " not removed: " + error.message());
    }
    return removed;
}

}  // namespace native
