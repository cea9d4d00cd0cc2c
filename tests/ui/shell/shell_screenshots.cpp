// Pictures of the main window as the window system shows it (run under a
// display with a window manager): a file open, an error box over it, and the
// parameters page after a walk with Tab: shell_screenshots <folder>.
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "config/builtin_values.h"
#include "config/config_file.h"
#include "config/configuration_header.h"
#include "config/value_list.h"
#include "ui/shell/app_context.h"
#include "ui/shell/application_setup.h"
#include "ui/shell/message_boxes.h"
#include "ui/shell/tfdevice.h"

using namespace tarvek;

namespace {

void Settle() {
  for (int i = 0; i < 20; ++i) {
    QApplication::processEvents();
    QTest::qWait(25);
  }
}

// The whole screen, so that the window manager's title bars are in it.
void SaveScreen(const QString& folder, const QString& name) {
  Settle();
  QGuiApplication::primaryScreen()->grabWindow(0).save(folder + u'/' + name + QStringLiteral(".png"));
}

// Keys go where the focus is, as from the keyboard.
void TypeAtFocus(const QString& text) {
  for (QChar c : text) {
    if (QWidget* focus = QApplication::focusWidget()) QTest::keyClick(focus, c.toLatin1());
  }
}

void PressTab() {
  if (QWidget* focus = QApplication::focusWidget()) QTest::keyClick(focus, Qt::Key_Tab);
  QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  PrepareApplication(app);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(folder);
  QTemporaryDir programFolder;
  QDir(programFolder.path()).mkpath(QStringLiteral("Program/Protocols"));
  QDir(programFolder.path()).mkpath(QStringLiteral("Dane"));
  InitAppContext(programFolder.path(), false);

  const QString file = programFolder.path() + QStringLiteral("/Dane/dom.TVK");
  ValueList list({"Valid=1", "Application=Tarvek2009", "CfgVersion=1", "Device=45", "edPIN=1234",
                  "edRemoteIP1=3232235786", "edNazwaAPN1=internet", "edKonto=5678",
                  "edWeOpis1=Drzwi wej\xB6" "ciowe", "cmWeRR1=1", "cbAlarm1=1", "CACode=7C3A"});
  // Complete, as the program writes it: factory values for the rest.
  for (const std::string& missing : MissingStoredLines(list)) {
    const bool coded = missing.rfind("cb", 0) == 0 || missing.rfind("cm", 0) == 0;
    list.AddText(missing, FactoryValues().ReadText(missing, coded ? "0" : ""));
  }
  WriteConfigurationFile(file.toStdString(), list, {});

  TFDevice window(DecideStartup({file}));
  window.show();
  window.activateWindow();
  Settle();  // the first show opens the file
  window.State().ClearModified();
  SaveScreen(folder, QStringLiteral("main_window_file_open"));

  // An error box over the window, as the system shows it.
  QTimer::singleShot(500, [&] {
    SaveScreen(folder, QStringLiteral("error_box"));
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  ShowError(QStringLiteral("Nie znaleziono biblioteki protokołu komunikacji zdalnej!"));

  // The parameters page, walked with Tab from the PIN, typing on the way.
  window.activateWindow();
  QApplication::setActiveWindow(&window);
  Settle();
  QWidget* pin = window.findChild<QWidget*>(QStringLiteral("edPIN"));
  pin->setFocus(Qt::MouseFocusReason);
  TypeAtFocus(QStringLiteral("4321"));
  PressTab();                              // the SMS centre
  TypeAtFocus(QStringLiteral("+48601"));
  for (int i = 0; i < 5; ++i) PressTab();  // on to the access code
  TypeAtFocus(QStringLiteral("ab"));
  if (auto* interval = window.findChild<QSpinBox*>(QStringLiteral("edIntGPRS"))) {
    interval->setFocus(Qt::TabFocusReason);
    TypeAtFocus(QStringLiteral("300"));
    PressTab();
  }
  SaveScreen(folder, QStringLiteral("params_after_tab_walk"));

  window.State().ClearModified();
  return 0;
}
