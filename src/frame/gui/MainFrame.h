#pragma once
// The MDI frame: the program's main window. It owns the one Catalog, the catalog window and any
// number of disk and search windows, builds menu 100 and the accelerator table ACCL, routes
// every command first to the MDI child that holds the focus and then to itself, enables and greys
// menu items by the rules of frame/MenuRules.h, and carries out the window, option, help, About
// and Exit commands.
//
// The windows and commands of the subsystems never see the frame: they are given the host
// interfaces it implements (WindowHost, CatalogHost, ViewHost), and the frame's start-up wires
// them in.
//
// Commands whose work belongs to other parts of the program are handed to the frame with
// SetCommandHandler (frame commands) or answered by the child windows (Copy, Print, Statistics,
// Process File, Archive Internals). An item that nobody answers stays greyed, also for its
// accelerator: nothing pretends to work.

#include "catalog/Catalog.h"
#include "catalog/CatalogFile.h"
#include "common/WindowKind.h"
#include "frame/DisplayOptions.h"
#include "frame/MenuRules.h"
#include "views/gui/ViewHost.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QActionGroup;
class QFileSystemWatcher;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace shelfmap {

class AreaFiller;
class CatalogWindow;
class ChildWindow;
class ProgressDialogFactory;
class FrameStatusBar;
class QuickSearchField;
class HelpWindow;
struct MenuEntry;

// The requests the program makes of the help system.
enum class HelpRequest { Index, Keyboard, Commands, Procedures, UsingHelp, Quit };

class MainFrame : public QMainWindow, public ViewHost {
    Q_OBJECT
public:
    MainFrame();
    ~MainFrame() override;

    Catalog& GetCatalog() override { return catalog_; }
    CatalogWindow& GetCatalogWindow() const override { return *catalogWindow_; }
    DisplayOptions& Display() { return display_; }
    QWidget* OwnerWidget() override { return this; }

    // ViewHost: the choices of the Options menu.
    CatalogSortOrder CatalogOrder() const override { return display_.catalogOrder; }
    DisplayStyle Style() const override { return display_.style; }
    DiskSortOrder DiskOrder() const override { return display_.diskOrder; }
    SearchSortOrder SearchOrder() const override { return display_.searchOrder; }
    QMdiArea& Area() const { return *area_; }
    // The status bar's texts (row count, selection, catalog name).
    FrameStatusBar& Status() const { return *status_; }
    // The quick search field in the bar above the windows; Ctrl+F gives it the keyboard.
    QuickSearchField& QuickSearch() const { return *quickSearch_; }
    // Whether a widget of the frame outside the MDI windows keeps the keyboard when a window is
    // activated (the quick search field, while the user types into it).
    bool KeepsKeyboard(const QWidget* widget) const;

    // --- commands ------------------------------------------------------------------------------
    // Routes a command as the system does: to the focused MDI child first, then to the frame.
    // Answers whether anybody carried it out.
    bool SendCommand(int command) override;
    // A command from its accelerator: runs only when its menu item is enabled at this moment.
    bool RunAccelerator(int command);
    // Whether the command's item is enabled now (the rules, and somebody answers it).
    bool IsCommandEnabled(int command);
    // Installs the frame's handler of a command (nullptr removes it).
    void SetCommandHandler(int command, std::function<void()> handler) override;
    // The menu item of a command (for tests and for check marks).
    QAction* ActionOf(int command) const;
    // The facts the enabling rules are applied to.
    MenuFacts CurrentFacts() const;

    // --- facts reported by the windows -----------------------------------------------------------
    void SetActiveKind(WindowKind kind) override { activeKind_ = kind; }
    WindowKind ActiveKind() const { return activeKind_; }
    void SetFileSelected(bool selected) override { fileSelected_ = selected; }
    void SetArchiveSelected(bool selected) override { archiveSelected_ = selected; }

    // --- MDI children ----------------------------------------------------------------------------
    QMdiSubWindow* AddChild(ChildWindow* child) override;
    std::vector<ChildWindow*> Children() const;
    ChildWindow* FocusedChild() const;
    // Closes the first child whose title is exactly title; nothing when there is none.
    void CloseTitledWindow(const QString& title) override;
    void CloseVolumeWindows(uint16_t volume) override;
    // Opens the disk window of a volume (installed by the disk window's part of the program);
    // until then Volume Contents stays greyed.
    using DiskWindowOpener = std::function<ChildWindow*(const VolumeRecord& volume, const QString& title)>;
    void SetDiskWindowOpener(DiskWindowOpener opener);
    // Opens the archive window of an archive record (installed by the search windows' part of the
    // program); until then Archive Internals does nothing.
    using ArchiveWindowOpener = std::function<void(const FileRecord& archive)>;
    void SetArchiveWindowOpener(ArchiveWindowOpener opener) { openArchiveWindow_ = std::move(opener); }
    void OpenArchiveWindow(const FileRecord& archive) override {
        if (openArchiveWindow_) openArchiveWindow_(archive);
    }
    // Runs the file operation dialog for a record (installed by the file operations' part of the
    // program); until then Process File stays greyed.
    using FileOperationOpener = std::function<void(const FileRecord& record)>;
    void SetFileOperationOpener(FileOperationOpener opener) { openFileOperation_ = std::move(opener); }
    bool FileOperationsInstalled() const override { return bool(openFileOperation_); }
    void OpenFileOperation(const FileRecord& record) override {
        if (openFileOperation_) openFileOperation_(record);
    }

    // --- catalog ---------------------------------------------------------------------------------
    // The catalog named on the command line: loaded without merging; on success the catalog takes
    // the file's name and the catalog window its title and rebuilds.
    bool OpenStartCatalog(const QString& fileName);
    // Empties the catalog as New Catalog does after its save question: closes every window but
    // the catalog window, clears the catalog and rebuilds the list. The title stays as it is.
    void EmptyCatalog() override;
    void SetCatalogTitle(const QString& title) override;
    void RefreshCatalogWindow() override;
    // The save question at Exit and close; answers whether the program may go on (installed by
    // the catalog commands; without one there is nothing to ask).
    void SetSaveQuestion(std::function<bool()> askToSave) override { askToSave_ = std::move(askToSave); }

    // CatalogEvents: what a load tells the frame.
    void Refresh() override;
    void EmptyAsNew() override;

    // --- help, WIN.INI, ending -------------------------------------------------------------------
    void Help(HelpRequest request);
    HelpWindow* HelpWindowShown() const;
    // Re-reads the date order and redraws every window (Minimize all, Restore all).
    void WinIniChanged();
    // How Exit ends the program (tests replace it). The default leaves the event loop with 0.
    void SetEndProgram(std::function<void(int)> end) { endProgram_ = std::move(end); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddQuickSearch();
    void BuildMenu();
    void AddEntries(QMenu* menu, const std::vector<MenuEntry>& entries);
    void UpdatePopup(const MenuEntry& popup);
    void UpdateWindowList();
    void ChooseFromAllWindows();
    void UpdateCheckMarks();
    bool CommandAvailable(int command) const;
    bool FrameCommand(int command);
    void InstallFrameCommands();
    void ChooseOption(int command);
    void ToggleLongNames();
    void OnSubWindowActivated(QMdiSubWindow* window);
    void PlaceNewChild(QMdiSubWindow& window);
    // Ctrl+F4, Ctrl+F6 and Ctrl+Shift+F6, and the keyboard back to the active window's list.
    void InstallMdiKeyboard();
    void WatchWinIni();
    void CheckWinIni();

    // Window group commands.
    void MinimizeAll();
    void RestoreAll();
    void CloseWindows(const std::function<bool(const ChildWindow&)>& which);
    void TileOnTop();
    // Tile, Cascade and Tile on Top: a lone window (not minimised) fills the area and follows
    // its size instead; several are laid out by arrange and stay where it puts them.
    void Arrange(const std::function<void()>& arrange);
    void Cascade();
    void ArrangeIcons();
    void VolumeContents();

    void About();
    void Exit();

    Catalog catalog_;
    DisplayOptions display_;
    QMdiArea* area_ = nullptr;
    AreaFiller* filler_ = nullptr; // owned by area_
    CatalogWindow* catalogWindow_ = nullptr;
    std::map<int, QAction*> actions_;
    std::map<int, std::function<void()>> handlers_;
    std::vector<std::pair<QMenu*, const MenuEntry*>> popups_;
    QMenu* windowMenu_ = nullptr;
    std::vector<QAction*> windowListActions_;
    WindowKind activeKind_ = WindowKind::Catalog;
    bool fileSelected_ = false;
    bool archiveSelected_ = false;
    QPointer<ChildWindow> lastActive_;
    DiskWindowOpener openDiskWindow_;
    ArchiveWindowOpener openArchiveWindow_;
    FileOperationOpener openFileOperation_;
    std::function<bool()> askToSave_;
    std::function<void(int)> endProgram_;
    QPointer<HelpWindow> help_;
    std::unique_ptr<ProgressDialogFactory> progress_;
    QFileSystemWatcher* winIniWatcher_ = nullptr;
    QByteArray winIniSeen_;
    bool ending_ = false;
    bool shownBefore_ = false;
    FrameStatusBar* status_ = nullptr;        // owned by the frame (its child)
    QuickSearchField* quickSearch_ = nullptr; // in the frame's tool bar
};

} // namespace shelfmap
