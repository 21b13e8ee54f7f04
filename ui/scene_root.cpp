#include "ui/scene_root.h"

#include "art/plain_sides.h"
#include "engine/bound.h"
#include "engine/director.h"
#include "engine/files.h"
#include "shell/screen.h"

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
        scene->view = G::stageView();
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
    auto scene = getParent();
    auto* engineScene = dynamic_cast<eng::Scene*>(scene);
    auto view = engineScene ? engineScene->view : std::nullopt;
    if (!view) return;
    eng::SpritePtr background;
    std::vector<int> zs, bestZs;
    findBackground(shared_from_this(), G::visibleSize, zs, bestZs, background);
    if (!background) return;
    // The background's box in the root's space.
    eng::Vec2 a = convertToNodeSpace(background->convertToWorldSpace({0, 0}));
    eng::Vec2 b = convertToNodeSpace(background->convertToWorldSpace(
        {background->getContentSize().width, background->getContentSize().height}));
    float w = b.x - a.x, h = b.y - a.y;
    if (w <= 1 || h <= 1) return;
    // A background with props that would look usable there has a plain picture for the sides.
    std::string picture = plain_sides::sideOf(background->assetPath());
    if (!eng::files::isFileExist(picture)) picture = background->assetPath();
    // Copies outwards until the frame's edge, dimmed, so that the scene's own part stands
    // out. They are not mirrored: backgrounds carry signs whose letters must read the right way.
    // They lie above the scene's pictures, which hide what waits beyond the stage's sides (a
    // bench's other pages, ladies before they slide in), and below its popups: all of them in
    // one holder, the root's one child of that tag.
    auto holder = eng::Node::create();
    addChild(holder, BACKDROP_Z, TAG_BACKDROP);
    for (int side : {-1, 1})
        for (int k = 1; side > 0 ? a.x + k * w < view->maxX() : a.x - (k - 1) * w > view->minX();
             ++k) {
            auto copy = eng::Sprite::create(picture);
            eng::Size cs = copy->getContentSize();
            if (cs.width <= 0 || cs.height <= 0) return;
            copy->setScaleXY(w / cs.width, h / cs.height);
            copy->setColor({195, 195, 195});
            copy->setPosition(a.x + side * k * w + w / 2, a.y + h / 2);
            holder->addChild(copy);
        }
}

void SceneRoot::onExit() {
    Layer::onExit();
    left();
}

bool SceneRoot::dispatchTouch(eng::TouchPhase phase, eng::Vec2 world) {
    if (phase == eng::TouchPhase::Began && touchesBlocked_) return false;
    return Layer::dispatchTouch(phase, world);
}
