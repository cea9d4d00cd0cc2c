// The transmission window: it exists as long as a connection, shows the log
// of every session with progress, takes Esc as the request to interrupt,
// and in tools mode offers the version, clock and event-count commands.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "comm/session_host.h"
#include "comm/transmission_session.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QCheckBox;

namespace tarvek {

class IpAddressEdit;
class RadioGroup;

class TModTransmitForm : public QDialog, public SessionHost {
  Q_OBJECT
 public:
  explicit TModTransmitForm(QWidget* parent = nullptr);
  ~TModTransmitForm() override;

  TransmissionSession& Session() { return *session_; }

  // Display modes. Work mode (tools off, not modal) keeps the window above
  // the others without title-bar buttons while the application takes no
  // other input; tools mode offers the commands; modal waits for bbClose.
  void ShowForWork(bool toolsMode, bool modal);
  void SetToolsMode(bool toolsMode);
  bool IsToolsMode() const { return toolsMode_; }
  // After a sequence: the window goes away, unless a failure left something
  // in the log for the user to read (then it waits for bbClose).
  void Finish();

  // Shows the time text in the clock fields; false (after the error box)
  // when it is no valid date and time.
  bool ShowDeviceTime(const std::string& timeText);
  void ShowLogPage();
  void ClearVersion();

  // The event reading of the events group, supplied by its owner.
  void SetEventReader(std::function<void(TModTransmitForm&)> reader) { eventReader_ = std::move(reader); }

  // SessionHost
  void LogChanged(const std::string& row, bool newRow) override;
  void ShowProgress(int counter, int total) override;
  void ShowTimeLeft(const std::string& text) override;
  void HideProgress() override;
  bool ConfirmAbort() override;
  void ProcessEvents() override;
  void ShowCallInInstruction(bool visible) override;
  void ShowProtocol(const std::string& caption) override;
  void ShowDeviceVersion(const std::string& text) override;
  WindowConnectionFields ConnectionFields() const override;
  void BeginBusy() override;
  void EndBusy() override;

  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildControls();
  QWidget* BuildStatusPage();
  QWidget* BuildLocalPage();
  QWidget* BuildNetPage();
  QGroupBox* BuildTimeGroup();
  QGroupBox* BuildEventsGroup();
  void ReadSettings();
  void ApplyMode();
  void ApplyWindowStyle(bool normal);
  // The log column as wide as its longest row, at least the grid's width.
  void FitLogColumn();
  void ShowNewestRow();
  void ConnectCommands();
  void ShowForWorkIfHidden();
  // The commands of tools mode.
  void GetVersion();
  void GetTime();
  void SynchronizeTime(bool clearAbort);
  void GetEventCount();
  void GetStatus();

  std::unique_ptr<TransmissionSession> session_;
  bool toolsMode_ = false;
  bool closing_ = false;  // a modal run is ending: closing is allowed
  bool workStyle_ = false;
  int logTextWidth_ = 0;  // of the longest log row  // above the others, without title-bar buttons
  std::function<void(TModTransmitForm&)> eventReader_;

  QWidget* paDevProto_ = nullptr;
  QLineEdit* edProtocol_ = nullptr;
  QGroupBox* gbVersion_ = nullptr;
  QLineEdit* edVer_ = nullptr;
  QPushButton* bbGetVer_ = nullptr;
  QGroupBox* gbGetStatus_ = nullptr;
  QPushButton* button1_ = nullptr;
  QGroupBox* gbTime_ = nullptr;
  QLineEdit* edCzas_ = nullptr;
  QPushButton* bbGetTime_ = nullptr;
  QPushButton* bbSynchronize_ = nullptr;
  QPushButton* bbSetTime_ = nullptr;
  QDateEdit* edDate_ = nullptr;
  QSpinBox* edHour_ = nullptr;
  QSpinBox* edMinute_ = nullptr;
  QSpinBox* edSecond_ = nullptr;
  QGroupBox* gbEvents_ = nullptr;
  QPushButton* bbGetEventCnt_ = nullptr;
  QLineEdit* edEventCnt_ = nullptr;
  QPushButton* bbGetEvents_ = nullptr;
  RadioGroup* rgEvCount_ = nullptr;
  QSpinBox* edEvCount_ = nullptr;
  QTabWidget* pcCfg_ = nullptr;
  QWidget* tsStatus_ = nullptr;
  QWidget* tsLocal_ = nullptr;
  QWidget* tsNet_ = nullptr;
  QLabel* txSMS_ = nullptr;
  QTableView* grid_ = nullptr;
  QStandardItemModel* logModel_ = nullptr;
  QSpinBox* edPort_ = nullptr;
  QGroupBox* gbRemoteHost1_ = nullptr;
  IpAddressEdit* edRIP_ = nullptr;
  QSpinBox* edTimeout_ = nullptr;
  QSpinBox* edRPort_ = nullptr;
  QSpinBox* edLPort_ = nullptr;
  RadioGroup* rgProtocol_ = nullptr;
  QCheckBox* cbUseTF_ = nullptr;
  QWidget* paProgress_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
  QLabel* laPacket_ = nullptr;
  QString timeLeft_;  // shown beside the packet count while a sequence runs
  QPushButton* bbClose_ = nullptr;
};

}  // namespace tarvek
