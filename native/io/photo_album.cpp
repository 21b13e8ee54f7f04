#include "native/io/photo_album.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/log_value.h"
#include "native/io/log.h"

namespace native {

namespace {

constexpr int kMaxNameTries = 1000;

// A variable that is set but empty counts as unset.
std::string envOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

// Reads XDG_PICTURES_DIR="..." from user-dirs.dirs; "$HOME" may only start the value.
std::string picturesFromUserDirs(const std::string& home) {
    const std::string config = envOr("XDG_CONFIG_HOME", home + "/.config");
    std::ifstream in(config + "/user-dirs.dirs");
    const std::string key = "XDG_PICTURES_DIR=";
    for (std::string line; std::getline(in, line);) {
        if (line.compare(0, key.size(), key) != 0) continue;
        std::string value = line.substr(key.size());
        // The size check comes first because a lone quote is both front and back, and cutting two
        // characters from it would underflow.
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        // With home "/home/kid", the entry "$HOME/Bilder" becomes "/home/kid/Bilder". A value that
        // is still relative after this is skipped, and the search goes on with later lines.
        if (value.compare(0, 5, "$HOME") == 0) value = home + value.substr(5);
        if (!value.empty() && value.front() == '/') return value;
    }
    return "";
}

// Includes the dot: "a.tar.gz" gives ".gz". A name without a dot, or with its only dot in front as
// in ".hidden", gives nothing.
std::string extensionOf(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    const auto dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
}

// Copies until end of file. write may take fewer bytes than offered, so the inner loop continues
// from where it stopped, and calls interrupted by a signal are repeated.
bool copyBytes(int from, int to) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = read(from, buffer, sizeof buffer);
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = write(to, buffer + done, got - done);
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) return false;
            done += put;
        }
    }
}

}  // namespace

bool makePicturesFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The error code decides, not the return value, which is also false when the folder already
    // exists.
    if (error) {
        ioLog("Pictures folder " + eng::logValue(folder) +
              " cannot be created: " + error.message());
        return false;
    }
    return true;
}

std::string defaultPicturesFolder(bool make) {
    const std::string home = homeFolder();
    std::string folder = envOr("XDG_PICTURES_DIR", "");
    if (folder.empty()) folder = picturesFromUserDirs(home);
    if (folder.empty()) folder = home + "/Pictures";
    // The path is returned even when the folder cannot be made; that failure shows only in the
    // log.
    if (make) makePicturesFolder(folder);
    return folder;
}

std::string picturePlaceInWords(const std::string& savedPath, const std::string& picturesFolder) {
    namespace fs = std::filesystem;
    const fs::path saved = fs::path(savedPath).lexically_normal();
    const std::string name = saved.filename().string();
    const fs::path folder = saved.parent_path();
    // "a/b/" and "a/b" are one folder.
    auto plain = [](const fs::path& p) {
        fs::path n = p.lexically_normal();
        return n.has_filename() || !n.has_parent_path() ? n : n.parent_path();
    };
    auto same = [&](const fs::path& a, const fs::path& b) {
        std::error_code ec;
        // Asks the file system as well, so a folder reached through a symbolic link still counts
        // as the same. If a path cannot be examined, the answer is false.
        return plain(a) == plain(b) || fs::equivalent(a, b, ec);
    };
    std::string where;
    if (!picturesFolder.empty() && same(folder, picturesFolder)) {
        where = "your Pictures folder";
    } else {
        // Worked out from the text alone: from "/home/kid", "/home/kid/Drawings" gives "Drawings",
        // while "/srv/pics" gives "../../srv/pics" and is therefore named whole.
        const fs::path inHome = folder.lexically_relative(fs::path(homeFolder()));
        if (!inHome.empty() && inHome != "." && *inHome.begin() != "..")
            where = "the folder " + inHome.string() + " in your home folder";
        else if (!inHome.empty() && inHome == ".")
            where = "your home folder";
        else
            where = "the folder " + folder.string();
    }
    return "Your picture is in " + where + ": " + name;
}

std::optional<std::string> copyIntoPicturesFolder(const std::string& sourcePath,
                                                  const std::string& picturesFolder,
                                                  const std::string& baseName) {
    if (baseName.empty() || baseName.find('/') != std::string::npos) {
        ioLog("photo not saved: bad picture name \"" + eng::logValue(baseName) + "\"");
        return std::nullopt;
    }
    const int source = open(sourcePath.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (source < 0 || fstat(source, &info) != 0 || !S_ISREG(info.st_mode)) {
        ioLog("photo not saved: cannot read " + eng::logValue(sourcePath));
        if (source >= 0) close(source);
        return std::nullopt;
    }

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string stem = picturesFolder + "/" + baseName + "-" + stamp;
    const std::string extension = extensionOf(sourcePath);

    // The copy is written whole under a hidden temporary name, then moved to a free name
    // without replacing anything: the album never shows a half-written picture.
    std::string temp = picturesFolder + "/" + PICTURE_TEMP_PREFIX + "XXXXXX";
    const int out = mkstemp(temp.data());
    if (out < 0) {
        ioLog("photo not saved: cannot create a file in " + eng::logValue(picturesFolder) + ": " +
              std::strerror(errno));
        close(source);
        return std::nullopt;
    }
    fchmod(out, 0644);
    const bool copied = copyBytes(source, out);
    int err = errno;
    close(source);
    const bool synced = copied && (fsync(out) == 0 || errno == EINVAL);
    if (copied && !synced) err = errno;
    const bool closed = close(out) == 0;
    if (synced && !closed) err = errno;
    if (!copied || !synced || !closed) {
        ioLog("photo not saved: writing into " + eng::logValue(picturesFolder) +
              " failed: " + std::strerror(err));
        unlink(temp.c_str());
        return std::nullopt;
    }
    std::string target;
    for (int n = 1; n <= kMaxNameTries; ++n) {
        target = stem + (n == 1 ? "" : "-" + std::to_string(n)) + extension;
#ifdef RENAME_NOREPLACE
        if (renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
            return target;
        if (errno == EEXIST) continue;
#else
        errno = ENOSYS;  // a C library without the no-replace rename
#endif
        // File systems without the no-replace rename: a hard link fails on a taken name too.
        if ((errno == EINVAL || errno == ENOSYS) && link(temp.c_str(), target.c_str()) == 0) {
            unlink(temp.c_str());
            return target;
        }
        if (errno == EEXIST) continue;
        // Nor hard links (a browser's file system): the free name is taken by an empty file
        // made only if it does not exist, then the picture is moved over that file of ours.
        if (errno == EMLINK || errno == EPERM || errno == ENOSYS || errno == EOPNOTSUPP) {
            const int reserved = open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            if (reserved < 0 && errno == EEXIST) continue;
            if (reserved >= 0) {
                close(reserved);
                if (std::rename(temp.c_str(), target.c_str()) == 0) return target;
                unlink(target.c_str());
            }
        }
        break;
    }
    ioLog("photo not saved: cannot name the picture in " + eng::logValue(picturesFolder) + ": " +
          std::strerror(errno));
    unlink(temp.c_str());
    return std::nullopt;
}

}  // namespace native
