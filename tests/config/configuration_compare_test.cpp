// The configuration comparison: exactly the changed parameters, each shown as
// the editor shows it, and equal values spelled differently count as equal.
#include <gtest/gtest.h>

#include "config/builtin_values.h"
#include "config/configuration_compare.h"
#include "config/conversion_error.h"
#include "config/configuration_header.h"
#include "config/device_backup.h"
#include "config/image_codec.h"

namespace tarvek {
namespace {

// Windows-1250 bytes the tests use, shown as UTF-8.
std::string Decode(std::string_view cp1250) {
  // Only byte 0x9C becomes a non-ASCII letter. ASCII bytes pass unchanged and every other high
  // byte turns into '?', so the tests can check that text values go through the decoder they are
  // given.
  std::string out;
  for (unsigned char c : cp1250) {
    if (c == 0x9C) {
      out += "ś";
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += '?';
    }
  }
  return out;
}

// Takes the list by value and returns the changed copy, so the caller's list keeps its values. An
// empty value is written as a single space rather than left empty.
ValueList Changed(ValueList list, const std::vector<std::pair<std::string, std::string>>& changes) {
  for (const auto& [name, value] : changes) list.SetValue(name, value.empty() ? " " : value);
  return list;
}

TEST(ConfigurationCompareTest, ThreeChangesToTheFactoryConfigurationGiveExactlyThreeRows) {
  const ValueList factory = FactoryValues();
  const ValueList file = Changed(factory, {{"edRemoteIP1", "3232235777"},
                                           {"cmWeRR3", "17"},
                                           {"cbRoaming", "1"}});
  // The factory list is the left side and the changed list the right side, which is why each
  // expected row has the factory value before the new one.
  const auto rows = CompareConfigurations(factory, file, Decode);
  const std::vector<DifferenceRow> expected = {
      {"Parametry", "Kody: Akceptuj roaming", "cbRoaming", "Nie", "Tak"},
      {"Parametry", "Połączenie podstawowe: Adres IP", "edRemoteIP1", "0.0.0.0", "192.168.1.1"},
      {"Wejścia/Wyjścia", "Wejście 3: Reakcja", "cmWeRR3", "Brak", "GPRS/CLIP"},
  };
  EXPECT_EQ(rows, expected);  // in the editor's order, page by page
  EXPECT_EQ(DifferenceCountText(rows.size()), "Liczba różnic: 3");
  // A list compared with itself yields no rows, whatever values it holds.
  EXPECT_TRUE(CompareConfigurations(file, file, Decode).empty());
}

TEST(ConfigurationCompareTest, ValuesAreShownAsTheEditorShowsThem) {
  struct Case {
    const char* name;
    const char* value;
    const char* shown;
  };
  // 7 in the two-bit field reads back as 7 & 3 = 3, which has no label. The 0x01 byte in the
  // account is shown as a space, and byte 0x9C reaches the display only through the Decode passed
  // in.
  const Case cases[] = {
      {"cmWeTyp2", "0", "NO"},
      {"cmWeTyp2", "7", "nieznana wartość 3"},  // two bits in the image
      {"cmAPNProto2", "0", "Prywatny"},
      {"rbAccessCln", "2", "Weryfikuj kod dostępu i numer telefonu z listy"},
      {"rgTrybKom", "0", "CLIP/SMS"},
      {"cmDlugoscCLIP", "1", "Średni"},
      {"cbUseCipher1", "1", "Tak"},
      {"edUser2IP", "-1062731775", "192.168.0.1"},  // negative form from older images
      {"edKonto", "12\x01" "4", "12 4"},            // control characters shown blank
      {"edWeOpis1", "Wej\x9C" "cie", "Wejście"},
      {"edWyCzas2", "250", "250"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + std::string("=") + c.value);
    const ValueList file = Changed(FactoryValues(), {{c.name, c.value}});
    ValueList decoded;
    // Encoding and decoding first make the display see the stored form, such as the negative IP
    // number, not the text that was set.
    DecodeImage(EncodeImage(file), decoded);
    const ParameterDisplay* d = FindParameterDisplay(c.name);
    // Ends the whole test at the first name with no display, before the null pointer would be
    // dereferenced.
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(ShownValue(*d, decoded, Decode), c.shown);
  }
}

TEST(ConfigurationCompareTest, ReactionsFollowTheModeOfTheirOwnSide) {
  // Code 4 is "SMS" in CLIP/SMS mode and "Tylko SMS" in GPRS mode.
  const ValueList gprs = Changed(FactoryValues(), {{"cmWeRR1", "4"}});
  // clip differs from gprs only in the mode. Both keep reaction code 4, so the reaction is not a
  // difference even though its label would change.
  const ValueList clip = Changed(gprs, {{"rgTrybKom", "0"}});
  const auto rows = CompareConfigurations(gprs, clip, Decode);
  ASSERT_EQ(rows.size(), 1u);  // the reaction's code is the same; only the mode row differs
  EXPECT_EQ(rows[0].names, "rgTrybKom");
  const ValueList clipOther = Changed(clip, {{"cmWeRR1", "1"}});
  const auto modeRows = CompareConfigurations(gprs, clipOther, Decode);
  ASSERT_EQ(modeRows.size(), 2u);
  EXPECT_EQ(modeRows[0].names, "rgTrybKom");  // the mode page comes first
  EXPECT_EQ(modeRows[1].names, "cmWeRR1");
  // Each side's reaction label uses that side's own mode: 4 on the GPRS side reads "Tylko SMS",
  // and 1 on the CLIP/SMS side reads "CLIP".
  EXPECT_EQ(modeRows[1].left, "Tylko SMS");
  EXPECT_EQ(modeRows[1].right, "CLIP");
}

TEST(ConfigurationCompareTest, APhoneListPositionIsOneRowNamingItsChangedParameters) {
  const ValueList before = Changed(FactoryValues(), {{"cmSBOpis5", "66"},  // 0x42: alarm of line 3
                                                     {"edStacja5", "+48601000310"},
                                                     {"edSBNazwa5", "Jan"}});
  // The name stays unchanged, so it appears in both texts but not in the names list. The two
  // changed controls share one row, listed in the order shown.
  const ValueList after = Changed(before, {{"cmSBOpis5", "94"}, {"edStacja5", "+48602951111"}});
  const auto rows = CompareConfigurations(before, after, Decode);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].page, "Lista numerów");
  EXPECT_EQ(rows[0].caption, "Pozycja 5");
  EXPECT_EQ(rows[0].names, "cmSBOpis5, edStacja5");
  // Each side shows the number, the name in brackets, then the label of its cmSBOpis code.
  EXPECT_EQ(rows[0].left, "+48601000310 (Jan), Wejście 3: Wyzwolenie");
  EXPECT_EQ(rows[0].right, "+48602951111 (Jan), Brak 230V");
  // A description code of 0 marks the position free. The right side then says so and still shows,
  // in brackets, the number the position kept.
  const auto freed = CompareConfigurations(before, Changed(before, {{"cmSBOpis5", "0"}}), Decode);
  ASSERT_EQ(freed.size(), 1u);
  EXPECT_EQ(freed[0].right, "wolna (+48601000310)");
}

TEST(ConfigurationCompareTest, SpellingsOfOneStoredValueAreEqualAndBadValuesAreRefused) {
  const ValueList a = Changed(FactoryValues(), {{"edUser1IP", "3232235777"}, {"edWePob1", "4"}});
  // 3232235777 - 2^32 = -1062731519, the same 32 bits, and "+4" parses to 4. So both lists store
  // equal values and give no rows.
  const ValueList b = Changed(FactoryValues(), {{"edUser1IP", "-1062731519"}, {"edWePob1", "+4"}});
  EXPECT_TRUE(CompareConfigurations(a, b, Decode).empty());
  // A value that is not a number cannot be converted, so the comparison throws instead of
  // returning rows.
  EXPECT_THROW(CompareConfigurations(a, Changed(a, {{"edWePob1", "cztery"}}), Decode),
               ConversionError);
}

TEST(ConfigurationCompareTest, ImagesCompareLikeTheirLists) {
  const ValueList a = FactoryValues();
  const ValueList b = Changed(a, {{"edKonto", "1234"}});
  // Both images are decoded before comparing, so the result is the row the lists themselves would
  // give.
  const auto rows = CompareImages(EncodeImage(a), EncodeImage(b), Decode);
  ASSERT_EQ(rows.size(), 1u);
  // DifferenceLine joins page, caption, names, left and right with tabs. The factory account is
  // empty, so two tabs meet before the new value.
  EXPECT_EQ(DifferenceLine(rows[0]), "Parametry\tKonto\tedKonto\t\t1234");
}

TEST(ConfigurationCompareTest, EveryParameterOfTheMapHasOneDisplayInMapOrder) {
  const auto displays = ParameterDisplays();
  // One display is built per map row, so count and order match the map. Each display needs a
  // caption for the comparison rows.
  ASSERT_EQ(displays.size(), ParameterMap().size());
  for (std::size_t i = 0; i < displays.size(); ++i) {
    EXPECT_EQ(displays[i].name, ParameterMap()[i].Name);
    EXPECT_FALSE(displays[i].caption.empty());
  }
}

// Converts the encoded hex text into raw bytes and keeps only the count ImageTextToBytes reports,
// dropping the unused tail of the fixed-size buffer.
std::vector<std::uint8_t> ImageBytes(const ValueList& list) {
  ImageBuffer buffer{};
  const std::size_t n = ImageTextToBytes(EncodeImage(list), buffer);
  return {buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n)};
}

// An installer reads the caption and the page; the control name follows in
// brackets for support.
TEST(ImageBytesTest, AWriteThatDidNotStickNamesItsParameterOnly) {
  const auto sent = ImageBytes(FactoryValues());
  EXPECT_TRUE(CompareImageBytes(sent, sent).empty());

  struct Case {
    const char* name;
    std::ptrdiff_t offsetFromRow;
    std::uint8_t flip;
    std::vector<std::string> named;
  };
  // offsetFromRow picks a byte inside the parameter's field. Flipping a bit there must name only
  // the parameter that owns those bits.
  const Case cases[] = {
      {"edKonto", 3, 0x01, {"Konto (strona Parametry) [edKonto]"}},
      {"edRemoteIP1", 14, 0x10, {"Połączenie podstawowe: Adres IP (strona Parametry) [edRemoteIP1]"}},
      // cmWeTyp1 shares its byte with cmWeRR1: only the flipped bits' owner is named.
      {"cmWeTyp1", 0, 0x40, {"Wejście 1: Typ (strona Wejścia/Wyjścia) [cmWeTyp1]"}},
      {"cmWeRR1", 0, 0x01, {"Wejście 1: Reakcja (strona Wejścia/Wyjścia) [cmWeRR1]"}},
      {"edStacja7", 0, 0x02, {"Pozycja 7: Numer (strona Lista numerów) [edStacja7]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto read = sent;
    // The address comes from the map, so the flipped byte follows the map layout. Working on a
    // copy leaves sent untouched for the next case.
    read[FindParameterByName(c.name)->Address + c.offsetFromRow] ^= c.flip;
    const ImageMismatch m = CompareImageBytes(sent, read);
    EXPECT_EQ(m.parameters, c.named);
    // A flip inside a parameter's bytes must not also be reported as an unowned offset or as a
    // length change.
    EXPECT_TRUE(m.otherOffsets.empty());
    EXPECT_FALSE(m.sizeDiffers);
  }
  auto shorter = sent;
  // A missing last byte is reported as a size difference, not as a changed parameter.
  shorter.pop_back();
  EXPECT_TRUE(CompareImageBytes(sent, shorter).sizeDiffers);
}

TEST(ImageBytesTest, EveryByteOfTheParametersBelongsToSomeParameter) {
  // Flipping any single bit of the used image names a parameter or the offset.
  const auto sent = ImageBytes(FactoryValues());
  // Tries all eight bits of every byte, one flip per comparison, so any byte neither owned by a
  // parameter nor reported as an offset fails here.
  for (std::size_t b = 0; b < sent.size(); ++b) {
    for (int bit = 0; bit < 8; ++bit) {
      auto read = sent;
      read[b] ^= static_cast<std::uint8_t>(1u << bit);
      const ImageMismatch m = CompareImageBytes(sent, read);
      ASSERT_FALSE(m.empty()) << b << ":" << bit;
    }
  }
}

TEST(DeviceBackupTest, FileNamesCarryDateTimeAndASafeAccount) {
  std::tm when{};
  // tm_year counts from 1900 and tm_mon from zero, which the year and month in the expected name
  // reflect. Every field is printed zero-padded.
  when.tm_year = 126;
  when.tm_mon = 11;
  when.tm_mday = 3;
  when.tm_hour = 4;
  when.tm_min = 5;
  when.tm_sec = 6;
  EXPECT_EQ(BackupFileName(when, "1234"), "KT-512VM_2026-12-03_04-05-06_1234.TVK");
  // An empty account becomes a fixed word. In an account, '.', '/', '\\' and spaces each become
  // '_', so "../a b\\c" turns into "___a_b_c".
  EXPECT_EQ(BackupFileName(when, ""), "KT-512VM_2026-12-03_04-05-06_bez-konta.TVK");
  EXPECT_EQ(BackupFileName(when, "../a b\\c"), "KT-512VM_2026-12-03_04-05-06____a_b_c.TVK");
}

TEST(DeviceBackupTest, TheBackupHoldsTheImageValuesAndTheStoredAccessCode) {
  ValueList values = FactoryValues();
  values.SetValue("edKonto", "4321");
  std::string image = EncodeImage(values);
  // Pads with '0' characters to 0x161C bytes, so the four bytes appended next sit right after the
  // used image, where BackupConfiguration reads the stored access code.
  image.resize(2 * 0x161C, '0');
  const ValueList withCode = BackupConfiguration(image + "41424344", 0x161C, "7C3A");
  EXPECT_EQ(withCode.lines()[0], "Valid=0");
  EXPECT_EQ(withCode.ReadText("CACode"), "ABCD");
  EXPECT_EQ(withCode.ReadText("edKonto"), "4321");
  // Re-encoding the backup gives the same image, so the added Valid and CACode lines leave the
  // image unchanged.
  EXPECT_EQ(EncodeImage(withCode), EncodeImage(values));
  EXPECT_TRUE(MissingStoredLines(withCode).empty());
  EXPECT_EQ(withCode.ReadText("cbAlarm1"), "1");  // factory code "ALARM 1"
  EXPECT_EQ(withCode.ReadText("cbPowrot1"), "0");
  // An image that stops before the code, or a code of zeros: the session's code.
  EXPECT_EQ(BackupConfiguration(EncodeImage(values), 0x161C, "7C3A").ReadText("CACode"), "7C3A");
  // Four zero bytes count as no stored code, so the session's code is used, just as for an image
  // that ends early.
  EXPECT_EQ(BackupConfiguration(image + "00000000", 0x161C, "7C3A").ReadText("CACode"), "7C3A");
}

}  // namespace
}  // namespace tarvek
