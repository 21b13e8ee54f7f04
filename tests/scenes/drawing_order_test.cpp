// What lies above what in every room, as the game lays it out: the menu, the bench and the
// sidebar over the room's pictures, the face's parts in their order, the figure's garments over
// one another, the box on the counter and the lady in front of the show's box. Each chain is
// read bottom to top; the nodes are found by their tags, or by their picture where they have
// no tag.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "scenes/chocolate/scene_chocolate.h"
#include "scenes/dress/scene_dress.h"
#include "scenes/makeup/scene_makeup.h"
#include "scenes/show/scene_show.h"
#include "scenes/spa/scene_spa.h"
#include "shell/common.h"
#include "shell/startup/game_entry.h"
#include "support/harness.h"
#include "ui/sprite_layer.h"

using testing_support::Harness;

namespace {

// A node of the running scene: the tags from the scene's root down, then, for a node without
// a tag of its own, the picture it shows among the children of the last one.
struct Where {
    std::vector<int> tags;
    // Null means that the node reached by the last tag is itself the one wanted.
    const char* picture = nullptr;
};

// A SpriteLayer draws through an inner sprite, so the path is read from that; other nodes report
// their own. A layer without a sprite gives an empty string, which matches none of the pictures
// named in the chains.
std::string pictureOf(const eng::NodePtr& n) {
    if (auto s = std::dynamic_pointer_cast<SpriteLayer>(n))
        return s->getSprite() ? s->getSprite()->assetPath() : "";
    return n->assetPath();
}

// Follows the tags one level at a time and gives null as soon as one is missing. A picture is
// looked for only among the direct children of the last node, and the first match in child order
// wins, so a picture used twice there needs a tag to tell its nodes apart.
eng::NodePtr find(const eng::NodePtr& root, const Where& w) {
    eng::NodePtr n = root;
    for (int tag : w.tags) {
        n = n ? n->getChildByTag(tag) : nullptr;
        if (!n) return nullptr;
    }
    if (!w.picture) return n;
    for (auto& c : n->getChildren())
        if (pictureOf(c) == w.picture) return c;
    return nullptr;
}

// Used in failure messages. Tags 3 and 7 with the picture a.png read as "tags 3 7, picture a.png".
std::string describe(const Where& w) {
    std::string s = "tags";
    for (int tag : w.tags) s += " " + std::to_string(tag);
    if (w.picture) s += std::string(", picture ") + w.picture;
    return s;
}

// Every node of the tree numbered in the order it is drawn: the children below z 0, the node
// itself, then the others, each list ascending in z with ties in the order they were added.
void number(const eng::NodePtr& n, std::map<const eng::Node*, int>& order) {
    // The list must already be sorted by z: the first loop stops at the first child that is not
    // negative, and a negative one after it would be numbered as if drawn above its parent.
    const auto& children = n->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        number(children[i], order);
    // The size is read before the new entry is made, so a node's number is the count of nodes
    // drawn before it. A parent with one child at z -1 and one at z 0 gives 0 to the first child,
    // 1 to itself and 2 to the second child.
    order[n.get()] = static_cast<int>(order.size());
    for (; i < children.size(); ++i) number(children[i], order);
}

// One row of the table: how to enter the room, the state it needs beforehand, and the named chains
// to check in it. Each chain lists its nodes from the lowest to the highest.
struct Room {
    const char* name;
    // Called inside the boot callback, after the global state has been set, because the room is to
    // be built from that state.
    std::function<GameScenePtr()> create;
    int lady;
    bool madeUp;  // the made-up face kept from the makeup room
    std::vector<std::pair<const char*, std::vector<Where>>> chains;
};

}  // namespace

// Each chain checks its neighbours only, and the order of the whole chain follows from that. Other
// nodes may be drawn in between without failing, so a new part needs a place in a chain before its
// order is guarded.
TEST(DrawingOrder, EveryRoomLaysItsPartsOverOneAnotherInItsOrder) {
    namespace sp = scene_spa;
    namespace mk = scene_makeup;
    namespace dr = scene_dress;
    namespace ch = scene_chocolate;
    namespace sh = scene_show;
    // The paths below start at the room's root layer, not at the scene, and are shared by the
    // entries of the table.
    const std::vector<int> face = {sp::TAG_BACKGROUND, sp::TAG_MODEL};
    const std::vector<int> holder = {mk::TAG_BACKGROUND, mk::TAG_HOLDER};
    // The makeup layer hangs inside the model holder, so its path is the holder's path with one
    // more tag.
    std::vector<int> made = holder;
    made.push_back(mk::TAG_MAKEUP_LAYER);
    const std::vector<int> figure = {dr::TAG_BACKGROUND, dr::TAG_FIGURE};
    const std::vector<int> tray = {ch::TAG_BACKGROUND, ch::TAG_TRAY};
    const std::vector<int> lady = {sh::TAG_STAGE, sh::TAG_LADY};
    // The path is taken by value, so adding the last tag changes a copy and the shared prefix can
    // be used again for the next entry.
    auto in = [](std::vector<int> path, int tag) {
        path.push_back(tag);
        return Where{path};
    };
    // Nodes whose order towards each other is not laid down go into separate chains. In the
    // dress-up room the bench's panel must lie under the blink, but nothing is claimed about it
    // and the sidebar's panel, so it has a chain of its own.
    const Room rooms[] = {
        {"spa",
         sp::create,
         2,
         true,
         {{"the room's layers",
           {{{sp::TAG_BACKGROUND}}, {{sp::TAG_FRAME}}, {{sp::TAG_MENU}}, {{sp::TAG_BENCH}}}},
          {"the face, eye white to cucumber slices",
           {in(face, sp::_tagEyeWhite),
            {face, "makeup/pupil/4.png"},
            {face, "spa/model/model-2.png"},
            in(face, sp::TAG_SKIN),
            in(face, sp::TAG_DARK_CIRCLE_LEFT),
            in(face, sp::TAG_HALF_CLOSED_EYES),
            in(face, sp::TAG_CLOSED_EYES),
            in(face, sp::TAG_LID_CREAM),
            in(face, sp::_tagEyeLine),
            {face, "makeup/eyebrow/3.png"},
            in(face, sp::TAG_DIRT),
            in(face, sp::TAG_ACNE),
            in(face, sp::TAG_FRECKLE),
            in(face, sp::TAG_STRAY_EYEBROW),
            in(face, sp::TAG_MASK),
            in(face, sp::TAG_SCRUB),
            in(face, sp::TAG_WATER),
            {face, "spa/model/spa-towel.png"},
            {face, "spa/model/spa-bra.png"},
            in(face, sp::TAG_EYE_MASK_LEFT),
            in(face, sp::TAG_EYE_MASK_RIGHT)}},
          {"the BB cream over the face",
           {{{sp::TAG_BACKGROUND}, "backgrounds/spa-i5.png"},
            in({sp::TAG_BACKGROUND}, sp::TAG_MODEL),
            in({sp::TAG_BACKGROUND}, sp::TAG_BB_CREAM),
            in({sp::TAG_BACKGROUND}, sp::TAG_BB_HINT),
            in({sp::TAG_BACKGROUND}, sp::TAG_BB_TUBE)}}}},
        {"makeup room",
         mk::create,
         1,
         false,
         {{"the room's layers, the menu over all",
           {{{mk::TAG_BACKGROUND}},
            {{mk::TAG_SIDE_PANEL}},
            {{mk::TAG_FRAME}},
            {{mk::TAG_BENCH}},
            {{mk::TAG_SIDEBAR}},
            {{mk::TAG_MENU}}}},
          {"the model holder",
           {in(holder, mk::TAG_EYE_WHITE), in(holder, mk::TAG_MODEL), in(holder, mk::TAG_BRA),
            in(holder, mk::TAG_MAKEUP_LAYER)}},
          {"the made-up face, the star lipstick over the plain ones",
           {in(made, mk::TAG_PUPILS),
            in(made, mk::TAG_BLUSHER),
            in(made, mk::TAG_EYESHADOW),
            in(made, mk::TAG_STAR_EYESHADOW),
            {made, "spa/model/eyeline.png"},
            in(made, mk::TAG_EYELINER),
            in(made, mk::TAG_SINGLE_LIP),
            in(made, mk::TAG_MULTIPLE_LIP),
            {made, "spa/model/eyelash.png"},
            in(made, mk::TAG_EYELASH),
            in(made, mk::TAG_EYEBROW),
            in(made, mk::TAG_STAR_LIP),
            in(made, mk::TAG_STAR_BLUSHER),
            in(made, mk::TAG_HAIR),
            in(made, mk::_tagHeadWear),
            in(made, mk::TAG_EARRINGS)}}}},
        {"dress-up room",
         dr::create,
         1,
         true,
         {{"the room's layers",
           {{{dr::TAG_BACKGROUND}},
            {{dr::TAG_SIDEBAR_PANEL}},
            {{dr::TAG_BLINK}},
            {{dr::TAG_MENU}},
            {{dr::TAG_BENCH}},
            {{dr::TAG_SIDEBAR}}}},
          {"the bench's panel under the blink", {{{dr::TAG_BENCH_PANEL}}, {{dr::TAG_BLINK}}}},
          {"the figure, body to bag",
           {in(figure, 14),                        // body
            in(figure, 26),                        // her eyebrows
            in(figure, 29),                        // pupils
            in(figure, 27),                        // eye line
            in(figure, 15),                        // bottom
            in(figure, 24),                        // shoes
            in(figure, 18),                        // dress
            in(figure, 25),                        // top
            in(figure, 17),                        // bracelet
            in(figure, 20),                        // coat
            in(figure, 23),                        // necklace
            {figure, "dress/model/finger-1.png"},  // fingers
            in(figure, 113),                       // the made-up face
            in(figure, 21),                        // hair
            in(figure, 19),                        // earrings
            in(figure, 22),                        // headwear
            in(figure, 28),                        // cap
            in(figure, 16)}}}},                    // bag
        {"kitchen",
         ch::create,
         1,
         false,
         {{"the room's layers, the hints over all",
           {{{ch::TAG_BACKGROUND}},
            {{ch::TAG_SIDEBAR_PANEL}},
            {{ch::TAG_AREA_BUTTON + 1}},
            {{ch::TAG_TAP}},
            {{ch::TAG_BLINK}},
            {{ch::TAG_MENU}},
            {{ch::TAG_BENCH}},
            {{ch::TAG_SIDEBAR}},
            {{ch::TAG_AREA_HINT}}}},
          {"a piece: highlight, paper, shape, colour, shading",
           {in(tray, ch::_tagCould1), in(tray, 80), in(tray, 40), in(tray, 20), in(tray, 60)}}}},
        {"show",
         sh::create,
         1,
         true,
         {{"the stage under its buttons and the menu",
           {{{sh::TAG_STAGE}}, {{sh::TAG_NEXT_STAGE}}, {{sh::TAG_MENU}}}},
          {"the stage's picture, the box, the lady in front",
           {in({sh::TAG_STAGE}, sh::TAG_STAGE_BACKGROUND[0]), in({sh::TAG_STAGE}, sh::TAG_TRAY),
            in({sh::TAG_STAGE}, sh::TAG_LADY)}},
          {"the show's lady wears the face over her body, under her hair",
           {in(lady, 14), in(lady, 113), in(lady, 21)}}}},
    };
    for (const Room& room : rooms) {
        SCOPED_TRACE(room.name);
        // A new harness for each room, so that every room starts from its own boot.
        Harness h("iphone5");
        ASSERT_TRUE(h.boot([&room] {
            startup::firstSceneFactory();
            // Called ahead of the assignments, so that the lady and scene number set below are the
            // ones in force when the room is created.
            G::characterId = room.lady;
            G::sceneId = 1;
            // The made-up face has to exist before the room is created. The dress-up room and the
            // show then look for it under tag 113 among the lady's parts.
            if (room.madeUp) G::makeupLayer = scene_makeup::createMakeupLayer();
            return room.create();
        }));
        // The room runs for two seconds before its order is read, so the chains describe it after
        // its opening moments.
        h.advance(2);
        // The paths start at the scene's single child. With a second one, front() might not be the
        // room's root.
        ASSERT_EQ(h.scene()->getChildrenCount(), 1u);
        eng::NodePtr root = h.scene()->getChildren().front();
        std::map<const eng::Node*, int> order;
        // Numbered from the scene downwards in one pass, so nodes from different branches can be
        // compared directly. The keys are raw pointers, so no frame may run between this and the
        // lookups below, as it could replace nodes.
        number(h.scene(), order);
        for (const auto& [what, chain] : room.chains) {
            SCOPED_TRACE(what);
            // Written as i + 1 < size() because size() - 1 would wrap round to a huge number for
            // an empty chain. The face's 21 parts give 20 comparisons.
            for (size_t i = 0; i + 1 < chain.size(); ++i) {
                auto below = find(root, chain[i]), above = find(root, chain[i + 1]);
                // A missing node ends the whole test, since its pointer is needed below. The room
                // and chain named by the traces, together with the path from describe(), tell
                // which node it was.
                ASSERT_TRUE(below) << describe(chain[i]) << " is missing";
                ASSERT_TRUE(above) << describe(chain[i + 1]) << " is missing";
                // The lower number is drawn first and so lies underneath. at() finds both entries,
                // because find() returns nodes from the same tree that was numbered.
                EXPECT_LT(order.at(below.get()), order.at(above.get()))
                    << describe(chain[i + 1]) << " should lie above " << describe(chain[i]);
            }
        }
    }
}
