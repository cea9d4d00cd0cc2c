// Times a Send from the main window over the serial line throttled to a baud
// rate (default 19200): the whole image with backup and verify off, each
// alone and both on, as ratios to the Send alone; then backup + changed
// chunks + verify of what was written over a transmitter that differs in
// one parameter, in one phone entry, in everything and in nothing, as ratios
// to one full read of the memory.
//   tarvek_send_safeguards_bench [--baud B] [--repeat N]
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "baud_repeat_args.h"
#include "comm/config_transfer.h"
#include "comm/operation_table.h"
#include "config/value_list.h"
#include "realistic_configuration.h"
#include "scripted_dialogs.h"
#include "sim_process.h"
#include "ui/common/app_context.h"
#include "settings/ini_file.h"
#include "ui/shell/tfdevice.h"
#include "ui/transmit/mod_transmit_form.h"
#include "ui/transmit/transmit_window.h"

using namespace tarvek;

namespace {

// This port number appears three times: as the suffix of TARVEK_SERIAL_DEVICE_, in the Port
// setting and as the record's RemotePort, so all three name the same pseudo-terminal.
constexpr unsigned kPort = 7;
constexpr std::uint16_t kSerialProtocol = 0x20;

// One row of the first table: the name printed and the two settings written before its Sends.
struct Mode {
  const char* name;
  bool backup;
  bool verify;
};

}  // namespace

int main(int argc, char** argv) {
  // The defaults are 19200 baud and one repeat. Arguments the parser rejects give no value, and
  // the bench exits with 2.
  const auto args = bench::ParseBaudRepeat(argc, argv, "tarvek_send_safeguards_bench", {19200, 1});
  if (!args) return 2;
  const unsigned baud = args->baud;
  const int repeat = args->repeat;
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  QTemporaryDir folder;
  // The application context is rooted in the temporary folder. Dane and Program/Protocols are made
  // first, and the serial library is copied into Program/Protocols.
  QDir(folder.path()).mkpath(QStringLiteral("Dane"));
  QDir(folder.path()).mkpath(QStringLiteral("Program/Protocols"));
  std::filesystem::copy_file(std::string(TARVEK_PROTOCOLS_DIR) + "/tarvek-serial.so",
                             folder.path().toStdString() + "/Program/Protocols/tarvek-serial.so");
  InitAppContext(folder.path(), true);
  // From here on every dialog is scripted. A question or message recorded during a timed Send
  // makes the bench exit with 1.
  testing::ScopedScriptedDialogs dialogs;
  const std::string link = folder.path().toStdString() + "/ttyKT";
  setenv(("TARVEK_SERIAL_DEVICE_" + std::to_string(kPort)).c_str(), link.c_str(), 1);
  Settings().WriteInteger("Port", "Port", kPort);

  test::SimConfig config;
  config.tcp = false;
  config.pty_link = link;
  config.verbose = false;
  config.extra = {"--baud", std::to_string(baud)};
  // The simulator answers only on the pseudo-terminal, throttled to the chosen baud rate.
  test::SimProcess sim(config);

  TFDevice window;
  window.show();
  window.SetFinished(true);
  RConnectionParams record{};
  record.RemotePort = kPort;
  if (!OpenDeviceConnection(kSerialProtocol, record, [] { return std::string("7C3A"); }, false, &window)) {
    std::cerr << "tarvek_send_safeguards_bench: no connection to the simulator\n";
    return 1;
  }
  // The window is marked connected and its actions are refreshed before acSendAll is triggered.
  window.SetConnected(true);
  window.UpdateActions();

  // The first mode must stay "Send alone". Its best time becomes alone, the divisor of every ratio
  // in this table.
  const Mode modes[] = {{"Send alone", false, false},
                        {"backup + Send", true, false},
                        {"Send + verify", false, true},
                        {"backup + Send + verify", true, true}};
  std::printf("serial line at %u baud, best of %d\n%-24s %10s %8s\n", baud, repeat, "sequence", "s",
              "ratio");
  double alone = 0;
  // Whole images here, as every Send wrote them before changed chunks only.
  Settings().WriteInteger("Application", "SendChangedOnly", 0);
  for (const Mode& mode : modes) {
    Settings().WriteInteger("Application", "BackupBeforeSend", mode.backup ? 1 : 0);
    Settings().WriteInteger("Application", "VerifyAfterSend", mode.verify ? 1 : 0);
    double best = 0;
    // Best of repeat: the first run sets best, and later runs can only lower it.
    for (int r = 0; r < repeat; ++r) {
      dialogs->questions.clear();
      const auto start = std::chrono::steady_clock::now();
      window.Action(QStringLiteral("acSendAll"))->trigger();
      const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (!dialogs->questions.isEmpty() || !dialogs->messages.empty()) {
        std::cerr << "tarvek_send_safeguards_bench: the Send did not go through cleanly\n";
        return 1;
      }
      if (r == 0 || s < best) best = s;
    }
    if (alone == 0) alone = best;
    std::printf("%-24s %10.3f %8.2f\n", mode.name, best, best / alone);
  }

  // One full read of the memory, the yardstick of the changed-chunks rows.
  double read = 0;
  // Reads the whole config range straight through the open session, with no window involved. Its
  // best time divides every changed-chunks row below.
  for (int r = 0; r < repeat; ++r) {
    const TTransmissionProfile& profile = TransmissionProfile();
    std::string image;
    const auto start = std::chrono::steady_clock::now();
    if (!ReadImageText(TransmitWindow()->Session(), profile.ConfigFirst, profile.ConfigLast, image)) {
      std::cerr << "tarvek_send_safeguards_bench: the read failed\n";
      return 1;
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (r == 0 || s < read) read = s;
  }
  std::printf("\n%-40s %10.3f %8.2f\n", "one full read", read, 1.0);

  // The editor's configuration, and what the transmitter holds before each
  // timed Send of it.
  ValueList wanted;
  // wanted is what the editor holds. Each variant below is what the transmitter holds before the
  // timed Send: one setting changed, phone entry 1 changed, a different realistic configuration,
  // or wanted itself.
  window.StoreConfiguration(wanted);
  ValueList oneParameter = wanted;
  oneParameter.SetValue("edKonto", "9876");
  ValueList onePhone = wanted;
  onePhone.SetValue("cmSBOpis1", "64");
  onePhone.SetValue("edStacja1", "+48601234567");
  const ValueList everything = test::RealisticConfiguration(2, test::OperatingMode::Gprs);
  struct Difference {
    const char* name;
    const ValueList* held;
  };
  const Difference differences[] = {{"backup + changed + verify, one parameter", &oneParameter},
                                    {"backup + changed + verify, one phone", &onePhone},
                                    {"backup + changed + verify, everything", &everything},
                                    {"backup + changed + verify, nothing", &wanted}};
  for (const Difference& d : differences) {
    double best = 0;
    for (int r = 0; r < repeat; ++r) {
      // Untimed: the transmitter is made to hold the other configuration.
      Settings().WriteInteger("Application", "BackupBeforeSend", 0);
      Settings().WriteInteger("Application", "VerifyAfterSend", 0);
      Settings().WriteInteger("Application", "SendChangedOnly", 0);
      // The held configuration is sent whole with the safeguards off, then the editor gets wanted
      // back. The transmitter then differs from the editor by just the named difference.
      window.LoadConfiguration(d.held);
      window.SetFinished(true);
      window.Action(QStringLiteral("acSendAll"))->trigger();
      window.LoadConfiguration(&wanted);
      window.SetFinished(true);
      // Backup, verify and changed-only are switched on only now, so they apply to the timed Send
      // alone.
      Settings().WriteInteger("Application", "BackupBeforeSend", 1);
      Settings().WriteInteger("Application", "VerifyAfterSend", 1);
      Settings().WriteInteger("Application", "SendChangedOnly", 1);
      // Clearing both lists drops anything the untimed Send raised, so the check below sees only
      // the timed Send.
      dialogs->questions.clear();
      dialogs->messages.clear();
      const auto start = std::chrono::steady_clock::now();
      window.Action(QStringLiteral("acSendAll"))->trigger();
      const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (!dialogs->questions.isEmpty() || !dialogs->messages.empty()) {
        std::cerr << "tarvek_send_safeguards_bench: the Send of changed chunks did not go through cleanly\n";
        return 1;
      }
      if (r == 0 || s < best) best = s;
    }
    // These ratios are to the best full read, not to "Send alone".
    std::printf("%-40s %10.3f %8.2f\n", d.name, best, best / read);
  }
  CloseDeviceConnection();
  return 0;
}
