#include "archives/ArchiveReaders.h"

#include "archives/MemberRecording.h"

namespace shelfmap {

namespace {
// "Analyzing ZIP - " and "ZIP Contains - ", and so on.
constexpr ReaderTexts kZipTexts{208, 209};
constexpr ReaderTexts kArcTexts{210, 211};
constexpr ReaderTexts kPakTexts{212, 213};
constexpr ReaderTexts kLzhTexts{214, 215};
constexpr ReaderTexts kArjTexts{216, 217};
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
