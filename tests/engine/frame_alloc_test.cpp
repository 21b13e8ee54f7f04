// Stepping frames of game time allocates nothing once a scene is running: the scheduler walks
// its lists of nodes, actions, timers and frame pumps in place. The program's operator new is
// replaced here to count what is allocated.
#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/action.h"
#include "engine/sprite.h"
#include "engine_fixture.h"

namespace {
std::atomic<long> g_allocations{0};

void* allocate(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) {
    return allocate(n);
}
void* operator new[](std::size_t n) {
    return allocate(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

using namespace eng;

TEST_F(EngineTest, SteppingFramesOfABusySceneAllocatesNothing) {
    int ticks = 0, pumped = 0;
    float tweened = 0;
    for (int i = 0; i < 6; ++i) {
        auto s = Sprite::createWithTexture(Texture::create(4, 4, 0xFF3080C0u));
        s->setPosition(5.0f + i * 8, 10);
        scene->addChild(s);
        s->runAction(RepeatForever(Sequence({MoveBy(0.3, {0, 20}), MoveBy(0.3, {0, -20})})));
        s->runAction(RepeatForever(Tween(0.5, [&tweened](Node*, float t) { tweened = t; })));
        s->schedule([&ticks] { ++ticks; }, 0);
        s->schedule([&ticks] { ++ticks; }, 0.1);
    }
    int pump = Director::get().addFramePump([&pumped] { ++pumped; });
    frames(10);  // lists and changed rectangles reach their size
    long before = g_allocations.load();
    frames(120);
    long allocated = g_allocations.load() - before;
    EXPECT_EQ(allocated, 0) << "allocations in 120 frames";
    EXPECT_EQ(pumped, 130);
    EXPECT_GT(ticks, 6 * 130);
    EXPECT_GT(tweened, 0);
    Director::get().removeFramePump(pump);
}
