#include "scenes/dress/look.h"

#include <algorithm>

#include "shell/numbered.h"

namespace look {
namespace {

using D = G::DressIndexInfo;
using geometry::Rect;

const std::array<Own, 4> kOwn = {{
    {1, 1, 1, 1, 1, 1, "makeup/pupil/1.png", true},
    {1, 5, 1, 5, 2, 2, "makeup/pupil/4.png", false},
    {7, 1, 1, 11, 15, 3, "makeup/pupil/2.png", true},
    {1, 11, 5, 7, 5, 4, "makeup/pupil/3.png", false},
}};

}  // namespace

const Own& own(int lady) {
    return kOwn[static_cast<size_t>(lady >= 1 && lady <= 4 ? lady - 1 : 0)];
}

const std::vector<SlotRow>& slots() {
    using namespace geometry;
    using S = Slot;
    using A = AtStart;
    using R = OnRemove;
    static const std::vector<SlotRow> rows = {
        // slot, word, field; on the figure: tag, z, pictures, where; first: her own, or the
        // item, shown; on the bench: icon, items, icons, praise; rules: rules out, brings
        // back, on a redraw, what the remove entry leaves
        {S::Hair,
         "hair",
         &D::hair,
         {_tagHair, 300, "dress/hairs/%d.png", FIGURE_HAIR},
         {&Own::hair, 0, A::Shown},
         {0, 36, nullptr, nullptr},
         {{}, {}, false, R::Nothing}},
        {S::Bracelet,
         "bracelet",
         &D::bracelet,
         {_tagBracelet, 12, "dress/bracelet/%d.png", FIGURE_BRACELET},
         {nullptr, 1, A::Hidden},
         {10, 12, "dress/icons/bracelet/%d.png", nullptr},
         {{}, {}, false, R::Nothing}},
        {S::Earring,
         "earring",
         &D::earring,
         {_tagEarring, 301, "dress/earring/%d.png", FIGURE_EARRING},
         {nullptr, 1, A::Hidden},
         {6, 16, "dress/icons/earring/%d.png", nullptr},
         {{}, {}, false, R::Nothing}},
        {S::HeadWear,
         "headwear",
         &D::headwear,
         {_tagHeadWear, 401, "dress/headwear/%d.png", FIGURE_HEADWEAR},
         {nullptr, 3, A::Hidden},
         {7, 14, "dress/icons/headwear/%d.png", nullptr},
         {{S::Cap}, {}, false, R::Nothing}},
        {S::Shoe,
         "shoe",
         &D::shoe,
         {_tagShoe, 11, "dress/shoes/%d.png", FIGURE_SHOES},
         {&Own::shoe, 0, A::WhileUnrecorded},
         {5, 12, "dress/icons/shoes/%d.png", "sfx/dress/3.mp3"},
         {{}, {}, false, R::HerOwnUnrecorded}},
        {S::Necklace,
         "necklace",
         &D::necklace,
         {_tagNecklace, 101, "dress/necklace/%d.png", FIGURE_NECKLACE},
         {nullptr, 1, A::Hidden},
         {9, 12, "dress/icons/necklace/%d.png", nullptr},
         {{}, {}, false, R::Nothing}},
        {S::Dress,
         "dress",
         &D::dress,
         {_tagDress, 11, "dress/dress/%d.png", FIGURE_DRESS},
         {&Own::dress, 0, A::Hidden},
         {3, 24, "dress/icons/dress/%d.png", nullptr},
         {{S::Top, S::Bottom}, {}, true, R::HerOwn}},
        {S::Bottom,
         "bottom",
         &D::bottom,
         {_tagBottom, 10, "dress/bottom/%d.png", FIGURE_BOTTOM},
         {&Own::bottom, 0, A::Hidden},
         {2, 24, "dress/icons/bottom/%d.png", nullptr},
         {{S::Dress}, {S::Top}, true, R::HerOwn}},
        {S::Top,
         "top",
         &D::top,
         {_tagTop, 11, "dress/top/%d.png", FIGURE_TOP},
         {&Own::top, 0, A::Hidden},
         {1, 24, "dress/icons/top/%d.png", nullptr},
         {{S::Dress}, {S::Bottom}, true, R::HerOwn}},
        {S::Coat,
         "coat",
         &D::coat,
         {_tagCoat, 100, "dress/coat/%d.png", FIGURE_COAT},
         {nullptr, 1, A::Hidden},
         {4, 12, "dress/icons/coat/%d.png", nullptr},
         {{}, {}, false, R::Nothing}},
        {S::Bag,
         "bag",
         &D::bag,
         {_tagBag, 1200, "dress/bag/%d.png", FIGURE_BAG},
         {nullptr, 1, A::Hidden},
         {11, 12, "dress/icons/bag/%d.png", nullptr},
         {{}, {}, false, R::Nothing}},
        {S::Cap,
         "cap",
         &D::cap,
         {_tagCap, 401, "dress/cap/%d.png", FIGURE_CAP},
         {nullptr, 1, A::Hidden},
         {8, 16, "dress/icons/cap/%d.png", nullptr},
         {{S::HeadWear}, {}, false, R::Nothing}},
    };
    return rows;
}

const SlotRow& row(Slot s) {
    return slots()[static_cast<size_t>(s)];
}

const std::vector<SlotRow>& benchRows() {
    static const std::vector<SlotRow> bench = [] {
        std::vector<SlotRow> b;
        for (const SlotRow& r : slots())
            if (r.bench.icon) b.push_back(r);
        std::sort(b.begin(), b.end(),
                  [](const SlotRow& x, const SlotRow& y) { return x.bench.icon < y.bench.icon; });
        return b;
    }();
    return bench;
}

std::string picture(Slot s, int item) {
    return G::numbered(row(s).figure.pictures, item);
}

int firstItem(Slot s, int lady) {
    const SlotRow& r = row(s);
    return r.first.own ? own(lady).*r.first.own : r.first.item;
}

std::vector<Slot> outfit(int lady) {
    if (own(lady).inDress) return {Slot::Dress};
    return {Slot::Top, Slot::Bottom};
}

Look atStart(int lady, const G::DressIndexInfo& record) {
    Look look;
    for (const SlotRow& r : slots())
        look[r.slot] = {r.first.shown == AtStart::Shown ||
                            (r.first.shown == AtStart::WhileUnrecorded && record.*r.field == 0),
                        firstItem(r.slot, lady)};
    return look;
}

void putOnOutfit(Look& look, int lady) {
    for (Slot s : outfit(lady)) look[s].shown = true;
}

namespace {

// What the slot rules out comes off where it shows, its field cleared; whether any did.
bool takeOffRuledOut(Look& look, G::DressIndexInfo& record, Slot s) {
    bool tookOff = false;
    for (Slot other : row(s).rules.rulesOut)
        if (look[other].shown) {
            look[other].shown = false;
            record.*row(other).field = 0;
            tookOff = true;
        }
    return tookOff;
}

}  // namespace

void redraw(Look& look, G::DressIndexInfo& record) {
    for (const SlotRow& r : slots()) {
        int n = record.*r.field;
        if (!n) continue;
        if (r.rules.onRedraw) takeOffRuledOut(look, record, r.slot);
        look[r.slot] = {true, n};
    }
}

Look whatShows(G::DressIndexInfo& record, int lady) {
    Look look = atStart(lady, record);
    putOnOutfit(look, lady);
    redraw(look, record);
    return look;
}

void wear(Look& look, G::DressIndexInfo& record, Slot s, int n, int lady) {
    look[s] = {true, n};
    record.*row(s).field = n;
    if (!takeOffRuledOut(look, record, s)) return;
    for (Slot back : row(s).rules.bringsBack)
        if (!look[back].shown) {
            int item = firstItem(back, lady);
            look[back] = {true, item};
            record.*row(back).field = item;
        }
}

void remove(Look& look, G::DressIndexInfo& record, Slot s, int lady) {
    look[s].shown = false;
    record.*row(s).field = 0;
    switch (row(s).rules.onRemove) {
        case OnRemove::Nothing:
            break;
        case OnRemove::HerOwn:
            wear(look, record, s, firstItem(s, lady), lady);
            break;
        case OnRemove::HerOwnUnrecorded:
            look[s] = {true, firstItem(s, lady)};
            break;
    }
}

void reset(Look& look, G::DressIndexInfo& record, int lady) {
    for (const SlotRow& r : benchRows()) look[r.slot].shown = false;
    std::vector<Slot> worn = outfit(lady);
    worn.push_back(Slot::Shoe);
    for (Slot s : worn) look[s] = {true, firstItem(s, lady)};
    record.resetDressRestoreHair(false);
}

}  // namespace look
