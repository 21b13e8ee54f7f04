// The play state a visit hands from scene to scene, and the shared services.
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "shell/common.h"
#include "support/harness.h"

// The values under G are shared by all tests in the process, so the reset comes first; without it
// the checks would read whatever an earlier test left behind.
TEST(PlayState, StartsAsANewRunExpects) {
    G::resetSharedStateForNewRun();
    EXPECT_EQ(G::characterId, 1);
    EXPECT_EQ(G::chocolateAreaId, 1);
    EXPECT_FALSE(G::isBBCream);
    EXPECT_FALSE(G::makeupLayer);
    EXPECT_FALSE(G::makeupReset);
    EXPECT_FALSE(G::sceneId) << "unset until first written";
    EXPECT_TRUE(G::isHomeInit);
    EXPECT_EQ(G::AppStoreID, "");
    // field() returns a pointer, null for a name it does not know, so the dereference relies on
    // every listed category having a field.
    for (auto& c : G::DressIndexInfo::categories()) EXPECT_EQ(*G::dressIndexInfo.field(c), 0) << c;
    for (int area = 1; area <= 4; ++area) {
        const G::ChocolateArea& a = G::chocolateAttribute[area];
        EXPECT_EQ(a.shape, 1) << area;
        EXPECT_EQ(a.paper + a.color + a.shading, 0) << area;
    }
}

TEST(PlayState, DressResetKeepsTheHairUnlessAsked) {
    G::dressIndexInfo.hair = 7;
    G::dressIndexInfo.top = 3;
    G::dressIndexInfo.earring = 2;
    // With false, top and earring drop from 3 and 2 to 0 while hair keeps its 7. The second call
    // passes true on the same object, so hair is the one value left for it to clear.
    G::dressIndexInfo.resetDressRestoreHair(false);
    EXPECT_EQ(G::dressIndexInfo.hair, 7);
    EXPECT_EQ(G::dressIndexInfo.top, 0);
    EXPECT_EQ(G::dressIndexInfo.earring, 0);
    G::dressIndexInfo.resetDressRestoreHair(true);
    EXPECT_EQ(G::dressIndexInfo.hair, 0);
    EXPECT_EQ(G::dressIndexInfo.field("nonsense"), nullptr);
}

// Each area holds one number of each kind: writing area 2 leaves the other three alone.
TEST(PlayState, AChocolateAreaHoldsOneNumberPerKind) {
    G::chocolateAttribute.clearUpChocolate();
    // The checks below expect the first number in paper and the last in shading, so changing the
    // order of the members changes what this line writes.
    G::chocolateAttribute[2] = {4, 5, 6, 7};
    for (int area : {1, 3, 4}) {
        const G::ChocolateArea& a = G::chocolateAttribute[area];
        EXPECT_EQ(a.shape, 1) << area;
        EXPECT_EQ(a.paper + a.color + a.shading, 0) << area;
    }
    EXPECT_EQ(G::chocolateAttribute[2].paper, 4);
    EXPECT_EQ(G::chocolateAttribute[2].shading, 7);
}

TEST(PlayState, ChocolateClearUpAndTheMadeUpFace) {
    // A different kind is changed in each area, so a clear-up that skips one area or one kind is
    // caught. Shape goes back to 1, the other three kinds to 0.
    G::chocolateAttribute[2].shape = 5;
    G::chocolateAttribute[4].color = 6;
    G::chocolateAttribute[1].shading = 2;
    G::chocolateAttribute[3].paper = 9;
    G::chocolateAttribute.clearUpChocolate();
    EXPECT_EQ(G::chocolateAttribute[2].shape, 1);
    EXPECT_EQ(G::chocolateAttribute[4].color, 0);
    EXPECT_EQ(G::chocolateAttribute[1].shading, 0);
    EXPECT_EQ(G::chocolateAttribute[3].paper, 0);
    auto face = eng::Node::create();
    // The weak pointer watches the node without keeping it alive. Once face is reset, it can
    // expire only if resetAllInstance lets go of makeupLayer.
    std::weak_ptr<eng::Node> weak = face;
    G::makeupLayer = face;
    face.reset();
    G::resetAllInstance();
    EXPECT_FALSE(G::makeupLayer);
    EXPECT_TRUE(weak.expired()) << "the game's reference was the last one";
    G::resetAllInstance();  // nothing held: nothing happens
}

TEST(Services, MuteAndUnmuteUseTheDefaultVolumes) {
    testing_support::Harness h;
    ASSERT_TRUE(h.boot());
    auto& a = eng::Audio::get();
    // Both volumes start away from the defaults, so the test can tell them from restored ones:
    // music goes 0.2, 0, then 0.6 and not back to 0.2.
    a.setMusicVolume(0.2f);
    a.setEffectsVolume(0.3f);
    G::soundMute(true);
    EXPECT_TRUE(G::isSoundMute);
    EXPECT_EQ(a.getMusicVolume(), 0);
    EXPECT_EQ(a.getEffectsVolume(), 0);
    G::soundMute(false);
    EXPECT_FALSE(G::isSoundMute);
    EXPECT_FLOAT_EQ(a.getMusicVolume(), 0.6f);
    EXPECT_FLOAT_EQ(a.getEffectsVolume(), 1.0f);
}

TEST(Services, PreloadingCountsWhatLoaded) {
    testing_support::Harness h;
    ASSERT_TRUE(h.boot());
    // Booting logs a line of the same form for its own preloading, so the log is emptied before
    // the checks.
    h.log().clear();
    // A null list counts as an empty one.
    G::loadResources(nullptr, nullptr, nullptr);
    EXPECT_TRUE(h.log().contains("loaded 0 images, 0 sounds and 0 musics in"));
    std::vector<std::string> images{"no/such/picture.png"}, sounds{"a.mp3", "b.mp3"},
        music{"m.mp3"};
    G::loadResources(&images, &sounds, &music);
    EXPECT_TRUE(h.log().contains("loaded 0 images, 2 sounds and 1 musics in"))
        << "a picture that fails is not counted; sounds count by the list";
    EXPECT_EQ(G::modelImg("spa/model/model-", 2), "spa/model/model-2.png");
}
