#pragma once

#include <QString>
#include <QWidget>

#include <optional>

namespace ui::FileDialog {

// What the window last asked for, kept so tests can check it.
struct Request {
    QString title;
    QString filter;
    QString initialPath;
};

// Asks the user for an existing file; std::nullopt when the dialog is cancelled.
std::optional<QString> getOpenFileName(QWidget* parent, const QString& title, const QString& qtFilter,
                                       const QString& initialPath);

// Asks the user for a file to write, starting in `initialPath`'s folder with
// its name typed in; std::nullopt when the dialog is cancelled. Replacing a
// file is not asked here: the caller asks, naming what the file holds.
std::optional<QString> getSaveFileName(QWidget* parent, const QString& title, const QString& qtFilter,
                                       const QString& initialPath);

// Asks the user for a folder; std::nullopt when the dialog is cancelled.
std::optional<QString> getExistingFolder(QWidget* parent, const QString& title, const QString& initialPath);

// From now on no dialog is destroyed before the process ends, and Qt's own
// dialog is used everywhere: Qt writes its dialog's settings (QtProject, in
// the registry on Windows) when a dialog is destroyed, and the system's
// dialog on Windows keeps its recent folders in the registry. The green
// editor writes neither.
void keepDialogsUntilTheEnd();

// Test seams: the next call (of either kind) answers with this name, or as if cancelled, without
// showing anything. Each is used up by one call.
void setNextFileName(const QString& fileName);
void setNextCancel();

Request lastRequest();

}  // namespace ui::FileDialog
