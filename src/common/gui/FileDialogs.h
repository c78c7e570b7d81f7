#pragma once
// The standard file dialogs (File Open, File Save As, the folder picker) and the one-line input
// dialog. Every
// command that asks for a file name or a line of text goes through these functions, so one
// service decides how they are shown: the Qt dialogs in the program, a scripted responder in the
// tests (tests/support/gui/ScriptedDialogs.h), which answers from a queue and fails the test on a
// prompt nobody expected.

#include <QString>

#include <optional>

class QWidget;

namespace shelfmap {

// What a file dialog is asked for.
struct FileDialogRequest {
    enum class Kind { Open, SaveAs, Folder };
    Kind kind = Kind::Open;
    QWidget* owner = nullptr;
    QString specification; // the file specification the name is preset to ("*.cat"); the
                           // folder the picker starts in for Folder
};

// What the one-line input dialog is asked for.
struct InputRequest {
    QWidget* owner = nullptr;
    QString caption;
    QString prompt;
    QString text;            // the text the field starts with
    int maxLength = 0;       // at most this many characters (0: no limit)
    bool digitsOnly = false; // the field keeps digits only (common/gui/DigitsOnlyField.h)
};

class DialogService {
public:
    virtual ~DialogService() = default;
    // The chosen file's (or folder's) full name, nothing on Cancel.
    virtual std::optional<QString> ChooseFile(const FileDialogRequest& request) = 0;
    // The entered text, nothing on Cancel.
    virtual std::optional<QString> AskText(const InputRequest& request) = 0;
};

// The installed service; the Qt dialogs when none is installed.
DialogService& Dialogs();
// Installs a service (nullptr restores the Qt dialogs). Returns the previous one.
DialogService* SetDialogService(DialogService* service);

// File Open and File Save As over owner, the name preset to specification.
std::optional<QString> ChooseFileToOpen(QWidget* owner, const QString& specification);
// A name without an extension gets the specification's ("name" and "*.cat" give "name.cat").
std::optional<QString> ChooseFileToSave(QWidget* owner, const QString& specification);
QString WithDefaultSuffix(const QString& fileName, const QString& specification);
// The folder picker over owner, starting in startFolder; the chosen folder's full path.
std::optional<QString> ChooseFolder(QWidget* owner, const QString& startFolder);
// The one-line input dialog.
std::optional<QString> AskText(const InputRequest& request);

} // namespace shelfmap
