#include "archives/MemberRecording.h"

#include "archives/MemberNameText.h"
#include "common/Texts.h"

#include <cstdint>
#include <utility>

namespace shelfmap {

std::string RealMemberName(const ArchiveMember& member) {
    std::string name = MemberNameAsUtf8(member.name, member.nameIsUtf8);
    name.resize(Utf8Prefix(name, RecordExtensions::kMaxName).size());
    return name;
}

void RecordMember(Catalog& catalog, FileRecord& archive, uint16_t volume, const ArchiveMember& found,
                  FileKind archiveKind) {
    FileRecord* member = catalog.FileTail();
    // The 12 characters come from the stored bytes, as they always did, so that a catalog of DOS
    // archives stays byte for byte what it was.
    SetField(member->name, ShortenMemberName(found.name));
    member->size =
        found.size > static_cast<uint64_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(found.size);
    member->stamp = found.stamp;
    member->id = catalog.nextId;
    member->volume = volume;
    member->parentId = archive.id;
    member->kind = FileKind::File;
    member->reserved = 0;
    archive.kind = archiveKind;
    ++catalog.nextId;
    catalog.AppendFile();
    // Set on the record once it is in the catalog, compared with what its fields now hold.
    catalog.Extensions().SetRealName(*member, RealMemberName(found));
    catalog.Extensions().SetRealSize(*member, found.size > static_cast<uint64_t>(INT64_MAX)
                                                  ? INT64_MAX
                                                  : static_cast<int64_t>(found.size));
}

namespace {
// Shows each member in the status line and records it behind the archive.
class RecordingSink final : public MemberSink {
public:
    RecordingSink(ArchiveScan& scan, FileRecord& archive, FileKind kind, std::string memberText)
        : scan_(scan), archive_(archive), kind_(kind), memberText_(std::move(memberText)) {}
    void Member(const ArchiveMember& found) override {
        // A name that ends in a separator is a directory entry ("SUB/"): the folder is no member
        // of its own, and a record without a name would only be a blank row.
        if (found.name.empty()) return;
        scan_.status.Tick();
        // A stopped scan's volume is dropped: the rest of the archive is not worth recording.
        if (scan_.status.stopRequested) return;
        // The status line shows the name as the catalog will, not the stored bytes.
        if (!scan_.status.quiet) scan_.status.ShowStatus(memberText_ + RealMemberName(found));
        RecordMember(scan_.catalog, archive_, scan_.volume, found, kind_);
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
