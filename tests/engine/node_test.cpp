// Transforms, drawing order, lifecycle and the live counters.
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/action.h"
#include "engine/particles.h"
#include "engine/render_texture.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "engine/widgets.h"
#include "engine_fixture.h"

using namespace eng;

namespace {
struct TransformCase {
    const char* name;
    Vec2 anchor;
    bool ignoreAnchor;
    Size size;
    Vec2 position;
    float scaleX, scaleY, rotation;
    Vec2 local, expectedWorld;
};

class Transforms : public EngineTest, public ::testing::WithParamInterface<TransformCase> {};
}  // namespace

TEST_P(Transforms, MapLocalPointsToTheParent) {
    const auto& c = GetParam();
    auto n = Node::create();
    n->setAnchorPoint(c.anchor);
    n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
    n->setContentSize(c.size);
    n->setPosition(c.position);
    n->setScaleXY(c.scaleX, c.scaleY);
    n->setRotation(c.rotation);
    scene->addChild(n);
    Vec2 w = n->convertToWorldSpace(c.local);
    EXPECT_NEAR(w.x, c.expectedWorld.x, 1e-3) << c.name;
    EXPECT_NEAR(w.y, c.expectedWorld.y, 1e-3) << c.name;
    Vec2 back = n->convertToNodeSpace(w);
    EXPECT_NEAR(back.x, c.local.x, 1e-3) << c.name;
    EXPECT_NEAR(back.y, c.local.y, 1e-3) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Engine, Transforms,
    ::testing::Values(
        // A sprite-like node: positioned by its centre.
        TransformCase{"centre anchor",
                      {0.5f, 0.5f},
                      false,
                      {100, 50},
                      {200, 300},
                      1,
                      1,
                      0,
                      {0, 0},
                      {150, 275}},
        TransformCase{"scale about centre",
                      {0.5f, 0.5f},
                      false,
                      {100, 50},
                      {200, 300},
                      2,
                      3,
                      0,
                      {0, 0},
                      {100, 225}},
        // 90 degrees clockwise: the local +x axis points down the screen.
        TransformCase{"clockwise quarter turn",
                      {0.5f, 0.5f},
                      false,
                      {100, 50},
                      {200, 300},
                      1,
                      1,
                      90,
                      {100, 25},
                      {200, 250}},
        // A plain container: the position names its lower-left corner.
        TransformCase{
            "container corner", {0.5f, 0.5f}, true, {100, 50}, {10, 20}, 1, 1, 0, {0, 0}, {10, 20}},
        TransformCase{"container scales about its centre",
                      {0.5f, 0.5f},
                      true,
                      {100, 50},
                      {10, 20},
                      2,
                      2,
                      0,
                      {0, 0},
                      {-40, -5}}),
    [](const auto& info) {
        std::string s = info.param.name;
        for (char& c : s)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return s;
    });

TEST_F(EngineTest, ParentTransformsCompose) {
    auto parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    auto child = Node::create();
    child->setPosition(10, 0);
    parent->addChild(child);
    scene->addChild(parent);
    Vec2 w = child->convertToWorldSpace({0, 0});
    EXPECT_NEAR(w.x, 120, 1e-4);
    EXPECT_NEAR(w.y, 100, 1e-4);
}

TEST_F(EngineTest, EqualZDrawsTheLaterChildOnTopAndZOrderWins) {
    auto red = ColorLayer::create({255, 0, 0, 255}, 64, 64);
    auto green = ColorLayer::create({0, 255, 0, 255}, 64, 64);
    auto blue = ColorLayer::create({0, 0, 255, 255}, 32, 64);
    scene->addChild(red, 1);
    scene->addChild(green, 1);
    scene->addChild(blue, 0);
    Director::get().drawFrame(true);
    EXPECT_EQ(pixel(10, 10), 0xFF00FF00u) << "the child added later draws on top";
    scene->reorderChild(red, 1);
    Director::get().drawFrame(true);
    EXPECT_EQ(pixel(10, 10), 0xFFFF0000u) << "a reordered child counts as added last";
    red->setLocalZOrder(-1);
    green->setLocalZOrder(-1);
    Director::get().drawFrame(true);
    EXPECT_EQ(pixel(10, 10), 0xFF0000FFu) << "higher z draws on top";
}

TEST_F(EngineTest, NothingIsDrawnAgainWhenNothingChanged) {
    auto box = ColorLayer::create({255, 0, 0, 255}, 10, 10);
    scene->addChild(box);
    EXPECT_TRUE(Director::get().drawFrame());
    frames(5);
    EXPECT_FALSE(Director::get().drawFrame()) << "an idle scene must not redraw";
    box->setPosition(5, 5);
    EXPECT_TRUE(Director::get().drawFrame());
}

TEST_F(EngineTest, HiddenTransparentAndOffCanvasNodesCostNothing) {
    auto visible = ColorLayer::create({255, 0, 0, 255}, 10, 10);
    auto hidden = ColorLayer::create({255, 0, 0, 255}, 10, 10);
    auto clear = ColorLayer::create({255, 0, 0, 0}, 10, 10);
    auto away = ColorLayer::create({255, 0, 0, 255}, 10, 10);
    hidden->setVisible(false);
    away->setPosition(500, 500);
    // A hidden parent hides its whole subtree.
    hidden->addChild(ColorLayer::create({0, 255, 0, 255}, 10, 10));
    for (auto& n : {visible, hidden, clear, away}) scene->addChild(n);
    Director::get().drawFrame(true);
    EXPECT_EQ(Director::get().lastFrameStats().drawCalls, 1);
}

TEST_F(EngineTest, LifecycleReachesEveryNodeInOrderAndAgainWhenReparented) {
    struct Probe : Node {
        std::vector<std::string>* log;
        std::string name;
        void onEnter() override {
            Node::onEnter();
            log->push_back(name + " enter");
        }
        void onEnterTransitionDidFinish() override {
            Node::onEnterTransitionDidFinish();
            log->push_back(name + " finish");
        }
        void onExit() override {
            Node::onExit();
            log->push_back(name + " exit");
        }
        void cleanup() override {
            Node::cleanup();
            log->push_back(name + " cleanup");
        }
    };
    std::vector<std::string> log;
    auto a = std::make_shared<Probe>();
    a->log = &log;
    a->name = "a";
    auto b = std::make_shared<Probe>();
    b->log = &log;
    b->name = "b";
    a->addChild(b);
    scene->addChild(a);
    EXPECT_EQ(log, (std::vector<std::string>{"b enter", "a enter", "b finish", "a finish"}));
    log.clear();
    a->removeChild(b, false);
    EXPECT_EQ(log, (std::vector<std::string>{"b exit"}));
    log.clear();
    auto other = Node::create();
    scene->addChild(other);
    other->addChild(b);
    EXPECT_EQ(log, (std::vector<std::string>{"b enter", "b finish"}));
    log.clear();
    auto next = Scene::create();
    Director::get().replaceScene(next);
    frames(1);
    EXPECT_NE(std::find(log.begin(), log.end(), "a exit"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "b cleanup"), log.end());
}

TEST_F(EngineTest, LiveNodeCountReturnsAfterASceneIsLeft) {
    frames(1);
    int64_t before = Node::liveCount();
    {
        auto s = Scene::create();
        for (int i = 0; i < 20; ++i) {
            auto n = Sprite::create("missing.png");
            n->runAction(MoveBy(1, {1, 1}));
            n->scheduleOnce([] {}, 5);
            s->addChild(n);
        }
        Director::get().replaceScene(s);
        frames(2);
        EXPECT_GE(Node::liveCount(), before + 20);
    }
    Director::get().replaceScene(Scene::create());
    scene.reset();
    frames(2);
    EXPECT_EQ(Node::liveCount(), before) << "nodes of a left scene must all be freed";
}

TEST_F(EngineTest, DimmedNodesDrawDarkerAndKeepTheirColour) {
    auto box = ColorLayer::create({200, 200, 200, 255}, 64, 64);
    scene->addChild(box);
    box->setDimmed(true);
    Director::get().drawFrame(true);
    uint32_t dim = pixel(5, 5);
    box->setDimmed(false);
    Director::get().drawFrame(true);
    EXPECT_LT(dim & 0xFF, 200u);
    EXPECT_EQ(pixel(5, 5), 0xFFC8C8C8u);
    EXPECT_EQ(box->getColor(), (Color3B{200, 200, 200}));
}

TEST_F(EngineTest, MovesThatStayOffTheCanvasDrawNothing) {
    auto box = ColorLayer::create({255, 0, 0, 255}, 10, 10);
    box->setPosition(500, 500);
    scene->addChild(box);
    Director::get().drawFrame(true);
    box->setPosition(520, 500);
    EXPECT_FALSE(Director::get().drawFrame()) << "off the canvas before and after";
    box->setPosition(30, 30);
    EXPECT_TRUE(Director::get().drawFrame()) << "coming onto the canvas";
    box->setPosition(500, 30);
    EXPECT_TRUE(Director::get().drawFrame()) << "leaving it";
    // A container moved off the canvas while a child still shows counts as shown.
    auto holder = Node::create();
    auto child = ColorLayer::create({0, 255, 0, 255}, 10, 10);
    child->setPosition(-480, 0);
    holder->addChild(child);
    holder->setPosition(480, 0);
    scene->addChild(holder);
    Director::get().drawFrame(true);
    holder->setPosition(490, 0);
    EXPECT_TRUE(Director::get().drawFrame());
}

TEST(DirtyRects, JoinWhatOverlapsAndKeepFarApartChangesApart) {
    struct Case {
        const char* what;
        std::vector<Rect> added;
        size_t max;
        std::vector<Rect> expected;
    };
    const std::vector<Case> cases = {
        {"much overlapping rectangles join",
         {Rect(0, 0, 100, 100), Rect(20, 20, 100, 100)},
         4,
         {Rect(0, 0, 120, 120)}},
        {"rectangles whose union would cost more than both stay apart",
         {Rect(0, 0, 100, 100), Rect(60, 60, 100, 100)},
         4,
         {Rect(0, 0, 100, 100), Rect(60, 60, 100, 100)}},
        {"a rectangle inside another disappears",
         {Rect(0, 0, 100, 100), Rect(10, 10, 5, 5)},
         4,
         {Rect(0, 0, 100, 100)}},
        {"far corners stay apart",
         {Rect(0, 0, 50, 50), Rect(500, 900, 50, 50)},
         4,
         {Rect(0, 0, 50, 50), Rect(500, 900, 50, 50)}},
        {"a union joins the next one it now overlaps",
         {Rect(0, 0, 100, 100), Rect(200, 0, 100, 100), Rect(90, 0, 120, 100)},
         4,
         {Rect(0, 0, 300, 100)}},
        {"past the limit the closest pair joins",
         {Rect(0, 0, 40, 40), Rect(600, 0, 40, 40), Rect(0, 1000, 40, 40), Rect(120, 1000, 40, 40)},
         3,
         {Rect(0, 0, 40, 40), Rect(600, 0, 40, 40), Rect(0, 1000, 160, 40)}},
    };
    for (const auto& c : cases) {
        std::vector<Rect> rects;
        for (const Rect& r : c.added) addDirtyRect(rects, r, c.max);
        std::sort(rects.begin(), rects.end(), [](const Rect& a, const Rect& b) {
            return a.minY() != b.minY() ? a.minY() < b.minY() : a.minX() < b.minX();
        });
        EXPECT_EQ(rects, c.expected) << c.what;
    }
}

// Draws the pending frame by its changes, then whole with nothing left out under opaque
// pictures; answers how many pixels differ.
int pixelsDifferingFromWholeFrame() {
    std::vector<uint32_t> partial, whole;
    int w = 0, h = 0;
    Director::get().drawFrame();
    Director::get().readPixels(partial, w, h);
    Director::get().setLeaveOutCovered(false);
    Director::get().drawFrame(true);
    Director::get().setLeaveOutCovered(true);
    Director::get().readPixels(whole, w, h);
    int diffs = 0;
    for (size_t i = 0; i < partial.size() && i < whole.size(); ++i) diffs += partial[i] != whole[i];
    return diffs;
}

TEST_F(EngineTest, ChangesInFarCornersOfAScreenSizeLayerRedrawTwoSmallAreas) {
    // A plain container as big as the screen draws nothing itself: moving two of its pictures
    // in opposite corners must not redraw the screen between them.
    Director::get().setPartialRedraw(true);
    auto layer = Node::create();
    layer->setContentSize(Director::get().visibleSize());
    scene->addChild(layer);
    auto a = ColorLayer::create({255, 0, 0, 255}, 8, 8);
    auto b = ColorLayer::create({0, 0, 255, 255}, 8, 8);
    Size vs = Director::get().visibleSize();
    b->setPosition(vs.width - 12, vs.height - 12);
    layer->addChild(a);
    layer->addChild(b);
    Director::get().drawFrame(true);
    a->setPosition(2, 2);
    b->setPosition(vs.width - 10, vs.height - 10);
    auto redrawn = [] {
        int px = 0;
        for (const SDL_Rect& r : Director::get().lastRedrawnRects()) px += r.w * r.h;
        return px;
    };
    const int screen = Director::get().outputWidth() * Director::get().outputHeight();
    ASSERT_TRUE(Director::get().drawFrame());
    EXPECT_EQ(Director::get().lastRedrawnRects().size(), 2u);
    EXPECT_LT(redrawn(), screen / 4);
    // Each part is cleared to the background before it is drawn again, whatever colour the
    // part before it drew with.
    a->setPosition(3, 3);
    b->setPosition(vs.width - 11, vs.height - 11);
    EXPECT_EQ(pixelsDifferingFromWholeFrame(), 0);
    // Another screen-size container with one small picture: showing it, hiding it and taking
    // it away redraw where the picture is.
    auto popup = Node::create();
    popup->setContentSize(vs);
    auto dot = ColorLayer::create({0, 255, 0, 255}, 6, 6);
    dot->setPosition(vs.width / 2, vs.height / 2);
    popup->addChild(dot);
    scene->addChild(popup);
    ASSERT_TRUE(Director::get().drawFrame());
    EXPECT_LT(redrawn(), screen / 4) << "shown";
    popup->setPosition(1, 0);
    ASSERT_TRUE(Director::get().drawFrame());
    EXPECT_LT(redrawn(), screen / 4) << "moved";
    popup->removeFromParent();
    ASSERT_TRUE(Director::get().drawFrame());
    EXPECT_LT(redrawn(), screen / 4) << "taken away";
}

namespace {
// A node kind of a game's own that draws by overriding draw() and says nothing else.
class Swatch : public Node {
  public:
    void draw(RenderContext& ctx, const Affine& world, Color3B color, float opacity) override {
        Size s = getContentSize();
        ctx.fillRect(world, s.width, s.height,
                     {color.r, color.g, color.b, static_cast<uint8_t>(std::lround(opacity * 255))});
    }
};
}  // namespace

TEST_F(EngineTest, ANodeThatOnlyOverridesDrawIsRedrawnWhereItChanges) {
    // A drawing node that forgot to say it draws used to leave its old pixels behind: a
    // colour change and a move redrew nothing where it was.
    Director::get().setPartialRedraw(true);
    auto box = Node::create();
    box->setContentSize(Director::get().visibleSize());
    scene->addChild(box);
    auto swatch = std::make_shared<Swatch>();
    swatch->setContentSize({16, 16});
    swatch->setColor({250, 40, 40});
    swatch->setPosition(20, 20);
    box->addChild(swatch);
    std::shared_ptr<Swatch> late;
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"colour changed",
         [&] {
             swatch->setColor({40, 250, 40});
         }},
        {"moved", [&] { swatch->setPosition(31, 26); }},
        {"hidden", [&] { swatch->setVisible(false); }},
        {"shown again", [&] { swatch->setVisible(true); }},
        {"faded", [&] { swatch->setOpacity(90); }},
        {"scaled", [&] { swatch->setScale(1.5f); }},
        {"its plain container moved", [&] { box->setPosition(-7, 5); }},
        {"another one added, never drawn before",
         [&] {
             late = std::make_shared<Swatch>();
             late->setContentSize({16, 16});
             late->setPosition(4, 40);
             box->addChild(late);
         }},
        {"the new one recoloured",
         [&] {
             late->setColor({30, 30, 250});
         }},
        {"the new one taken away", [&] { late->removeFromParent(); }},
    };
    Director::get().drawFrame(true);
    for (const auto& c : cases) {
        c.change();
        EXPECT_TRUE(renderDirty()) << c.what;
        EXPECT_EQ(pixelsDifferingFromWholeFrame(), 0) << c.what;
    }
}

TEST_F(EngineTest, AScaledPictureCutByAChangedRectangleLooksAsItDoesDrawnWhole) {
    // Drawn whole, a scaled picture is stretched all over; once a changed rectangle cuts it,
    // only the part inside is stretched again. Both must give the same pixels, or the seams
    // between old and new parts of the screen would show.
    Director::get().setPartialRedraw(true);
    struct Case {
        float scale;
        uint8_t opacity;
        Color3B tint;
    };
    const Case cases[] = {
        {1.4f, 255, {255, 255, 255}}, {2.3f, 200, {255, 255, 255}}, {0.7f, 255, {200, 120, 90}}};
    for (const auto& c : cases) {
        scene->removeAllChildren();
        auto tex = Texture::create(20, 14, 0);
        for (int p = 0; p < 20 * 14; ++p)
            tex->pixels()[static_cast<size_t>(p)] =
                (p % 7 ? 0xFF000000u : 0x60000000u) | (p * 0x050B11u & 0xFFFFFFu);
        tex->pixelsChanged();
        auto s = Sprite::createWithTexture(tex);
        s->setScale(c.scale);
        s->setOpacity(c.opacity);
        s->setColor(c.tint);
        s->setPosition(32, 32);  // all of it on the 64 x 64 canvas
        scene->addChild(s);
        auto dot = ColorLayer::create({255, 255, 255, 255}, 3, 3);
        dot->setPosition(30, 30);
        dot->setVisible(false);
        scene->addChild(dot, 1);
        std::vector<uint32_t> stretched, fromCopy;
        int w = 0, h = 0;
        Director::get().drawFrame(true);
        ASSERT_TRUE(Director::get().readPixels(stretched, w, h));
        dot->setVisible(true);
        ASSERT_TRUE(Director::get().drawFrame());
        dot->setVisible(false);
        ASSERT_TRUE(Director::get().drawFrame());
        ASSERT_TRUE(Director::get().readPixels(fromCopy, w, h));
        EXPECT_EQ(fromCopy, stretched) << "scale " << c.scale << ": the part drawn again";
        Director::get().drawFrame(true);
        ASSERT_TRUE(Director::get().readPixels(fromCopy, w, h));
        EXPECT_EQ(fromCopy, stretched) << "scale " << c.scale << ": the whole frame drawn again";
    }
}

TEST_F(EngineTest, RedrawingOnlyWhatChangedGivesTheSameFrameAsRedrawingAll) {
    // Moving and turning pictures, a painted surface and particles, frame after frame: each
    // frame drawn by its changed rectangles must equal the same frame drawn whole, also where
    // a changed rectangle cuts through a scaled picture.
    Director::get().setPartialRedraw(true);
    std::vector<NodePtr> movers;
    for (int i = 0; i < 5; ++i) {
        auto tex = Texture::create(12, 8, 0xFF000000u | (0x3311u * (i + 1) * 37));
        for (int y = 0; y < 8; ++y) tex->pixels()[y * 12] = 0x80FFFFFFu;  // a soft left edge
        tex->pixelsChanged();
        auto s = Sprite::createWithTexture(tex);
        s->setPosition(10.0f + i * 9, 12.0f + i * 7);
        scene->addChild(s, i % 2);
        movers.push_back(s);
    }
    // Scaled pictures behind everything, cut by the rectangles of what moves over them.
    for (int i = 0; i < 2; ++i) {
        auto tex = Texture::create(9, 7, 0xFF000000u);
        for (int p = 0; p < 63; ++p) tex->pixels()[p] = 0xFF000000u | (p * 0x040A13u);
        tex->pixels()[5] = 0x40FF8000u;
        tex->pixelsChanged();
        auto s = Sprite::createWithTexture(tex);
        s->setScale(i == 0 ? 1.4f : 2.3f);
        s->setPosition(22.0f + i * 30, 26.0f);
        scene->addChild(s, -1);
    }
    auto surface = RenderTexture::create(20, 20);
    surface->setPosition(40, 44);
    scene->addChild(surface, 3);
    auto cfg = parseParticleConfig(
        "<plist><dict><key>maxParticles</key><integer>20</integer><key>particleLifespan</"
        "key><real>0.3</real>"
        "<key>speed</key><real>40</real><key>angleVariance</key><real>180</real>"
        "<key>startParticleSize</key><real>4</real></dict></plist>");
    auto fx = ParticleSystem::createWithConfig(*cfg, Texture::create(4, 4, 0xFFFFFF00u));
    fx->setPosition(50, 15);
    scene->addChild(fx, 4);
    Director::get().drawFrame(true);
    std::vector<uint32_t> partial, whole;
    int w = 0, h = 0;
    for (int f = 0; f < 40; ++f) {
        auto& m = movers[static_cast<size_t>(f) % movers.size()];
        m->setPosition(m->getPosition() + Vec2(f % 3 == 0 ? 3.0f : -1.5f, f % 2 ? 2.0f : -1.0f));
        movers[(static_cast<size_t>(f) + 2) % movers.size()]->setRotation(
            static_cast<float>(f * 17 % 360));
        // Blinking, fading and tinting pictures redraw only where they are.
        auto& other = movers[(static_cast<size_t>(f) + 1) % movers.size()];
        if (f % 4 == 1) other->setVisible(!other->isVisible());
        if (f % 5 == 2) other->setOpacity(static_cast<uint8_t>(60 + f * 9));
        if (f % 6 == 3) other->setColor({static_cast<uint8_t>(f * 20), 200, 100});
        if (f % 7 == 4) other->setDimmed(!other->isDimmed());
        // Pictures that come and go, change their texture or their place in the drawing order.
        if (f % 8 == 5) {
            auto extra = Sprite::createWithTexture(Texture::create(6, 6, 0xFF20A0E0u));
            extra->setPosition(static_cast<float>(f % 50), static_cast<float>(f * 3 % 60));
            extra->setTag(777);
            scene->addChild(extra, 2);
        }
        if (f % 8 == 1) scene->removeChildByTag(777);
        if (f % 9 == 6) scene->reorderChild(other, (f / 9) % 3);
        if (f % 10 == 7)
            std::static_pointer_cast<Sprite>(other)->setTexture(
                Texture::create(12, 8, 0xFF808000u | f));
        // Flips and anchors move what a picture shows without moving its position.
        if (f % 11 == 8) std::static_pointer_cast<Sprite>(other)->setFlippedX(f % 2 == 0);
        if (f % 12 == 9) other->setAnchorPoint(Vec2(f % 3 * 0.5f, 0.5f));
        // A box of pictures emptied at once.
        if (f % 13 == 3) {
            auto box = Node::create();
            box->setTag(778);
            for (int k = 0; k < 3; ++k) {
                auto s = Sprite::createWithTexture(Texture::create(5, 5, 0xFF40C040u));
                s->setPosition(static_cast<float>(20 + k * 11), 52.0f);
                box->addChild(s);
            }
            scene->addChild(box, 1);
        }
        if (f % 13 == 7)
            if (auto box = scene->getChildByTag(778)) box->removeAllChildren();
        auto& px = surface->getTexture()->pixels();
        int cx = (f * 5) % 18, cy = (f * 3) % 18;
        px[static_cast<size_t>(cy) * 20 + cx] = 0xFFFF00FFu;
        surface->pixelsPainted({cx, cy, 1, 1});
        frames(1);
        ASSERT_TRUE(Director::get().drawFrame()) << f;
        ASSERT_TRUE(Director::get().readPixels(partial, w, h));
        Director::get().drawFrame(true);
        ASSERT_TRUE(Director::get().readPixels(whole, w, h));
        int diffs = 0, fx0 = w, fy0 = h, fx1 = -1, fy1 = -1;
        for (int i = 0; i < w * h; ++i)
            if (partial[i] != whole[i]) {
                ++diffs;
                fx0 = std::min(fx0, i % w);
                fx1 = std::max(fx1, i % w);
                fy0 = std::min(fy0, i / w);
                fy1 = std::max(fy1, i / w);
            }
        ASSERT_EQ(diffs, 0) << "frame " << f
                            << " drawn by its changes differs from the whole frame in (" << fx0
                            << ", " << fy0 << ") - (" << fx1 << ", " << fy1 << ")";
    }
}

TEST_F(EngineTest, PaintingBeyondAScaledSurfacesPaintedPartRedrawsAllOfIt) {
    // A surface is drawn from the part of it that holds paint, stretched to its drawn size.
    // Paint outside that part grows it, and the whole part is then sampled anew: redrawing
    // only the painted spot left the rest of the old stretch on screen (the lips' edge in the
    // makeup room, a few levels off after a lipstick stroke).
    Director::get().setPartialRedraw(true);
    struct Case {
        const char* what;
        float scale, rotation;
    };
    const Case cases[] = {{"enlarged", 1.7f, 0}, {"shrunk", 0.63f, 0}, {"turned", 1.3f, 11}};
    for (const auto& c : cases) {
        scene->removeAllChildren();
        auto surface = RenderTexture::create(24, 24);
        surface->clear({0, 0, 0, 0});
        surface->setScale(c.scale);
        surface->setRotation(c.rotation);
        surface->setPosition(30, 31);
        scene->addChild(surface);
        auto& px = surface->getTexture()->pixels();
        auto paint = [&](int x0, int y0, int w, int h) {
            for (int y = y0; y < y0 + h; ++y)
                for (int x = x0; x < x0 + w; ++x)
                    px[static_cast<size_t>(y) * 24 + x] =
                        0xFF000000u | static_cast<uint32_t>(x * 0x0B1700 + y * 0x13002F);
            surface->pixelsPainted({x0, y0, w, h});
        };
        paint(8, 8, 7, 6);
        Director::get().drawFrame(true);
        // Each stroke step paints a little further out, in every direction.
        const SDL_Rect steps[] = {{14, 9, 2, 2}, {15, 11, 2, 2}, {7, 13, 2, 2},
                                  {5, 5, 2, 2},  {19, 20, 2, 2}, {1, 2, 1, 1}};
        for (const SDL_Rect& s : steps) {
            paint(s.x, s.y, s.w, s.h);
            EXPECT_EQ(pixelsDifferingFromWholeFrame(), 0)
                << c.what << ", painted at " << s.x << ", " << s.y;
        }
    }
}

TEST_F(EngineTest, ChangesInsideAClippingScrollViewRedrawOnlyTheView) {
    // A sidebar's list holds more items than a change bothers to measure, and particles draw
    // beyond their box: either used to redraw the whole screen each frame of a scroll, though
    // nothing of them can show outside the view that clips them.
    Director::get().setPartialRedraw(true);
    auto backdrop = Sprite::createWithTexture(Texture::create(64, 64, 0xFF305070u));
    backdrop->setPosition(32, 32);
    scene->addChild(backdrop, -1);
    auto container = Node::create();
    container->setContentSize({20, 200});
    for (int i = 0; i < 60; ++i) {
        auto item = ColorLayer::create(
            {static_cast<uint8_t>(i * 4), 200, static_cast<uint8_t>(255 - i * 4), 255}, 5, 3);
        item->setPosition(static_cast<float>(i % 3 * 7), static_cast<float>(i * 3));
        container->addChild(item);
    }
    auto view = ScrollView::create({20, 24}, container);
    view->setPosition(36, 6);
    scene->addChild(view);
    auto cfg = parseParticleConfig(
        "<plist><dict><key>maxParticles</key><integer>30</integer><key>particleLifespan</"
        "key><real>0.5</real>"
        "<key>speed</key><real>60</real><key>angleVariance</key><real>180</real>"
        "<key>startParticleSize</key><real>3</real></dict></plist>");
    std::shared_ptr<ParticleSystem> fx;
    auto redrawn = [] {
        int px = 0;
        for (const SDL_Rect& r : Director::get().lastRedrawnRects()) px += r.w * r.h;
        return px;
    };
    const int screen = Director::get().outputWidth() * Director::get().outputHeight();
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"the list scrolled",
         [&] {
             view->setContentOffset({0, -17});
         }},
        {"scrolled back a little",
         [&] {
             view->setContentOffset({0, -9});
         }},
        {"an item recoloured",
         [&] {
             container->getChildren()[7]->setColor({10, 10, 10});
         }},
        {"an item taken away", [&] { container->getChildren()[5]->removeFromParent(); }},
        {"particles started in the list",
         [&] {
             fx = ParticleSystem::createWithConfig(*cfg, Texture::create(3, 3, 0xFFFFFF00u));
             fx->setPosition(10, 20);
             container->addChild(fx);
             // Nothing shows until the first particles are out.
             frames(1);
         }},
        {"the particles moving", [] { frames(3); }},
        {"scrolled with the particles",
         [&] {
             view->setContentOffset({0, -12});
         }},
    };
    Director::get().drawFrame(true);
    std::vector<uint32_t> partial, whole;
    int w = 0, h = 0;
    for (const auto& c : cases) {
        c.change();
        ASSERT_TRUE(Director::get().drawFrame()) << c.what;
        EXPECT_LT(redrawn(), screen / 4) << c.what;
        ASSERT_TRUE(Director::get().readPixels(partial, w, h));
        Director::get().drawFrame(true);
        ASSERT_TRUE(Director::get().readPixels(whole, w, h));
        EXPECT_EQ(partial, whole) << c.what;
    }
}

TEST_F(EngineTest, AFadingBackdropLooksTheSameByPartsWhateverComesBeforeIt) {
    // A backdrop covering the frame that comes first is faded over the frame's black without
    // blending (the loading's splash); one that something else comes before is blended. Either
    // way every part of a frame must equal that frame drawn whole.
    Director::get().setPartialRedraw(true);
    struct Case {
        const char* what;
        bool somethingBefore;
        float size;  // of the backdrop, the frame being 64
    } cases[] = {{"first and covering", false, 64},
                 {"after a picture under it", true, 64},
                 {"not covering all", false, 50}};
    for (const Case& c : cases) {
        scene->removeAllChildren();
        if (c.somethingBefore) {
            auto under = Sprite::createWithTexture(Texture::create(4, 4, 0xFF00FF00u));
            under->setPosition(5, 5);
            scene->addChild(under, -2);
        }
        auto tex = Texture::create(32, 32, 0);
        for (int p = 0; p < 32 * 32; ++p)
            tex->pixels()[static_cast<size_t>(p)] = 0xFF000000u | (p * 0x0307F1u & 0xFFFFFFu);
        tex->pixelsChanged();
        auto backdrop = Sprite::createWithTexture(tex);
        backdrop->setScale(c.size / 32);
        backdrop->setPosition(32, 32);
        scene->addChild(backdrop, -1);
        auto dot = ColorLayer::create({255, 255, 255, 255}, 3, 3);
        dot->setPosition(40, 12);
        scene->addChild(dot);
        Director::get().drawFrame(true);
        for (int step = 0; step < 4; ++step) {
            backdrop->setOpacity(static_cast<uint8_t>(200 - step * 50));
            dot->setPosition(40 + step * 4.0f, 12);
            EXPECT_EQ(pixelsDifferingFromWholeFrame(), 0) << c.what << ", step " << step;
        }
        // Half faded over black, a picture of one colour is about half as bright.
        std::fill(tex->pixels().begin(), tex->pixels().end(), 0xFFC08040u);
        tex->pixelsChanged();
        backdrop->setOpacity(128);
        Director::get().drawFrame(true);
        uint32_t seen = pixel(32, 32);
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(static_cast<int>((seen >> shift) & 0xFF),
                        static_cast<int>(((0xC08040u >> shift) & 0xFF) * 128 / 255), 2)
                << c.what;
    }
}

TEST_F(EngineTest, AMovingGroupRedrawsWhereItWasAndIsWhateverItHolds) {
    // A bench page of many icons, one with particles on it, a fading layer of pictures: each
    // used to redraw the whole frame once it held more than a few dozen nodes or any particles.
    Director::get().setPartialRedraw(true);
    auto backdrop = Sprite::createWithTexture(Texture::create(64, 64, 0xFF305070u));
    backdrop->setPosition(32, 32);
    scene->addChild(backdrop, -1);
    auto cfg = parseParticleConfig(
        "<plist><dict><key>maxParticles</key><integer>10</integer><key>particleLifespan</"
        "key><real>0.4</real><key>speed</key><real>5</real><key>angleVariance</key><real>180</"
        "real><key>startParticleSize</key><real>2</real></dict></plist>");
    auto group = [&](int icons, bool particles) {
        auto g = Node::create();
        for (int i = 0; i < icons; ++i) {
            auto icon = ColorLayer::create(
                {static_cast<uint8_t>(i * 3), 180, static_cast<uint8_t>(250 - i * 3), 255}, 2, 2);
            icon->setPosition(static_cast<float>(i % 6 * 2), static_cast<float>(i / 6 * 2));
            g->addChild(icon);
        }
        if (particles) {
            auto fx = ParticleSystem::createWithConfig(*cfg, Texture::create(2, 2, 0xFFFFFF00u));
            fx->setPosition(6, 6);
            g->addChild(fx);
        }
        g->setPosition(8, 8);
        scene->addChild(g);
        frames(2);
        return g;
    };
    auto redrawn = [] {
        int px = 0;
        for (const SDL_Rect& r : Director::get().lastRedrawnRects()) px += r.w * r.h;
        return px;
    };
    const int screen = Director::get().outputWidth() * Director::get().outputHeight();
    struct Case {
        const char* what;
        int icons;
        bool particles;
        std::function<void(Node&, int)> change;
    } cases[] = {
        {"a page of 72 icons slides", 72, false,
         [](Node& g, int f) { g.setPosition(8.0f + f, 8); }},
        {"a page with particles slides", 20, true,
         [](Node& g, int f) { g.setPosition(8.0f + f, 8); }},
        {"a layer of 72 pictures fades", 72, false,
         [](Node& g, int f) {
             for (auto& c : g.getChildren()) c->setOpacity(static_cast<uint8_t>(250 - f * 12));
         }},
    };
    for (const Case& c : cases) {
        auto g = group(c.icons, c.particles);
        Director::get().drawFrame(true);
        for (int f = 1; f <= 4; ++f) {
            c.change(*g, 2 * f);
            ASSERT_TRUE(Director::get().drawFrame()) << c.what;
            EXPECT_LT(redrawn(), screen / 4) << c.what << ", frame " << f;
            c.change(*g, 2 * f + 1);
            EXPECT_EQ(pixelsDifferingFromWholeFrame(), 0) << c.what << ", frame " << f;
        }
        g->removeFromParent();
    }
}

TEST_F(EngineTest, APictureMostlyEmptyOrOpaqueShowsEveryPixelItHolds) {
    // Squares of a picture with nothing visible are skipped and opaque ones copied without
    // blending: a lone spot in an empty picture, and a hole in an opaque one, still show, at
    // any size, mirrored or not, also where they straddle two squares.
    struct Case {
        const char* what;
        float scale;
        bool flip;
        int spotX, spotY;
    } cases[] = {{"its own size", 1.0f, false, 47, 47},
                 {"shrunk", 0.6f, false, 47, 47},
                 {"enlarged", 1.7f, true, 30, 62},
                 {"doubled", 2.0f, false, 30, 30},
                 {"mirrored, shrunk", 0.55f, true, 62, 30}};
    for (const Case& c : cases) {
        for (bool hole : {false, true}) {
            scene->removeAllChildren();
            auto backdrop = ColorLayer::create({0, 200, 0, 255}, 64, 64);
            scene->addChild(backdrop, -1);
            auto tex = Texture::create(96, 96, hole ? 0xFF202080u : 0u);
            for (int y = c.spotY; y < c.spotY + 4; ++y)
                for (int x = c.spotX; x < c.spotX + 4; ++x)
                    tex->pixels()[static_cast<size_t>(y) * 96 + x] = hole ? 0u : 0xFFFF0000u;
            tex->pixelsChanged();
            auto s = Sprite::createWithTexture(tex);
            s->setScale(c.scale * 64 / 96);
            s->setFlippedX(c.flip);
            s->setPosition(32, 32);
            scene->addChild(s);
            Director::get().drawFrame(true);
            std::vector<uint32_t> px;
            int w = 0, h = 0;
            Director::get().readPixels(px, w, h);
            int best = 0;
            // The red spot over the green backdrop; the green backdrop through the hole in
            // the blue picture.
            for (uint32_t p : px)
                best = std::max(best, static_cast<int>((p >> (hole ? 8 : 16)) & 0xFF));
            EXPECT_GT(best, 100) << c.what << (hole ? ": the hole" : ": the spot");
        }
    }
}

TEST_F(EngineTest, WhatAnOpaquePictureCoversIsLeftOutAndTheFrameStaysTheSame) {
    // A picture of the frame held under a fading flash: the pictures beneath it need not be
    // drawn, in a frame drawn whole or by parts. Only an opaque, unturned picture at full
    // opacity that covers all of what is drawn hides anything.
    Director::get().setPartialRedraw(true);
    struct Case {
        const char* what;
        uint32_t colour;  // of the covering picture
        float opacity, size, turn;
        bool hides;
    } cases[] = {{"opaque, over all the frame", 0xFF4060A0u, 1.0f, 64, 0, true},
                 {"opaque, grown over the frame's edges", 0xFF4060A0u, 1.0f, 80, 0, true},
                 {"see-through pixels", 0x804060A0u, 1.0f, 64, 0, false},
                 {"faded", 0xFF4060A0u, 0.9f, 64, 0, false},
                 {"short of an edge", 0xFF4060A0u, 1.0f, 62, 0, false},
                 {"turned", 0xFF4060A0u, 1.0f, 64, 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        auto under = Sprite::createWithTexture(Texture::create(16, 16, 0xFF00FF00u));
        under->setPosition(20, 20);
        scene->addChild(under, -2);
        auto cover = Sprite::createWithTexture(Texture::create(32, 32, c.colour));
        cover->setScale(c.size / 32);
        cover->setRotation(c.turn);
        cover->setOpacity(static_cast<uint8_t>(std::lround(c.opacity * 255)));
        cover->setPosition(32, 32);
        scene->addChild(cover, -1);
        auto flash = ColorLayer::create({255, 255, 255, 200}, 64, 64);
        scene->addChild(flash, 1);
        // The frame that first shows a cover draws everything and learns that one is there.
        Director::get().drawFrame(true);
        Director::get().drawFrame(true);
        EXPECT_EQ(Director::get().lastFrameStats().drawsLeftOut > 0, c.hides) << "drawn whole";
        for (int step = 0; step < 3; ++step) {
            flash->setOpacity(static_cast<uint8_t>(180 - step * 60));
            Director::get().drawFrame();
            EXPECT_EQ(Director::get().lastFrameStats().drawsLeftOut > 0, c.hides) << "by parts";
            EXPECT_EQ(pixelsDifferingFromWholeFrame(), 0) << "step " << step;
        }
    }
}

TEST_F(EngineTest, PartsThatTogetherCoverMostOfTheFrameDrawItWholeOnce) {
    // A tall and a wide bar crossing (her hop and the confetti's band under a zoomed stage):
    // their parts overlap where they cross, and drawn apart they would cost more than the
    // frame. Two small corners stay two parts.
    Director::get().setPartialRedraw(true);
    struct Case {
        const char* what;
        Rect first, second;
        bool whole;
    } cases[] = {{"a cross of two bars", {22, 0, 20, 64}, {0, 22, 64, 20}, true},
                 {"two corners", {0, 0, 8, 8}, {54, 54, 8, 8}, false}};
    for (const Case& c : cases) {
        auto a = ColorLayer::create({255, 0, 0, 255}, c.first.size.width, c.first.size.height);
        auto b = ColorLayer::create({0, 0, 255, 160}, c.second.size.width, c.second.size.height);
        a->setPosition(c.first.origin);
        b->setPosition(c.second.origin);
        scene->addChild(a);
        scene->addChild(b);
        Director::get().drawFrame(true);
        a->setPosition(c.first.origin + Vec2(1, 0));
        b->setPosition(c.second.origin + Vec2(0, 1));
        ASSERT_TRUE(Director::get().drawFrame()) << c.what;
        const auto& parts = Director::get().lastRedrawnRects();
        const bool whole = parts.size() == 1 && parts[0].w == Director::get().outputWidth() &&
                           parts[0].h == Director::get().outputHeight();
        EXPECT_EQ(whole, c.whole) << c.what << ": " << parts.size() << " parts";
        a->setPosition(c.first.origin + Vec2(2, 1));
        b->setPosition(c.second.origin + Vec2(1, 2));
        EXPECT_EQ(pixelsDifferingFromWholeFrame(), 0) << c.what;
        a->removeFromParent();
        b->removeFromParent();
    }
}
