// The more-games catalogue body: escapes, JSON, the apps walk and the icon cache names.
#include <cstdint>
#include <string>

#include "popups/more_games_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string body(reinterpret_cast<const char*>(data), size);
    auto parsed = MoreGamesData::parseCatalogue(body);
    // Text the parser refuses is a normal result, not a crash.
    if (!parsed) return 0;
    MoreGamesData d("http://127.0.0.1:9/list");
    d.jsonTable = std::move(*parsed);
    if (const nlohmann::json* apps = d.apps()) {
        for (const auto& app : *apps) {
            // The walk ends at the first entry without a string icon, so the get below always
            // finds a string.
            if (!app.is_object() || !app.contains("icon") || !app["icon"].is_string()) break;
            auto name = MoreGamesData::iconFileName(app["icon"].get<std::string>());
            // A name holding a slash, or equal to "." or "..", traps so that the fuzzer reports
            // the input.
            if (name && (name->find('/') != std::string::npos || *name == ".." || *name == "."))
                __builtin_trap();
        }
    }
    (void)d.jsonTable->dump(2);
    return 0;
}
