// The chocolate kitchen, played as stories: the player taps an area of the box, a category
// on the bench, then an item in the sidebar, and the pieces of that area change; the tray is
// also drawn straight from the play state as the show draws it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "native/dialog.h"
#include "scenes/chocolate/config_chocolate.h"
#include "scenes/chocolate/scene_chocolate.h"
#include "scenes/home/scene_home.h"
#include "scenes/map/scene_map.h"
#include "shell/common.h"
#include "shell/startup/game_entry.h"
#include "support/harness.h"

using config_chocolate::Kind;
using eng::TouchPhase;
using eng::Vec2;
using testing_support::Harness;
namespace kitchen = scene_chocolate;

namespace {

// Gives "" for a null node, for a node that is no SpriteLayer and for one without a sprite, so
// callers can compare paths without checking first.
std::string path(const eng::NodePtr& n) {
    auto s = std::dynamic_pointer_cast<SpriteLayer>(n);
    return s && s->getSprite() ? s->getSprite()->assetPath() : "";
}
// Works through world space, so the point stays right for nodes inside scrolled or scaled parents,
// but only for the moment of the call: scroll first, then ask.
Vec2 centre(const eng::NodePtr& n) {
    eng::Size s = n->getContentSize();
    return n->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
}
// Pieces count from 1 and each kind has a run of tags in piece order: piece 1 has tagBase itself,
// piece 15 has tagBase + 14.
int tagOf(Kind kind, int piece) {
    return config_chocolate::row(kind).tagBase + piece - 1;
}
// The areas hold 3, 3, 4 and 5 pieces: 1 to 3, 4 to 6, 7 to 10 and 11 to 15. Piece 8, for example,
// fails the first two tests and lands in area 3. Anything above 10 counts as area 4, so callers
// keep to 1 to 15.
int areaOfPiece(int piece) {
    return piece <= 3 ? 1 : piece <= 6 ? 2 : piece <= 10 ? 3 : 4;
}

// What one piece of a tray shows: the picture of each kind, or "" where that kind is hidden.
struct PieceLook {
    std::string paper, shape, color, shading;
};
// A missing sprite and a hidden one both give "", so a test that expects "" asks only that nothing
// is seen there.
PieceLook look(const Layer& tray, int piece) {
    auto shown = [&](Kind k) {
        auto n = tray.getChildByTag(tagOf(k, piece));
        return n && n->isVisible() ? path(n) : std::string();
    };
    return {shown(Kind::Paper), shown(Kind::Shape), shown(Kind::Color), shown(Kind::Shading)};
}
// The picture of shape 1, which a cleared area shows on each of its pieces.
const std::string kPlain = "chocolate/foodshape/1.png";

// The kitchen, entered and taking touches.
struct Kitchen {
    // Declared before the room, so the room's pointer is released first and the harness goes last.
    Harness h;
    std::shared_ptr<kitchen::ChocolateScene> room;
    explicit Kitchen(const char* device = "iphone5", int areaBefore = 1) : h(device) {
        // The first scene's factory is run for its side effects and its result dropped. The
        // remembered area is set after it and before create(), so the kitchen is built with that
        // value in place. EXPECT is used because ASSERT returns from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(h.boot([areaBefore] {
            startup::firstSceneFactory();
            G::chocolateAreaId = areaBefore;
            return kitchen::create();
        }));
        // The kitchen refuses touches for a while after entering, and a tap sent too early would
        // be lost; after two seconds the taps below get through.
        h.advance(2);
        room = kitchen::current();
    }
    // The scene's state holds weak pointers, so the reference is good only while the room's tray
    // lives. Don't keep it across a change of scene.
    const Layer& tray() { return *room->state.tray.lock(); }
    config_sidebar::SidebarPtr list() { return room->state.sidebar.lock(); }
    // Area buttons ignore a press within a second of their last release, so a test that taps the
    // same area twice has to advance the time in between.
    void tapArea(int area) {
        Vec2 c = centre(room->getChildByTag(kitchen::TAG_AREA_BUTTON + area));
        h.tap(c.x, c.y);
        h.advance(0.3);
    }
    // With the list open, the close button brings the bench back first.
    void tapCategory(int icon) {
        // The icons can be tapped only while the bench is in. Checking here lets tests call this
        // several times in a row, whichever of the two is showing.
        if (!room->benchShown()) {
            Vec2 c = centre(room->state.close.lock());
            h.tap(c.x, c.y);
            h.advance(0.6);
        }
        auto bench = room->state.bench.lock();
        Vec2 c = centre(bench->container->getChildByTag(icon));
        h.tap(c.x, c.y);
        h.advance(0.5);  // the list has slid in and swept to its top
    }
    // Scrolls the list until the item stands in the middle of the view, then taps it.
    void choose(int item) {
        auto bar = list();
        auto entry = bar->container->getChildByTag(item);
        // A failed ASSERT leaves only this helper; the test that called it goes on with its next
        // line.
        ASSERT_TRUE(entry) << "no item " << item << " in the list";
        float viewH = bar->scrollView->getViewSize().height;
        // The lowest offset allowed, where the content's top meets the view's top. It must not be
        // above 0, as std::clamp needs its bounds in order, so the content has to be at least as
        // tall as the view.
        float top = viewH - bar->container->getContentSize().height;
        // With a view of 400 and content of 1000 the range is -600 to 0. An item at 700 gives 200
        // - 700 = -500 and stands in the middle; one at 950 gives -750, is held at -600 and stands
        // above the middle.
        float y = std::clamp(viewH / 2 - entry->getPosition().y, top, 0.f);
        bar->setContentOffset(Vec2(0, y));
        h.frame();
        // Taken after the scroll, since the item's place in the world has moved with the content.
        Vec2 c = centre(entry);
        h.tap(c.x, c.y);
        h.advance(0.2);
    }
    // Leaves the list of that kind open, so a test can go on with choose() for the same area and
    // kind.
    void decorate(int area, Kind kind, int item) {
        tapArea(area);
        // The icon is looked up by kind rather than assumed from its order. In these tests 1 is
        // shape, 2 colour, 3 shading and 4 paper; 0 would mean that no category has this kind.
        int icon = 0;
        for (auto& c : kitchen::chocolateCategories())
            if (c.kind == kind) icon = c.icon;
        tapCategory(icon);
        choose(item);
    }
    // Sums over the whole set of clips, so the count is right whichever of them was played.
    int praises() {
        int n = 0;
        for (auto& clip : kitchen::praiseClips()) n += h.audio().countEffect(clip);
        return n;
    }
    // Calls the menu's handler directly instead of tapping, then answers the dialog by the name of
    // the button, "yes" or "cancel".
    void reset(const char* answer) {
        room->state.menu.lock()->onReset();
        ASSERT_TRUE(native::DialogHost::get().isOpen());
        EXPECT_EQ(native::DialogHost::get().top()->title, "Reset");
        EXPECT_EQ(native::DialogHost::get().top()->message,
                  "Are you sure you want to reset and start over?");
        native::DialogHost::get().answer(answer);
        h.advance(0.5);  // 0.2 s, then the slides
    }
};

}  // namespace

// ---- the tray drawn from the play state ----

struct DrawCase {
    const char* name;
    // A plain function pointer, so the cases may use only lambdas without captures; they work on
    // the global play state.
    void (*set)();
    // What every piece of an area shows after drawing.
    PieceLook area[4];
};

// Each case starts from a cleared box, sets a few attributes and draws a new tray, so no case
// depends on the one before it.
TEST(ChocolateTray, DrawsEachAreaFromThePlayState) {
    Harness h("iphone5");
    ASSERT_TRUE(h.boot());
    const PieceLook plain{"", kPlain, "", ""};
    const DrawCase cases[] = {
        {"cleared", [] { config_chocolate::clearUpChocolate(); }, {plain, plain, plain, plain}},
        {"area 4, paper 7",
         [] { G::chocolateAttribute[4].paper = 7; },
         {plain, plain, plain, {"chocolate/foodpaper/7.png", kPlain, "", ""}}},
        {"area 2, shape 3, colour 2",
         [] {
             // The fields are paper, shape, colour, shading. With a colour set, the colour picture
             // takes the place of the plain shape, and its path has the shape first: shape 3 in
             // colour 2 is foodcolor/3/2.png.
             G::chocolateAttribute[2] = {0, 3, 2, 0};
         },
         {plain, {"", "", "chocolate/foodcolor/3/2.png", ""}, plain, plain}},
        {"area 2, shape 3, colour 0",
         [] {
             // Colour 0 means none, so the plain picture of shape 3 comes back into view.
             G::chocolateAttribute[2] = {0, 3, 0, 0};
         },
         {plain, {"", "chocolate/foodshape/3.png", "", ""}, plain, plain}},
        {"shading over a shape and over a colour",
         [] {
             G::chocolateAttribute[1] = {0, 5, 0, 4};
             G::chocolateAttribute[3] = {2, 8, 6, 8};
         },
         {{"", "chocolate/foodshape/5.png", "", "chocolate/foodshading/5/4.png"},
          plain,
          {"chocolate/foodpaper/2.png", "", "chocolate/foodcolor/8/6.png",
           "chocolate/foodshading/8/8.png"},
          plain}},
        {"a shape the art does not have is drawn as shape 1 and kept",
         [] { G::chocolateAttribute[3].shape = 42; },
         {plain, plain, plain, plain}},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        config_chocolate::clearUpChocolate();
        c.set();
        // Kept from before the drawing, so the loop at the end can show that shape 42 is replaced
        // only in the picture and stays in the play state.
        G::ChocolateAttribute before = G::chocolateAttribute;
        auto tray = SpriteLayer::create(376, 412);
        tray->layout(config_chocolate::chocolate());
        config_chocolate::drawChocolates(*tray);
        for (int p = 1; p <= 15; ++p) {
            // Cases list one look per area, counted from 0: piece 8 is in area 3 and takes entry
            // 2.
            const PieceLook want = c.area[areaOfPiece(p) - 1];
            const PieceLook got = look(*tray, p);
            EXPECT_EQ(got.paper, want.paper) << "piece " << p;
            EXPECT_EQ(got.shape, want.shape) << "piece " << p;
            EXPECT_EQ(got.color, want.color) << "piece " << p;
            EXPECT_EQ(got.shading, want.shading) << "piece " << p;
        }
        for (int a = 1; a <= 4; ++a)
            EXPECT_EQ(G::chocolateAttribute[a].shape, before[a].shape) << "drawing changes nothing";
    }
}

// Both layouts, the kitchen's and the show's, must keep the same order: four runs of fifteen
// entries, for paper, shape, colour and shading. The z checks compare the first piece of each run.
TEST(ChocolateTray, ThePiecesFourSpritesStackOnOnePointShadingOnTop) {
    for (const auto* list :
         {&config_chocolate::chocolate(), &config_chocolate::chocolatescene_show()}) {
        // The size has to be right before the loop indexes the list, so this one stops the test.
        ASSERT_EQ(list->size(), 60u);
        std::set<int> tags;
        for (size_t i = 0; i < 60; ++i) {
            const LayoutEntry& e = (*list)[i];
            // Entry 17 is the shape of the third piece, and 17 % 15 = 2 leads back to that piece's
            // paper.
            const LayoutEntry& paper = (*list)[i % 15];
            tags.insert(e.tag);
            EXPECT_EQ(e.x, paper.x) << e.tag;
            EXPECT_EQ(e.y, paper.y) << e.tag;
            EXPECT_EQ(e.scale.value_or(1), list == &config_chocolate::chocolate() ? 1.f : 0.4f);
        }
        // A set drops duplicates, so 60 means that no two entries share a tag and a lookup by tag
        // finds one certain sprite.
        EXPECT_EQ(tags.size(), 60u);
        EXPECT_LT((*list)[0].z, (*list)[15].z) << "paper under the shape";
        EXPECT_EQ((*list)[15].z, (*list)[30].z) << "colour at the shape's z, laid out after it";
        EXPECT_LT((*list)[30].z, (*list)[45].z) << "shading on top";
    }
}

// ---- entering ----

TEST(ChocolateKitchen, EnteringPlaysItsSoundsHidesTheSidebarAndWaitsBeforeTakingTouches) {
    // Built by hand instead of with Kitchen, whose two seconds of waiting would skip the opening
    // moves checked here.
    Harness h("iphone5");
    ASSERT_TRUE(h.boot([] {
        startup::firstSceneFactory();
        return kitchen::create();
    }));
    auto room = kitchen::current();
    ASSERT_TRUE(room);
    EXPECT_EQ(eng::Audio::get().currentMusic(), "sfx/bgs/2 - in-game+competition.mp3");
    EXPECT_EQ(h.audio().countEffect("sfx/chocolate/1.mp3"), 1);
    EXPECT_GE(h.ads()->count("showBannerAd"), 1);
    EXPECT_FALSE(room->sidebarShown());
    EXPECT_TRUE(room->benchShown());
    // View width minus content width is the offset that shows the end of the row. The bench starts
    // there and has swept back to 0 by 1.8 seconds.
    EXPECT_FLOAT_EQ(room->state.bench.lock()->getContentOffset().x,
                    room->state.bench.lock()->scrollView->getViewSize().width -
                        room->state.bench.lock()->container->getContentSize().width)
        << "the far end of the row first";
    h.advance(1.0);
    // One second in, a touch is still refused.
    EXPECT_FALSE(h.touch(TouchPhase::Began, 200, 600));
    h.advance(0.8);
    EXPECT_FLOAT_EQ(room->state.bench.lock()->getContentOffset().x, 0);
    for (int tag = kitchen::_tagCould1; tag <= kitchen::_tagCould4; ++tag)
        EXPECT_FALSE(room->state.tray.lock()->getChildByTag(tag)->isVisible())
            << "no highlight before a tap";
    // The area hint blinks until the first area tap, which stops it and blinks the category hint.
    auto hint = room->state.areaHint.lock();
    // Six looks, 0.15 seconds apart, must catch the hint both shown and hidden; two values in the
    // set prove the blinking without fixing its phase.
    std::set<bool> seen;
    for (int i = 0; i < 6; ++i) {
        h.advance(0.15);
        seen.insert(hint->isVisible());
    }
    EXPECT_EQ(seen.size(), 2u) << "the area hint blinks";
    Vec2 c = centre(room->getChildByTag(kitchen::TAG_AREA_BUTTON + 2));
    h.tap(c.x, c.y);
    auto categoryHint = room->state.categoryHint.lock();
    h.frame();
    EXPECT_TRUE(categoryHint->isVisible());
    // From the tap on, the hint is shown at once, hidden at about 0.35 seconds, shown again at
    // about 0.65 and hidden for good by the last look.
    h.advance(0.35);
    EXPECT_FALSE(categoryHint->isVisible());
    h.advance(0.3);
    EXPECT_TRUE(categoryHint->isVisible());
    h.advance(2);
    EXPECT_FALSE(categoryHint->isVisible()) << "twice, then hidden";
    EXPECT_FALSE(hint->isVisible());
    EXPECT_TRUE(room->state.tray.lock()->getChildByTag(kitchen::_tagCould2)->isVisible());
}

// ---- choices ----

TEST(ChocolateKitchen, AChoiceChangesEveryPieceOfTheAreaAndNoOther) {
    Kitchen k;
    // Pieces per area, in step with areaOfPiece(); together they make the fifteen of the tray.
    const int pieces[4] = {3, 3, 4, 5};
    for (int area = 1; area <= 4; ++area) {
        SCOPED_TRACE(area);
        k.decorate(area, Kind::Paper, 7);
        EXPECT_EQ(G::chocolateAttribute[area].paper, 7);
        int papered = 0;
        for (int p = 1; p <= 15; ++p) {
            bool mine = areaOfPiece(p) == area;
            std::string paper = look(k.tray(), p).paper;
            if (mine) {
                EXPECT_EQ(paper, "chocolate/foodpaper/7.png") << "piece " << p;
            }
            papered += mine && !paper.empty();
        }
        EXPECT_EQ(papered, pieces[area - 1]);
        k.h.advance(1);  // the area buttons take touches again
    }
}

// Both cases put colour 5 and shading 3 on shape 4 in area 2, then choose a shape again. Choosing
// 7 clears both; choosing 4 again clears the colour and keeps shading 3.
TEST(ChocolateKitchen, ANewShapeDropsColourAndShadingTheSameShapeOnlyTheColour) {
    struct Case {
        int firstShape, nextShape;
        PieceLook after;
    } cases[] = {
        {4, 7, {"", "chocolate/foodshape/7.png", "", ""}},
        {4, 4, {"", "chocolate/foodshape/4.png", "", "chocolate/foodshading/4/3.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nextShape);
        // A new kitchen for each case, so the second one doesn't start with the first one's
        // choices.
        Kitchen k;
        k.decorate(2, Kind::Shape, c.firstShape);
        k.tapCategory(2);
        k.choose(5);
        k.tapCategory(3);
        k.choose(3);
        // Piece 5 stands for area 2 here; the loop after the new choice checks all three of its
        // pieces.
        PieceLook before = look(k.tray(), 5);
        EXPECT_EQ(before.shape, "") << "a colour hides the plain shape";
        EXPECT_EQ(before.color, "chocolate/foodcolor/" + std::to_string(c.firstShape) + "/5.png");
        EXPECT_EQ(before.shading,
                  "chocolate/foodshading/" + std::to_string(c.firstShape) + "/3.png")
            << "and the shading stays on top";
        k.tapCategory(1);
        k.choose(c.nextShape);
        for (int p = 4; p <= 6; ++p) {
            PieceLook got = look(k.tray(), p);
            EXPECT_EQ(got.shape, c.after.shape);
            EXPECT_EQ(got.color, c.after.color);
            EXPECT_EQ(got.shading, c.after.shading);
        }
        const G::ChocolateArea& a = G::chocolateAttribute[2];
        EXPECT_EQ(a.shape, c.nextShape);
        EXPECT_EQ(a.color, 0);
        EXPECT_EQ(a.shading, c.firstShape == c.nextShape ? 3 : 0);
    }
}

TEST(ChocolateKitchen, ColourListsAndPicturesFollowTheAreasShape) {
    Kitchen k;
    // The shape comes first because the colour list is filled from the shape the area has at that
    // time.
    k.decorate(3, Kind::Shape, 6);
    k.tapCategory(2);
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(path(k.list()->container->getChildByTag(n)),
                  "chocolate/icons/foodcolor/6/" + std::to_string(n) + ".png");
    k.choose(2);
    for (int p = 7; p <= 10; ++p) EXPECT_EQ(look(k.tray(), p).color, "chocolate/foodcolor/6/2.png");
    // Area 1 still has the first shape: its colour list is that shape's.
    k.h.advance(1);
    k.tapArea(1);
    k.tapCategory(2);
    EXPECT_EQ(path(k.list()->container->getChildByTag(1)), "chocolate/icons/foodcolor/1/1.png");
}

TEST(ChocolateKitchen, AnotherAreaRefillsTheListTheSameAreaDoesNot) {
    Kitchen k;
    k.tapArea(1);
    k.tapCategory(2);
    // Holding this pointer keeps the old entry alive, so a refilled list can't reuse its address
    // and the comparisons below tell truly whether the entry was replaced.
    auto first = k.list()->container->getChildByTag(1);
    k.h.advance(1);
    k.tapArea(1);
    k.tapCategory(2);
    EXPECT_EQ(k.list()->container->getChildByTag(1), first) << "the same area keeps its list";
    k.h.advance(1);
    k.tapArea(2);
    k.tapCategory(2);
    EXPECT_NE(k.list()->container->getChildByTag(1), first) << "another area fills it again";
    EXPECT_EQ(k.list()->totalItems, 6);
    k.tapCategory(3);
    EXPECT_EQ(k.list()->totalItems, 9) << "shading: eight items and the remove entry";
    EXPECT_TRUE(k.list()->container->getChildByTag(kitchen::TAG_REMOVE_ENTRY));
    // These lists are opened after the shading list, so a remove entry left over from it would be
    // found.
    for (int icon : {1, 2, 4}) {
        k.h.advance(1);
        k.tapArea(2);
        k.tapCategory(icon);
        EXPECT_FALSE(k.list()->container->getChildByTag(kitchen::TAG_REMOVE_ENTRY))
            << "only shading can remove";
    }
}

TEST(ChocolateKitchen, ChoicesBeforeAnyAreaTapGoToTheRememberedArea) {
    {
        Kitchen k;  // a fresh start: area 1
        k.tapCategory(4);
        k.choose(3);
        EXPECT_EQ(G::chocolateAttribute[1].paper, 3);
        EXPECT_EQ(look(k.tray(), 1).paper, "chocolate/foodpaper/3.png");
        // The area tapped last is kept after a return to the home screen.
        k.h.advance(1);
        k.tapArea(3);
        EXPECT_EQ(G::chocolateAreaId, 3);
        // Going home clears the choices but not the remembered area, and the next visit starts
        // from that: area 3 gets the paper though nothing was tapped.
        eng::Director::get().replaceScene(scene_home::create());
        k.h.advance(1);
        EXPECT_EQ(G::chocolateAttribute[1].paper, 0) << "home clears the box";
        eng::Director::get().replaceScene(kitchen::create());
        k.h.advance(2);
        // The helpers all go through this pointer, so it has to be moved to the new scene before
        // the next tap.
        k.room = kitchen::current();
        k.tapCategory(4);
        k.choose(5);
        EXPECT_EQ(G::chocolateAttribute[3].paper, 5);
        EXPECT_EQ(look(k.tray(), 8).paper, "chocolate/foodpaper/5.png");
        EXPECT_EQ(look(k.tray(), 1).paper, "");
    }
}

TEST(ChocolateKitchen, TheFourthChoicePraisesRemoveEntriesDoNotCount) {
    Kitchen k;
    k.tapArea(4);
    k.tapCategory(3);
    for (int n : {1, 2, 3}) k.choose(n);
    // The count stands at three here. Had the remove entry counted as the fourth, the praise would
    // already have come.
    k.choose(kitchen::TAG_REMOVE_ENTRY);
    for (int p = 11; p <= 15; ++p) EXPECT_EQ(look(k.tray(), p).shading, "");
    EXPECT_EQ(G::chocolateAttribute[4].shading, 0);
    EXPECT_EQ(k.praises(), 0);
    k.choose(4);
    EXPECT_EQ(k.praises(), 1);
    // A new list counts from nothing again.
    k.choose(5);
    k.tapArea(4);
    k.tapCategory(4);
    for (int n : {1, 2, 3}) k.choose(n);
    EXPECT_EQ(k.praises(), 1);
    k.choose(4);
    EXPECT_EQ(k.praises(), 2);
}

TEST(ChocolateKitchen, EachIconSpeaksOnItsFirstTapOfTheVisitShadingNever) {
    Kitchen k;
    const char* voices[4] = {"sfx/chocolate/2.mp3", "sfx/chocolate/3.mp3", nullptr,
                             "sfx/chocolate/4.mp3"};
    // Effect counts add up over the visit, so a voice repeated in the second round would read 2
    // instead of 1.
    for (int round = 0; round < 2; ++round)
        for (int icon = 1; icon <= 4; ++icon) {
            k.tapCategory(icon);
            if (voices[icon - 1]) {
                EXPECT_EQ(k.h.audio().countEffect(voices[icon - 1]), 1) << icon;
            }
        }
    // The click, unlike the voices, comes with each tap: two rounds of four icons make 8.
    EXPECT_EQ(k.h.audio().countEffect("sfx/common/bottom icon click.mp3"), 8);
}

TEST(ChocolateKitchen, ACategoryBringsTheSidebarInAndTheCloseButtonTheBenchBack) {
    Kitchen k;
    auto bench = k.room->state.bench.lock();
    k.tapCategory(1);
    EXPECT_TRUE(k.room->sidebarShown());
    EXPECT_FALSE(k.room->benchShown());
    // The bench must not take touches while it is slid out, and gets them back with the close
    // button.
    EXPECT_FALSE(bench->isTouchEnabled);
    Vec2 close = centre(k.room->state.close.lock());
    k.h.tap(close.x, close.y);
    k.h.advance(0.6);  // the button's press, then the slides
    EXPECT_FALSE(k.room->sidebarShown());
    EXPECT_TRUE(k.room->benchShown());
    EXPECT_TRUE(bench->isTouchEnabled);
    EXPECT_EQ(k.h.audio().countEffect("sfx/common/share close.mp3"), 1);
}

TEST(ChocolateKitchen, AnAreaButtonPressedAgainWithinASecondOfItsReleaseIsIgnored) {
    struct Case {
        double after;
        bool counts;
    } cases[] = {{0.5, false}, {0.95, false}, {1.1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        Kitchen k;
        k.tapArea(2);
        // The first tap has already clicked, so the second is measured against this number.
        int clicks = k.h.audio().countEffect("sfx/common/menu-item-click.mp3");
        G::chocolateAreaId = 1;  // so that a second press shows
        // tapArea() has already let 0.3 seconds pass, so only the rest is added: 0.2 for the 0.5
        // case and 0.8 for the 1.1 case.
        k.h.advance(c.after - 0.3);
        Vec2 b = centre(k.room->getChildByTag(kitchen::TAG_AREA_BUTTON + 2));
        k.h.tap(b.x, b.y);
        EXPECT_EQ(k.h.audio().countEffect("sfx/common/menu-item-click.mp3"),
                  clicks + (c.counts ? 1 : 0));
        EXPECT_EQ(G::chocolateAreaId, c.counts ? 2 : 1);
    }
}

// ---- reset and leaving ----

TEST(ChocolateKitchen, ResetYesLeavesFifteenPlainPiecesAndKeepsTheAreaCancelChangesNothing) {
    Kitchen k;
    // Shading is set, removed and set again, and area 2 gets a colour, so the reset has two areas
    // to clear.
    k.decorate(4, Kind::Shading, 2);
    k.choose(kitchen::TAG_REMOVE_ENTRY);
    k.choose(6);
    k.h.advance(1);
    k.decorate(2, Kind::Color, 3);
    k.reset("cancel");
    EXPECT_EQ(G::chocolateAttribute[2].color, 3);
    // Area 2 was never given a shape, so its colour picture is that of shape 1.
    EXPECT_EQ(look(k.tray(), 5).color, "chocolate/foodcolor/1/3.png");
    k.reset("yes");
    for (int p = 1; p <= 15; ++p) {
        PieceLook got = look(k.tray(), p);
        EXPECT_EQ(got.shape, kPlain) << p;
        // The joined string is empty only if all three kinds are hidden.
        EXPECT_EQ(got.paper + got.color + got.shading, "") << p;
    }
    for (int a = 1; a <= 4; ++a) {
        EXPECT_EQ(G::chocolateAttribute[a].shape, 1);
        EXPECT_EQ(G::chocolateAttribute[a].color + G::chocolateAttribute[a].shading +
                      G::chocolateAttribute[a].paper,
                  0);
    }
    // Reset clears the choices but not the chosen area, so area 2 is still marked and takes the
    // next choice.
    EXPECT_EQ(G::chocolateAreaId, 2);
    EXPECT_TRUE(k.room->state.tray.lock()->getChildByTag(kitchen::_tagCould2)->isVisible());
    EXPECT_TRUE(k.room->benchShown());
    EXPECT_FALSE(k.h.touch(TouchPhase::Began, 200, 600)) << "touches wait after a reset";
}

TEST(ChocolateKitchen, TheNextButtonOpensTheShowOnStageOne) {
    Kitchen k;
    auto bench = k.room->state.bench.lock();
    // The next button sits in the same scrolling row as the icons, so it has to be scrolled into
    // view before it can be tapped.
    auto next = bench->container->getChildByTag(config_bench::TAG_NEXT_BUTTON);
    EXPECT_FLOAT_EQ(next->getScale(), 0.7f);
    // The row scrolled to its end, the next button in view.
    bench->setContentOffset(
        Vec2(bench->scrollView->getViewSize().width - bench->container->getContentSize().width, 0));
    k.h.frame();
    Vec2 c = centre(next);
    k.h.tap(c.x, c.y);
    k.h.advance(0.5);
    // An unset stage reads as 0 and fails the comparison instead of throwing.
    EXPECT_EQ(G::sceneId.value_or(0), 1);
    EXPECT_EQ(k.h.sceneName(), "scene_loading");
    // The loading scene comes in between; six seconds are enough for it to hand over to the show.
    k.h.advance(6);
    EXPECT_EQ(k.h.sceneName(), "scene_show");
}

TEST(ChocolateKitchen, TheForwardArrowOpensTheMap) {
    Kitchen k;
    // The handler is called directly, so this covers where the arrow leads and not the tap on it.
    k.room->state.menu.lock()->onForward();
    k.h.advance(3);
    EXPECT_EQ(k.h.sceneName(), "scene_map");
}

TEST(ChocolateKitchen, TheMapsChocolatePlaceOpensTheKitchen) {
    Harness h("iphone5");
    ASSERT_TRUE(h.boot([] {
        startup::firstSceneFactory();
        return scene_map::create();
    }));
    h.frame();
    auto root = h.scene()->getChildren().front();
    // The button's position is used as the tap point without conversion, which works only while
    // the root is neither moved nor scaled.
    Vec2 b = root->getChildByTag(scene_map::TAG_BUTTON + 4)->getPosition();
    h.tap(b.x, b.y);
    h.advance(4);
    EXPECT_EQ(h.sceneName(), "scene_chocolate");
}
