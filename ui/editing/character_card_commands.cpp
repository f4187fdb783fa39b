// 复制人物 and 粘贴人物: the shown character as a text card on the clipboard,
// for another character, another save or a friend in a chat, and a card from
// the clipboard put on the shown character as one step.

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include "save/game_tables.h"
#include "ui/editing/main_window.h"
#include "ui/toolkit/alert.h"

namespace ui {

void MainWindow::addCardCommands(QMenu* character)
{
    复制人物动作 = new QAction(QStringLiteral("复制人物(&F)"), this);
    复制人物动作->setObjectName(QStringLiteral("复制人物动作"));
    复制人物动作->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
    粘贴人物动作 = new QAction(QStringLiteral("粘贴人物(&P)"), this);
    粘贴人物动作->setObjectName(QStringLiteral("粘贴人物动作"));
    粘贴人物动作->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_V);
    addActions({复制人物动作, 粘贴人物动作});
    QAction* first = character->actions().value(0);
    character->insertActions(first, {复制人物动作, 粘贴人物动作});
    character->insertSeparator(first);
    needASave_.insert(needASave_.end(), {复制人物动作, 粘贴人物动作});

    connect(复制人物动作, &QAction::triggered, this, [this] {
        QGuiApplication::clipboard()->setText(QString::fromStdString(document_.characterCard()));
        showStatus(QStringLiteral("已复制%1的人物卡")
                       .arg(QString::fromStdString(save::characterName(document_.shownCharacter()))));
    });
    connect(粘贴人物动作, &QAction::triggered, this, [this] {
        const save::PasteOutcome pasted = document_.pasteCard(QGuiApplication::clipboard()->text().toStdString());
        if (!pasted.refusal.empty()) {
            Alert::showError(this, QStringLiteral("无法粘贴人物"),
                             QStringLiteral("剪贴板里的人物卡没有粘贴，人物没有改变。\n%1")
                                 .arg(QString::fromStdString(pasted.refusal)));
            return;
        }
        documentChanged(pasted.report);
        if (pasted.report.status.empty())
            showStatus(QStringLiteral("人物卡与%1现在的样子相同，没有改变")
                           .arg(QString::fromStdString(save::characterName(document_.shownCharacter()))));
    });
}

}  // namespace ui
