// The shape the activity rooms (spa, makeup, dress-up, kitchen) share: on entering they
// stop what played, start their looped music and greeting and show the banner, and ignore
// touches for 1.7 s; the next button jumps; reset asks first and acts 0.2 s after "Yes"; on
// leaving the texture cache is emptied. What only some rooms have comes in pieces of its own:
// the paged tool bench (ui/paged_bench.h), the sliding sidebar (ui/sliding_sidebar.h) and the
// sliding icon bench (ui/sliding_bench.h, ui/icon_bench_room.h).
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/scene_root.h"

class ActivityRoom : public SceneRoot {
  public:
    const char* className() const override { return "ActivityRoom"; }

    static constexpr double TOUCH_BLOCK_SECONDS = 1.7;
    static constexpr double RESET_DELAY = 0.2;

    // Stops the music (freeing it) and starts the room's in a loop; stops every effect and
    // plays the greeting.
    static void playRoomSounds(const std::string& music, const std::string& greeting);
    static void showBanner();
    // The next button at scale 0.7, jumping in place endlessly (20 high, once a second).
    static void jumpForever(const LayerPtr& button);
    // The same, with one jump of the given height every period.
    static void jumpForever(const LayerPtr& button, float height, double period);

    // A hint over the room (the paged bench's swipe hint) goes at the first touch taken.
    static constexpr int TAG_SWIPE_HINT = 4242;

    // The reset question; on "Yes" resetAnswered() runs at once and resetRoom() 0.2 s later.
    void askForReset();
    // The menu's reset button: the reset question, for as long as the room lives.
    std::function<void()> resetButtonHandler();

    // The background layer at z -1000 with the room's picture on the canvas origin. With a
    // touch priority it is a responder that lets touches through where nothing of its own is hit.
    LayerPtr addBackground(const std::string& picture, int tag,
                           std::optional<int> touchPriority = std::nullopt);

    // A finger is on the room now; the game time since a finger last came down or lifted
    // (since the room came on screen, before any touch).
    bool fingerDown() const { return fingerDown_; }
    double secondsSinceTouch() const;
    // A popup stands on the room.
    bool popupUp() const;
    // Called as a finger comes down on the room (with its place) and as it lifts, before the
    // room handles it.
    std::function<void(eng::Vec2)> onFingerDown;
    std::function<void()> onFingerUp;

    void onEnter() override;

  protected:
    bool dispatchTouch(eng::TouchPhase phase, eng::Vec2 world) override;
    virtual void resetAnswered() {}
    virtual void resetRoom() {}
    // Empties the texture cache.
    void left() override;

  private:
    bool fingerDown_ = false;
    double lastTouch_ = 0;
};
