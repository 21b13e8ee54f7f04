#include "scenes/map/town_life.h"

#include <cmath>

#include "art/geometry.h"
#include "engine/action.h"
#include "ui/sprite_layer.h"

namespace scene_map {
namespace {

using Kind = geometry::MapOrnamentKind;

const char* pictureOf(Kind k) {
    switch (k) {
        case Kind::Puff:
            return "map/idle/puff.png";
        case Kind::Flag:
            return "map/idle/flag.png";
        default:
            return "map/idle/star.png";
    }
}

// One beat: an ornament of geometry::MAP_ORNAMENTS moves, or (ornament -1) a house wobbles.
struct Beat {
    int ornament, wobblePlace;
};
constexpr Beat kBeats[] = {
    {0, -1},  // the kitchen's chimney puffs
    {1, -1},  // the boutique's flag waves
    {-1, 1},  // the makeup house wobbles
    {2, -1},  // steam from the spa
    {3, -1},  // the competition's flag
    {4, -1},  // a star over the street's stage
    {-1, 4},  // the chocolate shop wobbles
    {5, -1},  // a star on the competition's trophy
};

eng::IntervalPtr tagged(eng::IntervalPtr a) {
    a->setTag(TAG_IDLE_MOTION);
    return a;
}

eng::IntervalPtr hide() {
    return eng::Tween(0, [](eng::Node* n, float) { n->setVisible(false); });
}

}  // namespace

void TownLife::build(const std::vector<std::shared_ptr<SpriteLayer>>& pictures) {
    pictures_.assign(pictures.begin(), pictures.end());
    for (const geometry::MapOrnament& g : geometry::MAP_ORNAMENTS) {
        const auto place = static_cast<size_t>(g.place);
        if (place >= pictures.size() || !pictures[place]) continue;
        Ornament o{g.place,
                   static_cast<int>(g.kind),
                   eng::Vec2(static_cast<float>(g.at.x), static_cast<float>(g.at.y)),
                   {}};
        const int count = g.kind == Kind::Puff ? 2 : 1;
        for (int i = 0; i < count; ++i) {
            auto s = eng::Sprite::create(pictureOf(g.kind));
            s->setAnchorPoint(g.kind == Kind::Puff   ? eng::Vec2(0.5f, 0)
                              : g.kind == Kind::Flag ? eng::Vec2(0, 1)
                                                     : eng::Vec2(0.5f, 0.5f));
            pictures[place]->addChild(s, 1);
            o.sprites.push_back(s);
        }
        restOrnament(o);
        ornaments_.push_back(std::move(o));
    }
}

void TownLife::restOrnament(Ornament& o) {
    for (const eng::SpritePtr& s : o.sprites) {
        s->stopActionByTag(TAG_IDLE_MOTION);
        s->setPosition(o.at);
        s->setRotation(0);
        s->setScale(1);
        s->setOpacity(255);
        // The flag always flies; puffs and stars show only while they move.
        s->setVisible(static_cast<Kind>(o.kind) == Kind::Flag);
    }
}

void TownLife::rest() {
    for (Ornament& o : ornaments_) restOrnament(o);
    for (auto& p : pictures_)
        if (auto picture = p.lock()) {
            picture->stopActionByTag(TAG_IDLE_MOTION);
            picture->setRotation(0);
        }
    quiet_ = 1;
}

void TownLife::beat() {
    if (quiet_ > 0) {
        --quiet_;
        return;
    }
    const Beat& b = kBeats[next_];
    next_ = (next_ + 1) % std::size(kBeats);
    if (b.ornament >= 0) {
        for (Ornament& o : ornaments_)
            if (o.place == geometry::MAP_ORNAMENTS[static_cast<size_t>(b.ornament)].place &&
                o.kind == static_cast<int>(
                              geometry::MAP_ORNAMENTS[static_cast<size_t>(b.ornament)].kind)) {
                move(o);
                break;
            }
    } else {
        wobble(b.wobblePlace);
    }
    ++started_;
}

void TownLife::move(Ornament& o) {
    restOrnament(o);
    switch (static_cast<Kind>(o.kind)) {
        case Kind::Puff:
            // Two puffs, the second a little after the first, rise, grow and fade away.
            for (size_t i = 0; i < o.sprites.size(); ++i) {
                const eng::SpritePtr& s = o.sprites[i];
                s->setVisible(true);
                s->setOpacity(0);
                s->setScale(0.45f);
                const float drift = 8 + 6.0f * static_cast<float>(i);
                s->runAction(tagged(eng::Sequence(
                    {eng::DelayTime(0.4 * static_cast<double>(i)),
                     eng::Spawn({eng::MoveBy(0.85, {drift, 48}), eng::ScaleTo(0.85, 1.0f),
                                 eng::Sequence({eng::FadeTo(0.25, 235), eng::DelayTime(0.25),
                                                eng::FadeTo(0.35, 0)})}),
                     hide()})));
            }
            break;
        case Kind::Flag:
            // A gust: the flag flutters about its pole and settles flat again.
            o.sprites[0]->runAction(tagged(eng::Sequence(
                {eng::Tween(1.2,
                            [](eng::Node* n, float t) {
                                const float wave = std::sin(t * 3 * static_cast<float>(M_PI));
                                n->setScaleXY(1 - 0.22f * std::fabs(wave), 1);
                                n->setRotation(6 * std::sin(t * 4 * static_cast<float>(M_PI)));
                            }),
                 eng::Tween(0, [](eng::Node* n, float) {
                     n->setScaleXY(1, 1);
                     n->setRotation(0);
                 })})));
            break;
        case Kind::Star: {
            const eng::SpritePtr& s = o.sprites[0];
            s->setVisible(true);
            s->setOpacity(0);
            s->setScale(0.2f);
            s->runAction(tagged(eng::Sequence(
                {eng::Spawn({eng::ScaleTo(0.3, 1.0f), eng::RotateBy(0.3, 40), eng::FadeIn(0.3)}),
                 eng::DelayTime(0.15),
                 eng::Spawn(
                     {eng::ScaleTo(0.35, 0.2f), eng::RotateBy(0.35, 40), eng::FadeOut(0.35)}),
                 hide()})));
            break;
        }
    }
}

// A little wobble about the house's middle that ends square.
void TownLife::wobble(int place) {
    auto picture = pictures_[static_cast<size_t>(place)].lock();
    if (!picture) return;
    picture->runAction(tagged(
        eng::Sequence({eng::RotateTo(0.1, -3.5f), eng::RotateTo(0.18, 3), eng::RotateTo(0.16, -2),
                       eng::RotateTo(0.12, 1), eng::RotateTo(0.1, 0)})));
}

}  // namespace scene_map
