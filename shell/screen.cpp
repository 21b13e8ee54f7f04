#include "shell/screen.h"

#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/log_value.h"
#include "engine/render_texture.h"

namespace G {

eng::Size visibleSize;
eng::Vec2 visibleOrigin;
eng::Vec2 visibleCenter;
eng::Size frameSize;
bool isOrientationLandscape = false;
bool isDesktopPlayer = false;
bool isAndroid = false;
bool isIPAD = false;
bool isIPHONE = false;
bool isIPHONE5 = false;
std::optional<eng::Size> designResolutionSize;
std::optional<eng::Vec2> canvasOrigin;
std::optional<eng::Size> canvasSize;
std::optional<eng::Vec2> canvasCenter;
std::optional<float> canvasScaleFactor;

namespace {
Platform g_platform;
eng::Size g_hostDesign;

// Half a pixel of tolerance, as frame sizes arrive as floats.
bool eq(float a, float b) {
    return std::fabs(a - b) < 0.5f;
}
}  // namespace

const Platform& platform() {
    return g_platform;
}
eng::Size hostDesignSize() {
    return g_hostDesign;
}

bool hasBackKey() {
    return isAndroid || isDesktopPlayer;
}

int deviceClassIndex() {
    // Android comes first, and the 4-inch phone is tested apart from isIPHONE, which may be set as
    // well; no flag at all gives 0.
    if (isAndroid) return 1;
    if (isIPAD) return 2;
    if (isIPHONE5) return 1;
    return 0;
}

const char* deviceClassName() {
    return iOSValue<const char*>("iphone4", "iphone5", "ipad");
}

namespace {
bool g_portraitStage = false;

// The visible area for a frame: the host's design width across it, as tall as the frame is at
// that width; a frame wider than the design's shape shows the whole design height, and the
// rest of its width lies beside the visible area.
void setMetricsFor(eng::Size frame, eng::Size hostDesign) {
    frameSize = frame;
    float w = frame.width, h = frame.height;
    float dw = hostDesign.width;
    visibleSize = eng::Size(dw, w > 0 ? std::max(hostDesign.height, h * dw / w) : 0);
    visibleOrigin = eng::Vec2(0, 0);
    visibleCenter = eng::Vec2(visibleOrigin.x + visibleSize.width / 2,
                              visibleOrigin.y + visibleSize.height / 2);
}

// The director frames what it draws around the canvas, and cuts the scene's drawing to it.
void publishCanvas() {
    eng::Director::get().setCanvas(canvasRect());
}

void setCanvas() {
    if (!designResolutionSize) return;
    // The upright stage takes the longer side as its height, so a design recorded as 1136 by 640
    // still counts as 1136 high.
    float h = g_portraitStage ? std::max(designResolutionSize->width, designResolutionSize->height)
                              : designResolutionSize->height;
    // A visible height of 1136 and a design height of 960 give origin y 88; a visible area lower
    // than the design keeps origin 0 and its own height.
    canvasOrigin = eng::Vec2(0, std::max(0.0f, (visibleSize.height - h) / 2));
    canvasSize = eng::Size(visibleSize.width, std::min(visibleSize.height, h));
    canvasCenter = eng::Vec2(canvasOrigin->x + canvasSize->width / 2,
                             canvasOrigin->y + canvasSize->height / 2);
    // Design units per frame pixel: a 640 wide canvas on a 1280 wide frame gives 0.5.
    canvasScaleFactor = frameSize.width > 0 ? canvasSize->width / frameSize.width : 1.0f;
}

const eng::Size kPortraitDesign[3] = {{640, 960}, {640, 1136}, {768, 1024}};
const eng::Size kLandscapeDesign[3] = {{960, 640}, {1136, 640}, {1024, 768}};
}  // namespace

void initScreen(const Platform& p) {
    g_platform = p;
    g_portraitStage = false;
    float w = p.frame.width, h = p.frame.height;
    isOrientationLandscape = h > 0 && w / h > 1.0f;
    isDesktopPlayer = p.target == Target::DesktopPlayer;
    isAndroid = p.target == Target::Android;
    isIPAD = isIPHONE = isIPHONE5 = false;
    if (isDesktopPlayer) {
        if (isOrientationLandscape) {
            isIPAD = eq(w, 2048);
            isIPHONE = eq(w, 960);
            isIPHONE5 = eq(w, 1136) && eq(h, 640);
        } else {
            isIPAD = eq(w, 1536);
            isIPHONE = eq(w, 640);
            isIPHONE5 = eq(w, 640) && eq(h, 1136);
        }
    } else if (!isAndroid) {
        isIPAD = p.target == Target::IPad;
        isIPHONE = p.target == Target::IPhone;
        isIPHONE5 = isIPHONE && eq(isOrientationLandscape ? w : h, 1136);
    }
    // The host fixes its design width by device class and fits the frame's height to it.
    g_hostDesign =
        (isOrientationLandscape ? kLandscapeDesign : kPortraitDesign)[deviceClassIndex()];
    setMetricsFor(p.frame, g_hostDesign);
    designResolutionSize.reset();
    canvasOrigin.reset();
    canvasSize.reset();
    canvasCenter.reset();
    canvasScaleFactor.reset();
    eng::Director::get().setScreen(frameSize, visibleSize, visibleOrigin);
    publishCanvas();
}

void setDesignResolutionSize(float w, float h) {
    designResolutionSize = eng::Size(w, h);
    setCanvas();
    publishCanvas();
}

void useStage(bool portraitStage) {
    portraitStage = portraitStage && isOrientationLandscape;
    if (portraitStage == g_portraitStage) return;
    g_portraitStage = portraitStage;
    eng::Size frame = g_platform.frame;
    if (portraitStage) {
        // The device class's portrait frame, as wide as the frame is tall: the stage is the
        // portrait design, shown at the frame's height.
        eng::Size design = kPortraitDesign[deviceClassIndex()];
        setMetricsFor(eng::Size(frame.height, frame.height * design.height / design.width), design);
    } else {
        setMetricsFor(frame, g_hostDesign);
    }
    setCanvas();
    // The director keeps the real frame; layers made from now on fill the stage.
    eng::Director::get().setScreen(frame, visibleSize, visibleOrigin);
    publishCanvas();
}

bool onPortraitStage() {
    return g_portraitStage;
}

eng::Rect canvasRect() {
    eng::Vec2 o = canvasOriginOr();
    eng::Size s = canvasSizeOr();
    return eng::Rect(o.x, o.y, s.width, s.height);
}

eng::Size canvasSizeOr() {
    return canvasSize ? *canvasSize : visibleSize;
}
eng::Vec2 canvasOriginOr() {
    return canvasOrigin ? *canvasOrigin : visibleOrigin;
}
float canvasScaleFactorOr() {
    return canvasScaleFactor ? *canvasScaleFactor : 1.0f;
}

eng::Rect nodeRect(const eng::Node* n) {
    eng::Vec2 p = n->getPosition();
    eng::Size s = n->getContentSize();
    return eng::Rect(p.x - s.width / 2, p.y - s.height / 2, s.width, s.height);
}

namespace {
// Where the saved picture puts the node: in the middle of a picture of the device's frame
// size, at the frame's resolution.
struct FramePlace {
    int w, h;
    eng::Vec2 at;
    float scale;
};
FramePlace framePlace() {
    int fw = static_cast<int>(std::lround(frameSize.width)),
        fh = static_cast<int>(std::lround(frameSize.height));
    float csf = canvasScaleFactorOr();
    return {fw, fh, eng::Vec2(fw / 2.0f, fh / 2.0f), csf > 0 ? 1.0f / csf : 1.0f};
}

// A picture of the device's frame size for the node, and the node drawn into it (its rows
// fromRow to toRow only, when given).
eng::RenderTexturePtr frameSizePicture() {
    FramePlace p = framePlace();
    return eng::RenderTexture::create(p.w, p.h);
}
void drawAtFrameSize(eng::Node& node, eng::RenderTexture& rt, int fromRow = 0, int toRow = -1) {
    FramePlace p = framePlace();
    // Drawn as if it stood there: the node itself stays as it is on screen.
    rt.drawNodeAt(node, p.at, p.scale, fromRow, toRow);
}
eng::RenderTexturePtr drawAtFrameSize(eng::Node& node) {
    auto rt = frameSizePicture();
    drawAtFrameSize(node, *rt);
    return rt;
}
}  // namespace

eng::Rect savedPictureRect(const eng::Node& node, eng::Rect local) {
    FramePlace p = framePlace();
    eng::Affine placed = node.nodeToParentTransformAt(p.at, p.scale, p.scale);
    eng::Vec2 c[4] = {
        placed.apply({local.minX(), local.minY()}), placed.apply({local.maxX(), local.minY()}),
        placed.apply({local.minX(), local.maxY()}), placed.apply({local.maxX(), local.maxY()})};
    eng::Rect r = eng::boundsOf(c, 4);
    // The picture's rows are counted from its top.
    return eng::Rect(r.minX(), static_cast<float>(p.h) - r.maxY(), r.size.width, r.size.height);
}

std::optional<std::string> saveImageFile(eng::Node* node, const std::string& fileName) {
    if (!node) return std::nullopt;
    auto rt = drawAtFrameSize(*node);
    std::string full = eng::files::writablePath() + fileName;
    if (!rt->saveToPath(full, true)) return std::nullopt;
    eng::trace("save " + eng::logValue(full));
    return full;
}

void saveImageFileLater(eng::Node* node, const std::string& fileName,
                        std::function<void(std::optional<std::string>)> done) {
    if (!node) {
        if (done) done(std::nullopt);
        return;
    }
    // Drawn a few bands a frame (a picture of the tablet's frame takes about a frame's time
    // to draw), from this frame on, then encoded and written on the worker. The node stays
    // as it was meanwhile: a popup's picture.
    struct Drawing {
        eng::NodePtr node;
        eng::RenderTexturePtr rt;
        int row = 0, pump = 0;
        std::string full;
        std::function<void(std::optional<std::string>)> done;
    };
    auto drawing = std::make_shared<Drawing>();
    drawing->node = node->shared_from_this();
    drawing->rt = frameSizePicture();
    drawing->full = eng::files::writablePath() + fileName;
    drawing->done = std::move(done);
    // Answers whether the picture is whole, and then hands it to the worker.
    auto drawSome = [](Drawing& d) {
        constexpr int kRowsAFrame = 2 * eng::Director::kBandRows;
        const int to = d.row + kRowsAFrame;
        drawAtFrameSize(*d.node, *d.rt, d.row, to);
        d.row = to;
        if (d.row < d.rt->getTexture()->height()) return false;
        std::string full = d.full;
        eng::savePictureLater(d.rt->getTexture(), full, true,
                              [full, done = std::move(d.done)](bool ok) {
                                  if (ok) eng::trace("save " + eng::logValue(full));
                                  if (done)
                                      done(ok ? std::optional<std::string>(full) : std::nullopt);
                              });
        d.node.reset();
        d.rt.reset();
        return true;
    };
    if (drawSome(*drawing)) return;
    // A run that ends meanwhile draws the rest at once: the picture is still written.
    drawing->pump = eng::Director::get().addFramePump(
        [drawing, drawSome] {
            if (drawing->rt && drawSome(*drawing))
                eng::Director::get().removeFramePump(drawing->pump);
        },
        [drawing, drawSome] {
            while (drawing->rt && !drawSome(*drawing)) {
            }
        });
}

}  // namespace G
