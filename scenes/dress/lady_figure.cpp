#include "scenes/dress/lady_figure.h"

#include <array>
#include <cstdio>

#include "art/geometry.h"

namespace lady_figure {
namespace {

int lady(int characterId) {
    return characterId >= 1 && characterId <= 4 ? characterId : 1;
}

std::string numbered(const char* pattern, int n) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

struct Defaults {
    int dress, top, bottom, shoe, hair, eyebrow;
    const char* pupil;
};
const std::array<Defaults, 4> kDefaults = {{
    {1, 1, 1, 1, 1, 1, "makeup/pupil/1.png"},
    {1, 5, 1, 5, 2, 2, "makeup/pupil/4.png"},
    {7, 1, 1, 11, 15, 3, "makeup/pupil/2.png"},
    {1, 11, 5, 7, 5, 4, "makeup/pupil/3.png"},
}};

// Record fields, their slots and item pictures.
struct Field {
    const char* name;
    int tag;
    const char* pattern;
};
const std::array<Field, 12> kFields = {{
    {"bracelet", _tagBracelet, "dress/bracelet/%d.png"},
    {"dress", _tagDress, "dress/dress/%d.png"},
    {"top", _tagTop, "dress/top/%d.png"},
    {"bottom", _tagBottom, "dress/bottom/%d.png"},
    {"coat", _tagCoat, "dress/coat/%d.png"},
    {"headwear", _tagHeadWear, "dress/headwear/%d.png"},
    {"necklace", _tagNecklace, "dress/necklace/%d.png"},
    {"bag", _tagBag, "dress/bag/%d.png"},
    {"shoe", _tagShoe, "dress/shoes/%d.png"},
    {"earring", _tagEarring, "dress/earring/%d.png"},
    {"cap", _tagCap, "dress/cap/%d.png"},
    {"hair", _tagHair, "dress/hairs/%d.png"},
}};

eng::Vec2 at(geometry::Point p) {
    return eng::Vec2(static_cast<float>(p.x), static_cast<float>(p.y));
}
eng::Vec2 centre(const geometry::Rect& r) {
    return at(r.center());
}

}  // namespace

std::string dressDefault(const std::string& key, int characterId) {
    const Defaults& d = kDefaults[static_cast<size_t>(lady(characterId) - 1)];
    if (key == "dress") return numbered("dress/dress/%d.png", d.dress);
    if (key == "top") return numbered("dress/top/%d.png", d.top);
    if (key == "bottom") return numbered("dress/bottom/%d.png", d.bottom);
    if (key == "shoe") return numbered("dress/shoes/%d.png", d.shoe);
    if (key == "hair") return numbered("dress/hairs/%d.png", d.hair);
    if (key == "eyebrow") return numbered("dress/model/%d.png", d.eyebrow);
    if (key == "pupil") return d.pupil;
    cclog("lady figure: no default \"%s\"", key.c_str());
    return "";
}

int defaultNumber(const std::string& key, int characterId) {
    const Defaults& d = kDefaults[static_cast<size_t>(lady(characterId) - 1)];
    if (key == "dress") return d.dress;
    if (key == "top") return d.top;
    if (key == "bottom") return d.bottom;
    if (key == "shoe") return d.shoe;
    if (key == "hair") return d.hair;
    return 0;
}

std::string itemImage(const std::string& field, int n) {
    for (const Field& f : kFields)
        if (field == f.name) return numbered(f.pattern, n);
    cclog("lady figure: no slot for \"%s\"", field.c_str());
    return "";
}

int slotTag(const std::string& field) {
    for (const Field& f : kFields)
        if (field == f.name) return f.tag;
    return -1;
}

std::shared_ptr<SpriteLayer> slot(const SpriteLayer& figure, int tag) {
    return std::dynamic_pointer_cast<SpriteLayer>(figure.getChildByTag(tag));
}

void showSlot(const SpriteLayer& figure, int tag, const std::string& image) {
    auto s = slot(figure, tag);
    if (!s) {
        cclog("lady figure: no slot %d", tag);
        return;
    }
    s->setSprite(image);
    s->setVisible(true);
}

void hideSlot(const SpriteLayer& figure, int tag) {
    if (auto s = slot(figure, tag)) s->setVisible(false);
}

bool slotShown(const SpriteLayer& figure, int tag) {
    auto s = slot(figure, tag);
    return s && s->isVisible();
}

std::shared_ptr<SpriteLayer> createLadyFigure(bool withFingers) {
    using namespace geometry;
    int id = lady(G::characterId);
    auto figure = SpriteLayer::create(static_cast<float>(FIGURE_PICTURE.w),
                                      static_cast<float>(FIGURE_PICTURE.h));
    struct Child {
        int tag, z;
        std::string image;
        eng::Vec2 where;
        bool shown;
        bool faceSized;  // scaled and turned as the face on the body
    };
    std::vector<Child> children = {
        {_tagModel, 2, G::modelImg("dress/model/model-", id), centre(FIGURE_PICTURE), true, false},
        {_tagDefaultEyeBrow, 3, dressDefault("eyebrow", id), centre(FIGURE_DEFAULT_EYEBROW), true,
         false},
        {_tagDefaultEyeline, 4, "dress/model/eyeline.png", at(FIGURE_EYELINE_CENTER), true, true},
    };
    if (withFingers)
        children.push_back({TAG_FINGERS, 200, numbered("dress/model/finger-%d.png", id),
                            centre(FIGURE_FINGERS), true, false});
    const std::vector<Child> rest = {
        {_tagEyeBall, 3, dressDefault("pupil", id), at(FIGURE_PUPIL_CENTER), true, true},
        {_tagHair, 300, dressDefault("hair", id), centre(FIGURE_HAIR), true, false},
        {_tagBracelet, 12, "dress/bracelet/1.png", centre(FIGURE_BRACELET), false, false},
        {_tagEarring, 301, "dress/earring/1.png", centre(FIGURE_EARRING), false, false},
        {_tagHeadWear, 401, "dress/headwear/3.png", centre(FIGURE_HEADWEAR), false, false},
        {_tagShoe, 11, dressDefault("shoe", id), centre(FIGURE_SHOES), G::dressIndexInfo.shoe == 0,
         false},
        {_tagNecklace, 101, "dress/necklace/1.png", centre(FIGURE_NECKLACE), false, false},
        {_tagDress, 11, dressDefault("dress", id), centre(FIGURE_DRESS), false, false},
        {_tagBottom, 10, dressDefault("bottom", id), centre(FIGURE_BOTTOM), false, false},
        {_tagTop, 11, dressDefault("top", id), centre(FIGURE_TOP), false, false},
        {_tagCoat, 100, "dress/coat/1.png", centre(FIGURE_COAT), false, false},
        {_tagBag, 1200, "dress/bag/1.png", centre(FIGURE_BAG), false, false},
        {_tagCap, 401, "dress/cap/1.png", centre(FIGURE_CAP), false, false},
    };
    children.insert(children.end(), rest.begin(), rest.end());
    for (const Child& c : children) {
        auto s = SpriteLayer::create(c.image);
        s->setPosition(c.where);
        s->setVisible(c.shown);
        if (c.faceSized) {
            s->setScale(static_cast<float>(FIGURE_FACE_SCALE));
            s->setRotation(static_cast<float>(FIGURE_FACE_ROTATION));
        }
        figure->addChild(s, c.z, c.tag);
    }
    return figure;
}

void showDefaultOutfit(SpriteLayer& figure, int characterId) {
    int id = lady(characterId);
    if (id == 1 || id == 3) {
        if (auto s = slot(figure, _tagDress)) s->setVisible(true);
    } else {
        if (auto s = slot(figure, _tagTop)) s->setVisible(true);
        if (auto s = slot(figure, _tagBottom)) s->setVisible(true);
    }
}

void attachMakeupLayer(SpriteLayer& figure) {
    auto face = G::makeupLayer;
    if (!face) return;
    if (face->getParent()) face->removeFromParent(false);
    face->setAnchorPoint({0, 0});
    face->setScale(static_cast<float>(geometry::FIGURE_FACE_SCALE));
    face->setRotation(static_cast<float>(geometry::FIGURE_FACE_ROTATION));
    face->setPosition(at(geometry::FIGURE_FACE_ORIGIN));
    figure.addChild(face, 200, TAG_MAKEUP_LAYER);
    // The figure draws its own hair, headwear and earrings; the face brings its own features.
    for (int tag : {10, 40, 13})
        if (auto c = face->getChildByTag(tag)) c->setVisible(false);
    for (int tag : {_tagDefaultEyeBrow, _tagDefaultEyeline, _tagEyeBall}) hideSlot(figure, tag);
}

void applyDressInfo(SpriteLayer& figure) {
    G::DressIndexInfo& d = G::dressIndexInfo;
    if (d.bracelet) showSlot(figure, _tagBracelet, itemImage("bracelet", d.bracelet));
    if (d.dress) {
        if (slotShown(figure, _tagTop)) {
            hideSlot(figure, _tagTop);
            hideSlot(figure, _tagBottom);
            d.top = 0;
            d.bottom = 0;
        }
        showSlot(figure, _tagDress, itemImage("dress", d.dress));
    }
    for (auto [field, tag] : {std::pair{&G::DressIndexInfo::top, _tagTop},
                              std::pair{&G::DressIndexInfo::bottom, _tagBottom}}) {
        int n = d.*field;
        if (!n) continue;
        if (slotShown(figure, _tagDress)) {
            hideSlot(figure, _tagDress);
            d.dress = 0;
        }
        showSlot(figure, tag, itemImage(field == &G::DressIndexInfo::top ? "top" : "bottom", n));
    }
    const std::pair<const char*, int G::DressIndexInfo::*> rest[] = {
        {"coat", &G::DressIndexInfo::coat},         {"headwear", &G::DressIndexInfo::headwear},
        {"necklace", &G::DressIndexInfo::necklace}, {"bag", &G::DressIndexInfo::bag},
        {"shoe", &G::DressIndexInfo::shoe},         {"earring", &G::DressIndexInfo::earring},
        {"cap", &G::DressIndexInfo::cap},           {"hair", &G::DressIndexInfo::hair},
    };
    for (const auto& [field, member] : rest)
        if (int n = d.*member) showSlot(figure, slotTag(field), itemImage(field, n));
}

}  // namespace lady_figure
