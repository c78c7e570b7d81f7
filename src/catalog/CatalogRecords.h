#pragma once
// The records of a catalog file: 41 bytes each, byte 0 the tag, numbers little-endian, text fields
// NUL-terminated in fixed widths, reserved bytes written as 0. Offsets are named here once; the
// loader and the saver only use these functions.

#include "catalog/Catalog.h"

#include <cstddef>
#include <cstdint>

namespace shelfmap::catfile {

constexpr size_t kRecordSize = 41;

constexpr uint8_t kVolumeTag = 0;
constexpr uint8_t kFileTag = 1;
constexpr uint8_t kHeaderTag = 2;
constexpr uint8_t kCommentTag = 3;

constexpr char kProgramName[] = "Shelfmap"; // the settings section name
constexpr int32_t kRelease = 100;

// Header record.
constexpr size_t kHeaderName = 1; // 13 bytes
constexpr size_t kHeaderNameSize = 13;
constexpr size_t kHeaderRelease = 14; // 32-bit signed
constexpr size_t kHeaderSaved = 25;   // packed date-time of saving
// Bits in a byte that older releases write as 0 and never read.
constexpr size_t kHeaderFlags = 29;
constexpr uint8_t kEndsWithTrailer = 1; // the file's last record is its trailer (CatalogTrailer.h)

// Volume record.
constexpr size_t kVolumeLabel = 1; // 13 bytes
constexpr size_t kVolumeDiskSize = 14;
constexpr size_t kVolumeFreeSpace = 18;
constexpr size_t kVolumeDrive = 22; // 3 bytes
constexpr size_t kVolumeCatalogued = 25;
constexpr size_t kVolumeId = 29;
constexpr size_t kVolumeNumber = 37;   // 16-bit
constexpr size_t kVolumeReserved = 40; // the record's own reserved byte

// File record.
constexpr size_t kFileName = 1; // 13 bytes
constexpr size_t kFileSize = 14;
constexpr size_t kFileStamp = 25;
constexpr size_t kFileId = 29;
constexpr size_t kFileParentId = 33;
constexpr size_t kFileVolume = 37; // 16-bit
constexpr size_t kFileKind = 39;
constexpr size_t kFileReserved = 40;

// Comment record.
constexpr size_t kCommentText = 1; // 31 bytes
constexpr size_t kCommentVolumeId = 32;

// Each Encode fills all 41 bytes of out.
void EncodeHeader(uint8_t* out, uint32_t savedStamp);
void EncodeVolume(uint8_t* out, const VolumeRecord& volume);
void EncodeFile(uint8_t* out, const FileRecord& file);
void EncodeComment(uint8_t* out, const CommentRecord& comment);

// True for a header record that names this program.
bool IsHeader(const uint8_t* record);
int32_t HeaderRelease(const uint8_t* record);
bool HeaderPromisesTrailer(const uint8_t* record);

// Each Decode sets the stored fields of the record and leaves its links alone. Text fields always
// end in a NUL, even when the file's field has none; a file kind the program does not know
// becomes a plain File.
void DecodeVolume(const uint8_t* in, VolumeRecord& volume);
void DecodeFile(const uint8_t* in, FileRecord& file);
void DecodeComment(const uint8_t* in, CommentRecord& comment);

} // namespace shelfmap::catfile
