#include "ui/shell/startup.h"

#include <QLocale>
#include <QTimer>
#include <QToolTip>
#include <cstdio>
#include <memory>

#include "ui/shell/about_box.h"
#include "ui/common/app_context.h"
#include "ui/common/app_texts.h"
#include "ui/shell/application_password.h"
#include "ui/shell/application_setup.h"
#include "ui/shell/command_line.h"
#include "ui/shell/tarvek_application.h"
#include "ui/shell/tfdevice.h"

namespace tarvek {

std::unique_ptr<TFDevice> StartEditing(const QStringList& arguments) {
  auto splash = std::make_unique<TAboutBox>(nullptr, true);
  const auto showSplash = [&splash] {
    splash->show();
    splash->repaint();
    QApplication::processEvents();
  };
  showSplash();
  if (IsApplicationPasswordSet()) {
    // The splash stays above every window: it would hide the password
    // window and its error box, leaving only a close box to click.
    splash->hide();
    if (!CheckApplicationPassword(nullptr)) return nullptr;
    showSplash();
  }

  auto window = std::make_unique<TFDevice>(DecideStartup(arguments));
  // The first show closes the splash before it acts on the command line.
  window->SetSplash(std::move(splash));
  window->show();
  // The window is up; its first show runs from the event loop.
  QApplication::processEvents();
  return window;
}

int RunTarvek(int argc, char** argv) {
  UsePolishSystemLocale();
  TarvekApplication app(argc, argv);
  KeepCNumbers();
  app.setApplicationVersion(QStringLiteral(TARVEK_VERSION));
  // Numbers are shown and read with "." as the decimal separator.
  QLocale::setDefault(QLocale::c());

  QStringList arguments = app.arguments();
  arguments.removeFirst();
  InitAppContext(QApplication::applicationDirPath(), HasDontSave(arguments));

  PrepareApplication(app);

  std::unique_ptr<TFDevice> window = StartEditing(arguments);
  // Password refused: the program ends without a window.
  if (!window) return 0;
  // For the start-up benchmark and the package test: end as soon as the
  // window is up, saying what it shows (its caption names the open file).
  if (qEnvironmentVariableIsSet("TARVEK_QUIT_AFTER_SHOW")) {
    QTimer::singleShot(0, &app, [&window] {
      std::printf("%s\n", window->windowTitle().toUtf8().constData());
      window->State().ClearModified();
      window->hide();
      QApplication::quit();
    });
  }
  return QApplication::exec();
}

}  // namespace tarvek
