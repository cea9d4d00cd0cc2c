// Saves a picture of every editor page (and the phone list and code windows)
// as PNG files, for looking at the layout: editor_screenshots <folder>.
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTimer>

#include "config/value_list.h"
#include "screenshot_setup.h"
#include "scripted_dialogs.h"
#include "ui/editor/dev_code_form.h"
#include "ui/editor/phone_list_window.h"
#include "ui/editor/widgets/radio_group.h"
#include "ui/shell/tfdevice.h"

using namespace tarvek;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The output folder is taken from the command line.
  const QString folder = testing::PictureFolder(argc, argv);
  testing::ScreenshotProgramFolder programFolder;
  testing::ScopedScriptedDialogs dialogs;

  TFDevice window;
  window.show();
  ConfigEditor& editor = window.Editor();
  // Each of the five pages is selected and saved while the configuration is still new.
  const std::array<std::pair<PageId, const char*>, 5> pages = {
      std::pair<PageId, const char*>{PageId::DevInfo, "tsDevInfo"}, {PageId::Mode, "tsMode"},
      {PageId::Params, "tsParams"}, {PageId::We, "tsWe"}, {PageId::Finish, "tsFinish"}};
  for (const auto& [id, name] : pages) {
    editor.SelectPage(id);
    testing::SavePicture(window, folder, QString::fromLatin1(name));
  }
  // A configuration with some reports on, to see enabled and disabled rows.
  ValueList config;
  // Values are given as text, as a stored list holds them; the remote address is stored as a
  // single number.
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
  testing::SavePicture(window, folder, QStringLiteral("tsWe_filled"));
  // Checking the second APN box shows that APN's row on the parameters page.
  window.findChild<QCheckBox*>(QStringLiteral("cbUzyjAPN2"))->setChecked(true);
  editor.SelectPage(PageId::Params);
  testing::SavePicture(window, folder, QStringLiteral("tsParams_reserve"));
  // CLIP/SMS mode.
  auto* mode = window.findChild<RadioGroup*>(QStringLiteral("rgTrybKom"));
  // Button 1 of rgTrybKom is CLIP/SMS; ChooseMode in the editor fixture uses 0 for GPRS.
  mode->Button(1)->click();
  editor.SelectPage(PageId::Params);
  testing::SavePicture(window, folder, QStringLiteral("tsParams_clipsms"));
  editor.SelectPage(PageId::We);
  testing::SavePicture(window, folder, QStringLiteral("tsWe_clipsms"));

  TLSBNum list;
  // Each entry is "number=name", with one flag for each entry.
  list.Fill({QStringLiteral("+48601000001=Dom"), QStringLiteral("+48601000002=Biuro"),
             QStringLiteral("+48601000003=")},
            {true, false, true}, 36);
  list.show();
  testing::SavePicture(list, folder, QStringLiteral("TLSBNum"));
  TDevCodeForm code;
  code.setWindowTitle(QStringLiteral("Zmiana kodu dostępu"));
  code.show();
  testing::SavePicture(code, folder, QStringLiteral("TDevCodeForm"));
  // The modified mark is cleared and a Yes answer is queued, so any question asked while the
  // windows close at the end of main is answered instead of waiting.
  window.State().ClearModified();
  dialogs->answers.assign({Answer::Yes});
  // SavePicture is called directly for each picture, so no event loop is started before exiting.
  return 0;
}
