#include "events/event_descriptions.h"

#include <string_view>

namespace tarvek {

namespace {

// One text, lines separated by CR, exactly as the transmitter's codes are
// described; Windows-1250 bytes written as escapes, the plain text beside.
// The leading tabs and the odd spellings (14, 15, 47's trailing blank) are
// part of the texts.
constexpr std::string_view kDescriptionText =
    "\t\t\t\tWeryfikacja\r"  // 0 Weryfikacja
    "\t\t\tUzbrojenie systemu\r"  // 1 Uzbrojenie systemu
    "\t\t\tRozbrojenie systemu\r"  // 2 Rozbrojenie systemu
    "\tPobudzenie linii wej\x9C" "ciowej\r"  // 3 Pobudzenie linii wejściowej
    "\t*** Pobudzenie linii wyj\x9C" "ciowej\r"  // 4 *** Pobudzenie linii wyjściowej
    "\t*** Powr\xF3t linii wyj\x9C" "ciowej do stanu normalnego\r"  // 5 *** Powrót linii wyjściowej do stanu normalnego
    "\t\t\tBrak zasilania 230V\r"  // 6 Brak zasilania 230V
    "\t\t\tPrzywr\xF3" "cenie zasilania 230V\r"  // 7 Przywrócenie zasilania 230V
    "\t\t\tNiskie napi\xEA" "cie zasilania\r"  // 8 Niskie napięcie zasilania
    "\t\t\tNapi\xEA" "cie zasilania OK\r"  // 9 Napięcie zasilania OK
    "\t\t\tOd\xB3\xB9" "czenie akumulatora\r"  // 10 Odłączenie akumulatora
    "\t\t\tPod\xB3\xB9" "czenie akumulatora\r"  // 11 Podłączenie akumulatora
    "\t\t\tNie uzbrojenie o czasie\r"  // 12 Nie uzbrojenie o czasie
    "\tPowr\xF3t linii wej\x9C" "ciowej do stanu normalnego\r"  // 13 Powrót linii wejściowej do stanu normalnego
    "\t\t\tReset mechaniczny ilo\x9C" "ci wyzwole\xF1wej\x9C\xE6\r"  // 14 Reset mechaniczny ilości wyzwoleńwejść
    "\t\t\tReset ilo\x9C" "ci ilo\x9C" "ci wyzwole\xF1 wej\x9C\xE6\r"  // 15 Reset ilości ilości wyzwoleń wejść
    "Wys\xB3" "anie kodu SMS\r"  // 16 Wysłanie kodu SMS
    "\t\t\t\tWys\xB3" "anie testu\r"  // 17 Wysłanie testu
    "\t\t\tLokalna komunikacja RS\r"  // 18 Lokalna komunikacja RS
    "\t\t\tZdalny dost\xEAp do nadajnika\r"  // 19 Zdalny dostęp do nadajnika
    "\t\t\tZablokowanie linii wej\x9C" "ciowej po przekroczeniu ilo\x9C" "ci wyzwole\xF1\r"  // 20 Zablokowanie linii wejściowej po przekroczeniu ilości wyzwoleń
    "\t\t\xAF\xB9" "danie wys\xB3" "ania informacji dodatkowej SMS\r"  // 21 Żądanie wysłania informacji dodatkowej SMS
    "\t\tCichy alarm spowodowany pobudzeniem linii\r"  // 22 Cichy alarm spowodowany pobudzeniem linii
    "\t\tAlarm spowodowany pobudzeniem linii\r"  // 23 Alarm spowodowany pobudzeniem linii
    "\t\tAnulowanie alarmu z linii\r"  // 24 Anulowanie alarmu z linii
    "\t\t\xAF\xB9" "danie wys\xB3" "ania SMS o braku zasilania 230V\r"  // 25 Żądanie wysłania SMS o braku zasilania 230V
    "\t\t\tPrzerwanie wysy\xB3" "ania test\xF3w\r"  // 26 Przerwanie wysyłania testów
    "\t\t\tWznowienie wysy\xB3" "ania test\xF3w\r"  // 27 Wznowienie wysyłania testów
    "Uruchamianie nadajnika\r"  // 28 Uruchamianie nadajnika
    "\t\t\tAwaria linii telefonicznej\r"  // 29 Awaria linii telefonicznej
    "\t\t\tPowr\xF3t sprawno\x9C" "ci linii telefonicznej\r"  // 30 Powrót sprawności linii telefonicznej
    "\t\t\tBrak sygna\xB3u GSM\r"  // 31 Brak sygnału GSM
    "\t\t\tSygna\xB3 GSM OK\r"  // 32 Sygnał GSM OK
    "\t\t\tUtrata komunikacji z modu\xB3" "em GSM\r"  // 33 Utrata komunikacji z modułem GSM
    "\t\t\tWznowienie komunikacji z modu\xB3" "em GSM\r"  // 34 Wznowienie komunikacji z modułem GSM
    "Reset zdarze\xF1\r"  // 35 Reset zdarzeń
    "Wybieranie numeru\r"  // 36 Wybieranie numeru
    "Dodzwonienie si\xEA na wybrany numer\r"  // 37 Dodzwonienie się na wybrany numer
    "\t\t\tZablokowanie linii kodem\r"  // 38 Zablokowanie linii kodem
    "\t\t\tOdblokowanie linii kodem\r"  // 39 Odblokowanie linii kodem
    "\t\tU\xBFycie kodu\r"  // 40 Użycie kodu
    "Wys\xB3" "anie tekstu SMS\r"  // 41 Wysłanie tekstu SMS
    "Wpisanie ustawie\xF1 fabrycznych\r"  // 42 Wpisanie ustawień fabrycznych
    "Wys\xB3" "anie pakietu zdarzenia GPRSem\r"  // 43 Wysłanie pakietu zdarzenia GPRSem
    "Zestawienie po\xB3\xB9" "czenia GPRS\r"  // 44 Zestawienie połączenia GPRS
    "Utrata po\xB3\xB9" "czenia GPRS\r"  // 45 Utrata połączenia GPRS
    "Pr\xF3" "ba zestawienia po\xB3\xB9" "czenia GPRS\r"  // 46 Próba zestawienia połączenia GPRS
    "Wys\xB3" "anie pakietu Ethernetem \r"  // 47 Wysłanie pakietu Ethernetem (ends with a blank)
    "Od\xB3\xB9" "czenie kabla sieciowego Ethernet\r"  // 48 Odłączenie kabla sieciowego Ethernet
    "Pod\xB3\xB9" "czenie kabla sieciowego Ethernet\r"  // 49 Podłączenie kabla sieciowego Ethernet
    "\r"  // 50 (empty)
    "\r"  // 51 (empty)
    "\r"  // 52 (empty)
    "\r"  // 53 (empty)
    "\r"  // 54 (empty)
    "\r"  // 55 (empty)
    "\r"  // 56 (empty)
    "\r"  // 57 (empty)
    "\r"  // 58 (empty)
    "\r"  // 59 (empty)
    "\r"  // 60 (empty)
    "Restart modu\xB3u GSM\r"  // 61 Restart modułu GSM
    "Restart nadajnika\r"  // 62 Restart nadajnika
    "Rejestracja karty SIM w sieci udana\r"  // 63 Rejestracja karty SIM w sieci udana
    "Rejestracja karty SIM w sieci nieudana\r"  // 64 Rejestracja karty SIM w sieci nieudana
    "Wymuszenie testu dzwonieniem\r"  // 65 Wymuszenie testu dzwonieniem
    "Przekroczona maks.liczba SMS wys\xB3" "anych w ci\xB9gu godz.\r"  // 66 Przekroczona maks.liczba SMS wysłanych w ciągu godz.
    "Wy\xB3\xB9" "czenie modu\xB3u GSM - zbyt niskie napi\xEA" "cie zasilania\r"  // 67 Wyłączenie modułu GSM - zbyt niskie napięcie zasilania
    "W\xB3\xB9" "czenie modu\xB3u GSM - powr\xF3t dobrego napi\xEA" "cia zasilania"  // 68 Włączenie modułu GSM - powrót dobrego napięcia zasilania
    ;

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t cr = text.find('\r'); cr != std::string_view::npos; cr = text.find('\r', start)) {
    lines.emplace_back(text.substr(start, cr - start));
    start = cr + 1;
  }
  lines.emplace_back(text.substr(start));
  return lines;
}

}  // namespace

const std::vector<std::string>& EventDescriptions() {
  static const std::vector<std::string> lines = SplitLines(kDescriptionText);
  return lines;
}

std::string EventCodeText(std::uint8_t code) {
  const std::vector<std::string>& lines = EventDescriptions();
  std::string text;
  if (code >= 1 && code < lines.size()) text = lines[code];
  if (text.empty()) text = lines[0] + " (" + std::to_string(code) + ")";
  return text;
}

}  // namespace tarvek
