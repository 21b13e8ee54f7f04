// Item pictures are numbered files: a path pattern with one %d, and the item's number.
#pragma once
#include <string>

namespace G {

// "dress/top/%d.png" and 3 give "dress/top/3.png".
std::string numbered(const std::string& pattern, int n);

}  // namespace G
