#include "scenes/home/scene_home.h"

#include <algorithm>
#include <array>

#include "art/geometry.h"
#include "engine/audio.h"
#include "engine/bound.h"
#include "engine/particles.h"
#include "engine/texture.h"
#include "native/ads.h"
#include "native/parent_settings.h"
#include "native/settings.h"
#include "native/utils.h"
#include "popups/grownup_gate.h"
#include "popups/more_games_ui.h"
#include "popups/parents_panel.h"
#include "popups/picture_album.h"
#include "shell/common.h"
#include "shell/loadings/ZOR/scene_loading.h"
#include "ui/sprite_layer.h"

namespace scene_home {

// Indexed by id - 1, with at most one entry true: the lady whose name was spoken last. It lives
// outside the scene, so it survives leaving and returning to the home screen.
bool voicePlayed[4] = {false, false, false, false};

// One lady of the home screen.
struct Lady {
    const char* picture;
    int priority, z;
    float hitX, hitY;
    const char* caption;
    const char* voice;
    int id;
    double slideAt;
    float slide, back;  // signed: positive moves right
};

namespace {
// Stands until init() picks the picture for the device, so init() has to run before create().
std::string g_background = "home/i5.png";

// In the order the ladies layer asks them: the later of two equals is asked first.
const std::array<Lady, 4> kLadies = {{
    {"home/1-1.png", 10, 6, 1, 1, "home/1.png", "sfx/home/2 - Duvezez.mp3", 1, 1.0, 1380, -30},
    {"home/4-4.png", 3, 4, 0.3f, 0.8f, "home/4.png", "sfx/home/4 - Doduvu.mp3", 4, 0.5, -1340, 10},
    {"home/3-3.png", 2, 5, 1, 1, "home/3.png", "sfx/home/3 - Zivezud.mp3", 3, 1.5, -870, 10},
    {"home/2-2.png", 2, 5, 0.3f, 0.8f, "home/2.png", "sfx/home/5 - Deziv.mp3", 2, 0.2, 1100, -30},
}};

const char* kMusic = "sfx/bgs/1 - Home Map-chocolate shop.mp3";
const char* kClick = "sfx/common/menu-item-click.mp3";
const char* kSoundOn = "menu/14.png";
const char* kSoundOff = "menu/15.png";

float ladyScale() {
    return static_cast<float>(
        geometry::HOME_LADY_SHOWN_SCALE[static_cast<size_t>(G::deviceClassIndex())]);
}

eng::Vec2 restOf(int id) {
    // Ids count from 1 and the table from 0; only ids 1 to 4 are valid here, as nothing checks the
    // range.
    auto p = geometry::HOME_LADY_CENTER[static_cast<size_t>(id - 1)]
                                       [static_cast<size_t>(G::deviceClassIndex())];
    return eng::Vec2(static_cast<float>(p.x), static_cast<float>(p.y));
}

// Says lady `id`'s name unless hers was the voice heard last.
void sayName(int id, const std::string& voice) {
    if (voicePlayed[id - 1]) return;
    // Marks this lady and clears the other three, so her name is spoken again once another lady's
    // has been.
    for (int i = 0; i < 4; ++i) voicePlayed[i] = i == id - 1;
    eng::Audio::get().playEffect(voice);
}

void clearPlayState() {
    G::resetAllInstance();
    G::dressIndexInfo.resetDressRestoreHair(true);
    G::chocolateAttribute.clearUpChocolate();
    G::makeupReset = false;
}
}  // namespace

void init() {
    g_background = G::iOSValue<std::string>("home/i4.png", "home/i5.png", "home/ipad.png");
}

GameScenePtr create() {
    auto root = std::make_shared<HomeScene>();
    auto scene = SceneRoot::makeScene("scene_home", root);
    // Runs after make_shared because adding the ladies and the parents' button calls
    // shared_from_this(), which needs an owner.
    root->build();
    return scene;
}

// ---- building ----

void HomeScene::build() {
    // Laid out from the canvas's lower-left corner (the frame's own, unless the frame is taller
    // than the design).
    setPosition(G::canvasOriginOr());
    addBackgroundPicture(g_background);
    ButtonLayer::classDefaultTouchSound = kClick;
    addTitle();
    auto sound = addSoundSwitch();
    addFacebookButton(sound->getContentSize());
    addAlbumButton(sound->getContentSize());
    auto ladies = buildLadies();
    addMoreGames();
    addParentsButton();
    showLinks();
    ButtonLayer::classDefaultTouchSound.reset();

    addChild(ladies, 3, TAG_LADIES);
    addToTouchResponders(ladies);
    enableTouchDispatching(true);
    enableKeypadHandling(true);
    addSparkles();
    addTapParticles();
}

void HomeScene::addTitle() {
    auto tc = geometry::HOME_TITLE_CENTER[static_cast<size_t>(G::deviceClassIndex())];
    // The title starts above the screen: its slide is 60 left and 1060 down, then 50 up.
    auto title = SpriteLayer::create("home/title.png");
    title->setScale(G::iOSValue2(0.85f, 1.0f));
    // These offsets and the moves in slideIn() must cancel out: 60 - 60 across, and 1010 - 1060 +
    // 50 down. Change one and the other has to follow.
    title->setPosition(static_cast<float>(tc.x) + 60, static_cast<float>(tc.y) + 1010);
    // Under the ladies layer, so that every caption shows in front of it; the ladies stand
    // clear of it.
    addChild(title, 2, TAG_TITLE);
    title_ = title;
}

LayerPtr HomeScene::addSoundSwitch() {
    auto sound = ButtonLayer::create(G::isSoundMute ? kSoundOff : kSoundOn);
    eng::Size bs = sound->getContentSize();
    sound->setPosition(16 + bs.width / 2, G::canvasSizeOr().height - 16 - bs.height / 2);
    sound->minClickInterval = 0.5;
    sound->clickHandler = [](ButtonLayer* b) {
        G::soundMute(!G::isSoundMute);
        b->setStateSprite(G::isSoundMute ? kSoundOff : kSoundOn, ButtonState::normal);
    };
    addChild(sound, 11, TAG_SOUND);
    sound_ = sound;
    sound->setTouchPriority(1);
    addToTouchResponders(sound);
    return sound;
}

// Right of the sound switch, and as far from the top.
void HomeScene::addFacebookButton(eng::Size soundSize) {
    auto facebook = ButtonLayer::create("menu/facebook.png");
    eng::Size fs = facebook->getContentSize();
    facebook->setPosition(32 + soundSize.width + fs.width / 2,
                          G::canvasSizeOr().height - 16 - fs.height / 2);
    facebook->minClickInterval = 0.5;
    std::weak_ptr<ButtonLayer> weakFacebook = facebook;
    facebook->clickHandler = [weakFacebook](ButtonLayer*) {
        grownup_gate::ask("the Facebook page", [weakFacebook] {
            if (auto b = weakFacebook.lock())
                b->scheduleOnce(
                    [] {
                        native::Utils::sharedUtils().openURL(native::settings::get(
                            "facebook.url", "https://www.facebook.com/sugarwhirl.chocolateshop"));
                    },
                    0.2);
        });
    };
    addChild(facebook, 11, TAG_FACEBOOK);
    facebook_ = facebook;
    facebook->setTouchPriority(1);
    addToTouchResponders(facebook);
}

// Where a third button of the top row would be, whether the Facebook button shows or not.
void HomeScene::addAlbumButton(eng::Size soundSize) {
    auto album = picture_album::createButton();
    eng::Size as = album->getContentSize();
    float facebookWidth = eng::Sprite::create("menu/facebook.png")->getContentSize().width;
    album->setPosition(48 + soundSize.width + facebookWidth + as.width / 2,
                       G::canvasSizeOr().height - 16 - as.height / 2);
    addChild(album, 11, TAG_ALBUM);
    album->setTouchPriority(1);
    addToTouchResponders(album);
}

LayerPtr HomeScene::buildLadies() {
    auto ladies = Layer::create();
    ladies->setAnchorPoint({0, 0});
    ladies->setPosition(0, 0);
    ladies_ = ladies;
    for (const Lady& l : kLadies) addLady(ladies, l);
    addCaptions(ladies);
    return ladies;
}

// The lady waits outside her rest for her slide in; only her visible pixels take touches.
void HomeScene::addLady(const LayerPtr& ladies, const Lady& l) {
    auto lady = SpriteLayer::create(l.picture);
    eng::Vec2 rest = restOf(l.id);
    // The start is the rest minus both moves, so that slideIn() ends exactly at the rest. Lady 1,
    // with 1380 and -30, starts 1350 to the left, runs 30 past and comes back; lady 4, with -1340
    // and 10, starts 1330 to the right.
    lady->setPosition(rest.x - l.slide - l.back, rest.y);
    lady->setScale(ladyScale());
    lady->touchHitScaleX = l.hitX;
    lady->touchHitScaleY = l.hitY;
    lady->touchThroughTransparentStrict = true;
    auto self = std::static_pointer_cast<HomeScene>(shared_from_this());
    lady->touchBeganHandler = eng::bound(
        self, [id = l.id, voice = std::string(l.voice)](HomeScene& r, Layer*, eng::Vec2 world) {
            return r.ladyTouched(id, voice, world);
        });
    ladies->addChild(lady, l.z, TAG_LADY + l.id);
    lady->setTouchPriority(l.priority);
    ladies->addToTouchResponders(lady);
}

// Each caption just above its lady's hair and wholly on the screen, hidden at scale 0.
void HomeScene::addCaptions(const LayerPtr& ladies) {
    float width = G::canvasSizeOr().width;
    for (const Lady& l : kLadies) {
        auto caption = eng::Sprite::create(l.caption);
        eng::Vec2 rest = restOf(l.id);
        eng::Size cs = caption->getContentSize();
        float x = std::clamp(rest.x, cs.width / 2, std::max(cs.width / 2, width - cs.width / 2));
        float hair = rest.y + static_cast<float>(geometry::HOME_LADY_HAIR_TOP) * ladyScale();
        caption->setPosition(x, hair + cs.height * 0.4f);
        caption->setScale(0);
        ladies->addChild(caption, 11, TAG_CAPTION + l.id);
    }
}

void HomeScene::addMoreGames() {
    if (!MoreGamesUI::hasCatalogue()) return;
    auto more = MoreGamesUI::createButton(G::moreGamesData, false);
    eng::Size ms = more->getContentSize();
    more->setAnchorPoint({0, 0});
    more->setPosition(G::canvasSizeOr().width - 16 - ms.width,
                      G::canvasSizeOr().height - 16 - ms.height);
    addChild(more, 11, TAG_MORE_GAMES);
    moreGames_ = more;
    more->setTouchPriority(10);
    addToTouchResponders(more);
}

// In the top row, left of the more-games button's place (shown or not): clear of every lady,
// whose feet reach the screen's foot on the short phone.
void HomeScene::addParentsButton() {
    auto parents = ButtonLayer::create("parents/corner.png");
    eng::Size ps = parents->getContentSize();
    eng::Size more = eng::Sprite::create(MoreGamesUI::BUTTON_IMAGE)->getContentSize();
    parents->setPosition(G::canvasSizeOr().width - 16 - more.width - 24 - ps.width / 2,
                         G::canvasSizeOr().height - 16 - more.height / 2);
    parents->minClickInterval = 0.5;
    auto self = std::static_pointer_cast<HomeScene>(shared_from_this());
    parents->clickHandler = eng::bound(self, [](HomeScene& r, ButtonLayer*) {
        auto root = std::static_pointer_cast<HomeScene>(r.shared_from_this());
        parents_panel::open(root, eng::bound(root, [](HomeScene& h, const std::string& key) {
                                h.parentsChanged(key);
                            }));
    });
    addChild(parents, 11, TAG_PARENTS);
    parents->setTouchPriority(1);
    addToTouchResponders(parents);
}

void HomeScene::showLinks() {
    bool shown = !native::parent_settings::current().linksNever;
    for (auto& w : {facebook_, moreGames_})
        if (auto b = w.lock()) {
            // Visibility and touch are switched together, so a hidden link cannot be tapped. It
            // runs once from build() and again whenever the "links" setting changes.
            b->setVisible(shown);
            b->isTouchEnabled = shown;
        }
}

void HomeScene::parentsChanged(const std::string& key) {
    if (key == "links") showLinks();
    // Either key can alter whether the sound counts as muted, so the picture is read again from
    // G::isSoundMute, as in the switch's own handler.
    if (key == "music" || key == "effects")
        if (auto s = sound_.lock())
            s->setStateSprite(G::isSoundMute ? kSoundOff : kSoundOn, ButtonState::normal);
}

void HomeScene::addSparkles() {
    auto sparkles = eng::Node::create();
    sparkles->setPosition(G::canvasSizeOr().width / 2, G::canvasSizeOr().height * 0.78f);
    for (const char* p : {"particles/starlight.plist", "particles/littlestar.plist"})
        sparkles->addChild(eng::ParticleSystem::create(p));
    addChild(sparkles, 118, TAG_SPARKLES);
}

// The bubbles that burst where a lady is touched, stopped until then.
void HomeScene::addTapParticles() {
    auto tapParticles = Layer::create();
    tapParticles->setContentSize(eng::Size(0, 0));
    for (const char* p : {"particles/blue-bubble.plist", "particles/pink-bubble.plist",
                          "particles/green-bubble.plist", "particles/purple-bubble.plist"}) {
        auto ps = eng::ParticleSystem::create(p);
        // Relative to the layer, which burstAt() moves to the touched point, so the bubbles rise
        // from 30 below it.
        ps->setPosition(0, -30);
        ps->stopSystem();
        tapParticles->addChild(ps);
    }
    addChild(tapParticles, 130, TAG_TAP_PARTICLES);
    tapParticles_ = tapParticles;
}

// ---- touches ----

bool HomeScene::ladyTouched(int id, const std::string& voice, eng::Vec2 world) {
    auto ladies = ladies_.lock();
    // Still reports the touch as taken.
    if (!ladies) return true;
    burstAt(world);
    auto caption = ladies->getChildByTag(TAG_CAPTION + id);
    auto self = std::static_pointer_cast<HomeScene>(shared_from_this());
    // The caption starts to grow 0.2 seconds after the first touch, so a second touch within that
    // time still counts as a first one. Once the scale has left 0 a touch travels on, and so does
    // one on a lady without a caption.
    if (caption && caption->getScale() == 0) {
        ladies->scheduleOnce(eng::bound(self, [id](HomeScene& r) { r.showCaptionOf(id); }), 0.2);
    } else {
        // Set before the change of scene, since the rooms after it read the chosen lady from here.
        G::characterId = id;
        scene_loading::goTo(scene_registry::Place::Map, scene_loading::AD_KEY_CROSS_PROMOTE);
    }
    // Runs for both kinds of touch; on the second one sayName() stays silent if her name was the
    // last spoken. The voice is copied because the parameter is a reference that may be gone in
    // half a second.
    scheduleOnce([id, voice] { sayName(id, voice); }, 0.5);
    return true;
}

void HomeScene::burstAt(eng::Vec2 world) {
    auto tapParticles = tapParticles_.lock();
    if (!tapParticles) return;
    // The burst layer is a child of this scene, so the touched point is first converted from world
    // to scene coordinates.
    tapParticles->setPosition(convertToNodeSpace(world));
    // Restarts the four systems that addTapParticles() left stopped, cutting short a burst still
    // running.
    for (auto& c : tapParticles->getChildren())
        if (auto ps = std::dynamic_pointer_cast<eng::ParticleSystem>(c)) ps->resetSystem();
}

void HomeScene::showCaptionOf(int id) {
    auto ladies = ladies_.lock();
    if (!ladies) return;
    for (int other = 1; other <= 4; ++other)
        if (auto c = ladies->getChildByTag(TAG_CAPTION + other))
            c->runAction(eng::ScaleTo(0.3, other == id ? 1.0f : 0.0f));
}

// ---- entering and leaving ----

void HomeScene::entered() {
    // Coming back home ends the play in progress: the dress record, the chocolate and the makeup
    // reset flag are cleared before a lady is picked.
    clearPlayState();
    auto& audio = eng::Audio::get();
    audio.stopMusic(true);
    audio.playMusic(kMusic, true);
    scheduleOnce(
        [] {
            // Other effects are stopped first, so that a lady's name spoken early does not run
            // into this clip.
            eng::Audio::get().stopAllEffects();
            eng::Audio::get().playEffect("sfx/home/1 - Sugarwhirl.mp3");
        },
        2.3);
    // The manager can be null, so both uses check it.
    if (auto* ads = native::AdsPopupManager::sharedManager()) ads->hideBannerAd();
    slideIn();
    // The flag is cleared below, so later visits skip the news until something sets it again.
    if (G::isHomeInit) {
        scheduleOnce(
            [] {
                if (auto* ads = native::AdsPopupManager::sharedManager()) ads->showNewsBlast();
            },
            1.5);
        G::isHomeInit = false;
    }
}

// Each lady slides past her rest and back, at her own time; then the title comes down.
void HomeScene::slideIn() {
    if (auto ladies = ladies_.lock()) {
        for (const Lady& l : kLadies) {
            auto lady = ladies->getChildByTag(TAG_LADY + l.id);
            if (!lady) continue;
            lady->runAction(
                eng::Sequence({eng::DelayTime(l.slideAt), eng::MoveBy(0.5, {l.slide, 0}),
                               eng::MoveBy(0.2, {l.back, 0})}));
        }
    }
    if (auto t = title_.lock())
        t->runAction(eng::Sequence(
            {eng::DelayTime(1.7), eng::MoveBy(0.5, {-60, -1060}), eng::MoveBy(0.2, {0, 50})}));
}

void HomeScene::left() {
    // Drops the whole texture cache, not just this room's pictures, so the next room loads its own
    // anew.
    eng::TextureCache::get().removeAllTextures();
}

}  // namespace scene_home
