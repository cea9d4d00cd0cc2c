// Captions, pages and value shapes of the transmitted parameters, built once
// from per-group descriptions; the editor's widget tests keep them in step.
#include "config/parameter_display.h"

#include <stdexcept>
#include <vector>

#include "config/name_compare.h"

namespace tarvek {

namespace {

// Each item pairs a caption with the code stored for it; every list here up to kClipLengths
// numbers its codes from 0 in order, so a combo position and its code coincide. The display rows
// keep spans over these arrays, which static storage keeps valid for the whole run.
constexpr TCodeItem kInputTypes[] = {{"NO", 0}, {"NC", 1}};
constexpr TCodeItem kApnKinds[] = {{"Prywatny", 0}, {"Publiczny", 1}};
constexpr TCodeItem kServerAccess[] = {
    {"Dostęp zdalny nieaktywny", 0}, {"Weryfikuj tylko kod dostępu", 1},
    {"Weryfikuj kod dostępu i IP", 2}};
constexpr TCodeItem kClientAccess[] = {
    {"Dostęp zdalny nieaktywny", 0}, {"Weryfikuj tylko kod dostępu", 1},
    {"Weryfikuj kod dostępu i numer telefonu z listy", 2}};
constexpr TCodeItem kOutputKinds[] = {{"monostabilne", 0}, {"bistabilne", 1}};
// The opener reads cmRodzPow's value as a kind: above 1 sends by SMS and 1 to 3 by CLIP, so
// CLIP/SMS (3) counts as both and SMS (4) as SMS alone.
constexpr TCodeItem kTestReports[] = {
    {"brak", 0}, {"CLIP", 1}, {"CLIP+SMS", 2}, {"CLIP/SMS", 3}, {"SMS", 4}};
constexpr TCodeItem kGprsTests[] = {{"NIE", 0}, {"TAK oraz...", 1}, {"TAK lub...", 2}};
constexpr TCodeItem kClipLengths[] = {{"Krótki", 0}, {"Średni", 1}, {"Długi", 2}};

// Caption prefixes for the two APN groups; the loop in Describe gives n = 1 the first and n = 2
// the second.
const char* const kPrimary = "Połączenie podstawowe";
const char* const kBackup = "Połączenie rezerwowe";

// Gathers description rows in call order; each row's order field records its position at that
// moment and keeps it after Describe re-sorts the rows into map order.
struct Builder {
  std::vector<ParameterDisplay> rows;

  // slot stays 0 except on the phone-list rows, which pass their position 1 to 36 so that the
  // three fields of one entry share it.
  void Add(std::string name, std::string caption, EditorPage page, ValueShape shape,
           std::span<const TCodeItem> items = {}, int slot = 0) {
    const int order = static_cast<int>(rows.size());
    rows.push_back({std::move(name), std::move(caption), page, shape, items, slot, order});
  }
  void Params(std::string name, std::string caption, ValueShape shape,
              std::span<const TCodeItem> items = {}) {
    Add(std::move(name), std::move(caption), EditorPage::Params, shape, items);
  }
  void Inputs(std::string name, std::string caption, ValueShape shape,
              std::span<const TCodeItem> items = {}) {
    Add(std::move(name), std::move(caption), EditorPage::InputsOutputs, shape, items);
  }
};

// Appends the decimal number to the stem: Numbered("edWeOpis", 3) gives "edWeOpis3".
std::string Numbered(const char* stem, int n) { return stem + std::to_string(n); }

// Describes every parameter once: 1 mode row, 29 on the parameters page, 83 on the inputs/outputs
// page and 108 phone-list rows make 221, as many as the map holds; the rows are then returned in
// map order.
std::vector<ParameterDisplay> Describe() {
  Builder b;
  // Unlike the fixed lists above, whose codes equal their positions, the mode list's codes are 2
  // and 0; this row alone takes the ItemCodes shape.
  b.Add("rgTrybKom", "Podstawowe medium komunikacji", EditorPage::Mode, ValueShape::ItemCodes,
        CommunicationModeList());

  // Parameters page.
  b.Params("edPIN", "Kody: PIN karty SIM", ValueShape::Text);
  b.Params("edSMSCenter", "Kody: Centrum SMS", ValueShape::Text);
  b.Params("cbRoaming", "Kody: Akceptuj roaming", ValueShape::Flag);
  b.Params("edNrTech", "Kody: Nr techniczny", ValueShape::Text);
  b.Params("cbMSISDN", "Kody: Rejestruj nr własny MSISDN", ValueShape::Flag);
  b.Params("rbAccessSrv", "Downloading: Połączenie inicjowane przez Tarveka (APN prywatny)",
           ValueShape::Items, kServerAccess);
  b.Params("rbAccessCln", "Downloading: Połączenie inicjowane przez nadajnik (APN publiczny)",
           ValueShape::Items, kClientAccess);
  b.Params("edUser1Port", "Uprawnione IP: Port", ValueShape::Number);
  b.Params("edUser1IP", "Uprawnione IP: Adres 1", ValueShape::Address);
  b.Params("edUser2IP", "Uprawnione IP: Adres 2", ValueShape::Address);
  // n = 1 builds the primary group and n = 2 the backup one, so edRemotePort2 gets "Połączenie
  // rezerwowe: Port".
  for (int n = 1; n <= 2; ++n) {
    const std::string group = std::string(n == 1 ? kPrimary : kBackup) + ": ";
    b.Params(Numbered("edNazwaAPN", n), group + "Nazwa APN", ValueShape::Text);
    b.Params(Numbered("edUzytkownikAPN", n), group + "Użytkownik", ValueShape::Text);
    b.Params(Numbered("edHasloAPN", n), group + "Hasło", ValueShape::Text);
    b.Params(Numbered("edRemoteIP", n), group + "Adres IP", ValueShape::Address);
    b.Params(Numbered("edRemotePort", n), group + "Port", ValueShape::Number);
    b.Params(Numbered("cmAPNProto", n), group + "Rodzaj APN", ValueShape::Items, kApnKinds);
    b.Params(Numbered("cbUseCipher", n), group + "Szyfruj dane", ValueShape::Flag);
  }
  b.Params("cbUzyjAPN2",
           "Połączenie GPRS: Przy braku połączenia z APN podstawowym przejść na rezerwowy",
           ValueShape::Flag);
  b.Params("edIntGPRS", "Odstęp pomiędzy sesjami [min]", ValueShape::Number);
  b.Params("edLocalPort", "Port lokalny", ValueShape::Number);
  b.Params("edCipherKey", "Klucz szyfrowania", ValueShape::Text);
  b.Params("edKonto", "Konto", ValueShape::Text);

  // Inputs/outputs page.
  for (int n = 1; n <= 8; ++n) {
    const std::string line = "Wejście " + std::to_string(n) + ": ";
    b.Inputs(Numbered("edWeOpis", n), line + "Opis", ValueShape::Text);
    b.Inputs(Numbered("cmWeTyp", n), line + "Typ", ValueShape::Items, kInputTypes);
    b.Inputs(Numbered("edWePob", n), line + "Czas pobudzenia [x 100 ms]", ValueShape::Number);
    b.Inputs(Numbered("edWeWyz", n), line + "Ilość wyzwoleń (0 = zawsze)", ValueShape::Number);
    // No items are attached: which reactions are offered depends on the mode, GPRS or CLIP/SMS,
    // and the opener picks that list itself.
    b.Inputs(Numbered("cmWeRR", n), line + "Reakcja", ValueShape::Reaction);
    b.Inputs(Numbered("edSBLongWeA", n), line + "Kod alarmu", ValueShape::Text);
    b.Inputs(Numbered("edSBLongWeP", n), line + "Kod powrotu", ValueShape::Text);
  }
  b.Inputs("edSBKodLong4", "Raporty o zasilaniu: Zły AKU: Kod raportu", ValueShape::Text);
  b.Inputs("edSBKodLong5", "Raporty o zasilaniu: Aku OK: Kod raportu", ValueShape::Text);
  b.Inputs("edSBBrak230", "Raporty o zasilaniu: Brak 230V: Kod raportu", ValueShape::Text);
  b.Inputs("edSBPowrot230", "Raporty o zasilaniu: Powrót 230V: Kod raportu", ValueShape::Text);
  b.Inputs("edOpRapZas", "Raporty o zasilaniu: Opóźnienie raportu o braku 230V [min]",
           ValueShape::Number);
  for (int n = 1; n <= 4; ++n) {
    const std::string output = "Wyjście " + std::to_string(n) + ": ";
    b.Inputs(Numbered("cmWyMonoBi", n), output + "Rodzaj", ValueShape::Items, kOutputKinds);
    b.Inputs(Numbered("edWyCzas", n), output + "Czas trwania poziomu aktywnego [s]",
             ValueShape::Number);
  }
  b.Inputs("edResetIlWyzw", "Zabezpieczenia: Reset ilości wyzwoleń wejść [h]", ValueShape::Number);
  b.Inputs("edCzestSMS", "Zabezpieczenia: Czas blokowania wejść po wyzwoleniu [min]",
           ValueShape::Number);
  b.Inputs("edHBIlPow", "Zabezpieczenia: Liczba prób komunikacji (CLIP/SMS)", ValueShape::Number);
  b.Inputs("edMaxSMS", "Zabezpieczenia: Maks. liczba SMSów wysyłanych w ciągu 1 godz.",
           ValueShape::Number);
  b.Inputs("cbSN", "Zabezpieczenia: Raport rozszerzony", ValueShape::Flag);
  b.Inputs("cmRodzPow", "Test aktywności: SMS/CLIP", ValueShape::Items, kTestReports);
  b.Inputs("cmRodzPowGPRS", "Test aktywności: GPRS", ValueShape::Items, kGprsTests);
  b.Inputs("edSBKod8", "Test aktywności: Kod testu", ValueShape::Text);
  b.Inputs("edHBGodzGPRS", "Testy GPRS: Powtarzaj co (godz.)", ValueShape::Number);
  b.Inputs("edHBMinGPRS", "Testy GPRS: Powtarzaj co (min.)", ValueShape::Number);
  b.Inputs("edHBGodz", "Testy SMS/CLIP: Powtarzaj co (godz.)", ValueShape::Number);
  b.Inputs("edHBMin", "Testy SMS/CLIP: Powtarzaj co (min.)", ValueShape::Number);
  b.Inputs("cmDlugoscCLIP", "Test aktywności: Długość CLIP", ValueShape::Items, kClipLengths);
  b.Inputs("cbTestOnRing", "Test aktywności: Odpowiadaj testem na dzwonienie", ValueShape::Flag);

  // Phone list entries: report id, number and name of each position.
  for (int n = 1; n <= 36; ++n) {
    // Three rows per phone-list position, all with the Station shape and the position as slot; 36
    // positions give 108 rows.
    const std::string position = "Pozycja " + std::to_string(n) + ": ";
    b.Add(Numbered("cmSBOpis", n), position + "Raport", EditorPage::PhoneList, ValueShape::Station,
          {}, n);
    b.Add(Numbered("edStacja", n), position + "Numer", EditorPage::PhoneList, ValueShape::Station,
          {}, n);
    b.Add(Numbered("edSBNazwa", n), position + "Opis", EditorPage::PhoneList, ValueShape::Station,
          {}, n);
  }

  // Map order, so that every user walks the parameters the same way.
  std::vector<ParameterDisplay> ordered;
  ordered.reserve(kParameterCount);
  // For each map row the first description row with a matching name is copied; a description the
  // map never names is left out here and caught by the count check below.
  for (const TDataRec& row : ParameterMap()) {
    for (const ParameterDisplay& d : b.rows) {
      if (SameName(d.name, row.Name)) {
        ordered.push_back(d);
        break;
      }
    }
  }
  // ordered falls short when a map row has no description, even when a duplicate stands in for the
  // missing one; b.rows differs when descriptions were added or dropped. Either way the first call
  // fails.
  if (ordered.size() != kParameterCount || b.rows.size() != kParameterCount) {
    throw std::logic_error("parameter display table does not cover the parameter map");
  }
  return ordered;
}

}  // namespace

// A value outside the four enumerators falls out of the switch and gets an empty caption.
std::string_view EditorPageCaption(EditorPage page) {
  switch (page) {
    case EditorPage::Mode:
      return "Tryb pracy";
    case EditorPage::Params:
      return "Parametry";
    case EditorPage::InputsOutputs:
      return "Wejścia/Wyjścia";
    case EditorPage::PhoneList:
      return "Lista numerów";
  }
  return {};
}

std::span<const ParameterDisplay> ParameterDisplays() {
  // Built on the first call only; if Describe throws, the exception reaches the caller and the
  // next call runs the initialisation again, as C++ does for a function-local static.
  static const std::vector<ParameterDisplay> rows = Describe();
  return rows;
}

// Linear search in map order that returns the first row SameName accepts, or nullptr; the pointer
// points into the static vector and stays valid.
const ParameterDisplay* FindParameterDisplay(std::string_view name) {
  for (const ParameterDisplay& d : ParameterDisplays()) {
    if (SameName(d.name, name)) return &d;
  }
  return nullptr;
}

std::string ParameterForUser(std::string_view name) {
  const ParameterDisplay* display = FindParameterDisplay(name);
  if (display == nullptr) return std::string(name);
  // For "edPIN" this gives "Kody: PIN karty SIM (Parametry) [edPIN]"; the bracketed name is the
  // table's spelling, not the argument's, and an unknown name comes back unchanged.
  return display->caption + " (" + std::string(EditorPageCaption(display->page)) + ") [" + display->name + "]";
}

// Ids 0x40 to 0x47 are the alarms of inputs 1 to 8 and 0x60 to 0x67 their returns, so 0x62 gives
// "Wejście 3: Powrót"; the power ids 0x5E, 0x5F, 0x7E, 0x7F and the test id 0x80 match the
// opener's report table, and any other id gives an empty caption.
std::string ReportCaption(int reportId) {
  if (reportId >= 0x40 && reportId <= 0x47) {
    return "Wejście " + std::to_string(reportId - 0x40 + 1) + ": Wyzwolenie";
  }
  if (reportId >= 0x60 && reportId <= 0x67) {
    return "Wejście " + std::to_string(reportId - 0x60 + 1) + ": Powrót";
  }
  switch (reportId) {
    case 0x5F:
      return "Zły AKU";
    case 0x7F:
      return "Aku OK";
    case 0x5E:
      return "Brak 230V";
    case 0x7E:
      return "Powrót 230V";
    case 0x80:
      return "Test aktywności";
    default:
      return {};
  }
}

}  // namespace tarvek
