/*
 * Writes a character as a text card, one labelled line per field, and reads a hand-edited card
 * back. cardText turns the shown bytes from shownCharacterBytes into text: class and item names
 * from the game tables, magic names, and troop button numbers. readCard normalises each line,
 * checks the title, each label and repeated lines, and fills a CharacterCard through LineReader;
 * it stops at the first problem and returns it as a sentence naming the line. fitCard then checks
 * that card against one character's limits and class list and lays it over the shown bytes, so
 * only fields the card wrote change.
 */
#include "save/character_card.h"

#include <algorithm>
#include <vector>

#include "save/field_limits.h"
#include "save/game_tables.h"

namespace save {
namespace {

using F = CharacterField;

// Each field's line, in the card's order. The card writes the field's word
// (the window's label); a hand edit may also use the other words, and the
// word without its 人物 ("攻击" for 人物攻击).
struct CardLine {
    CharacterField field;
    // Up to two further labels for the field; a null pointer marks an unused slot.
    std::array<const char*, 2> otherWords;
};
// One entry per field. It sets both the order of the card's lines and the labels fieldLabelled
// accepts.
constexpr std::array<CardLine, characterFieldCount> cardLines{{
    {F::classCode, {}},
    {F::level, {}},
    {F::experience, {}},
    {F::attack, {}},
    {F::defence, {}},
    {F::attackModifier, {}},
    {F::defenceModifier, {}},
    {F::magicPoints, {}},
    {F::weaponCode, {}},
    {F::armourCode, {}},
    {F::magicBits, {"魔法栏", "魔法"}},
    {F::troopBits, {}},
}};

constexpr std::string_view noneWord = "无";
constexpr std::string_view codeWord = "代码";

// Every problem sentence starts with this. Lines count from 1, and blank lines are counted too.
std::string lineWord(int line)
{
    return "第" + std::to_string(line) + "行";
}

std::string quoted(std::string_view text)
{
    return "“" + std::string(text) + "”";
}

// Full-width forms (：，（）０–９ and the like) become their ASCII twins and
// the ideographic blank a blank, so that a hand edit reads like the card.
std::string halfWidth(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        // A three-byte UTF-8 sequence led by EF; the bound check keeps text[i + 2] inside the
        // text.
        if (b0 == 0xEF && i + 2 < text.size()) {
            // U+FF01 to U+FF5E: EF BC 81 to EF BD 9E.
            const auto b1 = static_cast<unsigned char>(text[i + 1]);
            const auto b2 = static_cast<unsigned char>(text[i + 2]);
            // Decodes the code point. For example, EF BC 9A gives 0xFF1A, the full-width colon.
            const int code = ((b0 & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F);
            if (code >= 0xFF01 && code <= 0xFF5E) {
                // The full-width block keeps ASCII's order at an offset: 0xFF1A - 0xFF01 + 0x21 =
                // 0x3A, ':'.
                out += static_cast<char>(code - 0xFF01 + 0x21);
                i += 2;
                continue;
            }
        }
        // U+3000 is three bytes. substr stops at the text's end, so a cut-off tail does not match.
        if (b0 == 0xE3 && text.substr(i, 3) == "\u3000") {
            out += ' ';
            i += 2;
            continue;
        }
        // Any other byte, lead or continuation, is copied as it is.
        out += text[i];
    }
    return out;
}

bool isBlank(char c)
{
    // Only ASCII blanks count. Newlines never reach here, because readCard splits lines on them
    // first; the ideographic blank is already a blank after halfWidth.
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string trimmed(std::string_view text)
{
    std::size_t first = 0;
    std::size_t end = text.size();
    while (first < end && isBlank(text[first]))
        ++first;
    while (end > first && isBlank(text[end - 1]))
        --end;
    return std::string(text.substr(first, end - first));
}

std::string withoutBlanks(std::string_view text)
{
    std::string out;
    for (const char c : text)
        if (!isBlank(c))
            out += c;
    return out;
}

// A table name without the blanks that pad it ("水晶 ").
std::string entryName(const ComboEntry& entry)
{
    return trimmed(entry.text);
}

// A number of ASCII digits (a long one stays above every limit); nothing for
// anything else.
std::optional<int> digitsValue(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // Clamped at 1,000,000, so a long run of digits cannot overflow int and still fails every
        // check against 255 and the limits.
        value = std::min(value * 10 + (c - '0'), 1000000);
    }
    return value;
}

// "代码200" or "200": a code the card gives in place of a name.
std::optional<int> codeValue(std::string_view text)
{
    // The prefix is optional; whatever follows must be digits and nothing else.
    if (text.starts_with(codeWord))
        text.remove_prefix(codeWord.size());
    return digitsValue(text);
}

// Splits a list at blanks, commas, semicolons and 、.
std::vector<std::string> listItems(std::string_view text)
{
    std::string spaced;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // 、 is several bytes in UTF-8: it becomes one blank, and the index skips its remaining
        // bytes.
        if (text.substr(i).starts_with("、")) {
            spaced += ' ';
            i += std::string_view("、").size() - 1;
        } else {
            spaced += (text[i] == ',' || text[i] == ';') ? ' ' : text[i];
        }
    }
    std::vector<std::string> items;
    std::size_t at = 0;
    while (at < spaced.size()) {
        while (at < spaced.size() && isBlank(spaced[at]))
            ++at;
        std::size_t end = at;
        while (end < spaced.size() && !isBlank(spaced[end]))
            ++end;
        if (end > at)
            items.push_back(spaced.substr(at, end - at));
        at = end;
    }
    // A lone noneWord, which joined writes for an empty list, reads back as no items.
    if (items.size() == 1 && items.front() == noneWord)
        items.clear();
    return items;
}

std::string joined(const std::vector<std::string>& items)
{
    if (items.empty())
        return std::string(noneWord);
    std::string text;
    for (const std::string& item : items)
        text += (text.empty() ? "" : " ") + item;
    return text;
}

const std::vector<ComboEntry>& itemEntries(CharacterField field)
{
    // Each list is built on first use and kept for the rest of the run, so the returned reference
    // stays valid.
    static const std::vector<ComboEntry> weapons = weaponEntries(tableLines());
    static const std::vector<ComboEntry> armours = armourEntries(tableLines());
    // Any field other than weaponCode gets the armour list.
    return field == F::weaponCode ? weapons : armours;
}

// An item's name on the card: its name, with its code where two entries read
// alike (圣辉权杖 is item 13 and 14); "代码N" for a code no entry carries.
std::string itemText(CharacterField field, int code)
{
    const std::vector<ComboEntry>& entries = itemEntries(field);
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&](const ComboEntry& e) { return e.value == code; });
    if (found == entries.end())
        return std::string(codeWord) + std::to_string(code);
    const std::string name = entryName(*found);
    const auto alike =
        std::count_if(entries.begin(), entries.end(), [&](const ComboEntry& e) { return entryName(e) == name; });
    // The code is added only when another entry has the same trimmed name; readItem reads that
    // form back as one entry.
    return alike > 1 ? name + "(" + std::to_string(code) + ")" : name;
}

std::string classText(int characterIndex, int code)
{
    // Class lists differ from character to character. The entry's text is returned as the table
    // holds it, without trimming.
    for (const ComboEntry& entry : classEntries(tableLines(), characterIndex))
        if (entry.value == code)
            return entry.text;
    return std::string(codeWord) + std::to_string(code);
}

// The entries of `entries` that `name` names: the whole name ("骑士长(3)"),
// or the name before its tier when only one entry has it ("骑士长").
std::vector<const ComboEntry*> classesNamed(const std::vector<ComboEntry>& entries, const std::string& name)
{
    std::vector<const ComboEntry*> whole;
    std::vector<const ComboEntry*> untiered;
    for (const ComboEntry& entry : entries) {
        if (entry.text == name)
            whole.push_back(&entry);
        // The text before '('. When there is none, find gives npos and substr takes the whole
        // text.
        if (entry.text.substr(0, entry.text.find('(')) == name)
            untiered.push_back(&entry);
    }
    // An exact match wins. Otherwise every entry whose untiered name matches is returned; fitCard
    // accepts the result only when it holds exactly one entry.
    return whole.empty() ? untiered : whole;
}

std::string numberRangeProblem(int line, CharacterField field, std::string_view written)
{
    const NumberLimit& limit = numberLimitOf(field);
    return lineWord(line) + "：" + std::string(wordOf(field)) + "可填 " + std::to_string(limit.lowerLimit) + "–" +
        std::to_string(limit.upperLimit) + "，卡上写的是 " + std::string(written) + "。";
}

struct LineReader {
    CharacterCard& card;
    int line;
    std::string problem;

    // Stores the sentence with its line prefix and returns false, so a reader can return its
    // result directly.
    bool refuse(std::string sentence)
    {
        problem = lineWord(line) + "：" + std::move(sentence);
        return false;
    }

    bool readNumber(CharacterField field, const std::string& value)
    {
        const std::optional<int> number = digitsValue(value);
        if (!number)
            return refuse(std::string(wordOf(field)) + "应当是一个数，卡上写的是" + quoted(value) + "。");
        // Here only the one-byte range is checked. The field's own limit is checked in fitCard,
        // where the character is known.
        if (*number > 255) {
            problem = numberRangeProblem(line, field, value);
            return false;
        }
        // A number field's value goes into its first byte only.
        card.bytes[indexOf(field)][0] = *number;
        return true;
    }

    bool readClass(const std::string& value)
    {
        if (const std::optional<int> code = codeValue(value)) {
            // A code up to 255 is taken here without looking at any class list; fitCard checks it
            // against the character's classes.
            if (*code > 255)
                return refuse("没有代码为 " + std::to_string(*code) + " 的职业。");
            card.bytes[indexOf(F::classCode)][0] = *code;
            return true;
        }
        const std::string name = withoutBlanks(value);
        // A name passes if any character's class list has it, and it is kept as a name. fitCard
        // turns it into a code, because class lists are per character.
        for (int c = 0; c < characterCount; ++c)
            if (!classesNamed(classEntries(tableLines(), c), name).empty()) {
                card.className = name;
                return true;
            }
        return refuse("没有叫" + quoted(value) + "的职业。");
    }

    bool readItem(CharacterField field, const std::string& value)
    {
        const std::vector<ComboEntry>& entries = itemEntries(field);
        const std::string what(wordOf(field));
        std::optional<int> code = codeValue(value);
        if (!code) {
            // "圣辉权杖(13)": a name with its code.
            std::string name = value;
            std::optional<int> given;
            // A name is split from its code only when the value ends in ')' and the text inside
            // the last '(' is all digits. Anything else is taken whole as a name.
            if (const auto open = value.rfind('('); open != std::string::npos && value.ends_with(')')) {
                given = digitsValue(value.substr(open + 1, value.size() - open - 2));
                if (given)
                    name = trimmed(value.substr(0, open));
            }
            // Example: 圣辉权杖 alone matches codes 13 and 14 and is refused below; 圣辉权杖(13) matches
            // only 13.
            std::vector<int> codes;
            for (const ComboEntry& entry : entries)
                if (entryName(entry) == name && (!given || entry.value == *given))
                    codes.push_back(entry.value);
            if (codes.empty())
                return refuse("没有叫" + quoted(value) + "的" + what + "。");
            // The sentence offers only the first two matching codes.
            if (codes.size() > 1)
                return refuse(what + quoted(name) + "有两个，请写成" +
                              quoted(name + "(" + std::to_string(codes[0]) + ")") + "或" +
                              quoted(name + "(" + std::to_string(codes[1]) + ")") + "。");
            code = codes.front();
        }
        if (*code > 255)
            return refuse("没有代码为 " + std::to_string(*code) + " 的" + what + "。");
        card.bytes[indexOf(field)][0] = *code;
        return true;
    }

    bool readMagic(const std::string& value)
    {
        auto& bytes = card.bytes[indexOf(F::magicBits)];
        // Each item must equal a button's own text or its magicName. Its bit number is the
        // button's position, eight bits per byte; bits are only ever set here.
        for (const std::string& item : listItems(value)) {
            std::size_t bit = 0;
            while (bit < magicBitButtons.size() && item != magicBitButtons[bit] &&
                   item != magicName(magicBitButtons[bit]))
                ++bit;
            if (bit == magicBitButtons.size())
                return refuse("不认识" + quoted(item) + "这个魔法或召唤。");
            // Example: button position 10 sets bit 2 of byte 1.
            bytes[bit / 8] |= 1 << (bit % 8);
        }
        return true;
    }

    bool readTroops(const std::string& value)
    {
        auto& bytes = card.bytes[indexOf(F::troopBits)];
        for (const std::string& written : listItems(value)) {
            // A run "1-22" (also 1–22, 1~22) stands for every number in it.
            std::string item = written;
            // Only the first en dash and the first tilde become '-'.
            for (const std::string_view dash : {"–", "~"})
                if (const auto at = item.find(dash); at != std::string::npos)
                    item.replace(at, dash.size(), "-");
            const auto dash = item.find('-');
            const std::optional<int> first = digitsValue(item.substr(0, dash));
            // Without a dash, first and last are the same number, so "7" is the run 7 to 7.
            const std::optional<int> last = dash == std::string::npos ? first : digitsValue(item.substr(dash + 1));
            const std::string range = " 1–" + std::to_string(troopButtonCount) + " ";
            if (!first || !last)
                return refuse("兵种应当写成" + range + "的数，卡上有" + quoted(written) + "。");
            // A run may be written backwards: "5-3" covers 3 to 5.
            if (std::min(*first, *last) < 1 || std::max(*first, *last) > troopButtonCount)
                return refuse("兵种" + quoted(written) + "不在" + range + "之间。");
            for (int button = std::min(*first, *last); button <= std::max(*first, *last); ++button) {
                const TroopBit bit = troopBitOf(button);
                bytes[static_cast<std::size_t>(bit.byteIndex)] |= bit.mask;
            }
        }
        return true;
    }

    bool read(CharacterField field, const std::string& value)
    {
        switch (field) {
        case F::classCode:
            return readClass(value);
        case F::weaponCode:
        case F::armourCode:
            return readItem(field, value);
        case F::magicBits:
            return readMagic(value);
        case F::troopBits:
            return readTroops(value);
        default:
            return readNumber(field, value);
        }
    }
};

std::optional<CharacterField> fieldLabelled(const std::string& label)
{
    for (const CardLine& cardLine : cardLines) {
        const std::string_view word = wordOf(cardLine.field);
        // The field's word also matches when its cardCharacterLabel prefix is left off.
        if (label == word || (word.starts_with(cardCharacterLabel) && label == word.substr(cardCharacterLabel.size())))
            return cardLine.field;
        for (const char* other : cardLine.otherWords)
            if (other && label == other)
                return cardLine.field;
    }
    return std::nullopt;
}

}  // namespace

CharacterBytes shownCharacterBytes(const EditingState& state, int characterIndex)
{
    // Each field is filled byte by byte from what the window displays; a byte with no displayed
    // value becomes 0.
    CharacterBytes bytes{};
    for (const FieldPlace& place : fieldPlaces)
        for (int b = 0; b < place.width; ++b)
            bytes[indexOf(place.field)][static_cast<std::size_t>(b)] =
                displayedByte(state, place.field, characterIndex, b).value_or(0);
    return bytes;
}

std::string cardText(int characterIndex, const CharacterBytes& shown)
{
    const auto value = [&](CharacterField field) -> std::string {
        const auto& bytes = shown[indexOf(field)];
        switch (field) {
        case F::classCode:
            return classText(characterIndex, bytes[0]);
        case F::weaponCode:
        case F::armourCode:
            return itemText(field, bytes[0]);
        case F::magicBits: {
            std::vector<std::string> names;
            for (std::size_t bit = 0; bit < magicBitButtons.size(); ++bit)
                if (bytes[bit / 8] >> (bit % 8) & 1)
                    names.emplace_back(magicName(magicBitButtons[bit]));
            return joined(names);
        }
        case F::troopBits: {
            std::vector<std::string> numbers;
            for (int button = 1; button <= troopButtonCount; ++button) {
                const TroopBit bit = troopBitOf(button);
                if (bytes[static_cast<std::size_t>(bit.byteIndex)] & bit.mask)
                    numbers.push_back(std::to_string(button));
            }
            return joined(numbers);
        }
        default:
            // Number fields show their first byte in decimal.
            return std::to_string(bytes[0]);
        }
    };
    // The title line, then the character's line, then one line per field in cardLines order;
    // readCard reads this layout back.
    std::string text =
        std::string(cardTitle) + "\n" + std::string(cardCharacterLabel) + "：" + characterName(characterIndex) + "\n";
    for (const CardLine& cardLine : cardLines)
        text += std::string(wordOf(cardLine.field)) + "：" + value(cardLine.field) + "\n";
    return text;
}

CardReading readCard(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))  // a byte-order mark
        text.remove_prefix(3);
    const std::string notACard = "这段文字不是人物卡：人物卡的第一行是" + quoted(cardTitle) + "。";
    CharacterCard card;
    bool titled = false;
    int characterLine = 0;
    int line = 0;
    // `start <= size` lets a last line without '\n' be read. end is npos clamped to the size, so
    // start = end + 1 ends the loop.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view written = text.substr(start, end - start);
        // The line is normalised before any check, so full-width colons and digits are read as
        // ASCII; `written` keeps the raw line for the character's name.
        const std::string content = trimmed(halfWidth(written));
        start = end + 1;
        ++line;
        if (content.empty())
            continue;
        // The first non-blank line must be the title; blanks inside it do not matter.
        if (!titled) {
            if (withoutBlanks(content) != withoutBlanks(cardTitle))
                return {std::nullopt, notACard};
            titled = true;
            continue;
        }
        const std::size_t colon = content.find(':');
        if (colon == std::string::npos)
            return {std::nullopt, lineWord(line) + "没有冒号：每一行写成“项目：值”，如“人物攻击：99”。"};
        const std::string label = withoutBlanks(content.substr(0, colon));
        const std::string value = trimmed(content.substr(colon + 1));
        if (label == cardCharacterLabel) {
            if (characterLine)
                return {std::nullopt, lineWord(line) + "：人物在" + lineWord(characterLine) + "已经写过。"};
            characterLine = line;
            // The name as written, its full-width brackets kept: "拉娜（第2个）".
            const std::size_t fullColon = written.find("：");
            // The cut is at whichever colon comes first in the raw line. It skips the full-width
            // colon's bytes or one byte for ':'. The name is stored and not compared with any
            // character here.
            const std::size_t cut = std::min(written.find(':'), fullColon);
            card.character = trimmed(written.substr(cut + (cut == fullColon ? std::string_view("：").size() : 1)));
            continue;
        }
        const std::optional<CharacterField> field = fieldLabelled(label);
        if (!field)
            return {std::nullopt, lineWord(line) + "：不认识" + quoted(label) + "这一项。"};
        // lines holds the line each field was read on, with 0 for not written; a second line for
        // the same field is refused.
        int& given = card.lines[indexOf(*field)];
        if (given)
            return {std::nullopt,
                    lineWord(line) + "：" + std::string(wordOf(*field)) + "在" + lineWord(given) + "已经写过。"};
        given = line;
        LineReader reader{card, line, {}};
        // The first problem ends the reading, and no card is returned.
        if (!reader.read(*field, value))
            return {std::nullopt, reader.problem};
    }
    // A text made only of blank lines has no title.
    if (!titled)
        return {std::nullopt, notACard};
    return {std::move(card), {}};
}

CardFit fitCard(const CharacterCard& card, int characterIndex, const CharacterBytes& shown)
{
    // Starts from the shown bytes, so a field the card leaves out keeps what is shown.
    CardFit fit{shown, {}};
    const auto refuse = [&](int line, const std::string& sentence) {
        fit.problem = lineWord(line) + "：" + sentence;
        return fit;
    };
    const std::string who = characterName(characterIndex);
    for (const FieldPlace& place : fieldPlaces) {
        const std::size_t i = indexOf(place.field);
        const int line = card.lines[i];
        if (!line)
            continue;
        const int value = card.bytes[i][0];
        // A value equal to what is shown passes even when it is outside its limit or list, so a
        // card made from this character fits it again.
        const bool asShown = value == shown[i][0];
        if (const NumberLimit* limit = findNumberLimit(place.field)) {
            if (!asShown && (value < limit->lowerLimit || value > limit->upperLimit)) {
                fit.problem = numberRangeProblem(line, place.field, std::to_string(value));
                return fit;
            }
        } else if (place.field == F::classCode) {
            const std::vector<ComboEntry> entries = classEntries(tableLines(), characterIndex);
            if (!card.className.empty()) {
                const std::vector<const ComboEntry*> named = classesNamed(entries, card.className);
                // The class name must name exactly one of this character's classes, or the card is
                // refused.
                if (named.size() != 1)
                    return refuse(line, who + "的职业里没有" + quoted(card.className) + "。");
                fit.values[i][0] = named.front()->value;
                continue;
            }
            if (!asShown &&
                std::none_of(entries.begin(), entries.end(), [&](const ComboEntry& e) { return e.value == value; }))
                return refuse(line, who + "的职业里没有代码为 " + std::to_string(value) + " 的职业。");
        } else if (place.field == F::weaponCode || place.field == F::armourCode) {
            const std::vector<ComboEntry>& entries = itemEntries(place.field);
            if (!asShown &&
                std::none_of(entries.begin(), entries.end(), [&](const ComboEntry& e) { return e.value == value; }))
                return refuse(line,
                              std::string(wordOf(place.field)) + "里没有代码为 " + std::to_string(value) + " 的一项。");
        } else if (place.field == F::troopBits || place.field == F::magicBits) {
            // A card names the bits that have a button; the others are the
            // game's own data, kept as the character holds them.
            const std::span<const std::uint8_t> buttons = bitsWithButtons(place.field);
            // Example: buttons 0x0F, card 0x03 and shown 0xF5 give 0x03 | 0xF0 = 0xF3.
            for (std::size_t b = 0; b < buttons.size(); ++b)
                fit.values[i][b] = (card.bytes[i][b] & buttons[b]) | (shown[i][b] & ~buttons[b]);
            continue;
        }
        // Numbers, class codes and items take the card's bytes for the field; the reader set only
        // the first of them.
        fit.values[i] = card.bytes[i];
    }
    return fit;
}

}  // namespace save
