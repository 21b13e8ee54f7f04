// Every frame shape a family's screen has, from 1:2.4 to 2.4:1: the canvas is the one the frame's
// device class and design size give, shown whole; everything of the frame around it (sides
// and bands above and below alike) is backdrop: no black pixel there, nothing of the canvas's
// own pictures (a bench's other pages, a sidebar slid out, a lady before she slides in), and no
// touch there reaches the scene. Looked at on every scene and popup the landscape playthrough
// shows, at each of its shots. And on every frame, the whole visit of the four ladies reaches
// their saved pictures (the visits run as tests of their own, "EveryFrameVisit", one per frame).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/director.h"
#include "native/settings.h"
#include "shell/common.h"
#include "shell/startup/game_entry.h"
#include "shell/startup/script.h"
#include "support/harness.h"
#include "ui/scene_root.h"

using testing_support::Harness;

namespace {

struct Frame {
    const char* name;
    int w, h;
};

const Frame kFrames[] = {
    {"laptop_16x10_1440x900", 1440, 900},    {"laptop_16x10_1280x800", 1280, 800},
    {"display_16x9_1920x1080", 1920, 1080},  {"touch_7inch_800x480", 800, 480},
    {"wide_21x9_2560x1080", 2560, 1080},     {"wide_21x9_3440x1440", 3440, 1440},
    {"portrait_9x16_1080x1920", 1080, 1920}, {"phone_19x9_1170x2532", 1170, 2532},
    {"phone_20x9_1080x2400", 1080, 2400},    {"laptop_3x2_2256x1504", 2256, 1504},
    {"tablet_4x3_2048x1536", 2048, 1536},    {"tablet_3x4_1536x2048", 1536, 2048},
};

std::string nameOf(const testing::TestParamInfo<Frame>& info) {
    return info.param.name;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The canvas in output pixels, grown by a pixel for the rounding of its edges.
SDL_Rect canvasPixels() {
    auto& d = eng::Director::get();
    eng::Rect view = d.viewRect(), canvas = d.canvasRect();
    float scale = d.outputWidth() / view.size.width;
    int x0 = static_cast<int>(std::floor((canvas.minX() - view.minX()) * scale)) - 1;
    int x1 = static_cast<int>(std::ceil((canvas.maxX() - view.minX()) * scale)) + 1;
    int y0 = static_cast<int>(std::floor((view.maxY() - canvas.maxY()) * scale)) - 1;
    int y1 = static_cast<int>(std::ceil((view.maxY() - canvas.minY()) * scale)) + 1;
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

struct AroundTheCanvas {
    long pixels = 0;       // of the frame outside the canvas
    long black = 0;        // plain black ones
    long notBackdrop = 0;  // ones that differ from the backdrop drawn alone
};

// The frame as drawn, against the same frame with its backdrop alone.
AroundTheCanvas lookAround() {
    auto& d = eng::Director::get();
    std::vector<uint32_t> whole, backdrop;
    int w = 0, h = 0;
    d.drawFrame(true);
    d.readPixels(whole, w, h);
    d.setDrawsOnlyBackdrop(true);
    d.drawFrame(true);
    d.readPixels(backdrop, w, h);
    d.setDrawsOnlyBackdrop(false);
    d.drawFrame(true);
    AroundTheCanvas a;
    SDL_Rect c = canvasPixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            SDL_Point p{x, y};
            if (SDL_PointInRect(&p, &c)) continue;
            size_t i = static_cast<size_t>(y) * w + x;
            ++a.pixels;
            a.black += (whole[i] & 0xFFFFFF) == 0;
            a.notBackdrop += (whole[i] & 0xFFFFFF) != (backdrop[i] & 0xFFFFFF);
        }
    return a;
}

// Presses on a grid over the frame outside the canvas that a scene took (none may, unless a
// popup stands over it, whose dimming covers the whole frame).
int pressesTakenAround(Harness& h) {
    auto& d = eng::Director::get();
    eng::Rect view = d.viewRect(), canvas = d.canvasRect();
    int taken = 0;
    for (int i = 0; i <= 8; ++i)
        for (int j = 0; j <= 8; ++j) {
            eng::Vec2 p(view.minX() + view.size.width * (i + 0.5f) / 9.5f,
                        view.minY() + view.size.height * (j + 0.5f) / 9.5f);
            if (canvas.containsPoint(p)) continue;
            if (h.touch(eng::TouchPhase::Began, p.x, p.y, 7)) {
                ++taken;
                h.touch(eng::TouchPhase::Cancelled, p.x, p.y, 7);
            }
        }
    return taken;
}

bool popupOpen(Harness& h) {
    auto root = h.root();
    if (!root) return false;
    for (auto& c : root->getChildren())
        if (c->getLocalZOrder() >= 1000000 && c->isVisible()) return true;
    return false;
}

class EveryFrame : public ::testing::TestWithParam<Frame> {};
class EveryFrameVisit : public ::testing::TestWithParam<Frame> {};

}  // namespace

TEST_P(EveryFrame, EveryScreenShowsItsCanvasWholeAndBackdropOnlyAroundIt) {
    const Frame f = GetParam();
    native::settings::set("moregames.url", "http://127.0.0.1:9/list");
    Harness h("desktop", false, eng::Size(static_cast<float>(f.w), static_cast<float>(f.h)));
    ASSERT_TRUE(h.boot(startup::firstSceneFactory()));
    // Every scene and popup, the portrait stage of landscape frames included.
    std::vector<std::string> errors;
    auto commands = startup::parseScript(
        readFile(std::string(SW_SOURCE_DIR) + "/tests/playthroughs/landscape.txt"), &errors);
    ASSERT_TRUE(errors.empty());
    std::string shots = testing_support::makeTempDir("frames");
    startup::ScriptRunner runner(h.host(), commands, shots);
    size_t looked = 0;
    int frames = 0;
    while (runner.beforeFrame() && frames < 60 * 600) {
        h.frame();
        ++frames;
        if (runner.shotsWritten().size() == looked) continue;
        looked = runner.shotsWritten().size();
        const std::string shot = std::filesystem::path(runner.shotsWritten().back()).stem();
        SCOPED_TRACE(shot + " in " + h.sceneName());
        // The canvas is whole in the frame, and fills it one way.
        eng::Rect view = eng::Director::get().viewRect(),
                  canvas = eng::Director::get().canvasRect();
        EXPECT_TRUE(view.minX() <= canvas.minX() + 0.01f && view.maxX() >= canvas.maxX() - 0.01f &&
                    view.minY() <= canvas.minY() + 0.01f && view.maxY() >= canvas.maxY() - 0.01f);
        EXPECT_TRUE(std::fabs(view.size.width - canvas.size.width) < 0.5f ||
                    std::fabs(view.size.height - canvas.size.height) < 0.5f);
        AroundTheCanvas a = lookAround();
        EXPECT_EQ(a.black, 0) << "black pixels of " << a.pixels << " around the canvas";
        EXPECT_EQ(a.notBackdrop, 0)
            << "pixels of the canvas's own pictures drawn around it, of " << a.pixels;
        if (!popupOpen(h)) {
            EXPECT_EQ(pressesTakenAround(h), 0) << "a press beside the canvas reached the scene";
        }
    }
    EXPECT_TRUE(runner.finished());
    EXPECT_EQ(runner.failures(), 0);
    EXPECT_GE(looked, 25u) << "the script photographs every scene and popup";
    std::filesystem::remove_all(shots);
    native::settings::set("moregames.url", "");
}

TEST_P(EveryFrameVisit, TheFourLadiesVisitsEachReachTheirSavedPicture) {
    const Frame f = GetParam();
    Harness h("desktop", false, eng::Size(static_cast<float>(f.w), static_cast<float>(f.h)));
    ASSERT_TRUE(h.boot(startup::firstSceneFactory()));
    // The frame's device class picks the script written for its layout.
    const std::string script =
        std::string(SW_SOURCE_DIR) + "/tests/frames/visit_" + G::deviceClassName() + ".txt";
    std::vector<std::string> errors;
    auto commands = startup::parseScript(readFile(script), &errors);
    ASSERT_FALSE(commands.empty()) << script;
    std::string shots = testing_support::makeTempDir("visit");
    startup::ScriptRunner runner(h.host(), commands, shots);
    int frames = 0;
    while (runner.beforeFrame() && frames < 60 * 900) {
        h.frame();
        ++frames;
    }
    EXPECT_TRUE(runner.finished());
    EXPECT_EQ(runner.failures(), 0) << [&] {
        std::string s;
        for (auto& l : h.log().lines())
            if (l.find("script line") != std::string::npos) s += l + "\n";
        return s;
    }();
    int saved = 0;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(h.writable() + "/pictures", ec))
        saved += e.path().extension() == ".jpg";
    EXPECT_EQ(saved, 4) << "one saved picture a lady";
    std::filesystem::remove_all(shots);
}

INSTANTIATE_TEST_SUITE_P(Frames, EveryFrame, ::testing::ValuesIn(kFrames), nameOf);
INSTANTIATE_TEST_SUITE_P(Frames, EveryFrameVisit, ::testing::ValuesIn(kFrames), nameOf);
