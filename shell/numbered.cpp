/*
 * Fills an item number into a path pattern, keeping 255 characters.
 */
#include "shell/numbered.h"

#include <cstdio>

namespace G {

std::string numbered(const std::string& pattern, int n) {
    char buf[256];
    std::snprintf(buf, sizeof buf, pattern.c_str(), n);
    return buf;
}

}  // namespace G
