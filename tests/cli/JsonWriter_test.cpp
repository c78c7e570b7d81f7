/*
 * Checks the JSON text of objects and arrays, then the format layer that chooses between CSV, JSON
 * and lines. Objects are compared with literal text and also with what nlohmann/json dumps for the
 * same data, which makes that library the reference for escaping and number formatting. An object
 * carries no line end of its own; the table functions add it. The format tests write one table
 * whole and row by row and require equal text, so the two routes cannot drift apart.
 */
#include "cli/JsonWriter.h"
#include "cli/ToolFormat.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace shelfmap {
namespace {

std::string OneObject(const std::string& text) {
    std::string out;
    AppendJsonObject(out, {"name"}, {ToolValue::OfText(text)});
    return out;
}

TEST(JsonWriter, StringsAreEscaped) {
    const std::pair<std::string, std::string> cases[] = {
        {"README.TXT", R"({"name":"README.TXT"})"},
        {"say \"hi\"", R"({"name":"say \"hi\""})"},
        {"\\DOCS\\PKG.ZIP", R"({"name":"\\DOCS\\PKG.ZIP"})"},
        {"two\nlines\ttab", R"({"name":"two\nlines\ttab"})"},
        {std::string("esc\x1b", 4), R"({"name":"esc\u001b"})"},
        {"caf\xC3\xA9", "{\"name\":\"caf\xC3\xA9\"}"}, // valid UTF-8 stays as it is
    };
    for (const auto& [text, json] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(OneObject(text), json);
    }
}

TEST(JsonWriter, BytesThatAreNotUtf8BecomeReplacementCharacters) {
    // Each bad byte turns into one U+FFFD, which is EF BF BD in UTF-8, so the three bytes E9 74 E9
    // become seven with the t kept. The A after BD is a literal of its own because the hex escape
    // would otherwise take it as a further digit.
    const std::pair<std::string, std::string> cases[] = {
        {std::string("\xE9t\xE9", 3), "\xEF\xBF\xBDt\xEF\xBF\xBD"}, // Latin-1 e acute
        {std::string("\x82\x41", 2), "\xEF\xBF\xBD"
                                     "A"},          // a code page 437 byte
        {std::string("a\xC3", 2), "a\xEF\xBF\xBD"}, // a sequence cut short
    };
    for (const auto& [text, replaced] : cases) {
        SCOPED_TRACE(text);
        const std::string out = OneObject(text);
        const nlohmann::json parsed = nlohmann::json::parse(out); // throws on invalid JSON
        EXPECT_EQ(parsed.at("name").get<std::string>(), replaced);
    }
}

TEST(JsonWriter, ValuesKeepTheirTypesAndFieldsTheirOrder) {
    std::string out;
    // The field z comes first although it sorts last, so output sorted by key would fail. The text
    // 1 stays quoted, which tells it from a number.
    AppendJsonObject(out, {"z", "size", "share", "member", "comment"},
                     {ToolValue::OfText("1"), ToolValue::OfInteger(-1), ToolValue::OfReal(72.72),
                      ToolValue::OfBoolean(false), ToolValue::OfNull()});
    EXPECT_EQ(out, R"({"z":"1","size":-1,"share":72.72,"member":false,"comment":null})");
}

TEST(JsonWriter, ArrayHasOneObjectALine) {
    ToolTable table;
    table.fields = {"n"};
    // A comma follows an object just where another one comes after it, and zero rows give [] on a
    // single line.
    const struct {
        int rows;
        const char* json;
    } cases[] = {
        {0, "[]\n"},
        {1, "[\n{\"n\":0}\n]\n"},
        {3, "[\n{\"n\":0},\n{\"n\":1},\n{\"n\":2}\n]\n"},
    };
    for (const auto& c : cases) {
        table.rows.clear();
        for (int i = 0; i < c.rows; ++i)
            table.rows.push_back({ToolValue::OfInteger(i)});
        std::string out;
        AppendJsonArray(out, table);
        EXPECT_EQ(out, c.json);
        EXPECT_TRUE(nlohmann::json::accept(out));
    }
}

// The object is written by hand for speed and must be exactly what nlohmann/json writes of the
// same object: every kind of text (plain, quotes, backslashes, every control character, DEL,
// UTF-8, bytes that are not UTF-8, empty) and every type of value.
TEST(JsonWriter, ObjectsAreWhatNlohmannWrites) {
    std::vector<std::string> texts = {"",
                                      "README.TXT",
                                      "project-notes-2021-03.md",
                                      "say \"hi\"",
                                      "\\DOCS\\PKG.ZIP",
                                      "del\x7f",
                                      "caf\xC3\xA9 \xE5\x90\x8D",
                                      std::string("\xE9t\xE9", 3),
                                      "a\xC3",
                                      "\xF0\x9F\x98\x80 smile",
                                      "/docs/2019, part 1/x"};
    // The string is built from a count and a char because a literal would end at c == 0. The
    // letters on both sides show that the text goes on after the control character.
    for (int c = 0; c < 32; ++c)
        texts.push_back("c" + std::string(1, static_cast<char>(c)) + "c");
    using Ordered = nlohmann::ordered_json;
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // -9007199254740993 is -(2^53 + 1), which a double cannot hold, so an integer passed
        // through a double would come out as another number. The real 0 must be written 0.0 here,
        // as nlohmann/json writes it, while CSV writes 0.
        const std::vector<ToolValue> values = {
            ToolValue::OfText(text),    ToolValue::OfInteger(-9007199254740993),
            ToolValue::OfReal(72.72),   ToolValue::OfReal(0),
            ToolValue::OfBoolean(true), ToolValue::OfNull(),
            ToolValue::OfInteger(0)};
        const std::vector<const char*> fields = {"name", "size", "share", "zero", "member", "comment", "n"};
        // ordered_json keeps the order of insertion; plain nlohmann::json sorts its keys, and the
        // comparison would then fail on order alone.
        Ordered object = Ordered::object();
        object["name"] = text;
        object["size"] = int64_t{-9007199254740993};
        object["share"] = 72.72;
        object["zero"] = 0.0;
        object["member"] = true;
        object["comment"] = nullptr;
        object["n"] = int64_t{0};
        std::string out;
        AppendJsonObject(out, fields, values);
        // An indent of -1 gives the compact form, false leaves non-ASCII characters unescaped, and
        // replace puts U+FFFD for bad bytes where the default handler would throw.
        EXPECT_EQ(out, object.dump(-1, ' ', false, Ordered::error_handler_t::replace));
    }
}

// A table written a row at a time, its text taken away between rows as the tool writes it in
// blocks, is the text of the whole table.
TEST(ToolFormat, RowByRowIsTheWholeTable) {
    ToolTable table;
    table.fields = {"name", "size"};
    for (const size_t count : {0, 1, 3}) {
        table.rows.clear();
        // Row 1 needs escaping in both formats, through its quotes and its line feed.
        for (size_t i = 0; i < count; ++i)
            table.rows.push_back({ToolValue::OfText(i == 1 ? "a,\"b\"\n" : "f" + std::to_string(i)),
                                  ToolValue::OfInteger(int64_t(i) * 1000)});
        for (const ToolFormat format : {ToolFormat::Csv, ToolFormat::Json}) {
            SCOPED_TRACE(std::to_string(count) + (format == ToolFormat::Csv ? " csv" : " json"));
            std::string whole;
            AppendToolTable(whole, table, format);
            std::string block;
            std::string written;
            ToolTableWriter writer(block, table.fields, format);
            for (const std::vector<ToolValue>& row : table.rows) {
                writer.Row(row);
                // With the block emptied between rows the writer cannot look back at earlier text,
                // so whether a comma or a bracket is due must come from its own state.
                written += block;
                block.clear();
            }
            writer.End();
            // Picks up what End() adds. With no rows this block is the whole output, so the CSV
            // header or the JSON [] must be in it by now.
            written += block;
            EXPECT_EQ(written, whole);
            if (format == ToolFormat::Json) {
                EXPECT_TRUE(nlohmann::json::accept(written));
            }
        }
    }
}

TEST(ToolFormat, NamesOfTheFormats) {
    const struct {
        const char* text;
        bool known;
        ToolFormat format;
    } cases[] = {
        {"lines", true, ToolFormat::Lines},  {"csv", true, ToolFormat::Csv},
        {"json", true, ToolFormat::Json},    {"CSV", false, ToolFormat::Lines},
        {"", false, ToolFormat::Lines},      {"xml", false, ToolFormat::Lines},
        {"json ", false, ToolFormat::Lines},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ToolFormat format = ToolFormat::Lines;
        EXPECT_EQ(ParseToolFormat(c.text, format), c.known);
        if (c.known) {
            EXPECT_EQ(format, c.format);
        }
    }
}

TEST(ToolFormat, OneObjectForTheStatistics) {
    ToolTable table;
    table.fields = {"volumes"};
    table.rows.push_back({ToolValue::OfInteger(2)});
    // With oneObject, JSON leaves out the array brackets but keeps the line end, and CSV still
    // writes header and record. Lines gets no text from this function.
    const struct {
        ToolFormat format;
        bool oneObject;
        const char* text;
    } cases[] = {
        {ToolFormat::Json, true, "{\"volumes\":2}\n"},
        {ToolFormat::Json, false, "[\n{\"volumes\":2}\n]\n"},
        {ToolFormat::Csv, true, "volumes\r\n2\r\n"},
        {ToolFormat::Lines, true, ""},
    };
    for (const auto& c : cases) {
        std::string out;
        AppendToolTable(out, table, c.format, c.oneObject);
        EXPECT_EQ(out, c.text);
    }
}

} // namespace
} // namespace shelfmap
