/*
 * Brings the program up in a fixed order: names and process-wide services first, then the look
 * bundle, then the settings, the frame with its commands, and last the event loop. RunVolmpcat
 * drives the sequence, and a look bundle that fails to load ends it before a frame exists. The
 * openers for disk windows and file operations hold a reference to the frame, which RunVolmpcat
 * owns once StartFrame has returned it.
 */
#include "frame/gui/StartUp.h"

#include "catalog/gui/CatalogCommands.h"
#include "common/Messages.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "common/gui/QtCursor.h"
#include "common/gui/QtMessageBox.h"
#include "common/gui/QtProgramWait.h"
#include "fileops/gui/ExternalCommandButtons.h"
#include "fileops/gui/FileOperationDialog.h"
#include "frame/gui/LookBundle.h"
#include "frame/gui/MainFrame.h"
#include "print/PrintDevice.h"
#include "print/PrintJob.h"
#include "print/gui/QtPrinterDrivers.h"
#include "scan/gui/AddDiskDialog.h"
#include "scan/gui/UpdateDiskDialog.h"
#include "search/gui/SearchCommands.h"
#include "views/gui/DiskWindow.h"
#include "views/gui/VolumeCommands.h"
#include "views/gui/WindowResources.h"

#include <QApplication>

namespace shelfmap {

void PrepareApplication(QApplication& application) {
    application.setApplicationName(QStringLiteral("Shelfmap"));
    application.setApplicationVersion(QStringLiteral(SHELFMAP_RELEASE_TEXT));
    InitWindowResources();
    // The service objects are function statics because only their addresses are handed over, so
    // they have to outlive this call.
    static QtMessageService messages;
    SetMessageService(&messages);
    static QtCursorService cursor;
    SetCursorService(&cursor);
    static QtProgramWaitHost programWait;
    SetProgramWaitHost(&programWait);
    static QtPrinterDrivers printers;
    SetPrinterDrivers(&printers);
    SetPrintedFileNotice(ShowPrintedFile);
}

bool LoadLookOrSayWhy(QApplication& application, const QString& lookDirectory) {
    if (LoadLookBundle(application, lookDirectory)) return true;
    ShowMessage(nullptr, LoadText(TextId::LookBundleFailure), LoadText(TextId::ErrorCaption),
                MB_ICONSTOP | MB_TASKMODAL);
    return false;
}

void InstallListWindows(MainFrame& frame) {
    frame.SetDiskWindowOpener([&frame](const VolumeRecord& volume, const QString& title) -> ChildWindow* {
        return new DiskWindow(frame, volume.number, title);
    });
    InstallVolumeCommands(frame);
    InstallUpdateDisk(frame);
    SearchCommands* search = InstallSearchCommands(frame);
    // The lambda copies the pointer, so the SearchCommands object must live for as long as the
    // frame can call this opener.
    frame.SetArchiveWindowOpener([search](const FileRecord& archive) { search->OpenArchiveWindow(archive); });
    // The windows hold their records read-only; the catalog owns them, and the operations that
    // delete or rename a file change its record through the catalog.
    InstallExternalCommands(&frame);
    frame.SetFileOperationOpener([&frame](const FileRecord& record) {
        RunFileOperationDialog(frame.GetCatalog(), const_cast<FileRecord&>(record), &frame);
    });
}

std::unique_ptr<MainFrame> StartFrame(const QStringList& arguments) {
    // The options are filled before the frame is constructed, so that they are in place for its
    // constructor and for the installers.
    ReadSettings(Options());
    auto frame = std::make_unique<MainFrame>();
    InstallCatalogCommands(*frame);
    InstallAddDisk(*frame);
    InstallListWindows(*frame);
    frame->show();
    // A name with a blank arrives as two arguments: "my" and "disks" become "my disks" again.
    // Without arguments the string is empty and no catalog is opened.
    const QString catalogName = arguments.join(QLatin1Char(' '));
    if (!catalogName.isEmpty()) frame->OpenStartCatalog(catalogName);
    return frame;
}

int RunVolmpcat(QApplication& application, const QStringList& arguments, const QString& lookDirectory) {
    PrepareApplication(application);
    if (!LoadLookOrSayWhy(application, lookDirectory)) return 0;
    // Being a local, the frame is destroyed after exec() returns, while the caller's application
    // object still exists.
    const std::unique_ptr<MainFrame> frame = StartFrame(arguments);
    return application.exec();
}

} // namespace shelfmap
