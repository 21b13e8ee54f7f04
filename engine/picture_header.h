// The size a picture file claims in its header, read without decoding it, so that a tiny file
// claiming a huge picture is refused before any pixel memory is taken. Plain C++: the art
// generator reads its own pictures back through it too.
#pragma once
#include <optional>
#include <string>

namespace eng {

// 64 bits wherever long has only 32 (wasm32, i386, armhf): a PNG's 32-bit unsigned sides fit.
struct PictureSize {
    long long width = 0;
    long long height = 0;
};

// Pictures from outside the game (more-games icons): small by nature.
constexpr long MAX_OUTSIDE_PICTURE_SIDE = 1024;
// The game's own art: a little above the largest picture the art generator draws (1312 high).
constexpr long MAX_ASSET_PICTURE_SIDE = 1600;

// PNG, JPEG, GIF or BMP: the width and height the header gives; nothing for any other or
// a cut-off header.
std::optional<PictureSize> readPictureSize(const std::string& path);

// Whether the file is a picture of a known kind no larger than maxSide in either direction;
// why not, in words, when it is refused.
bool pictureFits(const std::string& path, long maxSide, std::string* why = nullptr);

}  // namespace eng
