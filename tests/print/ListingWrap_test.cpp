// Listing rows wider than the page: cut as DOS listings always were, or with long names wrapped
// onto continuation lines indented past the first column, with no blank line between rows.
#include "print/ListingPrint.h"

#include "FakePrinter.h"
#include "platform/ProgramDirectory.h"
#include "print/PrintJob.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedProgress.h"

#include <gtest/gtest.h>

#include <fstream>

namespace shelfmap {
namespace {

using Pieces = std::vector<std::string>;

// One unit a byte, as the fake printer measures.
int Bytes(std::string_view text) {
    return static_cast<int>(text.size());
}

TEST(ListingWrap, WrapLineBreaksAtBlanksElseBetweenCharacters) {
    const struct {
        std::string line;
        int indent;
        int page;
        Pieces pieces;
    } cases[] = {
        {"fits exactly", 4, 12, {"fits exactly"}},
        {"", 4, 10, {""}},
        // At the last blank that fits; the blanks at the break are dropped.
        {"name.txt  1234 12:00 /a/b", 4, 16, {"name.txt  1234", "    12:00 /a/b"}},
        // A path without blanks goes to the next line whole where it fits there...
        {"n.txt 12:00 a:/docs/2019/report", 2, 21, {"n.txt 12:00", "  a:/docs/2019/report"}},
        // ... and is broken between characters where it does not.
        {"n.txt a:/very/long/path/name", 2, 12, {"n.txt", "  a:/very/lo", "  ng/path/na", "  me"}},
        {"abcdefghij", 0, 4, {"abcd", "efgh", "ij"}},
        // A page narrower than the indent still takes a character a line.
        {"abc", 6, 2, {"ab", "      c"}},
        // UTF-8 is broken between characters, never inside one.
        {"\xC3\x9C\xC3\x9C\xC3\x9C", 0, 5, {"\xC3\x9C\xC3\x9C", "\xC3\x9C"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WrapLine(c.line, c.indent, c.page, Bytes), c.pieces) << c.line;
}

void WriteDevice(const std::string& line) {
    std::ofstream(WinIniPath(), std::ios::binary) << "[windows]\nDevice=" << line << "\n";
}

class ListingWrapPrint : public ::testing::Test {
protected:
    void SetUp() override {
        WriteDevice("Laser,FAKE,LPT1:");
        drivers.metrics = {10, 20, 1000};
    }
    ListingPrint Listing() const {
        ListingPrint listing;
        listing.documentTitle = "Shelfmap Search Listing";
        listing.statusTitle = "Printing Search...";
        listing.headLines = {"Heading"};
        listing.rowCount = 3;
        listing.rowLine = [](size_t row) {
            const char* rows[] = {"A.TXT 1 a:/x", "summer film.mp4 6000000000 a:/pictures of summer",
                                  "B.TXT 2"};
            return std::string(rows[row]);
        };
        return listing;
    }
    test::FakeDrivers drivers;
    test::ScriptedMessages messages;
    test::InstallMessages installMessages{messages};
    test::ScriptedProgress progress;
};

TEST_F(ListingWrapPrint, WithoutWrapALongRowIsCutFromANewLine) {
    PrintListing(Listing());
    EXPECT_EQ(drivers.log->calls,
              Pieces({"StartDoc Shelfmap Search Listing", "TextOut 0,0 Heading", "TextOut 0,10 A.TXT 1 a:/x",
                      // the DOS listing's way: a new line first, the row drawn whole and cut
                      "TextOut 0,30 summer film.mp4 6000000000 a:/pictures of summer", "TextOut 0,40 B.TXT 2",
                      "NewFrame", "EndDoc"}));
}

TEST_F(ListingWrapPrint, WithWrapALongRowGoesOnIndentedWithoutABlankLine) {
    ListingPrint listing = Listing();
    listing.wrapIndent = 3;
    PrintListing(listing);
    EXPECT_EQ(drivers.log->calls,
              Pieces({"StartDoc Shelfmap Search Listing", "TextOut 0,0 Heading", "TextOut 0,10 A.TXT 1 a:/x",
                      "TextOut 0,20 summer film.mp4", "TextOut 0,30    6000000000",
                      "TextOut 0,40    a:/pictures of", "TextOut 0,50    summer", "TextOut 0,60 B.TXT 2",
                      "NewFrame", "EndDoc"}));
}

} // namespace
} // namespace shelfmap
