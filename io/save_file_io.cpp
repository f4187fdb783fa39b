#include "io/save_file_io.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "io/kept_versions.h"
#include "save/layout.h"

namespace io {

namespace {

ReadResult refusedIfTooShort(ReadResult read)
{
    if (read.ok() && read.bytes.size() < save::minimumSaveSize)
        return {{}, describe(FileProblem::tooShort, {}, static_cast<qint64>(read.bytes.size())), FileProblem::tooShort};
    return read;
}

}  // namespace

ReadResult readSaveFile(const QString& path)
{
    return refusedIfTooShort(readRegularFile(path));
}

ReadResult readKeptVersion(const QString& path)
{
    return refusedIfTooShort(readOwnFile(path));
}

QString backupPathFor(const QString& savePath)
{
    return savePath + QStringLiteral(".bak");
}

namespace {

bool same(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The sentences of a Save refused so that no version is lost.
QString backupRefused(const QString& backupPath, const WriteResult& why)
{
    QString what = QStringLiteral("一个特殊文件");
    if (why.problem == FileProblem::folder)
        what = QStringLiteral("一个文件夹");
    else if (why.problem == FileProblem::notRegularFile)
        what = QStringLiteral("一个管道、套接字或设备");
    else
        return QStringLiteral("备份“%1”无法写入：%2为了不在没有备份时覆盖存档，什么都没有写入。")
            .arg(shown(backupPath), why.error);
    return QStringLiteral("备份的位置“%1”上是%2，不能写入备份；为了不在没有备份时覆盖存档，什么都没有写入。"
                          "请把它移走或改名后再试。")
        .arg(shown(backupPath), what);
}

QString backupUnreadable(const QString& backupPath, const ReadResult& why)
{
    return QStringLiteral("备份“%1”无法读取：%2这次写入会替换它，而它保存的版本可能不在别处，"
                          "所以什么都没有写入。请把备份移走或复制到别处后再试。")
        .arg(shown(backupPath), why.error);
}

QString backupNotKept(const QString& backupPath, const QString& historyFolder, const WriteResult& why)
{
    return QStringLiteral("备份“%1”保存着一个历史存档里还没有的版本，这次写入会替换它，"
                          "可它没能写入历史存档（%2）：%3为了不丢失这个版本，什么都没有写入。"
                          "请排除原因，或先把备份复制到别处，再试一次。")
        .arg(shown(backupPath), shown(historyFolder), why.error);
}

// A file put in place that the system did not confirm on disk.
QString unconfirmed(const QString& what, const QString& path)
{
    return QStringLiteral("%1“%2”已替换，但系统没有确认它已经写到磁盘上。").arg(what, shown(path));
}

QString saveNotKept(const WriteResult& backupFailure, const WriteResult& historyFailure)
{
    const QString backup = backupFailure.placed ? QStringLiteral("备份已替换，但系统没有确认它已经写到磁盘上")
                                                : QStringLiteral("备份没有写入（%1）").arg(backupFailure.error);
    return QStringLiteral("%1，现在的存档也没能写入历史存档（%2），为了不丢失它，存档没有被替换。")
        .arg(backup, historyFailure.error);
}

}  // namespace

QString outcomeText(const QString& savePath, const SaveOutcome& outcome, const QString& keptOnFailure,
                    const QString& historyFolder)
{
    if (outcome.backup.ok() && outcome.save.ok() && outcome.history.ok())
        return {};
    const bool saveReplaced = outcome.save.ok() || outcome.save.placed;
    QStringList problems;
    const bool restored = outcome.reason == ReplaceReason::restore;
    if (outcome.save.placed)
        problems << unconfirmed(QStringLiteral("存档"), savePath) +
                (restored ? QStringLiteral("请确认存档所在的磁盘或共享文件夹工作正常，再恢复一次。")
                          : QStringLiteral("请确认存档所在的磁盘或共享文件夹工作正常，再保存一次。"));
    else if (!outcome.save.ok())
        problems << QStringLiteral("存档“%1”没有写入：%2\n%3").arg(shown(savePath), outcome.save.error, keptOnFailure);
    else
        problems << (restored ? QStringLiteral("存档“%1”已恢复为选中的版本。") : QStringLiteral("存档“%1”已保存。"))
                        .arg(shown(savePath));
    // With the backup in doubt, a replaced save's old version went to the history first.
    if (outcome.backup.placed)
        problems << unconfirmed(QStringLiteral("备份"), backupPathFor(savePath)) +
                (saveReplaced ? QStringLiteral("替换前的存档也保存在历史存档里。") : QString());
    else if (!outcome.backup.ok())
        problems << QStringLiteral("备份“%1”没有写入：%2\n%3")
                        .arg(shown(backupPathFor(savePath)), outcome.backup.error,
                             saveReplaced ? QStringLiteral("替换前的存档保存在历史存档里。")
                                          : QStringLiteral("原来的备份没有变。"));
    if (!outcome.history.ok())
        problems << QStringLiteral("替换前的存档没能写入历史存档（%1）：%2\n它只留在备份里；在历史存档能写入之前，"
                                   "修改器不会替换这个备份。请排除原因，或把备份复制到别处。")
                        .arg(shown(historyFolder), outcome.history.error);
    return problems.join(QStringLiteral("\n\n"));
}

QString keptVersionsSentence(const SaveHistory& history, const QString& savePath, FileProblem whyRefused)
{
    if (const int kept = keptVersionCount(history, savePath); kept > 0)
        return keptVersionsPhrase(kept) + QStringLiteral("，可以打开“历史存档”查看并恢复其中一个。");
    if (whyRefused == FileProblem::folder || whyRefused == FileProblem::notRegularFile)
        return {};
    return keptVersionsPhrase(0) + QStringLiteral("。");
}

bool changedOnDisk(const save::EditingState& state, const QString& savePath)
{
    const ReadResult now = readRegularFile(savePath);
    return now.ok() && now.bytes != state.fileBytes;
}

// No version is ever lost, as one rule. After any write of the save (a
// Save, 覆盖, a Save after 重新读取, a restore), whichever single step of it
// fails or is the last before a crash, every version that was on disk before
// it, in the save, its backup or its history, is still on disk in one of the
// three, whole (the history's rotation of its oldest copies aside); and when
// a step does not do what it should, the player is told, with a next step.
//
// The code keeps it by one construction: a version counts as kept only once
// a copy of it is on disk (file and folder synced), and no file holding a
// version is replaced before then. So, in this order:
//   1. every check that can refuse comes first, and refuses with nothing
//      written: names too long, a save that cannot be read or replaced, a
//      backup name that cannot take a file, a backup that cannot be read,
//      a history folder whose lock another program holds (the lock is then
//      held until the save is replaced);
//   2. the backup's version, unless the save holds the same bytes or a
//      history copy holds it, becomes a history copy; if that copy cannot be
//      written, nothing else is;
//   3. the save's version becomes a history copy where the history wants
//      one (see SaveHistory::When); a failure here is told, not fatal, as
//      the backup is about to hold that version;
//   4. the save's version replaces the backup, and is on disk before
//   5. the new bytes replace the save, only while it holds the version
//      read in 1 (another program's write meanwhile stays, and is told).
//      Should the backup fail or not be confirmed on disk, the save is
//      replaced only once a history copy holds its version.
// A file is replaced by renaming a synced temporary file over it, so each
// step leaves the old file or the new one (file_access.h).
SaveOutcome replaceSave(const QString& savePath, std::span<const std::uint8_t> bytes,
                        std::span<const std::uint8_t> editorsView, SaveHistory& history, ReplaceReason reason)
{
    const bool restoring = reason == ReplaceReason::restore;
    const SaveHistory::When keeping =
        restoring ? SaveHistory::When::notKeptAlready : SaveHistory::When::notTheEditorsOwn;
    SaveOutcome outcome;
    outcome.reason = reason;
    const QString backupPath = backupPathFor(savePath);
    for (const QString& path : {savePath, backupPath}) {
        if (!nameFits(path)) {
            outcome.save = writeFailure(FileProblem::nameTooLong);
            outcome.save.error += QStringLiteral("“%1”放不下，为了不在没有备份时覆盖存档，什么都没有写入。")
                                      .arg(QDir::toNativeSeparators(QFileInfo(path).fileName()));
            return outcome;
        }
    }

    // The backup takes the file as it is now, not as it was loaded: another
    // program may have written it since.
    const ReadResult current = readRegularFile(savePath);
    if (!current.ok() && current.problem != FileProblem::notFound) {
        outcome.save = {QStringLiteral("替换前无法读取现在的存档，为了不丢失它，什么都没有写入：%1").arg(current.error),
                        current.problem};
        return outcome;
    }
    // A save that cannot be replaced is refused before the backup is touched.
    outcome.save = checkReplaceable(savePath, Replacing::playersFile);
    if (!outcome.save.ok())
        return outcome;

    const HistoryVersion::Origin editors =
        restoring ? HistoryVersion::Origin::beforeRestore : HistoryVersion::Origin::beforeEditorSave;
    const HistoryVersion::Origin origin =
        same(current.bytes, editorsView) ? editors : HistoryVersion::Origin::otherProgram;
    SaveHistory::Lock historyLock;
    if (current.ok()) {
        if (const WriteResult refused = checkReplaceable(backupPath, Replacing::editorsFile); !refused.ok()) {
            outcome.save = {backupRefused(backupPath, refused), refused.problem};
            return outcome;
        }
        // A link at the backup's name is replaced, not what it leads to.
        const ReadResult backupNow = QFileInfo(backupPath).isSymLink() ? ReadResult{} : readRegularFile(backupPath);
        if (!backupNow.ok() && backupNow.problem != FileProblem::notFound) {
            outcome.save = {backupUnreadable(backupPath, backupNow), backupNow.problem};
            return outcome;
        }
        // The history's folder is held until the save is replaced; another
        // program holding it stops the Save here, with nothing written.
        historyLock = history.lock(savePath);
        if (historyLock.heldElsewhere()) {
            outcome.save = historyLock.result();
            return outcome;
        }
        if (!backupNow.bytes.empty() && !same(backupNow.bytes, current.bytes)) {
            const WriteResult kept = history.keep(savePath, backupNow.bytes, HistoryVersion::Origin::beforeEditorSave,
                                                  SaveHistory::When::notKeptAlready);
            if (!kept.ok()) {
                outcome.save = {backupNotKept(backupPath, history.folderFor(savePath), kept), kept.problem};
                return outcome;
            }
        }
        outcome.history = history.keep(savePath, current.bytes, origin, keeping);
    }

    const FileStamp stamp = stampOf(savePath);
    // The save is replaced only while it holds the version kept above: a
    // version another program writes meanwhile stays (file_access.h).
    Replacement saveWrite{savePath, bytes, Replacing::playersFile, stamp};
    if (current.ok())
        saveWrite.ifStillHolding = current.bytes;
    // A save that was gone is written as a new file, which never replaces a
    // save another program made meanwhile (the game saving anew).
    const bool nothingThere = !QFileInfo(savePath).exists() && !QFileInfo(savePath).isSymLink();
    if (!current.ok() && nothingThere)
        saveWrite.replacing = Replacing::newFile;
    std::vector<Replacement> writes;
    if (current.ok())
        writes.push_back({backupPath, current.bytes, Replacing::editorsFile, stamp});
    writes.push_back(saveWrite);
    std::vector<WriteResult> written = replaceFiles(writes);
    outcome.save = written.back();
    if (saveWrite.replacing == Replacing::newFile && outcome.save.problem != FileProblem::none &&
        !outcome.save.placed && QFileInfo::exists(savePath))
        outcome.save = writeFailure(FileProblem::changedDuringSave);
    if (current.ok()) {
        outcome.backup = written.front();
        if (!outcome.backup.ok()) {
            // The save's version is in no backup: a history copy must hold it first.
            const WriteResult kept = history.keep(savePath, current.bytes, origin, SaveHistory::When::notKeptAlready);
            outcome.save = kept.ok() ? replaceFiles({&saveWrite, 1}).front()
                                     : WriteResult{saveNotKept(outcome.backup, kept), outcome.backup.problem};
        }
    }
    // A save put in place is the editor's own write, confirmed on disk or not.
    if (outcome.save.ok() || outcome.save.placed)
        history.wrote(savePath, bytes);
    return outcome;
}

}  // namespace io
