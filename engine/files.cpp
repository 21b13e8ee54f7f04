#include "engine/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace eng::files {
namespace {
std::string g_root;
std::vector<std::string> g_paths;
std::string g_writable;
// Needed beside g_writable because writablePath fills that one with the XDG default by itself;
// configPath must follow only a folder that was set on purpose.
bool g_writableChosen = false;
std::string g_config;

bool regularFile(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Tries each prefix that ends in a slash, then the whole: "/a/b/" makes "/a/" and then "/a/b/".
// Results are not looked at, as a folder that exists already also answers with an error; a real
// failure shows when a file is written there.
void makeDirs(const std::string& dir) {
    std::string cur;
    for (size_t i = 0; i < dir.size(); ++i) {
        cur += dir[i];
        if ((dir[i] == '/' && i > 0) || i + 1 == dir.size()) ::mkdir(cur.c_str(), 0755);
    }
}

// An empty name stays empty, so that "not set" does not turn into the file system's root.
std::string withSlash(std::string d) {
    if (!d.empty() && d.back() != '/') d += '/';
    return d;
}
}  // namespace

bool isAbsolute(const std::string& p) {
    return !p.empty() && p[0] == '/';
}

// "a/b.txt" gives "a" and "b.txt" gives ".". "/b.txt" gives "", which is right again once
// writeFileAtomically adds its slash.
std::string directoryOf(const std::string& p) {
    auto pos = p.find_last_of('/');
    return pos == std::string::npos ? std::string(".") : p.substr(0, pos);
}

void setResourceRoot(const std::string& dir) {
    g_root = withSlash(dir);
}
const std::string& resourceRoot() {
    return g_root;
}

void addSearchPath(const std::string& dir) {
    std::string d = withSlash(isAbsolute(dir) ? dir : g_root + dir);
    // The order of adding is the order of searching, so a folder added twice keeps its earlier
    // place.
    for (auto& p : g_paths)
        if (p == d) return;
    g_paths.push_back(d);
}

void clearSearchPaths() {
    g_paths.clear();
}
const std::vector<std::string>& searchPaths() {
    return g_paths;
}

std::string fullPathForFilename(const std::string& path) {
    if (path.empty()) return {};
    if (isAbsolute(path)) return regularFile(path) ? path : std::string();
    for (auto& d : g_paths) {
        std::string full = d + path;
        if (regularFile(full)) return full;
    }
    // The root itself is tried last, so a file in a search path hides one of the same name there.
    std::string rooted = g_root + path;
    if (regularFile(rooted)) return rooted;
    return {};
}

bool isFileExist(const std::string& path) {
    return !fullPathForFilename(path).empty();
}

namespace {
Fetcher g_fetcher;
}  // namespace

void setFetcher(Fetcher fetcher) {
    g_fetcher = std::move(fetcher);
}

void whenAvailable(const std::vector<std::string>& paths, std::function<void()> ready) {
    std::vector<std::string> missing;
    if (g_fetcher)
        for (const auto& p : paths)
            if (!isFileExist(p)) missing.push_back(p);
    if (missing.empty()) {
        if (ready) ready();
        return;
    }
    g_fetcher(missing, std::move(ready));
}

std::optional<std::string> readFile(const std::string& path) {
    std::string full = fullPathForFilename(path);
    if (full.empty()) return std::nullopt;
    std::ifstream in(full, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // For an empty file this only sets the stream's fail bit; ss.str() still gives "", which
    // differs from the nullopt of a file that cannot be opened.
    ss << in.rdbuf();
    return ss.str();
}

namespace {
// The game's folder in an XDG base folder: $VARIABLE, else HOME/fallback.
std::string xdgFolder(const char* variable, const char* fallback) {
    const char* xdg = std::getenv(variable);
    const char* home = std::getenv("HOME");
    std::string base =
        xdg && *xdg ? std::string(xdg) : std::string(home ? home : "/tmp") + fallback;
    return withSlash(base) + "sugarwhirl/";
}
}  // namespace

std::string writablePath() {
    // Worked out once and then kept: a later change of the environment counts only after
    // setWritablePath("") has emptied it.
    if (g_writable.empty()) g_writable = xdgFolder("XDG_DATA_HOME", "/.local/share");
    makeDirs(g_writable);
    return g_writable;
}

void setWritablePath(const std::string& dir) {
    g_writable = withSlash(dir);
    g_writableChosen = !dir.empty();
}

std::string configPath() {
    // The XDG folder is worked out at each call and not stored in g_config, so a later
    // setWritablePath still takes effect.
    std::string dir = !g_config.empty()  ? g_config
                      : g_writableChosen ? g_writable
                                         : xdgFolder("XDG_CONFIG_HOME", "/.config");
    makeDirs(dir);
    return dir;
}

void setConfigPath(const std::string& dir) {
    g_config = withSlash(dir);
}

bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string* why) {
    // Reads errno, so each caller below puts back the error it saw before calling this; close and
    // unlink may have changed it.
    auto failed = [&](const std::string& what) {
        if (why) *why = what + ": " + std::strerror(errno);
        return false;
    };
    // In the target's own folder, because rename cannot move a file to another file system.
    std::string temp = directoryOf(path) + "/" + WRITING_PREFIX + "XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return failed("cannot create a file beside " + path);
    ::fchmod(fd, 0644);
    // write may take fewer bytes than offered; the next round goes on from done.
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            // A write of 0 bytes sets no errno, and the message needs a reason.
            if (put == 0) errno = ENOSPC;
            const int err = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            errno = err;
            return failed("writing " + path + " stopped after " + std::to_string(done) + " of " +
                          std::to_string(bytes.size()) + " bytes");
        }
        done += static_cast<size_t>(put);
    }
    // Space the file system promised may still be refused when the data reaches the disk.
    if (::fsync(fd) != 0 && errno != EINVAL) {
        const int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        errno = err;
        return failed("writing " + path + " failed");
    }
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        errno = err;
        return failed("closing " + path + " failed");
    }
    // Replaces an existing target in one step: a reader opens either the old file or the complete
    // new one.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        errno = err;
        return failed("cannot put " + path + " in place");
    }
    return true;
}

}  // namespace eng::files
