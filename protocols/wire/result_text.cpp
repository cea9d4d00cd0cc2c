// Texts of the result codes in Windows-1250 bytes, as the program shows them
// in its transmission log.
#include "wire/result_text.h"

#include <array>

namespace tarvek::wire {

std::string result_text(int code) {
  static const std::array<const char*, 18> kTexts = {
    "OK",  // OK
    "B\xB3\xB9" "d zapisu",  // Błąd zapisu
    "B\xB3\xB9" "d odczytu",  // Błąd odczytu
    "Niew\xB3" "a\x9C" "ciwy kod odpowiedzi",  // Niewłaściwy kod odpowiedzi
    "Operacja nie wykonana",  // Operacja nie wykonana
    "Brak gotowo\x9C" "ci centralki",  // Brak gotowości centralki
    "Transmisja przerwana przez u\xBFytkownika",  // Transmisja przerwana przez użytkownika
    "B\xB3\xB9" "d dost\xEApu",  // Błąd dostępu
    "B\xB3\xB9" "d parametr\xF3w wywo\xB3" "ania",  // Błąd parametrów wywołania
    "Niew\xB3" "a\x9C" "ciwa d\xB3ugo\x9C\xE6 pakietu",  // Niewłaściwa długość pakietu
    "B\xB3\xB9" "d weryfikacji danych",  // Błąd weryfikacji danych
    "Za d\xB3ugi pakiet",  // Za długi pakiet
    "Niedopuszczalna warto\x9C\xE6",  // Niedopuszczalna wartość
    "Niew\xB3" "a\x9C" "ciwa struktura pakietu",  // Niewłaściwa struktura pakietu
    "B\xB3\xEA" "dny kod dost\xEApu",  // Błędny kod dostępu
    "Niespodziewane zako\xF1" "czenie po\xB3" "aczenia",  // Niespodziewane zakończenie połaczenia
    "Warto\x9C\xE6 poza zakresem",  // Wartość poza zakresem
    "Szyfrowanie transmisji nie jest obs\xB3ugiwane",  // Szyfrowanie transmisji nie jest obsługiwane
  };
  if (code >= 0 && code < static_cast<int>(kTexts.size())) return kTexts[static_cast<std::size_t>(code)];
  // A code outside the table still gets a readable line.
  return "Nieznany kod wyniku " + std::to_string(code);
}

}  // namespace tarvek::wire
