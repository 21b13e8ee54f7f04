// The desktop player's window: the mouse as the finger, the back key, full screen, a window of
// any shape (the game's canvas fitted whole, the scene's backdrop around it), and the
// background when the window is minimised or loses the focus (music and sounds pause, a touch
// in progress ends).
#pragma once
#include <SDL.h>

#include "engine/math.h"
#include "shell/startup/app_host.h"

namespace player {

// The largest rectangle of a shape (the canvas's) that fits in an output of outW x outH pixels,
// centred; the whole output when the shape has no size.
SDL_Rect letterbox(int outW, int outH, float frameW, float frameH);

class PlayerWindow {
  public:
    explicit PlayerWindow(startup::AppHost& host);

    // One event from the window; false when it is not the window's (quit, device resets).
    bool handle(const SDL_Event& e);

    void setFullscreen(bool on);
    bool fullscreen() const;
    void toggleFullscreen() { setFullscreen(!fullscreen()); }

    // Draws the game on the window's whole drawable area again (after a resize).
    void fit();

    bool inBackground() const { return background_; }
    bool touching() const { return touching_; }
    // Where the canvas is drawn, in renderer output pixels.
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
    // The window's place and size before full screen.
    int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0;
    // Full screen made by the player itself: a borderless window of the display's size.
    bool ownFullscreen_ = false;
};

}  // namespace player
