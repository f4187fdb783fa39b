// Loading a save into the window and saving the edits back.

#include <QDir>
#include <QTime>
#include <QPushButton>

#include "io/save_file_io.h"
#include "save/game_tables.h"
#include "save/money.h"
#include "ui/main_window.h"
#include "ui/remembered_folder.h"
#include "ui/toolkit/captioned.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/edit_box.h"
#include "ui/toolkit/file_dialog.h"
#include "ui/toolkit/alert.h"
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
    if (outcome.backup.ok() && outcome.save.ok() && outcome.history.ok())
        return true;
    const QString shownPath = QDir::toNativeSeparators(path);
    QStringList problems;
    if (!outcome.save.ok())
        problems << QStringLiteral("存档“%1”没有写入：%2\n%3").arg(shownPath, outcome.save.error, keptOnFailure);
    else
        problems << QStringLiteral("存档“%1”已保存。").arg(shownPath);
    if (!outcome.backup.ok())
        problems << QStringLiteral("备份“%1”没有写入：%2\n这次保存没有生成备份。")
                        .arg(QDir::toNativeSeparators(io::backupPathFor(path)), outcome.backup.error);
    if (!outcome.history.ok())
        problems << QStringLiteral("历史副本（%1）没有写入：%2")
                        .arg(QDir::toNativeSeparators(history.folderFor(path)), outcome.history.error);
    Alert::showError(window, title, problems.join(QStringLiteral("\n\n")));
    return outcome.save.ok();
}

void fill(ComboBox* box, const std::vector<save::ComboEntry>& entries)
{
    QList<std::pair<QString, int>> list;
    for (const save::ComboEntry& entry : entries)
        list.append({QString::fromStdString(entry.text), entry.value});
    box->setEntries(list);
}

}  // namespace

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
    if (!saveOrDiscardEditsFirst())
        return;
    loadSaveFile(paths.front());
}

void MainWindow::loadSaveFile(const QString& path)
{
    io::ReadResult read = io::readSaveFile(path);
    if (read.ok())
        showLoadedSave(path, std::move(read.bytes));
    else
        refuseUnreadable(this, path, read.error);
}

void MainWindow::showLoadedSave(const QString& path, std::vector<std::uint8_t> bytes)
{
    // Pending edits belong to the file they were made for. (A file too short
    // was refused by the reader, with its size in the message.)
    if (!save::loadFile(state_, std::move(bytes)))
        return;
    savePath_ = path;
    lastChosenPath_ = path;
    rememberSaveFolder(path);

    存档路径框->writeText(QDir::toNativeSeparators(path));
    金钱编辑框->writeText(QString::fromStdString(save::moneyText(state_.saveImage)));
    关数选择框->select(state_.saveImage[save::stageNumberOffset] - 1);
    enableEditing();

    const save::TableLines& lines = save::tableLines();
    fill(武器选择框, save::weaponEntries(lines));
    fill(防具选择框, save::armourEntries(lines));
    // The view writes the selected character's own numbers into the boxes.
    showSelectedCharacter();
    saveLoaded(path);
}

void MainWindow::enableEditing()
{
    for (QWidget* control : std::initializer_list<QWidget*>{保存按钮, 关数选择框, 金钱编辑框, 人物选择框, 职业选择框,
                                                            武器选择框, 防具选择框, 基础能力栏, 魔法栏})
        control->setEnabled(true);
    for (const auto& numberBox : numberBoxes_)
        numberBox.first->setEnabled(true);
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
}

save::CampaignValues MainWindow::campaignValues() const
{
    return {关数选择框->selection(), 金钱编辑框->text().toStdString()};
}

bool MainWindow::saveToFile()
{
    // What the focused box shows is what Save writes: Ctrl+S leaves the focus
    // where it is, so the box settles here as leaving it would.
    if (auto* box = qobject_cast<EditBox*>(focusWidget()))
        box->settle();
    const QString path = savePath_;
    if (io::changedOnDisk(state_, path)) {
        // The game autosaves; a second editor saves too. Neither is overwritten unasked.
        enum { overwrite, reload, cancel };
        const int answer = Alert::ask(this, QStringLiteral("存档已被修改"),
                                      QStringLiteral("存档“%1”在读取之后被其他程序（例如游戏）修改过。\n"
                                                     "覆盖：用这里的修改替换那些改动（替换前的文件留在备份里）。\n"
                                                     "重新读取：读取现在的存档，这里还没有保存的修改都会放弃。")
                                          .arg(QDir::toNativeSeparators(path)),
                                      {QStringLiteral("用我的修改覆盖(&O)"),
                                       QStringLiteral("重新读取（放弃未保存的修改）(&R)"), QStringLiteral("取消")},
                                      cancel, cancel);
        if (answer == reload)
            loadSaveFile(path);
        if (answer != overwrite)
            return false;
    }
    const io::SaveOutcome outcome = io::saveWithBackup(state_, path, campaignValues(), history_);
    if (outcome.save.ok())
        editsSaved(path, outcome.backup.ok());
    return tellOutcome(this, QStringLiteral("保存存档"), path, outcome,
                       QStringLiteral("修改仍然保留，排除原因后可以再次保存。"), history_);
}

bool MainWindow::restoreVersion(const QString& versionFile)
{
    if (savePath_.isEmpty())
        return false;
    // Read first: a version the editor would not load is refused before
    // anything is asked or written, and the bytes put back are those the
    // player chose even when answering the question replaces that file.
    io::ReadResult version = io::readSaveFile(versionFile);
    if (!version.ok()) {
        refuseUnreadable(this, versionFile, version.error);
        return false;
    }
    if (!saveOrDiscardEditsFirst())
        return false;
    const QString path = savePath_;
    // Even the editor's own last write is kept: the player may want it back after trying another.
    const io::SaveOutcome outcome =
        io::replaceSave(path, version.bytes, state_.fileBytes, history_, io::SaveHistory::When::notKeptAlready);
    const bool restored = tellOutcome(this, QStringLiteral("恢复此版本"), path, outcome,
                                      QStringLiteral("存档还是原来的样子，排除原因后可以再次恢复。"), history_);
    if (restored) {
        showLoadedSave(path, std::move(version.bytes));
        showStatus(QStringLiteral("已恢复所选版本 %1 · 原来的存档留在备份和历史存档里")
                       .arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))));
    }
    return restored;
}

}  // namespace ui
