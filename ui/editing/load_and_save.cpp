// Opening a save, saving it and restoring a kept version: the window asks the
// file workflow and draws what it did.

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

#include "ui/editing/main_window.h"
#include "ui/startup/remembered_folder.h"
#include "ui/toolkit/alert.h"
#include "ui/toolkit/captioned.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/edit_box.h"
#include "ui/toolkit/file_dialog.h"
#include "ui/toolkit/toggle_grid.h"
#include "ui/history/version_time.h"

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
    const workflow::Result result = workflow_.copySave(source, *chosen);
    if (!result.status.isEmpty())
        showStatus(result.status);
}

bool MainWindow::restoreVersion(const QString& versionFile, const QString& savePathGiven)
{
    const workflow::Result result = workflow_.restoreFile(versionFile, savePathGiven, versionTimeText(versionFile));
    drawResult(result);
    return result.done;
}

bool MainWindow::restoreVersion(const QString& path, const std::vector<std::uint8_t>& version, const QString& taken)
{
    const workflow::Result result = workflow_.restore(path, version, taken);
    drawResult(result);
    return result.done;
}

void MainWindow::drawResult(const workflow::Result& result)
{
    if (!document_.isLoaded())
        return;
    if (result.reopened)
        showOpenedSave();
    documentChanged(result.report);
    if (!result.status.isEmpty())
        showStatus(result.status);
}

// A save was read into the document: its path, the window's title and the
// controls that need a save.
void MainWindow::showOpenedSave()
{
    const QString path = savePath();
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
    魔法格->setEnabled(true);
    兵种格->setEnabled(true);
    // 魔法防御编辑框 and 存档路径框 stay disabled, 魔法防御标签 grey.
    const QColor black(0, 0, 0);
    for (Label* label : {金钱标签, 关数标签, 等级标签, 职业标签, 经验标签, 武器标签, 防具标签, 攻击标签, 防御标签,
                         攻击修正标签, 防御修正标签, 魔法值标签})
        label->setTextColour(black);
    基础能力栏->setCaptionColour(black);
    for (QAction* a : needASave_)
        a->setEnabled(true);
    browseSaveOpened(path);
}

}  // namespace ui
