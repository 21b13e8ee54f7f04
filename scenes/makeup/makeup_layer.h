// The makeup layer's parts: the made-up face that the makeup room makes and keeps in
// G::makeupLayer, and that the dress-up room and the show put on the lady figure. They find
// its pictures and painted surfaces by these tags.
#pragma once

namespace scene_makeup {

// Pictures...
constexpr int TAG_HAIR = 10, TAG_PUPILS = 11, _tagHeadWear = 40, TAG_EARRINGS = 13,
              TAG_EYELINE = 41, TAG_EYELASH_PICTURE = 42;
// ...and painted surfaces.
constexpr int TAG_EYEBROW = 14, TAG_EYELASH = 15, TAG_EYELINER = 16, TAG_EYESHADOW = 17,
              TAG_STAR_EYESHADOW = 177, TAG_SINGLE_LIP = 18, TAG_MULTIPLE_LIP = 119,
              TAG_STAR_LIP = 21, TAG_BLUSHER = 19, TAG_STAR_BLUSHER = 22;
// The pictures the figure draws its own of: hair, headwear and earrings.
constexpr int FIGURE_DRAWS_ITS_OWN[] = {TAG_HAIR, _tagHeadWear, TAG_EARRINGS};

}  // namespace scene_makeup
