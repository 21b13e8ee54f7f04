/*
 * Turns comma-separated text into a table in memory and answers typed lookups by key. Parsing
 * splits the text into lines and each line into trimmed fields, and keeps lines, rows and keys
 * under the same index. A lookup finds rows by exact key or by part of a key, picks the column for
 * the current device class, and builds up in layers: text, then number, then point, then size.
 * Malformed lines throw, while a missing key gives an empty result.
 */
#include "shell/config_csv.h"

#include <cctype>
#include <cstdlib>
#include <ctime>

#include "engine/log_value.h"
#include "native/utils.h"
#include "shell/common.h"
#include "shell/screen.h"

namespace {

// A fixed set of characters, independent of the locale and usable with negative char values, which
// std::isspace does not accept.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && isSpace(s[b])) ++b;
    while (e > b && isSpace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// The whole trimmed text must be a number: " 12 " gives 12, while "12px" and blank text give
// nothing.
std::optional<double> toNumber(const std::string& raw) {
    std::string s = trim(raw);
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // strtod stops at the first character it cannot use, so an end before the last character means
    // trailing text.
    if (end != s.c_str() + s.size()) return std::nullopt;
    return v;
}

}  // namespace

// Accepts line ends of LF, CR or CRLF. Lines are cut before quotes are looked at, so a quoted
// field cannot run over a line end.
std::vector<std::string> ConfigCSV::splitLines(const std::string& text) {
    std::string t = text;
    // With each CR turned into LF, a CRLF becomes two line feeds, which the folding below brings
    // back to one.
    for (char& c : t)
        if (c == '\r') c = '\n';
    // Every pair of line feeds becomes one, in a single left-to-right pass.
    std::string folded;
    folded.reserve(t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        folded += t[i];
        // Skipping the second of a pair also removes a blank line between LF line ends. Four line
        // feeds, as from two CRLFs, become two, so that blank line stays.
        if (t[i] == '\n' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
    }
    std::vector<std::string> lines;
    size_t start = 0;
    // Running i up to the size itself closes the last line. Text that ends in a line feed
    // therefore gives a final empty line, and empty text gives one empty line.
    for (size_t i = 0; i <= folded.size(); ++i) {
        if (i == folded.size() || folded[i] == '\n') {
            lines.push_back(folded.substr(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

ConfigCSV::Row ConfigCSV::parseCSVLine(const std::string& line, char sep,
                                       const std::function<void(const Row&)>& receiver) {
    Row fields;
    size_t pos = 0, n = line.size();
    // The loop ends as soon as pos reaches the end, so a trailing separator adds no empty field:
    // "a,b," gives two fields, while "a,,b" gives three. An empty line gives none.
    while (pos < n) {
        // A quote opens a quoted field only as the very first character of the field; after a
        // space it is ordinary text.
        if (line[pos] == '"') {
            std::string value;
            size_t i = pos + 1;
            for (;;) {
                size_t q = line.find('"', i);
                if (q == std::string::npos)
                    throw std::runtime_error("unmatched quote in CSV line: " + eng::logValue(line));
                value += line.substr(i, q - i);
                // A doubled quote inside a quoted field stands for one quote character, and the
                // search goes on after the pair.
                if (q + 1 < n && line[q + 1] == '"') {
                    value += '"';
                    i = q + 2;
                    continue;
                }
                pos = q + 1;
                break;
            }
            if (pos < n) {
                if (line[pos] != sep)
                    throw std::runtime_error("unexpected text after a closing quote in CSV line: " +
                                             eng::logValue(line));
                ++pos;
            }
            fields.push_back(value);
        } else {
            size_t c = line.find(sep, pos);
            if (c == std::string::npos) {
                fields.push_back(line.substr(pos));
                pos = n;
            } else {
                fields.push_back(line.substr(pos, c - pos));
                pos = c + 1;
            }
        }
    }
    if (receiver) receiver(fields);
    return fields;
}

std::shared_ptr<ConfigCSV> ConfigCSV::create(const std::string& fileName) {
    std::string text;
    {
        auto data = native::Utils::getFileData(fileName);
        if (!data) throw std::runtime_error("cannot read configuration file " + fileName);
        text = data->getData();
    }  // the data object is freed as soon as its text is taken
    // The object is handed out only after parse succeeds; if a line throws, the half-filled table
    // is freed with it.
    auto c = std::make_shared<ConfigCSV>();
    c->parse(text, fileName);
    return c;
}

std::shared_ptr<ConfigCSV> ConfigCSV::createFromText(const std::string& text,
                                                     const std::string& name) {
    auto c = std::make_shared<ConfigCSV>();
    c->parse(text, name);
    return c;
}

void ConfigCSV::parse(const std::string& text, const std::string& name) {
    std::clock_t start = std::clock();
    _csvlines = splitLines(text);
    cclog("total %d CSV lines in file %s", static_cast<int>(_csvlines.size()), name.c_str());
    _csvtable.clear();
    _csvkeys.clear();
    for (auto& l : _csvlines) {
        Row row = parseCSVLine(l);
        // Trimming comes after the split, so spaces inside quotes at either end of a field are
        // removed too.
        for (auto& f : row) f = trim(f);
        // The key is copied before the row is moved away. A blank line still gets an empty key and
        // an empty row, which keeps the indexes in step.
        _csvkeys.push_back(row.empty() ? std::string() : row.front());
        _csvtable.push_back(std::move(row));
    }
    cclog("ConfigCSV: CSV parsed in %.2f seconds",
          static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
}

// The first row wins when a key is repeated. The pointer leads into _csvtable and is valid only
// while the table is unchanged.
const ConfigCSV::Row* ConfigCSV::findRow(const std::string& key) const {
    for (size_t i = ignoreHeader ? 1 : 0; i < _csvkeys.size(); ++i)
        if (_csvkeys[i] == key) return &_csvtable[i];
    return nullptr;
}

std::vector<const ConfigCSV::Row*> ConfigCSV::rowsContaining(const std::string& text) const {
    std::vector<const Row*> out;
    // Empty text is found in every key, so it selects all rows, blank lines included.
    for (size_t i = ignoreHeader ? 1 : 0; i < _csvkeys.size(); ++i)
        if (_csvkeys[i].find(text) != std::string::npos) out.push_back(&_csvtable[i]);
    return out;
}

ConfigCSV::Row ConfigCSV::line(const std::string& key) const {
    const Row* r = findRow(key);
    return r ? *r : Row{};
}

std::vector<ConfigCSV::Row> ConfigCSV::linesKeyContains(const std::string& text) const {
    std::vector<Row> out;
    for (auto* r : rowsContaining(text)) out.push_back(*r);
    return out;
}

std::optional<std::string> ConfigCSV::stringOfRow(const Row& row, size_t first) {
    // Columns first to first + 2 hold the device classes. With first 1 and class index 1, the row
    // "k,10,,30" has nothing in column 2 and falls back to "10" from column 1.
    size_t picked = first + static_cast<size_t>(G::deviceClassIndex());
    if (picked < row.size() && !row[picked].empty()) return row[picked];
    if (first < row.size()) return row[first];
    return std::nullopt;
}

std::optional<ConfigCSV::Number> ConfigCSV::numberOfString(const std::optional<std::string>& s) {
    if (!s) return std::nullopt;
    Number n;
    // An empty cell counts as a list without elements, not as a missing value: value() gives 0 and
    // pointOf turns it down.
    if (s->empty()) {
        n.isList = true;
        return n;
    }
    // The cell was unquoted when the file was parsed, so "10,20" splits here into its elements.
    // Quotes left inside a cell are parsed again, so a lookup can throw as well.
    Row parts = parseCSVLine(*s);
    if (parts.size() == 1) {
        auto v = toNumber(parts[0]);
        if (!v) return std::nullopt;
        n.values.push_back(*v);
        return n;
    }
    n.isList = true;
    // Elements that are not numbers are dropped: "10,x,20" gives 10 and 20, which still makes a
    // point.
    for (auto& p : parts)
        if (auto v = toNumber(p)) n.values.push_back(*v);
    return n;
}

namespace {
std::optional<std::string> stringIn(const ConfigCSV::Row* r, size_t first) {
    if (!r) return std::nullopt;
    return ConfigCSV::stringOfRow(*r, first);
}
std::optional<eng::Vec2> pointOf(const std::optional<ConfigCSV::Number>& n) {
    // A single number is no point; it takes a list with exactly two numbers left in it.
    if (!n || !n->isList || n->values.size() != 2) return std::nullopt;
    return eng::Vec2(static_cast<float>(n->values[0]), static_cast<float>(n->values[1]));
}
}  // namespace

std::optional<std::string> ConfigCSV::string(const std::string& key) const {
    return stringIn(findRow(key), 1);
}

std::optional<ConfigCSV::Number> ConfigCSV::number(const std::string& key) const {
    return numberOfString(string(key));
}

std::optional<eng::Vec2> ConfigCSV::point(const std::string& key) const {
    return pointOf(number(key));
}

std::optional<eng::Size> ConfigCSV::size(const std::string& key) const {
    auto p = point(key);
    if (!p) return std::nullopt;
    return eng::Size(p->x, p->y);
}

std::vector<std::string> ConfigCSV::stringKeyContains(const std::string& text) const {
    // Rows without a value are left out, so positions in the result need not match those of
    // linesKeyContains.
    std::vector<std::string> out;
    for (auto* r : rowsContaining(text))
        if (auto s = stringIn(r, 1)) out.push_back(*s);
    return out;
}

std::vector<ConfigCSV::Number> ConfigCSV::numberKeyContains(const std::string& text) const {
    std::vector<Number> out;
    for (auto* r : rowsContaining(text))
        if (auto n = numberOfString(stringIn(r, 1))) out.push_back(*n);
    return out;
}

std::vector<eng::Vec2> ConfigCSV::pointKeyContains(const std::string& text) const {
    std::vector<eng::Vec2> out;
    for (auto* r : rowsContaining(text))
        if (auto p = pointOf(numberOfString(stringIn(r, 1)))) out.push_back(*p);
    return out;
}

std::vector<eng::Size> ConfigCSV::sizeKeyContains(const std::string& text) const {
    std::vector<eng::Size> out;
    for (auto& p : pointKeyContains(text)) out.emplace_back(p.x, p.y);
    return out;
}

std::pair<std::optional<std::string>, std::optional<eng::Vec2>> ConfigCSV::stringCoord(
    const std::string& key) const {
    const Row* r = findRow(key);
    // Text and point are picked by device class independently, each with its own fallback column,
    // so either half can be empty alone.
    return {stringIn(r, 1), pointOf(numberOfString(stringIn(r, 4)))};
}

std::vector<std::pair<std::optional<std::string>, std::optional<eng::Vec2>>>
ConfigCSV::stringCoordKeyContains(const std::string& text) const {
    std::vector<std::pair<std::optional<std::string>, std::optional<eng::Vec2>>> out;
    // Each matching row gives one pair, even with both halves empty, so the result lines up with
    // linesKeyContains.
    for (auto* r : rowsContaining(text))
        out.emplace_back(stringIn(r, 1), pointOf(numberOfString(stringIn(r, 4))));
    return out;
}
