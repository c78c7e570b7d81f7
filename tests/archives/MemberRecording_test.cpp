// The frame every reader runs in: members recorded behind the archive's record in header order,
// the archive switched to its kind, the progress texts, and the silent end.
#include "ArchiveTestSupport.h"

#include "archives/ArchiveReaders.h"
#include "archives/MemberRecording.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

namespace shelfmap::test {
namespace {

class RecordingStatus final : public ScanStatus {
public:
    void ShowStatus(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

constexpr uint16_t kVolume = 7;

class MemberRecordingTest : public ::testing::Test {
protected:
    void SetUp() override { UseUtc(); }

    // Appends a file record as the walker does and returns it.
    FileRecord* AppendPlainFile(const char* name) {
        FileRecord* record = catalog.FileTail();
        SetField(record->name, name);
        record->kind = FileKind::File;
        record->id = catalog.nextId++;
        record->volume = kVolume;
        record->parentId = 0;
        catalog.AppendFile();
        return record;
    }

    std::vector<FileRecord*> RecordsAfter(const FileRecord* archive) {
        std::vector<FileRecord*> out;
        for (FileRecord* r = archive->next; r != nullptr && r->next != nullptr; r = r->next)
            out.push_back(r);
        return out;
    }

    Catalog catalog;
    RecordingStatus status;
    ArchiveScan scan{catalog, status, kVolume};
};

TEST_F(MemberRecordingTest, MembersFollowTheArchiveInHeaderOrder) {
    FileRecord* archive = AppendPlainFile("MEMBERS.ZIP");
    auto source = FileByteSource::Open(SourcePath("tests/archives/fixtures/members.zip").string());
    ASSERT_NE(source, nullptr);
    uint32_t firstId = catalog.nextId;

    ReadZipMembers(scan, *archive, "MEMBERS.ZIP", source.get());

    EXPECT_EQ(archive->kind, FileKind::ZipArchive);
    std::vector<FileRecord*> members = RecordsAfter(archive);
    // Names cut at "/" and shortened to 12; the directory entry DOCS/ is no member.
    std::vector<std::string> names;
    for (FileRecord* m : members)
        names.push_back(FieldText(m->name));
    EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "b.txt", "readme.txt", "averylon.txt"}));
    ASSERT_EQ(members.size(), 4u);
    for (size_t i = 0; i < members.size(); ++i) {
        FileRecord* m = members[i];
        EXPECT_EQ(m->id, firstId + i);
        EXPECT_EQ(m->parentId, archive->id);
        EXPECT_EQ(m->parent, archive);
        EXPECT_EQ(m->volume, kVolume);
        EXPECT_EQ(m->kind, FileKind::File);
    }
    EXPECT_EQ(members[1]->size, 8893);
    EXPECT_EQ(members[1]->stamp, (uint32_t{21u << 9 | 12u << 5 | 31u} << 16) | (23u << 11 | 59u << 5 | 29u));
    EXPECT_EQ(catalog.nextId, firstId + 4);
    EXPECT_EQ(catalog.fileCount, 5u);
}

// A streamed ZIP read from a file: the members come from the central directory at the end of the
// file, with the sizes the local headers leave out.
TEST_F(MemberRecordingTest, StreamedZipFromAFileRecordsEveryMember) {
    FileRecord* archive = AppendPlainFile("STREAM.ZIP");
    auto source = FileByteSource::Open(SourcePath("tests/archives/fixtures/stream.zip").string());
    ASSERT_NE(source, nullptr);

    ReadZipMembers(scan, *archive, "STREAM.ZIP", source.get());

    EXPECT_EQ(archive->kind, FileKind::ZipArchive);
    std::vector<std::pair<std::string, int32_t>> members;
    for (FileRecord* m : RecordsAfter(archive))
        members.emplace_back(FieldText(m->name), m->size);
    EXPECT_EQ(members, (std::vector<std::pair<std::string, int32_t>>{
                           {"a.txt", 12}, {"readme.txt", 7}, {"averylon.txt", 10}})); // no directory entry
}

// A ZIP64 member of 5 GiB gets the largest size a record holds and its real size beside it, and
// the members behind it follow.
TEST_F(MemberRecordingTest, Zip64MemberAboveTheRecordsRangeGetsTheLargestSize) {
    FileRecord* archive = AppendPlainFile("ZIP64.ZIP");
    std::vector<uint8_t> bytes = ReadFixture("zip64.zip");
    // The first local header (30 bytes), its name a.txt, the ZIP64 extra field's id and length,
    // then its uncompressed size.
    const size_t size = 30 + 5 + 4;
    const uint64_t fiveGiB = uint64_t{5} << 30;
    for (size_t i = 0; i < 8; ++i)
        bytes[size + i] = static_cast<uint8_t>(fiveGiB >> (8 * i));
    MemoryByteSource source(bytes.data(), bytes.size());

    ReadZipMembers(scan, *archive, "ZIP64.ZIP", &source);

    std::vector<std::pair<int32_t, int64_t>> sizes;
    for (FileRecord* m : RecordsAfter(archive))
        sizes.emplace_back(m->size, catalog.Extensions().RealSize(*m));
    EXPECT_EQ(sizes,
              (std::vector<std::pair<int32_t, int64_t>>{{2147483647, 5368709120}, {7, 7}, {1092, 1092}}));
}

TEST_F(MemberRecordingTest, ShowsTheOpeningTextThenEachMember) {
    FileRecord* archive = AppendPlainFile("LEVEL0.LZH");
    std::vector<uint8_t> bytes = ReadFixture("level0.lzh");
    MemoryByteSource source(bytes.data(), bytes.size());

    ReadLzhMembers(scan, *archive, "LEVEL0.LZH", &source);

    EXPECT_EQ(status.texts, (std::vector<std::string>{"Analyzing LHA - LEVEL0.LZH", "LHA Contains - a.txt",
                                                      "LHA Contains - b.txt", "LHA Contains - lha.exe"}));
}

TEST_F(MemberRecordingTest, QuietScanShowsNothingButRecordsAll) {
    status.quiet = true;
    FileRecord* archive = AppendPlainFile("MEMBERS.ARJ");
    std::vector<uint8_t> bytes = ReadFixture("members.arj");
    MemoryByteSource source(bytes.data(), bytes.size());

    ReadArjMembers(scan, *archive, "MEMBERS.ARJ", &source);

    EXPECT_TRUE(status.texts.empty());
    EXPECT_EQ(RecordsAfter(archive).size(), 3u);
    EXPECT_EQ(archive->kind, FileKind::ArjArchive);
}

TEST_F(MemberRecordingTest, ArchiveThatCannotBeOpenedEndsSilently) {
    FileRecord* archive = AppendPlainFile("GONE.ZIP");
    EXPECT_EQ(FileByteSource::Open((TempHome::Path() / "GONE.ZIP").string()), nullptr);

    ReadZipMembers(scan, *archive, "GONE.ZIP", nullptr);

    EXPECT_TRUE(status.texts.empty());
    EXPECT_EQ(archive->kind, FileKind::File);
    EXPECT_TRUE(RecordsAfter(archive).empty());
}

TEST_F(MemberRecordingTest, ArchiveWithoutMembersKeepsKindFile) {
    FileRecord* archive = AppendPlainFile("SFX.ZIP");
    const uint8_t program[] = {'M', 'Z', 0x90, 0, 3, 0, 0, 0};
    MemoryByteSource source(program, sizeof program);
    uint32_t nextId = catalog.nextId;

    ReadZipMembers(scan, *archive, "SFX.ZIP", &source);

    EXPECT_EQ(archive->kind, FileKind::File);
    EXPECT_TRUE(RecordsAfter(archive).empty());
    EXPECT_EQ(catalog.nextId, nextId);
    EXPECT_EQ(status.texts, (std::vector<std::string>{"Analyzing ZIP - SFX.ZIP"}));
}

// Each reader sets its own kind and shows its own texts.
TEST_F(MemberRecordingTest, EachReaderSetsItsKindAndTexts) {
    struct Case {
        ArchiveReader read;
        const char* fixture;
        FileKind kind;
        const char* opening;
        const char* member;
    } cases[] = {
        {ReadZipMembers, "members.zip", FileKind::ZipArchive, "Analyzing ZIP - ", "ZIP Contains - "},
        {ReadArcMembers, "members.arc", FileKind::ArcArchive, "Analyzing ARC - ", "ARC Contains - "},
        {ReadPakMembers, "members.arc", FileKind::PakArchive, "Analyzing PAK - ", "PAK Contains - "},
        {ReadLzhMembers, "level2.lzh", FileKind::LzhArchive, "Analyzing LHA - ", "LHA Contains - "},
        {ReadArjMembers, "dos.arj", FileKind::ArjArchive, "Analyzing ARJ - ", "ARJ Contains - "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        status.texts.clear();
        FileRecord* archive = AppendPlainFile("X");
        std::vector<uint8_t> bytes = ReadFixture(c.fixture);
        MemoryByteSource source(bytes.data(), bytes.size());
        c.read(scan, *archive, "X", &source);
        EXPECT_EQ(archive->kind, c.kind);
        ASSERT_GE(status.texts.size(), 2u);
        EXPECT_EQ(status.texts[0], std::string(c.opening) + "X");
        EXPECT_EQ(status.texts[1], c.member + FieldText(archive->next->name));
    }
}

// The record holds at most 2147483647; the real size goes beside it, up to the largest the
// catalog holds, and only where the record's own field falls short.
TEST_F(MemberRecordingTest, SizesAboveTheSignedRangeAreStoredAsTheLargest) {
    FileRecord* archive = AppendPlainFile("BIG.ARC");
    RecordMember(catalog, *archive, kVolume, {.name = "BIG.DAT", .size = 0xFFFFFFF0u}, FileKind::ArcArchive);
    RecordMember(catalog, *archive, kVolume, {.name = "EDGE.DAT", .size = 0x7FFFFFFFu}, FileKind::ArcArchive);
    RecordMember(catalog, *archive, kVolume, {.name = "HUGE.DAT", .size = UINT64_MAX}, FileKind::ArcArchive);
    std::vector<FileRecord*> members = RecordsAfter(archive);
    ASSERT_EQ(members.size(), 3u);
    for (FileRecord* m : members)
        EXPECT_EQ(m->size, 2147483647);
    const RecordExtensions& extensions = catalog.Extensions();
    EXPECT_EQ(extensions.StoredSize(*members[0]), std::optional<int64_t>(4294967280));
    EXPECT_EQ(extensions.StoredSize(*members[1]), std::nullopt);
    EXPECT_EQ(extensions.StoredSize(*members[2]), std::optional<int64_t>(INT64_MAX));
}

// Archives of DOS names (and ZIP64 sizes that fit) leave the catalog as it always was: every
// record holds its member's name and size, so nothing is kept beside them.
TEST_F(MemberRecordingTest, DosArchivesAddNoExtensionData) {
    const struct {
        ArchiveReader read;
        const char* fixture;
    } cases[] = {
        {ReadArjMembers, "dos.arj"},     {ReadArjMembers, "members.arj"},  {ReadArcMembers, "members.arc"},
        {ReadPakMembers, "members.arc"}, {ReadLzhMembers, "level0.lzh"},   {ReadLzhMembers, "level2.lzh"},
        {ReadZipMembers, "zip64.zip"},   {ReadZipMembers, "stream64.zip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        FileRecord* archive = AppendPlainFile("X");
        std::vector<uint8_t> bytes = ReadFixture(c.fixture);
        MemoryByteSource source(bytes.data(), bytes.size());
        c.read(scan, *archive, "X", &source);
        EXPECT_FALSE(RecordsAfter(archive).empty());
        EXPECT_TRUE(catalog.Extensions().Empty());
    }
}

// Each record's 12 characters and the real name kept beside them (empty: none kept).
using NamePair = std::pair<std::string, std::string>;

std::vector<NamePair> RecordedNames(const Catalog& catalog, const std::vector<FileRecord*>& members) {
    std::vector<NamePair> out;
    for (const FileRecord* m : members)
        out.emplace_back(FieldText(m->name), std::string(catalog.Extensions().StoredName(*m)));
    return out;
}

using MemberReader = void (*)(ArchiveScan&, FileRecord&, const std::string&, ByteSource*);

// The names a reader records from a fixture, read as the archive archiveName of the catalog.
class MemberNamesTest : public MemberRecordingTest {
protected:
    std::vector<NamePair> NamesRead(const char* fixture, const char* archiveName, MemberReader read) {
        FileRecord* archive = AppendPlainFile(archiveName);
        std::vector<uint8_t> bytes = ReadFixture(fixture);
        MemoryByteSource source(bytes.data(), bytes.size());
        read(scan, *archive, archiveName, &source);
        return RecordedNames(catalog, RecordsAfter(archive));
    }
};

// Names as zip on Linux stores them: a long lower-case name, UTF-8 without flag bit 11, and the
// bytes of code page 437. The record's name is cut from the stored bytes as it always was.
TEST_F(MemberNamesTest, LinuxZipMembersKeepTheirRealNames) {
    EXPECT_EQ(NamesRead("names.zip", "NAMES.ZIP", ReadZipMembers),
              (std::vector<NamePair>{{"a.txt", ""},
                                     {"holiday-2019", "holiday-2019.jpeg"},
                                     {"M\xC3\xBCller-.txt", "Müller-Straße.txt"},
                                     {"M\x9ALLER.TXT", "MÜLLER.TXT"}}));
    EXPECT_EQ(status.texts.back(), "ZIP Contains - MÜLLER.TXT");
}

// Names flagged as UTF-8 (jar), from the local headers and, behind a program, from the directory.
TEST_F(MemberNamesTest, FlaggedUtf8NamesAreKept) {
    for (const char* fixture : {"utf8.zip", "utf8sfx.zip"}) {
        SCOPED_TRACE(fixture);
        EXPECT_EQ(NamesRead(fixture, "UTF8.ZIP", ReadZipMembers),
                  (std::vector<NamePair>{{"M\xC3\xBCller-.txt", "Müller-Straße.txt"},
                                         {"holiday-2019", "holiday-2019.jpeg"}}));
    }
}

// A DOS archive's names in code page 437: the record keeps the DOS bytes, the real name is UTF-8,
// and the status line shows it.
TEST_F(MemberNamesTest, CodePage437NamesBecomeUtf8BesideTheirRecords) {
    EXPECT_EQ(NamesRead("cp437.arj", "CP437.ARJ", ReadArjMembers),
              (std::vector<NamePair>{{"M\x9ALLER.TXT", "MÜLLER.TXT"},
                                     {std::string("STRA\xE1") + "E.TXT", "STRAßE.TXT"}}));
    EXPECT_EQ(status.texts,
              (std::vector<std::string>{"Analyzing ARJ - CP437.ARJ", "ARJ Contains - MÜLLER.TXT",
                                        "ARJ Contains - STRAßE.TXT"}));
}

// A real name longer than a Linux file name may be is cut at the end of a character.
TEST_F(MemberRecordingTest, LongRealNamesAreCutAtACharactersEnd) {
    FileRecord* archive = AppendPlainFile("LONG.ZIP");
    std::string umlauts;
    for (int i = 0; i < 150; ++i)
        umlauts += "ü"; // 300 bytes of UTF-8
    RecordMember(catalog, *archive, kVolume, {.name = umlauts}, FileKind::ZipArchive);
    // 200 bytes of code page 437 box drawing, three bytes each in UTF-8.
    RecordMember(catalog, *archive, kVolume, {.name = std::string(200, '\xB0')}, FileKind::ZipArchive);

    std::vector<FileRecord*> members = RecordsAfter(archive);
    ASSERT_EQ(members.size(), 2u);
    std::string_view first = catalog.Extensions().StoredName(*members[0]);
    EXPECT_EQ(first, std::string_view(umlauts).substr(0, 254));
    std::string boxes;
    for (int i = 0; i < 85; ++i)
        boxes += "░";
    EXPECT_EQ(catalog.Extensions().StoredName(*members[1]), boxes);
}

// Sizes of 4 GiB and more from real archivers: ZIP64 (local header, and directory entry behind a
// program) and the file-size header of LZH level 2. The small member behind each is found, so
// the reading went past the large one's data by its whole compressed size.
TEST_F(MemberRecordingTest, RealSizesAboveTheRecordsRange) {
    const struct {
        ArchiveReader read;
        const char* fixture;
    } cases[] = {{ReadZipMembers, "big.zip"}, {ReadZipMembers, "bigsfx.zip"}, {ReadLzhMembers, "big.lzh"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        FileRecord* archive = AppendPlainFile("BIG");
        std::vector<uint8_t> bytes = ReadFixture(c.fixture);
        MemoryByteSource source(bytes.data(), bytes.size());
        c.read(scan, *archive, "BIG", &source);
        std::vector<std::tuple<std::string, int32_t, std::optional<int64_t>>> got;
        for (FileRecord* m : RecordsAfter(archive))
            got.emplace_back(FieldText(m->name), m->size, catalog.Extensions().StoredSize(*m));
        EXPECT_EQ(got, (std::vector<std::tuple<std::string, int32_t, std::optional<int64_t>>>{
                           {"huge.bin", 2147483647, 4400000000}, {"a.txt", 12, std::nullopt}}));
    }
}

} // namespace
} // namespace shelfmap::test
