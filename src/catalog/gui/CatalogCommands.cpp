#include "catalog/gui/CatalogCommands.h"

#include "catalog/CatalogFile.h"
#include "catalog/MergeCorrelation.h"
#include "catalog/gui/CatalogHost.h"
#include "common/CommandIds.h"
#include "common/Messages.h"
#include "common/Texts.h"
#include "common/gui/DisplayText.h"
#include "common/gui/FileDialogs.h"
#include "common/gui/OutcomeBox.h"
#include "common/gui/Resources.h"
#include "common/gui/TemplateDialog.h"

#include <QFileInfo>
#include <QListWidget>

namespace shelfmap {

namespace {

const QString kCatalogSpecification = QStringLiteral("*.cat");

} // namespace

QString CatalogCommands::NewCatalogTitle() {
    return DisplayText(LoadText(TextId::NewCatalogTitle));
}
QString CatalogCommands::MergedCatalogTitle() {
    return DisplayText(LoadText(TextId::MergedCatalogTitle));
}

CatalogCommands::CatalogCommands(CatalogHost& host) : QObject(host.OwnerWidget()), host_(host) {
    namespace c = command;
    host.SetCommandHandler(c::NewCatalog, [this] { NewCatalog(); });
    host.SetCommandHandler(c::OpenCatalog, [this] { OpenCatalog(); });
    host.SetCommandHandler(c::SaveCatalog, [this] { SaveCatalogCommand(); });
    host.SetCommandHandler(c::SaveCatalogAs, [this] { SaveCatalogAs(); });
    host.SetCommandHandler(c::MergeCatalog, [this] { MergeCatalog(); });
    host.SetCommandHandler(c::MergeFileCorrelation, [this] { MergeFileCorrelation(); });
    host.SetSaveQuestion([this] { return AskToSave(); });
}

CatalogCommands* InstallCatalogCommands(CatalogHost& host) {
    return new CatalogCommands(host);
}

QWidget* CatalogCommands::Owner() const {
    return host_.OwnerWidget();
}

// Saves, and remembers the file as written, so that a later change by another program shows. A
// catalog read from a damaged file holds only what could be read: writing it over that file is
// asked first, once.
bool CatalogCommands::WriteCatalog(const std::string& fileName) {
    Catalog& catalog = host_.GetCatalog();
    if (!catalog.loadDamage.empty() && fileName == catalog.fileName &&
        ShowMessage(Owner(), catalog.loadDamage + "\n" + LoadText(TextId::WriteOverDamaged),
                    LoadText(TextId::ErrorCaption), MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return false;
    if (!ShowOutcome(Owner(), SaveCatalog(catalog, fileName))) return false;
    catalog.fileStamp = StampOfFile(fileName);
    catalog.loadDamage.clear();
    return true;
}

// A view merged from files starts with the file the unchanged catalog came from: the catalog keeps
// it as the first of its merged files.
const std::string& CatalogCommands::FirstMergedFile() const {
    return host_.GetCatalog().mergeFiles[0];
}

bool CatalogCommands::AskToSave() {
    return AskToSaveAnswer() != IDCANCEL;
}

int CatalogCommands::AskToSaveAnswer() {
    Catalog& catalog = host_.GetCatalog();
    switch (ShowMessage(Owner(), LoadText(TextId::SaveQuestion), LoadText(TextId::SaveQuestionCaption),
                        MB_YESNOCANCEL | MB_ICONSTOP)) {
    case IDYES:
        // Without a name the catalog cannot be saved where the user would find it again: ask
        // for one. Either way only a written catalog lets the command go on.
        if (catalog.fileName.empty())
            SaveCatalogAs();
        else
            SaveCatalogCommand();
        return catalog.modified ? IDCANCEL : IDYES;
    case IDNO:
        catalog.modified = false;
        return IDNO;
    default:
        return IDCANCEL;
    }
}

void CatalogCommands::NewCatalog() {
    Catalog& catalog = host_.GetCatalog();
    if (catalog.busy) return; // a load or merge is reading into it
    if (catalog.modified && !AskToSave()) return;
    host_.EmptyCatalog();
    host_.SetCatalogTitle(NewCatalogTitle());
}

// As New, then the file: the save question first, a file dialog cancelled leaves a new catalog.
// The chosen file is looked at before the open catalog is given up: one that cannot be read as a
// catalog leaves it as it was (its changes still unsaved when the question was answered No), and
// the message says why.
void CatalogCommands::OpenCatalog() {
    Catalog& catalog = host_.GetCatalog();
    if (catalog.busy) return;
    const int answer = catalog.modified ? AskToSaveAnswer() : IDYES;
    if (answer == IDCANCEL) return; // the save question was cancelled or the save failed
    const std::optional<QString> chosen = ChooseFileToOpen(Owner(), kCatalogSpecification);
    if (chosen) {
        if (const std::string problem = CatalogFileProblem(chosen->toStdString()); !problem.empty()) {
            ShowMessage(Owner(), problem, LoadText(TextId::ErrorCaption), MB_OK | MB_ICONEXCLAMATION);
            if (answer == IDNO) catalog.modified = true;
            return;
        }
    }
    host_.EmptyCatalog();
    host_.SetCatalogTitle(NewCatalogTitle());
    if (chosen && ShowOutcome(Owner(), LoadCatalog(catalog, chosen->toStdString(), false, 0, &host_))) {
        catalog.fileName = chosen->toStdString();
        host_.SetCatalogTitle(*chosen);
    }
    host_.RefreshCatalogWindow();
}

bool CatalogCommands::SaveCatalogCommand() {
    Catalog& catalog = host_.GetCatalog();
    if (catalog.fileName.empty() || catalog.merged || catalog.busy) return false;
    // The program may have had the catalog open for hours: another one may have saved over it.
    if (CatalogFileChangedSince(catalog, catalog.fileName) &&
        ShowMessage(Owner(), catalog.fileName + LoadText(TextId::FileChanged),
                    LoadText(TextId::FileChangedCaption), MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return false;
    if (!WriteCatalog(catalog.fileName)) return false;
    catalog.modified = false;
    return true;
}

bool CatalogCommands::SaveCatalogAs() {
    Catalog& catalog = host_.GetCatalog();
    if (catalog.merged || catalog.busy) return false;
    const std::optional<QString> chosen = ChooseFileToSave(Owner(), kCatalogSpecification);
    if (!chosen) return false;
    Owner()->repaint();
    if (QFileInfo::exists(*chosen)) {
        const int answer = ShowMessage(Owner(), LoadText(TextId::OverwriteExisting) + chosen->toStdString(),
                                       LoadText(TextId::OverwriteCaption), MB_OKCANCEL | MB_ICONQUESTION);
        Owner()->repaint();
        if (answer != IDOK) return false;
    }
    const std::string name = chosen->toStdString();
    if (!WriteCatalog(name)) return false;
    catalog.fileName = name;
    host_.SetCatalogTitle(*chosen);
    catalog.modified = false;
    return true;
}

void CatalogCommands::MergeCatalog() {
    Catalog& catalog = host_.GetCatalog();
    if (catalog.busy) return;
    const std::optional<QString> chosen = ChooseFileToOpen(Owner(), kCatalogSpecification);
    if (!chosen) return;
    // Merge is only offered for an unchanged catalog, so the file it was loaded from or last
    // saved to holds exactly the volumes that become entry A; later merges keep it.
    if (!catalog.merged) catalog.mergeFiles[0] = catalog.fileName;
    const uint16_t base = uint16_t(catalog.nextVolumeNumber - 1);
    if (ShowOutcome(Owner(), LoadCatalog(catalog, chosen->toStdString(), true, base, &host_))) {
        host_.SendCommand(command::CloseAllButCatalog);
        host_.SetCatalogTitle(MergedCatalogTitle());
        catalog.fileName.clear();
        catalog.merged = true;
    }
    host_.RefreshCatalogWindow();
}

void CatalogCommands::MergeFileCorrelation() {
    TemplateDialog dialog(LoadDialogTemplate(QStringLiteral("MFILE")), Owner());
    if (auto* list = dialog.ControlAs<QListWidget>(101))
        for (const std::string& line : MergeCorrelationLines(host_.GetCatalog(), FirstMergedFile()))
            list->addItem(DisplayText(line));
    dialog.exec();
}

} // namespace shelfmap
