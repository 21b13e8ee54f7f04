#include "popups/config_popup.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/log_value.h"
#include "engine/picture_header.h"
#include "engine/widgets.h"
#include "engine/worker.h"
#include "native/ads.h"
#include "native/io/picture_subject.h"
#include "native/parent_settings.h"
#include "native/settings.h"
#include "native/utils.h"
#include "popups/grownup_gate.h"
#include "shell/common.h"
#include "shell/loadings/ZOR/scene_loading.h"
#include "ui/config_sidebar.h"
#include "ui/sprite_layer.h"

namespace config_popup {
namespace {

// Fills the brand folder into a path: "menu/rateus/%s/rate.png" becomes
// "menu/rateus/ZOR/rate.png". Only the first %s is replaced, and a pattern without one comes back
// unchanged.
std::string brand(const std::string& pattern) {
    std::string s = pattern;
    auto at = s.find("%s");
    if (at != std::string::npos) s.replace(at, 2, BRAND);
    return s;
}

ButtonLayerPtr button(const std::string& image, const std::string& sound) {
    auto b = ButtonLayer::create(image);
    b->touchSound = sound;
    return b;
}

// A child has to be in two lists, the node tree to be drawn and the parent's touch responders to
// be asked about touches. The z order and the touch priority are separate numbers, so being drawn
// on top does not by itself decide who is asked first.
void addResponder(const LayerPtr& parent, const LayerPtr& child, int z, int tag, int priority = 0) {
    parent->addChild(child, z, tag);
    child->setTouchPriority(priority);
    parent->addToTouchResponders(child);
}

// One app of the more-games list: what its entry shows and does, kept until the entry is
// built (once it is in or near view).
struct PendingEntry {
    // Weak, because the list owns the entry; once the list is gone the record expires and is
    // dropped from the queue.
    std::weak_ptr<Layer> entry;
    int position = 0;  // 1-based, the entry's tag
    std::string name, iconFile;
    // Absent when the catalogue has no such text, and the click then skips that step.
    std::optional<std::string> url, callback;
};
// Entries built each frame beyond those in view, and how far beyond the view (in view
// heights) an entry counts as near.
constexpr int kEntriesPerFrame = 2;
// For a view 700 high this gives a margin of 350 below and above it.
constexpr float kNearViews = 0.5f;

void sendClick(int position, const std::optional<std::string>& url,
               const std::optional<std::string>& callback, ButtonLayer* button) {
    cclog("button %d clicked", position);
    // Both the click request and the address wait for the grown-ups' gate.
    std::weak_ptr<ButtonLayer> weak =
        std::static_pointer_cast<ButtonLayer>(button->shared_from_this());
    grownup_gate::ask("more games entry " + std::to_string(position), [weak, url, callback] {
        auto self = weak.lock();
        if (!self) return;
        if (callback) {
            auto req = native::Utils::newRequest();
            eng::trace("http GET " + eng::logValue(*callback));
            std::weak_ptr<native::HttpRequest> weakReq = req;
            req->httpGet(*callback, [weakReq](int, const std::string&, const std::string&) {
                if (auto r = weakReq.lock()) r->release();
            });
        }
        if (url) {
            std::string address = *url;
            self->scheduleOnce([address] { native::Utils::sharedUtils().openURL(address); }, 0.2);
        }
    });
}

// Puts the background, icon, name and button into an entry laid out empty.
void buildEntry(Layer& entry, const PendingEntry& app, const std::string& entryImage,
                const std::string& freeImage) {
    auto background = eng::Sprite::create(entryImage);
    eng::Size es = entry.getContentSize();
    background->setPosition(es.width / 2, es.height / 2);
    entry.addChild(background, 0, SpriteLayer::SPRITE_TAG);
    // The icon's size comes from its file's header; one too large for an icon is left out.
    eng::Size is;
    // With no icon, or one left out, the size stays 0 x 0 and the name moves left into its place.
    if (!app.iconFile.empty()) {
        // The header is read before the sprite is made, so a picture that is too large is turned
        // down without being decoded. An unreadable header gives no size and is left out as well.
        if (auto size = eng::readPictureSize(app.iconFile);
            size && size->width <= eng::MAX_OUTSIDE_PICTURE_SIDE &&
            size->height <= eng::MAX_OUTSIDE_PICTURE_SIDE) {
            is = eng::Size(static_cast<float>(size->width), static_cast<float>(size->height));
            eng::Vec2 iconAt(20 + is.width / 2, es.height - 20 - is.height / 2);
            auto icon = eng::Sprite::create(app.iconFile);
            icon->setPosition(iconAt);
            entry.addChild(icon, 1);
            auto frame = eng::Sprite::create("moregames/6.png");
            frame->setPosition(iconAt);
            entry.addChild(frame, 2);
        }
    }
    // The 60 is three gaps of 20: before the icon, after it and at the right edge. An entry 500
    // wide with an icon 100 wide leaves 340 for the name, centred at 20 + 100 + 20 + 170 = 310, so
    // it spans 140 to 480. The minimum of 1 keeps the box from going to zero or negative beside a
    // very wide icon.
    eng::Size box(std::max(1.0f, es.width - is.width - 60), 96);
    // The titles in the game's own lettering.
    auto label =
        eng::Label::create(app.name, "Marker Felt", 32, box, eng::HAlign::Left, eng::VAlign::Top);
    label->setColor({0, 0, 0});
    label->setPosition(20 + is.width + 20 + box.width / 2, es.height - 20 - box.height / 2);
    entry.addChild(label, 3);
    auto get = button(freeImage, "sfx/common/bottom icon click.mp3");
    eng::Size gs = get->getContentSize();
    get->setPosition(es.width - 20 - gs.width / 2, 20 + gs.height / 2);
    // The values are copied into the handler, since the pending record is erased soon after the
    // entry is built.
    get->clickHandler = [position = app.position, url = app.url, callback = app.callback](
                            ButtonLayer* self) { sendClick(position, url, callback, self); };
    entry.addChild(get, 4, TAG_ENTRY_BUTTON);
}

}  // namespace

void coverWholeFrame(Layer& popup, eng::Color4B colour, int z) {
    eng::Size cs = popup.getContentSize();
    // The popup stands where the presenter puts it, at the canvas size's middle; the cover, and
    // the touches it holds back, reach over the whole frame and the backdrop around the canvas,
    // however much of it a window of any shape shows (a reach of many frames each way).
    eng::Rect view = eng::Director::get().viewRect();
    constexpr float kReach = 16;
    float w = std::max(cs.width, view.size.width) * kReach,
          h = std::max(cs.height, view.size.height) * kReach;
    auto cover = eng::ColorLayer::create(colour, w, h);
    cover->setIgnoreAnchorPointForPosition(false);
    cover->setAnchorPoint({0.5f, 0.5f});
    cover->setPosition(cs.width / 2, cs.height / 2);
    cover->setDrawnAsBackdrop(true);
    popup.addChild(cover, z);
    if (cs.width > 0 && cs.height > 0) {
        popup.touchHitScaleX = w / cs.width;
        popup.touchHitScaleY = h / cs.height;
    }
}

std::shared_ptr<Layer> createBackdrop() {
    eng::Size cs = G::canvasSizeOr();
    auto backdrop = SpriteLayer::create(cs.width, cs.height);
    // 153 of 255 is 60 percent black. The z of -100 keeps it beneath the popups' content, which is
    // added at 1 and above.
    coverWholeFrame(*backdrop, {0, 0, 0, 153}, -100);
    return backdrop;
}

std::string rateUsAddress() {
    // The "store.host" setting can replace the host; the rest of the address is fixed apart from
    // the game's id.
    return "itms-apps://" + native::settings::get("store.host", "itunes.apple.com") +
           "/WebObjects/MZStore.woa/wa/viewContentsUserReviews?type=Purple+Software&id=" +
           G::AppStoreID;
}

LayerPtr createRateUs(const G::PopupClose& close) {
    auto popup = createBackdrop();
    eng::Size cs = popup->getContentSize();
    auto card = SpriteLayer::create(
        brand(G::isOrientationLandscape ? "menu/rateus/%s/Lbg.png" : "menu/rateus/%s/bg.png"));
    card->setPosition(cs.width / 2, cs.height / 2);
    addResponder(popup, card, 2, TAG_CARD);
    eng::Size card_ = card->getContentSize();
    auto closeButton = button(brand("menu/rateus/%s/close.png"), "sfx/common/share close.mp3");
    // The centre sits 0.4 of the button's size in from the card's corner, so a button 100 wide
    // sticks out 10 past the edge.
    closeButton->setPosition(card_.width - closeButton->getContentSize().width * 0.4f,
                             card_.height - closeButton->getContentSize().height * 0.4f);
    closeButton->clickHandler = [close](ButtonLayer*) { close(); };
    addResponder(card, closeButton, 1, TAG_CLOSE);
    auto rate = button(brand("menu/rateus/%s/rate.png"), "sfx/common/bottom icon click.mp3");
    // Puts the button's lower edge at 8 percent of the card's height, whatever the button's own
    // height.
    rate->setPosition(card_.width / 2, rate->getContentSize().height * 0.5f + card_.height * 0.08f);
    // The handler is stored in this same button, so capturing it strongly would keep it alive for
    // good.
    std::weak_ptr<ButtonLayer> weakRate = rate;
    rate->clickHandler = [weakRate](ButtonLayer*) {
        grownup_gate::ask("the store's rating page", [weakRate] {
            auto r = weakRate.lock();
            if (!r) return;
            r->scheduleOnce(
                [] {
                    if (G::isAndroid)
                        native::Utils::rateUsGP();
                    else
                        native::Utils::sharedUtils().openURL(rateUsAddress());
                },
                0.2);
        });
    };
    // The rate button is drawn above the close button and asked first.
    addResponder(card, rate, 2, TAG_RATE, 1);
    return popup;
}

LayerPtr createSaveImage(const eng::RenderTexturePtr& picture, const G::PopupClose& close,
                         std::optional<eng::Rect> subject) {
    auto popup = createBackdrop();
    eng::Size cs = popup->getContentSize();
    auto frame = SpriteLayer::create(
        G::iOSValue<std::string>("menu/share/i4.png", "menu/share/i5.png", "menu/share/ipad.png"));
    frame->setPosition(cs.width / 2, cs.height / 2);
    popup->addChild(frame, 1);
    eng::Size fs = frame->getContentSize();
    float bottom = cs.height / 2 - fs.height / 2;

    auto save = button("menu/share/2.png", "sfx/common/bottom icon click.mp3");
    auto closeButton = button("menu/share/1.png", "sfx/common/share close.mp3");
    float by = bottom + save->getContentSize().height * 0.75f;
    save->setPosition(cs.width / 2 + save->getContentSize().width * 0.7f, by);
    closeButton->setPosition(cs.width / 2 - closeButton->getContentSize().width * 0.7f, by);
    closeButton->clickHandler = [close](ButtonLayer*) { close(); };
    addResponder(popup, save, 2, TAG_SAVE);
    addResponder(popup, closeButton, 2, TAG_CLOSE);

    // The picture and the logo are saved together, as one layer.
    auto holder = Layer::create();
    holder->setContentSize(eng::Size(0, 0));
    holder->setScale(G::iOSValue(0.84375f, 0.7453125f, 0.84375f));
    holder->setPosition(cs.width / 2, cs.height / 2 + 20.5f);
    popup->addChild(holder, 10, TAG_HOLDER);
    auto pictureLayer = SpriteLayer::create();
    if (picture) {
        picture->getTexture()->setAntiAlias(true);
        auto shot = eng::Sprite::createWithTexture(picture->getTexture());
        pictureLayer->setSprite(shot);
    }
    pictureLayer->setPosition(0, 0);
    holder->addChild(pictureLayer, 1, TAG_PICTURE);
    auto logo = eng::Sprite::create("menu/share/3.png");
    logo->setScale(1.3f);
    eng::Size ps = pictureLayer->getContentSize();
    eng::Size ls = logo->getContentSize();
    logo->setPosition(ps.width / 2 + ps.width * 0.25f, ls.height * 1.3f / 2 + 10);
    pictureLayer->addChild(logo, 2);

    // The subject's place in the saved picture's pixels.
    std::optional<native::PictureRect> marked;
    if (subject && picture) {
        eng::Affine toLayer = pictureLayer->getSprite()->nodeToParentTransform();
        eng::Vec2 c[2] = {
            toLayer.apply(subject->origin),
            toLayer.apply(subject->origin + eng::Vec2(subject->size.width, subject->size.height))};
        eng::Rect r = G::savedPictureRect(*pictureLayer, eng::boundsOf(c, 2));
        int x = static_cast<int>(std::floor(r.minX())), y = static_cast<int>(std::floor(r.minY()));
        marked = native::PictureRect{x, y, static_cast<int>(std::ceil(r.maxX())) - x,
                                     static_cast<int>(std::ceil(r.maxY())) - y};
    }

    std::weak_ptr<SpriteLayer> weakPicture = pictureLayer;
    std::weak_ptr<Layer> weakPopup = popup;
    save->clickHandler = [weakPicture, weakPopup, close, marked](ButtonLayer*) {
        auto pic = weakPicture.lock();
        if (!pic) return;
        // A picture that did not reach the album is never reported as saved: the player is
        // told, and the popup stays open to try again.
        auto notSaved = [] {
            cclog("the picture could not be saved");
            native::Utils::sharedUtils().messageBox(
                "Photo Not Saved", "The picture could not be saved.", "Ok", nullptr);
        };
        // Drawn in this frame; encoded and written away from the frames that follow.
        G::saveImageFileLater(
            pic.get(), "screenshot.jpg",
            [weakPopup, close, notSaved, marked](std::optional<std::string> path) {
                if (!path) return notSaved();
                auto toAlbum = [path, weakPopup, close, notSaved] {
                    native::Utils::sharedUtils().saveToPhotosAlbum(
                        *path, [weakPopup, close, notSaved](const std::string& result) {
                            if (result != "saveToPhotosAlbumSuccess") return notSaved();
                            // The desktop has no camera roll: it says where the picture is.
                            auto& utils = native::Utils::sharedUtils();
                            std::string message = G::isDesktopPlayer
                                                      ? utils.lastSavedPictureInWords()
                                                      : "Your image was saved to your Camera Roll!";
                            utils.messageBox("Photo Saved!", message, "Ok", [weakPopup, close] {
                                if (auto p = weakPopup.lock()) p->scheduleOnce(close, 0.2);
                            });
                        });
                };
                // Where she stands is written into the file away from the frames; a picture
                // that cannot be marked is saved all the same, as a picture without one.
                if (!marked) return toAlbum();
                eng::Worker::get().submit(
                    [path, marked] { native::writePictureSubject(*path, *marked); }, toAlbum);
            });
    };
    return popup;
}

// ---- resume loading cover ----

namespace {
// The state of one resume cover, held jointly by the closures that place it, count it down and
// remove it. The host and the scene are weak, so a cover does not keep a scene alive that has been
// left.
struct Cover {
    std::weak_ptr<Layer> host;
    std::shared_ptr<SpriteLayer> layer;
    std::weak_ptr<eng::Scene> scene;
    eng::Node::TimerId tick = 0;
    // True when an ad was asked for and the parent settings allow ads. Otherwise there is nothing
    // to wait for and the first tick takes the cover away.
    bool retry = false;
    bool hidBanner = false;
    bool shown = false;
    bool placed = false;
    // Set once and never cleared: it makes a second removal do nothing and stops a placing that
    // comes late.
    bool removed = false;
    // Ticks of 0.1 seconds, so 30 are about 3 seconds.
    int countdownTicks = 30;
    std::string style;
};

// Does nothing without an ads manager or for a style other than these two.
void requestFor(const std::string& style) {
    auto* ads = native::AdsPopupManager::sharedManager();
    if (!ads) return;
    if (style == "CBCP") ads->showInterstitialCrossPromote();
    if (style == "FULLAD") ads->showInterstitial();
}

void removeCover(const std::shared_ptr<Cover>& c) {
    // The tick and the global function can both ask for the removal; only the first one acts.
    if (c->removed) return;
    c->removed = true;
    if (auto s = c->scene.lock()) s->unschedule(c->tick);
    cclog("remove layer-------");
    if (auto host = c->host.lock()) {
        host->removeFromTouchResponders(c->layer);
        // The cover may be removed before it was ever placed, and then it has no parent.
        if (c->layer->getParent()) c->layer->removeFromParent();
    }
    // Ends the loading state for code that looks at these globals, and drops the function's hold
    // on the cover.
    G::ADLoadingCall = false;
    G::ADLoadingCallFunc = nullptr;
}
}  // namespace

void createResumeLoading(const std::string& style) {
    auto scene = eng::Director::get().getRunningScene();
    if (!scene || scene->getChildren().empty()) return;
    // The cover goes onto the scene's last child. If there is none, or it is not a Layer, the
    // function returns before any timer, global or banner is touched.
    auto host = std::dynamic_pointer_cast<Layer>(scene->getChildren().back());
    if (!host) return;
    auto c = std::make_shared<Cover>();
    c->host = host;
    c->scene = scene;
    c->style = style;
    c->retry = (style == "CBCP" || style == "FULLAD") && native::parent_settings::current().ads;
    std::string image =
        G::isAndroid ? G::iOSValue<std::string>("loadings/ZOR/portrait/640x960.png",
                                                "loadings/ZOR/portrait/640x1136.png",
                                                "loadings/ZOR/portrait/768x1024.png")
                     : G::iOSValue<std::string>("menu/loadingbg/i4.png", "menu/loadingbg/i5.png",
                                                "menu/loadingbg/ipad.png");
    c->layer = SpriteLayer::create(image);
    auto place = [c] {
        auto h = c->host.lock();
        // The placing runs later, so the host may have gone or the cover may have been removed
        // meanwhile; without this test a removed cover would come back with nothing left to take
        // it down.
        if (!h || c->removed) return;
        eng::Size cs = G::canvasSizeOr();
        c->layer->setPosition(cs.width / 2, cs.height / 2);
        h->addChild(c->layer, 1000000);
        h->addToTouchResponders(c->layer);
        c->placed = true;
    };
    // Android needs a moment after the return; elsewhere it goes up at the next frame.
    scene->scheduleOnce(place, G::isAndroid ? 0.1 : 0.0);
    auto* ads = native::AdsPopupManager::sharedManager();
    // Only a banner that was showing is hidden and remembered, so that the end of the countdown
    // does not bring up one that was not there before.
    if (ads && ads->bannerIsShowing()) {
        ads->hideBannerAd();
        c->hidBanner = true;
    }
    if (c->retry) scene->scheduleOnce([style] { requestFor(style); }, 0.5);
    c->tick = scene->schedule(
        [c] {
            // An ad on screen is only noted by the event handler; the cover itself goes at the
            // next tick, from here.
            if (!c->retry || c->shown) return removeCover(c);
            // At zero, after about 3 seconds, the ad is asked for once more and the count starts
            // again, so a cover lasts about 6 seconds when no ad shows. The retried flag lives
            // outside the cover: if it is already set, the cover goes after the first 3 seconds.
            if (c->countdownTicks > 0 && --c->countdownTicks == 0) {
                if (!scene_loading::m_retried) {
                    scene_loading::m_retried = true;
                    c->countdownTicks = 30;
                    requestFor(c->style);
                } else {
                    if (c->hidBanner)
                        if (auto* a = native::AdsPopupManager::sharedManager()) a->showBannerAd();
                    removeCover(c);
                }
            }
        },
        0.1);
    G::ADLoadingCall = true;
    // Lets code elsewhere end the cover before its countdown does.
    G::ADLoadingCallFunc = [c] { removeCover(c); };
    // Only a GameScene reports ad events. On another scene the cover waits for its countdown or
    // the global function.
    if (auto gs = std::dynamic_pointer_cast<GameScene>(scene))
        gs->AD_EVENT_HANDER = [c](const std::string& event) {
            if (event == "interstitialDidShow") c->shown = true;
        };
}

namespace {
// Gives for instance "moregames/ZOR/landscape/iphone/"; the closing slash is part of it, since
// file names are appended directly.
std::string moreGamesFolder() {
    return brand(G::isOrientationLandscape ? "moregames/%s/landscape/" : "moregames/%s/") +
           G::iOSValue2<std::string>("iphone/", "ipad/");
}
}  // namespace

// Has to match the pictures that createMoreGames and buildEntry load; one missing here would be
// decoded while the popup opens. The apps' icons are not in it, as they come from the catalogue.
std::vector<std::string> moreGamesPictures() {
    std::string folder = moreGamesFolder();
    return {folder + "bg.png", folder + "entry.png", folder + "free.png", "moregames/6.png",
            "moregames/close.png"};
}

LayerPtr createMoreGames(const G::PopupClose& close, const MoreGamesDataPtr& catalogue) {
    auto popup = createBackdrop();
    eng::Size cs = popup->getContentSize();
    std::string folder = moreGamesFolder();
    auto panel = SpriteLayer::create(folder + "bg.png");
    panel->setPosition(cs.width / 2, cs.height / 2);
    addResponder(popup, panel, 1, TAG_CARD);
    eng::Size ps = panel->getContentSize();
    auto closeButton = button("moregames/close.png", "sfx/common/share close.mp3");
    closeButton->setPosition(ps.width - closeButton->getContentSize().width * 0.4f,
                             ps.height - closeButton->getContentSize().height * 0.4f);
    closeButton->clickHandler = [close](ButtonLayer*) { close(); };
    // Above the list both in z and in touch priority, so the list does not take the touches where
    // the two overlap.
    addResponder(panel, closeButton, 5, TAG_CLOSE, 10);
    // A missing catalogue and an empty one look the same to the player: the panel with this text
    // and no list.
    if (!catalogue || catalogue->appCount() == 0) {
        auto soon = eng::Label::create("Coming Soon...", "Marker Felt", G::iOSValue2(70.0f, 90.0f));
        soon->setPosition(ps.width / 2, ps.height / 2);
        panel->addChild(soon, 2, TAG_COMING_SOON);
        return popup;
    }
    bool landscape = G::isOrientationLandscape;
    eng::Size listSize = landscape ? G::iOSValue2(eng::Size(639, 430), eng::Size(717, 500))
                                   : G::iOSValue2(eng::Size(520, 700), eng::Size(588, 830));
    auto list = config_sidebar::createSidebar(listSize.width, listSize.height, 0, 30, true, true);
    list->setPosition(ps.width / 2, ps.height / 2 + (landscape ? 0 : 10));
    addResponder(panel, list, 2, TAG_LIST);
    // Only the entries in or near view are built, the rest as they scroll in, so the popup
    // opens within a frame whatever the list's length: each entry is laid out empty at the
    // size of its background, holding what it will show.
    const nlohmann::json& apps = *catalogue->apps();
    // Shared between the build function and the timer, which live on after this function returns.
    // The records hold copies of the catalogue's texts, so they do not depend on it.
    auto pending = std::make_shared<std::vector<PendingEntry>>();
    pending->reserve(apps.size());
    std::string entryImage = folder + "entry.png";
    std::string freeImage = folder + "free.png";
    // This sprite is made only to measure the background. Laying out the entries at that size now
    // means filling them later does not change their size.
    eng::Size es = eng::Sprite::create(entryImage)->getContentSize();
    // A key that is missing or not a string counts as absent, so a faulty catalogue entry does not
    // throw here.
    auto text = [](const nlohmann::json& app, const char* key) -> std::optional<std::string> {
        auto it = app.find(key);
        if (it == app.end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    // Counts down without an unsigned index passing below zero: three apps give n = 2, 1, 0 and
    // the positions 3, 2, 1.
    for (size_t n = apps.size(); n-- > 0;) {
        const nlohmann::json& app = apps[n];
        PendingEntry p;
        p.position = static_cast<int>(n) + 1;
        p.name = text(app, "name").value_or("");
        p.iconFile = text(app, "icon_file").value_or("");
        p.url = text(app, "url");
        p.callback = text(app, "click_callback");
        auto entry = SpriteLayer::create(es.width, es.height);
        p.entry = entry;
        pending->push_back(std::move(p));
        std::weak_ptr<Layer> weakEntry = entry;
        list->addSubLayer(entry, pending->back().position, [weakEntry](Layer*, eng::Vec2 at) {
            auto e = weakEntry.lock();
            // An entry still waiting to be built has no button yet, so a tap on it does nothing.
            auto b = e ? std::dynamic_pointer_cast<ButtonLayer>(e->getChildByTag(TAG_ENTRY_BUTTON))
                       : nullptr;
            if (!b) return;
            // Only a release on the entry's own button acts.
            b->isTouchEnabled = true;
            if (!b->touchNear(at)) return;
            // The list passes on a single point, while a button needs a beginning and an end of a
            // touch to click; both are given to it at that point.
            b->onTouch(eng::TouchPhase::Began, at);
            b->onTouch(eng::TouchPhase::Ended, at);
        });
    }
    // Entries were added last to first: the first app first.
    std::reverse(pending->begin(), pending->end());
    // The list's own timer holds the build function, so a strong pointer would keep the list
    // alive.
    std::weak_ptr<Layer> weakList = list;
    auto buildInView = [weakList, pending, entryImage, freeImage] {
        auto l = weakList.lock();
        if (!l) return;
        eng::Vec2 lo = l->convertToWorldSpace({0, 0});
        eng::Vec2 hi =
            l->convertToWorldSpace({l->getContentSize().width, l->getContentSize().height});
        // Sorting the two corners makes the tests below independent of which one comes out higher
        // in world space.
        float viewLo = std::min(lo.y, hi.y), viewHi = std::max(lo.y, hi.y);
        float margin = (viewHi - viewLo) * kNearViews;
        int spare = kEntriesPerFrame;
        for (auto& p : *pending) {
            auto entry = p.entry.lock();
            if (!entry) continue;
            float bottom = entry->convertToWorldSpace({0, 0}).y;
            float top = entry->convertToWorldSpace({0, entry->getContentSize().height}).y;
            // With a view from 100 to 800 the margin is 350. An entry from -150 to -50 is out of
            // view, as -50 is below 100, but near, as -50 is above -250.
            bool inView = top >= viewLo && bottom <= viewHi;
            bool near = top >= viewLo - margin && bottom <= viewHi + margin;
            // Entries in view are built at once whatever their number, so no blank one is seen;
            // those merely near share the frame's allowance of two.
            if (!inView && (!near || spare <= 0)) continue;
            if (!inView) --spare;
            buildEntry(*entry, p, entryImage, freeImage);
            // Marks the entry as built. The record is erased after the loop, because erasing
            // inside it would upset the iteration; the same sweep drops records whose entries were
            // destroyed.
            p.entry.reset();
        }
        std::erase_if(*pending, [](const PendingEntry& p) { return p.entry.expired(); });
    };
    // Fills the visible entries before the popup is handed over. It is not in a scene yet, but the
    // list and its entries share the same ancestors, so comparing their positions still works.
    buildInView();
    // The timer has to stop itself, yet its id is known only once schedule returns, so the closure
    // reads it through this shared slot.
    auto tick = std::make_shared<eng::Node::TimerId>(0);
    *tick = list->schedule(
        [weakList, pending, buildInView, tick] {
            buildInView();
            // Once the queue is empty there is nothing left to build, and the check every frame
            // ends.
            if (auto l = weakList.lock(); l && pending->empty()) l->unschedule(*tick);
        },
        0);
    return popup;
}

}  // namespace config_popup
