// A close look at the lady's face on the show: a magnifier button opens a round lens with her
// made-up face and hair several times larger than on stage. The lens is drawn from the face
// the makeup room painted (the face picture, the makeup layer's painted surfaces, the visit's
// hair, earrings and headwear) at the lens's own scale, not enlarged from the small figure.
// A tap anywhere, or the back key, closes it.
#pragma once
#include <memory>

#include "engine/render_texture.h"
#include "ui/layer.h"

namespace scene_show {
class ShowScene;
}

namespace show_closeup {

// The magnifier button, a child of the show's root; the lens and its ring in the popup.
constexpr int TAG_MAGNIFIER = 150;
constexpr int TAG_LENS = 1, TAG_RING = 2;

// The lens on this device class: its glass's radius (design units) and the face picture's
// scale in it, which shows the point `faceCentre` of the face picture in its middle.
struct Lens {
    float radius, scale;
    eng::Vec2 faceCentre;
};
Lens lens();

// The lady's face as the lens shows it, round: 2 x radius pixels square.
eng::RenderTexturePtr drawFace();
// Where a point of the face picture (face units) lies in that picture (pixels, top-down).
eng::Vec2 lensPixel(eng::Vec2 facePoint);

// Adds the magnifier to the show, in the column of its buttons, above the chocolate button.
void attach(scene_show::ShowScene& show);
// Opens the close-up, as the magnifier does; answers the popup.
LayerPtr open(scene_show::ShowScene& show);
// The close-up on screen, or nothing.
LayerPtr openPopup();

}  // namespace show_closeup
