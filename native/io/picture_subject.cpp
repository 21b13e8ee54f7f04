#include "native/io/picture_subject.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <functional>

#include "engine/log_value.h"
#include "native/io/log.h"

namespace native {

namespace {

const std::string_view kWord = "Sugarwhirl lady ";
constexpr unsigned char kComment = 0xFE;
// The comment is written right after the header segments: a few hundred bytes in.
constexpr size_t kReadAtMost = 64 * 1024;

bool isJpeg(std::string_view b) {
    return b.size() >= 4 && static_cast<unsigned char>(b[0]) == 0xFF &&
           static_cast<unsigned char>(b[1]) == 0xD8;
}

// Every segment before the picture data, in order: its marker, where it starts (its 0xFF) and
// its whole length; stops early, answering false, at bytes that do not read as a segment.
bool eachSegment(std::string_view b,
                 const std::function<void(unsigned char, size_t, size_t)>& visit) {
    size_t at = 2;
    while (at + 1 < b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF) return false;
        const auto marker = static_cast<unsigned char>(b[at + 1]);
        if (marker == 0xFF) {  // a fill byte
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return true;  // the picture data, or its end
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        if (at + 4 > b.size()) return false;
        const size_t length = (static_cast<size_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
                              static_cast<unsigned char>(b[at + 3]);
        if (length < 2 || at + 2 + length > b.size()) return false;
        visit(marker, at, 2 + length);
        at += 2 + length;
    }
    return false;
}

std::optional<PictureRect> parse(std::string_view text) {
    if (text.substr(0, kWord.size()) != kWord) return std::nullopt;
    text.remove_prefix(kWord.size());
    int v[4];
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (p == end || *p != ' ') return std::nullopt;
            ++p;
        }
        auto [next, ec] = std::from_chars(p, end, v[i]);
        if (ec != std::errc() || v[i] < 0) return std::nullopt;
        p = next;
    }
    if (p != end || v[2] <= 0 || v[3] <= 0) return std::nullopt;
    return PictureRect{v[0], v[1], v[2], v[3]};
}

}  // namespace

std::optional<PictureRect> subjectInJpeg(std::string_view bytes) {
    if (!isJpeg(bytes)) return std::nullopt;
    std::optional<PictureRect> found;
    eachSegment(bytes, [&](unsigned char marker, size_t at, size_t length) {
        if (marker == kComment && !found) found = parse(bytes.substr(at + 4, length - 4));
    });
    return found;
}

std::optional<std::string> jpegWithSubject(std::string_view bytes, const PictureRect& s) {
    if (!isJpeg(bytes)) return std::nullopt;
    auto ours = [&](unsigned char marker, size_t at) {
        return marker == kComment && bytes.substr(at + 4, kWord.size()) == kWord;
    };
    // The comment goes after the header segments that must lead (JFIF, EXIF).
    std::optional<size_t> insertAt;
    eachSegment(bytes, [&](unsigned char marker, size_t at, size_t) {
        if (!insertAt && !(marker >= 0xE0 && marker <= 0xEF)) insertAt = at;
    });
    if (!insertAt) return std::nullopt;  // nothing after the headers: not a picture to mark
    const std::string text = std::string(kWord) + std::to_string(s.x) + " " + std::to_string(s.y) +
                             " " + std::to_string(s.w) + " " + std::to_string(s.h);
    std::string result(bytes.substr(0, 2));
    result.reserve(bytes.size() + text.size() + 4);
    size_t copied = 2;
    // Up to each segment: what came before it; a subject named before is left out.
    eachSegment(bytes, [&](unsigned char marker, size_t at, size_t length) {
        result.append(bytes.substr(copied, at - copied));
        copied = at;
        if (at == *insertAt) {
            result += '\xFF';
            result += static_cast<char>(kComment);
            result += static_cast<char>(((text.size() + 2) >> 8) & 0xFF);
            result += static_cast<char>((text.size() + 2) & 0xFF);
            result += text;
        }
        if (ours(marker, at)) copied = at + length;
    });
    result.append(bytes.substr(copied));
    return result;
}

std::optional<PictureRect> readPictureSubject(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string head(kReadAtMost, '\0');
    size_t got = 0;
    while (got < head.size()) {
        const ssize_t n = read(fd, head.data() + got, head.size() - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    close(fd);
    head.resize(got);
    return subjectInJpeg(head);
}

bool writePictureSubject(const std::string& path, const PictureRect& subject) {
    const int in = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        ioLog("picture not marked: cannot read " + eng::logValue(path) + ": " +
              std::strerror(errno));
        return false;
    }
    std::string bytes;
    char buffer[65536];
    for (ssize_t n; (n = read(in, buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
    close(in);
    auto marked = jpegWithSubject(bytes, subject);
    if (!marked) {
        ioLog("picture not marked: " + eng::logValue(path) + " is not a JPEG picture");
        return false;
    }
    const std::string temp = path + ".part";
    const int out = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = out >= 0;
    for (size_t done = 0; ok && done < marked->size();) {
        const ssize_t n = write(out, marked->data() + done, marked->size() - done);
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    const int err = errno;
    if (out >= 0 && close(out) != 0) ok = false;
    if (ok && rename(temp.c_str(), path.c_str()) == 0) return true;
    ioLog("picture not marked: cannot write " + eng::logValue(path) + ": " + std::strerror(err));
    unlink(temp.c_str());
    return false;
}

}  // namespace native
