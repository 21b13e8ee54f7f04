// The album's big view: one picture as large as the screen allows, the arrows and a swipe to
// the next and the previous, a close button back to the grid, and the grown-ups' removal and
// (where the host hands pictures out) their copy.
#include <algorithm>
#include <cmath>

#include "art/geometry.h"
#include "engine/audio.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/log_value.h"
#include "engine/widgets.h"
#include "native/utils.h"
#include "popups/album_layer.h"
#include "popups/grownup_gate.h"
#include "popups/picture_album.h"
#include "shell/common.h"

namespace picture_album {
namespace {

using eng::Vec2;

const char* const kClick = "sfx/common/bottom icon click.mp3";
const char* const kClose = "sfx/common/share close.mp3";
// A swipe: this far across, and more across than up or down.
constexpr float kSwipe = 80;
constexpr float kFrameBorder = 10;
// The margin round the picture in a landscape frame.
constexpr float kEdge = 16;
// The note that a removal failed: over the lower edge of the picture, above the remove button.
constexpr float kNoteY = 196;

// The button sits inside the album, so its handler holds the album weakly: a shared pointer would
// make the two keep each other alive. Once the album is gone, a click does nothing.
ButtonLayerPtr addButton(const LayerPtr& viewer, const std::string& image, const char* sound,
                         int tag, Vec2 at, std::function<void(Album&)> act,
                         const std::weak_ptr<Album>& album) {
    auto b = ButtonLayer::create(image);
    b->touchSound = sound;
    b->minClickInterval = 0.3;
    b->setPosition(at);
    b->clickHandler = [album, act](ButtonLayer*) {
        if (auto a = album.lock()) act(*a);
    };
    viewer->addChild(b, 5, tag);
    b->setTouchPriority(10);
    viewer->addToTouchResponders(b);
    return b;
}

}  // namespace

// In a portrait frame the picture stands between the buttons; in landscape the canvas is as
// high as the frame, and the picture takes all of it, the buttons over its edges.
eng::Size Album::bigBox() const {
    eng::Size cs = getContentSize();
    if (G::isOrientationLandscape) return eng::Size(cs.width - 2 * kEdge, cs.height - 2 * kEdge);
    return eng::Size(cs.width - 60, cs.height - 290);
}

namespace {
Vec2 bigCentre(eng::Size cs) {
    return Vec2(cs.width / 2, cs.height / 2 + (G::isOrientationLandscape ? 0 : 10));
}
}  // namespace

void Album::showBig(int index) {
    if (index < 0 || index >= static_cast<int>(entries.size())) return;
    big = index;
    bigPicture_.reset();
    if (auto v = viewer_.lock()) v->removeChildByTag(TAG_NOTE);
    bigJob_ = nextId_++;
    asked_.clear();
    auto viewer = viewer_.lock();
    if (!viewer) {
        eng::Size cs = getContentSize();
        viewer = Layer::create();
        viewer->setContentSize(cs);
        viewer->setPosition(0, 0);
        viewer->isTouchEnabled = true;
        auto dim = eng::ColorLayer::create({40, 24, 48, 230}, cs.width, cs.height);
        viewer->addChild(dim, -10);
        std::weak_ptr<Album> weak = std::static_pointer_cast<Album>(shared_from_this());
        Vec2 middle = bigCentre(cs);
        addButton(
            viewer, "album/prev.png", kClick, TAG_PREV, Vec2(58, middle.y),
            [](Album& a) { a.step(-1); }, weak);
        addButton(
            viewer, "album/next.png", kClick, TAG_NEXT, Vec2(cs.width - 58, middle.y),
            [](Album& a) { a.step(1); }, weak);
        addButton(
            viewer, "parents/close.png", kClose, TAG_BACK, Vec2(cs.width - 66, cs.height - 66),
            [](Album& a) { a.hideBig(); }, weak);
        // Over a picture as high as the frame, remove stands in the corner clear of its mark.
        addButton(
            viewer, "album/remove.png", kClick, TAG_REMOVE,
            Vec2(G::isOrientationLandscape ? 74 : cs.width / 2, 74),
            [](Album& a) { a.askToRemove(); }, weak);
        if (native::Utils::sharedUtils().canHandOutPictures())
            addButton(
                viewer, "album/download.png", kClick, TAG_DOWNLOAD, Vec2(cs.width / 2 + 120, 74),
                [](Album& a) { a.askToHandOut(); }, weak);
        // A swipe across the picture goes on or back.
        auto from = std::make_shared<Vec2>();
        viewer->touchBeganHandler = [from](Layer*, Vec2 at) {
            *from = at;
            return true;
        };
        viewer->touchEndedHandler = [from, weak](Layer*, Vec2 at) {
            Vec2 d = at - *from;
            auto a = weak.lock();
            if (!a || std::fabs(d.x) < kSwipe || std::fabs(d.x) < std::fabs(d.y)) return;
            a->step(d.x < 0 ? 1 : -1);
        };
        addChild(viewer, 10, TAG_VIEWER);
        viewer->setTouchPriority(100);
        addToTouchResponders(viewer);
        viewer_ = viewer;
    }
    layoutBig();
    refresh();
}

// Returns to the grid, which stayed in place underneath. Setting big to -1 is what stops refresh
// from asking for a big picture.
void Album::hideBig() {
    if (auto v = viewer_.lock()) {
        removeFromTouchResponders(v);
        v->removeFromParent();
    }
    viewer_.reset();
    big = -1;
    bigPicture_.reset();
    asked_.clear();
}

void Album::step(int by) {
    int to = big + by;
    // At either end of the list the step is dropped before the sound is played.
    if (big < 0 || to < 0 || to >= static_cast<int>(entries.size())) return;
    eng::Audio::get().playEffect(by > 0 ? "sfx/common/swipe left.mp3"
                                        : "sfx/common/swipe right.mp3");
    showBig(to);
}

// Lays the view out again, so the full picture takes the place of the thumbnail.
void Album::bigArrived(const eng::TexturePtr& picture) {
    bigPicture_ = picture;
    layoutBig();
}

// The picture in its white frame, the arrows only where there is a picture to go to. Until
// the picture itself has come, its thumbnail stands in.
void Album::layoutBig() {
    auto viewer = viewer_.lock();
    if (!viewer || big < 0) return;
    viewer->removeChildByTag(TAG_BIG);
    viewer->removeChildByTag(TAG_BIG + 100);
    if (auto p = viewer->getChildByTag(TAG_PREV)) p->setVisible(big > 0);
    if (auto n = viewer->getChildByTag(TAG_NEXT))
        n->setVisible(big + 1 < static_cast<int>(entries.size()));
    for (int tag : {TAG_PREV, TAG_NEXT})
        if (auto b = std::dynamic_pointer_cast<Layer>(viewer->getChildByTag(tag)))
            b->isTouchEnabled = b->isVisible();
    eng::TexturePtr t = bigPicture_ ? bigPicture_ : entries[static_cast<size_t>(big)].thumbnail;
    if (!t) return;
    eng::Size box = bigBox(), cs = getContentSize();
    Vec2 middle = bigCentre(cs);
    auto s = eng::Sprite::createWithTexture(t);
    eng::Size ts = s->getContentSize();
    float k = std::min((box.width - 2 * kFrameBorder) / ts.width,
                       (box.height - 2 * kFrameBorder) / ts.height);
    s->setScale(k);
    s->setPosition(middle);
    viewer->addChild(s, 2, TAG_BIG);
    float fw = ts.width * k + 2 * kFrameBorder, fh = ts.height * k + 2 * kFrameBorder;
    auto frame = eng::ColorLayer::create({255, 250, 240, 255}, fw, fh);
    frame->setPosition(middle - Vec2(fw / 2, fh / 2));
    viewer->addChild(frame, 1, TAG_BIG + 100);
}

void Album::askToRemove() {
    if (big < 0) return;
    std::string name = entries[static_cast<size_t>(big)].picture.name;
    std::weak_ptr<Album> weak = std::static_pointer_cast<Album>(shared_from_this());
    grownup_gate::ask(
        "removing a picture",
        [weak, name] {
            native::Utils::sharedUtils().startAlertView(
                "Remove picture", "Remove this picture? It cannot be brought back.", "Yes",
                "Cancel", [weak, name](const std::string& answer) {
                    auto a = weak.lock();
                    if (a && answer == "alertViewYes") a->removePicture(name);
                });
        },
        true);
}

void Album::removePicture(const std::string& name) {
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const Entry& e) { return e.picture.name == name; });
    if (it == entries.end()) return;
    if (!native::removeGamePicture(folder, name)) {
        cclog("album: %s could not be removed; the picture stays", eng::logValue(name).c_str());
        notRemoved();
        return;
    }
    native::removeThumbnailsOf(cache, name);
    cclog("album: %s removed", eng::logValue(name).c_str());
    removed(static_cast<size_t>(it - entries.begin()));
}

// Told in words and a picture, over the picture that stays.
void Album::notRemoved() {
    auto viewer = viewer_.lock();
    if (!viewer) return;
    viewer->removeChildByTag(TAG_NOTE);
    auto note = eng::Sprite::create("album/not-removed.png");
    eng::Size cs = getContentSize(), ns = note->getContentSize();
    note->setPosition(cs.width / 2, kNoteY);
    const float left = static_cast<float>(geometry::ALBUM_NOTE_CROSS_CENTER) * 2;
    auto words = eng::Label::create(NOT_REMOVED_WORDS, "Helvetica", 26,
                                    eng::Size(ns.width - left - 20, ns.height - 16),
                                    eng::HAlign::Left, eng::VAlign::Center);
    words->setColor({59, 42, 42});
    words->setPosition(left + (ns.width - left - 20) / 2, ns.height / 2);
    note->addChild(words, 1, TAG_NOTE_WORDS);
    viewer->addChild(note, 6, TAG_NOTE);
}

void Album::askToHandOut() {
    if (big < 0) return;
    std::string path = folder + "/" + entries[static_cast<size_t>(big)].picture.name;
    grownup_gate::ask(
        "downloading a picture", [path] { native::Utils::sharedUtils().handOutPicture(path); },
        true);
}

// Drops the entry and has refresh rebuild the grid, whose cells are numbered by place.
void Album::removed(size_t index) {
    entries.erase(entries.begin() + static_cast<long>(index));
    relayout_ = true;
    if (entries.empty()) {
        hideBig();
    } else if (big >= 0) {
        // The same index now holds the following picture. If the last of 5 was removed, 4 is past
        // the end and min(4, 3) shows the new last one.
        showBig(std::min(big, static_cast<int>(entries.size()) - 1));
    }
}

}  // namespace picture_album
