#include "popups/picture_album.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <optional>
#include <set>

#include "art/geometry.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/log_value.h"
#include "engine/widgets.h"
#include "engine/worker.h"
#include "native/utils.h"
#include "popups/album_layer.h"
#include "popups/config_popup.h"
#include "shell/common.h"
#include "ui/scene_root.h"

namespace picture_album {
namespace {

using eng::Vec2;
namespace geo = geometry;

const char* const kClick = "sfx/common/bottom icon click.mp3";
const char* const kClose = "sfx/common/share close.mp3";
// Space between two rows of the grid, in canvas units.
constexpr float kRowGap = 18;
// Rows built and pictures asked for up to this many views beyond the one shown; thumbnails
// further away are let go, so the album holds a few screens of them whatever its length.
constexpr float kNearViews = 1.0f, kKeepViews = 2.0f;

// Weak, so this record does not keep a closed album and its textures alive.
std::weak_ptr<Album>& shownAlbum() {
    static std::weak_ptr<Album> a;
    return a;
}

// Pictures found unreadable in this run, by name, size and time: left out, and said once.
std::set<std::string>& unreadable() {
    // Lives as long as the program and not the album, so a picture found unreadable is skipped
    // when the album is opened again.
    static std::set<std::string> s;
    return s;
}
// A picture named a.jpg of size 1000 and time 50 gives "a.jpg/1000/50". If the file is written
// anew, its key changes and it gets another try.
std::string versionOf(const native::SavedPicture& p) {
    return p.name + "/" + std::to_string(p.size) + "/" + std::to_string(p.modified);
}

// The phones show two columns of large cells, so that each picture is big enough to know
// her by; the tablet three of the smaller ones.
struct CellLayout {
    const char* image;
    geo::Point size;
    geo::Rect photo;
    int columns;
};
CellLayout cellLayout() {
    static const CellLayout large{"album/cell-large.png", geo::ALBUM_LARGE_CELL_SIZE,
                                  geo::ALBUM_LARGE_CELL_PHOTO, 2},
        small{"album/cell.png", geo::ALBUM_CELL_SIZE, geo::ALBUM_CELL_PHOTO, 3};
    return G::iOSValue(large, large, small);
}

// The thumbnails' size in pixels: the cell's photo opening at the frame's resolution.
eng::Size thumbnailPixels() {
    float k = G::canvasScaleFactorOr();
    if (k <= 0) k = 1;
    const geo::Rect photo = cellLayout().photo;
    return eng::Size(std::round(static_cast<float>(photo.w) / k),
                     std::round(static_cast<float>(photo.h) / k));
}

ButtonLayerPtr button(const std::string& image, const char* sound) {
    auto b = ButtonLayer::create(image);
    b->touchSound = sound;
    b->minClickInterval = 0.3;
    return b;
}

// A picture's sprite fitted into a box centred on a point.
eng::SpritePtr fitted(const eng::TexturePtr& t, eng::Size box, Vec2 centre) {
    auto s = eng::Sprite::createWithTexture(t);
    eng::Size ts = s->getContentSize();
    // The smaller ratio wins, so the whole picture stays inside the box: 400 by 600 into 200 by
    // 150 gives min(0.5, 0.25) and is shown 100 by 150. A texture without width or height keeps
    // its scale, as there is nothing to divide by.
    if (ts.width > 0 && ts.height > 0)
        s->setScale(std::min(box.width / ts.width, box.height / ts.height));
    s->setPosition(centre);
    return s;
}

}  // namespace

std::string countOf(size_t n) {
    return std::to_string(n) + (n == 1 ? " picture" : " pictures");
}

std::string thumbnailFolder() {
    return eng::files::writablePath() + "album-thumbnails";
}

std::shared_ptr<Album> current() {
    // An album that someone still holds but that has left its parent counts as closed.
    auto a = shownAlbum().lock();
    return a && a->getParent() ? a : nullptr;
}

// ---- building ----

void Album::build(const G::PopupClose& close) {
    close_ = close;
    eng::Size cs = G::canvasSizeOr();
    setContentSize(cs);
    isTouchEnabled = true;
    // The album is a page of its own over the whole screen: what it covers is not drawn
    // while it is up, so its grid scrolls over nothing but its own opaque pictures.
    auto page = eng::ColorLayer::create({0xFF, 0xD1, 0xDC, 255}, cs.width, cs.height);
    addChild(page, -100);
    // Beside the portrait stage of a landscape frame the home screen is dimmed as under any
    // popup.
    config_popup::coverWholeFrame(*this, {0, 0, 0, 153}, -101);

    columns = cellLayout().columns;
    folder = native::Utils::picturesFolder();
    cache = thumbnailFolder();
    // The folder is read away from the frames: a folder of thousands of pictures takes longer
    // than a frame to list. The card shows at once, the grid as soon as the list is there.
    auto found = std::make_shared<std::vector<Entry>>();
    eng::Size tp = thumbnailPixels();
    listing_ = eng::Worker::get().submit([found, folder = folder, cache = cache, tp] {
        std::error_code ec;
        std::filesystem::create_directories(cache, ec);
        auto pictures = native::listGamePictures(folder);
        native::pruneThumbnails(cache, pictures);
        found->reserve(pictures.size());
        for (auto& p : pictures) {
            Entry e;
            e.path = folder + "/" + p.name;
            e.thumbnailPath =
                cache + "/" +
                native::thumbnailName(p, static_cast<int>(tp.width), static_cast<int>(tp.height));
            e.picture = std::move(p);
            found->push_back(std::move(e));
        }
    });
    found_ = found;

    auto self = std::static_pointer_cast<Album>(shared_from_this());
    auto card = grownup_card::addCard(self, "album");
    card->isTouchEnabled = true;
    eng::Size ks = card->getContentSize();
    card_ = card;
    std::weak_ptr<Album> weak = self;
    auto closeButton = button("parents/close.png", kClose);
    eng::Size cbs = closeButton->getContentSize();
    closeButton->setPosition(ks.width - cbs.width * 0.4f, ks.height - cbs.height * 0.4f);
    closeButton->clickHandler = [weak](ButtonLayer*) {
        if (auto a = weak.lock()) a->closeAlbum();
    };
    card->addChild(closeButton, 5, TAG_CLOSE);
    closeButton->setTouchPriority(10);
    card->addToTouchResponders(closeButton);
    schedule(
        [weak] {
            if (auto a = weak.lock()) a->refresh();
        },
        0);
    refresh();
}

void Album::takeListing() {
    listing_.reset();
    auto found = std::move(found_);
    const auto& left = unreadable();
    entries = std::move(*found);
    if (!left.empty())
        std::erase_if(entries, [&](const Entry& e) { return left.count(versionOf(e.picture)); });
    for (auto& e : entries) e.id = nextId_++;
    cclog("album: %s in %s", countOf(entries.size()).c_str(), eng::logValue(folder).c_str());
    buildGrid();
}

void Album::onEnter() {
    SpriteLayer::onEnter();
    auto* host = getParent();
    if (!host || !covered_.empty()) return;
    // The backdrop around the canvas stays: it lies beside the album, not under it.
    for (auto& c : host->getChildren())
        if (c.get() != this && c->isVisible() && c->getTag() != SceneRoot::TAG_BACKDROP &&
            c->getLocalZOrder() < SceneRoot::SCENE_TOP_Z) {
            c->setVisible(false);
            covered_.push_back(c);
        }
}

void Album::onExit() {
    // Weak pointers, as a covered layer may have been removed in the meantime.
    for (auto& w : covered_)
        if (auto c = w.lock()) c->setVisible(true);
    covered_.clear();
    SpriteLayer::onExit();
}

// The grid's room for every row; a row and its cells are made only as they come near the
// view (refresh), so an album of any length opens and changes in the same few steps.
void Album::buildGrid() {
    auto card = card_.lock();
    if (!card) return;
    // A grid made again (a picture removed or left out) stays where it was scrolled to.
    std::optional<float> fromTop;
    if (auto old = grid_.lock()) {
        fromTop = old->getContentOffset().y -
                  (old->scrollView->getViewSize().height - old->container->getContentSize().height);
        card->removeFromTouchResponders(old);
    }
    card->removeChildByTag(TAG_GRID);
    card->removeChildByTag(TAG_EMPTY);
    rows_.clear();
    live_.clear();
    eng::Size ks = card->getContentSize();
    // The card's page: below its title ribbon, inside its frame.
    float pageBottom = 30, pageTop = ks.height - 116;
    if (entries.empty()) {
        auto empty = eng::Sprite::create("album/empty.png");
        empty->setPosition(ks.width / 2, (pageBottom + pageTop) / 2);
        card->addChild(empty, 3, TAG_EMPTY);
        return;
    }
    auto grid = config_sidebar::createSidebar(ks.width - 64, pageTop - pageBottom - 8, 0, kRowGap,
                                              true, true);
    grid->setPosition(ks.width / 2, (pageBottom + pageTop) / 2);
    card->addChild(grid, 3, TAG_GRID);
    card->addToTouchResponders(grid);
    grid_ = grid;
    size_t rows = (entries.size() + columns - 1) / columns;
    rows_.resize(rows);
    grid->reserveItems(static_cast<int>(rows), static_cast<float>(cellLayout().size.y));
    if (fromTop) {
        float view = grid->scrollView->getViewSize().height,
              top = view - grid->container->getContentSize().height;
        grid->setContentOffset(Vec2(0, std::clamp(top + *fromTop, std::min(top, 0.0f), 0.0f)));
    }
    relayout_ = false;
}

// Row r and its cells, in their place in the grid.
void Album::buildRow(size_t r) {
    auto grid = grid_.lock();
    if (!grid || r >= rows_.size() || rows_[r].lock()) return;
    const CellLayout layout = cellLayout();
    auto row = SpriteLayer::create(grid->getContentSize().width, static_cast<float>(layout.size.y));
    std::weak_ptr<Album> weak = std::static_pointer_cast<Album>(shared_from_this());
    grid->placeSubLayer(static_cast<int>(r), row, static_cast<int>(r) + 1,
                        [weak, r](Layer*, Vec2 at) {
                            if (auto a = weak.lock()) a->rowTapped(r, at);
                        });
    rows_[r] = row;
    live_.push_back(r);
    for (size_t i = r * columns; i < std::min(entries.size(), (r + 1) * columns); ++i) {
        auto c = SpriteLayer::create(layout.image);
        float x = row->getContentSize().width * (static_cast<float>(i - r * columns) + 0.5f) /
                  static_cast<float>(columns);
        c->setPosition(x, row->getContentSize().height / 2);
        row->addChild(c, 1, static_cast<int>(i) + 1);
        if (entries[i].thumbnail) place(entries[i], entries[i].thumbnail);
    }
}

// Row r goes, and the thumbnails it showed with it, to come back when it nears again.
void Album::letGoOfRow(size_t r) {
    auto grid = grid_.lock();
    auto row = r < rows_.size() ? rows_[r].lock() : nullptr;
    if (!grid || !row) return;
    for (size_t i = r * columns; i < std::min(entries.size(), (r + 1) * columns); ++i)
        entries[i].thumbnail.reset();
    grid->removeItem(row);
    rows_[r].reset();
}

// Finds a cell by its tag, which is the index plus one: with 3 columns, picture 7 is in row 2
// under tag 8. Answers nothing for an index past the rows or for a cell not built yet.
LayerPtr Album::cell(size_t index) const {
    size_t r = index / columns;
    if (r >= rows_.size()) return nullptr;
    auto row = rows_[r].lock();
    return row ? std::dynamic_pointer_cast<Layer>(row->getChildByTag(static_cast<int>(index) + 1))
               : nullptr;
}

// Tests the point in each cell's own space, so a tap in the gap between two cells opens nothing.
// The upper bound is cut to the list's length because the last row may be short.
void Album::rowTapped(size_t row, Vec2 at) {
    for (size_t i = row * columns; i < std::min(entries.size(), (row + 1) * columns); ++i) {
        auto c = cell(i);
        if (!c) continue;
        eng::Size s = c->getContentSize();
        Vec2 p = c->convertToNodeSpace(at);
        if (p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height) {
            eng::Audio::get().playEffect(kClick);
            showBig(static_cast<int>(i));
            return;
        }
    }
}

void Album::closeAlbum() {
    if (close_) close_();
}

// The back key goes one level up: from the big view to the grid, and from the grid out of the
// album.
void Album::back() {
    if (big >= 0)
        hideBig();
    else
        closeAlbum();
}

// ---- feeding the grid ----

void Album::place(Entry& e, const eng::TexturePtr& thumbnail) {
    const auto index = static_cast<size_t>(&e - entries.data());
    auto c = cell(index);
    // A thumbnail whose row has gone meanwhile is not kept: it is asked for again when needed.
    e.thumbnail = c || static_cast<int>(index) == big ? thumbnail : nullptr;
    if (!c || c->getChildByTag(TAG_THUMBNAIL)) return;
    const geo::Rect photo = cellLayout().photo;
    c->addChild(
        fitted(thumbnail, eng::Size(static_cast<float>(photo.w), static_cast<float>(photo.h)),
               Vec2(static_cast<float>(photo.x + photo.w / 2),
                    static_cast<float>(photo.y + photo.h / 2))),
        1, TAG_THUMBNAIL);
}

void Album::leaveOut(size_t index, const std::string& why) {
    const Entry& e = entries[index];
    cclog("album: %s is not a readable picture (%s); left out",
          eng::logValue(e.picture.name).c_str(), eng::logValue(why).c_str());
    unreadable().insert(versionOf(e.picture));
    entries.erase(entries.begin() + static_cast<long>(index));
    if (big > static_cast<int>(index)) --big;
    relayout_ = true;
}

void Album::refresh(size_t most) {
    if (listing_) {
        if (!eng::Worker::isDone(listing_)) return;
        takeListing();
    }
    for (auto& r : loader.takeResults()) arrived_.push_back(std::move(r));
    // A few pictures a frame: each is a texture to make and upload, and the grid keeps
    // scrolling smoothly while a screenful comes in.
    std::vector<native::PictureLoader::Result> now;
    auto bigFirst = std::stable_partition(arrived_.begin(), arrived_.end(),
                                          [this](const auto& r) { return r.id == bigJob_; });
    size_t take =
        std::min(arrived_.size(), static_cast<size_t>(bigFirst - arrived_.begin()) + most);
    std::move(arrived_.begin(), arrived_.begin() + static_cast<long>(take),
              std::back_inserter(now));
    arrived_.erase(arrived_.begin(), arrived_.begin() + static_cast<long>(take));
    for (auto& r : now) {
        if (r.id == bigJob_) {
            if (r.ok)
                bigArrived(std::make_shared<eng::Texture>(r.width, r.height, std::move(r.pixels)));
            continue;
        }
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const Entry& e) { return e.id == r.id; });
        if (it == entries.end()) continue;
        if (!r.ok) {
            leaveOut(static_cast<size_t>(it - entries.begin()), r.error);
            continue;
        }
        if (!r.note.empty())
            cclog("album: %s: %s", eng::logValue(it->picture.name).c_str(), r.note.c_str());
        place(*it, std::make_shared<eng::Texture>(r.width, r.height, std::move(r.pixels)));
    }
    if (relayout_) {
        if (big >= static_cast<int>(entries.size())) big = static_cast<int>(entries.size()) - 1;
        buildGrid();
    }
    auto grid = grid_.lock();
    std::vector<uint64_t> wanted;
    std::vector<native::PictureLoader::Job> jobs;
    eng::Size tp = thumbnailPixels();
    if (big >= 0 && !bigPicture_) {
        const Entry& e = entries[static_cast<size_t>(big)];
        eng::Size box = bigBox();
        float k = G::canvasScaleFactorOr() > 0 ? G::canvasScaleFactorOr() : 1;
        jobs.push_back({bigJob_, e.path, "", static_cast<int>(box.width / k),
                        static_cast<int>(box.height / k)});
        wanted.push_back(bigJob_);
    }
    if (grid && !rows_.empty()) {
        // The rows stand at equal steps from the top: which of them are in, near or far from
        // the view is worked out from where the first is, without looking at every row.
        const float h = static_cast<float>(cellLayout().size.y);
        const float H = grid->container->getContentSize().height;
        float top0 = grid->container->convertToWorldSpace(Vec2(0, H - kRowGap)).y,
              top1 = grid->container->convertToWorldSpace(Vec2(0, H - kRowGap - h - kRowGap)).y;
        float step = top0 - top1, rowH = step * h / (h + kRowGap);
        eng::Size gs = grid->getContentSize();
        float viewLo = grid->convertToWorldSpace(Vec2(0, 0)).y,
              viewHi = grid->convertToWorldSpace(Vec2(0, gs.height)).y;
        float view = viewHi - viewLo;
        // The rows, from first to last, that reach into [lo, hi]: row r spans from
        // top0 - r * step down by rowH.
        auto within = [&](float lo, float hi) {
            if (step <= 0) return std::pair<long, long>(0, -1);
            long first = static_cast<long>(std::ceil((top0 - rowH - hi) / step)),
                 last = static_cast<long>(std::floor((top0 - lo) / step));
            return std::pair<long, long>(std::max(first, 0L),
                                         std::min(last, static_cast<long>(rows_.size()) - 1));
        };
        auto [s0, s1] = within(viewLo, viewHi);
        auto [n0, n1] = within(viewLo - view * kNearViews, viewHi + view * kNearViews);
        auto [k0, k1] = within(viewLo - view * kKeepViews, viewHi + view * kKeepViews);
        // Far from the view: rows go (but for one under the finger).
        auto touched = grid->toolTouched;
        std::vector<size_t> stay;
        for (size_t r : live_) {
            auto row = rows_[r].lock();
            if (!row) continue;
            bool kept = static_cast<long>(r) >= k0 && static_cast<long>(r) <= k1;
            if (kept || row == touched)
                stay.push_back(r);
            else
                letGoOfRow(r);
        }
        live_ = std::move(stay);
        std::vector<size_t> shown, near;
        for (long r = n0; r <= n1; ++r) {
            buildRow(static_cast<size_t>(r));
            bool inView = r >= s0 && r <= s1;
            for (size_t i = static_cast<size_t>(r) * columns;
                 i < std::min(entries.size(), (static_cast<size_t>(r) + 1) * columns); ++i)
                if (!entries[i].thumbnail) (inView ? shown : near).push_back(i);
        }
        for (auto* list : {&shown, &near})
            for (size_t i : *list) {
                const Entry& e = entries[i];
                jobs.push_back({e.id, e.path, e.thumbnailPath, static_cast<int>(tp.width),
                                static_cast<int>(tp.height), true});
                wanted.push_back(e.id);
            }
    }
    if (wanted != asked_) {
        asked_ = wanted;
        loader.want(std::move(jobs));
    }
}

// ---- the module ----

ButtonLayerPtr createButton() {
    auto b = ButtonLayer::create(BUTTON_IMAGE);
    b->minClickInterval = 0.5;
    b->clickHandler = [](ButtonLayer* self) {
        auto host = self ? std::dynamic_pointer_cast<Layer>(self->getParentPtr()) : nullptr;
        if (host) open(host);
    };
    flyInNewPicture(b);
    return b;
}

LayerPtr open(const LayerPtr& host) {
    // One album at a time: while one is on screen it is the answer, whatever host is passed.
    if (auto a = current()) return a;
    std::shared_ptr<Album> album;
    auto popup = G::showPopup(
        [&album](const G::PopupClose& close) {
            // The popup's builder hands over a plain layer, so the album is also kept in the outer
            // variable for the steps below.
            album = std::make_shared<Album>();
            album->build(close);
            return album;
        },
        host);
    if (!popup || !album) return nullptr;
    shownAlbum() = album;
    std::weak_ptr<Album> weak = album;
    // The handler holds the album weakly and reacts to the back key alone.
    eng::Director::get().pushKeyHandler(album, [weak](const std::string& key) {
        if (auto a = weak.lock(); a && key == "backClicked") a->back();
    });
    return album;
}

LayerPtr openAlbum() {
    return current();
}

std::vector<std::string> listed() {
    std::vector<std::string> names;
    if (auto a = current())
        for (auto& e : a->entries) names.push_back(e.picture.name);
    return names;
}

// A negative index is refused before the cast, which would turn it into a huge one.
LayerPtr cellOf(int index) {
    auto a = current();
    return a && index >= 0 ? a->cell(static_cast<size_t>(index)) : nullptr;
}

bool thumbnailShown(int index) {
    auto c = cellOf(index);
    return c && c->getChildByTag(TAG_THUMBNAIL);
}

int bigIndex() {
    auto a = current();
    return a ? a->big : -1;
}

std::string bigName() {
    auto a = current();
    return a && a->big >= 0 ? a->entries[static_cast<size_t>(a->big)].picture.name : "";
}

void waitForPictures() {
    auto a = current();
    if (a && a->listing_) eng::Worker::get().wait(a->listing_);
    for (int round = 0; a && round < 4; ++round) {
        a->refresh(SIZE_MAX);
        a->loader.waitIdle();
    }
    if (a) a->refresh(SIZE_MAX);
}

}  // namespace picture_album
