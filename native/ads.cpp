#include "native/ads.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/log_value.h"
#include "engine/widgets.h"
#include "native/parent_settings.h"

namespace native {
namespace {
std::shared_ptr<AdsPopupManager>& current() {
    static std::shared_ptr<AdsPopupManager> m;
    return m;
}
// A name from the game's configuration, as the log and the trace show one.
std::string orNone(const std::optional<std::string>& v) {
    return v ? eng::logValue(*v) : std::string("(none)");
}

// The scene's single top layer, or nothing when the scene has another number of children.
eng::NodePtr topLayer() {
    auto scene = eng::Director::get().getRunningScene();
    // The count check also keeps front() from being called on an empty list.
    if (!scene || scene->getChildrenCount() != 1) return nullptr;
    return scene->getChildren().front();
}
}  // namespace

AdsPopupManager* AdsPopupManager::sharedManager() {
    // Callers must expect null, both with advertising off and before any install.
    return parent_settings::current().ads ? current().get() : nullptr;
}
AdsPopupManager* AdsPopupManager::installed() {
    return current().get();
}
void AdsPopupManager::install(std::shared_ptr<AdsPopupManager> m) {
    current() = std::move(m);
}

PlaceholderAdsManager::PlaceholderAdsManager(std::function<eng::Size()> bannerSize)
    : bannerSize_(std::move(bannerSize)) {}

void PlaceholderAdsManager::showBannerAd() {
    eng::trace("ad showBannerAd");
    auto top = topLayer();
    if (!top) return;
    auto banner = top->getChildByTag(kBannerTag);
    // The banner belongs to the layer, so a new scene gets a new one. An existing banner is only
    // made visible again and keeps the size it was created with.
    if (!banner) {
        eng::Size s = bannerSize_ ? bannerSize_() : eng::Size(640, 100);
        auto rect = eng::ColorLayer::create({255, 0, 0, 255}, s.width, s.height);
        rect->setIgnoreAnchorPointForPosition(true);
        rect->setPosition(0, 0);
        top->addChild(rect, kBannerZ, kBannerTag);
    } else {
        banner->setVisible(true);
    }
}

void PlaceholderAdsManager::hideBannerAd() {
    eng::trace("ad hideBannerAd");
    auto top = topLayer();
    if (!top) return;
    // The node stays on the layer, hidden, for the next showBannerAd to find.
    if (auto banner = top->getChildByTag(kBannerTag)) banner->setVisible(false);
}

void ScriptedAdsManager::record(const std::string& call, const std::string& args) {
    // Arguments follow the name after a space, as in "setBannerAdPosition 3"; without any, the
    // entry is the bare name.
    calls.push_back(args.empty() ? call : call + " " + args);
    eng::trace("ad " + calls.back());
}

int ScriptedAdsManager::count(const std::string& call) const {
    // Compares whole entries, so "setBannerAdPosition" does not match "setBannerAdPosition 3".
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void ScriptedAdsManager::deliver(const std::string& event) {
    if (!cb_) {
        eng::logfmt("ad event %s dropped: no call-back registered", event.c_str());
        return;
    }
    // Calls a copy, since the call-back may register another one and replace cb_ while it is still
    // running.
    auto cb = cb_;
    cb(event);
}

void ScriptedAdsManager::setBannerAdPosition(int code) {
    record("setBannerAdPosition", std::to_string(code));
}
void ScriptedAdsManager::configNormalAds(const std::optional<std::string>& b,
                                         const std::optional<std::string>& i) {
    record("configNormalAds", orNone(b) + " " + orNone(i));
}
void ScriptedAdsManager::configCrossPromote(const std::optional<std::string>& u) {
    record("configCrossPromote", orNone(u));
}
void ScriptedAdsManager::registerScriptCallback(Callback cb) {
    cb_ = std::move(cb);
    record("registerScriptCallback");
}
void ScriptedAdsManager::preloadAllAds() {
    record("preloadAllAds");
}
void ScriptedAdsManager::showBannerAd() {
    bannerShowing = true;
    record("showBannerAd");
}
void ScriptedAdsManager::hideBannerAd() {
    bannerShowing = false;
    record("hideBannerAd");
}
void ScriptedAdsManager::showInterstitial() {
    record("showInterstitial");
}
void ScriptedAdsManager::showInterstitialCrossPromote() {
    record("showInterstitialCrossPromote");
}
void ScriptedAdsManager::showNewsBlast() {
    record("showNewsBlast");
}

}  // namespace native
