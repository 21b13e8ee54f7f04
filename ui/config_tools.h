// The recurring behaviours of bench tools, attached to a tool as touch actions: a
// companion tool that bounces, particles at the tip, painting or wiping a scratch
// surface, actions and looped sounds inside an area, and sounds on pick-up and release.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/node.h"
#include "ui/scratch_layer.h"
#include "ui/tool_layer.h"

namespace config_tools {

// A brush picture: a path, or a callable that names one when the stroke starts.
struct BrushImage {
    BrushImage(std::string path);
    BrushImage(const char* path);
    BrushImage(std::function<std::string()> fn);
    std::string get() const;

  private:
    std::string path_;
    std::function<std::string()> fn_;
};

// When the source is picked up, the target (if it takes touches) jumps once in place and
// stays drawn above the held source from then on.
void bounceAnotherTool(const ToolLayerPtr& source, const ToolLayerPtr& target);

// Particles at a point of the tool (its tool point unless given) while it is held. With a
// host the effect lives in the host and is moved to the tool's point on every move.
void withParticleAnimation(const ToolLayerPtr& tool, const std::string& particleFile,
                           std::optional<eng::Vec2> position = std::nullopt, int z = -1,
                           const eng::NodePtr& host = nullptr);

// Paints (or with erase, wipes) the surface at the tool point on every move. Opacity
// defaults to 0.9 for wiping and 1 for painting; done gets the surface's transparent
// fraction when the stroke ends. Several on one tool share the painter the first made.
void performScratch(const ToolLayerPtr& tool, const ScratchLayerPtr& surface, bool erase,
                    const BrushImage& brush, std::function<void(float)> done = {},
                    std::optional<float> opacity = std::nullopt, bool eraseFirst = false);

// On every move the test point (fixed, or the tool point) is tested against the area in
// world coordinates: inside runs one action, outside the other.
void actionInsideArea(const ToolLayerPtr& tool, eng::Rect area, std::optional<eng::Vec2> fixedPoint,
                      ToolLayer::Action inside, ToolLayer::Action outside = {},
                      ToolLayer::Action began = {}, ToolLayer::Action ended = {});

// A looped sound while the test point is inside the area.
void playLoopSoundInsideArea(const ToolLayerPtr& tool, eng::Rect area,
                             std::optional<eng::Vec2> fixedPoint, const std::string& sound);

// A sound from pick-up to release.
void playSoundOnPickup(const ToolLayerPtr& tool, const std::string& sound, bool loop);

// The begin sound on pick-up; the end sound on a release after the tool was moved. With
// once, only the first pick-up and the first release of the tool ever count.
void playSoundOnBeginAndEnd(const ToolLayerPtr& tool, const std::optional<std::string>& beginSound,
                            const std::optional<std::string>& endSound = std::nullopt,
                            bool once = false);

// One of the sounds, chosen at random, at once.
void playSoundInArray(const std::vector<std::string>& sounds);

// The praise clips the rooms play on every few picks from one list.
const std::vector<std::string>& praiseClips();
// One more pick: the every-th plays one of the clips, chosen at random, and the count starts
// again.
void countTowardsPraise(int& count, int every,
                        const std::vector<std::string>& clips = praiseClips());

}  // namespace config_tools
