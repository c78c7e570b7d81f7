/*
 * Shows the help document beside a list of its topics. A help request, a click in the list and a
 * link in the text all end in ShowTopic, which scrolls the document to an anchor and selects the
 * matching row. The anchor names are therefore shared by the topic table, AnchorOf and the
 * document.
 */
#include "frame/gui/HelpWindow.h"

#include "common/Texts.h"
#include "common/gui/DisplayText.h"
#include "common/gui/Resources.h"
#include "common/gui/ScreenFit.h"
#include "frame/gui/MainFrame.h"
#include "views/gui/WindowResources.h"

#include <QFile>
#include <QHBoxLayout>
#include <QListWidget>
#include <QSplitter>
#include <QTextBrowser>

namespace shelfmap {
namespace {

struct Topic {
    const char* title;
    const char* anchor;
};

// An anchor changed here must change in AnchorOf too, or a request for that topic no longer
// selects its row.
constexpr Topic kTopics[] = {
    {"Index", "index"},           {"Keyboard", "keyboard"},    {"Commands", "commands"},
    {"Procedures", "procedures"}, {"Using help", "usinghelp"},
};

} // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(DisplayText(LoadText(TextId::HelpTitle)));
    setWindowIcon(QIcon(LoadIconPixmap(QStringLiteral("diskcat"))));
    // Closing destroys the window, so a pointer kept to it must not outlive that.
    setAttribute(Qt::WA_DeleteOnClose);

    topics_ = new QListWidget;
    for (const Topic& topic : kTopics) {
        auto* item = new QListWidgetItem(QString::fromLatin1(topic.title), topics_);
        item->setData(Qt::UserRole, QString::fromLatin1(topic.anchor));
    }

    browser_ = new QTextBrowser;
    browser_->setOpenExternalLinks(false);
    QFile document(HelpDocumentPath());
    // When the document can't be opened the text stays blank, but the window and its topic list
    // still appear.
    if (document.open(QIODevice::ReadOnly)) browser_->setHtml(QString::fromUtf8(document.readAll()));

    auto* splitter = new QSplitter;
    splitter->addWidget(topics_);
    splitter->addWidget(browser_);
    // Extra width goes to the text (index 1), not to the topic list.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({topics_->sizeHintForColumn(0) + 40, 600});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    ResizeWithinScreen(*this, QSize(720, 520));

    connect(topics_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ShowTopic(item->data(Qt::UserRole).toString()); });
    // Links inside the document lead to its own topics.
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // Only the part after # counts: a link to #keyboard shows the topic keyboard.
        if (url.hasFragment()) ShowTopic(url.fragment());
    });
}

// Requests without a case of their own fall back to the index.
QString HelpWindow::AnchorOf(HelpRequest request) {
    switch (request) {
    case HelpRequest::Keyboard:
        return QStringLiteral("keyboard");
    case HelpRequest::Commands:
        return QStringLiteral("commands");
    case HelpRequest::Procedures:
        return QStringLiteral("procedures");
    case HelpRequest::UsingHelp:
        return QStringLiteral("usinghelp");
    default:
        return QStringLiteral("index");
    }
}

// The window may already be open behind others, hence the raise and the activation.
void HelpWindow::Show(HelpRequest request) {
    show();
    ShowTopic(AnchorOf(request));
    raise();
    activateWindow();
}

void HelpWindow::ShowTopic(const QString& anchor) {
    topic_ = anchor;
    browser_->scrollToAnchor(anchor);
    // Selecting a row in code doesn't emit itemClicked, so this can't call ShowTopic again. An
    // anchor that isn't in the list leaves the selection as it was.
    for (int i = 0; i < topics_->count(); ++i)
        if (topics_->item(i)->data(Qt::UserRole).toString() == anchor) topics_->setCurrentRow(i);
}

} // namespace shelfmap
