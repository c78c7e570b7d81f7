// Fuzz target: the ZIP reader over arbitrary bytes.
#include "ArchiveReaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return shelfmap::fuzz::RunParser(shelfmap::ParseZipMembers, data, size);
}
