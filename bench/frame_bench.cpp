// Frame time of the engine against raw SDL2: an empty scene and 100 rotated 200 x 200
// sprites at 640 x 1136. Run under xvfb-run for the OpenGL renderer:
//   taskset -c 0,1 xvfb-run -s "-screen 0 1280x1400x24" build/bench/bench_frame_bench --renderer
//   opengl
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace {
using Clock = std::chrono::steady_clock;

// Sorts its own copy, so the caller's times keep their order. An even count gives the upper of the
// two middle values (120 frames give index 60), and an empty list gives 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A 200 x 200 round candy with a soft edge: a blended picture like the game's.
eng::TexturePtr candy() {
    auto t = eng::Texture::create(200, 200, 0);
    auto& px = t->pixels();
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            // The middle of pixels 0 to 199 is 99.5, which keeps the disc symmetrical.
            float d = std::hypot(x - 99.5f, y - 99.5f);
            if (d > 98) continue;
            // Alpha falls from 255 at radius 90 to 0 at radius 98: at 94 it is 255 * 4 / 8, cut to
            // 127. The soft rim makes the renderer blend.
            uint32_t a = d > 90 ? static_cast<uint32_t>(255 * (98 - d) / 8) : 255;
            px[y * 200 + x] = (a << 24) | 0xFF6F91u;
        }
    t->pixelsChanged();
    return t;
}

// Renders frames the engine's way and the raw way in turns (so that a machine whose speed
// drifts weighs on both alike), reading one pixel back so that the GPU really finishes each
// one; answers the two medians. The engine presents its own frames.
std::pair<double, double> timeFrames(SDL_Renderer* r, int frames,
                                     const std::function<void(int)>& engine,
                                     const std::function<void(int)>& raw) {
    std::vector<double> e, w;
    uint32_t px;
    SDL_Rect one{0, 0, 1, 1};
    // Each of the two times covers the same work: drawing, presenting and the read-back. The
    // read-back has to stay inside the timed span, or a GPU renderer would be timed for queuing
    // its commands only.
    for (int i = 0; i < frames; ++i) {
        auto t0 = Clock::now();
        engine(i);
        SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
        e.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        t0 = Clock::now();
        raw(i);
        SDL_RenderPresent(r);
        SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
        w.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    return {median(e), median(w)};
}
}  // namespace

int main(int argc, char** argv) {
    std::string renderer = "software";
    int frames = 120;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--renderer") && i + 1 < argc) renderer = argv[++i];
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atoi(argv[++i]);
    }
    // SDL reads this hint when it creates the renderer, so it has to be set before that. Without
    // it SDL2 leaves batching off once a driver is named, which would slow both sides.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* win = SDL_CreateWindow("bench", 0, 0, 640, 1136, SDL_WINDOW_SHOWN);
    // Vertical sync is not asked for, since waiting for the display would hide the differences
    // between the two ways.
    Uint32 flags = SDL_RENDERER_TARGETTEXTURE;
    if (renderer == "software") {
        flags |= SDL_RENDERER_SOFTWARE;
    } else {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderer.c_str());
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        flags |= SDL_RENDERER_ACCELERATED;
    }
    // A failed window leaves the renderer null too, so one check reports either failure.
    SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, flags) : nullptr;
    if (!r) {
        std::fprintf(stderr, "no %s renderer: %s\n", renderer.c_str(), SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(r, &info);
    int ow, oh;
    SDL_GetRendererOutputSize(r, &ow, &oh);

    auto& d = eng::Director::get();
    d.setScreen({640, 1136}, {640, 1136});
    d.setRenderer(r, ow, oh);
    auto scene = eng::Scene::create();
    d.runWithScene(scene);
    auto tex = candy();
    // The raw loop draws the engine's own GPU texture, fetched once before the timing starts. It
    // is borrowed from tex and not destroyed separately.
    SDL_Texture* raw = tex->gpu(r);
    SDL_SetTextureBlendMode(raw, SDL_BLENDMODE_BLEND);
    // Only drawing is timed here: the director is not stepped between frames.
    auto [emptyEngine, emptyRaw] = timeFrames(
        r, frames, [&](int) { d.drawFrame(true); },
        [&](int) {
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
        });

    std::vector<eng::SpritePtr> sprites;
    for (int i = 0; i < 100; ++i) {
        auto s = eng::Sprite::createWithTexture(tex);
        // Five columns and twenty rows, with centres from (100, 120) to (540, 975). At 200 units a
        // side the sprites overlap heavily, so pixels are blended many times over.
        s->setPosition(100 + (i % 5) * 110.0f, 120 + (i / 5) * 45.0f);
        scene->addChild(s);
        sprites.push_back(s);
    }
    auto [spritesEngine, spritesRaw] = timeFrames(
        r, frames,
        [&](int f) {
            // Setting the angles is part of the engine's measured time, as computing them is part
            // of the raw loop's.
            for (size_t i = 0; i < sprites.size(); ++i)
                sprites[i]->setRotation(static_cast<float>(f * 3 + i * 7));
            d.drawFrame(true);
        },
        [&](int f) {
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
            for (int i = 0; i < 100; ++i) {
                // The engine measures y upwards to the sprite's centre, SDL downwards to the
                // rectangle's top left corner. Sprite 0 at (100, 120) therefore becomes x = 0, y =
                // 1136 - 120 - 100 = 916.
                SDL_FRect dst{100 + (i % 5) * 110.0f - 100, 1136 - (120 + (i / 5) * 45.0f) - 100,
                              200, 200};
                SDL_RenderCopyExF(r, raw, nullptr, &dst, f * 3 + i * 7, nullptr, SDL_FLIP_NONE);
            }
        });

    std::printf("renderer %s, output %dx%d, median of %d frames\n", info.name, ow, oh, frames);
    std::printf("empty scene:          engine %6.2f ms   raw SDL2 %6.2f ms\n", emptyEngine,
                emptyRaw);
    // With no frames the raw median is 0, and the ratio is printed as 0 instead of dividing by it.
    std::printf("100 rotated sprites:  engine %6.2f ms   raw SDL2 %6.2f ms   ratio %.2f\n",
                spritesEngine, spritesRaw, spritesRaw > 0 ? spritesEngine / spritesRaw : 0);
    d.reset();
    sprites.clear();
    tex.reset();
    // The director lets go of the renderer before SDL destroys it.
    d.setRenderer(nullptr, 0, 0);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
