// The show's celebration, on top of what a stage does when it opens: the stage's lights go
// down around the lady and a spotlight sweeps in and finds her, confetti bursts from beside
// her with golden twinkles, the crowd cheers over the stage's music and voice, and she gives a
// little hop that ends where she stood; all over within three seconds, with every touch
// working throughout. The stage's picture and the box are dimmed and the spotlight lies on the
// stage under her, so she stays lit (the camera's picture leaves the lights as they are). Also the
// camera's flash: a white flash fading over 0.3 s with a shutter sound, laid over the screen after
// the picture has been taken, never in it.
#pragma once
#include <memory>
#include <optional>

#include "engine/math.h"

namespace scene_show {
class ShowScene;
}

namespace show_celebration {

// Children of the show's root: the celebration's confetti (above the stage, below every
// button, taking no touch) and the flash (above everything, its popups too). Children of the
// stage layer: the stage's picture darkened, just over it; the spotlight, over the box and
// under the lady.
constexpr int TAG_CELEBRATION = 160, TAG_FLASH = 161, TAG_FLASH_STILL = 165;
constexpr int TAG_DARK_STAGE = 162, TAG_SPOTLIGHT = 163, TAG_SPOTLIGHT_POOL = 164;
constexpr int Z_CELEBRATION = -500, Z_LIGHTS = 1;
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

// Celebrates the stage on show, ending one that is under way (the lady back where she stood).
void celebrate(scene_show::ShowScene& show);

// Whether a celebration is on screen.
bool running(const scene_show::ShowScene& show);

// How dark the stage is now (0 to 255), and the spotlight's pool on the floor (the show's
// root space); nothing when no celebration runs or the spotlight is off.
int stageDarkness(const scene_show::ShowScene& show);
std::optional<eng::Vec2> spotlightAt(const scene_show::ShowScene& show);

// The camera's flash over the whole screen, with its shutter sound.
void flash(scene_show::ShowScene& show);

}  // namespace show_celebration
