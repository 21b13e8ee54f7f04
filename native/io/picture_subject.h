// Where the lady and her box stand in a saved picture, kept in the picture file itself: one
// JPEG comment "Sugarwhirl lady X Y W H" (pixels from the picture's top left). A picture copied
// anywhere keeps it, any viewer ignores it, and a picture without it (saved before there was
// one, or by anything else) is simply a picture without a known subject.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace native {

struct PictureRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PictureRect&) const = default;
};

// The subject named in a JPEG's comments (before its picture data), or nothing: not a JPEG,
// no such comment, or one that does not read as four whole numbers with a width and a height.
std::optional<PictureRect> subjectInJpeg(std::string_view bytes);
// The JPEG with the subject named in a comment after its header segments, in place of any it
// named before; nothing for bytes that are not a JPEG.
std::optional<std::string> jpegWithSubject(std::string_view bytes, const PictureRect& subject);

// The same on files: the file's first part is read; the file is rewritten whole under a
// temporary name and renamed into place, or left as it was (false, with a log line).
std::optional<PictureRect> readPictureSubject(const std::string& path);
bool writePictureSubject(const std::string& path, const PictureRect& subject);

}  // namespace native
