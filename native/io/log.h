#pragma once

#include <functional>
#include <string>

namespace native {

// Every log line of the system-access layer goes through this sink, so the game can route it
// to its console. An empty function restores the default: stderr, one line each.
void setIoLogger(std::function<void(const std::string&)> logger);

// Sends one line (no trailing newline needed) to the current sink.
void ioLog(const std::string& line);

}  // namespace native
