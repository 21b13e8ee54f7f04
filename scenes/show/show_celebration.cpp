#include "scenes/show/show_celebration.h"

#include <algorithm>
#include <cmath>

#include "art/geometry.h"
#include "engine/action.h"
#include "engine/audio.h"
#include "engine/bound.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "engine/render_texture.h"
#include "engine/widgets.h"
#include "scenes/show/scene_show.h"
#include "scenes/show/show_lights.h"
#include "shell/common.h"
#include "ui/camera_move.h"
#include "ui/popup_presenter.h"

namespace show_celebration {
namespace {

using eng::Vec2;

// The lights: down smoothly by DIM_IN, up again from DIM_OUT_AT over DIM_OUT. The pool of light
// sweeps in from the stage's left from SWEEP_FROM and finds her at FOUND_AT.
constexpr double DIM_IN = 0.6, SWEEP_FROM = 0.15, DIM_OUT_AT = 2.2, DIM_OUT = 0.6;
// The camera: in on her face while the light finds her, ZOOM times as large at FOUND_AT, back
// out with the lights, at rest by CAMERA_OUT_AT + CAMERA_OUT.
constexpr double CAMERA_OUT_AT = 2.2, CAMERA_OUT = 0.6;
constexpr float ZOOM = 2.3f;
// Where her face is brought: the canvas's middle across, this far up it.
constexpr float FACE_UP = 0.6f;
// The pool's half-axes at rest, as shares of her width and height, and its centre this far up
// her. With the camera in it grows as the root of the zoom: tighter on her than she grows.
constexpr float POOL_ACROSS = 0.38f, POOL_UP = 0.44f, POOL_AT = 0.56f;

// Her hop: two small jumps from FOUND_AT, then a twirl with a little lift; she lands where she
// stood, at her own size, by FOUND_AT + HOP_LENGTH + TWIRL.
constexpr double HOP_LENGTH = 0.8, TWIRL = 0.4;
constexpr float HOP_HEIGHT = 24, TWIRL_LIFT = 10;

// Children of the celebration: the dimming under the confetti.
constexpr int Z_DIMMING = 0, Z_CONFETTI = 2, Z_TWINKLES = 3;

float smooth(double u) {
    u = std::clamp(u, 0.0, 1.0);
    return static_cast<float>(u * u * (3 - 2 * u));
}

std::shared_ptr<scene_show::ShowScene> selfOf(scene_show::ShowScene& s) {
    return std::static_pointer_cast<scene_show::ShowScene>(s.shared_from_this());
}

// One celebration, over the whole frame: the dimming and the confetti (its own children, laid
// over the frame wherever the camera is), the camera on the show's root, the pool of light
// following her, and her hop, timed from its start.
class Celebration : public eng::Node {
  public:
    const char* className() const override { return "Celebration"; }

    std::weak_ptr<scene_show::ShowScene> show;
    std::weak_ptr<SpriteLayer> lady;
    std::weak_ptr<Layer> stage;
    std::optional<CameraMove> camera;
    // Her face at rest (world) and where the camera brings it; once a finger has touched the
    // screen the camera stays at rest.
    Vec2 faceAt, faceTo;
    bool cameraReleased = false;
    std::optional<show_lights::Dimming> dimming;
    std::optional<show_lights::Confetti> confetti;
    double startedAt = 0;
    Vec2 lightFrom;               // where the pool sets off (the stage's space)
    Vec2 light;                   // where it is now (the stage's space)
    Vec2 poolAxes;                // its half-axes at rest (world)
    std::optional<Vec2> stoodAt;  // where she stood when her hop began
    float restScaleX = 1, restScaleY = 1;

    // Her middle at `up` of her height, in the stage layer's space (where she stood while she
    // hops).
    std::optional<Vec2> ladyPoint(float up) const {
        auto l = lady.lock();
        auto s = stage.lock();
        if (!l || !s || !l->getParent()) return std::nullopt;
        Vec2 at = l->getActionByTag(ACTION_HOP) && stoodAt ? *stoodAt : l->getPosition();
        eng::Size size = l->getContentSize();
        return at + Vec2(0, (up - 0.5f) * size.height * std::fabs(restScaleY));
    }
    float ladyScale() const {
        auto l = lady.lock();
        return l ? std::fabs(l->getScaleX()) : 1.0f;
    }

    void follow(double t);
    void lightFindsHer();
    // The camera back at rest for good; her twirl undone (she keeps hopping).
    void releaseCamera();
    void undoPose();
    // Everything of the celebration off the show: the camera at rest, she where she stood.
    void finish();
    void showHerWhole(bool on);
};

void Celebration::follow(double t) {
    auto s = stage.lock();
    auto root = show.lock();
    if (!s || !root) return;
    auto& director = eng::Director::get();
    // A popup put up without a touch (the back key's question) finds the camera at rest.
    if (!cameraReleased)
        for (auto& n : root->getChildren())
            if (n->getLocalZOrder() >= G::POPUP_PRIORITY && n.get() != this &&
                n->getTag() != TAG_FLASH && n->getTag() != TAG_FLASH_STILL) {
                releaseCamera();
                break;
            }
    // The camera: in while the light finds her, out with the lights.
    if (camera && !cameraReleased) {
        float in =
            t < CAMERA_OUT_AT ? smooth(t / FOUND_AT) : 1 - smooth((t - CAMERA_OUT_AT) / CAMERA_OUT);
        if (in <= 0)
            camera->rest();
        else
            camera->set(1 + (ZOOM - 1) * in, faceAt, faceAt + (faceTo - faceAt) * in);
    }
    // While the camera is in, she is drawn whole, over the bands above and below a tall frame's
    // canvas too, as the frame's own edge would cut her: not cut at the canvas's edge with the
    // stage going on beyond it. At rest she stands inside the canvas.
    showHerWhole(camera && !cameraReleased && camera->zoom() > 1.0f);
    // The pool sweeps in from the stage's left to her, easing as it arrives.
    if (auto middle = ladyPoint(POOL_AT)) {
        double u = std::clamp((t - SWEEP_FROM) / (FOUND_AT - SWEEP_FROM), 0.0, 1.0);
        float eased = static_cast<float>(1 - (1 - u) * (1 - u) * (1 - u));
        light = lightFrom + (*middle - lightFrom) * eased;
    }
    float strength = t < DIM_OUT_AT ? smooth(t / DIM_IN) : 1 - smooth((t - DIM_OUT_AT) / DIM_OUT);
    // Under the camera's flash the frame as it was holds the lights as they were.
    if (root->getChildByTag(TAG_FLASH_STILL)) strength = 0;
    if (dimming) {
        float zoom = camera ? std::sqrt(camera->zoom()) : 1;
        dimming->place(director.viewRect(), s->convertToWorldSpace(light), poolAxes * zoom,
                       strength);
    }
    if (confetti) confetti->keepInView(director.viewRect());
}

// The crowd cheers, twinkles about her, and she hops unless a finger holds her.
void Celebration::lightFindsHer() {
    eng::Audio::get().playEffect(CHEER);
    confetti.emplace(*this, eng::Director::get().viewRect(), Z_CONFETTI);
    auto middle = ladyPoint(0.5f);
    auto l = lady.lock();
    auto s = stage.lock();
    if (!middle || !l || !s) return;
    auto twinkles = eng::ParticleSystem::create("particles/cheer-sparkle.plist");
    twinkles->setPosition(convertToNodeSpace(s->convertToWorldSpace(*middle)));
    addChild(twinkles, Z_TWINKLES);
    if (l->touchHasBegan) return;
    stoodAt = l->getPosition();
    const float k = ladyScale(), sx = restScaleX, sy = restScaleY;
    // A full turn about her middle upright: her width shrinks, shows her mirrored and comes
    // back, never quite nothing (a figure of no width has nothing to hit or draw).
    auto twirl = eng::Tween(TWIRL, [sx, sy](eng::Node* n, float u) {
        float c = std::cos(6.2831853f * u);
        if (std::fabs(c) < 0.04f) c = c < 0 ? -0.04f : 0.04f;
        n->setScaleXY(sx * c, sy);
    });
    std::weak_ptr<SpriteLayer> weak = l;
    Vec2 stood = *stoodAt;
    auto hop = eng::Sequence(
        {eng::JumpBy(HOP_LENGTH, Vec2(0, 0), HOP_HEIGHT * k, 2),
         eng::Spawn({eng::EaseInOut(twirl), eng::JumpBy(TWIRL, Vec2(0, 0), TWIRL_LIFT * k, 1)}),
         eng::CallFunc([weak, stood, sx, sy] {
             if (auto me = weak.lock()) {
                 me->setScaleXY(sx, sy);
                 me->setPosition(stood);
             }
         })});
    hop->setTag(ACTION_HOP);
    l->runAction(hop);
}

void Celebration::releaseCamera() {
    cameraReleased = true;
    if (camera) camera->rest();
    showHerWhole(false);
}

void Celebration::showHerWhole(bool on) {
    if (auto l = lady.lock(); l && l->drawnAsBackdrop() != on) l->setDrawnAsBackdrop(on);
}

void Celebration::undoPose() {
    if (auto l = lady.lock(); l && (l->getScaleX() != restScaleX || l->getScaleY() != restScaleY))
        l->setScaleXY(restScaleX, restScaleY);
}

void Celebration::finish() {
    if (auto l = lady.lock(); l && l->getActionByTag(ACTION_HOP)) {
        l->stopActionByTag(ACTION_HOP);
        if (stoodAt) l->setPosition(*stoodAt);
    }
    undoPose();
    releaseCamera();
    removeFromParent();
}

std::shared_ptr<Celebration> celebrationOf(const scene_show::ShowScene& show) {
    return std::dynamic_pointer_cast<Celebration>(show.getChildByTag(TAG_CELEBRATION));
}

}  // namespace

void attach(scene_show::ShowScene& show) {
    // The camera holds the frame under its flash: the room for it is made ready beforehand.
    eng::Director::get().prepareLastFrame(show.shared_from_this());
    if (auto l = show.lady.lock()) {
        // Taken by a finger, she stops hopping and follows it from where she is, at her own
        // size.
        auto own = l->touchBeganHandler;
        std::weak_ptr<scene_show::ShowScene> weak = selfOf(show);
        l->touchBeganHandler = [own, weak](Layer* lady, Vec2 world) {
            lady->stopActionByTag(ACTION_HOP);
            if (auto s = weak.lock())
                if (auto c = celebrationOf(*s)) c->undoPose();
            return own ? own(lady, world) : true;
        };
    }
    if (auto menu = show.menu.lock()) {
        auto own = menu->onScreenshot;
        menu->onScreenshot = eng::bound(selfOf(show), [own](scene_show::ShowScene& s) {
            // The picture shows the stage as it stands, the camera at rest and she at her own
            // size; the lights lie over the frame, not on the stage.
            auto c = celebrationOf(s);
            std::optional<Vec2> scale;
            auto l = s.lady.lock();
            if (c) {
                if (c->camera) c->camera->rest();
                if (l) scale = Vec2(l->getScaleX(), l->getScaleY());
                c->undoPose();
            }
            if (own) own();
            if (c) {
                if (l && scale) l->setScaleXY(scale->x, scale->y);
                c->follow(eng::Director::get().gameTime() - c->startedAt);
            }
            flash(s);
        });
    }
}

eng::Vec2 touchAt(scene_show::ShowScene& show, eng::TouchPhase phase, eng::Vec2 world) {
    if (phase == eng::TouchPhase::Began) {
        show.touchShift = {};
        if (auto c = celebrationOf(show)) {
            if (c->camera && !c->camera->atRest())
                show.touchShift = c->camera->atRestOf(world) - world;
            c->releaseCamera();
            c->undoPose();
        }
    }
    Vec2 at = world + show.touchShift;
    if (phase == eng::TouchPhase::Ended || phase == eng::TouchPhase::Cancelled)
        show.touchShift = {};
    return at;
}

void celebrate(scene_show::ShowScene& show) {
    if (auto old = celebrationOf(show)) old->finish();
    auto stage = show.stageLayer.lock();
    auto l = show.lady.lock();
    if (!stage) return;
    auto c = std::make_shared<Celebration>();
    c->show = selfOf(show);
    c->lady = show.lady;
    c->stage = stage;
    c->startedAt = eng::Director::get().gameTime();
    if (l) {
        c->restScaleX = l->getScaleX();
        c->restScaleY = l->getScaleY();
    }
    eng::Size cs = G::canvasSizeOr();
    Vec2 origin = G::canvasOriginOr();
    const eng::Rect view = eng::Director::get().viewRect();
    auto middle = c->ladyPoint(POOL_AT);
    // The camera on the show's root, in on her face.
    if (l) {
        c->camera.emplace(selfOf(show));
        const geometry::Point head = geometry::faceToFigure(geometry::FACE_HEAD_CENTER);
        c->faceAt =
            l->convertToWorldSpace(Vec2(static_cast<float>(head.x), static_cast<float>(head.y)));
        // The canvas, zoomed about her face, still covers the canvas: her face goes to the
        // canvas's middle as far as that allows.
        Vec2 lo = show.convertToWorldSpace(origin),
             hi = show.convertToWorldSpace(origin + Vec2(cs.width, cs.height));
        auto fit = [](float want, float f, float a, float b) {
            float from = b - ZOOM * (b - f), to = a + ZOOM * (f - a);
            return from <= to ? std::clamp(want, from, to) : want;
        };
        c->faceTo = {fit((lo.x + hi.x) / 2, c->faceAt.x, lo.x, hi.x),
                     fit(lo.y + (hi.y - lo.y) * FACE_UP, c->faceAt.y, lo.y, hi.y)};
        eng::Size ls = l->getContentSize();
        float k = std::fabs(c->restScaleX) * show.nodeToWorldTransform().a;
        c->poolAxes = {ls.width * k * POOL_ACROSS, ls.height * k * POOL_UP};
    } else {
        c->poolAxes = {cs.width * 0.3f, cs.height * 0.3f};
    }
    c->dimming.emplace(c->poolAxes, view.size);
    // Over the whole frame, the backdrop around the canvas too.
    c->dimming->sprite()->setDrawnAsBackdrop(true);
    c->addChild(c->dimming->sprite(), Z_DIMMING, TAG_DIMMING);
    // The pool sets off from the stage's left, at her height.
    c->lightFrom = Vec2(origin.x + cs.width * 0.12f, middle ? middle->y : origin.y + cs.height / 2);
    c->light = c->lightFrom;
    show.addChild(c, Z_CELEBRATION, TAG_CELEBRATION);
    c->follow(0);
    std::weak_ptr<Celebration> weak = c;
    c->schedule(
        [weak] {
            if (auto self = weak.lock())
                self->follow(eng::Director::get().gameTime() - self->startedAt);
        },
        0);
    c->scheduleOnce(
        [weak] {
            if (auto self = weak.lock()) self->lightFindsHer();
        },
        FOUND_AT);
    c->scheduleOnce(
        [weak] {
            if (auto self = weak.lock()) self->finish();
        },
        LENGTH);
}

bool running(const scene_show::ShowScene& show) {
    return celebrationOf(show) != nullptr;
}

int stageDarkness(const scene_show::ShowScene& show) {
    auto c = celebrationOf(show);
    if (!c || !c->dimming || !c->dimming->sprite()->isVisible()) return 0;
    const int dark = (show_lights::DARK.r + show_lights::DARK.g + show_lights::DARK.b) / 3;
    return static_cast<int>(
        std::lround(c->dimming->strength() * show_lights::DARK_ALPHA / 255.0 * (255 - dark)));
}

std::optional<eng::Vec2> spotlightAt(const scene_show::ShowScene& show) {
    auto c = celebrationOf(show);
    auto s = c ? c->stage.lock() : nullptr;
    if (!s || !c->dimming || !c->dimming->sprite()->isVisible()) return std::nullopt;
    // Where it lies on the stage, whatever the camera does to the root.
    if (s->getParent() == &show) return s->nodeToParentTransform().apply(c->light);
    return show.convertToNodeSpace(s->convertToWorldSpace(c->light));
}

eng::Rect ladyFace(const scene_show::ShowScene& show) {
    auto l = show.lady.lock();
    if (!l) return {};
    const double y = geometry::FACE_HEAD_CENTER.y, half = geometry::FACE_HALF_WIDTH;
    Vec2 pts[4];
    int i = 0;
    for (double dx : {-half, half})
        for (double dy : {-half, half}) {
            auto p = geometry::faceToFigure({geometry::FACE_HEAD_CENTER.x + dx, y + dy});
            pts[i++] =
                l->convertToWorldSpace(Vec2(static_cast<float>(p.x), static_cast<float>(p.y)));
        }
    return eng::boundsOf(pts, 4);
}

void flash(scene_show::ShowScene& show) {
    show.removeChildByTag(TAG_FLASH);
    show.removeChildByTag(TAG_FLASH_STILL);
    // Under the white, the frame as it was, held while the white is strong, as a camera's
    // flash holds the moment: nothing beneath it is drawn again meanwhile (a frame as large
    // as the tablet's costs too much to draw under a fading flash), and the show goes on
    // beneath once the white has faded to a quarter.
    auto& director = eng::Director::get();
    if (eng::TexturePtr frame = director.lastFrame()) {
        const eng::Rect view = director.viewRect();
        auto still = eng::Sprite::createWithTexture(frame);
        still->setAnchorPoint({0, 0});
        still->setScaleX(view.size.width / static_cast<float>(frame->width()));
        still->setScaleY(view.size.height / static_cast<float>(frame->height()));
        still->setPosition(show.convertToNodeSpace(view.origin));
        still->setDrawnAsBackdrop(true);
        show.addChild(still, G::POPUP_PRIORITY - 1, TAG_FLASH_STILL);
        director.lookForCovers();
        std::weak_ptr<eng::Sprite> weakStill = still;
        still->runAction(
            eng::Sequence({eng::DelayTime(FLASH_LENGTH * 0.75), eng::CallFunc([weakStill] {
                               if (auto s = weakStill.lock()) s->removeFromParent();
                           })}));
    }
    // Over the whole frame, whatever its shape: the sides and bands around the canvas too.
    const eng::Rect view = director.viewRect();
    Vec2 lo = show.convertToNodeSpace(view.origin),
         hi = show.convertToNodeSpace(Vec2(view.maxX(), view.maxY()));
    auto white = eng::ColorLayer::create({255, 255, 255, 255}, std::fabs(hi.x - lo.x) + 2,
                                         std::fabs(hi.y - lo.y) + 2);
    white->setPosition(Vec2(std::min(lo.x, hi.x) - 1, std::min(lo.y, hi.y) - 1));
    white->setDrawnAsBackdrop(true);
    show.addChild(white, G::POPUP_PRIORITY + 10, TAG_FLASH);
    std::weak_ptr<eng::ColorLayer> weak = white;
    white->runAction(eng::Sequence({eng::FadeOut(FLASH_LENGTH), eng::CallFunc([weak] {
                                        if (auto w = weak.lock()) w->removeFromParent();
                                    })}));
    eng::Audio::get().playEffect(SHUTTER);
}

}  // namespace show_celebration
