#pragma once

#include <string>

// Opens web and store addresses outside the game with the desktop's opener.
namespace native {

// True only for http:// and https:// addresses (scheme in any case) that name a host and hold
// no whitespace or control characters.
bool isOpenableUrl(const std::string& url);

// Starts the opener (xdg-open) with the address as its one argument, never through a shell,
// and does not wait for it; the child is reaped in the background so no zombie stays.
// Refuses what isOpenableUrl refuses. Returns whether the opener could be started.
bool openUrlWithSystem(const std::string& url);

// The program started by openUrlWithSystem, looked up on PATH; empty restores "xdg-open".
void setUrlOpenerProgram(const std::string& program);

}  // namespace native
