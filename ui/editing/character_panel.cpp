/*
 * Keeps the window's editing controls in step with a save document. The constructor builds the
 * range tooltips once and attaches handlers; each handler turns a player action into one document
 * operation and passes the resulting ChangeReport to `changed`. `draw` reads the document back
 * into the controls, writing a text, selection, tooltip or palette only where it differs from what
 * is shown. The destructor empties every handler it attached, so it must run while the controls
 * still exist.
 */
#include "ui/editing/character_panel.h"

#include <QPalette>
#include <algorithm>

#include "save/game_tables.h"
#include "ui/toolkit/captioned.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/edit_box.h"
#include "ui/toolkit/toggle_grid.h"

namespace ui {
namespace {

using save::CharacterField;

// Put before a character's name in the list while that character's values would change the file on
// save.
const QString changedMark = QStringLiteral("● ");
// A number the file holds outside its box's limits.
const QColor outsideColour(176, 64, 0);

// Selects the first entry carrying the value; with none, clears the selection.
// A code no entry carries shows as unknown with its code, and says why in
// its tooltip; it stays as the file holds it.
void selectValue(ComboBox* box, int value, const char* word)
{
    // Both stay empty when the value is found, so drawing a known code clears the placeholder and
    // tooltip left by an earlier unknown one.
    QString unknown;
    QString tip;
    int found = -1;
    // The `found < 0` condition stops at the first match, so with duplicate values the earliest
    // entry wins.
    for (int i = 0; i < box->count() && found < 0; ++i)
        if (box->itemValue(i) == value)
            found = i;
    if (found < 0) {
        // Short enough for the narrow 职业 list; the label beside it and the
        // tooltip say what is unknown.
        unknown = QStringLiteral("未知(%1)").arg(value);
        tip = QStringLiteral("存档里的%1代码是 %2，游戏的%1表里没有它。不改动这一格的话，保存时照原样写回。")
                  .arg(QString::fromUtf8(word))
                  .arg(value);
    }
    // With `found` at -1 nothing is selected, and the box shows the placeholder text instead.
    if (box->selection() != found)
        box->select(found);
    if (box->placeholderText() != unknown)
        box->setPlaceholderText(unknown);
    if (box->toolTip() != tip)  // Qt sends an event for every tooltip set
        box->setToolTip(tip);
}

// Rows already there are kept: a list unchanged by a new character costs nothing.
void fill(ComboBox* box, const std::vector<save::ComboEntry>& entries)
{
    QList<std::pair<QString, int>> list;
    for (const save::ComboEntry& entry : entries)
        list.append({QString::fromStdString(entry.text), entry.value});
    box->setEntries(list);
}

QString rangeText(int lower, int upper)
{
    return QStringLiteral("可填 %1–%2").arg(lower).arg(upper);
}

QString moneyRangeText()
{
    return QStringLiteral("可填 0–%1。存档按 %2 为单位记金钱，离开输入框时个位舍去（12345 记为 12340）。")
        .arg(save::moneyShownLimit)
        .arg(save::moneyStep);
}

}  // namespace

CharacterPanel::CharacterPanel(Controls controls, save::SaveDocument& document, Changed changed)
    : c_(std::move(controls))
    , document_(document)
    , changed_(std::move(changed))
{
    // `numberRanges_[i]` matches `c_.numbers[i]`, so `draw` can hand each box its own range text
    // when it adds the out-of-range note.
    for (std::size_t i = 0; i < c_.numbers.size(); ++i) {
        const save::NumberLimit& limit = save::numberLimitOf(c_.numbers[i].field);
        numberRanges_[i] = rangeText(limit.lowerLimit, limit.upperLimit);
        c_.numbers[i].box->setToolTip(numberRanges_[i]);
        c_.numbers[i].label->setToolTip(numberRanges_[i]);
    }
    moneyRange_ = moneyRangeText();
    c_.money->setToolTip(moneyRange_);
    c_.moneyLabel->setToolTip(moneyRange_);
    // Converted once; `drawCharacterList` compares against these on every draw instead of
    // converting again.
    for (std::size_t c = 0; c < characterNames_.size(); ++c)
        characterNames_[c] = QString::fromUtf8(save::characterNames[c]);
    connectHandlers();
}

CharacterPanel::~CharacterPanel()
{
    // Each handler is replaced by an empty one, so a focus or click event while the window is torn
    // down reaches neither the panel nor the document.
    for (const NumberBox& number : c_.numbers) {
        number.box->onTyped({});
        number.box->onLeft({});
    }
    c_.money->onTyped({});
    c_.money->onLeft({});
    for (ComboBox* list : {c_.characters, c_.classes, c_.weapons, c_.armours, c_.stages})
        list->onUserChoice({});
    c_.magic->onClick({});
    c_.troops->onClick({});
}

void CharacterPanel::connectHandlers()
{
    for (const NumberBox& number : c_.numbers) {
        // The box and field are captured by value, so each handler keeps its own pair after the
        // loop ends. Every keystroke passes the whole text, and leaving the box settles it.
        number.box->onTyped([this, box = number.box, field = number.field] {
            changed_(document_.typeNumber(field, box->text().toStdString()));
        });
        number.box->onLeft([this] { changed_(document_.settle()); });
    }
    c_.money->onTyped([this] { changed_(document_.typeMoney(c_.money->text().toStdString())); });
    c_.money->onLeft([this] { changed_(document_.settle()); });

    // The row index is used as the character index, which matches `drawCharacterList` naming row c
    // after character c.
    c_.characters->onUserChoice([this] { changed_(document_.showCharacter(c_.characters->selection())); });
    c_.stages->onUserChoice([this] { changed_(document_.chooseStage(c_.stages->selection())); });
    const std::array<std::pair<ComboBox*, CharacterField>, 3> lists{{
        {c_.classes, CharacterField::classCode},
        {c_.weapons, CharacterField::weaponCode},
        {c_.armours, CharacterField::armourCode},
    }};
    for (const auto& [list, field] : lists)
        list->onUserChoice([this, list = list, field = field] {
            // The chosen entry's value goes to the document, not its row, so the code stays
            // correct after the class list is refilled for another character.
            changed_(document_.choose(field, list->itemValue(list->selection())));
        });

    c_.magic->onClick([this](int cell) {
        // The bit is the clicked cell's position in `magicCells`. For example, if cell 7 is stored
        // at `magicCells[3]`, the click sets or clears bit 3.
        const auto bit = std::find(c_.magicCells.begin(), c_.magicCells.end(), cell) - c_.magicCells.begin();
        changed_(document_.setMagic(static_cast<int>(bit), c_.magic->isOn(cell)));
    });
    // Cell n is troop type n + 1, so cell 0 sets type 1.
    c_.troops->onClick([this](int cell) { changed_(document_.setTroop(cell + 1, c_.troops->isOn(cell))); });
}

void CharacterPanel::draw()
{
    // Before a save is loaded, the controls keep whatever they already show.
    if (!document_.isLoaded())
        return;
    const int shown = document_.shownCharacter();
    if (c_.characters->selection() != shown)
        c_.characters->select(shown);
    drawCharacterList();

    for (std::size_t i = 0; i < c_.numbers.size(); ++i) {
        const save::CharacterField field = c_.numbers[i].field;
        drawNumber(c_.numbers[i].box, document_.numberText(field), document_.outsideLimits(field), numberRanges_[i]);
    }
    drawNumber(c_.money, document_.moneyText(), document_.moneyOutsideLimits(), moneyRange_);
    if (c_.stages->selection() != document_.stageIndex())
        c_.stages->select(document_.stageIndex());

    // Bit k is read from byte k / 8 at position k % 8. For example, bit 13 is byte 1, position 5.
    for (std::size_t bit = 0; bit < c_.magicCells.size(); ++bit)
        c_.magic->setOn(c_.magicCells[bit],
                        document_.shown(CharacterField::magicBits, static_cast<int>(bit / 8)) >> (bit % 8) & 1);
    for (int n = 0; n < c_.troops->count(); ++n) {
        const save::TroopBit bit = save::troopBitOf(n + 1);
        // `troopBitOf` gives the byte and mask that hold the troop type for this cell.
        c_.troops->setOn(n, document_.shown(CharacterField::troopBits, bit.byteIndex) & bit.mask);
    }
    drawLists(shown);
}

void CharacterPanel::drawNumber(EditBox* box, const std::string& text, bool outside, const QString& range)
{
    const QString shown = QString::fromStdString(text);
    if (box->text() != shown)
        box->writeText(shown);
    // A value the file holds outside the limits is shown as it is, and kept
    // unless the player edits the box.
    const QString tip = outside
        ? range + QStringLiteral("\n存档里是 %1，超出了这个范围。不改动这一格的话，保存时照原样写回。").arg(shown)
        : range;
    if (box->toolTip() != tip)  // Qt sends an event for every tooltip set
        box->setToolTip(tip);
    // The box counts as marked when its text colour equals `outsideColour`, so the palette is
    // replaced only when that state flips.
    if (outside != (box->palette().color(QPalette::Text) == outsideColour)) {
        QPalette palette;  // empty: the box takes the window's colours again
        if (outside) {
            palette = box->palette();
            palette.setColor(QPalette::Text, outsideColour);
        }
        box->setPalette(palette);
    }
}

void CharacterPanel::drawCharacterList()
{
    for (int c = 0; c < save::characterCount && c < c_.characters->count(); ++c) {
        const QString& name = characterNames_[static_cast<std::size_t>(c)];
        const QString shown = document_.characterChangesFile(c) ? changedMark + name : name;
        if (c_.characters->itemText(c) != shown)
            c_.characters->setEntryText(c, shown);
    }
}

void CharacterPanel::drawLists(int characterIndex)
{
    // The classes depend on the character, so the list is refilled only when the shown character
    // changes. Because `classesOf_` starts at -1, the first draw always fills it.
    if (classesOf_ != characterIndex) {
        fill(c_.classes, save::classEntries(save::tableLines(), characterIndex));
        classesOf_ = characterIndex;
    }
    // Weapons and armour are the same for every character; they are filled on the first draw, when
    // the weapon list is still empty.
    if (c_.weapons->count() == 0) {
        fill(c_.weapons, save::weaponEntries(save::tableLines()));
        fill(c_.armours, save::armourEntries(save::tableLines()));
    }
    // Selection comes after any refill, so each value is looked up among the list's current
    // entries.
    for (const auto& [box, field] :
         {std::pair{c_.classes, CharacterField::classCode}, std::pair{c_.weapons, CharacterField::weaponCode},
          std::pair{c_.armours, CharacterField::armourCode}})
        selectValue(box, document_.shown(field), save::wordOf(field));
}

}  // namespace ui
