// Screen metrics, device classes and the canvas: the visible rectangle cut to the
// design height. Computed once from the platform at start.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/math.h"
#include "engine/node.h"

namespace G {

enum class Target { DesktopPlayer, IPhone, IPad, Android };

// What the host reports: the target and the frame in pixels.
struct Platform {
    Target target = Target::DesktopPlayer;
    eng::Size frame{640, 1136};
};

// Computes every metric but the canvas (the shared module's initialisation).
void initScreen(const Platform& p);
const Platform& platform();
// The host's design resolution for a frame: what the visible size derives from.
eng::Size hostDesignSize();

extern eng::Size visibleSize;
extern eng::Vec2 visibleOrigin;
extern eng::Vec2 visibleCenter;
extern eng::Size frameSize;
extern bool isOrientationLandscape;
extern bool isDesktopPlayer;
extern bool isAndroid;
extern bool isIPAD;
extern bool isIPHONE;
extern bool isIPHONE5;
extern std::optional<eng::Size> designResolutionSize;
extern std::optional<eng::Vec2> canvasOrigin;
extern std::optional<eng::Size> canvasSize;
extern std::optional<eng::Vec2> canvasCenter;
extern std::optional<float> canvasScaleFactor;

// Whether the platform has a back key: Android's, and the desktop player's Escape.
bool hasBackKey();

// Index of the device class: 0 the 3.5-inch phone, 1 the 4-inch phone, 2 the tablet
// (Android always 1).
int deviceClassIndex();

// One of three values by device class (3.5-inch, 4-inch, tablet).
template <class T>
T iOSValue(T phone35, T phone4, T tablet) {
    switch (deviceClassIndex()) {
        case 2:
            return tablet;
        case 1:
            return phone4;
        default:
            return phone35;
    }
}
// One of two values: phone or tablet (Android: the phone value).
template <class T>
T iOSValue2(T phone, T tablet) {
    return (!isAndroid && isIPAD) ? tablet : phone;
}
inline std::string iOSValue(const char* a, const char* b, const char* c) {
    return iOSValue<std::string>(a, b, c);
}
inline std::string iOSValue2(const char* a, const char* b) {
    return iOSValue2<std::string>(a, b);
}

// Records the design size and derives the canvas from it.
void setDesignResolutionSize(float w, float h);
// The canvas values, or the visible area before the design size is set.
eng::Size canvasSizeOr();
eng::Vec2 canvasOriginOr();
float canvasScaleFactorOr();

// The portrait stage: a scene laid out for a portrait screen shows in a landscape frame as its
// portrait layout, scaled to the frame's height and centred, the sides left to the scene's
// backdrop. While such a scene is built and while it runs, the metrics above are those of the
// device class's portrait frame (its design size, as wide in pixels as the frame is tall; the
// orientation flag stays landscape). In a portrait frame both stages are the frame itself.
void useStage(bool portraitStage);
bool onPortraitStage();
// The canvas as a world rectangle (the visible area before the design size is set): what a
// scene made now is laid out on, and what the frame shows whole, whatever its shape.
eng::Rect canvasRect();

// Rectangle of a node positioned by its centre (scale ignored).
eng::Rect nodeRect(const eng::Node* node);
// Renders the node at full frame resolution into a JPEG in the writable folder; the
// file's full path, or nothing when saving failed.
std::optional<std::string> saveImageFile(eng::Node* node, const std::string& fileName);
// The same, drawn now and encoded and written on the worker thread; done runs on the game's
// thread once the file is written whole (its full path), or could not be (nothing).
void saveImageFileLater(eng::Node* node, const std::string& fileName,
                        std::function<void(std::optional<std::string>)> done);

// Where a rectangle of the node (in its own coordinates) lands in the picture saveImageFile
// makes of it, in the picture's pixels from its top left.
eng::Rect savedPictureRect(const eng::Node& node, eng::Rect local);

const char* deviceClassName();

}  // namespace G
