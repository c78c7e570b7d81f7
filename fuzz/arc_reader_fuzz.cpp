// Fuzz target: the ARC reader over arbitrary bytes.
#include "ArchiveReaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return shelfmap::fuzz::RunParser(shelfmap::ParseArcMembers, data, size);
}
