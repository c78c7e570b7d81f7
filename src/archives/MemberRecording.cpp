#include "archives/MemberRecording.h"

#include "common/Texts.h"

#include <cstdint>
#include <utility>

namespace shelfmap {

void RecordMember(Catalog& catalog, FileRecord& archive, uint16_t volume, const std::string& memberName,
                  uint32_t size, uint32_t stamp, FileKind archiveKind) {
    FileRecord* member = catalog.FileTail();
    SetField(member->name, ShortenMemberName(memberName));
    member->size = size > static_cast<uint32_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(size);
    member->stamp = stamp;
    member->id = catalog.nextId;
    member->volume = volume;
    member->parentId = archive.id;
    member->kind = FileKind::File;
    member->reserved = 0;
    archive.kind = archiveKind;
    ++catalog.nextId;
    catalog.AppendFile();
}

namespace {
// Shows each member in the status line and records it behind the archive.
class RecordingSink final : public MemberSink {
public:
    RecordingSink(ArchiveScan& scan, FileRecord& archive, FileKind kind, std::string memberText)
        : scan_(scan), archive_(archive), kind_(kind), memberText_(std::move(memberText)) {}
    void Member(const std::string& name, uint32_t size, uint32_t stamp) override {
        if (!scan_.status.quiet) scan_.status.ShowStatus(memberText_ + name);
        RecordMember(scan_.catalog, archive_, scan_.volume, name, size, stamp, kind_);
    }

private:
    ArchiveScan& scan_;
    FileRecord& archive_;
    FileKind kind_;
    std::string memberText_;
};
} // namespace

void RunArchiveReader(ArchiveScan& scan, FileRecord& archive, const std::string& fileName, ByteSource* source,
                      FileKind archiveKind, const ReaderTexts& texts, MemberParser parse) {
    if (source == nullptr) return; // could not be opened: nothing to say, nothing recorded
    scan.status.Report(LoadText(texts.opening) + fileName);
    RecordingSink sink(scan, archive, archiveKind, LoadText(texts.member));
    parse(*source, sink);
}

} // namespace shelfmap
