// The item sidebar: a free vertical strip at the right edge from which the player picks a
// colour, a garment or a decoration; also the list of the more-games popup.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ui/scroll_layer.h"

namespace config_sidebar {

class Sidebar : public ScrollLayer {
  public:
    // Called with the item and the touch point when an item is selected.
    using SelectHandler = std::function<void(Layer*, eng::Vec2)>;
    using Attributes = std::function<void(Layer&)>;

    Sidebar(float width, float height, float xOffset, float spacing, bool keepScale, bool silent);
    const char* className() const override { return "Sidebar"; }

    int totalItems = 0;
    float totalItemHeight = 0;
    LayerPtr lastItemSelected;
    // Scenes keep the open category here, or the bench tool whose list is shown.
    std::string workingCategory;
    std::weak_ptr<Layer> workingBenchTool;

    void clear();
    void addItem(const std::string& image, int tag, SelectHandler onSelect,
                 const Attributes& attributes = {});
    void addSubLayer(const LayerPtr& item, int tag, SelectHandler onSelect,
                     const Attributes& attributes = {});
    // A long list whose items are made only as they come near the view: room for `count`
    // items of one height, the top end shown; then each item put in its place (0 at the top)
    // when it is made, as addSubLayer would have placed it, and taken out with removeItem.
    void reserveItems(int count, float itemHeight);
    void placeSubLayer(int place, const LayerPtr& item, int tag, SelectHandler onSelect);
    void removeItem(const LayerPtr& item);
    // Shows the bottom end at once, then scrolls to the top end after the delay.
    void scanThroughAnimate(double delay, double duration);
    // Between scanThroughAnimate and the start of its scroll.
    bool isScanScheduled() const { return scan_ != 0 && isScheduled(scan_); }

    float xOffset() const { return xOffset_; }
    float spacing() const { return spacing_; }
    bool keepScale() const { return keepScale_; }
    bool silent() const { return silent_; }

  private:
    void select(const LayerPtr& item, eng::Vec2 p, const SelectHandler& onSelect);
    void attach(const LayerPtr& item, int tag, SelectHandler onSelect,
                const Attributes& attributes);
    void setContainerHeight(float h);

    float xOffset_, spacing_;
    bool keepScale_, silent_;
    eng::Node::TimerId scan_ = 0;
};
using SidebarPtr = std::shared_ptr<Sidebar>;

std::shared_ptr<Sidebar> createSidebar(float width, float height, float xOffset, float spacing,
                                       bool keepScale = false, bool silent = false);

}  // namespace config_sidebar
