/*
 * Pins CSV output byte for byte at three levels, from a single field through a record to a whole
 * table. Expected text is spelled out in full, so a change of quoting, separator or line end fails
 * a comparison. Records and tables are appended to a string the caller owns, so one buffer can
 * collect several.
 */
#include "cli/CsvWriter.h"

#include <gtest/gtest.h>

namespace shelfmap {
namespace {

TEST(CsvWriter, QuotesOnlyWhatNeedsIt) {
    // A comma, a quote, LF or CR makes the field quoted, and a quote inside is doubled: a lone
    // quote therefore comes out as four.
    const std::pair<std::string, std::string> cases[] = {
        {"README.TXT", "README.TXT"},
        {"", ""},
        {"A,B", "\"A,B\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\rhere", "\"cr\rhere\""},
        {"tab\there", "tab\there"}, // a tab is an ordinary character of a field
        {" blank ", " blank "},     // blanks are kept, unquoted
        {std::string("\xE9t\xE9", 3), std::string("\xE9t\xE9", 3)}, // bytes go out as stored
        {"\\DOCS\\PKG.ZIP", "\\DOCS\\PKG.ZIP"},
    };
    for (const auto& [text, field] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(CsvField(text), field);
    }
}

TEST(CsvWriter, RecordsEndInCrLf) {
    std::string out;
    AppendCsvRecord(out, {"a", "b,c", ""});
    AppendCsvRecord(out, {"x"});
    EXPECT_EQ(out, "a,\"b,c\",\r\nx\r\n");
}

TEST(CsvWriter, TableHasHeaderAndTypedValuesAsText) {
    ToolTable table;
    table.fields = {"name", "size", "share", "member", "comment"};
    // Null leaves nothing after the last comma, and the real 0 in the second row is written
    // without decimals.
    table.rows.push_back({ToolValue::OfText("A\"B"), ToolValue::OfInteger(-1), ToolValue::OfReal(72.72),
                          ToolValue::OfBoolean(true), ToolValue::OfNull()});
    table.rows.push_back({ToolValue::OfText("C"), ToolValue::OfInteger(2147483647), ToolValue::OfReal(0),
                          ToolValue::OfBoolean(false), ToolValue::OfText("x")});
    std::string out;
    AppendCsvTable(out, table);
    EXPECT_EQ(out, "name,size,share,member,comment\r\n"
                   "\"A\"\"B\",-1,72.72,true,\r\n"
                   "C,2147483647,0,false,x\r\n");
}

TEST(CsvWriter, EmptyTableIsTheHeaderAlone) {
    ToolTable table;
    table.fields = {"name", "size"};
    std::string out;
    AppendCsvTable(out, table);
    EXPECT_EQ(out, "name,size\r\n");
}

} // namespace
} // namespace shelfmap
