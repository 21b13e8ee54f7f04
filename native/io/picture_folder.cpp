#include "native/io/picture_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <unordered_set>

#include "engine/log_value.h"
#include "native/io/log.h"

namespace native {

namespace {

const std::string kPrefix = "sugarwhirl-", kSuffix = ".jpg";

int64_t nanoseconds(const struct timespec& t) {
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Every name in a folder, or none when it cannot be read.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    if (!dir) return names;
    while (const dirent* e = readdir(dir.get())) {
        std::string n = e->d_name;
        if (n != "." && n != "..") names.push_back(std::move(n));
    }
    return names;
}

bool endsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The thumbnail names of a picture start with its own name and a dot.
std::string thumbnailPrefix(const std::string& pictureName) {
    return pictureName + ".";
}

}  // namespace

bool isGamePictureName(const std::string& name) {
    return name.size() > kPrefix.size() + kSuffix.size() &&
           name.compare(0, kPrefix.size(), kPrefix) == 0 && endsWith(name, kSuffix) &&
           name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

std::vector<SavedPicture> listGamePictures(const std::string& folder) {
    std::vector<SavedPicture> pictures;
    for (const std::string& name : namesIn(folder)) {
        if (!isGamePictureName(name)) continue;
        struct stat info {};
        // The link itself is looked at: a link is not one of the game's pictures.
        if (lstat((folder + "/" + name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        pictures.push_back({name, static_cast<uint64_t>(info.st_size), nanoseconds(info.st_mtim)});
    }
    std::sort(pictures.begin(), pictures.end(), [](const SavedPicture& a, const SavedPicture& b) {
        return a.modified != b.modified ? a.modified > b.modified : a.name > b.name;
    });
    return pictures;
}

bool removeGamePicture(const std::string& folder, const std::string& name) {
    if (!isGamePictureName(name)) {
        ioLog("picture not removed: \"" + eng::logValue(name) +
              "\" is not one of the game's pictures");
        return false;
    }
    const std::string path = folder + "/" + name;
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        ioLog("picture not removed: " + eng::logValue(name) + " in " + eng::logValue(folder) +
              " is not a picture file");
        return false;
    }
    if (unlink(path.c_str()) != 0) {
        const int why = errno;
        ioLog("picture not removed: " + eng::logValue(name) + " in " + eng::logValue(folder) +
              ": " + std::strerror(why));
        return false;
    }
    return true;
}

std::string thumbnailName(const SavedPicture& p, int width, int height) {
    return thumbnailPrefix(p.name) + std::to_string(p.size) + "." + std::to_string(p.modified) +
           "." + std::to_string(width) + "x" + std::to_string(height) + ".jpg";
}

void pruneThumbnails(const std::string& cacheFolder, const std::vector<SavedPicture>& pictures) {
    // A thumbnail stays while its picture is there as it was when the thumbnail was made:
    // its name less the thumbnail's size is the picture's name, size and time.
    std::unordered_set<std::string> current;
    for (const SavedPicture& p : pictures)
        current.insert(thumbnailPrefix(p.name) + std::to_string(p.size) + "." +
                       std::to_string(p.modified));
    for (const std::string& name : namesIn(cacheFolder)) {
        if (!endsWith(name, ".jpg")) continue;
        std::string key = name.substr(0, name.size() - 4);
        const auto dot = key.rfind('.');
        if (dot != std::string::npos) key.resize(dot);
        if (!current.count(key)) unlink((cacheFolder + "/" + name).c_str());
    }
}

void removeThumbnailsOf(const std::string& cacheFolder, const std::string& pictureName) {
    if (!isGamePictureName(pictureName)) return;
    const std::string prefix = thumbnailPrefix(pictureName);
    for (const std::string& name : namesIn(cacheFolder)) {
        // "sugarwhirl-1.jpg." never begins "sugarwhirl-1-2.jpg.": only this picture's own.
        if (name.compare(0, prefix.size(), prefix) == 0 && endsWith(name, ".jpg"))
            unlink((cacheFolder + "/" + name).c_str());
    }
}

}  // namespace native
