// The picture saved away from the frames: drawn a few bands a frame and written on the worker,
// it is the picture drawn and written at once, to the byte, on every device class.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/worker.h"
#include "shell/screen.h"
#include "shell/startup/game_entry.h"
#include "support/harness.h"

using testing_support::Harness;

namespace {
std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
// A picture such as the save popup's: a room's background under a frame, turned a little,
// standing still meanwhile.
eng::NodePtr aPicture() {
    auto root = eng::Node::create();
    auto back = eng::Sprite::create("backgrounds/chocolate-1.png");
    auto frame = eng::Sprite::create("menu/share/ipad.png");
    if (!back || !frame) return nullptr;
    frame->setRotation(7);
    frame->setScale(0.6f);
    root->addChild(back);
    root->addChild(frame);
    return root;
}
}  // namespace

TEST(SavedPicture, DrawnOverSeveralFramesItIsThePictureDrawnAtOnce) {
    for (const char* device : {"iphone4", "iphone5", "ipad"}) {
        SCOPED_TRACE(device);
        Harness h(device);
        ASSERT_TRUE(h.boot(startup::firstSceneFactory()));
        auto root = aPicture();
        ASSERT_TRUE(root);
        auto once = G::saveImageFile(root.get(), "once.jpg");
        ASSERT_TRUE(once);
        std::optional<std::string> later;
        int answers = 0;
        G::saveImageFileLater(root.get(), "later.jpg", [&](std::optional<std::string> path) {
            later = path;
            ++answers;
        });
        for (int f = 0; f < 20 && !answers; ++f) h.frame();
        eng::Worker::get().drain();
        h.frame();
        ASSERT_EQ(answers, 1);
        ASSERT_TRUE(later);
        std::string a = bytesOf(*once), b = bytesOf(*later);
        EXPECT_FALSE(a.empty());
        EXPECT_TRUE(a == b) << "the pictures differ (" << a.size() << " and " << b.size()
                            << " bytes)";
    }
}

TEST(SavedPicture, ARunThatEndsWhileThePictureIsDrawnStillWritesIt) {
    // The window closed right after the save button: the picture is drawn to its end and
    // written; the message of the run that ended never comes.
    Harness h("ipad");
    ASSERT_TRUE(h.boot(startup::firstSceneFactory()));
    auto root = aPicture();
    ASSERT_TRUE(root);
    auto once = G::saveImageFile(root.get(), "once.jpg");
    ASSERT_TRUE(once);
    int answers = 0;
    G::saveImageFileLater(root.get(), "later.jpg", [&](std::optional<std::string>) { ++answers; });
    const std::string later = h.writable() + "/later.jpg";
    EXPECT_FALSE(std::filesystem::exists(later)) << "not drawn in one frame";
    ASSERT_TRUE(h.relaunch(startup::firstSceneFactory()));
    h.advance(0.5);
    EXPECT_EQ(answers, 0);
    ASSERT_TRUE(std::filesystem::exists(later));
    EXPECT_TRUE(bytesOf(*once) == bytesOf(later));
}
