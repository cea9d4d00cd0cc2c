#include "events/event_kind.h"

#include "events/model_limits.h"

namespace tarvek {

namespace {

using enum EventKind;

// Kind of every code the transmitter describes; codes beyond the table
// (and the unused 50-60) are Other.
constexpr std::array<EventKind, 69> kKindOfCode{
    Other,   // 0 Weryfikacja
    Access,  // 1 Uzbrojenie systemu
    Access,  // 2 Rozbrojenie systemu
    Inputs,  // 3 Pobudzenie linii wejściowej
    Outputs, // 4 Pobudzenie linii wyjściowej
    Outputs, // 5 Powrót linii wyjściowej do stanu normalnego
    Power,   // 6 Brak zasilania 230V
    Power,   // 7 Przywrócenie zasilania 230V
    Power,   // 8 Niskie napięcie zasilania
    Power,   // 9 Napięcie zasilania OK
    Power,   // 10 Odłączenie akumulatora
    Power,   // 11 Podłączenie akumulatora
    Access,  // 12 Nie uzbrojenie o czasie
    Inputs,  // 13 Powrót linii wejściowej do stanu normalnego
    Inputs,  // 14 Reset mechaniczny ilości wyzwoleń wejść
    Inputs,  // 15 Reset ilości wyzwoleń wejść
    Gsm,     // 16 Wysłanie kodu SMS
    Tests,   // 17 Wysłanie testu
    Access,  // 18 Lokalna komunikacja RS
    Access,  // 19 Zdalny dostęp do nadajnika
    Inputs,  // 20 Zablokowanie linii wejściowej po przekroczeniu ilości wyzwoleń
    Gsm,     // 21 Żądanie wysłania informacji dodatkowej SMS
    Inputs,  // 22 Cichy alarm spowodowany pobudzeniem linii
    Inputs,  // 23 Alarm spowodowany pobudzeniem linii
    Inputs,  // 24 Anulowanie alarmu z linii
    Power,   // 25 Żądanie wysłania SMS o braku zasilania 230V
    Tests,   // 26 Przerwanie wysyłania testów
    Tests,   // 27 Wznowienie wysyłania testów
    Other,   // 28 Uruchamianie nadajnika
    Gsm,     // 29 Awaria linii telefonicznej
    Gsm,     // 30 Powrót sprawności linii telefonicznej
    Gsm,     // 31 Brak sygnału GSM
    Gsm,     // 32 Sygnał GSM OK
    Gsm,     // 33 Utrata komunikacji z modułem GSM
    Gsm,     // 34 Wznowienie komunikacji z modułem GSM
    Access,  // 35 Reset zdarzeń
    Gsm,     // 36 Wybieranie numeru
    Gsm,     // 37 Dodzwonienie się na wybrany numer
    Access,  // 38 Zablokowanie linii kodem
    Access,  // 39 Odblokowanie linii kodem
    Access,  // 40 Użycie kodu
    Gsm,     // 41 Wysłanie tekstu SMS
    Access,  // 42 Wpisanie ustawień fabrycznych
    Gsm,     // 43 Wysłanie pakietu zdarzenia GPRSem
    Gsm,     // 44 Zestawienie połączenia GPRS
    Gsm,     // 45 Utrata połączenia GPRS
    Gsm,     // 46 Próba zestawienia połączenia GPRS
    Gsm,     // 47 Wysłanie pakietu Ethernetem
    Gsm,     // 48 Odłączenie kabla sieciowego Ethernet
    Gsm,     // 49 Podłączenie kabla sieciowego Ethernet
    Other, Other, Other, Other, Other, Other, Other, Other, Other, Other, Other,  // 50-60
    Gsm,     // 61 Restart modułu GSM
    Other,   // 62 Restart nadajnika
    Gsm,     // 63 Rejestracja karty SIM w sieci udana
    Gsm,     // 64 Rejestracja karty SIM w sieci nieudana
    Tests,   // 65 Wymuszenie testu dzwonieniem
    Gsm,     // 66 Przekroczona maks. liczba SMS wysłanych w ciągu godz.
    Power,   // 67 Wyłączenie modułu GSM - zbyt niskie napięcie zasilania
    Power,   // 68 Włączenie modułu GSM - powrót dobrego napięcia zasilania
};

struct KindNames {
  std::string_view label;
  std::string_view key;
};
constexpr std::array<KindNames, kEventKindCount> kKindNames{{
    {"Wejścia", "wejscia"},
    {"Wyjścia", "wyjscia"},
    {"Zasilanie", "zasilanie"},
    {"GSM/GPRS", "gsm"},
    {"Testy", "testy"},
    {"Dostęp i konfiguracja", "dostep"},
    {"Inne", "inne"},
}};

// Codes whose parameter is the input line itself.
bool NamesLineByParam(std::uint8_t code) {
  switch (code) {
    case 3: case 13: case 20: case 22: case 23: case 24: return true;
    default: return false;
  }
}
bool NamesOutputByParam(std::uint8_t code) { return code == 4 || code == 5; }
// Codes whose parameter is the index of a report sent.
bool NamesReport(std::uint8_t code) { return code == 16 || code == 43 || code == 47; }
// Codes 38 and 39 carry the line in the high four bits.
bool NamesLineInHighNibble(std::uint8_t code) { return code == 38 || code == 39; }

// Report indexes, as the report texts number them: three fixed reports,
// then alarm and restore per line, then switch-on and switch-off per output.
constexpr int kFirstLineReport = 3;
constexpr int kFirstOutputReport = kFirstLineReport + 2 * kModelInputLines;

std::optional<int> Within(int number, int limit) {
  if (number < 1 || number > limit) return std::nullopt;
  return number;
}

}  // namespace

EventKind KindOfEvent(std::uint8_t code) {
  return code < kKindOfCode.size() ? kKindOfCode[code] : EventKind::Other;
}

std::string_view EventKindLabel(EventKind kind) { return kKindNames[static_cast<std::size_t>(kind)].label; }
std::string_view EventKindKey(EventKind kind) { return kKindNames[static_cast<std::size_t>(kind)].key; }

std::optional<EventKind> EventKindFromKey(std::string_view key) {
  for (EventKind kind : kEventKinds) {
    if (EventKindKey(kind) == key) return kind;
  }
  return std::nullopt;
}

std::optional<int> EventInputLine(const TEventRec& record) {
  if (NamesLineByParam(record.Code)) return Within(record.Param, kModelInputLines);
  if (NamesLineInHighNibble(record.Code)) return Within(record.Param >> 4, kModelInputLines);
  if (NamesReport(record.Code) && record.Param >= kFirstLineReport && record.Param < kFirstOutputReport) {
    return (record.Param - kFirstLineReport) % kModelInputLines + 1;
  }
  return std::nullopt;
}

std::optional<int> EventOutput(const TEventRec& record) {
  if (NamesOutputByParam(record.Code)) return Within(record.Param, kModelOutputs);
  const int firstBeyond = kFirstOutputReport + 2 * kModelOutputs;
  if (NamesReport(record.Code) && record.Param >= kFirstOutputReport && record.Param < firstBeyond) {
    return (record.Param - kFirstOutputReport) % kModelOutputs + 1;
  }
  return std::nullopt;
}

}  // namespace tarvek
