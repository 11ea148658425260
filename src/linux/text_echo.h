#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A word of the user's, as a line on standard error shows it back: in
// quotation marks, its first EchoedCharacters characters, then "..." after
// the closing mark if there were more. Control characters, quotation marks,
// backslashes and every byte that is not part of well-formed UTF-8 are
// written as C escapes (\x1b, \", \\), so that no word can break the line,
// move the terminal's cursor or leave the text undecodable.
inline constexpr std::size_t EchoedCharacters = 64;
std::string EchoText(std::string_view bytes);

// UTF-16 to UTF-8. A lone U+DC80 to U+DCFF is a byte that was not UTF-8
// (DecodeUtf8) and becomes that byte again, for EchoText to show as \xff;
// any other unpaired surrogate becomes U+FFFD.
std::string EncodeUtf8(std::u16string_view text);
