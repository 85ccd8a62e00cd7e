/*
 * Converts between Windows-1251 and UTF-8 or UTF-16, and provides the case folding and trimming
 * that answers are compared with. Every conversion goes through two helpers: ToCodePoint maps a
 * byte to a code point and FromCodePoint maps it back. Both use arithmetic for ASCII and the basic
 * Cyrillic block, and a table for the bytes in between. UTF-8 input is decoded by NextCodePoint,
 * which advances the caller's index. The lenient and strict converters differ only in whether a
 * failure becomes the replacement byte or ends the call.
 */
#include "core/cp1251.h"

#include <array>
#include <cstdint>

namespace zoreslov {
namespace {

// Code points of bytes 0x80–0xBF; 0xC0–0xFF are U+0410–U+044F in order.
constexpr std::array<char32_t, 64> kHighTable = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

char32_t ToCodePoint(unsigned char b) {
  if (b < 0x80) return b;
  if (b >= 0xC0) return 0x0410 + (b - 0xC0);
  // Only 0x80–0xBF reach the table, so b − 0x80 stays within its 64 entries.
  return kHighTable[b - 0x80];
}

std::optional<unsigned char> FromCodePoint(char32_t cp) {
  if (cp < 0x80) return static_cast<unsigned char>(cp);
  if (cp >= 0x0410 && cp <= 0x044F) return static_cast<unsigned char>(0xC0 + (cp - 0x0410));
  // A linear search over 64 entries. The U+FFFD entry is skipped, so a replacement character never
  // turns back into that byte.
  for (size_t i = 0; i < kHighTable.size(); ++i) {
    if (kHighTable[i] == cp && cp != 0xFFFD) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

// Writes one to three bytes. Every code point ToCodePoint yields is below U+10000, so no four-byte
// form is needed. Example: U+0410 gives 0xD0 0x90.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at text[i]; advances i. Returns nullopt for malformed input.
std::optional<char32_t> NextCodePoint(std::string_view text, size_t& i) {
  // Callers keep i below text.size(). The lead byte is consumed even when the sequence fails, so
  // each call advances by at least one byte and the callers' loops end.
  const auto b0 = static_cast<unsigned char>(text[i++]);
  if (b0 < 0x80) return b0;
  int extra = 0;
  char32_t cp = 0;
  // The lead byte's high bits give the count of continuation bytes. A stray continuation byte, or
  // a byte from 0xF8 up, matches none of the patterns and is malformed.
  if ((b0 & 0xE0) == 0xC0) extra = 1, cp = b0 & 0x1F;
  else if ((b0 & 0xF0) == 0xE0) extra = 2, cp = b0 & 0x0F;
  else if ((b0 & 0xF8) == 0xF0) extra = 3, cp = b0 & 0x07;
  else return std::nullopt;
  for (int k = 0; k < extra; ++k) {
    // A sequence cut off by the end of the text fails here.
    if (i >= text.size()) return std::nullopt;
    const auto b = static_cast<unsigned char>(text[i]);
    // A byte that is not a continuation is not consumed, so the next call reads it as the lead of
    // a new sequence.
    if ((b & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (b & 0x3F);
    ++i;
  }
  return cp;
}

}  // namespace

std::string_view TrimBytes(std::string_view text) {
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

char UpperCp1251(char c) {
  const auto b = static_cast<unsigned char>(c);
  unsigned char u = b;
  // Lower-case Latin and а–я lie 0x20 above their capitals. The other Cyrillic pairs are
  // irregular, so the switch lists them one by one.
  if (b >= 'a' && b <= 'z') u = b - 0x20;
  else if (b >= 0xE0) u = b - 0x20;  // а–я
  else switch (b) {
      case 0xB8: u = 0xA8; break;  // ё
      case 0x90: u = 0x80; break;  // ђ
      case 0x83: u = 0x81; break;  // ѓ
      case 0x9A: u = 0x8A; break;  // љ
      case 0x9C: u = 0x8C; break;  // њ
      case 0x9D: u = 0x8D; break;  // ќ
      case 0x9E: u = 0x8E; break;  // ћ
      case 0x9F: u = 0x8F; break;  // џ
      case 0xA2: u = 0xA1; break;  // ў
      case 0xBC: u = 0xA3; break;  // ј
      case 0xB4: u = 0xA5; break;  // ґ
      case 0xBA: u = 0xAA; break;  // є
      case 0xBF: u = 0xAF; break;  // ї
      case 0xB3: u = 0xB2; break;  // і
      case 0xBE: u = 0xBD; break;  // ѕ
      default: break;
    }
  return static_cast<char>(u);
}

std::string UpperCp1251(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperCp1251(c);
  return out;
}

// TrimBytes returns a view into the temporary upper-cased string, so the copy is made within the
// same expression, before that temporary ends.
std::string NormalisedAnswer(std::string_view text) { return std::string(TrimBytes(UpperCp1251(text))); }

std::string Cp1251ToUtf8(std::string_view text) {
  std::string out;
  // Twice the size covers ASCII at one byte and Cyrillic letters at two. A few punctuation bytes
  // take three and may grow the string.
  out.reserve(text.size() * 2);
  for (char c : text) AppendUtf8(out, ToCodePoint(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToCp1251(std::string_view text, char replacement) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto cp = NextCodePoint(text, i);
    const auto b = cp ? FromCodePoint(*cp) : std::nullopt;
    out += b ? static_cast<char>(*b) : replacement;
  }
  return out;
}

std::string Utf16ToCp1251(std::string_view bytes, bool bigEndian, char replacement) {
  std::string out;
  out.reserve(bytes.size() / 2 + 1);
  // Assembles a code unit from two bytes in the given order. For little-endian input, bytes 0x10
  // 0x04 give U+0410.
  const auto unit = [&](size_t i) {
    const auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
    const auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
    return static_cast<char32_t>(hi << 8 | lo);
  };
  const auto isHigh = [](char32_t u) { return u >= 0xD800 && u <= 0xDBFF; };
  const auto isLow = [](char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; };
  size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    const char32_t u = unit(i);
    // The i + 3 check makes sure the second unit is present before it is read. The pair's four
    // bytes yield a single replacement.
    if (isHigh(u) && i + 3 < bytes.size() && isLow(unit(i + 2))) {
      i += 2;  // a pair lies beyond the code page's reach
      out += replacement;
      continue;
    }
    // Lone surrogates are refused before FromCodePoint, each giving one replacement byte.
    const auto b = (isHigh(u) || isLow(u)) ? std::nullopt : FromCodePoint(u);
    out += b ? static_cast<char>(*b) : replacement;
  }
  if (i < bytes.size()) out += replacement;
  return out;
}

// Any malformed sequence or missing character makes the whole result nullopt, so no partial text
// is returned.
std::optional<std::string> Utf8ToCp1251Strict(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto cp = NextCodePoint(text, i);
    if (!cp) return std::nullopt;
    const auto b = FromCodePoint(*cp);
    if (!b) return std::nullopt;
    out += static_cast<char>(*b);
  }
  return out;
}

}  // namespace zoreslov
