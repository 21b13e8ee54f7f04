// The spa: the chosen lady shown large in a towel, her face dirty, spotted and shadowed,
// and the five-page bench of treatment tools that clean it. The scene builds the face and
// its painted surfaces, makes her blink, and clears the face when the bench changes page
// or the player resets; spa_treatments.cpp tells what every tool does.
#pragma once
#include <memory>
#include <string>

#include "shell/game_scene.h"
#include "ui/activity_room.h"
#include "ui/menu/menu_layer.h"
#include "ui/paged_bench.h"
#include "ui/scratch_layer.h"
#include "ui/scroll_layer.h"
#include "ui/sprite_layer.h"
#include "ui/tool_layer.h"

class Scribble;

namespace scene_spa {

void init();
GameScenePtr create();
// Opens the makeup room through the loading scene, once the makeup room exists.
void goToMakeup();

class SpaScene;

// Children of the scene root.
constexpr int TAG_BACKGROUND = 1, TAG_FRAME = 2, TAG_MENU = 3, TAG_BENCH = 4;
// In the background layer: the model layer and the three BB-cream pictures.
constexpr int TAG_MODEL = 20, TAG_BB_TUBE = 31, TAG_BB_CREAM = 32, TAG_BB_HINT = 33;
// In the model layer.
constexpr int TAG_WATER = 9, TAG_DIRT = 10, TAG_ACNE = 11, TAG_FRECKLE = 25, TAG_STRAY_EYEBROW = 12,
              TAG_MASK = 13, TAG_SCRUB = 14, TAG_SKIN = 15, TAG_LID_CREAM = 17,
              TAG_HALF_CLOSED_EYES = 7, TAG_CLOSED_EYES = 8, TAG_EYE_MASK_LEFT = 20,
              TAG_EYE_MASK_RIGHT = 21, TAG_DARK_CIRCLE_LEFT = 34, TAG_DARK_CIRCLE_RIGHT = 35,
              _tagEyeLine = 41, _tagEyeWhite = 42;

constexpr const char* BRUSH_LARGE = "dot-large.png";
constexpr const char* BRUSH_MEDIUM = "dot-medium.png";
constexpr const char* BRUSH_SMALL = "dot-small.png";

// What one visit keeps besides its nodes; the scene root owns it. The nodes are owned by
// the tree; this holds them weakly, so that leaving the scene frees them.
struct SpaState : std::enable_shared_from_this<SpaState> {
    std::weak_ptr<SpaScene> root;
    std::weak_ptr<Layer> background, model;
    std::weak_ptr<BenchLayer> bench;
    std::weak_ptr<MenuLayer> menu;
    eng::SpritePtr brushLarge, brushMedium, brushSmall;  // held from entering to leaving

    bool blinkAllowed = false;
    eng::ActionPtr winkingAction;
    int eyeMaskCount = 0;
    // Cucumber slices 4.5 and 4.6: laid on an eye while no other slice lay there.
    bool isDone[2] = {false, false};
    // The eye-mask pictures' places in the model layer, and whether one is sliding off.
    eng::Vec2 eyeMaskHome[2];
    bool slidingOff[2] = {false, false};
    // The forceps (3.3).
    bool playingForcepsAnimation = false;
    bool noAnimation = false;
    eng::ActionPtr forcepsAnim;
    std::weak_ptr<eng::Node> forcepsEmitter;
    // The BB-cream hint's resting place, and its loop.
    eng::Vec2 oldPosition;
    eng::ActionPtr moveAction;
    // The voice of the steamer, cut off when it is put down.
    int steamerVoice = 0;
    // Painters of the finger-painted BB-cream surfaces, during a stroke.
    std::shared_ptr<Scribble> skinPainter, lidPainter;
    // The scene ignores new touches while its root says so.
    bool touchesBlocked() const;

    LayerPtr layerOf(int tag) const;
    ScratchLayerPtr scratch(int tag) const;
    std::shared_ptr<SpriteLayer> picture(int tag) const;  // in the model or background layer
    ToolLayerPtr tool(int page, int slot) const;
    // The tool of the spa catalogue row with this use.
    ToolLayerPtr toolNamed(const char* use) const;
};
using SpaStatePtr = std::shared_ptr<SpaState>;

// The spa's root: the activity room with the visit's state.
class SpaScene : public ActivityRoom, public PagedBench {
  public:
    const char* className() const override { return "SpaScene"; }
    SpaStatePtr state = std::make_shared<SpaState>();

  protected:
    void entered() override;
    void left() override;
    void resetAnswered() override;
    void resetRoom() override;
};

// The state of the running spa scene, if the spa runs (tests, the desktop player's dumps).
SpaStatePtr current();

// On, the lady blinks every 4 s; off, she keeps her eyes shut. Off while blinking is not
// allowed, whatever the flag.
void setBlinking(SpaState& st, bool on);
// Gives the layer a new surface image and mode, optionally refilled (erase) or cleared (paint).
void setScratchSource(const ScratchLayerPtr& layer, bool scratchOut, const std::string& picture,
                      bool refill);
// A touch-enabled surface with its lower-left corner at (x, y) in the parent.
ScratchLayerPtr createModelScratch(const std::string& picture, bool scratchOut,
                                   const eng::NodePtr& parent, float x, float y, int z, int tag);
// What the bench's page change does to the face (also reset's, with page 1).
void pageChanged(SpaState& st, int page);
// The reset the player confirmed, 0.2 s after "Yes".
void resetFace(SpaState& st);

// Wires every tool of the bench (spa_treatments.cpp).
void configSpaTools(const SpaStatePtr& st);

}  // namespace scene_spa
