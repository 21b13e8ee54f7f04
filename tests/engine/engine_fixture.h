// A running scene on a software renderer, for engine tests.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/texture.h"

// Gives each test a fresh Director with a running scene, drawn by software onto a 64 x 64 surface.
// Tests step time with frames(), draw through the Director and read back pixels or log lines. A
// derived fixture calls this SetUp first and this TearDown last.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        auto& d = eng::Director::get();
        d.reset();
        d.setScreen({64, 64}, {64, 64});
        d.setRenderer(renderer_, 64, 64);
        d.setSoftwareSurface(surface_);
        scene = eng::Scene::create();
        d.runWithScene(scene);
        oldSink_ = eng::setLogSink([this](const std::string& l) { logs.push_back(l); });
    }
    void TearDown() override {
        // Goes first, since the sink set in SetUp writes to this fixture's logs.
        eng::setLogSink(oldSink_);
        auto& d = eng::Director::get();
        d.reset();
        scene.reset();
        // Textures are dropped while the renderer still exists; the surface is freed last because
        // the renderer draws into it.
        eng::TextureCache::get().removeAllTextures();
        d.setRenderer(nullptr, 0, 0);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::get().stepFrame();
    }
    // The drawn frame's pixel at (x, y) counted from the top-left, 0xAARRGGBB.
    uint32_t pixel(int x, int y) {
        std::vector<uint32_t> px;
        int w = 0, h = 0;
        eng::Director::get().readPixels(px, w, h);
        // Rows are stored top first, w pixels each; x and y are not checked.
        return px[static_cast<size_t>(y) * w + x];
    }
    bool logged(const std::string& t) const {
        for (auto& l : logs)
            if (l.find(t) != std::string::npos) return true;
        return false;
    }

    eng::ScenePtr scene;
    std::vector<std::string> logs;

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    eng::LogSink oldSink_;
};
