/*
 * Turns the path of a picture into a drawn card of fitting size. roomPicturePlaceholder turns away
 * paths outside the room folders, hands back the live card for a path if there is one, and
 * otherwise lets placeholderSize choose the size and drawCard paint the pixels. A static map
 * remembers the cards weakly, so the textures live only as long as something else holds them.
 */
#include "shell/picture_placeholder.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "art/dress_kinds.h"
#include "art/palette.h"
#include "art/picture_sizes.h"
#include "engine/files.h"
#include "engine/picture_header.h"

namespace G {
namespace {

const char* const kRoomFolders[] = {"backgrounds/", "spa/", "makeup/", "dress/", "chocolate/"};

bool isRoomPicture(const std::string& path) {
    // rfind from position 0 tests only the start: spa/a.png passes, ui/spa/a.png does not.
    for (const char* f : kRoomFolders)
        if (path.rfind(f, 0) == 0) return true;
    return false;
}

// '*' matches any run of characters but '/'.
bool matches(const char* pattern, const char* text) {
    if (*pattern == '\0') return *text == '\0';
    if (*pattern == '*') {
        for (const char* t = text;; ++t) {
            if (matches(pattern + 1, t)) return true;
            if (*t == '\0' || *t == '/') return false;
        }
    }
    // At the end of the text the characters differ, so the recursion never reads past it.
    return *pattern == *text && matches(pattern + 1, text + 1);
}

uint32_t argb(palette::Rgb c, double alpha) {
    auto byte = [](double v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    };
    return byte(alpha) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// A cream card with round corners and a soft chocolate edge, smoothed at every border.
eng::TexturePtr drawCard(int w, int h) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    const double side = std::min(w, h);
    // A 100 by 200 card gets radius 12 and edge 3.5; the limits take over for very small and very
    // large cards.
    const double radius = std::clamp(side * 0.12, 3.0, 28.0);
    const double edge = std::clamp(side * 0.035, 1.5, 6.0);
    const palette::Rgb cream = palette::CREAM, choc = palette::CHOC_LIGHT;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distance from the card's border, negative inside (a rounded rectangle).
            const double cx = std::abs(x + 0.5 - w / 2.0) - (w / 2.0 - radius);
            const double cy = std::abs(y + 0.5 - h / 2.0) - (h / 2.0 - radius);
            // On a 100 by 100 card the pixel at 0, 50 has cx 11.5 and cy -37.5, so out is -0.5:
            // just inside, fully covered and wholly edge colour.
            const double out = std::hypot(std::max(cx, 0.0), std::max(cy, 0.0)) +
                               std::min(std::max(cx, cy), 0.0) - radius;
            const double cover = std::clamp(0.5 - out, 0.0, 1.0);
            const double inner = std::clamp(0.5 - (out + edge), 0.0, 1.0);
            const palette::Rgb c = palette::mix(choc, cream, inner);
            px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                argb(c, cover);
        }
    return std::make_shared<eng::Texture>(w, h, std::move(px));
}

eng::Size sizeOf(const geometry::Rect& r) {
    return eng::Size(static_cast<float>(r.w), static_cast<float>(r.h));
}

}  // namespace

eng::Size placeholderSize(const std::string& path) {
    std::string full = eng::files::fullPathForFilename(path);
    // A header side of zero or above the limit is passed over, and the path patterns decide
    // instead.
    if (!full.empty())
        if (auto s = eng::readPictureSize(full); s && s->width > 0 && s->height > 0 &&
                                                 s->width <= eng::MAX_ASSET_PICTURE_SIDE &&
                                                 s->height <= eng::MAX_ASSET_PICTURE_SIDE)
            return eng::Size(static_cast<float>(s->width), static_cast<float>(s->height));
    auto garment = [&](const dress_kinds::Kind& k) {
        return matches(("dress/" + std::string(k.folder) + "/*.png").c_str(), path.c_str());
    };
    for (const auto& k : dress_kinds::BENCH)
        if (garment(k)) return sizeOf(k.canvas);
    if (garment(dress_kinds::HAIRS)) return sizeOf(dress_kinds::HAIRS.canvas);
    for (const auto& kind : geometry::PICTURE_KINDS)
        if (matches(kind.pattern, path.c_str()))
            return eng::Size(static_cast<float>(kind.w), static_cast<float>(kind.h));
    return eng::Size(static_cast<float>(geometry::ICON_SIDE),
                     static_cast<float>(geometry::ICON_SIDE));
}

eng::TexturePtr roomPicturePlaceholder(const std::string& path) {
    if (!isRoomPicture(path)) return nullptr;
    // One card a picture while anything shows it.
    static std::unordered_map<std::string, std::weak_ptr<eng::Texture>> made;
    // An entry that is new or whose card has been released locks to null, and the card is drawn
    // again.
    if (auto t = made[path].lock()) return t;
    eng::Size s = placeholderSize(path);
    // A side that rounds to 0 still gets one pixel.
    auto t = drawCard(std::max(1, static_cast<int>(std::lround(s.width))),
                      std::max(1, static_cast<int>(std::lround(s.height))));
    t->path = path;
    made[path] = t;
    return t;
}

}  // namespace G
