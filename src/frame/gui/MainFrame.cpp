// The frame: menu, command routing, enabling rules and the accelerator keys. The window group
// commands are in FrameWindows.cpp, start, help, About and the end of the program in
// FrameLifecycle.cpp.
#include "frame/gui/MainFrame.h"

#include "frame/gui/AreaFiller.h"
#include "frame/gui/FrameStatusBar.h"

#include "common/CommandIds.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "common/gui/ChildWindow.h"
#include "common/gui/DisplayText.h"
#include "common/gui/ProgressDialog.h"
#include "common/gui/Resources.h"
#include "common/gui/ScreenFit.h"
#include "frame/Accelerators.h"
#include "frame/MainMenu.h"
#include "frame/gui/AcceleratorKeys.h"
#include "print/gui/QtPrinterDrivers.h"
#include "search/gui/QuickSearchField.h"
#include "views/gui/CatalogWindow.h"
#include "views/gui/WindowResources.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolBar>

namespace shelfmap {

MainFrame::MainFrame() {
    InitWindowResources();
    setWindowTitle(QStringLiteral("Shelfmap"));
    setWindowIcon(QIcon(LoadIconPixmap(QStringLiteral("diskcat"))));
    area_ = new QMdiArea(this);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(area_);
    filler_ = new AreaFiller(*area_);
    // The frame starts at three quarters of its screen; the window manager places it.
    ResizeWithinScreen(*this, WindowRoom(*this).size() * 3 / 4);
    endProgram_ = [](int code) { QCoreApplication::exit(code); };
    // Loads, merges and searches show their progress over the frame.
    progress_ = std::make_unique<ProgressDialogFactory>(this);
    SetProgressFactory(progress_.get());

    BuildMenu();
    InstallFrameCommands();
    connect(area_, &QMdiArea::subWindowActivated, this, &MainFrame::OnSubWindowActivated);
    InstallMdiKeyboard();

    // The catalog window, titled "New Catalog", starts the program with an empty catalog.
    catalogWindow_ = new CatalogWindow(*this);
    AddChild(catalogWindow_);
    EmptyCatalog();
    display_ = DisplayOptions{}; // Disk Number, File Name, File Name, Disk Data
    catalog_.longNames = Options().longNames;
    UpdateCheckMarks();
    status_ = new FrameStatusBar(*this, *area_, catalog_, *catalogWindow_);
    AddQuickSearch();

    // Accelerators are looked at before the focused widget sees a key (see eventFilter).
    qApp->installEventFilter(this);
    WatchWinIni();
}

MainFrame::~MainFrame() {
    ending_ = true;
    qApp->removeEventFilter(this);
    delete quickSearch_; // a pass it runs holds the catalog busy
    quickSearch_ = nullptr;
    SetProgressFactory(nullptr);
    delete status_; // it watches the windows' lists, which go now
    status_ = nullptr;
    // The windows hold references into the catalog: they go before it does.
    delete area_;
    area_ = nullptr;
    catalogWindow_ = nullptr;
}

// The quick search field on a bar of its own above the windows, which stays where it is: a
// label, and the field as wide as a long name is likely to be.
void MainFrame::AddQuickSearch() {
    QToolBar* bar = addToolBar(DisplayText(LoadText(TextId::QuickSearchLabel)));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->toggleViewAction()->setVisible(false);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    auto* label = new QLabel(DisplayText(LoadText(TextId::QuickSearchLabel)), bar);
    label->setContentsMargins(fontMetrics().averageCharWidth(), 0, fontMetrics().averageCharWidth(), 0);
    bar->addWidget(label);
    quickSearch_ = new QuickSearchField(*this, bar);
    quickSearch_->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
    quickSearch_->setMaximumWidth(fontMetrics().averageCharWidth() * 60);
    bar->addWidget(quickSearch_);
}

bool MainFrame::KeepsKeyboard(const QWidget* widget) const {
    return widget != nullptr && widget == quickSearch_;
}

// --- menu ----------------------------------------------------------------------------------------

void MainFrame::BuildMenu() {
    const std::vector<MenuEntry>& bar = MainMenu();
    for (size_t i = 0; i < bar.size(); ++i) {
        const MenuEntry& popup = bar[i];
        QMenu* menu = menuBar()->addMenu(QString::fromStdString(popup.text));
        AddEntries(menu, popup.entries);
        popups_.emplace_back(menu, &popup);
        if (int(i) == kWindowMenuPosition) {
            windowMenu_ = menu;
            connect(menu, &QMenu::aboutToShow, this, &MainFrame::UpdateWindowList);
        } else {
            // The popup is identified by its content, not by its position in the menu bar.
            connect(menu, &QMenu::aboutToShow, this, [this, &popup] { UpdatePopup(popup); });
        }
    }
}

void MainFrame::AddEntries(QMenu* menu, const std::vector<MenuEntry>& entries) {
    QActionGroup* group = nullptr;
    for (const MenuEntry& entry : entries) {
        switch (entry.kind) {
        case MenuEntry::Kind::Separator:
            menu->addSeparator();
            break;
        case MenuEntry::Kind::Popup:
            AddEntries(menu->addMenu(QString::fromStdString(entry.text)), entry.entries);
            break;
        case MenuEntry::Kind::Item: {
            QString text = QString::fromStdString(entry.Label());
            if (!entry.AcceleratorText().empty())
                text += QLatin1Char('\t') + QString::fromStdString(entry.AcceleratorText());
            QAction* action = menu->addAction(text);
            const int id = entry.id;
            action->setData(id);
            actions_[id] = action;
            if (OptionChoiceOf(id)) {
                if (group == nullptr) group = new QActionGroup(menu);
                action->setCheckable(true);
                group->addAction(action);
            }
            if (id == command::LongNames) action->setCheckable(true);
            connect(action, &QAction::triggered, this, [this, id] { SendCommand(id); });
            break;
        }
        }
    }
}

QAction* MainFrame::ActionOf(int command) const {
    const auto it = actions_.find(command);
    return it == actions_.end() ? nullptr : it->second;
}

void MainFrame::UpdatePopup(const MenuEntry& popup) {
    for (const MenuEntry& entry : popup.entries)
        if (entry.kind == MenuEntry::Kind::Item) IsCommandEnabled(entry.id);
}

void MainFrame::UpdateCheckMarks() {
    for (OptionGroup group :
         {OptionGroup::CatalogOrder, OptionGroup::DiskOrder, OptionGroup::SearchOrder, OptionGroup::Style}) {
        const int checked = CheckedCommand(display_, group);
        for (int id : OptionGroupCommands(group))
            if (QAction* action = ActionOf(id)) action->setChecked(id == checked);
    }
    if (QAction* action = ActionOf(command::LongNames)) action->setChecked(catalog_.longNames);
}

// The list of open MDI children below the Window popup's own items, as the system's MDI frame
// appends it: numbered, the active child checked, the first nine and then "More Windows...".
void MainFrame::UpdateWindowList() {
    for (QAction* action : windowListActions_) {
        windowMenu_->removeAction(action);
        action->deleteLater();
    }
    windowListActions_.clear();
    const QList<QMdiSubWindow*> windows = area_->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty()) return;
    windowListActions_.push_back(windowMenu_->addSeparator());
    constexpr int kListed = 9;
    for (int i = 0; i < windows.size() && i < kListed; ++i) {
        QMdiSubWindow* window = windows[i];
        QString title = window->windowTitle();
        title.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction* action = windowMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(title));
        action->setCheckable(true);
        action->setChecked(window == area_->activeSubWindow());
        connect(action, &QAction::triggered, this, [this, window] {
            if (window->isMinimized()) window->showNormal();
            area_->setActiveSubWindow(window);
        });
        windowListActions_.push_back(action);
    }
    if (windows.size() > kListed) {
        QAction* more = windowMenu_->addAction(tr("&More Windows..."));
        connect(more, &QAction::triggered, this, &MainFrame::ChooseFromAllWindows);
        windowListActions_.push_back(more);
    }
}

// --- commands ------------------------------------------------------------------------------------

MenuFacts MainFrame::CurrentFacts() const {
    MenuFacts facts;
    const OwnerDrawList& list = catalogWindow_->List();
    facts.catalogEmpty = list.Count() == 0;
    facts.volumeSelected = list.Selected() >= 0;
    facts.hasFileName = !catalog_.fileName.empty();
    facts.modified = catalog_.modified;
    facts.merged = catalog_.merged;
    facts.mergeCount = catalog_.mergeCount;
    facts.busy = catalog_.busy;
    facts.activeKind = activeKind_;
    facts.fileSelected = fileSelected_;
    facts.archiveSelected = archiveSelected_;
    return facts;
}

bool MainFrame::CommandAvailable(int command) const {
    if (handlers_.count(command) != 0) return true;
    const ChildWindow* child = FocusedChild();
    return child != nullptr && child->Answers(command);
}

bool MainFrame::IsCommandEnabled(int command) {
    // A quick search pass holds the catalog busy while it runs (and the making of its index); the
    // user's command comes after the one and drops the other.
    if (quickSearch_ != nullptr) quickSearch_->Finish();
    QAction* action = ActionOf(command);
    const bool before = action == nullptr || action->isEnabled();
    const bool enabled = CommandEnabled(command, CurrentFacts(), before) && CommandAvailable(command);
    if (action != nullptr) action->setEnabled(enabled);
    return enabled;
}

void MainFrame::SetCommandHandler(int command, std::function<void()> handler) {
    if (handler)
        handlers_[command] = std::move(handler);
    else
        handlers_.erase(command);
}

bool MainFrame::SendCommand(int command) {
    if (quickSearch_ != nullptr) quickSearch_->Finish();
    const FrameStatusBar::AfterCommand refreshStatus(status_);
    if (ChildWindow* child = FocusedChild(); child != nullptr && child->OnCommand(command)) return true;
    return FrameCommand(command);
}

bool MainFrame::FrameCommand(int command) {
    const auto it = handlers_.find(command);
    if (it == handlers_.end()) return false;
    const std::function<void()> handler = it->second; // a handler may replace itself
    handler();
    return true;
}

bool MainFrame::RunAccelerator(int command) {
    if (!IsCommandEnabled(command)) return false;
    return SendCommand(command);
}

void MainFrame::InstallFrameCommands() {
    namespace c = command;
    SetCommandHandler(c::Exit, [this] { Exit(); });
    SetCommandHandler(c::PrinterSetup, [this] { ShowPrinterSetup(this); });
    for (OptionGroup group :
         {OptionGroup::CatalogOrder, OptionGroup::DiskOrder, OptionGroup::SearchOrder, OptionGroup::Style})
        for (int id : OptionGroupCommands(group))
            SetCommandHandler(id, [this, id] { ChooseOption(id); });
    SetCommandHandler(c::LongNames, [this] { ToggleLongNames(); });
    SetCommandHandler(c::MinimizeAll, [this] { MinimizeAll(); });
    SetCommandHandler(c::RestoreAll, [this] { RestoreAll(); });
    SetCommandHandler(c::CloseAllButCatalog, [this] {
        CloseWindows([](const ChildWindow& w) { return w.Kind() != WindowKind::Catalog; });
    });
    SetCommandHandler(c::CloseSearchWindows, [this] {
        CloseWindows([](const ChildWindow& w) { return w.Kind() == WindowKind::Search; });
    });
    SetCommandHandler(c::CloseDiskWindows, [this] {
        CloseWindows([](const ChildWindow& w) { return w.Kind() == WindowKind::Disk; });
    });
    SetCommandHandler(c::TileOnTop, [this] { Arrange([this] { TileOnTop(); }); });
    SetCommandHandler(c::Cascade, [this] { Arrange([this] { Cascade(); }); });
    SetCommandHandler(c::Tile, [this] { Arrange([this] { area_->tileSubWindows(); }); });
    SetCommandHandler(c::ArrangeIcons, [this] { ArrangeIcons(); });
    SetCommandHandler(c::HelpIndex, [this] { Help(HelpRequest::Index); });
    SetCommandHandler(c::HelpKeyboard, [this] { Help(HelpRequest::Keyboard); });
    SetCommandHandler(c::HelpCommands, [this] { Help(HelpRequest::Commands); });
    SetCommandHandler(c::HelpProcedures, [this] { Help(HelpRequest::Procedures); });
    SetCommandHandler(c::HelpUsingHelp, [this] { Help(HelpRequest::UsingHelp); });
    SetCommandHandler(c::About, [this] { About(); });
}

// Long Names is a setting of its own (saved with the others), not a choice among values.
void MainFrame::ToggleLongNames() {
    Options().longNames = !Options().longNames;
    catalog_.longNames = Options().longNames;
    UpdateCheckMarks();
    for (ChildWindow* child : Children())
        child->NamesChanged();
}

void MainFrame::ChooseOption(int command) {
    const std::optional<OptionChoice> choice = OptionChoiceOf(command);
    if (!choice) return;
    ApplyOptionChoice(display_, *choice);
    UpdateCheckMarks();
    SendCommand(RefreshCommandOf(choice->group));
}

void MainFrame::SetDiskWindowOpener(DiskWindowOpener opener) {
    openDiskWindow_ = std::move(opener);
    SetCommandHandler(command::VolumeContents, openDiskWindow_
                                                   ? std::function<void()>([this] { VolumeContents(); })
                                                   : std::function<void()>());
}

// Accelerators: a key that the table ACCL knows is taken before the focused widget (or the menu
// bar's Alt mnemonics) can use it, while a widget of the frame window has the keyboard. A greyed
// command's key does nothing at all, as the system's accelerators do.
bool MainFrame::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // While the menu bar has the keyboard (after Alt or F10), its keys are the menu's own.
    if (widget == nullptr || widget->window() != this || menuBar()->hasFocus() || ending_)
        return QMainWindow::eventFilter(watched, event);
    // Ctrl+F, which the accelerator table leaves free, is the quick search field's key.
    if (const auto* key = static_cast<QKeyEvent*>(event);
        quickSearch_ != nullptr && key->key() == Qt::Key_F && key->modifiers() == Qt::ControlModifier) {
        event->accept();
        if (type == QEvent::KeyPress) {
            quickSearch_->setFocus(Qt::ShortcutFocusReason);
            quickSearch_->selectAll();
        }
        return true;
    }
    const ChildWindow* focused = FocusedChild();
    const int command = AcceleratorCommandIn(FindAccelerator(KeyStrokeOf(*static_cast<QKeyEvent*>(event))),
                                             focused != nullptr ? focused->Kind() : WindowKind::Catalog);
    if (command == 0) return QMainWindow::eventFilter(watched, event);
    event->accept();
    if (type == QEvent::KeyPress) RunAccelerator(command);
    return true;
}

} // namespace shelfmap
