/*
 * Decides whether an address may leave the game and hands it to a separate opener process.
 * openUrlWithSystem asks isOpenableUrl first, copies the program's name under the mutex, spawns
 * that program and leaves the waiting to a detached thread. The mutex guards the program's name
 * alone, which setUrlOpenerProgram may replace while another thread is opening an address.
 */
#include "native/io/url_open.h"

#include <spawn.h>
#include <strings.h>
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
    // A bracketed host holds colons of its own, so it is judged before the port test: "[::1]:80"
    // passes with its bracket closing at 4, "[]" fails with it closing at 1.
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        return close != std::string::npos && close > 1;
    }
    return authority.find(':') != 0 && !authority.empty();
}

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
