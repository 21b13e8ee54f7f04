// What a room shows where one of its pictures cannot be loaded (a damaged or missing file): a
// soft card in the game's colours, cream with a milk-chocolate edge and round corners, as large
// as the picture would have been, so that a stage is never black and a chosen dress never
// simply missing. The file's own log line still tells what went wrong.
#pragma once
#include <string>

#include "engine/math.h"
#include "engine/texture.h"

namespace G {

// The card for a picture of the rooms (backgrounds and stages, the spa, the makeup and
// dress-up rooms, the kitchen); nothing for any other picture, which stays undrawn.
eng::TexturePtr roomPicturePlaceholder(const std::string& path);
// The card's size: what the picture file's header claims when it can be read, else the size
// the art gives that kind of picture, else an icon's.
eng::Size placeholderSize(const std::string& path);

}  // namespace G
