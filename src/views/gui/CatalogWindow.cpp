/*
 * Shows the catalog's volumes in an owner-drawn list whose items are pointers to the catalog's own
 * records. The list's callbacks turn such a pointer back into a volume and ask the host for the
 * current order, style and catalog each time, so no copy of them has to be kept up to date for
 * drawing. The rows must be dropped before the records they point to go away. The order and style
 * noted when the window loses the focus are compared when it returns, and a difference rebuilds
 * the list. Copy and Print walk the list itself and so follow its order.
 */
#include "views/gui/CatalogWindow.h"

#include "catalog/Catalog.h"
#include "catalog/gui/CatalogCommands.h"
#include "common/CommandIds.h"
#include "common/Cursor.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "common/gui/DisplayText.h"
#include "common/gui/Resources.h"
#include "common/gui/RowCellPainter.h"
#include "print/ListingPrint.h"
#include "views/CatalogListing.h"
#include "views/CatalogRowCells.h"
#include "views/gui/StatisticsDialogs.h"
#include "views/gui/WindowResources.h"

#include <QAction>
#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>

#include <algorithm>

namespace shelfmap {

// The list is created as a child widget, so Qt deletes it together with the window.
CatalogWindow::CatalogWindow(ViewHost& host)
    : ChildWindow(host, WindowKind::Catalog), host_(host), list_(new OwnerDrawList(this)),
      shownOrder_(host.CatalogOrder()), shownStyle_(host.Style()) {
    SetTitle(CatalogCommands::NewCatalogTitle());
    setWindowIcon(QIcon(LoadIconPixmap(QStringLiteral("diskcat"))));
    setMinimumSize(200, 80);

    // Rows in the fixed-pitch font, tall enough for the 14-pixel bitmaps drawn one pixel down.
    list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The font must be set before it is measured here. A font 13 pixels high gives rows of 16, one
    // of 18 gives rows of 20.
    list_->SetRowHeight(std::max(16, QFontMetrics(list_->font()).height() + 2));
    // The order is read at each comparison, so a newly chosen one affects rows placed from then
    // on; rows already in the list stay where they are until a rebuild.
    list_->SetCompare([&host](OwnerDrawList::ItemData a, OwnerDrawList::ItemData b) {
        return CompareCatalogRows(host.GetCatalog(), *static_cast<const VolumeRecord*>(a),
                                  *static_cast<const VolumeRecord*>(b), host.CatalogOrder());
    });
    list_->SetDrawItem([this](QPainter& painter, const QRect& rect, OwnerDrawList::ItemData data,
                              bool selected) {
        return data == nullptr ? 0
                               : DrawRow(painter, rect, *static_cast<const VolumeRecord*>(data), selected);
    });
    // The text comes from the same cells, style and widths that DrawRow uses, so it reads as the
    // row looks.
    list_->SetItemText([this](OwnerDrawList::ItemData data) {
        const auto& volume = *static_cast<const VolumeRecord*>(data);
        const Catalog& catalog = host_.GetCatalog();
        return DisplayText(RowCellsText(CatalogRowCells(catalog, volume, host_.Style(), Options().dateOrder,
                                                        CatalogColumnWidthsFor(catalog))));
    });
    // The row number is not passed on; the command carries only its id.
    connect(list_, &OwnerDrawList::ItemDoubleClicked, this,
            [this](int) { host_.SendCommand(command::VolumeContents); });
    setFocusProxy(list_);
}

// The window has no Close command: Qt's sub-window draws its close button exactly when it has a
// system menu, so the window goes without both (minimise and maximise stay); should a system
// menu ever be shown, Close is taken out of it whenever it opens.
void CatalogWindow::OnAdded(QMdiSubWindow* window) {
    window->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowMinMaxButtonsHint);
    if (QMenu* menu = window->systemMenu()) {
        connect(menu, &QMenu::aboutToShow, this, &CatalogWindow::HideCloseCommand);
        HideCloseCommand();
    }
}

void CatalogWindow::HideCloseCommand() {
    QMdiSubWindow* window = SubWindow();
    if (window == nullptr || window->systemMenu() == nullptr) return;
    // Either sign is enough to recognise the command: the standard shortcut or the text without
    // its mnemonic mark, "&Close" becoming "Close". The mark is removed from a copy of the text,
    // so the menu itself is unchanged.
    for (QAction* action : window->systemMenu()->actions())
        if (action->shortcut() == QKeySequence(QKeySequence::Close) ||
            action->text().remove('&') == QLatin1String("Close"))
            action->setVisible(false);
}

void CatalogWindow::resizeEvent(QResizeEvent*) {
    list_->setGeometry(rect());
}

// Clears the list and enters every volume again, with redrawing off until all rows are placed.
// This also answers the catalog's listOutOfDate mark. The selection is not carried over, unlike in
// NamesChanged.
void CatalogWindow::Rebuild() {
    Catalog& catalog = host_.GetCatalog();
    list_->SetRedraw(false);
    list_->Clear();
    std::vector<OwnerDrawList::ItemData> rows;
    // The loop variable must stay a reference: the address stored is that of the catalog's record,
    // and the address of a copy would be dead after the step.
    for (const VolumeRecord& volume : catalog.Volumes())
        rows.push_back(&volume);
    list_->AddItems(rows);
    catalog.listOutOfDate = false;
    list_->SetRedraw(true);
    list_->setFocus();
}

void CatalogWindow::NamesChanged() {
    // Taken before the list is cleared. The records themselves stay, so the same pointer finds the
    // row again wherever the new names have placed it.
    const VolumeRecord* selected = SelectedVolume();
    std::vector<OwnerDrawList::ItemData> rows;
    for (const VolumeRecord& volume : host_.GetCatalog().Volumes())
        rows.push_back(&volume);
    // DrawRow only ever widens the extent, so it has to start from 0 again for shorter names to
    // narrow it.
    maxRowWidth_ = 0;
    list_->SetHorizontalExtent(0);
    list_->SetRedraw(false);
    list_->Clear();
    list_->AddItems(rows);
    if (selected != nullptr) list_->SetSelected(list_->FindItem(selected));
    list_->SetRedraw(true);
}

void CatalogWindow::AddVolumeRow(const VolumeRecord* volume) {
    list_->AddItem(volume);
}

void CatalogWindow::ForgetRows() {
    list_->Clear();
}

const VolumeRecord* CatalogWindow::SelectedVolume() const {
    return static_cast<const VolumeRecord*>(list_->Item(list_->Selected()));
}

QString CatalogWindow::RowText(int row) const {
    return list_->ItemTextAt(row);
}

// Paints one row and returns its width in pixels, counted from the row's left edge. The cells are
// made anew at each painting, so a changed style or date order shows at the next repaint.
int CatalogWindow::DrawRow(QPainter& painter, const QRect& rect, const VolumeRecord& volume, bool selected) {
    painter.fillRect(rect, SetRowColours(painter, list_->palette(), selected));
    painter.setFont(list_->font());
    // Text and icons are centred separately. In a row of 20 with a font of 18 the text starts 1
    // pixel down and the 16-pixel icon box 2 pixels down.
    const int textY = rect.top() + (rect.height() - QFontMetrics(list_->font()).height()) / 2;
    const int iconY = rect.top() + (rect.height() - 16) / 2;
    // Every row takes the label width of the longest label, so that the columns behind line up.
    const Catalog& catalog = host_.GetCatalog();
    const std::vector<RowCell> cells =
        CatalogRowCells(catalog, volume, host_.Style(), Options().dateOrder, CatalogColumnWidthsFor(catalog));
    const int width = DrawRowCells(painter, cells, rect.left(), textY, iconY, ListBitmap) - rect.left();
    // The horizontal extent follows the widest row ever drawn and never shrinks.
    if (width > maxRowWidth_) {
        // A row 300 pixels wide sets the extent to 308; a later one of 250 leaves it there.
        list_->SetHorizontalExtent(width + 8);
        maxRowWidth_ = width;
    }
    return width;
}

void CatalogWindow::Copy() {
    // An empty list leaves the clipboard as it was.
    if (list_->Count() == 0) return;
    BusyCursor busy;
    const Catalog& catalog = host_.GetCatalog();
    QString text;
    for (int row = 0; row < list_->Count(); ++row) {
        const auto& volume = *static_cast<const VolumeRecord*>(list_->Item(row));
        text += DisplayText(CatalogCopyLine(catalog, volume, host_.Style(), Options().dateOrder));
        text += QLatin1String("\r\n");
    }
    QGuiApplication::clipboard()->setText(text);
}

// The rows' lines are made before the job starts: the printer's status dialog lets the program's
// windows work while it prints, and a command that empties or replaces the catalog meanwhile
// must not leave the listing reading records that are gone.
void CatalogWindow::Print() {
    if (list_->Count() == 0) return;
    const Catalog& catalog = host_.GetCatalog();
    // Style and widths are read once, so that the heading and all rows of the listing share the
    // same columns.
    const DisplayStyle style = host_.Style();
    const CatalogColumnWidths widths = CatalogColumnWidthsFor(catalog);
    std::vector<std::string> rows;
    for (int row = 0; row < list_->Count(); ++row)
        rows.push_back(CatalogListingRow(catalog, *static_cast<const VolumeRecord*>(list_->Item(row)), style,
                                         Options().dateOrder, widths));
    ListingPrint listing;
    listing.documentTitle = LoadText(TextId::CatalogListingTitle);
    listing.statusTitle = LoadText(TextId::CatalogListingStatus);
    listing.headLines = {CatalogListingTitleLine(Title().toStdString()), "",
                         CatalogListingHeading(style, widths), ""};
    listing.rowCount = rows.size();
    // The function refers to the local vector, which therefore has to live until the listing has
    // been printed.
    listing.rowLine = [&rows](size_t row) { return rows[row]; };
    listing.tailLines = {"", CatalogListingEnd()};
    if (catalog.longNames) listing.wrapIndent = kCatalogListingWrapIndent;
    PrintListing(listing);
}

void CatalogWindow::ShowStatistics() {
    // The figures are kept in the member, so LastStatistics can still return them after the dialog
    // has closed.
    statistics_ = ComputeCatalogStatistics(host_.GetCatalog());
    CatalogStatisticsDialog dialog(statistics_, this);
    dialog.exec();
}

// These are the ids that OnCommand handles; a command added to one must be added to the other.
bool CatalogWindow::Answers(int id) const {
    return id == command::CatalogRefresh || id == command::Copy || id == command::Print ||
           id == command::Statistics;
}

bool CatalogWindow::OnCommand(int id) {
    switch (id) {
    case command::CatalogRefresh:
        Rebuild();
        return true;
    case command::Copy:
        Copy();
        return true;
    case command::Print:
        Print();
        return true;
    case command::Statistics:
        ShowStatistics();
        return true;
    default:
        return false;
    }
}

// Changes made while another window was active are picked up here. Without a difference the list
// is kept, and with it the selection and the scroll position.
void CatalogWindow::OnActivate() {
    if (host_.CatalogOrder() != shownOrder_ || host_.GetCatalog().listOutOfDate ||
        host_.Style() != shownStyle_)
        Rebuild();
    list_->setFocus();
}

void CatalogWindow::OnDeactivate() {
    shownOrder_ = host_.CatalogOrder();
    shownStyle_ = host_.Style();
}

} // namespace shelfmap
