#include "catalog/gui/CatalogCommands.h"

#include "catalog/CatalogFile.h"
#include "catalog/MergeCorrelation.h"
#include "common/gui/DisplayText.h"
#include "common/gui/FileDialogs.h"
#include "common/gui/Resources.h"
#include "common/gui/TemplateDialog.h"
#include "common/CommandIds.h"
#include "common/Messages.h"
#include "frame/gui/MainFrame.h"
#include "views/gui/CatalogWindow.h"

#include <QFileInfo>
#include <QListWidget>

namespace shelfmap {

namespace {

const QString kCatalogSpecification = QStringLiteral("*.cat");
constexpr const char* kSaveQuestionText = "Save data before proceeding?";
constexpr const char* kSaveQuestionCaption = "Catalog has been modified!";
constexpr const char* kOverwriteText = "Overwrite existing ";
constexpr const char* kOverwriteCaption = "File already exists";

} // namespace

QString CatalogCommands::MergedCatalogTitle() { return QStringLiteral("Merged Catalog"); }

CatalogCommands::CatalogCommands(MainFrame& frame) : QObject(&frame), frame_(frame) {
    namespace c = command;
    frame.SetCommandHandler(c::NewCatalog, [this] { NewCatalog(); });
    frame.SetCommandHandler(c::OpenCatalog, [this] { OpenCatalog(); });
    frame.SetCommandHandler(c::SaveCatalog, [this] { SaveCatalogCommand(); });
    frame.SetCommandHandler(c::SaveCatalogAs, [this] { SaveCatalogAs(); });
    frame.SetCommandHandler(c::MergeCatalog, [this] { MergeCatalog(); });
    frame.SetCommandHandler(c::MergeFileCorrelation, [this] { MergeFileCorrelation(); });
    frame.SetSaveQuestion([this] { return AskToSave(); });
}

CatalogCommands* InstallCatalogCommands(MainFrame& frame) { return new CatalogCommands(frame); }

bool CatalogCommands::AskToSave() {
    Catalog& catalog = frame_.GetCatalog();
    switch (ShowMessage(static_cast<QWidget*>(&frame_), kSaveQuestionText, kSaveQuestionCaption, MB_YESNOCANCEL | MB_ICONSTOP)) {
    case IDYES:
        // Without a name the catalog cannot be saved where the user would find it again: ask
        // for one. Either way only a written catalog lets the command go on.
        if (catalog.fileName.empty())
            SaveCatalogAs();
        else
            SaveCatalogCommand();
        return !catalog.modified;
    case IDNO: catalog.modified = false; return true;
    default: return false;
    }
}

void CatalogCommands::NewCatalog() {
    Catalog& catalog = frame_.GetCatalog();
    if (catalog.busy) return;  // a load or merge is reading into it
    if (catalog.modified && !AskToSave()) return;
    frame_.EmptyCatalog();
    firstFile_.clear();
    frame_.GetCatalogWindow().SetTitle(CatalogWindow::NewCatalogTitle());
}

void CatalogCommands::OpenCatalog() {
    Catalog& catalog = frame_.GetCatalog();
    if (catalog.busy) return;
    NewCatalog();
    if (catalog.modified) return;  // the save question was cancelled or the save failed
    const std::optional<QString> chosen = ChooseFileToOpen(&frame_, kCatalogSpecification);
    if (!chosen) return;
    const std::string name = chosen->toStdString();
    if (LoadCatalog(catalog, name, false, 0, &frame_, static_cast<QWidget*>(&frame_))) {
        catalog.fileName = name;
        frame_.GetCatalogWindow().SetTitle(*chosen);
    }
    frame_.GetCatalogWindow().OnCommand(command::CatalogRefresh);
}

bool CatalogCommands::SaveCatalogCommand() {
    Catalog& catalog = frame_.GetCatalog();
    if (catalog.fileName.empty() || catalog.merged || catalog.busy) return false;
    if (!SaveCatalog(catalog, catalog.fileName, static_cast<QWidget*>(&frame_))) return false;
    catalog.modified = false;
    return true;
}

bool CatalogCommands::SaveCatalogAs() {
    Catalog& catalog = frame_.GetCatalog();
    if (catalog.merged || catalog.busy) return false;
    const std::optional<QString> chosen = ChooseFileToSave(&frame_, kCatalogSpecification);
    if (!chosen) return false;
    frame_.repaint();
    if (QFileInfo::exists(*chosen)) {
        const int answer = ShowMessage(static_cast<QWidget*>(&frame_), kOverwriteText + chosen->toStdString(), kOverwriteCaption,
                                       MB_OKCANCEL | MB_ICONQUESTION);
        frame_.repaint();
        if (answer != IDOK) return false;
    }
    const std::string name = chosen->toStdString();
    if (!SaveCatalog(catalog, name, static_cast<QWidget*>(&frame_))) return false;
    catalog.fileName = name;
    frame_.GetCatalogWindow().SetTitle(*chosen);
    catalog.modified = false;
    return true;
}

void CatalogCommands::MergeCatalog() {
    Catalog& catalog = frame_.GetCatalog();
    if (catalog.busy) return;
    const std::optional<QString> chosen = ChooseFileToOpen(&frame_, kCatalogSpecification);
    if (!chosen) return;
    const bool wasMerged = catalog.merged;
    // Merge is only offered for an unchanged catalog, so the file it was loaded from or last
    // saved to holds exactly the volumes that become entry A.
    const std::string first = wasMerged ? firstFile_ : catalog.fileName;
    const uint16_t base = uint16_t(catalog.nextVolumeNumber - 1);
    if (LoadCatalog(catalog, chosen->toStdString(), true, base, &frame_, static_cast<QWidget*>(&frame_))) {
        frame_.SendCommand(command::CloseAllButCatalog);
        frame_.GetCatalogWindow().SetTitle(MergedCatalogTitle());
        catalog.fileName.clear();
        catalog.merged = true;
        firstFile_ = first;
    }
    frame_.GetCatalogWindow().OnCommand(command::CatalogRefresh);
}

void CatalogCommands::MergeFileCorrelation() {
    TemplateDialog dialog(LoadDialogTemplate(QStringLiteral("MFILE")), &frame_);
    if (auto* list = dialog.ControlAs<QListWidget>(101))
        for (const std::string& line : MergeCorrelationLines(frame_.GetCatalog(), firstFile_))
            list->addItem(DisplayText(line));
    dialog.exec();
}

} // namespace shelfmap
