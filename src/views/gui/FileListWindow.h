#pragma once
// What the disk and search windows share: an owner-drawn list of file records over the whole
// window, sorted by the window's comparison, its rows drawn from cells with a horizontal extent
// that only grows, the selection facts the menus are enabled by, Copy, Archive Internals, and
// the removal of rows whose records the catalog deletes.
//
// The windows hold plain pointers to records; the catalog tells every window (FileListObserver)
// before it frees a record, so no row ever outlives its record.

#include "catalog/Catalog.h"
#include "catalog/FileColumns.h"
#include "common/RowCells.h"
#include "common/gui/ChildWindow.h"
#include "common/gui/OwnerDrawList.h"
#include "views/FileRowCells.h"
#include "views/gui/ViewHost.h"

#include <string>
#include <vector>

namespace shelfmap {

class FileListWindow : public ChildWindow, public FileListObserver {
    Q_OBJECT
public:
    FileListWindow(ViewHost& host, WindowKind kind, const QString& iconName);
    ~FileListWindow() override;

    OwnerDrawList& List() const { return *list_; }
    const FileRecord* Record(int row) const { return static_cast<const FileRecord*>(list_->Item(row)); }
    const FileRecord* SelectedRecord() const { return Record(list_->Selected()); }
    // The row's cells as text, for tests and accessibility.
    QString RowText(int row) const { return list_->ItemTextAt(row); }
    int MaxRowWidth() const { return maxRowWidth_; }
    // How many records the last filling took, shown or not.
    size_t RecordsTaken() const { return taken_; }

    // Copy: one line per row in the list's order, each ending in CR LF, on the clipboard.
    void Copy();
    // Archive Internals: the archive window of the selected row when it is an archive.
    void ArchiveInternals();
    // Process File: the file operation dialog for the selected row; nothing while a search pass
    // walks the catalog (the dialog may delete records).
    virtual void ProcessFile();

    void RemoveFileRecord(const FileRecord* record) override;
    void FileRecordChanged(const FileRecord* record) override;
    bool Answers(int command) const override;
    bool OnCommand(int command) override;
    void OnActivate() override;
    // Long Names was switched: the rows are placed and measured again and redrawn.
    void NamesChanged() override;

protected:
    // The row's cells, its comparison and its Copy line, by the kind of window.
    virtual std::vector<RowCell> Cells(const FileRecord& record) const = 0;
    virtual int Compare(const FileRecord& a, const FileRecord& b) const = 0;
    // The Copy line of a row padded to the columns of all the rows copied.
    virtual std::string CopyLine(const FileRecord& record, const FileColumns& columns) const = 0;
    // Puts rows in the comparison's order, rows it calls equal keeping theirs.
    virtual void SortRows(std::vector<const FileRecord*>& rows) const = 0;

    // Replaces the rows by the first kDisplayLimit of rows (placed by the comparison), with
    // redrawing off meanwhile; taken is how many records were found in all. Shows the display
    // limit's warning when taken is over the limit, unless told not to (a window refilled at every
    // keystroke says it in its title instead).
    void Fill(const std::vector<const FileRecord*>& rows, size_t taken, bool warnOverLimit = true);
    // The display limit's warning of a Fill made before the window had its sub-window.
    void ShowPendingLimitWarning();
    // The widths of the name and label columns, wide enough for every row's shown texts.
    FileRowWidths Widths() const { return widths_; }
    void ReportSelection();
    // Whether the window is the frame's active MDI child.
    bool IsActive() const;

    void resizeEvent(QResizeEvent* event) override;

    ViewHost& host_;

private:
    int DrawRow(QPainter& painter, const QRect& rect, const FileRecord& record, bool selected);

    OwnerDrawList* list_;
    int maxRowWidth_ = 0;
    size_t taken_ = 0;
    bool limitWarningPending_ = false;
    FileRowWidths widths_;
};

} // namespace shelfmap
