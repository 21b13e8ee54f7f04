// The game's own pictures in the pictures folder, for the album: which files they are, newest
// first, removing one, and the names of their thumbnails in the cache folder. Plain system
// code: names are only ever those the folder lists, never built from anything else.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace native {

struct SavedPicture {
    std::string name;      // the file's name in the folder
    uint64_t size = 0;     // bytes
    int64_t modified = 0;  // nanoseconds since the epoch
};

// A name the game gives its pictures: "sugarwhirl-" ... ".jpg", with no folder in it.
bool isGamePictureName(const std::string& name);

// The game's pictures in the folder, newest first (by modification time, then by name): its
// regular files with a game picture's name, nothing else (no links, no folders). A missing
// or unreadable folder has none.
std::vector<SavedPicture> listGamePictures(const std::string& folder);

// Removes that one picture from the folder; false, with a log line, for a name that is not a
// game picture's or a file that cannot be removed.
bool removeGamePicture(const std::string& folder, const std::string& name);

// The thumbnail's file name in the cache folder: the picture's name, size and time and the
// thumbnail's size, so a picture changed outside the game is given a new one.
std::string thumbnailName(const SavedPicture& picture, int width, int height);

// Removes the cache folder's thumbnails of pictures that are gone or have changed.
void pruneThumbnails(const std::string& cacheFolder, const std::vector<SavedPicture>& pictures);
// Removes every thumbnail of the picture of that name.
void removeThumbnailsOf(const std::string& cacheFolder, const std::string& pictureName);

}  // namespace native
