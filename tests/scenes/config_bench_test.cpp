// The benches: tools found by page and slot (also where tags repeat), the bench click
// that only bench-built controls carry, and the icon rows that tell a tap from a scroll.
#include "scenes/makeup/config_bench.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

#include "art/geometry.h"
#include "shell/common.h"
#include "support/harness.h"
#include "ui/tool_layer.h"

using eng::TouchPhase;
using eng::Vec2;
using testing_support::Harness;

namespace {

// A null tool gives "(none)", so a lookup that finds nothing shows up as a readable mismatch
// instead of a crash. A tool that does exist must have a sprite, since that pointer is not
// checked.
std::string pictureOf(const ToolLayerPtr& t) {
    return t ? t->getSprite()->assetPath() : "(none)";
}

// A blank scene whose root holds one bench, so that real touches reach it.
struct BenchStage {
    // Declared before root, so the harness is built first and destroyed last; root lets go of its
    // layer while the harness still exists.
    Harness h;
    LayerPtr root;
    // The scene is built inside the boot callback, which fills root as a side effect, so root is
    // usable only after a successful boot. The check is an EXPECT because gtest's ASSERT macros
    // return from the function and cannot be used in a constructor.
    explicit BenchStage(const char* device = "iphone5") : h(device) {
        EXPECT_TRUE(h.boot([this] {
            auto s = GameScene::create("scene_bench");
            root = Layer::create();
            root->setContentSize(G::visibleSize);
            s->addChild(root);
            root->enableTouchDispatching(true);
            return s;
        }));
    }
    // Takes a bench of either kind and returns the same pointer, so a test can create and place it
    // in one expression. The bench is added twice over: as a child, to be part of the scene, and
    // as a touch responder of root, to be offered the touches. It must not be null.
    template <class B>
    std::shared_ptr<B> place(const std::shared_ptr<B>& bench) {
        eng::Size s = bench->getContentSize();
        bench->setPosition(s.width / 2, s.height / 2);
        root->addChild(bench, 1);
        root->addToTouchResponders(bench);
        // One frame passes before the caller measures positions or sends touches.
        h.frame();
        return bench;
    }
    // The result is in world coordinates and holds for the moment of the call. After a scroll it
    // must be asked for again, or the touch lands where the node used to be.
    static Vec2 centre(const eng::NodePtr& n) {
        eng::Size s = n->getContentSize();
        return n->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
    }
};

}  // namespace

// Pages and slots both count from 1. On spa page 4 the tag 43 stands on slots 3 and 4 with
// different pictures, so a lookup by tag alone could not tell them apart.
TEST(ToolBench, ToolsAreFoundByPageAndSlotEvenWhereTagsRepeat) {
    BenchStage st;
    struct Case {
        const char* bench;
        int page, slot, tag;
        const char* picture;
    } cases[] = {
        {"spa", 4, 3, 43, "spa/tools/6.png"},
        {"spa", 4, 4, 43, "spa/tools/6s.png"},
        {"spa", 4, 5, 44, "spa/tools/6b.png"},
        {"spa", 1, 3, 3, "spa/tools/1.png"},
        {"spa", 5, 4, 63, "menu/29a.png"},
        {"makeup", 3, 1, 51, "makeup/eyeline/tool/1/5a.png"},
        {"makeup", 3, 3, 51, "makeup/eyelash/tool/1/1a.png"},
        {"makeup", 2, 6, 26, "makeup/cotton-1.png"},
        {"makeup", 6, 3, 83, "menu/29a.png"},
    };
    auto spaBench = config_bench::createSpaBench(5);
    auto makeupBench = config_bench::createMakeupBench(6);
    EXPECT_EQ(spaBench->pages, 5);
    EXPECT_EQ(makeupBench->pages, 6);
    EXPECT_EQ(config_bench::createSpaBench()->pages, 6) << "six pages unless told";
    for (const Case& c : cases) {
        // The name is turned into a std::string because comparing two char pointers with == would
        // compare addresses, not letters.
        auto bench = std::string(c.bench) == "spa" ? spaBench : makeupBench;
        auto t = bench->getTool(c.page, c.slot);
        // An ASSERT, since the lines below dereference the tool.
        ASSERT_TRUE(t) << c.bench << " " << c.page << "." << c.slot;
        EXPECT_EQ(t->getTag(), c.tag) << c.bench << " " << c.page << "." << c.slot;
        EXPECT_EQ(pictureOf(t), c.picture) << c.bench << " " << c.page << "." << c.slot;
    }
    // Equal tags must still mean two separate tool objects, not one returned for both slots.
    EXPECT_NE(spaBench->getTool(4, 3), spaBench->getTool(4, 4));
    EXPECT_NE(makeupBench->getTool(3, 1), makeupBench->getTool(3, 3));
    // A slot past the last one gives a null pointer. The page walk in EveryToolSitsInsideItsPage
    // uses this as its stop condition.
    EXPECT_FALSE(spaBench->getTool(4, 8)) << "page 4 holds seven tools";
    EXPECT_EQ(spaBench->getContentSize(), eng::Size(G::canvasSizeOr().width, 320));
}

// Tool positions run on across the pages in one coordinate space. Page n covers (n - 1) * w to n *
// w, so with a width of 640 page 3 runs from 1280 to 1920.
TEST(ToolBench, EveryToolSitsInsideItsPage) {
    BenchStage st;
    for (auto bench : {config_bench::createSpaBench(5), config_bench::createMakeupBench(6)}) {
        float w = bench->getContentSize().width;
        // The inner loop ends at the first slot without a tool, so it relies on slots being
        // numbered without gaps.
        for (int page = 1; page <= bench->pages; ++page)
            for (int slot = 1; auto t = bench->getTool(page, slot); ++slot) {
                eng::Rect box = t->getBoundingBox();
                EXPECT_GE(box.minX(), (page - 1) * w) << page << "." << slot;
                EXPECT_LE(box.maxX(), page * w) << page << "." << slot;
                // 320 is the bench height that ToolsAreFoundByPageAndSlotEvenWhereTagsRepeat
                // checks.
                EXPECT_LE(box.maxY(), 320) << page << "." << slot;
            }
    }
}

TEST(ToolBench, HeldToolsGrowTurnAndShowTheirHeldPicture) {
    BenchStage st;
    auto bench = st.place(config_bench::createSpaBench(5));
    auto shower = bench->getTool(1, 3);
    // The same point that toolPointOf() gives for spa/tools/1.png, the picture in this slot.
    EXPECT_EQ(shower->toolPointLocal, Vec2(58, 1264));
    EXPECT_TRUE(shower->moveOnTouchAutoCenter);
    EXPECT_EQ(shower->spriteStateOnPickUp, std::optional<ButtonState>(ButtonState::pickup));
    auto sponge = bench->getTool(1, 2);
    Vec2 c = BenchStage::centre(sponge);
    st.h.touch(TouchPhase::Began, c.x, c.y);
    // The finger climbs in two steps to 45 above the start and stays down, because the larger
    // scale and the top z order are checked while the tool is held.
    st.h.touch(TouchPhase::Moved, c.x, c.y + 20);
    st.h.touch(TouchPhase::Moved, c.x, c.y + 45);
    EXPECT_FLOAT_EQ(sponge->getScale(), 1.1f);
    EXPECT_EQ(sponge->getLocalZOrder(), TOOL_MAX_ZORDER);
    st.h.touch(TouchPhase::Ended, c.x, c.y + 45);
    EXPECT_FALSE(bench->getTool(1, 1)->canPickUp) << "holders stay put";
    EXPECT_FLOAT_EQ(bench->getTool(3, 2)->rotateOnPickUp, 30);
    // The pimple tool's point is its loop, as the art's tool-point table has it.
    const auto& loop = geometry::TOOL_POINTS[4];
    // Row 4 is picked by index, so its path is checked first. If the table is reordered, the test
    // stops here instead of comparing the tool with another picture's point.
    ASSERT_STREQ(loop.path, "spa/tools/4b.png");
    EXPECT_EQ(bench->getTool(3, 2)->toolPointLocal,
              Vec2(static_cast<float>(loop.point.x), static_cast<float>(loop.point.y)));
}

// The click must reach the controls a bench creates without staying behind as the class default,
// where every button made afterwards would pick it up.
TEST(ToolBench, OnlyBenchBuiltControlsCarryTheBenchClick) {
    BenchStage st;
    auto spaBench = st.place(config_bench::createSpaBench(5));
    auto makeupBench = config_bench::createMakeupBench(6);
    // Must come after both benches are built; created earlier, it could not show whether a build
    // leaves the default set.
    auto later = ButtonLayer::create("menu/29a.png");
    EXPECT_FALSE(later->defaultTouchSound) << "a button made after the build";
    EXPECT_FALSE(ButtonLayer::classDefaultTouchSound);
    EXPECT_EQ(spaBench->getTool(4, 3)->defaultTouchSound,
              std::optional<std::string>(config_bench::BENCH_TOUCH_SOUND));
    EXPECT_EQ(makeupBench->getTool(1, 1)->defaultTouchSound,
              std::optional<std::string>(config_bench::BENCH_TOUCH_SOUND));
    for (auto [page, slot] : {std::pair{2, 6}, std::pair{3, 6}, std::pair{4, 5}, std::pair{5, 5}}) {
        auto pad = makeupBench->getTool(page, slot);
        // Both sounds have to be unset for silence. The sponge below shows that a tool's own sound
        // plays in place of the default click, so either one alone would be heard.
        EXPECT_FALSE(pad->defaultTouchSound) << "cotton pad " << page << "." << slot;
        EXPECT_FALSE(pad->touchSound) << "cotton pad " << page << "." << slot;
    }

    // Tapped on the bench: the holder clicks, the sponge plays its own sound.
    Vec2 holder =
        BenchStage::centre(spaBench->getTool(1, 1)) - Vec2(0, 30);  // below the sponge on it
    st.h.tap(holder.x, holder.y);
    EXPECT_EQ(st.h.audio().countEffect(config_bench::BENCH_TOUCH_SOUND), 1);
    st.h.advance(1);
    Vec2 sponge = BenchStage::centre(spaBench->getTool(1, 2));
    st.h.tap(sponge.x, sponge.y);
    EXPECT_EQ(st.h.audio().countEffect("sfx/spa/sounds/p1_sponge select.mp3"), 1);
    // The count runs on from the holder's tap. Staying at 1 means the sponge added no bench click
    // to its own sound.
    EXPECT_EQ(st.h.audio().countEffect(config_bench::BENCH_TOUCH_SOUND), 1);
}

TEST(ToolBench, CottonPadsAreSilentWhenTouched) {
    BenchStage st;
    auto bench = st.place(config_bench::createMakeupBench(6));
    // Page 2 is brought into view by hand: the current page is set and the content moved left by
    // one page size. Page n would need an offset of -(n - 1) * pageSize().
    bench->currentPage = 2;
    bench->setContentOffset(Vec2(-bench->pageSize(), 0));
    st.h.frame();
    Vec2 pad = BenchStage::centre(bench->getTool(2, 6));
    // Cleared just before the drag, so that the empty list below speaks for the pad alone.
    st.h.audio().clear();
    st.h.drag(pad.x, pad.y, pad.x, pad.y + 120, 0.3);
    EXPECT_TRUE(st.h.audio().effectsPlayed().empty());
    // The counterpart to the silence: a click from the neighbouring tool shows that touches on
    // this page do arrive and that their sounds are recorded.
    Vec2 cleanser = BenchStage::centre(bench->getTool(2, 5));
    st.h.tap(cleanser.x, cleanser.y);
    EXPECT_EQ(st.h.audio().countEffect(config_bench::BENCH_TOUCH_SOUND), 1)
        << "the cleanser beside it clicks";
}

// ---- icon benches ----

TEST(IconBench, HoldsNumberedIconsThenTheNextButton) {
    BenchStage st;
    // The last two arguments are the first picture's number and the count of icons. Starting at 3
    // with four icons, tags 1 to 4 show 3.png to 6.png, hence the i + 2 below.
    auto bench = config_bench::createDressBench(600, 160, 3, 4);
    auto& c = bench->container;
    for (int i = 1; i <= 4; ++i) {
        auto icon = c->getChildByTag(i);
        ASSERT_TRUE(icon) << i;
        EXPECT_EQ(std::dynamic_pointer_cast<SpriteLayer>(icon)->getSprite()->assetPath(),
                  "menu/dress/" + std::to_string(i + 2) + ".png");
        EXPECT_TRUE(config_bench::iconClick(icon));
    }
    auto next =
        std::dynamic_pointer_cast<ButtonLayer>(c->getChildByTag(config_bench::TAG_NEXT_BUTTON));
    ASSERT_TRUE(next);
    EXPECT_DOUBLE_EQ(next->minClickInterval, 2);
    EXPECT_EQ(next->defaultTouchSound, std::optional<std::string>(config_bench::BENCH_TOUCH_SOUND));
    // Four icons and the next button.
    EXPECT_EQ(c->responders().size(), 5u);
    // The spacing of the first two icons serves as the measure for the rest. The next button sits
    // one step after icon 4, and the content is five steps wide, one for each item.
    float step = c->getChildByTag(2)->getPosition().x - c->getChildByTag(1)->getPosition().x;
    EXPECT_FLOAT_EQ(next->getPosition().x - c->getChildByTag(4)->getPosition().x, step);
    EXPECT_FLOAT_EQ(c->getContentSize().width, 5 * step);
    EXPECT_FALSE(bench->paginated);
    auto choc = config_bench::createChocolateBench(600, 160, 1, 2);
    EXPECT_EQ(std::dynamic_pointer_cast<SpriteLayer>(choc->container->getChildByTag(2))
                  ->getSprite()
                  ->assetPath(),
              "menu/chocolateMake/2.png");
}

TEST(IconBench, ScanThroughShowsTheFarEndThenScrollsBack) {
    BenchStage st;
    auto bench = st.place(config_bench::createDressBench(400, 160, 1, 6));
    // The far end is shown at once and held for half a second, then the row takes half a second to
    // scroll back. At 0.45 seconds it has not moved yet; at 1.05 both parts are over.
    bench->scanThroughAnimate(0.5, 0.5);
    // The view's width minus the content's, so it is negative when the row is wider than the view:
    // 700 of content in a view of 400 would give -300.
    float far = 400 - bench->container->getContentSize().width;
    EXPECT_FLOAT_EQ(bench->getContentOffset().x, far);
    st.h.advance(0.45);
    EXPECT_FLOAT_EQ(bench->getContentOffset().x, far);
    st.h.advance(0.6);
    EXPECT_FLOAT_EQ(bench->getContentOffset().x, 0);
}

// The limit is 20 on the iphone5 and 40 on the ipad, and travel of exactly the limit still clicks.
// Upward travel does not count towards it: 90 up is still a tap.
TEST(IconBench, ATapClicksButSidewaysTravelBeyondTheLimitScrolls) {
    struct Case {
        const char* device;
        float sideways, upward;
        bool clicks;
    } cases[] = {
        {"iphone5", 20, 0, true}, {"iphone5", 21, 0, false}, {"ipad", 40, 0, true},
        {"ipad", 41, 0, false},   {"iphone5", 0, 90, true},
    };
    for (const Case& c : cases) {
        BenchStage st(c.device);
        auto bench = st.place(config_bench::createDressBench(600, 160, 1, 3));
        int clicks = 0;
        // An icon and the next button get the same handler, because both kinds must obey the
        // limit.
        for (int tag : {2, config_bench::TAG_NEXT_BUTTON})
            config_bench::iconClick(bench->container->getChildByTag(tag))->onClick = [&](Layer*) {
                ++clicks;
            };
        for (int tag : {2, config_bench::TAG_NEXT_BUTTON}) {
            st.h.advance(2.5);  // past the button's click interval
            // Touches reach an icon through the row's container: there the travel is summed.
            Vec2 p = BenchStage::centre(bench->container->getChildByTag(tag));
            auto& box = bench->container;
            box->onTouch(TouchPhase::Began, p);
            // The travel is split into two equal moves. For 21 sideways each is 10.5, well under
            // the limit of 20, so the scroll is recognised only if the moves are added up.
            box->onTouch(TouchPhase::Moved, Vec2(p.x + c.sideways / 2, p.y + c.upward / 2));
            box->onTouch(TouchPhase::Moved, Vec2(p.x + c.sideways, p.y + c.upward));
            // Lifts at the last moved point, so the release adds no travel.
            box->onTouch(TouchPhase::Ended, Vec2(p.x + c.sideways, p.y + c.upward));
        }
        // One click each from the icon and the button, or none from either.
        EXPECT_EQ(clicks, c.clicks ? 2 : 0)
            << c.device << " sideways " << c.sideways << " up " << c.upward;
    }
}

TEST(IconBench, ATapThroughTheRowReachesTheIconAndTheButtonClicks) {
    BenchStage st;
    auto bench = st.place(config_bench::createChocolateBench(700, 160, 1, 3));
    std::vector<int> clicked;
    for (int tag : {3, config_bench::TAG_NEXT_BUTTON})
        config_bench::iconClick(bench->container->getChildByTag(tag))->onClick = [&](Layer* l) {
            clicked.push_back(l->getTag());
        };
    for (int tag : {3, config_bench::TAG_NEXT_BUTTON}) {
        Vec2 p = BenchStage::centre(bench->container->getChildByTag(tag));
        // Unlike the test above, which calls the container directly, this tap starts at the
        // harness and has to find its way through root and the bench.
        st.h.tap(p.x, p.y);
    }
    // Comparing the whole list checks the order and also that each tap fired its handler exactly
    // once.
    EXPECT_EQ(clicked, (std::vector<int>{3, config_bench::TAG_NEXT_BUTTON}));
    EXPECT_EQ(st.h.audio().countEffect(config_bench::BENCH_TOUCH_SOUND), 1)
        << "the icons are pictures, not buttons";
}

TEST(ToolBench, ToolsAreWiredByTheUseTheirRowNamesSoAnInsertedRowRewiresNothing) {
    BenchStage st;
    // A copy, because auto drops the reference that spaCatalogue() returns. The row inserted below
    // therefore leaves the shared catalogue as it was for the other tests.
    auto catalogue = config_bench::spaCatalogue();
    config_bench::ToolEntry extra = catalogue.front();
    extra.use = "new-tool";
    // The copied row's link to a tool is cleared, so the new row does not act as a second holder.
    extra.bounces = nullptr;
    catalogue.insert(catalogue.begin(), extra);  // every page-1 slot moves one on
    auto bench = config_bench::createToolBench(catalogue, 5);
    // The sponge has moved from slot 2 to slot 3 and is still found by its use. The lookup must be
    // given the same catalogue the bench was built from, as rows and slots have to match.
    EXPECT_EQ(pictureOf(config_bench::findTool(bench, catalogue, "sponge")), "spa/tools/2a.png");
    EXPECT_EQ(config_bench::findTools(bench, catalogue, "shower").size(), 3u);
    // An unknown use gives null and leaves a line in the log, so a mistyped name can be traced.
    EXPECT_EQ(config_bench::findTool(bench, catalogue, "no-such-tool"), nullptr);
    EXPECT_TRUE(st.h.log().contains("no tool for \"no-such-tool\""));
}

TEST(ToolBench, EveryHolderMakesTheToolItNamesJump) {
    BenchStage st;
    struct Case {
        // A reference, not a copy; it stays valid because the catalogue functions return
        // references to lists that outlive the call.
        const std::vector<config_bench::ToolEntry>& catalogue;
        int pages;
        size_t holders;
    } cases[] = {{config_bench::spaCatalogue(), 5, 4}, {config_bench::makeupCatalogue(), 6, 8}};
    for (const Case& c : cases) {
        auto bench = config_bench::createToolBench(c.catalogue, c.pages);
        // Each pair is a holder and the tool its row names. The holder must stay put while the
        // tool can be lifted, so a swapped pair would fail the two checks below.
        auto pairs = config_bench::holderPairs(bench, c.catalogue);
        EXPECT_EQ(pairs.size(), c.holders);
        for (auto& [holder, tool] : pairs) {
            EXPECT_FALSE(holder->canPickUp) << pictureOf(holder);
            EXPECT_TRUE(tool->canPickUp) << pictureOf(tool);
        }
    }
    // Read after both catalogues have been paired, so one check covers the names in both.
    EXPECT_FALSE(st.h.log().contains("has no tool"));
}

TEST(ToolBench, ToolPointsComeFromTheSharedGeometryTable) {
    EXPECT_EQ(config_bench::toolPointOf("makeup/eyebrow/tool/1/7.png"), Vec2(3, 130));
    EXPECT_EQ(config_bench::toolPointOf("spa/tools/1.png"), Vec2(58, 1264))
        << "the tip, not the spray point";
    // A picture without a point gives an empty result, not a point at the origin.
    EXPECT_FALSE(config_bench::toolPointOf("makeup/eyebrow/tool/1/17.png"))
        << "past the numbered range";
    EXPECT_FALSE(config_bench::toolPointOf("makeup/cotton-1.png"));
}

// The tablet's bench kept every tool where the phones have it, crowded on the left of its
// wider tray. Now each page's tools reach as far across the tray on every device class.
TEST(BenchLayout, EachPageSpreadsOverTheSameShareOfTheTrayOnEveryDeviceClass) {
    // Indexed by device class in the same order as a row's x values; the third, wider tray is the
    // tablet's.
    const float trayWidth[3] = {640, 640, 768};
    for (const auto* catalogue :
         {&config_bench::spaCatalogue(), &config_bench::makeupCatalogue()}) {
        // A page's array starts as zeros when it is first touched, so the maximum is taken from 0
        // upwards.
        std::map<int, std::array<float, 3>> furthest;
        for (const auto& e : *catalogue)
            for (size_t d = 0; d < 3; ++d)
                furthest[e.page][d] = std::max(furthest[e.page][d], e.x[d]);
        // Shares are compared, not positions, with the first device class as the measure. A page
        // reaching 576 of 640 covers 0.9 of the tray, so on the 768 tray it should reach about
        // 691. The tolerance of 0.01 allows 7.68 points there.
        for (auto& [page, x] : furthest)
            for (size_t d = 1; d < 3; ++d)
                EXPECT_NEAR(x[d] / trayWidth[d], x[0] / trayWidth[0], 0.01)
                    << "page " << page << " device " << d;
    }
}
