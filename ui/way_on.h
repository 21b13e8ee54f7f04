// The way on, shown without words: once the child has made four choices in a room, the next
// time the room's bench is in view (at once where nothing covers it, else once the sidebar has
// gone and the bench is back) the bench brings its next button into view: the icon row glides
// to its end, the paged bench turns to its last page. So it does too after 20 s without a
// touch while the bench is in view. The bench then stays where it is until the child moves it.
// It never moves while a finger is down, a question or a popup is up, or a tool is on its way
// home; and nothing in the room changes with it (no page change runs, every tool and
// treatment stays where it was).
#pragma once
#include <memory>

#include "ui/scroll_layer.h"

class ActivityRoom;

class WayOn {
  public:
    static constexpr int CHOICES_BEFORE_WAY_ON = 4;
    static constexpr double IDLE_SECONDS = 20;
    static constexpr double GLIDE_SECONDS = 0.6;
    // After the last finger lifts: a tool glides home and ends its turn in this time.
    static constexpr double SETTLE_SECONDS = 0.3;

    virtual ~WayOn() = default;

    // One more choice in the room: an item or colour picked, a tool used.
    void choiceMade();
    int choicesMade() const { return choices_; }
    // The next button is in view and the bench at rest.
    bool wayOnInView() const;

  protected:
    // From entering on, the room is watched every frame (a timer of its own).
    void watchForWayOn(ActivityRoom& room);
    // Every tool of a paged bench that is lifted, moved and put down again counts as a choice.
    void countToolUses(ActivityRoom& room, const BenchLayerPtr& bench);
    // The bench the piece moves, and whether the room shows it whole now (not sliding).
    virtual ScrollLayerPtr wayOnBench() const = 0;
    virtual bool wayOnBenchInView() const = 0;

  private:
    void watch(ActivityRoom& room);
    void glide();
    // A finger came down: a glide under way stops where it is. Elsewhere than on the bench,
    // the glide goes on after the finger lifts (unless it moved the bench); on the bench, the
    // bench is the child's: a way on still to come is dropped.
    void fingerDown(eng::Vec2 world);
    void fingerLifted();
    // The content offset that shows the next button, and the page it is on (paged benches).
    eng::Vec2 wayOnOffset(const ScrollLayer& bench) const;
    int choices_ = 0;
    bool owed_ = false;
    bool gliding_ = false;
    bool resume_ = false;
    eng::Vec2 caught_;
};
