// Commands that edit a character, or all eighteen, at once; reverting to
// what the file holds; the most money. Each is one step of the undo history.

#include <QMenu>

#include "save/bulk_edits.h"
#include "save/field_limits.h"
#include "save/game_tables.h"
#include "save/money.h"
#include "ui/main_window.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/edit_box.h"

namespace ui {
namespace {

// One table row feeds both the menu text with its accelerator and the name of the undo step.
struct CommandEntry {
    save::CharacterCommand command;
    const char* name;
    char key;  // the accelerator
};

// The order here is the order in both menus, and the accelerator letters are distinct within a
// menu.
constexpr std::array<CommandEntry, 7> commandEntries{{
    {save::CharacterCommand::maxAttributes, "属性全满", 'M'},
    {save::CharacterCommand::allMagic, "全部魔法与召唤", 'A'},
    {save::CharacterCommand::noMagic, "清除魔法与召唤", 'C'},
    {save::CharacterCommand::invertMagic, "反选魔法与召唤", 'I'},
    {save::CharacterCommand::allTroops, "全部兵种", 'T'},
    {save::CharacterCommand::noTroops, "清除兵种", 'R'},
    {save::CharacterCommand::invertTroops, "反选兵种", 'V'},
}};

QString menuText(const CommandEntry& entry)
{
    // For example "属性全满(&M)", shown with M underlined and triggered by Alt+M.
    return QStringLiteral("%1(&%2)").arg(QString::fromUtf8(entry.name), QString(QLatin1Char(entry.key)));
}

QString characterName(int c)
{
    // at() throws for an index outside the name table.
    return QString::fromUtf8(save::characterNames.at(static_cast<std::size_t>(c)));
}

}  // namespace

void MainWindow::createCharacterCommands()
{
    forEveryCharacter_ = new QMenu(QStringLiteral("对全部人物(&E)"), this);
    forEveryCharacter_->setObjectName(QStringLiteral("对全部人物菜单"));
    // Each entry yields two actions that differ only in onAll: one for the character shown, kept
    // in characterCommands_, and one in the all-characters menu.
    for (const CommandEntry& entry : commandEntries) {
        auto* one = new QAction(menuText(entry), this);
        connect(one, &QAction::triggered, this,
                [this, command = entry.command] { runCharacterCommand(command, false); });
        characterCommands_.push_back(one);
        QAction* all = forEveryCharacter_->addAction(menuText(entry));
        connect(all, &QAction::triggered, this,
                [this, command = entry.command] { runCharacterCommand(command, true); });
    }
}

void MainWindow::runCharacterCommand(save::CharacterCommand command, bool onAll)
{
    const int c = characterIndex();
    // With no character selected (-1), even the all-characters command does nothing.
    if (c < 0)
        return;
    fileStep();  // a number still being typed is a step of its own
    QString name;
    for (const CommandEntry& entry : commandEntries)
        if (entry.command == command)
            name = QString::fromUtf8(entry.name);
    if (onAll) {
        save::applyCommandToAll(state_, command);
        name = QStringLiteral("对全部人物：") + name;
    } else {
        save::applyCommand(state_, command, c);
        // For example, 属性全满（followed by the character's name in full-width brackets）.
        name += QStringLiteral("（%1）").arg(characterName(c));
    }
    showSelectedCharacter();
    fileStep(name);
}

void MainWindow::revertShownCharacter()
{
    const int c = characterIndex();
    if (c < 0)
        return;
    fileStep();
    save::revertCharacter(state_, c);
    showSelectedCharacter();
    fileStep(QStringLiteral("还原此人物（%1）").arg(characterName(c)));
}

void MainWindow::revertEverything()
{
    fileStep();
    save::revertAll(state_);
    // Money and stage as the file holds them, as after a load.
    金钱编辑框->writeText(QString::fromStdString(save::moneyText(state_.saveImage)));
    // The save holds the stage 1-based and the box is 0-based, so stage 1 selects entry 0.
    关数选择框->select(state_.saveImage[save::stageNumberOffset] - 1);
    showSelectedCharacter();
    fileStep(QStringLiteral("还原全部"));
}

void MainWindow::maximiseMoney()
{
    fileStep();
    // The limit is written as text, so the money box handles it as though it had been typed.
    金钱编辑框->writeText(QString::number(save::moneyShownLimit));
    fileStep(QStringLiteral("金钱最大"));
}

}  // namespace ui
