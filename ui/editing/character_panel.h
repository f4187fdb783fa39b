#pragma once
// The controls that show and edit the save's values: the character list, the
// character's seven number boxes, class, weapon and armour lists, the 32
// spell and summon toggles and the 67 troop-type toggles, with the stage list
// and the money box. It draws what the document holds and hands each player
// action to the document as one operation; what the operation changed goes
// to `changed`, the window's one place that shows it.

#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "save/field_limits.h"
#include "save/layout.h"
#include "save/save_document.h"

namespace ui {

class ComboBox;
class EditBox;
class Label;
class ToggleGrid;

class CharacterPanel {
public:
    struct NumberBox {
        EditBox* box;
        Label* label;
        save::CharacterField field;
    };
    // The window's controls; the panel owns none of them.
    struct Controls {
        ComboBox* characters;
        ComboBox* classes;
        ComboBox* weapons;
        ComboBox* armours;
        std::array<NumberBox, save::numberLimits.size()> numbers;  // in save::numberLimits order
        EditBox* money;
        Label* moneyLabel;
        ComboBox* stages;
        ToggleGrid* magic;
        std::array<int, 32> magicCells;  // magic's cell for each bit
        ToggleGrid* troops;              // cell n - 1 is troop type n
    };
    using Changed = std::function<void(const save::ChangeReport&)>;

    CharacterPanel(Controls controls, save::SaveDocument& document, Changed changed);
    // The controls outlive the panel: their handlers are taken back, so that
    // a box losing the focus as the window goes reaches nothing.
    ~CharacterPanel();
    CharacterPanel(const CharacterPanel&) = delete;
    CharacterPanel& operator=(const CharacterPanel&) = delete;

    // Shows what the document holds (nothing before a save is loaded).
    void draw();

private:
    void connectHandlers();
    static void drawNumber(EditBox* box, const std::string& text, bool outside, const QString& range);
    void drawCharacterList();
    void drawLists(int characterIndex);

    Controls c_;
    save::SaveDocument& document_;
    Changed changed_;
    int classesOf_ = -1;  // the character whose classes the class list holds
    // Made once: a view only compares them with what the controls show.
    std::array<QString, save::numberLimits.size()> numberRanges_;
    QString moneyRange_;
    std::array<QString, save::characterCount> characterNames_;
};

}  // namespace ui
