#include "search/gui/QuickSearchField.h"

#include "catalog/Catalog.h"
#include "common/RowCells.h"
#include "common/Texts.h"
#include "common/gui/DisplayText.h"
#include "search/NameIndex.h"
#include "search/QuickSearch.h"
#include "search/SearchPass.h"
#include "search/gui/SearchWindow.h"
#include "views/gui/ViewHost.h"

#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <optional>

namespace shelfmap {

// A slice this long keeps the typing fluent (a key waits for at most one slice) while a pass over
// a million records takes only a few of them.
constexpr std::chrono::microseconds kSlice{8000};
// A catalog busy with other work (a load, another search) is asked again this much later.
constexpr int kBusyRetryMs = 50;

struct QuickSearchField::Pass {
    Pass(Catalog& catalog, const QString& text, const SearchCriteria& criteria, const NameIndex& index)
        : text(text), criteria(criteria), steps(catalog, criteria, kDisplayLimit, &index) {
        busy.emplace(catalog);
    }
    QString text;
    SearchCriteria criteria;
    SearchSteps steps;
    std::optional<CatalogBusy> busy; // from the first slice to the last
};

QuickSearchField::QuickSearchField(ViewHost& host, QWidget* parent)
    : QLineEdit(parent), host_(host), now_(Clock::now), slice_(kSlice),
      index_(std::make_unique<NameIndex>(host.GetCatalog())) {
    post_ = [this](std::function<void()> task) { QTimer::singleShot(0, this, std::move(task)); };
    setMaxLength(kLongPatternLength);
    setClearButtonEnabled(true);
    setPlaceholderText(DisplayText(LoadText(TextId::QuickSearchHint)));
    connect(this, &QLineEdit::textEdited, this, [this](const QString& now) {
        if (!now.isEmpty()) Search(now);
    });
    // However the field becomes empty (the last character deleted, Escape, the clear button).
    connect(this, &QLineEdit::textChanged, this, [this](const QString& now) {
        if (now.isEmpty()) Search(now);
    });
}

QuickSearchField::~QuickSearchField() {
    Cancel();
}

SearchWindow* QuickSearchField::Results() const {
    return window_;
}

void QuickSearchField::SetTiming(Now now, Post post, std::chrono::microseconds slice) {
    if (now) now_ = std::move(now);
    if (post) post_ = std::move(post);
    slice_ = slice;
}

void QuickSearchField::Search(const QString& text) {
    Cancel();
    if (text.isEmpty()) {
        CloseResults();
        return;
    }
    Catalog& catalog = host_.GetCatalog();
    if (catalog.busy) {
        // A load or a search of the dialogs walks the catalog: the text is searched once it is
        // done, unless another keystroke came first.
        const unsigned generation = ++generation_;
        QTimer::singleShot(kBusyRetryMs, this, [this, generation, text] {
            if (generation == generation_) Search(text);
        });
        return;
    }
    const SearchCriteria criteria = QuickSearchCriteria(text.toStdString(), catalog.longNames);
    // The names are taken into the index once, at the first keystroke after the catalog changed.
    if (catalog.longNames && !index_->Fits()) index_->Build();
    pass_ = std::make_unique<Pass>(catalog, text, criteria, *index_);
    const unsigned generation = ++generation_;
    post_([this, generation] { Slice(generation); });
}

void QuickSearchField::Slice(unsigned generation) {
    if (pass_ == nullptr || generation != generation_) return; // a later keystroke took over
    const Clock::time_point start = now_();
    while (!pass_->steps.Step(kSearchPumpStride)) {
        if (now_() - start >= slice_) {
            post_([this, generation] { Slice(generation); });
            return;
        }
    }
    Land();
}

void QuickSearchField::Finish() {
    if (pass_ == nullptr) return;
    pass_->steps.Step(SIZE_MAX);
    Land();
}

void QuickSearchField::Cancel() {
    pass_.reset();
    ++generation_;
}

void QuickSearchField::Land() {
    const std::unique_ptr<Pass> pass = std::move(pass_);
    pass->busy.reset(); // the window may be added and activated: the catalog is free again
    const SearchFindings& findings = pass->steps.Findings();
    const QString title = DisplayText(QuickSearchTitle(pass->text.toStdString(), findings.found,
                                                       std::min(findings.rows.size(), kDisplayLimit)));
    const bool typing = hasFocus();
    if (window_ == nullptr) {
        window_ = new SearchWindow(host_, title, pass->criteria);
        window_->ShowFindings(title, pass->criteria, findings);
        host_.AddChild(window_);
    } else {
        window_->ShowFindings(title, pass->criteria, findings);
        if (QMdiSubWindow* sub = window_->SubWindow(); sub != nullptr && sub->mdiArea() != nullptr) {
            if (sub->isMinimized()) sub->showNormal();
            sub->mdiArea()->setActiveSubWindow(sub);
        }
    }
    // Activating the window gives its list the keyboard; the typing goes on in the field.
    if (typing) setFocus(Qt::OtherFocusReason);
    emit FindingsShown(pass->text);
}

void QuickSearchField::CloseResults() {
    // The next window activated would take the keyboard; the user may type a new text at once.
    const bool typing = hasFocus();
    if (window_ != nullptr && window_->SubWindow() != nullptr) window_->SubWindow()->close();
    window_ = nullptr; // it goes once control is back in the event loop
    if (typing) setFocus(Qt::OtherFocusReason);
}

void QuickSearchField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (!text().isEmpty()) {
            clear(); // closes the results through textChanged
        } else if (QWidget* owner = host_.OwnerWidget()) {
            // An empty field gives the keyboard back to the window it came from.
            if (auto* area = owner->findChild<QMdiArea*>();
                area != nullptr && area->activeSubWindow() != nullptr)
                area->activeSubWindow()->widget()->setFocus(Qt::OtherFocusReason);
        }
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier && window_ != nullptr) {
        Finish();
        window_->setFocus(Qt::OtherFocusReason); // its list, the window's focus proxy
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace shelfmap
