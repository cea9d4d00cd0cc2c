// The parameters page: SIM, codes, remote access and the GPRS connection,
// with its mandatory-field markers and the rules that tie its fields.
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/editor/editor_parts.h"
#include "ui/editor/exit_rule.h"
#include "ui/editor/field_factory.h"
#include "ui/editor/field_rules.h"
#include "ui/editor/field_tag.h"
#include "ui/editor/key_rules.h"
#include "ui/editor/marker_frame.h"
#include "ui/editor/overtype.h"
#include "ui/editor/widgets/ip_address_edit.h"
#include "ui/editor/widgets/radio_group.h"

namespace tarvek {

namespace {

// Allowed sets for InstallOvertype: decimal digits for the PIN, and hexadecimal digits in both
// cases for the cipher key, whose lower-case a to f are upper-cased as they are typed.
const QString kDigits = QStringLiteral("0123456789");
const QString kHexDigits = QStringLiteral("0123456789ABCDEFabcdef");

// One character from the caret on is highlighted in the PIN, so the user
// sees which digit the next key replaces.
void HighlightAtCaret(QLineEdit& edit) {
  // A caret past the last character wraps to 0. The selection covers exactly character p, and
  // OvertypeKey writes at the selection start; for example, with the caret at 2 in the 4-character
  // PIN, the third digit is highlighted and replaced next.
  int p = edit.cursorPosition();
  if (p >= edit.maxLength()) p = 0;
  edit.setSelection(p + 1, -1);
}

// Runs `after` once the field has handled the event itself.
class AfterEvent : public QObject {
 public:
  // Catches the listed event types on field and has the field handle each one first by calling its
  // event() directly. It then runs after and swallows the original, so the event is not handled
  // twice. busy_ lets events of those types raised during that call go through untouched, and
  // mouse events of any button but the left one pass as well.
  AfterEvent(QWidget* field, QList<QEvent::Type> types, std::function<void(QEvent*)> after)
      : QObject(field), types_(std::move(types)), after_(std::move(after)) {
    field->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!types_.contains(event->type()) || busy_) return false;
    if (auto* mouse = dynamic_cast<QMouseEvent*>(event); mouse && mouse->button() != Qt::LeftButton) {
      return false;
    }
    busy_ = true;
    const bool handled = watched->event(event);
    after_(event);
    busy_ = false;
    (void)handled;
    return true;
  }

 private:
  QList<QEvent::Type> types_;
  std::function<void(QEvent*)> after_;
  bool busy_ = false;
};

bool IpComplete(const IpAddressEdit* ip) {
  return !ip->IsBlank() && ip->Text() != QStringLiteral("0.0.0.0");
}

}  // namespace

// Builds page 2: the codes group, the remote access group and the GPRS connection panel;
// gbDownloading and paParams3 are the parts the mode switch hides in CLIP/SMS mode. The members
// made here are read later by the page check, the markers and the summary on the inputs page.
void ConfigEditor::Impl::BuildParamsPage() {
  QWidget* p = page[2];
  auto* pageLayout = new QVBoxLayout(p);
  pageLayout->setContentsMargins(8, 6, 8, 6);
  auto* top = new QHBoxLayout;
  pageLayout->addLayout(top);

  // Codes.
  auto* gbKodDostepu = new QGroupBox(QStringLiteral("Kody"), p);
  gbKodDostepu->setObjectName(QStringLiteral("gbKodDostepu"));
  auto* codes = new QGridLayout(gbKodDostepu);
  edPIN = MakeEdit(gbKodDostepu, QStringLiteral("edPIN"), 4);
  // Four blanks: CheckParamsPage refuses a PIN holding any blank, so a new PIN counts as
  // incomplete until all four digits are typed.
  edPIN->setText(QStringLiteral("    "));
  edPIN->setFixedWidth(60);
  // Every key typed here counts as an edit, also one that moves the caret only.
  InstallOvertype(edPIN, kDigits, true, [this](QLineEdit& e) {
    HighlightAtCaret(e);
    Changed(edPIN);
  });
  // Runs after the field has placed its caret on focus or a left click; an all-blank PIN starts at
  // its first digit, and then one character is highlighted.
  new AfterEvent(edPIN, {QEvent::FocusIn, QEvent::MouseButtonRelease}, [this](QEvent*) {
    if (edPIN->text().trimmed().isEmpty()) edPIN->setCursorPosition(0);
    HighlightAtCaret(*edPIN);
  });
  laPIN = MakeFieldCaption(gbKodDostepu, edPIN, QStringLiteral("laPIN"));
  // The frame takes edPIN as its child, so the frame, not the edit, goes into the grid; the same
  // holds for every MarkerFrame below.
  shPIN = new MarkerFrame(QStringLiteral("shPIN"), edPIN, gbKodDostepu);
  codes->addWidget(laPIN, 0, 0);
  codes->addWidget(shPIN, 0, 1, Qt::AlignLeft);

  edSMSCenter = MakeEdit(gbKodDostepu, QStringLiteral("edSMSCenter"));
  // Up to 19 characters: digits, with a plus only in front.
  InstallPhoneNumberRule(edSMSCenter, 19);
  edSMSCenter->setFixedWidth(150);
  codes->addWidget(MakeFieldCaption(gbKodDostepu, edSMSCenter), 1, 0);
  codes->addWidget(edSMSCenter, 1, 1, Qt::AlignLeft);
  struct Preset {
    const char* name;
    const char* caption;
    const char* number;
  };
  // Each button writes its number with setText, which the key and paste rules of edSMSCenter do
  // not check.
  const std::array<Preset, 3> presets = {
      Preset{"Button2", "Plus: + 48 601 000 310", "+48601000310"},
      Preset{"Button3", "T-Mobile: + 48 602 951 111", "+48602951111"},
      Preset{"Button5", "Orange: + 48 501 200 777", "+48501200777"}};
  auto* presetColumn = new QVBoxLayout;
  presetColumn->setSpacing(2);
  for (const Preset& preset : presets) {
    auto* button = new QPushButton(QString::fromUtf8(preset.caption), gbKodDostepu);
    button->setObjectName(QString::fromLatin1(preset.name));
    // Room between the text and the button's edges.
    button->setMinimumWidth(button->sizeHint().width() + 16);
    const QString number = QString::fromLatin1(preset.number);
    QObject::connect(button, &QPushButton::clicked, self,
                     [this, number] { edSMSCenter->setText(number); });
    presetColumn->addWidget(button);
  }
  codes->addLayout(presetColumn, 0, 2, 3, 1);
  cbRoaming = MakeCheck(gbKodDostepu, QStringLiteral("cbRoaming"), QStringLiteral("Akceptuj roaming"));
  codes->addWidget(cbRoaming, 2, 0, 1, 2);

  edKodDostepu = MakeEdit(gbKodDostepu, QStringLiteral("edKodDostepu"), 4);
  edKodDostepu->setFixedWidth(60);
  AddFieldFlags(edKodDostepu, DontLoads);
  // An empty set lets any printable Windows-1250 character through, with letters upper-cased.
  InstallOvertype(edKodDostepu, QString(), true);
  bbChangeKodDostepu = new QPushButton(QStringLiteral("Zmień i prześlij"), gbKodDostepu);
  bbChangeKodDostepu->setObjectName(QStringLiteral("bbChangeKodDostepu"));
  codes->addWidget(MakeFieldCaption(gbKodDostepu, edKodDostepu), 3, 0);
  auto* codeRow = new QHBoxLayout;
  codeRow->addWidget(edKodDostepu);
  codeRow->addWidget(bbChangeKodDostepu);
  codeRow->addStretch(1);
  codes->addLayout(codeRow, 3, 1, 1, 2);

  // The transmitter's own number: kept as parameters, never shown.
  paMSISDN = new QWidget(gbKodDostepu);
  paMSISDN->setObjectName(QStringLiteral("paMSISDN"));
  auto* msisdn = new QHBoxLayout(paMSISDN);
  auto* edNrTech = MakeEdit(paMSISDN, QStringLiteral("edNrTech"));
  InstallPhoneNumberRule(edNrTech, 19);
  msisdn->addWidget(MakeFieldCaption(paMSISDN, edNrTech));
  msisdn->addWidget(edNrTech);
  msisdn->addWidget(MakeCheck(paMSISDN, QStringLiteral("cbMSISDN"),
                              QStringLiteral("Rejestruj nr własny MSISDN")));
  codes->addWidget(paMSISDN, 4, 0, 1, 3);
  paMSISDN->hide();
  codes->setRowStretch(5, 1);
  // Without the connection groups (CLIP/SMS mode) the codes keep their places.
  codes->setColumnStretch(3, 1);
  top->addWidget(gbKodDostepu, 1);

  // Remote configuration ("Downloading").
  gbDownloading = new QGroupBox(QStringLiteral("Downloading"), p);
  gbDownloading->setObjectName(QStringLiteral("gbDownloading"));
  auto* dl = new QVBoxLayout(gbDownloading);
  // Item index 0 of either group means no remote access; OnDownloadChange reads these indices.
  rbAccessSrv = new RadioGroup(
      QStringLiteral("Połączenie inicjowane przez Tarveka (APN prywatny)"), gbDownloading);
  rbAccessSrv->setObjectName(QStringLiteral("rbAccessSrv"));
  for (const char* item : {"Dostęp zdalny nieaktywny", "Weryfikuj tylko kod dostępu",
                           "Weryfikuj kod dostępu i IP"}) {
    rbAccessSrv->AddItem(QString::fromUtf8(item));
  }
  rbAccessCln = new RadioGroup(
      QStringLiteral("Połączenie inicjowane przez nadajnik (APN publiczny)"), gbDownloading);
  rbAccessCln->setObjectName(QStringLiteral("rbAccessCln"));
  for (const char* item : {"Dostęp zdalny nieaktywny", "Weryfikuj tylko kod dostępu",
                           "Weryfikuj kod dostępu i numer telefonu z listy"}) {
    rbAccessCln->AddItem(QString::fromUtf8(item));
  }
  dl->addWidget(rbAccessSrv);
  dl->addWidget(rbAccessCln);
  auto* allowed = new QGroupBox(QStringLiteral("Uprawnione IP"), gbDownloading);
  auto* allowedLayout = new QHBoxLayout(allowed);
  edUser1Port = MakeSpin(allowed, QStringLiteral("edUser1Port"), 1024, 65535, 1024);
  edUser1IP = new IpAddressEdit(allowed);
  edUser1IP->setObjectName(QStringLiteral("edUser1IP"));
  edUser1IP->SetAddress(0);
  edUser2IP = new IpAddressEdit(allowed);
  edUser2IP->setObjectName(QStringLiteral("edUser2IP"));
  edUser2IP->SetAddress(0);
  shUser1IP = new MarkerFrame(QStringLiteral("shUser1IP"), edUser1IP, allowed);
  allowedLayout->addWidget(MakeFieldCaption(allowed, edUser1Port));
  allowedLayout->addWidget(edUser1Port);
  allowedLayout->addSpacing(10);
  allowedLayout->addWidget(MakeFieldCaption(allowed, edUser1IP));
  allowedLayout->addWidget(shUser1IP);
  allowedLayout->addSpacing(10);
  allowedLayout->addWidget(MakeFieldCaption(allowed, edUser2IP));
  allowedLayout->addWidget(edUser2IP);
  allowedLayout->addStretch(1);
  dl->addWidget(allowed);
  top->addWidget(gbDownloading, 1);
  for (RadioGroup* group : {rbAccessSrv, rbAccessCln}) {
    QObject::connect(group, &RadioGroup::itemIndexChanged, self, [this] { OnDownloadChange(); });
  }

  // GPRS connection and account.
  paParams3 = new QWidget(p);
  paParams3->setObjectName(QStringLiteral("paParams3"));
  auto* params3 = new QVBoxLayout(paParams3);
  params3->setContentsMargins(0, 0, 0, 0);
  gbRemoteHost = new QGroupBox(QStringLiteral("Połączenie GPRS"), paParams3);
  gbRemoteHost->setObjectName(QStringLiteral("gbRemoteHost"));
  auto* host3 = new QVBoxLayout(gbRemoteHost);
  host3->setSpacing(3);
  // Column widths shared by the heading and both connection rows.
  const std::array<int, 8> widths = {150, 170, 105, 105, 156, 70, 90, 100};
  // Fixes cell i to widths[i], so the heading's titles sit above the matching fields of both rows;
  // in cells 1 and 4 the marker frames take the width, not the edits inside them.
  auto addRow = [&](QWidget* rowWidget, const std::array<QWidget*, 8>& cells) {
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      cells[i]->setFixedWidth(widths[i]);
      row->addWidget(cells[i]);
    }
    row->addStretch(1);
  };
  {
    auto* heading = new QWidget(gbRemoteHost);
    std::array<QWidget*, 8> cells{};
    const std::array<const char*, 8> titles = {"",         "Nazwa APN", "Użytkownik", "Hasło",
                                               "Adres IP", "Port",      "Rodzaj APN", ""};
    for (std::size_t i = 0; i < titles.size(); ++i) {
      cells[i] = MakeLabel(heading, QString::fromUtf8(titles[i]));
    }
    addRow(heading, cells);
    host3->addWidget(heading);
  }
  // Row n fills apn[n - 1], shNazwaAPN[n - 1] and shRemoteIP[n - 1]; row 1 is the primary
  // connection and row 2 the backup.
  for (int n = 1; n <= 2; ++n) {
    ApnRow& row = apn[n - 1];
    auto* rowWidget = new QWidget(gbRemoteHost);
    row.nazwa = MakeEdit(rowWidget, Numbered("edNazwaAPN", n));
    row.uzytkownik = MakeEdit(rowWidget, Numbered("edUzytkownikAPN", n));
    row.haslo = MakeEdit(rowWidget, Numbered("edHasloAPN", n));
    InstallLengthRule(row.nazwa, 100);
    InstallLengthRule(row.uzytkownik, 50);
    InstallLengthRule(row.haslo, 50);
    row.remoteIp = new IpAddressEdit(rowWidget);
    row.remoteIp->setObjectName(Numbered("edRemoteIP", n));
    row.remoteIp->SetAddress(0);
    row.remotePort = MakeSpin(rowWidget, Numbered("edRemotePort", n), 0, 65535, 255);
    row.proto = MakeCombo(rowWidget, Numbered("cmAPNProto", n),
                          {QStringLiteral("Prywatny"), QStringLiteral("Publiczny")});
    row.cipher = MakeCheck(rowWidget, Numbered("cbUseCipher", n), QStringLiteral("Szyfruj dane"));
    PaintGreenWhileFocused(row.cipher);
    shNazwaAPN[n - 1] = new MarkerFrame(Numbered("shNazwaAPN", n), row.nazwa, rowWidget);
    shRemoteIP[n - 1] = new MarkerFrame(Numbered("shRemoteIP", n), row.remoteIp, rowWidget);
    auto* caption = MakeLabel(rowWidget, n == 1 ? QStringLiteral("Połączenie podstawowe")
                                                : QStringLiteral("Połączenie rezerwowe"));
    addRow(rowWidget, {caption, shNazwaAPN[n - 1], row.uzytkownik, row.haslo, shRemoteIP[n - 1],
                       row.remotePort, row.proto, row.cipher});
    // cbUzyjAPN2 sits between the two rows. The backup row is kept as paAPN2 and starts hidden;
    // cbUzyjAPN2Click shows it only while the box is ticked.
    if (n == 1) {
      host3->addWidget(rowWidget);
      cbUzyjAPN2 = MakeCheck(gbRemoteHost, QStringLiteral("cbUzyjAPN2"),
                             QStringLiteral("Przy braku połączenia z APN podstawowym przejść na rezerwowy"));
      host3->addWidget(cbUzyjAPN2);
    } else {
      rowWidget->setObjectName(QStringLiteral("paAPN2"));
      paAPN2 = rowWidget;
      paAPN2->hide();
      host3->addWidget(rowWidget);
    }
  }
  params3->addWidget(gbRemoteHost);

  auto* other = new QGridLayout;
  edIntGPRS = MakeSpin(paParams3, QStringLiteral("edIntGPRS"), 30, 255, 255);
  edLocalPort = MakeSpin(paParams3, QStringLiteral("edLocalPort"), 0, 65535, 16383);
  shLocalPort = new MarkerFrame(QStringLiteral("shLocalPort"), edLocalPort, paParams3);
  edCipherKey = MakeEdit(paParams3, QStringLiteral("edCipherKey"), 32);
  QFont mono(QStringLiteral("Liberation Mono"));
  mono.setStyleHint(QFont::Monospace);
  mono.setPixelSize(12);
  edCipherKey->setFont(mono);
  edCipherKey->setFixedWidth(270);
  InstallOvertype(edCipherKey, kHexDigits, true, [this](QLineEdit&) { Changed(edCipherKey); });
  // On leaving, the key is padded in front with zeros up to its 32 characters, e.g. 1A2B becomes
  // 28 zeros followed by 1A2B; the rule always returns true, so leaving is never refused.
  SetExitRule(edCipherKey, [](QWidget* w) {
    PadLeftWithZeros(*static_cast<QLineEdit*>(w));
    return true;
  });
  // A left press in the key field also reports the key as changed, once the field has handled the
  // press.
  new AfterEvent(edCipherKey, {QEvent::MouseButtonPress}, [this](QEvent*) { Changed(edCipherKey); });
  edKonto = MakeEdit(paParams3, QStringLiteral("edKonto"));
  // The transmitter keeps 14 characters of the account.
  InstallDigitsRule(edKonto, 14);
  edKonto->setFixedWidth(130);
  laKonto = MakeFieldCaption(paParams3, edKonto, QStringLiteral("laKonto"));
  shKonto = new MarkerFrame(QStringLiteral("shKonto"), edKonto, paParams3);
  other->addWidget(MakeFieldCaption(paParams3, edIntGPRS), 0, 0);
  other->addWidget(edIntGPRS, 0, 1, Qt::AlignLeft);
  other->addWidget(MakeFieldCaption(paParams3, edLocalPort), 1, 0);
  other->addWidget(shLocalPort, 1, 1, Qt::AlignLeft);
  other->addWidget(MakeFieldCaption(paParams3, edCipherKey), 0, 2);
  other->addWidget(edCipherKey, 0, 3, Qt::AlignLeft);
  other->addWidget(laKonto, 1, 2);
  other->addWidget(shKonto, 1, 3, Qt::AlignLeft);
  other->setColumnStretch(4, 1);
  other->setColumnMinimumWidth(1, 120);
  params3->addLayout(other);
  pageLayout->addWidget(paParams3);
  // A left press on the GPRS group's own surface, outside its fields, reports the cipher key as
  // changed too.
  new AfterEvent(gbRemoteHost, {QEvent::MouseButtonPress}, [this](QEvent*) { Changed(edCipherKey); });

  pageLayout->addStretch(1);
  auto* label33 = MakeLabel(p, QStringLiteral("Pola wyróżnione na czerwono są obowiązkowe"),
                            QStringLiteral("Label33"));
  shape6 = new MarkerFrame(QStringLiteral("Shape6"), label33, p);
  pageLayout->addWidget(shape6, 0, Qt::AlignLeft);

  // Any toggle, whether by the user or by setChecked, shows or hides the backup row.
  QObject::connect(cbUzyjAPN2, &QCheckBox::toggled, self, [this] { cbUzyjAPN2Click(); });
  // A click on the roaming box runs the same handler, which re-applies the backup row's visibility
  // and reports cbUzyjAPN2, not cbRoaming, as changed.
  QObject::connect(cbRoaming, &QCheckBox::clicked, self, [this] { cbUzyjAPN2Click(); });
}

// In CLIP/SMS mode only the PIN is checked. In GPRS mode the primary connection needs an address,
// a non-blank APN name and a nonzero local port; the backup row needs its address and name only
// while ticked; and the account must not be blank. Example: in GPRS mode with everything filled
// but a PIN of "12 4", the check fails on the blank.
bool ConfigEditor::Impl::CheckParamsPage() const {
  const bool gprs = IsGprsMode();
  bool connection = true;
  if (gprs) {
    connection = IpComplete(apn[0].remoteIp) && !apn[0].nazwa->text().trimmed().isEmpty() &&
                 edLocalPort->value() != 0;
    if (connection && cbUzyjAPN2->isChecked()) {
      connection = IpComplete(apn[1].remoteIp) && !apn[1].nazwa->text().trimmed().isEmpty();
    }
  }
  const QString pin = edPIN->text();
  // Only empty text and blanks fail; the PIN is not trimmed, so "123 " fails.
  const bool pinComplete = !pin.isEmpty() && !pin.contains(u' ');
  const bool account = !gprs || !edKonto->text().trimmed().isEmpty();
  return connection && pinComplete && account;
}

namespace {
// Whether the field takes input on its page. The main window is disabled
// while it reads from the transmitter; that is no reason to drop a marker.
bool EnabledOnPage(const QWidget* field) { return field->isEnabledTo(field->window()); }
}  // namespace

// The PIN, the account and the note are always marked; the other markers follow whether their
// field takes input on its page. edKonto, edPIN and their captions are enabled again on every
// call.
void ConfigEditor::Impl::UpdateMarkers() {
  shPIN->SetMarked(true);
  shKonto->SetMarked(true);
  for (int i = 0; i < 2; ++i) {
    shRemoteIP[i]->SetMarked(EnabledOnPage(apn[i].remoteIp));
    shNazwaAPN[i]->SetMarked(EnabledOnPage(apn[i].nazwa));
  }
  shLocalPort->SetMarked(EnabledOnPage(edLocalPort));
  shUser1IP->SetMarked(EnabledOnPage(edUser1IP));
  shape6->SetMarked(true);
  for (QWidget* w : std::initializer_list<QWidget*>{edKonto, laKonto, edPIN, laPIN}) {
    w->setEnabled(true);
  }
}

// The allowed-address fields are needed when the second group is anything but inactive or the
// first group verifies the IP (index 2); the port is needed when either group is active. Example:
// srv 1 and cln 0 enable only the port, with the address marker off. No choice at all (index -1)
// in the second group counts as active.
void ConfigEditor::Impl::OnDownloadChange() {
  const int srv = rbAccessSrv->ItemIndex();
  const int cln = rbAccessCln->ItemIndex();
  const bool ip = cln != 0 || srv == 2;
  edUser1IP->setEnabled(ip);
  edUser2IP->setEnabled(ip);
  shUser1IP->SetMarked(ip);
  edUser1Port->setEnabled(srv != 0 || cln != 0);
  // rbAccessSrv is reported as changed even when only rbAccessCln moved.
  Changed(rbAccessSrv);
}

// Reports a change on every call, including calls from the roaming box and from RefreshAfterLoad.
void ConfigEditor::Impl::cbUzyjAPN2Click() {
  paAPN2->setVisible(cbUzyjAPN2->isChecked());
  Changed(cbUzyjAPN2);
}

}  // namespace tarvek
