#include "ui/toolkit/alert.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

#include "ui/toolkit/screen_fit.h"

namespace ui::Alert {

namespace {

bool recording = false;
QStringList recorded;
QList<int> queuedAnswers;

// Returns true when the message was recorded and must not be shown.
bool recordIfAsked(const QString& entry)
{
    if (!recording)
        return false;
    recorded.append(entry);
    return true;
}

}  // namespace

void showError(QWidget* parent, const QString& title, const QString& text)
{
    if (recordIfAsked(QStringLiteral("error|%1|%2").arg(title, text)))
        return;
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    fitToScreen(&box);
    box.exec();
}

int ask(QWidget* parent, const QString& title, const QString& text, const QStringList& buttons, int defaultIndex,
        int escapeIndex)
{
    if (recordIfAsked(QStringLiteral("question|%1|%2|%3").arg(title, text, buttons.join(QLatin1Char('/')))))
        return queuedAnswers.isEmpty() ? escapeIndex : queuedAnswers.takeFirst();

    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QList<QAbstractButton*> added;
    for (const QString& caption : buttons)
        added << box.addButton(caption, QMessageBox::ActionRole);
    box.setDefaultButton(qobject_cast<QPushButton*>(added.value(defaultIndex)));
    box.setEscapeButton(added.value(escapeIndex));
    fitToScreen(&box);
    box.exec();
    const auto chosen = added.indexOf(box.clickedButton());
    return chosen < 0 ? escapeIndex : static_cast<int>(chosen);
}

void recordInsteadOfShowing(bool record)
{
    recording = record;
}

void queueAnswers(const QList<int>& answers)
{
    queuedAnswers = answers;
}

QStringList takeRecorded()
{
    QStringList taken;
    taken.swap(recorded);
    return taken;
}

}  // namespace ui::Alert
