// HTTP GET in the browser: the page's own fetch (emscripten_fetch) in place of libcurl, behind
// the same interface. The browser follows redirects itself and answers on the game's thread;
// call-backs still run inside pumpHttp only, in the order the answers came.
#include <emscripten/fetch.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <map>

#include "engine/log_value.h"
#include "native/io/http.h"
#include "native/io/http_front.h"
#include "native/io/log.h"

namespace native {

namespace {

struct Delivery {
    std::shared_ptr<HttpRequest> request;
    HttpRequest::Done done;
    int status = 0;
    std::string headers, body;
    bool endsFlight = true;
};

struct Transfer {
    std::shared_ptr<HttpRequest> request;
    HttpRequest::Done done;
    std::string url;
    bool save = false;
    std::string finalPath;
    std::size_t maxBodyBytes = 0;
};

// Writes the body beside the final name and renames it into place: a failed write leaves
// no partial file.
bool saveBody(const std::string& finalPath, const char* data, std::size_t size) {
    std::string temp = finalPath.substr(0, finalPath.rfind('/') + 1) + DOWNLOAD_PREFIX + "XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = write(fd, data + written, size - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    const bool ok = close(fd) == 0 && written == size;
    if (!ok || std::rename(temp.c_str(), finalPath.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace

// The request's friend, as the desktop's engine is.
struct HttpEngine {
    HttpSettings settings;
    std::map<emscripten_fetch_t*, std::unique_ptr<Transfer>> active;
    std::deque<Delivery> ready;
    bool pumping = false;

    static HttpEngine& get() {
        static HttpEngine e;
        return e;
    }

    void fail(const std::shared_ptr<HttpRequest>& request, HttpRequest::Done done,
              const std::string& url, const std::string& reason) {
        ioLog("HTTP GET " + eng::logValue(url) + " failed: " + reason);
        ready.push_back({request, std::move(done), 0, "", "", true});
    }

    static void onDone(emscripten_fetch_t* fetch) { get().finish(fetch); }

    void start(const std::shared_ptr<HttpRequest>& request, const std::string& url,
               HttpRequest::Done done, bool save, const std::string& fileName) {
        http_front::Destination to;
        if (std::string why = http_front::refusal(settings, *request, url, save, fileName, to);
            !why.empty())
            return fail(request, std::move(done), url, why);
        auto t = std::make_unique<Transfer>();
        t->request = request;
        t->url = url;
        t->save = save;
        t->maxBodyBytes = http_front::bodyLimit(settings, *request);
        t->finalPath = to.finalPath;
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.timeoutMSecs = static_cast<unsigned long>(settings.totalTimeoutSeconds * 1000);
        attr.onsuccess = onDone;
        attr.onerror = onDone;
        emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
        if (!fetch) return fail(request, std::move(done), url, "the browser refused the request");
        t->done = std::move(done);
        active.emplace(fetch, std::move(t));
    }

    void finish(emscripten_fetch_t* fetch) {
        auto it = active.find(fetch);
        if (it == active.end()) {  // cancelled meanwhile
            emscripten_fetch_close(fetch);
            return;
        }
        std::unique_ptr<Transfer> t = std::move(it->second);
        active.erase(it);
        const int status = fetch->status;
        std::string headers;
        if (status != 0) {
            const size_t n = emscripten_fetch_get_response_headers_length(fetch);
            headers.assign(n + 1, '\0');
            emscripten_fetch_get_response_headers(fetch, headers.data(), n + 1);
            headers.resize(n);
            headers = "HTTP/1.1 " + std::to_string(status) + "\r\n" + headers;
        }
        const std::size_t bytes = static_cast<std::size_t>(fetch->numBytes);
        std::string reason, body;
        if (status == 0) {
            reason = "no answer (network, time-out or the server does not allow this page)";
        } else if (t->maxBodyBytes > 0 && bytes > t->maxBodyBytes) {
            reason = "body larger than " + std::to_string(t->maxBodyBytes) + " bytes";
        } else if (t->save) {
            if (status < 200 || status >= 300)
                ioLog("HTTP GET " + eng::logValue(t->url) + ": status " + std::to_string(status) +
                      ", nothing saved to " + eng::logValue(t->finalPath));
            else if (!saveBody(t->finalPath, fetch->data, bytes))
                reason = "cannot write " + eng::logValue(t->finalPath);
            else
                body = t->finalPath;
        } else {
            body.assign(fetch->data, bytes);
        }
        emscripten_fetch_close(fetch);
        if (!reason.empty()) return fail(t->request, std::move(t->done), t->url, reason);
        ready.push_back(
            {t->request, std::move(t->done), status, std::move(headers), std::move(body), true});
    }

    void pump() {
        if (pumping) return;
        pumping = true;
        // Only what is ready now: requests started by call-backs wait for the next pump.
        std::size_t count = ready.size();
        while (count-- > 0 && !ready.empty()) {
            Delivery d = std::move(ready.front());
            ready.pop_front();
            if (d.endsFlight) d.request->inFlight_ = false;
            if (d.done) d.done(d.status, d.headers, d.body);
        }
        pumping = false;
    }

    void cancel(HttpRequest* request) {
        for (auto it = active.begin(); it != active.end(); ++it) {
            if (it->second->request.get() == request) {
                active.erase(it);  // the fetch's answer finds nothing and is dropped
                break;
            }
        }
        std::erase_if(ready, [request](const Delivery& d) { return d.request.get() == request; });
    }

    void shutdown() {
        for (auto& [fetch, t] : active) t->request->inFlight_ = false;
        active.clear();
        for (auto& d : ready) d.request->inFlight_ = false;
        ready.clear();
    }
};

void configureHttp(const HttpSettings& settings) {
    HttpEngine::get().settings = http_front::normalised(settings);
}

void pumpHttp() {
    HttpEngine::get().pump();
}

std::size_t pendingHttpRequests() {
    return HttpEngine::get().active.size() + HttpEngine::get().ready.size();
}

void shutdownHttp() {
    HttpEngine::get().shutdown();
}

namespace http_engine {

void start(const std::shared_ptr<HttpRequest>& request, const std::string& url,
           HttpRequest::Done done, bool save, const std::string& fileName) {
    HttpEngine::get().start(request, url, std::move(done), save, fileName);
}

void refuseBusy(const std::shared_ptr<HttpRequest>& request, HttpRequest::Done done) {
    HttpEngine::get().ready.push_back({request, std::move(done), 0, "", "", false});
}

void cancel(HttpRequest* request) {
    HttpEngine::get().cancel(request);
}

}  // namespace http_engine

}  // namespace native
