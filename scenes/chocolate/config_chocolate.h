// The box of chocolates: fifteen pieces in four areas that are decorated together, four
// stacked sprites per piece (paper, shape, colour, shading), the items of each kind with
// their pictures and sidebar icons, the two layouts of the tray (the kitchen's at full size,
// the show's small) and the routine that draws a laid-out tray from the play state.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "shell/common.h"
#include "ui/layer.h"
#include "ui/sprite_layer.h"

namespace config_chocolate {

constexpr int _tagFoodPaper = 80, _tagFoodShape = 40, _tagFoodColor = 20, _tagFoodShading = 60;
constexpr int PIECES = 15, AREAS = 4;

enum class Kind { Paper, Shape, Color, Shading };

// One kind of sprite of every piece, and its items.
struct KindRow {
    Kind kind;
    const char* name;
    int tagBase;
    int z;
    const char* firstImage;  // the picture laid out
    bool visible;            // shown when laid out
    int items;               // item numbers run from 1 to this
    // Pictures of item n; colour and shading take the shape folder first ("%d/%d").
    const char* image;
    const char* icon;
    bool byShape;  // the pictures lie in the folder of the area's shape
};
// In layout order: paper, shape, colour, shading.
const std::array<KindRow, 4>& kinds();
const KindRow& row(Kind kind);

// The pieces of an area: the first piece (from 1) and how many.
struct AreaPieces {
    int first, count;
};
// Area 1 to 4; anything else is logged and gives no pieces.
AreaPieces piecesOf(int area);

// The folder of colour and shading pictures for a shape: 0 (nothing chosen) counts as 1.
int shapeFolder(int shape);
// The picture of item n of a kind, on a piece of the given shape.
std::string itemImage(Kind kind, int shape, int n);
// Its icon in the sidebar.
std::string itemIcon(Kind kind, int shape, int n);

// The kitchen's tray at full size, and the show's at scale 0.4: 60 sprite entries each, the
// fifteen papers first, then the shapes, the colours and the shadings.
const std::vector<LayoutEntry>& chocolate();
const std::vector<LayoutEntry>& chocolatescene_show();

// The sprites of one kind on the pieces of an area, found by tag in a laid-out tray.
std::vector<SpriteLayerPtr> areaSprites(const Layer& tray, Kind kind, int area);
// Shows the picture on every sprite of that kind in the area.
void showOnArea(const Layer& tray, Kind kind, int area, const std::string& image);
void hideOnArea(const Layer& tray, Kind kind, int area);

// Draws every area's attributes of G::chocolateAttribute onto a freshly laid-out tray; a kind
// at 0 keeps its sprites as laid out. Changes no attribute.
void drawChocolates(const Layer& tray);
// Every area back to a plain piece of the first shape.
void clearUpChocolate();

}  // namespace config_chocolate
