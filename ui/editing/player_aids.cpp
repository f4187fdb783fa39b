/*
 * Adds aids to the window once it is built: Alt letters that sit on a label or button and lead to
 * its control, the stage list drawn in columns, and a hint shown before any save is loaded.
 * helpThePlayer reads the window's control pointers, which are null until the window has made its
 * controls, so it must run after that.
 */
#include "ui/editing/player_aids.h"

#include <QPushButton>
#include <QStatusBar>

#include "save/game_tables.h"
#include "ui/editing/main_window.h"
#include "ui/toolkit/alt_letters.h"
#include "ui/toolkit/captioned.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/edit_box.h"
#include "ui/toolkit/toggle_grid.h"

namespace ui {
namespace {

void giveAltLetters(MainWindow& w)
{
    // Not F, E, C, I and H: the menus' letters.
    struct Letter {
        char letter;
        QWidget* shownAt;
        QWidget* field;
    };
    // Each entry pairs the widget that carries the letter (a label, or the button itself) with the
    // control the letter leads to; the two buttons appear as both.
    const Letter letters[] = {
        {'O', w.读取存档按钮, w.读取存档按钮}, {'S', w.保存按钮, w.保存按钮},       {'R', w.人物选择框, w.人物选择框},
        {'Z', w.职业标签, w.职业选择框},       {'L', w.等级标签, w.等级编辑框},     {'X', w.经验标签, w.经验编辑框},
        {'W', w.武器标签, w.武器选择框},       {'A', w.防具标签, w.防具选择框},     {'G', w.攻击标签, w.攻击编辑框},
        {'D', w.防御标签, w.防御编辑框},       {'J', w.攻击修正标签, w.攻击修正框}, {'V', w.防御修正标签, w.防御修正框},
        {'M', w.魔法值标签, w.魔法值编辑框},   {'N', w.关数标签, w.关数选择框},     {'Q', w.金钱标签, w.金钱编辑框},
    };
    auto* altLetters = new AltLetters(&w);
    for (const Letter& l : letters)
        altLetters->add(l.letter, l.shownAt, l.field);
    // The toggle grids have no single field to focus, so their letters sit on the group boxes and
    // call focusCurrent on the grid instead.
    altLetters->add('P', w.魔法栏, [grid = w.魔法格] { grid->focusCurrent(); });
    altLetters->add('B', w.分组框1, [grid = w.兵种格] { grid->focusCurrent(); });
}

QStringList stageColumnsOf(const QString& entry)
{
    // stageColumns works on std::string, so the entry is converted there and each part back, kept
    // in number, name, route order.
    const save::StageColumns columns = save::stageColumns(entry.toStdString());
    return {QString::fromStdString(columns.number), QString::fromStdString(columns.name),
            QString::fromStdString(columns.route)};
}

}  // namespace

void helpThePlayer(MainWindow& window)
{
    giveAltLetters(window);
    // The stage box takes stageColumnsOf as a callback and shows each entry's three parts as
    // columns.
    window.关数选择框->showAsColumns(stageColumnsOf);

    // Short enough for the path box and the status line at their narrowest.
    window.存档路径框->setPlaceholderText(QStringLiteral("点“读取存档”，或把存档拖到这里"));
    window.状态栏->showMessage(QStringLiteral("请先读取存档：点“读取存档”（Ctrl+O），或把存档拖到窗口上。"));
}

}  // namespace ui
