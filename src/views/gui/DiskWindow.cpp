/*
 * Supplies what is particular to the list of one volume: which records it holds, their cells,
 * their order and their copied and printed lines. The base class owns the list and does the
 * filling, drawing and copying, calling back into the methods here. The first filling waits until
 * the window has its sub-window; later refreshes only sort again unless the list has become empty.
 * The volume is kept as a number and looked up at each use, so a volume that is gone is met as a
 * null pointer.
 */
#include "views/gui/DiskWindow.h"

#include "common/CommandIds.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "common/gui/DisplayText.h"
#include "common/gui/ResortList.h"
#include "platform/DosDrives.h"
#include "print/ListingPrint.h"
#include "views/DiskLines.h"
#include "views/FileRowCells.h"
#include "views/gui/StatisticsDialogs.h"

#include <QMdiSubWindow>

namespace shelfmap {

DiskWindow::DiskWindow(ViewHost& host, uint16_t volume, const QString& title)
    : FileListWindow(host, WindowKind::Disk, QStringLiteral("minidisk")), volume_(volume),
      shownOrder_(host.DiskOrder()) {
    SetTitle(title);
}

// Once in its sub-window the window shows and fills itself, so that the display limit's warning
// appears over the window it concerns.
void DiskWindow::OnAdded(QMdiSubWindow* window) {
    window->show();
    Refresh();
}

// With rows present only their order is renewed, and no records are collected. An empty list is
// filled from the catalog, which also serves a window whose rows have all been removed.
void DiskWindow::Refresh() {
    if (List().Count() > 0) {
        ResortList(List());
        shownOrder_ = host_.DiskOrder();
        return;
    }
    std::vector<const FileRecord*> rows;
    // Fill decides about the limit warning by this count, not by the number of rows.
    const size_t taken = CollectDiskRecords(host_.GetCatalog(), volume_, kDisplayLimit, rows);
    shownOrder_ = host_.DiskOrder();
    Fill(rows, taken);
}

std::vector<RowCell> DiskWindow::Cells(const FileRecord& record) const {
    return DiskRowCells(host_.GetCatalog(), record, Options().dateOrder, Widths());
}

int DiskWindow::Compare(const FileRecord& a, const FileRecord& b) const {
    return CompareDiskRows(host_.GetCatalog(), a, b, host_.DiskOrder());
}

// Must give the same order as Compare: the base class hands the result to the list as already
// sorted, while the list uses Compare for its own placing.
void DiskWindow::SortRows(std::vector<const FileRecord*>& rows) const {
    SortDiskRows(host_.GetCatalog(), rows, host_.DiskOrder());
}

std::string DiskWindow::CopyLine(const FileRecord& record, const FileColumns& columns) const {
    return DiskCopyLine(host_.GetCatalog(), record, Options().dateOrder, columns);
}

// The rows' lines are made before the job starts: the printer's status dialog lets the program's
// windows work while it prints, and a record deleted meanwhile must not be read by the listing.
void DiskWindow::Print() {
    if (List().Count() == 0) return;
    const VolumeRecord* volume = host_.GetCatalog().FindVolume(volume_);
    // All rows belong to one volume, so its drive is looked up once; it is empty when the volume
    // is not found.
    const std::string drive = volume != nullptr ? FieldText(volume->drive) : std::string();
    std::vector<std::string> rows;
    for (int row = 0; row < List().Count(); ++row)
        rows.push_back(DiskListingRow(host_.GetCatalog(), *Record(row), drive, Options().dateOrder));
    ListingPrint listing;
    listing.documentTitle = LoadText(TextId::DiskListingJob);
    listing.statusTitle = LoadText(TextId::DiskListingStatus);
    listing.headLines = {DiskListingTitleLine(Title().toStdString()), "", DiskListingHeading(), ""};
    listing.rowCount = rows.size();
    listing.rowLine = [&rows](size_t row) { return rows[row]; };
    listing.tailLines = {"", ListingEndLine()};
    if (host_.GetCatalog().longNames) listing.wrapIndent = kDiskListingWrapIndent;
    PrintListing(listing);
}

void DiskWindow::ShowStatistics() {
    statistics_ = ComputeDiskStatistics(host_.GetCatalog(), volume_, Options().dateOrder);
    DiskStatisticsDialog dialog(statistics_, this);
    dialog.exec();
}

void DiskWindow::ProcessFile() {
    // The object needs its name: it lives until the method ends and so spans the dialog, where an
    // unnamed one would be destroyed at once.
    const KeepCurrentPlace keep;
    // A copy, not a reference, since a reference would follow the change it is meant to undo.
    const std::string catalogDrive = Options().catalogDrive;
    FileListWindow::ProcessFile();
    Options().catalogDrive = catalogDrive;
}

bool DiskWindow::Answers(int id) const {
    return id == command::DiskRefresh || FileListWindow::Answers(id);
}

bool DiskWindow::OnCommand(int id) {
    switch (id) {
    case command::DiskRefresh:
        Refresh();
        return true;
    // The base class answers for Print and Statistics but does not carry them out, so they are
    // handled here.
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

void DiskWindow::NamesChanged() {
    FileListWindow::NamesChanged();
    // If the volume is not found, the old title stays.
    if (const VolumeRecord* volume = host_.GetCatalog().FindVolume(volume_))
        SetTitle(DisplayText(host_.GetCatalog().VolumeTitle(*volume)));
}

// A disk sort order chosen while another window had the focus applies when this one gets it back.
void DiskWindow::OnActivate() {
    if (host_.DiskOrder() != shownOrder_ && List().Count() > 0) ResortList(List());
    // Noted even for an empty list, which has nothing to sort and takes the current order when it
    // is filled.
    shownOrder_ = host_.DiskOrder();
    FileListWindow::OnActivate();
}

void DiskWindow::OnDeactivate() {
    shownOrder_ = host_.DiskOrder();
}

} // namespace shelfmap
