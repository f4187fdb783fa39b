// Handlers of the number boxes and the value lists: each keeps its control
// within the field's limits and files the value as a pending edit of the
// selected character.

#include "save/field_limits.h"
#include "save/text_functions.h"
#include "ui/main_window.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/edit_box.h"

namespace ui {
namespace {

std::string textOf(const EditBox* box)
{
    return box->text().toStdString();
}

}  // namespace

void MainWindow::numberBoxChanged(EditBox* box, save::CharacterField field)
{
    // A correction writes the box, which runs this handler again, nested;
    // the pending value always comes from the box's final text.
    if (const auto corrected = save::correctedNumberText(save::numberLimitOf(field), textOf(box)))
        box->writeText(QString::fromStdString(*corrected));
    save::recordEdit(state_, field, characterIndex(), save::textToInteger(textOf(box)));
}

void MainWindow::moneyBoxChanged()
{
    if (const auto corrected = save::correctedMoneyText(textOf(金钱编辑框)))
        金钱编辑框->writeText(QString::fromStdString(*corrected));
    state_.moneyEdited = 1;
}

void MainWindow::stageChosen()
{
    state_.stageEdited = 1;
}

void MainWindow::classChosen()
{
    save::recordEdit(state_, save::CharacterField::classCode, characterIndex(),
                     职业选择框->itemValue(职业选择框->selection()));
}

void MainWindow::weaponChosen()
{
    save::recordEdit(state_, save::CharacterField::weaponCode, characterIndex(),
                     武器选择框->itemValue(武器选择框->selection()));
}

void MainWindow::armourChosen()
{
    save::recordEdit(state_, save::CharacterField::armourCode, characterIndex(),
                     防具选择框->itemValue(防具选择框->selection()));
}

}  // namespace ui
