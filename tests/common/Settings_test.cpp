/*
 * Checks how options travel between an OptionBlock and the settings file, and how the command and
 * caption keys in the same file are looked up. A test usually writes the file with WriteFile,
 * loads it through Read, and compares either the options or the exact bytes that WriteSettings
 * leaves. The date order comes from a second file, WIN.INI. The tests for defaults need a program
 * directory that holds no settings file yet.
 */
#include "common/Settings.h"

#include "platform/ProgramDirectory.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace shelfmap {
namespace {

// Replaces the whole file. Binary mode keeps the line ends as given, and the temporary stream is
// closed at the end of the statement, so a read that follows sees the full content.
void WriteFile(const std::filesystem::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary) << content;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Settings read with a locale whose date order is month first, so that WIN.INI decides.
OptionBlock Read() {
    test::ScopedEnv env;
    // LC_ALL overrides the other locale variables, so the settings of the machine running the test
    // play no part.
    env.Set("LC_ALL", "C");
    OptionBlock options;
    options.analyseZip = !options.analyseZip; // make sure every field is really read
    options.targetPath = "garbage";
    // No valid order is 9, so a value that ReadSettings failed to replace would show.
    options.dateOrder = 9;
    ReadSettings(options);
    return options;
}

// Compared byte for byte, so the order of the keys counts as well as their values. The key
// AnalyseLHA belongs to the field analyseLzh, and the Cat keys to the report fields.
const char* const kDefaultFile =
    "[Shelfmap]\n"
    "AnalyseZIP=1\nAnalyseARC=1\nAnalyseARJ=1\nAnalysePAK=1\nAnalyseLHA=1\n"
    "AllowUnlabelled=0\nConfirmDelete=1\nMinimizeOnUse=1\n"
    "Catauto=1\nCatverbose=0\nCatquiet=0\nVirusScan=0\nLongNames=1\nTargetPath=C:\\\n";

TEST(Settings, NoFileGivesDefaultsAndExitCreatesEveryKey) {
    OptionBlock options = Read();
    EXPECT_TRUE(options.analyseZip && options.analyseArc && options.analyseArj && options.analyseLzh &&
                options.analysePak);
    EXPECT_FALSE(options.allowUnlabelled);
    EXPECT_TRUE(options.confirmDelete);
    EXPECT_TRUE(options.minimizeOnUse);
    EXPECT_TRUE(options.reportAuto);
    EXPECT_FALSE(options.reportVerbose);
    EXPECT_FALSE(options.reportQuiet);
    EXPECT_FALSE(options.virusScan);
    EXPECT_TRUE(options.longNames); // a new program directory shows the names the files bear
    EXPECT_EQ(options.targetPath, "C:\\");
    EXPECT_EQ(options.catalogDrive, "a:");
    EXPECT_EQ(options.dateOrder, 0);
    // Reading alone must not create the file; only the write below does.
    EXPECT_FALSE(std::filesystem::exists(SettingsFilePath()));

    ASSERT_TRUE(WriteSettings(options));
    EXPECT_EQ(ReadFile(SettingsFilePath()), kDefaultFile);
}

// field is a pointer to member, which lets one loop check a different flag in each row.
struct FlagCase {
    const char* key;
    const char* value;
    bool OptionBlock::*field;
    bool expected;
};

// A value is read as a number up to the first character that does not fit: " 1 ", "01" and "1x"
// all count as 1. An empty value or "yes" gives false and not the default, which for AnalyseARJ
// would be true. Keys match in any case.
const FlagCase kFlagCases[] = {
    {"AnalyseZIP", "2", &OptionBlock::analyseZip, false},
    {"AnalyseZIP", "0", &OptionBlock::analyseZip, false},
    {"analysezip", "1", &OptionBlock::analyseZip, true},
    {"AnalyseARC", "yes", &OptionBlock::analyseArc, false},
    {"AnalyseARJ", "", &OptionBlock::analyseArj, false},
    {"AnalysePAK", "-1", &OptionBlock::analysePak, false},
    {"AnalyseLHA", "0", &OptionBlock::analyseLzh, false},
    {"AllowUnlabelled", "1", &OptionBlock::allowUnlabelled, true},
    {"AllowUnlabelled", " 1 ", &OptionBlock::allowUnlabelled, true},
    {"ConfirmDelete", "0", &OptionBlock::confirmDelete, false},
    {"MinimizeOnUse", "0", &OptionBlock::minimizeOnUse, false},
    {"Catauto", "0", &OptionBlock::reportAuto, false},
    {"Catverbose", "01", &OptionBlock::reportVerbose, true},
    {"Catquiet", "1x", &OptionBlock::reportQuiet, true},
    {"VirusScan", "1", &OptionBlock::virusScan, true},
    {"LongNames", "0", &OptionBlock::longNames, false},
};

TEST(Settings, OnlyTheNumberOneIsTrueAndIsWrittenBackAsRead) {
    for (const auto& c : kFlagCases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        // Each row replaces the file, so it holds this one key only; the section name in capitals
        // must match too.
        WriteFile(SettingsFilePath(), std::string("[SHELFMAP]\n") + c.key + "=" + c.value + "\n");
        OptionBlock options = Read();
        EXPECT_EQ(options.*c.field, c.expected);
        ASSERT_TRUE(WriteSettings(options));
        OptionBlock again = Read();
        EXPECT_EQ(again.*c.field, c.expected);
    }
}

TEST(Settings, AnalyseZipTwoIsWrittenBackAsZero) {
    WriteFile(SettingsFilePath(), "[Shelfmap]\nAnalyseZIP=2\n");
    // The 2 is read as false and saved as 0, so the number that stood in the file is gone after
    // one save.
    ASSERT_TRUE(WriteSettings(Read()));
    EXPECT_NE(ReadFile(SettingsFilePath()).find("AnalyseZIP=0\n"), std::string::npos);
}

TEST(Settings, TargetPathIsCutTo127Characters) {
    // 203 characters in all, so the cut to 127 leaves the drive prefix and 124 times x.
    const std::string longPath = "D:\\" + std::string(200, 'x');
    WriteFile(SettingsFilePath(), "[Shelfmap]\nTargetPath=" + longPath + "\n");
    EXPECT_EQ(Read().targetPath, longPath.substr(0, 127));

    OptionBlock options;
    options.targetPath = longPath;
    ASSERT_TRUE(WriteSettings(options));
    EXPECT_EQ(Read().targetPath, longPath.substr(0, 127));
}

TEST(Settings, WriteKeepsConfigurationAndOtherLines) {
    WriteFile(SettingsFilePath(), "; mine\n[Shelfmap]\nExSCAN=scan %d\nAnalyseZIP=1\n\n[Drives]\nd=/mnt\n");
    OptionBlock options;
    options.analyseZip = false;
    options.virusScan = true;
    options.targetPath = "E:\\OUT\\";
    ASSERT_TRUE(WriteSettings(options));
    // AnalyseZIP changes in its own line, while the missing keys go in at the end of the section,
    // before the blank line. The comment, ExSCAN and the Drives section stay as they were.
    EXPECT_EQ(ReadFile(SettingsFilePath()),
              "; mine\n[Shelfmap]\nExSCAN=scan %d\nAnalyseZIP=0\nAnalyseARC=1\nAnalyseARJ=1\nAnalysePAK=1\n"
              "AnalyseLHA=1\nAllowUnlabelled=0\nConfirmDelete=1\nMinimizeOnUse=1\nCatauto=1\nCatverbose=0\n"
              "Catquiet=0\nVirusScan=1\nLongNames=1\nTargetPath=E:\\OUT\\\n\n[Drives]\nd=/mnt\n");
}

TEST(Settings, TargetPathWithLineBreakKeepsTheOldOneAndSavesTheFlags) {
    WriteFile(SettingsFilePath(), "[Shelfmap]\nTargetPath=D:\\OLD\n");
    OptionBlock options;
    options.virusScan = true;
    // Written as it is, this path would add a second line that reads as a key of its own and turns
    // AnalyseZIP off. The write refuses the path alone and still reports success, because the
    // flags are saved.
    options.targetPath = "/tmp/a\nAnalyseZIP=0";
    ASSERT_TRUE(WriteSettings(options));
    OptionBlock read = Read();
    EXPECT_EQ(read.targetPath, "D:\\OLD");
    EXPECT_TRUE(read.analyseZip);
    EXPECT_TRUE(read.virusScan);
}

TEST(Settings, DateOrderFromWinIni) {
    // Only 0, 1 and 2 are orders; another number or no number at all falls back to 0, month first.
    const std::pair<const char*, int> cases[] = {{"0", 0}, {"1", 1}, {"2", 2}, {"5", 0}, {"-1", 0}, {"x", 0}};
    for (const auto& [value, order] : cases) {
        SCOPED_TRACE(value);
        WriteFile(WinIniPath(), std::string("[intl]\niDate=") + value + "\n");
        EXPECT_EQ(Read().dateOrder, order);
    }
}

TEST(Settings, ConfigurationKeysDefaultToStarAndAreCut) {
    EXPECT_EQ(VirusScanCommand(), "*");
    EXPECT_EQ(UserCommand(1), "*");
    EXPECT_FALSE(IsConfigured(ExtractorCommand("ZIP")));
    // The numbers 1 to 7 are looked up: User8Cmd stands in the file and yet gives the star that
    // means not configured, as does button 0. A command of 100 characters is cut to 79, and the
    // caption to 11, "A very long".
    WriteFile(SettingsFilePath(),
              "[Shelfmap]\nExSCAN=scan %d\nexzip=unzip -o\nUser7Cmd=" + std::string(100, 'c') +
                  "\nUSER2BTN=A very long caption\nUser8Cmd=nope\n");
    EXPECT_EQ(VirusScanCommand(), "scan %d");
    EXPECT_EQ(ExtractorCommand("ZIP"), "unzip -o");
    EXPECT_TRUE(IsConfigured(ExtractorCommand("ZIP")));
    EXPECT_EQ(ExtractorCommand("ARJ"), "*");
    EXPECT_EQ(UserCommand(7), std::string(79, 'c'));
    EXPECT_EQ(UserButtonCaption(2), "A very long");
    EXPECT_EQ(UserCommand(8), "*");
    EXPECT_EQ(UserButtonCaption(0), "*");
}

} // namespace
} // namespace shelfmap
