// Which addresses may leave the game: plain text checks, the same on every host.
#include <strings.h>

#include <string>

#include "native/io/url_open.h"

namespace native {

namespace {

std::size_t schemeLength(const std::string& url) {
    if (url.size() >= 7 && strncasecmp(url.c_str(), "http://", 7) == 0) return 7;
    if (url.size() >= 8 && strncasecmp(url.c_str(), "https://", 8) == 0) return 8;
    return 0;
}

}  // namespace

bool isOpenableUrl(const std::string& url) {
    const std::size_t start = schemeLength(url);
    if (start == 0) return false;
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    // The host sits between any "user@" and any ":port" of the authority.
    std::string authority = url.substr(start, url.find_first_of("/?#", start) - start);
    if (const auto at = authority.rfind('@'); at != std::string::npos) {
        authority.erase(0, at + 1);
    }
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        return close != std::string::npos && close > 1;
    }
    return authority.find(':') != 0 && !authority.empty();
}

}  // namespace native
