#include "archives/ByteSource.h"
#include "archives/HeaderInput.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <vector>

namespace shelfmap::test {
namespace {

std::string WriteFile(const std::vector<uint8_t>& bytes) {
    std::string path = (TempHome::MakeDir("src") / "DATA.BIN").string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// The buffered file source answers every read and move exactly as the bytes in memory do,
// including reads across its buffer's edges, large reads and reads at and past the end.
TEST(FileByteSource, ReadsExactlyLikeMemory) {
    std::mt19937 random(5);
    std::vector<uint8_t> bytes(100000);
    for (auto& b : bytes)
        b = static_cast<uint8_t>(random());
    auto file = FileByteSource::Open(WriteFile(bytes));
    ASSERT_NE(file, nullptr);
    MemoryByteSource memory(bytes.data(), bytes.size());

    std::vector<uint8_t> a(70000), b(70000);
    for (int step = 0; step < 2000; ++step) {
        if (random() % 3 == 0) {
            uint64_t to = random() % (bytes.size() + 100);
            ASSERT_TRUE(file->Seek(to));
            ASSERT_TRUE(memory.Seek(to));
        }
        size_t count = random() % 8 == 0 ? random() % 70000 : random() % 64;
        int64_t got = file->Read(a.data(), count);
        ASSERT_EQ(got, memory.Read(b.data(), count));
        ASSERT_TRUE(std::equal(a.begin(), a.begin() + got, b.begin()));
        ASSERT_EQ(file->Position(), memory.Position());
    }
    uint64_t length = 0;
    ASSERT_TRUE(file->Length(length));
    EXPECT_EQ(length, bytes.size());
}

TEST(FileByteSource, PositionPastTheEndReadsNothing) {
    auto file = FileByteSource::Open(WriteFile({1, 2, 3}));
    ASSERT_NE(file, nullptr);
    uint8_t buffer[4];
    EXPECT_EQ(file->Read(buffer, 4), 3);
    EXPECT_EQ(file->Read(buffer, 4), 0);
    ASSERT_TRUE(file->Seek(1000));
    EXPECT_EQ(file->Read(buffer, 1), 0);
    EXPECT_EQ(file->Position(), 1000u);
}

TEST(FileByteSource, OpensNoMissingFileAndNoDirectory) {
    EXPECT_EQ(FileByteSource::Open((TempHome::Path() / "MISSING.ZIP").string()), nullptr);
    EXPECT_EQ(FileByteSource::Open(TempHome::MakeDir("DIR.ZIP").string()), nullptr);
}

// A skip whose count would wrap the position round to the start (a 64-bit ZIP64 size can) is
// refused and leaves the position; counts up to the last position are moves like any other.
TEST(HeaderInput, SkipThatWouldWrapThePositionIsRefused) {
    struct Case {
        uint64_t count;
        bool moves;
    } cases[] = {
        {UINT64_MAX, false},
        {UINT64_MAX - 2, false}, // exactly back to position 0
        {UINT64_MAX - 3, true},  // to the last position there is
        {1000, true},
    };
    const uint8_t bytes[] = {1, 2, 3, 4, 5};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        MemoryByteSource source(bytes, sizeof bytes);
        HeaderInput in(source);
        ASSERT_TRUE(in.Skip(3));
        EXPECT_EQ(in.Skip(c.count), c.moves);
        EXPECT_EQ(in.Position(), c.moves ? 3 + c.count : 3u);
    }
}

} // namespace
} // namespace shelfmap::test
