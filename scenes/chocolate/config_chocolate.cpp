/*
 * Turns the decoration choices kept in G::chocolateAttribute into sprites on a tray. One static
 * table describes the kinds; trayLayout() makes sprite entries from it whose tags encode kind and
 * piece, and areaSprites() computes the same tags to find those sprites again. Showing, hiding and
 * drawing therefore depend on a tray laid out from one of the two lists built here. Picture and
 * icon paths come from the same table.
 */
#include "scenes/chocolate/config_chocolate.h"

#include <cstdio>

#include "art/geometry.h"

namespace config_chocolate {
namespace {

// With a pattern that holds a single %d the surplus b is ignored, as printf formatting permits.
// Results are cut at 127 characters, far more than the table's paths need.
std::string format(const char* pattern, int a, int b = 0) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, a, b);
    return buf;
}

// One tray: the four kinds in layout order, fifteen pieces each, centred on their points.
std::vector<LayoutEntry> trayLayout(double scale) {
    std::vector<LayoutEntry> list;
    const float half = static_cast<float>(geometry::CHOCOLATE_PIECE_SIZE / 2);
    for (const KindRow& k : kinds())
        for (int p = 0; p < PIECES; ++p) {
            const geometry::Point at = geometry::CHOCOLATE_PIECES[static_cast<size_t>(p)];
            LayoutEntry e;
            e.cls = [] { return SpriteLayer::create(); };
            e.image = k.firstImage;
            // Layout places the picture's unscaled centre at (x + half, y + half).
            e.x = static_cast<float>(at.x * scale) - half;
            e.y = static_cast<float>(at.y * scale) - half;
            e.z = k.z;
            // p counts from 0 but pieces from 1, so the shading of piece 7 has tag 60 + 6 = 66.
            // The bases lie 20 apart, which keeps the fifteen tags of one kind clear of the next
            // kind's.
            e.tag = k.tagBase + p;
            e.visible = k.visible;
            if (scale != 1) e.scale = static_cast<float>(scale);
            list.push_back(std::move(e));
        }
    return list;
}

// An attribute value the pictures have, else 0 with a log line (nothing the player chose is
// changed: only the drawing falls back).
int checked(Kind kind, int area, int value) {
    const KindRow& k = row(kind);
    // A piece has at least shape 1, while 0 means "none" for the other kinds. Shading 9, for
    // example, is above the eight items and comes back as 0.
    int lowest = kind == Kind::Shape ? 1 : 0;
    if (value >= lowest && value <= k.items) return value;
    cclog("chocolate area %d: %s %d does not exist; drawn as %s", area, k.name, value,
          kind == Kind::Shape ? "shape 1" : "none");
    return kind == Kind::Shape ? 1 : 0;
}

}  // namespace

const std::array<KindRow, 4>& kinds() {
    // The rows must stay in the order of the Kind enum, because row() uses the enum value as
    // index.
    static const std::array<KindRow, 4> rows = {{
        {Kind::Paper, "paper", _tagFoodPaper, 1, "chocolate/foodpaper/1.png", false, 12,
         "chocolate/foodpaper/%d.png", "chocolate/icons/foodpaper/%d.png", false},
        {Kind::Shape, "shape", _tagFoodShape, 2, "chocolate/foodshape/1.png", true, 8,
         "chocolate/foodshape/%d.png", "chocolate/icons/foodshape/%d.png", false},
        // Colour is laid out after shape at the same z, so a colour covers its shape.
        {Kind::Color, "colour", _tagFoodColor, 2, "chocolate/foodcolor/1/1.png", false, 6,
         "chocolate/foodcolor/%d/%d.png", "chocolate/icons/foodcolor/%d/%d.png", true},
        {Kind::Shading, "shading", _tagFoodShading, 3, "chocolate/foodshading/1/1.png", false, 8,
         "chocolate/foodshading/%d/%d.png", "chocolate/icons/foodshading/%d/%d.png", true},
    }};
    return rows;
}

const KindRow& row(Kind kind) {
    return kinds()[static_cast<size_t>(kind)];
}

AreaPieces piecesOf(int area) {
    // The areas cover pieces 1-3, 4-6, 7-10 and 11-15 without gap or overlap.
    static const std::array<AreaPieces, AREAS> areas = {{{1, 3}, {4, 3}, {7, 4}, {11, 5}}};
    if (area < 1 || area > AREAS) {
        cclog("chocolate: area %d does not exist", area);
        // A count of 0 makes the loop in areaSprites() run zero times, so callers need no check of
        // their own.
        return {1, 0};
    }
    return areas[static_cast<size_t>(area - 1)];
}

int shapeFolder(int shape) {
    return shape < 1 ? 1 : shape;
}

std::string itemImage(Kind kind, int shape, int n) {
    const KindRow& k = row(kind);
    // Colour 3 on shape 0 gives chocolate/foodcolor/1/3.png; for paper and shape the shape
    // argument has no effect.
    return k.byShape ? format(k.image, shapeFolder(shape), n) : format(k.image, n);
}

std::string itemIcon(Kind kind, int shape, int n) {
    const KindRow& k = row(kind);
    return k.byShape ? format(k.icon, shapeFolder(shape), n) : format(k.icon, n);
}

const std::vector<LayoutEntry>& chocolate() {
    static const std::vector<LayoutEntry> list = trayLayout(1);
    return list;
}

const std::vector<LayoutEntry>& chocolatescene_show() {
    static const std::vector<LayoutEntry> list = trayLayout(geometry::SHOW_CHOCOLATE_SCALE);
    return list;
}

std::vector<SpriteLayerPtr> areaSprites(const Layer& tray, Kind kind, int area) {
    std::vector<SpriteLayerPtr> out;
    AreaPieces a = piecesOf(area);
    for (int p = a.first; p < a.first + a.count; ++p) {
        // Undoes the offset of trayLayout(): shading in area 3 covers pieces 7 to 10, hence tags
        // 66 to 69. A missing sprite is logged and skipped, and the rest are still returned.
        int tag = row(kind).tagBase + p - 1;
        if (auto s = std::dynamic_pointer_cast<SpriteLayer>(tray.getChildByTag(tag)))
            out.push_back(s);
        else
            cclog("chocolate: the tray has no sprite %d", tag);
    }
    return out;
}

void showOnArea(const Layer& tray, Kind kind, int area, const std::string& image) {
    for (auto& s : areaSprites(tray, kind, area)) {
        s->setSprite(image);
        s->setVisible(true);
    }
}

void hideOnArea(const Layer& tray, Kind kind, int area) {
    for (auto& s : areaSprites(tray, kind, area)) s->setVisible(false);
}

// Paper, colour and shading at 0 are not hidden here, so the tray must be freshly laid out, when
// those sprites are still invisible.
void drawChocolates(const Layer& tray) {
    for (int a = 1; a <= AREAS; ++a) {
        const G::ChocolateArea& at = G::chocolateAttribute[a];
        int paper = checked(Kind::Paper, a, at.paper);
        int shape = checked(Kind::Shape, a, at.shape);
        int color = checked(Kind::Color, a, at.color);
        int shading = checked(Kind::Shading, a, at.shading);
        if (paper != 0) showOnArea(tray, Kind::Paper, a, itemImage(Kind::Paper, shape, paper));
        // Shape and colour replace each other. Shape 3 with colour 2 hides the shape sprites and
        // shows foodcolor/3/2.png, which already has the shape's outline folder in its path.
        if (color == 0) {
            showOnArea(tray, Kind::Shape, a, itemImage(Kind::Shape, shape, shape));
        } else {
            hideOnArea(tray, Kind::Shape, a);
            showOnArea(tray, Kind::Color, a, itemImage(Kind::Color, shape, color));
        }
        if (shading != 0)
            showOnArea(tray, Kind::Shading, a, itemImage(Kind::Shading, shape, shading));
    }
}

void clearUpChocolate() {
    G::chocolateAttribute.clearUpChocolate();
}

}  // namespace config_chocolate
