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

// Leading white space, an optional sign, then decimal digits up to the first
// other character. No digits gives 0; values beyond 32 bits saturate.
std::int32_t textToInteger(std::string_view text);

}  // namespace save
