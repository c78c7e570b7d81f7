#pragma once
// The help window: the program's HTML help document with its index of topics beside it. The
// frame's help requests open it at the index or at one topic; the quit request at the end of
// the program closes it.

#include <QWidget>

class QListWidget;
class QTextBrowser;

namespace shelfmap {

enum class HelpRequest;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent);

    void Show(HelpRequest request);
    // The anchor of the topic shown last ("index", "keyboard", ...).
    QString CurrentTopic() const { return topic_; }
    QTextBrowser& Browser() const { return *browser_; }
    QListWidget& Topics() const { return *topics_; }

    // The anchor of a request's topic in the help document.
    static QString AnchorOf(HelpRequest request);

private:
    void ShowTopic(const QString& anchor);

    QListWidget* topics_;
    QTextBrowser* browser_;
    QString topic_;
};

} // namespace shelfmap
