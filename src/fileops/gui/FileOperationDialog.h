#pragma once
// The file operation dialog, built from the template DO_WITH_FILE: one catalogued file, the drive
// its volume is in now, a target directory, and the operations that make sense for the file.
// Delete, Rename, Copy and Move are carried out here (fileops/FileOperations.h); the buttons of
// the external commands (Run, Process, Extract, Explode, Print, the user commands) work once a
// handler is installed for them, and stay greyed until then.

#include "catalog/Catalog.h"
#include "common/gui/TemplateDialog.h"
#include "fileops/FileOperations.h"
#include "fileops/OperationChoice.h"
#include "fileops/gui/OperationQuestionBoxes.h"

#include <functional>

class QListWidget;

namespace shelfmap {

class Catalog;
struct FileRecord;

// The dialog watches its record as the disk and search windows do, so that its header shows the
// new name at once when the file is renamed (while "File Renamed" is still up).
class FileOperationDialog : public TemplateDialog, private FileListObserver {
    Q_OBJECT
public:
    static constexpr int kPathLabel = 101;
    static constexpr int kDriveLabel = 102;
    static constexpr int kVolumeLabel = 103;
    static constexpr int kTargetLabel = 104;
    static constexpr int kNumberLabel = 105;
    static constexpr int kMinimizeCheck = 106;
    static constexpr int kConfirmCheck = 107;
    static constexpr int kDriveList = 4;
    static constexpr int kTargetList = 5;

    // An external command: answers true when the dialog is to close.
    using ExternalOperation = std::function<bool(FileOperationDialog& dialog)>;
    // Installs the handler of a button from Run (205) to Print (216); nullptr removes it.
    static void SetExternalOperation(int id, ExternalOperation operation);

    FileOperationDialog(Catalog& catalog, FileRecord& record, QWidget* parent);
    ~FileOperationDialog() override;
    FileOperationDialog(const FileOperationDialog&) = delete;
    FileOperationDialog& operator=(const FileOperationDialog&) = delete;

    const OperationChoice& Choice() const { return choice_; }
    // WIN.INI's association of the file's extension ("*" for none).
    const std::string& Association() const { return association_; }
    FileRecord& Record() const { return record_; }
    // What the operations work with, read from the labels as they show now.
    OperationContext Context() const;
    QString LabelText(int id) const;
    QListWidget* DriveList() const;
    QListWidget* TargetList() const;
    // Moves the target list to an entry's place, as a click on it does.
    void ChooseTarget(const QString& entry);

protected:
    void OnCommand(int id) override;

private:
    void RemoveFileRecord(const FileRecord*) override {}
    void FileRecordChanged(const FileRecord* record) override;
    // The file's path on its volume in the header: its real names with Long Names on.
    void ShowFile();
    void SetUpButtons();
    void FillDriveList(const std::string& drive);
    void ShowTarget(const struct TargetListing& listing);
    void SetLabel(int id, const std::string& text);
    // The input dialog of Rename: the DOS name typed anew, or the real name to be edited.
    std::optional<std::string> AskNewName();

    Catalog& catalog_;
    FileRecord& record_;
    OperationChoice choice_;
    std::string association_;
    std::string targetDirectory_; // as the target list gave it, whole
    // The operations' questions, in boxes over this dialog. Context() hands it out from a const
    // dialog: asking does not change what the dialog shows.
    mutable OperationQuestionBoxes questions_;
};

// Runs the dialog modally for a record of the catalog.
void RunFileOperationDialog(Catalog& catalog, FileRecord& record, QWidget* parent);

} // namespace shelfmap
