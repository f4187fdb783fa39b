// The program's texts use the words of the README's glossary: no string
// in the program's code, and no line of the release's 使用说明, holds a word
// the glossary's last column rules out.

#include <gtest/gtest.h>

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

// The last column of the glossary's table: the words no text may use.
std::vector<std::string> ruledOutWords()
{
    const std::string readme = contentsOf(sourceRoot / "README.md");
    const std::size_t section = readme.find("## The program's words");
    const std::size_t end = readme.find("\n## ", section + 1);
    std::istringstream lines(readme.substr(section, end - section));
    std::vector<std::string> words;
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
            for (const std::string& word : split(last, "、"))
                words.push_back(word);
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
    const std::vector<std::string> words = ruledOutWords();
    EXPECT_GE(words.size(), 10u);
    for (const char* expected : {"编辑器", "历史副本", "撤消", "MiB", "例如游戏", "最近打开"})
        EXPECT_NE(std::find(words.begin(), words.end(), expected), words.end()) << expected;
}

TEST(Glossary, NoTextUsesAWordTheGlossaryRulesOut)
{
    const std::vector<std::string> words = ruledOutWords();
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
            for (const std::string& word : words)
                if (text.find(word) != std::string::npos)
                    misused.push_back(fs::relative(file, sourceRoot).string() + ":" + std::to_string(line) + " " +
                                      word + " in " + text);
    // The release's 使用说明, read by every player before the program, and
    // what Windows shows of the program's file.
    for (const char* text :
         {"release/使用说明.txt", "assets/windows/editor.manifest", "assets/windows/CMakeLists.txt"}) {
        std::istringstream lines(contentsOf(sourceRoot / text));
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            ++number;
            for (const std::string& word : words)
                if (line.find(word) != std::string::npos)
                    misused.push_back(std::string(text) + ":" + std::to_string(number) + " " + word + " in " + line);
        }
    }
    for (const std::string& place : misused)
        ADD_FAILURE() << place;
    EXPECT_TRUE(misused.empty());
}

}  // namespace
