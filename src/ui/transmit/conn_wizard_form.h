// The connection wizard "Konfiguracja połączenia": access code, connection
// kind, library, serial port or network parameters, and a summary; it checks
// nothing and hands the collected values back to the connect command.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>

#include "comm/library_list.h"
#include "comm/protocol_contract.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;

namespace tarvek {

class IniFile;
class IpAddressEdit;
class RadioGroup;

class TConnWizardForm : public QDialog {
  Q_OBJECT
 public:
  enum Page { wpKod, wpProto, wpPort, wpTCPUDP, wpIPParams, wpFinish, kPageCount };

  // Builds the pages and runs FormCreate.
  TConnWizardForm(const LibraryList& libraries, IniFile& settings, QWidget* parent = nullptr);

  // FormCreate: the settings are read into the controls, the connection
  // kind is fixed when only one kind of library exists, and the wizard
  // stands on its first page again. Every run starts with it.
  void FormCreate();

  // The values the caller hands in before the window is shown.
  void Prepare(const QString& accessCode, std::uint16_t protocol, const RConnectionParams& record);
  // Network chosen and the first page passed at once.
  void StartWithNetwork();

  Page CurrentPage() const;
  bool IsPageEnabled(Page page) const { return pageEnabled_[page]; }
  // "S", "T" or "U": which network parameters the chosen library needs.
  QString LayoutLetter() const { return layout_; }

  // The results, read after OK.
  std::uint16_t ChosenProtocol() const;
  const RConnectionParams& Record() const { return record_; }
  QString AccessCode() const;

  // Next and Back skip disabled pages.
  void GoNext();
  void GoBack();

 private:
  QWidget* BuildPage(Page page, const QString& title, QWidget* body);
  QWidget* BuildKodPage();
  QWidget* BuildProtoPage();
  QWidget* BuildPortPage();
  QWidget* BuildTcpUdpPage();
  QWidget* BuildIpParamsPage();
  QWidget* BuildFinishPage();
  void ShowPage(Page page);
  void UpdateButtons();

  void wpKodNextButtonClick();
  void wpProtoNextButtonClick();
  void wpPortNextButtonClick();
  void edPortChange();
  void wpIPParamsPage();
  void wpIPParamsNextButtonClick();
  void wpFinishPage();

  void FillProtocols(std::uint16_t kind);
  void DecideTransport();
  const RProtLibraryInfo* SelectedLibrary() const;
  bool IsNetworkChosen() const;

  const LibraryList& libraries_;
  IniFile& settings_;
  std::uint16_t protocol_ = 0;
  RConnectionParams record_{};
  QString layout_;
  std::array<bool, kPageCount> pageEnabled_{};

  QStackedWidget* pages_ = nullptr;
  QLineEdit* edKodDostepu_ = nullptr;
  RadioGroup* rgProtType_ = nullptr;
  RadioGroup* rgProto_ = nullptr;
  QSpinBox* edPort_ = nullptr;
  QLabel* laPortDevice_ = nullptr;
  RadioGroup* rgIPProto_ = nullptr;
  QWidget* paTimeout_ = nullptr;
  QWidget* paLPort_ = nullptr;
  QWidget* paRIP_ = nullptr;
  QWidget* paRPort_ = nullptr;
  QSpinBox* edTimeout_ = nullptr;
  QSpinBox* edLPort_ = nullptr;
  IpAddressEdit* edRIP_ = nullptr;
  QSpinBox* edRPort_ = nullptr;
  QPlainTextEdit* meSummary_ = nullptr;
  QPushButton* bbBack_ = nullptr;
  QPushButton* bbNext_ = nullptr;
  QPushButton* bbFinish_ = nullptr;
  QPushButton* bbCancel_ = nullptr;
};

// Runs the wizard in `window` (the one created hidden at start-up), or in a
// window of its own when none is given. On OK the code, the protocol and
// the record take the collected values; on cancel they stay as they were.
// With no library at all the user is told so and the result is false.
bool RunConnectionWizard(QString& accessCode, std::uint16_t& protocol, RConnectionParams& record,
                         bool networkAtOnce, TConnWizardForm* window = nullptr,
                         QWidget* parent = nullptr);

}  // namespace tarvek
