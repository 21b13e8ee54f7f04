#include "native/io/url_open.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "native/io/log.h"

extern char** environ;

namespace native {

namespace {

std::mutex openerMutex;
std::string openerProgram = "xdg-open";

}  // namespace

bool openUrlWithSystem(const std::string& url) {
    if (!isOpenableUrl(url)) {
        ioLog("openURL refused: \"" + url + "\" is not an http or https address with a host");
        return false;
    }
    std::string program;
    {
        std::lock_guard lock(openerMutex);
        program = openerProgram;
    }
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so strerror is given the result and not errno.
    if (error != 0) {
        ioLog("openURL " + url + ": cannot start " + program + ": " + std::strerror(error));
        return false;
    }
    // A waiter per opener reaps it whenever it ends, without the game ever blocking on it.
    try {
        std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    } catch (const std::system_error& e) {
        ioLog(std::string("openURL: cannot watch the opener, it may linger: ") + e.what());
    }
    return true;
}

void setUrlOpenerProgram(const std::string& program) {
    std::lock_guard lock(openerMutex);
    openerProgram = program.empty() ? "xdg-open" : program;
}

}  // namespace native
