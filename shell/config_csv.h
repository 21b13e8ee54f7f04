// A small comma-separated configuration table: a header row, then one row per key
// with one value per device class (3.5-inch, 4-inch, tablet) and optionally a point
// in columns 5 to 7 the same way.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/math.h"

class ConfigCSV {
  public:
    using Row = std::vector<std::string>;
    // A number value: one number, or the list of the numeric elements.
    struct Number {
        std::vector<double> values;
        bool isList = false;
        double value() const { return values.empty() ? 0 : values.front(); }
    };

    // Reads and parses the file through the native bridge; throws std::runtime_error
    // when it cannot be read or holds a malformed line.
    static std::shared_ptr<ConfigCSV> create(const std::string& fileName);
    // Parses text directly (the same rules; throws on a malformed line).
    static std::shared_ptr<ConfigCSV> createFromText(const std::string& text,
                                                     const std::string& name = "text");

    bool ignoreHeader = true;

    Row line(const std::string& key) const;
    std::vector<Row> linesKeyContains(const std::string& text) const;

    std::optional<std::string> string(const std::string& key) const;
    std::optional<Number> number(const std::string& key) const;
    std::optional<eng::Vec2> point(const std::string& key) const;
    std::optional<eng::Size> size(const std::string& key) const;

    std::vector<std::string> stringKeyContains(const std::string& text) const;
    std::vector<Number> numberKeyContains(const std::string& text) const;
    std::vector<eng::Vec2> pointKeyContains(const std::string& text) const;
    std::vector<eng::Size> sizeKeyContains(const std::string& text) const;

    std::pair<std::optional<std::string>, std::optional<eng::Vec2>> stringCoord(
        const std::string& key) const;
    std::vector<std::pair<std::optional<std::string>, std::optional<eng::Vec2>>>
    stringCoordKeyContains(const std::string& text) const;

    static std::vector<std::string> splitLines(const std::string& text);
    // Fields of one line, untrimmed; throws on a malformed line.
    static Row parseCSVLine(const std::string& line, char separator = ',',
                            const std::function<void(const Row&)>& receiver = nullptr);

    const std::vector<std::string>& lines() const { return _csvlines; }
    const std::vector<Row>& table() const { return _csvtable; }
    const std::vector<std::string>& keys() const { return _csvkeys; }

    // The value rules on one row, starting at a column (1 for the value, 4 for the point).
    static std::optional<std::string> stringOfRow(const Row& row, size_t firstColumn = 1);
    static std::optional<Number> numberOfString(const std::optional<std::string>& s);

  private:
    void parse(const std::string& text, const std::string& name);
    const Row* findRow(const std::string& key) const;
    std::vector<const Row*> rowsContaining(const std::string& text) const;

    std::vector<std::string> _csvlines;
    std::vector<Row> _csvtable;
    std::vector<std::string> _csvkeys;
};
