#include "config/password_signature.h"

#include <gtest/gtest.h>

namespace tarvek {
namespace {

// Expected values worked out independently of this code, from the byte
// sequence (Windows-1250) and the wrap-around rule.
TEST(PasswordSignatureTest, TableOfTexts) {
  struct Case {
    std::string_view bytes;
    std::int32_t signature;
    const char* text;
  };
  const Case cases[] = {
      {"", 0, "0"},
      {"a", 21457, "21457"},
      {"abc", 415806301, "415806301"},
      // More than four bytes: the shifts push the sum far past 2^32.
      {"abcd", -927772529, "-927772529"},
      {"haslo", -158373611, "-158373611"},
      // zażółć and Hasło in Windows-1250: bytes above 127 count unsigned.
      {"za\xbf\xf3\xb3\xe6", -1492910878, "-1492910878"},
      {"Has\xb3o", -151519979, "-151519979"},
      {"\xa5\xca\x8c\x8f\xaf\xc6\xd1\xd3\xa3", 1627763251, "1627763251"},
      // The longest password the window accepts.
      {"0123456789ABCDEF", -1922961201, "-1922961201"},
      {"\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff", 85, "85"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PasswordSignature(c.bytes), c.signature) << c.text;
    EXPECT_EQ(PasswordSignatureText(c.bytes), c.text);
  }
}

}  // namespace
}  // namespace tarvek
