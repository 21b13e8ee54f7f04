// The particle description reader on any text, then a short life of the emitter it makes.
#include <cstdint>
#include <string>

#include "engine/particles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto cfg = eng::parseParticleConfig(text);
    if (!cfg) return 0;
    // Keep the emitter small so a run stays fast whatever the numbers say.
    if (cfg->maxParticles > 200) cfg->maxParticles = 200;
    auto p = eng::ParticleSystem::createWithConfig(*cfg, eng::Texture::create(2, 2, 0xFFFFFFFFu));
    for (int i = 0; i < 30; ++i) p->update(1.0 / 60.0);
    return 0;
}
