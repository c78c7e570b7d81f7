// The enabling rules of the File, Edit, Maintain, View and Search popups over a table of catalog
// states: for each state, exactly the listed commands are enabled.
#include "frame/MenuRules.h"

#include "common/CommandIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace shelfmap {
namespace {
namespace c = command;

// Every command of the five popups whose items the rules govern.
const std::vector<int> kRuledCommands = {
    c::NewCatalog,
    c::OpenCatalog,
    c::SaveCatalog,
    c::SaveCatalogAs,
    c::MergeCatalog,
    c::PrinterSetup,
    c::Print,
    c::Exit,
    c::Copy,
    c::AddDisk,
    c::DeleteDisk,
    c::UpdateDisk,
    c::RenumberDisk,
    c::ModifyComment,
    c::ProcessFile,
    c::VolumeContents,
    c::ArchiveInternals,
    c::Statistics,
    c::MergeFileCorrelation,
    c::SimpleSearch,
    c::ComplexSearch,
};

// Always enabled whatever the state; Open Catalog too, except while a load runs.
const std::set<int> kAlways = {c::PrinterSetup, c::Exit};

// The rows rely on the defaults of MenuFacts: an empty catalog without a file name, nothing
// selected, nothing running, and the catalog window active.
MenuFacts Empty() {
    return {};
}
MenuFacts Loaded() {
    MenuFacts f;
    f.catalogEmpty = false;
    f.hasFileName = true;
    return f;
}

// A row states the whole result: any ruled command missing from its set, apart from kAlways and
// Open Catalog, must be disabled.
struct Row {
    const char* name;
    MenuFacts facts;
    std::set<int> enabled; // besides kAlways
};

// Each row starts from Empty or Loaded and changes just the facts it is about, so comparing two
// rows shows what a single fact switches on or off.
std::vector<Row> Table() {
    std::vector<Row> rows;
    rows.push_back({"empty, unnamed", Empty(), {c::AddDisk}});
    {
        MenuFacts f = Empty();
        f.hasFileName = true; // a named catalog whose volumes were all deleted
        // The file name alone brings back Save Catalog. Save Catalog As and New Catalog still need
        // a catalog with contents.
        rows.push_back({"empty, named", f, {c::SaveCatalog, c::AddDisk}});
    }
    rows.push_back({"loaded, nothing selected",
                    Loaded(),
                    {c::NewCatalog, c::SaveCatalog, c::SaveCatalogAs, c::MergeCatalog, c::Print, c::Copy,
                     c::AddDisk, c::Statistics, c::SimpleSearch, c::ComplexSearch}});
    {
        MenuFacts f = Loaded();
        f.volumeSelected = true;
        // Selecting a volume adds exactly five commands to the row before: Delete, Update,
        // Renumber, Modify Comment and Volume Contents.
        rows.push_back({"loaded, volume selected",
                        f,
                        {c::NewCatalog, c::SaveCatalog, c::SaveCatalogAs, c::MergeCatalog, c::Print, c::Copy,
                         c::AddDisk, c::DeleteDisk, c::UpdateDisk, c::RenumberDisk, c::ModifyComment,
                         c::VolumeContents, c::Statistics, c::SimpleSearch, c::ComplexSearch}});
    }
    {
        MenuFacts f = Loaded();
        f.hasFileName = false;
        f.modified = true;
        f.volumeSelected = true;
        // Without a file name, Save Catalog and Merge Catalog drop out of the row before, and
        // being modified does not bring them back.
        rows.push_back({"new disks added, unnamed, modified",
                        f,
                        {c::NewCatalog, c::SaveCatalogAs, c::Print, c::Copy, c::AddDisk, c::DeleteDisk,
                         c::UpdateDisk, c::RenumberDisk, c::ModifyComment, c::VolumeContents, c::Statistics,
                         c::SimpleSearch, c::ComplexSearch}});
    }
    {
        MenuFacts f = Loaded();
        f.merged = true;
        f.mergeCount = 2;
        f.volumeSelected = true;
        // A merged catalog can be read but not edited or saved: even with a volume selected, only
        // Volume Contents remains of the five volume commands. Merge File Correlation appears, and
        // a further merge is still allowed at a count of 2.
        rows.push_back({"merged, volume selected",
                        f,
                        {c::NewCatalog, c::MergeCatalog, c::Print, c::Copy, c::VolumeContents, c::Statistics,
                         c::MergeFileCorrelation, c::SimpleSearch, c::ComplexSearch}});
    }
    {
        MenuFacts f = Loaded();
        f.merged = true;
        // At this count no further merge is allowed, while the correlation of those already made
        // stays available.
        f.mergeCount = 25;
        rows.push_back({"merged 25 times",
                        f,
                        {c::NewCatalog, c::Print, c::Copy, c::Statistics, c::MergeFileCorrelation,
                         c::SimpleSearch, c::ComplexSearch}});
    }
    {
        MenuFacts f = Loaded();
        f.busy = true; // a merge running: nothing that changes or replaces the catalog
        f.volumeSelected = true;
        // Commands that only read the catalog survive while busy. Open Catalog goes too, which the
        // test works out from the busy fact instead of this set.
        rows.push_back(
            {"load running",
             f,
             {c::Print, c::Copy, c::VolumeContents, c::Statistics, c::SimpleSearch, c::ComplexSearch}});
    }
    {
        MenuFacts f = Loaded();
        f.busy = true; // a search pass running: a file of a disk window may not be processed
        f.activeKind = WindowKind::Disk;
        f.fileSelected = true;
        f.archiveSelected = true;
        // Process File is missing though a file is selected, because busy wins over the selection;
        // Archive Internals only reads and stays. Volume Contents is listed without a selected
        // volume because in a list window it keeps its earlier state, which counts as enabled when
        // the caller passes none.
        rows.push_back({"search running, disk window active",
                        f,
                        {c::Print, c::Copy, c::ArchiveInternals, c::VolumeContents, c::Statistics,
                         c::SimpleSearch, c::ComplexSearch}});
    }
    {
        MenuFacts f = Loaded();
        f.volumeSelected = true;
        f.activeKind = WindowKind::Disk;
        // The volume commands follow the volume selection even when a disk window is active.
        // Process File and Archive Internals wait for a selection in that window.
        rows.push_back({"disk window, nothing selected there",
                        f,
                        {c::NewCatalog, c::SaveCatalog, c::SaveCatalogAs, c::MergeCatalog, c::Print, c::Copy,
                         c::AddDisk, c::DeleteDisk, c::UpdateDisk, c::RenumberDisk, c::ModifyComment,
                         c::VolumeContents, c::Statistics, c::SimpleSearch, c::ComplexSearch}});
    }
    {
        MenuFacts f = Loaded();
        f.activeKind = WindowKind::Search;
        f.fileSelected = true;
        f.archiveSelected = true;
        // With nothing running, the selected file enables Process File, unlike in the busy row
        // above. No volume is selected, so the commands that edit one are off.
        rows.push_back({"search window, archive selected",
                        f,
                        {c::NewCatalog, c::SaveCatalog, c::SaveCatalogAs, c::MergeCatalog, c::Print, c::Copy,
                         c::AddDisk, c::ProcessFile, c::ArchiveInternals, c::VolumeContents, c::Statistics,
                         c::SimpleSearch, c::ComplexSearch}});
    }
    {
        MenuFacts f = Loaded();
        f.fileSelected = true; // left over from a disk window: the catalog window is active now
        f.archiveSelected = true;
        // The set equals that of "loaded, nothing selected": file and archive selections count
        // only while a disk or search window is active.
        rows.push_back({"catalog window after a disk window",
                        f,
                        {c::NewCatalog, c::SaveCatalog, c::SaveCatalogAs, c::MergeCatalog, c::Print, c::Copy,
                         c::AddDisk, c::Statistics, c::SimpleSearch, c::ComplexSearch}});
    }
    return rows;
}

TEST(MenuRules, EnabledCommandsForEachState) {
    for (const Row& row : Table()) {
        std::set<int> expected = row.enabled;
        expected.insert(kAlways.begin(), kAlways.end());
        // Open Catalog depends on this one fact, so it is added here and left out of the rows.
        if (!row.facts.busy) expected.insert(c::OpenCatalog);
        // Every ruled command is checked in every row, so one that is wrongly enabled fails just
        // like one that is wrongly disabled.
        for (int id : kRuledCommands)
            EXPECT_EQ(CommandEnabled(id, row.facts), expected.count(id) == 1)
                << row.name << ": command " << id;
    }
}

TEST(MenuRules, VolumeContentsAndStatisticsKeepTheirStateInListWindows) {
    for (WindowKind kind : {WindowKind::Disk, WindowKind::Search}) {
        MenuFacts f = Loaded();
        f.activeKind = kind;
        f.volumeSelected = true;
        for (bool before : {false, true}) {
            // The third argument is the state the item had before. In a list window it alone
            // decides, even though the facts here would enable both commands.
            EXPECT_EQ(CommandEnabled(c::VolumeContents, f, before), before);
            EXPECT_EQ(CommandEnabled(c::Statistics, f, before), before);
        }
    }
    // In the catalog window the state before does not matter.
    MenuFacts f = Empty();
    // Each pair passes the opposite of the expected result as the earlier state, so a rule that
    // merely returned it would fail: an empty catalog disables both despite true, a loaded one
    // with a volume enables both despite false.
    EXPECT_FALSE(CommandEnabled(c::Statistics, f, true));
    EXPECT_FALSE(CommandEnabled(c::VolumeContents, f, true));
    f = Loaded();
    f.volumeSelected = true;
    EXPECT_TRUE(CommandEnabled(c::Statistics, f, false));
    EXPECT_TRUE(CommandEnabled(c::VolumeContents, f, false));
}

TEST(MenuRules, OptionsWindowAndHelpAreAlwaysEnabled) {
    // Empty, busy and merged together are the facts that disable the most commands in the table,
    // yet none of them may touch these items.
    MenuFacts f = Empty();
    f.busy = true;
    f.merged = true;
    for (int id :
         {c::CatalogByLabel, c::StyleDiskComments, c::SearchByDirectory, c::DiskBySize, c::Cascade,
          c::TileOnTop, c::MinimizeAll, c::CloseAllButCatalog, c::HelpIndex, c::HelpUsingHelp, c::About})
        EXPECT_TRUE(CommandEnabled(id, f)) << id;
}

} // namespace
} // namespace shelfmap
