// The grown-ups' choices: music, sound effects, advertising, links out of the game, the
// grown-ups' gate and the analytics session. Kept in "settings.txt" in the settings folder
// (eng::files::configPath), written whole under a temporary name and renamed over the old
// file, so a crash or a full disk never leaves a broken one. A file left in the writable
// folder, where earlier versions kept it, is moved to the settings folder at start. `--set
// KEY=VALUE` (or SUGARWHIRL_KEY) overrides a choice for one run without writing it.
#pragma once
#include <functional>
#include <optional>
#include <string>

namespace native::parent_settings {

constexpr const char* FILE_NAME = "settings.txt";
constexpr int FILE_VERSION = 1;

struct Choices {
    bool music = true;
    bool effects = true;
    bool ads = true;
    bool linksNever = false;  // "links=never": no address leaves the game, its buttons are gone
    bool gate = true;         // addresses wait for a right answer at the grown-ups' gate
    bool analytics = true;
    bool operator==(const Choices&) const = default;
};

// The file's text for a set of choices, and the choices of a file's text (nothing, and why in
// words, for a file that is not wholly right: every key once, known values, this version).
std::string toText(const Choices& c);
std::optional<Choices> fromText(const std::string& text, std::string* why = nullptr);

// Reads the file (a missing, empty, damaged or unknown-version file gives the defaults with one
// log line), then applies the run's overrides. Start-up calls it once per run, with the
// defaults of the platform it runs on.
void load(const Choices& defaults = Choices{});
// The choices in force.
const Choices& current();
// Changes one choice by its key ("music", "effects", "ads", "links", "gate", "analytics") and
// value ("on"/"off"; "ask"/"never" for links); writes the file when the stored choice changed.
// False for an unknown key or value.
bool change(const std::string& key, const std::string& value);
// The last change could not be written (a full disk, a folder that cannot be written): the
// choices in force last only until the game closes. Cleared by the next write that works.
bool unsaved();
// The value words of a choice, as the file and `--set` write them.
std::string valueOf(const std::string& key);
// Back to the defaults, nothing read (a new run before load).
void reset();
// Set by start-up when it left the advertising manager unconfigured because advertising was
// off: turning it on in the panel runs it once. Cleared by load and reset.
extern std::function<void()> onAdvertisingTurnedOn;

}  // namespace native::parent_settings
