// Times one stroke step of the stroke painter with each brush on a face-sized surface
// (480 x 640, as large as any surface the game paints), and the transparent-fraction
// measurement of that surface. Prints the median of many runs of each.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/texture.h"
#include "ui/scratch_layer.h"
#include "ui/scribble.h"

namespace {

constexpr int kW = 480, kH = 640;

// A soft round dot like the game's brushes: opaque centre, fading rim.
std::string writeDot(const std::string& dir, int size) {
    // ARGB8888 puts alpha in the top byte, the layout the packing below relies on.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance of the pixel's centre from the dot's centre, in radii: 0 in the middle, 1
            // on the rim. The half pixel keeps the dot symmetric for even sizes.
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            // Opaque out to 0.6 of the radius, then a straight fade to nothing at the rim: d = 0.8
            // gives (1 - 0.8) / 0.4 = 0.5, stored as alpha 127.
            float a = d >= 1 ? 0 : d < 0.6f ? 1 : (1 - d) / 0.4f;
            // The row length comes from the pitch, in bytes, because SDL may pad rows. The colour
            // stays white even where alpha is 0.
            px[y * (s->pitch / 4) + x] = (static_cast<uint32_t>(a * 255) << 24) | 0xFFFFFF;
        }
    std::string path = dir + "/dot-" + std::to_string(size) + ".png";
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

// A fresh, fully opaque layer with a colour gradient, so one run's paint never reaches the next.
// The mode and the sprite are set before setupScratch() and reset().
ScratchLayerPtr makeSurface(bool eraseMode) {
    std::vector<uint32_t> px(static_cast<size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            px[static_cast<size_t>(y) * kW + x] =
                0xFF000000u | ((x & 0xFF) << 16) | ((y & 0xFF) << 8) | 0x60;
    auto layer = ScratchLayer::create();
    layer->scratchOut = eraseMode;
    layer->scratchSprite =
        eng::Sprite::createWithTexture(std::make_shared<eng::Texture>(kW, kH, std::move(px)));
    layer->setupScratch();
    layer->setPosition(kW / 2.0f, kH / 2.0f);
    layer->reset();
    return layer;
}

// Sorts its own copy, so the caller's order is kept. Needs at least one sample; for an even count
// it takes the upper of the two middle ones.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Steps along a zig-zag over the whole surface, each `step` units from the last.
double timeSteps(const std::string& brush, ScribbleBrushType type, float opacity, float step,
                 bool saveCanvas) {
    auto surface = makeSurface(type == eScribbleBrushTypeEaser);
    std::vector<double> us;
    const int strokes = 40, stepsPerStroke = 60;
    for (int s = 0; s < strokes; ++s) {
        // A new painter for each stroke, so no stroke joins on to the last one. The surface is
        // shared, so paint builds up over the 40 strokes.
        Scribble painter(brush);
        if (saveCanvas) painter.saveCanvasTexture(surface->renderTexture);
        // Opacity from 0 to 1 becomes a byte, rounded: 0.6 gives 153.
        painter.getBrush()->setOpacity(static_cast<uint8_t>(std::lround(255 * opacity)));
        painter.setBrushType(type, saveCanvas);
        // Strokes start on different rows, between y = 40 and 599: stroke 16 starts at 40 + 592 %
        // 560 = 72.
        float x = 40, y = 40 + (s * 37) % (kH - 80), dir = 1;
        for (int i = 0; i < stepsPerStroke; ++i) {
            x += dir * step;
            if (x > kW - 40 || x < 40) {
                dir = -dir;
                // Undoes the step that overshot and takes one the other way. With step 96, x goes
                // 424, 520, then back to 328. The turn also moves y down by 70, or wraps it to the
                // top, staying within 40 to 600.
                x += 2 * dir * step;
                y = std::fmod(y + 30, kH - 80) + 40;
            }
            auto t0 = std::chrono::steady_clock::now();
            painter.paint(surface->scratchSprite, surface->renderTexture, eng::Vec2(x, y));
            auto t1 = std::chrono::steady_clock::now();
            // A stroke's first point has no earlier point to draw from, so it is left out: 40
            // strokes of 59 steps give the 2360 samples named in the table's heading.
            if (i > 0) us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        }
    }
    return median(us);
}

}  // namespace

int main(int argc, char** argv) {
    // The folder holding assets/iPhone (the build folder), for the game's brushes.
    std::filesystem::path assets =
        std::filesystem::path(argc > 1 ? argv[1] : ".") / "assets" / "iPhone";
    auto dir = std::filesystem::temp_directory_path() / "sugarwhirl-stroke-bench";
    std::filesystem::create_directories(dir);
    struct Brush {
        const char* name;
        const char* gameFile;  // the game's own brush, when the assets are at hand
        // Used when the dot is drawn here; a brush loaded from the assets keeps its own size.
        int size;
    };
    std::printf("stroke step on a %d x %d surface, median of 2360 steps (microseconds)\n", kW, kH);
    std::printf("%-24s %-22s %10s %10s\n", "brush", "type", "24-unit", "96-unit");
    for (Brush b :
         {Brush{"small", "dot-small.png", 24}, Brush{"medium", "dot-medium.png", 40},
          Brush{"large", "dot-large.png", 64}, Brush{"128 (beyond the game's)", nullptr, 128}}) {
        std::string path;
        std::string name = b.name;
        // The null test comes first because a path cannot be joined with a null name; the 128
        // brush has none and is drawn below.
        if (b.gameFile && std::filesystem::exists(assets / b.gameFile)) {
            path = (assets / b.gameFile).string();
        } else {
            path = writeDot(dir.string(), b.size);
            if (b.gameFile) name += " (drawn here)";
        }
        struct Mode {
            const char* name;
            ScribbleBrushType type;
            float opacity;
            bool save;
        };
        for (Mode m : {Mode{"brush 1", eScribbleBrushTypeBrush, 1, false},
                       Mode{"brush 0.6, canvas kept", eScribbleBrushTypeBrush, 0.6f, true},
                       Mode{"eraser 0.9", eScribbleBrushTypeEaser, 0.9f, false}}) {
            // Each call builds its own surface, so both step lengths start from the same picture.
            double slow = timeSteps(path, m.type, m.opacity, 24, m.save);
            double fast = timeSteps(path, m.type, m.opacity, 96, m.save);
            std::printf("%-24s %-22s %10.1f %10.1f\n", name.c_str(), m.name, slow, fast);
        }
    }

    auto surface = makeSurface(true);
    std::vector<double> us;
    float sink = 0;
    for (int i = 0; i < 500; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        // The results are summed and printed as an average, so the measured calls have a use and
        // cannot be optimised away. Nothing is painted between runs.
        sink += surface->getPercentageTransparent();
        auto t1 = std::chrono::steady_clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::printf("transparent fraction of %d x %d, median of 500: %.1f us (check %.2f)\n", kW, kH,
                median(us), sink / 500);
    // Removes the drawn dots, so every painter that loads them must be finished by here.
    std::filesystem::remove_all(dir);
    return 0;
}
