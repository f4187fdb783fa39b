// Opening a save into the document and saving the document back.

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTime>

#include "io/save_file_io.h"
#include "io/save_history.h"
#include "save/difference_summary.h"
#include "ui/main_window.h"
#include "ui/remembered_folder.h"
#include "ui/toolkit/alert.h"
#include "ui/toolkit/captioned.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/edit_box.h"
#include "ui/toolkit/file_dialog.h"
#include "ui/toolkit/toggle_button.h"
#include "ui/version_time.h"

namespace ui {
namespace {

const QString openDialogTitle = QStringLiteral("读取存档");
const QString openDialogFilter = QStringLiteral("苍穹棋局2存档文件 (*.dat);;全部文件 (*)");

// A file that cannot be a whole save is refused before anything changes.
void refuseUnreadable(QWidget* window, const QString& path, const QString& error)
{
    Alert::showError(window, QStringLiteral("无法读取存档"),
                     QStringLiteral("无法读取存档“%1”：%2").arg(QDir::toNativeSeparators(path), error));
}

// Tells what went wrong in a write of the save; true when the save was written.
bool tellOutcome(QWidget* window, const QString& title, const QString& path, const io::SaveOutcome& outcome,
                 const QString& keptOnFailure, const io::SaveHistory& history)
{
    const QString text = io::outcomeText(path, outcome, keptOnFailure, history.folderFor(path));
    if (!text.isEmpty())
        Alert::showError(window, title, text);
    return outcome.save.ok();
}

QString timeNow()
{
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
}

}  // namespace

QString MainWindow::savePath() const
{
    return QString::fromStdString(document_.path());
}

void MainWindow::loadButtonClicked()
{
    if (!saveOrDiscardEditsFirst())
        return;
    // Within a run the dialog offers the last file; in a new run, its folder.
    const QString initialPath = lastChosenPath_.isEmpty() ? rememberedSaveFolder() : lastChosenPath_;
    const auto chosen = FileDialog::getOpenFileName(this, openDialogTitle, openDialogFilter, initialPath);
    if (!chosen)
        return;
    lastChosenPath_ = *chosen;
    loadSaveFile(*chosen);
}

void MainWindow::openGivenFiles(const QStringList& paths)
{
    if (paths.size() != 1) {
        Alert::showError(
            this, QStringLiteral("无法读取存档"),
            QStringLiteral("一次只能读取一个存档，请只拖放一个文件（这次拖放了 %1 个）。").arg(paths.size()));
        return;
    }
    openSave(paths.front());
}

bool MainWindow::openSave(const QString& path)
{
    if (!saveOrDiscardEditsFirst())
        return false;
    loadSaveFile(path);
    return savePath() == path && !document_.saveWouldChangeFile();
}

void MainWindow::loadSaveFile(const QString& path)
{
    io::ReadResult read = io::readSaveFile(path);
    if (read.ok()) {
        if (!openEvenIfNotASave(path, read.bytes))
            return;
        // What an editor killed in a Save left beside it goes now.
        io::removeStaleTemporaries(QFileInfo(path).absolutePath());
        showLoadedSave(path, std::move(read.bytes));
        return;
    }
    // The versions the editor keeps are wanted most when the save itself is gone or broken.
    const QString kept = io::keptVersionsSentence(history_, path, read.problem);
    const QString text = QStringLiteral("无法读取存档“%1”：%2").arg(QDir::toNativeSeparators(path), read.error);
    if (io::keptVersionCount(history_, path) == 0) {
        Alert::showError(this, QStringLiteral("无法读取存档"),
                         kept.isEmpty() ? text : text + QStringLiteral("\n\n") + kept);
        return;
    }
    enum { openHistory, close };
    if (Alert::ask(this, QStringLiteral("无法读取存档"), text + QStringLiteral("\n\n") + kept,
                   {QStringLiteral("历史存档(&H)…"), QStringLiteral("关闭")}, openHistory, close) == openHistory)
        showHistoryWindow(path);
}

void MainWindow::showLoadedSave(const QString& path, std::vector<std::uint8_t> bytes)
{
    // Pending edits belong to the file they were made for. (A file too short
    // was refused by the reader, with its size in the message.)
    const std::optional<save::ChangeReport> loaded = document_.load(std::move(bytes), path.toStdString());
    if (!loaded)
        return;
    lastChosenPath_ = path;
    rememberSaveFolder(path);
    存档路径框->writeText(QDir::toNativeSeparators(path));
    // The open save first, as the system's own editors name their document.
    setWindowTitle(QStringLiteral("%1[*] - %2").arg(QFileInfo(path).fileName(), programTitle));

    for (QWidget* control : std::initializer_list<QWidget*>{保存按钮, 关数选择框, 金钱编辑框, 人物选择框, 职业选择框,
                                                            武器选择框, 防具选择框, 基础能力栏, 魔法栏})
        control->setEnabled(true);
    for (EditBox* box : {等级编辑框, 经验编辑框, 攻击编辑框, 防御编辑框, 攻击修正框, 防御修正框, 魔法值编辑框})
        box->setEnabled(true);
    for (ToggleButton* button : magicButtons_)
        button->setEnabled(true);
    for (ToggleButton* button : troopButtons_)
        button->setEnabled(true);
    // 魔法防御编辑框 and 存档路径框 stay disabled, 魔法防御标签 grey.
    const QColor black(0, 0, 0);
    for (Label* label : {金钱标签, 关数标签, 等级标签, 职业标签, 经验标签, 武器标签, 防具标签, 攻击标签, 防御标签,
                         攻击修正标签, 防御修正标签, 魔法值标签})
        label->setTextColour(black);
    基础能力栏->setCaptionColour(black);
    for (QAction* a : needASave_)
        a->setEnabled(true);

    documentChanged(*loaded);
    browseSaveOpened(path);
    if (!(QFileInfo(path).permissions() & QFileDevice::WriteOwner))
        showStatus(QStringLiteral("这个存档是只读的：保存前请去掉只读属性"));
    else
        showStatus(QStringLiteral("已读取 %1").arg(QFileInfo(path).fileName()));
}

bool MainWindow::saveToFile()
{
    if (!document_.isLoaded())
        return false;
    // Save by its button or Ctrl+S leaves a number box as leaving it would.
    documentChanged(document_.settle());
    const QString path = savePath();
    // A save deleted or moved away since it was read is written anew only
    // when the player says so; with its folder gone too, the write fails and says why.
    const bool existed = QFileInfo(path).exists() || QFileInfo(path).isSymLink();
    enum class Answer { writeAnew, cancel };
    if (!existed && QFileInfo(QFileInfo(path).absolutePath()).isDir() &&
        Alert::ask<Answer>(
            this, QStringLiteral("保存存档"),
            QStringLiteral("存档“%1”已经不在了（可能被删除或移走了）。要在原来的位置重新写入它吗？")
                .arg(QDir::toNativeSeparators(path)),
            {{Answer::writeAnew, QStringLiteral("重新写入(&W)")}, {Answer::cancel, QStringLiteral("取消")}},
            Answer::writeAnew, Answer::cancel) != Answer::writeAnew)
        return false;
    // The file as the editor read it: a version another program wrote since
    // is kept in the history as that program's, even when the edits were
    // put on top of it.
    const std::vector<std::uint8_t> editorsView = document_.fileBytes();
    if (io::changedOnDisk(document_.state(), path) && !saveOverNewerFile(path))
        return false;
    const std::vector<std::uint8_t> bytes = document_.bytesToSave();
    const io::SaveOutcome outcome = io::replaceSave(path, bytes, editorsView, history_);
    if (outcome.save.ok()) {
        documentChanged(document_.markSaved(bytes));
        if (!existed)
            showStatus(QStringLiteral("已保存 %1 · 原来的文件已不在，没有备份").arg(timeNow()));
        else if (outcome.backup.ok())
            showStatus(
                QStringLiteral("已保存 %1 · 备份 %2").arg(timeNow(), QFileInfo(io::backupPathFor(path)).fileName()));
        else
            showStatus(QStringLiteral("已保存 %1 · 没有备份").arg(timeNow()));
    }
    return tellOutcome(this, QStringLiteral("保存存档"), path, outcome,
                       QStringLiteral("修改仍然保留，排除原因后可以再次保存。"), history_);
}

// The game autosaves; a second editor saves too. Neither is overwritten
// unasked: the player sees what the other program changed and chooses to
// overwrite it, to put the edits on top of it, or to read it and drop the
// edits. True when Save goes on.
bool MainWindow::saveOverNewerFile(const QString& path)
{
    const io::ReadResult onDisk = io::readSaveFile(path);
    const QString whatChanged = onDisk.ok()
        ? QStringLiteral("它改动了：%1")
              .arg(QString::fromStdString(save::differenceSummary(document_.fileBytes(), onDisk.bytes)))
        : QStringLiteral("现在的存档无法读取：%1").arg(onDisk.error);
    enum class Answer { rebase, overwrite, reload, cancel };
    QList<Alert::Choice<Answer>> choices;
    if (onDisk.ok())
        choices.append({Answer::rebase, QStringLiteral("把我的修改放到新存档上(&A)")});
    choices.append({{Answer::overwrite, QStringLiteral("用我的修改覆盖(&O)")},
                    {Answer::reload, QStringLiteral("重新读取（放弃未保存的修改）(&R)")},
                    {Answer::cancel, QStringLiteral("取消")}});
    const Answer answer =
        Alert::ask<Answer>(this, QStringLiteral("存档已被修改"),
                           QStringLiteral("存档“%1”在读取之后被其他程序（例如游戏）修改过。\n%2\n\n"
                                          "放到新存档上：读取新的存档，再把这里的修改放上去保存（可以撤销）。\n"
                                          "覆盖：用这里的修改替换那些改动（替换前的文件留在备份里）。\n"
                                          "重新读取：读取现在的存档，这里还没有保存的修改都会放弃。")
                               .arg(QDir::toNativeSeparators(path), whatChanged),
                           choices, Answer::cancel, Answer::cancel);
    switch (answer) {
    case Answer::rebase:
        if (const std::optional<save::ChangeReport> rebased = document_.rebase(onDisk.bytes)) {
            documentChanged(*rebased);
            return true;
        }
        return false;
    case Answer::overwrite:
        return true;
    case Answer::reload:
        loadSaveFile(path);
        break;
    case Answer::cancel:
        break;
    }
    return false;
}

bool MainWindow::restoreVersion(const QString& versionFile, const QString& savePathGiven)
{
    const QString path = savePathGiven.isEmpty() ? savePath() : savePathGiven;
    if (path.isEmpty())
        return false;
    // Read first: a version the editor would not load is refused before
    // anything is asked or written, and the bytes put back are those the
    // player chose even when answering the question replaces that file.
    io::ReadResult version = io::readKeptVersion(versionFile);
    if (!version.ok()) {
        refuseUnreadable(this, versionFile, version.error);
        return false;
    }
    return restoreVersion(path, version.bytes, versionTimeText(versionFile));
}

bool MainWindow::restoreVersion(const QString& path, const std::vector<std::uint8_t>& version, const QString& taken)
{
    if (document_.isLoaded())
        documentChanged(document_.settle());
    const bool editsPending = document_.isLoaded() && document_.saveWouldChangeFile();
    if (!confirmRestore(path, version, taken, editsPending))
        return false;
    // A save that is not open is, to the history, another program's file.
    const std::vector<std::uint8_t> editorsView =
        path == savePath() ? document_.fileBytes() : std::vector<std::uint8_t>{};
    // Even the editor's own last write is kept: the player may want it back after trying another.
    const io::SaveOutcome outcome = io::replaceSave(path, version, editorsView, history_, io::ReplaceReason::restore);
    const bool restored = tellOutcome(this, QStringLiteral("恢复此版本"), path, outcome,
                                      QStringLiteral("存档还是原来的样子，排除原因后可以再次恢复。"), history_);
    if (restored) {
        showLoadedSave(path, std::vector<std::uint8_t>(version));
        showStatus(QStringLiteral("已恢复 %1 的版本 · 原来的存档留在备份和历史存档里").arg(taken));
    }
    return restored;
}

// Says which version comes back and what it changes, and what becomes of
// edits not saved yet; saves them first when the player says so.
bool MainWindow::confirmRestore(const QString& path, std::span<const std::uint8_t> version, const QString& taken,
                                bool editsPending)
{
    const io::ReadResult now = io::readSaveFile(path);
    const QString change = now.ok() ? QStringLiteral("恢复后，存档与现在相比：%1")
                                          .arg(QString::fromStdString(save::differenceSummary(now.bytes, version)))
                                    : QStringLiteral("现在的存档无法读取：%1").arg(now.error);
    QString text = QStringLiteral("把存档“%1”恢复为 %2 的版本？\n\n%3\n\n"
                                  "现在的存档会先留作备份（.bak），也会留在历史存档里，以后还可以恢复回来。")
                       .arg(QDir::toNativeSeparators(path), taken, change);
    enum class Answer { restore, saveThenRestore, discardThenRestore, cancel };
    QList<Alert::Choice<Answer>> choices{{Answer::restore, QStringLiteral("恢复(&R)")}};
    if (editsPending) {
        text +=
            QStringLiteral("\n\n还有没有保存的修改：可以先把它们保存到存档（它们也会留在历史存档里），或者放弃它们。");
        choices = {{Answer::saveThenRestore, QStringLiteral("先保存修改再恢复(&S)")},
                   {Answer::discardThenRestore, QStringLiteral("放弃修改并恢复(&D)")}};
    }
    choices.append({Answer::cancel, QStringLiteral("取消")});
    switch (
        Alert::ask<Answer>(this, QStringLiteral("恢复此版本"), text, choices, choices.front().answer, Answer::cancel)) {
    case Answer::restore:
    case Answer::discardThenRestore:
        return true;
    case Answer::saveThenRestore:
        return saveToFile();
    case Answer::cancel:
        break;
    }
    return false;
}

}  // namespace ui
