#include "text/cp1250.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>

namespace tarvek {
namespace {

// glibc's own CP1250 table; nothing when glibc has no character for the byte.
std::optional<QString> IconvDecode(unsigned char byte) {
  iconv_t cd = iconv_open("UTF-8", "CP1250");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  char in[1] = {static_cast<char>(byte)};
  char out[8] = {};
  char* inp = in;
  char* outp = out;
  std::size_t inleft = 1;
  std::size_t outleft = sizeof out;
  const std::size_t r = iconv(cd, &inp, &inleft, &outp, &outleft);
  iconv_close(cd);
  if (r == static_cast<std::size_t>(-1)) return std::nullopt;
  return QString::fromUtf8(out, static_cast<qsizetype>(sizeof out - outleft));
}

TEST(Cp1250, EveryByteMatchesIconvAndRoundTrips) {
  int undefined = 0;
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const QString decoded = FromCp1250(byte);
    ASSERT_EQ(decoded.size(), 1) << "byte " << b;
    if (auto expected = IconvDecode(static_cast<unsigned char>(b))) {
      EXPECT_EQ(decoded, *expected) << "byte " << b;
    } else {
      // Undefined in the code page: kept as the C1 control of the same number.
      ++undefined;
      EXPECT_EQ(decoded.front().unicode(), b) << "byte " << b;
    }
    EXPECT_EQ(ToCp1250(decoded), byte) << "byte " << b;
    EXPECT_EQ(ToCp1250Exact(decoded), byte) << "byte " << b;
  }
  EXPECT_EQ(undefined, 5);
}

TEST(Cp1250, PolishLettersBothWays) {
  const std::string bytes = "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF";
  EXPECT_EQ(Cp1250ToUtf8(bytes), "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
  EXPECT_EQ(Utf8ToCp1250("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ"), bytes);
}

TEST(Cp1250, CharactersOutsideTheCodePage) {
  const QString text = QString::fromUtf8("a\u0416b\U0001F600c\u001A");
  EXPECT_EQ(ToCp1250(text), "a?b?c\x1A");
  QString bad;
  EXPECT_FALSE(ToCp1250Exact(text, &bad));
  EXPECT_EQ(bad, QString::fromUtf8("\u0416"));
  // A genuine U+001A is representable and not mistaken for a substitution.
  EXPECT_EQ(ToCp1250Exact(QString(QChar(0x1A))), "\x1A");

  std::string error;
  EXPECT_FALSE(Utf8ToCp1250("\u0416", &error));
  EXPECT_NE(error.find("Windows-1250"), std::string::npos);
  EXPECT_FALSE(Utf8ToCp1250("ab\xC3", &error));  // cut-off UTF-8 sequence
  EXPECT_EQ(error, "niepoprawny tekst UTF-8");
}

}  // namespace
}  // namespace tarvek
