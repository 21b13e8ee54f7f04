// The show's saved picture says where she and her box stand in it, wherever she was dragged,
// on every device class and in landscape; so that the album's thumbnail can show her.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "native/dialog.h"
#include "native/io/picture_subject.h"
#include "native/settings.h"
#include "popups/config_popup.h"
#include "scenes/show/scene_show.h"
#include "shell/common.h"
#include "shell/startup/game_entry.h"
#include "support/harness.h"
#include "support/nodes.h"

using eng::Vec2;
using testing_support::Harness;
namespace sh = scene_show;

namespace {

eng::NodePtr findSave(const eng::NodePtr& n) {
    for (auto& c : n->getChildren()) {
        if (c->getTag() == config_popup::TAG_SAVE && std::dynamic_pointer_cast<ButtonLayer>(c))
            return c;
        if (auto found = findSave(c)) return found;
    }
    return nullptr;
}

eng::Rect unite(const eng::Rect& a, const eng::Rect& b) {
    float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    return eng::Rect(x0, y0, std::max(a.maxX(), b.maxX()) - x0, std::max(a.maxY(), b.maxY()) - y0);
}

}  // namespace

TEST(ShowPicture, TheSavedPictureSaysWhereSheAndHerBoxStand) {
    struct Case {
        const char* device;
        bool landscape;
        int stage;
        Vec2 dragged;  // how far she was moved before the picture
    } cases[] = {
        {"iphone4", false, 1, {0, 0}},   {"iphone5", false, 1, {0, 0}},
        {"ipad", false, 1, {0, 0}},      {"iphone5", false, 2, {-120, 60}},
        {"iphone5", true, 1, {0, 0}},    {"ipad", true, 3, {80, -40}},
        {"android", false, 1, {100, 0}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.device) + (c.landscape ? " landscape" : "") + " stage " +
                     std::to_string(c.stage));
        Harness h(c.device, c.landscape);
        const std::string pictures = testing_support::makeTempDir("show-picture");
        native::settings::set("pictures.folder", pictures);
        int stage = c.stage;
        ASSERT_TRUE(h.boot([stage] {
            startup::firstSceneFactory();
            G::sceneId = stage;
            return sh::create();
        }));
        h.advance(3.5);
        auto show = sh::current();
        ASSERT_TRUE(show);
        auto lady = show->lady.lock();
        lady->setPosition(lady->getPosition() + c.dragged);
        auto tray = show->tray.lock();
        ASSERT_EQ(tray->isVisible(), c.stage == 1) << "her box stands on the first stage only";
        eng::Rect expected = testing_support::worldBox(lady);
        if (tray->isVisible()) expected = unite(expected, testing_support::worldBox(tray));

        show->menu.lock()->onScreenshot();
        h.advance(0.5);
        auto save = findSave(h.scene());
        ASSERT_TRUE(save);
        Vec2 at = testing_support::centreOf(save);
        h.tap(at.x, at.y);
        h.advance(0.5);
        ASSERT_TRUE(native::DialogHost::get().top());
        EXPECT_EQ(native::DialogHost::get().top()->title, "Photo Saved!");

        std::vector<std::string> saved;
        for (auto& e : std::filesystem::directory_iterator(pictures)) saved.push_back(e.path());
        ASSERT_EQ(saved.size(), 1u);
        auto subject = native::readPictureSubject(saved[0]);
        ASSERT_TRUE(subject) << "the picture names where she stands";
        // The picture is the canvas at the frame's own pixels, its rows from the top.
        eng::Size canvas = G::canvasSizeOr();
        float k = G::frameSize.width / canvas.width;
        const float px[4] = {expected.minX() * k, (canvas.height - expected.maxY()) * k,
                             expected.size.width * k, expected.size.height * k};
        const int got[4] = {subject->x, subject->y, subject->w, subject->h};
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], px[i], 2.0f) << i;
        native::settings::clear();
        std::filesystem::remove_all(pictures);
    }
}
