// The close-up of her face on the show, played as stories: the lipstick painted in the makeup
// room is in the lens where the lens shows her lips; the lens is drawn at its own scale, so
// the paint's finest strokes stay sharp; it is several times her size on stage on every device
// class; a tap anywhere or the back key closes it; the magnifier sits clear of every button.
#include "scenes/show/show_closeup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "art/geometry.h"
#include "scenes/dress/lady_figure.h"
#include "scenes/dress/scene_dress.h"
#include "scenes/makeup/scene_makeup.h"
#include "scenes/show/scene_show.h"
#include "shell/common.h"
#include "shell/loadings/ZOR/scene_loading.h"
#include "shell/startup/game_entry.h"
#include "support/harness.h"
#include "support/nodes.h"

using eng::TouchPhase;
using eng::Vec2;
using testing_support::Harness;
namespace mk = scene_makeup;
namespace sh = scene_show;
namespace cu = show_closeup;

namespace {

using testing_support::centreOf;

// Both coordinates are cut to whole numbers and held inside the picture, so a point just past an
// edge reads the edge texel and never memory outside the buffer. Rows follow each other in the
// buffer, so a texel sits at y times the width plus x.
uint32_t pixel(const eng::Texture& t, Vec2 p) {
    int x = std::clamp(static_cast<int>(p.x), 0, t.width() - 1);
    int y = std::clamp(static_cast<int>(p.y), 0, t.height() - 1);
    return t.pixels()[static_cast<size_t>(y) * t.width() + x];
}

// The result is the largest difference in a single channel, not a sum, so one channel that is off
// cannot hide behind two that match. For 0xFFE0207A against white the three gaps are 31, 223 and
// 133, and the answer is 223.
int channelGap(uint32_t a, uint32_t b) {
    int most = 0;
    // Shift 24 is left out on purpose: the top byte is the alpha, and only the colour is compared.
    for (int shift : {16, 8, 0})
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                       static_cast<int>((b >> shift) & 0xFF)));
    return most;
}

// The surfaces hang on the global made-up face, so G::makeupLayer must be set before this is
// called. A tag with no child, or with a child of another type, gives null.
std::shared_ptr<ScratchLayer> surface(int tag) {
    return std::dynamic_pointer_cast<ScratchLayer>(G::makeupLayer->getChildByTag(tag));
}

// A texel of a surface of the made-up face, as a point of the face picture.
Vec2 facePointOf(const ScratchLayer& s, int i, int j) {
    // Half a texel is added to aim at the texel's middle. Texture rows count down from the top
    // while node space counts up, so in a surface 100 high row 0 becomes y 99.5. Going through
    // world space and back takes in whatever position and scale the surface has on the face.
    auto& rt = *s.renderTexture;
    Vec2 local(i + 0.5f, rt.pixelHeight() - j - 0.5f);
    return G::makeupLayer->convertToNodeSpace(rt.convertToWorldSpace(local));
}

// The show opened on a stage with the face as the makeup room left it (painted by `paint`).
struct Show {
    // Declared before the room, so it is destroyed after it: the test's hold on the scene ends
    // while the harness still stands.
    Harness h;
    std::shared_ptr<sh::ShowScene> room;
    // The face and its paint surfaces must exist before the show is created, because the show's
    // lady takes G::makeupLayer as it is. The paint callback runs later, once the scene is up, and
    // before a test can open the magnifier on the face.
    explicit Show(const char* device, std::function<void()> paint = nullptr) : h(device) {
        EXPECT_TRUE(h.boot([paint] {
            startup::firstSceneFactory();
            G::sceneId = 1;
            G::makeupLayer = mk::createMakeupLayer();
            mk::createScratchLayers(std::static_pointer_cast<SpriteLayer>(G::makeupLayer));
            return sh::create();
        }));
        h.advance(0.2);
        room = sh::current();
        if (paint) paint();
        h.advance(3.5);  // past the celebration
    }
    // Opens the close-up as a player would, by a touch on the middle of the magnifier. Null comes
    // back both when the magnifier is missing and when the tap opened nothing, so callers assert
    // on the result.
    LayerPtr openWithTheMagnifier() {
        auto b = room->getChildByTag(cu::TAG_MAGNIFIER);
        if (!b) return nullptr;
        Vec2 c = centreOf(b);
        h.tap(c.x, c.y);
        h.advance(0.4);
        return cu::openPopup();
    }
    // The pointer owns nothing: the texture belongs to the lens, so it is to be read while the
    // popup is still open. With no popup or no lens the answer is null.
    const eng::Texture* lensPicture() {
        auto p = cu::openPopup();
        auto lens =
            p ? std::dynamic_pointer_cast<eng::Sprite>(p->getChildByTag(cu::TAG_LENS)) : nullptr;
        return lens ? lens->getTexture().get() : nullptr;
    }
};

}  // namespace

// The Show helper is not used here. The paint goes on with the room's own tool and the face then
// passes through the dressing room, the kitchen and the loading scene, so a loss on any of these
// steps fails the test.
TEST(ShowCloseUp, TheLipstickPaintedInTheMakeupRoomIsInTheLensWhereItShowsHerLips) {
    Harness h("iphone5");
    ASSERT_TRUE(h.boot([] {
        startup::firstSceneFactory();
        G::characterId = 2;
        return mk::create();
    }));
    h.advance(2);
    auto room = mk::current();
    // The makeup room's own lipstick, the fourth colour, led across her lips.
    auto bench = room->toolBench.lock();
    // The guard ends the loop after eight swipes, so a bench that stops turning fails at the
    // assert below instead of hanging the run.
    for (int guard = 0; guard < 8 && bench->currentPage != 5; ++guard) {
        h.drag(420, 200, 220, 200, 0.2);
        h.advance(0.4);
    }
    ASSERT_EQ(bench->currentPage, 5);
    auto lipstick = room->tool("single-lipstick");
    Vec2 c = centreOf(lipstick);
    h.tap(c.x, c.y);
    h.advance(0.6);
    auto entry = std::dynamic_pointer_cast<Layer>(room->sidebarList()->container->getChildByTag(4));
    ASSERT_TRUE(entry);
    // The entry's handlers are called directly, without the harness's touch, so the choice does
    // not depend on where the list has scrolled or what lies above it.
    entry->onTouchBegan(centreOf(entry));
    entry->onTouchEnded(centreOf(entry));
    h.frame();
    testing_support::leadToolAcross(h, lipstick, room->holder.lock(), geometry::FACE_LIPS);
    room->leaveToDressUp();
    // Lets go of the test's own pointer, so that it does not keep the room alive through the scene
    // changes that follow.
    room.reset();
    h.advance(8);
    ASSERT_EQ(h.sceneName(), "scene_dress");
    scene_dress::current()->goToKitchen();
    h.advance(8);
    // The stage is chosen before loading starts, since the show reads it when it is created.
    G::sceneId = 1;
    scene_loading::goTo(scene_registry::Place::Show);
    h.advance(9);
    ASSERT_EQ(h.sceneName(), "scene_show");
    auto show = sh::current();

    // A texel of the lipstick's surface painted through (so nothing of the face shows there).
    auto lip = surface(mk::TAG_SINGLE_LIP);
    ASSERT_TRUE(lip && lip->renderTexture);
    auto& paint = *lip->renderTexture->getTexture();
    // Minus one means nothing found yet. The search keeps to the middle third each way, rows 30 to
    // 59 of 90 for example, and takes the first texel of full alpha: a see-through one would mix
    // with the face beneath and could not be compared. The outer loop tests bi as well, because
    // the break leaves only the inner one.
    int bi = -1, bj = -1;
    for (int j = paint.height() / 3; j < paint.height() * 2 / 3 && bi < 0; ++j)
        for (int i = paint.width() / 3; i < paint.width() * 2 / 3; ++i)
            if ((paint.pixels()[static_cast<size_t>(j) * paint.width() + i] >> 24) == 255) {
                bi = i;
                bj = j;
                break;
            }
    ASSERT_GE(bi, 0) << "the lips are painted";
    uint32_t painted = paint.pixels()[static_cast<size_t>(bj) * paint.width() + bi];
    Vec2 face = facePointOf(*lip, bi, bj);

    Vec2 m = centreOf(show->getChildByTag(cu::TAG_MAGNIFIER));
    h.tap(m.x, m.y);
    h.advance(0.4);
    auto popup = cu::openPopup();
    ASSERT_TRUE(popup) << "the magnifier opens the close-up";
    auto lens = std::dynamic_pointer_cast<eng::Sprite>(popup->getChildByTag(cu::TAG_LENS));
    ASSERT_TRUE(lens);
    // lensPixel turns a point of the face picture into a pixel of the lens's texture, counted from
    // the top. The colour may differ by up to 6 of 255 in a channel.
    uint32_t seen = pixel(*lens->getTexture(), cu::lensPixel(face));
    EXPECT_LE(channelGap(seen, painted), 6) << std::hex << seen << " against " << painted;
    // And so it is on the screen, where the lens lies.
    Vec2 world = lens->convertToWorldSpace(
        Vec2(cu::lensPixel(face).x, lens->getContentSize().height - cu::lensPixel(face).y));
    auto& d = eng::Director::get();
    // A frame is drawn first so that the pixels read back include the open popup.
    d.drawFrame(true);
    std::vector<uint32_t> screen;
    int w = 0, hgt = 0;
    ASSERT_TRUE(d.readPixels(screen, w, hgt));
    // The screen's rows run from the top and world y from the bottom, hence the flip: in a frame
    // 1000 high, world y 700.6 lies in row 299. The limit below is 8 rather than 6, as the lens
    // has been drawn once more on its way here.
    uint32_t onScreen = screen[static_cast<size_t>(hgt - 1 - static_cast<int>(world.y)) * w +
                               static_cast<int>(world.x)];
    EXPECT_LE(channelGap(onScreen, painted), 8) << std::hex << onScreen;
}

// Stripes three face units wide: on the stage the figure's small face blurs them, in the lens
// they stay stripes, as they were painted.
TEST(ShowCloseUp, TheLensIsDrawnAtItsOwnScaleSoTheFinestPaintStaysSharp) {
    for (const char* device : {"iphone5", "ipad"}) {
        SCOPED_TRACE(device);
        // Filled in by the paint callback, which the Show constructor runs, so both hold their
        // points once s is built.
        Vec2 a, b;  // the middles of a pink and a neighbouring white stripe
        Show s(device, [&] {
            auto shadow = surface(mk::TAG_STAR_BLUSHER);  // over the cheeks and the nose
            auto& tex = *shadow->renderTexture->getTexture();
            // Whole-number division makes the stripes: columns 0 to 2 give 0 and are pink, 3 to 5
            // give 1 and are white, and so on across.
            for (int j = 0; j < tex.height(); ++j)
                for (int i = 0; i < tex.width(); ++i)
                    tex.pixels()[static_cast<size_t>(j) * tex.width() + i] =
                        (i / 3) % 2 ? 0xFFFFFFFFu : 0xFFE0207Au;
            // The texels were written straight into the buffer, so the surface has to be told
            // which area changed, here all of it.
            shadow->renderTexture->pixelsPainted({0, 0, tex.width(), tex.height()});
            int mid = tex.height() / 2;
            // Column 145 is the middle of the pink stripe 144 to 146, and 148 the middle of the
            // white one 147 to 149, so each sample has a texel of its own colour on both sides.
            a = facePointOf(*shadow, 145, mid);
            b = facePointOf(*shadow, 148, mid);
        });
        ASSERT_TRUE(s.openWithTheMagnifier());
        auto* lens = s.lensPicture();
        ASSERT_TRUE(lens);
        uint32_t pink = pixel(*lens, cu::lensPixel(a)), white = pixel(*lens, cu::lensPixel(b));
        // The painted colours are 223 apart at most, in green, so more than 120 means over half
        // the contrast has survived. The next check ties the pink to its painted value, since
        // contrast alone would also pass with two wrong colours.
        EXPECT_GT(channelGap(pink, white), 120) << std::hex << pink << " " << white;
        EXPECT_LE(channelGap(pink, 0xFFE0207Au), 40);
    }
}

TEST(ShowCloseUp, TheLensShowsHerFaceSeveralTimesItsSizeOnStageOnEveryDeviceClass) {
    for (const char* device : {"iphone4", "iphone5", "ipad", "android"}) {
        SCOPED_TRACE(device);
        Show s(device);
        auto lady = s.room->lady.lock();
        // Measures the distance between her eyes in world units through whatever mapping it is
        // given, so the stage and the lens are judged by the same two points and only the scale
        // can make a difference.
        auto eyes = [](const std::function<Vec2(Vec2)>& toWorld) {
            Vec2 l = toWorld(Vec2(static_cast<float>(geometry::FACE_EYE_LEFT.x),
                                  static_cast<float>(geometry::FACE_EYE_LEFT.y)));
            Vec2 r = toWorld(Vec2(static_cast<float>(geometry::FACE_EYE_RIGHT.x),
                                  static_cast<float>(geometry::FACE_EYE_RIGHT.y)));
            return std::hypot(r.x - l.x, r.y - l.y);
        };
        float onStage = eyes([](Vec2 p) { return G::makeupLayer->convertToWorldSpace(p); });
        ASSERT_TRUE(s.openWithTheMagnifier());
        auto lens =
            std::dynamic_pointer_cast<eng::Sprite>(cu::openPopup()->getChildByTag(cu::TAG_LENS));
        float h = lens->getContentSize().height;
        // lensPixel counts down from the top and node space up from the bottom, so y is taken from
        // the lens's height before going to the world.
        float inLens = eyes([&](Vec2 p) {
            Vec2 px = cu::lensPixel(p);
            return lens->convertToWorldSpace(Vec2(px.x, h - px.y));
        });
        // Eyes 20 units apart on the stage, for example, must be at least 60 apart in the lens.
        EXPECT_GE(inLens / onStage, 3.0f) << inLens << " against " << onStage;
    }
}

TEST(ShowCloseUp, ATapAnywhereOrTheBackKeyClosesIt) {
    Show s("iphone5");
    ASSERT_TRUE(s.openWithTheMagnifier());
    s.h.tap(30, 30);
    s.h.advance(0.3);
    EXPECT_FALSE(cu::openPopup()) << "a tap in a corner closes it";
    // Opening it a second time also shows that closing by a tap leaves the magnifier working.
    ASSERT_TRUE(s.openWithTheMagnifier());
    eng::Director::get().dispatchKey("backClicked");
    s.h.advance(0.3);
    EXPECT_FALSE(cu::openPopup()) << "the back key closes it";
    // The key must stop at the popup: if it went on to the room as well, the scene could change.
    EXPECT_EQ(s.h.sceneName(), "scene_show") << "and nothing else";
}

TEST(ShowCloseUp, TheMagnifierSitsClearOfEveryButtonAndTheBoxOnEveryDeviceClass) {
    // The iPad comes twice because its landscape canvas lays the room out anew.
    struct Case {
        const char* device;
        bool landscape;
    } cases[] = {{"iphone4", false},
                 {"iphone5", false},
                 {"ipad", false},
                 {"android", false},
                 {"ipad", true}};
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.device) + (c.landscape ? " landscape" : ""));
        Harness h(c.device, c.landscape);
        ASSERT_TRUE(h.boot([] {
            startup::firstSceneFactory();
            G::sceneId = 1;
            return sh::create();
        }));
        h.advance(0.5);
        auto show = sh::current();
        auto magnifier = show->getChildByTag(cu::TAG_MAGNIFIER);
        ASSERT_TRUE(magnifier);
        eng::Rect mine = testing_support::worldBox(magnifier);
        auto menu = show->menu.lock();
        // The menu is opened out before measuring, so its buttons are compared where they lie
        // unfolded.
        menu->expandMenu(false);
        // The weak pointers are locked into one list, and each entry is asserted below, so a
        // missing button fails the test instead of dropping out of the comparison.
        std::vector<eng::NodePtr> others = {show->map.lock(), show->nextStage.lock(),
                                            show->chocolate.lock(), show->tray.lock()};
        for (auto& b : menu->getChildren())
            if (std::dynamic_pointer_cast<ButtonLayer>(b)) others.push_back(b);
        for (auto& o : others) {
            ASSERT_TRUE(o);
            EXPECT_FALSE(mine.intersects(testing_support::worldBox(o)))
                << o->className() << " " << o->getTag();
        }
        eng::Size vs = G::canvasSizeOr();
        Vec2 lo = show->convertToWorldSpace(G::canvasOriginOr()),
             hi = show->convertToWorldSpace(G::canvasOriginOr() + Vec2(vs.width, vs.height));
        // Two opposite corners of the canvas are taken to world space to compare like with like.
        // Touching the edge still counts as on the screen.
        EXPECT_TRUE(mine.minX() >= lo.x && mine.maxX() <= hi.x && mine.minY() >= lo.y &&
                    mine.maxY() <= hi.y)
            << "on the screen";
    }
}
