// The show and the whole visit, played as stories: the three stages with their pictures and
// sounds, the cycle and its pause, the lady who can be dragged, the box on stage 1, the ways
// back to the kitchen and the map, and a visit from the home screen to a saved picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "native/dialog.h"
#include "native/settings.h"
#include "popups/config_popup.h"
#include "scenes/chocolate/config_chocolate.h"
#include "scenes/chocolate/scene_chocolate.h"
#include "scenes/dress/lady_figure.h"
#include "scenes/dress/scene_dress.h"
#include "scenes/makeup/scene_makeup.h"
#include "scenes/show/scene_show.h"
#include "shell/common.h"
#include "shell/loadings/ZOR/scene_loading.h"
#include "shell/startup/game_entry.h"
#include "support/harness.h"

using eng::TouchPhase;
using eng::Vec2;
using testing_support::Harness;
namespace sh = scene_show;

namespace {

struct Show {
    // First among the members, so it outlives the room pointer when the struct is destroyed.
    Harness h;
    std::shared_ptr<sh::ShowScene> room;
    // The before callback runs after the stage is set and before the show is created, which is the
    // moment to set a look or chocolates that the scene takes up while being built.
    explicit Show(int stage, const char* device = "iphone5", std::function<void()> before = nullptr)
        : h(device) {
        EXPECT_TRUE(h.boot([stage, before] {
            startup::firstSceneFactory();
            G::sceneId = stage;
            if (before) before();
            return sh::create();
        }));
        h.advance(0.5);
        room = sh::current();
        EXPECT_TRUE(room);
    }
    // The middle is worked out in the node's own units and then converted, so scale and position
    // of the node and its parents are taken in.
    static Vec2 centre(const eng::NodePtr& n) {
        eng::Size s = n->getContentSize();
        return n->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
    }
    // Stages are numbered from 1 and the list from 0, so stage 3 is entry 2. A picture that is
    // missing counts as not shown.
    bool backgroundShown(int stage) {
        auto bg = room->stageLayer.lock()->getChildByTag(
            sh::stages()[static_cast<size_t>(stage - 1)].tag);
        return bg && bg->isVisible();
    }
    // No time is added after the tap, so each test decides how far apart its presses are. The
    // button must still be alive.
    void tapButton(const std::weak_ptr<ButtonLayer>& b) {
        Vec2 c = centre(b.lock());
        h.tap(c.x, c.y);
    }
};

}  // namespace

TEST(ShowScene, EachStageHasItsPictureMusicVoiceAndOnlyTheFirstTheBox) {
    // The numbers in the file names do not follow the stage numbers: stage 2 uses s3-2 with voice
    // 3, and stage 3 uses s2-2 with voice 1.
    struct Case {
        int stage;
        const char *picture, *music, *voice;
        bool box;
    } cases[] = {
        {1, "backgrounds/s1-2.png", "sfx/bgs/1 - Home Map-chocolate shop.mp3", "sfx/show/2.mp3",
         true},
        {2, "backgrounds/s3-2.png", "sfx/bgs/3 - show street.mp3", "sfx/show/3.mp3", false},
        {3, "backgrounds/s2-2.png", "sfx/bgs/2 - in-game+competition.mp3", "sfx/show/1.mp3", false},
    };
    for (const Case& c : cases) {
        Show s(c.stage);
        // All three pictures are checked on each stage, so a second one left visible behind the
        // right one is caught too.
        for (int other = 1; other <= 3; ++other)
            EXPECT_EQ(s.backgroundShown(other), other == c.stage) << c.stage;
        auto bg = std::dynamic_pointer_cast<eng::Sprite>(s.room->stageLayer.lock()->getChildByTag(
            sh::stages()[static_cast<size_t>(c.stage - 1)].tag));
        EXPECT_EQ(bg->assetPath(), c.picture);
        EXPECT_EQ(s.h.audio().currentMusic(), c.music);
        EXPECT_EQ(s.h.audio().countEffect(c.voice), 1);
        // The box exists on each stage and is merely hidden on 2 and 3, so its visibility is what
        // is tested.
        EXPECT_EQ(s.room->tray.lock()->isVisible(), c.box) << c.stage;
    }
}

TEST(ShowScene, TheStagesCycleFromWhereTheShowOpenedAndASecondPressWithinHalfASecondDoesNothing) {
    // Opening on the last stage tests the wrap first: 3 goes to 1, and the global stage number has
    // to follow.
    Show s(3);
    s.tapButton(s.room->nextStage);
    EXPECT_EQ(s.room->stage, 1) << "from stage 3 the next is 1";
    EXPECT_EQ(G::sceneId, 1);
    EXPECT_TRUE(s.room->tray.lock()->isVisible());
    s.h.advance(0.2);
    s.tapButton(s.room->nextStage);
    EXPECT_EQ(s.room->stage, 1) << "within the pause";
    // Now 0.6 s have been let pass since the accepted press but only 0.4 s since the refused one,
    // so the next press working also shows that a refused press does not start the pause again.
    s.h.advance(0.4);
    // Counts add up over the whole run, so the voice is compared with the number heard just before
    // the press.
    int streetVoices = s.h.audio().countEffect("sfx/show/3.mp3");
    s.tapButton(s.room->nextStage);
    EXPECT_EQ(s.room->stage, 2);
    EXPECT_EQ(s.h.audio().countEffect("sfx/show/3.mp3"), streetVoices + 1);
    EXPECT_FALSE(s.room->tray.lock()->isVisible());
    // Each wait of 0.6 s is longer than the pause, so both presses count: 2 goes to 3, and 3 to 1.
    for (int i = 0; i < 2; ++i) {
        s.h.advance(0.6);
        s.tapButton(s.room->nextStage);
    }
    EXPECT_EQ(s.room->stage, 1) << "three presses from stage 1 come back to it";
    EXPECT_EQ(s.h.audio().currentMusic(), "sfx/bgs/1 - Home Map-chocolate shop.mp3");
    EXPECT_TRUE(s.backgroundShown(1));
}

TEST(ShowScene, TheLadyFollowsTheFingerAndTheStageBesideHerTakesNothing) {
    Show s(1);
    auto lady = s.room->lady.lock();
    Vec2 start = lady->getPosition();
    // Given in the figure's own space, so the point stays on her dress wherever she stands on the
    // stage.
    Vec2 body = lady->convertToWorldSpace(Vec2(170, 400));  // her dress
    s.h.touch(TouchPhase::Began, body.x, body.y);
    s.h.frame();
    s.h.touch(TouchPhase::Moved, body.x - 60, body.y + 30);
    s.h.frame();
    s.h.touch(TouchPhase::Ended, body.x - 60, body.y + 30);
    // She moves by as much as the finger did, not to where the finger is, so she does not jump
    // when taken off her middle.
    EXPECT_NEAR(lady->getPosition().x, start.x - 60, 1);
    EXPECT_NEAR(lady->getPosition().y, start.y + 30, 1);
    Vec2 moved = lady->getPosition();
    s.h.touch(TouchPhase::Began, 40, 700);  // the shop, not the lady
    s.h.frame();
    s.h.touch(TouchPhase::Moved, 100, 700);
    s.h.frame();
    s.h.touch(TouchPhase::Ended, 100, 700);
    // Exact equality is wanted here: a touch that began beside her may not shift her at all, even
    // though it moved 60 units.
    EXPECT_EQ(lady->getPosition(), moved);
    s.tapButton(s.room->nextStage);
    EXPECT_EQ(lady->getPosition(), moved) << "she stays put through a stage change";
}

TEST(ShowScene, SheIsTakenByHerFaceHairShoesAndHandsAndNotBesideHerOnAndroidAndIOS) {
    // The points are in the figure's space. The first five lie on parts of her, the last three
    // just outside her to the left, the right and above, so both a touch area too small and one
    // too large show up.
    const struct {
        const char* what;
        Vec2 at;  // in the figure
        bool takes;
    } touches[] = {
        {"her face", Vec2(170, 529), true},          {"her hair", Vec2(170, 585), true},
        {"her shoes", Vec2(140, 12), true},          {"her left hand", Vec2(86, 312), true},
        {"her right hand", Vec2(254, 312), true},    {"left beside her", Vec2(-20, 330), false},
        {"right beside her", Vec2(360, 330), false}, {"above her", Vec2(170, 675), false},
    };
    for (const char* device : {"android", "iphone5"})
        for (const auto& t : touches) {
            SCOPED_TRACE(std::string(device) + ", " + t.what);
            // A new show for each touch, so she starts from her own place and an earlier drag
            // cannot affect the result.
            Show s(1, device);
            auto lady = s.room->lady.lock();
            Vec2 start = lady->getPosition();
            Vec2 p = lady->convertToWorldSpace(t.at);
            s.h.touch(TouchPhase::Began, p.x, p.y);
            s.h.frame();
            s.h.touch(TouchPhase::Moved, p.x + 30, p.y + 10);
            s.h.frame();
            s.h.touch(TouchPhase::Ended, p.x + 30, p.y + 10);
            // Any change of position counts as taken; how far she moves is the business of the
            // test above.
            EXPECT_EQ(lady->getPosition() != start, t.takes);
        }
}

TEST(ShowScene, TheLadyWearsTheLookOfTheVisit) {
    Show s(2, "iphone5", [] {
        // The look is put into the globals before the show exists, because the lady is dressed
        // from them as she is built.
        G::characterId = 2;
        G::makeupLayer = scene_makeup::createMakeupLayer();
        G::dressIndexInfo.dress = 6;
        G::dressIndexInfo.bag = 3;
    });
    auto lady = s.room->lady.lock();
    // Compared as pointers: she wears the very same face layer, not another one that looks alike.
    EXPECT_EQ(lady->getChildByTag(lady_figure::TAG_MAKEUP_LAYER), G::makeupLayer);
    EXPECT_TRUE(lady_figure::slotShown(*lady, lady_figure::_tagDress));
    EXPECT_TRUE(lady_figure::slotShown(*lady, lady_figure::_tagBag));
    EXPECT_FALSE(lady_figure::slotShown(*lady, lady_figure::_tagTop));
    EXPECT_FALSE(lady->getChildByTag(lady_figure::TAG_FINGERS))
        << "the show's lady has no fingers of her own";
}

TEST(ShowScene, TheChocolateButtonOpensTheKitchenWhoseNextButtonComesBackToStageOne) {
    Show s(2);
    s.tapButton(s.room->chocolate);
    // Long enough for the loading scene between the two rooms to run its course.
    s.h.advance(6);
    ASSERT_EQ(s.h.sceneName(), "scene_chocolate");
    EXPECT_EQ(G::sceneId, 2) << "the show's stage is not changed by leaving";
    scene_chocolate::current()->goToShow();
    s.h.advance(6);
    ASSERT_EQ(s.h.sceneName(), "scene_show");
    s.h.advance(0.5);
    // The visit left from stage 2, but the way in from the kitchen opens on stage 1.
    EXPECT_EQ(sh::current()->stage, 1);
}

TEST(ShowScene, TheMapButtonLeadsToTheMapAfterASecond) {
    Show s(1);
    s.tapButton(s.room->map);
    // Just short of the second, so the show must still be there; the longer wait after it covers
    // the rest of the second and the loading.
    s.h.advance(0.9);
    EXPECT_EQ(s.h.sceneName(), "scene_show");
    s.h.advance(6);
    EXPECT_EQ(s.h.sceneName(), "scene_map");
}

TEST(WholeVisit, FromTheHomeScreenThroughEveryRoomToASavedPicture) {
    Harness h("iphone5");
    // Here the first scene itself is booted, where the other tests put a room in its place.
    ASSERT_TRUE(h.boot(startup::firstSceneFactory()));
    std::string pictures = testing_support::makeTempDir("album");
    // Pictures go to a new folder of the test's own, so the count at the end sees only what this
    // visit saved.
    native::settings::set("pictures.folder", pictures);
    h.advance(3);
    h.tap(250, 420);
    h.advance(1);
    h.tap(250, 420);
    h.advance(8);
    ASSERT_EQ(h.sceneName(), "scene_map");
    // An assert inside the lambda leaves only the lambda, not the test, so after a failed step the
    // visit goes on and later failures may follow from the first.
    auto go = [&](scene_registry::Place p, const char* scene) {
        scene_loading::goTo(p);
        h.advance(6);
        ASSERT_EQ(h.sceneName(), scene);
        h.advance(2);
    };
    go(scene_registry::Place::Makeup, "scene_makeup");
    auto makeup = scene_makeup::current();
    // Kept to be compared at the end with the face the show's lady wears.
    auto face = makeup->makeupLayer;
    makeup->leaveToDressUp();
    h.advance(8);
    ASSERT_EQ(h.sceneName(), "scene_dress");
    auto dress = scene_dress::current();
    // The item is handed to the room directly, without scrolling through the list; the index
    // checked at the show proves that the choice was kept.
    dress->itemChosen(scene_dress::dressCategories()[2], 9);  // dress 9
    dress->goToKitchen();
    h.advance(8);
    ASSERT_EQ(h.sceneName(), "scene_chocolate");
    scene_chocolate::current()->goToShow();
    h.advance(8);
    ASSERT_EQ(h.sceneName(), "scene_show");
    auto show = sh::current();
    auto lady = show->lady.lock();
    EXPECT_EQ(lady->getChildByTag(lady_figure::TAG_MAKEUP_LAYER), face)
        << "the made-up face came all the way";
    EXPECT_EQ(G::dressIndexInfo.dress, 9);
    show->menu.lock()->onScreenshot();
    h.advance(0.5);
    // The save-picture popup's save button writes the picture.
    std::function<eng::NodePtr(const eng::NodePtr&)> findSave =
        [&](const eng::NodePtr& n) -> eng::NodePtr {
        // A search in depth: each child is tested itself and then its whole subtree. Tag and type
        // are both asked for, because a number used as a tag may also sit on a node that is no
        // button.
        for (auto& c : n->getChildren()) {
            if (c->getTag() == config_popup::TAG_SAVE && std::dynamic_pointer_cast<ButtonLayer>(c))
                return c;
            if (auto found = findSave(c)) return found;
        }
        return nullptr;
    };
    auto save = findSave(h.scene());
    ASSERT_TRUE(save) << "the save-picture popup is up";
    eng::Size ss = save->getContentSize();
    Vec2 at = save->convertToWorldSpace(Vec2(ss.width / 2, ss.height / 2));
    h.tap(at.x, at.y);
    h.advance(0.3);
    // The dialog must be there before its title is read.
    ASSERT_TRUE(native::DialogHost::get().top());
    EXPECT_EQ(native::DialogHost::get().top()->title, "Photo Saved!");
    size_t jpegs = 0;
    for (auto& e : std::filesystem::directory_iterator(pictures)) {
        if (e.path().extension() != ".jpg") continue;
        ++jpegs;
        std::ifstream in(e.path(), std::ios::binary);
        // The extra brackets around the first iterator are needed: without them the line would
        // declare a function instead of a string.
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Besides ruling out a stub of a file, this keeps the subtraction for the last two bytes
        // from going below zero.
        ASSERT_GT(bytes.size(), 1000u);
        EXPECT_EQ(bytes.substr(0, 2), "\xFF\xD8") << "a JPEG starts so";
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\xFF\xD9") << "and ends so";
    }
    // Exactly one: a single press may not save twice.
    EXPECT_EQ(jpegs, 1u);
}

TEST(ShowScene, TheBoxShowsTheKitchensChoicesSmallInTheFolderOfTheAreasShape) {
    Show s(1, "iphone5", [] {
        // Cleared first, so that area 2 holds only the shape and colour set here.
        G::chocolateAttribute.clearUpChocolate();
        G::chocolateAttribute[2].shape = 3;
        G::chocolateAttribute[2].color = 2;
    });
    auto tray = s.room->tray.lock();
    auto colours = config_chocolate::areaSprites(*tray, config_chocolate::Kind::Color, 2);
    ASSERT_EQ(colours.size(), 3u);
    for (auto& c : colours) {
        EXPECT_TRUE(c->isVisible());
        // The shape goes in before the colour: shape 3 picks the folder and colour 2 the picture
        // in it.
        EXPECT_EQ(c->getSprite()->assetPath(),
                  config_chocolate::itemImage(config_chocolate::Kind::Color, 3, 2));
        EXPECT_NE(c->getSprite()->assetPath().find("/3/"), std::string::npos)
            << "the shape's folder";
        EXPECT_FLOAT_EQ(c->getScaleX(), 0.4f);
    }
}

TEST(ShowScene, TheCamerasPictureHoldsTheStageTheBoxAndTheLadyAndNoButton) {
    Show s(1);
    auto menu = s.room->menu.lock();
    auto stage = s.room->stageLayer.lock();
    // The camera takes the stage layer and what hangs below it, so whatever is to be in the
    // picture must be its descendant and buttons must hang elsewhere.
    EXPECT_EQ(menu->screenshotLayer, stage);
    EXPECT_TRUE(stage->getChildByTag(sh::TAG_LADY));
    EXPECT_TRUE(stage->getChildByTag(sh::TAG_TRAY));
    // Counts the node itself and all its descendants, so a button deep inside the box or the lady
    // would be found too.
    std::function<int(const eng::NodePtr&)> buttons = [&](const eng::NodePtr& n) {
        int k = std::dynamic_pointer_cast<ButtonLayer>(n) ? 1 : 0;
        for (auto& c : n->getChildren()) k += buttons(c);
        return k;
    };
    EXPECT_EQ(buttons(stage), 0) << "the buttons and the menu stay out of the picture";
}
