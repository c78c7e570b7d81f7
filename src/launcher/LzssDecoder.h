#pragma once
#include <cstdint>

namespace shelfmap {

class BlockReader;
class BlockWriter;

// Decodes the LZSS stream that follows the companion header from `in` into `out` (see
// CompanionFormat.h). `ring` is the decoder's ring buffer of at least 4096 bytes; it is
// filled with blanks here. Decoding stops quietly as soon as a flag byte, a literal or either
// byte of a reference is missing: a cut or damaged stream just gives a shorter output.
// Returns 0, or the DOS code of the first failed write.
int DecodeLzss(BlockReader& in, BlockWriter& out, std::uint8_t* ring);

} // namespace shelfmap
