/*
 * Builds and runs the transmission window that the session reports to. It lays out the version,
 * clock, event and connection controls, fills them from stored port settings, and implements the
 * session's host calls, which add log rows, update progress and show the window. SetToolsMode
 * decides which groups are visible and whether the connection tabs can be edited; ApplyWindowStyle
 * switches between a closable window and a stay-on-top one with no title-bar buttons. Modal runs
 * in ShowForWork and Finish set closing_, the only time closeEvent lets the window close. An
 * application-wide event filter turns Esc inside the window into an abort request.
 */
#include "ui/transmit/mod_transmit_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "comm/operation_table.h"
#include "ui/editor/widgets/ip_address_edit.h"
#include "ui/editor/widgets/radio_group.h"
#include "ui/common/app_context.h"
#include "ui/common/app_texts.h"
#include "ui/common/title_bar_hints.h"
#include "ui/common/dialog_service.h"
#include "ui/common/message_boxes.h"
#include "settings/port_settings.h"
#include "ui/transmit/transmit_log_saving.h"

namespace tarvek {

namespace {

// Initial size, also used by the constructor to centre the window on the primary screen.
constexpr int kWidth = 444;
constexpr int kHeight = 545;
// Step and lower bound of the "Ostatnie" count field; its upper bound comes from the transmission
// profile.
constexpr int kEventsStep = 5;
constexpr int kEventsMinimum = 5;
// Room beside a log row's text inside its cell.
constexpr int kLogCellPadding = 12;

QLabel* BlueNote(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("color: blue;"));
  return label;
}

// Where the connection settings can be changed: the device menu's command
// that opens this window for the device utilities.
QString EditHint() {
  return QStringLiteral("Edycja parametrów jest dostępna w menu \"%1\", \"Transmisja/Bufor zdarzeń\"")
      .arg(DeviceName());
}

QSpinBox* NumberField(const QString& name, int minimum, int maximum, QWidget* parent) {
  auto* field = new QSpinBox(parent);
  field->setObjectName(name);
  field->setRange(minimum, maximum);
  return field;
}

// Buttons are not auto-default, so Enter does not press whichever button has the focus; only
// bbClose is made default, and only when the window waits to be closed.
QPushButton* Button(const QString& name, const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

QLineEdit* ReadOnlyText(const QString& name, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  field->setReadOnly(true);
  return field;
}

}  // namespace

// The session is created first and AddLogSaving runs after BuildControls, because it takes both
// the session and the log grid; ReadSettings then overwrites the fields' built-in values.
TModTransmitForm::TModTransmitForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TModTransmitForm"));
  setWindowTitle(QStringLiteral("Transmisja"));
  resize(kWidth, kHeight);
  session_ = std::make_unique<TransmissionSession>(*this, App().folders.protocols.toStdString());
  BuildControls();
  ConnectCommands();
  ReadSettings();
  AddLogSaving(*this, *grid_, *session_);
  AttachTraceFromSettings(*session_);

  // The encryption box and the call-in instruction start unchecked and hidden;
  // ShowCallInInstruction can show the instruction again.
  cbUseTF_->setChecked(false);
  // The hidden time fields start at the computer's current date and time.
  const QDateTime now = QDateTime::currentDateTime();
  edDate_->setDate(now.date());
  edHour_->setValue(now.time().hour());
  edMinute_->setValue(now.time().minute());
  edSecond_->setValue(now.time().second());
  rgEvCount_->SetItemIndex(1);  // "Ostatnie"
  // SetToolsMode(false) below overrides these two lines at once, hiding both groups outside tools
  // mode.
  gbTime_->setVisible(kDevice.Features & kFeatureClock);
  gbEvents_->setVisible(kDevice.Features & kFeatureEvents);
  cbUseTF_->hide();
  txSMS_->hide();
  ShowLogPage();
  SetToolsMode(false);

  if (const QScreen* screen = QApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - QPoint(kWidth / 2, kHeight / 2));
  }
  // Key preview: Esc reaches the window before any of its controls.
  qApp->installEventFilter(this);
}

// The application-wide filter must be removed here, or later events anywhere in the program would
// still be routed to this destroyed window.
TModTransmitForm::~TModTransmitForm() {
  qApp->removeEventFilter(this);
  // The library goes before the widgets it reports to.
  session_.reset();
}

// ---- layout -------------------------------------------------------------------

void TModTransmitForm::BuildControls() {
  // Fields get object names because other code looks them up by name with findChild; the
  // event-reading command, for example, finds edEventCnt, rgEvCount and edEvCount this way.
  auto* layout = new QVBoxLayout(this);

  paDevProto_ = new QWidget(this);
  paDevProto_->setObjectName(QStringLiteral("paDevProto"));
  auto* protoRow = new QHBoxLayout(paDevProto_);
  protoRow->setContentsMargins(0, 0, 0, 0);
  protoRow->addWidget(new QLabel(QStringLiteral("Komunikacja"), paDevProto_));
  edProtocol_ = ReadOnlyText(QStringLiteral("edProtocol"), paDevProto_);
  protoRow->addWidget(edProtocol_, 1);
  paDevProto_->hide();
  layout->addWidget(paDevProto_);

  gbVersion_ = new QGroupBox(QStringLiteral("Wersja urządzenia"), this);
  gbVersion_->setObjectName(QStringLiteral("gbVersion"));
  auto* versionRow = new QHBoxLayout(gbVersion_);
  edVer_ = ReadOnlyText(QStringLiteral("edVer"), gbVersion_);
  bbGetVer_ = Button(QStringLiteral("bbGetVer"), QStringLiteral("Odczytaj"), gbVersion_);
  versionRow->addWidget(edVer_, 1);
  versionRow->addWidget(bbGetVer_);
  layout->addWidget(gbVersion_);

  gbGetStatus_ = new QGroupBox(this);
  gbGetStatus_->setObjectName(QStringLiteral("gbGetStatus"));
  auto* statusRow = new QHBoxLayout(gbGetStatus_);
  button1_ = Button(QStringLiteral("Button1"), QStringLiteral("Odczytaj stan"), gbGetStatus_);
  statusRow->addWidget(button1_);
  statusRow->addStretch();
  layout->addWidget(gbGetStatus_);

  layout->addWidget(BuildTimeGroup());
  layout->addWidget(BuildEventsGroup());

  pcCfg_ = new QTabWidget(this);
  pcCfg_->setObjectName(QStringLiteral("pcCfg"));
  pcCfg_->addTab(BuildStatusPage(), QStringLiteral("Stan transmisji"));
  pcCfg_->addTab(BuildLocalPage(), QStringLiteral("Połączenie lokalne"));
  pcCfg_->addTab(BuildNetPage(), QStringLiteral("Połączenie sieciowe"));
  layout->addWidget(pcCfg_, 1);

  auto* paBottom = new QWidget(this);
  paBottom->setObjectName(QStringLiteral("paBottom"));
  auto* bottomRow = new QHBoxLayout(paBottom);
  bottomRow->setContentsMargins(0, 0, 0, 0);
  paProgress_ = new QWidget(paBottom);
  paProgress_->setObjectName(QStringLiteral("paProgress"));
  auto* progressRow = new QHBoxLayout(paProgress_);
  progressRow->setContentsMargins(0, 0, 0, 0);
  progressBar_ = new QProgressBar(paProgress_);
  progressBar_->setObjectName(QStringLiteral("ProgressBar"));
  progressBar_->setTextVisible(false);
  laPacket_ = new QLabel(paProgress_);
  laPacket_->setObjectName(QStringLiteral("laPacket"));
  progressRow->addWidget(progressBar_, 1);
  progressRow->addWidget(new QLabel(QStringLiteral("Pakiet:"), paProgress_));
  progressRow->addWidget(laPacket_);
  // Hidden until the session first reports progress through ShowProgress.
  paProgress_->hide();
  bbClose_ = Button(QStringLiteral("bbClose"), QStringLiteral("&Zamknij"), paBottom);
  bottomRow->addWidget(paProgress_, 1);
  bottomRow->addStretch();
  bottomRow->addWidget(bbClose_);
  layout->addWidget(paBottom);
}

QGroupBox* TModTransmitForm::BuildTimeGroup() {
  gbTime_ = new QGroupBox(QStringLiteral("Czas"), this);
  gbTime_->setObjectName(QStringLiteral("gbTime"));
  auto* grid = new QGridLayout(gbTime_);
  edCzas_ = ReadOnlyText(QStringLiteral("edCzas"), gbTime_);
  bbGetTime_ = Button(QStringLiteral("bbGetTime"), QStringLiteral("Odczytaj"), gbTime_);
  bbSynchronize_ = Button(QStringLiteral("bbSynchronize"), QStringLiteral("Ustaw wg komputera"), gbTime_);
  bbSetTime_ = Button(QStringLiteral("bbSetTime"), QStringLiteral("Ustaw"), gbTime_);
  // Setting the time by hand is neither shown nor enabled; only reading the time and synchronising
  // it with the computer are offered.
  bbSetTime_->hide();
  bbSetTime_->setEnabled(false);
  grid->addWidget(edCzas_, 0, 0, 1, 2);
  grid->addWidget(bbGetTime_, 0, 2);
  grid->addWidget(bbSynchronize_, 0, 3);
  grid->addWidget(bbSetTime_, 0, 4);

  // The last time read or set, field by field; kept hidden.
  edDate_ = new QDateEdit(gbTime_);
  edDate_->setObjectName(QStringLiteral("edDate"));
  edDate_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  edHour_ = NumberField(QStringLiteral("edHour"), 0, 23, gbTime_);
  edMinute_ = NumberField(QStringLiteral("edMinute"), 0, 59, gbTime_);
  edSecond_ = NumberField(QStringLiteral("edSecond"), 0, 59, gbTime_);
  // Each pair is an object name and a caption, matched by index with the fields; the loop count 4
  // is the length of both arrays.
  const std::pair<const char*, const char*> labels[] = {
      {"laDate", "Data"}, {"laHour", "Godziny"}, {"laMin", "Minuty"}, {"laSec", "Sekundy"}};
  QWidget* fields[] = {edDate_, edHour_, edMinute_, edSecond_};
  for (int i = 0; i < 4; ++i) {
    auto* label = new QLabel(QString::fromUtf8(labels[i].second), gbTime_);
    label->setObjectName(QString::fromLatin1(labels[i].first));
    grid->addWidget(label, 1, i);
    grid->addWidget(fields[i], 2, i);
    label->hide();
    fields[i]->hide();
  }
  edDate_->setReadOnly(true);
  for (QSpinBox* field : {edHour_, edMinute_, edSecond_}) field->setReadOnly(true);
  return gbTime_;
}

QGroupBox* TModTransmitForm::BuildEventsGroup() {
  gbEvents_ = new QGroupBox(QStringLiteral("Zdarzenia"), this);
  gbEvents_->setObjectName(QStringLiteral("gbEvents"));
  auto* grid = new QGridLayout(gbEvents_);
  bbGetEventCnt_ = Button(QStringLiteral("bbGetEventCnt"), QStringLiteral("Liczba zdarzeń"), gbEvents_);
  edEventCnt_ = ReadOnlyText(QStringLiteral("edEventCnt"), gbEvents_);
  // Filled by the event-reading command, which finds it by the name edEventCnt.
  edEventCnt_->setEnabled(false);
  bbGetEvents_ = Button(QStringLiteral("bbGetEvents"), QStringLiteral("Pobierz zdarzenia"), gbEvents_);
  rgEvCount_ = new RadioGroup(gbEvents_);
  rgEvCount_->setObjectName(QStringLiteral("rgEvCount"));
  rgEvCount_->AddItem(QStringLiteral("Wszystkie"));
  rgEvCount_->AddItem(QStringLiteral("Ostatnie"));
  rgEvCount_->SetColumns(3);
  // The maximum is read again on each show, so a changed profile takes effect the next time the
  // window appears.
  edEvCount_ = NumberField(QStringLiteral("edEvCount"), kEventsMinimum, TransmissionProfile().MaxEvents,
                           gbEvents_);
  edEvCount_->setSingleStep(kEventsStep);
  grid->addWidget(bbGetEventCnt_, 0, 0);
  grid->addWidget(edEventCnt_, 0, 1);
  grid->addWidget(bbGetEvents_, 1, 0);
  grid->addWidget(rgEvCount_, 1, 1);
  grid->addWidget(edEvCount_, 1, 2);
  // "Ostatnie" asks how many; "Wszystkie" needs no number.
  connect(rgEvCount_, &RadioGroup::itemIndexChanged, this,
          [this](int index) { edEvCount_->setVisible(index == 1); });
  return gbEvents_;
}

QWidget* TModTransmitForm::BuildStatusPage() {
  // Created without a parent: addTab reparents the page into the tab widget.
  tsStatus_ = new QWidget;
  tsStatus_->setObjectName(QStringLiteral("tsStatus"));
  auto* layout = new QVBoxLayout(tsStatus_);
  txSMS_ = new QLabel(
      QStringLiteral("Wyślij do nadajnika SMS złożony z czterech znaków kodu dostępu i tekstu "
                     "DWL1 lub DWL2, gdzie 1 lub 2 to numer zapisanego w nadajniku "
                     "autoryzowanego adresu IP, który odpowiada adresowi tego komputera."),
      tsStatus_);
  txSMS_->setObjectName(QStringLiteral("txSMS"));
  txSMS_->setWordWrap(true);
  txSMS_->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
  layout->addWidget(txSMS_);

  // One column holds each log row's text; the window owns the model, not the grid.
  logModel_ = new QStandardItemModel(0, 1, this);
  logModel_->setHorizontalHeaderLabels({QStringLiteral("Zdarzenie")});
  grid_ = new QTableView(tsStatus_);
  grid_->setObjectName(QStringLiteral("RxDBGrid1"));
  grid_->setModel(logModel_);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->verticalHeader()->hide();
  // Each row is one text line high plus four pixels.
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 4);
  // Rows are never cut: the column is as wide as the longest row, and wider
  // than the grid a scroll bar shows the rest.
  grid_->horizontalHeader()->setStretchLastSection(false);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  grid_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  grid_->setTextElideMode(Qt::ElideNone);
  grid_->setWordWrap(false);
  // Viewport resizes reach eventFilter, which refits the column so that it still fills the visible
  // width.
  grid_->viewport()->installEventFilter(this);
  layout->addWidget(grid_, 1);
  layout->addWidget(
      BlueNote(QStringLiteral("Aby zgłosić żądanie przerwania transmisji wciśnij klawisz \"Esc\""), tsStatus_));
  return tsStatus_;
}

QWidget* TModTransmitForm::BuildLocalPage() {
  tsLocal_ = new QWidget;
  tsLocal_->setObjectName(QStringLiteral("tsLocal"));
  auto* layout = new QVBoxLayout(tsLocal_);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("Numer portu szeregowego:"), tsLocal_));
  // ReadSettings replaces the default 2 with the stored port; the field stays disabled because the
  // settings are edited elsewhere, as EditHint tells the user.
  edPort_ = NumberField(QStringLiteral("edPort"), 1, 255, tsLocal_);
  edPort_->setValue(2);
  edPort_->setEnabled(false);
  row->addWidget(edPort_);
  row->addStretch();
  layout->addLayout(row);
  layout->addStretch();
  layout->addWidget(BlueNote(EditHint(), tsLocal_));
  return tsLocal_;
}

QWidget* TModTransmitForm::BuildNetPage() {
  tsNet_ = new QWidget;
  tsNet_->setObjectName(QStringLiteral("tsNet"));
  auto* layout = new QVBoxLayout(tsNet_);
  gbRemoteHost1_ = new QGroupBox(QStringLiteral("Urządzenie zdalne"), tsNet_);
  gbRemoteHost1_->setObjectName(QStringLiteral("gbRemoteHost1"));
  auto* grid = new QGridLayout(gbRemoteHost1_);
  edRIP_ = new IpAddressEdit(gbRemoteHost1_);
  edRIP_->setObjectName(QStringLiteral("edRIP"));
  edRIP_->setEnabled(false);
  // A stored time-out of 0 stands for the default, so the field shows it as it is.
  edTimeout_ = NumberField(QStringLiteral("edTimeout"), 0, 255, gbRemoteHost1_);
  edTimeout_->setEnabled(false);
  // Both ports are kept in hidden fields only; ConnectionFields does not read them.
  edRPort_ = NumberField(QStringLiteral("edRPort"), 0, 65535, gbRemoteHost1_);
  edLPort_ = NumberField(QStringLiteral("edLPort"), 0, 65535, gbRemoteHost1_);
  edRPort_->hide();
  edLPort_->hide();
  grid->addWidget(new QLabel(QStringLiteral("Adres IP:"), gbRemoteHost1_), 0, 0);
  grid->addWidget(edRIP_, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Timeout:"), gbRemoteHost1_), 1, 0);
  grid->addWidget(edTimeout_, 1, 1);
  grid->addWidget(edRPort_, 2, 0);
  grid->addWidget(edLPort_, 2, 1);
  layout->addWidget(gbRemoteHost1_);

  rgProtocol_ = new RadioGroup(QStringLiteral("Protokół"), tsNet_);
  rgProtocol_->setObjectName(QStringLiteral("rgProtocol"));
  rgProtocol_->AddItem(QStringLiteral("Użyj protokołu UDP"));
  rgProtocol_->AddItem(QStringLiteral("Użyj protokołu TCP"));
  rgProtocol_->SetColumns(2);
  rgProtocol_->setEnabled(false);
  layout->addWidget(rgProtocol_);
  cbUseTF_ = new QCheckBox(QStringLiteral("Szyfruj transmisję"), tsNet_);
  cbUseTF_->setObjectName(QStringLiteral("cbUseTF"));
  layout->addWidget(cbUseTF_);
  layout->addStretch();
  layout->addWidget(BlueNote(EditHint(), tsNet_));
  return tsNet_;
}

// The stored flags value is used directly as the protocol item index: 0 selects UDP and 1 TCP,
// which ConnectionFields reads back as Tcp. The spin box clamps a stored event count that falls
// outside 5..MaxEvents.
void TModTransmitForm::ReadSettings() {
  const PortSettings settings = ReadPortSettings(Settings());
  edPort_->setValue(static_cast<int>(settings.Port));
  edTimeout_->setValue(static_cast<int>(settings.Timeout));
  edRIP_->SetText(QString::fromStdString(settings.RemoteIP));
  rgProtocol_->SetItemIndex(static_cast<int>(settings.Flags));
  edEvCount_->setValue(static_cast<int>(settings.Events));
}

// ---- modes ---------------------------------------------------------------------

void TModTransmitForm::SetToolsMode(bool toolsMode) {
  toolsMode_ = toolsMode;
  ApplyMode();
}

// Outside tools mode, the clock, event, version and status controls and Zamknij are hidden, and
// both connection tabs are read-only. The network tab appears only when the device has a network
// address or a transport choice. The window style is changed only while the window is hidden,
// because setWindowFlags on a visible window hides it.
void TModTransmitForm::ApplyMode() {
  gbTime_->setVisible(toolsMode_ && (kDevice.Features & kFeatureClock));
  gbEvents_->setVisible(toolsMode_ && (kDevice.Features & kFeatureEvents));
  bbClose_->setVisible(toolsMode_);
  bbGetVer_->setVisible(toolsMode_);
  // The status group also needs the device to map the status operation.
  gbGetStatus_->setVisible(toolsMode_ && MapOperation(kSlotStatus).has_value());
  const bool network = kDevice.Features & (kFeatureNetworkAddress | kFeatureTransportChoice);
  pcCfg_->setTabVisible(pcCfg_->indexOf(tsLocal_), true);
  pcCfg_->setTabVisible(pcCfg_->indexOf(tsNet_), network);
  gbRemoteHost1_->setVisible(kDevice.Features & kFeatureNetworkAddress);
  rgProtocol_->setVisible(kDevice.Features & kFeatureTransportChoice);
  tsLocal_->setEnabled(toolsMode_);
  tsNet_->setEnabled(toolsMode_);
  if (!isVisible()) ApplyWindowStyle(toolsMode_);
}

// The column width is the largest of three values: the widest row text plus padding, the header
// hint and the viewport width. With text 300 px, a header of 80 and a viewport of 400 it is 400,
// so a short log fills the grid; with text 500 px it is 512 and a scroll bar appears.
void TModTransmitForm::FitLogColumn() {
  const int header = grid_->horizontalHeader()->sectionSizeHint(0);
  grid_->setColumnWidth(0, std::max({logTextWidth_ + kLogCellPadding, header, grid_->viewport()->width()}));
}

void TModTransmitForm::ShowNewestRow() {
  grid_->scrollToBottom();
  // The first show lays the grid out after this event: scroll once more then.
  QTimer::singleShot(0, grid_, [grid = grid_] { grid->scrollToBottom(); });
}

// Both styles are application modal; workStyle_ records which one was set, so that showEvent can
// remove the title-bar buttons once the window is on screen.
void TModTransmitForm::ApplyWindowStyle(bool normal) {
  // Work mode: above every other window and no title-bar buttons, so the
  // window cannot be closed while work is going on.
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (normal) {
    flags |= Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
  } else {
    flags |= Qt::WindowStaysOnTopHint;
  }
  setWindowFlags(flags);
  setWindowModality(Qt::ApplicationModal);
  workStyle_ = !normal;
}

// The visibility of Zamknij and the window style follow modal, overriding what SetToolsMode just
// set. A modal run blocks in Exec until the user closes the window, with closing_ true so that
// closeEvent allows it. A non-modal run gets the work style and returns at once, leaving the
// session to report into the window.
void TModTransmitForm::ShowForWork(bool toolsMode, bool modal) {
  hide();
  SetToolsMode(toolsMode);
  bbClose_->setVisible(modal);
  ApplyWindowStyle(modal);
  if (modal) {
    closing_ = true;
    bbClose_->setDefault(true);
    Dialogs().Exec(*this);
    closing_ = false;
  } else {
    // Other windows take no input meanwhile: the window is application modal.
    show();
    raise();
    activateWindow();
  }
}

// Called for each log row; the first row of a sequence that did not show the window shows it in
// the work style.
void TModTransmitForm::ShowForWorkIfHidden() {
  if (isVisible()) return;
  ApplyWindowStyle(false);
  show();
  raise();
}

// After a run without errors the window stays hidden; after an error the log is shown modally,
// with Zamknij as default, until the user closes it.
void TModTransmitForm::Finish() {
  hide();
  if (!session_->ErrorFlag()) return;
  bbClose_->setVisible(true);
  // Enter and Space close the log the user has read.
  bbClose_->setDefault(true);
  ApplyWindowStyle(true);
  closing_ = true;
  Dialogs().Exec(*this);
  closing_ = false;
}

void TModTransmitForm::ShowLogPage() { pcCfg_->setCurrentWidget(tsStatus_); }

void TModTransmitForm::ClearVersion() { edVer_->clear(); }

void TModTransmitForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // While it works the window offers no title-bar button at all.
  if (workStyle_) OfferNoTitleBarButtons(*this);
  // A window that waits for "Zamknij" has it focused, so that Space presses
  // it as Enter does; otherwise the log has the focus, so that nothing
  // shows up selected.
  if (bbClose_->isVisibleTo(this)) {
    bbClose_->setFocus();
  } else {
    grid_->setFocus();
  }
  FitLogColumn();
  ShowNewestRow();
  // The error flag is cleared each time the window appears, so Finish sees only the errors
  // reported since then.
  session_->ClearErrorFlag();
  // Only a local link reads "all" events quickly enough to offer it.
  const bool local = session_->Library().IsLoaded() && session_->Library().Info().Kind == TARVEK_KIND_LOCAL;
  rgEvCount_->setEnabled(local);
  // On any other link "Wszystkie" cannot be chosen, and the choice is forced back to "Ostatnie".
  if (!local) rgEvCount_->SetItemIndex(1);
  edEvCount_->setMaximum(TransmissionProfile().MaxEvents);
}

// The event count is saved on every close, whichever way the close happens; a failed write is
// reported and the window still closes.
void TModTransmitForm::done(int result) {
  try {
    WriteEventsSetting(Settings(), edEvCount_->value());
  } catch (const std::exception& error) {
    ShowError(QString::fromUtf8(error.what()));
  }
  QDialog::done(result);
}

void TModTransmitForm::closeEvent(QCloseEvent* event) {
  // Without a modal run the window belongs to a sequence that is working;
  // in tools mode a command that is talking to the device has bbClose off,
  // and the title bar waits for it as well.
  if (!closing_ || (bbClose_->isVisible() && !bbClose_->isEnabled())) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void TModTransmitForm::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Only a loss of activation while the window is visible and not in a modal run matters here.
  if (event->type() != QEvent::ActivationChange || isActiveWindow() || !isVisible() || closing_) return;
  // While working, the window takes the activation back from other windows
  // of the program (a question box of ours is modal above it and keeps it).
  QTimer::singleShot(0, this, [this] {
    // Checked again after the deferral, because the window may have been hidden or a modal box
    // opened in the meantime.
    if (isVisible() && !closing_ && QApplication::activeModalWidget() == this) activateWindow();
  });
}

bool TModTransmitForm::eventFilter(QObject* watched, QEvent* event) {
  // The filter is installed on the whole application, so it sees every event of every object.
  if (watched == grid_->viewport() && event->type() == QEvent::Resize) FitLogColumn();
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Esc in any widget of this window requests an abort and is consumed, so QDialog does not also
    // treat it as a reject; Esc in other windows passes on.
    if (widget != nullptr && widget->window() == this) {
      session_->RequestAbort();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// ---- SessionHost ------------------------------------------------------------------

void TModTransmitForm::LogChanged(const std::string& row, bool newRow) {
  // A call with newRow false replaces the last row, so a progress line can be updated in place; an
  // empty log always gets a new row.
  const QString text = QString::fromStdString(row);
  // The widest width only grows, so the column does not shrink when a long row is later
  // overwritten with a shorter text.
  logTextWidth_ = std::max(logTextWidth_, grid_->fontMetrics().horizontalAdvance(text));
  if (newRow || logModel_->rowCount() == 0) {
    logModel_->appendRow(new QStandardItem(text));
  } else {
    logModel_->item(logModel_->rowCount() - 1)->setText(text);
  }
  FitLogColumn();
  grid_->scrollToBottom();
  ShowForWorkIfHidden();
  // Events are processed so that the row paints while the session is still blocking the caller.
  QApplication::processEvents();
}

void TModTransmitForm::ShowProgress(int counter, int total) {
  paProgress_->show();
  // A total of 0 or less gives a range of 0..1, and the value is clamped to it: counter 7 with
  // total 0 fills the bar and the label reads "7/0".
  progressBar_->setRange(0, total > 0 ? total : 1);
  progressBar_->setValue(std::min(counter, progressBar_->maximum()));
  QString packet = QStringLiteral("%1/%2").arg(counter).arg(total);
  // The last time-left text is kept and appended to each update until ShowTimeLeft replaces it.
  if (!timeLeft_.isEmpty()) packet += QStringLiteral(", ") + timeLeft_;
  laPacket_->setText(packet);
  repaint();
}

void TModTransmitForm::ShowTimeLeft(const std::string& text) { timeLeft_ = QString::fromStdString(text); }

void TModTransmitForm::HideProgress() { paProgress_->hide(); }

bool TModTransmitForm::ConfirmAbort() { return AskYes(QStringLiteral("Przerwać transmisję?")); }

void TModTransmitForm::ProcessEvents() { QApplication::processEvents(); }

void TModTransmitForm::ShowCallInInstruction(bool visible) { txSMS_->setVisible(visible); }

void TModTransmitForm::ShowProtocol(const std::string& caption) {
  edProtocol_->setText(QString::fromStdString(caption));
}

void TModTransmitForm::ShowDeviceVersion(const std::string& text) {
  edVer_->setText(QString::fromStdString(text));
}

WindowConnectionFields TModTransmitForm::ConnectionFields() const {
  WindowConnectionFields fields;
  fields.Port = edPort_->value();
  fields.RemoteIp = edRIP_->Text().toStdString();
  fields.Timeout = edTimeout_->value();
  fields.Tcp = rgProtocol_->ItemIndex() == 1;
  fields.Encrypt = cbUseTF_->isChecked();
  return fields;
}

// Override cursors stack in Qt, so each BeginBusy needs a matching EndBusy.
void TModTransmitForm::BeginBusy() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void TModTransmitForm::EndBusy() { QApplication::restoreOverrideCursor(); }

}  // namespace tarvek
