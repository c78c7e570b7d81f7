#pragma once
// The five archive readers. Each reads only the member headers of one archive kind and records
// every member as a FileRecord directly behind the archive's own record (see MemberRecording.h
// for how a member becomes a record).
//
// The directory walker calls a reader right after it has appended the archive file's record:
//
//     auto source = /* the archive opened read-only, nullptr when it cannot be opened */;
//     ReadZipMembers(scan, *archiveRecord, bareName, source.get());
//
// A reader never reports anything but its progress texts: an archive that cannot be opened or
// read, or whose headers are not what the reader expects, simply ends the reading; members
// recorded before stay. The archive record keeps kind File until a member is recorded.
//
// The Parse functions are the same readers without the catalog: they hand each member (name
// already cut at the kind's path separators) to a MemberSink, in header order.

#include "archives/ByteSource.h"
#include "archives/ScanStatus.h"
#include "catalog/Catalog.h"

#include <cstdint>
#include <string>

namespace shelfmap {

// What every reader needs besides the archive: the catalog, the scan's status line, the volume.
struct ArchiveScan {
    Catalog& catalog;
    ScanStatus& status;
    uint16_t volume;
};

// The call shared by the five readers. archive is the record just appended for the archive file;
// fileName its bare name (shown in the status line); source the opened archive or nullptr.
using ArchiveReader = void (*)(ArchiveScan& scan, FileRecord& archive, const std::string& fileName,
                               ByteSource* source);

void ReadZipMembers(ArchiveScan& scan, FileRecord& archive, const std::string& fileName, ByteSource* source);
void ReadArcMembers(ArchiveScan& scan, FileRecord& archive, const std::string& fileName, ByteSource* source);
void ReadArjMembers(ArchiveScan& scan, FileRecord& archive, const std::string& fileName, ByteSource* source);
void ReadLzhMembers(ArchiveScan& scan, FileRecord& archive, const std::string& fileName, ByteSource* source);
void ReadPakMembers(ArchiveScan& scan, FileRecord& archive, const std::string& fileName, ByteSource* source);

// One member as a reader found it.
struct ArchiveMember {
    // The name as the archive stores it, cut at the kind's separators: bytes in whatever
    // character set the archiver used (MemberNameText.h), not yet shortened to the 12 characters
    // of a record.
    std::string name;
    // The uncompressed size, as far as the headers tell it: 64 bits where the format has them
    // (ZIP64, the file-size header of LZH level 2), else the 32-bit field.
    uint64_t size = 0;
    uint32_t stamp = 0; // packed DOS date-time
    // The archive states that the name is UTF-8 (ZIP's flag bit 11).
    bool nameIsUtf8 = false;
};

class MemberSink {
public:
    virtual ~MemberSink() = default;
    virtual void Member(const ArchiveMember& member) = 0;
};

void ParseZipMembers(ByteSource& source, MemberSink& sink);
void ParseArcMembers(ByteSource& source, MemberSink& sink);
void ParseArjMembers(ByteSource& source, MemberSink& sink);
void ParseLzhMembers(ByteSource& source, MemberSink& sink);
void ParsePakMembers(ByteSource& source, MemberSink& sink);

} // namespace shelfmap
