/*
 * Connects the scripted helpers to Qt Test: failures go to the running test, modal dialogs are met
 * by a polling timer, and each FrameTestScope starts with a fresh home and default options.
 */
#include "support/gui/QtTestSupport.h"

#include "common/Settings.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <memory>

namespace shelfmap::test {

void UseQtTestFailureHook() {
    ScriptedMessages::SetDefaultFailureHook(
        [](const std::string& message) { QTest::qFail(message.c_str(), __FILE__, __LINE__); });
}

void WhenModalShows(std::function<void(QWidget* dialog)> act) {
    // Polls until the dialog is up (exec() shows it once the nested event loop runs).
    auto* timer = new QTimer(qApp);
    // Shared, because the lambda captures by value and could not change a plain counter.
    auto tries = std::make_shared<int>(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            // The timer stops before act, so an event loop run inside act cannot trigger it a
            // second time.
            timer->stop();
            timer->deleteLater();
            act(dialog);
        } else if (++*tries > 500) {
            timer->stop();
            timer->deleteLater();
            QTest::qFail("no modal dialog showed", __FILE__, __LINE__);
        }
    });
    timer->start();
}

FrameTestScope::Home::Home() {
    TempHome::Enter();
    Options() = OptionBlock{};
}

FrameTestScope::Home::~Home() {
    TempHome::Leave();
}

DialogTemplate ParsedTemplate(const char* text) {
    std::string error;
    auto parsed = ParseDialogTemplate(text, &error);
    // qFatal does not return, so parsed holds a value below.
    if (!parsed) qFatal("%s", error.c_str());
    return *parsed;
}

} // namespace shelfmap::test
