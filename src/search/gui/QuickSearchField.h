#pragma once
// The quick search field of the frame: whatever is typed into it is searched for at once, and one
// search window, titled "QUICK: " and the text, shows what it found (search/QuickSearch.h says
// what a text finds). The window is made at the first keystroke and refilled in place at every
// other; it is a search window like the others (sort orders, Copy, Print, Statistics, Enter for
// the file operation dialog). Emptying the field closes it; Escape empties the field, and in an
// empty field hands the keyboard back to the active window; Down goes to the results' rows.
//
// A keystroke starts a pass and drops any pass still running. With long names, a part of a name
// and the patterns of one run ("*.txt", "ab*") are looked for in an index of the shown names
// (search/NameText.h), made after the first keystroke that finds the catalog changed, in the
// slices the passes leave free; other patterns, and every pass until the index is whole, walk
// the records. The pass is
// run in slices of some milliseconds, each posted to the event loop behind the keys typed
// meanwhile, so that a later keystroke is seen between two slices and the earlier pass never
// shows what it found. While a
// pass runs, or the index is being made, the catalog is busy (nothing deletes or replaces records
// under it); the frame finishes a running pass at once (and drops an index half made) before it
// carries out a command, or asks for its menus, or closes.
//
// Tests replace the clock and the event loop's zero timer (SetTiming) to script the slices.

#include "catalog/Catalog.h"
#include "search/SearchCriteria.h"

#include <QLineEdit>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace shelfmap {

class NameText;
class SearchWindow;
class ViewHost;

class QuickSearchField : public QLineEdit {
    Q_OBJECT
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;
    // Runs a task once control is back in the event loop (a zero timer by default).
    using Post = std::function<void(std::function<void()>)>;

    QuickSearchField(ViewHost& host, QWidget* parent);
    ~QuickSearchField() override;

    // The clock a slice is measured with, how tasks are posted, and how long a slice runs before
    // it lets the events in. Null functions keep the program's own.
    void SetTiming(Now now, Post post, std::chrono::microseconds slice);

    // Searches for the text as if it had been typed (the field's own edits come here).
    void Search(const QString& text);
    // A running pass completed now, without letting events in, and its findings shown; an index
    // being made is dropped. The catalog is free afterwards.
    void Finish();
    // A running pass dropped, its findings never shown.
    void Cancel();
    // Cancel, and an index being made dropped: the catalog is free afterwards.
    void Stop();
    bool Running() const { return pass_ != nullptr; }
    bool Indexing() const { return indexBusy_.has_value(); }
    // The window the findings are shown in; null before the first and after it was closed.
    SearchWindow* Results() const;

signals:
    // The findings of the text were shown (once per pass that ran to its end).
    void FindingsShown(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Pass;
    void Schedule();
    void Work();
    void StopIndexing();
    void Land();
    void CloseResults();

    ViewHost& host_;
    Now now_;
    Post post_;
    std::chrono::microseconds slice_;
    std::unique_ptr<Pass> pass_;
    bool posted_ = false;     // a slice waits in the event loop
    unsigned generation_ = 0; // of the latest keystroke, for one that waits for a busy catalog
    QPointer<SearchWindow> window_;
    // The shown names in one text, which a part of a name is looked for in (search/NameText.h).
    std::unique_ptr<NameText> index_;
    std::optional<CatalogBusy> indexBusy_; // while the index is being made
};

} // namespace shelfmap
