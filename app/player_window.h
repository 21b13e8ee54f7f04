// The desktop player's window: the mouse as the finger, the back key, full screen, resizing
// with the game's shape kept (black bars beside it), and the background when the window is
// minimised or loses the focus (music and sounds pause, a touch in progress ends).
#pragma once
#include <SDL.h>

#include "engine/math.h"
#include "shell/startup/app_host.h"

namespace player {

// The largest rectangle of the frame's shape that fits in an output of outW x outH pixels,
// centred; the whole output when the frame has no size.
SDL_Rect letterbox(int outW, int outH, float frameW, float frameH);

class PlayerWindow {
  public:
    explicit PlayerWindow(startup::AppHost& host);

    // One event from the window; false when it is not the window's (quit, device resets).
    bool handle(const SDL_Event& e);

    void setFullscreen(bool on);
    bool fullscreen() const;
    void toggleFullscreen() { setFullscreen(!fullscreen()); }

    // Fits the game into the window's drawable area again (after a resize).
    void fit();

    bool inBackground() const { return background_; }
    bool touching() const { return touching_; }
    // The fitted rectangle in renderer output pixels.
    SDL_Rect fitted() const { return fitted_; }

  private:
    void press(int x, int y);
    void move(int x, int y);
    void release(int x, int y);
    // The finger leaves without a release (the window went away under it).
    void cancelTouch();
    void enterBackground();
    void enterForeground();

    startup::AppHost& host_;
    bool touching_ = false;
    eng::Vec2 lastTouch_;
    bool background_ = false;
    bool minimised_ = false;
    SDL_Rect fitted_{0, 0, 0, 0};
};

}  // namespace player
