/*
 * Checks the rules that turn real file names into DOS 8.3 names, and the matching of patterns and
 * labels that rests on the same form. AssignDosNames gets a whole directory at once, because the
 * name one entry receives depends on the others in it. Assigned keys that result by the real name,
 * so the expectations hold in whatever order the names were passed. The last tests call
 * IsUsableEntryName, MatchesDosPattern and DosLabelForm directly and share no state with the rest.
 */
#include "platform/DosNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

namespace shelfmap {
namespace {

// Relies on result i belonging to input i. The names must be distinct, since a repeated one would
// overwrite its own entry in the map. Looking up a name that was not passed in yields an empty
// string, so a misspelt key fails as a mismatch.
std::map<std::string, std::string> Assigned(const std::vector<std::string>& names) {
    const auto dos = AssignDosNames(names);
    std::map<std::string, std::string> byReal;
    for (size_t i = 0; i < names.size(); ++i)
        byReal[names[i]] = dos[i];
    return byReal;
}

TEST(DosNames, ValidEightThreeNames) {
    // The limits are eight characters before the dot and three after it: ABCDEFGHI has nine and
    // A.ABCD has four after the dot. A dot needs something on both sides, so "NAME." and
    // ".PROFILE" fail while a plain "A" passes.
    const std::pair<const char*, bool> cases[] = {
        {"README.TXT", true}, {"A", true},           {"ABCDEFGH.XYZ", true}, {"ABCDEFGHI", false},
        {"A.ABCD", false},    {"readme.txt", false}, {"NAME.", false},       {".PROFILE", false},
        {"A.B.C", false},     {"MY FILE", false},    {"A+B", false},         {"$#&'(){}.~@^", true},
        {"", false},          {"A..B", false},
    };
    for (const auto& [name, valid] : cases)
        EXPECT_EQ(IsDosName(name), valid) << name;
}

TEST(DosNames, LowerCaseValidNamesShowInUpperCase) {
    auto dos = Assigned({"readme.txt", "Makefile", "a.out"});
    EXPECT_EQ(dos["readme.txt"], "README.TXT");
    EXPECT_EQ(dos["Makefile"], "MAKEFILE");
    EXPECT_EQ(dos["a.out"], "A.OUT");
}

TEST(DosNames, UpperCaseNameKeepsItsNameInACollision) {
    // Whatever order the directory is read in, README.TXT keeps its name and readme.txt is aliased.
    for (const auto& names : {std::vector<std::string>{"readme.txt", "README.TXT"},
                              std::vector<std::string>{"README.TXT", "readme.txt"}}) {
        auto dos = Assigned(names);
        EXPECT_EQ(dos["README.TXT"], "README.TXT");
        // README has six characters, so "~1" fills the eight exactly and nothing is cut.
        EXPECT_EQ(dos["readme.txt"], "README~1.TXT");
    }
    // Neither is upper case: the first in sorted order keeps the name.
    auto dos = Assigned({"readme.txt", "Readme.txt"});
    // Upper-case letters sort before lower-case ones in byte order, which puts Readme.txt first.
    EXPECT_EQ(dos["Readme.txt"], "README.TXT");
    EXPECT_EQ(dos["readme.txt"], "README~1.TXT");
}

TEST(DosNames, AliasesFollowTheVfatRules) {
    auto dos = Assigned({"My Notes.backup.txt", ".bashrc", "a+b.txt", "Long File Name.html", "...",
                         "résumé.doc", "archive.tar.gz", "x.jpeg", "two  words"});
    // What remains before the extension is MYNOTESBACKUP, cut to six characters to leave room for
    // "~1".
    EXPECT_EQ(dos["My Notes.backup.txt"], "MYNOTE~1.TXT"); // blanks and inner dots dropped, last extension
    EXPECT_EQ(dos[".bashrc"], "BASHRC~1");                 // leading dot dropped, no extension
    EXPECT_EQ(dos["a+b.txt"], "A_B~1.TXT");                // forbidden character
    EXPECT_EQ(dos["Long File Name.html"], "LONGFI~1.HTM");
    // Nothing is left once the dots are gone, so a single '_' serves as the basis.
    EXPECT_EQ(dos["..."], "_~1");
    EXPECT_EQ(dos["résumé.doc"], "R_SUM_~1.DOC"); // one '_' per UTF-8 character
    EXPECT_EQ(dos["archive.tar.gz"], "ARCHIV~1.GZ");
    // The base X would fit, but the four-letter extension has to be cut, and a name that was
    // changed this way gets a number.
    EXPECT_EQ(dos["x.jpeg"], "X~1.JPE");
    EXPECT_EQ(dos["two  words"], "TWOWOR~1");
}

TEST(DosNames, AliasNumbersCountUpAndShortenTheBasis) {
    std::vector<std::string> names;
    // Runs from 'a' to 'l': twelve names with the same basis LONGNA and the same extension, enough
    // to reach two-digit numbers.
    for (int i = 0; i < 12; ++i)
        names.push_back("long name " + std::string(1, static_cast<char>('a' + i)) + ".txt");
    auto dos = Assigned(names);
    EXPECT_EQ(dos["long name a.txt"], "LONGNA~1.TXT");
    EXPECT_EQ(dos["long name i.txt"], "LONGNA~9.TXT");
    // "~10" takes three characters, so the basis shrinks from six to five and the total stays at
    // eight.
    EXPECT_EQ(dos["long name j.txt"], "LONGN~10.TXT");
    EXPECT_EQ(dos["long name l.txt"], "LONGN~12.TXT");
}

TEST(DosNames, AliasSkipsANumberARealNameHolds) {
    auto dos = Assigned({"LONGNA~1.TXT", "long name.txt", "long name 2.txt"});
    EXPECT_EQ(dos["LONGNA~1.TXT"], "LONGNA~1.TXT");
    // A blank sorts before a dot, so "long name 2.txt" is numbered before "long name.txt". Number
    // 1 is held by the real name, which leaves 2 and then 3.
    EXPECT_EQ(dos["long name 2.txt"], "LONGNA~2.TXT");
    EXPECT_EQ(dos["long name.txt"], "LONGNA~3.TXT");
}

TEST(DosNames, SameNamesWhateverTheReadOrder) {
    std::vector<std::string> names = {"readme.txt",       "README.TXT", "Readme.Txt", "a long name.txt",
                                      "a long name2.txt", ".hidden",    "x",          "X",
                                      "data.json",        "DATA.JSON"};
    const auto reference = Assigned(names);
    std::set<std::string> unique;
    for (const auto& [real, dos] : reference) {
        EXPECT_TRUE(IsDosName(dos)) << real << " -> " << dos;
        // The second member of the insert result is false when the name is already in the set, so
        // two files sharing a DOS name are reported here.
        EXPECT_TRUE(unique.insert(dos).second) << "duplicate " << dos;
    }
    // The fixed seed repeats the same shuffles on each run, so a failing round can be reproduced.
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        std::shuffle(names.begin(), names.end(), random);
        EXPECT_EQ(Assigned(names), reference);
    }
}

TEST(DosNames, UsableEntryNames) {
    // The entry with an embedded NUL passes its length, since a plain literal would end at the NUL
    // and test just "a". The 256-character name is one byte over the usual Linux limit of 255. A
    // backslash is an ordinary character in a Linux file name.
    const std::pair<std::string, bool> cases[] = {
        {"file.txt", true},
        {"My File", true},
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {std::string("a\0b", 3), false},
        {"tab\there", false},
        {"bell\x07", false},
        {"del\x7f", false},
        {std::string(256, 'x'), false},
        {"back\\slash", true},
    };
    for (const auto& [name, usable] : cases)
        EXPECT_EQ(IsUsableEntryName(name), usable) << name;
}

TEST(DosNames, PatternsMatchLikeDos) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"*.*", "README.TXT", true},
        {"*.*", "MAKEFILE", true},
        {"*", "MAKEFILE", true},
        {"*", "README.TXT", false},
        {"*.TXT", "README.TXT", true},
        {"*.txt", "README.TXT", true},
        {"*.ZIP", "README.TXT", false},
        {"READ?E.*", "README.TXT", true},
        {"R*.T*", "README.TXT", true},
        {"README.TXT", "README.TXT", true},
        {"readme.txt", "README.TXT", true},
        {"README", "README.TXT", false},
        {"?????.*", "AB.C", true},
        {"A?", "A", true},
        {"*.*", ".", true},
        {"*.*", "..", true},
        {"X*.*", "..", false},
        {"NAME.", "NAME", true},
        {"BACKUPDI.SK1", "BACKUPDI.SK1", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchesDosPattern(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

TEST(DosNames, LabelsInDosForm) {
    // The first eight characters form the base and the next three the extension: "My Photos 2023"
    // splits into "MY PHOTO" and "S 2", and "023" is dropped. A dot in the label itself becomes
    // '_', so it can't be taken for the separator.
    const std::pair<const char*, const char*> cases[] = {
        {"WORK", "WORK"},
        {"backupdisk1", "BACKUPDI.SK1"},
        {"CATALOGSD12", "CATALOGS.D12"},
        {"My Photos 2023", "MY PHOTO.S 2"},
        {"v1.2", "V1_2"},
        {"ABCDEFGH", "ABCDEFGH"},
        {"ABCDEFGHI", "ABCDEFGH.I"},
        {"disk  ", "DISK"},
        {"", ""},
    };
    for (const auto& [label, form] : cases)
        EXPECT_EQ(DosLabelForm(label), form) << label;
}

} // namespace
} // namespace shelfmap
