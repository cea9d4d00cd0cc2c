// The main window with the real protocol libraries in its protocols folder,
// the Port settings pointing at the local simulator, and helpers to open a
// connection, drive the transmission window and read its log.
#pragma once

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <filesystem>

#include "comm/access_code_backoff.h"
#include "comm/transmission_session.h"
#include "sim_process.h"
#include "ui/common/app_context.h"
#include "settings/ini_file.h"
#include "ui/transmit/mod_transmit_form.h"
#include "ui/transmit/transmit_window.h"
#include "window_fixture.h"

namespace tarvek::testing {

inline constexpr std::uint16_t kSerialProtocol = 0x20;
inline constexpr std::uint16_t kClientProtocol = 0x40;
inline constexpr std::uint16_t kCallInProtocol = 0x80;
inline constexpr unsigned kSimSerialPort = 7;

class TransmitTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    const std::filesystem::path protocols = folder_.path().toStdString() + "/Program/Protocols";
    for (const char* name : {"tarvek-serial.so", "tarvek-net-client.so", "tarvek-net-server.so"}) {
      std::filesystem::copy_file(std::string(TARVEK_PROTOCOLS_DIR) + "/" + name, protocols / name);
    }
    Settings().WriteString("Port", "RemoteIP", "127.0.0.1");
    Settings().WriteInteger("Port", "Timeout", 3);
    Settings().WriteInteger("Port", "Port", kSimSerialPort);
    AccessBackoff().Reset();
    AccessBackoff().SetSleeper([this](int ms) { slept_.push_back(ms); });
  }

  void TearDown() override {
    WindowTest::TearDown();
    AccessBackoff().SetSleeper({});
    AccessBackoff().Reset();
  }

  // The record an opener gives for a TCP connection to the simulator.
  static RConnectionParams ClientRecord(const test::SimProcess& sim) {
    RConnectionParams record{};
    SetRecordAddress(record, "127.0.0.1");
    record.RemotePort = static_cast<std::uint32_t>(sim.tcp_port());
    record.Flags = TARVEK_CONNFLAG_TCP | (3u << TARVEK_CONNFLAG_TIMEOUT_SHIFT);
    return record;
  }

  bool OpenClient(const test::SimProcess& sim, bool finish = false) {
    return OpenDeviceConnection(kClientProtocol, ClientRecord(sim), [this] { return code_; }, finish,
                                window_.get());
  }

  // The rows of the log grid, as the user sees them.
  static QStringList Rows(QDialog& form) {
    auto* grid = form.findChild<QTableView*>(QStringLiteral("RxDBGrid1"));
    QStringList rows;
    for (int r = 0; r < grid->model()->rowCount(); ++r) rows << grid->model()->index(r, 0).data().toString();
    return rows;
  }

  // The next modal run of the transmission window (Finish) records its log.
  void CaptureFinish(QStringList& rows) {
    dialogs_->dialogActions.push_back([&rows](QDialog& form) {
      rows = Rows(form);
      return int(QDialog::Accepted);
    });
  }

  // Opens tools mode through acComm, as the user does, and runs `body`
  // while the window is up.
  void InTools(const std::function<void(TModTransmitForm&)>& body) {
    dialogs_->dialogActions.push_back([&body](QDialog& dialog) {
      auto& form = static_cast<TModTransmitForm&>(dialog);
      form.show();
      QApplication::processEvents();
      body(form);
      form.hide();
      return int(QDialog::Accepted);
    });
    window_->UpdateActions();
    QAction* comm = window_->Action(QStringLiteral("acComm"));
    ASSERT_TRUE(comm->isEnabled());
    comm->trigger();
  }

  static void Click(QWidget& form, const char* name) {
    auto* button = form.findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }

  std::string code_ = "7C3A";
  std::vector<int> slept_;
};

}  // namespace tarvek::testing
