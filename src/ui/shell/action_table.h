// The main window's commands as data: one row per action, from which the
// actions, the menu and the tool bar are built.
#pragma once

#include <array>

namespace tarvek {

struct ActionRow {
  const char* name;
  const char* caption;
  const char* shortcut;                   // "" for none
  const char* shortHint;                  // "" for none
  const char* longHint;
  bool enabledAtCreation;
};

inline constexpr std::array<ActionRow, 17> kActionRows = {{
    {"acFileNew", "&Nowy", "Ctrl+N", "Nowy",
     "Utworzenie nowej konfiguracji", true},
    {"acFileOpen", "&Otwórz", "Ctrl+O", "Otwórz",
     "Wczytanie konfiguracji z pliku", true},
    {"acFileSave", "&Zapisz", "Ctrl+S", "Zapisz",
     "Zapis konfiguracji do pliku", true},
    {"acSaveAs", "Zapisz &jako...", "", "Zapisz jako",
     "Zapisanie konfiguracji do pliku", false},
    {"acSaveCurrent", "Zapisz...", "", "Zapisz",
     "Zapisanie bieżącej konfiguracji/szablonu", false},
    {"acChangePass", "Zmień &hasło...", "", "Zmień hasło",
     "Zmiana hasła użytkownika", true},
    {"acAbout", "&Tarvek-informacje", "", "", "", true},
    // F1 itself is caught for every window by the guide key (user_guide.h).
    {"acHelp", "&Instrukcja", "", "Instrukcja",
     "Instrukcja obsługi w przeglądarce", true},
    {"FileExit1", "&Koniec", "", "Koniec",
     "Zakończenie pracy z programem", true},
    {"acConnect", "Połącz", "", "Połącz", "Nawiązanie połączenia",
     false},
    {"acLocalConnect", "Połącz lokalnie", "", "Połącz lokalnie",
     "Połączenie przy użyciu protokołu lokalnego", false},
    {"acNetConnect", "Połącz zdalnie", "", "Połącz zdalnie",
     "Połączenie przy użyciu protokołu sieciowego", false},
    {"acDisconnect", "Rozłącz", "", "Rozłącz",
     "Rozłączenie połączenia", false},
    {"acGetAll", "Pobierz dane", "Ctrl+P", "Pobierz",
     "Pobranie danych z centralki", false},
    {"acSendAll", "Wyślij dane", "Ctrl+W", "Wyślij",
     "Wysłanie danych do centralki", false},
    {"acComm", "Transmisja/Bufor zdarzeń", "", "", "", true},
    {"acPrint", "Drukuj", "", "Drukuj", "Wydruk konfiguracji", false},
}};

// Menu and tool bar layouts; nullptr is a separator.
inline constexpr std::array<const char*, 9> kFileMenu = {
    "acFileNew", "acFileOpen", "acSaveAs", nullptr, "acChangePass", "miAbout", "acHelp",
    nullptr, "FileExit1"};
inline constexpr std::array<const char*, 6> kDeviceMenu = {
    "acConnect", "acDisconnect", "acGetAll", "acSendAll", "acPrint", "acComm"};
inline constexpr std::array<const char*, 12> kToolBar = {
    "acFileNew", "acFileOpen", "acSaveCurrent", nullptr,     nullptr,       "acPrint",
    nullptr,     "acGetAll",   "acSendAll",     nullptr,     "acConnect",   "acDisconnect"};

}  // namespace tarvek
