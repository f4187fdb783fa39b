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

// One button of a question: the answer it gives and its caption.
template <typename Answer>
struct Choice {
    Answer answer;
    QString caption;
};

// A modal question with one button per choice (left to right), answered by
// the choice's own answer: Enter gives `defaultAnswer`; Escape and closing
// the box give `escapeAnswer`.
template <typename Answer>
Answer ask(QWidget* parent, const QString& title, const QString& text, const QList<Choice<Answer>>& choices,
           Answer defaultAnswer, Answer escapeAnswer)
{
    QStringList captions;
    int defaultIndex = 0;
    int escapeIndex = 0;
    for (qsizetype i = 0; i < choices.size(); ++i) {
        captions << choices[i].caption;
        if (choices[i].answer == defaultAnswer)
            defaultIndex = static_cast<int>(i);
        if (choices[i].answer == escapeAnswer)
            escapeIndex = static_cast<int>(i);
    }
    const int chosen = ask(parent, title, text, captions, defaultIndex, escapeIndex);
    return chosen >= 0 && chosen < choices.size() ? choices[chosen].answer : escapeAnswer;
}

// Test seam: while on, messages are not shown but recorded as
// "error|<title>|<text>", and questions as "question|<title>|<text>|<buttons
// joined by '/'>"; a question takes the next queued answer, or its escape
// answer when none is queued.
void recordInsteadOfShowing(bool record);
void queueAnswers(const QList<int>& answers);

// The recorded messages, oldest first; the record is emptied.
QStringList takeRecorded();

}  // namespace ui::Alert
