// Saves pictures of the compare window (a file against the factory
// configuration, and two equal ones) as PNG files: compare_screenshots <folder>.
#include <QApplication>
#include <QTableWidget>

#include "config/builtin_values.h"
#include "screenshot_setup.h"
#include "scripted_dialogs.h"
#include "ui/compare/compare_command.h"
#include "ui/compare/compare_form.h"
#include "ui/shell/tfdevice.h"

using namespace tarvek;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString folder = testing::PictureFolder(argc, argv);
  // This is built before the window, so InitAppContext has already pointed the program at the
  // temporary folder when TFDevice is created.
  testing::ScreenshotProgramFolder programFolder;
  // Message boxes go to the scripted service, so no modal box waits for a person during the run.
  testing::ScopedScriptedDialogs dialogs;

  TFDevice window;
  window.show();
  // The site side is the factory configuration with eleven parameters set to other values.
  ValueList site = FactoryValues();
  for (const auto& [name, value] : std::initializer_list<std::pair<const char*, const char*>>{
           {"edRemoteIP1", "3232235777"}, {"cmWeRR3", "17"}, {"cbRoaming", "1"},
           {"edKonto", "1234"}, {"edNazwaAPN1", "internet"}, {"edWeOpis2", "Gara\xBF"},
           {"cmSBOpis1", "64"}, {"edStacja1", "+48601000001"}, {"edSBNazwa1", "Dom"},
           {"cmWyMonoBi1", "0"}, {"edHBGodzGPRS", "24"}}) {
    site.SetValue(name, value);
  }
  TCompareForm& form =
      OpenCompareWindow(window, FactoryValues(), QStringLiteral("Edytor"), site, QStringLiteral("obiekt.TVK"));
  testing::SavePicture(form, folder, QStringLiteral("compare_differences"));
  // Choosing the third row gives the second picture a highlighted row.
  form.findChild<QTableWidget*>()->selectRow(2);
  testing::SavePicture(form, folder, QStringLiteral("compare_row_chosen"));
  // Side 1 gets the factory configuration for the compare_equal picture of two equal
  // configurations.
  form.SetSide(1, FactoryValues(), QStringLiteral("fabryczna.TVK"));
  testing::SavePicture(form, folder, QStringLiteral("compare_equal"));
  return 0;
}
