// Opening a save, saving it and restoring a kept version: the window asks the
// file workflow and draws what it did.

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

#include "ui/editing/main_window.h"
#include "ui/startup/recent_saves.h"
#include "ui/startup/remembered_folder.h"
#include "ui/startup/settings_written_later.h"
#include "ui/toolkit/alert.h"
#include "ui/toolkit/captioned.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/edit_box.h"
#include "ui/toolkit/file_dialog.h"
#include "ui/toolkit/toggle_grid.h"

namespace ui {
namespace {

const QString openDialogTitle = QStringLiteral("读取存档");
const QString openDialogFilter = QStringLiteral("苍穹棋局2存档文件 (*.dat);;全部文件 (*)");
const QString saveDialogFilter = QStringLiteral("苍穹棋局2存档文件 (*.dat)");

// The file a save dialog named: a name without an extension is a save's.
std::optional<QString> askForSaveName(QWidget* parent, const QString& title, const QString& initialPath)
{
    std::optional<QString> chosen = FileDialog::getSaveFileName(parent, title, saveDialogFilter, initialPath);
    if (chosen && QFileInfo(*chosen).suffix().isEmpty())
        *chosen += QStringLiteral(".dat");
    return chosen;
}

}  // namespace

QString MainWindow::savePath() const
{
    return workflow_.savePath();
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
    const workflow::Result result = workflow_.load(path);
    drawResult(result);
    if (result.showHistory)
        showHistoryWindow(path);
}

bool MainWindow::saveOrDiscardEditsFirst()
{
    workflow::Result saved;
    const bool goOn = workflow_.saveOrDiscardEditsFirst(saved);
    drawResult(saved);
    return goOn;
}

bool MainWindow::saveToFile()
{
    const workflow::Result result = workflow_.save();
    drawResult(result);
    return result.done;
}

void MainWindow::saveAsClicked()
{
    if (!document_.isLoaded())
        return;
    const auto chosen = askForSaveName(this, QStringLiteral("另存为"), savePath());
    if (chosen)
        drawResult(workflow_.saveAs(*chosen));
}

void MainWindow::copySaveClicked(const QString& source, QWidget* dialogParent)
{
    const auto chosen =
        askForSaveName(dialogParent, QStringLiteral("把“%1”复制为").arg(QFileInfo(source).fileName()), source);
    if (!chosen)
        return;
    // The open save may have been saved first, or be the copy's target.
    drawResult(workflow_.copySave(source, *chosen));
}

bool MainWindow::restoreVersion(const QString& path, const std::vector<std::uint8_t>& version, const QString& taken)
{
    const workflow::Result result = workflow_.restore(path, version, taken);
    drawResult(result);
    return result.done;
}

void MainWindow::drawResult(const workflow::Result& result)
{
    // Whatever the workflow did, and also when it opened nothing, the window
    // shows the document as it is now.
    if (result.reopened)
        rememberOpenedSave();
    documentChanged(result.report);
    if (!result.status.isEmpty())
        showStatus(result.status);
}

// A save was read into the document: the open dialog, the next run and the
// recent saves offer it. The settings file is written once for both, a
// moment after the window shows the save, or when the window closes.
void MainWindow::rememberOpenedSave()
{
    const QString path = savePath();
    lastChosenPath_ = path;
    if (!openedSaves_)
        openedSaves_ = std::make_unique<SettingsWrittenLater>();
    rememberSaveFolder(path, openedSaves_->settings());
    rememberRecentSave(path, openedSaves_->settings());
}

void MainWindow::drawOpenSave()
{
    const bool open = document_.isLoaded();
    const QString path = savePath();
    const QString shownPath = QDir::toNativeSeparators(path);
    if (存档路径框->text() != shownPath)
        存档路径框->writeText(shownPath);
    // The open save first, as the system's own editors name their document.
    const QString title =
        open ? QStringLiteral("%1[*] - %2").arg(QFileInfo(path).fileName(), programTitle) : programTitle + "[*]";
    if (windowTitle() != title)
        setWindowTitle(title);

    for (QWidget* control : std::initializer_list<QWidget*>{保存按钮, 关数选择框, 金钱编辑框, 人物选择框, 职业选择框,
                                                            武器选择框, 防具选择框, 基础能力栏, 魔法栏})
        control->setEnabled(open);
    for (EditBox* box : {等级编辑框, 经验编辑框, 攻击编辑框, 防御编辑框, 攻击修正框, 防御修正框, 魔法值编辑框})
        box->setEnabled(open);
    魔法格->setEnabled(open);
    兵种格->setEnabled(open);
    for (QAction* a : needASave_)
        a->setEnabled(open);
    // 魔法防御编辑框 and 存档路径框 only show, 魔法防御标签 stays grey.
    const QColor colour = open ? QColor(0, 0, 0) : labelGrey;
    for (Label* label : {金钱标签, 关数标签, 等级标签, 职业标签, 经验标签, 武器标签, 防具标签, 攻击标签, 防御标签,
                         攻击修正标签, 防御修正标签, 魔法值标签})
        label->setTextColour(colour);
    基础能力栏->setCaptionColour(colour);
    // The status line offers the list of saves until one is open.
    存档一览按钮->setVisible(!open);
}

}  // namespace ui
