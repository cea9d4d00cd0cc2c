#include "ui/shell/application_setup.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>
#include <clocale>

#include "ui/common/app_texts.h"
#include "ui/shell/program_icon.h"
#include "ui/shell/user_guide.h"
#include "ui/common/title_bar_hints.h"

namespace tarvek {

namespace {

// Gives a widget the program's tool tip time just before its first tool
// tip, unless the widget chose a time of its own.
class ToolTipTime : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(watched);
      if (widget->toolTipDuration() < 0) widget->setToolTipDuration(kToolTipMs);
    }
    return false;
  }
};

}  // namespace

bool LoadQtTranslations(QApplication& app) {
  if (app.findChild<QTranslator*>(QStringLiteral("tarvekQtTranslator"))) return true;
  auto* translator = new QTranslator(&app);
  translator->setObjectName(QStringLiteral("tarvekQtTranslator"));
  // The program speaks Polish on every machine, so the locale is not asked.
  if (!translator->load(QStringLiteral("qtbase_pl"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  QApplication::installTranslator(translator);
  return true;
}

void UsePolishSystemLocale() {
  // Qt reads the system locale from these variables, LC_ALL first.
  qputenv("LC_ALL", "pl_PL.UTF-8");
  qputenv("LANG", "pl_PL.UTF-8");
}

void KeepCNumbers() { std::setlocale(LC_NUMERIC, "C"); }

void InstallToolTipTime() {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr || app->findChild<ToolTipTime*>(QStringLiteral("tarvekToolTipTime"))) return;
  auto* filter = new ToolTipTime(app);
  filter->setObjectName(QStringLiteral("tarvekToolTipTime"));
  app->installEventFilter(filter);
}

void PrepareApplication(QApplication& app) {
  QApplication::setApplicationName(ApplicationTitle());
  LoadQtTranslations(app);
  InstallToolTipTime();
  InstallGuideKey(app);
  QApplication::setWindowIcon(ProgramIcon());
  // Matches the desktop entry, so the task bar groups the window under it.
  QGuiApplication::setDesktopFileName(QStringLiteral("pl.tarvek.kt512vm"));
  InstallDialogTitleBars();
  // Menus, message boxes and dialogs use the main window's font.
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(12);
  QApplication::setFont(font);
}

}  // namespace tarvek
