// The few settings of the desktop player: from the command line (--set key=value) or
// the environment (SUGARWHIRL_<KEY in upper case>), with defaults.
#pragma once
#include <optional>
#include <string>

namespace native::settings {

// Known keys: "moregames.url", "facebook.url", "store.host", "android.rating.url",
// "pictures.folder".
std::string get(const std::string& key, const std::string& fallback = "");
void set(const std::string& key, const std::string& value);
// "key=value"; false when it is not of that form.
bool setFromAssignment(const std::string& assignment);
void clear();

}  // namespace native::settings
