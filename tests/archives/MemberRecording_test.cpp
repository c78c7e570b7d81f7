// The frame every reader runs in: members recorded behind the archive's record in header order,
// the archive switched to its kind, the progress texts, and the silent end.
#include "ArchiveTestSupport.h"

#include "archives/ArchiveReaders.h"
#include "archives/MemberRecording.h"

#include <gtest/gtest.h>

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
    // Names cut at "/" (the directory entry DOCS/ gives an empty name) and shortened to 12.
    std::vector<std::string> names;
    for (FileRecord* m : members)
        names.push_back(FieldText(m->name));
    EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "b.txt", "", "readme.txt", "averylon.txt"}));
    ASSERT_EQ(members.size(), 5u);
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
    EXPECT_EQ(catalog.nextId, firstId + 5);
    EXPECT_EQ(catalog.fileCount, 6u);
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
                           {"a.txt", 12}, {"", 0}, {"readme.txt", 7}, {"averylon.txt", 10}}));
}

// A ZIP64 member of 5 GiB gets the largest size a record holds, and the members behind it follow.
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

    std::vector<int32_t> sizes;
    for (FileRecord* m : RecordsAfter(archive))
        sizes.push_back(m->size);
    EXPECT_EQ(sizes, (std::vector<int32_t>{2147483647, 7, 1092}));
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

TEST_F(MemberRecordingTest, SizesAboveTheSignedRangeAreStoredAsTheLargest) {
    FileRecord* archive = AppendPlainFile("BIG.ARC");
    RecordMember(catalog, *archive, kVolume, "BIG.DAT", 0xFFFFFFF0u, 0, FileKind::ArcArchive);
    RecordMember(catalog, *archive, kVolume, "EDGE.DAT", 0x7FFFFFFFu, 0, FileKind::ArcArchive);
    std::vector<FileRecord*> members = RecordsAfter(archive);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0]->size, 2147483647);
    EXPECT_EQ(members[1]->size, 2147483647);
}

} // namespace
} // namespace shelfmap::test
