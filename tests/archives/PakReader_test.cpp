// PAK archives: no packaged tool writes them, so they are built here by the header layout (the
// ARC layout, plus method-1 entries in the short form without an uncompressed size) and, where
// nomarch is installed, cross-checked against its listing.
#include "ArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace shelfmap::test {
namespace {

constexpr uint16_t Date(int y, int m, int d) {
    return static_cast<uint16_t>((y - 1980) << 9 | m << 5 | d);
}
constexpr uint16_t Time(int h, int m, int s) {
    return static_cast<uint16_t>(h << 11 | m << 5 | s / 2);
}

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

// One entry: marker, method, 13-byte name, compressed size, date, time, CRC, and for methods 2
// and above the uncompressed size; then the data.
void Entry(std::vector<uint8_t>& out, uint8_t method, const std::string& name, const std::string& data,
           uint16_t date, uint16_t time, uint32_t uncompressed) {
    out.push_back(0x1A);
    out.push_back(method);
    std::string field = name;
    field.resize(13, '\0');
    out.insert(out.end(), field.begin(), field.end());
    Put32(out, static_cast<uint32_t>(data.size()));
    Put16(out, date);
    Put16(out, time);
    Put16(out, 0);
    if (method != 1) Put32(out, uncompressed);
    out.insert(out.end(), data.begin(), data.end());
}

// A method-1 entry, a crunched (method 8) entry and a stored one, then the end marker.
std::vector<uint8_t> MixedPak() {
    std::vector<uint8_t> out;
    Entry(out, 1, "OLD.TXT", "hello", Date(1995, 3, 4), Time(15, 30, 42), 0);
    Entry(out, 8, "NEW.TXT", "abc", Date(2001, 12, 31), Time(23, 59, 58), 10);
    Entry(out, 2, "LAST.DAT", "xy", Date(1980, 1, 1), Time(0, 0, 0), 2);
    out.push_back(0x1A);
    out.push_back(0);
    return out;
}

uint32_t Stamp(uint16_t date, uint16_t time) {
    return uint32_t{date} << 16 | time;
}

TEST(PakReader, RecordsMethodOneWithItsCompressedSizeAndTheOthersWithTheirSize) {
    std::vector<FoundMember> found = ParseBytes(ParsePakMembers, MixedPak());
    // The third entry is found only if the position after each of the first two is right.
    std::vector<FoundMember> want = {
        {"OLD.TXT", 5, Stamp(Date(1995, 3, 4), Time(15, 30, 42))},
        {"NEW.TXT", 10, Stamp(Date(2001, 12, 31), Time(23, 59, 58))},
        {"LAST.DAT", 2, Stamp(Date(1980, 1, 1), Time(0, 0, 0))},
    };
    EXPECT_EQ(found, want);
}

TEST(PakReader, ArcReaderStepsOverMethodOneWithoutRecordingIt) {
    std::vector<FoundMember> found = ParseBytes(ParseArcMembers, MixedPak());
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].name, "NEW.TXT");
    EXPECT_EQ(found[1].name, "LAST.DAT");
}

TEST(PakReader, ANameFillingAllThirteenBytesIsTakenWhole) {
    std::vector<uint8_t> bytes;
    Entry(bytes, 2, "THIRTEEN.CHRS", "", Date(1990, 1, 1), 0, 0);
    std::vector<FoundMember> found = ParseBytes(ParsePakMembers, bytes);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, "THIRTEEN.CHRS");
}

// nomarch reads the built archive as a PAK/ARC archive and lists the same members.
TEST(PakReader, AgreesWithNomarch) {
    if (std::system("command -v nomarch > /dev/null 2>&1") != 0) GTEST_SKIP() << "nomarch not installed";
    std::string path = (TempHome::MakeDir("pak") / "MIXED.PAK").string();
    std::vector<uint8_t> bytes = MixedPak();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    FILE* pipe = popen(("nomarch -l '" + path + "'").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<std::pair<std::string, uint32_t>> listed;
    char name[64];
    unsigned long size = 0;
    char date[16], time[16];
    while (std::fscanf(pipe, "%63s %lu %15s %15s", name, &size, date, time) == 4) {
        listed.emplace_back(name, static_cast<uint32_t>(size));
    }
    pclose(pipe);

    std::vector<FoundMember> found = ParseBytes(ParsePakMembers, bytes);
    ASSERT_EQ(found.size(), listed.size());
    for (size_t i = 0; i < found.size(); ++i) {
        std::string upper = listed[i].first;
        for (char& ch : upper)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(found[i].name, upper);
        EXPECT_EQ(found[i].size, listed[i].second);
    }
}

} // namespace
} // namespace shelfmap::test
