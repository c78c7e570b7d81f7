#include "common/gui/FileDialogs.h"

#include "common/Texts.h"
#include "common/gui/DigitsOnlyField.h"
#include "common/gui/DisplayText.h"
#include "common/gui/ScreenFit.h"

#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QTreeView>

namespace shelfmap {

namespace {

// Qt's file dialog opens too narrow for its detail view, and its columns keep their first widths
// however wide it is: sizes, types and dates were cut off ("750...KiB"). It gets room for all four
// columns beside the list of places, in its own font's measure and no more than its screen holds;
// the Size, Type and Date Modified columns take the width of what they show and the name the rest.
void SizeFileDialog(QFileDialog& dialog) {
    const QFontMetrics metrics(dialog.font());
    ResizeWithinScreen(dialog, QSize(metrics.averageCharWidth() * 125, metrics.height() * 26));
    if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = view->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}

// The Qt dialogs. The file specification becomes the name filter; the dialog opens in the
// process's working directory, as the system's file dialog opened in the current directory.
class QtDialogService final : public DialogService {
public:
    std::optional<QString> ChooseFile(const FileDialogRequest& request) override {
        if (request.kind == FileDialogRequest::Kind::Folder) return ChooseFolder(request);
        QFileDialog dialog(request.owner);
        dialog.setDirectory(QDir::current());
        dialog.setNameFilters(
            {QStringLiteral("Catalogs (%1)").arg(request.specification), QStringLiteral("All files (*)")});
        if (request.kind == FileDialogRequest::Kind::SaveAs) {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            // The Save As command asks its own overwrite question.
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
            // A name typed without an extension gets the catalog's, as users of file dialogs expect.
            const qsizetype star = request.specification.lastIndexOf(QLatin1String("*."));
            if (star >= 0) dialog.setDefaultSuffix(request.specification.mid(star + 2));
            dialog.setWindowTitle(DisplayText(LoadText(TextId::SaveCatalogAsTitle)));
        } else {
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::ExistingFile);
            dialog.setWindowTitle(DisplayText(LoadText(TextId::OpenCatalogTitle)));
        }
        SizeFileDialog(dialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        return dialog.selectedFiles().front();
    }

    static std::optional<QString> ChooseFolder(const FileDialogRequest& request) {
        QFileDialog dialog(request.owner);
        dialog.setDirectory(request.specification.isEmpty() ? QDir::home() : QDir(request.specification));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        dialog.setWindowTitle(DisplayText(LoadText(TextId::AddFolderCaption)));
        SizeFileDialog(dialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        return dialog.selectedFiles().front();
    }

    std::optional<QString> AskText(const InputRequest& request) override {
        QInputDialog dialog(request.owner);
        dialog.setWindowTitle(request.caption);
        dialog.setLabelText(request.prompt);
        dialog.setTextValue(request.text);
        if (auto* edit = dialog.findChild<QLineEdit*>()) {
            if (request.maxLength > 0) edit->setMaxLength(request.maxLength);
            if (request.digitsOnly) KeepDigitsOnly(*edit);
        }
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.textValue();
    }
};

QtDialogService& QtDialogs() {
    static QtDialogService service;
    return service;
}

DialogService* installed = nullptr;

} // namespace

DialogService& Dialogs() {
    return installed != nullptr ? *installed : QtDialogs();
}

DialogService* SetDialogService(DialogService* service) {
    DialogService* previous = installed;
    installed = service;
    return previous;
}

std::optional<QString> ChooseFileToOpen(QWidget* owner, const QString& specification) {
    return Dialogs().ChooseFile({FileDialogRequest::Kind::Open, owner, specification});
}

std::optional<QString> ChooseFileToSave(QWidget* owner, const QString& specification) {
    std::optional<QString> chosen =
        Dialogs().ChooseFile({FileDialogRequest::Kind::SaveAs, owner, specification});
    if (chosen) *chosen = WithDefaultSuffix(*chosen, specification);
    return chosen;
}

QString WithDefaultSuffix(const QString& fileName, const QString& specification) {
    // "*.cat" gives ".cat"; a specification without one adds nothing.
    const qsizetype star = specification.lastIndexOf(QLatin1String("*."));
    if (star < 0 || specification.size() <= star + 2) return fileName;
    const QString suffix = specification.mid(star + 1);
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const QString last = fileName.mid(slash + 1);
    // A name typed with an extension of its own keeps it; a leading dot is no extension.
    if (last.isEmpty() || last.lastIndexOf(QLatin1Char('.')) > 0) return fileName;
    return fileName + suffix;
}

std::optional<QString> ChooseFolder(QWidget* owner, const QString& startFolder) {
    return Dialogs().ChooseFile({FileDialogRequest::Kind::Folder, owner, startFolder});
}

std::optional<QString> AskText(const InputRequest& request) {
    return Dialogs().AskText(request);
}

} // namespace shelfmap
