// The dress-up room and the lady figure, played as stories: the figure drawn from the play
// state, garments that rule each other out, the remove entries, praise, reset and the ways on.
#include <gtest/gtest.h>

#include "native/dialog.h"
#include "scenes/dress/lady_figure.h"
#include "scenes/dress/scene_dress.h"
#include "scenes/makeup/scene_makeup.h"
#include "scenes/show/scene_show.h"
#include "shell/common.h"
#include "shell/startup/game_entry.h"
#include "support/harness.h"

using eng::Vec2;
using testing_support::Harness;
namespace lf = lady_figure;
namespace dr = scene_dress;

namespace {

// A slot that is missing or has no sprite gives "(none)", so a failed comparison prints something
// readable instead of dereferencing null.
std::string pictureOf(const std::shared_ptr<SpriteLayer>& n) {
    return n && n->getSprite() ? n->getSprite()->assetPath() : "(none)";
}

// Boots straight into the dress-up room and drives it through the room's own handlers rather than
// by touches, so a story needs no screen coordinates and no waiting for the sidebar to slide. The
// outcome is read back from the figure's slots, from G::dressIndexInfo and from the harness's
// record of sounds.
struct Dress {
    Harness h{"iphone5"};
    std::shared_ptr<dr::DressScene> room;
    explicit Dress(int lady = 1, std::function<void()> before = nullptr) {
        // The order in the factory matters. The result of firstSceneFactory is dropped, the lady
        // and the optional state are set after it, and the room is created last because the figure
        // is drawn from that state. Setting the state before boot would not do, since booting
        // resets the run.
        EXPECT_TRUE(h.boot([lady, before] {
            startup::firstSceneFactory();
            G::characterId = lady;
            if (before) before();
            return dr::create();
        }));
        // Two seconds outlast the 1.7 s after entering in which the room takes no touches.
        h.advance(2);
        room = dr::current();
        EXPECT_TRUE(room);
    }
    // The room holds its figure weakly and the lock is dereferenced at once, so the reference must
    // be used while the room's scene is still alive.
    SpriteLayer& figure() { return *room->figure.lock(); }
    bool shown(int tag) { return lf::slotShown(figure(), tag); }
    std::string picture(int tag) { return pictureOf(lf::slot(figure(), tag)); }
    // Icons count from 1 and the list from 0, so icon 3 reads element 2. The index is not checked:
    // the icon must be at least 1 and within the list.
    const dr::Category& category(int icon) {
        return dr::dressCategories()[static_cast<size_t>(icon - 1)];
    }
    void open(int icon) { room->categoryTapped(icon); }
    // Opens the category first, as a player would. If it is already on the sidebar, its list and
    // the running count of choices stay, which the praise test relies on.
    void choose(int icon, int n) {
        open(icon);
        room->itemChosen(category(icon), n);
    }
    void remove(int icon) {
        open(icon);
        room->removeChosen(category(icon));
    }
    // A running total over the harness's life, summed over the praise clips. It tells how often
    // praise was given but not which clip was played.
    int praises() {
        int n = 0;
        for (auto& c : dr::praiseClips()) n += h.audio().countEffect(c);
        return n;
    }
};

// Every kind of the bench as the figure wears it: the bench icon, the record's word, the
// figure's slot (by its tag) and the picture of an item.
struct SlotCase {
    int icon;
    // The word is handed to G::dressIndexInfo.field(), whose result the tests dereference without
    // a check, so it must be a name the record knows.
    const char* field;
    // Some tests below write these tags as bare numbers, for example 25 for the top, 15 for the
    // bottom and 18 for the dress.
    int tag;
    const char* pictures;
};
// The tags do not follow the order of the icons, so a kind's row must be read as a whole. Tests
// that loop over this table cover a new kind as soon as it has a row.
const SlotCase kSlots[] = {
    {1, "top", 25, "dress/top/%d.png"},           {2, "bottom", 15, "dress/bottom/%d.png"},
    {3, "dress", 18, "dress/dress/%d.png"},       {4, "coat", 20, "dress/coat/%d.png"},
    {5, "shoe", 24, "dress/shoes/%d.png"},        {6, "earring", 19, "dress/earring/%d.png"},
    {7, "headwear", 22, "dress/headwear/%d.png"}, {8, "cap", 28, "dress/cap/%d.png"},
    {9, "necklace", 23, "dress/necklace/%d.png"}, {10, "bracelet", 17, "dress/bracelet/%d.png"},
    {11, "bag", 16, "dress/bag/%d.png"},
};
// The pattern must hold exactly one %d: "dress/cap/%d.png" with 3 gives "dress/cap/3.png". A path
// longer than 63 characters would be cut by snprintf.
std::string itemPicture(const char* pattern, int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

// Bench icons, with the same numbers as in kSlots, for the kinds that the stories call by name.
enum { TOP = 1, BOTTOM = 2, DRESS = 3, SHOES = 5, HEADWEAR = 7, CAP = 8 };

}  // namespace

// The record is checked as well as the slots. Lady 3 with an empty record is drawn in a dress and
// shoes while the record's dress stays 0, so 0 stands for "nothing chosen" and not for "nothing
// worn".
TEST(LadyFigure, IsDrawnFromThePlayStateWithADressNeverOverATopOrBottom) {
    struct Case {
        const char* what;
        int lady;
        G::DressIndexInfo record;
        std::vector<int> shown, hidden;
        int top, bottom, dress;  // the record after drawing
    } cases[] = {
        {"lady 2 in dress 5",
         2,
         {.dress = 5},
         {lf::_tagDress},
         {lf::_tagTop, lf::_tagBottom},
         0,
         0,
         5},
        {"lady 1 in top 3 and bottom 1",
         1,
         {.bottom = 1, .top = 3},
         {lf::_tagTop, lf::_tagBottom},
         {lf::_tagDress},
         3,
         1,
         0},
        {"lady 3 in her own dress",
         3,
         {},
         {lf::_tagDress, lf::_tagShoe},
         {lf::_tagTop, lf::_tagBottom},
         0,
         0,
         0},
    };
    for (const Case& c : cases) {
        Dress d(c.lady, [&c] { G::dressIndexInfo = c.record; });
        for (int tag : c.shown) EXPECT_TRUE(d.shown(tag)) << c.what << ", slot " << tag;
        for (int tag : c.hidden) EXPECT_FALSE(d.shown(tag)) << c.what << ", slot " << tag;
        EXPECT_EQ(G::dressIndexInfo.top, c.top) << c.what;
        EXPECT_EQ(G::dressIndexInfo.bottom, c.bottom) << c.what;
        EXPECT_EQ(G::dressIndexInfo.dress, c.dress) << c.what;
    }
    // The cases above would pass with a wrong picture in the right slot, so the number in the
    // record is followed to the picture once here.
    Dress five(2, [] { G::dressIndexInfo.dress = 5; });
    EXPECT_EQ(five.picture(lf::_tagDress), "dress/dress/5.png");
}

TEST(LadyFigure, ShoesAreHerOwnWhileTheRecordHoldsNone) {
    // Lady 2's own shoes are number 5, so a recorded 4 can be told from the fallback that a
    // recorded 0 gives.
    for (int shoe : {0, 4}) {
        Dress d(2, [shoe] { G::dressIndexInfo.shoe = shoe; });
        EXPECT_TRUE(d.shown(lf::_tagShoe));
        EXPECT_EQ(d.picture(lf::_tagShoe), shoe ? "dress/shoes/4.png" : "dress/shoes/5.png");
    }
}

TEST(LadyFigure, WearsTheMadeUpFaceWithoutItsHairEarringsAndHeadwear) {
    // With hair 0 the figure falls back to lady 3's own hair, picture 15, just as it does for
    // shoes.
    Dress plain(3, [] { G::dressIndexInfo.hair = 0; });
    EXPECT_FALSE(plain.figure().getChildByTag(lf::TAG_MAKEUP_LAYER)) << "no makeup yet";
    for (int tag : {lf::_tagDefaultEyeBrow, lf::_tagDefaultEyeline, lf::_tagEyeBall})
        EXPECT_TRUE(plain.shown(tag)) << "her own face feature " << tag;
    EXPECT_EQ(plain.picture(lf::_tagHair), "dress/hairs/15.png");

    Dress madeUp(1, [] {
        auto face = scene_makeup::createMakeupLayer();
        // These children are made visible beforehand, so finding them hidden later proves that
        // drawing the figure hid them.
        for (int tag : {10, 13, 40}) face->getChildByTag(tag)->setVisible(true);
        G::makeupLayer = face;
        G::dressIndexInfo.hair = 9;
    });
    auto face = madeUp.figure().getChildByTag(lf::TAG_MAKEUP_LAYER);
    ASSERT_TRUE(face);
    // The figure takes the very node from G::makeupLayer and not a copy, so its scale, rotation
    // and hidden children are changes to the shared face itself.
    EXPECT_EQ(face, G::makeupLayer);
    EXPECT_FLOAT_EQ(face->getScaleX(), 0.23f);
    EXPECT_FLOAT_EQ(face->getRotation(), 2);
    EXPECT_EQ(face->getLocalZOrder(), 200);
    for (int tag : {10, 13, 40})
        EXPECT_FALSE(face->getChildByTag(tag)->isVisible()) << "face child " << tag;
    for (int tag : {lf::_tagDefaultEyeBrow, lf::_tagDefaultEyeline, lf::_tagEyeBall})
        EXPECT_FALSE(madeUp.shown(tag)) << "replaced by the made-up face: " << tag;
    EXPECT_EQ(madeUp.picture(lf::_tagHair), "dress/hairs/9.png")
        << "the figure's own hair slot shows";
}

// Each case dresses the lady so that a conflict exists, makes one choice, and then checks the
// slots, the record of a garment affected by it and the record of the chosen one.
TEST(DressRoom, AChoiceTakesOffWhatItRulesOut) {
    struct Case {
        const char* what;
        int lady;
        // Null where the lady's starting clothes already give the conflict: lady 2 begins in a top
        // and a bottom, so a dress has something to take off.
        std::function<void(Dress&)> before;
        int icon, item;
        std::vector<int> shown, hidden;
        // A member pointer lets each case name the affected field. It expects 5 where the lady's
        // own garment is put on and recorded, and 0 where something is just taken off.
        int G::DressIndexInfo::*field;
        int expected;
    } cases[] = {
        {"a top over her dress puts on her own bottom",
         4,
         [](Dress& d) { d.choose(DRESS, 2); },
         TOP,
         3,
         {lf::_tagTop, lf::_tagBottom},
         {lf::_tagDress},
         &G::DressIndexInfo::bottom,
         5},
        {"a bottom over her dress puts on her own top",
         2,
         [](Dress& d) { d.choose(DRESS, 2); },
         BOTTOM,
         3,
         {lf::_tagTop, lf::_tagBottom},
         {lf::_tagDress},
         &G::DressIndexInfo::top,
         5},
        {"a dress takes off top and bottom",
         2,
         nullptr,
         DRESS,
         6,
         {lf::_tagDress},
         {lf::_tagTop, lf::_tagBottom},
         &G::DressIndexInfo::top,
         0},
        {"a cap takes off the headwear",
         1,
         [](Dress& d) { d.choose(HEADWEAR, 2); },
         CAP,
         4,
         {lf::_tagCap},
         {lf::_tagHeadWear},
         &G::DressIndexInfo::headwear,
         0},
        {"a headwear takes off the cap",
         1,
         [](Dress& d) { d.choose(CAP, 2); },
         HEADWEAR,
         4,
         {lf::_tagHeadWear},
         {lf::_tagCap},
         &G::DressIndexInfo::cap,
         0},
    };
    for (const Case& c : cases) {
        // A new room for each case, so that garments from the case before cannot decide the
        // result.
        Dress d(c.lady);
        if (c.before) c.before(d);
        d.choose(c.icon, c.item);
        for (int tag : c.shown) EXPECT_TRUE(d.shown(tag)) << c.what << ", slot " << tag;
        for (int tag : c.hidden) EXPECT_FALSE(d.shown(tag)) << c.what << ", slot " << tag;
        EXPECT_EQ(G::dressIndexInfo.*(c.field), c.expected) << c.what;
        // The category carries a member pointer of its own, which shows that the choice was
        // written to the field its category names.
        EXPECT_EQ(G::dressIndexInfo.*(d.category(c.icon).field), c.item) << c.what;
    }
}

TEST(DressRoom, RemoveEntriesFallBackToHerOwnClothes) {
    {
        Dress d(3);
        // The top takes her dress off first, so the removal that follows is made while no dress is
        // worn. It still puts her own dress, number 7, back on and clears the top.
        d.choose(TOP, 4);
        d.remove(DRESS);
        EXPECT_TRUE(d.shown(lf::_tagDress));
        EXPECT_EQ(d.picture(lf::_tagDress), "dress/dress/7.png");
        EXPECT_EQ(G::dressIndexInfo.dress, 7);
        EXPECT_FALSE(d.shown(lf::_tagTop));
        EXPECT_FALSE(d.shown(lf::_tagBottom));
        EXPECT_EQ(G::dressIndexInfo.top, 0);
    }
    {
        Dress d(1);  // in her dress
        // Lady 1's own outfit has no top, yet this entry replaces the dress with top 1 and bottom
        // 1. Both numbers are written to the record, as the dress number was above.
        d.remove(TOP);
        EXPECT_FALSE(d.shown(lf::_tagDress));
        EXPECT_EQ(d.picture(lf::_tagTop), "dress/top/1.png");
        EXPECT_EQ(d.picture(lf::_tagBottom), "dress/bottom/1.png");
        EXPECT_EQ(G::dressIndexInfo.top, 1);
        EXPECT_EQ(G::dressIndexInfo.bottom, 1);
        EXPECT_EQ(G::dressIndexInfo.dress, 0);
    }
    {
        Dress d(4);
        d.choose(SHOES, 3);
        // Shoes differ from the garments above: her own pair, number 7, is drawn again, but the
        // record goes back to 0 instead of holding 7.
        d.remove(SHOES);
        EXPECT_EQ(d.picture(lf::_tagShoe), "dress/shoes/7.png");
        EXPECT_TRUE(d.shown(lf::_tagShoe));
        EXPECT_EQ(G::dressIndexInfo.shoe, 0);
    }
}

TEST(DressRoom, TheFourthChoiceSinceTheListWasFilledIsPraisedAndShoesAlwaysSayTheSame) {
    Dress d(1);
    // Three choices stay one short of praise. The removal after them must not count, or it would
    // be the fourth and the next check would find a praise.
    for (int n : {1, 2, 3}) d.choose(DRESS, n);
    d.remove(DRESS);
    EXPECT_EQ(d.praises(), 0) << "three choices and a removal";
    d.open(DRESS);  // already on the sidebar: the count goes on
    d.room->itemChosen(d.category(DRESS), 4);
    EXPECT_EQ(d.praises(), 1);
    // The praise for the dress may itself have been this clip, so its plays so far are the base
    // for the comparison.
    int threes = d.h.audio().countEffect("sfx/dress/3.mp3");
    // The first of these calls fills the list with shoes and so restarts the count. The fourth
    // choice is then praised, which brings the total to two.
    for (int n : {1, 2, 3, 4}) d.choose(SHOES, n);
    EXPECT_EQ(d.h.audio().countEffect("sfx/dress/3.mp3"), threes + 1)
        << "the shoes' praise is always the same";
    EXPECT_EQ(d.praises(), 2);
}

TEST(DressRoom, TheSameCategoryTwiceKeepsItsList) {
    Dress d(1);
    d.open(DRESS);
    d.h.advance(1);
    auto list = d.room->sidebarList();
    // Holding the item keeps it alive, so a new item cannot get the same address and pass for the
    // old one after a refill.
    auto first = list->container->getChildByTag(1);
    d.open(DRESS);
    EXPECT_EQ(list->container->getChildByTag(1), first);
    // The list object stays the same while another category's items replace its children, which is
    // why the items are compared and not the list.
    d.open(TOP);
    EXPECT_NE(list->container->getChildByTag(1), first);
}

TEST(DressRoom, ResetPutsOnHerOwnOutfitAndKeepsTheHair) {
    for (const char* answer : {"cancel", "yes"}) {
        Dress d(2, [] { G::dressIndexInfo.hair = 12; });
        // Lady 2's own outfit is a top and a bottom, so a dress and a cap both differ from it and
        // show whether the reset took place.
        d.choose(DRESS, 4);
        d.choose(CAP, 2);
        d.room->menu.lock()->onReset();
        ASSERT_TRUE(native::DialogHost::get().isOpen());
        native::DialogHost::get().answer(answer);
        d.h.advance(0.3);
        bool yes = std::string(answer) == "yes";
        // After "cancel" the cap and dress 4 are still there. After "yes" the cap is gone, the top
        // is back and the record's dress is 0.
        EXPECT_EQ(d.shown(lf::_tagCap), !yes) << answer;
        EXPECT_EQ(d.shown(lf::_tagTop), yes) << answer;
        EXPECT_EQ(G::dressIndexInfo.dress, yes ? 0 : 4) << answer;
        EXPECT_EQ(G::dressIndexInfo.hair, 12) << answer;
    }
}

TEST(DressRoom, ResetDressesEachLadyInHerOwnOutfit) {
    struct Case {
        int lady;
        std::vector<std::pair<int, const char*>> worn;  // slot and picture
        std::vector<int> off;
    } cases[] = {
        {1, {{18, "dress/dress/1.png"}, {24, "dress/shoes/1.png"}}, {25, 15}},
        {2, {{25, "dress/top/5.png"}, {15, "dress/bottom/1.png"}, {24, "dress/shoes/5.png"}}, {18}},
        {3, {{18, "dress/dress/7.png"}, {24, "dress/shoes/11.png"}}, {25, 15}},
        {4,
         {{25, "dress/top/11.png"}, {15, "dress/bottom/5.png"}, {24, "dress/shoes/7.png"}},
         {18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("lady " + std::to_string(c.lady));
        Dress d(c.lady, [] { G::dressIndexInfo.hair = 12; });
        // The rows are chosen in order, so dress 2 takes off the top and bottom put on just before
        // it, and the cap takes off the headwear. Each lady thus meets the reset in a dress, a cap
        // and the other accessories.
        for (const SlotCase& s : kSlots) d.choose(s.icon, 2);
        d.room->menu.lock()->onReset();
        native::DialogHost::get().answer("yes");
        d.h.advance(0.3);
        for (auto [tag, picture] : c.worn) {
            EXPECT_TRUE(d.shown(tag)) << "slot " << tag;
            EXPECT_EQ(d.picture(tag), picture);
        }
        for (int tag : c.off) EXPECT_FALSE(d.shown(tag)) << "slot " << tag;
        // Coat, earring, headwear, cap, necklace, bracelet and bag: no lady's own outfit includes
        // one of these.
        for (int tag : {20, 19, 22, 28, 23, 17, 16}) EXPECT_FALSE(d.shown(tag)) << "slot " << tag;
        // A reset leaves zeros even for the clothes she now wears, unlike the remove entries for
        // dress and top, which record her own numbers.
        for (const SlotCase& s : kSlots) EXPECT_EQ(*G::dressIndexInfo.field(s.field), 0) << s.field;
        EXPECT_EQ(G::dressIndexInfo.hair, 12);
        EXPECT_EQ(d.picture(21), "dress/hairs/12.png");
    }
}

TEST(DressRoom, TheNextButtonLeadsToTheKitchenOnStageOne) {
    Dress d(1);
    d.room->goToKitchen();
    // The stage is set by the call itself, before time moves on and the next scene opens.
    EXPECT_EQ(G::sceneId, 1);
    d.h.advance(6);
    EXPECT_EQ(d.h.sceneName(), "scene_chocolate");
}

TEST(DressRoom, TheMakeupRoomsNextButtonBringsTheFaceHere) {
    Harness h("iphone5");
    ASSERT_TRUE(h.boot([] {
        startup::firstSceneFactory();
        return scene_makeup::create();
    }));
    h.advance(2);
    auto makeup = scene_makeup::current();
    // The face is held before leaving, so it can be compared by identity after the makeup room has
    // gone.
    auto face = makeup->makeupLayer;
    makeup->leaveToDressUp();
    h.advance(6);
    ASSERT_EQ(h.sceneName(), "scene_dress");
    h.advance(2);
    auto room = dr::current();
    EXPECT_EQ(room->figure.lock()->getChildByTag(lf::TAG_MAKEUP_LAYER), face);
}

TEST(DressRoom, TapsDuringASlideStartNoSecondMove) {
    Dress d(1);
    auto panel = d.room->sidebarPanel.lock();
    auto list = d.room->sidebarList();
    float hiddenX = panel->getPosition().x;
    d.open(DRESS);  // the sidebar slides in, the bench out
    // A tenth of a second leaves the slide under way. By 0.3 s, after the next advance, it has
    // ended.
    d.h.advance(0.1);
    int sounds = d.h.audio().countEffect("sfx/common/share close.mp3");
    d.room->closeTapped();  // half-way: its sound plays, but nothing moves back
    EXPECT_EQ(d.h.audio().countEffect("sfx/common/share close.mp3"), sounds + 1);
    d.h.advance(0.2);
    EXPECT_TRUE(d.room->sidebarShown()) << "the first slide went on to its end";
    EXPECT_LT(panel->getPosition().x, hiddenX);
    // No action is left running, so the tap during the slide did not queue a move back either.
    EXPECT_EQ(list->getNumberOfRunningActions(), 0u);
    // The same call closes the sidebar now that nothing is moving, so the earlier refusal was due
    // to the slide alone.
    d.room->closeTapped();
    d.h.advance(0.25);
    EXPECT_FALSE(d.room->sidebarShown());
    EXPECT_TRUE(d.room->benchShown());
}

TEST(DressRoom, TouchesWaitAfterEnteringAndAfterAConfirmedReset) {
    Harness h("iphone5");
    ASSERT_TRUE(h.boot([] {
        startup::firstSceneFactory();
        return dr::create();
    }));
    // One frame is enough to make the room current and leaves nearly the whole waiting time to
    // run.
    h.frame();
    auto room = dr::current();
    auto close = room->close.lock();
    Vec2 c = close->convertToWorldSpace(
        Vec2(close->getContentSize().width / 2, close->getContentSize().height / 2));
    // The close button's sound comes once its press animation is over.
    auto taps = [&] {
        // Counting moves the clock by 0.4 s, which adds to the waits around it. The second tap
        // therefore comes about 1.8 s after entering, just past the 1.7 s.
        h.advance(0.4);
        return h.audio().countEffect("sfx/common/share close.mp3");
    };
    h.tap(c.x, c.y);
    EXPECT_EQ(taps(), 0) << "within 1.7 s of entering";
    h.advance(1.4);
    h.tap(c.x, c.y);
    EXPECT_EQ(taps(), 1);
    h.advance(1);
    room->menu.lock()->onReset();
    native::DialogHost::get().answer("yes");
    // The tap at 0.3 s falls within the new wait. With 0.4 s for counting and 1.4 s more, the last
    // tap comes about 2.1 s after the answer.
    h.advance(0.3);
    h.tap(c.x, c.y);
    EXPECT_EQ(taps(), 1) << "within 1.7 s of the reset";
    h.advance(1.4);
    h.tap(c.x, c.y);
    EXPECT_EQ(taps(), 2);
}

TEST(DressRoom, EveryKindsItemLandsInItsOwnSlotAndItsOwnRecordField) {
    for (const SlotCase& c : kSlots) {
        SCOPED_TRACE(c.field);
        Dress d(1);
        // Lady 1's own clothes are number 1, so item 3 cannot be mistaken for something she
        // already had on.
        d.choose(c.icon, 3);
        EXPECT_TRUE(d.shown(c.tag));
        EXPECT_EQ(d.picture(c.tag), itemPicture(c.pictures, 3));
        EXPECT_EQ(*G::dressIndexInfo.field(c.field), 3);
        // Looks for the same picture in the other slots, so a garment drawn twice is caught even
        // when its own slot is right.
        for (const SlotCase& other : kSlots) {
            if (other.tag == c.tag) continue;
            EXPECT_NE(d.picture(other.tag), itemPicture(c.pictures, 3))
                << "also on the slot of " << other.field;
        }
    }
}

TEST(LadyFigure, EveryRecordFieldIsDrawnInItsOwnSlotInTheDressUpRoomAndOnTheShow) {
    // Two records, since a dress and a top rule each other out; numbers apart from the
    // ladies' own, each field its own.
    const std::vector<std::vector<const char*>> records = {
        {"dress", "coat", "shoe", "earring", "headwear", "cap", "necklace", "bracelet", "bag"},
        {"top", "bottom"}};
    struct Room {
        const char* name;
        // Functions instead of ready objects, because the scene and its figure do not exist until
        // the harness has booted.
        std::function<GameScenePtr()> create;
        std::function<std::shared_ptr<SpriteLayer>()> figure;
    } const rooms[] = {
        {"dress-up room", dr::create, [] { return dr::current()->figure.lock(); }},
        {"show", scene_show::create, [] { return scene_show::current()->lady.lock(); }},
    };
    for (const Room& room : rooms)
        for (const auto& fields : records) {
            SCOPED_TRACE(room.name);
            Harness h("iphone5");
            ASSERT_TRUE(h.boot([&] {
                startup::firstSceneFactory();
                G::characterId = 1;
                G::sceneId = 2;
                int n = 2;
                // Numbers rise along the list: dress 2, coat 3, shoe 4, up to bag 10. Two fields
                // swapped in the drawing would therefore show each other's number.
                for (const char* f : fields) *G::dressIndexInfo.field(f) = n++;
                G::dressIndexInfo.hair = 20;
                return room.create();
            }));
            h.advance(2);
            auto figure = room.figure();
            ASSERT_TRUE(figure);
            // Starts again from 2 and walks the fields in the same order, so each expected number
            // matches the one written before boot.
            int n = 2;
            for (const char* f : fields) {
                SCOPED_TRACE(f);
                const SlotCase* c = nullptr;
                // Compared as strings, since comparing the two character pointers would compare
                // addresses and not words.
                for (const SlotCase& s : kSlots)
                    if (std::string(s.field) == f) c = &s;
                ASSERT_TRUE(c);
                EXPECT_TRUE(lf::slotShown(*figure, c->tag));
                EXPECT_EQ(pictureOf(lf::slot(*figure, c->tag)), itemPicture(c->pictures, n++));
            }
            EXPECT_EQ(pictureOf(lf::slot(*figure, 21)), "dress/hairs/20.png") << "the hair's slot";
        }
}
