#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace ui::Alert {

// A modal error box with a single OK button.
void showError(QWidget* parent, const QString& title, const QString& text);

// A modal question with one button per entry of `buttons` (left to right);
// returns the index of the one chosen. Enter presses `defaultIndex`; Escape
// and closing the box answer `escapeIndex`. A button text may carry an
// accelerator ("保存(&S)").
int ask(QWidget* parent, const QString& title, const QString& text, const QStringList& buttons, int defaultIndex,
        int escapeIndex);

// Test seam: while on, messages are not shown but recorded as
// "error|<title>|<text>", and questions as "question|<title>|<text>|<buttons
// joined by '/'>"; a question takes the next queued answer, or its escape
// answer when none is queued.
void recordInsteadOfShowing(bool record);
void queueAnswers(const QList<int>& answers);

// The recorded messages, oldest first; the record is emptied.
QStringList takeRecorded();

}  // namespace ui::Alert
