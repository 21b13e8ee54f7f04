#include "native/io/log.h"

#include <cstdio>
#include <mutex>

namespace native {

namespace {

std::mutex loggerMutex;
std::function<void(const std::string&)> currentLogger;

}  // namespace

void setIoLogger(std::function<void(const std::string&)> logger) {
    std::lock_guard lock(loggerMutex);
    currentLogger = std::move(logger);
}

void ioLog(const std::string& line) {
    // Copy the sink out of the lock so a logger that logs or swaps loggers cannot deadlock.
    std::function<void(const std::string&)> logger;
    {
        std::lock_guard lock(loggerMutex);
        logger = currentLogger;
    }
    if (logger) {
        logger(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

}  // namespace native
