// Runs the built tarvek-cli end to end: files in a temporary folder, stdin
// from a file, stdout/stderr captured, exit codes checked.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <sys/stat.h>

#include "cli_runner.h"
#include "complete_configuration.h"
#include "config/builtin_values.h"
#include "config/config_file.h"
#include "config/line_scrambling.h"
#include "realistic_configuration.h"

namespace tarvek {
namespace {

namespace fs = std::filesystem;

using testing::ReadAll;
using test::RunResult;
using testing::WriteAll;

// Each test gets its own folder made by mkdtemp and removed whole in TearDown. Stdin, stdout and
// stderr files live in that folder beside the test's own files, so each Run overwrites the capture
// of the previous one.
class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tarvek-cli-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, which is why the pattern's own buffer is passed. The
    // ASSERT ends the test before any Run when no folder could be made.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The input is written to dir_/stdin even when it is empty. The program then always reads a real
  // file, and an empty input is an immediate end of file; the "pusta lista" case relies on this.
  RunResult Run(const std::vector<std::string>& args, const std::string& input = {}) {
    WriteAll(dir_ / "stdin", input);
    return test::RunCli(args, dir_, dir_ / "stdin");
  }

  // Absolute paths as strings serve both as arguments and inside expected messages, so a message
  // that names a file compares exactly.
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

// The four header lines are the ones show accepts; the refused cases below change CfgVersion or
// Device and get a different error. The text is UTF-8 and holds letters outside ASCII.
const std::string kConfiguration =
    "Valid=1\n"
    "Application=Tarvek2009\n"
    "CfgVersion=1\n"
    "Device=45\n"
    "edPIN=1234\n"
    "edWeOpis1=Wejście żółć — tak\n"  // the em dash is 0x97 in Windows-1250
    "CACode=7C3A\n";

// "-" as the source makes pack read the list from stdin, which is the Run input. Success prints
// nothing on stdout.
TEST_F(CliTest, PackThenShowGivesBackTheLines) {
  const RunResult packed = Run({"pack", "-", Path("dom.TVK")}, kConfiguration);
  ASSERT_EQ(packed.code, 0) << packed.err;
  EXPECT_EQ(packed.out, "");
  const std::string stored = ReadAll(Path("dom.TVK"));
  // find_first_not_of returns npos only when every stored byte is one of A–P, CR or LF.
  EXPECT_EQ(stored.find_first_not_of("ABCDEFGHIJKLMNOP\r\n"), std::string::npos);
  // The first 16 bytes are a 14-letter line followed by CRLF.
  EXPECT_EQ(stored.substr(0, 16), "GFBGMGJGEGNDBD\r\n");
  // Windows-1250 inside the file: "ś" is 0x9C.
  ValueList read;
  // The file is read back through the library, not through show, so the stored encoding is checked
  // apart from the CLI's own decoding.
  ASSERT_TRUE(ReadConfigurationFile(Path("dom.TVK"), read).ok());
  // The "c" is written as \x63 so that the hex escape stops after 9C; "\x9Cc" would be read as one
  // escape with too large a value.
  EXPECT_EQ(read.ReadText("edWeOpis1").substr(0, 7), "Wej\x9C\x63ie");

  // The lines come back as they are; that the configurator would take
  // factory values for the many it lacks is said on stderr.
  const RunResult shown = Run({"show", Path("dom.TVK")});
  // The expected count of 240 missing values is the number the program reports for this short
  // list; it changes if the set of stored lines changes.
  EXPECT_EQ(shown.code, 0) << shown.err;
  EXPECT_EQ(shown.out, kConfiguration);
  // rfind(prefix, 0) == 0 is a starts-with check, so text after the fixed part of the warning may
  // vary.
  EXPECT_EQ(shown.err.rfind("tarvek-cli: show: " + Path("dom.TVK") + ": ostrzeżenie: W pliku brakuje wartości "
                            "parametrów: 240 (pierwszy brakujący: Podstawowe medium komunikacji (strona Tryb pracy) "
                            "[rgTrybKom]). Przyjęto dla nich wartości fabryczne.",
                            0),
            0u)
      << shown.err;
  // Exactly one newline means the warning is the whole of stderr.
  EXPECT_EQ(std::count(shown.err.begin(), shown.err.end(), '\n'), 1);
}

// The first pack reads a CRLF list from a file. The second pack gives only the target, so its list
// comes from stdin, and the old dom.TVK must then reappear as dom.bak.
TEST_F(CliTest, PackKeepsTheBackupAndReplacesWholeFiles) {
  WriteAll(Path("list1"), "Application=Tarvek2009\r\nv=1\r\n");
  ASSERT_EQ(Run({"pack", Path("list1"), Path("dom.TVK")}).code, 0);
  const std::string first = ReadAll(Path("dom.TVK"));
  ASSERT_EQ(Run({"pack", Path("dom.TVK")}, "Application=Tarvek2009\nv=2\n").code, 0);
  // The backup name swaps the .TVK extension for .bak.
  EXPECT_EQ(ReadAll(Path("dom.bak")), first);

  // Where no backup can be made nothing is written.
  const std::string second = ReadAll(Path("dom.TVK"));
  fs::remove(Path("dom.bak"));
  // A non-empty directory now sits at the backup name, so the old file cannot be moved there.
  fs::create_directories(dir_ / "dom.bak" / "inside");
  const RunResult refused = Run({"pack", Path("dom.TVK")}, "Application=Tarvek2009\nv=3\n");
  // Code 2 is the refusal code throughout these tests.
  EXPECT_EQ(refused.code, 2);
  EXPECT_NE(refused.err.find("dom.bak"), std::string::npos) << refused.err;
  // The refused run must leave the existing file exactly as the second pack wrote it.
  EXPECT_EQ(ReadAll(Path("dom.TVK")), second);
  for (const auto& entry : fs::directory_iterator(dir_)) {
    // No leftover that IsTemporaryFile recognises may stay after the refusal.
    EXPECT_FALSE(IsTemporaryFile(entry.path())) << entry.path();
  }
}

TEST_F(CliTest, EncodeAndDecode) {
  // encode with no file argument reads stdin. The last value is above 2^31 − 1.
  const RunResult encoded = Run({"encode"}, "edPIN=12\nedHBGodz=1\nedHBMin=30\nedRemoteIP1=3232235786\n");
  ASSERT_EQ(encoded.code, 0) << encoded.err;
  // Each image byte is two hex digits, so 11282 characters are 5641 bytes; one line break follows
  // them.
  ASSERT_EQ(encoded.out.size(), 11282u + 1);
  EXPECT_EQ(encoded.out.back(), '\n');
  // Byte addresses are doubled to get character offsets. For example, 0x4EA is 1258, which puts
  // the check at characters 2516 to 2519.
  EXPECT_EQ(encoded.out.substr(2 * 0x4EA, 4), "5A00");
  EXPECT_EQ(encoded.out.substr(2 * 0x4F6, 8), "31323030");

  WriteAll(Path("image"), encoded.out);
  const RunResult decoded = Run({"decode", Path("image")});
  ASSERT_EQ(decoded.code, 0) << decoded.err;
  EXPECT_NE(decoded.out.find("\nedPIN=1200\n"), std::string::npos);
  EXPECT_NE(decoded.out.find("\nedHBGodz=1\nedHBMin=30\n"), std::string::npos);
  // The large value comes back in its signed 32-bit form: 3232235786 − 4294967296 = −1062731510.
  EXPECT_NE(decoded.out.find("\nedRemoteIP1=-1062731510\n"), std::string::npos);
  // decode lists the fields from address 0 upward, so cmWeRR1 is the first line.
  EXPECT_EQ(decoded.out.substr(0, 10), "cmWeRR1=0\n");

  // Polish letters go through the image as Windows-1250 and come back as UTF-8.
  const RunResult polish = Run({"encode", "-"}, "edWeOpis2=łąka\n");
  ASSERT_EQ(polish.code, 0) << polish.err;
  // The offset is again a byte address, 0x1298 plus 20, doubled.
  EXPECT_EQ(polish.out.substr(2 * (0x1298 + 20), 10), "04B3B96B61");
  // "-" feeds the previous output, trailing newline included, back through stdin.
  const RunResult back = Run({"decode", "-"}, polish.out);
  EXPECT_NE(back.out.find("\nedWeOpis2=łąka\n"), std::string::npos);

  // Lower case reads too; a short image gives only the rows it reaches.
  const RunResult shortImage = Run({"decode"}, "0000005400\r\n");
  ASSERT_EQ(shortImage.code, 0);
  EXPECT_EQ(shortImage.out,
            "cmWeRR1=0\ncmWeRR2=0\ncmWeRR3=0\ncmWeRR4=20\ncmWeRR5=0\n"
            "cmWeTyp1=0\ncmWeTyp2=0\ncmWeTyp3=0\ncmWeTyp4=1\ncmWeTyp5=0\n");
}

TEST_F(CliTest, RefusedInputsExitWithTwoAndOneLine) {
  WriteAll(Path("foreign.TVK"), "Valid=1\r\nApplication=Tarvek2009\r\n");
  // v2 and d44 are scrambled correctly but carry the wrong CfgVersion or Device, so they reach the
  // version and device checks, not the format check.
  WriteAll(Path("v2.TVK"), ScrambleConfiguration(ValueList({"Application=Tarvek2009", "CfgVersion=2", "Device=45"})));
  WriteAll(Path("d44.TVK"), ScrambleConfiguration(ValueList({"Application=Tarvek2009", "CfgVersion=1", "Device=44"})));
  // The folder is passed where a file is expected, to get the directory message.
  fs::create_directory(dir_ / "folder");
  struct Case {
    std::vector<std::string> args;
    std::string input;
    std::string reason;
  };
  // Each case holds the arguments, the stdin text and a fragment that must appear on stderr.
  const Case cases[] = {
      {{}, "", "Użycie"},
      {{"frobnicate"}, "", "nieznane polecenie: frobnicate"},
      {{"show"}, "", "show:"},
      {{"show", Path("missing.TVK")}, "", "Nie można odczytać pliku " + Path("missing.TVK") + ": nie ma takiego pliku ani katalogu\n"},
      {{"show", Path("folder")}, "", "Nie można odczytać pliku " + Path("folder") + ": to jest katalog\n"},
      {{"show", Path("foreign.TVK")}, "", "Niewłaściwy format pliku " + Path("foreign.TVK")},
      {{"show", Path("v2.TVK")}, "", "Niewłaściwa wersja pliku"},
      {{"show", Path("d44.TVK")}, "", "Błędny typ urządzenia"},
      {{"pack", Path("missing"), Path("x.TVK")}, "", "nie można odczytać pliku " + Path("missing") + ": nie ma takiego pliku ani katalogu\n"},
      {{"pack", Path("nofolder/x.TVK")}, "Application=Tarvek2009\na=1\n", "Nie można zapisać pliku " + Path("nofolder/x.TVK") + ": nie ma takiego pliku ani katalogu\n"},
      {{"pack", Path("x.TVK")}, "a=\xC5\n", "wiersz 1: niepoprawny tekst UTF-8"},
      // What no reader would open is not written: a line that is no
      // name=value, an empty list, a list without the format line.
      {{"pack", Path("x.TVK")}, "Application=Tarvek2009\nCfgVersion=1\nbez równości\n", "pack: wiersz 3: brak znaku \"=\" (podaj nazwa=wartość)\n"},
      {{"pack", Path("x.TVK")}, "Application=Tarvek2009\n\nDevice=45\n", "pack: wiersz 2: brak znaku \"=\""},
      {{"pack", Path("x.TVK")}, "", "pack: pusta lista: podaj wiersze nazwa=wartość\n"},
      {{"pack", Path("x.TVK")}, "Device=45\n", "pack: brak wiersza Application=Tarvek2009"},
      {{"encode"}, "edWePob1=abc\n", "'abc' nie jest poprawną wartością całkowitą"},
      // A Polish letter is quoted in UTF-8 like the rest of the message.
      {{"encode"}, "edWePob1=\xC5\x82\n", "'\xC5\x82' nie jest poprawną wartością całkowitą"},
      {{"encode"}, "edCipherKey=XYZ\n", "'XYZ' nie jest"},
      {{"encode"}, "ok=1\nedWeOpis1=Ж\n", "wiersz 2: znak \"Ж\" nie istnieje"},
      {{"encode", "a", "b"}, "", "encode:"},
      {{"decode"}, "00 11", "znak 3 obrazu"},
      {{"decode", Path("missing")}, "", "nie ma takiego pliku ani katalogu"},
  };
  // Each case is a fresh Run in the same folder. A case that wrongly created x.TVK would still be
  // caught by the check after the loop.
  for (const auto& c : cases) {
    const RunResult r = Run(c.args, c.input);
    const std::string shown = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(r.code, 2) << shown << " " << r.err;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << shown << ": " << r.err;
    // With no arguments the usage text is printed, which may run to several lines, so the one-line
    // rule applies only to commands.
    if (!c.args.empty()) {
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // A refused run prints nothing on stdout, so scripts never read partial results.
    EXPECT_EQ(r.out, "") << shown;
  }
  // None of the refused pack cases may leave x.TVK behind.
  EXPECT_FALSE(fs::exists(Path("x.TVK")));
}

TEST_F(CliTest, Help) {
  const RunResult overall = Run({"--help"});
  EXPECT_EQ(overall.code, 0);
  // Each command must appear in the overall help as two spaces, its name and a space. The trailing
  // space keeps "show" from matching inside a longer word.
  for (const char* name : {"show", "pack", "encode", "decode", "signature", "describe", "diff"}) {
    EXPECT_NE(overall.out.find(std::string("  ") + name + " "), std::string::npos) << name;
    const RunResult own = Run({name, "--help"});
    EXPECT_EQ(own.code, 0) << name;
    EXPECT_EQ(own.out.rfind(std::string("Użycie: tarvek-cli ") + name, 0), 0u) << own.out;
    // "help NAME" must print byte for byte what "NAME --help" prints.
    EXPECT_EQ(Run({"help", name}).out, own.out);
  }
}

TEST_F(CliTest, SignatureOfUtf8TextCountsItsWindows1250Bytes) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  // The empty text signs to 0. The other values are fixed results the program must keep; the
  // signature may be negative.
  const Case cases[] = {
      {{"signature", ""}, "0\n"},
      {{"signature", "abc"}, "415806301\n"},
      // Two UTF-8 bytes each, one Windows-1250 byte each.
      {{"signature", "zażółć"}, "-1492910878\n"},
      // Blanks are part of the text as given.
      {{"signature", " abc"}, "-1429687459\n"},
  };
  for (const Case& c : cases) {
    const RunResult r = Run(c.args);
    EXPECT_EQ(r.code, 0) << c.args[1] << r.err;
    EXPECT_EQ(r.out, c.out) << c.args[1];
  }
  // The refused inputs are a missing argument, one argument too many, a lone UTF-8 lead byte, and
  // a letter with no Windows-1250 byte.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"signature"}, {"signature", "a", "b"}, {"signature", "\xC5"},
        {"signature", "Ж"}}) {
    const RunResult r = Run(args);
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST_F(CliTest, DescribePrintsTheDisplayFormOfOneRecord) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  // A record is 16 hex digits; --no-date may come before or after it. The C8 record shows that
  // date bytes are printed as the hex digits they hold, even where they are no valid date.
  const Case cases[] = {
      {{"describe", "0100081231235907"}, "2008-12-31 23:59:07             Uzbrojenie systemu (wejście)\n"},
      {{"describe", "--no-date", "260f081231235907"}, "            Zablokowanie linii kodem (linia 0, kod 16-24)\n"},
      {{"describe", "2F03000000000000", "--no-date"}, "Wysłanie pakietu Ethernetem  (Alarm na linii 1)\n"},
      {{"describe", "C8011A000000009C"}, "201A-00-00 00:00:9C                 Weryfikacja (200) (1)\n"},
  };
  for (const Case& c : cases) {
    const RunResult r = Run(c.args);
    EXPECT_EQ(r.code, 0) << c.args[1] << r.err;
    EXPECT_EQ(r.out, c.out) << c.args[1];
  }
  // The refused inputs are no record, only the flag, 14 and 18 digits, non-hex digits, two
  // records, and an unknown option.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"describe"}, {"describe", "--no-date"}, {"describe", "01000812312359"},
        {"describe", "010008123123590700"}, {"describe", "01000812312359XY"},
        {"describe", "0100081231235907", "0100081231235907"}, {"describe", "0100081231235907", "--date"}}) {
    const RunResult r = Run(args);
    EXPECT_EQ(r.code, 2) << args.back() << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

// A configuration file as the configurator writes it: header lines, then
// every stored line, the given values among them.
void WriteConfiguration(const std::string& path, const ValueList& values) {
  // The header lines go first and the given lines follow; CompleteConfiguration then adds every
  // line a saved configuration holds.
  ValueList list({"Valid=1", "Application=Tarvek2009", "CfgVersion=1", "Device=45"});
  for (const std::string& line : values.lines()) list.Add(line);
  ASSERT_TRUE(
      WriteConfigurationFile(path, testing::CompleteConfiguration(list), [](const std::string&) { return false; }).ok());
}

// Each change is made on a fresh copy of the installed list, so each diff sees exactly one
// difference and exits 1.
TEST_F(CliTest, DiffFindsAChangeAtTheLastPhonePosition) {
  const ValueList installed = test::RealisticConfiguration(2, test::OperatingMode::ClipSms);
  ASSERT_TRUE(WriteConfigurationFile(Path("przed.TVK"), installed, {}).ok());
  // The number, the name or the report of position 36, one at a time.
  for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
           {"edStacja36", "+48600100200"}, {"edSBNazwa36", "Sklep"}, {"cmSBOpis36", "126"}}) {
    SCOPED_TRACE(name);
    ValueList changed = installed;
    changed.SetValue(name, value);
    ASSERT_TRUE(WriteConfigurationFile(Path("po.TVK"), changed, {}).ok());
    const RunResult differ = Run({"diff", Path("przed.TVK"), Path("po.TVK")});
    EXPECT_EQ(differ.code, 1) << differ.err;
    std::vector<std::string> rows;
    std::istringstream out(differ.out);
    for (std::string line; std::getline(out, line);) rows.push_back(line);
    // One row names the change and the second gives the count, nothing else.
    ASSERT_EQ(rows.size(), 2u) << differ.out;
    EXPECT_NE(rows[0].find(name), std::string::npos) << rows[0];
    // The position number 36 must appear in the row, so a change at the last position is not
    // reported under another one.
    EXPECT_NE(rows[0].find("36"), std::string::npos) << rows[0];
    EXPECT_EQ(rows[1], "Liczba różnic: 1");
  }
}

TEST_F(CliTest, DiffListsTheChangedParametersAndExitsByTheResult) {
  // The three edits touch different pages; the rows come out in an order that is not the order of
  // these calls.
  ValueList changed = FactoryValues();
  changed.SetValue("edRemoteIP1", "3232235777");
  changed.SetValue("cmWeRR3", "17");
  // The columns are page, caption, name, old value and new value. Values are shown in display
  // form: the number as an IP address, 17 as its option text, the Windows-1250 byte as UTF-8, and
  // the empty old description as an empty column.
  changed.SetValue("edWeOpis2", "Gara\xBF");  // "ż" in Windows-1250
  WriteConfiguration(Path("fabryczna.TVK"), FactoryValues());
  WriteConfiguration(Path("obiekt.TVK"), changed);

  const RunResult differ = Run({"diff", Path("fabryczna.TVK"), Path("obiekt.TVK")});
  EXPECT_EQ(differ.code, 1) << differ.err;
  EXPECT_EQ(differ.out,
            "Parametry\tPołączenie podstawowe: Adres IP\tedRemoteIP1\t0.0.0.0\t192.168.1.1\n"
            "Wejścia/Wyjścia\tWejście 2: Opis\tedWeOpis2\t\tGaraż\n"
            "Wejścia/Wyjścia\tWejście 3: Reakcja\tcmWeRR3\tBrak\tGPRS/CLIP\n"
            "Liczba różnic: 3\n");
  // Both files are complete, so no warning is printed.
  EXPECT_EQ(differ.err, "");

  // The same file twice gives no differences and exit code 0, so the exit code alone tells a
  // script whether the files differ.
  const RunResult same = Run({"diff", Path("obiekt.TVK"), Path("obiekt.TVK")});
  EXPECT_EQ(same.code, 0) << same.err;
  EXPECT_EQ(same.out, "Liczba różnic: 0\n");

  ValueList bad = FactoryValues();
  bad.SetValue("edWePob1", "cztery");
  WriteConfiguration(Path("zla.TVK"), bad);
  WriteAll(Path("obcy.TVK"), "to nie jest konfiguracja\r\n");
  // The refused inputs are a missing second file, a file that does not exist, a file that is not a
  // configuration, and a value that is not a number. Each ends with code 2 and a single stderr
  // line under the program's prefix.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"diff", Path("obiekt.TVK")},
        {"diff", Path("obiekt.TVK"), Path("brak.TVK")},
        {"diff", Path("obcy.TVK"), Path("obiekt.TVK")},
        {"diff", Path("obiekt.TVK"), Path("zla.TVK")}}) {
    const RunResult refused = Run(args);
    EXPECT_EQ(refused.code, 2) << args.back();
    EXPECT_EQ(refused.out, "") << args.back();
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
    EXPECT_EQ(refused.err.rfind("tarvek-cli: ", 0), 0u) << refused.err;
  }
}


// The text of page `page` of a PDF file, as pdftotext reads it.
std::string PdfPageText(const std::string& pdf, int page, const fs::path& folder) {
  const std::string out = (folder / "page.txt").string();
  // -f and -l with the same number extract that one page.
  const std::string command = "pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) + " " +
                              test::Quote(pdf) + " " + test::Quote(out);
  // A failed pdftotext gives empty text, so the footer checks fail for that page instead of the
  // test stopping.
  if (std::system(command.c_str()) != 0) return {};
  return ReadAll(out);
}

// Splitting on any whitespace means only the words and their order per page are compared, not
// spacing or line breaks.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The printout's lengths come from the page and the printer alone: on a
// screen of 96, 120 or 144 pixels per inch the same words are on the same
// pages, every input row and both footers included.
TEST_F(CliTest, PrintoutIsTheSameOnEveryScreenResolution) {
  ValueList values = FactoryValues();
  for (int n = 1; n <= 8; ++n) {
    // The trailing bytes are Windows-1250 and must print as "żółta", as checked below.
    values.SetValue("edWeOpis" + std::to_string(n), "Strefa" + std::to_string(n) + "\xBF\xF3\xB3ta");
  }
  WriteConfiguration(Path("dom.TVK"), values);
  std::vector<std::vector<std::vector<std::string>>> pages;  // per resolution, per page, the words
  for (const int dpi : {96, 120, 144}) {
    const std::string screen = Path("screen" + std::to_string(dpi) + ".json");
    // The Qt offscreen platform reads this JSON. Only logicalDpi changes between rounds.
    WriteAll(screen, "{\"screens\": [{\"name\": \"ekran\", \"x\": 0, \"y\": 0, \"width\": 1920, \"height\": 1080, "
                     "\"logicalDpi\": " + std::to_string(dpi) + ", \"logicalBaseDpi\": 96, \"dpr\": 1}]}");
    const std::string pdf = Path("wydruk" + std::to_string(dpi) + ".pdf");
    // RunCli is called directly here, not through Run, so the empty stdin file is written by hand.
    WriteAll(dir_ / "stdin", "");
    const RunResult printed =
        test::RunCli({"print", Path("dom.TVK"), pdf}, dir_, dir_ / "stdin",
                     // Without high-DPI scaling Qt reports the screen's own resolution.
                     "QT_ENABLE_HIGHDPI_SCALING=0 QT_QPA_PLATFORM=offscreen:configfile=" + screen);
    ASSERT_EQ(printed.code, 0) << dpi << " " << printed.err;
    EXPECT_EQ(printed.err, "") << dpi;
    // The page count is the number after the first space of stdout. stoi throws when no number is
    // there, which fails the test.
    const int count = std::stoi(printed.out.substr(printed.out.find(' ') + 1));
    std::vector<std::vector<std::string>> document;
    for (int page = 1; page <= count; ++page) {
      const std::string text = PdfPageText(pdf, page, dir_);
      // Each page's footer must give its number and the total, so a page added or lost at one
      // resolution shows here.
      EXPECT_NE(text.find("--- Strona " + std::to_string(page) + " z " + std::to_string(count) + " ---"),
                std::string::npos)
          << dpi << " DPI, page " << page;
      document.push_back(Words(text));
    }
    // Inputs 1-7 fit on the first page.
    const std::string first = PdfPageText(pdf, 1, dir_);
    for (int n = 1; n <= 7; ++n) {
      EXPECT_NE(first.find("Strefa" + std::to_string(n) + "żółta"), std::string::npos) << dpi << " DPI, input " << n;
    }
    pages.push_back(std::move(document));
  }
  // The 120 and 144 DPI word lists must equal the 96 DPI one page by page.
  EXPECT_EQ(pages[1], pages[0]);
  EXPECT_EQ(pages[2], pages[0]);
}

// The PDF is written under a name of its own and renamed over the old one
// only when complete; a FIFO gets it as a stream; Qt's own diagnostics never
// reach the terminal, and the reason is Polish.
TEST_F(CliTest, PrintReplacesThePdfSafely) {
  WriteConfiguration(Path("dom.TVK"), FactoryValues());
  // A user's file that carries the ".part" name must survive, so the program's temporary name has
  // to be another one.
  WriteAll(Path("wydruk.pdf.part"), "user data");
  ASSERT_EQ(Run({"print", Path("dom.TVK"), Path("wydruk.pdf")}).code, 0);
  EXPECT_EQ(ReadAll(Path("wydruk.pdf.part")), "user data");
  const std::string pdf = ReadAll(Path("wydruk.pdf"));
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");

  // Opening a FIFO for writing blocks until a reader opens it. The reader thread therefore starts
  // before Run and is joined after it.
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  std::string streamed;
  std::thread reader([&] { streamed = ReadAll(Path("pipe")); });
  const RunResult piped = Run({"print", Path("dom.TVK"), Path("pipe")});
  reader.join();
  EXPECT_EQ(piped.code, 0) << piped.err;
  EXPECT_EQ(streamed.substr(0, 5), "%PDF-");
  // The FIFO is still a FIFO, so the PDF was written into it and not renamed over it.
  EXPECT_TRUE(fs::is_fifo(Path("pipe")));

  const RunResult refused = Run({"print", Path("dom.TVK"), Path("brak/wydruk.pdf")});
  EXPECT_EQ(refused.code, 2);
  // The whole of stderr is compared, so the message contains only the program's Polish text and
  // none of Qt's.
  EXPECT_EQ(refused.err, "tarvek-cli: print: brak katalogu " + Path("brak") + " (plik " + Path("brak/wydruk.pdf") + ")\n");
  for (const auto& entry : fs::directory_iterator(dir_)) {
    EXPECT_FALSE(IsTemporaryFile(entry.path())) << entry.path();
  }
}

// A value the compare cannot read names its file and its field.
TEST_F(CliTest, DiffNamesTheFileAndTheFieldOfAValueItCannotRead) {
  ValueList bad = FactoryValues();
  // A 20-digit value is too large for an integer field. The message must name the file that holds
  // it, not just the field.
  bad.SetValue("edWePob1", "99999999999999999999");
  WriteConfiguration(Path("dobra.TVK"), FactoryValues());
  WriteConfiguration(Path("zla.TVK"), bad);
  const RunResult refused = Run({"diff", Path("dobra.TVK"), Path("zla.TVK")});
  EXPECT_EQ(refused.code, 2);
  EXPECT_EQ(refused.err, "tarvek-cli: diff: " + Path("zla.TVK") +
                             ": pole edWePob1: '99999999999999999999' nie jest poprawną wartością całkowitą\n");
}

}  // namespace
}  // namespace tarvek
