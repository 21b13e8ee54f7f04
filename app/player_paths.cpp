/*
 * Finds what the player ships with by starting from the running program's own path, and words the
 * message for a missing display. The folder from programDir goes into findResourceRoot and
 * inSourceTree, and the resource root into findIcon. Nothing is remembered between calls.
 */
#include "app/player_paths.h"

#include <unistd.h>

#include <filesystem>

#include "engine/files.h"
#include "shell/common.h"

namespace player {

namespace fs = std::filesystem;

std::string programDir(const char* argv0) {
    char buf[4096];
    // readlink writes no closing zero, so the string is built from the length n. Where the link
    // cannot be read, argv0 serves instead.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string p =
        n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string(argv0 ? argv0 : "");
    return eng::files::directoryOf(p);
}

namespace {
bool holdsAssets(const fs::path& root) {
    // With an error code, a folder that cannot be examined counts as absent instead of throwing.
    std::error_code ec;
    return fs::is_directory(root / "assets" / "iPhone", ec);
}
}  // namespace

std::string findResourceRoot(const std::string& programDir) {
    fs::path dir = programDir.empty() ? fs::path(".") : fs::path(programDir);
    if (holdsAssets(dir)) return dir.string();
    // For a program in /usr/bin this is /usr/share/sugarwhirl.
    fs::path installed = (dir / ".." / "share" / "sugarwhirl").lexically_normal();
    if (holdsAssets(installed)) return installed.string();
    cclog("no assets/iPhone next to the program nor in %s: give --assets DIR",
          installed.string().c_str());
    return dir.string();
}

bool inSourceTree(const std::string& programDir) {
    std::error_code ec;
    fs::path run = fs::path(programDir.empty() ? "." : programDir) / ".." / "scripts" / "run";
    // The script must also be executable by this user, since the message suggests running it.
    return fs::is_regular_file(run, ec) && access(run.c_str(), X_OK) == 0;
}

std::string noDisplayMessage(bool sourceTree) {
    if (sourceTree)
        return "sugarwhirl: no display found; play on a desktop, run without a window with "
               "--headless --script FILE --shots DIR, or under a virtual display with xvfb-run -a "
               "scripts/run";
    return "sugarwhirl: no display found; start the game from the desktop's menu (Games) or "
           "from a terminal of a graphical session, or play without a window with --headless "
           "--script FILE --shots DIR";
}

std::string findIcon(const std::string& resourceRoot, int size) {
    std::string px = std::to_string(size);
    fs::path rel = fs::path("icons") / "hicolor" / (px + "x" + px) / "apps" / "sugarwhirl.png";
    fs::path root = resourceRoot.empty() ? fs::path(".") : fs::path(resourceRoot);
    // For size 64 and root /usr/share/sugarwhirl, the second try is
    // /usr/share/icons/hicolor/64x64/apps/sugarwhirl.png.
    for (const fs::path& p : {root / rel, (root / ".." / rel).lexically_normal()}) {
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

}  // namespace player
