/*
 * Translates catalog records between their in-memory structs and the fixed-size byte form they
 * have on disk. An Encode clears the whole record, sets its tag and puts the fields at their named
 * offsets; for volumes, files and comments a Decode reads the same offsets back, so both sides
 * must change together. The Decodes do not look at the tag: the caller must have chosen the right
 * one by byte 0. No length is passed, so every record pointer must lead to a whole record.
 */
#include "catalog/CatalogRecords.h"

#include <cstring>

namespace shelfmap::catfile {
namespace {

void Put16(uint8_t* out, uint16_t v) {
    out[0] = uint8_t(v);
    out[1] = uint8_t(v >> 8);
}

void Put32(uint8_t* out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[i] = uint8_t(v >> (8 * i));
}

uint16_t Get16(const uint8_t* in) {
    return uint16_t(in[0] | (in[1] << 8));
}

uint32_t Get32(const uint8_t* in) {
    // Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more would not
    // fit once shifted by 24.
    return uint32_t(in[0]) | (uint32_t(in[1]) << 8) | (uint32_t(in[2]) << 16) | (uint32_t(in[3]) << 24);
}

// A text field as stored: the text up to its NUL, then zeros to the field's width.
template <size_t N> void PutText(uint8_t* out, const char (&field)[N]) {
    size_t n = 0;
    // The bound on n comes first, so a field without a NUL is never read past its end; it then
    // fills its whole width.
    while (n < N && field[n] != '\0') {
        out[n] = uint8_t(field[n]);
        ++n;
    }
    std::memset(out + n, 0, N - n);
}

template <size_t N> void GetText(const uint8_t* in, char (&field)[N]) {
    std::memcpy(field, in, N);
    // Overwrites the last byte whatever it held: a 13-byte field yields at most 12 characters.
    field[N - 1] = '\0';
}

} // namespace

void EncodeHeader(uint8_t* out, uint32_t savedStamp) {
    // The saver reuses its block for later records, so bytes no field covers would otherwise keep
    // old data.
    std::memset(out, 0, kRecordSize);
    out[0] = kHeaderTag;
    std::memcpy(out + kHeaderName, kProgramName, sizeof kProgramName);
    Put32(out + kHeaderRelease, uint32_t(kRelease));
    Put32(out + kHeaderSaved, savedStamp);
    out[kHeaderFlags] = kEndsWithTrailer;
}

bool HeaderPromisesTrailer(const uint8_t* record) {
    return (record[kHeaderFlags] & kEndsWithTrailer) != 0;
}

void EncodeVolume(uint8_t* out, const VolumeRecord& volume) {
    std::memset(out, 0, kRecordSize);
    out[0] = kVolumeTag;
    PutText(out + kVolumeLabel, volume.label);
    Put32(out + kVolumeDiskSize, uint32_t(volume.diskSize));
    Put32(out + kVolumeFreeSpace, uint32_t(volume.freeSpace));
    PutText(out + kVolumeDrive, volume.drive);
    Put32(out + kVolumeCatalogued, volume.catalogued);
    Put32(out + kVolumeId, volume.id);
    Put16(out + kVolumeNumber, volume.number);
    out[kVolumeReserved] = volume.reserved;
}

void EncodeFile(uint8_t* out, const FileRecord& file) {
    // Also zeroes the gap between size and stamp, bytes 18 to 24.
    std::memset(out, 0, kRecordSize);
    out[0] = kFileTag;
    PutText(out + kFileName, file.name);
    Put32(out + kFileSize, uint32_t(file.size));
    Put32(out + kFileStamp, file.stamp);
    Put32(out + kFileId, file.id);
    Put32(out + kFileParentId, file.parentId);
    Put16(out + kFileVolume, file.volume);
    out[kFileKind] = uint8_t(file.kind);
    out[kFileReserved] = file.reserved;
}

void EncodeComment(uint8_t* out, const CommentRecord& comment) {
    std::memset(out, 0, kRecordSize);
    out[0] = kCommentTag;
    PutText(out + kCommentText, comment.text);
    Put32(out + kCommentVolumeId, comment.volumeId);
}

bool IsHeader(const uint8_t* record) {
    if (record[0] != kHeaderTag) return false;
    // The name must be exactly the program's, NUL included; what follows the NUL does not count.
    return std::memcmp(record + kHeaderName, kProgramName, sizeof kProgramName) == 0;
}

int32_t HeaderRelease(const uint8_t* record) {
    // The cast restores the sign: FF FF FF FF reads as -1.
    return int32_t(Get32(record + kHeaderRelease));
}

void DecodeVolume(const uint8_t* in, VolumeRecord& volume) {
    GetText(in + kVolumeLabel, volume.label);
    volume.diskSize = int32_t(Get32(in + kVolumeDiskSize));
    volume.freeSpace = int32_t(Get32(in + kVolumeFreeSpace));
    GetText(in + kVolumeDrive, volume.drive);
    volume.catalogued = Get32(in + kVolumeCatalogued);
    volume.id = Get32(in + kVolumeId);
    volume.number = Get16(in + kVolumeNumber);
    volume.reserved = in[kVolumeReserved];
}

void DecodeFile(const uint8_t* in, FileRecord& file) {
    GetText(in + kFileName, file.name);
    file.size = int32_t(Get32(in + kFileSize));
    file.stamp = Get32(in + kFileStamp);
    file.id = Get32(in + kFileId);
    file.parentId = Get32(in + kFileParentId);
    file.volume = Get16(in + kFileVolume);
    const uint8_t kind = in[kFileKind];
    // The unknown value is not kept, so saving the record again writes the kind as File.
    file.kind = kind <= uint8_t(FileKind::PakArchive) ? FileKind(kind) : FileKind::File;
    file.reserved = in[kFileReserved];
}

void DecodeComment(const uint8_t* in, CommentRecord& comment) {
    GetText(in + kCommentText, comment.text);
    comment.volumeId = Get32(in + kCommentVolumeId);
}

} // namespace shelfmap::catfile
