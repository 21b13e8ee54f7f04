// The show's celebration, on top of what a stage does when it opens: the lights go down over
// the whole frame as one soft dimming, a pool of light sweeps in and finds the lady while the
// camera moves in on her face, confetti falls from the top of the frame, the crowd cheers over
// the stage's music and voice, and she gives a little hop that ends in a twirl where she stood;
// the camera is back out and everything where it stands on the stage within three seconds. A
// touch anywhere puts the camera back at rest at once and then does what it always does. The
// camera's picture shows the stage as it stands (the lights lie over the frame, not on the
// stage). Also the camera's flash: a white flash fading over 0.3 s with a shutter sound, laid
// over the screen after the picture has been taken, never in it.
#pragma once
#include <memory>
#include <optional>

#include "engine/director.h"
#include "engine/math.h"
#include "ui/popup_presenter.h"

namespace scene_show {
class ShowScene;
}

namespace show_celebration {

// Children of the show's root: the celebration (over the whole scene, its landscape sides
// too, under the popups opened after it; taking no touch) and the flash (above everything, its
// popups too), with the frame held under it.
constexpr int TAG_CELEBRATION = 160, TAG_FLASH = 161, TAG_FLASH_STILL = 166;
// The celebration's dimming, its child.
constexpr int TAG_DIMMING = 165;
constexpr int Z_CELEBRATION = G::POPUP_PRIORITY;
// The lady's hop, an action of hers.
constexpr int ACTION_HOP = 0x5E01;

// Seconds from the start: the light has found her (confetti, cheer, hop); all is over.
constexpr double FOUND_AT = 1.0;
constexpr double LENGTH = 3.0;
constexpr double FLASH_LENGTH = 0.3;

constexpr const char* CHEER = "sfx/common/cheer.mp3";
constexpr const char* SHUTTER = "sfx/common/shutter.mp3";

// Readies a show for its celebrations: a touch on the lady stops her hop (she follows the
// finger from where she is), and the camera's picture is followed by the flash.
void attach(scene_show::ShowScene& show);
// A touch on the show, before anything takes it. As one begins the camera is back at rest for
// the rest of the celebration and her twirl undone; the touch's points are carried to the spot
// of the stage at rest that the finger was on as it began (shown larger by the camera) and
// then move with the finger one for one. Answers the point to dispatch.
eng::Vec2 touchAt(scene_show::ShowScene& show, eng::TouchPhase phase, eng::Vec2 world);

// Celebrates the stage on show, ending one that is under way (the lady back where she stood).
void celebrate(scene_show::ShowScene& show);

// Whether a celebration is on screen.
bool running(const scene_show::ShowScene& show);

// How much darker the frame is outside the pool of light now (0 to 255), and the pool's centre
// where it lies on the stage (the show's root space, the camera at rest); nothing when no
// celebration runs or the lights are up.
int stageDarkness(const scene_show::ShowScene& show);
std::optional<eng::Vec2> spotlightAt(const scene_show::ShowScene& show);
// Her face (temple to temple, brow to chin, squared) in the world as the frame shows it now.
eng::Rect ladyFace(const scene_show::ShowScene& show);

// The camera's flash over the whole screen, with its shutter sound.
void flash(scene_show::ShowScene& show);

}  // namespace show_celebration
