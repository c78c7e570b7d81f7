// PAK: the ARC layout, with entries of method 1 recorded too (their header has no uncompressed
// size, so their compressed size is taken).
#include "archives/ArcLayout.h"

namespace shelfmap {

void ParsePakMembers(ByteSource& source, MemberSink& sink) {
    ParseArcLayout(source, sink, ArcMethodOne::Record);
}

} // namespace shelfmap
