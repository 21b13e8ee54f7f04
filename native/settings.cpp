/*
 * Looks a setting up in one process-wide table, then in the environment, then takes the caller's
 * fallback. A key set to an empty string still counts as found and hides the environment's value.
 */
#include "native/settings.h"

#include <cctype>
#include <cstdlib>
#include <map>

namespace native::settings {
namespace {
std::map<std::string, std::string>& table() {
    static std::map<std::string, std::string> t;
    return t;
}
// "pictures.folder" becomes SUGARWHIRL_PICTURES_FOLDER.
std::string envName(const std::string& key) {
    std::string n = "SUGARWHIRL_";
    for (char c : key)
        n += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(c)) : '_';
    return n;
}
}  // namespace

std::string get(const std::string& key, const std::string& fallback) {
    auto it = table().find(key);
    if (it != table().end()) return it->second;
    if (const char* v = std::getenv(envName(key).c_str())) return v;
    return fallback;
}

void set(const std::string& key, const std::string& value) {
    table()[key] = value;
}

bool setFromAssignment(const std::string& a) {
    // The first equals sign splits, so "a=b=c" sets a to "b=c", while "=x" has no key and is
    // refused.
    auto eq = a.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    set(a.substr(0, eq), a.substr(eq + 1));
    return true;
}

void clear() {
    table().clear();
}

}  // namespace native::settings
