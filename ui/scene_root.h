// The root layer of a scene: the scene's single child, which alone takes the platform's
// touches. A scene is a subclass with its lifecycle as methods and its state as members;
// call-backs reach the root through eng::bound, so one left behind by a scene that has gone
// does nothing. The root can also refuse new touches for a while without losing a touch
// already under way.
#pragma once
#include <memory>
#include <string>

#include "shell/game_scene.h"
#include "ui/layer.h"

class SceneRoot : public Layer {
  public:
    // The z-order of the backdrop around the canvas: below everything (it never draws on the
    // canvas, and whatever else draws around it, a popup's dimming, the show's lights, covers
    // it); the tag of the node that draws it. Every picture of the scene lies below
    // SCENE_TOP_Z, its popups (POPUP_PRIORITY) above.
    static constexpr int BACKDROP_Z = -1000000, TAG_BACKDROP = 999999, SCENE_TOP_Z = 999999;
    const char* className() const override { return "SceneRoot"; }

    // A new scene named after its module, holding the root as its single child. In a
    // landscape frame a root that lays out only for portrait screens is built and runs on the
    // portrait stage (shell/screen.h): call it before building the root.
    static GameScenePtr makeScene(const std::string& moduleName,
                                  const std::shared_ptr<SceneRoot>& root);
    // The root of the running scene, when it is a scene root.
    static std::shared_ptr<SceneRoot> running();
    // Whether the scene has a layout of its own for landscape frames.
    virtual bool laysOutLandscape() const { return false; }

    // The scene's background: the picture at z 0 with its lower-left corner on the root's,
    // under every child of a higher z. Call it first, so that it is also the first child.
    eng::SpritePtr addBackgroundPicture(const std::string& image);

    // Ignores every new touch of the scene for the time given (a later call replaces an
    // earlier one).
    void blockTouches(double seconds);
    bool touchesBlocked() const { return touchesBlocked_; }

    void onEnter() override;
    void onExit() override;

  protected:
    // After every node of the scene has entered, and after it has left.
    virtual void entered() {}
    virtual void left() {}
    bool dispatchTouch(eng::TouchPhase phase, eng::Vec2 world) override;

    // Around the canvas, the frame shows the scene's background continued (ui/backdrop.h), from
    // its plain picture for the sides where it has one (art/plain_sides.h). Made once the scene
    // has entered; a scene that changes its background calls it again.
    void refreshBackdrop();

  private:
    // Whether a popup stands over the scene.
    bool popupOpen() const;
    eng::Node::TimerId blockTimer_ = 0;
    bool backdropDone_ = false;
    bool touchesBlocked_ = false;
};
