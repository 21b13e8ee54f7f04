/*
 * Builds the tool benches of the spa and makeup screens from two static tables, and the scrolling
 * icon rows for dresses and chocolates. createToolBench has makeTool turn each row into a tool
 * layer and places it by device class. The lookups later recompute each row's page and slot to
 * find its tool on the finished bench, so they need the same table the bench was built from. Both
 * kinds of bench are built while a BenchSound holds the default click shared through ButtonLayer.
 * Icon rows get touch handlers that tell a tap from a scroll before running the item's onClick.
 */
#include "scenes/makeup/config_bench.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "art/geometry.h"
#include "native/utils.h"
#include "shell/common.h"
#include "shell/numbered.h"

namespace config_bench {
namespace {

// The phones share one layout (scripts rely on it); the tablet's bench is wider by the ratio
// of the design widths (768 to 640), and its tools spread over the whole tray by that ratio.
constexpr float TABLET_SPREAD = 768.0f / 640.0f;
// One value per device class, picked with G::deviceClassIndex(). Only the third, the tablet's, is
// stretched: the factor is 768 / 640 = 1.2, so X(60) gives 60, 60 and 72.
constexpr std::array<float, 3> X(float x) {
    return {x, x, x * TABLET_SPREAD};
}
// Heights are not stretched: Y(40) is 40 for each class. It is still an array so that
// createToolBench can index both coordinates in the same way.
constexpr std::array<float, 3> Y(float y) {
    return {y, y, y};
}

const char* const SPONGE_SELECT = "sfx/spa/sounds/p1_sponge select.mp3";
const char* const CUCUMBER_CLICK = "sfx/common/menu-item-click.mp3";
// The tall shower picture sits low so that only its head shows on the bench.
constexpr float SHOWER_Y = -1030;

}  // namespace

// The table is built on the first call and lives until the program ends, so references to its rows
// stay valid. Tools are found by their use string and slot, not by tag: the two slice rows on page
// 4 share tag 43 and still get slots 3 and 4. A bounces string must equal the use of a row on the
// same page, or holderPairs logs the holder and skips it.
const std::vector<ToolEntry>& spaCatalogue() {
    static const std::vector<ToolEntry> c = {
        // Page 1: cleanser.
        {.tag = 11,
         .page = 1,
         .x = X(60),
         .y = Y(40),
         .image = "spa/tools/2.png",
         .canPickUp = false,
         .use = "sponge-holder",
         .bounces = "sponge"},
        {.tag = 12,
         .page = 1,
         .x = X(92),
         .y = Y(84),
         .image = "spa/tools/2a.png",
         .scaleOnPickUp = 1.1f,
         .touchSound = SPONGE_SELECT,
         .use = "sponge"},
        {.tag = 3,
         .page = 1,
         .x = X(420),
         .y = Y(SHOWER_Y),
         .image = "",
         .shower = Shower::Standard,
         .use = "shower"},
        // Page 2: scrub.
        {.tag = 21,
         .page = 2,
         .x = X(80),
         .y = Y(40),
         .image = "spa/tools/3.png",
         .z = 1,
         .canPickUp = false,
         .use = "scrub-holder",
         .bounces = "scrub-brush"},
        {.tag = 22,
         .page = 2,
         .x = X(108),
         .y = Y(70),
         .image = "spa/tools/3a.png",
         .pickupStateImage = "spa/tools/3b.png",
         .z = 2,
         .scaleOnPickUp = 1.1f,
         .touchSound = "sfx/spa/sounds/p4_facial mask tool select.mp3",
         .use = "scrub-brush"},
        {.tag = 6,
         .page = 2,
         .x = X(420),
         .y = Y(SHOWER_Y),
         .image = "",
         .shower = Shower::Standard,
         .use = "shower"},
        // Page 3: steam, pimples, eyebrows.
        {.tag = 31,
         .page = 3,
         .x = X(40),
         .y = Y(40),
         .image = "spa/tools/4.png",
         .scaleOnPickUp = 1.1f,
         .touchSound = "sfx/spa/sounds/p3_steam machine select.mp3",
         .use = "steamer"},
        {.tag = 32,
         .page = 3,
         .x = X(300),
         .y = Y(70),
         .image = "spa/tools/4b.png",
         .scaleOnPickUp = 1.1f,
         .rotateOnPickUp = 30,
         .touchSound = "sfx/spa/sounds/p3_pimple tool select.mp3",
         .use = "pimple-tool"},
        {.tag = 33,
         .page = 3,
         .x = X(460),
         .y = Y(70),
         .image = "spa/tools/8a.png",
         .scaleOnPickUp = 1.1f,
         .touchSound = "sfx/spa/sounds/p3_forcept select.mp3",
         .use = "forceps"},
        // Page 4: facial mask and cucumber slices.
        {.tag = 41,
         .page = 4,
         .x = X(20),
         .y = Y(40),
         .image = "spa/tools/5.png",
         .canPickUp = false,
         .use = "mask-holder",
         .bounces = "mask-brush"},
        {.tag = 42,
         .page = 4,
         .x = X(68),
         .y = Y(70),
         .image = "spa/tools/5b.png",
         .scaleOnPickUp = 1.1f,
         .touchSound = "sfx/spa/sounds/p2_scrub select.mp3",
         .use = "mask-brush"},
        {.tag = 43,
         .page = 4,
         .x = X(190),
         .y = Y(40),
         .image = "spa/tools/6.png",
         .z = 7,
         .canPickUp = false,
         .use = "slice-front"},
        {.tag = 43,
         .page = 4,
         .x = X(190),
         .y = Y(70),
         .image = "spa/tools/6s.png",
         .z = 2,
         .canPickUp = false,
         .use = "slice-back"},
        {.tag = 44,
         .page = 4,
         .x = X(196),
         .y = Y(74),
         .image = "spa/tools/6b.png",
         .z = 5,
         .scaleOnPickUp = 1.5f,
         .touchSound = CUCUMBER_CLICK,
         .use = "cucumber-1"},
        {.tag = 14,
         .page = 4,
         .x = X(308),
         .y = Y(74),
         .image = "spa/tools/6c.png",
         .z = 5,
         .scaleOnPickUp = 1.5f,
         .touchSound = CUCUMBER_CLICK,
         .use = "cucumber-2"},
        {.tag = 16,
         .page = 4,
         .x = X(470),
         .y = Y(SHOWER_Y),
         .image = "",
         .shower = Shower::Page4,
         .use = "shower"},
        // Page 5: BB cream, powder, and the way on.
        {.tag = 51,
         .page = 5,
         .x = X(40),
         .y = Y(60),
         .image = "spa/tools/14a.png",
         .canPickUp = false,
         .use = "bb-cream"},
        {.tag = 61,
         .page = 5,
         .x = X(190),
         .y = Y(40),
         .image = "spa/tools/15.png",
         .canPickUp = false,
         .use = "powder-holder",
         .bounces = "powder-sponge"},
        {.tag = 62,
         .page = 5,
         .x = X(220),
         .y = Y(80),
         .image = "spa/tools/16a.png",
         .z = 2,
         .scaleOnPickUp = 1.1f,
         .touchSound = "sfx/spa/sounds/p6_powder sponge select.mp3",
         .use = "powder-sponge"},
        {.tag = 63,
         .page = 5,
         .x = X(440),
         .y = Y(90),
         .image = NEXT_BUTTON_IMAGE,
         .canPickUp = false,
         .minClickInterval = 2,
         .use = "next"},
    };
    return c;
}

// Works like the spa table, with six pages. Cleanser and cotton pad rows leave image empty because
// makeTool picks their picture from stock. Each pad has a use of its own, such as eye-pad or
// liner-pad, so a lookup can tell apart pads that look the same. The two choosers on page 3 share
// tag 51, so a tag alone does not identify a tool here either.
const std::vector<ToolEntry>& makeupCatalogue() {
    static const std::vector<ToolEntry> c = {
        // Page 1: hair and pupils.
        {.tag = 1,
         .page = 1,
         .x = X(130),
         .y = Y(100),
         .image = "makeup/hair/0.png",
         .canPickUp = false,
         .use = "hair"},
        {.tag = 2,
         .page = 1,
         .x = X(370),
         .y = Y(110),
         .image = "makeup/pupil/0.png",
         .canPickUp = false,
         .use = "pupils"},
        // Page 2: eyebrows and eyeshadow.
        {.tag = 21,
         .page = 2,
         .x = X(30),
         .y = Y(80),
         .image = "makeup/eyebrow/tool/1/1.png",
         .scaleOnPickUp = 1.1f,
         .use = "eyebrow-applicator"},
        {.tag = 41,
         .page = 2,
         .x = X(90),
         .y = Y(60),
         .image = "makeup/eyeshadow/tool/4a.png",
         .canPickUp = false,
         .use = "eyeshadow-chooser",
         .bounces = "eyeshadow-applicator"},
        {.tag = 42,
         .page = 2,
         .x = X(270),
         .y = Y(80),
         .image = "makeup/eyeshadow/tool/1.png",
         .scaleOnPickUp = 1.1f,
         .rotateOnPickUp = 20,
         .use = "eyeshadow-applicator"},
        {.tag = 43,
         .page = 2,
         .x = X(330),
         .y = Y(70),
         .image = "makeup/eyeshadow/tool/4.png",
         .scaleOnPickUp = 1.1f,
         .rotateOnPickUp = 20,
         .use = "star-eyeshadow"},
        {.tag = 25,
         .page = 2,
         .x = X(410),
         .y = Y(60),
         .image = "",
         .stock = Stock::Cleanser,
         .use = "eye-pad-holder",
         .bounces = "eye-pad"},
        {.tag = 26,
         .page = 2,
         .x = X(540),
         .y = Y(70),
         .image = "",
         .stock = Stock::CottonPad,
         .use = "eye-pad"},
        // Page 3: eyeliner and eyelashes.
        {.tag = 51,
         .page = 3,
         .x = X(20),
         .y = Y(70),
         .image = "makeup/eyeline/tool/1/5a.png",
         .canPickUp = false,
         .use = "eyeliner-chooser",
         .bounces = "eyeliner"},
        {.tag = 31,
         .page = 3,
         .x = X(145),
         .y = Y(60),
         .image = "makeup/eyeline/tool/1/1.png",
         .scaleOnPickUp = 1.1f,
         .rotateOnPickUp = -30,
         .use = "eyeliner"},
        {.tag = 51,
         .page = 3,
         .x = X(190),
         .y = Y(70),
         .image = "makeup/eyelash/tool/1/1a.png",
         .canPickUp = false,
         .use = "eyelash-chooser",
         .bounces = "eyelash-applicator"},
        {.tag = 52,
         .page = 3,
         .x = X(315),
         .y = Y(60),
         .image = "makeup/eyelash/tool/1/1.png",
         .scaleOnPickUp = 1.1f,
         .rotateOnPickUp = -60,
         .use = "eyelash-applicator"},
        {.tag = 39,
         .page = 3,
         .x = X(400),
         .y = Y(60),
         .image = "",
         .stock = Stock::Cleanser,
         .use = "liner-pad-holder",
         .bounces = "liner-pad"},
        {.tag = 40,
         .page = 3,
         .x = X(535),
         .y = Y(70),
         .image = "",
         .stock = Stock::CottonPad,
         .use = "liner-pad"},
        // Page 4: blusher.
        {.tag = 61,
         .page = 4,
         .x = X(30),
         .y = Y(60),
         .image = "makeup/blusher/normal/tool/8a.png",
         .z = 1,
         .canPickUp = false,
         .use = "blusher-chooser",
         .bounces = "blusher-brush"},
        {.tag = 62,
         .page = 4,
         .x = X(200),
         .y = Y(70),
         .image = "makeup/blusher/normal/tool/1.png",
         .z = 3,
         .scaleOnPickUp = 1.1f,
         .rotateOnPickUp = -30,
         .use = "blusher-brush"},
        {.tag = 66,
         .page = 4,
         .x = X(290),
         .y = Y(70),
         .image = "makeup/blusher/starry/5.png",
         .z = 2,
         .scaleOnPickUp = 1.1f,
         .rotateOnPickUp = -40,
         .use = "star-blusher"},
        {.tag = 44,
         .page = 4,
         .x = X(390),
         .y = Y(60),
         .image = "",
         .stock = Stock::Cleanser,
         .use = "blusher-pad-holder",
         .bounces = "blusher-pad"},
        {.tag = 45,
         .page = 4,
         .x = X(530),
         .y = Y(70),
         .image = "",
         .stock = Stock::CottonPad,
         .use = "blusher-pad"},
        // Page 5: lipsticks.
        {.tag = 71,
         .page = 5,
         .x = X(40),
         .y = Y(60),
         .image = "makeup/lipstick/normal/tools/single/1.png",
         .scaleOnPickUp = 1.1f,
         .rotateOnPickUp = -30,
         .use = "single-lipstick"},
        {.tag = 72,
         .page = 5,
         .x = X(140),
         .y = Y(60),
         .image = "makeup/lipstick/normal/tools/multiple/1.png",
         .scaleOnPickUp = 1.1f,
         .rotateOnPickUp = -30,
         .use = "multiple-lipstick"},
        {.tag = 73,
         .page = 5,
         .x = X(240),
         .y = Y(70),
         .image = "makeup/lipstick/starry/13a.png",
         .scaleOnPickUp = 1.1f,
         .rotateOnPickUp = -30,
         .use = "star-lipstick"},
        {.tag = 59,
         .page = 5,
         .x = X(370),
         .y = Y(60),
         .image = "",
         .stock = Stock::Cleanser,
         .use = "lip-pad-holder",
         .bounces = "lip-pad"},
        {.tag = 60,
         .page = 5,
         .x = X(510),
         .y = Y(70),
         .image = "",
         .stock = Stock::CottonPad,
         .use = "lip-pad"},
        // Page 6: earrings, headwear, and the way on.
        {.tag = 81,
         .page = 6,
         .x = X(60),
         .y = Y(100),
         .image = "makeup/earrings/0.png",
         .canPickUp = false,
         .use = "earrings"},
        {.tag = 82,
         .page = 6,
         .x = X(250),
         .y = Y(100),
         .image = "makeup/headwear/0.png",
         .canPickUp = false,
         .use = "headwear"},
        {.tag = 83,
         .page = 6,
         .x = X(450),
         .y = Y(100),
         .image = NEXT_BUTTON_IMAGE,
         .canPickUp = false,
         .minClickInterval = 2,
         .use = "next"},
    };
    return c;
}

namespace {

// Only the third device class has a separate area for the page 4 shower; on the other two that
// shower falls through to the standard rectangle for its class.
eng::Rect showerBounds(Shower variant) {
    if (variant == Shower::Page4 && G::deviceClassIndex() == 2)
        return eng::Rect(-100, -1500, 1000, 3000);
    return G::iOSValue(eng::Rect(-100, -1200, 840, 2400), eng::Rect(-100, -1200, 840, 3000),
                       eng::Rect(-100, -1200, 1000, 2600));
}

// Resolves the row's picture first and then configures the layer with it. A shower setting wins
// over stock, and stock wins over the row's own image. The pickup picture goes back through
// pickupImage, because the caller sets it on the tool after adding the tool to the bench.
ToolLayerPtr makeTool(const ToolEntry& e, std::optional<std::string>& pickupImage) {
    std::string image = e.image;
    pickupImage = e.pickupStateImage;
    if (e.shower != Shower::None) {
        image = "spa/tools/1.png";
        pickupImage = "spa/tools/1b.png";
    } else if (e.stock == Stock::Cleanser) {
        image = "makeup/cleanser.png";
    } else if (e.stock == Stock::CottonPad) {
        image = "makeup/cotton-1.png";
    }
    // The callback holds references to e and to the local image, so it may only run while makeTool
    // is still running; it must not be stored for later.
    return ToolLayer::create(image, [&e, &image](ToolLayer& t) {
        // Cleanser rows do not set canPickUp in the table; this condition is what keeps the bottle
        // on the bench.
        t.canPickUp = e.canPickUp && e.stock != Stock::Cleanser;
        t.scaleOnPickUp = e.scaleOnPickUp;
        t.rotateOnPickUp = e.rotateOnPickUp;
        // Looks up the resolved picture, not e.image, which is empty for showers, cleansers and
        // pads. Without an entry in the geometry table the layer keeps the tool point it already
        // had.
        if (auto point = toolPointOf(image)) t.toolPointLocal = *point;
        if (e.touchSound) t.touchSound = e.touchSound;
        t.minClickInterval = e.minClickInterval;
        // Comes after the row's touchSound is applied, so a shower always gets the sponge sound,
        // even if its row named another one.
        if (e.shower != Shower::None) {
            t.touchSound = SPONGE_SELECT;
            t.moveOnTouchAutoCenter = true;
            t.moveOnTouchCenterOffset = eng::Vec2(0, 500);
            t.moveBounds = showerBounds(e.shower);
        }
        // The pads wipe quietly: no bench click either.
        if (e.stock == Stock::CottonPad) t.defaultTouchSound.reset();
    });
}

// Sets the bench's click as the class default while the bench is built, and clears it
// whatever happens, so that no button made later inherits it.
struct BenchSound {
    // The default is a single static value, and the destructor clears it instead of restoring what
    // was there before. Nesting two of these would therefore leave the outer one without its
    // click.
    BenchSound() { ButtonLayer::classDefaultTouchSound = BENCH_TOUCH_SOUND; }
    ~BenchSound() { ButtonLayer::classDefaultTouchSound.reset(); }
};

}  // namespace

// Adds the rows in table order, and slotsOf relies on that order to number them. Rows for pages
// beyond the requested count are logged and left out: createSpaBench(3) drops the eleven rows of
// pages 4 and 5, the next button among them.
BenchLayerPtr createToolBench(const std::vector<ToolEntry>& catalogue, int pages) {
    // Never read, but it must stay alive until the function returns: the tools made below are
    // created while the default click is set, and its destructor clears the click on the way out.
    BenchSound sound;
    if (pages < 1) {
        cclog("config_bench: a bench of %d pages makes no sense; building one page", pages);
        pages = 1;
    }
    auto bench = BenchLayer::create(G::canvasSizeOr().width, BENCH_HEIGHT, pages);
    // Indexes the three-element x and y arrays of each row, so it has to be 0, 1 or 2.
    const size_t device = static_cast<size_t>(G::deviceClassIndex());
    for (const ToolEntry& e : catalogue) {
        // This drops whole pages and never single rows of a kept page, so the slots of the
        // remaining tools still agree with slotsOf, which counts over the full table.
        if (e.page > pages) {
            cclog("config_bench: tool %d belongs to page %d of a %d-page bench; left out", e.tag,
                  e.page, pages);
            continue;
        }
        std::optional<std::string> pickup;
        ToolLayerPtr tool = makeTool(e, pickup);
        bench->addTool(tool, e.tag, e.page, e.x[device], e.y[device], e.z);
        // Filled for the showers by makeTool and for the scrub brush by its row. The sprite and
        // the state to switch to are set together, so that the pickup state has a picture to show.
        if (pickup) {
            tool->setStateSprite(*pickup, ButtonState::pickup);
            tool->spriteStateOnPickUp = ButtonState::pickup;
        }
    }
    return bench;
}

// Returns the point for a picture path, or nothing if the geometry table has no entry for it. The
// first matching entry wins, so the order of entries matters where their ranges overlap.
std::optional<eng::Vec2> toolPointOf(const std::string& image) {
    for (const geometry::ToolPoint& t : geometry::TOOL_POINTS) {
        // A range of 0 to 0 marks a literal path. It therefore cannot also stand for a numbered
        // pattern that covers only picture 0.
        if (t.first == 0 && t.last == 0) {
            if (image == t.path)
                return eng::Vec2(static_cast<float>(t.point.x), static_cast<float>(t.point.y));
            continue;
        }
        // The path is a pattern and both ends are included: an entry with first 2 and last 4 is
        // compared as pictures 2, 3 and 4, which all share one point.
        for (int n = t.first; n <= t.last; ++n) {
            if (image == G::numbered(t.path, n))
                return eng::Vec2(static_cast<float>(t.point.x), static_cast<float>(t.point.y));
        }
    }
    return std::nullopt;
}

namespace {
// Page and slot of every row: slots count from 1 within a page, in catalogue order.
std::vector<std::pair<int, int>> slotsOf(const std::vector<ToolEntry>& catalogue) {
    // The result runs parallel to the catalogue, one pair per row. The spa table starts (1,1),
    // (1,2), (1,3), (2,1): three tools on page 1, then the first on page 2.
    std::vector<std::pair<int, int>> slots;
    std::vector<int> next;
    for (const ToolEntry& e : catalogue) {
        // Page numbers index this vector directly, so it needs page + 1 entries, and pages must
        // not be negative. Growing it keeps the counts so far and starts new pages at 0, so pages
        // may appear in any order.
        if (static_cast<int>(next.size()) < e.page + 1)
            next.resize(static_cast<size_t>(e.page + 1), 0);
        // The increment comes before the value is used, which makes the first slot of a page 1 and
        // not 0.
        slots.emplace_back(e.page, ++next[static_cast<size_t>(e.page)]);
    }
    return slots;
}
}  // namespace

// Collects the tools in table order, as one use may occur on several pages: "shower" has a row on
// pages 1, 2 and 4 of the spa table. A null bench gives an empty list, and rows without a tool on
// the bench are skipped.
std::vector<ToolLayerPtr> findTools(const BenchLayerPtr& bench,
                                    const std::vector<ToolEntry>& catalogue, std::string_view use) {
    std::vector<ToolLayerPtr> tools;
    if (!bench) return tools;
    auto slots = slotsOf(catalogue);
    for (size_t i = 0; i < catalogue.size(); ++i)
        if (use == catalogue[i].use)
            if (auto t = bench->getTool(slots[i].first, slots[i].second)) tools.push_back(t);
    return tools;
}

// Returns the first match in table order, so "shower" on a full spa bench means the one on page 1.
// Callers must handle null, which comes back after a log line when nothing matches or the bench is
// null.
ToolLayerPtr findTool(const BenchLayerPtr& bench, const std::vector<ToolEntry>& catalogue,
                      std::string_view use) {
    auto tools = findTools(bench, catalogue, use);
    if (tools.empty()) {
        // A string_view need not end in a zero byte, so its length is passed as the precision.
        cclog("config_bench: no tool for \"%.*s\" on the bench", static_cast<int>(use.size()),
              use.data());
        return nullptr;
    }
    return tools.front();
}

// Pairs each row that has a bounces string with the tool it names, holder first. A full spa bench
// gives four pairs: sponge, scrub brush, mask brush and powder sponge. A null bench gives none.
std::vector<std::pair<ToolLayerPtr, ToolLayerPtr>> holderPairs(
    const BenchLayerPtr& bench, const std::vector<ToolEntry>& catalogue) {
    std::vector<std::pair<ToolLayerPtr, ToolLayerPtr>> pairs;
    if (!bench) return pairs;
    auto slots = slotsOf(catalogue);
    for (size_t i = 0; i < catalogue.size(); ++i) {
        if (!catalogue[i].bounces) continue;
        ToolLayerPtr target;
        // Compares text, not pointers, and only within the holder's page. The loop does not stop
        // at a match, so if two rows on a page had the same use, the later one would be taken.
        for (size_t j = 0; j < catalogue.size(); ++j)
            if (catalogue[j].page == catalogue[i].page &&
                std::string_view(catalogue[j].use) == catalogue[i].bounces)
                target = bench->getTool(slots[j].first, slots[j].second);
        auto holder = bench->getTool(slots[i].first, slots[i].second);
        if (!holder || !target) {
            cclog("config_bench: holder \"%s\" has no tool \"%s\" on its page", catalogue[i].use,
                  catalogue[i].bounces);
            continue;
        }
        pairs.emplace_back(holder, target);
    }
    return pairs;
}

BenchLayerPtr createSpaBench(int pages) {
    return createToolBench(spaCatalogue(), pages);
}
BenchLayerPtr createMakeupBench(int pages) {
    return createToolBench(makeupCatalogue(), pages);
}

// ---- icon benches ----

std::shared_ptr<BenchIcon> BenchIcon::create(const std::string& image) {
    auto icon = std::make_shared<BenchIcon>();
    icon->setSprite(image);
    return icon;
}

std::shared_ptr<BenchButton> BenchButton::create(const std::string& image) {
    auto b = std::make_shared<BenchButton>();
    b->setStateSprite(image, ButtonState::normal);
    b->setState(ButtonState::normal);
    return b;
}

// Both item classes carry a click record, but they share it only as a second base, so each has to
// be tried in turn. The pointer does not own anything and is valid only as long as the node lives.
// Other nodes, and null, give null.
IconClick* iconClick(const eng::NodePtr& node) {
    if (auto icon = std::dynamic_pointer_cast<BenchIcon>(node)) return icon.get();
    if (auto button = std::dynamic_pointer_cast<BenchButton>(node)) return button.get();
    return nullptr;
}

std::shared_ptr<IconBench> IconBench::create() {
    return std::make_shared<IconBench>();
}

// Shows the end of the row at once, waits for the delay, then scrolls back to the start over the
// given duration. Does nothing until the bench has both its scroll view and its container.
void IconBench::scanThroughAnimate(double delay, double duration) {
    if (!scrollView || !container) return;
    // Negative when the row is wider than the view: a view of 640 and a row of 1500 give -860,
    // which brings the row's right end to the view's right edge.
    float farEnd = scrollView->getViewSize().width - container->getContentSize().width;
    setContentOffset(eng::Vec2(farEnd, 0));
    // Held weakly so that the waiting callback does not keep the view alive; if the view is gone
    // when the delay ends, nothing happens.
    std::weak_ptr<eng::ScrollView> view = scrollView;
    scheduleOnce(
        [view, duration] {
            if (auto v = view.lock()) v->setContentOffsetInDuration(eng::Vec2(0, 0), duration);
        },
        delay);
}

namespace {
// A tap counts unless the finger travelled sideways: then it was scrolling the row.
void giveClickHandlers(Layer& item, IconClick& click) {
    IconClick* c = &click;  // the item owns its click record, so it lives as long as the handlers
    // Each touch starts a fresh measurement; without the reset, the travel of earlier touches
    // would add up until taps were refused.
    item.touchBeganHandler = [c](Layer* l, eng::Vec2 p) {
        native::Utils::sharedUtils().setColorDim(l, true);
        c->movedX = 0;
        c->lastPoint = p;
        return true;
    };
    item.touchMovedHandler = [c](Layer*, eng::Vec2 p) {
        // Adds up the distance travelled, not the distance from the start: 15 to the right and 15
        // back make 30, although the finger ends where it began. Vertical movement does not count.
        c->movedX += std::fabs(p.x - c->lastPoint.x);
        c->lastPoint = p;
    };
    item.touchEndedHandler = [c](Layer* l, eng::Vec2) {
        // Comes before the travel test, so the item gets its colour back after a scroll as well as
        // after a tap.
        native::Utils::sharedUtils().setColorDim(l, false);
        // A travel of exactly the limit still counts as a tap; only more than that is a scroll.
        if (c->movedX > G::iOSValue2(20.0f, 40.0f)) return;
        if (c->onClick) {
            // Runs a copy, so the action may replace or clear the item's onClick while it is being
            // called.
            auto fn = c->onClick;
            fn(l);
        } else {
            cclog("config_bench: icon %d has no onClick", l->getTag());
        }
    };
}
}  // namespace

// Builds the row in two passes, because the spacing depends on the widest item and that is known
// only once all items exist. The next button always comes last, even when there are no icons.
IconBenchPtr createIconBench(const std::string& pattern, float width, float height, int first,
                             int count) {
    BenchSound sound;
    auto bench = IconBench::create();
    bench->setContentSize(eng::Size(width, height));
    bench->paginated = false;
    bench->direction = SCROLL_DIRECTION_HORIZONTAL;
    // The size, paging and direction are set before this call, and the container is filled only
    // after it.
    bench->setupScroll();
    if (count < 0) {
        cclog("config_bench: %d icons asked for; the bench holds only its next button", count);
        count = 0;
    }
    std::vector<std::shared_ptr<Layer>> items;
    float step = 0;
    for (int i = 1; i <= count; ++i) {
        // Picture numbers start at first, while tags always start at 1: with first 5 and count 3
        // the pictures are 5, 6 and 7 and the tags 1, 2 and 3.
        auto icon = BenchIcon::create(G::numbered(pattern, first + i - 1));
        step = std::max(step, icon->getContentSize().width + 20);
        // The same object is passed as the touched item and as its click record. The handlers keep
        // a plain pointer to it, since an owning one would make the item keep itself alive.
        giveClickHandlers(*icon, *icon);
        bench->container->addChild(icon, 1, i);
        items.push_back(icon);
    }
    auto next = BenchButton::create(NEXT_BUTTON_IMAGE);
    next->minClickInterval = 2;
    // The button takes part in the spacing too, so a button wider than the icons spreads the whole
    // row.
    step = std::max(step, next->getContentSize().width + 20);
    giveClickHandlers(*next, *next);
    bench->container->addChild(next, 1, TAG_NEXT_BUTTON);
    items.push_back(next);

    for (size_t i = 0; i < items.size(); ++i) {
        // Puts each item in the middle of an equal cell. If the widest item is 110, the step is
        // 130 and the items sit at 65, 195 and 325.
        items[i]->setPosition(step * (static_cast<float>(i) + 0.5f), height / 2);
        bench->container->addToTouchResponders(items[i]);
    }
    // One cell per item, so three items with a step of 130 make a row 390 wide. The bench's record
    // and the container get the same size, which scanThroughAnimate uses to find the far end.
    bench->containerSize = eng::Size(step * static_cast<float>(items.size()), height);
    bench->container->setContentSize(bench->containerSize);
    return bench;
}

IconBenchPtr createDressBench(float width, float height, int first, int count) {
    return createIconBench("menu/dress/%d.png", width, height, first, count);
}
IconBenchPtr createChocolateBench(float width, float height, int first, int count) {
    return createIconBench("menu/chocolateMake/%d.png", width, height, first, count);
}

}  // namespace config_bench
