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

namespace native {

std::shared_ptr<HttpRequest> HttpRequest::create() {
    return std::make_shared<HttpRequest>(Key{});
}

void HttpRequest::httpGet(const std::string& url, Done done, bool save,
                          const std::string& fileName) {
    if (released_) {
        ioLog("HTTP GET " + eng::logValue(url) +
              " ignored: the request object was already released");
        return;
    }
    if (inFlight_) {
        // One transfer per object: the new call-back still hears about the refusal.
        ioLog("HTTP GET " + eng::logValue(url) + " failed: this request object is still busy");
        http_engine::refuseBusy(shared_from_this(), std::move(done));
        return;
    }
    inFlight_ = true;
    http_engine::start(shared_from_this(), url, std::move(done), save, fileName);
}

void HttpRequest::release() {
    if (released_) return;
    released_ = true;
    inFlight_ = false;
    auto self = shared_from_this();  // cancel() may drop the engine's reference
    http_engine::cancel(this);
}

}  // namespace native
