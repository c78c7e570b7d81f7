#include "archives/ArchiveReaders.h"

#include "archives/MemberRecording.h"

namespace shelfmap {

namespace {
constexpr ReaderTexts kZipTexts{208, "Analyzing ZIP - ", 209, "ZIP Contains - "};
constexpr ReaderTexts kArcTexts{210, "Analyzing ARC - ", 211, "ARC Contains - "};
constexpr ReaderTexts kPakTexts{212, "Analyzing PAK - ", 213, "PAK Contains - "};
constexpr ReaderTexts kLzhTexts{214, "Analyzing LHA - ", 215, "LHA Contains - "};
constexpr ReaderTexts kArjTexts{216, "Analyzing ARJ - ", 217, "ARJ Contains - "};
} // namespace

void ReadZipMembers(ArchiveScan& scan, FileRecord& archive, const std::string& fileName, ByteSource* source) {
    RunArchiveReader(scan, archive, fileName, source, FileKind::ZipArchive, kZipTexts, ParseZipMembers);
}

void ReadArcMembers(ArchiveScan& scan, FileRecord& archive, const std::string& fileName, ByteSource* source) {
    RunArchiveReader(scan, archive, fileName, source, FileKind::ArcArchive, kArcTexts, ParseArcMembers);
}

void ReadArjMembers(ArchiveScan& scan, FileRecord& archive, const std::string& fileName, ByteSource* source) {
    RunArchiveReader(scan, archive, fileName, source, FileKind::ArjArchive, kArjTexts, ParseArjMembers);
}

void ReadLzhMembers(ArchiveScan& scan, FileRecord& archive, const std::string& fileName, ByteSource* source) {
    RunArchiveReader(scan, archive, fileName, source, FileKind::LzhArchive, kLzhTexts, ParseLzhMembers);
}

void ReadPakMembers(ArchiveScan& scan, FileRecord& archive, const std::string& fileName, ByteSource* source) {
    RunArchiveReader(scan, archive, fileName, source, FileKind::PakArchive, kPakTexts, ParsePakMembers);
}

} // namespace shelfmap
