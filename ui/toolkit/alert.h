#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

namespace ui::Alert {

// A modal error box with a single OK button.
void showError(QWidget* parent, const QString& title, const QString& text);

// Test seam: while on, messages are not shown but recorded as
// "error|<title>|<text>".
void recordInsteadOfShowing(bool record);

// The recorded messages, oldest first; the record is emptied.
QStringList takeRecorded();

}  // namespace ui::Alert
