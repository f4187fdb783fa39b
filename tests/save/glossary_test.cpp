// The program's texts use the words of the README's glossary: no string
// in the program's code, and no line of the release's 使用说明, holds a word
// the glossary's last column rules out.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
const fs::path sourceRoot = EDITOR_SOURCE_DIR;

std::string contentsOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> split(const std::string& text, const std::string& separator)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + separator.size())
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

// A word in the glossary's last column. One in backticks is ruled out only
// standing alone: "攻击" is, while 人物攻击, 攻击修正 and the magic 攻击1 are
// words of their own.
struct RuledOut {
    std::string word;
    bool alone = false;
};

// Whether the UTF-8 character ending just before `at` (or starting at `at`)
// is a letter or digit that would join a word: ASCII ones and CJK ideographs.
bool joinsAWord(char32_t c)
{
    return (c < 0x80 && std::isalnum(static_cast<int>(c))) || (c >= 0x4E00 && c <= 0x9FFF);
}

char32_t decodeAt(const std::string& text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return lead;
    if ((lead & 0xF0) == 0xE0 && at + 2 < text.size())
        return char32_t(lead & 0x0F) << 12 | char32_t(byte(at + 1) & 0x3F) << 6 | (byte(at + 2) & 0x3F);
    return 0;  // other lengths hold no CJK ideograph
}

char32_t characterBefore(const std::string& text, std::size_t at)
{
    if (at == 0)
        return 0;
    std::size_t start = at - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    return decodeAt(text, start);
}

bool uses(const std::string& text, const RuledOut& ruledOut)
{
    for (std::size_t at = text.find(ruledOut.word); at != std::string::npos; at = text.find(ruledOut.word, at + 1)) {
        const std::size_t end = at + ruledOut.word.size();
        if (!ruledOut.alone ||
            (!joinsAWord(characterBefore(text, at)) && (end == text.size() || !joinsAWord(decodeAt(text, end)))))
            return true;
    }
    return false;
}

// The last column of the glossary's table: the words no text may use.
std::vector<RuledOut> ruledOutWords()
{
    const std::string readme = contentsOf(sourceRoot / "README.md");
    const std::size_t section = readme.find("## The program's words");
    const std::size_t end = readme.find("\n## ", section + 1);
    std::istringstream lines(readme.substr(section, end - section));
    std::vector<RuledOut> words;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("| ", 0) != 0 || line.rfind("| thing", 0) == 0)
            continue;
        const std::vector<std::string> cells = split(line, "|");
        if (cells.size() < 4)
            continue;
        std::string last = cells[cells.size() - 2];
        last.erase(0, last.find_first_not_of(' '));
        last.erase(last.find_last_not_of(' ') + 1);
        if (!last.empty())
            for (const std::string& word : split(last, "、")) {
                const bool alone = word.size() > 2 && word.front() == '`' && word.back() == '`';
                words.push_back({alone ? word.substr(1, word.size() - 2) : word, alone});
            }
    }
    return words;
}

// The string literals of a source file, each with its line.
std::vector<std::pair<int, std::string>> literalsOf(const fs::path& file)
{
    static const std::regex literal(R"re("(?:[^"\\\n]|\\.)*")re");
    std::vector<std::pair<int, std::string>> found;
    std::istringstream lines(contentsOf(file));
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (line.find_first_not_of(' ') != std::string::npos && line.compare(line.find_first_not_of(' '), 2, "//") == 0)
            continue;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), literal); it != std::sregex_iterator(); ++it)
            found.emplace_back(number, it->str());
    }
    return found;
}

TEST(Glossary, TheTableRulesOutTheWordsItReplaces)
{
    const std::vector<RuledOut> words = ruledOutWords();
    EXPECT_GE(words.size(), 10u);
    const auto ruledOut = [&](const std::string& text) {
        return std::any_of(words.begin(), words.end(), [&](const RuledOut& word) { return uses(text, word); });
    };
    for (const char* used : {"编辑器", "历史副本", "撤消", "MiB", "例如游戏", "最近打开", "\"攻击\"",
                             "防御 24→30（艾尔文）", "“等级：4”", "经验"})
        EXPECT_TRUE(ruledOut(used)) << used;
    // The words in their own right, and the other things they are part of.
    for (const char* fine : {"人物攻击 55→99", "攻击修正", "防御修正", "魔法防御", "攻击1", "召唤1：攻击36 防御24",
                             "增加友军部队的3点防御", "人物等级", "人物经验"})
        EXPECT_FALSE(ruledOut(fine)) << fine;
}

TEST(Glossary, NoTextUsesAWordTheGlossaryRulesOut)
{
    const std::vector<RuledOut> words = ruledOutWords();
    std::vector<fs::path> files{sourceRoot / "main.cpp"};
    for (const char* folder : {"save", "io", "workflow", "ui"})
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(sourceRoot / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension == ".cpp" || extension == ".h" || extension == ".in")
                files.push_back(entry.path());
        }
    std::vector<std::string> misused;
    for (const fs::path& file : files)
        for (const auto& [line, text] : literalsOf(file))
            for (const RuledOut& word : words)
                if (uses(text, word))
                    misused.push_back(fs::relative(file, sourceRoot).string() + ":" + std::to_string(line) + " " +
                                      word.word + " in " + text);
    // The release's 使用说明, read by every player before the program, and
    // what Windows shows of the program's file.
    for (const char* text :
         {"release/使用说明.txt", "assets/windows/editor.manifest", "assets/windows/CMakeLists.txt"}) {
        std::istringstream lines(contentsOf(sourceRoot / text));
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            ++number;
            for (const RuledOut& word : words)
                if (uses(line, word))
                    misused.push_back(std::string(text) + ":" + std::to_string(number) + " " + word.word + " in " +
                                      line);
        }
    }
    for (const std::string& place : misused)
        ADD_FAILURE() << place;
    EXPECT_TRUE(misused.empty());
}

}  // namespace
