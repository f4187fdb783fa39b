// The character view: shows the selected character from its pending edits
// where it has them and from the save image otherwise.

#include "save/field_limits.h"
#include "save/game_tables.h"
#include "ui/main_window.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/edit_box.h"
#include "ui/toolkit/toggle_button.h"

namespace ui {
namespace {

using save::CharacterField;

// Selects the first entry carrying the value; with none, clears the selection.
void selectValue(ComboBox* box, int value)
{
    for (int i = 0; i < box->count(); ++i)
        if (box->itemValue(i) == value) {
            box->select(i);
            return;
        }
    box->select(-1);
}

}  // namespace

int MainWindow::characterIndex() const
{
    return 人物选择框->selection();
}

void MainWindow::showSelectedCharacter()
{
    const int c = characterIndex();
    if (c < 0 || c >= save::characterCount)
        return;

    // Each write runs the box's change handler, which files the value shown:
    // the byte held to the box's limits.
    for (const auto& [box, field] : numberBoxes_) {
        const int value = save::displayedByte(state_, field, c).value_or(0);
        box->writeText(
            QString::fromStdString(save::settledNumberText(save::numberLimitOf(field), std::to_string(value))));
    }

    for (std::size_t bit = 0; bit < magicButtons_.size(); ++bit) {
        const int byte = static_cast<int>(bit / 8);
        const int value = save::displayedByte(state_, CharacterField::magicBits, c, byte).value_or(0);
        magicButtons_[bit]->setOn((value >> (bit % 8)) & 1);
    }
    for (std::size_t n = 0; n < troopButtons_.size(); ++n) {
        const save::TroopBit bit = save::troopBitOf(static_cast<int>(n) + 1);
        const int value = save::displayedByte(state_, CharacterField::troopBits, c, bit.byteIndex).value_or(0);
        troopButtons_[n]->setOn(value & bit.mask);
    }
    showClassAndEquipment(c);
}

void MainWindow::showClassAndEquipment(int c)
{
    QList<std::pair<QString, int>> classes;
    for (const save::ComboEntry& entry : save::classEntries(save::tableLines(), c))
        classes.append({QString::fromStdString(entry.text), entry.value});
    职业选择框->setEntries(classes);

    const auto shown = [&](CharacterField field) { return save::displayedByte(state_, field, c).value_or(0); };
    selectValue(职业选择框, shown(CharacterField::classCode));
    // A code that no entry carries shows no selection, as in the class list,
    // rather than the previous character's choice.
    selectValue(武器选择框, shown(CharacterField::weaponCode));
    selectValue(防具选择框, shown(CharacterField::armourCode));
}

}  // namespace ui
