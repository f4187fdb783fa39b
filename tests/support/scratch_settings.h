#pragma once
// Keeps every test and benchmark program away from the player's own settings
// and history: the program runs under a name of its own, with the standard
// folders in Qt's test mode (~/.qttest), and its settings in a scratch folder.

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace testsupport {

// Names the application after the program file, so that each program has its
// own data folder (the history of replaced saves) and the programs can run in
// parallel, and switches the standard folders to test mode. Call it after
// anything that names the application as the editor.
inline void nameAsTestProgram()
{
    QCoreApplication::setOrganizationName(QStringLiteral("cangqiong2-save-editor-tests"));
    QCoreApplication::setApplicationName(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    QStandardPaths::setTestModeEnabled(true);
}

// The above, and the settings in a folder that goes when this does.
struct ScratchSettings {
    QTemporaryDir folder;

    ScratchSettings()
    {
        nameAsTestProgram();
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    }
};

}  // namespace testsupport
