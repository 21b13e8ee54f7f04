#include "native/io/http.h"

#include <curl/curl.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <map>

#include "engine/log_value.h"
#include "native/io/http_front.h"
#include "native/io/log.h"

namespace native {

namespace {

constexpr long kMaxRedirects = 5;

// State of one running GET. curl holds raw pointers to this object and its error buffer, so it
// lives on the heap and must not move while easy exists. It has no destructor: easy, file and
// tempPath have to be given up through HttpEngine::discard, or the handle and the half-written
// file stay behind.
struct Transfer {
    std::shared_ptr<HttpRequest> request;  // keeps the request alive while it runs
    HttpRequest::Done done;
    std::string url;
    CURL* easy = nullptr;
    std::string headers;
    std::string body;
    // Counted apart from body, which stays empty when the bytes go to a file.
    std::size_t bodyBytes = 0;
    std::size_t maxBodyBytes = 0;
    bool tooBig = false;
    bool writeFailed = false;
    bool save = false;
    std::string finalPath;
    std::string tempPath;
    std::FILE* file = nullptr;
    char error[CURL_ERROR_SIZE] = {};
};

// An outcome waiting for its call-back. Holding the request keeps it alive until then, even if the
// caller has dropped its own pointer.
struct Delivery {
    std::shared_ptr<HttpRequest> request;
    HttpRequest::Done done;
    int status = 0;
    std::string headers;
    std::string body;
    unsigned long sequence = 0;
    bool endsFlight = true;  // false for a refusal of a second call while the first one runs
};

// Drops a redirect's bytes when the next response starts, so only the final body remains.
void resetBody(Transfer& t) {
    t.body.clear();
    t.bodyBytes = 0;
    if (t.file) {
        // Flushing first keeps buffered old bytes from being written after the cut. The seek back
        // matters too: otherwise the next write would land at the old offset and leave a gap of
        // zeros in front.
        std::fflush(t.file);
        if (ftruncate(fileno(t.file), 0) != 0 || std::fseek(t.file, 0, SEEK_SET) != 0) {
            t.writeFailed = true;
        }
    }
}

// curl calls this once per header line, and the data is not zero-terminated, hence the length
// check. A status line marks a new response, so after a 302 followed by a 200 only the headers of
// the 200 remain.
size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (n >= 5 && std::char_traits<char>::compare(data, "HTTP/", 5) == 0) {
        t.headers.clear();
        resetBody(t);
    }
    t.headers.append(data, n);
    return n;
}

// Takes the next block of the body. With a limit of 1000 and 900 bytes already in, a block of 100
// fits exactly, while one of 101 sets tooBig and stops the transfer. The flags let finish name the
// real cause, since curl itself reports just a write error.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (t.bodyBytes + n > t.maxBodyBytes) {
        t.tooBig = true;
        return 0;  // tells curl to stop the transfer
    }
    t.bodyBytes += n;
    if (t.file) {
        if (std::fwrite(data, 1, n, t.file) != n) {
            t.writeFailed = true;
            return 0;
        }
    } else {
        t.body.append(data, n);
    }
    return n;
}

}  // namespace

// The single per-process engine; a struct so HttpRequest can befriend it.
struct HttpEngine {
    HttpSettings settings;
    CURLM* multi = nullptr;
    // Keyed by easy handle because that is how curl names a finished transfer. Moving the
    // unique_ptr in and out leaves the Transfer at its address.
    std::map<CURL*, std::unique_ptr<Transfer>> active;
    // Kept in rising sequence order: entries are added at the back with a fresh nextSequence, and
    // pump relies on this when it looks only at the front.
    std::deque<Delivery> ready;
    unsigned long nextSequence = 0;
    bool pumping = false;

    // Removes half-written downloads even when the game quits with transfers running.
    ~HttpEngine() { shutdown(); }

    static HttpEngine& get() {
        static HttpEngine engine;
        return engine;
    }

    // Creates the multi handle on first use and again after shutdown, which sets it to null. The
    // global start-up runs once per process, and its result is remembered, so a failure there is
    // not retried.
    bool ensureMulti() {
        if (multi) return true;
        static const bool globalOk = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        if (globalOk) multi = curl_multi_init();
        if (!multi) ioLog("HTTP: could not start libcurl");
        return multi != nullptr;
    }

    // Logs the reason and queues status 0 with empty headers and body. The call-back runs in a
    // later step of pump, so even a call refused at once by start is answered asynchronously.
    void fail(const std::shared_ptr<HttpRequest>& request, HttpRequest::Done done,
              const std::string& url, const std::string& reason) {
        ioLog("HTTP GET " + eng::logValue(url) + " failed: " + reason);
        deliver(request, std::move(done), 0, "", "");
    }

    void deliver(const std::shared_ptr<HttpRequest>& request, HttpRequest::Done done, int status,
                 std::string headers, std::string body) {
        ready.push_back({request, std::move(done), status, std::move(headers), std::move(body),
                         nextSequence++});
    }

    // Closes the easy handle and the temporary file; the transfer's outcome is decided by then.
    void discard(Transfer& t) {
        if (t.easy) {
            if (multi) curl_multi_remove_handle(multi, t.easy);
            curl_easy_cleanup(t.easy);
            t.easy = nullptr;
        }
        if (t.file) std::fclose(t.file);
        t.file = nullptr;
        if (!t.tempPath.empty()) std::remove(t.tempPath.c_str());
        t.tempPath.clear();
    }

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
        if (save) {
            const std::string& folder = to.folder;
            t->finalPath = to.finalPath;
            std::string pattern = folder + "/" + DOWNLOAD_PREFIX + "XXXXXX";
            const int fd = mkstemp(pattern.data());
            if (fd < 0 || !(t->file = fdopen(fd, "wb"))) {
                if (fd >= 0) {
                    close(fd);
                    std::remove(pattern.c_str());
                }
                return fail(request, std::move(done), url,
                            "cannot write into " + eng::logValue(folder));
            }
            t->tempPath = pattern;
        }
        if (!ensureMulti() || !(t->easy = curl_easy_init())) {
            discard(*t);
            return fail(request, std::move(done), url, "could not start libcurl");
        }
        CURL* e = t->easy;
        curl_easy_setopt(e, CURLOPT_URL, url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, settings.connectTimeoutSeconds);
        curl_easy_setopt(e, CURLOPT_TIMEOUT, settings.totalTimeoutSeconds);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_USERAGENT, "sugarwhirl");
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        if (t->maxBodyBytes > 0) {
            // Refuses a too-long announced Content-Length before any byte arrives.
            curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                             static_cast<curl_off_t>(t->maxBodyBytes));
        }
        if (curl_multi_add_handle(multi, e) != CURLM_OK) {
            discard(*t);
            return fail(request, std::move(done), url, "could not queue the transfer");
        }
        t->done = std::move(done);
        active.emplace(e, std::move(t));
    }

    // Turns a finished transfer into one Delivery. For a saved 200 the body becomes the final
    // path; a saved 404 is still delivered with its status and headers, but with an empty body,
    // and its temporary file is removed by discard.
    void finish(CURL* easy, CURLcode result) {
        auto it = active.find(easy);
        if (it == active.end()) return;
        std::unique_ptr<Transfer> t = std::move(it->second);
        active.erase(it);

        long status = 0;
        // Has to be read before discard frees the handle.
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        std::string reason;
        // The own flags come before curl's result: tooBig would otherwise appear as a general
        // write error, and writeFailed can be set by resetBody without stopping the transfer, so
        // result may even be CURLE_OK.
        if (t->tooBig || result == CURLE_FILESIZE_EXCEEDED) {
            reason = "body larger than " + std::to_string(t->maxBodyBytes) + " bytes";
        } else if (t->writeFailed) {
            reason = "cannot write " + eng::logValue(t->finalPath);
        } else if (result != CURLE_OK) {
            reason = t->error[0] ? t->error : curl_easy_strerror(result);
        }
        std::string body = std::move(t->body);
        if (reason.empty() && t->save) {
            body.clear();
            // Closing writes out what is still buffered, so a full disk may show up only here. It
            // must come before the rename, so that the final name gets complete contents, and file
            // is set to null to keep discard from closing it twice.
            const bool flushed = std::fclose(t->file) == 0;
            t->file = nullptr;
            if (status < 200 || status >= 300) {
                ioLog("HTTP GET " + eng::logValue(t->url) + ": status " + std::to_string(status) +
                      ", nothing saved to " + eng::logValue(t->finalPath));
            } else if (!flushed || std::rename(t->tempPath.c_str(), t->finalPath.c_str()) != 0) {
                reason = "cannot write " + eng::logValue(t->finalPath);
            } else {
                // The temporary name is gone after the rename; clearing it leaves discard nothing
                // to remove.
                t->tempPath.clear();
                body = t->finalPath;
            }
        }
        discard(*t);
        if (!reason.empty()) return fail(t->request, std::move(t->done), t->url, reason);
        deliver(t->request, std::move(t->done), static_cast<int>(status), std::move(t->headers),
                std::move(body));
    }

    void pump() {
        if (pumping) return;  // a call-back that pumps again would run call-backs out of order
        pumping = true;
        if (multi && !active.empty()) {
            int running = 0;
            curl_multi_perform(multi, &running);
            int queued = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
                // The handle and the result are copied into the arguments, as msg is no longer
                // valid once finish removes the handle from the multi.
                if (msg->msg == CURLMSG_DONE) finish(msg->easy_handle, msg->data.result);
            }
        }
        // Only what is ready now: requests started by call-backs wait for the next pump.
        const unsigned long limit = nextSequence;
        while (!ready.empty() && ready.front().sequence < limit) {
            Delivery d = std::move(ready.front());
            ready.pop_front();
            // Cleared before the call-back, so that it can start the next GET on the same object.
            if (d.endsFlight) d.request->inFlight_ = false;
            // The call-back owns itself while running, so release() inside it is harmless.
            if (d.done) d.done(d.status, d.headers, d.body);
        }
        pumping = false;
    }

    // Drops the running transfer and the queued outcomes of this request, refusals included. One
    // match in active is enough, because inFlight_ blocks a second transfer per object.
    void cancel(HttpRequest* request) {
        for (auto it = active.begin(); it != active.end(); ++it) {
            if (it->second->request.get() == request) {
                discard(*it->second);
                active.erase(it);  // may free the request: the caller still holds a pointer
                break;
            }
        }
        std::erase_if(ready, [request](const Delivery& d) { return d.request.get() == request; });
    }

    void shutdown() {
        // Easy handles are removed while multi still exists, then multi is cleaned up. Clearing
        // inFlight_ lets surviving request objects be used again.
        auto transfers = std::move(active);
        active.clear();
        for (auto& [easy, t] : transfers) {
            t->request->inFlight_ = false;
            discard(*t);
        }
        for (auto& d : ready) d.request->inFlight_ = false;
        ready.clear();
        if (multi) curl_multi_cleanup(multi);
        multi = nullptr;
    }
};

void configureHttp(const HttpSettings& settings) {
    HttpEngine::get().settings = http_front::normalised(settings);
}

void pumpHttp() {
    HttpEngine::get().pump();
}

// Refused second calls count too, as they wait in ready. An outcome whose call-back is running has
// already left the queue.
std::size_t pendingHttpRequests() {
    const HttpEngine& engine = HttpEngine::get();
    return engine.active.size() + engine.ready.size();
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
    HttpEngine::get().ready.push_back(
        {request, std::move(done), 0, "", "", HttpEngine::get().nextSequence++, false});
}

void cancel(HttpRequest* request) {
    HttpEngine::get().cancel(request);
}

}  // namespace http_engine

}  // namespace native
