#pragma once
// The disk window: the catalogued files of one volume (files, archives and archive members; the
// directories show only in the paths), at most kDisplayLimit rows, sorted by the disk sort order.
// Its title is the volume's title; the frame finds it again by the volume's number. While it holds the focus
// it answers DiskRefresh (fill an empty list, else re-sort), Statistics, Copy, Print and Archive Internals.

#include "catalog/StatisticsFigures.h"
#include "views/gui/FileListWindow.h"

namespace shelfmap {

class DiskWindow : public FileListWindow {
    Q_OBJECT
public:
    DiskWindow(ViewHost& host, uint16_t volume, const QString& title);

    uint16_t Volume() const { return volume_; }
    bool ShowsVolume(uint16_t volume) const override { return volume == volume_; }
    // DiskRefresh: fills an empty list with the volume's records, re-sorts a filled one.
    void Refresh();
    // Print: the disk listing on the default printer, rows in the list's order.
    void Print();
    // Statistics: the volume's figures in the Disk Statistics dialog.
    void ShowStatistics();
    const DiskStatistics& LastStatistics() const { return statistics_; }

    // Process File, with the current drive, its directory and the drive Add Disk offers put back
    // afterwards: choosing a target or a drive in the dialog moves them.
    void ProcessFile() override;

    bool Answers(int command) const override;
    bool OnCommand(int command) override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnAdded(QMdiSubWindow* window) override;
    // The title follows too: with long names it names where the volume was read from.
    void NamesChanged() override;

protected:
    std::vector<RowCell> Cells(const FileRecord& record) const override;
    int Compare(const FileRecord& a, const FileRecord& b) const override;
    std::string CopyLine(const FileRecord& record, const FileColumns& columns) const override;
    void SortRows(std::vector<const FileRecord*>& rows) const override;

private:
    uint16_t volume_;
    DiskSortOrder shownOrder_;
    DiskStatistics statistics_;
};

} // namespace shelfmap
