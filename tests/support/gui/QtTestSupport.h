#pragma once
// Helpers for the Qt Test programs of the GUI: the scripted message responder reports its
// failures into the running Qt test, and every test function runs in a fresh SHELFMAP_HOME.

#include "common/DialogTemplate.h"
#include "support/ScriptedMessages.h"
#include "support/TempHome.h"

#include <QString>

#include <filesystem>
#include <functional>

class QWidget;

namespace shelfmap::test {

// Makes an unexpected or unanswered message box fail the running Qt test.
void UseQtTestFailureHook();

// Runs act on the next modal dialog or box as soon as it shows (from the event loop), for code
// that shows one with exec(). The dialog is given to act, which must close it.
void WhenModalShows(std::function<void(QWidget* dialog)> act);

// What every test function of the frame's tests runs inside: a fresh SHELFMAP_HOME, the option
// block at its start values, and the scripted message boxes installed. Made in init(), dropped in
// cleanup(); the boxes are uninstalled before the home goes.
class FrameTestScope {
    struct Home {
        Home();
        ~Home();
    } home_; // first made, last undone
public:
    ScriptedMessages messages;
    InstallMessages installed{messages};
};

// A dialog template from its text; a text that does not parse ends the test program with the
// parser's message.
DialogTemplate ParsedTemplate(const char* text);

// A path as Qt text.
inline QString ToQString(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

} // namespace shelfmap::test
