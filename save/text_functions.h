#pragma once
// Text helpers for the game tables and for numbers typed by the player.
// Texts are UTF-8; every separator the program uses is ASCII, so a byte
// search can never match inside a multi-byte character.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace save {

// Cuts a text at every CR LF. A text ending in CR LF gives no empty last line;
// an empty text gives no lines.
std::vector<std::string> splitLines(std::string_view text);

// The text before the first separator; empty when the separator is missing
// or opens the text.
std::string textBeforeSeparator(std::string_view text, std::string_view separator);

// The text after the first separator; empty when the separator is missing.
std::string textAfterSeparator(std::string_view text, std::string_view separator);

// The one reader of numbers in texts: the game tables' codes, the money text
// and what the number boxes hold (ASCII digits only; the boxes turn full-width
// digits into ASCII as they are typed). It takes leading ASCII white space
// (blank, tab, CR, LF, vertical tab, form feed), one optional "+" or "-",
// then decimal digits up to the first other character. No digits gives 0.
// The value saturates: a magnitude above 2147483647 gives 2147483647, or
// -2147483648 after a "-", however many digits follow.
std::int32_t textToInteger(std::string_view text);

}  // namespace save
