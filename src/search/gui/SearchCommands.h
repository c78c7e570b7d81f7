#pragma once
// Simple Search (161) and Complex Search (162), and the archive windows of Archive Internals.
// Each search asks for its criteria in its dialog, kept in the one SearchCriteria the commands
// own, closes a window that bears the new window's title, and opens a search window with a copy
// of the criteria. An archive window is one per archive record, not per title: archives named
// alike on two volumes each get their own.

#include "search/SearchCriteria.h"

#include <QObject>
#include <QPointer>

#include <vector>

class QString;

namespace shelfmap {

class SearchWindow;
class ViewHost;
struct FileRecord;

class SearchCommands : public QObject {
    Q_OBJECT
public:
    // Installs the two commands in the host; lives as long as the host's window (its child).
    explicit SearchCommands(ViewHost& host);

    void SimpleSearch();
    void ComplexSearch();
    // A search window with the title and a copy of the criteria, after closing any window that
    // bears the title; answers it once it has filled itself. With long names a search that finds
    // nothing (and was not cancelled) opens no window: an information box says "No files found"
    // and the answer is nullptr.
    SearchWindow* OpenSearchWindow(const QString& title, const SearchCriteria& criteria);
    // The archive window of an archive record, after closing the one already open for it.
    SearchWindow* OpenArchiveWindow(const FileRecord& archive);

    // What the last dialog left in the criteria (also when it was cancelled).
    const SearchCriteria& Criteria() const { return criteria_; }

private:
    ViewHost& host_;
    SearchCriteria criteria_;
    // The archive windows opened so far; a closed one reads as null.
    std::vector<QPointer<SearchWindow>> archiveWindows_;
};

SearchCommands* InstallSearchCommands(ViewHost& host);

} // namespace shelfmap
