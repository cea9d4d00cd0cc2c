/*
 * Checks the codec that turns a list of named values into a fixed byte image written as hex text,
 * and reads such text back into a list. EncodeImage and DecodeImage work through the rows of the
 * parameter map. Each row gives a name, a kind, an address and field details, and EncodeParameter
 * and DecodeParameter apply one such TDataRec alone. The tests cover fixed-width texts, several
 * parameters packed into one byte or word, masking and cutting of values that do not fit, and
 * conversion errors that carry the bad value. They also cover short or malformed hex, and unknown
 * kinds, which are reported through a message sink.
 */
#include "config/image_codec.h"

#include <gtest/gtest.h>

#include "config/builtin_values.h"
#include "config/conversion_error.h"
#include "text/hex.h"

namespace tarvek {
namespace {

// Dereferences the HexToBytes result directly, assuming the encoded text parses.
std::vector<std::uint8_t> EncodeToBytes(const ValueList& list) {
  return *HexToBytes(EncodeImage(list));
}

// Copies n bytes from offset at as characters, for checking the text fields inside the image.
std::string Chars(const std::vector<std::uint8_t>& image, std::size_t at, std::size_t n) {
  return std::string(image.begin() + static_cast<std::ptrdiff_t>(at),
                     image.begin() + static_cast<std::ptrdiff_t>(at + n));
}

TEST(EncodeImage, EmptyListHoldsOnlyTheFixedWidthTexts) {
  const std::string text = EncodeImage(ValueList());
  // With nothing set, the text is still 11282 hex characters, or 5641 bytes. 5641 is 0x1609, so
  // the image ends right after the edNrTech count byte at 0x1608.
  EXPECT_EQ(text.size(), 11282u);
  const auto image = *HexToBytes(text);
  ASSERT_EQ(image.size(), 5641u);

  // Every byte is zero except the digit texts, which are filled with '0': the four-digit PIN, four
  // five-digit ports and four fifteen-character dotted IP texts.
  std::vector<std::uint8_t> expected(5641, 0);
  auto put = [&](std::size_t at, std::string_view s) { std::copy(s.begin(), s.end(), expected.begin() + at); };
  put(0x04F6, "0000");
  for (std::size_t port : {0x050E, 0x0513, 0x0518, 0x051D}) put(port, "00000");
  for (std::size_t ip : {0x0527, 0x0536, 0x0545, 0x0554}) put(ip, "000.000.000.000");
  EXPECT_EQ(image, expected);
}

TEST(EncodeImage, UsedLengthFollowsTheLastText) {
  const std::string nineteen(19, '7');
  // Nineteen characters from 0x1609 reach 0x1609 + 19 = 0x161C, the longest image. Two characters
  // end it at 0x1609 + 2.
  EXPECT_EQ(EncodeImage(ValueList({"edNrTech=" + nineteen})).size(), 2u * 0x161C);
  EXPECT_EQ(EncodeImage(ValueList({"edNrTech=12"})).size(), 2u * (0x1609 + 2));
  // The counted text is cut to what its field holds: 19 characters, never into
  // the access code bytes.
  const auto image = EncodeToBytes(ValueList({"edNrTech=" + nineteen + "890"}));
  ASSERT_EQ(image.size(), 0x161Cu);
  // The count byte says 19, and the extra "890" is dropped.
  EXPECT_EQ(image[0x1608], 19);
  EXPECT_EQ(Chars(image, 0x1609, 19), nineteen);
}

TEST(EncodeImage, SharedUnitsMergeInTableOrder) {
  const auto image = EncodeToBytes(ValueList({
      "cmWeRR3=20", "cmWeTyp3=1",                    // byte 2
      "rbAccessSrv=2", "rbAccessCln=1",              // byte 0x37
      "rgTrybKom=2",                                 // byte 0x4EF
      "cmRodzPow=4", "cmDlugoscCLIP=2", "cbTestOnRing=1", "cmRodzPowGPRS=2",  // byte 0x4D6
      "cmWyMonoBi1=1", "cmWyMonoBi4=1", "cbSN=1",    // byte 0x4E1
      "cmAPNProto2=1", "cbUseCipher1=1",             // bytes 0x35, 0x36
      "cbMSISDN=1", "cbRoaming=3",                   // byte 0x4F0: only the lowest bit counts
      "edHBGodz=1", "edHBMin=30",                    // word 0x4EA
      "edHBGodzGPRS=999", "edHBMinGPRS=59",          // word 0x4EC
  }));
  EXPECT_EQ(image[0x02], 0x54);  // code 20 in bits 0-4, NC in bits 6-7, bit 5 clear
  // rbAccessCln=1 goes in the high nibble and rbAccessSrv=2 in the low one: 1 << 4 | 2 = 0x12.
  EXPECT_EQ(image[0x37], 0x12);
  EXPECT_EQ(image[0x4EF], 0x02);
  EXPECT_EQ(image[0x4D6], 4 | 2 << 3 | 1 << 5 | 2 << 6);
  // 0x49 sets bit 0 for cmWyMonoBi1, bit 3 for cmWyMonoBi4 and bit 6 for cbSN.
  EXPECT_EQ(image[0x4E1], 0x49);
  EXPECT_EQ(image[0x35], 0x02);
  EXPECT_EQ(image[0x36], 0x01);
  EXPECT_EQ(image[0x4F0], 0x03);
  // The hour and minute share one little-endian word of minutes: 1 * 60 + 30 = 90 = 0x5A, high
  // byte zero.
  EXPECT_EQ(image[0x4EA], 0x5A);
  EXPECT_EQ(image[0x4EB], 0x00);
  // The GPRS pair uses the next word the same way: 999 * 60 + 59 = 59999.
  EXPECT_EQ(image[0x4EC] | image[0x4ED] << 8, 999 * 60 + 59);
}

TEST(EncodeImage, DocumentedFieldExamples) {
  const auto image = EncodeToBytes(ValueList({
      "edPIN=12",
      "edLocalPort=8082",
      "edRemotePort1=123456",  // six digits keep the last five
      "edRemoteIP1=3232235786",  // 192.168.1.10
      "edUser1IP=-1062731510",   // the same address as the codec decodes it
      "edCipherKey=ABC",
      "edWyCzas2=9999",
      "edWeWyz1=300",            // a byte keeps the low 8 bits
      "edStacja1=+48601",
  }));
  // A short PIN is padded on the right with '0', while a port is padded on the left, so 8082
  // becomes 08082.
  EXPECT_EQ(Chars(image, 0x4F6, 4), "1200");
  EXPECT_EQ(Chars(image, 0x50E, 5), "08082");
  EXPECT_EQ(Chars(image, 0x513, 5), "23456");
  // The unsigned and negative forms of the same 32 bits write the same dotted text, each octet
  // padded to three digits.
  EXPECT_EQ(Chars(image, 0x527, 15), "192.168.001.010");
  EXPECT_EQ(Chars(image, 0x545, 15), "192.168.001.010");
  // The three-digit key gets a leading zero, "0ABC", and its two bytes land at the end of the
  // 16-byte field, with zeros before.
  std::vector<std::uint8_t> key(16, 0);
  key[14] = 0x0A;
  key[15] = 0xBC;
  EXPECT_EQ(std::vector<std::uint8_t>(image.begin() + 0x4BD, image.begin() + 0x4BD + 16), key);
  // Word fields are little-endian: the low byte of 9999 comes first.
  EXPECT_EQ(image[0x4E4], 9999 & 0xFF);
  EXPECT_EQ(image[0x4E5], 9999 >> 8);
  EXPECT_EQ(image[0x4CD], 300 & 0xFF);
  // edStacja1 is a counted text: a length byte of 6 at 0x48, then the characters.
  EXPECT_EQ(image[0x48], 6);
  EXPECT_EQ(Chars(image, 0x49, 6), "+48601");
}

TEST(EncodeImage, KeyTakesTheFirstDigitsOfALongText) {
  const std::string key = "00112233445566778899aabbccddeeff";
  auto image = EncodeToBytes(ValueList({"edCipherKey=" + key + "1234"}));
  // Only the first 32 hex digits are used; the trailing "1234" is dropped.
  EXPECT_EQ(BytesToHex(std::span(image).subspan(0x4BD, 16)), "00112233445566778899AABBCCDDEEFF");
  // An odd-length long text gets one leading zero first.
  image = EncodeToBytes(ValueList({"edCipherKey=1" + key}));
  // The 33 digits plus the leading zero make 34, and the first 32 are kept, so the final "FF" is
  // lost.
  EXPECT_EQ(BytesToHex(std::span(image).subspan(0x4BD, 16)), "0100112233445566778899AABBCCDDEE");
}

TEST(EncodeImage, ConversionFailuresNameTheValue) {
  struct Case {
    const char* line;
    const char* value;
  };
  // Each value is refused rather than cut: letters, an empty flag, a dotted IP where a number is
  // expected, a trailing space, a non-hex key digit, and a 0x prefix.
  const Case cases[] = {
      {"edWePob1=abc", "abc"},   {"cbSN=", ""},          {"edRemoteIP1=192.168.1.1", "192.168.1.1"},
      {"edLocalPort=80 ", "80 "}, {"edCipherKey=12G4", "12G4"}, {"cmWeRR1=0x10", "0x10"},
  };
  for (const auto& c : cases) {
    try {
      EncodeImage(ValueList({c.line}));
      ADD_FAILURE() << c.line << " encoded";
    } catch (const ConversionError& e) {
      // The error carries the raw value, an empty one included, and its message contains it.
      EXPECT_EQ(e.value(), c.value) << c.line;
      EXPECT_NE(std::string(e.what()).find(c.value), std::string::npos);
    }
  }
}

TEST(DecodeImage, DocumentedExamples) {
  ValueList decoded;
  DecodeImage(EncodeImage(ValueList({"edPIN=12", "edHBGodz=1", "edHBMin=30", "edRemoteIP1=3232235786",
                                     "edLocalPort=8082", "edRemoteIP2=16909060"})),
              decoded);
  // One line comes out for each of the 221 map rows, starting with the row at the start of the
  // image.
  EXPECT_EQ(decoded.size(), 221u);
  EXPECT_EQ(decoded.lines().front(), "cmWeRR1=0");
  EXPECT_EQ(decoded.ReadText("edPIN"), "1200");
  EXPECT_EQ(decoded.ReadText("edHBGodz"), "1");
  EXPECT_EQ(decoded.ReadText("edHBMin"), "30");
  // IP numbers read back signed: 3232235786 - 2^32 = -1062731510, while 16909060 is below 2^31 and
  // stays positive.
  EXPECT_EQ(decoded.ReadText("edRemoteIP1"), "-1062731510");
  EXPECT_EQ(decoded.ReadText("edRemoteIP2"), "16909060");  // 1.2.3.4
  EXPECT_EQ(decoded.ReadText("edLocalPort"), "8082");
  // An unset key decodes as 32 zero digits. The unset edNrTech is present with an empty value, not
  // missing.
  EXPECT_EQ(decoded.ReadText("edCipherKey"), std::string(32, '0'));
  EXPECT_EQ(decoded.ReadText("edNrTech", "<missing>"), "");
}

TEST(DecodeImage, RoundTripsOfValuesThatFit) {
  ValueList input(FactoryValues().lines());
  // CACode is not a map parameter. The check below covers only map rows.
  input.SetValue("CACode", "");  // not a map parameter
  input.SetValue("edPIN", "1234");
  input.SetValue("edStacja36", "+48123456789012345");
  input.SetValue("edSBNazwa36", "Zbyszek \xB3\xF3\x9F");  // Windows-1250 letters pass as bytes
  input.SetValue("cmSBOpis36", "255");
  input.SetValue("edSBLongWeP8", std::string(160, 'x'));
  input.SetValue("edNazwaAPN2", std::string(100, 'a'));
  input.SetValue("edKonto", "12345678901234");
  input.SetValue("edRemoteIP1", "16909060");
  input.SetValue("cmWeRR8", "20");
  input.SetValue("rbAccessCln", "15");
  input.SetValue("edHBGodzGPRS", "999");
  input.SetValue("edHBMinGPRS", "59");
  input.SetValue("edCipherKey", "00112233445566778899AABBCCDDEEFF");
  input.SetValue("edNrTech", std::string(19, '9'));
  ValueList decoded;
  DecodeImage(EncodeImage(input), decoded);
  for (const auto& row : ParameterMap()) {
    if (!input.Contains(row.Name)) continue;
    EXPECT_EQ(decoded.ReadText(row.Name), input.ReadText(row.Name)) << row.Name;
  }
  // And the image of the decoded list is the same image.
  EXPECT_EQ(EncodeImage(decoded), EncodeImage(input));
}

TEST(DecodeImage, ValuesThatDoNotFitComeBackMaskedOrCut) {
  struct Case {
    const char* name;
    const char* in;
    const char* out;
  };
  // Flags keep one bit (3 to 1), cmWeTyp1 two bits (5 & 3 = 1) and cmWeRR1 five bits (33 & 31 =
  // 1). Bytes and words keep their low bits, so -1 becomes 255 and 65537 becomes 1. IP numbers
  // wrap at 2^32, and a port keeps its last five digits while a PIN keeps its first four.
  const Case cases[] = {
      {"cbSN", "3", "1"},          {"cmWeTyp1", "5", "1"},          {"cmWeRR1", "33", "1"},
      {"edWePob1", "256", "0"},    {"edWePob2", "-1", "255"},       {"edWyCzas1", "65537", "1"},
      {"edLocalPort", "123456", "23456"}, {"edPIN", "", "0000"},   {"edPIN", "123456", "1234"},
      {"edRemoteIP1", "4294967295", "-1"},  {"edRemoteIP1", "4294967296", "0"},
  };
  for (const auto& c : cases) {
    ValueList decoded;
    DecodeImage(EncodeImage(ValueList({std::string(c.name) + "=" + c.in})), decoded);
    EXPECT_EQ(decoded.ReadText(c.name), c.out) << c.name << "=" << c.in;
  }
}

TEST(DecodeImage, ShortAndBrokenTexts) {
  // 0x35 bytes plus an odd character: rows from 0x35 on are absent.
  std::string text(2 * 0x35, '0');
  // Byte 0x02 gets 0x54, the packing from the encoding test, so the two parameters sharing it can
  // be checked.
  text[2 * 0x02] = '5';
  text[2 * 0x02 + 1] = '4';
  ValueList decoded;
  // The lone "F" is not a full pair and is dropped, so only 0x35 bytes arrive.
  DecodeImage(text + "F", decoded);
  EXPECT_EQ(decoded.size(), 54u);  // rows 0-53, up to cbUzyjAPN2 at 0x34
  EXPECT_EQ(decoded.lines().back(), "cbUzyjAPN2=0");
  EXPECT_EQ(decoded.ReadText("cmWeRR3"), "20");
  EXPECT_EQ(decoded.ReadText("cmWeTyp3"), "1");
  EXPECT_FALSE(decoded.Contains("cmAPNProto1"));

  // Lower case and non-hex pairs.
  ImageBuffer buffer{};
  // The pairs are "ab", "0G" and "zZ", and the trailing "1" is dropped. Lower-case hex parses, and
  // a pair with a non-hex character becomes 0.
  EXPECT_EQ(ImageTextToBytes("ab0GzZ1", buffer), 3u);
  EXPECT_EQ(buffer[0], 0xAB);
  EXPECT_EQ(buffer[1], 0x00);
  EXPECT_EQ(buffer[2], 0x00);

  // A text field starting inside the received bytes reads zeros past them.
  ValueList partial;
  // The count byte says 5 but only two characters follow. The field still reads five bytes, the
  // last three zero.
  DecodeImage(std::string(2 * 0x1608, '0') + "05" + "4142", partial);
  EXPECT_EQ(partial.ReadText("edNrTech"), std::string("AB\0\0\0", 5));

  // Far too long: the buffer takes its size, the rest is counted only.
  ImageBuffer big{};
  // The return counts every pair in the text, size + 5, while only kImageBufferSize bytes are
  // stored.
  EXPECT_EQ(ImageTextToBytes(std::string(2 * kImageBufferSize + 10, 'F'), big), kImageBufferSize + 5);
  EXPECT_EQ(big.back(), 0xFF);

  // Numbers that are no numbers decode as 0.
  std::string garbage = EncodeImage(ValueList());
  // BytesToHex writes the characters as hex, so they land as raw characters in the port and IP
  // fields.
  const std::string port = BytesToHex(std::string_view("12x45"));
  garbage.replace(2 * 0x50E, port.size(), port);
  const std::string ip = BytesToHex(std::string_view("  1.abc.  7.300"));
  garbage.replace(2 * 0x527, ip.size(), ip);
  ValueList bad;
  DecodeImage(garbage, bad);
  // A port with a non-digit reads as 0.
  EXPECT_EQ(bad.ReadText("edLocalPort"), "0");
  // Octets are read one by one: "abc" counts as 0 and the spaces before 7 are skipped, giving 1 <<
  // 24 | 7 << 8 | 300.
  EXPECT_EQ(bad.ReadText("edRemoteIP1"), std::to_string((1 << 24) | (7 << 8) | 300));
}

// Kinds this map does not use, exercised through single rows.
TEST(CodecKinds, UnusedKindsEncodeAndDecode) {
  // The fourth and fifth row members act as the fill character and width for the text and digit
  // kinds below.
  struct Case {
    TDataRec row;
    const char* value;
    const char* stored;  // hex of the field bytes
    const char* decoded;
  };
  // Kind 4 stores value - 1 as a word, so 0 wraps to FFFF and reads back as 65536. Kind 10 pads
  // digits with the fill digit and packs two per byte, three bytes for width 5. Kind 15 writes
  // upper-case hex text of the width, keeping the first digits. Kind 16 reads a:b:c as a * 1440 +
  // b * 60 + c (1:02:03 gives 1563) and stores that word as four hex characters, low byte first.
  const Case cases[] = {
      {{"w", 4, 0x10, 0, 0}, "1", "0000", "1"},
      {{"w", 4, 0x10, 0, 0}, "0", "FFFF", "65536"},
      {{"t", 6, 0x10, 'x', 6}, "", "202020207878", "    xx"},
      {{"t", 6, 0x10, ' ', 4}, "", "20202020", ""},
      {{"t", 6, 0x10, '#', 4}, "ab", "61622323", "ab##"},
      {{"d", 10, 0x10, '9', 5}, "1234", "123499", "123499"},
      {{"d", 10, 0x10, '0', 4}, "98", "9800", "9800"},
      {{"h", 15, 0x10, 0, 4}, "255", "30304646", "255"},
      {{"h", 15, 0x10, 0, 2}, "4660", "3132", "18"},  // 0x1234: first two digits kept
      {{"h", 15, 0x10, 0, 16}, "-1", "46464646464646464646464646464646", "-1"},
      {{"m", 16, 0x10, 0, 0}, "01:02:03", "31423036", "01:02:03"},  // 1563 = 0x061B, stored as "1B06"
      {{"m", 16, 0x10, 0, 0}, "2:30", "39363030", "00:02:30"},
      {{"m", 16, 0x10, 0, 0}, "", "30303030", "00:00:00"},
      {{"m", 16, 0x10, 0, 0}, "45:12:00", "46304646", "45:12:00"},  // 65520 = 0xFFF0, stored as "F0FF"
  };
  for (const auto& c : cases) {
    ImageBuffer buffer{};
    const ValueList in({std::string(c.row.Name) + "=" + c.value});
    // The return is the number of bytes the row wrote, used to cut the stored span.
    const std::size_t written = EncodeParameter(buffer, in, c.row);
    const std::string stored = BytesToHex(std::span<const std::uint8_t>(buffer).subspan(0x10, written));
    EXPECT_EQ(stored, c.stored) << int(c.row.Kind) << " " << c.value;
    ValueList out;
    // Decoding reads the same buffer back through the same row.
    DecodeParameter(buffer, out, c.row);
    EXPECT_EQ(out.ReadText(c.row.Name), c.decoded) << int(c.row.Kind) << " " << c.value;
  }
  ImageBuffer buffer{};
  // A non-digit in a kind-16 value is refused with ConversionError.
  EXPECT_THROW(EncodeParameter(buffer, ValueList({"m=1:a:00"}), TDataRec{"m", 16, 0, 0, 0}), ConversionError);
}

TEST(CodecKinds, UnknownKindsAreReportedAndSkipped) {
  std::vector<std::string> messages;
  const CodecMessageSink sink = [&](const std::string& m) { messages.push_back(m); };
  ImageBuffer buffer{};
  // Each unknown kind writes and decodes nothing. Encode and decode each send one message, six for
  // three kinds.
  for (std::uint8_t kind : {11, 18, 255}) {
    const TDataRec row{"x", kind, 0, 0, 1};
    EXPECT_EQ(EncodeParameter(buffer, ValueList({"x=5"}), row, sink), 0u);
    ValueList out;
    DecodeParameter(buffer, out, row, sink);
    EXPECT_TRUE(out.empty());
  }
  EXPECT_EQ(messages.size(), 6u);
  EXPECT_EQ(messages.front(), "Opcja niezaimplementowana");
  // The buffer is still all zeros, so no unknown kind touched a byte.
  EXPECT_EQ(buffer, ImageBuffer{});
  // Rows past the buffer neither write nor read outside it.
  const TDataRec edge{"t", 5, kImageBufferSize - 2, 'z', 8};
  // The row reports all eight bytes written, though only two fit before the end of the buffer.
  EXPECT_EQ(EncodeParameter(buffer, ValueList({"t=abcdefgh"}), edge), 8u);
  EXPECT_EQ(buffer[kImageBufferSize - 1], 'b');
  ValueList out;
  DecodeParameter(buffer, out, edge);
  // Decoding reads the two bytes inside the buffer and zeros for the six past it.
  EXPECT_EQ(out.ReadText("t"), std::string("ab\0\0\0\0\0\0", 8));
}

}  // namespace
}  // namespace tarvek
