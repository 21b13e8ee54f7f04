// Device classes, value pickers and the canvas.
#include "shell/screen.h"

#include <gtest/gtest.h>

namespace {
// One row gives a platform and frame size, then the class and orientation expected from them.
struct DeviceCase {
    const char* name;
    G::Target target;
    eng::Size frame;
    int deviceClass;  // 0 3.5-inch, 1 4-inch, 2 tablet
    bool landscape;
};
class DeviceClasses : public ::testing::TestWithParam<DeviceCase> {
  protected:
    // initScreen changes global state, so the default platform is put back after each case, even
    // one whose checks failed.
    void TearDown() override { G::initScreen({}); }
};
}  // namespace

TEST_P(DeviceClasses, PickTheirValues) {
    const auto& c = GetParam();
    G::initScreen({c.target, c.frame});
    EXPECT_EQ(G::deviceClassIndex(), c.deviceClass) << c.name;
    EXPECT_EQ(G::isOrientationLandscape, c.landscape) << c.name;
    // The three arguments stand in device class order, so classes 0, 1 and 2 pick 10, 20 and 30.
    // The two-value picker below gives its second value to tablets alone.
    EXPECT_EQ(G::iOSValue(10, 20, 30), 10 * (c.deviceClass + 1)) << c.name;
    EXPECT_EQ(G::iOSValue2(1, 2), c.deviceClass == 2 ? 2 : 1) << c.name;
}

// On the desktop the frame size decides the class, either way up, and a size that matches none,
// such as 800x600, falls to class 0. Android stays in class 1 even at 1536x2048. A square frame is
// not landscape.
INSTANTIATE_TEST_SUITE_P(
    Screen, DeviceClasses,
    ::testing::Values(
        DeviceCase{"desktop 640x1136", G::Target::DesktopPlayer, {640, 1136}, 1, false},
        DeviceCase{"desktop 640x960", G::Target::DesktopPlayer, {640, 960}, 0, false},
        DeviceCase{"desktop 1536x2048", G::Target::DesktopPlayer, {1536, 2048}, 2, false},
        DeviceCase{"desktop 1136x640", G::Target::DesktopPlayer, {1136, 640}, 1, true},
        DeviceCase{"desktop 2048x1536", G::Target::DesktopPlayer, {2048, 1536}, 2, true},
        DeviceCase{"desktop odd size", G::Target::DesktopPlayer, {800, 600}, 0, true},
        DeviceCase{"desktop square", G::Target::DesktopPlayer, {700, 700}, 0, false},
        DeviceCase{"iphone 640x960", G::Target::IPhone, {640, 960}, 0, false},
        DeviceCase{"iphone 640x1136", G::Target::IPhone, {640, 1136}, 1, false},
        DeviceCase{"iphone 1136x640", G::Target::IPhone, {1136, 640}, 1, true},
        DeviceCase{"ipad", G::Target::IPad, {1536, 2048}, 2, false},
        DeviceCase{"android any size", G::Target::Android, {1536, 2048}, 1, false},
        DeviceCase{"android landscape", G::Target::Android, {1280, 720}, 1, true}),
    [](const auto& info) {
        std::string s = info.param.name;
        // Test names may hold only letters, digits and underscores, so "desktop 640x1136" becomes
        // desktop_640x1136. The cast is there because isalnum is undefined for a negative char.
        for (char& ch : s)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

TEST(Canvas, IsTheVisibleAreaCutToTheDesignHeight) {
    struct Case {
        eng::Size frame;
        eng::Size design;
        eng::Vec2 origin;
        eng::Size size;
        float scale;
    } cases[] = {
        {{640, 1200}, {640, 1136}, {0, 32}, {640, 1136}, 1.0f},
        // A visible area shorter than the design height: all of it.
        {{640, 960}, {640, 1136}, {0, 0}, {640, 960}, 1.0f},
        // A frame wider than the design's shape shows the whole design height (its visible
        // area is the design, the rest of the frame's width lies beside it), not a cut one.
        {{640, 900}, {640, 960}, {0, 0}, {640, 960}, 1.0f},
        {{2256, 1504}, {960, 640}, {0, 0}, {960, 640}, 960.0f / 2256},
        {{1536, 2048}, {768, 1024}, {0, 0}, {768, 1024}, 0.5f},
    };
    for (auto& c : cases) {
        G::initScreen({G::Target::DesktopPlayer, c.frame});
        EXPECT_FALSE(G::canvasSize) << "no canvas before the design size is set";
        G::setDesignResolutionSize(c.design.width, c.design.height);
        EXPECT_EQ(*G::canvasOrigin, c.origin);
        EXPECT_EQ(*G::canvasSize, c.size);
        EXPECT_FLOAT_EQ(*G::canvasScaleFactor, c.scale);
        EXPECT_EQ(*G::canvasCenter,
                  eng::Vec2(c.origin.x + c.size.width / 2, c.origin.y + c.size.height / 2));
    }
    G::initScreen({});
}
