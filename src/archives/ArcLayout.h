#pragma once
// The header sequence shared by ARC and PAK archives; the two readers differ only in what they
// do with entries of method 1 (the old, shorter header form).

#include "archives/ArchiveReaders.h"

namespace shelfmap {

enum class ArcMethodOne {
    Skip,   // ARC: stepped over, not recorded
    Record, // PAK: recorded with its compressed size
};

void ParseArcLayout(ByteSource& source, MemberSink& sink, ArcMethodOne methodOne);

} // namespace shelfmap
