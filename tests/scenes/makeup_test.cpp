// The makeup room, played as stories: categories and colours picked from the sidebar, tools
// led over the face by real touches, and the made-up face that comes back on the next visit.
#include <gtest/gtest.h>

#include "art/geometry.h"
#include "native/dialog.h"
#include "scenes/makeup/scene_makeup.h"
#include "shell/common.h"
#include "shell/loadings/ZOR/scene_loading.h"
#include "shell/startup/game_entry.h"
#include "support/harness.h"
#include "support/nodes.h"
#include "support/test_assets.h"

using eng::TouchPhase;
using eng::Vec2;
using testing_support::Harness;
namespace mk = scene_makeup;

namespace {

// Which clip is played is left open, so praises() adds up the plays of all ten and a test needs
// only the total.
const char* const kPraise[] = {"sfx/dress/10.mp3", "sfx/dress/11.mp3", "sfx/dress/12.mp3",
                               "sfx/dress/3.mp3",  "sfx/dress/4.mp3",  "sfx/dress/5.mp3",
                               "sfx/dress/6.mp3",  "sfx/dress/7.mp3",  "sfx/dress/8.mp3",
                               "sfx/dress/9.mp3"};

// A node that is null, no SpriteLayer or without a sprite gives "(none)", so a failed comparison
// prints a readable value instead of crashing the test.
std::string pictureOf(const eng::NodePtr& n) {
    auto s = std::dynamic_pointer_cast<SpriteLayer>(n);
    return s && s->getSprite() ? s->getSprite()->assetPath() : "(none)";
}

// One booted run of the game with the makeup room open, plus the player's actions as helpers. The
// harness is declared before the room, so the fixture's hold on the room is released before the
// harness goes down.
struct Makeup {
    Harness h;
    mk::MakeupScenePtr room;
    // The globals and then the before hook are set inside the boot callback, ahead of create(),
    // because the room reads them while it is being built. Setting them after the constructor
    // would be too late for the first look of the face.
    explicit Makeup(int lady = 1, bool bbCream = false, std::function<void()> before = nullptr)
        : h("iphone5") {
        EXPECT_TRUE(h.boot([lady, bbCream, before] {
            startup::firstSceneFactory();
            G::characterId = lady;
            G::isBBCream = bbCream;
            if (before) before();
            return mk::create();
        }));
        settle();
    }
    // Waits for the entry to finish, then takes the current room. ASSERT needs a void function, so
    // it cannot stand in the constructor itself; on failure it leaves only settle(), and the test
    // goes on with a null room.
    void settle() {
        h.advance(2);
        room = mk::current();
        ASSERT_TRUE(room);
    }
    int praises() {
        int n = 0;
        for (const char* c : kPraise) n += h.audio().countEffect(c);
        return n;
    }
    // Half the content size is the middle in the node's own coordinates; the conversion then takes
    // in the position and scale of its parents, giving a point that can be touched.
    static Vec2 centre(const eng::NodePtr& n) {
        eng::Size s = n->getContentSize();
        return n->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
    }
    // Each round drags 200 units around x 320: forward from 420 to 220, back from 220 to 420.
    // Going from page 1 to page 5 takes four rounds; the guard of 8 ends the loop if the bench
    // stops responding, and the assert then reports the page.
    void swipeTo(int page) {
        auto bench = room->toolBench.lock();
        for (int guard = 0; guard < 8 && bench->currentPage != page; ++guard) {
            float dx = bench->currentPage < page ? 200.f : -200.f;
            h.drag(320 + dx / 2, 200, 320 - dx / 2, 200, 0.2);
            h.advance(0.4);
        }
        ASSERT_EQ(bench->currentPage, page);
    }
    // The touch lands wherever the tool is now, so its page must be swiped to first.
    void tapTool(const char* use) {
        Vec2 c = centre(room->tool(use));
        h.tap(c.x, c.y);
        h.advance(0.6);
    }
    // Entries are found by their tag in the list's container. The result is null when there is no
    // list or no such entry, which pick() reports.
    LayerPtr item(int tag) {
        auto list = room->sidebarList();
        return list ? std::dynamic_pointer_cast<Layer>(list->container->getChildByTag(tag))
                    : nullptr;
    }
    // A tap on a sidebar entry, as the list hands it on.
    void pick(int tag) {
        // The entry's handlers are called directly, so no scrolling is needed first, even for an
        // entry further down the list.
        auto it = item(tag);
        ASSERT_TRUE(it) << "no entry " << tag;
        Vec2 c = centre(it);
        it->onTouchBegan(c);
        it->onTouchEnded(c);
        h.frame();
    }
    // Lifts a tool and leads its tip across a face rectangle, row by row.
    void paint(const char* use, const geometry::Rect& r) {
        testing_support::leadToolAcross(h, room->tool(use), room->holder.lock(), r);
    }
    // The surface reports its transparency as a fraction from 0 to 1, so 0.7 transparent gives 0.3
    // here, and an unpainted surface gives 0.
    float opaque(int tag) { return 1.0f - room->scratch(tag)->getPercentageTransparent(); }
    // Goes back to the room within the same run, so globals and the kept face live on. The old
    // room is let go first, so the fixture does not keep it alive beside the new one.
    void visitAgain() {
        room.reset();
        scene_loading::goTo(scene_registry::Place::Makeup);
        h.advance(6);
        ASSERT_EQ(h.sceneName(), "scene_makeup");
        settle();
    }
};

}  // namespace

TEST(MakeupRoom, EnteringPlaysItsSoundsHidesTheListAndShowsTheLadysOwnFeatures) {
    Makeup m(3);
    EXPECT_EQ(m.h.audio().currentMusic(), "sfx/bgs/2 - in-game+competition.mp3");
    EXPECT_EQ(m.h.audio().countEffect("sfx/makeup/1.mp3"), 1);
    EXPECT_FALSE(m.room->sidebarShown());
    EXPECT_EQ(pictureOf(m.room->element(mk::TAG_HAIR)), "makeup/hair/15.png");
    EXPECT_EQ(pictureOf(m.room->element(mk::TAG_PUPILS)), "makeup/pupil/2.png");
    EXPECT_TRUE(G::makeupReset) << "the first makeup of a visit fills her own eyebrows";
    // Brows cover just a small part of their surface, so a low bound is enough to tell filled from
    // empty; the lips must be exactly unpainted.
    EXPECT_GT(m.opaque(mk::TAG_EYEBROW), 0.05f);
    EXPECT_EQ(m.opaque(mk::TAG_SINGLE_LIP), 0.0f);
}

TEST(MakeupRoom, EachLadyStartsWithHerOwnBrows) {
    // Indexed by lady - 1. Ladies 1 and 4 share a picture, so the number of the brows cannot be
    // worked out from the number of the lady.
    const char* const own[] = {"makeup/eyebrow/1.png", "makeup/eyebrow/3.png",
                               "makeup/eyebrow/2.png", "makeup/eyebrow/1.png"};
    for (int lady = 1; lady <= 4; ++lady) {
        Makeup m(lady);
        EXPECT_EQ(m.room->scratch(mk::TAG_EYEBROW)->scratchSprite->assetPath(), own[lady - 1])
            << "lady " << lady;
    }
}

TEST(MakeupRoom, TheModelWearsTheBBCreamOnlyWhenTheSpaAppliedIt) {
    // The flag has to be set before the room is created, so each value gets a boot of its own.
    for (bool bb : {false, true}) {
        Makeup m(2, bb);
        auto model = m.room->holder.lock()->getChildByTag(mk::TAG_MODEL);
        EXPECT_EQ(pictureOf(model),
                  bb ? "spa/model/spa-skin-color-2.png" : "spa/model/model-2.png");
    }
}

TEST(MakeupRoom, RemoveEntriesGoBackToHerOwnOrHideAndNeverCountTowardsPraise) {
    struct Case {
        const char* use;
        int page, tag;
        // A pointer to the record's field for this tool; null for the pupils, where the checks of
        // the record are skipped.
        int G::DressIndexInfo::*entry;
        const char* afterRemove;  // the picture shown, or nullptr when hidden
    } cases[] = {
        {"hair", 1, mk::TAG_HAIR, &G::DressIndexInfo::hair, "makeup/hair/1.png"},
        {"pupils", 1, mk::TAG_PUPILS, nullptr, "makeup/pupil/1.png"},
        {"earrings", 6, mk::TAG_EARRINGS, &G::DressIndexInfo::earring, nullptr},
        {"headwear", 6, mk::_tagHeadWear, &G::DressIndexInfo::headwear, nullptr},
    };
    for (const Case& c : cases) {
        Makeup m(1);
        m.swipeTo(c.page);
        m.tapTool(c.use);
        EXPECT_TRUE(m.room->sidebarShown()) << c.use;
        m.pick(4);
        EXPECT_TRUE(m.room->element(c.tag)->isVisible()) << c.use;
        EXPECT_NE(pictureOf(m.room->element(c.tag)).find("/4.png"), std::string::npos) << c.use;
        if (c.entry) {
            EXPECT_EQ(G::dressIndexInfo.*(c.entry), 4) << c.use;
        }
        // Picks 4 and 5 make two, and the removal must not make three, so there is still no
        // praise. Pick 6 is then the third and brings it; had the removal counted, the check for 0
        // would fail.
        m.pick(5);
        m.pick(mk::TAG_REMOVE);
        if (c.afterRemove) {
            EXPECT_EQ(pictureOf(m.room->element(c.tag)), c.afterRemove) << c.use;
            EXPECT_TRUE(m.room->element(c.tag)->isVisible()) << c.use;
        } else {
            EXPECT_FALSE(m.room->element(c.tag)->isVisible()) << c.use;
        }
        if (c.entry) {
            EXPECT_EQ(G::dressIndexInfo.*(c.entry), 0) << c.use;
        }
        EXPECT_EQ(m.praises(), 0) << c.use << ": two picks and a removal are no praise";
        m.pick(6);
        EXPECT_EQ(m.praises(), 1) << c.use << ": the third real pick is";
    }
}

// Four picks over two tools bring no praise, which a shared counter would have given at the third.
// Coming back to the hair goes on from its two picks, so changing tools does not clear a count.
TEST(MakeupRoom, PraiseComesOnEveryThirdPickCountedApartPerTool) {
    Makeup m;
    m.tapTool("hair");
    m.pick(1);
    m.pick(2);
    m.tapTool("pupils");
    m.pick(1);
    m.pick(2);
    EXPECT_EQ(m.praises(), 0);
    m.pick(3);
    EXPECT_EQ(m.praises(), 1) << "the pupils' third";
    m.tapTool("hair");
    m.pick(3);
    EXPECT_EQ(m.praises(), 2) << "the hair's third";
    for (int n : {4, 5}) m.pick(n);
    EXPECT_EQ(m.praises(), 2);
    m.pick(6);
    EXPECT_EQ(m.praises(), 3) << "the hair's sixth";
}

TEST(MakeupRoom, TheSameCategoryTwiceNeitherRefillsNorRescrolls) {
    Makeup m;
    m.tapTool("hair");
    // Holding the old entry keeps its memory from being reused, so a refilled list is sure to give
    // a different pointer. The offset of -100 is a mark that a second scroll to the start would
    // wipe out.
    auto first = m.item(1);
    auto list = m.room->sidebarList();
    list->setContentOffset(Vec2(0, -100));
    m.tapTool("hair");
    EXPECT_EQ(m.item(1), first) << "the same list";
    EXPECT_FLOAT_EQ(list->scrollView->getContentOffset().y, -100) << "not scrolled again";
    m.tapTool("pupils");
    EXPECT_NE(m.item(1), first) << "another tool refills it";
    EXPECT_EQ(pictureOf(m.item(1)), "makeup/pupil/icon/1.png");
}

TEST(MakeupRoom, ColourPicksChangeTheColouringToolsPictureButNeverTheAppliers) {
    Makeup m;
    m.swipeTo(2);
    m.tapTool("eyebrow-applicator");
    m.pick(5);
    EXPECT_EQ(pictureOf(m.room->tool("eyebrow-applicator")), "makeup/eyebrow/tool/1/5.png");
    EXPECT_EQ(m.room->currentColors.eyebrow, 5);
    // The colour is picked with the chooser but shows up in the picture the surface reveals,
    // eyeshadow 7, while the applicator keeps its own picture. The eyebrow tool above does both
    // jobs and changes with the pick.
    m.tapTool("eyeshadow-chooser");
    m.pick(7);
    EXPECT_EQ(pictureOf(m.room->tool("eyeshadow-applicator")), "makeup/eyeshadow/tool/1.png");
    EXPECT_EQ(m.room->scratch(mk::TAG_EYESHADOW)->scratchSprite->assetPath(),
              "makeup/eyeshadow/7.png");
    m.swipeTo(4);
    m.tapTool("blusher-chooser");
    m.pick(3);
    EXPECT_EQ(pictureOf(m.room->tool("blusher-brush")), "makeup/blusher/normal/tool/1.png");
    EXPECT_EQ(m.room->currentColors.blusher, 3);
}

TEST(MakeupRoom, TheLipsticksReplaceEachOtherAndTheStarOneStaysUntilThePad) {
    Makeup m;
    m.swipeTo(5);
    m.paint("single-lipstick", geometry::FACE_LIPS);
    // Coverage depends on how the strokes fall, so later checks compare with what was measured
    // here: if single were 0.6, the next lipstick would have to bring it below 0.15. The stars
    // must keep their exact value until the pad.
    float single = m.opaque(mk::TAG_SINGLE_LIP);
    EXPECT_GT(single, 0.3f);
    m.paint("star-lipstick", geometry::FACE_LIPS);
    float star = m.opaque(mk::TAG_STAR_LIP);
    EXPECT_GT(star, 0.05f);
    m.paint("multiple-lipstick", geometry::FACE_LIPS);
    EXPECT_GT(m.opaque(mk::TAG_MULTIPLE_LIP), 0.3f);
    EXPECT_LT(m.opaque(mk::TAG_SINGLE_LIP), single / 4)
        << "the multi-colour one rubbed the other out";
    EXPECT_FLOAT_EQ(m.opaque(mk::TAG_STAR_LIP), star) << "the stars lie on top of both";
    m.paint("lip-pad", geometry::FACE_LIPS);
    EXPECT_LT(m.opaque(mk::TAG_STAR_LIP), star / 4);
    EXPECT_LT(m.opaque(mk::TAG_MULTIPLE_LIP), 0.1f);
}

TEST(MakeupRoom, ASecondVisitKeepsTheFaceWithItsPaintAndShowsTheHairAgain) {
    Makeup m;
    m.swipeTo(5);
    m.tapTool("single-lipstick");
    m.pick(4);
    m.paint("single-lipstick", geometry::FACE_LIPS);
    float painted = m.opaque(mk::TAG_SINGLE_LIP);
    float brows = m.opaque(mk::TAG_EYEBROW);
    ASSERT_GT(painted, 0.3f);
    // Both pointers are kept past the room's end, so the test can prove that the next visit reuses
    // these very objects rather than building equal ones.
    auto surface = m.room->scratch(mk::TAG_SINGLE_LIP);
    auto face = m.room->makeupLayer;
    m.room->menu.lock()->onForward();
    m.h.advance(6);
    ASSERT_EQ(m.h.sceneName(), "scene_map");
    EXPECT_EQ(G::makeupLayer, face) << "kept for the rooms after";
    EXPECT_TRUE(m.h.log().contains("cleanup the scratch layer (tag 18) on exit"));
    // The paint lives in the surface and not in the picture, so dropping the picture must leave
    // the coverage as it was; the checks after the return rely on this.
    EXPECT_FALSE(surface->scratchSprite) << "the picture is let go while the face waits";
    face->getChildByTag(mk::TAG_HAIR)->setVisible(false);  // as the dress-up room leaves it
    face->setScale(0.23f);
    face->setRotation(2);

    // The new room has to undo the hidden hair, the scale and the rotation, and must not fill the
    // brows again, which would change their measured coverage.
    m.visitAgain();
    EXPECT_EQ(m.room->makeupLayer, face);
    EXPECT_EQ(m.room->scratch(mk::TAG_SINGLE_LIP), surface) << "no new surfaces";
    EXPECT_FLOAT_EQ(m.opaque(mk::TAG_SINGLE_LIP), painted) << "the paint is still there";
    EXPECT_FLOAT_EQ(m.opaque(mk::TAG_EYEBROW), brows) << "the eyebrows are not filled again";
    EXPECT_TRUE(surface->scratchSprite) << "the picture is taken again";
    EXPECT_TRUE(face->getChildByTag(mk::TAG_HAIR)->isVisible());
    EXPECT_FLOAT_EQ(face->getScaleX(), 1);
    EXPECT_FLOAT_EQ(face->getRotation(), 0);
    // Colour 4 was picked on the first visit. The choice belongs to the room and is lost with it,
    // although the paint made with it stays on the face.
    EXPECT_EQ(m.room->currentColors.lipstick.singleLip, 1) << "a new room starts every colour at 1";
}

TEST(MakeupRoom, EarringsAndHeadwearChosenElsewhereShowOnEntry) {
    Harness h("iphone5");
    ASSERT_TRUE(h.boot([] {
        startup::firstSceneFactory();
        // A number in the record shows that item on entry, while 0 means none is worn and the
        // layer stays hidden.
        G::dressIndexInfo.earring = 7;
        G::dressIndexInfo.headwear = 0;
        return mk::create();
    }));
    h.advance(2);
    auto room = mk::current();
    EXPECT_TRUE(room->element(mk::TAG_EARRINGS)->isVisible());
    EXPECT_EQ(pictureOf(room->element(mk::TAG_EARRINGS)), "makeup/earrings/7.png");
    EXPECT_FALSE(room->element(mk::_tagHeadWear)->isVisible());
}

TEST(MakeupRoom, ResetActsAfterYesAndCancelChangesNothing) {
    for (const char* answer : {"cancel", "yes"}) {
        Makeup m;
        m.tapTool("hair");
        m.pick(9);
        m.swipeTo(5);
        m.paint("single-lipstick", geometry::FACE_LIPS);
        m.room->menu.lock()->onReset();
        ASSERT_TRUE(native::DialogHost::get().isOpen());
        EXPECT_EQ(native::DialogHost::get().top()->message,
                  "Are you sure you want to reset and start over?");
        native::DialogHost::get().answer(answer);
        // The reset waits a little after the answer: at 0.15 seconds the paint must still be
        // there, and by 0.25 it must be gone if the answer was yes.
        m.h.advance(0.15);
        EXPECT_GT(m.opaque(mk::TAG_SINGLE_LIP), 0.3f) << answer << ": nothing yet";
        m.h.advance(0.1);
        bool yes = std::string(answer) == "yes";
        // Comparing the two truths covers both answers in one line: yes needs a fully cleared
        // surface, cancel needs one that is not.
        EXPECT_EQ(m.opaque(mk::TAG_SINGLE_LIP) == 0.0f, yes) << answer;
        EXPECT_EQ(G::dressIndexInfo.hair, yes ? 0 : 9) << answer;
        EXPECT_EQ(pictureOf(m.room->element(mk::TAG_HAIR)),
                  yes ? "makeup/hair/1.png" : "makeup/hair/9.png");
        EXPECT_EQ(m.room->toolBench.lock()->currentPage, yes ? 1 : 5) << answer;
        EXPECT_GT(m.opaque(mk::TAG_EYEBROW), 0.05f) << "her own eyebrows stay";
    }
}

TEST(MakeupRoom, ResetGivesEachLadyHerOwnHairPupilsAndEyebrowsBack) {
    struct Case {
        int lady;
        const char *hair, *pupil, *eyebrow;
    } cases[] = {
        {1, "makeup/hair/1.png", "makeup/pupil/1.png", "makeup/eyebrow/1.png"},
        {2, "makeup/hair/2.png", "makeup/pupil/4.png", "makeup/eyebrow/3.png"},
        {3, "makeup/hair/15.png", "makeup/pupil/2.png", "makeup/eyebrow/2.png"},
        {4, "makeup/hair/5.png", "makeup/pupil/3.png", "makeup/eyebrow/1.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("lady " + std::to_string(c.lady));
        // Earrings and headwear are put in the record before the room is built, so the reset has
        // something to take off; otherwise the hidden checks at the end would prove nothing.
        Makeup m(c.lady, false, [] {
            G::dressIndexInfo.earring = 3;
            G::dressIndexInfo.headwear = 2;
        });
        m.tapTool("hair");
        m.pick(9);
        m.tapTool("pupils");
        m.pick(7);
        ASSERT_TRUE(m.room->element(mk::TAG_EARRINGS)->isVisible());
        m.room->menu.lock()->onReset();
        native::DialogHost::get().answer("yes");
        // Long enough for the delayed reset to have run.
        m.h.advance(0.3);
        EXPECT_EQ(pictureOf(m.room->element(mk::TAG_HAIR)), c.hair);
        EXPECT_TRUE(m.room->element(mk::TAG_HAIR)->isVisible());
        EXPECT_EQ(pictureOf(m.room->element(mk::TAG_PUPILS)), c.pupil);
        EXPECT_FALSE(m.room->element(mk::TAG_EARRINGS)->isVisible());
        EXPECT_FALSE(m.room->element(mk::_tagHeadWear)->isVisible());
        auto brows = m.room->scratch(mk::TAG_EYEBROW);
        EXPECT_TRUE(brows->scratchOut) << "her own eyebrows, to be painted over";
        EXPECT_EQ(brows->scratchSprite->assetPath(), c.eyebrow);
        EXPECT_GT(m.opaque(mk::TAG_EYEBROW), 0.05f);
        EXPECT_EQ(G::dressIndexInfo.hair, 0);
        EXPECT_EQ(G::dressIndexInfo.earring, 0);
        EXPECT_EQ(G::dressIndexInfo.headwear, 0);
    }
}

TEST(MakeupRoom, AMissingItemPictureIsLoggedAndTheRoomGoesOn) {
    Makeup m;
    m.tapTool("hair");
    auto hair = m.room->element(mk::TAG_HAIR);
    // The failed load must leave the layer usable, so that the next pick can still put a real
    // picture on it.
    hair->setSprite("makeup/hair/no-such-picture.png");
    m.pick(3);
    EXPECT_EQ(pictureOf(hair), "makeup/hair/3.png") << "the item still works";
    m.swipeTo(5);
    // Takes the picture away from the surface behind the tool's back. Paint can appear only if
    // using the lipstick sets it again.
    m.room->scratch(mk::TAG_SINGLE_LIP)->scratchSprite.reset();
    m.paint("single-lipstick", geometry::FACE_LIPS);
    EXPECT_GT(m.opaque(mk::TAG_SINGLE_LIP), 0.3f) << "the tool gives its surface its picture again";
}

// The second visit uses visitAgain() and not a new Makeup, because a new one would boot a new run,
// where the hint is due again.
TEST(MakeupRoom, TheFirstBenchOfARunShowsOnceThatItCanBeSwiped) {
    Makeup m;
    auto hint = m.room->getChildByTag(ActivityRoom::TAG_SWIPE_HINT);
    ASSERT_TRUE(hint) << "the first paged bench of the run";
    EXPECT_TRUE(hint->isVisible()) << "swiping, now that the bench has come home";
    m.h.tap(320, 600);
    EXPECT_FALSE(m.room->getChildByTag(ActivityRoom::TAG_SWIPE_HINT))
        << "the first touch takes it away";
    m.visitAgain();
    EXPECT_FALSE(m.room->getChildByTag(ActivityRoom::TAG_SWIPE_HINT)) << "once a run";
}
