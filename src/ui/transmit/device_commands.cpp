/*
 * Connects the main window's connect, disconnect, send, read and access-code commands to the
 * transmitter and runs each of them as a sequence in the transmission window. A hidden wizard is
 * built once and reused for every wizard connection, and a timer checks local connections while no
 * sequence is running. Sending goes SendAll (firmware, encoding and save checks) then Send
 * (backup, chunk writes, verify, repeats). Reading goes GetAll then Read, and the result is
 * compared with the file that was open before. The code given to the transmitter comes from the
 * editor field unless the wizard or a successful code change has set an override.
 */
#include "ui/transmit/device_commands.h"

#include <QPointer>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <cstdlib>

#include "comm/config_transfer.h"
#include "comm/device_sequences.h"
#include "comm/encoding_check.h"
#include "comm/library_list.h"
#include "comm/operation_table.h"
#include "comm/time_left.h"
#include "config/builtin_values.h"
#include "config/value_list.h"
#include "text/cp1250.h"
#include "text/format_at.h"
#include "ui/editor/dev_code_form.h"
#include "ui/editor/widgets/radio_group.h"
#include "ui/common/app_context.h"
#include "ui/common/busy_cursor.h"
#include "ui/common/dialog_service.h"
#include "ui/common/editing_state.h"
#include "ui/common/message_boxes.h"
#include "ui/editor/config_editor.h"
#include "ui/workspace/workspace.h"
#include "ui/compare/compare_command.h"
#include "ui/transmit/send_safeguards.h"
#include "ui/transmit/conn_wizard_form.h"
#include "ui/transmit/mod_transmit_form.h"
#include "ui/transmit/select_protocol_form.h"
#include "ui/transmit/transmit_window.h"

namespace tarvek {

namespace {

// ChangeAccessCode asks for at most this many characters and cuts the answer to this length.
constexpr int kAccessCodeLength = 4;

// Looks up a child of the main window by object name; findChild gives null when no child has that
// name and type, so every caller checks for null.
template <typename T>
T* Field(Workspace& window, const char* name) {
  return window.Window().findChild<T*>(QString::fromLatin1(name));
}

// The transmission window in front for a sequence and, on every path out,
// the end of the sequence: the log waits when something failed, then the
// main window is back and the transmission window gone.
class WorkWindow {
 public:
  // Every way out of a sequence passes through the destructor, early returns and exceptions
  // included.
  WorkWindow(TModTransmitForm& form, Workspace& window) : form_(form), window_(window) {
    form_.ShowForWork(false, false);
  }
  // Finish runs first so the log can wait after a failure, and only then does the main window
  // return and the transmission window go.
  ~WorkWindow() {
    form_.Finish();
    window_.Window().show();
    form_.hide();
  }
  // Copying is forbidden so Finish runs only once per sequence.
  WorkWindow(const WorkWindow&) = delete;
  WorkWindow& operator=(const WorkWindow&) = delete;

 private:
  TModTransmitForm& form_;
  Workspace& window_;
};

}  // namespace

// The main window is the parent, so these commands live as long as it does; the wizard is built
// once and kept hidden for ConnectWithWizard.
DeviceCommands::DeviceCommands(Workspace& window)
    : QObject(&window.Window()),
      window_(window),
      timer_(window.ConnectionTimer()),
      wizard_(std::make_unique<TConnWizardForm>(ProtocolLibraries(), Settings())) {
  setObjectName(QStringLiteral("DeviceCommands"));
  wizard_->hide();
  // Connects the named main-window action's triggered signal to the given step.
  auto on = [this](const char* action, auto step) {
    connect(window_.Action(QString::fromLatin1(action)), &QAction::triggered, this, step);
  };
  on("acConnect", [this] { ConnectWithWizard(false); });
  on("acLocalConnect", [this] { ConnectDirect(TARVEK_KIND_LOCAL); });
  on("acNetConnect", [this] { ConnectDirect(TARVEK_KIND_NETWORK); });
  on("acDisconnect", [this] { Disconnect(); });
  on("acSendAll", [this] { SendAll(); });
  on("acGetAll", [this] { GetAll(); });
  connect(window_.Editor().ChangeAccessCodeButton(), &QPushButton::clicked, this,
          &DeviceCommands::ChangeAccessCode);
  connect(timer_, &QTimer::timeout, this, &DeviceCommands::CheckConnection);
  window_.SetStartConnection([this](StartAction action) { StartFromCommandLine(action); });
  // The compare window reads the transmitter as a read-back does, without loading it.
  SetCompareDeviceReader(window_, {[] { return tarvek::IsConnected(); }, [this](ValueList& list) {
                                     // Gives false when no transmission window exists; otherwise
                                     // the main window stays disabled and the transmission window
                                     // stays in front for the whole read.
                                     TModTransmitForm* form = TransmitWindow();
                                     if (form == nullptr) return false;
                                     SequenceGuard disabled(&window_.Window());
                                     WorkWindow work(*form, window_);
                                     const TTransmissionProfile& profile = TransmissionProfile();
                                     if (ReadImage(form->Session(), list, profile.ConfigFirst,
                                                   profile.ConfigLast)) {
                                       return true;
                                     }
                                     ShowError(QStringLiteral(
                                         "Nie wszystkie dane zostały poprawnie odczytane z centralki."));
                                     return false;
                                   }});
}

DeviceCommands::~DeviceCommands() = default;

// OpenDeviceConnection calls this through a lambda, so the code is read when it is needed; the
// override wins only while useOverride_ is set and a code is stored.
std::string DeviceCommands::CurrentAccessCode() const {
  if (useOverride_ && overrideCode_) return overrideCode_->toStdString();
  return window_.Editor().AccessCodeEdit()->text().toStdString();
}

// A missing field gives port 0 or an empty key, so the record is built even when the editor lacks
// those fields.
RConnectionParams DeviceCommands::EditorRecord() const {
  const auto* transmitterPort = Field<QSpinBox>(window_, "edLocalPort");
  const auto* computerPort = Field<QSpinBox>(window_, "edUser1Port");
  const auto* key = Field<QLineEdit>(window_, "edCipherKey");
  return BuildConnectionRecord(transmitterPort ? static_cast<std::uint32_t>(transmitterPort->value()) : 0,
                               computerPort ? static_cast<std::uint32_t>(computerPort->value()) : 0,
                               key ? key->text().toStdString() : std::string());
}

// ---- connecting ----------------------------------------------------------------

bool DeviceCommands::Connect(std::uint16_t protocol, bool finish, std::optional<QString> overrideCode,
                             const RConnectionParams& record) {
  // The flag is reset on every call; ConnectDirect passes no code, so the editor field is used
  // again while the stored override stays for later.
  useOverride_ = overrideCode.has_value();
  if (overrideCode) overrideCode_ = overrideCode;
  const bool ok = OpenDeviceConnection(
      protocol, record, [this] { return CurrentAccessCode(); }, finish, &window_.Window());
  if (ok) {
    // Options the transmitter would not offer with these fields hidden.
    if (auto* roaming = Field<QCheckBox>(window_, "cbRoaming"); roaming && roaming->isHidden()) {
      roaming->setChecked(false);
    }
    auto* msisdnPanel = Field<QWidget>(window_, "paMSISDN");
    if (auto* msisdn = Field<QCheckBox>(window_, "cbMSISDN");
        msisdn && msisdnPanel && msisdnPanel->isHidden()) {
      msisdn->setChecked(false);
    }
    // Only a local connection is watched by the timer.
    if (TransmitWindow()->Session().Library().Info().Kind == TARVEK_KIND_LOCAL) timer_->start();
  }
  // The connected state is set on failure too, so a failed attempt leaves the main window
  // unconnected.
  window_.SetConnected(ok);
  window_.UpdateActions();
  return ok;
}

// The inner scope ends the SequenceGuard before the main window is shown again; a cancelled
// protocol choice returns false without connecting.
bool DeviceCommands::ConnectDirect(std::uint16_t kind) {
  bool ok = false;
  {
    SequenceGuard disabled(&window_.Window());
    const auto protocol = SelectProtocol(ProtocolLibraries(), kind, window_.IsFinished());
    if (protocol) ok = Connect(*protocol, true, std::nullopt, EditorRecord());
  }
  window_.Window().show();
  window_.UpdateActions();
  return ok;
}

// A remote start takes the code from the factory value CACode, converted from CP1250; otherwise it
// takes the editor field. A cancelled wizard returns false without any attempt.
bool DeviceCommands::ConnectWithWizard(bool remoteStart) {
  RConnectionParams record = EditorRecord();
  QString code = remoteStart ? FromCp1250(FactoryValues().ReadText("CACode", {}))
                             : window_.Editor().AccessCodeEdit()->text();
  std::uint16_t protocol = 0;
  if (!RunConnectionWizard(code, protocol, record, remoteStart, wizard_.get(), &window_.Window())) return false;
  bool connected = false;
  {
    SequenceGuard disabled(&window_.Window());
    // Each attempt hands the wizard's code over as the override; the loop ends on success or when
    // the user declines a repeat.
    while (!(connected = Connect(protocol, true, code, record))) {
      if (!AskYes(QStringLiteral("Nawiązanie połączenia nie powiodło się.\nPowtórzyć próbę?"))) break;
    }
    if (connected && TransmitWindow() != nullptr) TransmitWindow()->Finish();
  }
  window_.Window().show();
  return connected;
}

// The timer stops before the connection closes so CheckConnection cannot run against a closed
// session.
void DeviceCommands::Disconnect() {
  timer_->stop();
  CloseDeviceConnection();
  window_.UpdateActions();
  window_.SetConnected(false);
}

// A read starts only after a local connection succeeds; a remote start needs a network library;
// any other action does nothing.
void DeviceCommands::StartFromCommandLine(StartAction action) {
  if (action == StartAction::ReadDevice) {
    if (ConnectDirect(TARVEK_KIND_LOCAL)) GetAll();
  } else if (action == StartAction::RemoteConnect && window_.HasNetworkLibrary()) {
    ConnectWithWizard(true);
  }
}

// The check runs only while the transmission window is hidden, so it never interrupts a sequence;
// the low byte of the result must be OK and the device id must be kDevice.Id, or the connection is
// closed. The inner scope ends the busy cursor before the timer restarts.
void DeviceCommands::CheckConnection() {
  {
    BusyCursor hourglass;
    timer_->stop();
    TModTransmitForm* form = TransmitWindow();
    if (window_.IsConnected() && form != nullptr && form->isHidden()) {
      std::uint32_t id = 0;
      char* version = nullptr;
      const int code = form->Session().Library().GetDeviceVersion(&id, &version) & 0xFF;
      std::free(version);
      if (code != TARVEK_RESULT_OK || id != kDevice.Id) {
        Disconnect();
        ShowError(QStringLiteral("Połączenie z urządzeniem zostało zerwane."));
      }
    }
  }
  // Restarted only while the main window counts as connected, so it stays stopped once Disconnect
  // has cleared that state.
  if (window_.IsConnected()) timer_->start();
}

// ---- programming ------------------------------------------------------------------

void DeviceCommands::ShowField(const QString& name) {
  // The first page, in the order listed, that contains the field is selected; a field on none of
  // them is still focused.
  QWidget* field = window_.Window().findChild<QWidget*>(name);
  if (field == nullptr) return;
  for (PageId page : {PageId::DevInfo, PageId::Mode, PageId::Params, PageId::We, PageId::Finish,
                      PageId::Info, PageId::Debug}) {
    QWidget* widget = window_.Editor().Page(page);
    if (widget != nullptr && widget->isAncestorOf(field)) {
      window_.Editor().SelectPage(page);
      break;
    }
  }
  field->setFocus();
}

// Gives true when no field would change through encoding; otherwise it shows why and jumps to the
// first such field.
bool DeviceCommands::CheckEncodingKeepsValues(const ValueList& list) {
  const auto change = FindEncodingChange(list);
  if (!change) return true;
  const QString name = QString::fromStdString(change->Name);
  ShowError(QString::fromStdString(EncodingChangeText(*change) + "\nPopraw to pole przed programowaniem."));
  ShowField(name);
  return false;
}

void DeviceCommands::SendAll() {
  try {
    TModTransmitForm* form = TransmitWindow();
    if (form == nullptr) return;
    auto* access = Field<RadioGroup>(window_, "rbAccessCln");
    // Remote APN access is turned off only after the user agrees; Cancel stops the whole send.
    if (FirmwareLacksPublicApnAccess(form->Session().FirmwareVersion()) && access != nullptr &&
        access->ItemIndex() > 0) {
      if (!Dialogs().WarnOkCancel(
              QStringLiteral("Ostrzeżenie"),
              QStringLiteral("Funkcjonalność dostępu zdalnego przez APN publiczny dla tej wersji "
                             "firmware nie jest dostępna i zostanie zdeaktywowana."))) {
        return;
      }
      // The finished flag is saved and restored because the radio group's change handler can alter
      // it.
      const bool finished = window_.IsFinished();
      access->SetItemIndex(0);  // its change handler runs with it
      window_.SetFinished(finished);
    }
    {
      // This list is only for the checks; Send stores the configuration again.
      ValueList list;
      if (!window_.StoreConfiguration(list)) return;
      if (!CheckEncodingKeepsValues(list)) return;
    }
    // With skipSave unset, cancelling the save dialog stops the send.
    if (!App().skipSave &&
        !window_.SaveConfigurationAs(QStringLiteral("Przed programowaniem nadajnika zapisz plik jako:"))) {
      return;
    }
    // The main window stays disabled during Send; its result is not used, and the actions are
    // updated whether it succeeds, fails or throws.
    SequenceGuard disabled(&window_.Window());
    Send();
  } catch (const std::exception& failure) {
    ShowUnhandledError(QString::fromUtf8(failure.what()));
  }
  window_.UpdateActions();
}

bool DeviceCommands::Send() {
  if (!window_.Editor().RunFocusedExitCheck()) return false;
  if (!tarvek::IsConnected()) return false;
  if (!window_.IsFinished()) {
    ShowError(QStringLiteral("Konfiguracja nie została przeprowadzona do końca.\n"
                             "Zaprogramowanie urządzenia nie jest w tej chwili możliwe."));
    return false;
  }
  // The ScopeExit restarts the timer on every return, but only if it was running before and the
  // connection still exists.
  const bool watching = timer_->isActive();
  timer_->stop();
  ScopeExit restartWatchdog([this, watching] {
    if (watching && tarvek::IsConnected()) timer_->start();
  });
  ValueList list;
  if (!window_.StoreConfiguration(list)) return false;
  TModTransmitForm& form = *TransmitWindow();
  TransmissionSession& session = form.Session();
  // A write the transmitter did not keep is shown once the sequence is over.
  std::optional<ValueList> unverified;
  // ScopeExits run in reverse order: reportOutcome, then WorkWindow, then this one, so the compare
  // window opens after the main window is back and before the timer restarts.
  ScopeExit showDifferences([&] {
    if (unverified) {
      OpenCompareWindow(window_, list, QStringLiteral("Wysłane"), *unverified, QStringLiteral("Urządzenie"));
    }
  });
  const auto started = std::chrono::steady_clock::now();
  WorkWindow work(form, window_);
  // The window goes away after a Send that went well: how it ended (the
  // verify, or the failure) stays in the main window's status bar.
  ScopeExit reportOutcome([this, &session] {
    const std::vector<std::string>& log = session.Log();
    if (!log.empty()) {
      // How it ended, and how long it took when it ended well.
      std::string outcome = log.back();
      // When the log ends with a total-time line, the line before it is joined to it with a space,
      // so a verify line and the time show together.
      if (log.size() >= 2 && outcome.starts_with(kTotalTimePrefix)) outcome = log[log.size() - 2] + " " + outcome;
      window_.ShowStatusText(QStringLiteral("Wysyłanie danych: ") + QString::fromStdString(outcome));
    }
  });
  const TTransmissionProfile& profile = TransmissionProfile();
  const SendSafeguards safeguards = ReadSendSafeguards();
  std::string deviceImage;
  // If the backup fails the user chooses whether to go on; Yes continues without a device image.
  if (safeguards.backup && !BackupBeforeSend(session, nullptr, &deviceImage) &&
      !AskYes(QString::fromUtf8(kNoBackupQuestion))) {
    return false;
  }
  // Only the chunks that differ from what the backup just read, unless told
  // otherwise; without a backup, all of them.
  const std::vector<int> all = ChunkStarts(profile.ConfigFirst, profile.ConfigLast, profile.ChunkSize);
  const std::vector<int> chunks = ChunksToSend(list, deviceImage, safeguards.changedOnly);
  // Logs the seconds since the start, measured from before the transmission window appeared, and
  // reports success.
  const auto succeeded = [&session, started] {
    session.AddLogLine(TotalTimeText(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()),
                       true);
    return true;
  };
  // next is handed to SendChunks by reference and is set back to 0 only after a failed verify, so
  // a repeat after a failed write begins wherever SendChunks left it.
  std::size_t next = 0;
  bool firstAttempt = true;
  for (;;) {
    const bool ok = SendChunks(session, list, firstAttempt, profile.ConfigLast, chunks, next, LocalNow());
    firstAttempt = false;
    if (ok) LogWrittenChunks(session, chunks.size(), all.size());
    // With no chunks to write there is nothing to check, so verifying is skipped.
    if (ok && (!safeguards.verify || chunks.empty())) return succeeded();
    if (ok) {
      // verifyAll reads back the whole configuration; otherwise only the chunks just written are
      // checked.
      VerifyResult verified = safeguards.verifyAll ? VerifyAfterSend(session, list)
                                                   : VerifyWrittenChunks(session, list, chunks);
      if (verified.outcome == VerifyOutcome::Verified) return succeeded();
      // A repeat writes those chunks again.
      next = 0;
      if (AskYes(VerifyFailureQuestion(verified))) continue;
      // Only a Differs result whose repeat the user declined keeps the read-back, which
      // showDifferences then opens beside the sent list.
      if (verified.outcome == VerifyOutcome::Differs) unverified = std::move(verified.readBack);
      return false;
    }
    if (!AskYes(QStringLiteral("Nie wszystkie dane zostały poprawnie przesłane do centralki.\n"
                               "Powtórzyć transmisję?"))) {
      return false;
    }
  }
}

// ---- reading back ----------------------------------------------------------------

void DeviceCommands::GetAll() {
  // Unsaved edits need the user's consent to be discarded; the name of the open file is kept so
  // the read-back can be compared with it afterwards.
  if (window_.IsModified() && !ConfirmDiscard()) return;
  const QString lastFile = window_.CurrentFile();
  ValueList readBack;
  window_.UpdateCaption(false);
  bool ok = false;
  {
    SequenceGuard disabled(&window_.Window());
    try {
      ok = Read(&readBack);
    } catch (const std::exception& failure) {
      ShowUnhandledError(QString::fromUtf8(failure.what()));
    }
    if (ok) {
      // A successful read clears the file name, because the editor now holds the device's data
      // rather than that file.
      window_.SetCurrentFile(QString());
      window_.Editor().UpdateMarkers();
    }
  }
  window_.UpdateCaption(true);
  window_.UpdateActions();
  // The comparison runs only after a successful read and only when a file was open before.
  if (ok && !lastFile.isEmpty()) CompareWithFileIfDifferent(window_, lastFile, readBack);
}

bool DeviceCommands::Read(ValueList* readBack) {
  if (!tarvek::IsConnected()) return false;
  TModTransmitForm& form = *TransmitWindow();
  ValueList list;
  bool ok = false;
  {
    WorkWindow work(form, window_);
    const TTransmissionProfile& profile = TransmissionProfile();
    ok = ReadImage(form.Session(), list, profile.ConfigFirst, profile.ConfigLast);
    if (!ok) ShowError(QStringLiteral("Nie wszystkie dane zostały poprawnie odczytane z centralki."));
    form.show();
  }
  // The copy is taken before LoadConfiguration receives the list through a pointer.
  if (ok && readBack) *readBack = list;
  if (ok) ok = window_.LoadConfiguration(&list, true);
  // The modified mark is cleared whether or not the read and load succeeded.
  window_.State().ClearModified();
  return ok;
}

// ---- access code -------------------------------------------------------------------

void DeviceCommands::ChangeAccessCode() {
  // Only a local connection allows the code to be changed.
  if (!LocalConnectionOpen()) {
    ShowWarning(QStringLiteral("Zmiana kodu dostępu jest możliwa tylko przy aktywnym połączeniu lokalnym."));
    return;
  }
  // The connection check must not close the connection (and delete the
  // transmission window) while the user answers the questions.
  const bool watching = timer_->isActive();
  timer_->stop();
  ScopeExit watchAgain([this, watching] {
    if (watching && tarvek::IsConnected()) timer_->start();
  });
  QString code;
  if (!ReadAccessCode(QStringLiteral("Zmiana kodu dostępu"), code, kAccessCodeLength, QString(),
                      &window_.Window())) {
    return;
  }
  // The new code must convert exactly to CP1250, or it is rejected before any question about the
  // change.
  code = code.left(kAccessCodeLength);
  if (!ToCp1250Exact(code)) {
    ShowError(QStringLiteral("Nowego kodu nie da się zapisać w nadajniku: zawiera znak spoza polskiego "
                             "zestawu znaków Windows. Kod nie został zmieniony."));
    return;
  }
  if (!AskYes(QStringLiteral("Zmienić kod dostępu?"))) return;
  // The link may have gone while the dialogs were open.
  QPointer<TModTransmitForm> form = LocalConnectionOpen() ? TransmitWindow() : nullptr;
  if (form.isNull()) {
    ShowError(QStringLiteral("Połączenie z urządzeniem zostało zerwane."));
    return;
  }
  bool ok = false;
  {
    SequenceGuard disabled(&window_.Window());
    form->ShowForWork(false, false);
    ScopeExit hide([form] {
      if (!form.isNull()) form->hide();
    });
    ok = WriteAccessCode(form->Session(), code.toStdString());
    if (ok) {
      {
        // The field follows the transmitter; that is no edit of the user's.
        UpdateGuard loading(window_.State());
        window_.Editor().AccessCodeEdit()->setText(code);
      }
      // From here CurrentAccessCode gives the new code until the next Connect resets useOverride_.
      overrideCode_ = code;
      useOverride_ = true;
      // The open file's stored code is updated only when a file is open.
      if (!window_.CurrentFile().isEmpty()) window_.UpdateFileAccessCode(code);
    } else {
      ShowError(QStringLiteral("Podczas zmiany kodu wystąpił błąd"));
    }
  }
}

// True only when connected, a transmission window exists and its library is of the local kind.
bool DeviceCommands::LocalConnectionOpen() {
  TModTransmitForm* form = TransmitWindow();
  return tarvek::IsConnected() && form != nullptr &&
         form->Session().Library().Info().Kind == TARVEK_KIND_LOCAL;
}

}  // namespace tarvek
