// The random player over every scene reachable from the home screen. The number of events
// and the seeds come from SW_MONKEY_EVENTS and SW_MONKEY_SEEDS ("1,2,3") for long runs.
// Along the way a frame is drawn every 8 events, by its changed parts as the player draws, and
// every SW_MONKEY_COMPARE_EVERY events (40) it is checked against the same frame drawn whole.
#include "support/monkey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "scenes/dress/scene_dress.h"
#include "scenes/makeup/scene_makeup.h"
#include "scenes/map/scene_map.h"
#include "scenes/show/scene_show.h"
#include "scenes/spa/scene_spa.h"
#include "shell/startup/game_entry.h"

using testing_support::Harness;
using testing_support::Monkey;

namespace {
int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v ? std::atoi(v) : fallback;
}
// SW_MONKEY_DEVICES ("iphone4,ipad") plays on those devices instead of a test's own.
std::vector<std::string> devices(std::vector<std::string> fallback) {
    const char* v = std::getenv("SW_MONKEY_DEVICES");
    if (!v || !*v) return fallback;
    std::vector<std::string> out;
    std::stringstream ss(v);
    for (std::string item; std::getline(ss, item, ',');)
        if (!item.empty()) out.push_back(item);
    return out;
}
std::vector<uint32_t> seeds() {
    std::vector<uint32_t> out;
    std::stringstream ss(std::getenv("SW_MONKEY_SEEDS") ? std::getenv("SW_MONKEY_SEEDS") : "1,2");
    std::string item;
    while (std::getline(ss, item, ',')) out.push_back(static_cast<uint32_t>(std::stoul(item)));
    return out;
}
}  // namespace

TEST(RandomPlayer, NeverBreaksThePlayStateOrStalls) {
    int events = envInt("SW_MONKEY_EVENTS", 1500);
    int total = 0, gates = 0, passed = 0, held = 0;
    for (uint32_t seed : seeds()) {
        for (const std::string& d : devices({"iphone5", "android"})) {
            const char* device = d.c_str();
            Harness h(device);
            ASSERT_TRUE(h.boot(startup::firstSceneFactory()));
            Monkey m(h, seed);
            int compareEvery = envInt("SW_MONKEY_COMPARE_EVERY", 40);
            m.setFrameChecks(std::min(8, compareEvery), compareEvery);
            bool ok = m.play(events);
            total += m.eventsPlayed();
            gates += m.gatesAnswered();
            passed += m.gatesPassed();
            held += m.waysOutHeld();
            std::string seen;
            for (auto& s : m.scenesSeen()) seen += s + " ";
            std::string tail;
            auto& lines = h.log().lines();
            for (size_t i = lines.size() > 12 ? lines.size() - 12 : 0; i < lines.size(); ++i)
                tail += lines[i] + "\n";
            EXPECT_TRUE(ok) << "seed " << seed << " on " << device << ": "
                            << (m.problems().empty() ? "" : m.problems().front())
                            << "\nlast log lines:\n"
                            << tail;
            // A long run that never leaves the home screen is not testing the game (no art found,
            // or a home screen that leads nowhere).
            if (events >= 1000) {
                EXPECT_NE(std::find(m.scenesSeen().begin(), m.scenesSeen().end(), "scene_map"),
                          m.scenesSeen().end())
                    << "seed " << seed << " on " << device << " never reached the map";
            }
            std::printf(
                "random player: seed %u on %s (%s), %d events, %d relaunches, %d frames compared, "
                "%d gates answered, %d ways out held through, scenes: %s\n",
                seed, device, h.host().rendererName(), m.eventsPlayed(), m.relaunches(),
                m.framesCompared(), m.gatesAnswered(), m.waysOutHeld(), seen.c_str());
        }
    }
    EXPECT_GT(total, 0);
    if (events >= 1000) {
        EXPECT_GT(gates, 0) << "the random player never met the grown-ups' gate";
        EXPECT_GT(passed, 0) << "the random player never typed the gate's answer";
        EXPECT_GT(held, 0) << "the random player never held a finger through a way out";
    }
}

// The rooms deep in a visit are seldom reached from the home screen by chance: the random
// player also starts in each of them.
TEST(RandomPlayer, NeverBreaksTheRoomsOfAVisit) {
    int events = envInt("SW_MONKEY_EVENTS", 1500) / 2;
    struct Start {
        const char* scene;
        startup::SceneFactory create;
    } starts[] = {{"scene_spa", scene_spa::create},
                  {"scene_makeup", scene_makeup::create},
                  {"scene_dress", scene_dress::create},
                  {"scene_show", scene_show::create}};
    for (const Start& start : starts) {
        for (uint32_t seed : seeds()) {
            for (const std::string& device : devices({"iphone5"})) {
                Harness h(device);
                auto create = start.create;
                ASSERT_TRUE(h.boot([create] {
                    startup::firstSceneFactory();
                    return create();
                }));
                Monkey m(h, seed);
                int compareEvery = envInt("SW_MONKEY_COMPARE_EVERY", 40);
                m.setFrameChecks(std::min(8, compareEvery), compareEvery);
                bool ok = m.play(events);
                EXPECT_TRUE(ok) << start.scene << ", seed " << seed << " on " << device << ": "
                                << (m.problems().empty() ? "" : m.problems().front());
                EXPECT_NE(std::find(m.scenesSeen().begin(), m.scenesSeen().end(), start.scene),
                          m.scenesSeen().end());
                std::printf(
                    "random player from %s: seed %u on %s, %d events, %d frames compared, %d ways "
                    "out held through\n",
                    start.scene, seed, device.c_str(), m.eventsPlayed(), m.framesCompared(),
                    m.waysOutHeld());
            }
        }
    }
}

// The kitchen, entered from the map's chocolate place, played at random: area buttons, the
// bench, the sidebar, the menu and its reset, the way on to the show that is not open yet.
TEST(RandomPlayer, DecoratesTheBoxWithoutBreakingAnything) {
    int events = std::max(200, envInt("SW_MONKEY_EVENTS", 1500) / 2);
    for (uint32_t seed : seeds()) {
        for (const std::string& d : devices({"iphone5", "ipad"})) {
            const char* device = d.c_str();
            Harness h(device);
            ASSERT_TRUE(h.boot([] {
                startup::firstSceneFactory();
                return scene_map::create();
            }));
            h.frame();
            eng::Vec2 place = h.scene()
                                  ->getChildren()
                                  .front()
                                  ->getChildByTag(scene_map::TAG_BUTTON + 4)
                                  ->getPosition();
            h.tap(place.x, place.y);
            h.advance(4);
            ASSERT_EQ(h.sceneName(), "scene_chocolate") << device;
            Monkey m(h, seed);
            m.setFrameChecks(8, 40);
            bool ok = m.play(events);
            EXPECT_TRUE(ok) << "seed " << seed << " on " << device << ": "
                            << (m.problems().empty() ? "" : m.problems().front());
            std::string seen;
            for (auto& s : m.scenesSeen()) seen += s + " ";
            std::printf(
                "random player in the kitchen: seed %u on %s, %d events, %d ways out held "
                "through, scenes: %s\n",
                seed, device, m.eventsPlayed(), m.waysOutHeld(), seen.c_str());
        }
    }
}
