#include "engine/picture_header.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace eng {
namespace {

uint32_t be32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
uint16_t be16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}
uint16_t le16(const unsigned char* p) {
    return static_cast<uint16_t>(p[1] << 8 | p[0]);
}
int32_t le32s(const unsigned char* p) {
    return static_cast<int32_t>(uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 |
                                p[0]);
}

// JPEG: the frame header (any SOF marker) follows the segments before it; each segment says
// its own length, so the walk skips over them without reading their bodies.
std::optional<PictureSize> jpegSize(std::ifstream& in) {
    // The caller has already read past this point, so the walk goes back to just after the FF D8
    // pair.
    in.seekg(2);
    for (int segments = 0; segments < 4096; ++segments) {
        unsigned char m[2];
        if (!in.read(reinterpret_cast<char*>(m), 2) || m[0] != 0xFF) return std::nullopt;
        while (m[1] == 0xFF)  // fill bytes before a marker
            if (!in.read(reinterpret_cast<char*>(&m[1]), 1)) return std::nullopt;
        const unsigned marker = m[1];
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01)
            continue;  // no length
        if (marker == 0xD9 || marker == 0xDA)
            return std::nullopt;  // image data before any frame header
        unsigned char len[2];
        if (!in.read(reinterpret_cast<char*>(len), 2)) return std::nullopt;
        const uint16_t length = be16(len);
        if (length < 2) return std::nullopt;
        // C4, C8 and CC lie in the same number range but are not frame headers.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            unsigned char f[5];
            // Two length bytes and five more: one byte of sample precision, then height before
            // width, hence f + 3 comes first.
            if (length < 7 || !in.read(reinterpret_cast<char*>(f), 5)) return std::nullopt;
            return PictureSize{be16(f + 3), be16(f + 1)};
        }
        // The length counts its own two bytes, already read: 16 skips 14.
        in.seekg(length - 2, std::ios::cur);
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureSize> readPictureSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char h[26] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof h) && in.gcount() < 4) return std::nullopt;
    const std::streamsize got = in.gcount();
    in.clear();
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (got >= 24 && std::memcmp(h, png, 8) == 0 && std::memcmp(h + 12, "IHDR", 4) == 0)
        return PictureSize{be32(h + 16), be32(h + 20)};
    if (h[0] == 0xFF && h[1] == 0xD8) return jpegSize(in);
    if (got >= 10 && (std::memcmp(h, "GIF87a", 6) == 0 || std::memcmp(h, "GIF89a", 6) == 0))
        return PictureSize{le16(h + 6), le16(h + 8)};
    if (got >= 26 && h[0] == 'B' && h[1] == 'M') {
        // Height is negative for pictures stored top row first.
        const long long w = le32s(h + 18), hh = le32s(h + 22);
        return PictureSize{w < 0 ? -w : w, hh < 0 ? -hh : hh};
    }
    return std::nullopt;
}

bool pictureFits(const std::string& path, long maxSide, std::string* why) {
    auto size = readPictureSize(path);
    if (!size) {
        if (why) *why = "not a PNG, JPEG, GIF or BMP picture";
        return false;
    }
    if (size->width <= 0 || size->height <= 0 || size->width > maxSide || size->height > maxSide) {
        if (why)
            *why = "claims " + std::to_string(size->width) + "x" + std::to_string(size->height) +
                   " pixels, more than " + std::to_string(maxSide) + "x" + std::to_string(maxSide);
        return false;
    }
    return true;
}

}  // namespace eng
