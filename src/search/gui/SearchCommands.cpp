#include "search/gui/SearchCommands.h"

#include "common/CommandIds.h"
#include "common/MessageBox.h"
#include "common/Messages.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "common/gui/DisplayText.h"
#include "platform/DosDateTime.h"
#include "search/ComplexSearch.h"
#include "search/gui/SearchDialogs.h"
#include "search/gui/SearchWindow.h"
#include "views/gui/ViewHost.h"

#include <QMdiSubWindow>
#include <QWidget>

#include <ctime>

namespace shelfmap {

SearchCommands::SearchCommands(ViewHost& host) : QObject(host.OwnerWidget()), host_(host) {
    host_.SetCommandHandler(command::SimpleSearch, [this] { SimpleSearch(); });
    host_.SetCommandHandler(command::ComplexSearch, [this] { ComplexSearch(); });
}

SearchCommands* InstallSearchCommands(ViewHost& host) {
    return new SearchCommands(host);
}

void SearchCommands::SimpleSearch() {
    criteria_.longNames = host_.GetCatalog().longNames;
    criteria_.matchPath = false;
    SimpleSearchDialog dialog(criteria_, host_.OwnerWidget());
    const int result = dialog.exec();
    // The frame is drawn again at once, so the area the dialog covered is not left blank while a
    // long search runs.
    host_.OwnerWidget()->repaint();
    if (result != QDialog::Accepted) return;
    criteria_.firstDate = criteria_.lastDate = criteria_.minSize = criteria_.maxSize = kNoBound;
    OpenSearchWindow(DisplayText(SimpleSearchTitle(criteria_)), criteria_);
}

void SearchCommands::ComplexSearch() {
    criteria_.longNames = host_.GetCatalog().longNames;
    ComplexSearchDialog dialog(criteria_, Options().dateOrder, host_.OwnerWidget());
    const int result = dialog.exec();
    host_.OwnerWidget()->repaint();
    if (result != QDialog::Accepted) return;
    const std::string title =
        CompleteComplexSearch(criteria_, PackDosDateTime(std::time(nullptr)), Options().dateOrder);
    OpenSearchWindow(DisplayText(title), criteria_);
}

SearchWindow* SearchCommands::OpenSearchWindow(const QString& title, const SearchCriteria& criteria) {
    host_.CloseTitledWindow(title);
    auto* window = new SearchWindow(host_, title, criteria);
    // With long names the pass runs before the window is added, so that a search without hits
    // says so instead of leaving an empty window to be closed. A cancelled pass keeps its partial
    // window even when it had found nothing yet: nothing was said about the rest of the catalog.
    if (criteria.longNames) {
        window->Refresh();
        if (window->RecordsTaken() == 0 && !window->Cancelled()) {
            delete window;
            ShowMessage(host_.OwnerWidget(), LoadText(TextId::NoFilesFound), title.toStdString(),
                        MB_ICONINFORMATION);
            return nullptr;
        }
    }
    host_.AddChild(window);
    return window;
}

SearchWindow* SearchCommands::OpenArchiveWindow(const FileRecord& archive) {
    std::erase_if(archiveWindows_, [](const QPointer<SearchWindow>& w) { return w.isNull(); });
    for (const QPointer<SearchWindow>& open : archiveWindows_)
        if (open->Archive() == &archive && open->SubWindow() != nullptr) open->SubWindow()->close();
    auto* window = new SearchWindow(host_, archive);
    archiveWindows_.emplace_back(window);
    host_.AddChild(window);
    return window;
}

} // namespace shelfmap
