#pragma once
// When a kept version of a save was taken, in local time, the way the
// 历史存档 window lists it and the questions and status line name it.

#include <QDateTime>
#include <QString>

namespace ui {

QString versionTimeText(const QDateTime& taken);

// From a history copy's name, else from the file's modified time.
QString versionTimeText(const QString& versionFile);

}  // namespace ui
