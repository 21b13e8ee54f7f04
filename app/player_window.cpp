#include "app/player_window.h"

#include <SDL_mixer.h>
#include <SDL_syswm.h>
#ifdef SW_HAVE_X11
#include <X11/Xlib.h>
#endif

#include <cmath>
#include <string>

#include "engine/director.h"
#include "engine/log.h"
#include "shell/common.h"

namespace player {

SDL_Rect letterbox(int outW, int outH, float frameW, float frameH) {
    // An output without area gives an empty rectangle, with negative sizes raised to 0.
    if (outW <= 0 || outH <= 0) return SDL_Rect{0, 0, std::max(outW, 0), std::max(outH, 0)};
    if (frameW <= 0 || frameH <= 0) return SDL_Rect{0, 0, outW, outH};
    // Compare the shapes in integers of the frame so that an output of exactly the frame's
    // shape gets no bar from rounding.
    double byWidth = static_cast<double>(outW) * frameH,
           byHeight = static_cast<double>(outH) * frameW;
    // For an output of 1920x1080 and a frame of 768x1024, byWidth is 1966080 and byHeight 829440,
    // so the width shrinks to 1080 * 768 / 1024 = 810 and x becomes (1920 - 810) / 2 = 555. The
    // minimum of 1 keeps a very thin frame from vanishing.
    int w = outW, h = outH;
    if (byWidth > byHeight)  // wider than the frame: bars left and right
        w = std::max(1, static_cast<int>(std::lround(outH * frameW / frameH)));
    else if (byWidth < byHeight)  // taller: bars above and below
        h = std::max(1, static_cast<int>(std::lround(outW * frameH / frameW)));
    return SDL_Rect{(outW - w) / 2, (outH - h) / 2, w, h};
}

PlayerWindow::PlayerWindow(startup::AppHost& host) : host_(host) {
    fit();
}

void PlayerWindow::fit() {
    SDL_Renderer* r = host_.renderer();
    if (!r || !host_.window()) return;
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(r, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return;
    // The game draws on the whole window: its canvas at the largest size that fits, centred,
    // and the backdrop around it.
    host_.drawableSizeChanged(ow, oh);
    auto& d = eng::Director::get();
    eng::Rect canvas = d.canvasRect();
    fitted_ = letterbox(ow, oh, canvas.size.width, canvas.size.height);
    eng::trace("window fitted " + std::to_string(fitted_.w) + "x" + std::to_string(fitted_.h) +
               " at " + std::to_string(fitted_.x) + "," + std::to_string(fitted_.y) + " of " +
               std::to_string(ow) + "x" + std::to_string(oh));
}

namespace {
// The display the window is on, whole.
bool displayBounds(SDL_Window* w, SDL_Rect& out) {
    int index = SDL_GetWindowDisplayIndex(w);
    return SDL_GetDisplayBounds(index < 0 ? 0 : index, &out) == 0 && out.w > 0 && out.h > 0;
}
// Whether a window manager looks after the window (on an X display: one owns the screen's
// window-manager selection or says it supports the desktop's hints); other displays always
// have one (a Wayland compositor).
bool windowManagerRuns(SDL_Window* w) {
#ifdef SW_HAVE_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(w, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    const std::string selection = "WM_S" + std::to_string(DefaultScreen(display));
    Atom owned = XInternAtom(display, selection.c_str(), False);
    if (XGetSelectionOwner(display, owned) != None) return true;
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    bool found =
        XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType,
                           &type, &format, &items, &after, &data) == Success &&
        items > 0;
    if (data) XFree(data);
    return found;
#else
    (void)w;
    return true;
#endif
}
}  // namespace

void PlayerWindow::setFullscreen(bool on) {
    SDL_Window* w = host_.window();
    if (!w || on == fullscreen()) return;
    if (on) {
        SDL_GetWindowSize(w, &windowedW_, &windowedH_);
        SDL_GetWindowPosition(w, &windowedX_, &windowedY_);
    }
    if (!on && ownFullscreen_) {
        // Back from the display-sized window the player made itself.
        ownFullscreen_ = false;
        SDL_SetWindowBordered(w, SDL_TRUE);
        SDL_SetWindowSize(w, windowedW_, windowedH_);
        SDL_SetWindowPosition(w, windowedX_, windowedY_);
        fit();
        return;
    }
    SDL_Rect display;
    if (on && !windowManagerRuns(w) && displayBounds(w, display)) {
        // No window manager would give the window the display's size (a kiosk, a display
        // started from a console): the player makes its window as large as the display itself.
        cclog("full screen without a window manager: the window takes the display's %dx%d",
              display.w, display.h);
        SDL_SetWindowBordered(w, SDL_FALSE);
        SDL_SetWindowPosition(w, display.x, display.y);
        SDL_SetWindowSize(w, display.w, display.h);
        SDL_RaiseWindow(w);
        ownFullscreen_ = true;
        // The renderer takes the new size once the display has answered: wait for it a little,
        // so that the first frame is drawn at the display's size.
        for (int i = 0; i < 50; ++i) {
            SDL_PumpEvents();
            int ow = 0, oh = 0;
            SDL_GetRendererOutputSize(host_.renderer(), &ow, &oh);
            if (ow == display.w && oh == display.h) break;
            SDL_Delay(10);
        }
        fit();
        return;
    }
    if (SDL_SetWindowFullscreen(w, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        cclog("cannot %s full screen: %s", on ? "go" : "leave", SDL_GetError());
    fit();
}

bool PlayerWindow::fullscreen() const {
    SDL_Window* w = host_.window();
    if (ownFullscreen_) return true;
    return w &&
           (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void PlayerWindow::press(int x, int y) {
    // A second press during a touch is ignored, and no touch begins in the background.
    if (touching_ || background_) return;
    touching_ = true;
    lastTouch_ = host_.windowToWorld(x, y);
    eng::Director::get().dispatchTouch(0, eng::TouchPhase::Began, lastTouch_);
}

void PlayerWindow::move(int x, int y) {
    // Motion without the button held is not a touch.
    if (!touching_) return;
    lastTouch_ = host_.windowToWorld(x, y);
    eng::Director::get().dispatchTouch(0, eng::TouchPhase::Moved, lastTouch_);
}

void PlayerWindow::release(int x, int y) {
    if (!touching_) return;
    touching_ = false;
    lastTouch_ = host_.windowToWorld(x, y);
    eng::Director::get().dispatchTouch(0, eng::TouchPhase::Ended, lastTouch_);
}

void PlayerWindow::cancelTouch() {
    if (!touching_) return;
    touching_ = false;
    // There is no pointer position to read here, so the last one sent is used.
    eng::Director::get().dispatchTouch(0, eng::TouchPhase::Cancelled, lastTouch_);
}

namespace {
bool mixerOpen() {
    // SDL_mixer reports 0 while no audio device is open; the pause and resume calls are then
    // skipped.
    int freq = 0, channels = 0;
    Uint16 format = 0;
    return Mix_QuerySpec(&freq, &format, &channels) != 0;
}
}  // namespace

void PlayerWindow::enterBackground() {
    if (background_) return;
    // The game sees the finger leave before it hears of the background. Losing the focus and being
    // minimised can both arrive; the test above lets only the first through.
    cancelTouch();
    background_ = true;
    if (mixerOpen()) {
        Mix_PauseMusic();
        Mix_Pause(-1);
    }
    eng::trace("background");
    host_.background();
}

void PlayerWindow::enterForeground() {
    // A minimised window stays in the background, so handle clears minimised_ before calling this.
    if (!background_ || minimised_) return;
    background_ = false;
    if (mixerOpen()) {
        Mix_ResumeMusic();
        Mix_Resume(-1);
    }
    eng::trace("foreground");
    host_.foreground();
}

bool PlayerWindow::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) press(e.button.x, e.button.y);
            return true;
        case SDL_MOUSEMOTION:
            move(e.motion.x, e.motion.y);
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) release(e.button.x, e.button.y);
            return true;
        case SDL_KEYDOWN:
            // Holding F11 would otherwise flip full screen back and forth.
            if (e.key.repeat) return true;
            if (e.key.keysym.sym == SDLK_F11) {
                toggleFullscreen();
            } else if (e.key.keysym.sym == SDLK_ESCAPE && fullscreen()) {
                // In full screen, Escape only leaves it and does not reach the game; the next
                // press does.
                setFullscreen(false);
            } else if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                host_.backKey();
            }
            return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised_ = true;
                    enterBackground();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    enterBackground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimised_ = false;
                    enterForeground();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    minimised_ = false;
                    enterForeground();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    fit();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    // The size is unchanged, so a redraw is enough and no new fit is needed.
                    eng::markRenderDirty();
                    break;
                default:
                    break;
            }
            return true;
        default:
            return false;
    }
}

}  // namespace player
