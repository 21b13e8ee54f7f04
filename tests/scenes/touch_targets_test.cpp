// Every finger finds its target: on every device class, every tool, item and button a child can
// touch on every screen (each bench page, the sidebars, the unfolded menu, the popups, the
// gate and the parents' panel, the questions) has a touch area of at least 88 x 88 design units
// (44 points on the 640-wide frame), a small picture by a margin around it; and a press on a
// target's own picture, or in its margin clear of every other picture, reaches that target and
// no other. The table of every area is printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/render_texture.h"
#include "native/dialog.h"
#include "native/utils.h"
#include "popups/config_popup.h"
#include "popups/grownup_gate.h"
#include "popups/parents_panel.h"
#include "popups/picture_album.h"
#include "scenes/chocolate/scene_chocolate.h"
#include "scenes/dress/scene_dress.h"
#include "scenes/home/scene_home.h"
#include "scenes/makeup/scene_makeup.h"
#include "scenes/map/scene_map.h"
#include "scenes/show/scene_show.h"
#include "scenes/show/show_closeup.h"
#include "scenes/spa/scene_spa.h"
#include "shell/common.h"
#include "shell/startup/game_entry.h"
#include "support/gate_answer.h"
#include "support/harness.h"
#include "ui/menu/menu_layer.h"
#include "ui/popup_presenter.h"
#include "ui/scene_root.h"

using testing_support::Harness;

namespace {

const char* const kDevices[] = {"iphone4", "iphone5", "ipad"};
// A finger's size in design units, as promised to children (never the game's own constant, so
// that a smaller one in the game shows here).
constexpr float kFinger = 88;

struct Target {
    LayerPtr layer;
    std::string name;
};

std::string nameOf(const LayerPtr& l) {
    auto sprite = std::dynamic_pointer_cast<SpriteLayer>(l);
    if (sprite && sprite->getSprite() && !sprite->getSprite()->assetPath().empty())
        return sprite->getSprite()->assetPath();
    return std::string(l->className()) + " " + std::to_string(l->getTag());
}

bool shownWhole(const eng::NodePtr& n) {
    for (eng::Node* p = n.get(); p; p = p->getParent())
        if (!p->isVisible()) return false;
    return true;
}

// The things a finger reaches: the responders that have none of their own, and the items of
// every strip (all of a bench's pages, all of a row), wherever the strip stands now.
void collect(const LayerPtr& layer, std::vector<Target>& out, std::vector<LayerPtr>& strips) {
    for (auto& r : layer->responders()) {
        if (!r->isTouchEnabled || !shownWhole(r)) continue;
        if (auto strip = std::dynamic_pointer_cast<ScrollLayer>(r)) {
            strips.push_back(strip);
            for (auto& item : strip->container->responders())
                if (item->isTouchEnabled && item->isVisible()) {
                    if (item->responders().empty())
                        out.push_back({item, nameOf(item)});
                    else
                        collect(item, out, strips);
                }
        } else if (!r->responders().empty()) {
            collect(r, out, strips);
        } else {
            out.push_back({r, nameOf(r)});
        }
        // A popup over the whole canvas: nothing below it can be reached.
        if (!r->touchThroughTransparent && r->touchArea().containsPoint(G::canvasOriginOr()) &&
            r->touchArea().containsPoint(
                G::canvasOriginOr() +
                eng::Vec2(G::canvasSizeOr().width - 1, G::canvasSizeOr().height - 1)))
            return;
    }
}

bool isAncestor(const eng::Node* a, const eng::Node* n) {
    for (const eng::Node* p = n ? n->getParent() : nullptr; p; p = p->getParent())
        if (p == a) return true;
    return false;
}

// The order in which the scene draws its nodes (children below zero, the node, the others).
void drawingOrder(const eng::Node& n, std::map<const eng::Node*, int>& order) {
    size_t i = 0;
    const auto& children = n.getChildren();
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        drawingOrder(*children[i], order);
    order[&n] = static_cast<int>(order.size());
    for (; i < children.size(); ++i) drawingOrder(*children[i], order);
}

LayerPtr rootOf(Harness& h) {
    return std::dynamic_pointer_cast<Layer>(h.scene()->getChildren().front());
}

// Where a press at the point ends up, walking down the responders as touch dispatch does.
LayerPtr pressedAt(const LayerPtr& root, eng::Vec2 p) {
    LayerPtr r = root->responderFor(p);
    while (r) {
        if (auto strip = std::dynamic_pointer_cast<ScrollLayer>(r)) {
            LayerPtr item = strip->container->responderFor(p);
            return item ? item : r;
        }
        if (r->responders().empty()) return r;
        LayerPtr next = r->responderFor(p);
        if (!next) return r;
        r = next;
    }
    return r;
}

// The hit box alone, without the margin.
eng::Rect pictureBox(const Layer& l) {
    float keep = l.touchMinSize;
    const_cast<Layer&>(l).touchMinSize = 0;
    eng::Rect r = l.touchArea();
    const_cast<Layer&>(l).touchMinSize = keep;
    return r;
}

eng::Rect canvas() {
    eng::Vec2 o = G::canvasOriginOr();
    eng::Size s = G::canvasSizeOr();
    return eng::Rect(o.x, o.y, s.width, s.height);
}
bool onCanvas(const eng::Rect& r) {
    eng::Rect c = canvas();
    eng::Vec2 m(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
    return c.containsPoint(m);
}

struct Row {
    std::string device, screen, target;
    float w, h;
};
std::vector<Row>& table() {
    static std::vector<Row> rows;
    return rows;
}

// Checks one screen as it stands: the size of every target, and that presses on a target's
// own picture and in its margin reach it.
void checkScreen(Harness& h, const std::string& device, const std::string& screen,
                 const LayerPtr& root) {
    SCOPED_TRACE(screen + " on " + device);
    std::vector<Target> targets;
    std::vector<LayerPtr> strips;
    collect(root, targets, strips);
    std::map<const eng::Node*, int> order;
    drawingOrder(*root, order);
    ASSERT_FALSE(targets.empty()) << "nothing to touch";
    (void)h;
    for (const Target& t : targets) {
        eng::Rect area = t.layer->touchArea();
        table().push_back({device, screen, t.name, area.size.width, area.size.height});
        // The ladies of the home screen keep their own narrow, picture-true hit boxes.
        bool lady = t.layer->touchThroughTransparentStrict;
        if (!lady) {
            EXPECT_GE(area.size.width, kFinger - 0.5f) << t.name << " is too narrow";
            EXPECT_GE(area.size.height, kFinger - 0.5f) << t.name << " is too low";
        }
    }
    for (const Target& t : targets) {
        eng::Rect own = pictureBox(*t.layer), area = t.layer->touchArea();
        if (!onCanvas(own) || t.layer->touchThroughTransparentStrict) continue;
        // Where another target or strip is drawn over the target's picture, the press is that
        // one's; beside the picture, any other touch area or strip there has it.
        auto coveredByAnother = [&](eng::Vec2 p, bool areas) {
            int mine = order[t.layer.get()];
            for (const Target& u : targets)
                if (u.layer != t.layer &&
                    (areas ? u.layer->touchArea() : pictureBox(*u.layer)).containsPoint(p) &&
                    (areas || order[u.layer.get()] > mine))
                    return true;
            for (const LayerPtr& strip : strips)
                if (!isAncestor(strip.get(), t.layer.get()) &&
                    strip->touchArea().containsPoint(p) && (areas || order[strip.get()] > mine))
                    return true;
            return false;
        };
        std::vector<eng::Vec2> ownPoints, marginPoints;
        for (float fx : {0.2f, 0.5f, 0.8f})
            for (float fy : {0.2f, 0.5f, 0.8f})
                ownPoints.push_back(
                    {own.origin.x + own.size.width * fx, own.origin.y + own.size.height * fy});
        eng::Vec2 mid(own.origin.x + own.size.width / 2, own.origin.y + own.size.height / 2);
        float dx = (area.size.width - own.size.width) / 4,
              dy = (area.size.height - own.size.height) / 4;
        if (dx > 1) {
            marginPoints.push_back({own.origin.x - dx, mid.y});
            marginPoints.push_back({own.maxX() + dx, mid.y});
        }
        if (dy > 1) {
            marginPoints.push_back({mid.x, own.origin.y - dy});
            marginPoints.push_back({mid.x, own.maxY() + dy});
        }
        // An item of a strip shows, and takes touches, inside the strip's view only.
        auto outsideItsStrip = [&](eng::Vec2 p) {
            for (const LayerPtr& strip : strips)
                if (isAncestor(strip.get(), t.layer.get()) && !strip->touchArea().containsPoint(p))
                    return true;
            return false;
        };
        for (eng::Vec2 p : ownPoints) {
            if (coveredByAnother(p, false) || !canvas().containsPoint(p) || outsideItsStrip(p))
                continue;
            EXPECT_EQ(pressedAt(root, p).get(), t.layer.get())
                << "a press on " << t.name << " at (" << p.x << ", " << p.y << ") reaches "
                << (pressedAt(root, p) ? nameOf(pressedAt(root, p)) : "nothing");
        }
        for (eng::Vec2 p : marginPoints) {
            if (coveredByAnother(p, true) || !canvas().containsPoint(p) || outsideItsStrip(p))
                continue;
            EXPECT_EQ(pressedAt(root, p).get(), t.layer.get())
                << "a press beside " << t.name << " at (" << p.x << ", " << p.y << ") reaches "
                << (pressedAt(root, p) ? nameOf(pressedAt(root, p)) : "nothing");
        }
    }
}

void checkDialog(const std::string& device, const std::string& screen) {
    for (auto& b : native::DialogHost::get().buttons()) {
        table().push_back(
            {device, screen, "button " + b.picture, b.box.size.width, b.box.size.height});
        EXPECT_GE(b.box.size.width, kFinger) << screen;
        EXPECT_GE(b.box.size.height, kFinger) << screen;
    }
}

template <class F>
void onEveryPage(Harness& h, const BenchLayerPtr& bench, const std::string& device,
                 const std::string& room, F root) {
    for (int page = 1; page <= bench->pages; ++page) {
        bench->currentPage = page;
        bench->setContentOffset(eng::Vec2(-bench->pageSize() * static_cast<float>(page - 1), 0));
        checkScreen(h, device, room + " page " + std::to_string(page), root());
    }
}

Harness* boot(std::unique_ptr<Harness>& h, const char* device,
              const std::function<GameScenePtr()>& scene) {
    h.reset();  // one harness at a time: each holds the log while it lives
    h = std::make_unique<Harness>(device);
    EXPECT_TRUE(h->boot([scene] {
        startup::firstSceneFactory();
        G::characterId = 2;
        return scene();
    }));
    h->advance(3);
    return h.get();
}

void unfoldMenu(Harness& h, const std::shared_ptr<MenuLayer>& menu) {
    menu->expandMenu(true);
    h.advance(1);
}

}  // namespace

TEST(TouchTargets, EveryTargetIsAFingerWideAndAPressReachesIt) {
    for (const char* device : kDevices) {
        std::unique_ptr<Harness> hp;
        // Home: the ladies, the corner buttons, the padlock; the gate; the parents' panel.
        Harness& h = *boot(hp, device, scene_home::create);
        checkScreen(h, device, "home", rootOf(h));
        grownup_gate::ask("a test address", [] {});
        h.advance(0.5);
        checkScreen(h, device, "the grown-ups' gate", rootOf(h));
        testing_support::playGate(h, "close");
        h.advance(0.5);
        parents_panel::open(rootOf(h), nullptr);
        h.advance(0.3);
        testing_support::playGate(h, "right");
        h.advance(0.6);
        checkScreen(h, device, "the parents' panel", rootOf(h));
        boot(hp, device, scene_home::create);
        picture_album::open(rootOf(*hp));
        hp->advance(0.6);
        checkScreen(*hp, device, "My pictures", rootOf(*hp));

        boot(hp, device, scene_map::create);
        checkScreen(*hp, device, "map", rootOf(*hp));

        boot(hp, device, scene_spa::create);
        onEveryPage(*hp, scene_spa::current()->bench.lock(), device, "spa",
                    [&] { return rootOf(*hp); });

        boot(hp, device, scene_makeup::create);
        {
            auto room = scene_makeup::current();
            onEveryPage(*hp, room->toolBench.lock(), device, "makeup", [&] { return rootOf(*hp); });
            room->toolBench.lock()->currentPage = 1;
            room->toolBench.lock()->setContentOffset({0, 0});
            eng::Rect hair = room->tool("hair")->touchArea();
            hp->tap(hair.origin.x + hair.size.width / 2, hair.origin.y + hair.size.height / 2);
            hp->advance(1);
            checkScreen(*hp, device, "makeup, the hair list", rootOf(*hp));
            unfoldMenu(*hp, room->menu.lock());
            checkScreen(*hp, device, "makeup, the menu unfolded", rootOf(*hp));
            room->askForReset();
            checkDialog(device, "the reset question");
            native::DialogHost::get().answer("cancel");
        }

        boot(hp, device, scene_dress::create);
        {
            auto room = scene_dress::current();
            checkScreen(*hp, device, "dress-up", rootOf(*hp));
            room->categoryTapped(1);
            hp->advance(1);
            checkScreen(*hp, device, "dress-up, the tops", rootOf(*hp));
            unfoldMenu(*hp, room->menu.lock());
            checkScreen(*hp, device, "dress-up, the menu unfolded", rootOf(*hp));
        }

        boot(hp, device, scene_chocolate::create);
        {
            auto room = scene_chocolate::current();
            checkScreen(*hp, device, "kitchen", rootOf(*hp));
            room->categoryTapped(1);
            hp->advance(1);
            checkScreen(*hp, device, "kitchen, the shapes", rootOf(*hp));
        }

        boot(hp, device, [] {
            G::sceneId = 1;
            return scene_show::create();
        });
        {
            checkScreen(*hp, device, "show", rootOf(*hp));
            show_closeup::open(*scene_show::current());
            hp->advance(0.6);
            checkScreen(*hp, device, "the face close up", rootOf(*hp));
            eng::Vec2 away = G::canvasOriginOr() + eng::Vec2(G::canvasSizeOr().width / 2, 100);
            hp->tap(away.x, away.y);
            hp->advance(0.6);
            auto rate = G::showPopup(config_popup::createRateUs, rootOf(*hp), false);
            hp->advance(0.5);
            checkScreen(*hp, device, "the rate popup", rootOf(*hp));
            auto close = childByTags(rate, {config_popup::TAG_CARD, config_popup::TAG_CLOSE});
            ASSERT_TRUE(close);
            eng::Rect c = std::dynamic_pointer_cast<Layer>(close)->touchArea();
            hp->tap(c.origin.x + c.size.width / 2, c.origin.y + c.size.height / 2);
            hp->advance(0.5);
            auto rt = eng::RenderTexture::create(64, 64);
            G::showPopup(
                [rt](const G::PopupClose& close) {
                    return config_popup::createSaveImage(rt, close);
                },
                rootOf(*hp), false);
            hp->advance(0.5);
            checkScreen(*hp, device, "the save popup", rootOf(*hp));
            native::Utils::sharedUtils().messageBox("Photo Saved!", "Saved.", "Ok", nullptr);
            checkDialog(device, "a message");
            native::DialogHost::get().answer("ok");
        }
    }
    // The table, one line a target and screen.
    std::map<std::string, std::string> seen;
    for (const Row& r : table()) {
        std::string key = r.device + "|" + r.screen + "|" + r.target;
        if (seen.count(key)) continue;
        seen[key] = "";
        std::printf("touch area  %-8s  %-30s  %-52s %4.0f x %4.0f\n", r.device.c_str(),
                    r.screen.c_str(), r.target.c_str(), r.w, r.h);
    }
}

namespace {
// The gap between two boxes (0 when they meet or overlap).
float gapBetween(const eng::Rect& a, const eng::Rect& b) {
    float dx = std::max({0.0f, b.origin.x - a.maxX(), a.origin.x - b.maxX()});
    float dy = std::max({0.0f, b.origin.y - a.maxY(), a.origin.y - b.maxY()});
    return std::sqrt(dx * dx + dy * dy);
}
bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.origin.x < b.maxX() && b.origin.x < a.maxX() && a.origin.y < b.maxY() &&
           b.origin.y < a.maxY();
}
}  // namespace

// A child who misses the red X must not leave the room by the forward arrow above it.
TEST(TouchTargets, TheCloseButtonStandsWellClearOfTheForwardArrow) {
    struct Room {
        const char* name;
        std::function<GameScenePtr()> create;
        std::function<std::pair<eng::NodePtr, eng::NodePtr>()> closeAndArrow;
    } rooms[] = {
        {"the dress-up room", scene_dress::create,
         [] {
             auto r = scene_dress::current();
             return std::make_pair(eng::NodePtr(r->close.lock()),
                                   r->menu.lock()->getChildByTag(MenuLayer::typeForward));
         }},
        {"the kitchen", scene_chocolate::create,
         [] {
             auto r = scene_chocolate::current();
             return std::make_pair(eng::NodePtr(r->close.lock()),
                                   r->state.menu.lock()->getChildByTag(MenuLayer::typeForward));
         }},
    };
    for (const char* device : kDevices)
        for (const Room& room : rooms) {
            SCOPED_TRACE(std::string(room.name) + " on " + device);
            std::unique_ptr<Harness> h;
            boot(h, device, room.create);
            auto [close, arrow] = room.closeAndArrow();
            ASSERT_TRUE(close && arrow);
            auto x = std::dynamic_pointer_cast<Layer>(close);
            auto a = std::dynamic_pointer_cast<Layer>(arrow);
            float gap = gapBetween(pictureBox(*x), pictureBox(*a));
            std::printf("close to arrow  %-8s  %-18s  %5.1f apart\n", device, room.name, gap);
            EXPECT_GE(gap, 24) << "the X's picture and the arrow's";
            EXPECT_FALSE(overlap(x->touchArea(), a->touchArea())) << "their touch areas";
        }
}

// The padlock stands clear of every lady at her rest, and the makeup room's sidebar clear of
// the forward arrow, on every device class.
TEST(TouchTargets, ThePadlockAndTheMakeupSidebarKeepClear) {
    for (const char* device : kDevices) {
        SCOPED_TRACE(device);
        std::unique_ptr<Harness> h;
        boot(h, device, scene_home::create);
        auto root = rootOf(*h);
        auto padlock =
            std::dynamic_pointer_cast<Layer>(root->getChildByTag(scene_home::TAG_PARENTS));
        ASSERT_TRUE(padlock);
        auto ladies = root->getChildByTag(scene_home::TAG_LADIES);
        ASSERT_TRUE(ladies);
        for (int id = 1; id <= 4; ++id) {
            auto lady =
                std::dynamic_pointer_cast<Layer>(ladies->getChildByTag(scene_home::TAG_LADY + id));
            ASSERT_TRUE(lady);
            // Her whole picture, not only the part that takes touches.
            float sx = lady->touchHitScaleX, sy = lady->touchHitScaleY;
            lady->touchHitScaleX = lady->touchHitScaleY = 1;
            eng::Rect picture = pictureBox(*lady);
            lady->touchHitScaleX = sx;
            lady->touchHitScaleY = sy;
            EXPECT_FALSE(overlap(padlock->touchArea(), picture)) << "lady " << id;
        }

        boot(h, device, scene_makeup::create);
        auto room = scene_makeup::current();
        room->slideSidebar(true, true);
        auto panel = room->sidebarPanel.lock();
        auto arrow = std::dynamic_pointer_cast<Layer>(
            room->menu.lock()->getChildByTag(MenuLayer::typeForward));
        ASSERT_TRUE(panel && arrow);
        eng::Size ps = panel->getContentSize();
        eng::Vec2 a = panel->convertToWorldSpace({0, 0}),
                  b = panel->convertToWorldSpace({ps.width, ps.height});
        EXPECT_FALSE(overlap(eng::Rect(a.x, a.y, b.x - a.x, b.y - a.y), arrow->touchArea()))
            << "the side panel reaches under the forward arrow";
        EXPECT_FALSE(overlap(room->sidebarList()->touchArea(), arrow->touchArea()));
    }
}
