#include "ui/editing/recent_saves_menu.h"

#include <QDir>
#include <QFileInfo>

#include "ui/startup/recent_saves.h"
#include "ui/toolkit/alert.h"

namespace ui {

RecentSavesMenu::RecentSavesMenu(QWidget* parent, std::function<void(const QString& path)> open)
    : QMenu(QStringLiteral("最近打开(&R)"), parent)
    , open_(std::move(open))
{
    setObjectName(QStringLiteral("最近打开菜单"));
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
        addAction(QStringLiteral("（还没有打开过存档）"))->setEnabled(false);
        return;
    }
    for (int i = 0; i < paths.size(); ++i) {
        const QString& path = paths[i];
        const QFileInfo info(path);
        const QString gone = info.isFile() ? QString() : QStringLiteral("（已不存在）");
        // The folder in the shortcut column, so that the names line up.
        QAction* entry = addAction(QStringLiteral("&%1 %2%3\t%4")
                                       .arg((i + 1) % 10)
                                       .arg(info.fileName().replace(QLatin1Char('&'), QStringLiteral("&&")), gone,
                                            QDir::toNativeSeparators(info.absolutePath())));
        entry->setToolTip(QDir::toNativeSeparators(path));
        connect(entry, &QAction::triggered, this, [this, path] { chosen(path); });
    }
    addSeparator();
    QAction* clearAll = addAction(QStringLiteral("清空列表(&C)"));
    clearAll->setObjectName(QStringLiteral("清空最近打开动作"));
    connect(clearAll, &QAction::triggered, this, [] { forgetRecentSaves(); });
}

void RecentSavesMenu::chosen(const QString& path)
{
    if (QFileInfo(path).isFile()) {
        open_(path);
        return;
    }
    enum { removeAnswer, keepAnswer };
    const int answer = Alert::ask(parentWidget(), QStringLiteral("最近打开"),
                                  QStringLiteral("“%1”已不存在（可能已被移动、改名或删除）。\n"
                                                 "要把它从最近打开的列表里删去吗？")
                                      .arg(QDir::toNativeSeparators(path)),
                                  {QStringLiteral("删去(&R)"), QStringLiteral("保留")}, removeAnswer, keepAnswer);
    if (answer == removeAnswer)
        forgetRecentSave(path);
}

}  // namespace ui
