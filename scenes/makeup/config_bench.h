// The benches along the bottom of the activity scenes: the paged tool benches of the spa
// and the makeup room, filled from their two catalogues, and the icon benches of the
// dress-up room and the chocolate kitchen (a row of category icons and a next button).
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/scroll_layer.h"
#include "ui/sprite_layer.h"
#include "ui/tool_layer.h"

namespace config_bench {

constexpr const char* BENCH_TOUCH_SOUND = "sfx/common/bottom icon click.mp3";
constexpr const char* NEXT_BUTTON_IMAGE = "menu/29a.png";
constexpr float BENCH_HEIGHT = 320;
// The next button of an icon bench, in the bench's container.
constexpr int TAG_NEXT_BUTTON = 21;

// The shower head appears three times in the spa catalogue, in two variants.
enum class Shower { None, Standard, Page4 };
// Cleanser and cotton pad of the makeup catalogue, once per page 2 to 5.
enum class Stock { None, Cleanser, CottonPad };

// One record of a catalogue. A missing value keeps the tool's default.
struct ToolEntry {
    int tag;
    int page;
    std::array<float, 3> x, y;  // lower-left corner within the page, by device class
    std::string image;          // empty for the shower and stock entries, which name their own
    std::optional<std::string> pickupStateImage;
    int z = 1;
    bool canPickUp = true;
    float scaleOnPickUp = 1;
    float rotateOnPickUp = 0;
    std::optional<std::string> touchSound;
    double minClickInterval = 0;
    Shower shower = Shower::None;
    Stock stock = Stock::None;
    // What the tool does: the scene wires its behaviour by this name, never by position.
    const char* use = "";
    // A holder names the tool on its page that jumps when the holder is tapped.
    const char* bounces = nullptr;
};

const std::vector<ToolEntry>& spaCatalogue();
const std::vector<ToolEntry>& makeupCatalogue();

// The tool of the first row with this use, or none (logged).
ToolLayerPtr findTool(const BenchLayerPtr& bench, const std::vector<ToolEntry>& catalogue,
                      std::string_view use);
// The tools of every row with this use, in catalogue order.
std::vector<ToolLayerPtr> findTools(const BenchLayerPtr& bench,
                                    const std::vector<ToolEntry>& catalogue, std::string_view use);
// Every holder with the tool it makes jump.
std::vector<std::pair<ToolLayerPtr, ToolLayerPtr>> holderPairs(
    const BenchLayerPtr& bench, const std::vector<ToolEntry>& catalogue);
// The working tip of a tool picture (from the shared geometry table), if it has one.
std::optional<eng::Vec2> toolPointOf(const std::string& image);

// The paged benches, as wide as the canvas and BENCH_HEIGHT high, not yet placed.
BenchLayerPtr createSpaBench(int pages = 6);
BenchLayerPtr createMakeupBench(int pages = 6);
// Builds a paged bench from any catalogue (the two above use it).
BenchLayerPtr createToolBench(const std::vector<ToolEntry>& catalogue, int pages);

// An icon of an icon bench, or its next button: both click through onClick on a tap
// that did not scroll the row.
struct IconClick {
    std::function<void(Layer*)> onClick;
    float movedX = 0;
    eng::Vec2 lastPoint;
};
class BenchIcon : public SpriteLayer, public IconClick {
  public:
    static std::shared_ptr<BenchIcon> create(const std::string& image);
    const char* className() const override { return "BenchIcon"; }
};
class BenchButton : public ButtonLayer, public IconClick {
  public:
    static std::shared_ptr<BenchButton> create(const std::string& image);
    const char* className() const override { return "BenchButton"; }
};
// The click record of an icon or next button, or none for any other node.
IconClick* iconClick(const eng::NodePtr& node);

class IconBench : public ScrollLayer {
  public:
    static std::shared_ptr<IconBench> create();
    const char* className() const override { return "IconBench"; }
    // Shows the far end of the row at once, then scrolls back to the start.
    void scanThroughAnimate(double delay, double duration);
};
using IconBenchPtr = std::shared_ptr<IconBench>;

// Icons from "menu/dress/%d.png" and "menu/chocolateMake/%d.png", numbered from first,
// carrying the tags 1 to count; the next button follows them.
IconBenchPtr createDressBench(float width, float height, int first, int count);
IconBenchPtr createChocolateBench(float width, float height, int first, int count);
IconBenchPtr createIconBench(const std::string& pattern, float width, float height, int first,
                             int count);

}  // namespace config_bench
