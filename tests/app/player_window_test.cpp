// The desktop player's window: the game keeps its shape in any window, the mouse lands on
// what is drawn under it after a resize or in full screen, and leaving the window pauses
// the music and ends a touch in progress.
#include "app/player_window.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio.h"
#include "engine/texture.h"
#include "native/dialog.h"
#include "native/utils.h"
#include "popups/config_popup.h"
#include "popups/grownup_gate.h"
#include "shell/common.h"
#include "shell/startup/game_entry.h"
#include "shell/startup/script.h"
#include "support/harness.h"
#include "ui/popup_presenter.h"
#include "ui/sprite_layer.h"

using player::letterbox;
using player::PlayerWindow;

namespace {

TEST(Letterbox, FitsTheFramesShapeCentredInAnyOutput) {
    struct Case {
        const char* what;
        int outW, outH;
        float frameW, frameH;
        SDL_Rect want;
    } cases[] = {
        {"same shape", 320, 568, 640, 1136, {0, 0, 320, 568}},
        {"wider window: backdrop left and right", 1200, 568, 640, 1136, {440, 0, 320, 568}},
        {"taller window: backdrop above and below", 320, 1000, 640, 1136, {0, 216, 320, 568}},
        {"full screen on a wide display", 1920, 1080, 640, 1136, {656, 0, 608, 1080}},
        {"landscape frame in a portrait window", 600, 800, 1136, 640, {0, 231, 600, 338}},
        {"one pixel too wide: that column is backdrop", 321, 568, 640, 1136, {0, 0, 320, 568}},
        {"no frame yet: the whole output", 800, 600, 0, 0, {0, 0, 800, 600}},
        {"a sliver of a window", 1, 500, 640, 1136, {0, 249, 1, 2}},
    };
    for (const Case& c : cases) {
        SDL_Rect r = letterbox(c.outW, c.outH, c.frameW, c.frameH);
        EXPECT_EQ(r.x, c.want.x) << c.what;
        EXPECT_EQ(r.y, c.want.y) << c.what;
        EXPECT_EQ(r.w, c.want.w) << c.what;
        EXPECT_EQ(r.h, c.want.h) << c.what;
    }
}

TEST(WindowPointToWorld, GoesThroughTheViewportAndThePixelDensity) {
    const eng::Size visible(640, 1136);
    const eng::Vec2 origin(0, 0);
    struct Case {
        const char* what;
        float x, y;
        int ww, wh, ow, oh;
        SDL_Rect vp;
        eng::Vec2 want;
    } cases[] = {
        {"plain window, lower left", 0, 568, 320, 568, 320, 568, {0, 0, 320, 568}, {0, 0}},
        {"plain window, centre", 160, 284, 320, 568, 320, 568, {0, 0, 320, 568}, {320, 568}},
        {"bars left and right",
         440 + 80,
         142,
         1200,
         568,
         1200,
         568,
         {440, 0, 320, 568},
         {160, 852}},
        {"bars above and below",
         160,
         216 + 568,
         320,
         1000,
         320,
         1000,
         {0, 216, 320, 568},
         {320, 0}},
        {"a point in the bar is off the game",
         100,
         284,
         1200,
         568,
         1200,
         568,
         {440, 0, 320, 568},
         {-680, 568}},
        {"twice as many pixels as points",
         260,
         71,
         600,
         284,
         1200,
         568,
         {440, 0, 320, 568},
         {160, 852}},
    };
    for (const Case& c : cases) {
        eng::Vec2 p =
            startup::windowPointToWorld(c.x, c.y, c.ww, c.wh, c.ow, c.oh, c.vp, visible, origin);
        EXPECT_NEAR(p.x, c.want.x, 0.01) << c.what;
        EXPECT_NEAR(p.y, c.want.y, 0.01) << c.what;
    }
}

SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// The real game host in a window (offscreen video driver, software renderer), with a scene
// of two buttons: one low on the left, one high on the right.
struct WindowedGame {
    std::string writable = testing_support::makeTempDir("window");
    std::unique_ptr<startup::AppHost> host;
    std::unique_ptr<PlayerWindow> window;
    LayerPtr root;
    ButtonLayerPtr low, high;
    int lowClicks = 0, highClicks = 0;

    explicit WindowedGame(bool mixer = false, const std::string& device = "desktop") {
        startup::HostOptions o;
        o.platform = *startup::platformForDevice(device, false);
        o.headless = false;
        o.windowScale = 0.5f;
        o.renderer = startup::RendererKind::Software;
        o.recordingAudio = !mixer;
        o.resourceRoot = testing_support::resourceRoot();
        o.writableFolder = writable;
        host = std::make_unique<startup::AppHost>(o);
    }
    ~WindowedGame() {
        window.reset();
        host.reset();
        std::filesystem::remove_all(writable);
    }

    bool boot() {
        if (!host->ok() || !host->window()) return false;
        bool ok = host->start([this] {
            auto s = testing_support::blankSceneWithRoot(root);
            auto& d = eng::Director::get();
            eng::Size v = d.visibleSize();
            eng::Vec2 o = d.visibleOrigin();
            low = button(o.x + v.width * 0.25f, o.y + v.height * 0.25f, &lowClicks);
            high = button(o.x + v.width * 0.75f, o.y + v.height * 0.75f, &highClicks);
            return s;
        });
        window = std::make_unique<PlayerWindow>(*host);
        return ok;
    }

    // The game itself, from its home screen.
    bool bootGame() {
        if (!host->ok() || !host->window()) return false;
        bool ok = host->start(startup::firstSceneFactory());
        window = std::make_unique<PlayerWindow>(*host);
        return ok;
    }

    ButtonLayerPtr button(float x, float y, int* clicks) {
        auto b = std::make_shared<ButtonLayer>();
        b->setStateSprite(eng::Sprite::createWithTexture(eng::Texture::create(80, 80, 0xFFFF6F91u)),
                          ButtonState::normal);
        b->setState(ButtonState::normal);
        b->enableOnTouchAnimation = false;
        b->setPosition(x, y);
        b->clickHandler = [clicks](ButtonLayer*) { ++*clicks; };
        root->addChild(b);
        b->setTouchPriority(1);
        root->addToTouchResponders(b);
        return b;
    }

    // Resizes the window as a window manager would and lets the player see the events.
    void resize(int w, int h) {
        SDL_SetWindowSize(host->window(), w, h);
        pump();
    }
    void pump() {
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) window->handle(e);
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng::Director::get().stepFrame();
    }
    void tapWindow(int x, int y) {
        window->handle(mouse(SDL_MOUSEBUTTONDOWN, x, y));
        step();
        window->handle(mouse(SDL_MOUSEBUTTONUP, x, y));
        step(12);
    }
    // The colour drawn at a point of the window (the software renderer draws on the window's
    // surface, one pixel a point with the offscreen driver).
    SDL_Color pixelAt(SDL_Point p) {
        SDL_Color c{0, 0, 0, 0};
        SDL_Surface* s = SDL_GetWindowSurface(host->window());
        if (!s || p.x < 0 || p.y < 0 || p.x >= s->w || p.y >= s->h) return c;
        SDL_LockSurface(s);
        Uint32 v =
            *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + p.y * s->pitch + p.x * 4);
        SDL_UnlockSurface(s);
        SDL_GetRGB(v, s->format, &c.r, &c.g, &c.b);
        c.a = 255;
        return c;
    }
    // Where a point given as fractions of the game's visible area (y up) is drawn in the
    // window, from the fitted rectangle.
    SDL_Point drawnAt(float fx, float fy) const {
        SDL_Rect vp = window->fitted();
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(host->window(), &ww, &wh);
        SDL_GetRendererOutputSize(host->renderer(), &ow, &oh);
        float px = vp.x + fx * vp.w, py = vp.y + (1 - fy) * vp.h;
        return SDL_Point{static_cast<int>(px * ww / ow), static_cast<int>(py * wh / oh)};
    }
};

TEST(PlayerWindow, TapsAfterAResizeLandOnTheButtonDrawnUnderThePointer) {
    WindowedGame g;
    ASSERT_TRUE(g.boot()) << "no window from the offscreen video driver";
    struct Case {
        const char* what;
        int w, h;
    } cases[] = {{"wider than the game", 1000, 500},
                 {"taller than the game", 300, 900},
                 {"as made", 320, 568}};
    for (const Case& c : cases) {
        g.resize(c.w, c.h);
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(g.host->renderer(), &ow, &oh);
        SDL_Rect vp = g.window->fitted();
        auto& d = eng::Director::get();
        // The canvas keeps its shape, whole, centred; the game draws on the whole window.
        EXPECT_NEAR(static_cast<double>(vp.w) / vp.h, 640.0 / 1136.0, 0.01) << c.what;
        EXPECT_TRUE(vp.w == ow || vp.h == oh)
            << c.what << ": the canvas does not fill the window one way";
        EXPECT_LE(vp.x + vp.w, ow) << c.what;
        EXPECT_LE(vp.y + vp.h, oh) << c.what;
        EXPECT_EQ(d.outputWidth(), ow) << c.what;
        EXPECT_EQ(d.outputHeight(), oh) << c.what;

        int low0 = g.lowClicks, high0 = g.highClicks;
        SDL_Point lowAt = g.drawnAt(0.25f, 0.25f), highAt = g.drawnAt(0.75f, 0.75f);
        // The buttons are drawn there; beside the canvas this scene, which has no backdrop,
        // draws nothing (the game's scenes show their backdrop there).
        ASSERT_TRUE(d.drawFrame(true)) << c.what;
        ASSERT_EQ(SDL_GetWindowSurface(g.host->window())->format->BytesPerPixel, 4);
        for (SDL_Point p : {lowAt, highAt}) {
            SDL_Color k = g.pixelAt(p);
            EXPECT_TRUE(k.r == 0xFF && k.g == 0x6F && k.b == 0x91)
                << c.what << ": no button drawn at " << p.x << "," << p.y << " (" << int(k.r) << ","
                << int(k.g) << "," << int(k.b) << ")";
        }
        if (vp.x > 0 || vp.y > 0) {
            SDL_Point bar{vp.x > 0 ? vp.x / 2 : ow / 2, vp.y > 0 ? vp.y / 2 : oh / 2};
            SDL_Color k = g.pixelAt(bar);
            EXPECT_TRUE(k.r == 0 && k.g == 0 && k.b == 0)
                << c.what << ": something of the canvas is drawn beside it";
        }
        g.tapWindow(lowAt.x, lowAt.y);
        EXPECT_EQ(g.lowClicks - low0, 1)
            << c.what << ": the low button missed the tap at " << lowAt.x << "," << lowAt.y;
        EXPECT_EQ(g.highClicks - high0, 0) << c.what;
        g.tapWindow(highAt.x, highAt.y);
        EXPECT_EQ(g.highClicks - high0, 1)
            << c.what << ": the high button missed the tap at " << highAt.x << "," << highAt.y;
        EXPECT_EQ(g.lowClicks - low0, 1) << c.what;
    }
}

// Going full screen fits the game at once, then the window's size change arrives: SDL has put
// the viewport back to the whole window by then, and the game must be fitted again even
// though the size is the one it already has: it draws on the whole window, the canvas where
// it was.
TEST(PlayerWindow, ViewportResetBySdlOnASizeChangeOfTheSameSizeIsFittedAgain) {
    WindowedGame g;
    ASSERT_TRUE(g.boot()) << "no window from the offscreen video driver";
    g.resize(1000, 500);
    SDL_Rect want = g.window->fitted();
    ASSERT_GT(want.x, 0);
    SDL_Rect odd{10, 10, 100, 100};
    SDL_RenderSetViewport(g.host->renderer(), &odd);
    SDL_Event e = windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    e.window.data1 = 1000;
    e.window.data2 = 500;
    g.window->handle(e);
    SDL_Rect vp;
    SDL_RenderGetViewport(g.host->renderer(), &vp);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(g.host->renderer(), &ow, &oh);
    EXPECT_EQ(vp.x, 0);
    EXPECT_EQ(vp.w, ow);
    EXPECT_EQ(vp.h, oh);
    EXPECT_EQ(g.window->fitted().x, want.x);
    EXPECT_EQ(g.window->fitted().w, want.w);
    SDL_Point lowAt = g.drawnAt(0.25f, 0.25f);
    g.tapWindow(lowAt.x, lowAt.y);
    EXPECT_EQ(g.lowClicks, 1);
}

// A window of any shape while playing: the home screen stays the same scene with what was open
// on it, its canvas fits the window whole, and all the rest of the window is its backdrop
// (no black pixel there), also in the bands above and below and after going back.
TEST(PlayerWindow, AWindowOfAnyShapeShowsTheCanvasWholeAndTheBackdropAroundIt) {
    WindowedGame g;
    ASSERT_TRUE(g.bootGame()) << "no window from the offscreen video driver";
    g.step(60 * 3);
    auto scene = eng::Director::get().getRunningScene();
    ASSERT_EQ(scene->name, "scene_home");
    G::showPopup([](const G::PopupClose& c) { return config_popup::createRateUs(c); },
                 std::dynamic_pointer_cast<Layer>(scene->getChildren().front()), false);
    g.step(30);
    struct Case {
        const char* what;
        int w, h;
    } cases[] = {{"16:9", 960, 540},
                 {"21:9", 1260, 540},
                 {"a tall strip", 300, 900},
                 {"nearly square", 700, 640},
                 {"as made", 320, 568}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.resize(c.w, c.h);
        g.step(2);
        EXPECT_EQ(eng::Director::get().getRunningScene(), scene) << "the scene started again";
        ASSERT_TRUE(startup::findTopmostDrawing(scene, "menu/rateus/ZOR/bg.png"))
            << "the open popup is lost";
        SDL_Rect vp = g.window->fitted();
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(g.host->renderer(), &ow, &oh);
        EXPECT_TRUE(vp.w == ow || vp.h == oh) << "the canvas does not fill the window one way";
        ASSERT_TRUE(eng::Director::get().drawFrame(true));
        int black = 0, outside = 0;
        for (int y = 0; y < oh; y += 7)
            for (int x = 0; x < ow; x += 7) {
                SDL_Point p{x, y};
                if (SDL_PointInRect(&p, &vp)) continue;
                ++outside;
                SDL_Color k = g.pixelAt(p);
                black += k.r == 0 && k.g == 0 && k.b == 0;
            }
        EXPECT_EQ(black, 0) << "black pixels beside the canvas, of " << outside;
    }
}

TEST(PlayerWindow, FocusLostDuringADragEndsTheTouchAndTheNextPressWorks) {
    WindowedGame g;
    ASSERT_TRUE(g.boot()) << "no window from the offscreen video driver";
    int began = 0, ended = 0;
    g.root->onTouchBeganReplacement = [&](eng::Vec2) {
        ++began;
        return true;
    };
    g.root->onTouchEndedReplacement = [&](eng::Vec2) { ++ended; };
    SDL_Point a = g.drawnAt(0.5f, 0.5f);
    g.window->handle(mouse(SDL_MOUSEBUTTONDOWN, a.x, a.y));
    g.window->handle(mouse(SDL_MOUSEMOTION, a.x + 20, a.y + 20));
    ASSERT_TRUE(g.window->touching());
    g.window->handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(g.window->touching());
    EXPECT_EQ(ended, 1) << "the drag did not end when the window lost the focus";
    EXPECT_TRUE(g.window->inBackground());
    EXPECT_TRUE(G::isBackground);
    // The button is released away from the window: nothing more arrives.
    g.window->handle(mouse(SDL_MOUSEMOTION, a.x + 40, a.y + 40));
    g.window->handle(mouse(SDL_MOUSEBUTTONUP, a.x + 40, a.y + 40));
    EXPECT_EQ(ended, 1);
    g.window->handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(g.window->inBackground());
    EXPECT_FALSE(G::isBackground);
    // Back in the window, a new press is a new touch (a stuck one would refuse it).
    g.window->handle(mouse(SDL_MOUSEBUTTONDOWN, a.x, a.y));
    g.window->handle(mouse(SDL_MOUSEBUTTONUP, a.x, a.y));
    EXPECT_EQ(began, 2);
    EXPECT_EQ(ended, 2);
}

TEST(PlayerWindow, MusicAndSoundsPauseInTheBackgroundAndGoOnAfter) {
    WindowedGame g(/*mixer=*/true);
    ASSERT_TRUE(g.boot()) << "no window from the offscreen video driver";
    int freq = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&freq, &format, &channels), 0)
        << "SDL_mixer did not open (SDL_AUDIODRIVER=dummy)";
    eng::Audio::get().playMusic("sfx/bgs/1 - Home Map-chocolate shop.mp3", true);
    ASSERT_EQ(Mix_PlayingMusic(), 1);
    struct Case {
        const char* what;
        Uint8 away, back;
    } cases[] = {{"focus", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                 {"minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}};
    for (const Case& c : cases) {
        g.window->handle(windowEvent(c.away));
        EXPECT_EQ(Mix_PausedMusic(), 1) << c.what;
        EXPECT_TRUE(G::isBackground) << c.what;
        // Minimised windows lose the focus too: one background, not two.
        g.window->handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
        g.window->handle(windowEvent(c.back));
        EXPECT_EQ(Mix_PausedMusic(), 0) << c.what;
        EXPECT_EQ(Mix_PlayingMusic(), 1) << c.what;
        EXPECT_FALSE(G::isBackground) << c.what;
    }
}

TEST(PlayerWindow, FullScreenCoversTheDisplayAndKeepsTheShape) {
    WindowedGame g;
    ASSERT_TRUE(g.boot()) << "no window from the offscreen video driver";
    g.window->setFullscreen(true);
    g.pump();
    EXPECT_TRUE(g.window->fullscreen());
    SDL_Rect vp = g.window->fitted();
    EXPECT_NEAR(static_cast<double>(vp.w) / vp.h, 640.0 / 1136.0, 0.01);
    SDL_Point lowAt = g.drawnAt(0.25f, 0.25f);
    g.tapWindow(lowAt.x, lowAt.y);
    EXPECT_EQ(g.lowClicks, 1);
    g.window->setFullscreen(false);
    g.pump();
    EXPECT_FALSE(g.window->fullscreen());
}

// Escape leaves full screen; in a window it is the back key: it closes what is open on top
// (a dialog, a popup, the grown-ups' gate) and otherwise asks the scene's quit question, whose
// Cancel lets the game go on. A stray key never quits without a question.
TEST(PlayerWindow, EscapeLeavesFullScreenThenClosesWhatIsOpenThenAsksBeforeQuitting) {
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    auto rootOf = [] {
        return std::dynamic_pointer_cast<Layer>(
            eng::Director::get().getRunningScene()->getChildren().front());
    };
    auto quitQuestion = [] {
        auto* d = native::DialogHost::get().top();
        return d && d->message.find("quit the game") != std::string::npos;
    };
    struct Case {
        const char* what;
        std::function<void(WindowedGame&)> open;  // what is open when Escape comes
        std::function<bool(WindowedGame&)> stillOpen;
        bool quitQuestion;  // Escape asks whether to quit
    } cases[] = {
        {"full screen", [](WindowedGame& g) { g.window->setFullscreen(true); },
         [](WindowedGame& g) { return g.window->fullscreen(); }, false},
        {"a popup",
         [&](WindowedGame&) {
             G::showPopup([](const G::PopupClose& c) { return config_popup::createRateUs(c); },
                          rootOf(), false);
         },
         [&](WindowedGame&) {
             return static_cast<bool>(startup::findTopmostDrawing(
                 eng::Director::get().getRunningScene(), "menu/rateus/ZOR/bg.png"));
         },
         false},
        {"the grown-ups' gate", [](WindowedGame&) { grownup_gate::ask("a test address", [] {}); },
         [](WindowedGame&) { return static_cast<bool>(grownup_gate::openGate()); }, false},
        {"a dialog",
         [](WindowedGame&) {
             native::Utils::sharedUtils().messageBox("More Games", "Please try again later.", "Ok",
                                                     nullptr);
         },
         [](WindowedGame&) { return native::DialogHost::get().isOpen(); }, false},
        {"the home screen", [](WindowedGame&) {}, [](WindowedGame&) { return false; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowedGame g;
        ASSERT_TRUE(g.bootGame()) << "no window from the offscreen video driver";
        g.step(60 * 3);
        c.open(g);
        g.pump();
        g.step(30);
        if (!c.quitQuestion) {
            ASSERT_TRUE(c.stillOpen(g)) << "it did not open";
        }
        g.window->handle(escape);
        g.pump();
        g.step(30);
        EXPECT_FALSE(c.stillOpen(g)) << "Escape did not close it";
        EXPECT_EQ(quitQuestion(), c.quitQuestion);
        if (c.quitQuestion) native::DialogHost::get().answer("cancel");
        g.step(30);
        EXPECT_FALSE(eng::Director::get().isEndRequested()) << "the game goes on";
        EXPECT_EQ(eng::Director::get().getRunningScene()->name, "scene_home");
        EXPECT_FALSE(native::DialogHost::get().isOpen());
    }
    // The same question answered Yes ends the game; an emulated iPhone has no back key.
    WindowedGame quits;
    ASSERT_TRUE(quits.bootGame());
    quits.window->handle(escape);
    ASSERT_TRUE(quitQuestion());
    native::DialogHost::get().answer("yes");
    EXPECT_TRUE(eng::Director::get().isEndRequested());
    WindowedGame phone(false, "iphone5");
    ASSERT_TRUE(phone.bootGame());
    phone.step(60);
    phone.window->handle(escape);
    EXPECT_FALSE(native::DialogHost::get().isOpen()) << "no back key on an iPhone";
}

}  // namespace
