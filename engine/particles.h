// Particle effects read from particle description files (property-list XML). Particles
// are emitted into world space: they stay where they were emitted when the emitter moves.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/texture.h"

namespace eng {

struct ParticleConfig {
    float duration = -1;  // seconds; -1 emits for ever
    int maxParticles = 100;
    float emissionRate = 0;  // particles per second; 0 means maxParticles / lifespan
    float life = 1, lifeVar = 0;
    float startSize = 10, startSizeVar = 0, endSize = -1,
          endSizeVar = 0;  // endSize -1: same as start
    float startColor[4] = {1, 1, 1, 1}, startColorVar[4] = {0, 0, 0, 0};
    float endColor[4] = {1, 1, 1, 0}, endColorVar[4] = {0, 0, 0, 0};
    float speed = 0, speedVar = 0, angle = 90, angleVar = 0;
    float gravityX = 0, gravityY = 0;
    float radialAccel = 0, radialAccelVar = 0, tangentialAccel = 0, tangentialAccelVar = 0;
    float posVarX = 0, posVarY = 0;
    float rotStart = 0, rotStartVar = 0, rotEnd = 0, rotEndVar = 0;
    int emitterType = 0;  // 0 gravity, 1 radius
    float maxRadius = 0, maxRadiusVar = 0, minRadius = 0, rotatePerSecond = 0,
          rotatePerSecondVar = 0;
    bool additive = false;
    std::string textureFile;
};

// Reads a particle description from its text; nothing when it is not a property list. Every
// number is range-checked before it is used or converted: one out of range (or not a number)
// gives the key's default, with a line in warnings.
std::optional<ParticleConfig> parseParticleConfig(const std::string& xml,
                                                  std::string* error = nullptr,
                                                  std::vector<std::string>* warnings = nullptr);

class ParticleSystem : public Node {
  public:
    // From an asset path; a missing or broken file gives an inert system (logged).
    static std::shared_ptr<ParticleSystem> create(const std::string& path);
    static std::shared_ptr<ParticleSystem> createWithConfig(const ParticleConfig& c,
                                                            const TexturePtr& tex);
    const char* className() const override { return "ParticleSystem"; }

    // Stops emitting; particles already out live on.
    void stopSystem();
    // Starts emitting again from the beginning.
    void resetSystem();
    bool isActive() const { return active_; }
    // Starts the system's random numbers afresh from a seed of its own: systems of one file
    // side by side then scatter their particles differently (every system starts from the
    // same seed, so that its particles fly alike from run to run).
    void setSeed(uint32_t seed) { rng_.seed(seed); }
    size_t particleCount() const { return particles_.size(); }
    const ParticleConfig& config() const { return cfg_; }
    bool isValid() const { return valid_; }
    std::string assetPath() const override { return path_; }
    // World positions of the live particles, for tests.
    std::vector<Vec2> particlePositions() const;

    void onEnter() override;
    bool drawsOutsideBox() const override { return true; }
    // The particles, wherever they have flown (emitted into the world, they stay where they
    // are when the emitter moves).
    std::optional<Rect> drawnWorldBox() const override { return drawnBox_; }
    void update(double dt);
    void draw(RenderContext& ctx, const Affine& world, Color3B color, float opacity) override;

  private:
    struct Particle {
        Vec2 pos, dir;
        float radial = 0, tangential = 0;
        float size = 0, deltaSize = 0;
        float color[4] = {1, 1, 1, 1}, deltaColor[4] = {0, 0, 0, 0};
        float rotation = 0, deltaRotation = 0;
        float life = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
        Vec2 start;
    };
    void emitOne();
    float rnd();  // -1 .. 1

    ParticleConfig cfg_;
    TexturePtr texture_;
    std::string path_;
    std::vector<Particle> particles_;
    bool active_ = true;
    bool valid_ = false;
    TimerId tick_ = 0;
    double elapsed_ = 0;
    double emitCounter_ = 0;
    std::mt19937 rng_{20261223u};
    Rect drawnBox_;  // world box of the particles last drawn
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
};
using ParticleSystemPtr = std::shared_ptr<ParticleSystem>;

}  // namespace eng
