// The shape the activity rooms (spa, makeup, dress-up, kitchen) share: on entering they
// stop what played, start their looped music and greeting and show the banner; the bench
// shows its last page and scrolls home while touches are ignored for 1.7 s; the next button
// jumps; reset asks first and acts 0.2 s after "Yes"; a sidebar slides in and out from the
// right edge with its panel; on leaving the texture cache is emptied. A room subclass
// configures the pieces and calls them in its own order.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/config_sidebar.h"
#include "ui/scene_root.h"
#include "ui/scroll_layer.h"
#include "ui/sprite_layer.h"

class ActivityRoom : public SceneRoot {
  public:
    const char* className() const override { return "ActivityRoom"; }

    static constexpr double TOUCH_BLOCK_SECONDS = 1.7;
    static constexpr double RESET_DELAY = 0.2;
    static constexpr double SIDEBAR_SLIDE_SECONDS = 0.2;

    // --- what the room configures while it is built ---
    std::weak_ptr<ScrollLayer> bench;
    // The sliding list and the panel picture behind it; they slide together.
    std::weak_ptr<config_sidebar::Sidebar> sidebar;
    std::weak_ptr<eng::Node> sidebarPanel;

    // Stops the music (freeing it) and starts the room's in a loop; stops every effect and
    // plays the greeting.
    static void playRoomSounds(const std::string& music, const std::string& greeting);
    static void showBanner();
    // The next button at scale 0.7, jumping in place endlessly (20 high, once a second).
    static void jumpForever(const LayerPtr& button);

    // The bench shows the page at once; after 0.5 s it scrolls to page 1 over 1 s.
    void scrollBenchHome(int fromPage);
    // Entering: the bench's last page, scrolled home, and touches ignored meanwhile.
    void showBenchThenHome();
    // The first paged bench of a run shows, once it has scrolled home, a hand that swipes
    // across it twice; the hint goes at the first touch.
    static constexpr int TAG_SWIPE_HINT = 4242;
    static constexpr const char* SWIPE_HINT_IMAGE = "spa/tools/14e.png";
    void showSwipeHintOnce();
    // Reset's first step: a bench away from page 1 goes home with touches ignored.
    void benchBackToFirstPage();

    // The reset question; on "Yes" resetAnswered() runs at once and resetRoom() 0.2 s later.
    void askForReset();
    // The menu's reset button: the reset question, for as long as the room lives.
    std::function<void()> resetButtonHandler();

    // Slides the panel and the sidebar in (show) or out, over 0.2 s or at once. Ignored
    // while the sidebar is sliding or waiting to scan through, or when already there.
    void slideSidebar(bool show, bool atOnce);
    bool sidebarShown() const;

    // --- icon-bench rooms (dress-up, kitchen) ---
    // The panel picture behind the bench; they slide together.
    std::weak_ptr<eng::Node> benchPanel;
    static constexpr double BENCH_SLIDE_SECONDS = 0.2;
    // The next button at scale 0.7, jumping in place endlessly: one jump of the given height
    // every period.
    static void jumpForever(const LayerPtr& button, float height, double period);
    // Slides the panel and the bench up into view (show) or down out of it over 0.2 s; the
    // bench takes touches only while shown. Ignored while the bench is sliding, or when the
    // panel already is there.
    void slideBench(bool show);
    bool benchShown() const;
    // After the delay the bench's row scrolls back to its start over the duration.
    void scrollBenchToStart(double delay, double duration);

    // --- building ---
    // The background layer at z -1000 with the room's picture on the canvas origin. With a
    // touch priority it is a responder that lets touches through where nothing of its own is hit.
    LayerPtr addBackground(const std::string& picture, int tag,
                           std::optional<int> touchPriority = std::nullopt);
    // The bench's panel picture, centred along the canvas bottom at z 1.
    std::shared_ptr<SpriteLayer> addBenchPanel(const std::string& image, int tag);
    // The sidebar's panel at the right edge and the list on it, both laid out shown.
    struct SidebarLook {
        float centreY;  // of the panel, in scene coordinates
        float width, height, xOffset, spacing;
        float shiftX = 0;  // of the list from the panel's centre
        int touchPriority;
        int panelTag, listTag;
    };
    config_sidebar::SidebarPtr addSidebar(const SidebarLook& look);
    // An icon bench centred on the bench panel (touch priority 30), as the room's bench.
    void addIconBench(const ScrollLayerPtr& iconBench, int tag);

  protected:
    bool dispatchTouch(eng::TouchPhase phase, eng::Vec2 world) override;
    virtual void resetAnswered() {}
    virtual void resetRoom() {}
    // Empties the texture cache.
    void left() override;
};
