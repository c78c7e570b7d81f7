/*
 * Opens files of a directory-backed drive by their DOS names and checks that what is read, and
 * from where, agrees with the real file. The tests create files under real names in the drive's
 * folder and then go through DosFileByteSource::Open. Reads go on from the position that Seek
 * sets, so the two are checked together with Position. Refused paths must give a null source and
 * an error code.
 */
#include "scan/DosFileByteSource.h"

#include "platform/DosErrors.h"
#include "scan/ScanFixture.h"

#include <fstream>
#include <numeric>

namespace shelfmap::test {
namespace {

namespace fs = std::filesystem;

class DriveSource : public ScanTest {
protected:
    void SetUp() override {
        ScanTest::SetUp();
        UseLabel("");
    }
};

TEST_F(DriveSource, ReadsSeeksAndTellsTheLengthOfAFileOfTheDrive) {
    std::string content(40000, '\0');
    // Byte p holds p modulo 256, so a read from a wrong place shows up unless it is off by a
    // multiple of 256.
    std::iota(content.begin(), content.end(), '\0');
    File("Sub Dir/Some Data.bin", content);
    ASSERT_EQ(DosChangeDirectory("a:\\SUBDIR~1"), 0);
    auto source = DosFileByteSource::Open("a:SOMEDA~1.BIN"); // by DOS name, in the current directory
    ASSERT_NE(source, nullptr);
    uint64_t length = 0;
    ASSERT_TRUE(source->Length(length));
    EXPECT_EQ(length, content.size());
    // Small reads from the buffer, a jump backwards, a read across the buffer's end, a large read.
    struct Step {
        uint64_t at;
        size_t count;
        size_t got;
    };
    // The last two steps meet the end at 40000: 20 bytes from 39990 give 10, and a seek to 50000
    // succeeds but reads 0 and leaves the position there.
    for (const Step& s : {Step{0, 4, 4}, Step{4, 30, 30}, Step{3, 1, 1}, Step{16380, 10, 10},
                          Step{100, 20000, 20000}, Step{39990, 20, 10}, Step{50000, 5, 0}}) {
        ASSERT_TRUE(source->Seek(s.at));
        std::string buffer(s.count, '?');
        EXPECT_EQ(source->Read(buffer.data(), s.count), static_cast<int64_t>(s.got)) << s.at;
        // substr throws when it starts beyond the end, so 50000 is cut to 40000.
        EXPECT_EQ(buffer.substr(0, s.got), content.substr(std::min<size_t>(s.at, content.size()), s.got))
            << s.at;
        EXPECT_EQ(source->Position(), s.at + s.got);
    }
}

TEST_F(DriveSource, ReachesBeyondWhatADosPositionHolds) {
    // A sparse file of 5 GiB with a mark at 4.5 GiB.
    const fs::path path = Root() / "huge.bin";
    std::ofstream(path).put('h');
    // This is 4831838208, more than 32 bits hold; cut to 32 bits it would be 536870912, where the
    // file has only zeros.
    const uint64_t mark = (uint64_t{9} << 29);
    fs::resize_file(path, uint64_t{5} << 30);
    {
        // Opened for reading and writing because writing alone would truncate the file to nothing.
        std::fstream out(path, std::ios::in | std::ios::out | std::ios::binary);
        out.seekp(static_cast<std::streamoff>(mark));
        out.write("MARK", 4);
    }
    auto source = DosFileByteSource::Open("a:\\HUGE.BIN");
    ASSERT_NE(source, nullptr);
    uint64_t length = 0;
    ASSERT_TRUE(source->Length(length));
    EXPECT_EQ(length, uint64_t{5} << 30);
    char buffer[5] = {};
    for (uint64_t at : {mark, uint64_t{0}, mark}) { // forward, back to the start, forward again
        ASSERT_TRUE(source->Seek(at));
        ASSERT_EQ(source->Read(buffer, 4), 4);
        EXPECT_EQ(std::string(buffer, 4), at == 0 ? std::string("h\0\0\0", 4) : "MARK");
    }
}

TEST_F(DriveSource, WhatTheDriveLayerRefusesCannotBeOpened) {
    File("real.zip", "PK");
    fs::create_symlink("real.zip", Root() / "link.zip");
    Dir("DIR");
    struct Case {
        const char* path;
        int error;
    };
    for (const Case& c : {Case{"a:\\LINK.ZIP", kDosAccessDenied}, Case{"a:\\DIR", kDosAccessDenied},
                          Case{"a:\\NONE.ZIP", kDosFileNotFound}}) {
        // Set back for each case, so a code left by the case before cannot pass for this one.
        int error = 0;
        EXPECT_EQ(DosFileByteSource::Open(c.path, &error), nullptr) << c.path;
        EXPECT_EQ(error, c.error) << c.path;
    }
}

} // namespace
} // namespace shelfmap::test
