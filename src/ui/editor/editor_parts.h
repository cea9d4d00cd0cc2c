// Inside of the configuration editor: the controls the page rules work on,
// shared by the files that build the pages and carry out their rules.
#pragma once

#include <QString>
#include <array>
#include <functional>

#include "ui/editor/config_editor.h"
#include "ui/editor/station_slots.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class QWidget;

namespace tarvek {

class EditorHost;
class IpAddressEdit;
class MarkerFrame;
class RadioGroup;

// Sizes of the `in` and `out` arrays of Impl.
inline constexpr int kInputCount = 8;
inline constexpr int kOutputCount = 4;

// One report: the alarm or return of a line, a power report, the test.
struct ReportControls {
  int id = 0;
  QCheckBox* box = nullptr;  // none for the test
  QLineEdit* code = nullptr;
  // The button and the phones line together form the report's phone field, the unit
  // RefreshPhoneField, EditPhoneField and ClearPhoneField are given.
  QToolButton* button = nullptr;
  QLineEdit* phones = nullptr;
};

struct InputRow {
  QLineEdit* opis = nullptr;
  QComboBox* typ = nullptr;
  QSpinBox* pob = nullptr;
  QSpinBox* wyz = nullptr;
  QComboBox* rr = nullptr;
  // Each input line carries two reports: one for its alarm and one for its return.
  ReportControls alarm;
  ReportControls ret;
};

struct OutputRow {
  QComboBox* kind = nullptr;
  QSpinBox* time = nullptr;
};

struct ApnRow {
  QLineEdit* nazwa = nullptr;
  QLineEdit* uzytkownik = nullptr;
  QLineEdit* haslo = nullptr;
  IpAddressEdit* remoteIp = nullptr;
  QSpinBox* remotePort = nullptr;
  QComboBox* proto = nullptr;
  QCheckBox* cipher = nullptr;
};

// kPowerReportCount stays last, so it equals the number of power reports and sizes the `power`
// array, which the other values index.
enum PowerReport { kZlyAku, kAkuOk, kBrak230, kPowrot230, kPowerReportCount };

// Holds every control the page builders create and the page rules read; the pointers stay null
// until the Build methods run. The ConfigEditor constructor calls all four Build methods before
// ConnectChangeNotifications, which compares against edKodDostepu and rgTrybKom and so needs them
// set.
struct ConfigEditor::Impl {
  // The owning editor, used as the context object of the change connections, so they end when it
  // is destroyed.
  ConfigEditor* self = nullptr;
  // Not owned; the EditorHost passed to the constructor has to outlive the editor.
  EditorHost* host = nullptr;
  QWidget* body = nullptr;
  QStackedWidget* pages = nullptr;
  // Indexed by static_cast<int>(PageId); the seven entries match the seven PageId values.
  std::array<QWidget*, 7> page{};

  // Navigation strip.
  QFrame* panel5 = nullptr;
  QLabel* txPanel = nullptr;
  QLabel* laTrybKomdesc = nullptr;
  // GoBack and GoForward move the page index by one through GoTo.
  QPushButton* bbBack = nullptr;
  QPushButton* bbForward = nullptr;

  // Device, mode, finish, description pages.
  QLabel* txDeviceName = nullptr;
  // Left out of the generic change notification, so its changes do not reach Changed that way.
  RadioGroup* rgTrybKom = nullptr;
  QLabel* laFinish = nullptr;
  std::array<QPushButton*, 3> finishButtons{};
  bool finishButtonsBound = false;
  QPlainTextEdit* edOpis = nullptr;

  // Parameters page.
  QLineEdit* edPIN = nullptr;
  QLabel* laPIN = nullptr;
  QLineEdit* edSMSCenter = nullptr;
  QCheckBox* cbRoaming = nullptr;
  // Also skipped by the change notification; reached from outside through AccessCodeEdit.
  QLineEdit* edKodDostepu = nullptr;
  QPushButton* bbChangeKodDostepu = nullptr;
  RadioGroup* rbAccessSrv = nullptr;
  RadioGroup* rbAccessCln = nullptr;
  QSpinBox* edUser1Port = nullptr;
  IpAddressEdit* edUser1IP = nullptr;
  IpAddressEdit* edUser2IP = nullptr;
  std::array<ApnRow, 2> apn{};
  QCheckBox* cbUzyjAPN2 = nullptr;
  QWidget* paAPN2 = nullptr;
  QSpinBox* edIntGPRS = nullptr;
  QSpinBox* edLocalPort = nullptr;
  QLineEdit* edCipherKey = nullptr;
  QLineEdit* edKonto = nullptr;
  QLabel* laKonto = nullptr;
  QWidget* paMSISDN = nullptr;
  QGroupBox* gbDownloading = nullptr;
  QWidget* paParams3 = nullptr;
  QGroupBox* gbRemoteHost = nullptr;
  MarkerFrame* shPIN = nullptr;
  MarkerFrame* shKonto = nullptr;
  std::array<MarkerFrame*, 2> shRemoteIP{};
  std::array<MarkerFrame*, 2> shNazwaAPN{};
  MarkerFrame* shLocalPort = nullptr;
  MarkerFrame* shUser1IP = nullptr;
  MarkerFrame* shape6 = nullptr;

  // Inputs/outputs page.
  std::array<InputRow, kInputCount> in{};
  // Indexed by PowerReport.
  std::array<ReportControls, kPowerReportCount> power{};
  QSpinBox* edOpRapZas = nullptr;
  QLabel* laSBNumV = nullptr;
  QSpinBox* edResetIlWyzw = nullptr;
  QSpinBox* edCzestSMS = nullptr;
  QSpinBox* edHBIlPow = nullptr;
  QSpinBox* edMaxSMS = nullptr;
  QCheckBox* cbBezZabezp = nullptr;
  std::array<OutputRow, kOutputCount> out{};
  QGroupBox* gbSBTestAkt = nullptr;
  QComboBox* cmRodzPow = nullptr;
  QComboBox* cmRodzPowGPRS = nullptr;
  QLabel* laRodzPowGPRS = nullptr;
  ReportControls test;
  QGroupBox* gbTestGPRS = nullptr;
  QSpinBox* edHBGodzGPRS = nullptr;
  QSpinBox* edHBMinGPRS = nullptr;
  QGroupBox* gbTest = nullptr;
  QSpinBox* edHBGodz = nullptr;
  QSpinBox* edHBMin = nullptr;
  QComboBox* cmDlugoscCLIP = nullptr;
  QCheckBox* cbTestOnRing = nullptr;
  QGroupBox* grGPRSHints = nullptr;
  QLabel* txKonto = nullptr;
  QLabel* txProto = nullptr;
  QLabel* txIP = nullptr;

  // The phone list entries behind WriteStations, LoadStations, Stations and ResetStations.
  StationSlots stations;

  // Building (one file per page).
  void BuildFrame();
  void BuildSimplePages();
  void BuildParamsPage();
  void BuildInputsPage();
  // Connects only the children present when it runs, so it has to follow every Build method; a
  // field created later reports no change.
  void ConnectChangeNotifications();

  // Page flow (navigation.cpp).
  bool PageControlChanging();
  // Runs after each page change the program makes, from the constructor and from SelectPage.
  void PageControlChange();
  void GoTo(int index);
  void BindFinishButtons();
  bool FailAt(bool condition, QWidget* control, const QString& message);

  // Parameters page rules (params_page.cpp).
  bool CheckParamsPage() const;
  void UpdateMarkers();
  void OnDownloadChange();
  void cbUzyjAPN2Click();

  // Mode (mode_rules.cpp).
  bool IsGprsMode() const;
  void rgTrybKomClick();

  // Inputs/outputs rules (inputs_rules.cpp).
  void FillReactionLists(bool all);
  void RefreshInputLine(int n);
  void RefreshPowerReport(ReportControls& r);
  void RefreshTests();
  void ApplyDefaultCode(QLineEdit* field);
  void RefreshAfterLoad();
  void EnableProtections();
  void cmWyMonoBiChange(int n);
  void ApplyBounds();
  void edWeWyzChange();
  void edHBGodzChange();
  void edHBGodzGPRSChange();
  void cbBezZabezpClick();
  bool CheckInputsPage();
  int ReactionCode(int n) const;

  // Phone fields (phone_fields.cpp).
  void RefreshPhoneField(ReportControls& r);
  void EditPhoneField(ReportControls& r, bool active);
  void ClearPhoneField(ReportControls& r);
  void SetSlotsActive(int id, bool active);
  void MarkStationChanged(int n);

  // Both forward to the host: Changed to NotifyChange with the sender, Updating to IsUpdating.
  void Changed(QObject* sender);
  bool Updating() const;
};

}  // namespace tarvek
