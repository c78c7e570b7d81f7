#pragma once
// The File-menu commands that replace, name, save and combine the catalog (New, Open, Save,
// Save As, Merge), the save question that guards unsaved changes, and Merge File Correlation.
// They run in the frame: CatalogCommands installs itself as the frame's handler of these
// commands and as its save question for Exit and the closing of the frame.
//
// Two choices of our own:
// - The save question answered Yes on a catalog without a name (a new catalog with disks added)
//   asks for one with Save As; the catalog counts as saved, and the command goes on, only when it
//   was written. Cancel in that dialog, or in its overwrite question, stops the command.
// - Merge File Correlation shows as entry A the file that held the catalog when the first file
//   was merged into it: Merge needs an unchanged catalog, so that is the file it was loaded from
//   or last saved to (also under another name than it was loaded from). A catalog that was never
//   loaded or saved shows that plainly instead of a file name (TextId::NoFirstFile).

#include <QObject>
#include <QString>

class QWidget;

#include <string>

namespace shelfmap {

class CatalogHost;

class CatalogCommands : public QObject {
    Q_OBJECT
public:
    // Installs the commands 101 to 105 and 123 and the save question in the host; lives as long
    // as the host's window (its child).
    explicit CatalogCommands(CatalogHost& host);

    // The catalog window's titles of a catalog without a file.
    static QString NewCatalogTitle();    // "New Catalog"
    static QString MergedCatalogTitle(); // "Merged Catalog"

    // The save question; answers whether the caller may go on.
    bool AskToSave();
    // The save question's button: IDYES once the catalog was written, IDNO, or IDCANCEL (also for
    // a Yes whose save did not happen).
    int AskToSaveAnswer();
    void NewCatalog();
    void OpenCatalog();
    // Save Catalog; answers whether the catalog was written.
    bool SaveCatalogCommand();
    // Save Catalog As; answers whether the catalog was written under the chosen name.
    bool SaveCatalogAs();
    void MergeCatalog();
    void MergeFileCorrelation();

    // Entry A of Merge File Correlation (empty: the view did not start from a file).
    const std::string& FirstMergedFile() const;

private:
    QWidget* Owner() const;
    bool WriteCatalog(const std::string& fileName);

    CatalogHost& host_;
};

// Creates the catalog commands of a host.
CatalogCommands* InstallCatalogCommands(CatalogHost& host);

} // namespace shelfmap
