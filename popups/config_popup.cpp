#include "popups/config_popup.h"

#include <algorithm>
#include <vector>

#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/picture_header.h"
#include "engine/widgets.h"
#include "native/ads.h"
#include "native/settings.h"
#include "native/utils.h"
#include "shell/common.h"
#include "shell/loadings/ZOR/scene_loading.h"
#include "ui/config_sidebar.h"
#include "ui/sprite_layer.h"

namespace config_popup {
namespace {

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

void addResponder(const LayerPtr& parent, const LayerPtr& child, int z, int tag, int priority = 0) {
    parent->addChild(child, z, tag);
    child->setTouchPriority(priority);
    parent->addToTouchResponders(child);
}

// An entry's icon and name, made once the entry is (nearly) in view.
struct PendingName {
    std::weak_ptr<Layer> entry;
    std::string text;
    eng::Size box;
    eng::Vec2 at;
    std::string iconFile;
    eng::Vec2 iconAt;
    bool done = false;
};
constexpr int kNamesPerFrame = 4;

}  // namespace

std::shared_ptr<Layer> createBackdrop() {
    eng::Size cs = G::canvasSizeOr();
    auto backdrop = SpriteLayer::create(cs.width, cs.height);
    auto dim = eng::ColorLayer::create({0, 0, 0, 153}, cs.width, cs.height);
    dim->setIgnoreAnchorPointForPosition(false);
    dim->setAnchorPoint({0.5f, 0.5f});
    dim->setPosition(cs.width / 2, cs.height / 2);
    backdrop->addChild(dim, -100);
    return backdrop;
}

std::string rateUsAddress() {
    return "itms-apps://" + native::settings::get("store.host", "itunes.apple.com") +
           "/WebObjects/MZStore.woa/wa/viewContentsUserReviews?type=Purple+Software&id=" + G::AppStoreID;
}

LayerPtr createRateUs(const G::PopupClose& close) {
    auto popup = createBackdrop();
    eng::Size cs = popup->getContentSize();
    auto card = SpriteLayer::create(brand(G::isOrientationLandscape ? "menu/rateus/%s/Lbg.png" : "menu/rateus/%s/bg.png"));
    card->setPosition(cs.width / 2, cs.height / 2);
    addResponder(popup, card, 2, TAG_CARD);
    eng::Size card_ = card->getContentSize();
    auto closeButton = button(brand("menu/rateus/%s/close.png"), "sfx/common/share close.mp3");
    closeButton->setPosition(card_.width - closeButton->getContentSize().width * 0.4f,
                             card_.height - closeButton->getContentSize().height * 0.4f);
    closeButton->clickHandler = [close](ButtonLayer*) { close(); };
    addResponder(card, closeButton, 1, TAG_CLOSE);
    auto rate = button(brand("menu/rateus/%s/rate.png"), "sfx/common/bottom icon click.mp3");
    rate->setPosition(card_.width / 2, rate->getContentSize().height * 0.5f + card_.height * 0.08f);
    std::weak_ptr<ButtonLayer> weakRate = rate;
    rate->clickHandler = [weakRate](ButtonLayer*) {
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
    };
    // The rate button is drawn above the close button and asked first.
    addResponder(card, rate, 2, TAG_RATE, 1);
    return popup;
}

LayerPtr createSaveImage(const eng::RenderTexturePtr& picture, const G::PopupClose& close) {
    auto popup = createBackdrop();
    eng::Size cs = popup->getContentSize();
    auto frame = SpriteLayer::create(G::iOSValue<std::string>("menu/share/i4.png", "menu/share/i5.png", "menu/share/ipad.png"));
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

    std::weak_ptr<SpriteLayer> weakPicture = pictureLayer;
    std::weak_ptr<Layer> weakPopup = popup;
    save->clickHandler = [weakPicture, weakPopup, close](ButtonLayer*) {
        auto pic = weakPicture.lock();
        if (!pic) return;
        // A picture that did not reach the album is never reported as saved: the player is
        // told, and the popup stays open to try again.
        auto notSaved = [] {
            cclog("the picture could not be saved");
            native::Utils::sharedUtils().messageBox("Photo Not Saved", "The picture could not be saved.", "Ok",
                                                    nullptr);
        };
        auto path = G::saveImageFile(pic.get(), "screenshot.jpg");
        if (!path) return notSaved();
        native::Utils::sharedUtils().saveToPhotosAlbum(*path, [weakPopup, close, notSaved](const std::string& result) {
            if (result != "saveToPhotosAlbumSuccess") return notSaved();
            native::Utils::sharedUtils().messageBox(
                "Photo Saved!", "Your image was saved to your Camera Roll!", "Ok", [weakPopup, close] {
                    if (auto p = weakPopup.lock()) p->scheduleOnce(close, 0.2);
                });
        });
    };
    return popup;
}

// ---- resume loading cover ----

namespace {
struct Cover {
    std::weak_ptr<Layer> host;
    std::shared_ptr<SpriteLayer> layer;
    std::weak_ptr<eng::Scene> scene;
    eng::Node::TimerId tick = 0;
    bool retry = false;
    bool hidBanner = false;
    bool shown = false;
    bool placed = false;
    bool removed = false;
    int countdownTicks = 30;
    std::string style;
};

void requestFor(const std::string& style) {
    auto* ads = native::AdsPopupManager::sharedManager();
    if (!ads) return;
    if (style == "CBCP") ads->showInterstitialCrossPromote();
    if (style == "FULLAD") ads->showInterstitial();
}

void removeCover(const std::shared_ptr<Cover>& c) {
    if (c->removed) return;
    c->removed = true;
    if (auto s = c->scene.lock()) s->unschedule(c->tick);
    cclog("remove layer-------");
    if (auto host = c->host.lock()) {
        host->removeFromTouchResponders(c->layer);
        if (c->layer->getParent()) c->layer->removeFromParent();
    }
    G::ADLoadingCall = false;
    G::ADLoadingCallFunc = nullptr;
}
}  // namespace

void createResumeLoading(const std::string& style) {
    auto scene = eng::Director::get().getRunningScene();
    if (!scene || scene->getChildren().empty()) return;
    auto host = std::dynamic_pointer_cast<Layer>(scene->getChildren().back());
    if (!host) return;
    auto c = std::make_shared<Cover>();
    c->host = host;
    c->scene = scene;
    c->style = style;
    c->retry = style == "CBCP" || style == "FULLAD";
    std::string image = G::isAndroid
                            ? G::iOSValue<std::string>("loadings/ZOR/portrait/640x960.png", "loadings/ZOR/portrait/640x1136.png",
                                                       "loadings/ZOR/portrait/768x1024.png")
                            : G::iOSValue<std::string>("menu/loadingbg/i4.png", "menu/loadingbg/i5.png",
                                                       "menu/loadingbg/ipad.png");
    c->layer = SpriteLayer::create(image);
    auto place = [c] {
        auto h = c->host.lock();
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
    if (ads && ads->bannerIsShowing()) {
        ads->hideBannerAd();
        c->hidBanner = true;
    }
    if (c->retry) scene->scheduleOnce([style] { requestFor(style); }, 0.5);
    c->tick = scene->schedule(
        [c] {
            if (!c->retry || c->shown) return removeCover(c);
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
    G::ADLoadingCallFunc = [c] { removeCover(c); };
    if (auto gs = std::dynamic_pointer_cast<GameScene>(scene))
        gs->AD_EVENT_HANDER = [c](const std::string& event) {
            if (event == "interstitialDidShow") c->shown = true;
        };
}

LayerPtr createMoreGames(const G::PopupClose& close, const MoreGamesDataPtr& catalogue) {
    auto popup = createBackdrop();
    eng::Size cs = popup->getContentSize();
    std::string folder = brand(G::isOrientationLandscape ? "moregames/%s/landscape/" : "moregames/%s/");
    std::string device = G::iOSValue2<std::string>("iphone/", "ipad/");
    auto panel = SpriteLayer::create(folder + device + "bg.png");
    panel->setPosition(cs.width / 2, cs.height / 2);
    addResponder(popup, panel, 1, TAG_CARD);
    eng::Size ps = panel->getContentSize();
    auto closeButton = button("moregames/close.png", "sfx/common/share close.mp3");
    closeButton->setPosition(ps.width - closeButton->getContentSize().width * 0.4f,
                             ps.height - closeButton->getContentSize().height * 0.4f);
    closeButton->clickHandler = [close](ButtonLayer*) { close(); };
    addResponder(panel, closeButton, 5, TAG_CLOSE, 10);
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
    const nlohmann::json& apps = *catalogue->apps();
    auto names = std::make_shared<std::vector<PendingName>>();
    std::string entryImage = folder + device + "entry.png";
    std::string freeImage = folder + device + "free.png";
    for (size_t n = apps.size(); n-- > 0;) {
        const nlohmann::json& app = apps[n];
        int position = static_cast<int>(n) + 1;
        auto entry = SpriteLayer::create(entryImage);
        eng::Size es = entry->getContentSize();
        // The icon's size comes from its file's header, so the entry is laid out now and the
        // picture decoded only once the entry is (nearly) in view.
        eng::Size is;
        std::string iconFile;
        if (app.contains("icon_file") && app["icon_file"].is_string()) {
            iconFile = app["icon_file"].get<std::string>();
            if (auto size = eng::readPictureSize(iconFile);
                size && size->width <= eng::MAX_OUTSIDE_PICTURE_SIDE && size->height <= eng::MAX_OUTSIDE_PICTURE_SIDE)
                is = eng::Size(static_cast<float>(size->width), static_cast<float>(size->height));
        }
        std::string name = app.contains("name") && app["name"].is_string() ? app["name"].get<std::string>() : "";
        eng::Size box(std::max(1.0f, es.width - is.width - 60), 96);
        // Decoding icons and typesetting names cost most of an entry: they are made when their
        // entry is in view, a few more each frame, so the popup opens within a frame.
        names->push_back({entry, name, box, eng::Vec2(20 + is.width + 20 + box.width / 2, es.height - 20 - box.height / 2),
                          iconFile, eng::Vec2(20 + is.width / 2, es.height - 20 - is.height / 2)});
        auto get = button(freeImage, "sfx/common/bottom icon click.mp3");
        eng::Size gs = get->getContentSize();
        get->setPosition(es.width - 20 - gs.width / 2, 20 + gs.height / 2);
        std::optional<std::string> url, callback;
        if (app.contains("url") && app["url"].is_string()) url = app["url"].get<std::string>();
        if (app.contains("click_callback") && app["click_callback"].is_string())
            callback = app["click_callback"].get<std::string>();
        get->clickHandler = [position, url, callback](ButtonLayer* self) {
            cclog("button %d clicked", position);
            if (callback) {
                auto req = native::Utils::newRequest();
                eng::trace("http GET " + *callback);
                std::weak_ptr<native::HttpRequest> weakReq = req;
                req->httpGet(*callback, [weakReq](int, const std::string&, const std::string&) {
                    if (auto r = weakReq.lock()) r->release();
                });
            }
            if (url) {
                std::string address = *url;
                self->scheduleOnce([address] { native::Utils::sharedUtils().openURL(address); }, 0.2);
            }
        };
        entry->addChild(get, 4, TAG_ENTRY_BUTTON);
        std::weak_ptr<ButtonLayer> weakGet = get;
        list->addSubLayer(entry, position, [weakGet](Layer*, eng::Vec2 at) {
            auto b = weakGet.lock();
            if (!b) return;
            // Only a release on the entry's own button acts.
            b->isTouchEnabled = true;
            if (!b->touchHit(at)) return;
            b->onTouch(eng::TouchPhase::Began, at);
            b->onTouch(eng::TouchPhase::Ended, at);
        });
    }
    // Entries were added last to first: the first app's name first.
    std::reverse(names->begin(), names->end());
    std::weak_ptr<Layer> weakList = list;
    auto setNames = [weakList, names] {
        auto l = weakList.lock();
        if (!l) return;
        eng::Vec2 lo = l->convertToWorldSpace({0, 0});
        eng::Vec2 hi = l->convertToWorldSpace({l->getContentSize().width, l->getContentSize().height});
        int spare = kNamesPerFrame;
        for (auto& n : *names) {
            auto entry = n.entry.lock();
            if (!entry || n.done) continue;
            float bottom = entry->convertToWorldSpace({0, 0}).y;
            float top = entry->convertToWorldSpace({0, entry->getContentSize().height}).y;
            bool inView = top >= std::min(lo.y, hi.y) && bottom <= std::max(lo.y, hi.y);
            if (!inView && spare <= 0) continue;
            if (!inView) --spare;
            if (!n.iconFile.empty()) {
                auto icon = eng::Sprite::create(n.iconFile);
                icon->setPosition(n.iconAt);
                entry->addChild(icon, 1);
                auto frame = eng::Sprite::create("moregames/6.png");
                frame->setPosition(n.iconAt);
                entry->addChild(frame, 2);
            }
            auto label = eng::Label::create(n.text, "Marker Felt", 32, n.box, eng::HAlign::Left, eng::VAlign::Top);
            label->setColor({0, 0, 0});
            label->setPosition(n.at);
            entry->addChild(label, 3);
            n.done = true;
        }
        std::erase_if(*names, [](const PendingName& n) { return n.done || n.entry.expired(); });
    };
    setNames();
    auto tick = std::make_shared<eng::Node::TimerId>(0);
    *tick = list->schedule(
        [weakList, names, setNames, tick] {
            setNames();
            if (auto l = weakList.lock(); l && names->empty()) l->unschedule(*tick);
        },
        0);
    return popup;
}

}  // namespace config_popup
