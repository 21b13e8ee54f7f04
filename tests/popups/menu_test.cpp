// The game menu, as a player unfolds it and taps its buttons.
#include <gtest/gtest.h>

#include "native/dialog.h"
#include "native/settings.h"
#include "shell/common.h"
#include "support/harness.h"
#include "support/test_assets.h"
#include "ui/menu/config_menu.h"

using testing_support::Harness;
using testing_support::TestAssets;

namespace {
// With 80 x 80 buttons: the menu button's centre, the column step and the forward arrow.
const eng::Vec2 kMenu{49, 1085};
const float kStep = 89;
const eng::Vec2 kForward{596, 1082};

// A booted game showing one menu whose handlers write their names into calls instead of acting.
// That lets a test check which button fired, and how often, without leaving the scene.
struct MenuStage {
    TestAssets assets;
    Harness h;
    MenuLayerPtr menu;
    std::vector<std::string> calls;

    // The second argument chooses which menu is built. Whatever it builds is given the same
    // recording handlers through the settings function.
    explicit MenuStage(
        bool muted = false,
        const std::function<MenuLayerPtr(const config_menu::Settings&)>& make =
            [](const config_menu::Settings& s) { return config_menu::createSpaMenu(s); }) {
        assets.pictures(
            {"menu/4.png", "menu/7.png", "menu/8.png", "menu/9.png", "menu/10.png", "menu/11.png",
             "menu/12.png", "menu/14.png", "menu/15.png", "moregames/mg.png"},
            80, 80);
        assets.use();
        // A catalogue address (that never answers): the menu has its more-games button.
        native::settings::set("moregames.url", "http://127.0.0.1:9/list");
        EXPECT_TRUE(h.boot([&, muted, make] {
            // Muting comes before the menu is made, because the sound button has to show the muted
            // state from the start.
            if (muted) G::soundMute(true);
            auto s = GameScene::create("scene_menu");
            auto root = Layer::create();
            menu = make([this](MenuLayer& m) {
                m.onReset = [this] { calls.push_back("reset"); };
                m.onRateUs = [this] { calls.push_back("rate"); };
                m.onScreenshot = [this] { calls.push_back("camera"); };
                m.onHome = [this] { calls.push_back("home"); };
                m.onForward = [this] { calls.push_back("forward"); };
            });
            root->addChild(menu, 10);
            root->addToTouchResponders(menu);
            s->addChild(root);
            root->enableTouchDispatching(true);
            return s;
        }));
    }
    // The address is kept outside the stage, so it is cleared here or later tests would start with
    // a more-games button.
    ~MenuStage() { native::settings::set("moregames.url", ""); }
    void tap(eng::Vec2 p) {
        h.tap(p.x, p.y);
        // A short step lets the tap take effect, yet stays far below the 0.6 s in which the menu
        // button ignores another tap.
        h.advance(0.05);
    }
    // Places count from the menu button, which is number 0. Smaller y is lower on the screen, so
    // column(1) is at y = 1085 - 89 = 996, while row(1) is at x = 49 + 89 = 138.
    eng::Vec2 column(int n) const { return {kMenu.x, kMenu.y - kStep * n}; }
    eng::Vec2 row(int n) const { return {kMenu.x + kStep * n, kMenu.y}; }
};
}  // namespace

TEST(Menu, FoldedShowsOnlyTheFixedButtonsAndUnfoldsOnATap) {
    MenuStage st;
    auto& m = *st.menu;
    EXPECT_FALSE(m.isExpanded);
    EXPECT_TRUE(m.button(MenuLayer::typeMenu)->isTouchEnabled);
    EXPECT_TRUE(m.button(MenuLayer::typeMorePage)->isTouchEnabled);
    EXPECT_EQ(m.button(MenuLayer::typeMorePage)->getPosition(), st.column(1))
        << "one step below the menu button";
    EXPECT_FALSE(m.button(MenuLayer::typeSound)->isTouchEnabled);
    EXPECT_EQ(m.button(MenuLayer::typeForward)->getPosition(), kForward);
    st.tap(kMenu);
    EXPECT_TRUE(m.isExpanded);
    EXPECT_FALSE(m.button(MenuLayer::typeSound)->isTouchEnabled)
        << "touchable only when its move has ended";
    st.h.advance(0.5);
    // The sound button now has the place the more-games button held while folded. That one has
    // moved down to the fifth step, y = 1085 - 5 * 89 = 640.
    EXPECT_EQ(m.button(MenuLayer::typeSound)->getPosition(), st.column(1));
    EXPECT_EQ(m.button(MenuLayer::typeMorePage)->getPosition(), st.column(5));
    EXPECT_EQ(m.button(MenuLayer::typeHome)->getPosition(), st.row(1));
    EXPECT_TRUE(m.button(MenuLayer::typeHome)->isTouchEnabled);
    EXPECT_EQ(m.button(MenuLayer::typeMenu)->currentState(), ButtonState::selected);
}

TEST(Menu, ASecondTapWithinPointSixSecondsIsIgnored) {
    MenuStage st;
    st.tap(kMenu);
    // With the step inside tap() the second tap comes about 0.35 s after the first, inside the 0.6
    // s.
    st.h.advance(0.3);
    st.tap(kMenu);
    EXPECT_TRUE(st.menu->isExpanded) << "the second tap was ignored";
    // The third tap comes about 0.8 s after the first but only 0.45 s after the second. That it
    // works shows that an ignored tap doesn't start the wait anew.
    st.h.advance(0.4);
    st.tap(kMenu);
    EXPECT_FALSE(st.menu->isExpanded);
}

TEST(Menu, ButtonsThatActFoldTheMenuAfterTheirHandlerAndSoundDoesNot) {
    struct Case {
        int type;
        const char* call;
        bool folds;
    } cases[] = {{MenuLayer::typeReset, "reset", true},
                 {MenuLayer::typeCamera, "camera", true},
                 {MenuLayer::typeRateUs, "rate", true},
                 {MenuLayer::typeHome, "home", true},
                 {MenuLayer::typeSound, nullptr, false}};
    for (auto& c : cases) {
        MenuStage st;
        st.tap(kMenu);
        // Until then the buttons are still moving and can't be touched, and their positions aren't
        // final. The position tapped below is therefore read after this step.
        st.h.advance(0.6);
        auto b = st.menu->button(c.type);
        st.tap(b->getPosition());
        st.h.advance(0.3);
        EXPECT_EQ(st.menu->isExpanded, !c.folds) << c.type;
        // The sound button has no recording handler, so for it only the fold is checked.
        if (c.call) {
            EXPECT_EQ(st.calls, std::vector<std::string>{c.call});
        }
    }
}

TEST(Menu, SoundButtonSwitchesMutingAndShowsItWhenMadeMuted) {
    MenuStage muted(true);
    EXPECT_EQ(muted.menu->button(MenuLayer::typeSound)->currentState(), ButtonState::selected);
    muted.tap(kMenu);
    muted.h.advance(0.6);
    // Once unfolded, the first step of the column holds the sound button.
    muted.tap(muted.column(1));
    EXPECT_FALSE(G::isSoundMute);
    EXPECT_EQ(muted.menu->button(MenuLayer::typeSound)->currentState(), ButtonState::normal);
}

TEST(Menu, ForwardIgnoresTapsForThreeSeconds) {
    MenuStage st;
    st.tap(kForward);
    // The second tap falls about 2.05 s after the first and is ignored. The third falls about 3.2
    // s after the first but only 1.15 s after the second, so here too an ignored tap doesn't
    // prolong the wait.
    st.h.advance(2);
    st.tap(kForward);
    EXPECT_EQ(st.calls, std::vector<std::string>{"forward"});
    st.h.advance(1.1);
    st.tap(kForward);
    EXPECT_EQ(st.calls, (std::vector<std::string>{"forward", "forward"}));
}

TEST(Menu, AHiddenButtonIsNeitherMovedNorEnabled) {
    MenuStage st;
    auto reset = st.menu->button(MenuLayer::typeReset);
    // Hidden before the menu unfolds, since unfolding is what moves the buttons and makes them
    // touchable.
    reset->setVisible(false);
    eng::Vec2 before = reset->getPosition();
    st.menu->expandMenu(true);
    st.h.advance(0.6);
    EXPECT_EQ(reset->getPosition(), before);
    EXPECT_FALSE(reset->isTouchEnabled);
}

TEST(Menu, ShowMenuAndNoBannerMenuHoldTheirButtons) {
    MenuStage show(false,
                   [](const config_menu::Settings& s) { return config_menu::createShowMenu(s); });
    // button() gives null for a type the menu doesn't hold, which is how the differences between
    // the menus are checked.
    EXPECT_FALSE(show.menu->button(MenuLayer::typeForward));
    EXPECT_FALSE(show.menu->button(MenuLayer::typeReset));
    EXPECT_TRUE(show.menu->needHideBannerAdOnPopup);
    MenuStage plain(
        false, [](const config_menu::Settings& s) { return config_menu::createNoBannerMenu(s); });
    EXPECT_FALSE(plain.menu->button(MenuLayer::typeMorePage));
    EXPECT_TRUE(plain.menu->button(MenuLayer::typeForward));
    EXPECT_FALSE(plain.menu->needHideBannerAdOnPopup);
}

TEST(MenuHome, AsksFirstAndGoesHomeOnlyOnYes) {
    for (const char* answer : {"cancel", "yes"}) {
        TestAssets assets;
        assets.pictures({"menu/11.png", "menu/10.png", "menu/4.png", "menu/8.png"}, 80, 80);
        Harness h;
        assets.use();
        MenuLayerPtr menu;
        ASSERT_TRUE(h.boot([&] {
            auto s = GameScene::create("scene_menu");
            auto root = Layer::create();
            // Only the home scene is set here and onHome is left alone, unlike in MenuStage, so
            // the menu's own handler is what runs below.
            menu = config_menu::createNoBannerMenu([](MenuLayer& m) {
                m.homeSceneCreateFunc = [] { return GameScene::create("scene_home_probe"); };
            });
            root->addChild(menu);
            s->addChild(root);
            return s;
        }));
        menu->onHome();
        ASSERT_TRUE(native::DialogHost::get().top());
        EXPECT_EQ(native::DialogHost::get().top()->message,
                  "Are you sure you want to return to the main menu? Your current progress will be "
                  "lost.");
        native::DialogHost::get().answer(answer);
        h.advance(0.25);
        bool yes = std::string(answer) == "yes";
        // A yes leads to the loading scene first; the home scene follows only after it, hence the
        // longer step below. After a cancel the menu's scene must still be there.
        EXPECT_EQ(h.sceneName(), yes ? "scene_loading" : "scene_menu") << answer;
        if (yes) {
            h.advance(8);
            EXPECT_EQ(h.sceneName(), "scene_home_probe");
        }
    }
    Harness h;
    ASSERT_TRUE(h.boot());
    // Made without settings, so it has no function that creates a home scene and onHome() has
    // nowhere to go.
    auto m = config_menu::createSpaMenu();
    m->onHome();
    EXPECT_FALSE(native::DialogHost::get().isOpen()) << "no home scene: no question";
}
