/*
 * Builds a main frame that a test can drive with nobody at the screen. GuiTestHome first redirects
 * the program directory, mounts, labels and options, then the scripted services go in, and only
 * then does FrameFixture create the frame and attach its commands. WhenModal covers dialogs that
 * block in exec(), so it has to be called before the command that opens one.
 */
#include "support/gui/FrameFixture.h"

#include "catalog/Catalog.h"
#include "catalog/gui/CatalogCommands.h"
#include "common/Settings.h"
#include "frame/gui/MainFrame.h"
#include "frame/gui/StartUp.h"
#include "platform/DosDrives.h"
#include "platform/MountTable.h"
#include "scan/gui/AddDiskDialog.h"
#include "views/gui/CatalogWindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTest>
#include <QTimer>

namespace shelfmap::test {

GuiTestHome::GuiTestHome() : previousHome_(qgetenv("SHELFMAP_HOME")) {
    qputenv("SHELFMAP_HOME", dir_.path().toUtf8());
    // Both paths lie inside the new temporary directory, where nothing here creates them.
    SystemPlacesInUse().mountTable = (dir_.path() + "/no-mounts").toStdString();
    SystemPlacesInUse().labelDirectory = (dir_.path() + "/no-labels").toStdString();
    Options() = OptionBlock{};
    UseDriveTable({});
}

GuiTestHome::~GuiTestHome() {
    UseDriveTable({});
    SystemPlacesInUse() = SystemPlaces{};
    if (previousHome_.isEmpty())
        qunsetenv("SHELFMAP_HOME");
    else
        qputenv("SHELFMAP_HOME", previousHome_);
}

FrameFixture::FrameFixture() {
    // Set before the frame is made, so a message box during its construction already fails the
    // test.
    messages.SetFailureHook(
        [](const std::string& message) { QTest::qFail(message.c_str(), __FILE__, __LINE__); });
    frame = std::make_unique<MainFrame>();
    commands = InstallCatalogCommands(*frame);
    InstallAddDisk(*frame);
    InstallListWindows(*frame);
    // Ending the program is only noted in endedWith, so the test goes on after Exit.
    frame->SetEndProgram([this](int code) { endedWith = code; });
    frame->show();
}

// The frame goes first, while the scripted services and the temporary home are still in place.
FrameFixture::~FrameFixture() {
    frame.reset();
}

VolumeRecord* FrameFixture::AddVolume(const std::string& label) {
    Catalog& catalog = frame->GetCatalog();
    // The tail record is filled in first, then appended, and the same pointer is used for the
    // window row and the result.
    VolumeRecord* volume = catalog.VolumeTail();
    SetField(volume->label, label);
    SetField(volume->drive, "a:");
    volume->number = catalog.nextVolumeNumber++;
    volume->id = catalog.nextId++;
    volume->diskSize = 1457664;
    volume->freeSpace = 1000;
    catalog.AppendVolume();
    frame->GetCatalogWindow().AddVolumeRow(volume);
    catalog.modified = true;
    return volume;
}

QString FrameFixture::Title() const {
    return frame->GetCatalogWindow().Title();
}

bool FrameFixture::Enabled(int command) const {
    return frame->IsCommandEnabled(command);
}

void WhenModal(const std::function<bool(QDialog*)>& isWanted, const std::function<void(QDialog*)>& act) {
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    // The lambda holds copies, because WhenModal returns long before the timer fires.
    QObject::connect(timer, &QTimer::timeout, [timer, tries, isWanted, act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog != nullptr && dialog->isVisible() && isWanted(dialog)) {
            // Stopped before act runs, since act may spin the event loop and would otherwise be
            // entered again.
            timer->stop();
            timer->deleteLater();
            act(dialog);
            return;
        }
        // At one try every 10 ms this gives up after about five seconds.
        if (++*tries > 500) {
            timer->stop();
            timer->deleteLater();
            QTest::qFail("the expected dialog never showed", __FILE__, __LINE__);
            // Closing the wrong dialog lets the exec() that is waiting on it return.
            if (dialog != nullptr) dialog->reject();
        }
    });
    timer->start(10);
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

} // namespace shelfmap::test
