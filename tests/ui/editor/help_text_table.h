// The help texts of the editor as the user must read them: every control
// of both tables, name -> exact text ("\r" a line break, "\t" a tab).
#pragma once

#include <vector>

namespace tarvek::testing {

struct HelpRow {
  std::vector<const char*> controls;
  const char* text;  // nullptr: the wording is free, the text must exist
};

struct ModeHelpRow {
  std::vector<const char*> controls;
  const char* gprs;
  const char* clipSms;
};

// clang-format off
inline const HelpRow kHelpRows[] = {
    {{"rgTrybKom"}, "CLIP/SMS – nadajnik w tym trybie pracuje tylko z funkcją wysyłania CLIP-ów i SMS-ów\r\rGPRS - nadajnik w tym trybie pracuje z funkcją transmisji GPRS oraz pomocniczo CLIP i SMS"},
    {{"edKodDostepu"}, "Kod dostępu - wpisać czteroznakowy kod. Umożliwia ograniczenie dostępu osób niepowołanych do konfiguracji urządzenia (domyślnie 7C3A)"},
    {{"edPIN"}, "PIN - wpisać PIN karty SIM"},
    {{"edSMSCenter"}, "Centrum SMS - wpisujemy numer centrum SMS operatora karty SIM"},
    {{"edUser1Port"}, "Port -  należy wpisać numer portu identyczny jak w komputerze z którego chcemy nawiązać zdalną komunikację"},
    {{"edUser1IP", "edUser2IP"}, "Adres 1 - adres IP komputera z którego programujemy nadajnik"},
    {{"rbAccessSrv"}, "Nie przyjmuj połączeń - nadajnik nie może być konfigurowany przez Internet / GPRS\r\rW połączeniu przychodzącym weryfikuj tylko kod dostępu - nadajnik może być konfigurowany przez Internet / GPRS przez każdego użytkownika, który poda prawidłowy kod dostępu\r\rW połączeniu przychodzącym weryfikuj kod dostępu i IP - nadajnik może być konfigurowany przez Internet/GPRS tylko przez dwóch użytkowników, których nr IP podane są w polu \"Uprawnione IP\""},
    {{"rbAccessCln"}, "Dostęp nieaktywny - nadajnik nie może być konfigurowany przez Internet/GPRS w APN publicznym\r\rWeryfikuj tylko kod dostępu - nadajnik może być konfigurowany przez Internet/GPRS w APN publicznym przez użytkownika o adresie podanym w polach \"Adres 1\" lub \"Adres 2\", jeśli otrzyma SMS sterujący z prawidłowym kodem dostępu\r\rWeryfikuj kod dostępu i numer telefonu  listy - nadajnik może być konfigurowany przez Internet/GPRS w APN publicznym przez użytkownika o adresie podanym w polach \"Adres 1\" lub \"Adres 2\", jeśli otrzyma SMS sterujący z prawidłowym kodem dostępu z numeru, który znajduje się na liście numerów w konfiguracji urządzenia"},
    {{"edRemotePort1", "edRemotePort2"}, "Port - wpisać numer portu, na który nadajnik ma wysyłać wiadomości GPRS"},
    {{"edRemoteIP1", "edRemoteIP2"}, "Adres IP - wpisać adres IP stacji monitorującej, na który mają być wysyłane wiadomości GPRS"},
    {{"edUzytkownikAPN1", "edUzytkownikAPN2"}, "Użytkownik - wpisać tekst określający użytkownika APN, w którym nadajnik będzie zalogowany do sieci GPRS (wymagane w zależności od APN)"},
    {{"edHasloAPN1", "edHasloAPN2"}, "Hasło - wpisać tekst określający hasło dostępu do APN, w którym nadajnik będzie zalogowany do sieci GPRS (wymagane w zależności od APN)"},
    {{"cmAPNProto1", "cmAPNProto2"}, "Prywatny/Publiczny:\r - Prywatny - wiadomości przez GPRS wysyłane są protokołem UDP - pakiet raportu jest szybszy i krótszy, więc mniejsze koszty transmisji, ale do zastosowania tylko w APN-ie prywatnym\r - Publiczny - wiadomości przez GPRS wysyłane są protokołem TCP - pakiet raportu jest dłuższy i wolniejszy  więc większe koszty transmisji, ale za to możliwość pracy w APN-ie publicznym i prywatnym"},
    {{"edNazwaAPN1", "edNazwaAPN2"}, "Nazwa - wpisać nazwę APNa, w którym nadajnik będzie zalogowany do sieci GPRS"},
    {{"cbUseCipher1", "cbUseCipher2"}, "Szyfruj dane - zaznaczenie tej pozycji powoduje, że pakiety wysyłane poprzez GPRS do stacji monitorującej będą szyfrowane"},
    {{"cbUzyjAPN2"}, "Przy braku połączenia z APN podstawowym przejść na rezerwowy - Zaznaczenie tej opcji umożliwi w razie zerwania połączenia podstawowego skorzystanie z połączenia rezerwowego"},
    {{"edIntGPRS"}, "Czas pomiędzy sesjami zestawienia połączenia - określa czas w minutach pomiędzy kolejnymi sesjami prób zestawienia połączenia GORS. Zalecamy wybór 15 min."},
    {{"edLocalPort"}, nullptr},  // given by its content only
    {{"edCipherKey"}, "Klucz szyfrowania - podaje się tu 128-bitowy (16 bajtów) klucz, którym będą szyfrowane pakiety przy komunikacji nadajnika ze stacją monitorującą. Klucz ten musi być taki sam jak w stacji monitorującej"},
    {{"edKonto"}, nullptr},  // given by its content only
    {{"edNrTech"}, "Numer serwisu umożliwiającego określenie numeru własnego nadajnika"},
    {{"edSBKodLong4"}, "Niskie napięcie zasilania - wybór tego pola powoduje wysłanie kodu raportu o niskim napięciu zasilania nadajnika do Stacji Monitorującej lub w trybie CLIP/SMS telefonu osoby prywatnej "},
    {{"edSBKodLong5"}, "Napięcie zasilania OK - wybór tego pola powoduje wysłanie kodu raportu o powrocie zasilania nadajnika do stanu normalnego do Stacji Monitorującej lub w trybie CLIP/SMS telefonu osoby prywatnej "},
    {{"edSBBrak230"}, "Brak zasilania 230V - wybór tego pola powoduje wysłanie kodu raportu o niskim napięciu zasilania nadajnika do Stacji Monitorującej lub w trybie CLIP/SMS telefonu osoby prywatnej "},
    {{"edSBPowrot230"}, "Powrót zasilania 230V - wybór tego pola powoduje wysłanie kodu raportu o powrocie zasilania nadajnika do stanu normalnego do Stacji Monitorującej lub w trybie CLIP/SMS telefonu osoby prywatnej "},
    {{"grWyjscia"}, " Rodzaj:\r\rbistabilne- wyjście po jego wysterowaniu zmienia swój stan na przeciwny. Wyjściami można sterować, wysyłając do nadajnika SMSa o określonej formacie i treści\r\rmonostabilne - wyjście po jego wysterowaniu zmienia swój stan na przeciwny i po ustalonym czasie w oknie czas trwania poziomu aktywnego wraca do stanu początkwego. Wyjściami można sterować, wysyłając do nadajnika SMSa o określonej formacie i treści"},
    {{"cbTestOnRing"}, "Odpowiadaj testem na dzwonienie -  istnieje możliwość pobudzenia nadajnika do wysłania testu poprzez wysłanie CLIP-a na numer karty SIM, pracującej w nadajniku. Po odebrania takiego sygnału, nadajnik wysyła test na numery stacji bazowych wcześniej zaprogramowane. Za pomocą znacznika przy funkcji \"Odpowiadaj testem na dzwonienie\" można włączyć lub wyłączyć tę opcję"},
    {{"edWeOpis1", "edWeOpis2", "edWeOpis3", "edWeOpis4", "edWeOpis5", "edWeOpis6", "edWeOpis7", "edWeOpis8"}, "Opis - miejsce do wpisania funkcji pełnionej przez daną linię. Informacja pozostaje w pliku konfiguracyjnym i nie jest przesyłana do urządzenia"},
    {{"cmWeTyp1", "cmWeTyp2", "cmWeTyp3", "cmWeTyp4", "cmWeTyp5", "cmWeTyp6", "cmWeTyp7", "cmWeTyp8"}, "Typ:\r\r·  NO normalnie otwarta - pobudzenie wejścia jest spowodowane zwarciem linii do masy (GND) przez określony czas. Linia ta, w stanie normalnym powinna być na stale rozwarta od masy.\r\r·  NC normalnie zwarta - pobudzenie wejścia jest powodowane rozwarciem linii od masy (GND) przez określony czas. Linia ta, w stanie normalnym powinna być na stale zwarta do masy (GND)."},
    {{"edWePob1", "edWePob2", "edWePob3", "edWePob4", "edWePob5", "edWePob6", "edWePob7", "edWePob8"}, "Czas pobudzenia - określa minimalny czas potrzebny do pobudzenia wejścia (od 0,1 do 10 s)"},
    {{"edWeWyz1", "edWeWyz2", "edWeWyz3", "edWeWyz4", "edWeWyz5", "edWeWyz6", "edWeWyz7", "edWeWyz8"}, "Ilość wyzwoleń - określa ile razy można wyzwolić wejście, licząc od jego ostatniego resetu automatycznego określonego w  sekcji \"Inne parametry\", \"Reset ilości wyzwoleń wejść\""},
    {{"edSBLongWeA1", "edSBLongWeA2", "edSBLongWeA3", "edSBLongWeA4", "edSBLongWeA5", "edSBLongWeA6", "edSBLongWeA7", "edSBLongWeA8"}, "Kod alarmu - wpisać informację jaka ma być wysłana na wskazany adres/numer"},
    {{"edSBLongWeP1", "edSBLongWeP2", "edSBLongWeP3", "edSBLongWeP4", "edSBLongWeP5", "edSBLongWeP6", "edSBLongWeP7", "edSBLongWeP8"}, "Kod powrotu - -wpisać informację jaka ma być wysłana na wskazany adres/numer"},
    {{"edSBNumA1", "edSBNumA2", "edSBNumA3", "edSBNumA4", "edSBNumA5", "edSBNumA6", "edSBNumA7", "edSBNumA8", "edSBNumP1", "edSBNumP2", "edSBNumP3", "edSBNumP4", "edSBNumP5", "edSBNumP6", "edSBNumP7", "edSBNumP8"}, "Lista numerów telefonów, na które mają być wysyłane informacje (CLIP-em lub SMS-em) o zadziałaniu danego wejścia"},
    {{"bbAlarm1", "bbAlarm2", "bbAlarm3", "bbAlarm4", "bbAlarm5", "bbAlarm6", "bbAlarm7", "bbAlarm8", "bbPowrot1", "bbPowrot2", "bbPowrot3", "bbPowrot4", "bbPowrot5", "bbPowrot6", "bbPowrot7", "bbPowrot8"}, "Otwiera okno do wpisywania i wyboru numerów telefonów na które mają być wysyłane informacje (CLIP-em lub SMS-em) o zadziałaniu danego wejścia"},
};
inline const ModeHelpRow kModeHelpRows[] = {
    {{"gbSBTestAkt"}, "Konfiguracja testów urządzenia polega na ustaleniu:\r\r· w jaki sposób ma być wysłany test. Ustalenia następują osobno dla transmisji GPRS i  osobno dla CLIP/SMS. Pozostawienie reakcji \"brak\" oznacza rezygnację z wysyłania testów przez urządzenie dla danego trybu oraz uniemożliwia ich konfigurację. Sposób zadziałania kombinacji GPRS/ CLIP/SMS  jest analogiczny jak dla linii wejściowych. W przypadku wyboru reakcji powiązanej z wysłaniem wiadomości SMS uaktywnia się pole do wpisania kodu określającego to zdarzenie.\r\r· interwału wysyłania testów, czyli co jaki okres czasu urządzenie wyśle informację o do stacji monitorującej o swojej sprawności. Interwał może być ustawiony w przedziale, 0 - 999 godz. i 0 - 59 min i osobno definiuje się go dla trybu GPRS i CLIP/SMS.\r\r· długości \"CLIPa\", czyli czasu próby dodzwonienia się do stacji monitorującej:\r\r - krótki: maks. czas trwania próby dodzwonienia się = 30 s\r\r - średni: maks. czas trwania próby dodzwonienia się = 60 s\r\r - długi: maks czas trwania próby dodzwonienia się = 90 s",
     "Konfiguracja testów urządzenia polega na ustaleniu:\r\r·\tw jaki sposób ma być wysłany test. Pozostawienie reakcji \"brak\" oznacza rezygnację z wysyłania testów przez urządzenie dla danego trybu oraz uniemożliwia ich konfigurację.W przypadku wyboru reakcji powiązanej z wysłaniem wiadomości SMS uaktywnia się pole do wpisania kodu określającego to zdarzenie.\r\r·\tinterwału wysyłania testów, czyli co jaki okres czasu urządzenie wyśle informację o do stacji monitorującej o swojej sprawności. Interwał może być ustawiony w przedziale, 0 - 999 godz. i 0 - 59 min\r\r·\tdługości \"CLIPa\", czyli czasu próby dodzwonienia się do stacji monitorującej:\r\r- krótki: max czas trwania próby dodzwonienia się = 30 s\r\r- średni: max czas trwania próby dodzwonienia się = 60 s\r\r- długi: max czas trwania próby dodzwonienia się = 90 s"},
    {{"cmWeRR1", "cmWeRR2", "cmWeRR3", "cmWeRR4", "cmWeRR5", "cmWeRR6", "cmWeRR7", "cmWeRR8"}, "Reakcja - określa jak ma zareagować układ na zdarzenia alarmowe dla danej linii. Np. wybór GPRS+CLIP/SMS spowoduje  wysłanie informacji najpierw GPRSem następnie CLIPem. Gdy nie dodzwoni się CLIPem wyśle SMSa.",
     "CLIP/SMS Reakcja - określa jak ma zareagować układ na zdarzenia alarmowe dla danej linii. Np. wybór CLIP/SMS spowoduje  wysłanie informacji CLIPem. Gdy nie dodzwoni się CLIPem wyśle SMSa. A dla wyboru CLIP+SMS najpierw zadzwoni CLIPem po czym wyśle SMSa."},
};
// clang-format on

}  // namespace tarvek::testing
