// How a log line shows a value that came from outside the game (a settings file, a catalogue,
// a script, the command line): whole when it is short, otherwise its first few dozen
// characters and its length, so that a damaged file or a hostile server cannot fill the log.
// Header only, with nothing to link, so that the plain system code can use it too.
#pragma once
#include <string>
#include <string_view>

namespace eng {

inline std::string logValue(std::string_view value) {
    constexpr size_t kWhole = 64, kShown = 40;
    auto printable = [](std::string_view part) {
        std::string out(part);
        // One line per call: a line break or other control character inside a value shows as
        // a question mark.
        for (char& c : out)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
        return out;
    };
    if (value.size() <= kWhole) return printable(value);
    size_t cut = kShown;
    // Not in the middle of a character.
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
    return printable(value.substr(0, cut)) + "... (" + std::to_string(value.size()) +
           " characters)";
}

}  // namespace eng
