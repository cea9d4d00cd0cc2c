/*
 * Checks how event records become text. The description table holds one line per code, kept in
 * Windows-1250 and compared after conversion to UTF-8. DescribeEvent puts an optional moment in
 * front of the code's line and then a parameter in parentheses, shaped by rules that depend on the
 * code. EventDisplayText turns tabs into blanks, and ReportText shows how the report ranges shift
 * with the number of inputs and outputs. ModelEventDescriber ties these together for raw record
 * bytes, and EventRecordBytes converts a record back to them.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "events/event_descriptions.h"
#include "events/event_record.h"
#include "events/event_text.h"
#include "events/parameter_texts.h"
#include "text/cp1250.h"
#include "text/hex.h"

namespace tarvek {
namespace {

// The descriptions are kept in Windows-1250, so the results are converted to UTF-8 before being
// compared with the literals in this file.
std::string Utf8(const std::string& cp1250) { return Cp1250ToUtf8(cp1250); }

// The hex must give exactly kEventRecordSize bytes, otherwise the test fails and an all-zero
// record is used.
TEventRec Record(std::string_view hex16) {
  const auto bytes = HexToBytes(hex16);
  EXPECT_TRUE(bytes && bytes->size() == kEventRecordSize) << hex16;
  std::array<std::uint8_t, kEventRecordSize> fixed{};
  if (bytes && bytes->size() == kEventRecordSize) std::copy(bytes->begin(), bytes->end(), fixed.begin());
  return EventRecordFromBytes(fixed);
}

TEST(EventDescriptionsTest, SixtyNineLinesWithTheirTabsExactlyAsTheTransmitterNamesThem) {
  const char* const expected[] = {
      "\t\t\t\tWeryfikacja",
      "\t\t\tUzbrojenie systemu",
      "\t\t\tRozbrojenie systemu",
      "\tPobudzenie linii wejściowej",
      "\t*** Pobudzenie linii wyjściowej",
      "\t*** Powrót linii wyjściowej do stanu normalnego",
      "\t\t\tBrak zasilania 230V",
      "\t\t\tPrzywrócenie zasilania 230V",
      "\t\t\tNiskie napięcie zasilania",
      "\t\t\tNapięcie zasilania OK",
      "\t\t\tOdłączenie akumulatora",
      "\t\t\tPodłączenie akumulatora",
      "\t\t\tNie uzbrojenie o czasie",
      "\tPowrót linii wejściowej do stanu normalnego",
      "\t\t\tReset mechaniczny ilości wyzwoleńwejść",
      "\t\t\tReset ilości ilości wyzwoleń wejść",
      "Wysłanie kodu SMS",
      "\t\t\t\tWysłanie testu",
      "\t\t\tLokalna komunikacja RS",
      "\t\t\tZdalny dostęp do nadajnika",
      "\t\t\tZablokowanie linii wejściowej po przekroczeniu ilości wyzwoleń",
      "\t\tŻądanie wysłania informacji dodatkowej SMS",
      "\t\tCichy alarm spowodowany pobudzeniem linii",
      "\t\tAlarm spowodowany pobudzeniem linii",
      "\t\tAnulowanie alarmu z linii",
      "\t\tŻądanie wysłania SMS o braku zasilania 230V",
      "\t\t\tPrzerwanie wysyłania testów",
      "\t\t\tWznowienie wysyłania testów",
      "Uruchamianie nadajnika",
      "\t\t\tAwaria linii telefonicznej",
      "\t\t\tPowrót sprawności linii telefonicznej",
      "\t\t\tBrak sygnału GSM",
      "\t\t\tSygnał GSM OK",
      "\t\t\tUtrata komunikacji z modułem GSM",
      "\t\t\tWznowienie komunikacji z modułem GSM",
      "Reset zdarzeń",
      "Wybieranie numeru",
      "Dodzwonienie się na wybrany numer",
      "\t\t\tZablokowanie linii kodem",
      "\t\t\tOdblokowanie linii kodem",
      "\t\tUżycie kodu",
      "Wysłanie tekstu SMS",
      "Wpisanie ustawień fabrycznych",
      "Wysłanie pakietu zdarzenia GPRSem",
      "Zestawienie połączenia GPRS",
      "Utrata połączenia GPRS",
      "Próba zestawienia połączenia GPRS",
      "Wysłanie pakietu Ethernetem ",
      "Odłączenie kabla sieciowego Ethernet",
      "Podłączenie kabla sieciowego Ethernet",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "Restart modułu GSM",
      "Restart nadajnika",
      "Rejestracja karty SIM w sieci udana",
      "Rejestracja karty SIM w sieci nieudana",
      "Wymuszenie testu dzwonieniem",
      "Przekroczona maks.liczba SMS wysłanych w ciągu godz.",
      "Wyłączenie modułu GSM - zbyt niskie napięcie zasilania",
      "Włączenie modułu GSM - powrót dobrego napięcia zasilania",
  };
  const std::vector<std::string>& lines = EventDescriptions();
  // The table is indexed by code, so 69 lines cover codes 0-68, and an empty line marks a code
  // without a description.
  ASSERT_EQ(lines.size(), std::size(expected));
  for (std::size_t code = 0; code < lines.size(); ++code) {
    EXPECT_EQ(Utf8(lines[code]), expected[code]) << "code " << code;
  }
}

// Every rendering rule and its edges: the record as 16 hex digits, the date
// flag, the line (tabs kept) in UTF-8.
TEST(DescribeEventTest, TableOfRecords) {
  struct Case {
    // The record as hex, byte by byte: code, parameter, then year, month, day, hour, minute and
    // second.
    const char* record;
    bool withDate;
    const char* text;
  };
  const Case cases[] = {
      // Code 0 and codes without a description read as line 0 plus the code.
      {"0005081231235907", false, "\t\t\t\tWeryfikacja (0) (5)"},
      {"3201081231235907", false, "\t\t\t\tWeryfikacja (50) (1)"},
      {"3700000000000000", false, "\t\t\t\tWeryfikacja (55) (0)"},
      {"3C09000000000000", false, "\t\t\t\tWeryfikacja (60) (9)"},
      {"3DFF000000000000", false, "Restart modułu GSM (255)"},
      {"4400000000000000", false, "Włączenie modułu GSM - powrót dobrego napięcia zasilania (0)"},
      {"4500000000000000", false, "\t\t\t\tWeryfikacja (69) (0)"},
      {"C801000000000000", false, "\t\t\t\tWeryfikacja (200) (1)"},
      {"FFFF000000000000", false, "\t\t\t\tWeryfikacja (255) (255)"},
      // The moment in front: BCD bytes as hex digits, a damaged one as it is.
      {"0100081231235907", true, "2008-12-31 23:59:07 \t\t\tUzbrojenie systemu (wejście)"},
      {"01001A1A1AFF0A9C", true, "201A-1A-1A FF:0A:9C \t\t\tUzbrojenie systemu (wejście)"},
      {"0100000000000000", true, "2000-00-00 00:00:00 \t\t\tUzbrojenie systemu (wejście)"},
      // Arming source.
      {"0219000000000000", false, "\t\t\tRozbrojenie systemu (autouzbrojenie)"},
      {"281A000000000000", false, "\t\tUżycie kodu (uzbrojenie zdalne)"},
      {"2801000000000000", false, "\t\tUżycie kodu (kod: 1)"},
      {"021B000000000000", false, "\t\t\tRozbrojenie systemu (kod: 27)"},
      {"01FF000000000000", false, "\t\t\tUzbrojenie systemu (kod: 255)"},
      // Reports: three fixed, then 8 input alarms, 8 restores, 4 outputs on, 4 off.
      {"1000000000000000", false, "Wysłanie kodu SMS (Test obecności)"},
      {"1001000000000000", false, "Wysłanie kodu SMS (Niskie napięcie zasilania)"},
      {"2B02000000000000", false, "Wysłanie pakietu zdarzenia GPRSem (Powrót dobrego napięcia zasilania)"},
      {"1004091011120000", true, "2009-10-11 12:00:00 Wysłanie kodu SMS (Alarm na linii 2)"},
      {"100A000000000000", false, "Wysłanie kodu SMS (Alarm na linii 8)"},
      {"100B000000000000", false, "Wysłanie kodu SMS (Powrót na linii 1)"},
      {"1012000000000000", false, "Wysłanie kodu SMS (Powrót na linii 8)"},
      {"1013000000000000", false, "Wysłanie kodu SMS (Załączenie wyjścia 1)"},
      {"1016000000000000", false, "Wysłanie kodu SMS (Załączenie wyjścia 4)"},
      {"1017000000000000", false, "Wysłanie kodu SMS (Wyłączenie wyjścia 1)"},
      {"101A000000000000", false, "Wysłanie kodu SMS (Wyłączenie wyjścia 4)"},
      {"101B000000000000", false, "Wysłanie kodu SMS (27)"},
      {"10FF000000000000", false, "Wysłanie kodu SMS (255)"},
      // 47's description ends in a blank: two blanks before the parameter.
      {"2F03000000000000", false, "Wysłanie pakietu Ethernetem  (Alarm na linii 1)"},
      // Test channel; an unknown one leaves the parentheses empty.
      {"1100000000000000", false, "\t\t\t\tWysłanie testu (CLIP)"},
      {"1101000000000000", false, "\t\t\t\tWysłanie testu (SMS)"},
      {"1102000000000000", false, "\t\t\t\tWysłanie testu (GPRS)"},
      {"1103000000000000", false, "\t\t\t\tWysłanie testu ()"},
      // Line and code.
      {"2613000000000000", false, "\t\t\tZablokowanie linii kodem (linia 1, kod 3)"},
      {"260F000000000000", false, "\t\t\tZablokowanie linii kodem (linia 0, kod 16-24)"},
      {"262F000000000000", false, "\t\t\tZablokowanie linii kodem (linia 2, kod 16-24)"},
      {"27FE000000000000", false, "\t\t\tOdblokowanie linii kodem (linia 15, kod 14)"},
      // SMS text: 15 lines per GSM group up to 134, then named texts to 142.
      {"2900000000000000", false, "Wysłanie tekstu SMS (GSM: 1, Linia: 1)"},
      {"290E000000000000", false, "Wysłanie tekstu SMS (GSM: 1, Linia: 15)"},
      {"290F000000000000", false, "Wysłanie tekstu SMS (GSM: 2, Linia: 1)"},
      {"2986000000000000", false, "Wysłanie tekstu SMS (GSM: 9, Linia: 15)"},
      {"2987000000000000", false, "Wysłanie tekstu SMS (Uzbrojenie)"},
      {"2988000000000000", false, "Wysłanie tekstu SMS (Rozbrojenie)"},
      {"298B000000000000", false, "Wysłanie tekstu SMS (Niskie napięcie akumulatora)"},
      {"298E000000000000", false, "Wysłanie tekstu SMS (Odpowiedź na zapytanie)"},
      {"298F000000000000", false, "Wysłanie tekstu SMS (143)"},
      // Everything else: the number (stations of 36 and 37 included).
      {"0303000000000000", false, "\tPobudzenie linii wejściowej (3)"},
      {"2405000000000000", false, "Wybieranie numeru (5)"},
      {"2525000000000000", false, "Dodzwonienie się na wybrany numer (37)"},
      {"0E00000000000000", false, "\t\t\tReset mechaniczny ilości wyzwoleńwejść (0)"},
  };
  // SMS text parameters below 135 split into groups of 15: 0x0E = 14 is GSM 1, Linia 15, and 0x86
  // = 134 gives 134 / 15 + 1 = 9 and 134 % 15 + 1 = 15. 135-142 (0x87-0x8E) are named, and 143
  // falls back to the number.
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8(DescribeEvent(Record(c.record), c.withDate)), c.text) << c.record;
  }
}

TEST(DescribeEventTest, DisplayFormIndentsByFourBlanksPerTab) {
  // One tab becomes four blanks after the date, so the number of leading tabs sets the indent of
  // 0, 4, 8, 12 or 16 blanks.
  const std::pair<const char*, const char*> cases[] = {
      {"1004081231235907", "2008-12-31 23:59:07 Wysłanie kodu SMS (Alarm na linii 2)"},
      {"0303081231235907", "2008-12-31 23:59:07     Pobudzenie linii wejściowej (3)"},
      {"1600081231235907", "2008-12-31 23:59:07         Cichy alarm spowodowany pobudzeniem linii (0)"},
      {"260F081231235907", "2008-12-31 23:59:07             Zablokowanie linii kodem (linia 0, kod 16-24)"},
      {"0005081231235907", "2008-12-31 23:59:07                 Weryfikacja (0) (5)"},
  };
  for (const auto& [record, shown] : cases) {
    EXPECT_EQ(Utf8(EventDisplayText(DescribeEvent(Record(record), true))), shown) << record;
  }
  // A tab in the middle or at the end also becomes four blanks.
  EXPECT_EQ(EventDisplayText("a\t\tb\t"), "a        b    ");
}

TEST(DescribeEventTest, ReportRangesFollowTheNumberOfInputsAndOutputs) {
  // Two inputs and one output: alarms 3-4, restores 5-6, output on 7, off 8.
  const std::pair<int, const char*> cases[] = {
      {2, "Powrót dobrego napięcia zasilania"},
      {3, "Alarm na linii 1"},
      {4, "Alarm na linii 2"},
      {5, "Powrót na linii 1"},
      {6, "Powrót na linii 2"},
      {7, "Załączenie wyjścia 1"},
      {8, "Wyłączenie wyjścia 1"},
      {9, "9"},
  };
  // With 2 inputs and 1 output the alarms end at 4, so index 9 is past the last report and falls
  // back to its number.
  for (const auto& [index, text] : cases) EXPECT_EQ(Utf8(ReportText(index, 2, 1)), text) << index;
}

TEST(DescribeEventTest, TheModelDescriberReadsTheRecordBytes) {
  EventDescriber none;
  // A default EventDescriber holds nothing and tests false.
  EXPECT_FALSE(none);
  const EventDescriber describer = ModelEventDescriber();
  const std::array<std::uint8_t, kEventRecordSize> bytes{0x26, 0x2F, 0x08, 0x12, 0x31, 0x23, 0x59, 0x07};
  EXPECT_EQ(Utf8(describer(bytes, true)), "2008-12-31 23:59:07 \t\t\tZablokowanie linii kodem (linia 2, kod 16-24)");
  EXPECT_EQ(Utf8(describer(bytes, false)), "\t\t\tZablokowanie linii kodem (linia 2, kod 16-24)");
  // Converting bytes to a record and back gives the same eight bytes.
  EXPECT_EQ(EventRecordBytes(EventRecordFromBytes(bytes)), bytes);
}

}  // namespace
}  // namespace tarvek
