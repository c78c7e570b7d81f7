#include "launcher/LzssDecoder.h"

#include "launcher/BlockIo.h"
#include "launcher/CompanionFormat.h"

#include <cstring>

namespace shelfmap {

using namespace companion;

int DecodeLzss(BlockReader& in, BlockWriter& out, std::uint8_t* ring) {
    constexpr unsigned kRingMask = kRingSize - 1;
    std::memset(ring, kRingFill, kRingSize);
    unsigned r = kRingStart;
    // The flag byte sits in the low bits; the 0xFF00 above it count down the eight items, so
    // that once they have been shifted out the next flag byte is due.
    unsigned flags = 0;
    for (;;) {
        flags >>= 1;
        if ((flags & 0x100) == 0) {
            std::uint8_t flagByte;
            if (!in.Get(flagByte)) break;
            flags = flagByte | 0xFF00u;
        }
        if (flags & 1) {
            std::uint8_t c;
            if (!in.Get(c)) break;
            if (!out.Put(c)) return out.Error();
            ring[r] = c;
            r = (r + 1) & kRingMask;
        } else {
            std::uint8_t a, b;
            if (!in.Get(a) || !in.Get(b)) break;
            // An absolute ring position, not a distance back from r.
            const unsigned position = a | ((b & 0xF0u) << 4);
            const unsigned length = (b & 0x0Fu) + kThreshold + 1;
            // Byte by byte on purpose: when the range overlaps r, each copied byte is stored
            // before the next is read, so the copy repeats what it has just produced.
            for (unsigned k = 0; k < length; ++k) {
                const std::uint8_t c = ring[(position + k) & kRingMask];
                if (!out.Put(c)) return out.Error();
                ring[r] = c;
                r = (r + 1) & kRingMask;
            }
        }
    }
    return out.Flush() ? 0 : out.Error();
}

} // namespace shelfmap
