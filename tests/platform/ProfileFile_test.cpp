/*
 * Pins down how INI files are read and rewritten, by running the profile functions on real files
 * below TempHome. The read tests put exact bytes into a file and compare the string, number or
 * list that comes back. The write tests compare the whole content afterwards, so that a lost
 * comment, a changed line end or an extra blank line fails too. Variations of one rule stand in
 * tables, and the loops over them name the failing case in a trace.
 */
#include "platform/ProfileFile.h"

#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <fstream>
#include <sstream>

namespace shelfmap {
namespace {

using test::TempHome;
namespace fs = std::filesystem;

fs::path IniPath() {
    return TempHome::Path() / "TEST.INI";
}

// Replaces whatever the file held, so a table loop can write case after case to one path. The
// stream closes on return, which puts the bytes in the file before the caller reads it.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

// A missing file reads as an empty string, just like an empty one; tests that care about the
// difference ask fs::exists.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

struct StringCase {
    const char* name;
    const char* content;
    const char* section;
    const char* key;
    const char* expected; // the default is "dflt"
};

// Lookup takes the first section that matches without regard to case, then the first such key in
// it, and goes no further: with [A] Key=1 followed by [a] Key=2 the answer is 1. A key found with
// nothing after its equals sign gives "", not the default.
const StringCase kStringCases[] = {
    {"exact", "[Shelfmap]\nTargetPath=D:\\OUT\n", "Shelfmap", "TargetPath", "D:\\OUT"},
    {"section and key ignore case", "[SHELFMAP]\ntargetpath=x\n", "shelfmap", "TARGETPATH", "x"},
    {"blanks around name and value", "  [ Shelfmap ]  \n  Key  =  a b  \n", "Shelfmap", "Key", "a b"},
    {"missing section", "[Other]\nKey=1\n", "Shelfmap", "Key", "dflt"},
    {"missing key", "[Shelfmap]\nOther=1\n", "Shelfmap", "Key", "dflt"},
    {"key of another section", "[A]\nx=1\n[B]\nKey=2\n", "A", "Key", "dflt"},
    {"next section ends the first", "[A]\n[B]\nKey=2\n", "A", "Key", "dflt"},
    {"first section of a name wins", "[A]\nKey=1\n[a]\nKey=2\n", "A", "Key", "1"},
    {"first key of a name wins", "[A]\nKey=1\nKEY=2\n", "A", "Key", "1"},
    {"comment is no key", "[A]\n;Key=1\n", "A", "Key", "dflt"},
    {"line without equals is no key", "[A]\nKey\n", "A", "Key", "dflt"},
    {"empty value is a value", "[A]\nKey=\n", "A", "Key", ""},
    {"value keeps later equals", "[A]\nKey=a=b\n", "A", "Key", "a=b"},
    {"double quotes dropped", "[A]\nKey=\" x \"\n", "A", "Key", " x "},
    {"single quotes dropped", "[A]\nKey='y'\n", "A", "Key", "y"},
    {"unmatched quote kept", "[A]\nKey=\"y\n", "A", "Key", "\"y"},
    {"crlf lines", "[A]\r\nKey=v\r\n", "A", "Key", "v"},
    {"last line without newline", "[A]\nKey=v", "A", "Key", "v"},
    {"byte-order mark", "\xEF\xBB\xBF[A]\nKey=v\n", "A", "Key", "v"},
    {"header without bracket", "[A\nKey=v\n", "A", "Key", "v"},
    {"keys before any section", "Key=v\n[A]\n", "A", "Key", "dflt"},
};

TEST(ProfileFile, ReadsStringsWithWindowsRules) {
    for (const auto& c : kStringCases) {
        SCOPED_TRACE(c.name);
        WriteBytes(IniPath(), c.content);
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "dflt", IniPath()), c.expected);
    }
}

struct IntCase {
    const char* value; // nullptr: no such key
    int expected;      // the default is 77
};

// Blanks and one sign may lead, then digits count up to the first other character: "  12abc" gives
// 12, while "- 1" gives 0 because the blank comes before a digit. Numbers out of range stop at
// INT_MAX or INT_MIN. A key without digits gives 0; the default 77 is for a missing key alone.
const IntCase kIntCases[] = {
    {"1", 1},
    {"0", 0},
    {"2", 2},
    {"  12abc", 12},
    {"abc", 0},
    {"", 0},
    {"-3", -3},
    {"+7", 7},
    {"1.5", 1},
    {"- 1", 0},
    {"99999999999", INT_MAX},
    {"-99999999999", INT_MIN},
    {nullptr, 77},
};

TEST(ProfileFile, ReadsIntegersLikeWindows) {
    for (const auto& c : kIntCases) {
        SCOPED_TRACE(c.value ? c.value : "(missing)");
        // For nullptr the section is still written, so the default comes from the missing key and
        // not from a missing section.
        WriteBytes(IniPath(), c.value ? std::string("[S]\nN=") + c.value + "\n" : "[S]\n");
        EXPECT_EQ(GetPrivateProfileInt("S", "N", 77, IniPath()), c.expected);
    }
}

TEST(ProfileFile, MissingFileGivesDefaultsAndStaysMissing) {
    EXPECT_EQ(GetPrivateProfileInt("S", "N", 5, IniPath()), 5);
    EXPECT_EQ(GetPrivateProfileString("S", "N", "d", IniPath()), "d");
    EXPECT_TRUE(GetPrivateProfileSection("S", IniPath()).empty());
    // Reading must not create the file as a side effect.
    EXPECT_FALSE(fs::exists(IniPath()));
}

TEST(ProfileFile, StringIsCutToMaxChars) {
    WriteBytes(IniPath(), "[S]\nK=abcdef\n");
    EXPECT_EQ(GetPrivateProfileString("S", "K", "", IniPath(), 4), "abcd");
    // The limit cuts the default as well: three characters of "123456" leave "123".
    EXPECT_EQ(GetPrivateProfileString("S", "missing", "123456", IniPath(), 3), "123");
}

TEST(ProfileFile, SectionListsKeyLinesInFileOrder) {
    WriteBytes(IniPath(), "[a]\nx=0\n[Drives]\n; comment\nd = /mnt/d\nC=/\n\nnoequals\n[b]\ny=1\n");
    // The order is that of the file, with d before C, and the keys keep their case. The comment,
    // the blank line and "noequals" drop out, and [b] ends the list.
    std::vector<std::pair<std::string, std::string>> expected = {{"d", "/mnt/d"}, {"C", "/"}};
    EXPECT_EQ(GetPrivateProfileSection("DRIVES", IniPath()), expected);
    EXPECT_TRUE(GetPrivateProfileSection("none", IniPath()).empty());
}

struct WriteCase {
    const char* name;
    const char* before; // nullptr: no file
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

// A replaced line is written anew as key=value: "AnalyseZIP = 0 " becomes "AnalyseZIP=1", without
// its blanks but with the key spelled as in the file, not as the caller gave it. A new key goes
// after the section's last filled line, ahead of the blank line that parts it from the next
// section. A new section gets a blank line before it, and added lines take over the file's CRLF.
const WriteCase kWriteCases[] = {
    {"creates the file", nullptr, "Shelfmap", "AnalyseZIP", "1", "[Shelfmap]\nAnalyseZIP=1\n"},
    {"replaces a value and keeps every other line",
     "; my settings\n[Shelfmap]\nAnalyseZIP = 0 \n; note\nExSCAN=scan %d\n\n[Other]\nAnalyseZIP=5\n",
     "shelfmap", "ANALYSEZIP", "1",
     "; my settings\n[Shelfmap]\nAnalyseZIP=1\n; note\nExSCAN=scan %d\n\n[Other]\nAnalyseZIP=5\n"},
    {"adds a key after the section's last line", "[A]\nx=1\n\n[B]\ny=2\n", "a", "z", "3",
     "[A]\nx=1\nz=3\n\n[B]\ny=2\n"},
    {"adds a key to an empty last section", "[A]\nx=1\n[B]", "B", "z", "3", "[A]\nx=1\n[B]\nz=3\n"},
    {"adds a section at the end", "[A]\nx=1\n", "B", "y", "2", "[A]\nx=1\n\n[B]\ny=2\n"},
    {"adds a section after a file without last newline", "[A]\nx=1", "B", "y", "2", "[A]\nx=1\n\n[B]\ny=2\n"},
    {"keeps crlf line ends", "[A]\r\nx=1\r\n", "A", "y", "2", "[A]\r\nx=1\r\ny=2\r\n"},
    {"writes into an empty file", "", "A", "y", "", "[A]\ny=\n"},
    {"only the first of two sections changes", "[A]\nk=1\n[a]\nk=2\n", "A", "K", "9", "[A]\nk=9\n[a]\nk=2\n"},
};

TEST(ProfileFile, WritesKeepEveryOtherLine) {
    for (const auto& c : kWriteCases) {
        SCOPED_TRACE(c.name);
        // Without this the nullptr case would depend on what an earlier case left; removing a file
        // that is not there is no error.
        fs::remove(IniPath());
        if (c.before) WriteBytes(IniPath(), c.before);
        ASSERT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, IniPath()));
        EXPECT_EQ(ReadBytes(IniPath()), c.after);
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "dflt", IniPath()), c.value);
    }
}

TEST(ProfileFile, RefusesTextThatWouldAddLines) {
    const std::string before = "[A]\nx=1\n";
    // Section, key and value of each refused write. The first would turn one value into a section
    // [B] with its own key; others would read back as something else, as "x=y" with value 1 would
    // become key x with value "y=1".
    const char* bad[][3] = {
        {"A", "x", "1\n[B]\ny=2"}, {"A", "x", "1\r"},  {"A", "x=y", "1"}, {"A", "", "1"},
        {"A]", "x", "1"},          {"", "x", "1"},     {"A", "[x", "1"},  {"A", ";x", "1"},
        {"A", " x", "1"},          {"A\nB", "x", "1"},
    };
    WriteBytes(IniPath(), before);
    for (const auto& b : bad) {
        SCOPED_TRACE(std::string(b[0]) + "|" + b[1] + "|" + b[2]);
        EXPECT_FALSE(WritePrivateProfileString(b[0], b[1], b[2], IniPath()));
        EXPECT_EQ(ReadBytes(IniPath()), before);
    }
}

TEST(ProfileFile, WriteLeavesNoTemporaryFileAndKeepsMode) {
    WriteBytes(IniPath(), "[A]\nx=1\n");
    ASSERT_EQ(chmod(IniPath().c_str(), 0640), 0);
    ASSERT_TRUE(WritePrivateProfileString("A", "x", "2", IniPath()));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(TempHome::Path()))
        names.push_back(entry.path().filename());
    // The whole listing is compared, so a leftover of any name fails the test.
    EXPECT_EQ(names, std::vector<std::string>{"TEST.INI"});
    struct stat st {};
    ASSERT_EQ(stat(IniPath().c_str(), &st), 0);
    // The mask drops the file type bits of st_mode and keeps the permissions with the set-id and
    // sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(ProfileFile, WriteCreatesMissingDirectory) {
    fs::path file = TempHome::Path() / "new" / "dir" / "X.INI";
    ASSERT_TRUE(WritePrivateProfileString("A", "k", "v", file));
    EXPECT_EQ(ReadBytes(file), "[A]\nk=v\n");
}

TEST(ProfileFile, WriteThroughSymlinkChangesTheTarget) {
    fs::path real = TempHome::MakeDir("real") / "REAL.INI";
    WriteBytes(real, "[A]\nk=1\n");
    fs::create_symlink(real, IniPath());
    ASSERT_TRUE(WritePrivateProfileString("A", "k", "2", IniPath()));
    // Putting a new file in the link's place would leave a regular file here and the old k=1 in
    // the target.
    EXPECT_TRUE(fs::is_symlink(IniPath()));
    EXPECT_EQ(ReadBytes(real), "[A]\nk=2\n");
}

TEST(ProfileFile, UnreadableTargetIsNotReplaced) {
    // A directory in the file's place cannot be read as a profile: the write must fail and
    // leave it alone rather than put a one-key file there.
    fs::create_directory(IniPath());
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "v", IniPath()));
    EXPECT_TRUE(fs::is_directory(IniPath()));
    EXPECT_EQ(GetPrivateProfileString("A", "k", "d", IniPath()), "d");
}

TEST(ProfileFile, BatchWriteMatchesSingleWritesInOneReplacement) {
    // "A" meets the existing a=0, which changes in place and keeps its small letter; b and c are
    // new and follow in the order of this list. Hence a=1, b=2, c=3, though b comes first here.
    const std::vector<std::pair<std::string, std::string>> entries = {{"b", "2"}, {"A", "1"}, {"c", "3"}};
    WriteBytes(IniPath(), "; keep\n[S]\na=0\n");
    fs::path single = TempHome::Path() / "SINGLE.INI";
    WriteBytes(single, "; keep\n[S]\na=0\n");
    for (const auto& [key, value] : entries)
        ASSERT_TRUE(WritePrivateProfileString("S", key, value, single));
    ASSERT_TRUE(WritePrivateProfileStrings("S", entries, IniPath()));
    EXPECT_EQ(ReadBytes(IniPath()), ReadBytes(single));
    EXPECT_EQ(ReadBytes(IniPath()), "; keep\n[S]\na=1\nb=2\nc=3\n");
}

TEST(ProfileFile, BatchWriteWithOneBadEntryWritesNothing) {
    // The first entry is good, yet it must not be written either: one bad entry refuses the whole
    // batch.
    EXPECT_FALSE(WritePrivateProfileStrings("S", {{"a", "1"}, {"b", "x\ny=1"}}, IniPath()));
    EXPECT_FALSE(fs::exists(IniPath()));
    // An empty batch succeeds without creating a file.
    EXPECT_TRUE(WritePrivateProfileStrings("S", {}, IniPath()));
    EXPECT_FALSE(fs::exists(IniPath()));
}

// Asks for the key itself, since an empty value and a missing key look alike to a caller whose
// default is "".
TEST(ProfileFile, HasKeyTellsMissingFromEmpty) {
    WriteBytes(IniPath(), "[S]\nempty=\n");
    EXPECT_TRUE(HasPrivateProfileKey("s", "EMPTY", IniPath()));
    EXPECT_FALSE(HasPrivateProfileKey("S", "other", IniPath()));
    EXPECT_FALSE(HasPrivateProfileKey("T", "empty", IniPath()));
    EXPECT_FALSE(HasPrivateProfileKey("S", "empty", TempHome::Path() / "NONE.INI"));
}

} // namespace
} // namespace shelfmap
