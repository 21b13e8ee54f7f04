#pragma once

#include <optional>
#include <string>

// Saving the player's pictures on the desktop: the Pictures folder stands in for the album.
namespace native {

// A picture being copied in is written under this name and six letters or digits first.
constexpr const char* PICTURE_TEMP_PREFIX = ".sugarwhirl-";

// Makes the folder and its parents when missing; false, with a log line, when it cannot.
bool makePicturesFolder(const std::string& folder);

// $XDG_PICTURES_DIR if set, else the XDG_PICTURES_DIR entry of user-dirs.dirs in the
// configuration folder, else $HOME/Pictures. The folder is created when missing, unless
// `make` is false.
std::string defaultPicturesFolder(bool make = true);

// Copies the file into the folder as baseName-YYYYMMDD-HHMMSS plus the source's extension
// (then -2, -3 ... when taken), never overwriting a file. Returns the new file's full path, or
// nothing, with a log line, when the source cannot be read or the folder cannot be written.
std::optional<std::string> copyIntoPicturesFolder(const std::string& sourcePath,
                                                  const std::string& picturesFolder,
                                                  const std::string& baseName = "sugarwhirl");

// Where a saved picture went, in a parent's words: "Your picture is in your Pictures folder:
// NAME" for the desktop's Pictures folder, else the folder named from the home folder or
// whole, as in "Your picture is in the folder Drawings in your home folder: NAME".
std::string picturePlaceInWords(const std::string& savedPath, const std::string& picturesFolder);

}  // namespace native
