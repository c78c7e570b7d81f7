#pragma once
// What the ZIP reader takes from the end of an archive: the end-of-central-directory record (and
// its ZIP64 counterpart) and the central directory's entries. The members normally come from the
// local headers at the front (ZipReader.cpp); the central directory is read only where the local
// headers cannot be walked: a member written with a data descriptor (its local header holds no
// compressed size, so the next header cannot be found) and an archive behind other bytes, such as
// a self-extracting program, whose first local header is not at the start of the file.

#include "archives/ArchiveReaders.h"
#include "archives/HeaderInput.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace shelfmap {

// A 32-bit size or offset holding this value stands for a 64-bit one in the ZIP64 extra field.
constexpr uint32_t kZip64Marker = 0xFFFFFFFF;

// General purpose flag bit 11, in a local header and a directory entry alike: the name is UTF-8.
constexpr uint16_t kUtf8NameFlag = 0x0800;

// A member's name as the ZIP reader records it: it ends at a NUL, and is cut behind the last "/".
std::string ZipMemberName(const uint8_t* field, size_t count);

// The data of the ZIP64 extended-information field (id 0x0001) among a header's extra fields, or
// nullptr when there is none; every sub-field's length is checked against the end of the extra
// fields.
const uint8_t* FindZip64Data(const uint8_t* extra, size_t extraLength, size_t& dataLength);

// Fills in the values a ZIP64 extra field holds: its data is a series of 8-byte values, one for
// each of values[0..count) that holds kZip64Marker, in that order (uncompressed size, compressed
// size, local header offset). A value the data is too short for keeps the marker.
void TakeZip64Values(const uint8_t* data, size_t dataLength, uint64_t* values, size_t count);

// Where the central directory of a single-file archive lies, found from its end record.
struct ZipDirectory {
    uint64_t start = 0;   // file offset of the first entry
    uint64_t size = 0;    // bytes of entries
    uint64_t entries = 0; // the end record's count, bounded by what the size can hold
    // Bytes in front of the archive: the offsets the archive states are this much too small.
    uint64_t prefix = 0;
};

// Finds the end record in the last 64 KiB + 22 bytes of the file (searched backwards for its
// signature, the comment length agreeing with the end of the file) and the directory it
// describes. False when there is none, or it belongs to an archive split over several files.
bool FindZipDirectory(HeaderInput& in, ZipDirectory& directory);

// Hands the members of the directory's entries from number first on to the sink, in directory
// order. They are taken only if that entry is sound and its local header, at its stated offset
// plus the directory's prefix, holds a local header signature and, when header is given, is the
// one at that position; otherwise nothing is recorded and the answer is false. After that the
// reading ends at the first entry that is not sound, keeping the members before it.
bool ReadZipDirectoryMembers(HeaderInput& in, const ZipDirectory& directory, uint64_t first,
                             std::optional<uint64_t> header, MemberSink& sink);

} // namespace shelfmap
