// Opening a link from the page: a new tab of the browser (the grown-ups' gate has been passed
// before any call reaches here, as on the desktop).
#include <emscripten.h>

#include "native/io/log.h"
#include "native/io/url_open.h"

namespace native {

bool openUrlWithSystem(const std::string& url) {
    if (!isOpenableUrl(url)) {
        ioLog("openURL refused: \"" + url + "\" is not an http or https address with a host");
        return false;
    }
    // The address goes to the page as a string argument, never as code; the new tab gets no
    // hold on the game's page.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, url.c_str());
    return true;
}

void setUrlOpenerProgram(const std::string&) {}

}  // namespace native
