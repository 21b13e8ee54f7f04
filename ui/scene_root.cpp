#include "ui/scene_root.h"

#include "art/plain_sides.h"
#include "engine/bound.h"
#include "engine/director.h"
#include "engine/files.h"
#include "shell/screen.h"
#include "ui/backdrop.h"
#include "ui/popup_presenter.h"

std::shared_ptr<SceneRoot> SceneRoot::running() {
    auto scene = eng::Director::get().getRunningScene();
    if (!scene || scene->getChildrenCount() != 1) return nullptr;
    return std::dynamic_pointer_cast<SceneRoot>(scene->getChildren().front());
}

GameScenePtr SceneRoot::makeScene(const std::string& moduleName,
                                  const std::shared_ptr<SceneRoot>& root) {
    auto scene = GameScene::create(moduleName);
    if (root) {
        G::useStage(!root->laysOutLandscape());
        scene->canvas = G::canvasRect();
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
    G::useStage(!laysOutLandscape());
    Layer::onEnter();
    entered();
    // After entering: the scene has shown the background it opens on.
    if (!backdropDone_) refreshBackdrop();
}

namespace {
// The picture the scene is drawn on: the lowest in drawing order that covers the stage.
void findBackground(const eng::NodePtr& node, eng::Size stage, std::vector<int>& zs,
                    std::vector<int>& bestZs, eng::SpritePtr& best) {
    for (auto& c : node->getChildren()) {
        if (!c->isVisible()) continue;
        zs.push_back(c->getLocalZOrder());
        auto sprite = std::dynamic_pointer_cast<eng::Sprite>(c);
        eng::Size s = c->getContentSize();
        if (sprite && !sprite->assetPath().empty() &&
            s.width * c->getScaleX() >= stage.width * 0.95f &&
            s.height * c->getScaleY() >= stage.height * 0.95f && (!best || zs < bestZs)) {
            best = sprite;
            bestZs = zs;
        }
        findBackground(c, stage, zs, bestZs, best);
        zs.pop_back();
    }
}
}  // namespace

void SceneRoot::refreshBackdrop() {
    backdropDone_ = true;
    removeChildByTag(TAG_BACKDROP);
    eng::SpritePtr background;
    std::vector<int> zs, bestZs;
    findBackground(shared_from_this(), G::canvasSizeOr(), zs, bestZs, background);
    if (!background) return;
    // The background's box in the root's space.
    eng::Vec2 a = convertToNodeSpace(background->convertToWorldSpace({0, 0}));
    eng::Vec2 b = convertToNodeSpace(background->convertToWorldSpace(
        {background->getContentSize().width, background->getContentSize().height}));
    float w = b.x - a.x, h = b.y - a.y;
    if (w <= 1 || h <= 1) return;
    // A background with props that would look usable there, or that would repeat the scene,
    // has a plain picture for the frame around the canvas. The copies are as bright as the
    // background, so that no seam shows where the canvas ends.
    std::string picture = plain_sides::sideOf(background->assetPath());
    if (!eng::files::isFileExist(picture)) picture = background->assetPath();
    addChild(Backdrop::create(eng::Rect(a.x, a.y, w, h), background->assetPath(), picture),
             BACKDROP_Z, TAG_BACKDROP);
}

void SceneRoot::onExit() {
    Layer::onExit();
    left();
}

bool SceneRoot::dispatchTouch(eng::TouchPhase phase, eng::Vec2 world) {
    if (phase == eng::TouchPhase::Began && touchesBlocked_) return false;
    // Beside the canvas, and above and below it, the frame shows backdrop only: a touch that
    // begins there reaches nothing of the scene (a bench's other pages, a sidebar slid out),
    // only an open popup, whose dimming covers the whole frame.
    if (phase == eng::TouchPhase::Began &&
        !eng::Director::get().canvasRect().containsPoint(world) && !popupOpen())
        return false;
    return Layer::dispatchTouch(phase, world);
}

bool SceneRoot::popupOpen() const {
    for (auto& c : getChildren())
        if (c->getLocalZOrder() >= G::POPUP_PRIORITY && c->isVisible()) return true;
    return false;
}
