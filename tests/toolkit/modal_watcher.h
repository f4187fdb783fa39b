#pragma once
// Answers a modal window from a test without ever leaving one open. A modal
// dialog's exec() returns only once the dialog closes, so a check that fails
// inside the answer would leave it open and the test hanging; the watcher
// only records what it saw, and closes the answered window when it is still
// open a while after the answer. It keeps looking for the window as long as
// its patience lasts, so a slow machine only makes it wait longer. The test
// checks the record (QTRY_VERIFY).

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "support/patience.h"

namespace modaltest {

template <typename Dialog>
class ModalWatcher {
public:
    // `answer` gets the first modal window of type Dialog once it is up.
    explicit ModalWatcher(std::function<void(Dialog&)> answer, qint64 patienceMs = testsupport::patienceMs)
        : answer_(std::move(answer))
        , patienceMs_(patienceMs)
    {
        waited_.start();
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start(10);
    }

    // Whether a Dialog came up and was handed to the answer.
    bool answered() const { return answered_; }
    // Whether the watcher had to close a modal window itself: one of another
    // type, or the answered one when the answer left it open.
    bool closedOne() const { return closedOne_; }

private:
    void look()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!answered_) {
            if (auto* dialog = qobject_cast<Dialog*>(modal)) {
                answered_ = true;
                answeredWindow_ = dialog;
                waited_.restart();  // the answer gets its own patience to close the window
                answer_(*dialog);
                return;
            }
        } else if (!answeredWindow_ || !answeredWindow_->isVisible()) {
            timer_.stop();
            return;
        }
        if (!waited_.hasExpired(patienceMs_))
            return;
        timer_.stop();
        QWidget* leftOpen = answered_ ? answeredWindow_.data() : modal;
        if (!leftOpen)
            return;
        closedOne_ = true;
        if (auto* dialog = qobject_cast<QDialog*>(leftOpen))
            dialog->reject();
        else
            leftOpen->close();
    }

    std::function<void(Dialog&)> answer_;
    qint64 patienceMs_;
    QElapsedTimer waited_;
    QTimer timer_;
    bool answered_ = false;
    bool closedOne_ = false;
    QPointer<QWidget> answeredWindow_;
};

}  // namespace modaltest
