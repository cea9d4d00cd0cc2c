// Saves a picture of the event list after reading a few hundred events from
// a kt512-sim it starts (stations with phone numbers in its memory), for
// looking at the layout, and one with the list filtered and a bar of the
// timeline clicked: event_list_screenshot <folder> [events].
#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <QPushButton>
#include <QTableView>
#include <fstream>

#include "comm/operation_table.h"
#include "config/image_codec.h"
#include "screenshot_setup.h"
#include "scripted_dialogs.h"
#include "sim/core/factory_image.h"
#include "sim_process.h"
#include "ui/events/event_timeline_chart.h"
#include "ui/transmit/event_reading_command.h"
#include "ui/common/app_context.h"
#include "settings/ini_file.h"
#include "ui/shell/tfdevice.h"
#include "ui/transmit/mod_transmit_form.h"
#include "ui/transmit/transmit_window.h"

using namespace tarvek;

namespace {

// Factory memory with a number in every station.
std::string MemoryWithNumbers(const QString& folder) {
  // The buffer is zeroed and the factory bytes are copied over its start. The file written below
  // holds only as many bytes as the factory memory.
  const std::vector<std::uint8_t> factory = sim::factory_memory("7C3A");
  auto image = std::make_unique<ImageBuffer>();
  image->fill(0);
  std::copy(factory.begin(), factory.end(), image->begin());
  for (int n = 1; n <= 36; ++n) {
    const std::string name = "edStacja" + std::to_string(n);
    // Each station gets 60011 followed by 1000 + 7n, so n = 1 gives 600111007 and n = 36 gives
    // 600111252.
    EncodeParameter(*image, ValueList({name + "=60011" + std::to_string(1000 + n * 7)}), *FindParameterByName(name));
  }
  const std::string path = folder.toStdString() + "/memory.bin";
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(image->data()), static_cast<std::streamsize>(factory.size()));
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  // The offscreen platform is used unless the caller set one, so no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString folder = testing::PictureFolder(argc, argv);
  // The event count is taken from the second argument and defaults to 300. The same count goes to
  // the settings and to the simulator.
  const int events = argc > 2 ? std::atoi(argv[2]) : 300;
  testing::ScreenshotProgramFolder programFolder({std::string(TARVEK_PROTOCOLS_DIR) + "/tarvek-net-client.so"});
  Settings().WriteString("Port", "RemoteIP", "127.0.0.1");
  Settings().WriteInteger("Port", "Timeout", 5);
  Settings().WriteInteger("Port", "Events", events);
  testing::ScopedScriptedDialogs dialogs;
  SetEventListPause([](int) {});

  test::SimConfig config;
  config.memory_file = MemoryWithNumbers(programFolder.path());
  config.extra = {"--events", std::to_string(events)};
  test::SimProcess sim(config);
  TFDevice window;
  window.show();
  RConnectionParams record{};
  SetRecordAddress(record, "127.0.0.1");
  record.RemotePort = static_cast<std::uint32_t>(sim.tcp_port());
  record.Flags = TARVEK_CONNFLAG_TCP | (5u << TARVEK_CONNFLAG_TIMEOUT_SHIFT);
  // If no connection to the simulator can be opened, the program exits with 1.
  if (!OpenDeviceConnection(0x40, record, [] { return std::string("7C3A"); }, false, &window)) return 1;

  bool saved = false;
  // This action is for the event list dialog. The transmit form's action is pushed to the front
  // below, so it is taken first.
  dialogs->dialogActions.push_back([&](QDialog& list) {
    list.setWindowState(Qt::WindowNoState);
    list.resize(1200, 860);
    list.show();
    QApplication::processEvents();
    auto* grid = list.findChild<QTableView*>(QStringLiteral("dgEvents"));
    // Near the first event that names a station, so its number shows.
    int first = 0;
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
      if (grid->model()->index(r, 0).data().toString().endsWith(QLatin1Char(']'))) {
        first = r;
        break;
      }
    }
    // The view scrolls to ten rows above that event, so some rows show before it.
    grid->scrollTo(grid->model()->index(std::max(0, first - 10), 0), QAbstractItemView::PositionAtTop);
    QApplication::processEvents();
    saved = list.grab().save(folder + QStringLiteral("/event-list.png"));
    // The trips of lines only, the busiest bar clicked.
    auto* search = list.findChild<QLineEdit*>(QStringLiteral("edSzukaj"));
    QTest::mouseClick(search, Qt::LeftButton);
    QTest::keyClicks(search, QStringLiteral("pobudzenie"));
    auto* chart = list.findChild<EventTimelineChart*>(QStringLiteral("chZdarzenia"));
    int busiest = 0;
    // The bar with the largest drawn input count is chosen; on a tie the earlier bar is kept.
    for (int bar = 0; bar < chart->BarCount(); ++bar) {
      if (chart->DrawnCount(bar, EventKind::Inputs) > chart->DrawnCount(busiest, EventKind::Inputs)) busiest = bar;
    }
    QTest::mouseClick(chart->viewport(), Qt::LeftButton, {}, chart->SegmentCenter(busiest, EventKind::Inputs));
    QApplication::processEvents();
    // saved stays true only if both pictures were written.
    saved = list.grab().save(folder + QStringLiteral("/event-list-filtered.png")) && saved;
    return int(QDialog::Accepted);
  });
  dialogs->dialogActions.push_front([&](QDialog& dialog) {
    auto& form = static_cast<TModTransmitForm&>(dialog);
    form.show();
    QApplication::processEvents();
    // Half-way through the reading, with its progress.
    auto* bar = form.findChild<QProgressBar*>(QStringLiteral("ProgressBar"));
    // The picture is taken when the bar reaches half the event count. The connection is dropped
    // after the click so the handler cannot fire later.
    const auto halfWay = QObject::connect(bar, &QProgressBar::valueChanged, [&form, events, folder](int value) {
      if (value == events / 2) form.grab().save(folder + QStringLiteral("/transmission-reading.png"));
    });
    // The click returns after the reading, which is why the next picture shows the finished state.
    form.findChild<QPushButton*>(QStringLiteral("bbGetEvents"))->click();
    QObject::disconnect(halfWay);
    form.grab().save(folder + QStringLiteral("/transmission-after-reading.png"));
    return int(QDialog::Accepted);
  });
  TransmitWindow()->ShowForWork(true, true);
  CloseDeviceConnection();
  // The exit code depends only on the two event list pictures, not on the transmission ones.
  return saved ? 0 : 1;
}
