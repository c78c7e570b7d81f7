#pragma once
// Holding back the requests to end the program (a quit, the main window being closed) while the
// pending events run inside a long piece of work, so that nothing is torn down under it; the
// work ends early when one was caught and posts it again for the event loop it returns to.

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>

#include <vector>

namespace shelfmap {

// Catches the requests to end the program while the pending events run.
class QuitCatcher final : public QObject {
public:
    QuitCatcher() { QCoreApplication::instance()->installEventFilter(this); }
    ~QuitCatcher() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool Caught() const { return quit_ || !closed_.empty(); }

    // Posts the held-back requests again, for the event loop the wait returns to.
    void Repost() {
        for (const QPointer<QMainWindow>& window : closed_)
            if (!window.isNull())
                QMetaObject::invokeMethod(
                    window.data(),
                    [w = window] {
                        if (!w.isNull()) w->close();
                    },
                    Qt::QueuedConnection);
        if (quit_) QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::Quit));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Quit && watched == QCoreApplication::instance()) {
            quit_ = true;
            return true;
        }
        if (event->type() == QEvent::Close) {
            auto* window = qobject_cast<QMainWindow*>(watched);
            if (window != nullptr && window->isWindow()) {
                closed_.emplace_back(window);
                event->ignore();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::vector<QPointer<QMainWindow>> closed_;
    bool quit_ = false;
};

} // namespace shelfmap
