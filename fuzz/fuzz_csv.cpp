// The configuration table reader on any text: it may refuse a line, never crash.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/log.h"
#include "shell/config_csv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (eng::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        auto csv = ConfigCSV::createFromText(text, "fuzz");
        for (const auto& key : csv->keys()) {
            csv->string(key);
            csv->number(key);
            csv->point(key);
            csv->stringCoord(key);
            csv->stringKeyContains(key.substr(0, key.size() / 2));
        }
    } catch (const std::runtime_error&) {
        // A malformed line is refused with an error: the expected outcome.
    }
    return 0;
}
