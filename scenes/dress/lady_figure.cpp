/*
 * Builds the lady's body as one sprite layer with a child per slot, and keeps those children in
 * step with the look held in `worn`. Control runs one way: the look functions change `worn` and
 * the record, then wear() carries `worn` over to the sprites. Children are found by tag, so the
 * tags given at building must be the ones slot() is asked for later. The made-up face is a single
 * layer kept in G::makeupLayer, and it moves to whichever figure attaches it last.
 */
#include "scenes/dress/lady_figure.h"

#include "scenes/makeup/makeup_layer.h"
#include "shell/numbered.h"

namespace lady_figure {
namespace {

int lady(int characterId) {
    // An id of 0 or 5 becomes 1, so the numbers put into the model and finger pictures stay within
    // 1 to 4.
    return characterId >= 1 && characterId <= 4 ? characterId : 1;
}

eng::Vec2 at(geometry::Point p) {
    return eng::Vec2(static_cast<float>(p.x), static_cast<float>(p.y));
}
eng::Vec2 centre(const geometry::Rect& r) {
    return at(r.center());
}

std::string pictureOf(const SpriteLayer& s) {
    return s.getSprite() ? s.getSprite()->assetPath() : "";
}

}  // namespace

void LadyFigure::wear() {
    for (const look::SlotRow& r : look::slots()) {
        auto s = slot(*this, r.figure.tag);
        if (!s) {
            cclog("lady figure: no slot %d", r.figure.tag);
            continue;
        }
        const look::Shown& w = worn[r.slot];
        if (w.shown) {
            std::string picture = look::picture(r.slot, w.item);
            // A slot without a sprite gives an empty path, which differs from the wanted one, so
            // it gets its picture; an equal path skips setSprite.
            if (pictureOf(*s) != picture) s->setSprite(picture);
        }
        s->setVisible(w.shown);
    }
}

std::shared_ptr<SpriteLayer> slot(const SpriteLayer& figure, int tag) {
    // Null both when no child has the tag and when that child is not a SpriteLayer, so callers
    // test the result.
    return std::dynamic_pointer_cast<SpriteLayer>(figure.getChildByTag(tag));
}

bool slotShown(const SpriteLayer& figure, int tag) {
    auto s = slot(figure, tag);
    return s && s->isVisible();
}

LadyFigurePtr createLadyFigure(bool withFingers) {
    using namespace geometry;
    int id = lady(G::characterId);
    const look::Own& own = look::own(id);
    auto figure = std::make_shared<LadyFigure>();
    figure->setContentSize(
        eng::Size(static_cast<float>(FIGURE_PICTURE.w), static_cast<float>(FIGURE_PICTURE.h)));
    // Must come before the slots are added: the loop at the end reads each item from `worn`,
    // hidden slots included.
    figure->worn = look::atStart(id, G::dressIndexInfo);
    auto add = [&](const std::string& image, eng::Vec2 where, int z, int tag, bool shown,
                   bool faceSized) {
        auto s = SpriteLayer::create(image);
        s->setPosition(where);
        s->setVisible(shown);
        if (faceSized) {  // scaled and turned as the face on the body
            s->setScale(static_cast<float>(FIGURE_FACE_SCALE));
            s->setRotation(static_cast<float>(FIGURE_FACE_ROTATION));
        }
        figure->addChild(s, z, tag);
    };
    add(G::modelImg("dress/model/model-", id), centre(FIGURE_PICTURE), 2, _tagModel, true, false);
    add(G::numbered("dress/model/%d.png", own.eyebrow), centre(FIGURE_DEFAULT_EYEBROW), 3,
        _tagDefaultEyeBrow, true, false);
    add("dress/model/eyeline.png", at(FIGURE_EYELINE_CENTER), 4, _tagDefaultEyeline, true, true);
    if (withFingers)
        add(G::numbered("dress/model/finger-%d.png", id), centre(FIGURE_FINGERS), 200, TAG_FINGERS,
            true, false);
    add(own.pupil, at(FIGURE_PUPIL_CENTER), 3, _tagEyeBall, true, true);
    for (const look::SlotRow& r : look::slots()) {
        const look::Shown& w = figure->worn[r.slot];
        add(look::picture(r.slot, w.item), centre(r.figure.kind->canvas), r.figure.z, r.figure.tag,
            w.shown, false);
    }
    return figure;
}

void showDefaultOutfit(LadyFigure& figure, int characterId) {
    look::putOnOutfit(figure.worn, lady(characterId));
    figure.wear();
}

void attachMakeupLayer(LadyFigure& figure) {
    auto face = G::makeupLayer;
    // With no kept face the figure's own brows, eyeline and pupils stay visible, since the hiding
    // below is not reached.
    if (!face) return;
    if (face->getParent()) face->removeFromParent(false);
    face->setAnchorPoint({0, 0});
    face->setScale(static_cast<float>(geometry::FIGURE_FACE_SCALE));
    face->setRotation(static_cast<float>(geometry::FIGURE_FACE_ROTATION));
    face->setPosition(at(geometry::FIGURE_FACE_ORIGIN));
    // Shares z 200 with the fingers; hair at 300 and earrings at 301 still draw over it.
    figure.addChild(face, 200, TAG_MAKEUP_LAYER);
    // The figure draws its own hair, headwear and earrings; the face brings its own features.
    for (int tag : scene_makeup::FIGURE_DRAWS_ITS_OWN)
        if (auto c = face->getChildByTag(tag)) c->setVisible(false);
    for (int tag : {_tagDefaultEyeBrow, _tagDefaultEyeline, _tagEyeBall})
        if (auto s = slot(figure, tag)) s->setVisible(false);
}

void applyDressInfo(LadyFigure& figure) {
    look::redraw(figure.worn, G::dressIndexInfo);
    figure.wear();
}

}  // namespace lady_figure
