// Asset search paths and the writable folder.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng::files {

// Relative search paths are taken from here (the player's own folder by default).
void setResourceRoot(const std::string& dir);
const std::string& resourceRoot();
void addSearchPath(const std::string& dir);
void clearSearchPaths();
const std::vector<std::string>& searchPaths();
// The full path of an asset, or "" when no search path holds it. Absolute paths
// are taken as they are.
std::string fullPathForFilename(const std::string& path);
// True for an asset found through the search paths or an existing full path.
bool isFileExist(const std::string& path);
std::optional<std::string> readFile(const std::string& path);

// A host that fetches the game's files while it plays (a browser page) says here how missing
// ones are asked for: the fetcher gets the paths not there yet and runs ready, on the game's
// thread, once they are. None by default: every file is always there.
using Fetcher =
    std::function<void(const std::vector<std::string>& missing, std::function<void()> ready)>;
void setFetcher(Fetcher fetcher);
// Runs ready once every path can be read: at once when they all can (always without a
// fetcher), else when the host's fetcher has brought the missing ones.
void whenAvailable(const std::vector<std::string>& paths, std::function<void()> ready);

// The folder the game may write to, ending in "/": the XDG data folder of the game
// unless set (tests use a temporary folder). Created when first asked for.
std::string writablePath();
// "" goes back to the XDG data folder.
void setWritablePath(const std::string& dir);

// The folder of the game's settings, ending in "/": the one set, else the writable folder
// when that was set (a run given its own folder keeps everything there), else the XDG
// configuration folder of the game ($XDG_CONFIG_HOME/sugarwhirl/, by default
// ~/.config/sugarwhirl/). Created when first asked for.
std::string configPath();
// "" for the rule above.
void setConfigPath(const std::string& dir);

// The temporary name of an atomic write is this and six letters or digits.
constexpr const char* WRITING_PREFIX = ".writing-";

// Writes the bytes to a temporary name in the target's folder with checked writes and a
// checked close, then renames it into place: either the whole file is there afterwards or
// nothing changed and no partial file is left. Answers whether it worked; why not in words.
bool writeFileAtomically(const std::string& path, const std::string& bytes,
                         std::string* why = nullptr);

bool isAbsolute(const std::string& path);
std::string directoryOf(const std::string& path);

}  // namespace eng::files
