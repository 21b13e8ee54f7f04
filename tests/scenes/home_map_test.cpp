// The home screen and the map, played as stories.
#include <gtest/gtest.h>

#include <algorithm>

#include "art/geometry.h"
#include "native/dialog.h"
#include "scenes/home/scene_home.h"
#include "scenes/map/scene_map.h"
#include "shell/common.h"
#include "shell/scene_registry.h"
#include "shell/startup/game_entry.h"
#include "support/harness.h"
#include "ui/scene_root.h"
#include "ui/sprite_layer.h"

using eng::TouchPhase;
using testing_support::Harness;

namespace {
// The scene must already have a child, since front() on an empty list is undefined. The result is
// null if the first child is not a Layer.
LayerPtr rootOf(Harness& h) {
    return std::dynamic_pointer_cast<Layer>(h.scene()->getChildren().front());
}

// Ladies are numbered from 1 to 4 and sit one level down, in the ladies layer. A node of another
// type gives null.
std::shared_ptr<SpriteLayer> lady(Harness& h, int id) {
    return std::dynamic_pointer_cast<SpriteLayer>(
        childByTags(rootOf(h), {scene_home::TAG_LADIES, scene_home::TAG_LADY + id}));
}
// The caption is a neighbour of the lady in the same layer and not her child, so the two can be
// shown and hidden separately.
eng::NodePtr caption(Harness& h, int id) {
    return childByTags(rootOf(h), {scene_home::TAG_LADIES, scene_home::TAG_CAPTION + id});
}
// A point where the lady is hit and no lady asked before her is.
eng::Vec2 spotOn(Harness& h, int id) {
    // The search goes up from her position in steps of 7, from 60 left to about 60 right of it,
    // and takes the first point that fits. The ladies overlap, so her own position may belong to
    // another.
    auto l = lady(h, id);
    eng::Vec2 c = l->getPosition();
    for (float dy = 0; dy < 300; dy += 7)
        for (float dx = -60; dx <= 60; dx += 7) {
            eng::Vec2 p(c.x + dx, c.y + dy);
            if (!l->touchHit(p)) continue;
            bool earlier = false;
            auto lay =
                std::dynamic_pointer_cast<Layer>(rootOf(h)->getChildByTag(scene_home::TAG_LADIES));
            // The responders are walked in their list's order up to this lady. One that comes
            // before her and is hit at the same point would get the touch first, so such a point
            // is refused.
            for (auto& r : lay->responders()) {
                if (r == l) break;
                if (r->touchHit(p)) earlier = true;
            }
            if (!earlier) return p;
        }
    // Records the failure without stopping, so the caller still gets a point and the test goes on
    // to its own checks.
    ADD_FAILURE() << "no spot on lady " << id;
    return c;
}

// The home screen reached by the normal start: the factory from firstSceneFactory is itself what
// boots, with no state set in between.
struct Home {
    Harness h{"iphone5"};
    Home() {
        EXPECT_TRUE(h.boot(startup::firstSceneFactory()));
        h.advance(2.5);  // every lady has slid in
    }
    void touchLady(int id) {
        // The spot is looked up anew for each touch, from where the lady stands at that moment.
        eng::Vec2 p = spotOn(h, id);
        h.tap(p.x, p.y);
    }
};
}  // namespace

TEST(HomeScene, FirstTouchShowsTheCaptionAndSaysTheNameSecondChoosesHer) {
    Home home;
    auto& h = home.h;
    // These flags belong to the scene's namespace and not to one scene, so they can outlast it.
    // They are cleared so that the voice is due whatever ran before.
    for (int i = 0; i < 4; ++i) scene_home::voicePlayed[i] = false;
    home.touchLady(2);
    // At 0.15 s the caption is still waiting. The next advance brings the time to 0.55 s, past
    // both the caption's 0.2 s and the voice's 0.5 s.
    h.advance(0.15);
    EXPECT_FLOAT_EQ(caption(h, 2)->getScale(), 0) << "the caption waits 0.2 s";
    h.advance(0.4);
    EXPECT_NEAR(caption(h, 2)->getScale(), 1.0f, 1e-4);
    EXPECT_EQ(h.audio().countEffect("sfx/home/5 - Deziv.mp3"), 1)
        << "her voice 0.5 s after the touch";
    home.touchLady(2);
    EXPECT_EQ(G::characterId, 2);
    // The choice is stored during the touch itself, while the change of scene takes a frame to
    // show.
    h.frame();
    EXPECT_EQ(h.sceneName(), "scene_loading");
}

TEST(HomeScene, ATouchWithinTheFirstFifthOfASecondCountsAsAFirstTouchAgain) {
    Home home;
    auto& h = home.h;
    home.touchLady(1);
    // The second touch comes after 0.1 s, inside the 0.2 s, so it must not choose her. The caption
    // must still appear afterwards, which shows that the repeated first touch did not cancel it
    // for good.
    h.advance(0.1);
    home.touchLady(1);
    h.frame();
    EXPECT_EQ(h.sceneName(), "scene_home");
    h.advance(0.5);
    EXPECT_NEAR(caption(home.h, 1)->getScale(), 1.0f, 1e-4);
}

TEST(HomeScene, TouchingAnotherLadySwapsCaptionsAndVoices) {
    Home home;
    auto& h = home.h;
    for (int i = 0; i < 4; ++i) scene_home::voicePlayed[i] = false;
    home.touchLady(1);
    h.advance(1);
    home.touchLady(3);
    h.advance(1);
    EXPECT_FLOAT_EQ(caption(h, 1)->getScale(), 0);
    EXPECT_NEAR(caption(h, 3)->getScale(), 1.0f, 1e-4);
    home.touchLady(1);
    h.advance(1);
    EXPECT_NEAR(caption(h, 1)->getScale(), 1.0f, 1e-4);
    // Lady 1 was touched before and after lady 3, so coming back to her says her name again and
    // makes two.
    EXPECT_EQ(h.audio().countEffect("sfx/home/2 - Duvezez.mp3"), 2);
    EXPECT_EQ(h.audio().countEffect("sfx/home/3 - Zivezud.mp3"), 1);
}

TEST(HomeScene, HitBoxesAndTransparentPixelsLetTouchesThrough) {
    Home home;
    auto& h = home.h;
    auto l1 = lady(h, 1);
    // The corners of a lady's picture are empty: a touch there is not hers.
    eng::Size s = l1->getContentSize();
    // Two units in from the left edge and two below the top, since y grows upwards.
    eng::Vec2 corner = l1->convertToWorldSpace({2, s.height - 2});
    EXPECT_FALSE(l1->touchHit(corner));
    // The narrow ladies are hit only in the middle 30 % of their width.
    auto l4 = lady(h, 4);
    eng::Size s4 = l4->getContentSize();
    // The middle 30 % runs from 35 % to 65 % of the width, so 20 % lies outside it. Half the
    // height keeps the point well within the picture vertically.
    EXPECT_FALSE(l4->touchHit(l4->convertToWorldSpace({s4.width * 0.2f, s4.height / 2})));
}

TEST(HomeScene, EnteringClearsThePlayStateAndStartsTheMusicAndTitle) {
    G::dressIndexInfo.top = 4;
    G::dressIndexInfo.hair = 9;
    G::makeupReset = true;
    Harness h("iphone5");
    // Booting resets the run, so fill the state in through the first scene's factory.
    ASSERT_TRUE(h.boot([] {
        // Values other than zero in several parts of the state, so that a field which entering
        // forgets to clear shows up below.
        G::dressIndexInfo.top = 4;
        G::dressIndexInfo.hair = 9;
        G::makeupLayer = eng::Node::create();
        G::chocolateAttribute[1].color = 3;
        G::chocolateAttribute[3].paper = 7;
        return scene_home::create();
    }));
    // Checked before time moves on, so the clearing has to happen on entering and not in a later
    // step.
    EXPECT_EQ(G::dressIndexInfo.top, 0);
    EXPECT_EQ(G::chocolateAttribute[1].color, 0);
    EXPECT_EQ(G::chocolateAttribute[3].paper, 0);
    EXPECT_EQ(G::dressIndexInfo.hair, 0);
    EXPECT_FALSE(G::makeupLayer);
    // The music is the last sound event at this point. The title's voice comes later, which is why
    // it is checked after the advance.
    EXPECT_EQ(h.audio().events.back().path, "sfx/bgs/1 - Home Map-chocolate shop.mp3");
    h.advance(2.3);
    EXPECT_EQ(h.audio().countEffect("sfx/home/1 - Sugarwhirl.mp3"), 1);
    EXPECT_EQ(h.ads()->count("showNewsBlast"), 1) << "first entry of the run";
    EXPECT_FALSE(G::isHomeInit);
    // The scene is replaced within the same run and without a new boot, so isHomeInit stays false
    // and the count has to stay at one.
    eng::Director::get().replaceScene(scene_home::create());
    h.advance(3);
    EXPECT_EQ(h.ads()->count("showNewsBlast"), 1) << "later entries do not ask again";
}

TEST(HomeAndMap, TheBackgroundForTheDeviceLiesUnderEveryPictureFromTheOrigin) {
    struct Case {
        const char* device;
        const char* home;
        const char* map;
    } cases[] = {{"iphone4", "home/i4.png", "map/i4.png"},
                 {"iphone5", "home/i5.png", "map/i5.png"},
                 {"ipad", "home/ipad.png", "map/ipad.png"}};
    for (auto& c : cases) {
        for (bool map : {false, true}) {
            Harness h(c.device);
            ASSERT_TRUE(h.boot([map] {
                auto home = startup::firstSceneFactory();
                return map ? scene_map::create() : home();
            }));
            std::string want = map ? c.map : c.home;
            eng::NodePtr background;
            for (auto& child : rootOf(h)->getChildren())
                if (child->assetPath() == want) background = child;
            ASSERT_TRUE(background) << c.device << " " << want;
            eng::Rect box = background->getBoundingBox();
            EXPECT_FLOAT_EQ(box.origin.x, 0) << want;
            EXPECT_FLOAT_EQ(box.origin.y, 0) << want;
            for (auto& child : rootOf(h)->getChildren()) {
                // The map's hidden menu, below it, shows nothing; the backdrop draws only around
                // the canvas.
                if (child == background || (map && child->getTag() == scene_map::TAG_MENU) ||
                    child->getTag() == SceneRoot::TAG_BACKDROP)
                    continue;
                EXPECT_GT(child->getLocalZOrder(), background->getLocalZOrder())
                    << want << " tag " << child->getTag();
            }
        }
    }
}

namespace {
// The map booted on its own and given a single frame, so the delays measured in the tests start
// close to entering.
struct MapStage {
    Harness h{"iphone5"};
    MapStage() {
        EXPECT_TRUE(h.boot([] {
            startup::firstSceneFactory();
            return scene_map::create();
        }));
        h.frame();
    }
    ButtonLayerPtr button(int place) {
        return std::dynamic_pointer_cast<ButtonLayer>(
            rootOf(h)->getChildByTag(scene_map::TAG_BUTTON + place));
    }
    // Taps at the button's position in the root layer, taken directly as the touch point, so the
    // press goes through the real touch handling.
    void press(int place) {
        eng::Vec2 p = button(place)->getPosition();
        h.tap(p.x, p.y);
    }
};
}  // namespace

namespace {
// The destination a map place opens, swapped for the length of a test.
scene_registry::Place placeOf(int place) {
    using P = scene_registry::Place;
    // Places 5, 6 and 7 share the show's entry, so swapping the destination of one swaps it for
    // all three. The index is not checked: a place must be from 1 to 7.
    static const P places[] = {P::Spa,  P::Makeup, P::Dress, P::Chocolate,
                               P::Show, P::Show,   P::Show};
    return places[place - 1];
}
struct SwappedDestination {
    // The old destination is read before the new one is set. The resources stay as they were, and
    // a null create makes the place one that is not open yet.
    SwappedDestination(int place, std::function<GameScenePtr()> create)
        : place_(placeOf(place)), saved_(scene_registry::destination(place_)) {
        scene_registry::set(place_, std::move(create), saved_.resources);
    }
    // The registry is shared beyond one test. Restoring in the destructor also covers a test that
    // returns early from a failed ASSERT.
    ~SwappedDestination() { scene_registry::set(place_, saved_.create, saved_.resources); }

  private:
    // place_ must stay declared before saved_, because members are initialised in the order of
    // declaration and saved_ is looked up with place_.
    scene_registry::Place place_;
    scene_registry::Destination saved_;
};
}  // namespace

TEST(MapScene, PlacesOpenAfterTheirDelayAndNothingReactsMeanwhile) {
    struct Case {
        int place;
        double delay;
        const char* voice;
        // Zero means that the case makes no claim about the stage, and the check below is then
        // skipped.
        int sceneId;
    } cases[] = {{1, 1.0, "sfx/map/1 - SPA.mp3", 0},
                 {2, 1.25, "sfx/map/2 - MAKE UP.mp3", 0},
                 {5, 1.25, "sfx/map/2 - Chocolate Shop.mp3", 1},
                 {7, 1.0, "sfx/map/3 - Competition.mp3", 3}};
    for (auto& c : cases) {
        MapStage st;
        int opened = 0;
        // Stays at -1 until the loading scene is first seen, so if it fails to appear the
        // comparison with the delay fails too.
        double at = -1;
        SwappedDestination target(c.place, [&] {
            ++opened;
            // An empty scene stands in for the real room, so the test measures the map's delay
            // without building the destination.
            return GameScene::create("scene_place");
        });
        double start = st.h.time();
        st.press(c.place);
        EXPECT_EQ(st.h.audio().countEffect(c.voice), 1);
        EXPECT_EQ(st.h.audio().countEffect("sfx/common/menu-item-click.mp3"), 1)
            << "the click sounds too";
        if (c.sceneId) {
            EXPECT_EQ(G::sceneId, c.sceneId);
        }
        st.press(3);  // ignored: the map takes no touches after a press
        EXPECT_EQ(st.h.audio().countEffect("sfx/map/3 - DRESS UP.mp3"), 0);
        // Goes frame by frame, because one long advance would tell that the scene had changed but
        // not when. The tolerance of 0.04 s allows for the length of the frames.
        while (st.h.time() - start < 3) {
            st.h.frame();
            if (st.h.sceneName() == "scene_loading" && at < 0) at = st.h.time() - start;
        }
        EXPECT_NEAR(at, c.delay, 0.04) << "place " << c.place;
        // The destination is created after the loading scene, so this gives it time to open.
        // Exactly one opening shows that the second press added none.
        st.h.advance(2);
        EXPECT_EQ(opened, 1);
    }
}

TEST(MapScene, APlaceNotOpenYetLeavesTheMapWorking) {
    MapStage st;
    SwappedDestination target(3, nullptr);
    st.press(3);
    // Longer than the delays of 1 s and 1.25 s seen above, so the press has come to its end and
    // the refusal has been logged.
    st.h.advance(1.5);
    EXPECT_TRUE(st.h.log().contains("the dress-up room is not open yet"));
    EXPECT_EQ(st.h.sceneName(), "scene_map");
    st.h.advance(1);
    st.press(1);
    EXPECT_EQ(st.h.audio().countEffect("sfx/map/1 - SPA.mp3"), 1) << "touches work again";
}

TEST(MapScene, HomeAsksFirst) {
    for (const char* answer : {"cancel", "yes"}) {
        MapStage st;
        auto home = rootOf(st.h)->getChildByTag(scene_map::TAG_HOME);
        st.h.tap(home->getPosition().x, home->getPosition().y);
        st.h.advance(0.3);
        ASSERT_TRUE(native::DialogHost::get().isOpen());
        // Each answer gets a new map. "cancel" must leave the map as the scene, and "yes" must go
        // through the loading scene before the home screen appears.
        native::DialogHost::get().answer(answer);
        st.h.advance(0.3);
        EXPECT_EQ(st.h.sceneName(), std::string(answer) == "yes" ? "scene_loading" : "scene_map");
        if (std::string(answer) == "yes") {
            st.h.advance(8);
            EXPECT_EQ(st.h.sceneName(), "scene_home");
        }
    }
}

TEST(MapScene, AndroidHidesStageThree) {
    Harness h("android");
    ASSERT_TRUE(h.boot([] {
        startup::firstSceneFactory();
        return scene_map::create();
    }));
    auto b = rootOf(h)->getChildByTag(scene_map::TAG_BUTTON + 7);
    EXPECT_FALSE(b->isVisible());
    // The button is hidden while the place's own picture stays, so the map shows no gap.
    EXPECT_TRUE(rootOf(h)->getChildByTag(scene_map::TAG_PLACE + 7)->isVisible());
}

TEST(MapScene, APressThatLeadsNowhereWhileInTheBackgroundStillGivesTheTouchesBack) {
    // Found by the random player: Android drops touches in the background, so the press's
    // end must wait for the return.
    Harness h("android");
    ASSERT_TRUE(h.boot([] {
        startup::firstSceneFactory();
        return scene_map::create();
    }));
    SwappedDestination target(3, nullptr);
    auto b = rootOf(h)->getChildByTag(scene_map::TAG_BUTTON + 3);
    h.tap(b->getPosition().x, b->getPosition().y);
    // Sent to the background right after the press, before its delay is over. The 2 s that follow
    // would be enough for the press to end, had the game stayed in front.
    h.host().background();
    h.advance(2);
    h.host().foreground();
    h.advance(0.5);
    auto spa = rootOf(h)->getChildByTag(scene_map::TAG_BUTTON + 1);
    // The voice of another place is the proof that touches work again after the return.
    h.tap(spa->getPosition().x, spa->getPosition().y);
    EXPECT_EQ(h.audio().countEffect("sfx/map/1 - SPA.mp3"), 1);
}

namespace {
// Which pixels of the frame are drawn (not black) when only the given pictures of the home
// screen show: every other child of the root and of the ladies layer is hidden meanwhile.
std::vector<bool> drawnAlone(Harness& h, const std::vector<eng::NodePtr>& shown) {
    auto root = rootOf(h);
    auto ladies = root->getChildByTag(scene_home::TAG_LADIES);
    // Visibility is stored for each node, since some may have been hidden already and must not be
    // shown by the clean-up.
    std::vector<std::pair<eng::NodePtr, bool>> saved;
    for (eng::Node* parent : {static_cast<eng::Node*>(root.get()), ladies.get()})
        for (auto& c : parent->getChildren()) {
            saved.emplace_back(c, c->isVisible());
            // The ladies layer itself stays visible, because hiding it would hide the ladies and
            // captions inside it as well.
            bool show = c == ladies || std::find(shown.begin(), shown.end(), c) != shown.end();
            c->setVisible(show);
        }
    auto& d = eng::Director::get();
    d.drawFrame(true);
    std::vector<uint32_t> px;
    int w = 0, hgt = 0;
    EXPECT_TRUE(d.readPixels(px, w, hgt));
    // Visibility is put back without drawing again, so the frame just drawn can still be read
    // after the return. The caption test below depends on this.
    for (auto& [node, visible] : saved) node->setVisible(visible);
    std::vector<bool> mask(px.size());
    for (size_t i = 0; i < px.size(); ++i) {
        uint32_t p = px[i];
        // One colour channel above 8 is enough, so almost black pixels count as empty: 0x00090000
        // is drawn and 0x00080808 is not. The top byte is left out of the decision.
        mask[i] = ((p >> 16) & 0xFF) > 8 || ((p >> 8) & 0xFF) > 8 || (p & 0xFF) > 8;
    }
    return mask;
}
// Counts the pixels drawn in both masks. If their sizes differ, the rest of the longer one is left
// out.
int overlap(const std::vector<bool>& a, const std::vector<bool>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] && b[i];
    return n;
}
}  // namespace

// On the 3.5-inch phone the title sat on the ladies' hair and hid lady 4's caption; on the
// tablet her caption was half hidden; captions ran off the sides and over the hair.
TEST(HomeScene, CaptionsLieInsideTheCanvasInFrontOfTheTitleAndClearOfTheHair) {
    for (const char* device : {"iphone4", "iphone5", "ipad"}) {
        SCOPED_TRACE(device);
        Harness h(device);
        ASSERT_TRUE(h.boot(startup::firstSceneFactory()));
        h.advance(3);  // the ladies and the title are at rest
        auto root = rootOf(h);
        auto title = root->getChildByTag(scene_home::TAG_TITLE);
        std::vector<eng::NodePtr> all;
        for (int id = 1; id <= 4; ++id) all.push_back(lady(h, id));
        // Compares drawn pixels and not boxes, so the empty corners of the pictures may overlap
        // without failing.
        EXPECT_EQ(overlap(drawnAlone(h, all), drawnAlone(h, {title})), 0)
            << "the ladies and the title overlap";

        eng::Rect canvas(G::canvasOriginOr().x, G::canvasOriginOr().y, G::canvasSizeOr().width,
                         G::canvasSizeOr().height);
        for (int id = 1; id <= 4; ++id) {
            SCOPED_TRACE("lady " + std::to_string(id));
            auto c = caption(h, id);
            // A caption rests at scale 0 until its lady is touched, so it is set to full size by
            // hand to be measured.
            c->setScale(1);
            eng::Rect box = c->getBoundingBox();
            EXPECT_GE(box.minX(), canvas.minX());
            EXPECT_LE(box.maxX(), canvas.maxX());
            EXPECT_GE(box.minY(), canvas.minY());
            EXPECT_LE(box.maxY(), canvas.maxY());
            auto alone = drawnAlone(h, {c});
            EXPECT_EQ(overlap(alone, drawnAlone(h, {lady(h, id)})), 0) << "the caption covers her";
            // In front of the title: the title changes nothing where the caption is drawn
            // but its anti-aliased edge.
            auto& d = eng::Director::get();
            std::vector<uint32_t> with, without;
            int w = 0, hgt = 0;
            // The returned mask is dropped: the call is made for the frame it leaves behind, which
            // readPixels then fetches. The same is done without the title for comparison.
            drawnAlone(h, {c, title});
            d.readPixels(with, w, hgt);
            drawnAlone(h, {c});
            d.readPixels(without, w, hgt);
            int inside = 0, changed = 0;
            // Looks only at pixels the caption covers when alone, so the title's own pixels
            // elsewhere do not count as changes.
            for (size_t i = 0; i < alone.size(); ++i)
                if (alone[i]) ++inside, changed += with[i] != without[i];
            EXPECT_GT(inside, 0);
            // Fewer than one in fifty may differ: with 5000 caption pixels, 99 changes pass and
            // 100 fail.
            EXPECT_LT(changed, inside / 50) << "the title covers the caption";
            // Back to the resting scale, so the next lady is measured with the other captions as
            // they were.
            c->setScale(0);
        }
    }
}

namespace {
// The town's idle life as a player sees it: whether anything moves on the map this frame (a
// puff or a star shown, a flag out of flat, a house turned), and the place pictures where the
// map puts them.
struct Town {
    LayerPtr root;
    std::shared_ptr<scene_map::MapScene> map() const {
        return std::dynamic_pointer_cast<scene_map::MapScene>(root);
    }
    eng::NodePtr picture(int place) const {
        return root->getChildByTag(scene_map::TAG_PLACE + place);
    }
    bool moving() const {
        for (int place = 1; place <= scene_map::PLACE_COUNT; ++place) {
            auto p = picture(place);
            if (p->getRotation() != 0) return true;
            for (auto& c : p->getChildren()) {
                const std::string a = c->assetPath();
                if (a == "map/idle/flag.png") {
                    if (c->getScaleX() != 1 || c->getRotation() != 0) return true;
                } else if (a.rfind("map/idle/", 0) == 0 && c->isVisible()) {
                    return true;
                }
            }
        }
        return false;
    }
    // Every place picture at its own centre and scale (the map's table), not turned.
    void expectAtRest(const char* device) const {
        const int d = std::string(device) == "iphone4" ? 0 : std::string(device) == "ipad" ? 2 : 1;
        for (int place = 1; place <= scene_map::PLACE_COUNT; ++place) {
            auto p = picture(place);
            const geometry::Point c = geometry::MAP_PLACE_CENTER[place - 1][d];
            EXPECT_FLOAT_EQ(p->getPosition().x, static_cast<float>(c.x)) << "place " << place;
            EXPECT_FLOAT_EQ(p->getPosition().y, static_cast<float>(c.y)) << "place " << place;
            EXPECT_FLOAT_EQ(p->getScale(), place == 7 && d < 2 ? 0.9f : 1.0f) << "place " << place;
        }
    }
};
}  // namespace

// While nothing is touched something in the town moves now and then: one thing at a time, for
// at most 1.3 s, with still moments of at least a second between, and every house where it
// stands, at its scale, whenever the town is still.
TEST(MapScene, TheTownMovesNowAndThenWhileNothingIsTouched) {
    for (const char* device : {"iphone4", "iphone5", "ipad"}) {
        SCOPED_TRACE(device);
        Harness h(device);
        ASSERT_TRUE(h.boot([] {
            startup::firstSceneFactory();
            return scene_map::create();
        }));
        Town town{rootOf(h)};
        int motions = 0, run = 0, longest = 0, still = 0, shortestStill = 1 << 20;
        bool was = false;
        for (int f = 0; f < 60 * 20; ++f) {
            h.frame();
            const bool now = town.moving();
            if (now && !was) {
                ++motions;
                if (motions > 1) shortestStill = std::min(shortestStill, still);
                run = 0;
            }
            if (now) longest = std::max(longest, ++run);
            still = now ? 0 : still + 1;
            if (!now) town.expectAtRest(device);
            was = now;
        }
        EXPECT_GE(motions, 6) << "in 20 s";
        EXPECT_LE(longest, 60 * 1.3) << "frames of the longest motion";
        EXPECT_GE(shortestStill, 60) << "frames between two motions";
    }
}

// A finger down anywhere puts the town at rest at once, and nothing moves until it is lifted;
// a place chosen stops it for good, mid-wobble too, and its house jumps as it always does.
TEST(MapScene, AFingerDownOrAChosenPlaceStopsTheTown) {
    MapStage st;
    Town town{rootOf(st.h)};
    for (int f = 0; f < 60 * 10 && !town.moving(); ++f) st.h.frame();
    ASSERT_TRUE(town.moving()) << "nothing moved in 10 s";
    st.h.touch(TouchPhase::Began, 320, 700);  // on the grass between the houses
    EXPECT_FALSE(town.moving());
    town.expectAtRest("iphone5");
    const int started = town.map()->townLife().motionsStarted();
    for (int f = 0; f < 60 * 6; ++f) {
        st.h.frame();
        ASSERT_FALSE(town.moving()) << "a finger is down, frame " << f;
    }
    EXPECT_EQ(town.map()->townLife().motionsStarted(), started);
    st.h.touch(TouchPhase::Ended, 320, 700);
    st.h.advance(6);
    EXPECT_GT(town.map()->townLife().motionsStarted(), started) << "lifted, the town lives again";

    // The makeup house wobbling when its button is pressed.
    SwappedDestination target(2, nullptr);
    for (int f = 0; f < 60 * 30 && town.picture(2)->getRotation() == 0; ++f) st.h.frame();
    ASSERT_NE(town.picture(2)->getRotation(), 0) << "the makeup house never wobbled";
    const eng::Vec2 rest = town.picture(2)->getPosition();
    st.press(2);
    EXPECT_FLOAT_EQ(town.picture(2)->getRotation(), 0);
    const int chosen = town.map()->townLife().motionsStarted();
    bool jumped = false;
    for (int f = 0; f < 60; ++f) {
        st.h.frame();
        jumped = jumped || town.picture(2)->getPosition().y > rest.y + 10;
        EXPECT_FLOAT_EQ(town.picture(2)->getRotation(), 0);
    }
    EXPECT_TRUE(jumped);
    EXPECT_EQ(town.picture(2)->getPosition().y, rest.y) << "the jump ends where it began";
    EXPECT_EQ(town.map()->townLife().motionsStarted(), chosen) << "nothing moves once chosen";
    // The place is not open yet: the map takes touches again, and its town lives again.
    st.h.advance(6);
    EXPECT_GT(town.map()->townLife().motionsStarted(), chosen);
}
