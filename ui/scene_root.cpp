#include "ui/scene_root.h"

#include "engine/bound.h"
#include "shell/screen.h"

GameScenePtr SceneRoot::makeScene(const std::string& moduleName, const std::shared_ptr<SceneRoot>& root) {
    auto scene = GameScene::create(moduleName);
    if (root) {
        root->setContentSize(G::visibleSize);
        scene->addChild(root);
    }
    return scene;
}

eng::SpritePtr SceneRoot::addBackgroundPicture(const std::string& image) {
    auto picture = eng::Sprite::create(image);
    eng::Size s = picture->getContentSize();
    picture->setPosition(s.width / 2, s.height / 2);
    addChild(picture, 0);
    return picture;
}

void SceneRoot::blockTouches(double seconds) {
    if (blockTimer_) unschedule(blockTimer_);
    touchesBlocked_ = true;
    // The timer is the root's own: it dies with the root.
    auto self = std::static_pointer_cast<SceneRoot>(shared_from_this());
    blockTimer_ = scheduleOnce(eng::bound(self,
                                          [](SceneRoot& r) {
                                              r.touchesBlocked_ = false;
                                              r.blockTimer_ = 0;
                                          }),
                               seconds);
}

void SceneRoot::onEnter() {
    Layer::onEnter();
    entered();
}

void SceneRoot::onExit() {
    Layer::onExit();
    left();
}

bool SceneRoot::dispatchTouch(eng::TouchPhase phase, eng::Vec2 world) {
    if (phase == eng::TouchPhase::Began && touchesBlocked_) return false;
    return Layer::dispatchTouch(phase, world);
}
