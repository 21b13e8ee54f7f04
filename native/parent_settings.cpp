#include "native/parent_settings.h"

#include <array>
#include <filesystem>
#include <set>
#include <sstream>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/log_value.h"
#include "native/settings.h"

namespace native::parent_settings {
namespace {

// One choice: its key, the words for true and false, and where it is kept.
struct Key {
    const char* name;
    const char* yes;
    const char* no;
    bool Choices::*field;
};
const std::array<Key, 6> kKeys = {{
    {"music", "on", "off", &Choices::music},
    {"effects", "on", "off", &Choices::effects},
    {"ads", "on", "off", &Choices::ads},
    {"links", "never", "ask", &Choices::linksNever},
    {"gate", "on", "off", &Choices::gate},
    {"analytics", "on", "off", &Choices::analytics},
}};

const Key* keyNamed(const std::string& name) {
    for (const Key& k : kKeys)
        if (name == k.name) return &k;
    return nullptr;
}

std::optional<bool> wordOf(const Key& k, const std::string& value) {
    if (value == k.yes) return true;
    if (value == k.no) return false;
    return std::nullopt;
}

struct State {
    Choices stored;        // what the file holds (or will hold)
    Choices effective;     // stored, with the run's overrides
    bool rewrite = false;  // the file was missing or bad: written whole at the next change
    bool unsaved = false;  // the last write failed
};
State& state() {
    static State s;
    return s;
}

std::string filePath() {
    return eng::files::configPath() + FILE_NAME;
}
// Where the file was kept before the settings had a folder of their own.
std::string oldFilePath() {
    return eng::files::writablePath() + FILE_NAME;
}

// The choices of the file at path, or nothing and why in words.
std::optional<Choices> readFrom(const std::string& path, std::string& why) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        why = "a folder stands in its place";
    } else if (!std::filesystem::exists(path, ec)) {
        why = "there is none yet";
    } else if (auto text = eng::files::readFile(path)) {
        return fromText(*text, &why);
    } else {
        why = "it cannot be read";
    }
    return std::nullopt;
}

// The file of the old place, read and whole, goes to the new place; only once it is written
// there is the old one removed, so the choices are never lost on the way.
bool moveOldFile(const std::string& old, const std::string& path, const Choices& c) {
    std::string why;
    if (!eng::files::writeFileAtomically(path, toText(c), &why)) {
        eng::logfmt("settings: the grown-ups' choices stay in %s: they could not be moved (%s)",
                    old.c_str(), why.c_str());
        return false;
    }
    std::error_code ec;
    std::filesystem::remove(old, ec);
    if (ec)
        eng::logfmt("settings: %s could not be removed (%s); %s is read from now on", old.c_str(),
                    ec.message().c_str(), path.c_str());
    eng::logfmt("settings: the grown-ups' choices moved from %s to %s", eng::logValue(old).c_str(),
                eng::logValue(path).c_str());
    return true;
}

bool write(const Choices& c) {
    std::string why;
    if (!eng::files::writeFileAtomically(filePath(), toText(c), &why)) {
        eng::logfmt(
            "settings: the grown-ups' choices could not be saved (%s); they last for this run",
            why.c_str());
        return false;
    }
    return true;
}

}  // namespace

std::string toText(const Choices& c) {
    std::string s = "# Sugarwhirl: the grown-ups' choices, written by the game\nversion=" +
                    std::to_string(FILE_VERSION) + "\n";
    for (const Key& k : kKeys) s += std::string(k.name) + "=" + (c.*k.field ? k.yes : k.no) + "\n";
    return s;
}

std::optional<Choices> fromText(const std::string& text, std::string* why) {
    auto refuse = [why](const std::string& what) -> std::optional<Choices> {
        if (why) *why = what;
        return std::nullopt;
    };
    if (text.empty()) return refuse("it is empty");
    for (unsigned char ch : text)
        if (ch < 0x20 && ch != '\n' && ch != '\r' && ch != '\t') return refuse("it is not text");
    Choices c;
    std::set<std::string> seen;
    bool versioned = false;
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        auto eq = line.find('=');
        if (eq == std::string::npos)
            return refuse("line " + std::to_string(n) + " is not KEY=VALUE");
        std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (!versioned) {
            if (key != "version") return refuse("it does not start with its version");
            if (value != std::to_string(FILE_VERSION))
                return refuse("its version " + eng::logValue(value) + " is unknown");
            versioned = true;
            continue;
        }
        const Key* k = keyNamed(key);
        if (!k) return refuse("the key \"" + eng::logValue(key) + "\" is unknown");
        if (!seen.insert(key).second) return refuse("the key \"" + key + "\" is there twice");
        auto v = wordOf(*k, value);
        if (!v) return refuse("\"" + eng::logValue(value) + "\" is not a value of " + key);
        c.*k->field = *v;
    }
    if (!versioned) return refuse("it has no version");
    for (const Key& k : kKeys)
        if (!seen.count(k.name)) return refuse(std::string("it is cut short (no ") + k.name + ")");
    return c;
}

void load(const Choices& defaults) {
    State& s = state();
    s = State{};
    s.stored = defaults;
    onAdvertisingTurnedOn = nullptr;
    const std::string path = filePath(), old = oldFilePath();
    std::error_code ec;
    std::string why;
    // A file only in the old place is read once more from there and moved.
    const bool fromOld = old != path && !std::filesystem::exists(path, ec) &&
                         std::filesystem::is_regular_file(old, ec);
    if (auto c = readFrom(fromOld ? old : path, why)) {
        s.stored = *c;
        if (fromOld && !moveOldFile(old, path, *c)) s.rewrite = true;
    } else {
        eng::logfmt("settings: %s %s; the defaults are used", FILE_NAME, why.c_str());
        s.rewrite = true;
    }
    s.effective = s.stored;
    for (const Key& k : kKeys) {
        std::string v = native::settings::get(k.name);
        if (v.empty()) continue;
        if (auto b = wordOf(k, v))
            s.effective.*k.field = *b;
        else
            eng::logfmt("settings: %s=%s is not a value of %s (%s or %s); ignored", k.name,
                        eng::logValue(v).c_str(), k.name, k.yes, k.no);
    }
}

std::function<void()> onAdvertisingTurnedOn;

const Choices& current() {
    return state().effective;
}

bool change(const std::string& key, const std::string& value) {
    const Key* k = keyNamed(key);
    if (!k) return false;
    auto v = wordOf(*k, value);
    if (!v) return false;
    State& s = state();
    s.effective.*k->field = *v;
    // A choice made in the panel outlasts the run's override of it.
    native::settings::set(key, "");
    if (s.stored.*k->field == *v && !s.rewrite) return true;
    s.stored.*k->field = *v;
    s.unsaved = !write(s.stored);
    if (!s.unsaved) s.rewrite = false;
    return true;
}

bool unsaved() {
    return state().unsaved;
}

std::string valueOf(const std::string& key) {
    const Key* k = keyNamed(key);
    if (!k) return "";
    return current().*k->field ? k->yes : k->no;
}

void reset() {
    state() = State{};
    onAdvertisingTurnedOn = nullptr;
}

}  // namespace native::parent_settings
