#pragma once
// The catalog window: the one MDI child that lists the volumes of the catalog, one owner-drawn
// row per volume, sorted by the current catalog sort order and drawn in the current display
// style. It is created with the frame and never closes. While it holds the focus it answers
// CatalogRefresh (rebuild), Copy, Print and Statistics; a double-click on a row asks the frame
// for the volume's contents.

#include "catalog/StatisticsFigures.h"
#include "common/gui/ChildWindow.h"
#include "common/gui/OwnerDrawList.h"
#include "views/CatalogLines.h"
#include "views/gui/ViewHost.h"

namespace shelfmap {

struct VolumeRecord;

class CatalogWindow : public ChildWindow {
    Q_OBJECT
public:
    explicit CatalogWindow(ViewHost& host);

    OwnerDrawList& List() const { return *list_; }
    // Rebuild (CatalogRefresh): every volume of the catalog, placed by the comparison.
    void Rebuild();
    // Adds the row of a volume just catalogued, where the comparison places it.
    void AddVolumeRow(const VolumeRecord* volume);
    // Drops every row without redrawing (the catalog is about to be emptied or replaced).
    void ForgetRows();
    const VolumeRecord* SelectedVolume() const;
    // The row's cells as text, for tests and accessibility.
    QString RowText(int row) const;
    int MaxRowWidth() const { return maxRowWidth_; }
    // Copy: the rows as text lines, each ending in CR LF, on the clipboard.
    void Copy();
    // Print: the catalog listing on the default printer, rows in the list's order.
    void Print();
    // Statistics: the figures of the catalog in the Catalog Statistics dialog.
    void ShowStatistics();
    const CatalogStatistics& LastStatistics() const { return statistics_; }

    bool Answers(int command) const override;
    bool OnCommand(int command) override;
    // The rows placed and measured again, the selection and the active window kept.
    void NamesChanged() override;
    void OnActivate() override;
    void OnDeactivate() override;
    bool CanClose() override { return false; }
    void OnAdded(QMdiSubWindow* window) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int DrawRow(QPainter& painter, const QRect& rect, const VolumeRecord& volume, bool selected);
    void HideCloseCommand();

    ViewHost& host_;
    OwnerDrawList* list_;
    int maxRowWidth_ = 0;
    CatalogSortOrder shownOrder_;
    DisplayStyle shownStyle_;
    CatalogStatistics statistics_;
};

} // namespace shelfmap
