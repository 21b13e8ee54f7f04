// Console log and the event trace of the desktop player.
#pragma once
#include <functional>
#include <string>

namespace eng {

// One line per call, printf-style; goes to the log sink (stdout unless replaced).
void logfmt(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logLine(const std::string& line);
using LogSink = std::function<void(const std::string&)>;
// Replaces the sink; returns the previous one so that tests can restore it.
LogSink setLogSink(LogSink sink);

// The trace: "trace: <game time> <words>" lines, off unless enabled.
void setTraceEnabled(bool on);
bool traceEnabled();
void trace(const std::string& words);
using TraceSink = std::function<void(const std::string&)>;
TraceSink setTraceSink(TraceSink sink);

}  // namespace eng
