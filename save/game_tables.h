#pragma once
// The game's names for codes: the stage, class and item tables, the
// character list and the way each table line becomes a list entry.
//
// The table texts are UTF-8 with CR LF between lines. Each stage line is laid
// out in GBK bytes (a Chinese, kana or full-width character counts two), so
// its padding blanks are those of the game's own 39-byte layout.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "save/layout.h"

namespace save {

std::string_view stageTableText();  // 78 lines of 39 GBK bytes
std::string_view classTableText();  // 20 lines per character, "&&" fills
std::string_view itemTableText();   // 36 lines "code,name"

inline constexpr int stageCount = 78;
inline constexpr int classSlotsPerCharacter = 20;
inline constexpr int weaponLineCount = 20;  // item lines 0 to 19; the rest are armour
inline constexpr const char* nothingEquipped = "未装备";

// The character list, by character index; the item value is the record base.
inline constexpr std::array<const char*, characterCount> characterNames{
    "艾尔文", "莉亚娜", "拉娜",   "雪莉", "海恩",   "斯科特", "奇斯",       "阿伦",   "雷斯达",
    "拉娜",   "洛加",   "索尼娅", "利昂", "巴加斯", "伊美妲", "伊克贝尔多", "冰眼魔", "邪眼魔",
};

// The one name of a character in every text: its name, and where two share
// it (拉娜 is in the list twice) its place among them: "拉娜（第2个）".
std::string characterName(int characterIndex);

// What the player calls a spell or summon: a spell goes by its button's name
// (save::magicBitButtons); a summon's button, 召唤1 to 召唤6, shows the
// creature it calls.
struct SummonName {
    const char* button;
    const char* creature;
};
inline constexpr std::array<SummonName, 6> summonNames{{
    {"召唤1", "英灵殿女战士"},
    {"召唤2", "女神"},
    {"召唤3", "白龙"},
    {"召唤4", "火蛇"},
    {"召唤5", "铁人"},
    {"召唤6", "恶魔领主"},
}};
std::string_view magicName(std::string_view button);

// The three tables cut into lines, built once on first use.
struct TableLines {
    std::vector<std::string> stageLines;
    std::vector<std::string> classLines;
    std::vector<std::string> itemLines;
};
const TableLines& tableLines();

struct ComboEntry {
    std::string text;
    std::int32_t value;
    bool operator==(const ComboEntry&) const = default;
};

std::vector<ComboEntry> stageEntries(const TableLines& lines);
std::vector<ComboEntry> classEntries(const TableLines& lines, int characterIndex);
std::vector<ComboEntry> weaponEntries(const TableLines& lines);
std::vector<ComboEntry> armourEntries(const TableLines& lines);

// The width of a text in GBK bytes: ASCII counts one, anything else two.
std::size_t gbkWidth(std::string_view utf8Text);

// A stage line's columns as the player reads them, padding blanks dropped:
// "01", "序章", "光辉1". The hexadecimal column, the number again, is left out.
struct StageColumns {
    std::string number;
    std::string name;
    std::string route;
    bool operator==(const StageColumns&) const = default;
};
StageColumns stageColumns(std::string_view stageLine);

// Troop-type pictures come in five lists; picture 0 of each is blank.
inline constexpr std::array<int, 5> troopPictureListSizes{20, 21, 13, 9, 9};

struct TroopPicture {
    int list;   // 1 to 5
    int index;  // 1 and up within the list
};

// The picture that troop-type button n (1 to 67) shows.
constexpr TroopPicture troopPicture(int button)
{
    int first = 1;
    for (std::size_t list = 0; list < troopPictureListSizes.size(); ++list) {
        const int buttons = troopPictureListSizes[list] - 1;
        if (button < first + buttons)
            return {static_cast<int>(list) + 1, button - first + 1};
        first += buttons;
    }
    return {0, 0};
}
static_assert(troopPicture(67).list == 5 && troopPicture(67).index == 8);

// What the editor calls troop-type button n (1 to 67) wherever it names one:
// "兵种 12（第 1 组）", its number and its picture group. The game's own names
// for the troop types are not known, so none is made up.
std::string troopTypeName(int button);
// The same without the group, where a step or a list names it: "兵种 12".
std::string troopTypeNumber(int button);

}  // namespace save
