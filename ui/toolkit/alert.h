#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

namespace ui::Alert {

// Modal message boxes with a single OK button.
void showError(QWidget* parent, const QString& title, const QString& text);
void showInformation(QWidget* parent, const QString& title, const QString& text);

// Test seam: while on, messages are not shown but recorded as
// "error|<title>|<text>" or "information|<title>|<text>".
void recordInsteadOfShowing(bool record);

// The recorded messages, oldest first; the record is emptied.
QStringList takeRecorded();

}  // namespace ui::Alert
