// The frame's catalog at start, the help requests, About, the WIN.INI notification and the end
// of the program.
#include "frame/gui/MainFrame.h"

#include "catalog/CatalogFile.h"
#include "catalog/gui/CatalogCommands.h"
#include "common/CommandIds.h"
#include "common/Settings.h"
#include "common/gui/DisplayText.h"
#include "common/gui/OutcomeBox.h"
#include "common/gui/Resources.h"
#include "common/gui/TemplateDialog.h"
#include "frame/gui/HelpWindow.h"
#include "platform/ProgramDirectory.h"
#include "search/gui/QuickSearchField.h"
#include "views/gui/CatalogWindow.h"

#include <QCloseEvent>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace shelfmap {

// --- catalog -------------------------------------------------------------------------------------

bool MainFrame::OpenStartCatalog(const QString& fileName) {
    const std::string name = fileName.toStdString();
    if (!ShowOutcome(static_cast<QWidget*>(this), LoadCatalog(catalog_, name, false, 0, this))) return false;
    catalog_.fileName = name;
    catalogWindow_->SetTitle(fileName);
    catalogWindow_->OnCommand(command::CatalogRefresh);
    return true;
}

void MainFrame::EmptyCatalog() {
    if (quickSearch_ != nullptr) quickSearch_->Stop(); // its pass walks the records going now
    CloseWindows([](const ChildWindow& w) { return w.Kind() != WindowKind::Catalog; });
    catalogWindow_->ForgetRows(); // its rows point into the catalog about to be emptied
    catalog_.ClearCatalog();
    catalogWindow_->Rebuild();
}

void MainFrame::SetCatalogTitle(const QString& title) {
    catalogWindow_->SetTitle(title);
}

// Sent to the catalog window itself, whichever window has the focus.
void MainFrame::RefreshCatalogWindow() {
    catalogWindow_->OnCommand(command::CatalogRefresh);
}

void MainFrame::Refresh() {
    RefreshCatalogWindow();
}

// A cancelled load: the catalog must end empty. The New command does that once it exists;
// until then the frame empties the catalog itself and the window is titled as a new catalog.
void MainFrame::EmptyAsNew() {
    if (FrameCommand(command::NewCatalog)) return;
    EmptyCatalog();
    catalogWindow_->SetTitle(CatalogCommands::NewCatalogTitle());
}

// --- help ----------------------------------------------------------------------------------------

void MainFrame::Help(HelpRequest request) {
    if (request == HelpRequest::Quit) {
        if (help_ != nullptr) help_->close();
        delete help_;
        return;
    }
    if (help_ == nullptr) help_ = new HelpWindow(this);
    help_->Show(request);
}

HelpWindow* MainFrame::HelpWindowShown() const {
    return help_;
}

// --- About ---------------------------------------------------------------------------------------

void MainFrame::About() {
    TemplateDialog about(LoadDialogTemplate(QStringLiteral("ABOUTR")), this);
    about.exec();
}

// --- WIN.INI -------------------------------------------------------------------------------------

namespace {

QString WinIniFile() {
    return QString::fromStdString(WinIniPath().string());
}

// What WIN.INI holds now (empty when it is missing); only a change of it counts, not a write of
// SHELFMAP.INI in the same directory.
QByteArray WinIniDigest() {
    QFile file(WinIniFile());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
}

} // namespace

void MainFrame::WatchWinIni() {
    winIniWatcher_ = new QFileSystemWatcher(this);
    const QString directory = QString::fromStdString(ProgramDirectory().string());
    QDir().mkpath(directory);
    winIniWatcher_->addPath(directory);
    if (QFile::exists(WinIniFile())) winIniWatcher_->addPath(WinIniFile());
    winIniSeen_ = WinIniDigest();
    connect(winIniWatcher_, &QFileSystemWatcher::directoryChanged, this, &MainFrame::CheckWinIni);
    connect(winIniWatcher_, &QFileSystemWatcher::fileChanged, this, &MainFrame::CheckWinIni);
}

void MainFrame::CheckWinIni() {
    // An editor that saves by renaming a new file over the old one ends the watch of the file.
    if (QFile::exists(WinIniFile()) && !winIniWatcher_->files().contains(WinIniFile()))
        winIniWatcher_->addPath(WinIniFile());
    const QByteArray now = WinIniDigest();
    if (now == winIniSeen_) return;
    winIniSeen_ = now;
    WinIniChanged();
}

void MainFrame::WinIniChanged() {
    ReadDateOrder(Options());
    SendCommand(command::MinimizeAll);
    SendCommand(command::RestoreAll);
}

// --- the end -------------------------------------------------------------------------------------

void MainFrame::Exit() {
    if (catalog_.modified && askToSave_ && !askToSave_()) return;
    ending_ = true;
    WriteSettings(Options());
    Help(HelpRequest::Quit);
    endProgram_(0);
}

// Closing the frame (close button, Alt+F4, the session ending). Refused while a catalog is being
// read: the load is cancelled with its own Cancel button first.
void MainFrame::closeEvent(QCloseEvent* event) {
    if (ending_) {
        event->accept();
        return;
    }
    quickSearch_->Finish();
    if (catalog_.busy || (catalog_.modified && askToSave_ && !askToSave_())) {
        event->ignore();
        return;
    }
    ending_ = true;
    WriteSettings(Options());
    Help(HelpRequest::Quit);
    event->accept();
}

} // namespace shelfmap
