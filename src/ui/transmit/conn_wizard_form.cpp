/*
 * A modal wizard that gathers the access code, local or network connection, protocol library,
 * serial port or IP parameters, then shows a summary before connecting. Its six pages sit in a
 * stacked widget whose indexes equal the Page values. pageEnabled_ decides which pages Next and
 * Back visit: it is rebuilt by the first page's Next handler and by DecideTransport. Each page's
 * Next handler copies its fields into record_ and the settings file. RunConnectionWizard creates
 * or resets the form, fills it from the caller's values, runs it, and copies the protocol, record
 * and code back only when the user accepts.
 */
#include "ui/transmit/conn_wizard_form.h"

#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWindow>
#include <memory>

#include "comm/library_record.h"
#include "comm/operation_table.h"
#include "comm/transmission_session.h"
#include "ui/editor/overtype.h"
#include "ui/editor/widgets/ip_address_edit.h"
#include "ui/editor/widgets/radio_group.h"
#include "ui/common/app_context.h"
#include "ui/common/dialog_service.h"
#include "settings/ini_file.h"
#include "ui/common/message_boxes.h"
#include "settings/port_settings.h"
#include "ui/transmit/serial_port_text.h"

namespace tarvek {

namespace {

// The access code field takes at most this many characters.
constexpr int kAccessCodeLength = 4;
// Used in the connection flags when the timeout field gives 0.
constexpr int kDefaultTimeout = 10;
const QString kLocalKind = QStringLiteral("Połączenie lokalne (RS)");
const QString kNetworkKind = QStringLiteral("Połączenie zdalne (Sieć)");
const QString kUseUdp = QStringLiteral("Użyj protokołu UDP");
const QString kUseTcp = QStringLiteral("Użyj protokołu TCP");
// These captions are reused in the summary, so the summary lines read the same as the fields the
// user filled in.
const QString kTimeoutLabel = QStringLiteral("Timeout:");
const QString kLPortLabel =
    QStringLiteral("Numer portu w komputerze, na którym będą odbierane pakiety z nadajnika:");
const QString kRIPLabel = QStringLiteral("Adres IP nadajnika:");
const QString kRPortLabel =
    QStringLiteral("Numer portu w nadajniku, na który będą wysyłane pakiety z komputera:");

QSpinBox* NewSpin(const QString& name, int low, int high, QWidget* parent) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(name);
  spin->setRange(low, high);
  return spin;
}

// A panel shown or hidden as a whole: its label above its field.
QWidget* NewPanel(const QString& name, const QString& label, QWidget* field, QWidget* parent) {
  // The field is moved into the panel, so hiding the panel hides both caption and field. The
  // caption is named after the panel plus "Label", and it is the field's buddy so its shortcut
  // focuses the field.
  auto* panel = new QWidget(parent);
  panel->setObjectName(name);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 2, 0, 2);
  auto* caption = new QLabel(label, panel);
  caption->setObjectName(name + QStringLiteral("Label"));
  caption->setWordWrap(true);
  caption->setBuddy(field);
  layout->addWidget(caption);
  field->setParent(panel);
  layout->addWidget(field, 0, Qt::AlignLeft);
  return panel;
}

}  // namespace

TConnWizardForm::TConnWizardForm(const LibraryList& libraries, IniFile& settings, QWidget* parent)
    : QDialog(parent), libraries_(libraries), settings_(settings) {
  setObjectName(QStringLiteral("TConnWizardForm"));
  setWindowTitle(QStringLiteral("Konfiguracja połączenia"));
  setModal(true);
  resize(480, 360);

  pages_ = new QStackedWidget(this);
  pages_->setObjectName(QStringLiteral("pages"));
  // The pages must be added in Page order, because ShowPage and CurrentPage use the stacked index
  // as the Page value.
  pages_->addWidget(BuildKodPage());
  pages_->addWidget(BuildProtoPage());
  pages_->addWidget(BuildPortPage());
  pages_->addWidget(BuildTcpUdpPage());
  pages_->addWidget(BuildIpParamsPage());
  pages_->addWidget(BuildFinishPage());

  bbBack_ = new QPushButton(QStringLiteral("< Wstecz"), this);
  bbBack_->setObjectName(QStringLiteral("bbBack"));
  bbNext_ = new QPushButton(QStringLiteral("Dalej >"), this);
  bbNext_->setObjectName(QStringLiteral("bbNext"));
  bbFinish_ = new QPushButton(QStringLiteral("Połącz z nadajnikiem"), this);
  bbFinish_->setObjectName(QStringLiteral("bbFinish"));
  bbCancel_ = new QPushButton(QStringLiteral("Anuluj"), this);
  bbCancel_->setObjectName(QStringLiteral("bbCancel"));
  // With auto-default off, Enter presses only the button UpdateButtons made the default: Next on
  // most pages, and Finish on the last.
  for (QPushButton* button : {bbBack_, bbNext_, bbFinish_, bbCancel_}) button->setAutoDefault(false);
  connect(bbBack_, &QPushButton::clicked, this, &TConnWizardForm::GoBack);
  connect(bbNext_, &QPushButton::clicked, this, &TConnWizardForm::GoNext);
  connect(bbFinish_, &QPushButton::clicked, this, &QDialog::accept);
  connect(bbCancel_, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* button : {bbBack_, bbNext_, bbFinish_, bbCancel_}) buttons->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_, 1);
  layout->addLayout(buttons);

  // FormCreate needs every field built, so it runs after all pages exist.
  FormCreate();
}

// Also run again when RunConnectionWizard reuses a form. It restores the last choices from the
// settings file and empties the protocol list, layout and summary. When only one kind of library
// exists, that kind is forced and its choice disabled. For example, with network libraries only,
// index 1 is selected and greyed.
void TConnWizardForm::FormCreate() {
  // The last choices from the settings file.
  const PortSettings last = ReadPortSettings(settings_);
  // The indexes follow the item order: kind 0 is local and 1 is network; transport 0 is UDP and 1
  // is TCP.
  rgProtType_->SetItemIndex(static_cast<int>(last.Network));
  edPort_->setValue(static_cast<int>(last.Port));
  edTimeout_->setValue(static_cast<int>(last.Timeout));
  edRIP_->SetText(QString::fromStdString(last.RemoteIP));
  rgIPProto_->SetItemIndex(static_cast<int>(last.Tcp));
  rgProtType_->setEnabled(true);
  rgProto_->ClearItems();
  layout_.clear();
  meSummary_->clear();
  bool anyLocal = false;
  bool anyNetwork = false;
  for (const RProtLibraryInfoEx& library : libraries_) {
    anyLocal = anyLocal || library.Info.Kind == TARVEK_KIND_LOCAL;
    anyNetwork = anyNetwork || library.Info.Kind == TARVEK_KIND_NETWORK;
  }
  if (!anyLocal) {
    rgProtType_->SetItemIndex(1);
    rgProtType_->setEnabled(false);
  } else if (!anyNetwork) {
    rgProtType_->SetItemIndex(0);
    rgProtType_->setEnabled(false);
  }

  // Every page counts as reachable until Next on the first page narrows the path.
  pageEnabled_.fill(true);
  ShowPage(wpKod);
  edKodDostepu_->setFocus();
}

// kNames is indexed by Page, so it must stay in enum order. Each page gets an object name such as
// "wpKod" and a bold title above its body.
QWidget* TConnWizardForm::BuildPage(Page page, const QString& title, QWidget* body) {
  static const char* const kNames[] = {"wpKod",  "wpProto",    "wpPort",
                                       "wpTCPUDP", "wpIPParams", "wpFinish"};
  auto* widget = new QWidget;
  widget->setObjectName(QString::fromLatin1(kNames[page]));
  auto* layout = new QVBoxLayout(widget);
  auto* header = new QLabel(title, widget);
  header->setObjectName(widget->objectName() + QStringLiteral("Title"));
  QFont bold = header->font();
  bold.setBold(true);
  header->setFont(bold);
  layout->addWidget(header);
  body->setParent(widget);
  layout->addWidget(body, 1);
  return widget;
}

QWidget* TConnWizardForm::BuildKodPage() {
  auto* body = new QWidget;
  auto* layout = new QVBoxLayout(body);
  auto* row = new QHBoxLayout;
  auto* label = new QLabel(QStringLiteral("Kod dostępu:"), body);
  label->setObjectName(QStringLiteral("laKodDostepu"));
  edKodDostepu_ = new QLineEdit(body);
  edKodDostepu_->setObjectName(QStringLiteral("edKodDostepu"));
  edKodDostepu_->setMaxLength(kAccessCodeLength);
  edKodDostepu_->setFixedWidth(60);
  // edKodDostepuKeyPress: overtype with any printable character, upper case.
  InstallOvertype(edKodDostepu_, QString(), true);
  label->setBuddy(edKodDostepu_);
  row->addWidget(label);
  row->addWidget(edKodDostepu_);
  row->addStretch(1);
  layout->addLayout(row);
  rgProtType_ = new RadioGroup(QStringLiteral("Rodzaj połączenia"), body);
  rgProtType_->setObjectName(QStringLiteral("rgProtType"));
  rgProtType_->AddItem(kLocalKind);
  rgProtType_->AddItem(kNetworkKind);
  layout->addWidget(rgProtType_);
  layout->addStretch(1);
  return BuildPage(wpKod, QStringLiteral("Podaj  kod dostępu i wybierz rodzaj połączenia"), body);
}

QWidget* TConnWizardForm::BuildProtoPage() {
  auto* body = new QWidget;
  auto* layout = new QVBoxLayout(body);
  rgProto_ = new RadioGroup(QString(), body);
  rgProto_->setObjectName(QStringLiteral("rgProto"));
  layout->addWidget(rgProto_);
  layout->addStretch(1);
  return BuildPage(wpProto, QStringLiteral("Wybierz sposób komunikacji"), body);
}

QWidget* TConnWizardForm::BuildPortPage() {
  auto* body = new QWidget;
  auto* layout = new QVBoxLayout(body);
  auto* row = new QHBoxLayout;
  auto* label = new QLabel(QStringLiteral("Numer portu szeregowego:"), body);
  // Serial port numbers run from 1 to 255.
  edPort_ = NewSpin(QStringLiteral("edPort"), 1, 255, body);
  label->setBuddy(edPort_);
  row->addWidget(label);
  row->addWidget(edPort_);
  row->addStretch(1);
  layout->addLayout(row);
  // Which device of this computer the number reaches.
  laPortDevice_ = new QLabel(body);
  laPortDevice_->setObjectName(QStringLiteral("laPortDevice"));
  laPortDevice_->setWordWrap(true);
  layout->addWidget(laPortDevice_);
  layout->addStretch(1);
  // Keeps record_.LocalPort and the device text in step with the spin box.
  connect(edPort_, &QSpinBox::valueChanged, this, &TConnWizardForm::edPortChange);
  return BuildPage(wpPort, QStringLiteral("Podaj numer portu do komunikacji z urządzeniem"), body);
}

QWidget* TConnWizardForm::BuildTcpUdpPage() {
  auto* body = new QWidget;
  auto* layout = new QVBoxLayout(body);
  rgIPProto_ = new RadioGroup(QString(), body);
  rgIPProto_->setObjectName(QStringLiteral("rgIPProto"));
  rgIPProto_->AddItem(kUseUdp);
  rgIPProto_->AddItem(kUseTcp);
  layout->addWidget(rgIPProto_);
  layout->addStretch(1);
  return BuildPage(wpTCPUDP, QStringLiteral("Wybierz protokół transmisji"), body);
}

QWidget* TConnWizardForm::BuildIpParamsPage() {
  auto* body = new QWidget;
  auto* layout = new QVBoxLayout(body);
  // These are made without a parent; NewPanel below moves each into its panel.
  edTimeout_ = NewSpin(QStringLiteral("edTimeout"), 1, 255, nullptr);
  edTimeout_->setSuffix(QStringLiteral(" s"));
  // Both port fields cover the full 16-bit range, 0 to 65535.
  edLPort_ = NewSpin(QStringLiteral("edLPort"), 0, 65535, nullptr);
  edRIP_ = new IpAddressEdit(nullptr);
  edRIP_->setObjectName(QStringLiteral("edRIP"));
  edRPort_ = NewSpin(QStringLiteral("edRPort"), 0, 65535, nullptr);
  paRIP_ = NewPanel(QStringLiteral("paRIP"), kRIPLabel, edRIP_, body);
  paRPort_ = NewPanel(QStringLiteral("paRPort"), kRPortLabel, edRPort_, body);
  paLPort_ = NewPanel(QStringLiteral("paLPort"), kLPortLabel, edLPort_, body);
  paTimeout_ = NewPanel(QStringLiteral("paTimeout"), kTimeoutLabel, edTimeout_, body);
  for (QWidget* panel : {paRIP_, paRPort_, paLPort_, paTimeout_}) layout->addWidget(panel);
  layout->addStretch(1);
  return BuildPage(wpIPParams, QStringLiteral("Podaj parametry potrzebne do nawiązania połączenia"),
                   body);
}

QWidget* TConnWizardForm::BuildFinishPage() {
  auto* body = new QWidget;
  auto* layout = new QVBoxLayout(body);
  meSummary_ = new QPlainTextEdit(body);
  meSummary_->setObjectName(QStringLiteral("meSummary"));
  meSummary_->setReadOnly(true);
  meSummary_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  layout->addWidget(meSummary_);
  return BuildPage(wpFinish, QStringLiteral("Podsumowanie"), body);
}

// Ports above the spin range are clamped; for example, a stored RemotePort of 70000 shows as
// 65535. protocol_ is kept for FillProtocols to preselect a library, and record_ is the copy the
// Next handlers edit. Must run before StartWithNetwork, which already fills the protocol list.
void TConnWizardForm::Prepare(const QString& accessCode, std::uint16_t protocol,
                              const RConnectionParams& record) {
  edLPort_->setValue(static_cast<int>(std::min<std::uint32_t>(record.LocalPort, 65535)));
  edRPort_->setValue(static_cast<int>(std::min<std::uint32_t>(record.RemotePort, 65535)));
  edKodDostepu_->setText(accessCode);
  protocol_ = protocol;
  record_ = record;
}

// Does what Next on the first page would do with "network" chosen, then shows the first page that
// stays enabled after it.
void TConnWizardForm::StartWithNetwork() {
  rgProtType_->SetItemIndex(1);
  wpKodNextButtonClick();
  for (int page = wpKod + 1; page < kPageCount; ++page) {
    if (pageEnabled_[page]) {
      ShowPage(static_cast<Page>(page));
      return;
    }
  }
}

TConnWizardForm::Page TConnWizardForm::CurrentPage() const {
  return static_cast<Page>(pages_->currentIndex());
}

QString TConnWizardForm::AccessCode() const { return edKodDostepu_->text(); }

// Index 1 is the network item, by the order the items were added.
bool TConnWizardForm::IsNetworkChosen() const { return rgProtType_->ItemIndex() == 1; }

// Each item's code is its position in libraries_, set by FillProtocols. No selection, or a code
// outside the list, yields null.
const RProtLibraryInfo* TConnWizardForm::SelectedLibrary() const {
  const int index = rgProto_->ItemIndex();
  if (index < 0) return nullptr;
  const int position = rgProto_->ItemCode(index);
  if (position < 0 || position >= static_cast<int>(libraries_.size())) return nullptr;
  return &libraries_[static_cast<std::size_t>(position)].Info;
}

// Returns 0 when no library is selected.
std::uint16_t TConnWizardForm::ChosenProtocol() const {
  const RProtLibraryInfo* library = SelectedLibrary();
  return library != nullptr ? library->Protocol : 0;
}

// The handler of the page being left runs first, because it may change pageEnabled_. The tools for
// wpTCPUDP and wpFinish have no handler. When no later page is enabled, the current page stays.
void TConnWizardForm::GoNext() {
  const Page page = CurrentPage();
  switch (page) {
    case wpKod: wpKodNextButtonClick(); break;
    case wpProto: wpProtoNextButtonClick(); break;
    case wpPort: wpPortNextButtonClick(); break;
    case wpIPParams: wpIPParamsNextButtonClick(); break;
    default: break;
  }
  for (int next = page + 1; next < kPageCount; ++next) {
    if (pageEnabled_[next]) {
      ShowPage(static_cast<Page>(next));
      return;
    }
  }
}

// Going back does not undo what the Next handlers wrote into record_ or the settings.
void TConnWizardForm::GoBack() {
  for (int previous = CurrentPage() - 1; previous >= 0; --previous) {
    if (pageEnabled_[previous]) {
      ShowPage(static_cast<Page>(previous));
      return;
    }
  }
}

void TConnWizardForm::ShowPage(Page page) {
  pages_->setCurrentIndex(page);
  // Entry hooks recompute the IP panel layout, the summary and the port text before the buttons
  // and focus are set.
  if (page == wpIPParams) wpIPParamsPage();
  if (page == wpFinish) wpFinishPage();
  if (page == wpPort) edPortChange();
  UpdateButtons();
  // The first field of the page takes the keys.
  switch (page) {
    case wpKod: edKodDostepu_->setFocus(); break;
    case wpPort: edPort_->setFocus(); break;
    case wpFinish: bbFinish_->setFocus(); break;
    default: bbNext_->setFocus(); break;
  }
}

// On the last page only Finish and Cancel show. Back is enabled only when some earlier page is
// enabled; on wpKod none is, so Back is greyed.
void TConnWizardForm::UpdateButtons() {
  const bool last = CurrentPage() == wpFinish;
  bbBack_->setVisible(!last);
  bbNext_->setVisible(!last);
  bbFinish_->setVisible(last);
  bbNext_->setDefault(!last);
  bbFinish_->setDefault(last);
  bool anyBefore = false;
  for (int page = 0; page < CurrentPage(); ++page) anyBefore = anyBefore || pageEnabled_[page];
  bbBack_->setEnabled(anyBefore);
}

// Rebuilds the whole path from the chosen kind. For example, network with two network libraries
// visits wpKod, wpProto, wpIPParams, wpFinish, plus wpTCPUDP when DecideTransport allows it. Local
// with one library visits wpKod, wpPort, wpFinish. FillProtocols runs before DecideTransport,
// which reads the selected library.
void TConnWizardForm::wpKodNextButtonClick() {
  pageEnabled_.fill(false);
  pageEnabled_[wpKod] = true;
  std::uint16_t kind = TARVEK_KIND_LOCAL;
  if (IsNetworkChosen()) kind = TARVEK_KIND_NETWORK;
  int count = 0;
  for (const RProtLibraryInfoEx& library : libraries_) count += library.Info.Kind == kind ? 1 : 0;
  pageEnabled_[wpProto] = count > 1;
  FillProtocols(kind);
  if (kind == TARVEK_KIND_NETWORK) {
    DecideTransport();
    pageEnabled_[wpIPParams] = true;
  } else {
    pageEnabled_[wpPort] = true;
  }
  pageEnabled_[wpFinish] = true;
}

void TConnWizardForm::wpProtoNextButtonClick() {
  // The user may have picked another library on the protocol page, so the transport choice is
  // decided again.
  if (IsNetworkChosen()) DecideTransport();
}

// Only libraries of the given kind are listed. Network items are marked server or client by the
// call-in flag. When several libraries share a bit with protocol_, the last one listed is
// selected. With none sharing a bit, the first item is selected, and with an empty list nothing
// is.
void TConnWizardForm::FillProtocols(std::uint16_t kind) {
  rgProto_->ClearItems();
  int selected = -1;
  for (std::size_t i = 0; i < libraries_.size(); ++i) {
    const RProtLibraryInfo& info = libraries_[i].Info;
    if (info.Kind != kind) continue;
    QString text = QString::fromStdString(LibraryName(info));
    if (kind == TARVEK_KIND_NETWORK) {
      text += (info.Flags & TARVEK_LIBFLAG_CALL_IN) ? QStringLiteral(" (serwer - APN publiczny)")
                                                    : QStringLiteral(" (klient - APN prywatny)");
    }
    rgProto_->AddItem(text, static_cast<int>(i));
    if ((info.Protocol & protocol_) != 0) selected = rgProto_->count() - 1;
  }
  rgProto_->SetItemIndex(selected >= 0 ? selected : (rgProto_->count() > 0 ? 0 : -1));
}

// TCP counts only for a call-in library. For example, a library flagged UDP and TCP without
// call-in forces UDP. With both usable, the transport page is shown for the user to choose. With
// neither, the previous choice stays and the page is skipped.
void TConnWizardForm::DecideTransport() {
  const RProtLibraryInfo* library = SelectedLibrary();
  const std::uint8_t flags = library != nullptr ? library->Flags : 0;
  const bool udp = (flags & TARVEK_LIBFLAG_UDP) != 0;
  const bool tcp = (flags & TARVEK_LIBFLAG_TCP) != 0 && (flags & TARVEK_LIBFLAG_CALL_IN) != 0;
  pageEnabled_[wpTCPUDP] = false;
  if (udp && tcp) {
    pageEnabled_[wpTCPUDP] = true;
  } else if (udp) {
    rgIPProto_->SetItemIndex(0);
  } else if (tcp) {
    rgIPProto_->SetItemIndex(1);
  }
}

void TConnWizardForm::edPortChange() {
  record_.LocalPort = static_cast<std::uint32_t>(edPort_->value());
  laPortDevice_->setText(SerialPortText(edPort_->value()));
}

// Remembers the serial port and the connection kind for the next run.
void TConnWizardForm::wpPortNextButtonClick() {
  record_.LocalPort = static_cast<std::uint32_t>(edPort_->value());
  settings_.WriteInteger(kPortSection, "Port", edPort_->value());
  settings_.WriteInteger(kPortSection, "Network", rgProtType_->ItemIndex());
}

// S (call-in library) shows local port and timeout. T (TCP) shows remote port and timeout. U (UDP)
// shows address, both ports and timeout.
void TConnWizardForm::wpIPParamsPage() {
  const RProtLibraryInfo* library = SelectedLibrary();
  if (library != nullptr && (library->Flags & TARVEK_LIBFLAG_CALL_IN) != 0) {
    layout_ = QStringLiteral("S");
  } else if (rgIPProto_->ItemIndex() == 1) {
    layout_ = QStringLiteral("T");
  } else {
    layout_ = QStringLiteral("U");
  }
  paRIP_->setVisible(layout_ == QLatin1String("U"));
  paLPort_->setVisible(layout_ != QLatin1String("T"));
  paRPort_->setVisible(layout_ != QLatin1String("S"));
  paTimeout_->setVisible(true);
}

// The address is cut to 255 characters, and the transport bit is added to the flags already in
// record_. For a device with the network-address feature, the timeout field keeps its low 8 bits,
// 0 becomes 10, and the value replaces the timeout bits; for example, 30 is stored as 30 shifted
// by the timeout shift. The choices are then saved to the settings file.
void TConnWizardForm::wpIPParamsNextButtonClick() {
  SetRecordAddress(record_, edRIP_->Text().left(255).toStdString());
  record_.LocalPort = static_cast<std::uint32_t>(edLPort_->value());
  record_.RemotePort = static_cast<std::uint32_t>(edRPort_->value());
  record_.Flags |= rgIPProto_->ItemIndex() == 1 ? TARVEK_CONNFLAG_TCP : TARVEK_CONNFLAG_UDP;
  if (kDevice.Features & kFeatureNetworkAddress) {
    int timeout = edTimeout_->value() & 0xFF;
    if (timeout == 0) timeout = kDefaultTimeout;
    record_.Flags = (record_.Flags & ~static_cast<std::uint32_t>(TARVEK_CONNFLAG_TIMEOUT_MASK)) |
                    (static_cast<std::uint32_t>(timeout) << TARVEK_CONNFLAG_TIMEOUT_SHIFT);
  }
  settings_.WriteInteger(kPortSection, "Network", rgProtType_->ItemIndex());
  settings_.WriteInteger(kPortSection, "Timeout", edTimeout_->value());
  settings_.WriteInteger(kPortSection, "TCP", rgIPProto_->ItemIndex());
  settings_.WriteString(kPortSection, "RemoteIP", edRIP_->Text().toStdString());
}

// Lines for hidden panels are left out, so the summary lists only what the page showed. A timeout
// of 0 is written as the default. The Finish text tells whether a call-in library will wait for
// the transmitter or connect to it.
void TConnWizardForm::wpFinishPage() {
  QStringList lines;
  lines << QStringLiteral("Parametry połączenia:") << QStringLiteral(" ");
  lines << QStringLiteral("Kod dostępu:") + u' ' + edKodDostepu_->text();
  lines << QStringLiteral("Rodzaj połączenia: ") + rgProtType_->ChosenText();
  lines << QStringLiteral("Sposób komunikacji: ") + rgProto_->ChosenText();
  if (IsNetworkChosen()) {
    lines << rgIPProto_->ChosenText();
    if (!paRIP_->isHidden()) lines << kRIPLabel + u' ' + edRIP_->Text();
    if (!paRPort_->isHidden()) lines << kRPortLabel + u' ' + QString::number(edRPort_->value());
    if (!paLPort_->isHidden()) lines << kLPortLabel + u' ' + QString::number(edLPort_->value());
    const int timeout = edTimeout_->value();
    lines << kTimeoutLabel + u' ' +
                 (timeout == 0 ? QStringLiteral("domyślny") : QString::number(timeout) + u's');
  } else {
    lines << QStringLiteral("Numer portu szeregowego:") + u' ' + QString::number(edPort_->value());
  }
  meSummary_->setPlainText(lines.join(u'\n'));
  const RProtLibraryInfo* library = SelectedLibrary();
  const bool waits = library != nullptr && (library->Flags & TARVEK_LIBFLAG_CALL_IN) != 0;
  bbFinish_->setText(waits ? QStringLiteral("Rozpocznij oczekiwanie na transmisję")
                           : QStringLiteral("Połącz z nadajnikiem"));
}

namespace {

// The wizard has no Qt parent, so that its fields are never taken for the
// editor's. The window system is told whose dialog it is all the same, and
// the keyboard goes back to the opener when it closes: otherwise the next
// shortcut typed after a connection reaches no window.
class WizardOwnerLink {
 public:
  WizardOwnerLink(TConnWizardForm& wizard, QWidget* opener)
      : wizard_(wizard), opener_(opener != nullptr ? opener->window() : nullptr) {
    if (opener_ == nullptr) return;
    // winId() creates the native window, so windowHandle() exists and can be given its transient
    // parent before the dialog is shown.
    wizard_.winId();
    if (QWindow* own = wizard_.windowHandle()) own->setTransientParent(opener_->windowHandle());
  }
  ~WizardOwnerLink() {
    // The wizard is hidden first, so the opener can take activation back.
    wizard_.hide();
    if (opener_ != nullptr && opener_->isVisible()) opener_->activateWindow();
  }
  WizardOwnerLink(const WizardOwnerLink&) = delete;
  WizardOwnerLink& operator=(const WizardOwnerLink&) = delete;

 private:
  TConnWizardForm& wizard_;
  QWidget* opener_;
};

}  // namespace

// With no protocol libraries, the user sees an error and nothing changes. A window passed in is
// reset with FormCreate; otherwise one is made and destroyed on return. The caller's code,
// protocol and record are written only when the dialog is accepted. `owner` is declared after
// `own`, so its destructor hides the wizard while the form still exists.
bool RunConnectionWizard(QString& accessCode, std::uint16_t& protocol, RConnectionParams& record,
                         bool networkAtOnce, TConnWizardForm* window, QWidget* parent) {
  const LibraryList& libraries = ProtocolLibraries();
  if (libraries.empty()) {
    ShowError(QStringLiteral("Brak bibliotek obsługi transmisji!"));
    return false;
  }
  std::unique_ptr<TConnWizardForm> own;
  if (window == nullptr) {
    own = std::make_unique<TConnWizardForm>(libraries, Settings(), parent);
    window = own.get();
  } else {
    window->FormCreate();
  }
  TConnWizardForm& wizard = *window;
  wizard.Prepare(accessCode, protocol, record);
  if (networkAtOnce) wizard.StartWithNetwork();
  const WizardOwnerLink owner(wizard, parent);
  if (Dialogs().Exec(wizard) != QDialog::Accepted) return false;
  protocol = wizard.ChosenProtocol();
  record = wizard.Record();
  accessCode = wizard.AccessCode();
  return true;
}

}  // namespace tarvek
