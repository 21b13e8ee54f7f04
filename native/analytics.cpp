/*
 * Tracks the session start in one flag; a missing or empty key still counts as started and changes
 * only the logged words.
 */
#include "native/analytics.h"

#include "engine/log.h"

namespace native {
namespace {
bool g_started = false;
}

void Analytics::startSession(const std::optional<std::string>& key) {
    g_started = true;
    eng::logfmt("analytics session started (%s key)",
                key && !key->empty() ? "with a" : "without a");
}

bool Analytics::sessionStarted() {
    return g_started;
}
void Analytics::reset() {
    g_started = false;
}

}  // namespace native
