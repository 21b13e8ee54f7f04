// The look as data: one row per slot of the lady figure (the record's field, the figure's tag
// and z-order, the pictures, the dress-up bench's list, and what a choice rules out and brings
// back), and plain functions that wear, remove and reset an item on a record and say what
// shows. The dress-up room, its remove entries and reset, the lady figure and the show all
// read this one table. Adding an item to a kind is its art and a count (art/dress_kinds.h);
// adding a kind is
// one row, its record field, its kind of picture and its art.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "art/dress_kinds.h"
#include "shell/common.h"

namespace look {

// The slots, in the order the figure adds them: for an equal z-order the later draws on top.
enum class Slot {
    Hair,
    Bracelet,
    Earring,
    HeadWear,
    Shoe,
    Necklace,
    Dress,
    Bottom,
    Top,
    Coat,
    Bag,
    Cap
};
constexpr size_t SLOT_COUNT = 12;

// The figure's slots, by tag.
constexpr int _tagHair = 21, _tagBracelet = 17, _tagEarring = 19, _tagHeadWear = 22, _tagShoe = 24,
              _tagNecklace = 23, _tagDress = 18, _tagBottom = 15, _tagTop = 25, _tagCoat = 20,
              _tagBag = 16, _tagCap = 28;

// A lady's own things: the numbers of her garments and hair, her eyebrows and pupils, and
// whether she wears a dress or a top and bottom.
struct Own {
    int dress, top, bottom, shoe, hair;
    int eyebrow;  // "dress/model/%d.png"
    const char* pupil;
    bool inDress;
};
// Ladies 1 to 4; lady 1's for any other number.
const Own& own(int lady);

// How a slot shows when the figure is built.
enum class AtStart { Hidden, Shown, WhileUnrecorded };
// What the remove entry leaves: nothing, her own (recorded), or her own with the record at 0.
enum class OnRemove { Nothing, HerOwn, HerOwnUnrecorded };

// A slot on the figure: its tag and z-order, and the kind of picture it shows (the pictures'
// folder, how many items and their canvas: art/dress_kinds.h).
struct OnFigure {
    int tag, z;
    const dress_kinds::Kind* kind;
};
// The item a slot shows when the figure is built: her own, or a first one; and whether it shows.
struct AtFirst {
    int Own::*own;  // none: `item`
    int item;
    AtStart shown;
};
// The slot on the dress-up bench: its icon (0: not on the bench, as the hair, which comes from
// the makeup room), and the praise clip when it is always the same one.
struct OnBench {
    int icon;
    const char* ownPraise;
};
// A choice takes `rulesOut` off where they show; when it took one off, `bringsBack` come back
// with her own where they do not show. With `onRedraw`, a record drawn on the figure keeps
// the rule too. What the remove entry leaves.
struct Rules {
    std::vector<Slot> rulesOut, bringsBack;
    bool onRedraw;
    OnRemove onRemove;
};

struct SlotRow {
    Slot slot;
    const char* name;  // the record's word
    int G::DressIndexInfo::*field;
    OnFigure figure;
    AtFirst first;
    OnBench bench;
    Rules rules;
};

// Every slot, in the figure's order.
const std::vector<SlotRow>& slots();
const SlotRow& row(Slot s);
// The rows of the dress-up bench, in bench order.
const std::vector<SlotRow>& benchRows();

// A slot's picture of an item ("dress/top/3.png"), its sidebar icon ("dress/icons/top/3.png")
// and how many items it has.
std::string picture(Slot s, int item);
std::string icon(Slot s, int item);
int items(Slot s);
// The item a slot shows first: her own, or the row's first.
int firstItem(Slot s, int lady);
// Her dress, or her top and bottom.
std::vector<Slot> outfit(int lady);

// What the figure shows, slot by slot: shown or not, and the item its picture is.
struct Shown {
    bool shown = false;
    int item = 0;
};
struct Look {
    std::array<Shown, SLOT_COUNT> slots{};
    Shown& operator[](Slot s) { return slots[static_cast<size_t>(s)]; }
    const Shown& operator[](Slot s) const { return slots[static_cast<size_t>(s)]; }
};

// The figure as built: every slot on its first item, her hair shown, her shoes while the
// record holds none.
Look atStart(int lady, const G::DressIndexInfo& record);
// Her own dress, or top and bottom, shown (their pictures as they are).
void putOnOutfit(Look& look, int lady);
// The record drawn over the look: every chosen item shows in its slot, and a dress, a top or
// a bottom takes off what it rules out, clearing those fields.
void redraw(Look& look, G::DressIndexInfo& record);
// What the figure shows for the record: as built, in her outfit, the record drawn over it.
Look whatShows(G::DressIndexInfo& record, int lady);

// The player chooses item n of a slot: it shows and is recorded, and takes off what it rules
// out, bringing back her own where needed.
void wear(Look& look, G::DressIndexInfo& record, Slot s, int n, int lady);
// The slot's remove entry: the slot empties, or falls back to her own.
void remove(Look& look, G::DressIndexInfo& record, Slot s, int lady);
// Every slot of the bench off, then her own outfit and shoes; every field but the hair 0.
void reset(Look& look, G::DressIndexInfo& record, int lady);

}  // namespace look
