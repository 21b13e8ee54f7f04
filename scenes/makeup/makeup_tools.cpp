// What every tool of the makeup bench does: the picture categories swap a picture of the
// makeup layer from the sidebar; the colour tools list colours and give their surface the
// picked colour's picture; the appliers paint it where the brush goes; the cotton pads rub
// each page's makeup off again. Praise comes on every third pick of one tool.
#include <string>
#include <vector>

#include "engine/bound.h"
#include "scenes/makeup/config_bench.h"
#include "scenes/makeup/scene_makeup.h"
#include "scenes/spa/scene_spa.h"
#include "shell/common.h"
#include "shell/numbered.h"
#include "ui/config_tools.h"

namespace scene_makeup {
namespace {

using config_tools::performScratch;

MakeupScenePtr selfOf(MakeupScene& room) {
    return std::static_pointer_cast<MakeupScene>(room.shared_from_this());
}

// One more pick from the tool's list; the third plays a praise clip and starts again. Every
// pick counts towards the way on.
void countPick(MakeupScene& room, const std::string& use) {
    config_tools::countTowardsPraise(room.itemChangedCount[use], 3);
    room.choiceMade();
}

void logTransparent(float f) {
    cclog("%.2f transparent of scratch layer", f);
}

// A kind of colour: where its number is kept and, for some, the tool picture that follows it.
struct ColourKind {
    const char* use;  // the chooser
    int layerTag;
    const char* icons;
    const char* pictures;
    int last;
    int& (*number)(CurrentColors&);     // where the kind's current colour is kept
    const char* toolPicture = nullptr;  // the pattern of the tool that shows the colour
    const char* toolPictureUse = nullptr;
};

const ColourKind kEyebrow = {"eyebrow-applicator",
                             TAG_EYEBROW,
                             "makeup/eyebrow/icon/%d.png",
                             "makeup/eyebrow/%d.png",
                             16,
                             [](CurrentColors& c) -> int& { return c.eyebrow; },
                             "makeup/eyebrow/tool/1/%d.png",
                             "eyebrow-applicator"};
const ColourKind kEyeshadow = {"eyeshadow-chooser",
                               TAG_EYESHADOW,
                               "makeup/eyeshadow/icon/%d.png",
                               "makeup/eyeshadow/%d.png",
                               16,
                               [](CurrentColors& c) -> int& { return c.eyeshadow; }};
const ColourKind kEyeline = {"eyeliner-chooser",
                             TAG_EYELINER,
                             "makeup/eyeline/icon/%d.png",
                             "makeup/eyeline/%d.png",
                             16,
                             [](CurrentColors& c) -> int& { return c.eyeline; },
                             "makeup/eyeline/tool/1/%d.png",
                             "eyeliner"};
const ColourKind kEyelash = {"eyelash-chooser",
                             TAG_EYELASH,
                             "makeup/eyelash/icon/%d.png",
                             "makeup/eyelash/%d.png",
                             16,
                             [](CurrentColors& c) -> int& { return c.eyelash; },
                             "makeup/eyelash/tool/1/%d.png",
                             "eyelash-applicator"};
const ColourKind kBlusher = {"blusher-chooser",
                             TAG_BLUSHER,
                             "makeup/blusher/normal/icon/%d.png",
                             "makeup/blusher/normal/%d.png",
                             16,
                             [](CurrentColors& c) -> int& { return c.blusher; }};
const ColourKind kSingleLip = {"single-lipstick",
                               TAG_SINGLE_LIP,
                               "makeup/lipstick/normal/color/single/%d.png",
                               "makeup/lipstick/normal/single/%d.png",
                               12,
                               [](CurrentColors& c) -> int& { return c.lipstick.singleLip; },
                               "makeup/lipstick/normal/tools/single/%d.png",
                               "single-lipstick"};
const ColourKind kMultipleLip = {"multiple-lipstick",
                                 TAG_MULTIPLE_LIP,
                                 "makeup/lipstick/normal/color/multiple/%d.png",
                                 "makeup/lipstick/normal/multiple/%d.png",
                                 12,
                                 [](CurrentColors& c) -> int& { return c.lipstick.multipleLip; },
                                 "makeup/lipstick/normal/tools/multiple/%d.png",
                                 "multiple-lipstick"};

// Gives the surface a picture to paint with, in paint mode, keeping what it holds.
void givePicture(MakeupScene& room, int layerTag, const std::string& picture) {
    scene_spa::setScratchSource(room.scratch(layerTag), false, picture, false);
}

void setToolPicture(const ToolLayerPtr& tool, const std::string& pattern, int n) {
    if (tool) tool->setStateSprite(G::numbered(pattern, n), ButtonState::normal);
}

// Tapping the tool opens its list in the sidebar, unless the list already shows it.
void openList(MakeupScene& room, ToolLayer* tool, const char* icons, int last,
              const MakeupScene::SelectHandler& pick, bool withRemove) {
    room.slideSidebar(true, false);
    auto list = room.sidebarList();
    if (!list) return;
    auto self = std::static_pointer_cast<Layer>(tool->shared_from_this());
    if (list->workingBenchTool.lock() == self) return;
    list->workingBenchTool = self;
    room.fillSidebar(icons, 1, last, pick, withRemove);
}

// ---- picture categories ----

struct ItemCategory {
    const char* use;
    int elementTag;
    const char* icons;
    const char* pictures;
    int last;
    int G::DressIndexInfo::*entry;  // none for the pupils
};

void configItemTool(MakeupScene& room, const ItemCategory& c) {
    auto tool = room.tool(c.use);
    if (!tool) return;
    auto self = selfOf(room);
    auto pick = eng::bound(self, [c](MakeupScene& r, Layer* item, eng::Vec2) {
        auto element = r.element(c.elementTag);
        Features own = defaultFeatures(G::characterId);
        if (item->getTag() == TAG_REMOVE) {
            if (c.elementTag == TAG_HAIR || c.elementTag == TAG_PUPILS) {
                // Hair and pupils go back to her own.
                if (c.elementTag == TAG_HAIR) G::dressIndexInfo.hair = 0;
                if (element) {
                    element->setSprite(c.elementTag == TAG_HAIR ? own.hair : own.pupil);
                    element->setVisible(true);
                }
            } else {
                if (element) element->setVisible(false);
                if (c.entry) G::dressIndexInfo.*(c.entry) = 0;
            }
            return;
        }
        int n = item->getTag();
        if (element) {
            element->setSprite(G::numbered(c.pictures, n));
            element->setVisible(true);
        }
        if (c.entry) G::dressIndexInfo.*(c.entry) = n;
        countPick(r, c.use);
    });
    tool->addTouchBeganAction(eng::bound(self, [c, pick](MakeupScene& r, ToolLayer* t, eng::Vec2) {
        openList(r, t, c.icons, c.last, pick, true);
    }));
    room.itemChangedCount[c.use] = 0;
}

// ---- colours ----

// The chooser lists the colours; a pick records the colour, updates the tool picture and
// gives the surface the colour's picture. Dragging the chooser (where it is an applier too)
// hides the list.
void configColorTool(MakeupScene& room, const ColourKind& k) {
    auto tool = room.tool(k.use);
    if (!tool) return;
    auto self = selfOf(room);
    auto pick = eng::bound(self, [&k](MakeupScene& r, Layer* item, eng::Vec2) {
        int n = item->getTag();
        countPick(r, k.use);
        k.number(r.currentColors) = n;
        if (k.toolPicture) setToolPicture(r.tool(k.toolPictureUse), k.toolPicture, n);
        givePicture(r, k.layerTag, G::numbered(k.pictures, n));
    });
    tool->addTouchBeganAction(eng::bound(self, [&k, pick](MakeupScene& r, ToolLayer* t, eng::Vec2) {
        openList(r, t, k.icons, k.last, pick, false);
    }));
    tool->addTouchMovedAction(eng::bound(
        self, [](MakeupScene& r, ToolLayer*, eng::Vec2) { r.slideSidebar(false, false); }));
    room.itemChangedCount[k.use] = 0;
}

// The applier hides the list and paints in the kind's current colour.
void configColorApplier(MakeupScene& room, const ToolLayerPtr& tool, const ColourKind& k) {
    if (!tool) return;
    tool->addTouchBeganAction(eng::bound(selfOf(room), [&k](MakeupScene& r, ToolLayer*, eng::Vec2) {
        r.slideSidebar(false, false);
        givePicture(r, k.layerTag, G::numbered(k.pictures, k.number(r.currentColors)));
    }));
}

// The colouring tool that paints too gives its surface its colour when picked up.
void giveCurrentColourOnTouch(MakeupScene& room, const ToolLayerPtr& tool, const ColourKind& k) {
    if (!tool) return;
    tool->addTouchBeganAction(eng::bound(selfOf(room), [&k](MakeupScene& r, ToolLayer*, eng::Vec2) {
        givePicture(r, k.layerTag, G::numbered(k.pictures, k.number(r.currentColors)));
    }));
}

void configFixedApplier(MakeupScene& room, const ToolLayerPtr& tool, int layerTag,
                        std::string picture) {
    if (!tool) return;
    tool->addTouchBeganAction(
        eng::bound(selfOf(room), [layerTag, picture](MakeupScene& r, ToolLayer*, eng::Vec2) {
            r.slideSidebar(false, false);
            givePicture(r, layerTag, picture);
        }));
}

// Strokes: brush, strength and the erase-first flag of each pass.
void paintPass(MakeupScene& room, const ToolLayerPtr& tool, int layerTag, const char* brush,
               float strength, bool eraseFirst) {
    performScratch(tool, room.scratch(layerTag), false, brush, logTransparent, strength,
                   eraseFirst);
}
void erasePass(MakeupScene& room, const ToolLayerPtr& tool, int layerTag, const char* brush) {
    performScratch(tool, room.scratch(layerTag), true, brush, logTransparent, 1.0f, true);
}
void configRemover(MakeupScene& room, const ToolLayerPtr& tool,
                   std::initializer_list<int> layerTags) {
    for (int tag : layerTags) erasePass(room, tool, tag, BRUSH_MEDIUM);
}

}  // namespace

void configMakeupTools(MakeupScene& room) {
    auto bench = room.toolBench.lock();
    if (!bench) {
        cclog("makeup: no bench to wire");
        return;
    }
    auto t = [&](const char* use) { return room.tool(use); };
    for (auto& [holder, tool] : config_bench::holderPairs(bench, config_bench::makeupCatalogue()))
        config_tools::bounceAnotherTool(holder, tool);

    // 1. The picture categories.
    using D = G::DressIndexInfo;
    configItemTool(
        room, {"hair", TAG_HAIR, "makeup/hair/icon/%d.png", "makeup/hair/%d.png", 36, &D::hair});
    configItemTool(room, {"pupils", TAG_PUPILS, "makeup/pupil/icon/%d.png", "makeup/pupil/%d.png",
                          12, nullptr});
    configItemTool(room, {"earrings", TAG_EARRINGS, "makeup/earrings/icon/%d.png",
                          "makeup/earrings/%d.png", 16, &D::earring});
    configItemTool(room, {"headwear", _tagHeadWear, "makeup/headwear/icon/%d.png",
                          "makeup/headwear/%d.png", 14, &D::headwear});

    // 2. The eyebrow applicator; on the first makeup of a visit she starts with her own brows.
    configColorTool(room, kEyebrow);
    giveCurrentColourOnTouch(room, t("eyebrow-applicator"), kEyebrow);
    if (!G::makeupReset) {
        G::makeupReset = true;
        scene_spa::setScratchSource(room.scratch(TAG_EYEBROW), true,
                                    defaultFeatures(G::characterId).eyebrow, true);
    }
    paintPass(room, t("eyebrow-applicator"), TAG_EYEBROW, BRUSH_SMALL, 1, true);

    // 3. Page 2: eyeshadow, star eyeshadow, and the pad that gives her own brows back.
    configColorTool(room, kEyeshadow);
    configColorApplier(room, t("eyeshadow-applicator"), kEyeshadow);
    configFixedApplier(room, t("star-eyeshadow"), TAG_STAR_EYESHADOW, "makeup/eyeshadow/star.png");
    paintPass(room, t("eyeshadow-applicator"), TAG_EYESHADOW, BRUSH_SMALL, 1, true);
    paintPass(room, t("star-eyeshadow"), TAG_STAR_EYESHADOW, BRUSH_SMALL, 1, false);
    configRemover(room, t("eye-pad"), {TAG_EYEBROW, TAG_EYESHADOW, TAG_STAR_EYESHADOW});
    configFixedApplier(room, t("eye-pad"), TAG_EYEBROW, defaultFeatures(G::characterId).eyebrow);
    paintPass(room, t("eye-pad"), TAG_EYEBROW, BRUSH_MEDIUM, 1, true);

    // 4. Page 3: eyeliner and eyelashes.
    configColorTool(room, kEyeline);
    configColorApplier(room, t("eyeliner"), kEyeline);
    paintPass(room, t("eyeliner"), TAG_EYELINER, BRUSH_SMALL, 1, true);
    configColorTool(room, kEyelash);
    configColorApplier(room, t("eyelash-applicator"), kEyelash);
    paintPass(room, t("eyelash-applicator"), TAG_EYELASH, BRUSH_SMALL, 1, true);
    configRemover(room, t("liner-pad"), {TAG_EYELINER, TAG_EYELASH});

    // 5. Page 4: blusher and star blusher, painted at 0.6.
    configColorTool(room, kBlusher);
    configColorApplier(room, t("blusher-brush"), kBlusher);
    paintPass(room, t("blusher-brush"), TAG_BLUSHER, BRUSH_MEDIUM, 0.6f, true);
    configFixedApplier(room, t("star-blusher"), TAG_STAR_BLUSHER, "makeup/blusher/starry/star.png");
    paintPass(room, t("star-blusher"), TAG_STAR_BLUSHER, BRUSH_MEDIUM, 0.6f, false);
    configRemover(room, t("blusher-pad"), {TAG_BLUSHER, TAG_STAR_BLUSHER});

    // 6. Page 5: the two lipsticks rub each other out where they paint; the star one stays on top.
    configColorTool(room, kSingleLip);
    paintPass(room, t("single-lipstick"), TAG_SINGLE_LIP, BRUSH_SMALL, 1, true);
    erasePass(room, t("single-lipstick"), TAG_MULTIPLE_LIP, BRUSH_SMALL);
    giveCurrentColourOnTouch(room, t("single-lipstick"), kSingleLip);
    configColorTool(room, kMultipleLip);
    paintPass(room, t("multiple-lipstick"), TAG_MULTIPLE_LIP, BRUSH_SMALL, 1, true);
    erasePass(room, t("multiple-lipstick"), TAG_SINGLE_LIP, BRUSH_SMALL);
    giveCurrentColourOnTouch(room, t("multiple-lipstick"), kMultipleLip);
    configFixedApplier(room, t("star-lipstick"), TAG_STAR_LIP, "makeup/lipstick/starry/star.png");
    paintPass(room, t("star-lipstick"), TAG_STAR_LIP, BRUSH_SMALL, 1, false);
    configRemover(room, t("lip-pad"), {TAG_SINGLE_LIP, TAG_MULTIPLE_LIP, TAG_STAR_LIP});

    // 7. The first-touch clips, after every other binding.
    struct Clip {
        const char* use;
        const char* sound;
    };
    for (Clip c :
         {Clip{"hair", "sfx/makeup/2.mp3"}, Clip{"eyebrow-applicator", "sfx/makeup/3.mp3"},
          Clip{"eyeshadow-chooser", "sfx/makeup/5.mp3"},
          Clip{"eyeliner-chooser", "sfx/makeup/4.mp3"}, Clip{"eyelash-chooser", "sfx/makeup/6.mp3"},
          Clip{"blusher-chooser", "sfx/makeup/7.mp3"}, Clip{"single-lipstick", "sfx/makeup/8.mp3"}})
        config_tools::playSoundOnBeginAndEnd(t(c.use), std::string(c.sound), std::nullopt, true);

    // 8. The next button leads on to the dress-up room after its press animation.
    if (auto next = t("next")) {
        next->enableOnTouchAnimation = true;
        next->clickHandler =
            eng::bound(selfOf(room), [](MakeupScene& r, ButtonLayer*) { r.leaveToDressUp(); });
    }
}

}  // namespace scene_makeup
