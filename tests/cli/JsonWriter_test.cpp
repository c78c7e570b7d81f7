#include "cli/JsonWriter.h"
#include "cli/ToolFormat.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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
    AppendJsonObject(out, {"z", "size", "share", "member", "comment"},
                     {ToolValue::OfText("1"), ToolValue::OfInteger(-1), ToolValue::OfReal(72.72),
                      ToolValue::OfBoolean(false), ToolValue::OfNull()});
    EXPECT_EQ(out, R"({"z":"1","size":-1,"share":72.72,"member":false,"comment":null})");
}

TEST(JsonWriter, ArrayHasOneObjectALine) {
    ToolTable table;
    table.fields = {"n"};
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
