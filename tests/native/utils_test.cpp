// The utility bridge as the game calls it: dialogs, addresses, the photo album, settings.
#include "native/utils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/director.h"
#include "native/dialog.h"
#include "native/settings.h"
#include "support/harness.h"

using testing_support::Harness;

// Buttons are matched without regard to case: "cancel" finds Cancel and "YES" finds Yes. The
// call-back receives "alertView" plus the button's own label, so the answers read alertViewCancel
// and alertViewYes, whatever case the caller typed.
TEST(Dialogs, AnswerOnceByLabelAndTraceBoth) {
    Harness h;
    ASSERT_TRUE(h.boot());
    std::vector<std::string> trace, answers;
    // Drops everything up to the first space found from index 7 on, so the trace can be compared
    // without its varying front part. With no such space, npos + 1 wraps to 0 and the line is kept
    // whole.
    auto old = eng::setTraceSink(
        [&](const std::string& l) { trace.push_back(l.substr(l.find(' ', 7) + 1)); });
    auto& u = native::Utils::sharedUtils();
    u.startAlertView("", "Are you sure you want to reset and start over?", "Yes", "Cancel",
                     [&](const std::string& a) { answers.push_back(a); });
    EXPECT_TRUE(native::DialogHost::get().isOpen());
    EXPECT_FALSE(native::DialogHost::get().answer("ok")) << "no such button";
    EXPECT_TRUE(native::DialogHost::get().answer("cancel"));
    EXPECT_FALSE(native::DialogHost::get().answer("yes")) << "answered dialogs are gone";
    u.startAlertView("Reset", "Again?", "Yes", "Cancel",
                     [&](const std::string& a) { answers.push_back(a); });
    native::DialogHost::get().answer("YES");
    int closed = 0;
    u.messageBox("Photo Saved!", "Your image was saved to your Camera Roll!", "Ok",
                 [&] { ++closed; });
    native::DialogHost::get().answer("ok");
    // The temporary sink writes into the local trace vector, so the old one goes back before that
    // vector dies and before the checks begin.
    eng::setTraceSink(old);
    EXPECT_EQ(answers, (std::vector<std::string>{"alertViewCancel", "alertViewYes"}));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(trace[0], "dialog  | Are you sure you want to reset and start over? | Yes, Cancel");
    EXPECT_EQ(trace[1], "answer Cancel");
    EXPECT_EQ(trace.back(), "answer Ok");
}

// The answer is reached here through touches, not through DialogHost::answer, so the test covers
// the buttons' positions as well.
TEST(Dialogs, ATapOnAButtonAnswersIt) {
    Harness h;
    ASSERT_TRUE(h.boot());
    std::string answer;
    native::Utils::sharedUtils().startAlertView("", "Quit?", "Yes", "Cancel",
                                                [&](const std::string& a) { answer = a; });
    // The dialog keeps the touches while it is up; the buttons sit in its lower part.
    h.tap(320, 568);
    EXPECT_TRUE(answer.empty()) << "a tap off the buttons answers nothing";
    auto d = eng::Director::get().overlay()->getChildren();
    ASSERT_FALSE(d.empty());
    // The first button's label is the one drawn left of the middle.
    bool answered = false;
    // Tries a grid over the lower left area, x from 100 to 300 and y from 430 to 550, because the
    // exact place of the label is not fixed here. Both loops stop at the first answer.
    for (float x = 100; x < 320 && !answered; x += 20) {
        for (float y = 430; y < 560 && !answered; y += 10) {
            h.tap(x, y);
            answered = !answer.empty();
        }
    }
    EXPECT_EQ(answer, "alertViewYes");
}

TEST(Urls, OnlyWebAddressesReachTheOpener) {
    Harness h;
    ASSERT_TRUE(h.boot());
    std::vector<std::string> opened;
    auto& u = native::Utils::sharedUtils();
    u.setUrlHandler([&](const std::string& url) { opened.push_back(url); });
    u.openURL("https://example.com/page?x=1");
    u.openURL(
        "itms-apps://store.example/WebObjects/MZStore.woa/wa/"
        "viewContentsUserReviews?type=Purple+Software&id=1");
    u.openURL("file:///etc/passwd");
    // Comparing the whole list shows that the store address and the file address were both
    // refused; the log check alone would pass with a single refusal.
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/page?x=1"});
    EXPECT_TRUE(h.log().contains("openURL refused"));
}

TEST(Settings, CatalogueAddressAlwaysCarriesAQuery) {
    // Settings are shared by the whole process, so the test clears them at both ends.
    native::settings::clear();
    EXPECT_EQ(native::Utils::moreGamesURL(), "") << "none set";
    native::settings::set("moregames.url", "http://127.0.0.1:9/list");
    // The app parameter is added only to an address without a query; one that already has "?app=x"
    // comes back unchanged.
    EXPECT_EQ(native::Utils::moreGamesURL(), "http://127.0.0.1:9/list?app=sugarwhirl");
    native::settings::set("moregames.url", "http://127.0.0.1:9/list?app=x");
    EXPECT_EQ(native::Utils::moreGamesURL(), "http://127.0.0.1:9/list?app=x");
    EXPECT_FALSE(native::settings::setFromAssignment("novalue"));
    EXPECT_TRUE(native::settings::setFromAssignment("facebook.url=https://a.example/b=c"));
    EXPECT_EQ(native::settings::get("facebook.url"), "https://a.example/b=c");
    native::settings::clear();
}

TEST(PhotoAlbum, CopiesUnderANewNameAndAnswersAtTheNextFrame) {
    Harness h;
    ASSERT_TRUE(h.boot());
    std::string pictures = testing_support::makeTempDir("pictures");
    native::settings::set("pictures.folder", pictures);
    std::string shot = h.writable() + "/screenshot.jpg";
    std::ofstream(shot) << "jpeg bytes";
    std::vector<std::string> results;
    auto& u = native::Utils::sharedUtils();
    // The same picture is saved twice on purpose: both saves must succeed and give two files,
    // while the missing source must fail without disturbing them. The answers keep the order of
    // the calls.
    u.saveToPhotosAlbum(shot, [&](const std::string& r) { results.push_back(r); });
    u.saveToPhotosAlbum(shot, [&](const std::string& r) { results.push_back(r); });
    u.saveToPhotosAlbum(h.writable() + "/missing.jpg",
                        [&](const std::string& r) { results.push_back(r); });
    EXPECT_TRUE(results.empty()) << "the answer comes between frames";
    h.frame();
    EXPECT_EQ(results,
              (std::vector<std::string>{"saveToPhotosAlbumSuccess", "saveToPhotosAlbumSuccess",
                                        "saveToPhotosAlbumFailed"}));
    size_t files = 0;
    for (auto& e : std::filesystem::directory_iterator(pictures)) files += e.is_regular_file();
    EXPECT_EQ(files, 2u) << "never overwritten";
    // Clears the folder setting before the folder goes, so that no later test saves into a removed
    // path.
    native::settings::clear();
    std::filesystem::remove_all(pictures);
}
