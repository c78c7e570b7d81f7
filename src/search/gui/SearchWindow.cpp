#include "search/gui/SearchWindow.h"

#include "common/CommandIds.h"
#include "common/Cursor.h"
#include "common/DelayedProgress.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "common/gui/DisplayText.h"
#include "common/gui/ResortList.h"
#include "print/ListingPrint.h"
#include "search/SearchLines.h"
#include "search/SearchPass.h"
#include "views/DiskLines.h"
#include "views/FileRowCells.h"
#include "views/gui/StatisticsDialogs.h"

#include <QMdiSubWindow>

namespace shelfmap {
namespace {

constexpr int kTitleMax = 59;

std::chrono::milliseconds& ProgressDelay() {
    static std::chrono::milliseconds delay{100};
    return delay;
}

} // namespace

std::chrono::milliseconds SearchWindow::SetProgressDelay(std::chrono::milliseconds delay) {
    const std::chrono::milliseconds previous = ProgressDelay();
    ProgressDelay() = delay;
    return previous;
}

SearchWindow::SearchWindow(ViewHost& host, const QString& title, const SearchCriteria& criteria)
    : FileListWindow(host, WindowKind::Search, QStringLiteral("diskfix")), archiveMode_(false),
      criteria_(criteria), argument_(title) {
    SetTitle(title);
}

SearchWindow::SearchWindow(ViewHost& host, const FileRecord& archive)
    : FileListWindow(host, WindowKind::Search, QStringLiteral("diskfix")), archiveMode_(true),
      archive_(&archive), archiveVolume_(archive.volume), argument_(ArchiveTitle(archive)) {
    SetTitle(argument_);
}

QString SearchWindow::ArchiveTitle(const FileRecord& archive) {
    return DisplayText(LoadText(TextId::ArchiveTitle) + FieldText(archive.name));
}

// The window fills itself before it shows: while the pass runs the progress dialog is what there
// is to see, and an empty window drawn behind it would only cost the pass time.
// A window whose pass ran before it was added (OpenSearchWindow) is not searched again; its
// display limit's warning waits until it is on screen.
void SearchWindow::OnAdded(QMdiSubWindow*) {
    if (!filled_)
        Refresh();
    else
        ShowPendingLimitWarning();
}

void SearchWindow::Refresh() {
    if (filling_) return; // a sort order chosen while the pass runs: the rows come sorted anyway
    if (List().Count() > 0) {
        ResortList(List());
        return;
    }
    SearchFindings findings;
    if (archiveMode_) {
        if (archive_ != nullptr) findings = ArchiveMembers(host_.GetCatalog(), *archive_, kDisplayLimit);
    } else {
        Catalog& catalog = host_.GetCatalog();
        filling_ = true;
        {
            BusyCursor busy;
            CatalogBusy noChanges(catalog);
            const SearchRun run(criteria_);
            DelayedProgress progress(1, ProgressDelay());
            progress.SetTitle(LoadText(TextId::Searching));
            findings = FindRecords(catalog, run, kDisplayLimit, &progress);
        }
        filling_ = false;
    }
    Show(findings, true);
}

void SearchWindow::ShowFindings(const QString& title, const SearchCriteria& criteria,
                                const SearchFindings& findings) {
    criteria_ = criteria;
    argument_ = title;
    SetTitle(title);
    Show(findings, false);
}

void SearchWindow::Show(const SearchFindings& findings, bool warnOverLimit) {
    cancelled_ = findings.cancelled;
    if (cancelled_) {
        argument_ = Title().left(kTitleMax);
        SetTitle(DisplayText(LoadText(TextId::Partial)) + argument_);
    }
    statistics_ = findings.tally.Statistics();
    Fill(findings.rows, size_t(findings.found), warnOverLimit);
    filled_ = true;
}

void SearchWindow::RemoveFileRecord(const FileRecord* record) {
    if (record == archive_) archive_ = nullptr;
    FileListWindow::RemoveFileRecord(record);
}

std::vector<RowCell> SearchWindow::Cells(const FileRecord& record) const {
    return SearchRowCells(host_.GetCatalog(), record, Options().dateOrder, Widths());
}

int SearchWindow::Compare(const FileRecord& a, const FileRecord& b) const {
    return CompareSearchRows(host_.GetCatalog(), a, b, host_.SearchOrder());
}

void SearchWindow::SortRows(std::vector<const FileRecord*>& rows) const {
    SortSearchRows(host_.GetCatalog(), rows, host_.SearchOrder());
}

std::string SearchWindow::CopyLine(const FileRecord& record, const FileColumns& columns) const {
    return SearchCopyLine(host_.GetCatalog(), record, Options().dateOrder, columns);
}

// The rows' lines are made before the job starts: the printer's status dialog lets the program's
// windows work while it prints, and a record deleted meanwhile must not be read by the listing.
void SearchWindow::Print() {
    if (List().Count() == 0) return;
    const Catalog& catalog = host_.GetCatalog();
    std::vector<std::string> rows;
    for (int row = 0; row < List().Count(); ++row)
        rows.push_back(SearchListingRow(catalog, *Record(row), Options().dateOrder));
    ListingPrint listing;
    listing.documentTitle = LoadText(TextId::SearchListingTitle);
    listing.statusTitle = LoadText(TextId::SearchListingStatus);
    listing.headLines = {SearchListingTitleLine(Title().toStdString()), "", SearchListingHeading(), ""};
    listing.rowCount = rows.size();
    listing.rowLine = [&rows](size_t row) { return rows[row]; };
    listing.tailLines = {"", ListingEndLine()};
    if (catalog.longNames) listing.wrapIndent = kSearchListingWrapIndent;
    PrintListing(listing);
}

void SearchWindow::ShowStatistics() {
    SearchStatisticsDialog dialog(statistics_, argument_.toStdString(), this);
    dialog.exec();
}

bool SearchWindow::Answers(int id) const {
    return id == command::SearchRefresh || FileListWindow::Answers(id);
}

bool SearchWindow::OnCommand(int id) {
    switch (id) {
    case command::SearchRefresh:
        Refresh();
        return true;
    case command::Print:
        Print();
        return true;
    case command::Statistics:
        ShowStatistics();
        return true;
    default:
        return FileListWindow::OnCommand(id);
    }
}

} // namespace shelfmap
