/*
 * Runs the dialog for one catalogued file: it shows the file, its volume, a source drive and a
 * target directory, and starts the operation whose button is pressed. The constructor decides the
 * buttons and fills both lists; later choices update labels, the target directory and the
 * settings. OnCommand gathers these into an OperationContext at each press, and the operation's
 * outcome decides whether the dialog closes. External commands come from a table shared by all
 * dialogs.
 */
#include "fileops/gui/FileOperationDialog.h"

#include "catalog/Catalog.h"
#include "catalog/RecordNames.h"
#include "common/FileNames.h"
#include "common/Messages.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "common/gui/DisplayText.h"
#include "common/gui/FileDialogs.h"
#include "common/gui/OutcomeBox.h"
#include "common/gui/Resources.h"
#include "fileops/TargetDirectories.h"
#include "platform/DesktopAssociations.h"
#include "platform/DosDrives.h"
#include "platform/DriveTable.h"
#include "scan/VolumeSource.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>

#include <map>

namespace shelfmap {
namespace {

// SetLabel cuts at this many bytes. Text that must stay whole needs another way: ShowFile sets a
// long path directly, and targetDirectory_ keeps the full target beside its label.
constexpr size_t kLabelMax = 127;

// A function-local static is built on first use, so handlers can be registered at any time before
// a dialog exists.
std::map<int, FileOperationDialog::ExternalOperation>& ExternalOperations() {
    static std::map<int, FileOperationDialog::ExternalOperation> operations;
    return operations;
}

} // namespace

// An empty function removes the handler. Buttons of a dialog already open do not change, because
// SetUpButtons runs only in the constructor.
void FileOperationDialog::SetExternalOperation(int id, ExternalOperation operation) {
    if (operation)
        ExternalOperations()[id] = std::move(operation);
    else
        ExternalOperations().erase(id);
}

// The catalog and the record are held by reference and must outlive the dialog. The question
// object gets a callback to AskNewName, which runs only when a rename asks for a name.
FileOperationDialog::FileOperationDialog(Catalog& catalog, FileRecord& record, QWidget* parent)
    : TemplateDialog(LoadDialogTemplate(QStringLiteral("DO_WITH_FILE")), parent), catalog_(catalog),
      record_(record), questions_(this, [this] { return AskNewName(); }) {
    if (auto* box = ControlAs<QCheckBox>(kConfirmCheck)) box->setChecked(Options().confirmDelete);
    if (auto* box = ControlAs<QCheckBox>(kMinimizeCheck)) box->setChecked(Options().minimizeOnUse);

    association_ = GetExtensionAssociation(OperationExtension(catalog, record));
    const std::string programs = GetProgramsList();
    // Must come before SetUpButtons, which reads the choice for both the enabled states and the
    // captions.
    choice_ = ChooseOperations(catalog, record, association_, programs);
    SetUpButtons();

    ShowFile();
    catalog_.AddFileListObserver(this);
    SetLabel(kNumberLabel, catalog.VolumeNumberText(record.volume));
    const VolumeRecord* volume = catalog.FindVolume(record.volume);
    // The drive the volume's files are in now: found from where it was read (a folder given to
    // the command line had a drive for that run only). A source that is gone is named, and the
    // drive it was catalogued from is offered, as ever; the wrong-disk check still stands guard.
    std::string sourceProblem;
    // A problem can only be reported when there is a volume, so the volume is not null where its
    // stored drive is read below.
    std::string drive = volume != nullptr ? VolumeDriveNow(catalog, *volume, sourceProblem) : std::string();
    if (!sourceProblem.empty()) {
        // The message belongs to the parent window, as this dialog is not on screen yet.
        ShowMessage(parent, sourceProblem, LoadText(TextId::WrongDiskCaption), MB_OK | MB_ICONEXCLAMATION);
        drive = FieldText(volume->drive);
    }
    SetLabel(kVolumeLabel, volume != nullptr ? FieldText(volume->label) : std::string());
    SetLabel(kDriveLabel, drive);
    FillDriveList(drive);

    TargetListing listing;
    // The setting itself is passed, so it may gain a trailing backslash here. If no place can be
    // opened, the target list and its label are left unfilled.
    if (OpenTargetList(Options().targetPath, listing) == 0) ShowTarget(listing);
    if (auto* list = TargetList()) {
        connect(list, &QListWidget::itemClicked, this,
                [this](QListWidgetItem* item) { ChooseTarget(item->text()); });
        connect(list, &QListWidget::itemActivated, this,
                [this](QListWidgetItem* item) { ChooseTarget(item->text()); });
    }
}

FileOperationDialog::~FileOperationDialog() {
    // Pairs with the registration in the constructor; without it the catalog would go on notifying
    // a destroyed dialog.
    catalog_.RemoveFileListObserver(this);
}

// With Long Names off the header keeps what it showed when the dialog opened, as it always did.
void FileOperationDialog::FileRecordChanged(const FileRecord* record) {
    // Records are compared by address, so a change to another file does not redraw the header.
    if (record == &record_ && catalog_.longNames) ShowFile();
}

void FileOperationDialog::ShowFile() {
    const std::string path = RecordFullPath(catalog_, record_);
    // Drops the path's first character. An empty path is passed through, since substr(1) on it
    // would throw.
    const std::string shown = path.empty() ? path : path.substr(1);
    // A path of real names is shown whole: cut, it could end inside a character.
    if (catalog_.longNames) {
        if (auto* label = ControlAs<QLabel>(kPathLabel)) label->setText(DisplayText(shown));
    } else {
        SetLabel(kPathLabel, shown);
    }
}

void FileOperationDialog::SetUpButtons() {
    namespace op = operation;
    // Covers ids 201 to 208, the range of the choice. Print and the user commands are not in it
    // and keep the template's state unless the last loop disables them.
    for (int id = op::Delete; id <= op::Explode; ++id)
        if (QWidget* button = Control(id)) button->setEnabled(choice_.Enabled(id));
    if (auto* b = ControlAs<QAbstractButton>(op::Run)) b->setText(QString::fromStdString(choice_.runCaption));
    if (auto* b = ControlAs<QAbstractButton>(op::Process))
        b->setText(QString::fromStdString(choice_.processCaption));
    if (auto* b = ControlAs<QAbstractButton>(op::Print))
        b->setText(QString::fromStdString(choice_.printCaption));
    for (int n = 1; n <= 7; ++n)
        if (auto* b = ControlAs<QAbstractButton>(op::FirstUser + n - 1))
            b->setText(DisplayText(UserButtonText(UserButtonCaption(n), choice_.extractFirst)));
    // Leaves user commands 1 to 3 (209 to 211) visible and hides 4 to 7 (212 to 215), although all
    // seven have been given captions.
    for (int id = op::FirstUser + 3; id <= op::LastUser; ++id)
        if (QWidget* button = Control(id)) button->hide();
    // The external commands work only once their handlers are there; until then nothing pretends.
    for (int id = op::Run; id <= op::Print; ++id)
        if (ExternalOperations().count(id) == 0)
            if (QWidget* button = Control(id)) button->setEnabled(false);
}

void FileOperationDialog::SetLabel(int id, const std::string& text) {
    if (auto* label = ControlAs<QLabel>(id)) label->setText(DisplayText(text.substr(0, kLabelMax)));
}

// Gives an empty text when the template has no such label, so Context then carries an empty field.
QString FileOperationDialog::LabelText(int id) const {
    const auto* label = ControlAs<QLabel>(id);
    return label != nullptr ? label->text() : QString();
}

QListWidget* FileOperationDialog::DriveList() const {
    return ControlAs<QListWidget>(kDriveList);
}
QListWidget* FileOperationDialog::TargetList() const {
    return ControlAs<QListWidget>(kTargetList);
}

void FileOperationDialog::FillDriveList(const std::string& drive) {
    QListWidget* list = DriveList();
    if (list == nullptr) return;
    for (const std::string& entry : DriveListEntries(Drives()))
        list->addItem(DisplayText(entry));
    {
        // The volume's own drive is chosen from the start, without counting as the user's choice.
        const QSignalBlocker quiet(list);
        // For drive "A:" the prefix is "[-a", which matches an entry such as "[-a-] /media/x".
        // With an empty drive no row is selected.
        const QString prefix = QStringLiteral("[-") + (drive.empty() ? QChar() : QChar(drive[0]).toLower());
        for (int row = 0; row < list->count(); ++row)
            if (!drive.empty() && list->item(row)->text().startsWith(prefix)) list->setCurrentRow(row);
    }
    // Connected after the preselection, so only later changes arrive here. The drive goes into the
    // label because Context reads it back from there; text that names no drive changes nothing.
    connect(list, &QListWidget::currentTextChanged, this, [this](const QString& entry) {
        const std::string chosen = DriveTextOfListEntry(entry.toStdString());
        if (chosen.empty()) return;
        Options().catalogDrive = chosen;
        SetLabel(kDriveLabel, chosen);
    });
}

void FileOperationDialog::ShowTarget(const TargetListing& listing) {
    SetLabel(kTargetLabel, listing.directory);
    targetDirectory_ = listing.directory;
    QListWidget* list = TargetList();
    if (list == nullptr) return;
    // Clearing and refilling would otherwise send the list's change signals while it is half
    // built.
    const QSignalBlocker quiet(list);
    list->clear();
    for (const std::string& entry : listing.entries)
        list->addItem(DisplayText(entry));
}

// A subdirectory entry such as "[SUB]" is a relative move, so it counts on the process's current
// directory still being the one listed. When the move fails, the label, list and settings stay as
// they were.
void FileOperationDialog::ChooseTarget(const QString& entry) {
    const std::string place = TargetPlaceOfEntry(entry.toStdString());
    TargetListing listing;
    if (place.empty() || MoveToTarget(place, listing) != 0) return;
    ShowTarget(listing);
    Options().targetPath = LabelText(kTargetLabel).toStdString().substr(0, kTargetPathMax);
    WriteSettings();
}

// Built anew for each operation, so it reflects the drive and target chosen last. It holds
// pointers to the dialog's question object, the catalog and the record, and must not be kept after
// the dialog is gone.
OperationContext FileOperationDialog::Context() const {
    OperationContext context;
    context.questions = &questions_;
    context.catalog = &catalog_;
    context.record = &record_;
    // Keeps the letter and the colon, the form to which SourcePath appends the record's path.
    context.drive = LabelText(kDriveLabel).toStdString().substr(0, 2);
    context.catalogLabel = LabelText(kVolumeLabel).toStdString().substr(0, 12);
    // A target of real names may be longer than the label holds: cut, it would be another place.
    context.targetDirectory =
        catalog_.longNames ? targetDirectory_ : LabelText(kTargetLabel).toStdString().substr(0, kLabelMax);
    return context;
}

std::optional<std::string> FileOperationDialog::AskNewName() {
    InputRequest request;
    request.owner = this;
    request.caption = DisplayText(LoadText(TextId::ProgramName));
    request.prompt = DisplayText(LoadText(TextId::RenamePrompt));
    // Room for a full 8.3 name: 8 + 1 + 3 = 12 characters.
    request.maxLength = 12;
    if (catalog_.longNames) {
        // The file's own name, to be edited: a Linux name's length is checked in bytes.
        request.text = DisplayText(std::string(RecordName(catalog_, record_)));
        request.maxLength = int(RecordExtensions::kMaxName);
    }
    const std::optional<QString> typed = AskText(request);
    // Cancelling gives no value, while an emptied field gives an empty string; the caller can tell
    // the two apart.
    if (!typed) return std::nullopt;
    return typed->toStdString();
}

void FileOperationDialog::OnCommand(int id) {
    namespace op = operation;
    bool done = false;
    switch (id) {
    case op::Delete: {
        const auto* box = ControlAs<QCheckBox>(kConfirmCheck);
        // A template without the check box counts as wanting confirmation. The setting is saved
        // before the deletion, so it is kept even when the user then cancels.
        Options().confirmDelete = box == nullptr || box->isChecked();
        WriteSettings();
        done = ShowOutcome(this, DeleteOperation(Context(), Options().confirmDelete));
        break;
    }
    case op::Rename:
        done = ShowOutcome(this, RenameOperation(Context()));
        break;
    case op::Copy:
        done = ShowOutcome(this, CopyOperation(Context()));
        break;
    case op::Move:
        done = ShowOutcome(this, MoveOperation(Context()));
        break;
    default:
        // Reached only for ids not handled above, so a handler registered for Delete, Rename, Copy
        // or Move would not be called.
        if (const auto it = ExternalOperations().find(id); it != ExternalOperations().end()) {
            // A copy is called, so the function stays alive even if its table entry is replaced or
            // removed while it runs.
            const ExternalOperation operation = it->second;
            done = operation(*this);
            break;
        }
        TemplateDialog::OnCommand(id);
        // Returns past the closing step below: for other ids the base class alone decides whether
        // the dialog closes.
        return;
    }
    if (done) accept();
}

// Blocks until the dialog is finished, which keeps the references to the catalog and the record
// within the caller's lifetime.
void RunFileOperationDialog(Catalog& catalog, FileRecord& record, QWidget* parent) {
    FileOperationDialog dialog(catalog, record, parent);
    dialog.exec();
}

} // namespace shelfmap
