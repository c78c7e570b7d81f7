#pragma once
// The search window: the records of the catalog that one search found (search mode), or the
// members of one archive (archive mode), at most kDisplayLimit rows sorted by the search sort
// order. It fills itself once, when it is added to the frame: the search runs as one pass under
// the progress dialog and can be cancelled, which marks the title "!! Partial !!". While it holds
// the focus it answers SearchRefresh (re-sort), Statistics, Copy, Print and Archive Internals.
// The progress dialog of the pass shows only when the pass runs longer than a moment (100 ms):
// most searches of even a large catalog end before that.
//
// While the pass runs, events are let through between records (the progress dialog's Cancel, the
// other windows): the catalog is marked busy meanwhile, which refuses every command that deletes
// or replaces records, so the pass never reads a freed record; the window itself refuses to close
// until its pass has ended.
//
// A search answers for the whole catalog (its statistics count every volume), so a search window
// counts as showing every volume and closes when any volume is deleted or renumbered; an archive
// window shows the members of one archive and closes with its volume only.

#include "catalog/StatisticsFigures.h"
#include "search/SearchCriteria.h"
#include "views/gui/FileListWindow.h"

#include <chrono>

namespace shelfmap {

struct SearchFindings;

class SearchWindow : public FileListWindow {
    Q_OBJECT
public:
    // Search mode: lists what the criteria find; keeps its own copy of them.
    SearchWindow(ViewHost& host, const QString& title, const SearchCriteria& criteria);
    // Archive mode: lists the archive's members, titled "ARCHIVE: " and its name.
    SearchWindow(ViewHost& host, const FileRecord& archive);

    static QString ArchiveTitle(const FileRecord& archive);
    // How long a pass runs before its progress dialog shows; answers the previous value (tests
    // that script the dialog set 0).
    static std::chrono::milliseconds SetProgressDelay(std::chrono::milliseconds delay);

    bool InArchiveMode() const { return archiveMode_; }
    // The archive an archive window lists; nullptr in search mode and once the record is deleted.
    const FileRecord* Archive() const { return archive_; }
    const SearchCriteria& Criteria() const { return criteria_; }
    // SearchRefresh: fills an empty list (search or archive members), re-sorts a filled one.
    void Refresh();
    // Search mode: shows what a pass of the criteria found instead of the rows listed so far, under
    // a new title, as a filling does but without the display limit's warning. The quick search
    // field keeps one window so and refills it at every keystroke; its title tells how many rows
    // of how many found it shows.
    void ShowFindings(const QString& title, const SearchCriteria& criteria, const SearchFindings& findings);
    bool Filling() const { return filling_; }
    bool Cancelled() const { return cancelled_; }
    // The title the window was made with (after a cancel: at most 59 characters of it), which the
    // statistics dialog shows as the search argument.
    const QString& SearchArgument() const { return argument_; }
    const SearchStatistics& Statistics() const { return statistics_; }
    // Print: the search listing on the default printer, rows in the list's order.
    void Print();
    // Statistics: the figures computed when the window was filled, in Search Statistics.
    void ShowStatistics();

    void RemoveFileRecord(const FileRecord* record) override;
    bool Answers(int command) const override;
    bool OnCommand(int command) override;
    bool CanClose() override { return !filling_; }
    bool ShowsVolume(uint16_t volume) const override { return !archiveMode_ || volume == archiveVolume_; }
    void OnAdded(QMdiSubWindow* window) override;

protected:
    std::vector<RowCell> Cells(const FileRecord& record) const override;
    int Compare(const FileRecord& a, const FileRecord& b) const override;
    std::string CopyLine(const FileRecord& record, const FileColumns& columns) const override;
    void SortRows(std::vector<const FileRecord*>& rows) const override;

private:
    void Show(const SearchFindings& findings, bool warnOverLimit);

    bool archiveMode_;
    SearchCriteria criteria_;
    const FileRecord* archive_ = nullptr;
    uint16_t archiveVolume_ = 0;
    QString argument_;
    SearchStatistics statistics_;
    bool filling_ = false;
    bool filled_ = false;
    bool cancelled_ = false;
};

} // namespace shelfmap
