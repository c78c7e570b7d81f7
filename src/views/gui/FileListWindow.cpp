/*
 * Holds the list shared by the windows that show file records, with its filling, drawing, copying
 * and selection. The items are pointers to the catalog's records, so the window registers as an
 * observer and drops a row when it is told to remove its record. Derived windows supply the cells,
 * the order and the copied lines through virtual methods; Fill takes their records, cuts them to
 * the display limit, sorts, measures and enters them. The selection is reported to the host for
 * its menus, after list changes only while the window is the active one.
 */
#include "views/gui/FileListWindow.h"

#include "catalog/RecordNames.h"
#include "common/CommandIds.h"
#include "common/Cursor.h"
#include "common/ListingLine.h"
#include "common/Messages.h"
#include "common/Texts.h"
#include "common/gui/DisplayText.h"
#include "common/gui/Resources.h"
#include "common/gui/RowCellPainter.h"
#include "views/gui/WindowResources.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QSignalBlocker>

#include <algorithm>

namespace shelfmap {
namespace {} // namespace

// The callbacks lead to methods of the derived class, which a virtual call cannot reach while this
// constructor runs. The list therefore stays empty here and is filled later.
FileListWindow::FileListWindow(ViewHost& host, WindowKind kind, const QString& iconName)
    : ChildWindow(host, kind), host_(host), list_(new OwnerDrawList(this)) {
    setWindowIcon(QIcon(LoadIconPixmap(iconName)));
    setMinimumSize(200, 80);
    // Rows in the fixed-pitch font, tall enough for the 14-pixel bitmaps drawn one pixel down.
    list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    list_->SetRowHeight(std::max(16, QFontMetrics(list_->font()).height() + 2));
    list_->SetCompare([this](OwnerDrawList::ItemData a, OwnerDrawList::ItemData b) {
        return Compare(*static_cast<const FileRecord*>(a), *static_cast<const FileRecord*>(b));
    });
    list_->SetDrawItem([this](QPainter& painter, const QRect& rect, OwnerDrawList::ItemData data,
                              bool selected) {
        return data == nullptr ? 0 : DrawRow(painter, rect, *static_cast<const FileRecord*>(data), selected);
    });
    list_->SetItemText([this](OwnerDrawList::ItemData data) {
        return DisplayText(RowCellsText(Cells(*static_cast<const FileRecord*>(data))));
    });
    // Typing finds a row by the name its name cell shows, not by the whole line.
    list_->SetItemName([this](OwnerDrawList::ItemData data) {
        return DisplayText(ShownText(RecordName(host_.GetCatalog(), *static_cast<const FileRecord*>(data))));
    });
    connect(list_, &OwnerDrawList::ItemDoubleClicked, this,
            [this](int) { host_.SendCommand(command::ProcessFile); });
    connect(list_, &OwnerDrawList::SelectionChanged, this, [this](int) { ReportSelection(); });
    setFocusProxy(list_);
    host_.GetCatalog().AddFileListObserver(this);
}

// Undoes the registration made in the constructor, so that no notice reaches a destroyed window.
// The host and its catalog must still exist at this point.
FileListWindow::~FileListWindow() {
    host_.GetCatalog().RemoveFileListObserver(this);
}

void FileListWindow::resizeEvent(QResizeEvent*) {
    list_->setGeometry(rect());
}

// Replaces the whole content of the list. taken is the number of records the caller found, which
// may be above the number of rows given; it serves for the warning.
void FileListWindow::Fill(const std::vector<const FileRecord*>& rows, size_t taken, bool warnOverLimit) {
    {
        // The inner block ends the busy cursor before the warning can appear.
        BusyCursor busy;
        maxRowWidth_ = 0;
        taken_ = taken;
        list_->SetRedraw(false);
        list_->Clear();
        // The cut comes before the sort: beyond the limit the window shows the first records as
        // collected, not the first in sort order. The widths are then measured over the shown rows
        // alone.
        const size_t shown = std::min(rows.size(), kDisplayLimit);
        std::vector<const FileRecord*> sorted(rows.begin(), rows.begin() + std::ptrdiff_t(shown));
        SortRows(sorted);
        widths_ = RowWidthsFor(host_.GetCatalog(), sorted);
        list_->SetSortedItems(std::vector<OwnerDrawList::ItemData>(sorted.begin(), sorted.end()));
        // The first row is current and selected, so that Enter works at once. The menus follow
        // the selection of the active window only, and a window fills before it is activated.
        if (list_->Count() > 0) {
            // Keeps the list's signal from calling ReportSelection for a window that is not
            // active; the active one reports after the block.
            const QSignalBlocker quiet(list_);
            list_->SetSelected(0);
        }
        list_->SetRedraw(true);
    }
    if (IsActive()) ReportSelection();
    // Exactly kDisplayLimit records give no warning, one more does.
    limitWarningPending_ = warnOverLimit && taken > kDisplayLimit;
    // The warning concerns the window: it is on screen before the warning is. A window filled
    // before it has its sub-window warns once it has one.
    if (SubWindow() != nullptr) ShowPendingLimitWarning();
}

void FileListWindow::ShowPendingLimitWarning() {
    if (!limitWarningPending_) return;
    // Cleared before the message is shown, so that a further call does not show it a second time.
    limitWarningPending_ = false;
    if (SubWindow() != nullptr && !SubWindow()->isVisible()) SubWindow()->show();
    ShowMessage(this, LoadText(TextId::DisplayLimit), LoadText(TextId::WarningCaption), MB_ICONINFORMATION);
}

int FileListWindow::DrawRow(QPainter& painter, const QRect& rect, const FileRecord& record, bool selected) {
    painter.fillRect(rect, SetRowColours(painter, list_->palette(), selected));
    painter.setFont(list_->font());
    const int textY = rect.top() + (rect.height() - QFontMetrics(list_->font()).height()) / 2;
    const int iconY = rect.top() + (rect.height() - 16) / 2;
    // The colour for grey cells is the palette's disabled text, so it follows the desktop's
    // colours.
    const QColor grey = list_->palette().color(QPalette::Disabled, QPalette::WindowText);
    const int width =
        DrawRowCells(painter, Cells(record), rect.left(), textY, iconY, ListBitmap, grey) - rect.left();
    // The horizontal extent follows the widest row ever drawn and never shrinks.
    if (width > maxRowWidth_) {
        list_->SetHorizontalExtent(width + 8);
        // Fill and NamesChanged set this back to 0, so the first row drawn after them sets the
        // extent anew.
        maxRowWidth_ = width;
    }
    return width;
}

void FileListWindow::Copy() {
    if (list_->Count() == 0) return;
    BusyCursor busy;
    std::vector<const FileRecord*> rows;
    rows.reserve(size_t(list_->Count()));
    for (int row = 0; row < list_->Count(); ++row)
        rows.push_back(Record(row));
    // The columns are measured over all rows before the first line is made, so that the copied
    // lines align with each other.
    const FileColumns columns = FileColumnsOf(host_.GetCatalog(), rows);
    std::string text;
    for (const FileRecord* record : rows) {
        text += CopyLine(*record, columns);
        text += "\r\n";
    }
    QGuiApplication::clipboard()->setText(DisplayText(text));
}

void FileListWindow::ArchiveInternals() {
    const FileRecord* record = SelectedRecord();
    // Without a selection, or with a file that is no archive, the command does nothing.
    if (record == nullptr || !IsArchiveKind(record->kind)) return;
    host_.OpenArchiveWindow(*record);
}

void FileListWindow::ProcessFile() {
    const FileRecord* record = SelectedRecord();
    // A busy catalog, missing file operations or no selection each end the command silently.
    if (record == nullptr || host_.GetCatalog().busy || !host_.FileOperationsInstalled()) return;
    host_.OpenFileOperation(*record);
}

void FileListWindow::FileRecordChanged(const FileRecord* record) {
    // Only repaints: the row keeps its place even if the change affects the sort order, and the
    // column widths stay as measured.
    if (list_->FindItem(record) >= 0) list_->viewport()->update();
}

// Sorts and measures the rows already listed, without collecting records again, so rows removed
// earlier stay away. Rows and selection are read before the list is cleared, and the selected
// record is then found again by its pointer.
void FileListWindow::NamesChanged() {
    std::vector<const FileRecord*> rows;
    for (int row = 0; row < list_->Count(); ++row)
        rows.push_back(Record(row));
    const FileRecord* selected = SelectedRecord();
    SortRows(rows);
    widths_ = RowWidthsFor(host_.GetCatalog(), rows);
    maxRowWidth_ = 0;
    list_->SetHorizontalExtent(0);
    list_->SetRedraw(false);
    list_->Clear();
    list_->SetSortedItems(std::vector<OwnerDrawList::ItemData>(rows.begin(), rows.end()));
    if (selected != nullptr) list_->SetSelected(list_->FindItem(selected));
    list_->SetRedraw(true);
}

// The second flag is never set without the first, because an archive is itself a selected file.
void FileListWindow::ReportSelection() {
    const FileRecord* record = SelectedRecord();
    host_.SetFileSelected(record != nullptr);
    host_.SetArchiveSelected(record != nullptr && IsArchiveKind(record->kind));
}

void FileListWindow::RemoveFileRecord(const FileRecord* record) {
    const int row = list_->FindItem(record);
    // A record that this window does not list is no error; the notice is ignored.
    if (row < 0) return;
    list_->RemoveItem(row);
    // The menus follow the selection of the active window only.
    if (IsActive()) ReportSelection();
}

// Each step is tested because a window may not have its sub-window yet, or the sub-window may be
// in no area.
bool FileListWindow::IsActive() const {
    return SubWindow() != nullptr && SubWindow()->mdiArea() != nullptr &&
           SubWindow()->mdiArea()->activeSubWindow() == SubWindow();
}

bool FileListWindow::Answers(int id) const {
    if (id == command::ProcessFile) return host_.FileOperationsInstalled();
    // Print and Statistics are claimed here for the derived windows; OnCommand below returns false
    // for them, so a derived class has to handle them first.
    return id == command::Copy || id == command::ArchiveInternals || id == command::Print ||
           id == command::Statistics;
}

bool FileListWindow::OnCommand(int id) {
    switch (id) {
    case command::Copy:
        Copy();
        return true;
    case command::ArchiveInternals:
        ArchiveInternals();
        return true;
    case command::ProcessFile:
        // Matches Answers, which does not claim the command either while file operations are not
        // installed.
        if (!host_.FileOperationsInstalled()) return false;
        ProcessFile();
        return true;
    default:
        return false;
    }
}

void FileListWindow::OnActivate() {
    // The menus may still show the state of the window that was active before, so the selection is
    // reported even if it has not changed.
    ReportSelection();
    list_->setFocus();
}

} // namespace shelfmap
