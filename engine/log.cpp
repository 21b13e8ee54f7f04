#include "engine/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/director.h"

namespace eng {
namespace {
// Made at first use, so that logging works even while other static objects are being built.
LogSink& sink() {
    static LogSink s;
    return s;
}
TraceSink& traceSinkRef() {
    static TraceSink s;
    return s;
}
bool g_trace = false;
}  // namespace

void logLine(const std::string& line) {
    if (sink()) {
        sink()(line);
    } else {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
}

void logfmt(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    va_list copy;
    // Measuring uses up an argument list, so it gets a copy and ap stays fresh for the real
    // formatting.
    va_copy(copy, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string out;
    if (n > 0) {
        // One more for the closing zero: "abc" measures 3, needs 4 and is logged as 3.
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), fmt, ap);
        out.assign(buf.data(), static_cast<size_t>(n));
    }
    va_end(ap);
    logLine(out);
}

LogSink setLogSink(LogSink s) {
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

void setTraceEnabled(bool on) {
    g_trace = on;
}
bool traceEnabled() {
    // Setting a sink is enough to switch the trace on.
    return g_trace || static_cast<bool>(traceSinkRef());
}

void trace(const std::string& words) {
    if (!traceEnabled()) return;
    char head[48];
    std::snprintf(head, sizeof head, "trace: %.2f ", Director::get().gameTime());
    std::string line = head + words;
    // One event, one line: values from outside come escaped (logValue), and whatever else
    // slips through cannot break the line or steer the terminal.
    for (size_t i = std::strlen(head); i < line.size(); ++i)
        if (static_cast<unsigned char>(line[i]) < 0x20 || line[i] == 0x7f) line[i] = '?';
    if (traceSinkRef()) traceSinkRef()(line);
    if (g_trace) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
}

TraceSink setTraceSink(TraceSink s) {
    TraceSink old = std::move(traceSinkRef());
    traceSinkRef() = std::move(s);
    return old;
}

}  // namespace eng
