// LoadCatalog: refusals and what they leave, merging, progress and Cancel. The load shows no box:
// what it has to say is the Outcome it answers.
#include "catalog/CatalogFile.h"

#include "catalog/CatalogFileTestUtil.h"
#include "catalog/CatalogTestUtil.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedProgress.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>

namespace shelfmap {
namespace {

using namespace test;
namespace fs = std::filesystem;

fs::path WriteCatalogFile(const std::string& name, const Bytes& bytes) {
    const fs::path path = TempHome::MakeDir("cats") / name;
    WriteBytes(path, bytes);
    return path;
}

// A small catalog file: volumes 1 to 3 (ids 1-3), a directory and a file on each, a comment on 2.
Bytes ThreeVolumeFile() {
    // Later tests count on these numbers: 6 files, highest id 9 (next 10), highest volume number 3
    // (next 4), and 10 records behind the header, which make 11 pumps. A record added here changes
    // them all.
    return Join({HeaderRecord(), VolumeBytes("ONE", 1, 1), VolumeBytes("TWO", 2, 2),
                 VolumeBytes("THREE", 3, 3), FileBytes("D1", 4, 0, 1, 0), FileBytes("F1", 5, 4, 1),
                 FileBytes("D2", 6, 0, 2, 0), FileBytes("F2", 7, 6, 2), FileBytes("D3", 8, 0, 3, 0),
                 FileBytes("F3", 9, 8, 3), CommentBytes("two's comment", 2)});
}

// With nothing read, both counters start at 1, and the load still marks the list out of date and
// asks for one refresh. A New event belongs to a cancelled load only.
TEST(LoadCatalog, HeaderOnlyFileIsAnEmptyCatalog) {
    const fs::path path = WriteCatalogFile("empty.cat", HeaderRecord());
    Catalog cat;
    RecordingEvents events;
    ASSERT_TRUE(LoadCatalog(cat, path.string(), false, 0, &events).Succeeded());
    EXPECT_TRUE(cat.Volumes().empty());
    EXPECT_TRUE(cat.Files().empty());
    EXPECT_EQ(cat.nextId, 1u);
    EXPECT_EQ(cat.nextVolumeNumber, 1);
    EXPECT_TRUE(cat.listOutOfDate);
    EXPECT_EQ(events.refreshes, 1);
    EXPECT_EQ(events.news, 0);
}

TEST(LoadCatalog, OlderReleaseLoads) {
    // Release 99 is accepted, while 101 is refused in the cases further down.
    const fs::path path = WriteCatalogFile("old.cat", Join({HeaderRecord(99), VolumeBytes("A", 1, 1)}));
    Catalog cat;
    ASSERT_TRUE(LoadCatalog(cat, path.string(), false, 0).Succeeded());
    EXPECT_FALSE(cat.Volumes().empty());
}

TEST(LoadCatalog, TrailingPartialRecordIsIgnored) {
    Bytes bytes = Join({HeaderRecord(), VolumeBytes("A", 1, 1), FileBytes("F", 2, 0, 1)});
    const Bytes partial = FileBytes("G", 3, 0, 1);
    // Leaves out the last of 41 bytes. Had G been read, there would be 2 files and the next id
    // would be 4 instead of 3.
    bytes.insert(bytes.end(), partial.begin(), partial.begin() + 40);
    const fs::path path = WriteCatalogFile("tail.cat", bytes);
    Catalog cat;
    ASSERT_TRUE(LoadCatalog(cat, path.string(), false, 0).Succeeded());
    EXPECT_EQ(cat.fileCount, 1u);
    EXPECT_EQ(cat.nextId, 3u);
}

TEST(LoadCatalog, UnknownTagsAndFurtherHeadersAreSkipped) {
    Bytes odd = VolumeBytes("X", 50, 50);
    // Only the tag byte changes, so the rest is still a sound volume. If it were read, the next
    // volume number would be 51 instead of 2.
    odd[0] = 9;
    const fs::path path = WriteCatalogFile("tags.cat", Join({HeaderRecord(), odd, VolumeBytes("A", 1, 1),
                                                             HeaderRecord(), FileBytes("F", 2, 0, 1)}));
    Catalog cat;
    ASSERT_TRUE(LoadCatalog(cat, path.string(), false, 0).Succeeded());
    EXPECT_EQ(cat.VolumeHead()->number, 1);
    // One volume, yet its next is not null: the list closes with an end node, and it is that
    // node's next which is null.
    EXPECT_EQ(cat.VolumeHead()->next->next, nullptr);
    EXPECT_EQ(cat.fileCount, 1u);
    EXPECT_EQ(cat.nextVolumeNumber, 2);
}

// make is a function, not a path, because the file has to be created while the test runs, not when
// the cases are registered. text is the cause alone; the test puts the path and a colon before it.
struct Refusal {
    const char* name;
    std::function<fs::path()> make;
    const char* text;
};

void PrintTo(const Refusal& value, std::ostream* out) {
    *out << value.name;
}

class LoadRefusal : public ::testing::TestWithParam<Refusal> {};

// Each refusal answers its message, shows nothing and leaves the catalog, merge table included,
// as it was; tried as a merge onto a loaded catalog, where there is most to lose.
TEST_P(LoadRefusal, AnswersItsMessageAndChangesNothing) {
    Catalog cat;
    ASSERT_TRUE(
        LoadCatalog(cat, WriteCatalogFile("first.cat", ThreeVolumeFile()).string(), false, 0).Succeeded());
    const fs::path path = GetParam().make();
    // These recorders are created after the first load, so whatever they hold comes from the
    // refused one.
    ScriptedMessages messages; // fails the test on any box
    InstallMessages install(messages);
    ScriptedProgress progress;
    RecordingEvents events;

    // The base 3 is what a real merge would pass here, as volumes 1 to 3 are taken. The arguments
    // are thus in order and only the file can be the reason for the refusal.
    const Outcome refused = LoadCatalog(cat, path.string(), true, 3, &events);
    EXPECT_EQ(refused.status, OutcomeStatus::Failed);
    // The message names the file, then the cause; a warning, as the box had the exclamation mark.
    EXPECT_EQ(refused.text, path.string() + ": " + GetParam().text);
    EXPECT_EQ(refused.caption, "Error");
    EXPECT_EQ(refused.tone, OutcomeTone::Warning);
    EXPECT_FALSE(refused.beep);
    EXPECT_TRUE(messages.Events().empty());
    EXPECT_TRUE(progress.Opened().empty());
    EXPECT_EQ(events.refreshes + events.news, 0);
    // Slot 1 is where this merge would have been entered. It must still be blank, and the counters
    // below must still be those of ThreeVolumeFile().
    EXPECT_EQ(cat.mergeCount, 0);
    EXPECT_EQ(cat.mergeBases[1], 0);
    EXPECT_EQ(cat.mergeFiles[1], "");
    EXPECT_EQ(cat.fileCount, 6u);
    EXPECT_EQ(cat.nextId, 10u);
    EXPECT_EQ(cat.nextVolumeNumber, 4);
    EXPECT_FALSE(cat.busy);
}

const char kNotValid[] = "Not a valid catalog file!";

// The cases fall into three groups: files that cannot be opened or are no regular file, files
// whose first record is not a proper header, and a proper header of a later release, which gets a
// message of its own. The name in the header has to match exactly, so another case or one more
// character is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadRefusal,
    ::testing::Values(
        Refusal{"FortyBytes",
                [] {
                    // A header is one record of 41 bytes; without its last byte there is no whole
                    // record to check.
                    Bytes header = HeaderRecord();
                    header.pop_back();
                    return WriteCatalogFile("short.cat", header);
                },
                kNotValid},
        Refusal{"Missing", [] { return TempHome::MakeDir("cats") / "missing.cat"; },
                "No such file or directory"},
        Refusal{"MissingFolder", [] { return TempHome::MakeDir("cats") / "gone" / "x.cat"; },
                "No such file or directory"},
        Refusal{"Directory", [] { return TempHome::MakeDir("cats/dir.cat"); }, "Is a directory"},
        Refusal{"Fifo",
                [] {
                    // Opening a pipe for reading normally waits until someone writes to it, and
                    // nobody does here. A load that opened it that way before checking its type
                    // would hang the test instead of failing it.
                    const fs::path fifo = TempHome::MakeDir("cats") / "pipe.cat";
                    ::mkfifo(fifo.c_str(), 0600);
                    return fifo;
                },
                "not a regular file"},
        Refusal{"TextFile",
                [] {
                    // At 49 bytes the text is longer than a record, so it is refused for its
                    // content and not for its length.
                    const std::string text = "This is a plain text file, not a catalog at all.\n";
                    return WriteCatalogFile("notes.cat", Bytes(text.begin(), text.end()));
                },
                kNotValid},
        Refusal{"NameInOtherCase", [] { return WriteCatalogFile("case.cat", HeaderRecord(100, "SHELFMAP")); },
                kNotValid},
        Refusal{"LongerName", [] { return WriteCatalogFile("long.cat", HeaderRecord(100, "Shelfmap2")); },
                kNotValid},
        Refusal{"VolumeFirst",
                [] {
                    // A valid header does follow, but it counts only as the first record.
                    return WriteCatalogFile("vol.cat", Join({VolumeBytes("A", 1, 1), HeaderRecord()}));
                },
                kNotValid},
        Refusal{"HigherRelease", [] { return WriteCatalogFile("new.cat", HeaderRecord(101)); },
                "Catalog file saved by higher release of program"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST(LoadCatalog, TwentySixCatalogsAreTheLimit) {
    const fs::path path = WriteCatalogFile("one.cat", Join({HeaderRecord(), VolumeBytes("A", 1, 1)}));
    Catalog cat;
    ASSERT_TRUE(LoadCatalog(cat, path.string(), false, 0).Succeeded());
    for (int k = 1; k <= 25; ++k) {
        // Each file adds one volume, so merge k gets base k and its volume becomes number k + 1.
        // After 25 merges the next number is 27.
        ASSERT_TRUE(LoadCatalog(cat, path.string(), true, uint16_t(cat.nextVolumeNumber - 1)).Succeeded())
            << k;
    }
    // mergeCount leaves out the catalog loaded first: 25 merges make 26 catalogs. The entry behind
    // the last base holds the bound that closes the table.
    EXPECT_EQ(cat.mergeCount, 25);
    EXPECT_EQ(cat.mergeBases[25], 25);
    EXPECT_EQ(cat.mergeBases[26], kMergeBoundLast);
    ScriptedProgress progress;
    // Failed without text is an answer of its own, so a caller must not expect every failure to
    // bring a message.
    const Outcome refused = LoadCatalog(cat, path.string(), true, 26);
    EXPECT_EQ(refused.status, OutcomeStatus::Failed);
    EXPECT_FALSE(refused.HasText()); // nothing to show: the command is greyed anyway
    EXPECT_TRUE(progress.Opened().empty());
    EXPECT_EQ(cat.mergeCount, 25);
    EXPECT_EQ(cat.nextVolumeNumber, 27);
}

TEST(LoadCatalog, MergeShiftsNumbersAndIdsAndRecordsTheView) {
    Catalog cat;
    // The numbers have a gap on purpose: the base for the merge follows from the highest number,
    // 40, and not from the count of volumes, 2.
    const fs::path first =
        WriteCatalogFile("first.cat", Join({HeaderRecord(), VolumeBytes("LOW", 1, 1),
                                            VolumeBytes("HIGH", 2, 40), FileBytes("D", 3, 0, 40, 0)}));
    const fs::path second = WriteCatalogFile("second.cat", ThreeVolumeFile());
    ASSERT_TRUE(LoadCatalog(cat, first.string(), false, 0).Succeeded());
    ASSERT_EQ(cat.nextVolumeNumber, 41);

    ScriptedProgress progress;
    RecordingEvents events;
    ASSERT_TRUE(
        LoadCatalog(cat, second.string(), true, uint16_t(cat.nextVolumeNumber - 1), &events).Succeeded());
    // Set before the titles are read below, since LoadCatalog leaves this flag to its caller.
    cat.merged = true; // the Merge command's part

    EXPECT_EQ(cat.mergeCount, 1);
    EXPECT_EQ(cat.mergeBases[1], 40);
    EXPECT_EQ(cat.mergeBases[2], kMergeBoundLast);
    EXPECT_EQ(cat.mergeFiles[0], first.string());
    EXPECT_EQ(cat.mergeFiles[1], second.string());
    EXPECT_EQ(cat.nextVolumeNumber, 44);
    // Ids move by 65536, not by the 3 that the first catalog has used. The second file's highest
    // id 9 becomes 65545, and the next is 65546.
    EXPECT_EQ(cat.nextId, 65536u + 10u);
    EXPECT_EQ(events.refreshes, 1);

    std::vector<std::string> titles;
    for (const VolumeRecord& v : cat.Volumes())
        titles.push_back(cat.VolumeTitle(v));
    // The letter tells the catalog and the number is the one in its own file: 40 is not above the
    // base 40 and stays A40, while 41 lies above it and shows as B1, from 41 - 40.
    EXPECT_EQ(titles,
              (std::vector<std::string>{"   A1 LOW", "  A40 HIGH", "   B1 ONE", "   B2 TWO", "   B3 THREE"}));
    // TWO has number 2 in its file, and 2 + 40 gives 42. Its comment must have moved along with
    // it.
    VolumeRecord* two = cat.FindVolume(42);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->id, 65536u + 2u);
    ASSERT_NE(two->comment, nullptr);
    EXPECT_EQ(FieldText(two->comment->text), "two's comment");

    // The parent's id has to shift by the same amount as the file's own, or the path would lose
    // D2.
    for (const FileRecord& f : cat.Files()) {
        if (FieldText(f.name) != "F2") continue;
        EXPECT_EQ(f.id, 65536u + 7u);
        EXPECT_EQ(f.parentId, 65536u + 6u);
        EXPECT_EQ(f.volume, 42);
        EXPECT_EQ(FullPath(f), "\\D2\\F2");
    }
    ASSERT_EQ(progress.Opened().size(), 1u);
    EXPECT_EQ(progress.Opened()[0].titles, std::vector<std::string>{"Merging Catalog..."});
    EXPECT_EQ(FindBrokenReference(cat), "");
}

TEST(LoadCatalog, ProgressRisesWithTheRecordsRead) {
    Bytes bytes = Join({HeaderRecord(), VolumeBytes("A", 1, 1)});
    // Ids run from 2 to 199. With the header and the volume that makes 200 records, so each record
    // is worth half a percent.
    for (uint32_t i = 0; i < 198; ++i)
        Append(bytes, FileBytes("F", 2 + i, 0, 1));
    const fs::path path = WriteCatalogFile("progress.cat", bytes); // 200 records
    ScriptedProgress progress;
    Catalog cat;
    ASSERT_TRUE(LoadCatalog(cat, path.string(), false, 0).Succeeded());
    ASSERT_EQ(progress.Opened().size(), 1u);
    const RecordedProgress& shown = progress.Opened()[0];
    EXPECT_EQ(shown.redrawStep, 1);
    EXPECT_EQ(shown.titles, std::vector<std::string>{"Loading Catalog..."});
    ASSERT_FALSE(shown.percents.empty());
    EXPECT_EQ(shown.percents.front(), 1); // 2 of 200 records read
    // 199 of 200 is 99.5 percent, cut down to 99; a finished load therefore never shows 100 here.
    EXPECT_EQ(shown.percents.back(), 99); // 199 of 200: the header is not counted again
    EXPECT_TRUE(std::is_sorted(shown.percents.begin(), shown.percents.end()));
    EXPECT_EQ(shown.pumps, 199 + 1); // after every record, and once more at the end
    EXPECT_TRUE(shown.closed);
}

TEST(LoadCatalog, CatalogIsBusyOnlyWhileRecordsAreRead) {
    const fs::path path = WriteCatalogFile("busy.cat", ThreeVolumeFile());
    Catalog cat;
    ScriptedProgress progress;
    std::vector<bool> busyAtPump;
    // Runs inside the load at each pump, and the true it returns lets the load go on.
    progress.SetPumpScript([&](int) {
        busyAtPump.push_back(cat.busy);
        return true;
    });
    // Given the catalog, the recorder can look at its busy flag while an event arrives. The flag
    // must be down by then, although it is still up at the last pump.
    RecordingEvents events(&cat);
    ASSERT_TRUE(LoadCatalog(cat, path.string(), false, 0, &events).Succeeded());
    EXPECT_FALSE(events.sawBusy);
    // Without this, the count below would also be 0 if no pump had run at all.
    EXPECT_FALSE(busyAtPump.empty());
    EXPECT_EQ(std::count(busyAtPump.begin(), busyAtPump.end(), false), 0);
    EXPECT_FALSE(cat.busy);
}

// Cancel at any point, the very last Pump included, empties the whole catalog, the catalogs
// merged before included.
class LoadCancel : public ::testing::TestWithParam<int> {};

TEST_P(LoadCancel, EmptiesTheCatalog) {
    Catalog cat;
    ASSERT_TRUE(
        LoadCatalog(cat, WriteCatalogFile("first.cat", ThreeVolumeFile()).string(), false, 0).Succeeded());
    const fs::path second = WriteCatalogFile("second.cat", ThreeVolumeFile()); // 10 records after the header
    ScriptedProgress progress;
    // ThreeVolumeFile() gives pumps 1 to 10 after its records and pump 11 after the loop. At 11
    // everything has been read, and the cancel still has to win.
    progress.CancelAtPump(GetParam());
    RecordingEvents events(&cat);
    const Outcome cancelled = LoadCatalog(cat, second.string(), true, 3, &events);
    EXPECT_EQ(cancelled.status, OutcomeStatus::Cancelled);
    EXPECT_FALSE(cancelled.HasText());
    // A cancelled load is announced as one New and no refresh, the reverse of a load that
    // succeeds.
    EXPECT_EQ(events.news, 1);
    EXPECT_EQ(events.refreshes, 0);
    EXPECT_FALSE(events.sawBusy); // New is a catalog command: it must not find the catalog busy
    EXPECT_TRUE(cat.Volumes().empty());
    EXPECT_TRUE(cat.Files().empty());
    EXPECT_EQ(cat.mergeCount, 0);
    EXPECT_TRUE(progress.Opened().at(0).closed);
}

// After the first record, in the middle, after the last record, and at the call behind the loop.
INSTANTIATE_TEST_SUITE_P(AtPump, LoadCancel, ::testing::Values(1, 6, 10, 11));

// The call after the loop lets every waiting event run, however recently the loop's last Pump
// did: a Cancel clicked in the last moments of the load is seen there.
TEST(LoadCatalog, TheCallAfterTheLoopIsAPumpAll) {
    const fs::path path = WriteCatalogFile("c.cat", ThreeVolumeFile()); // 10 records after the header
    Catalog cat;
    ScriptedProgress progress;
    int pumpAllAt = 0;
    progress.SetPumpScript([&](int pump) {
        // Notes the number of the first pump at which a PumpAll has been counted; 0 stands for
        // none so far. A PumpAll counts as a pump too, so it is expected as number 11 of 11.
        if (progress.Opened().at(0).pumpAlls > 0 && pumpAllAt == 0) pumpAllAt = pump;
        return true;
    });
    ASSERT_TRUE(LoadCatalog(cat, path.string(), false, 0).Succeeded());
    EXPECT_EQ(progress.Opened().at(0).pumpAlls, 1);
    EXPECT_EQ(pumpAllAt, 11);
    EXPECT_EQ(progress.Opened().at(0).pumps, 11);
}

// A catalog holding volume 65535 does not hand that number out again: the next is the lowest free.
TEST(LoadCatalog, VolumeNumber65535MakesTheLowestFreeNumberNext) {
    // 65535 is the largest value of 16 bits, and one more would wrap to 0. Number 1 is taken as
    // well, which leaves 2 as the lowest free one.
    const fs::path path = WriteCatalogFile(
        "last.cat", Join({HeaderRecord(), VolumeBytes("ONE", 1, 1), VolumeBytes("LAST", 2, 65535)}));
    Catalog cat;
    ASSERT_TRUE(LoadCatalog(cat, path.string(), false, 0).Succeeded());
    EXPECT_EQ(cat.nextVolumeNumber, 2);
}

TEST(LoadCatalog, CancelWithoutEventsClearsTheCatalogItself) {
    const fs::path path = WriteCatalogFile("c.cat", ThreeVolumeFile());
    Catalog cat;
    ScriptedProgress progress;
    // At the third of 11 pumps some records are already in the catalog. With no events object
    // passed, there is nobody to send New to, so LoadCatalog has to empty it.
    progress.CancelAtPump(3);
    EXPECT_EQ(LoadCatalog(cat, path.string(), false, 0).status, OutcomeStatus::Cancelled);
    EXPECT_TRUE(cat.Volumes().empty());
    EXPECT_EQ(cat.fileCount, 0u);
}

// The file ends early while it is read (cut short by someone else): what was read stays loaded.
TEST(LoadCatalog, FileEndingWhileReadKeepsTheRecordsRead) {
    Bytes bytes = Join({HeaderRecord(), VolumeBytes("A", 1, 1)});
    for (uint32_t i = 0; i < 5000; ++i)
        Append(bytes, FileBytes("F", 2 + i, 0, 1));
    const fs::path path = WriteCatalogFile("cut.cat", bytes);
    ScriptedProgress progress;
    // The first pump comes after one record behind the header. The file is then cut from 5002
    // records to 100, at a record boundary, while the load still expects the old size.
    progress.SetPumpScript([&](int pump) {
        if (pump == 1) fs::resize_file(path, 41 * 100);
        return true;
    });
    Catalog cat;
    ASSERT_TRUE(LoadCatalog(cat, path.string(), false, 0).Succeeded());
    // The first buffer already held more records than the cut leaves; none after it is invented.
    EXPECT_GT(cat.fileCount, 0u);
    // Only a range can be checked, because the number of files kept depends on how much was
    // buffered before the cut. Fewer than 5000 proves that the early end was met.
    EXPECT_LT(cat.fileCount, 5000u);
    EXPECT_EQ(FindBrokenReference(cat), "");
}

} // namespace
} // namespace shelfmap
