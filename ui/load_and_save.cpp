// Opening a save into the document and saving the document back.

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTime>

#include "io/save_file_io.h"
#include "ui/main_window.h"
#include "ui/remembered_folder.h"
#include "ui/toolkit/alert.h"
#include "ui/toolkit/captioned.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/edit_box.h"
#include "ui/toolkit/file_dialog.h"
#include "ui/toolkit/toggle_button.h"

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
    if (io::changedOnDisk(document_.state(), path)) {
        // The game autosaves; a second editor saves too. Neither is overwritten unasked.
        enum class Answer { overwrite, reload, cancel };
        const Answer answer =
            Alert::ask<Answer>(this, QStringLiteral("存档已被修改"),
                               QStringLiteral("存档“%1”在读取之后被其他程序（例如游戏）修改过。\n"
                                              "覆盖：用这里的修改替换那些改动（替换前的文件留在备份里）。\n"
                                              "重新读取：读取现在的存档，这里还没有保存的修改都会放弃。")
                                   .arg(QDir::toNativeSeparators(path)),
                               {{Answer::overwrite, QStringLiteral("用我的修改覆盖(&O)")},
                                {Answer::reload, QStringLiteral("重新读取（放弃未保存的修改）(&R)")},
                                {Answer::cancel, QStringLiteral("取消")}},
                               Answer::cancel, Answer::cancel);
        if (answer == Answer::reload)
            loadSaveFile(path);
        if (answer != Answer::overwrite)
            return false;
    }
    const std::vector<std::uint8_t> bytes = document_.bytesToSave();
    const io::SaveOutcome outcome = io::replaceSave(path, bytes, document_.fileBytes(), history_);
    if (outcome.save.ok()) {
        documentChanged(document_.markSaved(bytes));
        if (outcome.backup.ok())
            showStatus(
                QStringLiteral("已保存 %1 · 备份 %2").arg(timeNow(), QFileInfo(io::backupPathFor(path)).fileName()));
        else
            showStatus(QStringLiteral("已保存 %1 · 没有备份").arg(timeNow()));
    }
    return tellOutcome(this, QStringLiteral("保存存档"), path, outcome,
                       QStringLiteral("修改仍然保留，排除原因后可以再次保存。"), history_);
}

bool MainWindow::restoreVersion(const QString& versionFile)
{
    if (!document_.isLoaded())
        return false;
    // Read first: a version the editor would not load is refused before
    // anything is asked or written, and the bytes put back are those the
    // player chose even when answering the question replaces that file.
    io::ReadResult version = io::readSaveFile(versionFile);
    if (!version.ok()) {
        refuseUnreadable(this, versionFile, version.error);
        return false;
    }
    return restoreVersion(savePath(), version.bytes);
}

bool MainWindow::restoreVersion(const QString& path, const std::vector<std::uint8_t>& version)
{
    if (!saveOrDiscardEditsFirst())
        return false;
    // A save that is not open is, to the history, another program's file.
    const std::vector<std::uint8_t> editorsView =
        path == savePath() ? document_.fileBytes() : std::vector<std::uint8_t>{};
    // Even the editor's own last write is kept: the player may want it back after trying another.
    const io::SaveOutcome outcome =
        io::replaceSave(path, version, editorsView, history_, io::SaveHistory::When::notKeptAlready);
    const bool restored = tellOutcome(this, QStringLiteral("恢复此版本"), path, outcome,
                                      QStringLiteral("存档还是原来的样子，排除原因后可以再次恢复。"), history_);
    if (restored) {
        showLoadedSave(path, std::vector<std::uint8_t>(version));
        showStatus(QStringLiteral("已恢复所选版本 %1 · 原来的存档留在备份和历史存档里").arg(timeNow()));
    }
    return restored;
}

}  // namespace ui
