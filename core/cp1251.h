// Windows-1251 text helpers. Words, clues and cell letters live as
// Windows-1251 byte strings; only display and tools convert to UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zoreslov {

// Removes leading and trailing bytes with codes 32 and below.
std::string_view TrimBytes(std::string_view text);

// Upper-case by the letter case of Windows-1251: Latin a–z, Cyrillic а–я,
// ё → Ё and the other Cyrillic letters of the code page; other bytes stay.
char UpperCp1251(char c);
std::string UpperCp1251(std::string_view text);

// Upper-cased and trimmed: the form answers are compared and entered in.
std::string NormalisedAnswer(std::string_view text);

// Windows-1251 → UTF-8; the one unassigned byte (0x98) becomes U+FFFD.
std::string Cp1251ToUtf8(std::string_view text);

// UTF-8 → Windows-1251. Characters the code page lacks (and malformed UTF-8)
// become `replacement`.
std::string Utf8ToCp1251(std::string_view text, char replacement = '?');

// UTF-16 code units (after any byte-order mark) → Windows-1251. Characters
// the code page lacks, unpaired surrogates and a trailing odd byte become
// `replacement`.
std::string Utf16ToCp1251(std::string_view bytes, bool bigEndian, char replacement = '?');

// UTF-8 → Windows-1251 that fails instead of replacing.
std::optional<std::string> Utf8ToCp1251Strict(std::string_view text);

}  // namespace zoreslov
