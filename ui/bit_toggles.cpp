// Spell, summon and troop-type toggles: a click rebuilds the character's
// whole bit field from the checked states of all its buttons.

#include "ui/main_window.h"
#include "ui/toolkit/toggle_button.h"

namespace ui {

void MainWindow::rebuildMagicBytes()
{
    std::array<int, save::magicByteCount> bytes{};
    for (std::size_t bit = 0; bit < magicButtons_.size(); ++bit) {
        const int value = magicButtons_[bit]->isOn() ? 1 << (bit % 8) : 0;
        bytes[bit / 8] += value;
    }
    save::recordEdit(state_, save::CharacterField::magicBits, characterIndex(), bytes);
}

void MainWindow::rebuildTroopBytes()
{
    // Bits without a button start at 0 and stay so.
    std::array<int, save::troopByteCount> bytes{};
    for (std::size_t n = 0; n < troopButtons_.size(); ++n) {
        const save::TroopBit bit = save::troopBitOf(static_cast<int>(n) + 1);
        if (troopButtons_[n]->isOn())
            bytes[static_cast<std::size_t>(bit.byteIndex)] |= bit.mask;
    }
    save::recordEdit(state_, save::CharacterField::troopBits, characterIndex(), bytes);
}

}  // namespace ui
