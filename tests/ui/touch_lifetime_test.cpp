// Touches belong to the scene they began in: a scene that is replaced hears the end of every
// touch still down on it, a layer kept for a later scene brings no finger with it, a dialog
// coming up over the game takes no finger that was down before it, and a touch that nobody
// takes leaves nothing down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "native/dialog.h"
#include "native/utils.h"
#include "support/harness.h"
#include "ui/sprite_layer.h"

using eng::TouchPhase;
using testing_support::Harness;

namespace {

// A scene whose root records its taps and holds elements 100 x 100 at (100, 100) that record
// what they hear. Built once the game runs.
struct Place {
    std::string name;
    GameScenePtr scene;
    LayerPtr root;
    std::vector<std::string> heard;

    explicit Place(std::string placeName) : name(std::move(placeName)) {}
    GameScenePtr build() {
        scene = testing_support::blankSceneWithRoot(root);
        root->tapHandler = [this](Layer*) { heard.push_back(name + " root tap"); };
        return scene;
    }
    void listen(const LayerPtr& e, const std::string& name) {
        e->touchBeganHandler = [this, name](Layer*, eng::Vec2) {
            heard.push_back(name + " began");
            return true;
        };
        e->touchEndedHandler = [this, name](Layer*, eng::Vec2) {
            heard.push_back(name + " ended");
        };
    }
    void hold(const LayerPtr& e, int priority = 1) {
        e->setPosition(150, 150);
        root->addTouchChild(e, 0, 7, priority);
    }
};

LayerPtr element() {
    return SpriteLayer::create(100, 100);
}

using Heard = std::vector<std::string>;

}  // namespace

TEST(TouchLifetime, ReplacingTheSceneEndsEveryTouchStillDownThere) {
    Harness h;
    Place a("A"), b("B"), c("C");
    ASSERT_TRUE(h.boot([&] { return a.build(); }));
    auto e = element();
    a.listen(e, "A element");
    a.hold(e);
    // Lifting the finger here would choose another way out: it comes too late.
    e->tapHandler = [&](Layer*) { eng::Director::get().replaceScene(c.build()); };
    ASSERT_TRUE(h.touch(TouchPhase::Began, 150, 150));
    h.touch(TouchPhase::Moved, 160, 170);
    eng::Director::get().replaceScene(b.build());
    h.frame();
    EXPECT_EQ(a.heard, (Heard{"A element began", "A element ended"}));
    EXPECT_FALSE(a.root->touchHasBegan);
    EXPECT_EQ(e->getTouchPriority(), 1) << "the element's own priority again";
    h.touch(TouchPhase::Ended, 160, 170);
    h.advance(0.5);
    EXPECT_EQ(h.scene(), b.scene) << "the way out of the scene that went is not taken";
    EXPECT_TRUE(b.heard.empty()) << "the finger's end belongs to the scene it began in";
    h.tap(400, 600);
    EXPECT_EQ(b.heard, (Heard{"B root tap"}));
}

// The made-up face is such a layer: made in one room, held between rooms, shown in others.
TEST(TouchLifetime, ALayerKeptForALaterSceneStartsThereWithNoTouchDown) {
    struct Case {
        const char* story;
        bool throughThePlayer;  // else a touch that reached it without ever ending
    } cases[] = {{"a finger down on it as its scene is replaced", true},
                 {"a touch that began on it and never ended", false}};
    for (const Case& c : cases) {
        Harness h;
        Place a("A"), b("B");
        ASSERT_TRUE(h.boot([&] { return a.build(); }));
        auto kept = element();
        a.listen(kept, "kept");
        a.hold(kept, 5);
        if (c.throughThePlayer) {
            ASSERT_TRUE(h.touch(TouchPhase::Began, 150, 150));
        } else {
            a.root->onTouch(TouchPhase::Began, {150, 150});
        }
        ASSERT_TRUE(kept->touchHasBegan) << c.story;
        b.build();
        kept->removeFromParent(false);
        b.hold(kept, 5);  // kept between the two scenes, as the face is
        eng::Director::get().replaceScene(b.scene);
        h.frame();
        a.heard.clear();
        EXPECT_FALSE(kept->touchHasBegan) << c.story;
        EXPECT_EQ(kept->getTouchPriority(), 5) << c.story;
        EXPECT_TRUE(h.touch(TouchPhase::Began, 150, 150)) << c.story;
        h.touch(TouchPhase::Ended, 150, 150);
        EXPECT_EQ(a.heard, (Heard{"kept began", "kept ended"})) << c.story;
        h.tap(400, 600);
        EXPECT_EQ(b.heard, (Heard{"B root tap"})) << c.story << ": the next touch works too";
    }
}

TEST(TouchLifetime, AFingerThatOpensADialogNeitherAnswersItNorStaysDown) {
    Harness h;
    Place a("A");
    ASSERT_TRUE(h.boot([&] { return a.build(); }));
    auto button = ButtonLayer::create();
    button->setContentSize({100, 100});
    button->enableOnTouchAnimation = false;
    int answers = 0;
    button->clickHandler = [&](ButtonLayer*) {
        native::Utils::sharedUtils().startAlertView("Reset", "Start over?", "Yes", "Cancel",
                                                    [&](const std::string&) { ++answers; });
    };
    a.hold(button);
    ASSERT_TRUE(h.touch(TouchPhase::Began, 150, 150));
    ASSERT_TRUE(native::DialogHost::get().isOpen()) << "the dialog opens on the press";
    // The finger slides onto the dialog's first button and lifts there.
    const float yesX = 130, yesY = 568 - 160 + 22 + 32;
    h.touch(TouchPhase::Moved, yesX, yesY);
    h.touch(TouchPhase::Ended, yesX, yesY);
    EXPECT_TRUE(native::DialogHost::get().isOpen()) << "a finger from before it answers nothing";
    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(a.root->touchHasBegan) << "the press ended with the dialog's coming";
    h.tap(yesX, yesY);  // a tap of its own on the dialog
    EXPECT_FALSE(native::DialogHost::get().isOpen());
    EXPECT_EQ(answers, 1);
    h.tap(400, 600);
    EXPECT_EQ(a.heard, (Heard{"A root tap"})) << "the scene takes touches again";
}

TEST(TouchLifetime, ATouchThatNobodyTakesLeavesNothingDown) {
    Harness h;
    Place a("A");
    ASSERT_TRUE(h.boot([&] { return a.build(); }));
    auto shy = element();
    shy->touchBeganHandler = [](Layer*, eng::Vec2) { return false; };
    a.hold(shy, 3);
    EXPECT_FALSE(h.touch(TouchPhase::Began, 150, 150));
    EXPECT_FALSE(a.root->touchHasBegan);
    EXPECT_EQ(shy->getTouchPriority(), 3) << "it does not own a touch it refused";
    h.tap(400, 600);
    EXPECT_EQ(a.heard, (Heard{"A root tap"}));
}
