// The configuration table reader: line splitting, field rules, look-ups by device class.
#include "shell/config_csv.h"

#include <gtest/gtest.h>

#include "shell/screen.h"
#include "support/harness.h"

using Row = ConfigCSV::Row;

namespace {
struct FieldCase {
    const char* line;
    Row fields;
};
class CsvFields : public ::testing::TestWithParam<FieldCase> {};
}  // namespace

TEST_P(CsvFields, ParseAsTheGameWritesThem) {
    EXPECT_EQ(ConfigCSV::parseCSVLine(GetParam().line), GetParam().fields) << GetParam().line;
}

// A quote opens a quoted field only as the field's very first character: after two spaces or in
// mid-field it is plain text. Inside quotes a doubled quote stands for one. A comma at the end
// adds no field, so "a,b," gives two, while a leading or doubled comma gives an empty one. An
// empty line has no fields at all, but a pair of quotes makes one empty field.
INSTANTIATE_TEST_SUITE_P(Csv, CsvFields,
                         ::testing::Values(FieldCase{"\"a,b\",c", {"a,b", "c"}},
                                           FieldCase{"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
                                           FieldCase{"a,,b", {"a", "", "b"}},
                                           FieldCase{"a,b,", {"a", "b"}},
                                           FieldCase{",a", {"", "a"}}, FieldCase{"", {}},
                                           FieldCase{"a \"b\" c,d", {"a \"b\" c", "d"}},
                                           FieldCase{"  \"x\",y", {"  \"x\"", "y"}},
                                           FieldCase{"\"\"", {""}}));

TEST(Csv, MalformedLinesFail) {
    // In turn: a quote never closed, text after a closing quote, and an unclosed quote in a later
    // field.
    for (const char* bad : {"\"open,b", "\"a\"b,c", "x,\"unterminated"})
        EXPECT_THROW(ConfigCSV::parseCSVLine(bad), std::runtime_error) << bad;
}

// Two line feeds in a row count as one break, so three make a pair and a single, with one empty
// line between. A break at the very end leaves an empty last line.
TEST(Csv, LineSplittingFoldsPairsOfLineFeeds) {
    EXPECT_EQ(ConfigCSV::splitLines("a\r\nb\r\n"), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(ConfigCSV::splitLines("a\n\nb"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ConfigCSV::splitLines("a\n\n\nb"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(ConfigCSV::splitLines("a"), (std::vector<std::string>{"a"}));
}

class CsvLookups : public ::testing::Test {
  protected:
    void SetUp() override {
        G::initScreen({G::Target::IPad, {1536, 2048}});  // tablet: third value column
    }
    // The screen set up above is shared state; without this, later tests would start on a tablet.
    void TearDown() override { G::initScreen({}); }
    testing_support::LogCapture log;
    const char* text =
        "key,phone,phone5,tablet,x,x5,xt\n"
        "name,Small,Big,,1,2,3\n"
        "\n"
        "size,\"10, 20\",,\"30, 40\"\n"
        "count,7\n"
        "bad,x\n"
        "mixed,\"1,x,3\"\n"
        "empty,,x\n"
        "name,Second\n"
        "spot,tag,,,\"5,6\",,\"7,8\"\n";
};

TEST_F(CsvLookups, PickTheDeviceColumnOrTheFirstValue) {
    auto c = ConfigCSV::createFromText(text);
    EXPECT_EQ(c->string("name"), "Small") << "an empty tablet column falls back to column 2";
    EXPECT_EQ(c->line("name"), (Row{"name", "Small", "Big", "", "1", "2", "3"}))
        << "the first of two rows";
    EXPECT_EQ(c->stringKeyContains("name"), (std::vector<std::string>{"Small", "Second"}));
    EXPECT_FALSE(c->string("key")) << "the header row never matches";
    EXPECT_TRUE(c->line("key").empty());
    EXPECT_FALSE(c->string("nothing"));
    auto size = c->size("size");
    ASSERT_TRUE(size);
    // The tablet's own column is filled here, so it wins over "10, 20"; the space after the comma
    // does not matter.
    EXPECT_EQ(*size, eng::Size(30, 40));
    EXPECT_EQ(c->number("count")->values, std::vector<double>{7});
    EXPECT_FALSE(c->number("count")->isList);
    EXPECT_FALSE(c->number("bad"));
    EXPECT_EQ(c->number("mixed")->values, (std::vector<double>{1, 3}));
    // The row has no tablet column, so the empty first value is used and the x beside it is passed
    // over. Empty text reads as a list without numbers, whereas the lone word in "bad" gives no
    // result.
    EXPECT_TRUE(c->number("empty")->isList);
    EXPECT_TRUE(c->number("empty")->values.empty());
    EXPECT_FALSE(c->point("count")) << "one number is not a point";
    auto [s, p] = c->stringCoord("spot");
    EXPECT_EQ(s, "tag");
    ASSERT_TRUE(p);
    // The text and the point are chosen separately: the tablet's text column is empty and falls
    // back to "tag", while its point column, the last, holds "7,8".
    EXPECT_EQ(*p, eng::Vec2(7, 8));
}

TEST_F(CsvLookups, EmptyLinesAndCrLfKeepKeysWithTheirRows) {
    std::string crlf;
    for (const char* p = text; *p; ++p)
        crlf += *p == '\n' ? std::string("\r\n") : std::string(1, *p);
    auto lf = ConfigCSV::createFromText(text);
    auto cr = ConfigCSV::createFromText(crlf);
    ASSERT_EQ(lf->keys().size(), lf->table().size());
    // Keys and rows share an index, and a row without fields has the empty key. If one list
    // dropped a blank line and the other kept it, later keys would name the wrong rows.
    for (size_t i = 0; i < lf->keys().size(); ++i)
        EXPECT_EQ(lf->keys()[i], lf->table()[i].empty() ? "" : lf->table()[i][0]);
    for (const char* key : {"name", "size", "count", "mixed", "spot"})
        EXPECT_EQ(lf->line(key), cr->line(key)) << key;
    EXPECT_TRUE(log.contains("CSV lines in file"));
    EXPECT_TRUE(log.contains("ConfigCSV: CSV parsed in"));
}
