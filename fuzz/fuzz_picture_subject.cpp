// The saved picture's note of where she stands, on any bytes: it names a place or none, never
// crashes, and a picture it marks always reads back the place it was given.
#include <cstdint>
#include <string_view>

#include "native/io/picture_subject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (auto s = native::subjectInJpeg(bytes))
        if (s->x < 0 || s->y < 0 || s->w <= 0 || s->h <= 0) __builtin_trap();
    const native::PictureRect place{3, 5, 7, 11};
    if (auto marked = native::jpegWithSubject(bytes, place)) {
        auto back = native::subjectInJpeg(*marked);
        if (!back || !(*back == place)) __builtin_trap();
    }
    return 0;
}
