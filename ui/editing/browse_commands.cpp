// The main window's ways to find a save: 存档一览 (Ctrl+L), the 最近读取
// submenu, and the offer of both in the empty window's status line.

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>

#include "ui/editing/main_window.h"
#include "ui/history/compare_window.h"
#include "ui/editing/recent_saves_menu.h"
#include "ui/startup/remembered_folder.h"
#include "ui/save_list/save_list_window.h"
#include "ui/toolkit/alert.h"

namespace ui {

void MainWindow::addBrowseCommands(QMenu* file, QAction* before)
{
    存档一览动作 = new QAction(QStringLiteral("存档一览…(&L)"), this);
    存档一览动作->setObjectName(QStringLiteral("存档一览动作"));
    存档一览动作->setShortcut(Qt::CTRL | Qt::Key_L);
    addAction(存档一览动作);
    最近读取菜单 = new RecentSavesMenu(
        this, [this](const QString& path) { openGivenFiles({path}); }, workflow_.history(),
        [this](const QString& path) { showHistoryWindow(path); });
    file->insertMenu(before, 最近读取菜单);
    file->insertAction(before, 存档一览动作);
    connect(存档一览动作, &QAction::triggered, this, [this] { showSaveList(); });

    // Before a save is loaded, the status line offers the list of saves.
    存档一览按钮 = new QPushButton(QStringLiteral("存档一览…"), 状态栏);
    存档一览按钮->setObjectName(QStringLiteral("存档一览按钮"));
    存档一览按钮->setFlat(true);
    存档一览按钮->setFocusPolicy(Qt::NoFocus);  // Ctrl+L is its key; the controls keep their Tab order
    // No taller than a line of the status line's text, so the window keeps its height when it goes.
    存档一览按钮->setFixedHeight(状态栏->fontMetrics().height());
    存档一览按钮->setToolTip(QStringLiteral("看看上次的文件夹里有哪些存档（Ctrl+L）"));
    状态栏->addPermanentWidget(存档一览按钮);
    connect(存档一览按钮, &QPushButton::clicked, this, [this] { showSaveList(); });
}

void MainWindow::showSaveList()
{
    // The open save's folder, else the last save's, else the documents.
    QString folder = savePath().isEmpty() ? rememberedSaveFolder() : QFileInfo(savePath()).absolutePath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (auto* open = findChild<SaveListWindow*>()) {
        open->raise();
        open->activateWindow();
        return;
    }
    SaveListWindow::Editor editor{
        [this](const QString& path) {
            openGivenFiles({path});
            activateWindow();
        },
        [this] { return savePath(); }, [this](const QString& savedHeading) { return openSaveSide(savedHeading); },
        [this](const QString& path, QWidget* dialogParent) { copySaveClicked(path, dialogParent); }};
    auto* window = new SaveListWindow(this, std::move(editor), folder);
    connect(this, &MainWindow::openSaveFileChanged, window, &SaveListWindow::openSaveChanged);
    window->show();
}

ComparedSave MainWindow::openSaveSide(const QString& savedHeading) const
{
    ComparedSave side{savedHeading, savePath(), {}, {}, {}, {}};
    if (document_.saveWouldChangeFile()) {
        side.heading = QStringLiteral("现在（含未保存的修改）");
        side.shown = document_.bytesToSave();
    }
    return side;
}

}  // namespace ui
