// The paged tool bench of the spa and the makeup room, as a piece of the room: on entering it
// shows its last page and scrolls home while the room ignores touches; reset brings it home
// from another page; the first paged bench of a run shows a hand that swipes across it twice
// once it has come home (the room takes the hand away at the first touch).
#pragma once
#include <memory>

#include "ui/scene_root.h"
#include "ui/scroll_layer.h"

class PagedBench {
  public:
    std::weak_ptr<BenchLayer> toolBench;

    // The bench shows the page at once; after 0.5 s it scrolls to page 1 over 1 s.
    void scrollBenchHome(int fromPage);
    // Entering: the bench's last page, scrolled home, and the room's touches ignored meanwhile.
    void showBenchThenHome(SceneRoot& room);
    // Reset's first step: a bench away from page 1 goes home with the room's touches ignored.
    void benchBackToFirstPage(SceneRoot& room);
    // Once a run, after the bench has come home: the hand swipes across it twice.
    static constexpr const char* SWIPE_HINT_IMAGE = "spa/tools/14e.png";
    void showSwipeHintOnce(SceneRoot& room);
};
