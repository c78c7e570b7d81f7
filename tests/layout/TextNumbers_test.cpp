// A text's number is written once, in the string table: code names the text by its TextId. A
// local constant holding a table number under a text's name, or a number written straight into
// LoadText, is a second definition that can drift from the table, so the scan below refuses it.
#include "common/Texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace shelfmap {
namespace {

const std::filesystem::path kSourceRoot = std::filesystem::path(SHELFMAP_SOURCE_DIR) / "src";

bool IsTableNumber(int number) {
    return std::any_of(std::begin(kAllTextIds), std::end(kAllTextIds),
                       [number](TextId id) { return static_cast<int>(id) == number; });
}

// Every place below root that writes a text's number itself: "file:line: the line".
std::vector<std::string> TextNumbersOutsideTheTable(const std::filesystem::path& root) {
    // A constant named like a text (kFooText, kBarCaption, ...) whose value is a table number.
    static const std::regex kTextConstant(
        R"(constexpr\s+int\s+k\w*(Text|Texts|Caption|Title|Prompt|Status|Message)\w*\s*=\s*(\d+)\s*;)");
    // A number handed to LoadText as written, not computed from data.
    static const std::regex kLiteralLoad(R"(LoadText\(\s*\d+\s*\))");
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::filesystem::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp")) continue;
        std::ifstream in(path);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch match;
            const bool constant =
                std::regex_search(line, match, kTextConstant) && IsTableNumber(std::stoi(match[2]));
            if (constant || std::regex_search(line, kLiteralLoad))
                found.push_back(path.lexically_relative(root).generic_string() + ":" +
                                std::to_string(number) + ": " + line);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

TEST(TextNumbers, OnlyTheStringTableWritesThem) {
    ASSERT_TRUE(std::filesystem::is_directory(kSourceRoot)) << kSourceRoot;
    std::string report;
    for (const std::string& place : TextNumbersOutsideTheTable(kSourceRoot))
        report += "\n  " + place;
    EXPECT_TRUE(report.empty()) << "name these texts by their TextId (common/Texts.h) instead:" << report;
}

// The scan itself, on a made-up tree: what it must find and what it must leave alone.
TEST(TextNumbers, ScanFindsNumbersAndLeavesIdsAlone) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("shelfmap-texts-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "scan" / "gui");
    std::ofstream(root / "scan/AddDisk.h") << "#pragma once\n"
                                              "inline constexpr int kUnlabelledTextNumber = 243;\n"
                                              "constexpr int kMinSizeId = 102;\n"     // a control, not a text
                                              "constexpr int kSomeCaption = 4321;\n"; // no such entry
    std::ofstream(root / "scan/gui/Dialog.cpp") << "void F() {\n"
                                                   "    Show(LoadText(1736));\n"
                                                   "    Show(LoadText(TextId::ProgramName));\n"
                                                   "    Show(LoadText(kDosErrorTexts + code));\n"
                                                   "}\n";
    std::ofstream(root / "scan/Notes.txt") << "constexpr int kDiskText = 247;\n"; // not source
    EXPECT_EQ(TextNumbersOutsideTheTable(root),
              (std::vector<std::string>{"scan/AddDisk.h:2: inline constexpr int kUnlabelledTextNumber = 243;",
                                        "scan/gui/Dialog.cpp:2:     Show(LoadText(1736));"}));
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace shelfmap
