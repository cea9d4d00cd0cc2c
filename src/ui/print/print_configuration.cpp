// acPrint: the configuration printout and its preview.
#include "ui/print/print_configuration.h"

#include <QPageLayout>
#include <QPrinter>
#include <exception>

#include "print/configuration_printout.h"
#include "print/page_painter.h"
#include "ui/print/editor_printout_source.h"
#include "ui/print/print_output.h"
#include "ui/common/busy_cursor.h"
#include "ui/common/message_boxes.h"
#include "ui/editor/config_editor.h"
#include "ui/workspace/workspace.h"

namespace tarvek {

namespace {

// The tables are built on the first call and kept for the rest of the run. Every printout built
// after that reuses them.
PrintoutTables& Tables() {
  static PrintoutTables tables;
  return tables;
}

}  // namespace

// The printer is made once, on the first call, and SetUpProgramPages runs on it before any caller
// gets it. Later calls return the same object, so each build writes into it again.
TUniPrinter& EditorUniPrinter() {
  static TUniPrinter printer = [] {
    TUniPrinter p;
    SetUpProgramPages(p);
    return p;
  }();
  return printer;
}

bool BuildConfigurationDocument(Workspace& window, TUniPrinter& printer) {
  // A value being typed is taken over first, as when leaving the field.
  if (!window.Editor().RunFocusedExitCheck()) return false;
  BusyCursor hourglass;
  // The font substitutes and the face are set again on every build, just before the printout is
  // made.
  InstallPrintFontSubstitutes();
  SetPrinterFontFace(QStringLiteral("Courier New"));
  BuildConfigurationPrintout(printer, EditorPrintoutSource(window.Window()), Tables());
  return true;
}

void PrintConfiguration(Workspace& window) {
  TUniPrinter& printer = EditorUniPrinter();
  try {
    if (!BuildConfigurationDocument(window, printer)) return;
  } catch (const std::exception& e) {
    ShowUnhandledError(QString::fromUtf8(e.what()));
    return;
  }
  // Landscape is set on the shared program printer after the build and before the preview, which
  // reads its page metrics from that printer.
  ProgramPrinter().setPageOrientation(QPageLayout::Landscape);
  ShowPreview(printer, &window.Window());
}

}  // namespace tarvek
