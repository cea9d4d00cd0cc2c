// Test support: configurations to open, shared by the editor, printout and
// opening-model tests.
#include "opening_cases.h"

#include <QString>

#include "realistic_configuration.h"
#include "text/cp1250.h"

namespace tarvek::testing {

namespace {

// A field name with its value written as ordinary Unicode text; the value is converted to
// Windows-1250 only when the line is added to the list.
struct Line {
  const char* name;
  QString value;
};

// Declared here so that OpeningCases can call it while its long table of cases stays at the end of
// the file.
std::vector<OpeningCase> HandMadeCases();

}  // namespace

// The list starts with the Application, CfgVersion and Device lines, then has one line for each
// entry of `lines`, then eight input lines with two reports each, then five more reports; every
// report takes the next phone slot, so slots 1-21 are filled.
ValueList FullConfiguration(bool gprs) {
  std::vector<Line> lines = {
      {"rgTrybKom", gprs ? "2" : "0"}, {"edKonto", "4455"}, {"cbMSISDN", "1"},
      {"edLocalPort", "9001"}, {"edIntGPRS", "45"}, {"edCipherKey", "0123456789ABCDEF0123456789ABCDEF"},
      {"edRemoteIP1", "167838211"}, {"edRemotePort1", "9002"}, {"edNazwaAPN1", "apn.firma.pl"},
      {"edUzytkownikAPN1", "uzytk1"}, {"edHasloAPN1", "haslo1"}, {"cmAPNProto1", "0"}, {"cbUseCipher1", "1"},
      {"cbUzyjAPN2", "1"}, {"edRemoteIP2", "3232237321"}, {"edRemotePort2", "9003"},
      {"edNazwaAPN2", "apn2.pl"}, {"edUzytkownikAPN2", "uzytk2"}, {"edHasloAPN2", "haslo2"},
      {"cmAPNProto2", "1"}, {"cbUseCipher2", "0"}, {"rbAccessCln", "2"}, {"rbAccessSrv", "2"},
      {"edUser1IP", "168364039"}, {"edUser2IP", "168364038"}, {"edUser1Port", "9004"},
      {"CACode", "A1B2"}, {"cbRoaming", "1"}, {"edPIN", "4321"}, {"edSMSCenter", "+48600111222"},
      {"cmWyMonoBi1", "0"}, {"edWyCzas1", "120"}, {"cmWyMonoBi2", "1"}, {"edWyCzas2", "6543"},
      {"cmWyMonoBi3", "0"}, {"edWyCzas3", "300"}, {"cmWyMonoBi4", "0"}, {"edWyCzas4", "5"},
      {"cmRodzPowGPRS", "1"}, {"cmRodzPow", "4"}, {"edSBKod8", "TEST8"}, {"edHBGodzGPRS", "2"},
      {"edHBMinGPRS", "15"}, {"edHBGodz", "24"}, {"edHBMin", "45"}, {"cmDlugoscCLIP", "2"},
      {"cbTestOnRing", "1"}, {"cbAlarmV", "1"}, {"edSBKodLong4", "ZAKU"}, {"cbPowrotV", "1"},
      {"edSBKodLong5", "AKUOK"}, {"cbBrak230", "1"}, {"edSBBrak230", "BRAK230"}, {"cbPowrot230", "1"},
      {"edSBPowrot230", "POW230"}, {"edResetIlWyzw", "5"}, {"edCzestSMS", "3"}, {"edHBIlPow", "7"},
      {"edMaxSMS", "99"}, {"edOpRapZas", "40"}};
  // Reactions with calls or messages, so that every line has its numbers.
  const int gprsCodes[] = {17, 20, 18, 1, 4, 9, 12, 3};
  // In CLIP/SMS mode only the codes 1-4 are used, and each one serves two of the eight lines.
  const int clipCodes[] = {1, 2, 3, 4, 1, 2, 3, 4};
  ValueList list;
  list.AddText("Application", "Tarvek2009");
  list.AddText("CfgVersion", "1");
  list.AddText("Device", "45");
  // Only the values are converted, so "Drzwi wejściowe główne" is stored as its single-byte
  // Windows-1250 form and the names stay plain ASCII.
  for (const Line& line : lines) list.AddText(line.name, ToCp1250(line.value));
  // The next phone slot to fill. Each addNumber call takes one slot and advances this counter, so
  // the slot order follows the call order below.
  int station = 1;
  auto addNumber = [&](int reportId) {
    list.AddInteger("cmSBOpis" + std::to_string(station), reportId);
    // The number is "6001000" followed by 10 + station, so slot 3 gets "600100013" and slot 12
    // gets "6001000" plus "22".
    list.AddText("edStacja" + std::to_string(station), "6001000" + std::to_string(10 + station));
    list.AddText("edSBNazwa" + std::to_string(station), "Osoba " + std::to_string(station));
    ++station;
  };
  for (int n = 1; n <= 8; ++n) {
    const std::string s = std::to_string(n);
    list.AddText("edWeOpis" + s, ToCp1250(n == 1 ? QStringLiteral("Drzwi wejściowe główne")
                                                 : QStringLiteral("Strefa %1").arg(n)));
    // Odd lines get type 1 and even lines get type 0, so both types appear.
    list.AddInteger("cmWeTyp" + s, n % 2);
    list.AddInteger("edWePob" + s, 10 + n);
    list.AddInteger("edWeWyz" + s, n);
    list.AddInteger("cmWeRR" + s, gprs ? gprsCodes[n - 1] : clipCodes[n - 1]);
    list.AddText("cbAlarm" + s, "1");
    list.AddText("cbPowrot" + s, "1");
    list.AddText("edSBLongWeA" + s, "KA" + s);
    list.AddText("edSBLongWeP" + s, "KP" + s);
    addNumber(0x40 + n - 1);
    addNumber(0x60 + n - 1);
  }
  // These five reports match the ids the realistic generator uses: 0x5F and 0x7F for cbAlarmV and
  // cbPowrotV, 0x5E and 0x7E for the 230 V reports, and 0x80 for the activity test.
  for (int id : {0x5F, 0x7F, 0x5E, 0x7E, 0x80}) addNumber(id);
  return list;
}


// An existing line is replaced where it stands by rebuilding the list from its lines, so the file
// order is kept. A name the list lacks is added at the end. Values are stored exactly as given,
// with no Windows-1250 conversion.
ValueList WithValues(ValueList list, const std::vector<std::pair<std::string, std::string>>& changes) {
  for (const auto& [name, value] : changes) {
    // A negative index means the list has no line with this name.
    const std::ptrdiff_t at = list.IndexOfName(name);
    if (at >= 0) {
      std::vector<std::string> lines = list.lines();
      lines[static_cast<std::size_t>(at)] = name + '=' + value;
      list = ValueList(lines);
    } else {
      list.AddText(name, value);
    }
  }
  return list;
}

// The twelve hand-made cases come first, followed by the realistic corpus: GPRS seeds 1-6, then
// CLIP/SMS seeds 1-6, which makes 24 cases in all.
std::vector<OpeningCase> OpeningCases() {
  std::vector<OpeningCase> cases = HandMadeCases();
  for (const test::OperatingMode mode : {test::OperatingMode::Gprs, test::OperatingMode::ClipSms}) {
    for (const std::uint32_t seed : test::CorpusSeeds()) {
      cases.push_back({test::CorpusName(seed, mode), test::RealisticConfiguration(seed, mode)});
    }
  }
  return cases;
}

namespace {

std::vector<OpeningCase> HandMadeCases() {
  // Holds only the Application line and leaves every field absent. Cases built on it therefore get
  // their changes added as new lines after it.
  ValueList factory;
  factory.AddText("Application", "Tarvek2009");
  // Built once and used as the base of several cases.
  const ValueList gprs = FullConfiguration(true);
  // Cases built on gprs keep its GPRS reaction codes, such as 17 and 20, even where the mode is
  // changed. "odd values" puts in out-of-range numbers, a tab, a negative address and a number
  // that is too long. "cut short" keeps the first 60 lines of the GPRS list: the three header
  // lines and the first 57 field lines, with no input line or phone slot. "2147483648" is one more
  // than the largest 32-bit signed integer.
  return {
      {"factory", factory},
      {"factory CLIP/SMS", WithValues(factory, {{"rgTrybKom", "0"}})},
      {"full GPRS", gprs},
      {"full CLIP/SMS", FullConfiguration(false)},
      {"GPRS reactions in CLIP/SMS mode", WithValues(gprs, {{"rgTrybKom", "0"}})},
      {"no protections, mixed boxes",
       WithValues(gprs, {{"cbBezZabezp", "1"}, {"cmSBOpis1", "0"}, {"edSBLongWeA1", ""}, {"cbAlarm2", "0"},
                   {"cmSBOpis3", "0"}, {"edSBLongWeA2", ""}, {"edSBLongWeP4", ""}, {"cbPowrot4", "0"}})},
      {"odd values",
       WithValues(gprs, {{"cmWeTyp1", "5"}, {"cmAPNProto1", "-1"}, {"rbAccessSrv", "9"}, {"rbAccessCln", "-3"},
                   {"edWePob1", "0"}, {"edWePob2", "500"}, {"edHBGodz", "0"}, {"edHBMin", "0"},
                   {"edHBGodzGPRS", "0"}, {"edHBMinGPRS", "75"}, {"edMaxSMS", "2"}, {"edPIN", "123456"},
                   {"edCipherKey", "ABC"}, {"edWeOpis3", "a\tb"}, {"cmWeRR1", "77"}, {"cmWyMonoBi3", "7"},
                   {"edStacja5", "+48123456789012345678901"}, {"cmSBOpis7", "99"}, {"cbAlarmV", "0"},
                   {"cmSBOpis27", "0"}, {"edSBKodLong5", ""}, {"cmRodzPow", "4"}, {"edSBKod8", ""},
                   {"edRemoteIP1", "-1062731510"}, {"edUser1Port", "80"}, {"cbUzyjAPN2", "0"},
                   {"rgTrybKom", "7"}})},
      {"no protections over factory lines",
       WithValues(factory, {{"cbBezZabezp", "1"}, {"cmWeRR1", "17"}, {"cmSBOpis1", "64"}, {"edStacja1", "601"},
                      {"cmWeRR2", "20"}, {"edWeWyz2", "7"}, {"rgTrybKom", "2"}, {"cbAlarm3", "7"},
                      {"cmSBOpis2", "200"}, {"edStacja2", "602"}, {"edSBKodLong4", "x\ry"}, {"cbAlarmV", "0"}})},
      {"CLIP test by call and ring",
       WithValues(FullConfiguration(false), {{"cmRodzPow", "1"}, {"cbTestOnRing", "1"}, {"edHBGodz", "3"},
                                       {"edHBMin", "0"}, {"cmRodzPowGPRS", "2"}})},
      {"cut short", ValueList(std::vector<std::string>(gprs.lines().begin(), gprs.lines().begin() + 60))},
      {"item codes that match nothing",
       WithValues(FullConfiguration(false), {{"cmWeRR2", "20"}, {"cmWeRR3", "2147483648"}, {"rgTrybKom", "-2"},
                                             {"cmSBOpis4", "65"}, {"cmSBOpis5", "300"}, {"cmDlugoscCLIP", "3"}})},
      {"no test, numbers kept in the list",
       WithValues(FullConfiguration(false), {{"cmRodzPow", "0"}, {"cbTestOnRing", "0"}, {"cbBrak230", "0"},
                                       {"edSBBrak230", ""}, {"cmSBOpis29", "0"}})},
  };
}

}  // namespace

}  // namespace tarvek::testing
