/*
 * Does plain byte-level text work: it cuts lines at CR LF, takes the text on either side of a
 * separator's first occurrence, and reads a decimal integer that saturates instead of overflowing.
 */
#include "save/text_functions.h"

#include <limits>

namespace save {

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    constexpr std::string_view lineEnd = "\r\n";
    std::size_t start = 0;
    // Each CR LF ends one line, so "a\r\n\r\nb" gives "a", "", "b".
    for (std::size_t cut = text.find(lineEnd); cut != std::string_view::npos; cut = text.find(lineEnd, start)) {
        lines.emplace_back(text.substr(start, cut - start));
        start = cut + lineEnd.size();
    }
    // The tail after the last CR LF is kept only when non-empty.
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

std::string textBeforeSeparator(std::string_view text, std::string_view separator)
{
    // An empty separator would be found at position 0, so it is treated as missing.
    const std::size_t at = separator.empty() ? std::string_view::npos : text.find(separator);
    return at == std::string_view::npos ? std::string() : std::string(text.substr(0, at));
}

std::string textAfterSeparator(std::string_view text, std::string_view separator)
{
    const std::size_t at = separator.empty() ? std::string_view::npos : text.find(separator);
    return at == std::string_view::npos ? std::string() : std::string(text.substr(at + separator.size()));
}

std::int32_t textToInteger(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    constexpr std::int64_t most = std::numeric_limits<std::int32_t>::max();
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        magnitude = std::min<std::int64_t>(magnitude * 10 + (text[i] - '0'), most + 1);
    // Only a positive magnitude still needs cutting back to most.
    const std::int64_t value = negative ? -magnitude : std::min(magnitude, most);
    return static_cast<std::int32_t>(value);
}

}  // namespace save
