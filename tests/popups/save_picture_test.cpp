// Saving the picture in real-time play: the save button's frame only draws the picture; it is
// encoded and written away from the frames, and the message comes once the file is whole.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render_texture.h"
#include "engine/worker.h"
#include "native/dialog.h"
#include "native/settings.h"
#include "popups/config_popup.h"
#include "shell/common.h"
#include "support/harness.h"
#include "support/test_assets.h"

using testing_support::Harness;
using testing_support::TestAssets;

// Holding the worker splits the save in two: while it is held neither the file nor the message may
// appear, and after its release one frame must bring both.
TEST(SavePictureLater, TheMessageComesOnceThePictureIsWrittenWhole) {
    TestAssets assets;
    for (const char* p : {"menu/share/1.png", "menu/share/2.png"}) assets.picture(p, 90, 90);
    assets.picture("menu/share/i5.png", 600, 1000);
    assets.picture("menu/share/3.png", 100, 40);
    Harness h("iphone5");
    assets.use();
    ASSERT_TRUE(h.boot());
    std::string pictures = testing_support::makeTempDir("album-later");
    native::settings::set("pictures.folder", pictures);
    std::vector<std::string> traces;
    // The sink captures a local vector by reference, so the old sink has to go back before the
    // test ends or later traces would write into a dead object.
    auto oldTrace = eng::setTraceSink([&](const std::string& l) { traces.push_back(l); });
    auto& d = eng::Director::get();
    // This is a setting of the shared director, so it is switched off again at the end to keep it
    // from reaching later tests.
    d.setPlaysInRealTime(true);
    auto shot = eng::RenderTexture::create(640, 1136);
    shot->clear({200, 100, 50, 255});
    auto root = std::dynamic_pointer_cast<Layer>(h.scene()->getChildren().front());
    auto popup = G::showPopup(
        [shot](const G::PopupClose& c) { return config_popup::createSaveImage(shot, c); }, root,
        false);
    h.advance(0.3);
    auto save = popup->getChildByTag(config_popup::TAG_SAVE);
    ASSERT_TRUE(save);
    eng::Size ss = save->getContentSize();
    // The tap point is the button's own middle turned into world coordinates, so it follows
    // wherever the popup places the button.
    eng::Vec2 at = save->convertToWorldSpace({ss.width / 2, ss.height / 2});
    // The worker is busy elsewhere: frames go on, nothing is reported yet.
    eng::Worker::get().hold(true);
    h.tap(at.x, at.y);
    h.advance(0.3);
    const std::string file = h.writable() + "/screenshot.jpg";
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(native::DialogHost::get().top()) << "no message before the file is written";
    for (auto& l : traces) EXPECT_EQ(l.find(" save "), std::string::npos) << l;
    eng::Worker::get().hold(false);
    // The queued work is finished first; the frame after it gives the main loop its turn to show
    // the message.
    eng::Worker::get().drain();
    h.frame();
    EXPECT_TRUE(std::filesystem::exists(file));
    ASSERT_TRUE(native::DialogHost::get().top());
    EXPECT_EQ(native::DialogHost::get().top()->title, "Photo Saved!");
    EXPECT_EQ(native::DialogHost::get().top()->message,
              "Your image was saved to your Camera Roll!");
    // Counting lines that hold both " save " and the full path shows that the picture was written
    // once, not merely that a file exists.
    int saves = 0;
    for (auto& l : traces) saves += l.find(" save " + file) != std::string::npos;
    EXPECT_EQ(saves, 1);
    d.setPlaysInRealTime(false);
    eng::setTraceSink(oldTrace);
    native::settings::clear();
    std::filesystem::remove_all(pictures);
}
