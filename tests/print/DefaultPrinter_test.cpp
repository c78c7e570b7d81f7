/*
 * Checks how the default printer is found and how PDF output files are named. A device line comes
 * from WIN.INI or, when the key is absent, from the installed drivers' desktop device, and is then
 * split into device, driver and port. FakeDrivers installs itself on construction and restores the
 * previous drivers on destruction, so its scope decides whether a desktop default exists. The file
 * name tests are pure string checks and need neither.
 */
#include "print/DefaultPrinter.h"

#include "FakePrinter.h"
#include "platform/ProgramDirectory.h"
#include "print/PdfFileName.h"

#include <gtest/gtest.h>

#include <fstream>

namespace shelfmap {
namespace {

void WriteWinIni(const std::string& content) {
    std::ofstream(WinIniPath(), std::ios::binary) << content;
}

// A printer needs two commas, not three filled fields: ",," is a printer with empty parts, while
// "PDF,pdf" is none. Blanks around each field are trimmed.
TEST(DefaultPrinter, DeviceLineNeedsThreeFields) {
    struct Case {
        const char* line;
        bool printer;
        const char *device, *driver, *port;
    };
    const Case cases[] = {
        {"HP LaserJet III,HPPCL5A,LPT1:", true, "HP LaserJet III", "HPPCL5A", "LPT1:"},
        {"NONE", false, "", "", ""},
        {"", false, "", "", ""},
        {"PDF,pdf", false, "", "", ""},
        {"HP LaserJet III,HPPCL5A", false, "", "", ""},
        {",,", true, "", "", ""},
        {"PDF,PDF,", true, "PDF", "PDF", ""},
        {" PDF , pdf , /tmp/out.pdf ", true, "PDF", "pdf", "/tmp/out.pdf"},
        // The port is the rest of the line: a path with a comma stays whole.
        {"PDF,PDF,/tmp/a,b/out.pdf", true, "PDF", "PDF", "/tmp/a,b/out.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto printer = ParseDeviceLine(c.line);
        ASSERT_EQ(printer.has_value(), c.printer);
        // Rows without a printer have no fields to compare, and reading through the empty optional
        // would be undefined.
        if (!printer) continue;
        EXPECT_EQ(printer->device, c.device);
        EXPECT_EQ(printer->driver, c.driver);
        EXPECT_EQ(printer->port, c.port);
    }
}

TEST(DefaultPrinter, WinIniWinsOverTheDesktop) {
    test::FakeDrivers drivers;
    drivers.desktopDevice = "Desk,CUPS,CUPS:";
    WriteWinIni("[Windows]\ndevice=PDF,PDF,/tmp/x.pdf\n");
    const auto printer = ReadDefaultPrinter();
    ASSERT_TRUE(printer);
    EXPECT_EQ(printer->device, "PDF");
    EXPECT_EQ(printer->port, "/tmp/x.pdf");
}

// The inner block ends the life of the fake drivers, so the second half runs with none installed.
TEST(DefaultPrinter, WithoutTheKeyTheDesktopDefaultCounts) {
    WriteWinIni("[windows]\nPrograms=com exe\n");
    {
        test::FakeDrivers drivers;
        drivers.desktopDevice = "Desk,CUPS,CUPS:";
        const auto printer = ReadDefaultPrinter();
        ASSERT_TRUE(printer);
        EXPECT_EQ(printer->device, "Desk");
        EXPECT_EQ(printer->driver, "CUPS");
    }
    // No drivers at all: "NONE", no printer.
    EXPECT_EQ(ReadDeviceLine(), "NONE");
    EXPECT_FALSE(ReadDefaultPrinter());
}

// A key that is present but empty is an answer in itself, so the desktop is not used as a
// fallback.
TEST(DefaultPrinter, AnEmptyKeyIsNoPrinterEvenWhenTheDesktopHasOne) {
    test::FakeDrivers drivers;
    drivers.desktopDevice = "Desk,CUPS,CUPS:";
    WriteWinIni("[windows]\nDevice=\n");
    EXPECT_FALSE(ReadDefaultPrinter());
}

TEST(DefaultPrinter, TheLineIsReadWithAtMost255Characters) {
    const std::string path = "/tmp/" + std::string(300, 'd') + ".pdf";
    WriteWinIni("[windows]\nDevice=PDF,PDF," + path + "\n");
    EXPECT_EQ(ReadDeviceLine().size(), 255u);
    const auto printer = ReadDefaultPrinter();
    ASSERT_TRUE(printer);
    // "PDF,PDF," takes 8 of the 255 characters, so 247 characters of the path are left as the
    // port.
    EXPECT_EQ(printer->port, path.substr(0, 255 - 8));
}

// Device and driver must both match, while the port may differ.
TEST(DefaultPrinter, SamePrinterIgnoresCaseAndPort) {
    EXPECT_TRUE(SamePrinter({"PDF", "pdf", "/a"}, {"pdf", "PDF", "/b"}));
    EXPECT_FALSE(SamePrinter({"PDF", "PDF", ""}, {"Laser", "PDF", ""}));
    EXPECT_FALSE(SamePrinter({"Laser", "CUPS", ""}, {"Laser", "PDF", ""}));
}

TEST(PdfFileName, NamedAfterTheTitleNumberedFromTheSecond) {
    struct Case {
        std::string title;
        int attempt;
        std::string name;
    };
    // Slashes, control characters and a leading dot become underscores, so "../up" turns into
    // "_._up"; a backslash stays. The title is cut to at most 200 bytes before the extension is
    // added, and an empty title gets a fixed name.
    const Case cases[] = {
        {"Shelfmap Catalog Listing", 1, "Shelfmap Catalog Listing.pdf"},
        {"Shelfmap Catalog Listing", 2, "Shelfmap Catalog Listing (2).pdf"},
        {"Shelfmap Catalog Listing", 17, "Shelfmap Catalog Listing (17).pdf"},
        {"a/b\\c", 1, "a_b\\c.pdf"},
        {"../up", 1, "_._up.pdf"},
        {".hidden", 1, "_hidden.pdf"},
        {std::string("tab\there\nline\x7f", 14), 1, "tab_here_line_.pdf"},
        {"", 1, "Shelfmap.pdf"},
        {std::string(250, 'x'), 1, std::string(200, 'x') + ".pdf"},
        // 199 ASCII bytes and a two-byte character: the cut does not split the character.
        {std::string(199, 'x') + "\xc3\xa9z", 1, std::string(199, 'x') + ".pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(PdfFileName(c.title, c.attempt), c.name);
    }
}

// The dot is part of the ending, so "/tmp/pdf" does not count, and case is ignored.
TEST(PdfFileName, PortNamesAFileWhenItEndsInPdf) {
    EXPECT_TRUE(PortNamesPdfFile("/tmp/out.pdf"));
    EXPECT_TRUE(PortNamesPdfFile("/tmp/OUT.PDF"));
    EXPECT_TRUE(PortNamesPdfFile(".pdf"));
    EXPECT_FALSE(PortNamesPdfFile("/tmp/out"));
    EXPECT_FALSE(PortNamesPdfFile("/tmp/pdf"));
    EXPECT_FALSE(PortNamesPdfFile(""));
}

} // namespace
} // namespace shelfmap
