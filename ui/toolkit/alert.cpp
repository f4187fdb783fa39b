#include "ui/toolkit/alert.h"

#include <QMessageBox>

namespace ui::Alert {

namespace {

bool recording = false;
QStringList recorded;

// Returns true when the message was recorded and must not be shown.
bool recordIfAsked(const char* kind, const QString& title, const QString& text)
{
    if (!recording)
        return false;
    recorded.append(QLatin1String(kind) + QLatin1Char('|') + title + QLatin1Char('|') + text);
    return true;
}

}  // namespace

void showError(QWidget* parent, const QString& title, const QString& text)
{
    if (!recordIfAsked("error", title, text))
        QMessageBox::critical(parent, title, text);
}

void recordInsteadOfShowing(bool record)
{
    recording = record;
}

QStringList takeRecorded()
{
    QStringList taken;
    taken.swap(recorded);
    return taken;
}

}  // namespace ui::Alert
