/*
 * Checks hex conversion. Bytes are written as upper-case pairs and read back from either case.
 * Text of odd length, text with non-hex characters or spaces is refused, and empty text gives an
 * empty byte list.
 */
#include "text/hex.h"

#include <gtest/gtest.h>

namespace tarvek {
namespace {

TEST(Hex, WritesUpperCaseAndReadsEitherCase) {
  const std::vector<std::uint8_t> bytes = {0x00, 0x0A, 0x5F, 0xA0, 0xFF};
  EXPECT_EQ(BytesToHex(bytes), "000A5FA0FF");
  EXPECT_EQ(HexToBytes("000A5FA0FF"), bytes);
  EXPECT_EQ(HexToBytes("000a5fa0ff"), bytes);
  EXPECT_EQ(BytesToHex(std::string_view("\x01\xfe", 2)), "01FE");
}

TEST(Hex, RefusesOddLengthAndForeignCharacters) {
  EXPECT_FALSE(HexToBytes("ABC"));
  EXPECT_FALSE(HexToBytes("0G"));
  EXPECT_FALSE(HexToBytes(" 0"));
  EXPECT_TRUE(HexToBytes("")->empty());
  EXPECT_EQ(HexDigitValue('g'), -1);
  EXPECT_EQ(HexDigitValue('f'), 15);
  EXPECT_FALSE(IsHexText("12x4"));
}

}  // namespace
}  // namespace tarvek
