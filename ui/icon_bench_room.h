// The shape the dress-up room and the kitchen share: a row of category icons on its panel
// along the bottom, a sidebar of the chosen category's items that slides in from the right
// edge while the bench slides down, a close button always on screen at the sidebar panel's
// top corner that brings the bench back, and a blink over the room for 2 s after a choice.
#pragma once
#include <memory>
#include <string>

#include "engine/particles.h"
#include "ui/activity_room.h"
#include "ui/sliding_bench.h"
#include "ui/sliding_sidebar.h"
#include "ui/sprite_layer.h"

class IconBenchRoom : public ActivityRoom, public SlidingSidebar, public SlidingBench {
  public:
    const char* className() const override { return "IconBenchRoom"; }

    static constexpr double BLINK_SECONDS = 2;

    std::weak_ptr<ButtonLayer> close;
    std::weak_ptr<eng::ParticleSystem> blink;

    // The close button: the sidebar out, the bench in, and its sound.
    void closeTapped();
    // A choice makes the room blink for 2 s, unless it already blinks (a choice made
    // meanwhile does not make it longer); it counts towards the way on.
    void blinkAfterChoice();

    // The bench's size on this device: as wide as the canvas less a margin.
    static float iconBenchWidth();
    static float iconBenchHeight();

    struct Tags {
        int benchPanel, sidebarPanel, sidebar, close, blink;
    };
    // The bench's panel, the sidebar on its panel (204 by 540, items 15 right of its centre
    // line and 20 apart, touch priority 40), the close button (the picture at the scale given,
    // its minimum click interval 0.5 s) and the blink effect, stopped, at the canvas centre.
    void buildPanels(const Tags& tags, const std::string& closeImage, float closeScale = 1);
    // The close button, down the panel's edge as far as it takes, so that a finger that misses
    // it does not find the forward arrow above it: at least this far apart.
    static constexpr float CLOSE_CLEAR_OF_ARROW = 24;
    void keepCloseClearOf(const eng::NodePtr& arrow);

  protected:
    // Entering: the sidebar hidden at once; the close button answers taps.
    void enteredAsIconBenchRoom();
    // Reset's moves: the sidebar out and the bench in; after 0.5 s the row scrolls to its
    // start over 0.5 s; the room ignores touches for 1.7 s.
    void resetBenchAndSidebar();
};
