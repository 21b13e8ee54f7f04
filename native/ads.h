// The advertising manager: banner and full-screen ads outside the game, heard from
// through one registered call-back. The desktop player has a placeholder that only
// draws a red banner; tests and emulated devices use a scripted manager.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace native {

class AdsPopupManager {
  public:
    using Callback = std::function<void(const std::string& event)>;
    virtual ~AdsPopupManager() = default;
    // The one manager of the run (installed at start-up); nothing while the grown-ups have
    // turned advertising off, so that no call reaches it.
    static AdsPopupManager* sharedManager();
    // The installed manager whatever the advertising choice (start-up and the switch itself).
    static AdsPopupManager* installed();
    static void install(std::shared_ptr<AdsPopupManager> m);

    virtual void setBannerAdPosition(int code) = 0;
    virtual void configNormalAds(const std::optional<std::string>& banner,
                                 const std::optional<std::string>& interstitial) = 0;
    virtual void configCrossPromote(const std::optional<std::string>& unit) = 0;
    virtual void registerScriptCallback(Callback cb) = 0;
    virtual void preloadAllAds() = 0;
    virtual void showBannerAd() = 0;
    virtual void hideBannerAd() = 0;
    virtual bool bannerIsShowing() = 0;
    virtual void showInterstitial() = 0;
    virtual void showInterstitialCrossPromote() = 0;
    virtual void showNewsBlast() = 0;
};

// Desktop player: no ads, a red rectangle where the banner would be. It lives on the
// running scene's single top layer, tag 99999, z 100000.
class PlaceholderAdsManager : public AdsPopupManager {
  public:
    static constexpr int kBannerTag = 99999;
    static constexpr int kBannerZ = 100000;
    // bannerSize gives the banner's size in design units when it is made.
    explicit PlaceholderAdsManager(std::function<eng::Size()> bannerSize);
    void setBannerAdPosition(int) override {}
    void configNormalAds(const std::optional<std::string>&,
                         const std::optional<std::string>&) override {}
    void configCrossPromote(const std::optional<std::string>&) override {}
    void registerScriptCallback(Callback) override {}
    void preloadAllAds() override {}
    void showBannerAd() override;
    void hideBannerAd() override;
    bool bannerIsShowing() override { return false; }
    void showInterstitial() override {}
    void showInterstitialCrossPromote() override {}
    void showNewsBlast() override {}

  private:
    std::function<eng::Size()> bannerSize_;
};

// Records every call in order ("showBannerAd", "configNormalAds banner-unit interstitial-unit"
// and so on) and delivers events on command, as a device's manager would.
class ScriptedAdsManager : public AdsPopupManager {
  public:
    std::vector<std::string> calls;
    bool bannerShowing = false;
    // Sends an event to the registered call-back, as the native side does.
    void deliver(const std::string& event);
    bool hasCallback() const { return static_cast<bool>(cb_); }
    int count(const std::string& call) const;

    void setBannerAdPosition(int code) override;
    void configNormalAds(const std::optional<std::string>& banner,
                         const std::optional<std::string>& interstitial) override;
    void configCrossPromote(const std::optional<std::string>& unit) override;
    void registerScriptCallback(Callback cb) override;
    void preloadAllAds() override;
    void showBannerAd() override;
    void hideBannerAd() override;
    bool bannerIsShowing() override { return bannerShowing; }
    void showInterstitial() override;
    void showInterstitialCrossPromote() override;
    void showNewsBlast() override;

  private:
    void record(const std::string& call, const std::string& args = "");
    Callback cb_;
};

}  // namespace native
