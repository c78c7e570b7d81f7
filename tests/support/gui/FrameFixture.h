#pragma once
// What the GUI tests of the frame's commands share: a fresh program directory per test, the
// scripted message boxes and dialogs installed with QTest failures, a frame with the catalog
// commands and Add Disk, and a way to act on a modal dialog once it is up.

#include "support/ScriptedMessages.h"
#include "support/gui/ScriptedDialogs.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>

class QDialog;

namespace shelfmap {
class MainFrame;
class CatalogCommands;
struct VolumeRecord;
} // namespace shelfmap

namespace shelfmap::test {

// A temporary SHELFMAP_HOME for the length of a scope; no real mounts or labels reach the drives.
class GuiTestHome {
public:
    GuiTestHome();
    ~GuiTestHome();
    QString Path() const { return dir_.path(); }
    QString File(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QByteArray previousHome_;
};

struct FrameFixture {
    FrameFixture();
    ~FrameFixture();

    GuiTestHome home;
    ScriptedMessages messages;
    InstallMessages installMessages{messages};
    ScriptedDialogs dialogs;
    std::unique_ptr<MainFrame> frame;
    CatalogCommands* commands = nullptr;
    int endedWith = -1; // the exit code Exit ended the program with, -1 while it runs

    // A volume added as if catalogued: in the catalog and in the catalog window, modified set.
    VolumeRecord* AddVolume(const std::string& label);
    QString Title() const;
    bool Enabled(int command) const;
};

// Runs act on the first modal dialog of type T once it shows (polling the event loop), so that a
// test can answer a dialog that a command runs with exec(). Fails the test when none shows.
void WhenModal(const std::function<bool(QDialog*)>& isWanted, const std::function<void(QDialog*)>& act);
template <typename T> void WhenModal(const std::function<void(T*)>& act) {
    WhenModal([](QDialog* dialog) { return qobject_cast<T*>(dialog) != nullptr; },
              [act](QDialog* dialog) { act(qobject_cast<T*>(dialog)); });
}

// The bytes of a file.
QByteArray ReadBytes(const QString& path);

} // namespace shelfmap::test
