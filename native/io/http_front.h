// What every transfer engine (libcurl on the desktop, the browser's fetch in the browser)
// checks and works out before a GET goes out, so that both refuse the same requests with the
// same log lines and save to the same places.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "native/io/http.h"

namespace native::http_front {

// configureHttp's settings as the engines keep them: negative time-outs are the defaults (and
// logged), the writable folder has no trailing slash.
HttpSettings normalised(const HttpSettings& settings);

// The body limit of one request: the library's, or the request's own where it is tighter.
std::size_t bodyLimit(const HttpSettings& settings, const HttpRequest& request);

// Where a saved body goes: the folder (made when missing) and the file's full path.
struct Destination {
    std::string folder;
    std::string finalPath;
};

// Why a GET of `url` may not go out, "" when it may: only http and https addresses, and with
// `save` a plain file name (and save folder name) and a writable folder. With `save` and no
// refusal, `to` names where the body goes.
std::string refusal(const HttpSettings& settings, const HttpRequest& request,
                    const std::string& url, bool save, const std::string& fileName,
                    Destination& to);

}  // namespace native::http_front

// What each transfer engine gives the shared request front (HttpRequest's own calls), defined
// beside the engine.
namespace native::http_engine {

// Starts the GET of a request that is not in flight (now marked in flight).
void start(const std::shared_ptr<HttpRequest>& request, const std::string& url,
           HttpRequest::Done done, bool save, const std::string& fileName);
// A second call while the first runs: its call-back hears status 0 at the next pump, and the
// first transfer goes on.
void refuseBusy(const std::shared_ptr<HttpRequest>& request, HttpRequest::Done done);
// Drops the request's transfer and its waiting call-backs.
void cancel(HttpRequest* request);

}  // namespace native::http_engine
