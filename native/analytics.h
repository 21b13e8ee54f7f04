// The analytics service client: only its session start at launch matters to the game.
#pragma once
#include <optional>
#include <string>

namespace native {

class Analytics {
  public:
    // The key is never logged: it belongs to the maker's account.
    static void startSession(const std::optional<std::string>& key);
    static bool sessionStarted();
    static void reset();
};

}  // namespace native
