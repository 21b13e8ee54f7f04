// A camera move on a node (a scene's root): the node shown larger about a point of the world
// with that point carried somewhere else, and put back exactly as it was. Only the node's
// position and scale change; while the move is at rest the node is untouched.
#pragma once
#include <memory>

#include "engine/node.h"

class CameraMove {
  public:
    // Remembers the node's transform as it is now: the rest.
    explicit CameraMove(const eng::NodePtr& node);

    // Shows the node `zoom` times its rest size, the world point `from` (where it lies at rest)
    // shown at `to`; zoom 1 with `to` at `from` is the rest.
    void set(float zoom, eng::Vec2 from, eng::Vec2 to);
    // Back at rest, exactly.
    void rest();
    bool atRest() const { return zoom_ == 1 && shift_.x == 0 && shift_.y == 0; }
    float zoom() const { return zoom_; }
    // Where a world point, as it lies at rest, shows now; and back.
    eng::Vec2 shown(eng::Vec2 restWorld) const;
    eng::Vec2 atRestOf(eng::Vec2 shownWorld) const;

  private:
    std::weak_ptr<eng::Node> node_;
    eng::Vec2 restPosition_;
    float restScaleX_ = 1, restScaleY_ = 1;
    float zoom_ = 1;
    eng::Vec2 shift_;  // shown = zoom * rest + shift
};
