// Where she stands, kept in the saved picture's own file: written once after the headers and
// read back; marking again replaces it; every other byte of the picture stays; a file that is
// not a JPEG, a damaged segment or a comment that does not read as a place names none.
#include "native/io/picture_subject.h"

#include <gtest/gtest.h>

#include <string>

#include "io_test_support.h"

namespace {

using io_test::LogCapture;
using io_test::TempFolder;
using native::PictureRect;

std::string segment(unsigned char marker, const std::string& body) {
    std::string s = {'\xFF', static_cast<char>(marker)};
    s += static_cast<char>(((body.size() + 2) >> 8) & 0xFF);
    s += static_cast<char>((body.size() + 2) & 0xFF);
    return s + body;
}

// A JPEG's shape: its start, a JFIF header, a quantisation table, the scan with its data
// (in which a comment marker would be picture data, not a comment) and its end.
std::string jpeg(const std::string& afterHeader = "") {
    return std::string("\xFF\xD8") + segment(0xE0, std::string("JFIF\0\1\1", 7)) + afterHeader +
           segment(0xDB, std::string(65, '\x10')) + segment(0xDA, "\x01\x01\x00") +
           std::string("\x12\x34\xFF\x00\xFF\xFE\x00\x08scan") + "\xFF\xD9";
}

std::string comment(const std::string& text) {
    return segment(0xFE, text);
}

}  // namespace

TEST(PictureSubject, IsWrittenAfterTheHeadersReadBackAndReplacedWhenMarkedAgain) {
    const std::string plain = jpeg();
    EXPECT_FALSE(native::subjectInJpeg(plain));
    auto marked = native::jpegWithSubject(plain, {22, 376, 538, 660});
    ASSERT_TRUE(marked);
    EXPECT_EQ(native::subjectInJpeg(*marked), (PictureRect{22, 376, 538, 660}));
    const std::string said = comment("Sugarwhirl lady 22 376 538 660");
    EXPECT_EQ(*marked, jpeg(said)) << "right after the JFIF header; nothing else changed";

    auto again = native::jpegWithSubject(*marked, {1, 2, 3, 4});
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, jpeg(comment("Sugarwhirl lady 1 2 3 4"))) << "one place, the newest";

    // Somebody else's comment stays beside it.
    auto theirs = native::jpegWithSubject(jpeg(comment("made with love")), {5, 6, 7, 8});
    ASSERT_TRUE(theirs);
    EXPECT_NE(theirs->find("made with love"), std::string::npos);
    EXPECT_EQ(native::subjectInJpeg(*theirs), (PictureRect{5, 6, 7, 8}));
}

TEST(PictureSubject, BytesThatDoNotNameAPlaceNameNone) {
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"not a JPEG", "\x89PNG\r\n\x1a\n" + comment("Sugarwhirl lady 1 2 3 4")},
        {"nothing", ""},
        {"three numbers", jpeg(comment("Sugarwhirl lady 1 2 3"))},
        {"five numbers", jpeg(comment("Sugarwhirl lady 1 2 3 4 5"))},
        {"a negative place", jpeg(comment("Sugarwhirl lady -1 2 3 4"))},
        {"no width", jpeg(comment("Sugarwhirl lady 1 2 0 4"))},
        {"a number too big", jpeg(comment("Sugarwhirl lady 1 2 99999999999 4"))},
        {"words", jpeg(comment("Sugarwhirl lady one two three four"))},
        {"a line break", jpeg(comment("Sugarwhirl lady 1 2 3 4\n"))},
        {"another name", jpeg(comment("Othergame lady 1 2 3 4"))},
        {"a segment longer than the file",
         std::string("\xFF\xD8\xFF\xFE\x40\x00Sugarwhirl lady 1 2 3 4")},
        {"a segment length of one", std::string("\xFF\xD8\xFF\xFE\x00\x01") + "\xFF\xD9"},
        {"in the scan's data", std::string("\xFF\xD8") + segment(0xDA, "\x01") +
                                   comment("Sugarwhirl lady 1 2 3 4") + "\xFF\xD9"},
    };
    for (auto& c : cases) EXPECT_FALSE(native::subjectInJpeg(c.bytes)) << c.what;
    EXPECT_FALSE(native::jpegWithSubject("\x89PNG\r\n\x1a\n", {1, 2, 3, 4}));
    EXPECT_FALSE(native::jpegWithSubject(std::string("\xFF\xD8\xFF\xE0\x7F\x00", 6), {1, 2, 3, 4}))
        << "a damaged header";
}

TEST(PictureSubject, AFileIsMarkedWholeOrLeftAsItWas) {
    TempFolder f;
    LogCapture log;
    const std::string picture = f.path() + "/screenshot.jpg";
    io_test::writeFile(picture, jpeg());
    ASSERT_TRUE(native::writePictureSubject(picture, {10, 20, 30, 40}));
    EXPECT_EQ(native::readPictureSubject(picture), (PictureRect{10, 20, 30, 40}));
    EXPECT_EQ(io_test::readFile(picture), jpeg(comment("Sugarwhirl lady 10 20 30 40")));
    EXPECT_EQ(f.names(), std::set<std::string>{"screenshot.jpg"}) << "no temporary file left";

    const std::string notes = f.path() + "/notes.jpg";
    io_test::writeFile(notes, "not a picture");
    EXPECT_FALSE(native::writePictureSubject(notes, {1, 2, 3, 4}));
    EXPECT_EQ(io_test::readFile(notes), "not a picture");
    EXPECT_TRUE(log.has({"not marked", "notes.jpg", "not a JPEG"})) << log.dump();
    EXPECT_FALSE(native::writePictureSubject(f.path() + "/gone.jpg", {1, 2, 3, 4}));
    EXPECT_FALSE(native::readPictureSubject(f.path() + "/gone.jpg"));
    EXPECT_EQ(f.names(), (std::set<std::string>{"screenshot.jpg", "notes.jpg"}));
}
