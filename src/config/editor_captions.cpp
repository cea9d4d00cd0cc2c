// Captions of the editor, as data: the editor, the printout and the opening
// rules (the number of items of a list) take them from here.
#include "config/editor_captions.h"

#include <utility>

namespace tarvek {

namespace {

// EditorCaption searches this table by exact name only, so a numbered name such as "edKonto2"
// finds nothing here. The empty caption of laUseCipher gives an empty view, which looks the same
// as a miss.
constexpr std::pair<std::string_view, std::string_view> kCaptions[] = {
    // Pages.
    {"tsMode", "Tryb pracy"},
    {"tsParams", "Parametry"},
    {"tsWe", "Wejścia/Wyjścia"},
    // Parameters page: labels and the labels beside fields.
    {"laAPN1", "Połączenie podstawowe"},
    {"laAPN2", "Połączenie rezerwowe"},
    {"laRemoteIP", "Adres IP"},
    {"LaRemotePort", "Port"},
    {"laNazwaAPN", "Nazwa APN"},
    {"laUzykownikAPN", "Użytkownik"},
    {"laHasloAPN", "Hasło"},
    {"laAPNProto", "Rodzaj APN"},
    {"laUseCipher", ""},
    {"edKonto", "Konto"},
    {"edNrTech", "Nr techniczny"},
    {"edLocalPort", "Port lokalny"},
    {"edIntGPRS", "Odstęp pomiędzy sesjami [min]"},
    {"edCipherKey", "Klucz szyfrowania"},
    {"edUser1IP", "Adres 1"},
    {"edUser2IP", "Adres 2"},
    {"edUser1Port", "Port"},
    {"edKodDostepu", "Kod dostępu"},
    {"edPIN", "PIN karty SIM"},
    {"edSMSCenter", "Centrum SMS"},
    // Inputs/outputs page: column headings.
    {"laWeNr", "We"},
    {"laWeOpis", "Opis"},
    {"laWeTyp", "Typ"},
    {"laWePob", "Czas \npobudzenia\n[x 100 ms]"},
    {"laWeWyz", "Ilość\nwyzwoleń\n(0 = zawsze)"},
    {"laWeRR", "Reakcja"},
    {"laSBLongWeA", "Kod alarmu"},
    {"laSBNumA", "Telefony CLIP/SMS"},
    {"laSBLongWeP", "Kod powrotu"},
    {"laSBNumP", "Telefony CLIP/SMS"},
    {"laWyNr", "Wyjście"},
    {"laWyMonoBi", "Rodzaj"},
    {"laWyCzas", "Czas trwania poziomu aktywnego [s]"},
    {"laSBKodLong", "Kod raportu"},
    // Inputs/outputs page: the labels beside fields.
    {"cmRodzPowGPRS", "GPRS"},
    {"cmRodzPow", "SMS/CLIP"},
    {"edSBKod8", "Kod testu"},
    {"edSBNumTest", "Telefony CLIP/SMS"},
    {"edHBGodzGPRS", "Powtarzaj co"},
    {"edHBGodz", "Powtarzaj co"},
    {"cmDlugoscCLIP", "Długość CLIP"},
    {"edResetIlWyzw", "Reset ilości wyzwoleń wejść [h]"},
    {"edCzestSMS", "Czas blokowania wejść po wyzwoleniu [min]"},
    {"edHBIlPow", "Liczba prób komunikacji (CLIP/SMS)"},
    {"edMaxSMS", "Maks. liczba SMSów wysyłanych w ciągu 1 godz."},
};

// EditorOwnCaption searches this table by exact name or by stem, so numbered controls such as
// cbUseCipher1 and cbUseCipher2 share one caption.
constexpr std::pair<std::string_view, std::string_view> kOwnCaptions[] = {
    {"rgTrybKom", "Podstawowe medium komunikacji"},
    {"rbAccessSrv", "Połączenie inicjowane przez Tarveka (APN prywatny)"},
    {"rbAccessCln", "Połączenie inicjowane przez nadajnik (APN publiczny)"},
    {"cbMSISDN", "Rejestruj nr własny MSISDN"},
    {"cbUzyjAPN2", "Przy braku połączenia z APN podstawowym przejść na rezerwowy"},
    {"cbUseCipher", "Szyfruj dane"},
    {"cbRoaming", "Akceptuj roaming"},
    {"cbTestOnRing", "Odpowiadaj testem na dzwonienie"},
    {"cbBezZabezp", "Bez zabezpieczeń"},
    {"cbAlarmV", "Zły AKU"},
    {"cbPowrotV", "Aku OK"},
    {"cbBrak230", "Brak 230V"},
    {"cbPowrot230", "Powrót 230V"},
    {"gbKodDostepu", "Kody"},
    {"gbDownloading", "Downloading"},
    {"grWyjscia", "Wyjścia"},
    {"gbSBTestAkt", "Test aktywności"},
    {"gbTechAlarms", "Raporty o zasilaniu"},
    {"gbZabezp", "Zabezpieczenia"},
    {"gbTestGPRS", "Testy GPRS"},
    {"gbTest", "Testy SMS/CLIP"},
};

// These arrays have static storage, so the spans in kItems that refer to them stay valid for the
// whole run of the program.
constexpr std::string_view kTypeItems[] = {"NO", "NC"};
constexpr std::string_view kProtoItems[] = {"Prywatny", "Publiczny"};
constexpr std::string_view kOutputItems[] = {"monostabilne", "bistabilne"};
constexpr std::string_view kTestItems[] = {"brak", "CLIP", "CLIP+SMS", "CLIP/SMS", "SMS"};
constexpr std::string_view kGprsTestItems[] = {"NIE", "TAK oraz...", "TAK lub..."};
constexpr std::string_view kClipLengthItems[] = {"Krótki", "Średni", "Długi"};
// kItems keys the two access lists separately, under rbAccessSrv and rbAccessCln. They differ only
// in their third item.
constexpr std::string_view kServerAccessItems[] = {"Dostęp zdalny nieaktywny", "Weryfikuj tylko kod dostępu",
                                                   "Weryfikuj kod dostępu i IP"};
constexpr std::string_view kClientAccessItems[] = {"Dostęp zdalny nieaktywny", "Weryfikuj tylko kod dostępu",
                                                   "Weryfikuj kod dostępu i numer telefonu z listy"};

// Keys match exactly or by stem, so cmWeTyp3 gets kTypeItems and cmAPNProto2 gets kProtoItems,
// with no copying.
constexpr std::pair<std::string_view, std::span<const std::string_view>> kItems[] = {
    {"cmWeTyp", kTypeItems},         {"cmAPNProto", kProtoItems},
    {"cmWyMonoBi", kOutputItems},    {"cmRodzPow", kTestItems},
    {"cmRodzPowGPRS", kGprsTestItems}, {"cmDlugoscCLIP", kClipLengthItems},
    {"rbAccessSrv", kServerAccessItems}, {"rbAccessCln", kClientAccessItems},
};

// "cbUseCipher2" -> "cbUseCipher".
std::string_view Stem(std::string_view name) {
  while (!name.empty() && name.back() >= '0' && name.back() <= '9') name.remove_suffix(1);
  // A name made only of digits gives an empty view. A name with no trailing digits comes back
  // unchanged.
  return name;
}

}  // namespace

// A linear scan in which the first key that matches the full name or its stem wins. For example,
// "cbRoaming" matches directly and "cbUseCipher2" matches through the stem "cbUseCipher". No match
// gives an empty view.
std::string_view EditorOwnCaption(std::string_view name) {
  for (const auto& [key, caption] : kOwnCaptions) {
    if (key == name || key == Stem(name)) return caption;
  }
  return {};
}

// Matches the same way as EditorOwnCaption. An unknown name gives an empty span, which callers see
// as a list of zero items.
std::span<const std::string_view> EditorItems(std::string_view name) {
  for (const auto& [key, items] : kItems) {
    if (key == name || key == Stem(name)) return items;
  }
  return {};
}

// Number labels are answered before the table is searched, so laWe1 to laWe8 and laWy1 to laWy8
// never reach kCaptions. Every other name needs an exact match in the table; stems are not tried
// here.
std::string_view EditorCaption(std::string_view name) {
  // The number labels of the input lines and outputs show their number.
  for (std::string_view stem : {std::string_view("laWe"), std::string_view("laWy")}) {
    // The stem must be followed by exactly one digit from 1 to 8. "laWe3" gives "3", while
    // "laWe9", "laWe10" and "laWeNr" fall through; "laWeNr" then finds its heading in kCaptions.
    if (name.size() == stem.size() + 1 && name.starts_with(stem) && name.back() >= '1' &&
        name.back() <= '8') {
      return name.substr(stem.size());
    }
  }
  for (const auto& [key, caption] : kCaptions) {
    if (key == name) return caption;
  }
  return {};
}

}  // namespace tarvek
