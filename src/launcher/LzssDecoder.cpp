#include "launcher/LzssDecoder.h"

#include "launcher/BlockIo.h"
#include "launcher/CompanionFormat.h"

#include <cstring>

// The ring, unrolled. The classic decoder keeps a ring of 4096 bytes, initially blank, and stores
// every output byte at the write position r (starting at 4078, advancing modulo 4096); a
// reference names an absolute ring position. Ring position p thus holds the output byte that was
// written there last, which is the byte d = (r - p) mod 4096 places back in the output (4096 when
// p == r), or a blank when the output is not that long yet. So instead of storing each byte twice,
// the decoder copies from d bytes back in the output, whose last 4096 bytes the writer keeps in
// front of its block, primed with blanks. A copy that overlaps the write position (d < length)
// reads bytes the same copy has just produced, exactly as the ring would.

namespace shelfmap {

using namespace companion;

namespace {

constexpr unsigned kRingMask = kRingSize - 1;
constexpr unsigned kItemsPerGroup = 8;
// The most a group can take from the input (flag byte and eight references) and give out.
constexpr std::size_t kMaxGroupInput = 1 + kItemsPerGroup * 2;
constexpr std::size_t kMaxGroupOutput = kItemsPerGroup * kMaxMatch;

struct Reference {
    unsigned distance; // how far back in the output, 1..4096
    unsigned length;   // 3..18
};

// A and B at write position r: ring position A | (B >> 4) << 8, length (B & 0x0F) + 3.
inline Reference DecodeReference(std::uint8_t a, std::uint8_t b, unsigned r) {
    const unsigned position = a | ((b & 0xF0u) << 4);
    const unsigned back = (r - position) & kRingMask;
    return {back == 0 ? static_cast<unsigned>(kRingSize) : back,
            (b & 0x0Fu) + static_cast<unsigned>(kThreshold) + 1};
}

// A whole group when the input block holds all of it and the output block has room for all of
// it, even for eight copies of the longest length: no end or flush checks per byte.
void DecodeGroupFast(BlockReader& in, BlockWriter& out, unsigned& r) {
    const std::uint8_t* ip = in.Data();
    std::uint8_t* const outStart = out.Space();
    std::uint8_t* op = outStart;
    unsigned flags = *ip++;
    for (unsigned item = 0; item < kItemsPerGroup; ++item, flags >>= 1) {
        if (flags & 1) {
            *op++ = *ip++;
            r = (r + 1) & kRingMask;
            continue;
        }
        const Reference ref = DecodeReference(ip[0], ip[1], r);
        ip += 2;
        const std::uint8_t* from = op - ref.distance;
        if (ref.distance >= kMaxMatch) {
            // Source and target apart: copy the longest length at once (the group's room
            // allows it); bytes past the reference's own length are overwritten by what follows.
            std::memcpy(op, from, kMaxMatch);
        } else {
            for (unsigned k = 0; k < ref.length; ++k)
                op[k] = from[k];
        }
        op += ref.length;
        r = (r + ref.length) & kRingMask;
    }
    in.Consume(static_cast<std::size_t>(ip - in.Data()));
    out.Commit(static_cast<std::size_t>(op - outStart));
}

enum class GroupEnd { More, EndOfInput, WriteFailed };

// A group byte by byte, near the end of a block or of the input: reads refill, writes flush a
// full block, and the stream may end anywhere.
GroupEnd DecodeGroupCareful(BlockReader& in, BlockWriter& out, unsigned& r) {
    std::uint8_t flags;
    if (!in.Get(flags)) return GroupEnd::EndOfInput;
    for (unsigned item = 0; item < kItemsPerGroup; ++item, flags >>= 1) {
        if (flags & 1) {
            std::uint8_t c;
            if (!in.Get(c)) return GroupEnd::EndOfInput;
            if (!out.Put(c)) return GroupEnd::WriteFailed;
            r = (r + 1) & kRingMask;
            continue;
        }
        std::uint8_t a, b;
        if (!in.Get(a) || !in.Get(b)) return GroupEnd::EndOfInput;
        const Reference ref = DecodeReference(a, b, r);
        for (unsigned k = 0; k < ref.length; ++k) {
            if (!out.Put(out.Back(ref.distance))) return GroupEnd::WriteFailed;
        }
        r = (r + ref.length) & kRingMask;
    }
    return GroupEnd::More;
}

} // namespace

int DecodeLzss(BlockReader& in, BlockWriter& out) {
    unsigned r = kRingStart;
    for (;;) {
        if (in.Available() >= kMaxGroupInput && out.Room() >= kMaxGroupOutput) {
            DecodeGroupFast(in, out, r);
            continue;
        }
        const GroupEnd end = DecodeGroupCareful(in, out, r);
        if (end == GroupEnd::WriteFailed) return out.Error();
        if (end == GroupEnd::EndOfInput) break;
    }
    return out.Flush() ? 0 : out.Error();
}

} // namespace shelfmap
