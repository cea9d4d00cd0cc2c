/*
 * Finds an editor widget's help text by its object name and installs that text as a rich-text
 * tooltip. Two tables drive it: kHelp holds one text per field or numbered family, and kModeHelp
 * holds a GPRS and a CLIP/SMS variant of the same field. HelpText and ModeHelpText scan their
 * table in order and return the first entry whose name Matches, so an earlier entry wins over a
 * later one that would also match. ToolTipOf turns a stored text into HTML. ApplyHelpTexts and
 * ApplyModeHelpTexts walk every descendant of a root widget and set the tooltip only where a text
 * was found.
 */
#include "ui/editor/help_texts.h"

#include <QRegularExpression>
#include <QWidget>
#include <array>

namespace tarvek {

namespace {

// One table row. The name is either an exact object name or a pattern whose single '#' stands for
// a number from 1 to 99. The text is UTF-8 with \r as its line break and \t as a wide gap, which
// ToolTipOf converts.
struct Help {
  const char* name;  // a family is written with a trailing "#"
  const char* text;
};

// clang-format off
const std::array kHelp = {
  Help{"rgTrybKom", "CLIP/SMS – nadajnik w tym trybie pracuje tylko z funkcją wysyłania CLIP-ów i SMS-ów\r\rGPRS - nadajnik w tym trybie pracuje z funkcją transmisji GPRS oraz pomocniczo CLIP i SMS"},
  Help{"edKodDostepu", "Kod dostępu - wpisać czteroznakowy kod. Umożliwia ograniczenie dostępu osób niepowołanych do konfiguracji urządzenia (domyślnie 7C3A)"},
  Help{"edPIN", "PIN - wpisać PIN karty SIM"},
  Help{"edSMSCenter", "Centrum SMS - wpisujemy numer centrum SMS operatora karty SIM"},
  Help{"edUser1Port", "Port -  należy wpisać numer portu identyczny jak w komputerze z którego chcemy nawiązać zdalną komunikację"},
  Help{"edUser#IP", "Adres 1 - adres IP komputera z którego programujemy nadajnik"},
  Help{"rbAccessSrv", "Nie przyjmuj połączeń - nadajnik nie może być konfigurowany przez Internet / GPRS\r\rW połączeniu przychodzącym weryfikuj tylko kod dostępu - nadajnik może być konfigurowany przez Internet / GPRS przez każdego użytkownika, który poda prawidłowy kod dostępu\r\rW połączeniu przychodzącym weryfikuj kod dostępu i IP - nadajnik może być konfigurowany przez Internet/GPRS tylko przez dwóch użytkowników, których nr IP podane są w polu \"Uprawnione IP\""},
  Help{"rbAccessCln", "Dostęp nieaktywny - nadajnik nie może być konfigurowany przez Internet/GPRS w APN publicznym\r\rWeryfikuj tylko kod dostępu - nadajnik może być konfigurowany przez Internet/GPRS w APN publicznym przez użytkownika o adresie podanym w polach \"Adres 1\" lub \"Adres 2\", jeśli otrzyma SMS sterujący z prawidłowym kodem dostępu\r\rWeryfikuj kod dostępu i numer telefonu  listy - nadajnik może być konfigurowany przez Internet/GPRS w APN publicznym przez użytkownika o adresie podanym w polach \"Adres 1\" lub \"Adres 2\", jeśli otrzyma SMS sterujący z prawidłowym kodem dostępu z numeru, który znajduje się na liście numerów w konfiguracji urządzenia"},
  Help{"edRemotePort#", "Port - wpisać numer portu, na który nadajnik ma wysyłać wiadomości GPRS"},
  Help{"edRemoteIP#", "Adres IP - wpisać adres IP stacji monitorującej, na który mają być wysyłane wiadomości GPRS"},
  Help{"edUzytkownikAPN#", "Użytkownik - wpisać tekst określający użytkownika APN, w którym nadajnik będzie zalogowany do sieci GPRS (wymagane w zależności od APN)"},
  Help{"edHasloAPN#", "Hasło - wpisać tekst określający hasło dostępu do APN, w którym nadajnik będzie zalogowany do sieci GPRS (wymagane w zależności od APN)"},
  Help{"cmAPNProto#", "Prywatny/Publiczny:\r - Prywatny - wiadomości przez GPRS wysyłane są protokołem UDP - pakiet raportu jest szybszy i krótszy, więc mniejsze koszty transmisji, ale do zastosowania tylko w APN-ie prywatnym\r - Publiczny - wiadomości przez GPRS wysyłane są protokołem TCP - pakiet raportu jest dłuższy i wolniejszy  więc większe koszty transmisji, ale za to możliwość pracy w APN-ie publicznym i prywatnym"},
  Help{"edNazwaAPN#", "Nazwa - wpisać nazwę APNa, w którym nadajnik będzie zalogowany do sieci GPRS"},
  Help{"cbUseCipher#", "Szyfruj dane - zaznaczenie tej pozycji powoduje, że pakiety wysyłane poprzez GPRS do stacji monitorującej będą szyfrowane"},
  Help{"cbUzyjAPN2", "Przy braku połączenia z APN podstawowym przejść na rezerwowy - Zaznaczenie tej opcji umożliwi w razie zerwania połączenia podstawowego skorzystanie z połączenia rezerwowego"},
  Help{"edIntGPRS", "Czas pomiędzy sesjami zestawienia połączenia - określa czas w minutach pomiędzy kolejnymi sesjami prób zestawienia połączenia GORS. Zalecamy wybór 15 min."},
  Help{"edLocalPort", "Port lokalny - wpisać numer portu, na którym nadajnik odbiera pakiety GPRS, w szczególności potwierdzenia raportów wysyłane przez stację monitorującą. Numer ten musi być taki sam jak port ustawiony w programie odbiorczym stacji monitorującej"},
  Help{"edCipherKey", "Klucz szyfrowania - podaje się tu 128-bitowy (16 bajtów) klucz, którym będą szyfrowane pakiety przy komunikacji nadajnika ze stacją monitorującą. Klucz ten musi być taki sam jak w stacji monitorującej"},
  Help{"edKonto", "Konto - wpisać numer konta, pod którym nadajnik jest zarejestrowany w programie odbiorczym stacji monitorującej (do 14 cyfr)"},
  Help{"edNrTech", "Numer serwisu umożliwiającego określenie numeru własnego nadajnika"},
  Help{"edSBKodLong4", "Niskie napięcie zasilania - wybór tego pola powoduje wysłanie kodu raportu o niskim napięciu zasilania nadajnika do Stacji Monitorującej lub w trybie CLIP/SMS telefonu osoby prywatnej "},
  Help{"edSBKodLong5", "Napięcie zasilania OK - wybór tego pola powoduje wysłanie kodu raportu o powrocie zasilania nadajnika do stanu normalnego do Stacji Monitorującej lub w trybie CLIP/SMS telefonu osoby prywatnej "},
  Help{"edSBBrak230", "Brak zasilania 230V - wybór tego pola powoduje wysłanie kodu raportu o niskim napięciu zasilania nadajnika do Stacji Monitorującej lub w trybie CLIP/SMS telefonu osoby prywatnej "},
  Help{"edSBPowrot230", "Powrót zasilania 230V - wybór tego pola powoduje wysłanie kodu raportu o powrocie zasilania nadajnika do stanu normalnego do Stacji Monitorującej lub w trybie CLIP/SMS telefonu osoby prywatnej "},
  Help{"grWyjscia", " Rodzaj:\r\rbistabilne- wyjście po jego wysterowaniu zmienia swój stan na przeciwny. Wyjściami można sterować, wysyłając do nadajnika SMSa o określonej formacie i treści\r\rmonostabilne - wyjście po jego wysterowaniu zmienia swój stan na przeciwny i po ustalonym czasie w oknie czas trwania poziomu aktywnego wraca do stanu początkwego. Wyjściami można sterować, wysyłając do nadajnika SMSa o określonej formacie i treści"},
  Help{"cbTestOnRing", "Odpowiadaj testem na dzwonienie -  istnieje możliwość pobudzenia nadajnika do wysłania testu poprzez wysłanie CLIP-a na numer karty SIM, pracującej w nadajniku. Po odebrania takiego sygnału, nadajnik wysyła test na numery stacji bazowych wcześniej zaprogramowane. Za pomocą znacznika przy funkcji \"Odpowiadaj testem na dzwonienie\" można włączyć lub wyłączyć tę opcję"},
  Help{"edWeOpis#", "Opis - miejsce do wpisania funkcji pełnionej przez daną linię. Informacja pozostaje w pliku konfiguracyjnym i nie jest przesyłana do urządzenia"},
  Help{"cmWeTyp#", "Typ:\r\r·  NO normalnie otwarta - pobudzenie wejścia jest spowodowane zwarciem linii do masy (GND) przez określony czas. Linia ta, w stanie normalnym powinna być na stale rozwarta od masy.\r\r·  NC normalnie zwarta - pobudzenie wejścia jest powodowane rozwarciem linii od masy (GND) przez określony czas. Linia ta, w stanie normalnym powinna być na stale zwarta do masy (GND)."},
  Help{"edWePob#", "Czas pobudzenia - określa minimalny czas potrzebny do pobudzenia wejścia (od 0,1 do 10 s)"},
  Help{"edWeWyz#", "Ilość wyzwoleń - określa ile razy można wyzwolić wejście, licząc od jego ostatniego resetu automatycznego określonego w  sekcji \"Inne parametry\", \"Reset ilości wyzwoleń wejść\""},
  Help{"edSBLongWeA#", "Kod alarmu - wpisać informację jaka ma być wysłana na wskazany adres/numer"},
  Help{"edSBLongWeP#", "Kod powrotu - -wpisać informację jaka ma być wysłana na wskazany adres/numer"},
  Help{"edSBNumA#", "Lista numerów telefonów, na które mają być wysyłane informacje (CLIP-em lub SMS-em) o zadziałaniu danego wejścia"},
  Help{"edSBNumP#", "Lista numerów telefonów, na które mają być wysyłane informacje (CLIP-em lub SMS-em) o zadziałaniu danego wejścia"},
  Help{"bbAlarm#", "Otwiera okno do wpisywania i wyboru numerów telefonów na które mają być wysyłane informacje (CLIP-em lub SMS-em) o zadziałaniu danego wejścia"},
  Help{"bbPowrot#", "Otwiera okno do wpisywania i wyboru numerów telefonów na które mają być wysyłane informacje (CLIP-em lub SMS-em) o zadziałaniu danego wejścia"},
};

// A mode-dependent help row. ModeHelpText picks gprs or clipSms by its flag, so both texts must be
// filled; an empty one would leave the widget's previous tooltip in place.
struct ModeHelp {
  const char* name;
  const char* gprs;
  const char* clipSms;
};

// Matched by the same rules as kHelp. Its names do not appear in kHelp, so ApplyHelpTexts never
// sets these tooltips; only ApplyModeHelpTexts does.
const std::array kModeHelp = {
  ModeHelp{"gbSBTestAkt",
    "Konfiguracja testów urządzenia polega na ustaleniu:\r\r· w jaki sposób ma być wysłany test. Ustalenia następują osobno dla transmisji GPRS i  osobno dla CLIP/SMS. Pozostawienie reakcji \"brak\" oznacza rezygnację z wysyłania testów przez urządzenie dla danego trybu oraz uniemożliwia ich konfigurację. Sposób zadziałania kombinacji GPRS/ CLIP/SMS  jest analogiczny jak dla linii wejściowych. W przypadku wyboru reakcji powiązanej z wysłaniem wiadomości SMS uaktywnia się pole do wpisania kodu określającego to zdarzenie.\r\r· interwału wysyłania testów, czyli co jaki okres czasu urządzenie wyśle informację o do stacji monitorującej o swojej sprawności. Interwał może być ustawiony w przedziale, 0 - 999 godz. i 0 - 59 min i osobno definiuje się go dla trybu GPRS i CLIP/SMS.\r\r· długości \"CLIPa\", czyli czasu próby dodzwonienia się do stacji monitorującej:\r\r - krótki: maks. czas trwania próby dodzwonienia się = 30 s\r\r - średni: maks. czas trwania próby dodzwonienia się = 60 s\r\r - długi: maks czas trwania próby dodzwonienia się = 90 s",
    "Konfiguracja testów urządzenia polega na ustaleniu:\r\r·\tw jaki sposób ma być wysłany test. Pozostawienie reakcji \"brak\" oznacza rezygnację z wysyłania testów przez urządzenie dla danego trybu oraz uniemożliwia ich konfigurację.W przypadku wyboru reakcji powiązanej z wysłaniem wiadomości SMS uaktywnia się pole do wpisania kodu określającego to zdarzenie.\r\r·\tinterwału wysyłania testów, czyli co jaki okres czasu urządzenie wyśle informację o do stacji monitorującej o swojej sprawności. Interwał może być ustawiony w przedziale, 0 - 999 godz. i 0 - 59 min\r\r·\tdługości \"CLIPa\", czyli czasu próby dodzwonienia się do stacji monitorującej:\r\r- krótki: max czas trwania próby dodzwonienia się = 30 s\r\r- średni: max czas trwania próby dodzwonienia się = 60 s\r\r- długi: max czas trwania próby dodzwonienia się = 90 s"},
  ModeHelp{"cmWeRR#",
    "Reakcja - określa jak ma zareagować układ na zdarzenia alarmowe dla danej linii. Np. wybór GPRS+CLIP/SMS spowoduje  wysłanie informacji najpierw GPRSem następnie CLIPem. Gdy nie dodzwoni się CLIPem wyśle SMSa.",
    "CLIP/SMS Reakcja - określa jak ma zareagować układ na zdarzenia alarmowe dla danej linii. Np. wybór CLIP/SMS spowoduje  wysłanie informacji CLIPem. Gdy nie dodzwoni się CLIPem wyśle SMSa. A dla wyboru CLIP+SMS najpierw zadzwoni CLIPem po czym wyśle SMSa."},
};
// clang-format on

// "edWePob3" matches "edWePob#", "edUser2IP" matches "edUser#IP".
bool Matches(const char* pattern, const QString& name) {
  // The pattern is converted from UTF-8 on every call, so each lookup rebuilds the strings of
  // every row it tries before a match.
  const QString p = QString::fromUtf8(pattern);
  // Only the first '#' splits the pattern. Any later '#' would stay in the tail and be compared
  // literally.
  const qsizetype hash = p.indexOf(u'#');
  // Without a '#', only an exact, case-sensitive name matches.
  if (hash < 0) return p == name;
  const QString head = p.left(hash);
  const QString tail = p.mid(hash + 1);
  // Both the fixed head and the fixed tail must be present. For "edUser#IP" and "edUser2IP", head
  // is "edUser" and tail is "IP", both of which hold.
  if (!name.startsWith(head) || !name.endsWith(tail)) return false;
  // The part between head and tail must be the number. "edUser2IP" leaves "2", and "edWePob12"
  // with an empty tail leaves "12".
  const QString digits = name.mid(head.size(), name.size() - head.size() - tail.size());
  // The regex is compiled once and shared by all calls. It accepts 1 to 99 with no leading zero,
  // so "edWePob0", "edWePob01", "edWePob100" and a bare "edWePob" do not match.
  static const QRegularExpression number(QStringLiteral("^[1-9][0-9]?$"));
  return number.match(digits).hasMatch();
}

}  // namespace

// A linear scan in table order where the first match wins. Returns a null QString when nothing
// matches, which callers test with isEmpty.
QString HelpText(const QString& fieldName) {
  for (const Help& h : kHelp) {
    if (Matches(h.name, fieldName)) return QString::fromUtf8(h.text);
  }
  return {};
}

// Same scan over kModeHelp. For example, "cmWeRR4" with gprs false matches "cmWeRR#" and yields
// that row's CLIP/SMS text.
QString ModeHelpText(const QString& fieldName, bool gprs) {
  for (const ModeHelp& h : kModeHelp) {
    if (Matches(h.name, fieldName)) return QString::fromUtf8(gprs ? h.gprs : h.clipSms);
  }
  return {};
}

QString ToolTipOf(const QString& text) {
  // Rich text so that long paragraphs wrap; each \r is a line break and a
  // tab is a wide gap, as in the original help.
  QString html = text.toHtmlEscaped();
  // Escaping must come before this replacement. Done the other way, the inserted "<br>" would
  // itself be escaped to "&lt;br&gt;". toHtmlEscaped leaves \r and \t untouched, so they are still
  // there to replace.
  html.replace(u'\r', QStringLiteral("<br>"));
  // HTML collapses runs of plain spaces, so each tab becomes four non-breaking spaces to keep its
  // width.
  html.replace(u'\t', QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;"));
  // The <qt> wrapper makes Qt treat the tooltip as rich text even when the help text contains no
  // tag of its own.
  return QStringLiteral("<qt>") + html + QStringLiteral("</qt>");
}

// findChildren searches recursively, so every descendant of root is visited, not just direct
// children. Unnamed widgets are skipped, since no table entry can match an empty name.
void ApplyHelpTexts(QWidget* root) {
  for (QWidget* w : root->findChildren<QWidget*>()) {
    const QString name = w->objectName();
    if (name.isEmpty()) continue;
    const QString text = HelpText(name);
    // A widget without a help entry keeps whatever tooltip it already had. Nothing is ever cleared
    // here.
    if (!text.isEmpty()) w->setToolTip(ToolTipOf(text));
  }
}

// Calling this again with the other mode replaces each mode-dependent tooltip, because every
// kModeHelp row has a non-empty text for both modes. Widgets outside kModeHelp are left as they
// are.
void ApplyModeHelpTexts(QWidget* root, bool gprs) {
  for (QWidget* w : root->findChildren<QWidget*>()) {
    const QString name = w->objectName();
    if (name.isEmpty()) continue;
    const QString text = ModeHelpText(name, gprs);
    if (!text.isEmpty()) w->setToolTip(ToolTipOf(text));
  }
}

}  // namespace tarvek
