/*
 * Holds the rules of dressing as one table of slots and applies them to two things kept side by
 * side: a Look, which says what shows, and the record, which says what was chosen. A record field
 * of 0 means nothing chosen, though her own garment may still show in that slot. The functions
 * touch no sprites; a caller changes the look here and then has the figure draw it. Building a
 * look goes atStart, putOnOutfit, redraw, each step writing over the one before.
 */
#include "scenes/dress/look.h"

#include <algorithm>

#include "shell/numbered.h"

namespace look {
namespace {

using D = G::DressIndexInfo;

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
    namespace K = dress_kinds;
    using S = Slot;
    using A = AtStart;
    using R = OnRemove;
    // The rows must stand in the order of the Slot enum, because row() uses the enum's value as an
    // index: Slot::Shoe is 4 and finds the fifth row. The table is static, so references to its
    // rows stay valid for the whole run.
    static const std::vector<SlotRow> rows = {
        // slot, word, field; on the figure: tag, z, kind of picture; first: her own, or the
        // item, shown; on the bench: icon, praise; rules: rules out, brings back, on a
        // redraw, what the remove entry leaves
        {S::Hair,
         "hair",
         &D::hair,
         {_tagHair, 300, &K::HAIRS},
         {&Own::hair, 0, A::Shown},
         {0, nullptr},
         {{}, {}, false, R::Nothing}},
        {S::Bracelet,
         "bracelet",
         &D::bracelet,
         {_tagBracelet, 12, &K::BRACELET},
         {nullptr, 1, A::Hidden},
         {10, nullptr},
         {{}, {}, false, R::Nothing}},
        {S::Earring,
         "earring",
         &D::earring,
         {_tagEarring, 301, &K::EARRING},
         {nullptr, 1, A::Hidden},
         {6, nullptr},
         {{}, {}, false, R::Nothing}},
        {S::HeadWear,
         "headwear",
         &D::headwear,
         {_tagHeadWear, 401, &K::HEADWEAR},
         {nullptr, 3, A::Hidden},
         {7, nullptr},
         {{S::Cap}, {}, false, R::Nothing}},
        {S::Shoe,
         "shoe",
         &D::shoe,
         {_tagShoe, 11, &K::SHOES},
         {&Own::shoe, 0, A::WhileUnrecorded},
         {5, "sfx/dress/3.mp3"},
         {{}, {}, false, R::HerOwnUnrecorded}},
        {S::Necklace,
         "necklace",
         &D::necklace,
         {_tagNecklace, 101, &K::NECKLACE},
         {nullptr, 1, A::Hidden},
         {9, nullptr},
         {{}, {}, false, R::Nothing}},
        {S::Dress,
         "dress",
         &D::dress,
         {_tagDress, 11, &K::DRESS},
         {&Own::dress, 0, A::Hidden},
         {3, nullptr},
         {{S::Top, S::Bottom}, {}, true, R::HerOwn}},
        {S::Bottom,
         "bottom",
         &D::bottom,
         {_tagBottom, 10, &K::BOTTOM},
         {&Own::bottom, 0, A::Hidden},
         {2, nullptr},
         {{S::Dress}, {S::Top}, true, R::HerOwn}},
        {S::Top,
         "top",
         &D::top,
         {_tagTop, 11, &K::TOP},
         {&Own::top, 0, A::Hidden},
         {1, nullptr},
         {{S::Dress}, {S::Bottom}, true, R::HerOwn}},
        {S::Coat,
         "coat",
         &D::coat,
         {_tagCoat, 100, &K::COAT},
         {nullptr, 1, A::Hidden},
         {4, nullptr},
         {{}, {}, false, R::Nothing}},
        {S::Bag,
         "bag",
         &D::bag,
         {_tagBag, 1200, &K::BAG},
         {nullptr, 1, A::Hidden},
         {11, nullptr},
         {{}, {}, false, R::Nothing}},
        {S::Cap,
         "cap",
         &D::cap,
         {_tagCap, 401, &K::CAP},
         {nullptr, 1, A::Hidden},
         {8, nullptr},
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
        // Puts Top (1) first and Bag (11) last. The icon numbers run from 1 to 11 without a gap,
        // so the row for icon n stands at index n - 1, which the dress-up room relies on.
        std::sort(b.begin(), b.end(),
                  [](const SlotRow& x, const SlotRow& y) { return x.bench.icon < y.bench.icon; });
        return b;
    }();
    return bench;
}

std::string picture(Slot s, int item) {
    return G::numbered(std::string("dress/") + row(s).figure.kind->folder + "/%d.png", item);
}

std::string icon(Slot s, int item) {
    return G::numbered(std::string("dress/icons/") + row(s).figure.kind->folder + "/%d.png", item);
}

int items(Slot s) {
    return row(s).figure.kind->count;
}

int firstItem(Slot s, int lady) {
    const SlotRow& r = row(s);
    // The row names a member of Own, read here for the given lady: the hair of lady 3 is 15. A row
    // without one, such as HeadWear, gives its fixed item, 3.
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
    // Whether a slot is ruled out is judged by what shows in the look, not by the record, so her
    // own dress comes off even when its field is already 0.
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
        // Read afresh for each slot, since an earlier slot may have cleared this field. Lady 1
        // with bottom 3 and top 2 on record starts in her dress; Bottom takes it off, and Top then
        // finds nothing left to remove.
        int n = record.*r.field;
        if (!n) continue;
        // HeadWear and Cap have this rule off, so they exclude each other when chosen but not
        // here.
        if (r.rules.onRedraw) takeOffRuledOut(look, record, r.slot);
        look[r.slot] = {true, n};
    }
}

Look whatShows(G::DressIndexInfo& record, int lady) {
    Look look = atStart(lady, record);
    putOnOutfit(look, lady);
    // Can clear fields of the caller's record, which is why the record is not const.
    redraw(look, record);
    return look;
}

void wear(Look& look, G::DressIndexInfo& record, Slot s, int n, int lady) {
    look[s] = {true, n};
    record.*row(s).field = n;
    // Her own things come back only when something came off. Lady 1 in her dress who chooses
    // bottom 3 loses the dress and gets her own top 1, recorded; had she been in top and bottom
    // already, her top would stay as it was.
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
            // Goes through wear() so that the rules hold here too: removing the top while a dress
            // shows takes the dress off and puts on her own top and bottom. Removing a dress
            // leaves her own dress number, never an empty body.
            wear(look, record, s, firstItem(s, lady), lady);
            break;
        case OnRemove::HerOwnUnrecorded:
            // The field stays 0, which makes atStart() show her own shoes again the next time a
            // figure is built.
            look[s] = {true, firstItem(s, lady)};
            break;
    }
}

void reset(Look& look, G::DressIndexInfo& record, int lady) {
    // Hair is not on the bench, so it keeps its item and stays shown.
    for (const SlotRow& r : benchRows()) look[r.slot].shown = false;
    std::vector<Slot> worn = outfit(lady);
    worn.push_back(Slot::Shoe);
    // Sets the item as well as the visibility, since the slot may still hold another garment's
    // number. Her own things are not recorded here.
    for (Slot s : worn) look[s] = {true, firstItem(s, lady)};
    record.resetDressRestoreHair(false);
}

}  // namespace look
