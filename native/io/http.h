#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

// HTTP GET over libcurl's multi interface, pumped once a frame on the game's thread so every
// call-back arrives there. All functions here belong to that one thread.
namespace native {

// A download saved to a file arrives under this name and six letters or digits first.
constexpr const char* DOWNLOAD_PREFIX = ".download-";

struct HttpSettings {
    long connectTimeoutSeconds = 10;
    long totalTimeoutSeconds = 30;
    std::size_t maxBodyBytes = 5 * 1024 * 1024;
    std::string writableFolder;  // where save=true downloads go; saving is refused while empty
};

// Applies to requests started afterwards. Negative time-outs fall back to the defaults.
void configureHttp(const HttpSettings& settings);

// Advances the transfers without blocking and runs the done call-backs of finished requests.
// Call-backs run here and nowhere else.
void pumpHttp();

// Requests whose call-back has not run yet (running, or finished and waiting for a pump).
std::size_t pendingHttpRequests();

// Cancels every request; none of their call-backs runs afterwards. Later requests still work.
void shutdownHttp();

// One GET request. The outcome reaches Done exactly once, inside pumpHttp:
//  - an HTTP answer: status is the final status code, headers the raw header text of the final
//    response (status line and header lines as received, redirects followed), body the body;
//    with save=true the body argument is instead the full path of the saved file, and only a
//    2xx answer is saved: any other status leaves no file and gives an empty body argument;
//  - any failure (address not http/https, bad file name, DNS, refused connection, time-out,
//    body over maxBodyBytes, file write failure): status 0 and empty headers and body, and a
//    log line naming the address and the reason. So "status 200" always means a usable body.
class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
    struct Key {};  // lets only create() build one, yet still through make_shared

  public:
    using Done =
        std::function<void(int status, const std::string& headers, const std::string& body)>;

    explicit HttpRequest(Key) {}
    static std::shared_ptr<HttpRequest> create();

    // The library keeps the request alive while it runs: the caller may drop its pointer.
    // A saved body goes to writableFolder + "/" + fileName (or into the save folder) through a
    // temporary file renamed into place, so a failed download leaves no partial file. fileName must
    // be a plain name.
    void httpGet(const std::string& url, Done done, bool save = false,
                 const std::string& fileName = "");

    // The caller is done with the request: a transfer still running is cancelled and its
    // call-back never runs. Safe inside the call-back and more than once.
    void release();

    // Saved bodies go into this plain-named folder of the writable folder (made when missing)
    // instead of the writable folder itself.
    void setSaveFolder(const std::string& folder) { saveFolder_ = folder; }
    const std::string& saveFolder() const { return saveFolder_; }

    // A tighter limit on this request's body than the library's (0: the library's own).
    void setMaxBodyBytes(std::size_t bytes) { maxBodyBytes_ = bytes; }
    std::size_t maxBodyBytes() const { return maxBodyBytes_; }

  private:
    std::size_t maxBodyBytes_ = 0;
    std::string saveFolder_;
    friend struct HttpEngine;
    bool released_ = false;
    bool inFlight_ = false;  // started and its call-back not yet run or cancelled
};

}  // namespace native
