// Where things sit on the game's pictures: one table shared by the art generator, which draws
// the pictures around these numbers, and by the scenes, which place the pictures by them.
//
// Units are design units (1 pixel of a picture = 1 design unit). Unless a name says otherwise a
// point or rectangle is measured from the LOWER-LEFT corner of its picture, y pointing up, and a
// Rect is {x, y, width, height} with (x, y) its lower-left corner. Tables indexed by device class
// use the order {3.5-inch phone, 4-inch phone, tablet}, the order of __G__iOSValue.
#pragma once

#include <array>

namespace geometry {

struct Point {
    double x, y;
};

struct Rect {
    double x, y, w, h;
    constexpr Point center() const { return {x + w / 2, y + h / 2}; }
    constexpr bool contains(Point p) const {
        return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
    }
};

template <typename T>
using PerDevice = std::array<T, 3>;

inline constexpr PerDevice<Point> DESIGN_SIZE_PORTRAIT = {{{640, 960}, {640, 1136}, {768, 1024}}};
inline constexpr PerDevice<Point> DESIGN_SIZE_LANDSCAPE = {{{960, 640}, {1136, 640}, {1024, 768}}};

// ---------------------------------------------------------------------------------------------
// The face: "spa/model/model-%d.png" and "spa/model/spa-skin-color-%d.png" (480 x 640) and every
// face overlay. All four ladies share these landmarks; their faces differ only in colours and
// small details. Coordinates are face-picture units from its lower-left corner.

inline constexpr Rect FACE_PICTURE = {0, 0, 480, 640};
inline constexpr Point FACE_HEAD_CENTER = {240, 390};
inline constexpr double FACE_HALF_WIDTH = 150;  // half the face's width at the cheekbones
inline constexpr Point FACE_FOREHEAD_TOP = {240, 580};
inline constexpr Point FACE_CHIN = {240, 212};
inline constexpr Point FACE_EYE_LEFT = {170, 365};  // "left" = on the left of the picture
inline constexpr Point FACE_EYE_RIGHT = {310, 365};
inline constexpr double FACE_EYE_RX = 40;  // half width of an eye opening
inline constexpr double FACE_EYE_RY = 27;  // half height of an eye opening
inline constexpr Point FACE_BROW_LEFT = {168, 425};
inline constexpr Point FACE_BROW_RIGHT = {312, 425};
inline constexpr double FACE_BROW_HALF_WIDTH = 46;
inline constexpr Point FACE_NOSE = {240, 318};
inline constexpr Point FACE_MOUTH = {240, 262};
inline constexpr double FACE_MOUTH_HALF_WIDTH = 36;
inline constexpr Point FACE_CHEEK_LEFT = {150, 303};
inline constexpr Point FACE_CHEEK_RIGHT = {330, 303};
inline constexpr Point FACE_EAR_LOBE_LEFT = {88, 330};
inline constexpr Point FACE_EAR_LOBE_RIGHT = {392, 330};

// Overlay pictures and where their lower-left corner goes on the face picture. Every picture of
// one kind (all 16 eyeshadow colours, say) has exactly this size, so swapping the picture of a
// scratch layer or a sprite keeps it in place.
inline constexpr Rect FACE_EYES = {
    116, 326, 248, 78};  // eye white, pupils, closed and half-closed eyes, lid cream
inline constexpr Rect FACE_EYELINE = {
    112, 350, 256, 62};  // "spa/model/eyeline.png", "dress/model/eyeline.png", eyeliner colours
inline constexpr Rect FACE_EYELASH = {108, 352, 264,
                                      72};  // "spa/model/eyelash.png" and the eyelash colours
inline constexpr Rect FACE_EYESHADOW = {118, 362, 244,
                                        60};  // eyeshadow colours and "makeup/eyeshadow/star.png"
inline constexpr Rect FACE_EYEBROW = {112, 405, 256, 40};  // "makeup/eyebrow/%d.png"
inline constexpr Rect FACE_STRAY_EYEBROW = {
    100, 390, 280, 70};  // "spa/model/eyebrow%d.png"; hairs lie within y 398..448
inline constexpr Rect FACE_DARK_CIRCLE_LEFT = {126, 316, 88, 36};
inline constexpr Rect FACE_DARK_CIRCLE_RIGHT = {266, 316, 88, 36};
inline constexpr Rect FACE_EYEMASK_LEFT = {115, 310, 110,
                                           110};  // cucumber slice, centred on the eye
inline constexpr Rect FACE_EYEMASK_RIGHT = {255, 310, 110, 110};
inline constexpr Rect FACE_SKIN_AREA = {90, 204, 300, 382};  // dirt, foam, scrub, facial mask
inline constexpr Rect FACE_ACNE = {100, 214, 280, 362};
inline constexpr Rect FACE_FRECKLES = {128, 278, 224, 72};
inline constexpr Rect FACE_WATER = {86, 196, 308, 404};
inline constexpr Rect FACE_TOWEL = {40, 440, 400,
                                    200};           // "spa/model/spa-towel.png", wraps the hair
inline constexpr Rect FACE_BRA = {16, 0, 448, 96};  // "spa/model/spa-bra.png", wraps the bust
inline constexpr Rect FACE_BLUSHER = {96, 268, 288,
                                      72};  // blusher colours and "makeup/blusher/starry/star.png"
inline constexpr Rect FACE_LIPS = {194, 238, 92,
                                   48};  // lipsticks and "makeup/lipstick/starry/star.png"
inline constexpr Rect FACE_HAIR = {0, 0, 480,
                                   640};  // "makeup/hair/%d.png" covers the whole face picture
inline constexpr Rect FACE_EARRINGS = {48, 196, 384, 144};
inline constexpr Rect FACE_HEADWEAR = {50, 470, 380, 170};

// Spa scene: the model layer is scaled by SPA_MODEL_SCALE and placed so that the face picture's
// lower-left corner lands on SPA_MODEL_ORIGIN (scene coordinates, from the canvas origin):
// scene point = SPA_MODEL_ORIGIN + SPA_MODEL_SCALE * face point.
inline constexpr PerDevice<double> SPA_MODEL_SCALE = {1.2, 1.4, 1.3};
inline constexpr PerDevice<Point> SPA_MODEL_ORIGIN = {
    {{52, 182}, {4, 149}, {93, 188}}};  // the tablet's face ends below the screen top
// The spa's own hit areas (scene coordinates), kept here so that the art can be checked
// against them; the eyebrow band is as high as the stray-eyebrow picture plus 10.
inline constexpr PerDevice<Rect> SPA_EYE_AREA_LEFT = {
    {{140, 510, 200, 200}, {140, 560, 200, 200}, {210, 552.5, 200, 200}}};
inline constexpr PerDevice<Rect> SPA_EYE_AREA_RIGHT = {
    {{340, 510, 200, 200}, {340, 560, 200, 200}, {400, 552.5, 200, 200}}};
inline constexpr PerDevice<Point> SPA_BROW_BAND_ORIGIN = {{{115, 650}, {115, 700}, {180, 695.5}}};
inline constexpr double SPA_BROW_BAND_WIDTH = 430;

// Makeup scene: the model holder (anchored at its lower-left corner) is scaled and placed so
// that the face picture's lower-left corner lands here; the makeup layer sits at (0, 0) in it.
inline constexpr PerDevice<double> MAKEUP_HOLDER_SCALE = {1, 1.3, 1.2};
inline constexpr PerDevice<Point> MAKEUP_HOLDER_ORIGIN = {{{60, 300}, {-12, 300}, {56, 250}}};

// ---------------------------------------------------------------------------------------------
// The lady figure: "dress/model/model-%d.png" (340 x 660) and every garment slot, in figure
// units from the body picture's lower-left corner. The body's face is the face picture scaled
// by FIGURE_FACE_SCALE and turned FIGURE_FACE_ROTATION degrees clockwise about its centre,
// with the face picture's centre at FIGURE_FACE_CENTER: that is where the makeup layer goes.

inline constexpr Rect FIGURE_PICTURE = {0, 0, 340, 660};
inline constexpr double FIGURE_FACE_SCALE = 0.23;
inline constexpr double FIGURE_FACE_ROTATION = 2;  // degrees, clockwise
inline constexpr Point FIGURE_FACE_CENTER = {169.5, 529};
inline constexpr double FIGURE_FACE_COS = 0.99939082701909573;  // cos 2 degrees
inline constexpr double FIGURE_FACE_SIN = 0.03489949670250097;  // sin 2 degrees

// A face-picture point to the figure point it covers.
constexpr Point faceToFigure(Point p) {
    const double dx = p.x - FACE_PICTURE.w / 2, dy = p.y - FACE_PICTURE.h / 2;
    return {
        FIGURE_FACE_CENTER.x + FIGURE_FACE_SCALE * (dx * FIGURE_FACE_COS + dy * FIGURE_FACE_SIN),
        FIGURE_FACE_CENTER.y + FIGURE_FACE_SCALE * (-dx * FIGURE_FACE_SIN + dy * FIGURE_FACE_COS)};
}
// Where the face picture's lower-left corner lands (for a layer anchored at that corner and
// rotated about it).
inline constexpr Point FIGURE_FACE_ORIGIN = faceToFigure({0, 0});
// Centres of the figure's default eyeline "dress/model/eyeline.png" and of its pupils
// "makeup/pupil/%d.png"; both are face-size pictures shown at FIGURE_FACE_SCALE and turned
// FIGURE_FACE_ROTATION degrees, as the makeup layer is.
inline constexpr Point FIGURE_EYELINE_CENTER = faceToFigure(FACE_EYELINE.center());
inline constexpr Point FIGURE_PUPIL_CENTER = faceToFigure(FACE_EYES.center());

// Body landmarks ("left" = on the left of the picture).
inline constexpr Point FIGURE_NECK = {170, 478};
inline constexpr Point FIGURE_SHOULDER_LEFT = {114, 466};
inline constexpr Point FIGURE_SHOULDER_RIGHT = {226, 466};
inline constexpr double FIGURE_BUST_Y = 430;
inline constexpr double FIGURE_WAIST_Y = 376;
inline constexpr double FIGURE_WAIST_HALF_WIDTH = 33;
inline constexpr double FIGURE_HIP_Y = 334;
inline constexpr double FIGURE_HIP_HALF_WIDTH = 48;
inline constexpr double FIGURE_CROTCH_Y = 314;
inline constexpr Point FIGURE_KNEE_LEFT = {147, 178};
inline constexpr Point FIGURE_KNEE_RIGHT = {193, 178};
inline constexpr Point FIGURE_ANKLE_LEFT = {152, 44};
inline constexpr Point FIGURE_ANKLE_RIGHT = {188, 44};
inline constexpr Point FIGURE_ELBOW_LEFT = {94, 398};  // the arms bend a little outwards here
inline constexpr Point FIGURE_ELBOW_RIGHT = {246, 398};
inline constexpr Point FIGURE_WRIST_LEFT = {90, 330};
inline constexpr Point FIGURE_WRIST_RIGHT = {250, 330};
inline constexpr Point FIGURE_HAND_LEFT = {86, 310};
inline constexpr Point FIGURE_HAND_RIGHT = {254, 310};
inline constexpr double FIGURE_SOLE_Y = 8;

// Slot canvases: every picture of a slot has this size and is shown centred on the rectangle's
// centre (sprite replacement keeps the position).
inline constexpr Rect FIGURE_TOP = {56, 288, 228, 210};
inline constexpr Rect FIGURE_BOTTOM = {76, 16, 188, 376};
inline constexpr Rect FIGURE_DRESS = {52, 16, 236, 482};
inline constexpr Rect FIGURE_COAT = {46, 140, 248, 364};
inline constexpr Rect FIGURE_SHOES = {108, 0, 124, 64};
inline constexpr Rect FIGURE_NECKLACE = {126, 396, 88, 94};
inline constexpr Rect FIGURE_BRACELET = {70, 312, 40, 36};
inline constexpr Rect FIGURE_BAG = {212, 150, 124, 176};
inline constexpr Rect FIGURE_HAIR = {64, 290, 212, 370};
inline constexpr Rect FIGURE_EARRING = {118, 492, 104, 48};
inline constexpr Rect FIGURE_HEADWEAR = {92, 556, 156, 104};
inline constexpr Rect FIGURE_CAP = {92, 552, 156, 108};
inline constexpr Rect FIGURE_FINGERS = {66, 284, 208, 56};
inline constexpr Rect FIGURE_DEFAULT_EYEBROW = {134, 540, 72,
                                                24};  // "dress/model/%d.png", drawn at figure size

inline constexpr PerDevice<double> FIGURE_SCALE = {0.85, 1, 0.92};
// Scene points where the figure's centre goes (figure anchored at its centre, scaled).
inline constexpr PerDevice<Point> DRESS_FIGURE_CENTER = {{{250, 540}, {250, 590}, {300, 560}}};
inline constexpr PerDevice<Point> SHOW_FIGURE_CENTER = {{{390, 380}, {390, 430}, {460, 400}}};

// ---------------------------------------------------------------------------------------------
// The chocolate tray. Pieces are numbered 1 to 15 (index 0 to 14); every piece picture
// (paper, shape, colour, shading) is CHOCOLATE_PIECE_SIZE square and centred on the piece's
// point. Tray coordinates are measured from the tray layer's lower-left corner. On a phone the
// whole box stays left of the sidebar's panel (224 wide at the right edge), so every piece
// being decorated shows while its list is open.

inline constexpr double CHOCOLATE_PIECE_SIZE = 68;
inline constexpr Rect CHOCOLATE_BOX = {0, 0, 376, 412};  // the box drawn on the kitchen background
inline constexpr double CHOCOLATE_BOX_RIM = 14;  // the box's rim, drawn outside CHOCOLATE_BOX
inline constexpr std::array<Point, 15> CHOCOLATE_PIECES = {{
    {56, 356},
    {188, 356},
    {320, 356},  // area 1
    {56, 256},
    {188, 256},
    {320, 256},  // area 2
    {44, 156},
    {140, 156},
    {236, 156},
    {332, 156},  // area 3
    {40, 56},
    {114, 56},
    {188, 56},
    {262, 56},
    {336, 56},  // area 4
}};
// Area highlights "chocolate/2.png" and area buttons "chocolate/button/*.png" are centred here,
// one row of the box each.
inline constexpr std::array<Point, 4> CHOCOLATE_AREA_CENTER = {
    {{188, 356}, {188, 256}, {188, 156}, {188, 56}}};
inline constexpr Point CHOCOLATE_HIGHLIGHT_SIZE = {368, 92};
inline constexpr Point CHOCOLATE_AREA_BUTTON_SIZE = {412, 88};
// The number badge of every area button: its centre, x from the tray's left edge and y above its
// row's centre line, on the box's left rim, clear of the row's first piece and its paper cup.
inline constexpr Point CHOCOLATE_AREA_BADGE = {-2, 28};
inline constexpr double CHOCOLATE_AREA_BADGE_RADIUS = 14;
// Scene point of the kitchen tray's lower-left corner: between the bench's panel and the menu,
// clear of the sidebar's panel.
inline constexpr PerDevice<Point> CHOCOLATE_TRAY_ORIGIN = {{{20, 282}, {20, 430}, {84, 340}}};
// The show's tray: pieces at scale 0.4, at 0.4 times the kitchen positions, on a box drawn on
// stage 1 with its lower-left corner at SHOW_TRAY_ORIGIN (scene coordinates).
inline constexpr double SHOW_CHOCOLATE_SCALE = 0.4;
inline constexpr PerDevice<Point> SHOW_TRAY_ORIGIN = {{{22, 120}, {22, 140}, {30, 130}}};
constexpr Point showChocolatePiece(int index) {
    return {CHOCOLATE_PIECES[index].x * SHOW_CHOCOLATE_SCALE,
            CHOCOLATE_PIECES[index].y * SHOW_CHOCOLATE_SCALE};
}

// ---------------------------------------------------------------------------------------------
// Bench tool points: the working tip of each tool picture, from its lower-left corner.

struct ToolPoint {
    const char* path;  // picture; "%d" is a number from first to last
    int first, last;
    Point point;
};

inline constexpr std::array<ToolPoint, 22> TOOL_POINTS = {{
    {"spa/tools/1.png", 0, 0, {58, 1264}},   // shower head
    {"spa/tools/1b.png", 0, 0, {58, 1264}},  // shower while held
    {"spa/tools/3a.png", 0, 0, {17, 154}},   // scrub brush bristles
    {"spa/tools/3b.png", 0, 0, {17, 154}},   // scrub brush with scrub, held
    {"spa/tools/4b.png", 0, 0, {20, 158}},   // pimple tool loop
    {"spa/tools/8a.png", 0, 0, {26, 160}},   // forceps tips
    {"spa/tools/8b.png", 0, 0, {26, 160}},   // forceps tips, closed
    {"spa/tools/5b.png", 0, 0, {16, 171}},   // mask brush
    {"makeup/eyebrow/tool/1/%d.png", 1, 16, {3, 130}},
    {"makeup/eyeshadow/tool/1.png", 0, 0, {12, 109}},
    {"makeup/eyeshadow/tool/4.png", 0, 0, {15, 121}},
    {"makeup/eyeline/tool/1/%d.png", 1, 16, {17, 178}},
    {"makeup/eyelash/tool/1/%d.png", 1, 16, {15, 175}},
    {"makeup/blusher/normal/tool/1.png", 0, 0, {33, 123}},
    {"makeup/blusher/starry/5.png", 0, 0, {28, 124}},
    {"makeup/lipstick/normal/tools/single/%d.png", 1, 12, {23, 174}},
    {"makeup/lipstick/normal/tools/multiple/%d.png", 1, 12, {23, 173}},
    {"makeup/lipstick/starry/13a.png", 0, 0, {25, 160}},
    // Points where the spa fixes its particle effects on a tool.
    {"spa/tools/1.png", 0, 0, {40, 1280}},  // shower spray
    {"spa/tools/1b.png", 0, 0, {40, 1280}},
    {"spa/tools/4.png", 0, 0, {110, 200}},  // steamer nozzle
    {"spa/tools/16a.png", 0, 0, {40, 40}},  // powder sponge (its centre area)
}};

// ---------------------------------------------------------------------------------------------
// Loading scene: centre of the bar frame "loadings/ZOR/<orientation>/2.png" (scene coordinates).
inline constexpr PerDevice<Point> LOADING_BAR_PORTRAIT = {{{320, 150}, {320, 170}, {384, 160}}};
inline constexpr PerDevice<Point> LOADING_BAR_LANDSCAPE = {{{480, 96}, {568, 96}, {512, 110}}};

// Home scene: where the centre of each lady picture "home/N-N.png" (ladies 1 to 4) and of the
// title come to rest after sliding in. Lady 1 slides 1380 right and 30 back, lady 2 1100 right
// and 30 back, lady 3 870 left and 10 back, lady 4 1340 left and 10 back; the title moves 60 left
// and 1060 down, then 50 up: a start point is the rest point less its slide. The ladies stand
// on the street at HOME_LADY_SHOWN_SCALE (smaller where the screen is short for its width), so
// that the shop sign HOME_SIGN_CENTER shows between their hair and the title.
inline constexpr std::array<PerDevice<Point>, 4> HOME_LADY_CENTER = {{
    {{{250, 288}, {250, 357}, {300, 306}}},
    {{{118, 304}, {118, 377}, {150, 323}}},
    {{{522, 304}, {522, 377}, {620, 323}}},
    {{{390, 314}, {390, 389}, {462, 333}}},
}};
inline constexpr PerDevice<double> HOME_LADY_SHOWN_SCALE = {0.8, 1, 0.85};
// The top of every home lady's hair above the centre of her picture, at scale 1.
inline constexpr double HOME_LADY_HAIR_TOP = 315;
// Each home picture shows the part HOME_LADY_VIEW of the figure (figure units) at HOME_LADY_SCALE.
inline constexpr Rect HOME_LADY_VIEW = {30, 0, 280, 630};
inline constexpr double HOME_LADY_SCALE = 1.1;
inline constexpr PerDevice<Point> HOME_TITLE_CENTER = {{{320, 730}, {320, 880}, {384, 780}}};
// Centre of the chocolate shop's sign on the home background, above the ladies' hair.
inline constexpr PerDevice<Point> HOME_SIGN_CENTER = {{{320, 594}, {320, 732}, {384, 630}}};

// Map scene: centres of the place pictures and of their buttons, in the order spa, makeup,
// dress-up, chocolate room (kitchen), chocolate shop (stage 1), street (stage 2), competition
// (stage 3). The buttons, in the same order, are "map/button/spa.png", "makeup.png",
// "dressup.png", "competition.png", "chocolateroom.png", "chocolateshop.png", "shop.png".
inline constexpr std::array<PerDevice<Point>, 7> MAP_PLACE_CENTER = {{
    {{{160, 760}, {160, 900}, {190, 820}}},
    {{{480, 770}, {480, 910}, {580, 830}}},
    {{{160, 520}, {160, 630}, {190, 580}}},
    {{{480, 530}, {480, 640}, {580, 590}}},
    {{{160, 290}, {160, 370}, {190, 340}}},
    {{{480, 300}, {480, 380}, {580, 350}}},
    {{{320, 150}, {320, 170}, {384, 160}}},
}};
// Every place picture "map/<place>.png" is MAP_PLACE_PICTURE; the house stands on a line
// MAP_PLACE_GROUND above its bottom edge, the lower part behind its button.
inline constexpr Point MAP_PLACE_PICTURE = {300, 250};
inline constexpr double MAP_PLACE_GROUND = 50;
// The town's idle life: a small picture on a place picture that moves now and then while the
// map waits. A puff "map/idle/puff.png" rises from a chimney or a vent (its bottom middle at the
// point), a flag "map/idle/flag.png" waves from the top of its pole (its top left at the point),
// a star "map/idle/star.png" twinkles (its middle at the point). Points in place-picture units
// from its lower left.
enum class MapOrnamentKind { Puff, Flag, Star };
struct MapOrnament {
    int place;  // 0 to 6, in the order of MAP_PLACE_CENTER
    MapOrnamentKind kind;
    Point at;
};
inline constexpr std::array<MapOrnament, 6> MAP_ORNAMENTS = {{
    {3, MapOrnamentKind::Puff, {222, 226}},  // the kitchen's chimney
    {2, MapOrnamentKind::Flag, {228, 238}},  // the dress-up boutique's pole
    {0, MapOrnamentKind::Puff, {228, 206}},  // the spa's steam vent
    {6, MapOrnamentKind::Flag, {152, 244}},  // the competition's pole
    {5, MapOrnamentKind::Star, {150, 196}},  // over the street's stage
    {6, MapOrnamentKind::Star, {150, 132}},  // on the competition's trophy
}};
inline constexpr double MAP_BUTTON_DROP = 98;  // a button sits this far below its place's centre
constexpr Point mapButtonCenter(int place, int device) {
    return {MAP_PLACE_CENTER[place][device].x, MAP_PLACE_CENTER[place][device].y - MAP_BUTTON_DROP};
}

// The show's close-up: the lens ring "menu/closeup-ring.png" is CLOSEUP_RING_SIZE square, its
// glass a circle of CLOSEUP_GLASS_RADIUS about the picture's centre, which the backdrop
// "menu/closeup-bg.png" (twice the radius square) fills.
inline constexpr double CLOSEUP_RING_SIZE = 620;
inline constexpr double CLOSEUP_GLASS_RADIUS = 284;

// The album of saved pictures: the tablet's three columns of cells "album/cell.png" of
// ALBUM_CELL_SIZE, a thumbnail fitted into its photo opening ALBUM_CELL_PHOTO (cell units from
// its lower left); the phones' two columns of larger cells "album/cell-large.png".
inline constexpr Point ALBUM_CELL_SIZE = {172, 224};
inline constexpr Rect ALBUM_CELL_PHOTO = {12, 44, 148, 168};
inline constexpr Point ALBUM_LARGE_CELL_SIZE = {252, 326};
inline constexpr Rect ALBUM_LARGE_CELL_PHOTO = {14, 54, 222, 258};
// The big view's note "album/not-removed.png": ALBUM_NOTE_SIZE, its red cross centred
// ALBUM_NOTE_CROSS_CENTER from its left edge, the words to the right of it.
inline constexpr Point ALBUM_NOTE_SIZE = {560, 112};
inline constexpr double ALBUM_NOTE_CROSS_CENTER = 62;

}  // namespace geometry
