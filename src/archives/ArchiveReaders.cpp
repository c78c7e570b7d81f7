/*
 * Binds each archive kind to the shared RunArchiveReader by handing it that kind's FileKind, its
 * pair of status texts and its Parse function. The functions add no format logic of their own:
 * scan, archive, fileName and source pass through unchanged, a null source included.
 */
#include "archives/ArchiveReaders.h"

#include "archives/MemberRecording.h"

namespace shelfmap {

namespace {
constexpr ReaderTexts kZipTexts{TextId::AnalyzingZip, TextId::ZipContains};
constexpr ReaderTexts kArcTexts{TextId::AnalyzingArc, TextId::ArcContains};
constexpr ReaderTexts kPakTexts{TextId::AnalyzingPak, TextId::PakContains};
constexpr ReaderTexts kLzhTexts{TextId::AnalyzingLha, TextId::LhaContains};
constexpr ReaderTexts kArjTexts{TextId::AnalyzingArj, TextId::ArjContains};
} // namespace

// Kind, texts and parser must belong to the same format. The arguments have the same types in all
// five calls, so a mixed set would still compile and record members under the wrong kind.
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
