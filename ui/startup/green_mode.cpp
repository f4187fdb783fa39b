/*
 * Decides where settings and the history of saves live. chooseStorage resets the file-level
 * `chosen`, looks for a marker file next to the program and tests whether the green folder can be
 * written. When it can, the QSettings paths, the file dialogs and the data folder are moved there.
 * storage(), storageDescription(), tellRefusedGreenOnce() and offerOtherHistoryOnce() all read
 * that same `chosen`, so chooseStorage must run first. Both "once" functions store in QSettings
 * the folder they last spoke of and stay silent until it differs.
 */
#include "ui/startup/green_mode.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QTemporaryFile>

#include "io/save_history.h"
#include "ui/toolkit/alert.h"
#include "ui/toolkit/file_dialog.h"

namespace ui {
namespace {

// Until chooseStorage runs, this holds user mode with empty paths.
Storage chosen;

const QString refusedToldKey = QStringLiteral("greenFolderRefusedTold");
const QString historyOfferedKey = QStringLiteral("otherHistoryOffered");

bool holdsFiles(const QString& folder)
{
    // True as soon as one file, hidden ones included, is found at any depth.
    return QDirIterator(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories).hasNext();
}

// Copies every file under `from` to the same place under `to`; false at the first that fails.
bool copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The relative path is kept, so from/a/b.sav is copied to to/a/b.sav.
        const QString copy = to + QLatin1Char('/') + QDir(from).relativeFilePath(file);
        // QFile::copy does not overwrite, so a file that already exists under `to` stops the copy
        // and makes it answer false.
        if (!QDir().mkpath(QFileInfo(copy).absolutePath()) || !QFile::copy(file, copy))
            return false;
    }
    return true;
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

bool hasMarker(const QDir& folder)
{
    // Only a file counts; a folder bearing a marker's name does not.
    for (const char* name : greenMarkers)
        if (QFileInfo(folder.filePath(QString::fromUtf8(name))).isFile())
            return true;
    return false;
}

// Empty when a file can be made in `folder` (made first when missing); else why not.
QString cannotWriteIn(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return QStringLiteral("无法创建这个文件夹");
    // The XXXXXX part becomes a unique name, and the temporary file is removed when `probe` goes
    // out of scope, so the test leaves nothing behind.
    QTemporaryFile probe(folder + QStringLiteral("/写入测试-XXXXXX"));
    if (!probe.open())
        return probe.errorString();
    return {};
}

// Every setting the program or Qt writes goes to `folder`: the program's own
// as an .ini file, Qt's own (its file dialog's, NativeFormat) there too on
// systems whose native settings are files; on Windows, where they are the
// registry, Qt's file dialogs are kept until the process ends, as Qt writes
// them when one is destroyed.
void keepSettingsIn(const QString& folder)
{
    // With IniFormat as the default, a plain QSettings() writes an .ini file in the green folder.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    // Both scopes and both formats point to the folder.
    for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
        for (const QSettings::Format format : {QSettings::IniFormat, QSettings::NativeFormat})
            QSettings::setPath(format, scope, folder);
    FileDialog::keepDialogsUntilTheEnd();
    io::useDataFolder(folder);
}

}  // namespace

Storage chooseStorage(const QString& programFolder)
{
    // Resetting first means a second call starts again from user mode.
    chosen = {};
    io::useDataFolder({});
    const QDir program(programFolder);
    const QString greenFolder = QDir::cleanPath(program.filePath(QString::fromUtf8(greenFolderName)));
    // In user mode the other history is the one next to the program, so offerOtherHistoryOnce can
    // find it.
    chosen.otherHistory = greenFolder + QStringLiteral("/history");
    if (!hasMarker(program))
        return chosen;
    chosen.greenFolder = greenFolder;
    // cannotWriteIn creates the folder when it is missing.
    chosen.problem = cannotWriteIn(chosen.greenFolder);
    if (!chosen.problem.isEmpty()) {
        // In this mode the settings stay where they were, and otherHistory keeps naming the green
        // folder's history.
        chosen.mode = Storage::Mode::greenRefused;
        return chosen;
    }
    chosen.mode = Storage::Mode::green;
    // This is read before keepSettingsIn moves the data folder, so it gives the history root from
    // before the move.
    chosen.otherHistory = io::defaultHistoryRoot();
    keepSettingsIn(chosen.greenFolder);
    return chosen;
}

const Storage& storage()
{
    return chosen;
}

QString storageDescription()
{
    // Read now, after chooseStorage, so in green mode it shows the root inside the green folder.
    const QString history = shown(io::defaultHistoryRoot());
    switch (chosen.mode) {
    case Storage::Mode::green:
        return QStringLiteral("绿色版：设置和历史存档都在程序旁边的“%1”里，不写注册表，也不写用户文件夹。历史存档：%2")
            .arg(shown(chosen.greenFolder), history);
    case Storage::Mode::greenRefused:
        return QStringLiteral("程序旁边有“绿色版”文件，但“%1”无法写入（%2），所以设置和历史存档仍在用户文件夹里。"
                              "历史存档：%3")
            .arg(shown(chosen.greenFolder), chosen.problem, history);
    case Storage::Mode::user:
        break;
    }
    return QStringLiteral("安装版：设置保存在用户的设置里（Windows 上是注册表），历史存档：%1。"
                          "在程序旁边放一个名为“绿色版”的文件，就成为绿色版。")
        .arg(history);
}

void tellRefusedGreenOnce(QWidget* window)
{
    if (chosen.mode != Storage::Mode::greenRefused)
        return;
    QSettings settings;
    // A different folder than the one stored is told about anew.
    if (settings.value(refusedToldKey).toString() == chosen.greenFolder)
        return;
    // Recorded before the alert, so the message counts as told even if the alert is closed without
    // reading it.
    settings.setValue(refusedToldKey, chosen.greenFolder);
    Alert::showError(window, QStringLiteral("绿色版"),
                     QStringLiteral("程序旁边有“绿色版”文件，但无法在“%1”里写入（%2）。\n\n"
                                    "这次设置和历史存档放在用户文件夹里（历史存档：%3）。"
                                    "要用绿色版，请把修改器放到可以写入的文件夹（例如不在 Program Files 里）。"
                                    "这个提示只出现一次。")
                         .arg(shown(chosen.greenFolder), chosen.problem, shown(io::defaultHistoryRoot())));
}

}  // namespace ui

namespace ui {

bool offerOtherHistoryOnce(QWidget* window)
{
    const QString here = io::defaultHistoryRoot();
    const QString other = chosen.otherHistory;
    // The offer is made only when this mode's history is empty and the other's has files; an empty
    // otherHistory never leads to an offer.
    if (other.isEmpty() || holdsFiles(here) || !holdsFiles(other))
        return false;
    QSettings settings;
    if (settings.value(historyOfferedKey).toString() == other)
        return false;
    // Recorded before asking, so declining or closing the question also uses up the offer.
    settings.setValue(historyOfferedKey, other);
    enum { copy, leave };
    const QString mode = chosen.mode == Storage::Mode::green ? QStringLiteral("绿色版") : QStringLiteral("安装版");
    if (Alert::ask(window, QStringLiteral("历史存档"),
                   QStringLiteral("修改器在“%1”找到了以前保存的历史存档，现在的%2用的是“%3”，那里还没有历史存档。\n\n"
                                  "要把以前的历史存档复制过来吗？原来的不会改动。这个问题只问一次。")
                       .arg(shown(other), mode, shown(here)),
                   {QStringLiteral("复制(&C)"), QStringLiteral("不复制")}, copy, leave) != copy)
        return false;
    // A copy that fails part-way keeps what was already copied here; the other history is never
    // changed.
    if (copyTree(other, here))
        return true;
    Alert::showError(window, QStringLiteral("历史存档"),
                     QStringLiteral("没能把历史存档全部复制到“%1”；以前的历史存档仍在“%2”，没有改动。")
                         .arg(shown(here), shown(other)));
    return false;
}

}  // namespace ui
