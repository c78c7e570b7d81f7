#include "common/Texts.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace shelfmap {
namespace {

TEST(Texts, LoadsEntriesByNumberExactly) {
    // Entries whose exact spelling matters: blanks at the ends, doubled blanks, case, backslash.
    const std::pair<int, const char*> cases[] = {
        {100, "Out of Memory"},
        {113, "Invalid DOS4.0  application"},
        {118, "Protected mode required"},
        {200, "Error"},
        {208, "Analyzing ZIP - "},
        {217, "ARJ Contains - "},
        {243, "[UnLabelled]"},
        {247, "Disk "},
        {248, " cataloged"},
        {251, "Disk     = "},
        {265, "Drive\\"},
        {267, "ARCHIVE: "},
        {1002, "File not found"},
        {1018, "File not Found"},
        {1100, "Unable to complete operation"},
    };
    for (const auto& [number, text] : cases) {
        SCOPED_TRACE(number);
        EXPECT_EQ(LoadText(number), text);
    }
}

// The names the code loads texts by are bound to the texts the user sees: a name put on the
// wrong line of the table fails here.
TEST(Texts, IdsNameTheTextsShown) {
    const std::pair<TextId, const char*> cases[] = {
        {TextId::ErrorCaption, "Error"},
        {TextId::AnalyzingZip, "Analyzing ZIP - "},
        {TextId::ArjContains, "ARJ Contains - "},
        {TextId::IllegalVolumeName, "Illegal Volume Name"},
        {TextId::Unlabelled, "[UnLabelled]"},
        {TextId::ProposedLabel, "DISK"},
        {TextId::ErrorReadingDisk, "Error Reading Disk"},
        {TextId::DiskPrefix, "Disk "},
        {TextId::Cataloged, " cataloged"},
        {TextId::DriveHeading, "Drive\\"},
        {TextId::IllogicalDates, "Invalid or Illogical dates"},
        {TextId::OperationFailed, "Unable to complete operation"},
        {TextId::OverwriteExisting, "Overwrite existing "},
        {TextId::ProgramName, "Shelfmap"},
        {TextId::AddFolderCaption, "Add Folder as Drive"},
        {TextId::LabelControlCharacter, "A volume label cannot hold control characters (a line break, a tab, "
                                        "an escape or another character that is not shown)."},
    };
    for (const auto& [id, text] : cases) {
        SCOPED_TRACE(static_cast<int>(id));
        EXPECT_EQ(LoadText(id), text);
    }
}

// Every id has its text, and none is longer than LoadText gives (it would be cut without a word).
TEST(Texts, EveryIdHasItsWholeText) {
    ASSERT_GT(std::size(kAllTextIds), 100u);
    for (TextId id : kAllTextIds) {
        SCOPED_TRACE(static_cast<int>(id));
        const std::string text = LoadText(id);
        EXPECT_FALSE(text.empty());
        EXPECT_LT(text.size(), kTextMax);
    }
}

// Texts numbered from data: a DOS error code from 0 to 99 and nothing past it, though numbers
// beyond 1099 hold other texts.
TEST(Texts, DosErrorTextsStayInTheirBlock) {
    const std::pair<int, const char*> cases[] = {
        {2, "File not found"},
        {5, "Access Denied"},
        {18, "File not Found"},
        {0, ""},
        {4, ""},
        {99, ""},
        {100, ""},
        {600, ""},
        {-1, ""},
        {-998, ""},
    };
    for (const auto& [code, text] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(DosErrorText(code), text);
    }
    EXPECT_EQ(LoadText(kStartFailureTexts + 2), "File not found");
}

TEST(Texts, MissingEntryIsEmpty) {
    for (int number : {-1, 0, 1, 101, 104, 201, 249, 255, 1000, 1001, 1004, 1019, 99999}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(LoadText(number), "");
    }
}

} // namespace
} // namespace shelfmap
