#include "search/gui/QuickSearchField.h"

#include "catalog/Catalog.h"
#include "common/RowCells.h"
#include "common/Texts.h"
#include "common/gui/DisplayText.h"
#include "search/NameText.h"
#include "search/QuickSearch.h"
#include "search/SearchPass.h"
#include "search/gui/SearchWindow.h"
#include "views/gui/ViewHost.h"

#include <QApplication>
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
    Pass(Catalog& catalog, const QString& text, const SearchCriteria& criteria, const NameText& index)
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
      index_(std::make_unique<NameText>(host.GetCatalog())) {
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
    Stop();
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
    if (catalog.busy && !indexBusy_) {
        // A load or a search of the dialogs walks the catalog: the text is searched once it is
        // done, unless another keystroke came first.
        const unsigned generation = ++generation_;
        QTimer::singleShot(kBusyRetryMs, this, [this, generation, text] {
            if (generation == generation_) Search(text);
        });
        return;
    }
    // The names are taken into the index once after the catalog changed, in the slices the
    // passes leave free; until it is whole the passes walk the records.
    if (catalog.longNames && !index_->Fits() && !index_->Building()) {
        index_->Start();
        if (index_->Building()) indexBusy_.emplace(catalog);
    }
    pass_ = std::make_unique<Pass>(catalog, text, QuickSearchCriteria(text.toStdString(), catalog.longNames),
                                   *index_);
    Schedule();
}

void QuickSearchField::Schedule() {
    if (posted_) return;
    posted_ = true;
    post_([this] {
        posted_ = false;
        Work();
    });
}

// One slice: of the pass when there is one (which lands at its end), else of the index.
void QuickSearchField::Work() {
    const Clock::time_point start = now_();
    if (pass_ != nullptr) {
        while (!pass_->steps.Step(kSearchPumpStride)) {
            if (now_() - start >= slice_) {
                Schedule();
                return;
            }
        }
        Land();
        if (index_->Building()) Schedule();
        return;
    }
    while (index_->Building() && !index_->Continue(kSearchPumpStride)) {
        if (now_() - start >= slice_) {
            Schedule();
            return;
        }
    }
    indexBusy_.reset();
}

void QuickSearchField::Finish() {
    if (pass_ != nullptr) {
        pass_->steps.Step(SIZE_MAX);
        Land();
    }
    StopIndexing();
}

void QuickSearchField::Cancel() {
    pass_.reset();
    ++generation_;
}

void QuickSearchField::Stop() {
    Cancel();
    StopIndexing();
}

// An index half made is dropped (the next keystroke starts it again), and the catalog is free.
void QuickSearchField::StopIndexing() {
    if (index_->Building()) index_->Forget();
    indexBusy_.reset();
}

namespace {
// How long a window manager may take to hand a window just shown the keyboard.
constexpr int kActivationSettlesMs = 60;
} // namespace

void QuickSearchField::Land() {
    const std::unique_ptr<Pass> pass = std::move(pass_);
    pass->busy.reset(); // the window may be added and activated: the catalog is free again
    const SearchFindings& findings = pass->steps.Findings();
    const QString title = DisplayText(QuickSearchTitle(pass->text.toStdString(), findings.found,
                                                       std::min(findings.rows.size(), kDisplayLimit)));
    // A pass follows a keystroke in the field: unless the keyboard went to a dialog since, the
    // typing goes on there (showing a window of the frame may have taken it already).
    const QWidget* focused = QApplication::focusWidget();
    const bool typing = focused == nullptr || focused->window() == window();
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
    // Activating the window gives its list the keyboard; the typing goes on in the field. A
    // window shown for the first time is activated again once its events are handled (on a real
    // display), so the field takes the keyboard back then too.
    if (typing) {
        setFocus(Qt::OtherFocusReason);
        const auto takeBack = [this] {
            const QWidget* focus = QApplication::focusWidget();
            const QWidget* sub = window_ != nullptr ? window_->SubWindow() : nullptr;
            if (focus != nullptr && focus != this && sub != nullptr && focus->window() == window())
                setFocus(Qt::OtherFocusReason);
        };
        QTimer::singleShot(0, this, takeBack);
        QTimer::singleShot(kActivationSettlesMs, this, takeBack);
    }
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
