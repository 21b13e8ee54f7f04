// The icon bench of the dress-up room and the kitchen, as a piece of the room: the row of
// category icons on its panel picture along the bottom, sliding down out of view while the
// sidebar is in and up again.
#pragma once
#include <memory>
#include <string>

#include "ui/layer.h"
#include "ui/scroll_layer.h"
#include "ui/sprite_layer.h"
#include "ui/way_on.h"

// The row glides to its end as the way on (ui/way_on.h) once the bench is up again.
class SlidingBench : public WayOn {
  public:
    static constexpr double BENCH_SLIDE_SECONDS = 0.2;

    std::weak_ptr<ScrollLayer> bench;
    // The panel picture behind the bench; they slide together.
    std::weak_ptr<eng::Node> benchPanel;

    // Slides the panel and the bench up into view (show) or down out of it over 0.2 s; the
    // bench takes touches only while shown. Ignored while the bench is sliding, or when the
    // panel already is there.
    void slideBench(bool show);
    bool benchShown() const;
    // After the delay the bench's row scrolls back to its start over the duration.
    void scrollBenchToStart(double delay, double duration);

    // The bench's panel picture, centred along the canvas bottom.
    std::shared_ptr<SpriteLayer> addBenchPanel(Layer& room, const std::string& image, int tag);
    // An icon bench centred on the bench panel, as the room's bench.
    void addIconBench(Layer& room, const ScrollLayerPtr& iconBench, int tag);

  protected:
    ScrollLayerPtr wayOnBench() const override { return bench.lock(); }
    // Up and at rest: not sliding, not out of view behind the sidebar.
    bool wayOnBenchInView() const override;
};
