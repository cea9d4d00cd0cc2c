// Saves a picture of every editor page (and the phone list and code windows)
// as PNG files, for looking at the layout: editor_screenshots <folder>.
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QDir>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "config/value_list.h"
#include "scripted_dialogs.h"
#include "ui/editor/dev_code_form.h"
#include "ui/editor/phone_list_window.h"
#include "ui/editor/widgets/radio_group.h"
#include "ui/shell/app_context.h"
#include "ui/shell/tfdevice.h"

using namespace tarvek;

namespace {

void Save(QWidget& w, const QString& folder, const QString& name) {
  QApplication::processEvents();
  w.grab().save(folder + u'/' + name + QStringLiteral(".png"));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(folder);
  QTemporaryDir programFolder;
  QDir(programFolder.path()).mkpath(QStringLiteral("Program/Protocols"));
  InitAppContext(programFolder.path(), false);
  testing::ScopedScriptedDialogs dialogs;

  TFDevice window;
  window.show();
  ConfigEditor& editor = window.Editor();
  const std::array<std::pair<PageId, const char*>, 5> pages = {
      std::pair<PageId, const char*>{PageId::DevInfo, "tsDevInfo"}, {PageId::Mode, "tsMode"},
      {PageId::Params, "tsParams"}, {PageId::We, "tsWe"}, {PageId::Finish, "tsFinish"}};
  for (const auto& [id, name] : pages) {
    editor.SelectPage(id);
    Save(window, folder, QString::fromLatin1(name));
  }
  // A configuration with some reports on, to see enabled and disabled rows.
  ValueList config;
  for (const auto& [name, value] : std::initializer_list<std::pair<const char*, const char*>>{
           {"cmWeRR1", "19"}, {"cbAlarm1", "1"}, {"cbPowrot1", "1"}, {"edWeOpis1", "Drzwi"},
           {"cmWeRR2", "16"}, {"cbAlarm2", "1"}, {"edWeOpis2", "Okno"},
           {"cmWeRR3", "4"}, {"cbAlarm3", "1"},
           {"cbAlarmV", "1"}, {"cbBrak230", "1"}, {"cmRodzPow", "2"}, {"cmRodzPowGPRS", "1"},
           {"cmSBOpis1", "64"}, {"edStacja1", "+48601000001"}, {"edSBNazwa1", "Dom"},
           {"cmSBOpis2", "64"}, {"edStacja2", "+48601000002"}, {"edSBNazwa2", "Biuro"},
           {"cmSBOpis3", "96"}, {"edStacja3", "+48601000001"}, {"edSBNazwa3", "Dom"},
           {"cmSBOpis4", "66"}, {"edStacja4", "+48601000003"}, {"edSBNazwa4", ""},
           {"cmSBOpis5", "94"}, {"edStacja5", "+48601000003"}, {"edSBNazwa5", ""},
           {"cmSBOpis6", "128"}, {"edStacja6", "+48601000001"}, {"edSBNazwa6", "Dom"},
           {"edKonto", "1234"}, {"edNazwaAPN1", "internet"}, {"edRemoteIP1", "167838211"}}) {
    config.AddText(name, value);
  }
  window.LoadConfiguration(&config);
  editor.SelectPage(PageId::We);
  Save(window, folder, QStringLiteral("tsWe_filled"));
  window.findChild<QCheckBox*>(QStringLiteral("cbUzyjAPN2"))->setChecked(true);
  editor.SelectPage(PageId::Params);
  Save(window, folder, QStringLiteral("tsParams_reserve"));
  // CLIP/SMS mode.
  auto* mode = window.findChild<RadioGroup*>(QStringLiteral("rgTrybKom"));
  mode->Button(1)->click();
  editor.SelectPage(PageId::Params);
  Save(window, folder, QStringLiteral("tsParams_clipsms"));
  editor.SelectPage(PageId::We);
  Save(window, folder, QStringLiteral("tsWe_clipsms"));

  TLSBNum list;
  list.Fill({QStringLiteral("+48601000001=Dom"), QStringLiteral("+48601000002=Biuro"),
             QStringLiteral("+48601000003=")},
            {true, false, true}, 36);
  list.show();
  Save(list, folder, QStringLiteral("TLSBNum"));
  TDevCodeForm code;
  code.setWindowTitle(QStringLiteral("Zmiana kodu dostępu"));
  code.show();
  Save(code, folder, QStringLiteral("TDevCodeForm"));
  window.State().ClearModified();
  dialogs->answers.assign({Answer::Yes});
  return 0;
}
