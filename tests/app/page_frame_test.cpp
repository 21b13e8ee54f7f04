// The frame a browser page plays, from its size in CSS pixels.
#include "web/page_frame.h"

#include <gtest/gtest.h>

namespace {

TEST(PageFrame, ADescribedSizePlaysItsFrameAnyOtherTheTabletsOrThePhones) {
    struct Case {
        int w, h;
        float fw, fh;
        const char* why;
    } cases[] = {
        {640, 1136, 640, 1136, "what --device desktop plays"},
        {1136, 640, 1136, 640, "the same, turned"},
        {640, 960, 640, 960, "the 3.5-inch phone's frame"},
        {1536, 2048, 1536, 2048, "the tablet's frame"},
        {2048, 1536, 2048, 1536, "the tablet's frame, turned"},
        {768, 1024, 1536, 2048, "a tablet's page: shorter side 768"},
        {1024, 768, 2048, 1536, "the same page turned"},
        {700, 900, 1536, 2048, "a shorter side of exactly 700"},
        {699, 900, 640, 1136, "one pixel short of 700: the phone's"},
        {390, 844, 640, 1136, "a phone's page"},
        {844, 390, 1136, 640, "a phone's page turned"},
        {1920, 1080, 2048, 1536, "a computer's window"},
    };
    for (const Case& c : cases) {
        eng::Size f = web::frameForPage(c.w, c.h);
        EXPECT_EQ(f.width, c.fw) << c.w << "x" << c.h << ": " << c.why;
        EXPECT_EQ(f.height, c.fh) << c.w << "x" << c.h << ": " << c.why;
    }
}

}  // namespace
