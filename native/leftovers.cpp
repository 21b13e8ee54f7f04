/*
 * Sweeps the writable folder with its direct subfolders, then the config folder when it is a
 * different one, then the pictures folder. The game's folders share one lambda that searches for
 * both the writing and the download prefix; the pictures folder is searched for its own prefix
 * alone and counted apart, so the log line can name both counts.
 */
#include "native/leftovers.h"

#include <string>
#include <system_error>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/log_value.h"
#include "native/io/http.h"
#include "native/io/leftovers.h"
#include "native/io/photo_album.h"
#include "native/settings.h"

namespace native {

int removeLeftoverTemporaries(std::filesystem::file_time_type runStarted) {
    namespace fs = std::filesystem;
    const std::string writable = eng::files::writablePath();
    const std::string config = eng::files::configPath();
    int inGames = 0;
    auto tidy = [&](const std::string& folder) {
        for (const char* prefix : {eng::files::WRITING_PREFIX, DOWNLOAD_PREFIX})
            inGames += removeLeftovers(folder, prefix, runStarted);
    };
    tidy(writable);
    // Every folder in the game's writable folder is the game's own (the icon cache).
    std::error_code error;
    // With the error code given, a writable folder that cannot be opened gives an empty range and
    // no exception. is_directory follows links, hence the separate test that passes over linked
    // folders.
    for (const fs::directory_entry& e : fs::directory_iterator(writable, error))
        if (e.is_directory(error) && !e.is_symlink(error)) tidy(e.path().string());
    // The settings are written there (unless a run keeps everything in one folder).
    if (!fs::equivalent(config, writable, error)) tidy(config);

    std::string pictures = settings::get("pictures.folder");
    if (pictures.empty()) pictures = defaultPicturesFolder(false);
    const int inPictures = removeLeftovers(pictures, PICTURE_TEMP_PREFIX, runStarted);
    if (inGames + inPictures > 0)
        eng::logfmt(
            "removed %d leftover temporary files of unfinished saves: %d in the game's folders, "
            "%d in %s",
            inGames + inPictures, inGames, inPictures, eng::logValue(pictures).c_str());
    return inGames + inPictures;
}

}  // namespace native
