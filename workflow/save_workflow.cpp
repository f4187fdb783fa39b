#include "workflow/save_workflow.h"

#include <QDir>
#include <QFileInfo>
#include <QTime>

#include "io/kept_versions.h"
#include "io/save_file_io.h"
#include "save/plausibility.h"

namespace workflow {
namespace {

const QString openTitle = QStringLiteral("无法读取存档");
const QString saveTitle = QStringLiteral("保存存档");
const QString restoreTitle = QStringLiteral("恢复此版本");
const QString saveAsTitle = QStringLiteral("另存为");
const QString copyTitle = QStringLiteral("复制存档");

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString timeNow()
{
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
}

// What a restore that did not write the save says it holds: the file as it
// was just before the restore, or what another program wrote meanwhile.
QString saveAfterFailedRestore(const QString& path, const io::ReadResult& before)
{
    const io::ReadResult now = io::readSaveFile(path);
    if (now.problem == before.problem && now.bytes == before.bytes)
        return QStringLiteral("存档还是原来的样子，排除原因后可以再次恢复。");
    return QStringLiteral("存档现在是其他程序（如游戏）写入的版本，不是恢复前的样子。"
                          "请先重新读取存档，看看它改了什么，再决定是否恢复。");
}

// Another program that keeps writing the save while the editor replaces it
// is asked about this many times in one Save; then the Save stops.
constexpr int newerFileRounds = 5;

}  // namespace

SaveWorkflow::SaveWorkflow(save::SaveDocument& document, io::SaveHistory& history, Player& player)
    : document_(document)
    , history_(history)
    , player_(player)
{
}

QString SaveWorkflow::savePath() const
{
    return QString::fromStdString(document_.path());
}

bool SaveWorkflow::saveOrDiscardEditsFirst(Result& result)
{
    result = {};
    result.report = document_.settle();
    if (!document_.saveWouldChangeFile())
        return true;
    switch (player_.saveEditsFirst(savePath())) {
    case UnsavedEditsAnswer::save:
        result = save();
        return result.done;
    case UnsavedEditsAnswer::discard:
        return true;
    case UnsavedEditsAnswer::cancel:
        break;
    }
    return false;
}

Result SaveWorkflow::load(const QString& path)
{
    Result result;
    io::ReadResult read = io::readSaveFile(path);
    if (!read.ok()) {
        // The versions the editor keeps are wanted most when the save itself is gone or broken.
        const QString kept = io::keptVersionsSentence(history_, path, read.problem);
        QString text = QStringLiteral("无法读取存档“%1”：%2").arg(shown(path), read.error);
        if (!kept.isEmpty())
            text += QStringLiteral("\n\n") + kept;
        if (io::keptVersionCount(history_, path) == 0)
            player_.tell(openTitle, text);
        else
            result.showHistory = player_.cannotOpen(text) == UnreadableAnswer::openHistory;
        return result;
    }
    // Reading the open save again asks nothing: the player opened it already.
    if (path != savePath()) {
        if (const save::Plausibility verdict = save::checkPlausibility(read.bytes);
            !verdict.looksLikeSave && !player_.openAnyway(path, QString::fromStdString(verdict.reason)))
            return result;
    }
    // What an editor killed in a Save left beside it goes now.
    io::removeStaleTemporaries(QFileInfo(path).absolutePath());
    // Pending edits belong to the file they were made for. (A file too short
    // was refused by the reader, with its size in the message.)
    const std::optional<save::ChangeReport> loaded = document_.load(std::move(read.bytes), path.toStdString());
    if (!loaded)
        return result;
    result.done = result.reopened = true;
    result.report = *loaded;
    result.status = QFileInfo(path).permissions() & QFileDevice::WriteOwner
        ? QStringLiteral("已读取 %1").arg(QFileInfo(path).fileName())
        : QStringLiteral("这个存档是只读的：保存前请去掉只读属性");
    return result;
}

Result SaveWorkflow::save()
{
    Result result;
    if (!document_.isLoaded())
        return result;
    // Save leaves a number box as leaving it would.
    result.report = document_.settle();
    const QString path = savePath();
    // A save deleted or moved away since it was read is written anew only
    // when the player says so; with its folder gone too, the write fails and says why.
    const bool existed = QFileInfo(path).exists() || QFileInfo(path).isSymLink();
    if (!existed && QFileInfo(QFileInfo(path).absolutePath()).isDir() &&
        player_.saveIsGone(path) != GoneSaveAnswer::writeAnew)
        return result;
    // The file as the editor read it: a version another program wrote since
    // is kept in the history as that program's, even when the edits were
    // put on top of it.
    const std::vector<std::uint8_t> editorsView = document_.fileBytes();
    io::SaveOutcome outcome;
    std::vector<std::uint8_t> bytes;
    for (int round = 1;; ++round) {
        if (io::changedOnDisk(document_.state(), path) && answerNewerFile(path, result) == Go::stop)
            return result;
        bytes = document_.bytesToSave();
        outcome = io::replaceSave(path, bytes, editorsView, history_);
        // Another program wrote the save while it was being replaced, and it
        // was left as that program wrote it: the player sees that version.
        if (outcome.save.problem != io::FileProblem::changedDuringSave || round == newerFileRounds)
            break;
    }
    // A save put in place whose folder the system did not confirm on disk
    // holds the edits all the same: it is the editor's own write, told as unconfirmed.
    if (outcome.save.ok() || outcome.save.placed) {
        const QString leftOut = result.status;
        result.done = true;
        result.report = document_.markSaved(bytes);
        if (outcome.save.placed)
            result.status = QStringLiteral("已保存 %1 · 系统没有确认已写到磁盘上").arg(timeNow());
        else if (!existed)
            result.status = QStringLiteral("已保存 %1 · 原来的文件已不在，没有备份").arg(timeNow());
        else if (outcome.backup.ok())
            result.status =
                QStringLiteral("已保存 %1 · 备份 %2").arg(timeNow(), QFileInfo(io::backupPathFor(path)).fileName());
        else
            result.status = QStringLiteral("已保存 %1 · 没有备份").arg(timeNow());
        if (!leftOut.isEmpty())
            result.status += QStringLiteral(" · ") + leftOut;
    }
    const QString text = io::outcomeText(path, outcome, QStringLiteral("修改仍然保留，排除原因后可以再次保存。"),
                                         history_.folderFor(path));
    if (!text.isEmpty())
        player_.tell(saveTitle, text);
    return result;
}

// The game autosaves; a second editor saves too. Neither is overwritten
// unasked: the player sees what the other program changed and chooses to
// overwrite it, to put the edits on top of it, or to read it and drop the
// edits.
SaveWorkflow::Go SaveWorkflow::answerNewerFile(const QString& path, Result& result)
{
    const io::ReadResult onDisk = io::readSaveFile(path);
    const std::vector<std::uint8_t> mine = document_.bytesToSave();
    NewerFile question{path, document_.fileBytes(), onDisk.bytes, mine, onDisk.ok() ? QString() : onDisk.error, {}};
    if (onDisk.ok()) {
        // What 把我的修改放到新存档上 would write, tried on a copy.
        save::SaveDocument rebased = document_;
        const bool rebases = rebased.rebase(onDisk.bytes).has_value();
        question.conflict =
            conflictReport(document_.fileBytes(), onDisk.bytes, mine, rebases ? rebased.bytesToSave() : mine);
    }
    switch (player_.newerFile(question)) {
    case NewerFileAnswer::rebase:
        if (!onDisk.ok())
            return Go::stop;
        if (const std::optional<save::RebaseOutcome> rebased = document_.rebase(onDisk.bytes)) {
            result.report = rebased->report;
            // A value the rebase could not carry is told, whatever the Save does next.
            if (!rebased->leftOut.empty())
                result.status =
                    QStringLiteral("超出范围，没有放到新存档上：%1").arg(QString::fromStdString(rebased->leftOut));
            return Go::on;
        }
        return Go::stop;
    case NewerFileAnswer::overwrite:
        return Go::on;
    case NewerFileAnswer::reload:
        result = load(path);
        result.done = false;
        return Go::stop;
    case NewerFileAnswer::cancel:
        break;
    }
    return Go::stop;
}

bool SaveWorkflow::writeNamedFile(const QString& target, std::span<const std::uint8_t> bytes, const QString& title)
{
    const QFileInfo file(target);
    if (file.exists() || file.isSymLink()) {
        const io::ReadResult onDisk = io::readSaveFile(target);
        if (!player_.replaceExisting({target, onDisk.bytes, onDisk.ok() ? QString() : onDisk.error}))
            return false;
    }
    // The open save replaced by a copy is, to the history, the editor's view
    // of it; any other file is another program's.
    const std::vector<std::uint8_t> editorsView =
        file == QFileInfo(savePath()) ? document_.fileBytes() : std::vector<std::uint8_t>{};
    const io::SaveOutcome outcome = io::replaceSave(target, bytes, editorsView, history_);
    const QString text =
        io::outcomeText(target, outcome, QStringLiteral("排除原因后可以再试一次。"), history_.folderFor(target));
    if (!text.isEmpty())
        player_.tell(title, text);
    return outcome.save.ok() || outcome.save.placed;
}

Result SaveWorkflow::saveAs(const QString& target)
{
    if (!document_.isLoaded() || target.isEmpty())
        return {};
    if (QFileInfo(target) == QFileInfo(savePath()))
        return save();
    Result result;
    result.report = document_.settle();
    const std::vector<std::uint8_t> bytes = document_.bytesToSave();
    if (!writeNamedFile(target, bytes, saveAsTitle))
        return result;
    result.done = result.reopened = true;
    result.report = document_.markSavedAs(bytes, QFileInfo(target).absoluteFilePath().toStdString());
    result.status = QStringLiteral("已另存为 %1 %2 · 原来的存档没有改动").arg(QFileInfo(target).fileName(), timeNow());
    return result;
}

Result SaveWorkflow::copySave(const QString& source, const QString& target)
{
    Result result;
    // The window is drawn from the result, edits pending or not.
    if (document_.isLoaded())
        result.report = document_.settle();
    if (QFileInfo(target) == QFileInfo(source)) {
        player_.tell(copyTitle, QStringLiteral("“%1”就是要复制的存档，请换一个名字。").arg(shown(target)));
        return result;
    }
    const io::ReadResult read = io::readSaveFile(source);
    if (!read.ok()) {
        player_.tell(copyTitle, QStringLiteral("无法读取存档“%1”：%2").arg(shown(source), read.error));
        return result;
    }
    // A copy over the open save replaces what the window shows: its edits
    // are asked about first, and the copy is then the open save.
    const bool overOpenSave = document_.isLoaded() && QFileInfo(target) == QFileInfo(savePath());
    if (overOpenSave && !saveOrDiscardEditsFirst(result))
        return result;
    if (!writeNamedFile(target, read.bytes, copyTitle))
        return result;
    result.done = true;
    result.status = QStringLiteral("已把 %1 复制为 %2").arg(QFileInfo(source).fileName(), QFileInfo(target).fileName());
    if (overOpenSave) {
        if (const std::optional<save::ChangeReport> loaded = document_.load(read.bytes, savePath().toStdString())) {
            result.report = *loaded;
            result.reopened = true;
            result.status += QStringLiteral(" · 修改器里显示的是复制来的存档");
        }
    }
    return result;
}

Result SaveWorkflow::restore(const QString& savePathGiven, const std::vector<std::uint8_t>& version,
                             const QString& taken)
{
    Result result;
    const QString path = savePathGiven.isEmpty() ? savePath() : savePathGiven;
    if (path.isEmpty())
        return result;
    if (document_.isLoaded())
        result.report = document_.settle();
    // What a file must look like to be opened, it must look like to be put back.
    if (const save::Plausibility verdict = save::checkPlausibility(version);
        !verdict.looksLikeSave && !player_.restoreAnyway(taken, QString::fromStdString(verdict.reason)))
        return result;
    const io::ReadResult now = io::readSaveFile(path);
    const RestoreQuestion question{path,
                                   taken,
                                   now.bytes,
                                   version,
                                   now.ok() ? QString() : now.error,
                                   document_.isLoaded() && document_.saveWouldChangeFile(),
                                   savePath()};
    switch (player_.confirmRestore(question)) {
    case RestoreAnswer::restore:
    case RestoreAnswer::discardThenRestore:
        break;
    case RestoreAnswer::saveThenRestore:
        if (Result saved = save(); !saved.done)
            return saved;
        break;
    case RestoreAnswer::cancel:
        return result;
    }
    // A save that is not open is, to the history, another program's file.
    const std::vector<std::uint8_t> editorsView =
        path == savePath() ? document_.fileBytes() : std::vector<std::uint8_t>{};
    // The save as it is now (a Save just before may have written it), to
    // tell what it holds should the restore not write it.
    const io::ReadResult before = io::readSaveFile(path);
    // Even the editor's own last write is kept: the player may want it back after trying another.
    const io::SaveOutcome outcome = io::replaceSave(path, version, editorsView, history_, io::ReplaceReason::restore);
    const bool written = outcome.save.ok() || outcome.save.placed;
    const QString text = io::outcomeText(path, outcome, written ? QString() : saveAfterFailedRestore(path, before),
                                         history_.folderFor(path));
    if (!text.isEmpty())
        player_.tell(restoreTitle, text);
    if (!written)
        return result;
    const std::optional<save::ChangeReport> loaded = document_.load(version, path.toStdString());
    if (!loaded)
        return result;
    result.done = result.reopened = true;
    result.report = *loaded;
    result.status = QStringLiteral("已恢复 %1 的版本 · 原来的存档留在备份和历史存档里").arg(taken);
    return result;
}

}  // namespace workflow
