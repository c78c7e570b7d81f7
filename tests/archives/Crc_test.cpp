// The header CRCs against the check values published for each (the CRC of the ASCII bytes
// "123456789"), whole and carried on over pieces.
#include "archives/Crc.h"

#include <gtest/gtest.h>

#include <string_view>

namespace shelfmap::test {
namespace {

const std::string_view kCheckInput = "123456789";

const uint8_t* Bytes(std::string_view text) {
    return reinterpret_cast<const uint8_t*>(text.data());
}

TEST(Crc, CheckValues) {
    EXPECT_EQ(Crc16(Bytes(kCheckInput), kCheckInput.size()), 0xBB3D);      // CRC-16/ARC
    EXPECT_EQ(Crc32(Bytes(kCheckInput), kCheckInput.size()), 0xCBF43926u); // CRC-32 (ZIP)
    EXPECT_EQ(Crc16(Bytes(kCheckInput), 0), 0);
    EXPECT_EQ(Crc32(Bytes(kCheckInput), 0), 0u);
}

TEST(Crc, CarriedOnOverPieces) {
    for (size_t cut = 0; cut <= kCheckInput.size(); ++cut) {
        SCOPED_TRACE(cut);
        const uint8_t* bytes = Bytes(kCheckInput);
        const size_t rest = kCheckInput.size() - cut;
        EXPECT_EQ(Crc16(bytes + cut, rest, Crc16(bytes, cut)), 0xBB3D);
        EXPECT_EQ(Crc32(bytes + cut, rest, Crc32(bytes, cut)), 0xCBF43926u);
    }
}

} // namespace
} // namespace shelfmap::test
