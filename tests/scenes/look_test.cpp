// The look as plain data: what a record shows on the figure and what a choice, a remove entry
// and a reset do to a record, without a room around them.
#include "scenes/dress/look.h"

#include <gtest/gtest.h>

#include <set>

using look::Slot;

// Going from slot to row and back must give the same slot, and the set refuses a tag it already
// holds, so two slots sharing one figure tag fail here.
TEST(Look, EachSlotHasOneRowFoundByItAndTheBenchCountsItsIconsFromOne) {
    std::set<int> tags;
    for (size_t i = 0; i < look::SLOT_COUNT; ++i) {
        Slot s = static_cast<Slot>(i);
        EXPECT_EQ(look::row(s).slot, s) << look::row(s).name;
        EXPECT_TRUE(tags.insert(look::row(s).figure.tag).second)
            << "tag " << look::row(s).figure.tag;
    }
    // The rows must come in icon order without gaps: the first has icon 1, the next 2, and the
    // last 11.
    int icon = 0;
    for (const look::SlotRow& r : look::benchRows()) EXPECT_EQ(r.bench.icon, ++icon) << r.name;
    EXPECT_EQ(icon, 11);
}

TEST(Look, ARecordShowsWithADressNeverOverATopOrBottom) {
    G::DressIndexInfo record;
    record.dress = 5;
    record.cap = 2;
    record.headwear = 4;
    // The record names a dress but no shoe or hair, so those two fall back to lady 2's own, 5 and
    // 2.
    look::Look shown = look::whatShows(record, 2);
    EXPECT_TRUE(shown[Slot::Dress].shown);
    EXPECT_EQ(shown[Slot::Dress].item, 5);
    EXPECT_FALSE(shown[Slot::Top].shown);
    EXPECT_FALSE(shown[Slot::Bottom].shown);
    EXPECT_TRUE(shown[Slot::Cap].shown && shown[Slot::HeadWear].shown)
        << "a record holding both shows both";
    EXPECT_TRUE(shown[Slot::Shoe].shown);
    EXPECT_EQ(shown[Slot::Shoe].item, 5) << "her own shoes";
    EXPECT_EQ(shown[Slot::Hair].item, 2) << "her own hair";
    EXPECT_EQ(look::picture(Slot::Dress, 5), "dress/dress/5.png");
}

TEST(Look, AChoiceARemoveEntryAndAResetChangeTheRecordAsTheFigure) {
    G::DressIndexInfo record;
    look::Look l = look::whatShows(record, 4);  // lady 4 in top 11 and bottom 5
    look::wear(l, record, Slot::Dress, 3, 4);
    EXPECT_EQ(record.dress, 3);
    EXPECT_FALSE(l[Slot::Top].shown);
    // The top ends the dress, which had also hidden the bottom, so bottom 5 has to return on the
    // figure and in the record alike.
    look::wear(l, record, Slot::Top, 2, 4);
    EXPECT_FALSE(l[Slot::Dress].shown);
    EXPECT_TRUE(l[Slot::Bottom].shown);
    EXPECT_EQ(l[Slot::Bottom].item, 5);
    EXPECT_EQ(record.bottom, 5) << "her own bottom came back, recorded";
    // Removing shoes clears the entry to 0 yet leaves a pair showing.
    look::remove(l, record, Slot::Shoe, 4);
    EXPECT_TRUE(l[Slot::Shoe].shown);
    EXPECT_EQ(record.shoe, 0);
    // Hair 9 is put in the record alone to show that this reset clears the top's entry but leaves
    // the hair's.
    record.hair = 9;
    look::reset(l, record, 4);
    EXPECT_EQ(l[Slot::Top].item, 11);
    EXPECT_TRUE(l[Slot::Top].shown && l[Slot::Bottom].shown && !l[Slot::Dress].shown);
    EXPECT_EQ(record.top, 0);
    EXPECT_EQ(record.hair, 9);
}
