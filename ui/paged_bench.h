// The paged tool bench of the spa and the makeup room, as a piece of the room: on entering it
// shows its last page and scrolls home while the room ignores touches; reset brings it home
// from another page; the first paged bench of a run shows a hand that swipes across it twice
// once it has come home (the room takes the hand away at the first touch).
#pragma once
#include <memory>

#include "ui/scroll_layer.h"
#include "ui/way_on.h"

class ActivityRoom;
class SceneRoot;

// It brings its last page into view as the way on (ui/way_on.h): every tool lifted and used
// counts as a choice.
class PagedBench : public WayOn {
  public:
    std::weak_ptr<BenchLayer> toolBench;

    // The bench shows the page at once; after 0.5 s it scrolls to page 1 over 1 s.
    void scrollBenchHome(int fromPage);
    // Entering: the bench's last page, scrolled home, and the room's touches ignored meanwhile;
    // from then on the bench shows the way on.
    void showBenchThenHome(ActivityRoom& room);
    // Reset's first step: a bench away from page 1 goes home with the room's touches ignored.
    void benchBackToFirstPage(SceneRoot& room);
    // Once a run, after the bench has come home: the hand swipes across it twice.
    static constexpr const char* SWIPE_HINT_IMAGE = "spa/tools/14e.png";
    void showSwipeHintOnce(SceneRoot& room);

  protected:
    ScrollLayerPtr wayOnBench() const override { return toolBench.lock(); }
    // Nothing covers a paged bench.
    bool wayOnBenchInView() const override { return true; }
};
