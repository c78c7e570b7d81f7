#pragma once

namespace shelfmap {

class BlockReader;
class BlockWriter;

// Decodes the LZSS stream that follows the companion header from `in` into `out` (see
// CompanionFormat.h). `out` must keep a history of the ring size (4096 bytes), primed with
// blanks: that history is the decoder's ring.
// Decoding stops quietly as soon as a flag byte, a literal or either byte of a reference is
// missing: a cut or damaged stream just gives a shorter output.
// Returns 0, or the DOS code of the first failed write.
int DecodeLzss(BlockReader& in, BlockWriter& out);

} // namespace shelfmap
