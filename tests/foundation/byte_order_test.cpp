/*
 * Pins the two- and four-byte conversions to least significant byte first; BinStrToWord gives 0
 * for fewer than two bytes and ignores every byte after the second.
 */
#include "foundation/byte_order.h"

#include <gtest/gtest.h>

TEST(ByteOrder, LeastSignificantByteFirst)
{
  EXPECT_EQ(BinStrToWord("\x12\x34"), 0x3412);
  EXPECT_EQ(BinStrToWord("\x12"), 0);
  EXPECT_EQ(BinStrToWord(""), 0);
  EXPECT_EQ(BinStrToWord("\xFF\xFE\x01"), 0xFEFF);
  EXPECT_EQ(LongToBinStr(0x11223344u), "\x44\x33\x22\x11");
  EXPECT_EQ(WordToBinStr(0x0100), std::string("\x00\x01", 2));
  EXPECT_EQ(LongToBinStr(0), std::string(4, '\0'));
  for (uint32_t w : {0u, 1u, 0x7Fu, 0x80u, 0xFFu, 0x100u, 0xABCDu, 0xFFFFu})
    EXPECT_EQ(BinStrToWord(WordToBinStr(static_cast<uint16_t>(w))), w);
}
