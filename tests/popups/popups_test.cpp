// The popups: rate the game, save the picture, the more-games list and the resume cover.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/files.h"
#include "engine/label.h"
#include "native/dialog.h"
#include "native/settings.h"
#include "native/utils.h"
#include "popups/config_popup.h"
#include "popups/grownup_gate.h"
#include "shell/common.h"
#include "shell/loadings/ZOR/scene_loading.h"
#include "support/catalogue_server.h"
#include "support/gate_answer.h"
#include "support/harness.h"
#include "support/test_assets.h"
#include "ui/scroll_layer.h"

using testing_support::Harness;
using testing_support::TestAssets;

namespace {
// The layer that popups are placed on. It is asked for again at each use, from the scene the
// harness is running at that moment, and is null if the first child is no Layer.
LayerPtr rootOf(Harness& h) {
    return std::dynamic_pointer_cast<Layer>(h.scene()->getChildren().front());
}

void popupPictures(TestAssets& a) {
    a.picture("menu/rateus/ZOR/bg.png", 500, 400);
    a.picture("menu/rateus/ZOR/close.png", 60, 60);
    a.picture("menu/rateus/ZOR/rate.png", 200, 80);
    a.picture("menu/share/i5.png", 600, 1000);
    a.picture("menu/share/1.png", 90, 90);
    a.picture("menu/share/2.png", 90, 90);
    a.picture("menu/share/3.png", 100, 40);
    a.picture("moregames/ZOR/iphone/bg.png", 560, 900);
    a.picture("moregames/close.png", 60, 60);
    a.picture("menu/loadingbg/i5.png", 640, 1136);
    a.picture("loadings/ZOR/portrait/640x1136.png", 640, 1136);
    a.picture("parents/card-phone.png", 600, 900);
    a.picture("parents/number.png", 160, 160);
    a.picture("parents/close.png", 110, 110);
}

// The open grown-ups' gate answered by a grown-up's fingers.
void answerGate(Harness& h, const std::string& how) {
    // A failure returns from this helper only, so the test goes on and its next checks fail as
    // well.
    ASSERT_TRUE(testing_support::playGate(h, how)) << "no gate is open";
}

// The middle is taken in the node's own coordinates and then carried through its parents, so a
// scaled card or a scrolled list still gives the point to tap.
eng::Vec2 worldCentre(const eng::NodePtr& n) {
    eng::Size s = n->getContentSize();
    return n->convertToWorldSpace({s.width / 2, s.height / 2});
}
}  // namespace

TEST(RatePopup, OpensTheStoreReviewPageAFifthOfASecondAfterTheClick) {
    TestAssets assets;
    popupPictures(assets);
    Harness h("iphone5");
    assets.use();
    ASSERT_TRUE(h.boot());
    native::settings::set("store.host", "store.example");
    G::showPopup(config_popup::createRateUs, rootOf(h), false);
    h.advance(0.3);
    auto popup =
        rootOf(h)->getChildByTag(G::POPUP_PRIORITY) ? nullptr : rootOf(h)->getChildren().back();
    ASSERT_TRUE(popup);
    auto rate = childByTags(popup, {config_popup::TAG_CARD, config_popup::TAG_RATE});
    ASSERT_TRUE(rate);
    eng::Vec2 p = worldCentre(rate);
    h.tap(p.x, p.y);
    EXPECT_EQ(h.audio().countEffect("sfx/common/bottom icon click.mp3"), 1);
    h.advance(0.3);
    answerGate(h, "right");
    h.advance(0.1);
    EXPECT_TRUE(native::Utils::sharedUtils().openedUrls().empty())
        << "the address goes a fifth of a second after the answer";
    h.advance(0.2);
    ASSERT_EQ(native::Utils::sharedUtils().openedUrls().size(), 1u);
    EXPECT_EQ(native::Utils::sharedUtils().openedUrls()[0],
              "itms-apps://store.example/WebObjects/MZStore.woa/wa/"
              "viewContentsUserReviews?type=Purple+Software&id="
              "1000000001");
    EXPECT_TRUE(popup->getParent()) << "the popup stays open after rating";
    native::settings::clear();
}

TEST(SavePicturePopup, SavesTheShotToTheAlbumThenClosesAfterTheMessage) {
    TestAssets assets;
    popupPictures(assets);
    Harness h("iphone5");
    assets.use();
    ASSERT_TRUE(h.boot());
    std::string pictures = testing_support::makeTempDir("album");
    native::settings::set("pictures.folder", pictures);
    auto shot = eng::RenderTexture::create(640, 1136);
    shot->clear({200, 100, 50, 255});
    // showPopup hands its factory just the close callback, so the lambda brings the shot along. It
    // holds its own copy of the pointer, and the shot stays alive as long as the popup keeps the
    // factory's work.
    auto popup = G::showPopup(
        [shot](const G::PopupClose& c) { return config_popup::createSaveImage(shot, c); },
        rootOf(h), false);
    h.advance(0.3);
    auto holder = popup->getChildByTag(config_popup::TAG_HOLDER);
    ASSERT_TRUE(holder);
    // At this scale a shot 640 wide takes up 477 units: 640 * 0.7453125 = 477. Its middle is 20.5
    // above the middle of the 1136 high screen, at 588.5.
    EXPECT_FLOAT_EQ(holder->getScale(), 0.7453125f);
    EXPECT_EQ(holder->getPosition(), eng::Vec2(320, 568 + 20.5f));
    eng::Vec2 save = worldCentre(popup->getChildByTag(config_popup::TAG_SAVE));
    h.tap(save.x, save.y);
    h.advance(0.3);
    // The shot goes to two places: screenshot.jpg in the writable folder, and one copy in the
    // Pictures folder, counted below.
    EXPECT_TRUE(std::filesystem::exists(h.writable() + "/screenshot.jpg"));
    ASSERT_TRUE(native::DialogHost::get().top());
    EXPECT_EQ(native::DialogHost::get().top()->title, "Photo Saved!");
    EXPECT_EQ(native::DialogHost::get().top()->message,
              "Your image was saved to your Camera Roll!");
    size_t copies = 0;
    // Adds 1 for a plain file and 0 for anything else.
    for (auto& e : std::filesystem::directory_iterator(pictures)) copies += e.is_regular_file();
    EXPECT_EQ(copies, 1u);
    native::DialogHost::get().answer("ok");
    // The popup must still be there 0.25 s after the answer and gone at 0.35 s, which leaves its
    // closing animation about 0.15 s from the start at 0.2 s.
    h.advance(0.25);
    EXPECT_TRUE(popup->getParent()) << "closing starts 0.2 s after the message";
    h.advance(0.1);
    EXPECT_FALSE(popup->getParent());
    native::settings::clear();
    std::filesystem::remove_all(pictures);
}

namespace {
// Files the process writes stop at the given size while this lives, as on a full disk: a
// write beyond it is cut short, then refused.
class DiskFullAfter {
  public:
    explicit DiskFullAfter(rlim_t bytes) {
        // Going over the size limit raises SIGXFSZ, which by default ends the process. Ignored, it
        // lets the write fail with an error that the code under test can handle.
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        // Only the soft limit is lowered. The hard one stays as it was, so the destructor may
        // raise the soft limit again without special rights.
        rlimit small = old_;
        small.rlim_cur = bytes;
        // The limit counts for each file, not for their sum, and for the whole process, so other
        // files written meanwhile are held to it too.
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~DiskFullAfter() {
        // The limit goes back before the signal does. The other way round, a write in between that
        // is too long could end the process.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }

  private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

// Names without their path, sorted because a directory has no fixed order. A folder that does not
// exist counts as empty, where the iterator alone would throw. Folders inside it are not listed.
std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    if (!std::filesystem::exists(dir)) return names;
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.is_regular_file()) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The whole file, byte for byte; a file that cannot be opened gives an empty string.
std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
}  // namespace

// A picture that did not reach the album was reported as saved: on a full disk the
// screenshot was cut short, copied to the album all the same, and the child saw "Photo
// Saved!". And a chosen Pictures folder that did not exist was never made. Now the picture is
// written whole or not at all, an earlier screenshot stays as it was, nothing half-written is
// left in either folder, and the player hears that the picture could not be saved.
TEST(SavePicturePopup, APictureIsSavedWholeOrThePlayerIsToldItWasNot) {
    // One way for saving to go wrong, or to need a folder made first, in each case. `saved` picks
    // which of the two outcomes is checked: the message of success with one file in the album, or
    // the refusal with none.
    struct Case {
        const char* name;
        bool diskFull;
        const char* picturesBelow;  // the Pictures folder, below a fresh folder
        bool blockPictures;         // a plain file stands where the Pictures folder's parent goes
        bool blockWritable;         // the writable folder is a path below a plain file
        bool saved;
    } cases[] = {
        {"the writable folder's disk is full", true, "album", false, false, false},
        {"the chosen Pictures folder does not exist yet", false, "not/made/yet", false, false,
         true},
        {"the chosen Pictures folder cannot be made", false, "blocker/album", true, false, false},
        {"nothing can be written in the writable folder", false, "album", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestAssets assets;
        popupPictures(assets);
        Harness h("iphone5");
        assets.use();
        ASSERT_TRUE(h.boot());
        std::string base = testing_support::makeTempDir("album");
        // With a plain file named "blocker" in place, "blocker/album" cannot be made as a folder.
        if (c.blockPictures) std::ofstream(base + "/blocker") << "x";
        std::string pictures = base + "/" + c.picturesBelow;
        native::settings::set("pictures.folder", pictures);
        // Eighteen bytes of text play the earlier screenshot. It is written before the writable
        // folder is moved and before the disk is full, so neither gets in the way of the
        // preparation.
        std::ofstream(h.writable() + "/screenshot.jpg") << "an earlier picture";
        if (c.blockWritable) {
            std::ofstream(h.writable() + "/plain") << "x";
            // No file can be made below a plain file, even by a user whom folder permissions would
            // not stop.
            eng::files::setWritablePath(h.writable() + "/plain/inside");
        }
        auto shot = eng::RenderTexture::create(640, 1136);
        shot->clear({200, 100, 50, 255});
        auto popup = G::showPopup(
            [shot](const G::PopupClose& close) {
                return config_popup::createSaveImage(shot, close);
            },
            rootOf(h), false);
        h.advance(0.3);
        eng::Vec2 save = worldCentre(popup->getChildByTag(config_popup::TAG_SAVE));
        {
            // The optional lets the limit exist in the one case that needs it. It ends with these
            // braces, so it covers the tap and the saving, and the checks afterwards run without
            // it.
            std::optional<DiskFullAfter> full;
            // No file may grow beyond 4096 bytes while the shot is being saved.
            if (c.diskFull) full.emplace(4096);
            h.tap(save.x, save.y);
            h.advance(0.3);
        }
        ASSERT_TRUE(native::DialogHost::get().top());
        if (c.saved) {
            EXPECT_EQ(native::DialogHost::get().top()->title, "Photo Saved!");
            // For "not/made/yet" this also shows that all three missing folders were made.
            EXPECT_EQ(filesIn(pictures).size(), 1u);
        } else {
            EXPECT_EQ(native::DialogHost::get().top()->message, "The picture could not be saved.");
            EXPECT_EQ(native::DialogHost::get().top()->buttons, std::vector<std::string>{"Ok"});
            // Holds too where the album folder was never made, since filesIn() gives an empty list
            // for it.
            EXPECT_TRUE(filesIn(pictures).empty()) << "nothing half-written in the album";
            native::DialogHost::get().answer("ok");
            // Half a second is longer than the 0.35 s within which a popup is gone after a
            // successful save, so one that wrongly closed would be noticed.
            h.advance(0.5);
            EXPECT_TRUE(popup->getParent()) << "the popup stays open to try again";
        }
        if (c.diskFull) {
            // The old text must survive unchanged, so a failed save may not have begun by emptying
            // or overwriting screenshot.jpg.
            EXPECT_EQ(contentOf(h.writable() + "/screenshot.jpg"), "an earlier picture");
            EXPECT_EQ(filesIn(h.writable()), std::vector<std::string>{"screenshot.jpg"})
                << "no temporary file left";
        }
        native::settings::clear();
        std::filesystem::remove_all(base);
    }
}

TEST(MoreGamesPopup, AnEmptyCatalogueSaysComingSoon) {
    TestAssets assets;
    popupPictures(assets);
    Harness h("iphone5");
    assets.use();
    ASSERT_TRUE(h.boot());
    auto empty = MoreGamesData::create("http://127.0.0.1:9/none");
    // The table is filled in by hand, so what the popup shows does not depend on an answer from
    // the address above.
    empty->jsonTable = nlohmann::json::parse("{\"apps\":[]}");
    auto popup = G::showPopup(
        [empty](const G::PopupClose& c) { return config_popup::createMoreGames(c, empty); },
        rootOf(h), false);
    auto panel = popup->getChildByTag(config_popup::TAG_CARD);
    ASSERT_TRUE(panel);
    auto soon =
        std::dynamic_pointer_cast<eng::Label>(panel->getChildByTag(config_popup::TAG_COMING_SOON));
    ASSERT_TRUE(soon);
    EXPECT_EQ(soon->getString(), "Coming Soon...");
    // The message takes the place of the list; there is no empty list beneath it.
    EXPECT_FALSE(panel->getChildByTag(config_popup::TAG_LIST));
}

namespace {
// Time until the resume cover is gone, in seconds after it was asked for.
double coverLasts(Harness& h, double limit = 10) {
    // Measured on the harness's clock, which moves by frames, not in real time. The count starts
    // at this call, so time advanced earlier is not part of the result.
    double start = h.time();
    h.frame();
    while (h.time() - start < limit) {
        h.frame();
        // The cover is taken to be gone when this flag drops, not by looking for its node.
        if (!G::ADLoadingCall) return h.time() - start;
    }
    // The cover outlasted the limit. -1 lies outside the range of every check that uses this
    // result, so the test fails.
    return -1;
}
}  // namespace

TEST(ResumeCover, CrossPromotionWithoutAnAdRetriesOncePerRun) {
    TestAssets assets;
    popupPictures(assets);
    Harness h("iphone5");
    assets.use();
    ASSERT_TRUE(h.boot());
    h.host().foreground();
    EXPECT_TRUE(G::ADLoadingCall);
    h.frame();
    EXPECT_EQ(rootOf(h)->getChildren().back()->getLocalZOrder(), 1000000) << "on top of the scene";
    double first = coverLasts(h);
    // Two waits of 3 s: the first request brings no ad, the one retry is sent, and that brings
    // none either. Hence two requests in the count below.
    EXPECT_NEAR(first, 6.0, 0.1);
    EXPECT_EQ(h.ads()->count("showInterstitialCrossPromote"), 2);
    EXPECT_TRUE(h.log().contains("remove layer-------"));
    h.host().foreground();
    // The retry is not given back by a second return to the game, so one request and one wait of 3
    // s are left, and the total goes from 2 to 3.
    EXPECT_NEAR(coverLasts(h), 3.0, 0.1) << "the run's one retry is spent";
    EXPECT_EQ(h.ads()->count("showInterstitialCrossPromote"), 3);
}

TEST(ResumeCover, ShowsTheBannerAgainOnlyWhenItTimedOut) {
    for (bool adShows : {false, true}) {
        TestAssets assets;
        popupPictures(assets);
        Harness h("iphone5");
        assets.use();
        ASSERT_TRUE(h.boot());
        // Marks the retry as already used, so a cover without an ad lasts 3 s here and not 6.
        scene_loading::m_retried = true;
        h.ads()->bannerShowing = true;
        h.host().foreground();
        EXPECT_FALSE(h.ads()->bannerShowing);
        if (adShows) {
            // The ad comes while the cover is still waiting, well inside its 3 s, and is shown and
            // dismissed before the timing starts.
            h.advance(1);
            h.ads()->deliver("interstitialDidShow");
            h.ads()->deliver("interstitialDidDismiss");
        }
        double lasted = coverLasts(h);
        EXPECT_NEAR(lasted, adShows ? 0.1 : 3.0, 0.1)
            << "an ad that showed ends the cover at the next tick";
        // Going to the foreground hid the banner. A timeout brings it back; after an ad it stays
        // hidden.
        EXPECT_EQ(h.ads()->bannerShowing, !adShows);
    }
}

TEST(ResumeCover, OtherStylesLeaveAtTheFirstTickAndAndroidWaitsATenth) {
    TestAssets assets;
    popupPictures(assets);
    Harness h("iphone5");
    assets.use();
    ASSERT_TRUE(h.boot());
    // Called directly, without a return to the foreground, to choose the style. This one asks for
    // no ad at all, so the cover has nothing to wait for.
    config_popup::createResumeLoading("NONE");
    EXPECT_NEAR(coverLasts(h), 0.1, 0.02);
    EXPECT_EQ(h.ads()->count("showInterstitial") + h.ads()->count("showInterstitialCrossPromote"),
              0);

    Harness a("android");
    // The pictures are put in use again for the second harness, before it boots.
    assets.use();
    ASSERT_TRUE(a.boot());
    size_t before = rootOf(a)->getChildrenCount();
    config_popup::createResumeLoading("FULLAD");
    a.advance(0.05);
    // On this device the cover is placed late: not yet at 0.05 s, but by 0.15 s it is the one new
    // child of the root.
    EXPECT_EQ(rootOf(a)->getChildrenCount(), before) << "not placed yet";
    a.advance(0.1);
    EXPECT_EQ(rootOf(a)->getChildrenCount(), before + 1);
    a.advance(0.5);
    EXPECT_EQ(a.ads()->count("showInterstitial"), 1);
}

TEST(MoreGamesPopup, ListsTheAppsInOrderAndOnlyTheButtonActs) {
    TestAssets assets;
    popupPictures(assets);
    assets.picture("moregames/ZOR/iphone/entry.png", 500, 150);
    assets.picture("moregames/ZOR/iphone/free.png", 120, 50);
    assets.picture("moregames/6.png", 110, 110);
    assets.picture("icons/a.png", 100, 100);
    Harness h("iphone5");
    assets.use();
    ASSERT_TRUE(h.boot());
    testing_support::CatalogueServer server;
    auto cat = MoreGamesData::create("http://127.0.0.1:9/none");
    std::string icon = assets.root() + "/assets/iPhone/icons/a.png";
    cat->jsonTable = nlohmann::json{
        {"apps",
         {{{"name", "First"}, {"icon_file", icon}, {"url", "https://example.com/1"}},
          {{"name", "Second"}, {"icon_file", icon}, {"click_callback", server.url("/list")}},
          {{"name", "Third"}, {"icon_file", icon}, {"url", "https://example.com/3"}}}}};
    auto popup = G::showPopup(
        [cat](const G::PopupClose& c) { return config_popup::createMoreGames(c, cat); }, rootOf(h),
        false);
    h.advance(0.3);
    auto list = childByTags(popup, {config_popup::TAG_CARD, config_popup::TAG_LIST});
    ASSERT_TRUE(list);
    std::vector<float> ys;
    for (int tag = 1; tag <= 3; ++tag) {
        auto entry = std::dynamic_pointer_cast<ScrollLayer>(list)->container->getChildByTag(tag);
        ASSERT_TRUE(entry) << tag;
        ys.push_back(worldCentre(entry).y);
    }
    EXPECT_GT(ys[0], ys[1]);
    EXPECT_GT(ys[1], ys[2]) << "the first app stands at the top";
    auto entry1 = std::dynamic_pointer_cast<ScrollLayer>(list)->container->getChildByTag(1);
    // A tap on the entry away from its button does nothing.
    eng::Vec2 left = entry1->convertToWorldSpace({30, 75});
    h.tap(left.x, left.y);
    h.advance(0.5);
    EXPECT_EQ(h.audio().countEffect("sfx/common/bottom icon click.mp3"), 0);
    EXPECT_TRUE(native::Utils::sharedUtils().openedUrls().empty());
    // The button: its sound, then its click after the press, then the address 0.2 s later.
    eng::Vec2 get = worldCentre(entry1->getChildByTag(config_popup::TAG_ENTRY_BUTTON));
    h.tap(get.x, get.y);
    EXPECT_EQ(h.audio().countEffect("sfx/common/bottom icon click.mp3"), 1);
    h.advance(0.3);
    EXPECT_TRUE(h.log().contains("button 1 clicked"));
    answerGate(h, "right");
    h.advance(0.1);
    EXPECT_TRUE(native::Utils::sharedUtils().openedUrls().empty());
    h.advance(0.2);
    EXPECT_EQ(native::Utils::sharedUtils().openedUrls(),
              std::vector<std::string>{"https://example.com/1"});
    // An app with only a click address sends the request and opens nothing.
    auto entry2 = std::dynamic_pointer_cast<ScrollLayer>(list)->container->getChildByTag(2);
    eng::Vec2 get2 = worldCentre(entry2->getChildByTag(config_popup::TAG_ENTRY_BUTTON));
    h.tap(get2.x, get2.y);
    h.advance(0.3);
    answerGate(h, "right");
    for (int i = 0; i < 2000 && server.hits("/list") == 0; ++i) {
        h.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(server.hits("/list"), 1);
    h.advance(1);
    EXPECT_EQ(native::Utils::sharedUtils().openedUrls().size(), 1u);
}

namespace {
// The entry's name, or "" while the entry is not built; and whether it shows `icon`.
std::string entryName(const eng::NodePtr& entry) {
    // The first label among the children is taken as the name, so a label placed before it would
    // be returned instead.
    for (auto& c : entry->getChildren())
        if (auto l = std::dynamic_pointer_cast<eng::Label>(c)) return l->getString();
    return "";
}
// Compares the full path of each sprite's texture with `icon`; sprites without a texture are
// passed over.
bool entryShowsIcon(const eng::NodePtr& entry, const std::string& icon) {
    for (auto& c : entry->getChildren())
        if (auto s = std::dynamic_pointer_cast<eng::Sprite>(c);
            s && s->getTexture() && s->getTexture()->path == icon)
            return true;
    return false;
}
}  // namespace

// A long list builds only the entries in or near view when it opens; the others get their
// icon and name as a drag brings them in.
TEST(MoreGamesPopup, EntriesScrolledIntoViewGetTheirIconAndName) {
    TestAssets assets;
    popupPictures(assets);
    assets.picture("moregames/ZOR/iphone/entry.png", 500, 150);
    assets.picture("moregames/ZOR/iphone/free.png", 120, 50);
    assets.picture("moregames/6.png", 110, 110);
    assets.picture("icons/a.png", 100, 100);
    Harness h("iphone5");
    assets.use();
    ASSERT_TRUE(h.boot());
    auto cat = MoreGamesData::create("http://127.0.0.1:9/none");
    std::string icon = assets.root() + "/assets/iPhone/icons/a.png";
    // Forty entries of 150 make a list about 6000 high, against a background picture of 900, so
    // the last entry starts far below the view.
    const int kApps = 40;
    nlohmann::json apps = nlohmann::json::array();
    // Counts from 1, so that an entry's tag, its name and its address all carry the same number.
    for (int i = 1; i <= kApps; ++i)
        apps.push_back({{"name", "Game " + std::to_string(i)},
                        {"icon_file", icon},
                        {"url", "https://e/" + std::to_string(i)}});
    cat->jsonTable = nlohmann::json{{"apps", apps}};
    auto popup = G::showPopup(
        [cat](const G::PopupClose& c) { return config_popup::createMoreGames(c, cat); }, rootOf(h),
        false);
    auto list = std::dynamic_pointer_cast<ScrollLayer>(
        childByTags(popup, {config_popup::TAG_CARD, config_popup::TAG_LIST}));
    ASSERT_TRUE(list);
    auto entry = [&](int tag) { return list->container->getChildByTag(tag); };
    ASSERT_TRUE(entry(kApps)) << "every entry is laid out at once";
    // Checked before any time is advanced: the entries in view are complete as soon as the popup
    // is shown.
    EXPECT_EQ(entryName(entry(1)), "Game 1");
    EXPECT_TRUE(entryShowsIcon(entry(1), icon));
    EXPECT_TRUE(entry(1)->getChildByTag(config_popup::TAG_ENTRY_BUTTON));
    // The pause shows that entries out of view are left alone, and not merely built a little
    // later.
    h.advance(1);
    EXPECT_EQ(entryName(entry(kApps)), "") << "an entry far out of view is not built";
    EXPECT_FALSE(entry(kApps)->getChildByTag(config_popup::TAG_ENTRY_BUTTON));
    // Drag the list up a few times, until its last entry is in view.
    eng::Vec2 c = worldCentre(list);
    // Each drag moves the finger up by 600, so twelve could cover 7200, more than the list's
    // height. The loop ends as soon as the last entry has a name.
    for (int i = 0; i < 12 && entryName(entry(kApps)).empty(); ++i) {
        h.drag(c.x, c.y - 300, c.x, c.y + 300, 0.2);
        h.advance(0.3);
    }
    // Entry 20 was only passed on the way and entry 40 ended the loop; both must be complete.
    for (int tag : {kApps / 2, kApps}) {
        EXPECT_EQ(entryName(entry(tag)), "Game " + std::to_string(tag));
        EXPECT_TRUE(entryShowsIcon(entry(tag), icon)) << tag;
    }
    // At the end of the list its button acts like the first entry's.
    for (int i = 0; i < 4; ++i) {
        // An entry is built when it is merely near the view, so its button may still be out of
        // reach. These further drags bring the list to its end, with a pause for it to come to
        // rest.
        h.drag(c.x, c.y - 300, c.x, c.y + 300, 0.2);
        h.advance(0.5);
    }
    eng::Vec2 get = worldCentre(entry(kApps)->getChildByTag(config_popup::TAG_ENTRY_BUTTON));
    // The list's own (0, 0) is its lower edge. A button below that would be out of view, and the
    // tap would miss it.
    ASSERT_GT(get.y, list->convertToWorldSpace({0, 0}).y) << "the last entry is in view";
    h.tap(get.x, get.y);
    h.advance(0.3);
    answerGate(h, "right");
    h.advance(0.6);
    // Exactly one address: none of the drags across the list was taken for a click on an entry's
    // button.
    EXPECT_EQ(native::Utils::sharedUtils().openedUrls(),
              std::vector<std::string>{"https://e/" + std::to_string(kApps)});
}
