/*
 * Builds the 最近读取 submenu from recentSaves() and acts on the entry chosen. A file still on disk
 * goes to the open callback; a missing one raises a question that offers removal from the list,
 * keeping it, and, when the history keeps versions of it, its 历史存档 window through showHistory.
 */
#include "ui/editing/recent_saves_menu.h"

#include <QDir>
#include <QFileInfo>

#include "io/kept_versions.h"
#include "io/save_file_io.h"
#include "ui/startup/recent_saves.h"
#include "ui/toolkit/alert.h"

namespace ui {

RecentSavesMenu::RecentSavesMenu(QWidget* parent, std::function<void(const QString& path)> open,
                                 const io::SaveHistory& history, std::function<void(const QString& path)> showHistory)
    : QMenu(QStringLiteral("最近读取(&R)"), parent)
    , open_(std::move(open))
    , history_(history)
    , showHistory_(std::move(showHistory))
{
    setObjectName(QStringLiteral("最近读取菜单"));
    // Menus open on the window's thread: nothing is read from the disk but
    // whether each file is still there.
    connect(this, &QMenu::aboutToShow, this, &RecentSavesMenu::rebuild);
    rebuild();
}

void RecentSavesMenu::rebuild()
{
    clear();
    const QStringList paths = recentSaves();
    if (paths.isEmpty()) {
        // Returns early so an empty list shows neither the separator nor 清空列表.
        addAction(QStringLiteral("（还没有读取过存档）"))->setEnabled(false);
        return;
    }
    // Entry i gets the Alt digit (i + 1) % 10: the first is &1, the tenth &0. An & in the file
    // name is doubled so it shows as itself.
    for (int i = 0; i < paths.size(); ++i) {
        const QString& path = paths[i];
        const QFileInfo info(path);
        // Anything at the path that is not a file, such as a folder, is marked as gone too.
        const QString gone = info.isFile() ? QString() : QStringLiteral("（已不存在）");
        // The folder in the shortcut column, so that the names line up.
        QAction* entry = addAction(QStringLiteral("&%1 %2%3\t%4")
                                       .arg((i + 1) % 10)
                                       .arg(info.fileName().replace(QLatin1Char('&'), QStringLiteral("&&")), gone,
                                            QDir::toNativeSeparators(info.absolutePath())));
        entry->setToolTip(QDir::toNativeSeparators(path));
        // The path is captured by value because the list holding it is local to this call.
        connect(entry, &QAction::triggered, this, [this, path] { chosen(path); });
    }
    addSeparator();
    QAction* clearAll = addAction(QStringLiteral("清空列表(&C)"));
    clearAll->setObjectName(QStringLiteral("清空最近读取动作"));
    connect(clearAll, &QAction::triggered, this, [] { forgetRecentSaves(); });
}

void RecentSavesMenu::chosen(const QString& path)
{
    // Checked again on choosing, since the file can go between building the menu and the click.
    if (QFileInfo(path).isFile()) {
        open_(path);
        return;
    }
    // The versions the editor keeps are what a player looks for when a save went.
    const int kept = io::keptVersionCount(history_, path);
    QString text = QStringLiteral("“%1”已不存在（可能已被移动、改名或删除）。").arg(QDir::toNativeSeparators(path));
    QStringList buttons{QStringLiteral("删去(&R)"), QStringLiteral("保留")};
    if (kept > 0) {
        text += QLatin1Char('\n') + io::keptVersionsSentence(history_, path, io::FileProblem::notFound);
        // Inserted at 1, so the buttons run 删去, 历史存档, 保留.
        buttons.insert(1, QStringLiteral("历史存档(&H)…"));
    }
    text += QStringLiteral("\n要把它从最近读取的列表里删去吗？");
    enum { removeAnswer };
    // Keep is the last button: 1 without kept versions, 2 with them.
    const int keepAnswer = static_cast<int>(buttons.size()) - 1;
    const int answer = Alert::ask(parentWidget(), QStringLiteral("最近读取"), text, buttons, removeAnswer, keepAnswer);
    // Answer 1 means 历史存档 only when kept > 0; otherwise it is 保留 and nothing changes.
    if (answer == removeAnswer)
        forgetRecentSave(path);
    else if (kept > 0 && answer == 1)
        showHistory_(path);
}

}  // namespace ui
