// The lady's face as the makeup room (and the show's close-up) puts it together: her face
// picture with the hair picture over it, in front of the room's mirror.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "../geometry.h"
#include "pictures.h"

namespace {

using namespace art_tests;
using namespace geometry;

class MakeupRoomFace : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
    static void TearDownTestSuite() { IMG_Quit(); }
};

// How much of a pixel the face and the hair over it cover together: what is left shows the
// mirror behind her.
double covered(SDL_Surface* face, SDL_Surface* hair, double x, double y) {
    const double f = pixel(face, x, y).a / 255.0,
                 h = pixel(hair, x - FACE_HAIR.x, y - FACE_HAIR.y).a / 255.0;
    return 1 - (1 - f) * (1 - h);
}

// Side hair that falls past the jaw passes behind the neck: along every row from the shoulders
// to the cheeks, going out from the middle of her neck or chin to the hair beside it, nothing of
// the mirror shows (at most a quarter of a pixel, the smoothing of an edge).
TEST_F(MakeupRoomFace, LongHairLeavesNoGapBesideTheNeck) {
    // The long straight styles (hair 1 and 2) with each fringe, and the long wavy ones.
    const int hairs[] = {1, 13, 25, 2, 14, 26, 7, 19, 31};
    for (int lady = 1; lady <= 4; ++lady) {
        Surface face = loadRgba(numbered("spa/model/model-%d.png", lady));
        ASSERT_TRUE(face) << "lady " << lady;
        for (int n : hairs) {
            const std::string path = numbered("makeup/hair/%d.png", n);
            Surface hair = loadRgba(path);
            ASSERT_TRUE(hair) << path;
            for (int side : {-1, 1}) {
                int rows = 0;
                for (double y = 150; y <= 300; y += 2) {
                    double gap = -1;
                    for (double x = FACE_HEAD_CENTER.x; x > 40 && x < 440; x += side) {
                        if (pixel(hair.get(), x - FACE_HAIR.x, y - FACE_HAIR.y).a > 245) {
                            ++rows;
                            EXPECT_LT(gap, 0)
                                << path << " on lady " << lady << ": the mirror shows at (" << gap
                                << ", " << y << ") between the hair and the neck";
                            break;
                        }
                        if (gap < 0 && covered(face.get(), hair.get(), x, y) < 0.75) gap = x;
                    }
                }
                EXPECT_GE(rows, 10) << path << ": hardly any hair beside the neck on the "
                                    << (side < 0 ? "left" : "right");
            }
        }
    }
}

}  // namespace
