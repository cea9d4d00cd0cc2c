// What the main window does with the transmitter: connect (directly or with
// the wizard) and disconnect, program the configuration, read it back,
// change the access code, open the tools, and watch a local link.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "comm/protocol_contract.h"
#include "ui/workspace/start_action.h"

class QTimer;

namespace tarvek {

class TConnWizardForm;
class Workspace;
class ValueList;

class DeviceCommands : public QObject {
  Q_OBJECT
 public:
  // Ties itself to the window's transmission actions, its watchdog timer,
  // the access code button and the command-line start; creates the
  // connection wizard window, hidden.
  explicit DeviceCommands(Workspace& window);
  ~DeviceCommands() override;

  // The record the editor hands to a connection.
  RConnectionParams EditorRecord() const;

  bool Connect(std::uint16_t protocol, bool finish, std::optional<QString> overrideCode,
               const RConnectionParams& record);
  bool ConnectDirect(std::uint16_t kind);
  bool ConnectWithWizard(bool remoteStart);
  void Disconnect();

  void SendAll();  // acSendAll
  bool Send();
  void GetAll();  // acGetAll
  // `readBack`, when given, receives the configuration as read.
  bool Read(ValueList* readBack = nullptr);
  void ChangeAccessCode();  // bbChangeKodDostepu
  void CheckConnection();   // the watchdog's tick
  TConnWizardForm& Wizard() const { return *wizard_; }

  // "/GET" and "/RCONNECT".
  void StartFromCommandLine(StartAction action);

 private:
  // A local connection is open: the only kind that may change the code.
  bool LocalConnectionOpen();
  std::string CurrentAccessCode() const;
  // Tells the user about a value the transmitter would get changed and
  // shows its field; true when there is none.
  bool CheckEncodingKeepsValues(const ValueList& list);
  void ShowField(const QString& name);

  Workspace& window_;
  QTimer* timer_;
  // The wizard window, created hidden with the main window. Not a child of
  // it: the main window's fields are found by name among its children.
  std::unique_ptr<TConnWizardForm> wizard_;
  std::optional<QString> overrideCode_;
  bool useOverride_ = false;
};

}  // namespace tarvek
