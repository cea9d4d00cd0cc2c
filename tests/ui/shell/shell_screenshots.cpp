// Pictures of the program as the window system shows it (run under a display
// with a window manager, at any QT_SCALE_FACTOR): the start-up with a
// password and a wrong one, the main window on each page, an error box, the
// connection wizard's pages, a Send that ends verified, the transmission
// window in tools mode and after a failed read-back, the print preview and
// the access-code dialog: shell_screenshots <folder>.
// Talks to kt512-sim instances it starts.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>

#include "config/builtin_values.h"
#include "config/config_file.h"
#include "config/configuration_header.h"
#include "config/value_list.h"
#include "screenshot_setup.h"
#include "settings/ini_file.h"
#include "sim_process.h"
#include "ui/editor/config_editor.h"
#include "ui/editor/dev_code_form.h"
#include "ui/common/app_context.h"
#include "ui/shell/application_setup.h"
#include "ui/common/message_boxes.h"
#include "ui/shell/startup.h"
#include "ui/shell/tfdevice.h"
#include "ui/transmit/mod_transmit_form.h"
#include "ui/transmit/transmit_window.h"

using namespace tarvek;

namespace {

QString g_folder;

void Settle() {
  for (int i = 0; i < 20; ++i) {
    QApplication::processEvents();
    QTest::qWait(25);
  }
}

// The whole screen, so that the window manager's title bars are in it.
void SaveScreen(const QString& name) {
  Settle();
  QGuiApplication::primaryScreen()->grabWindow(0).save(g_folder + u'/' + name + QStringLiteral(".png"));
}

// Keys go where the focus is, as from the keyboard.
void TypeAtFocus(const QString& text) {
  for (QChar c : text) {
    if (QWidget* focus = QApplication::focusWidget()) QTest::keyClick(focus, c.toLatin1());
  }
}

void Press(Qt::Key key) {
  if (QWidget* focus = QApplication::focusWidget()) QTest::keyClick(focus, key);
  QApplication::processEvents();
}

// A key for a window that may not have been made active yet: to the field
// that has its focus.
void PressIn(QWidget& window, Qt::Key key) {
  QWidget* focus = window.focusWidget();
  QTest::keyClick(focus != nullptr ? focus : &window, key);
  QApplication::processEvents();
}

void Click(QWidget& window, const char* button) {
  if (auto* b = window.findChild<QPushButton*>(QString::fromLatin1(button))) QTest::mouseClick(b, Qt::LeftButton);
}

// The modal windows the walk meets, answered in order: each is pictured
// once it has settled, then answered as a person would.
class ModalSteps {
 public:
  struct Step {
    QString picture;
    std::function<void(QWidget&)> answer;
  };

  ModalSteps() {
    timer_.setInterval(100);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start();
  }
  void Add(const QString& picture, std::function<void(QWidget&)> answer) {
    steps_.push_back({picture, std::move(answer)});
  }
  bool Done() const { return steps_.empty(); }

 private:
  void Tick() {
    if (busy_ || steps_.empty()) return;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) {
      handled_ = nullptr;
      return;
    }
    if (modal == handled_.data() || IsWorking(*modal)) return;
    busy_ = true;
    Step step = std::move(steps_.front());
    steps_.pop_front();
    handled_ = modal;
    modal->activateWindow();
    SaveScreen(step.picture);
    busy_ = false;
    // Answered from a timer of its own: an answer that brings up another
    // modal window waits in that window's loop, where this one still ticks.
    QTimer::singleShot(0, [answer = std::move(step.answer), target = QPointer<QWidget>(modal)] {
      if (target) answer(*target);
    });
  }

  // The transmission window while it works is modal too, but waits for
  // nobody: it has no "Zamknij".
  static bool IsWorking(QWidget& modal) {
    auto* close = modal.findChild<QPushButton*>(QStringLiteral("bbClose"));
    return qobject_cast<TModTransmitForm*>(&modal) != nullptr && (close == nullptr || !close->isVisible());
  }

  QTimer timer_;
  std::deque<Step> steps_;
  QPointer<QWidget> handled_;
  bool busy_ = false;
};

void CloseBox(QWidget& box) { box.close(); }

RConnectionParams ClientRecord(const test::SimProcess& sim) {
  RConnectionParams record{};
  SetRecordAddress(record, "127.0.0.1");
  record.RemotePort = static_cast<std::uint32_t>(sim.tcp_port());
  record.Flags = TARVEK_CONNFLAG_TCP | (5u << TARVEK_CONNFLAG_TIMEOUT_SHIFT);
  return record;
}

bool ConnectTo(TFDevice& window, const test::SimProcess& sim) {
  const bool ok =
      OpenDeviceConnection(0x40, ClientRecord(sim), [] { return std::string("7C3A"); }, false, &window);
  window.SetConnected(ok);
  window.UpdateActions();
  return ok;
}

QString WriteExampleFile(const QString& programFolder) {
  const QString file = programFolder + QStringLiteral("/Dane/dom.TVK");
  ValueList list({"Valid=1", "Application=Tarvek2009", "CfgVersion=1", "Device=45", "edPIN=1234",
                  "edRemoteIP1=3232235786", "edNazwaAPN1=internet", "edKonto=5678",
                  "edWeOpis1=Drzwi wej\x9C" "ciowe", "cmWeRR1=1", "cbAlarm1=1", "CACode=7C3A"});
  // Complete, as the program writes it: factory values for the rest.
  for (const std::string& missing : MissingStoredLines(list)) {
    const bool coded = missing.rfind("cb", 0) == 0 || missing.rfind("cm", 0) == 0;
    list.AddText(missing, FactoryValues().ReadText(missing, coded ? "0" : ""));
  }
  WriteConfigurationFile(file.toStdString(), list, {});
  return file;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  PrepareApplication(app);
  g_folder = testing::PictureFolder(argc, argv);
  testing::ScreenshotProgramFolder programFolder({std::string(TARVEK_PROTOCOLS_DIR) + "/tarvek-net-client.so"});
  QDir(programFolder.path()).mkpath(QStringLiteral("Dane"));
  const QString file = WriteExampleFile(programFolder.path());
  Settings().WriteString("Port", "RemoteIP", "127.0.0.1");
  Settings().WriteInteger("Port", "Timeout", 5);
  ModalSteps steps;

  // Start-up with a password ("abc"): the password window, a wrong one with
  // its error box, then the right one.
  Settings().WriteString("Users", "Signature", "415806301");
  steps.Add(QStringLiteral("startup_password"), [](QWidget&) {
    TypeAtFocus(QStringLiteral("abd"));
    Press(Qt::Key_Return);
  });
  steps.Add(QStringLiteral("startup_wrong_password"), CloseBox);
  steps.Add(QStringLiteral("startup_password_again"), [](QWidget&) {
    if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget())) field->clear();
    TypeAtFocus(QStringLiteral("abc"));
    Press(Qt::Key_Return);
  });
  std::unique_ptr<TFDevice> started = StartEditing({file});
  if (!started) return 1;
  TFDevice& window = *started;
  Settings().WriteString("Users", "Signature", "0");
  window.activateWindow();
  Settle();
  window.State().ClearModified();
  SaveScreen(QStringLiteral("main_window_file_open"));

  // Every page of the editor.
  const std::pair<PageId, const char*> pages[] = {{PageId::Mode, "page_mode"},
                                                  {PageId::Params, "page_params"},
                                                  {PageId::We, "page_inputs_outputs"},
                                                  {PageId::Finish, "page_finish"},
                                                  {PageId::DevInfo, "page_device_info"}};
  for (const auto& [page, name] : pages) {
    window.Editor().SelectPage(page);
    SaveScreen(QString::fromLatin1(name));
  }

  // An error box over the window, as the system shows it.
  steps.Add(QStringLiteral("error_box"), CloseBox);
  ShowError(QStringLiteral("Nie znaleziono biblioteki protokołu komunikacji zdalnej!"));

  // The parameters page, walked with Tab from the PIN, typing on the way.
  window.Editor().SelectPage(PageId::Params);
  window.activateWindow();
  QApplication::setActiveWindow(&window);
  Settle();
  QWidget* pin = window.findChild<QWidget*>(QStringLiteral("edPIN"));
  pin->setFocus(Qt::MouseFocusReason);
  TypeAtFocus(QStringLiteral("4321"));
  Press(Qt::Key_Tab);  // the SMS centre
  TypeAtFocus(QStringLiteral("+48601"));
  for (int i = 0; i < 5; ++i) Press(Qt::Key_Tab);  // on to the access code
  TypeAtFocus(QStringLiteral("ab"));
  if (auto* interval = window.findChild<QSpinBox*>(QStringLiteral("edIntGPRS"))) {
    interval->setFocus(Qt::TabFocusReason);
    TypeAtFocus(QStringLiteral("300"));
    Press(Qt::Key_Tab);
  }
  SaveScreen(QStringLiteral("params_after_tab_walk"));

  // The connection wizard, page by page, then cancelled.
  window.SetFinished(true);
  window.UpdateActions();
  steps.Add(QStringLiteral("wizard_page_1"), [](QWidget& wizard) {
    for (int page = 2; page <= 6; ++page) {
      auto* next = wizard.findChild<QPushButton*>(QStringLiteral("bbNext"));
      if (next == nullptr || !next->isVisible() || !next->isEnabled()) break;
      QTest::mouseClick(next, Qt::LeftButton);
      SaveScreen(QStringLiteral("wizard_page_%1").arg(page));
    }
    Click(wizard, "bbCancel");
  });
  window.Action(QStringLiteral("acConnect"))->trigger();

  // A Send that ends verified: the working window on the way, the main
  // window's status bar after it, and the log in tools mode.
  {
    test::SimProcess sim;
    if (!ConnectTo(window, sim)) return 1;
    App().skipSave = true;
    QTimer::singleShot(1500, [] { SaveScreen(QStringLiteral("transmit_work_mode")); });
    window.Action(QStringLiteral("acSendAll"))->trigger();
    SaveScreen(QStringLiteral("send_verified"));
    steps.Add(QStringLiteral("transmit_tools_after_send"), [](QWidget& log) { PressIn(log, Qt::Key_Return); });
    window.Action(QStringLiteral("acComm"))->trigger();
    window.Action(QStringLiteral("acDisconnect"))->trigger();
  }

  // A read-back that fails half-way: the error box, then the log that waits
  // for "Zamknij".
  {
    test::SimConfig faulty;
    faulty.extra = {"--fault", "Get@01B8:fail=5"};
    test::SimProcess sim(faulty);
    if (!ConnectTo(window, sim)) return 1;
    window.State().ClearModified();  // nothing to confirm before the read
    steps.Add(QStringLiteral("read_failed_error"), CloseBox);
    steps.Add(QStringLiteral("transmit_after_failure"), [](QWidget& log) { PressIn(log, Qt::Key_Return); });
    window.Action(QStringLiteral("acGetAll"))->trigger();
    window.Action(QStringLiteral("acDisconnect"))->trigger();
  }

  // The print preview and the access-code dialog (the compare window has
  // its own picture program).
  steps.Add(QStringLiteral("print_preview"), [](QWidget& preview) { preview.close(); });
  window.Action(QStringLiteral("acPrint"))->trigger();
  steps.Add(QStringLiteral("access_code_dialog"), [](QWidget& dialog) { dialog.close(); });
  QString code;
  ReadAccessCode(QStringLiteral("Zmiana kodu dostępu"), code, 4, QString(), &window);

  App().skipSave = false;
  window.State().ClearModified();
  return steps.Done() ? 0 : 2;
}
