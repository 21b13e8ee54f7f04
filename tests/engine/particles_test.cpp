// Particle description files and the emitter's behaviour.
#include "engine/particles.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/files.h"
#include "engine_fixture.h"

using namespace eng;

namespace {
const char* kStars = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>duration</key><real>-1</real>
  <key>maxParticles</key><integer>40</integer>
  <key>emissionRate</key><real>60</real>
  <key>particleLifespan</key><real>0.5</real>
  <key>startParticleSize</key><real>12</real>
  <key>finishParticleSize</key><real>2</real>
  <key>speed</key><real>0</real>
  <key>gravityx</key><real>0</real><key>gravityy</key><real>-10</real>
  <key>startColorAlpha</key><real>1</real>
  <key>blendFuncDestination</key><integer>1</integer>
  <key>textureFileName</key><string>star.png</string>
</dict></plist>)";
}  // namespace

TEST(ParticleFile, ReadsTheEmitterKeys) {
    auto c = parseParticleConfig(kStars);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->maxParticles, 40);
    EXPECT_FLOAT_EQ(c->emissionRate, 60);
    EXPECT_FLOAT_EQ(c->life, 0.5f);
    EXPECT_FLOAT_EQ(c->startSize, 12);
    EXPECT_FLOAT_EQ(c->endSize, 2);
    EXPECT_FLOAT_EQ(c->gravityY, -10);
    EXPECT_TRUE(c->additive);
    EXPECT_EQ(c->textureFile, "star.png");
}

TEST(ParticleFile, RefusesWhatIsNotAPropertyList) {
    for (const char* bad :
         {"", "<plist><dict><key>duration</key>", "not xml at all", "<html></html>"}) {
        std::string why;
        EXPECT_FALSE(parseParticleConfig(bad, &why)) << bad;
        EXPECT_FALSE(why.empty());
    }
    // Unreadable numbers fall back to the defaults instead of poisoning the emitter.
    auto c = parseParticleConfig("<plist><dict><key>speed</key><real>fast</real></dict></plist>");
    ASSERT_TRUE(c);
    EXPECT_FLOAT_EQ(c->speed, 0);
}

// Numbers beyond what their field can hold were converted unchecked (undefined behaviour:
// an emitterType of 3e9 became some int). Each is checked first; one out of range gives the
// key's default and a warning naming it.
TEST(ParticleFile, NumbersOutOfRangeGiveTheDefaultAndAWarning) {
    struct Case {
        const char* key;
        const char* value;
        std::function<bool(const ParticleConfig&)> holdsDefault;
    } cases[] = {
        {"emitterType", "3e9", [](const ParticleConfig& c) { return c.emitterType == 0; }},
        {"emitterType", "-2147483904", [](const ParticleConfig& c) { return c.emitterType == 0; }},
        {"emitterType", "7", [](const ParticleConfig& c) { return c.emitterType == 0; }},
        {"blendFuncDestination", "4294967297", [](const ParticleConfig& c) { return !c.additive; }},
        {"blendFuncDestination", "-1e30", [](const ParticleConfig& c) { return !c.additive; }},
        {"speed", "1e38", [](const ParticleConfig& c) { return c.speed == 0; }},
        {"particleLifespan", "-3e38", [](const ParticleConfig& c) { return c.life == 1; }},
        {"startParticleSize", "inf", [](const ParticleConfig& c) { return c.startSize == 10; }},
    };
    for (const auto& k : cases) {
        std::string file = std::string("<plist><dict><key>") + k.key + "</key><real>" + k.value +
                           "</real></dict></plist>";
        std::vector<std::string> warnings;
        auto c = parseParticleConfig(file, nullptr, &warnings);
        ASSERT_TRUE(c) << k.key << " " << k.value;
        EXPECT_TRUE(k.holdsDefault(*c)) << k.key << " " << k.value;
        ASSERT_EQ(warnings.size(), 1u) << k.key << " " << k.value;
        EXPECT_NE(warnings[0].find(k.key), std::string::npos) << warnings[0];
    }
    // Numbers in range are taken as they are.
    std::vector<std::string> none;
    auto radial = parseParticleConfig(
        "<plist><dict><key>emitterType</key><real>1</real>"
        "<key>blendFuncDestination</key><integer>1</integer></dict></plist>",
        nullptr, &none);
    ASSERT_TRUE(radial);
    EXPECT_EQ(radial->emitterType, 1);
    EXPECT_TRUE(radial->additive);
    EXPECT_TRUE(none.empty());
}

class ParticleTest : public EngineTest {
  protected:
    ParticleSystemPtr make() {
        auto c = parseParticleConfig(kStars);
        auto p = ParticleSystem::createWithConfig(*c, Texture::create(4, 4, 0xFFFFFFFFu));
        scene->addChild(p);
        return p;
    }
};

TEST_F(ParticleTest, StopEndsEmissionAndLetsParticlesFinish) {
    auto p = make();
    frames(30);
    EXPECT_GT(p->particleCount(), 10u);
    p->stopSystem();
    size_t atStop = p->particleCount();
    frames(1);
    EXPECT_LE(p->particleCount(), atStop) << "no new particles after stopping";
    frames(40);
    EXPECT_EQ(p->particleCount(), 0u) << "live particles run out their lifespan";
    p->resetSystem();
    frames(10);
    EXPECT_GT(p->particleCount(), 0u) << "restarting emits again";
}

TEST_F(ParticleTest, ParticlesStayInWorldSpaceWhenTheEmitterMoves) {
    auto p = make();
    p->setPosition(10, 10);
    frames(3);
    auto early = p->particlePositions();
    ASSERT_FALSE(early.empty());
    p->setPosition(50, 50);
    frames(1);
    auto later = p->particlePositions();
    // The first particles are still near where they were born, not dragged along.
    EXPECT_NEAR(later.front().x, 10, 2);
    EXPECT_NEAR(later.front().y, 10, 2);
    EXPECT_NEAR(later.back().x, 50, 2);
}

// Particles were drawn at their world place as if the frame began at the world's origin: a
// scene whose frame shows another part of the world (the portrait stage of a landscape frame)
// had its confetti and bubbles off to one side. They show where their emitter is.
TEST_F(ParticleTest, ParticlesShowWhereTheirEmitterIsWhenTheFrameShowsAnotherPartOfTheWorld) {
    scene->canvas = eng::Rect(-20, 0, 64, 64);  // the frame's left edge is at world x -20
    auto p = make();
    p->setPosition(10, 32);
    frames(10);
    eng::Director::get().drawFrame(true);
    // World x 10 is 30 pixels from the frame's left edge; world x 10 - 20 would be wrong.
    EXPECT_NE(pixel(30, 32) & 0xFFFFFF, 0u) << "the particles are at their emitter";
    EXPECT_EQ(pixel(10, 32) & 0xFFFFFF, 0u) << "not where the world's origin would put them";
}

TEST_F(ParticleTest, MissingFileGivesAnInertSystem) {
    auto p = ParticleSystem::create("particles/none.plist");
    EXPECT_TRUE(logged("cannot load particle file particles/none.plist"));
    scene->addChild(p);
    frames(30);
    EXPECT_EQ(p->particleCount(), 0u);
    EXPECT_FALSE(p->isActive());
}
