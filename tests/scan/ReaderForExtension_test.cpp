/*
 * Checks that ReaderForExtension hands out the reader of an archive kind only for that kind's
 * exact extension and only while the kind's own switch is on.
 */
#include "scan/DirectoryWalker.h"

#include <gtest/gtest.h>

namespace shelfmap {
namespace {

TEST(ReaderForExtension, EachKindHasItsSwitchAndOnlyExactUpperCaseExtensionsCount) {
    struct Case {
        const char* extension;
        bool OptionBlock::*analyse; // the switch that must be on
        ArchiveReader reader;
    };
    const Case cases[] = {
        {"ZIP", &OptionBlock::analyseZip, ReadZipMembers}, {"ARC", &OptionBlock::analyseArc, ReadArcMembers},
        {"ARJ", &OptionBlock::analyseArj, ReadArjMembers}, {"LZH", &OptionBlock::analyseLzh, ReadLzhMembers},
        {"PAK", &OptionBlock::analysePak, ReadPakMembers},
    };
    for (const Case& c : cases) {
        OptionBlock options;
        // A default OptionBlock has all five switches on, so these kinds are read unless the user
        // turns them off.
        EXPECT_EQ(ReaderForExtension(c.extension, options), c.reader) << c.extension;
        // Every other switch off changes nothing; this kind's switch off gives no reader.
        for (const Case& other : cases)
            options.*other.analyse = other.analyse == c.analyse;
        EXPECT_EQ(ReaderForExtension(c.extension, options), c.reader) << c.extension;
        options.*c.analyse = false;
        EXPECT_EQ(ReaderForExtension(c.extension, options), nullptr) << c.extension;
    }
    const OptionBlock all;
    // With every kind enabled these must still fail: other case, a trailing blank, a shortened
    // "ZI" and a longer "ZIP.BAK" show that the whole text is compared as it stands.
    for (const char* extension : {"zip", "Zip", "LHA", "ZIP ", "ZI", "", "EXE", "ZIP.BAK", "TAR"}) {
        EXPECT_EQ(ReaderForExtension(extension, all), nullptr) << extension;
    }
}

} // namespace
} // namespace shelfmap
