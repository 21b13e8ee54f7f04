// The show's lights and confetti for its celebration, laid over the whole frame: the lights
// going down as one soft dimming of everything the frame shows (the stage, its continued sides
// and its buttons) with a soft pool of light left on the lady, and paper confetti falling from
// the frame's top edge across its whole width. Both stay put in the frame while a camera moves
// the scene beneath them.
#pragma once
#include <memory>

#include "engine/math.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace show_lights {

// The dimming's colour and how much of it lies over the frame outside the pool at the most.
constexpr eng::Color3B DARK = {0x24, 0x16, 0x38};
constexpr int DARK_ALPHA = 150;
// The pool: fully lit within its ellipse, darkening smoothly out to POOL_EDGE times it.
constexpr float POOL_EDGE = 1.7f;

// The dimming: one picture of the pool, lit in its middle and dark around it, drawn over the
// frame. `poolAxes` is the smallest pool it will be asked to draw, `view` the frame's world
// rectangle: the picture is made fine enough to reach the frame's far edges from any pool
// centre inside it.
class Dimming {
  public:
    Dimming(eng::Vec2 poolAxes, eng::Size view);
    const eng::SpritePtr& sprite() const { return sprite_; }
    // Lays the dimming over `view` (world) with the pool's centre at `centre` and its half-axes
    // `axes` (world), `strength` 0 (lights up) to 1 (down); the sprite's parent may be moved
    // by a camera: it is placed in the world.
    void place(eng::Rect view, eng::Vec2 centre, eng::Vec2 axes, float strength);
    float strength() const { return strength_; }

  private:
    eng::SpritePtr sprite_;
    float radius_ = 1;  // the pool's ellipse in the picture's pixels
    int size_ = 0;
    float strength_ = 0;
};

// Confetti falling from the frame's top edge across its width: each colour's particle file
// covers a 640-wide strip, laid side by side over the view. The systems are added to `parent`;
// keepInView() holds them at the frame's top while a camera moves their parent.
class Confetti {
  public:
    Confetti(eng::Node& parent, eng::Rect view, int z);
    void keepInView(eng::Rect view);

  private:
    std::vector<std::weak_ptr<eng::Node>> systems_;
    std::vector<float> across_;  // each system's place across the view, 0 to 1
};

}  // namespace show_lights
