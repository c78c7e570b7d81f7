#pragma once
// What the five archive readers share: how a member's name is cut and shortened, how a member
// becomes a FileRecord, and the frame every reader runs in (progress texts, silent end).

#include "archives/ArchiveReaders.h"
#include "catalog/Catalog.h"
#include "common/Texts.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace shelfmap {

// The part of name behind the last character that is one of separators; the whole name when
// none occurs. A name ending in a separator (a directory entry) gives the empty text.
std::string StripMemberPath(std::string_view name, std::string_view separators);

// Longest name a FileRecord holds.
constexpr size_t kMaxMemberName = 12;

// Fits a member name into the 12 characters of a record. Names of up to 12 characters are kept.
// A longer name that ends in an extension of one to three characters after its last dot keeps
// that extension and as much of the text before the dot as fits in front of it (trailing dots of
// that cut are dropped): "VERYLONGNAME.TXT" becomes "VERYLONG.TXT", so searches by extension and
// the file icons still work. Any other long name keeps its first 12 characters
// ("README.markdown" becomes "README.markd"). The result depends on the name alone, so the same
// member gets the same record name in every scan.
std::string ShortenMemberName(std::string_view name);

// The name a member's record carries beside its 12 characters: the stored name as UTF-8
// (MemberNameText.h), cut to the longest name a Linux file may have at a character's end.
std::string RealMemberName(const ArchiveMember& member);

// Records one member behind the archive: fills the catalog's blank tail record (name shortened
// from the stored bytes, size, stamp, id = nextId, volume, parentId = the archive's id, kind
// File), switches the archive's record to archiveKind, then nextId + 1 and AppendFile. Sizes
// above 2147483647 are stored as 2147483647, never as a negative number. The real name and the
// whole size go into the catalog's extensions, which keep them only where the record's own fields
// fall short, so a DOS archive's 8.3 members add nothing there.
void RecordMember(Catalog& catalog, FileRecord& archive, uint16_t volume, const ArchiveMember& found,
                  FileKind archiveKind);

// The progress texts of one reader.
struct ReaderTexts {
    TextId opening; // followed by the archive's file name
    TextId member;  // followed by each member's name
};

using MemberParser = void (*)(ByteSource& source, MemberSink& sink);

// The frame of every reader: ends at once when the archive could not be opened; shows the
// opening text; runs the parser, showing the member text and recording each member it finds.
void RunArchiveReader(ArchiveScan& scan, FileRecord& archive, const std::string& fileName, ByteSource* source,
                      FileKind archiveKind, const ReaderTexts& texts, MemberParser parse);

} // namespace shelfmap
