// Saves pictures of the transmission window (work mode during a sequence
// with its progress bar, and tools mode) as PNG files, for looking at the
// layout: transmit_screenshots <folder>. Talks to a kt512-sim it starts.
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QTimer>
#include <cstring>
#include <filesystem>

#include "comm/library_list.h"
#include "comm/operation_table.h"
#include "screenshot_setup.h"
#include "scripted_dialogs.h"
#include "sim_process.h"
#include "ui/common/app_context.h"
#include "settings/ini_file.h"
#include "ui/shell/tfdevice.h"
#include "ui/transmit/mod_transmit_form.h"
#include "ui/transmit/select_protocol_form.h"
#include "ui/transmit/transmit_window.h"

using namespace tarvek;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString folder = testing::PictureFolder(argc, argv);
  testing::ScreenshotProgramFolder programFolder({std::string(TARVEK_PROTOCOLS_DIR) + "/tarvek-net-client.so"});
  Settings().WriteString("Port", "RemoteIP", "127.0.0.1");
  Settings().WriteInteger("Port", "Timeout", 5);
  Settings().WriteInteger("Port", "Events", 100);
  testing::ScopedScriptedDialogs dialogs;

  test::SimProcess sim;
  TFDevice window;
  window.show();
  RConnectionParams record{};
  SetRecordAddress(record, "127.0.0.1");
  record.RemotePort = static_cast<std::uint32_t>(sim.tcp_port());
  record.Flags = TARVEK_CONNFLAG_TCP | (5u << TARVEK_CONNFLAG_TIMEOUT_SHIFT);
  if (!OpenDeviceConnection(0x40, record, [] { return std::string("7C3A"); }, false, &window)) return 1;
  TModTransmitForm& form = *TransmitWindow();
  TransmissionSession& session = form.Session();

  // Work mode: a few chunks of a programming run with the progress bar.
  int counter = 0;
  for (int chunk = 0; chunk < 40; ++chunk) {
    char address[8];
    std::snprintf(address, sizeof address, "%04X", chunk * 44);
    std::string data = address;
    for (int i = 0; i < 44; ++i) data += "00";
    session.RunOperation(kOpSet, "7C3A", data, -1, nullptr);
    session.AdvanceProgress(counter, 1, 129);
  }
  QApplication::processEvents();
  form.grab().save(folder + QStringLiteral("/transmit_work_mode.png"));

  // Tools mode, after reading the version, the clock and the event count.
  dialogs->dialogActions.push_back([&folder](QDialog& dialog) {
    dialog.show();
    QApplication::processEvents();
    for (const char* name : {"bbGetVer", "bbGetTime", "bbGetEventCnt"}) {
      dialog.findChild<QWidget*>(QString::fromLatin1(name))->metaObject()->invokeMethod(
          dialog.findChild<QWidget*>(QString::fromLatin1(name)), "click");
    }
    QApplication::processEvents();
    dialog.grab().save(folder + QStringLiteral("/transmit_tools_mode.png"));
    return int(QDialog::Accepted);
  });
  form.ShowForWork(true, true);
  CloseDeviceConnection();

  // Waiting for a transmitter to call in, with the SMS instruction; Esc and
  // Yes end the wait.
  std::filesystem::copy_file(std::string(TARVEK_PROTOCOLS_DIR) + "/tarvek-net-server.so",
                             programFolder.path().toStdString() + "/Program/Protocols/tarvek-net-server.so");
  LibraryList& libraries = ProtocolLibraries();
  RProtLibraryInfoEx server = libraries.front();
  server.Info.Protocol = 0x80;
  server.Info.Kind = TARVEK_KIND_NETWORK;
  server.Info.Flags = TARVEK_LIBFLAG_CALL_IN | TARVEK_LIBFLAG_TCP;
  const char* name = "GPRS - oczekiwanie na nadajnik";
  server.Info.Name[0] = static_cast<std::uint8_t>(std::strlen(name));
  std::memcpy(server.Info.Name + 1, name, std::strlen(name));
  server.FileName = "tarvek-net-server.so";
  libraries.push_back(server);
  RConnectionParams listen{};
  listen.LocalPort = static_cast<std::uint32_t>(test::free_tcp_port());
  listen.Flags = TARVEK_CONNFLAG_TCP;
  dialogs->answers.assign({Answer::Yes});
  dialogs->dialogActions.push_back([](QDialog&) { return int(QDialog::Accepted); });
  QTimer::singleShot(400, [&folder] {
    TModTransmitForm* waiting = TransmitWindow();
    waiting->grab().save(folder + QStringLiteral("/transmit_call_in_wait.png"));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(waiting, &esc);
  });
  OpenDeviceConnection(0x80, listen, [] { return std::string("7C3A"); }, false, &window);

  // The selection window with both network libraries offered.
  const auto choices = ProtocolChoices(ProtocolLibraries(), TARVEK_KIND_NETWORK, true);
  TSelectProtocolForm select(choices);
  select.show();
  select.Protocols()->setCurrentRow(1);
  QApplication::processEvents();
  select.grab().save(folder + QStringLiteral("/select_protocol.png"));
  select.hide();

  window.State().ClearModified();
  return 0;
}
