#include "native/io/http_front.h"

#include <strings.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "engine/log_value.h"
#include "native/io/log.h"

namespace native::http_front {

namespace {

bool startsWithNoCase(const std::string& text, const char* prefix) {
    const std::size_t n = std::strlen(prefix);
    return text.size() >= n && strncasecmp(text.c_str(), prefix, n) == 0;
}

bool isSafeFileName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

}  // namespace

HttpSettings normalised(const HttpSettings& settings) {
    HttpSettings s = settings;
    const HttpSettings defaults;
    if (s.connectTimeoutSeconds < 0 || s.totalTimeoutSeconds < 0) {
        ioLog("HTTP: negative time-out given, using the defaults");
        if (s.connectTimeoutSeconds < 0) s.connectTimeoutSeconds = defaults.connectTimeoutSeconds;
        if (s.totalTimeoutSeconds < 0) s.totalTimeoutSeconds = defaults.totalTimeoutSeconds;
    }
    while (s.writableFolder.size() > 1 && s.writableFolder.back() == '/')
        s.writableFolder.pop_back();
    return s;
}

std::size_t bodyLimit(const HttpSettings& settings, const HttpRequest& request) {
    std::size_t limit = settings.maxBodyBytes;
    if (request.maxBodyBytes() > 0 && (limit == 0 || request.maxBodyBytes() < limit))
        limit = request.maxBodyBytes();
    return limit;
}

std::string refusal(const HttpSettings& settings, const HttpRequest& request,
                    const std::string& url, bool save, const std::string& fileName,
                    Destination& to) {
    if (!startsWithNoCase(url, "http://") && !startsWithNoCase(url, "https://"))
        return "only http and https addresses are fetched";
    if (!save) return "";
    if (!isSafeFileName(fileName))
        return "refusing unsafe file name \"" + eng::logValue(fileName) + "\"";
    if (settings.writableFolder.empty()) return "no writable folder is configured";
    std::string folder = settings.writableFolder;
    if (!request.saveFolder().empty()) {
        if (!isSafeFileName(request.saveFolder()))
            return "refusing unsafe folder name \"" + eng::logValue(request.saveFolder()) + "\"";
        folder += "/" + request.saveFolder();
        if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
            return "cannot make the folder " + eng::logValue(folder);
    }
    to.folder = folder;
    to.finalPath = folder + "/" + fileName;
    return "";
}

}  // namespace native::http_front
