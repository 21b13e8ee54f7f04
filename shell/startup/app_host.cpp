#include "shell/startup/app_host.h"

#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <iterator>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/log_value.h"
#include "engine/texture.h"
#include "native/analytics.h"
#include "native/dialog.h"
#include "native/io/http.h"
#include "native/io/log.h"
#include "native/leftovers.h"
#include "native/parent_settings.h"
#include "native/utils.h"
#include "popups/more_games_data.h"
#include "shell/common.h"
#include "shell/loadings/ZOR/scene_loading.h"
#include "ui/layer.h"
#include "ui/sprite_layer.h"

namespace startup {

// The name must match exactly; an unknown one gives nullopt. The table holds upright frames, so
// landscape swaps the sides: iphone5 is 640 x 1136 upright and 1136 x 640 in landscape.
std::optional<G::Platform> platformForDevice(const std::string& device, bool landscape) {
    struct D {
        const char* name;
        G::Target target;
        float w, h;
    };
    static const D devices[] = {{"desktop", G::Target::DesktopPlayer, 640, 1136},
                                {"iphone4", G::Target::IPhone, 640, 960},
                                {"iphone5", G::Target::IPhone, 640, 1136},
                                {"ipad", G::Target::IPad, 1536, 2048},
                                {"android", G::Target::Android, 720, 1280}};
    for (auto& d : devices) {
        if (device != d.name) continue;
        G::Platform p;
        p.target = d.target;
        p.frame = landscape ? eng::Size(d.h, d.w) : eng::Size(d.w, d.h);
        return p;
    }
    return std::nullopt;
}

namespace {

// One service of the run: how it starts afresh and how it stops (null: nothing to do).
struct Service {
    const char* name;
    void (*start)(const ServiceSetup&);
    void (*stop)();
};

// What the director answered when the frame pump was added; stopping needs it to remove that same
// pump.
int g_ioPump = 0;

// Devices and tests get a scripted advertising manager; the desktop player the placeholder.
bool usesScriptedAds(const G::Platform& p) {
    return p.target != G::Target::DesktopPlayer;
}

// No advertising network serves the desktop player: there advertising starts off, until the
// grown-ups (or `--set ads=on`) turn it on.
native::parent_settings::Choices defaultChoices(const G::Platform& p) {
    native::parent_settings::Choices c;
    c.ads = p.target != G::Target::DesktopPlayer;
    return c;
}

// In the order they start; they stop in the reverse order.
const Service kServices[] = {
    {"director",
     [](const ServiceSetup& s) {
         auto& d = eng::Director::get();
         d.reset();
         d.setRenderer(s.renderer, s.width, s.height);
         d.setSoftwareSurface(s.surface);
         d.setPartialRedraw(s.renderer != nullptr);
     },
     [] {
         // The director is the first entry and so the last to stop. Textures go while the renderer
         // is still there, because SDL frees a renderer's textures along with it and their handles
         // would then dangle.
         eng::Director::get().setRenderer(nullptr, 0, 0);
         eng::Texture::releaseAllGpu();
     }},
    {"utils",
     [](const ServiceSetup& s) {
         native::Utils::sharedUtils().reset();
         if (s.options.recordUrls)
             native::Utils::sharedUtils().setUrlHandler([](const std::string& url) {
                 eng::logfmt("address not opened in this run: %s", eng::logValue(url).c_str());
             });
     },
     [] { native::Utils::sharedUtils().reset(); }},
    {"analytics", [](const ServiceSetup&) { native::Analytics::reset(); },
     [] { native::Analytics::reset(); }},
    {"texture cache", [](const ServiceSetup&) { eng::TextureCache::get().removeAllTextures(); },
     [] { eng::TextureCache::get().removeAllTextures(); }},
    {"files",
     [](const ServiceSetup& s) {
         eng::files::clearSearchPaths();
         std::string root = s.options.resourceRoot.empty() ? "." : s.options.resourceRoot;
         // Android keeps its assets one folder deeper; the build links that layout to the same
         // files.
         if (s.options.platform.target == G::Target::Android) root += "/android";
         eng::files::setResourceRoot(root);
         // Without a writable folder the call is left out and the file layer keeps its own choice;
         // the configuration folder is passed on even when empty.
         if (!s.options.writableFolder.empty())
             eng::files::setWritablePath(s.options.writableFolder);
         eng::files::setConfigPath(s.options.configFolder);
     },
     nullptr},
    // Read from the writable folder, so after the files.
    {"grown-ups' choices",
     [](const ServiceSetup& s) {
         native::parent_settings::load(defaultChoices(s.options.platform));
     },
     [] { native::parent_settings::reset(); }},
    // What writes killed in earlier runs left behind (the folders are known by now).
    {"leftovers",
     [](const ServiceSetup&) {
         native::removeLeftoverTemporaries(std::filesystem::file_time_type::clock::now());
     },
     nullptr},
    {"toolkit switches",
     [](const ServiceSetup&) {
         Layer::setGlobalTouchIntercepted(false);
         ButtonLayer::classDefaultTouchSound.reset();
         scene_loading::m_retried = false;
     },
     nullptr},
    {"audio",
     [](const ServiceSetup& s) {
         if (s.options.recordingAudio)
             eng::Audio::install(std::make_unique<eng::RecordingAudio>());
         else
             eng::Audio::install(std::make_unique<eng::MixerAudio>());
     },
     [] { eng::Audio::install(nullptr); }},
    {"advertising",
     [](const ServiceSetup& s) {
         native::AdsPopupManager::install(usesScriptedAds(s.options.platform)
                                              ? std::make_shared<native::ScriptedAdsManager>()
                                              : nullptr);
     },
     [] { native::AdsPopupManager::install(nullptr); }},
    {"play state",
     [](const ServiceSetup&) {
         G::moreGamesData.reset();
         G::resetSharedStateForNewRun();
     },
     [] {
         G::moreGamesData.reset();
         G::resetSharedStateForNewRun();
     }},
    {"http",
     [](const ServiceSetup&) {
         native::setIoLogger([](const std::string& line) { eng::logLine(line); });
         native::HttpSettings hs;
         // Read at this moment, so this entry has to stay behind the files entry that sets the
         // folder.
         hs.writableFolder = eng::files::writablePath();
         native::configureHttp(hs);
     },
     [] { native::shutdownHttp(); }},
    {"frame pump",
     [](const ServiceSetup&) {
         // Its place after http means that HTTP is configured before the first pump, and that on
         // the way down the pump is gone before shutdownHttp runs.
         g_ioPump = eng::Director::get().addFramePump([] {
             native::pumpHttp();
             native::Utils::sharedUtils().pump();
         });
     },
     [] {
         eng::Director::get().removeFramePump(g_ioPump);
         g_ioPump = 0;
     }},
    {"dialogs", [](const ServiceSetup&) { native::DialogHost::get().reset(); },
     [] { native::DialogHost::get().reset(); }},
};

}  // namespace

void ServiceContext::reset(const ServiceSetup& setup) {
    shutDown();
    for (const Service& s : kServices) s.start(setup);
    running_ = true;
}

void ServiceContext::shutDown() {
    if (!running_) return;
    // Cleared first, so a repeated call does nothing: ~AppHost shuts the context down, and the
    // context's own destructor then calls this again.
    running_ = false;
    eng::Director::get().reset();
    // The test comes before the decrement, so the body sees the index go from 13 (dialogs) to 0
    // (director) for the 14 entries, though it is unsigned.
    for (size_t i = std::size(kServices); i-- > 0;)
        if (kServices[i].stop) kServices[i].stop();
}

AppHost::AppHost(const HostOptions& o) : opt_(o) {
    if (opt_.headless) {
        if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (!SDL_getenv("SDL_AUDIODRIVER")) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        eng::logfmt("video unavailable: %s", SDL_GetError());
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    int fw = static_cast<int>(std::lround(opt_.platform.frame.width));
    int fh = static_cast<int>(std::lround(opt_.platform.frame.height));
    if (opt_.headless) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, fw, fh, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        outW_ = fw;
        outH_ = fh;
    } else {
        float scale = opt_.windowScale;
        if (scale <= 0) {
            SDL_Rect usable{0, 0, 1280, 800};
            SDL_GetDisplayUsableBounds(0, &usable);
            scale = std::min(1.0f, std::min((usable.w - 20.0f) / fw, (usable.h - 60.0f) / fh));
            if (scale <= 0) scale = 1;
        }
        outW_ = std::max(1, static_cast<int>(std::lround(fw * scale)));
        outH_ = std::max(1, static_cast<int>(std::lround(fh * scale)));
        if (opt_.windowWidth > 0 && opt_.windowHeight > 0) {
            outW_ = opt_.windowWidth;
            outH_ = opt_.windowHeight;
        }
        Uint32 windowFlags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
        if (opt_.highDensity) windowFlags |= SDL_WINDOW_ALLOW_HIGHDPI;
        window_ = SDL_CreateWindow("Sugarwhirl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   outW_, outH_, windowFlags);
        if (window_) {
            Uint32 flags = 0;
            if (opt_.renderer == RendererKind::Software) {
                flags = SDL_RENDERER_SOFTWARE;
                // The software renderer's pictures go to the window as they are: passing them
                // through an OpenGL texture first costs more than drawing them.
                SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            } else if (opt_.renderer != RendererKind::Auto) {
                SDL_SetHint(SDL_HINT_RENDER_DRIVER,
                            opt_.renderer == RendererKind::OpenGL ? "opengl" : "opengles2");
                flags = SDL_RENDERER_ACCELERATED;
            }
            // Naming a driver turns batching off unless it is asked for again.
            SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
            renderer_ = SDL_CreateRenderer(window_, -1, flags | SDL_RENDERER_TARGETTEXTURE);
            if (!renderer_) {
                eng::logfmt("accelerated renderer unavailable (%s), using the software renderer",
                            SDL_GetError());
                renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
            }
            if (renderer_) SDL_GetRendererOutputSize(renderer_, &outW_, &outH_);
        } else {
            eng::logfmt("cannot open a window: %s", SDL_GetError());
        }
    }
    services_.reset({opt_, renderer_, outW_, outH_, surface_});

    Host host;
    host.platform = opt_.platform;
    host.scriptedAds = usesScriptedAds(opt_.platform);
    initModules(host);
}

AppHost::~AppHost() {
    // Called by hand because members are destroyed only after this body, when the renderer would
    // already be gone. The renderer then goes before the surface or window it draws on.
    services_.shutDown();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

bool AppHost::start(const SceneFactory& firstScene) {
    bool ok = main(firstScene);
    if (ok && G::onApplicationDidFinishLaunching) G::onApplicationDidFinishLaunching();
    return ok;
}

const char* AppHost::rendererName() const {
    SDL_RendererInfo info;
    // The name points to a string of SDL's driver, not into the local struct, so it can be
    // returned.
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) return info.name;
    return "none";
}

// The y axis is turned over, since window y grows downwards and world y upwards. A 320 x 568
// window with a 640 x 1136 output, filled by the viewport and showing 640 x 1136 from (0, 0):
// point (160, 142) is pixel (320, 284), so u = 0.5 and v = 0.25, and the world point is (320,
// 852). Nothing is clamped: a point beside the viewport lands outside the visible area.
eng::Vec2 windowPointToWorld(float x, float y, int windowW, int windowH, int outW, int outH,
                             const SDL_Rect& viewport, eng::Size visible, eng::Vec2 origin) {
    // Window points to output pixels (they differ on high-density displays), then into the
    // viewport.
    float px = windowW > 0 ? x * outW / windowW : x;
    float py = windowH > 0 ? y * outH / windowH : y;
    float u = viewport.w > 0 ? (px - viewport.x) / viewport.w : 0;
    float v = viewport.h > 0 ? (py - viewport.y) / viewport.h : 0;
    return eng::Vec2(origin.x + u * visible.width, origin.y + (1 - v) * visible.height);
}

void AppHost::drawableSizeChanged(int w, int h) {
    if (!renderer_ || w <= 0 || h <= 0) return;
    outW_ = w;
    outH_ = h;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (target) SDL_SetRenderTarget(renderer_, nullptr);
    // Always set again: SDL puts the viewport back to the whole window on every size change.
    SDL_RenderSetViewport(renderer_, nullptr);
    eng::Director::get().setRenderer(renderer_, w, h);
    if (target) SDL_SetRenderTarget(renderer_, target);
    eng::trace("drawable " + std::to_string(w) + "x" + std::to_string(h));
}

eng::Vec2 AppHost::windowToWorld(int x, int y) const {
    // Without a window the window size equals the output size, so a point is taken as a pixel when
    // headless; without a renderer the viewport is the whole output.
    int ww = outW_, wh = outH_, ow = outW_, oh = outH_;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    SDL_Rect vp{0, 0, ow, oh};
    if (renderer_) SDL_RenderGetViewport(renderer_, &vp);
    eng::Rect view = eng::Director::get().viewRect();
    return windowPointToWorld(static_cast<float>(x), static_cast<float>(y), ww, wh, ow, oh, vp,
                              view.size, view.origin);
}

// Null when no manager is installed or when it is of another kind, so callers have to test the
// result.
native::ScriptedAdsManager* AppHost::scriptedAds() const {
    // The installed one, also while advertising is off (it then records no call).
    return dynamic_cast<native::ScriptedAdsManager*>(native::AdsPopupManager::installed());
}

// True means that the platform has the key, not that something reacted: the scene's answer to
// "backClicked" is not looked at. A cancelled dialog uses the key up, so the scene behind it does
// not hear it.
bool AppHost::backKey() {
    if (!G::hasBackKey()) return false;
    if (native::DialogHost::get().cancel()) return true;
    eng::Director::get().dispatchKey("backClicked");
    return true;
}

void AppHost::background() {
    if (G::onApplicationDidEnterBackground) G::onApplicationDidEnterBackground();
}

void AppHost::foreground() {
    if (G::onApplicationWillEnterForeground) G::onApplicationWillEnterForeground();
}

}  // namespace startup
