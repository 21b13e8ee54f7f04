// The home screen: four ladies slide in under the title; a first touch on a lady shows
// her caption and says her name, a second chooses her and opens the map.
#pragma once
#include <memory>
#include <string>

#include "shell/game_scene.h"
#include "ui/scene_root.h"

class ButtonLayer;

namespace scene_home {
// Picks the background for the device class (start-up's module step).
void init();
GameScenePtr create();

// The sound switch and the Facebook button share tag 5.
constexpr int TAG_TITLE = 1, TAG_SOUND = 5, TAG_FACEBOOK = 5, TAG_MORE_GAMES = 3, TAG_PARENTS = 6,
              TAG_ALBUM = 7;
constexpr int TAG_LADIES = 20, TAG_SPARKLES = 21, TAG_TAP_PARTICLES = 22;
// Ladies 1 to 4 are tags 31 to 34 in the ladies layer, their captions 41 to 44.
constexpr int TAG_LADY = 30, TAG_CAPTION = 40;

// Whose voice played last, per lady, for the whole run.
extern bool voicePlayed[4];

struct Lady;

// The home screen's root: the background picture, the title, the buttons, the ladies with
// their captions, and the particles.
class HomeScene : public SceneRoot {
  public:
    const char* className() const override { return "HomeScene"; }
    // Builds the screen; the root must already be owned by a shared pointer.
    void build();

  protected:
    // Clears the last visit's choices, starts the music, slides the ladies and the title in.
    void entered() override;
    // Empties the texture cache.
    void left() override;

  private:
    void addTitle();
    LayerPtr addSoundSwitch();
    void addFacebookButton(eng::Size soundSize);
    // The player's pictures ("My pictures"), right of the Facebook button.
    void addAlbumButton(eng::Size soundSize);
    // The ladies and their captions, in a layer not yet shown.
    LayerPtr buildLadies();
    void addLady(const LayerPtr& ladies, const Lady& lady);
    void addCaptions(const LayerPtr& ladies);
    void addMoreGames();
    // The grown-ups' small button in the lower left corner, opening the parents' panel
    // through the gate.
    void addParentsButton();
    // Shows or hides the Facebook and more-games buttons as the links choice says.
    void showLinks();
    // A switch of the parents' panel was turned.
    void parentsChanged(const std::string& key);
    void addSparkles();
    void addTapParticles();

    // A touch on lady `id`: the first shows her caption, a second chooses her.
    bool ladyTouched(int id, const std::string& voice, eng::Vec2 world);
    void burstAt(eng::Vec2 world);
    // Grows lady `id`'s caption and shrinks the others'.
    void showCaptionOf(int id);
    void slideIn();

    std::weak_ptr<Layer> ladies_, tapParticles_, facebook_, moreGames_;
    std::weak_ptr<ButtonLayer> sound_;
    std::weak_ptr<eng::Node> title_;
};

}  // namespace scene_home
