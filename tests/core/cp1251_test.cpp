#include <gtest/gtest.h>

#include <iconv.h>

#include <string>

#include "core/cp1251.h"

namespace zoreslov {
namespace {

std::string IconvToUtf8(unsigned char byte) {
  iconv_t cd = iconv_open("UTF-8", "CP1251");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  char in[1] = {static_cast<char>(byte)};
  char out[8] = {};
  char* inp = in;
  char* outp = out;
  size_t inLeft = 1, outLeft = sizeof out;
  const size_t rc = iconv(cd, &inp, &inLeft, &outp, &outLeft);
  iconv_close(cd);
  if (rc == static_cast<size_t>(-1)) return {};
  return std::string(out, sizeof out - outLeft);
}

TEST(Cp1251, EveryByteDecodesLikeGlibcIconvAndEncodesBack) {
  for (int b = 0; b < 256; ++b) {
    const std::string expected = IconvToUtf8(static_cast<unsigned char>(b));
    const std::string byte(1, static_cast<char>(b));
    if (expected.empty()) {  // the one unassigned byte
      EXPECT_EQ(b, 0x98);
      EXPECT_EQ(Cp1251ToUtf8(byte), "\xEF\xBF\xBD");
      continue;
    }
    EXPECT_EQ(Cp1251ToUtf8(byte), expected) << "byte " << b;
    EXPECT_EQ(Utf8ToCp1251Strict(expected), byte) << "byte " << b;
  }
}

TEST(Cp1251, UnknownCharactersAreReplacedOrRefused) {
  EXPECT_EQ(Utf8ToCp1251("Ж\xE2\x88\x9E!"), std::string("\xC6?!"));  // ∞ has no byte
  EXPECT_FALSE(Utf8ToCp1251Strict("\xE2\x88\x9E").has_value());
  EXPECT_FALSE(Utf8ToCp1251Strict("\xD0").has_value());  // cut sequence
  EXPECT_EQ(Utf8ToCp1251("\xD0"), "?");
}

TEST(Cp1251, Utf16InEitherByteOrder) {
  // "Ёж", U+1F600 (a surrogate pair), an unpaired low surrogate, then "!" as a
  // whole unit (big-endian) or as a trailing odd byte (little-endian).
  const std::string little("\x01\x04\x36\x04\x3D\xD8\x00\xDE\x00\xDC!", 11);
  const std::string big("\x04\x01\x04\x36\xD8\x3D\xDE\x00\xDC\x00\x00!", 12);
  EXPECT_EQ(Utf16ToCp1251(little, false), std::string("\xA8\xE6???"));
  EXPECT_EQ(Utf16ToCp1251(big, true), std::string("\xA8\xE6?\?!"));
}

TEST(Cp1251, UpperCaseFollowsTheCodePage) {
  const std::string lower = Utf8ToCp1251("abcxyz абвгдежзийклмнопрстуфхцчшщъыьэюя ё ђѓљњќћџўјґєїіѕ 1-;");
  const std::string upper = Utf8ToCp1251("ABCXYZ АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ Ё ЂЃЉЊЌЋЏЎЈҐЄЇІЅ 1-;");
  EXPECT_EQ(UpperCp1251(lower), upper);
  EXPECT_EQ(UpperCp1251(upper), upper);
  // Bytes that are no letters stay: the guillemets, the dash, the number sign.
  const std::string marks = Utf8ToCp1251("«—№»");
  EXPECT_EQ(UpperCp1251(marks), marks);
}

TEST(Cp1251, TrimRemovesCodes32AndBelowOnly) {
  EXPECT_EQ(TrimBytes(" \t\v\x01word x\r\n "), "word x");
  EXPECT_EQ(TrimBytes("\x01\x20"), "");
  const std::string nbsp = "\xA0x\xA0";  // no-break space is above 32: kept
  EXPECT_EQ(TrimBytes(nbsp), nbsp);
  EXPECT_EQ(NormalisedAnswer(Utf8ToCp1251("  абв ")), Utf8ToCp1251("АБВ"));
}

}  // namespace
}  // namespace zoreslov
