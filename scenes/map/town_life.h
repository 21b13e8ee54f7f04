// The town's idle life on the map: while nothing is touched, now and then one thing moves (a
// puff from the kitchen's chimney or the spa's vent, a flag waving, a star twinkling on a
// stage, a house giving a little wobble), one at a time with still moments between, so that
// most frames change nothing and draw nothing. It all stops, back at rest, when a finger
// comes down or a place is chosen.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/sprite.h"

class SpriteLayer;

namespace scene_map {

// A motion starts every beat, in the order of the beats' table; none lasts longer than
// IDLE_LONGEST, so the town is still for a while at every beat.
inline constexpr double IDLE_BEAT = 2.4;
inline constexpr double IDLE_LONGEST = 1.3;
// The tag of every idle motion's action (on the ornaments and on the place pictures).
inline constexpr int TAG_IDLE_MOTION = 7301;

class TownLife {
  public:
    // Puts the ornaments on the place pictures (indexed as the map's places), at rest.
    void build(const std::vector<std::shared_ptr<SpriteLayer>>& pictures);
    // The next motion in turn, or nothing on the first beat after a rest.
    void beat();
    // Stops whatever moves and puts everything back at rest; the next beat is a quiet one.
    void rest();
    // How many motions have started (for the map's tests).
    int motionsStarted() const { return started_; }

  private:
    struct Ornament {
        int place;
        int kind;  // geometry::MapOrnamentKind
        eng::Vec2 at;
        std::vector<eng::SpritePtr> sprites;
    };
    void restOrnament(Ornament& o);
    void move(Ornament& o);
    void wobble(int place);

    std::vector<std::weak_ptr<SpriteLayer>> pictures_;
    std::vector<Ornament> ornaments_;
    size_t next_ = 0;
    int quiet_ = 0;
    int started_ = 0;
};

}  // namespace scene_map
